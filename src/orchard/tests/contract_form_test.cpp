// The contract editor driven as a user does: fields, keys, the list below, the registry rows and the files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "contract_test_support.h"
#include "format/display_mask.h"
#include "orchard/cks_store.h"
#include "orchard/contract_form.h"
#include "orchard/contract_store.h"
#include "orchard/orchard_forms.h"
#include "session/document_opener.h"
#include "session/open_requests.h"
#include "testing/widget_helpers.h"

namespace zitra::orchard::test {
namespace {

using session::Answer;
using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::shownRowCount;
using zitra::testing::typeText;
using zitra::testing::widget;

// Stands in for the program that would show a file. It records each path it is handed and answers
// true, so a test can compare the exact path the editor built without a viewer starting.
class RecordingOpener : public session::DocumentOpener {
  public:
    bool open(const QString& path) override {
        opened << path;
        return true;
    }
    QStringList opened;
};

// Each test begins with one open, active editor on a fresh context. The helpers act on that window
// unless another is passed as in, which the two-editor tests use. Input goes through the widgets
// by object name, and the result is then read from the database as well as from the fields, so a
// test covers the form and the store behind it together.
class ContractFormTest : public ::testing::Test {
  protected:
    // The opener and the form registrations come before open(), because the editor is created
    // through the form registry by its class name.
    void SetUp() override {
        run = makeContractContext();
        run->context.setDocumentOpener(&opener);
        registerOrchardForms(run->context.forms());
        window = open();
    }
    void TearDown() override {
        // The windows go here, while run and opener still exist, since members are destroyed after
        // TearDown. A QPointer turns null when its window has already been deleted, and deleting
        // null does nothing, so a window closed by a test is not deleted twice.
        for (const QPointer<QWidget>& shown : windows) delete shown.data();
    }

    QWidget* open() {
        QWidget* shown = run->context.forms().open(QString::fromLatin1(kContractEditorClass));
        EXPECT_NE(shown, nullptr);
        windows.emplace_back(shown);
        // Focus and key events depend on an active window, so the new one is activated and waited
        // for. The result of the wait is dropped: a platform that never reports activation delays
        // the test but does not fail it here.
        QApplication::setActiveWindow(shown);
        (void)QTest::qWaitForWindowActive(shown);
        return shown;
    }
    QLineEdit* field(const char* name, QWidget* in = nullptr) {
        return widget<QLineEdit>(in ? in : window.data(), QString::fromLatin1(name));
    }
    QLineEdit* number(QWidget* in = nullptr) { return field("Edit1", in); }
    QTableView* list(QWidget* in = nullptr) { return widget<QTableView>(in ? in : window.data(), "DBGrid1"); }
    void kind(const char* text, QWidget* in = nullptr) {
        auto* box = widget<QComboBox>(in ? in : window.data(), "TURU");
        box->setFocus();
        // Selecting the present text first makes the typed keys replace it instead of adding to
        // it.
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), QString::fromUtf8(text));
    }
    // A lump-sum contract of producer 1 for grapes typed into the fields, looked up by Enter.
    void typeLumpSum(QWidget* in = nullptr) {
        kind("KABALA", in);
        typeText(field("SOZLESMEADI", in), "bağ 2026");
        typeText(field("BAHCEADI", in), "yukarı");
        replaceText(field("FIRKOD", in), "1");
        // Return is what starts the lookup. It fills FIRMAADI from the account code, and the same
        // key in MALKODU fills BIRIM from the stock code; a save without those values would be
        // refused.
        pressKey(field("FIRKOD", in), Qt::Key_Return);
        replaceText(field("MALKODU", in), QStringLiteral("ÜZÜM"));
        pressKey(field("MALKODU", in), Qt::Key_Return);
        replaceText(field("MIKTAR", in), "25000");
        // 50000 over an estimate of 25000 gives the price of 2 per kilogram that the tests expect
        // in KABALAFIYAT.
        replaceText(field("TUTAR", in), "50000");
        replaceText(field("FIREORANI", in), "3");
    }
    void save(QWidget* in = nullptr) { click(in ? in : window.data(), "Kaydet"); }
    int contracts() { return database().scalar("SELECT COUNT(*) FROM sozlesmebahce").toInt(); }
    // Counts across the whole table, whatever the account or contract, so a credit left behind
    // under a former account shows up as one too many.
    int credits() {
        return database().scalar("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = '404'").toInt();
    }
    // The row is reached with an arrow, and taken when the key is let go.
    void choose(int row) {
        list()->setFocus();
        // For row 1 the cursor is put on row 0 and Down moves it to 1. For row 0 it is put on row
        // 0 and Up cannot move it further, yet the key release still loads the row. Setting the
        // index alone is therefore not what the tests rely on.
        list()->setCurrentIndex(list()->model()->index(row > 0 ? row - 1 : 0, 0));
        QTest::keyClick(list(), row > 0 ? Qt::Key_Down : Qt::Key_Up);
    }

    std::unique_ptr<zitra::testing::TestContext> run;
    RecordingOpener opener;
    std::vector<QPointer<QWidget>> windows;
    QPointer<QWidget> window;
};

TEST_F(ContractFormTest, theListTakesTheHeightTheFieldsLeave) {
    // Maximised, the fields and commands keep their own height and the list below has the rest.
    ASSERT_TRUE(window->isMaximized());
    QLayout* column = window->layout();
    // Forces the layout to compute its geometry now, so the heights below are not read before a
    // pending layout pass has run.
    column->activate();
    for (int above : {0, 1})
        EXPECT_EQ(column->itemAt(above)->geometry().height(), column->itemAt(above)->sizeHint().height());
    // Items 0 and 1 must have exactly their hinted height. Item 2 must have more than its hint,
    // which shows that the spare height of the maximised window went to the list.
    EXPECT_GT(column->itemAt(2)->geometry().height(), column->itemAt(2)->sizeHint().height());
}

TEST_F(ContractFormTest, aTypedLumpSumIsSavedAsOneAndTheNextContractStarts) {
    EXPECT_EQ(number()->text(), "1");
    EXPECT_EQ(field("TARIH")->text(), "17.12.2026");
    typeLumpSum();
    EXPECT_EQ(field("FIRMAADI")->text(), QStringLiteral("ALİ ÇİFTÇİ"));
    EXPECT_EQ(field("BIRIM")->text(), "KG");
    // The name was typed as "bağ 2026"; the field shows it in capitals, with ğ turned into Ğ.
    EXPECT_EQ(field("SOZLESMEADI")->text(), QStringLiteral("BAĞ 2026"));
    save();
    EXPECT_TRUE(run->prompter.messageTexts().isEmpty())
        << run->prompter.messageTexts().join('|').toStdString();
    const auto stored = findContract(database(), company(), 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value("KABALAFIYAT").toDouble(), 2);
    // The group is not typed anywhere in the form. It comes from the card of account 1, whose
    // group is 11.
    EXPECT_EQ(stored->value("FIRMAGRUPKODU").toDouble(), 11);
    EXPECT_EQ(credits(), 1);
    // A successful save leaves the editor on a new contract: the next number, empty fields, and
    // the saved contract in the list.
    EXPECT_EQ(number()->text(), "2");
    EXPECT_TRUE(field("SOZLESMEADI")->text().isEmpty());
    EXPECT_EQ(shownRowCount(list()), 1);
}

TEST_F(ContractFormTest, aPriceOnALumpSumIsClearedAndTheSecondSaveStoresIt) {
    typeLumpSum();
    // A lump sum may not carry a price per kilogram. The first save reports this, stores nothing
    // and clears the price, so pressing save again with no further typing succeeds.
    replaceText(field("FIYAT"), "2");
    save();
    EXPECT_EQ(run->prompter.messageTexts(),
              QStringList{QStringLiteral("KABALA Anlaşmada Kğ Fiyatı Giremezsiniz")});
    EXPECT_EQ(contracts(), 0);
    // Looks for the digit that was typed instead of demanding an empty text, so a field that shows
    // a formatted zero passes as well.
    EXPECT_FALSE(field("FIYAT")->text().contains(QLatin1Char('2')));
    save();
    EXPECT_EQ(contracts(), 1);
    EXPECT_EQ(findContract(database(), company(), 1)->value("FIYAT").toDouble(), 0);
}

TEST_F(ContractFormTest, aRefusedSaveNamesItsFieldAndTextInANumberFieldIsNeverStored) {
    typeLumpSum();
    // A lump-sum total below 1 is refused with the same message as a missing one, and the focus
    // moves to the field at fault.
    replaceText(field("TUTAR"), "0.5");
    save();
    EXPECT_EQ(run->prompter.messageTexts(),
              QStringList{QStringLiteral("KABALA Anlaşmada Toplam Anlaşma Bedeli Girmelisiniz")});
    EXPECT_EQ(QApplication::focusWidget(), field("TUTAR"));
    // Empties the record so that the count below covers the second save alone.
    run->prompter.clearRecorded();
    // setText puts the letters in directly, without key events, so the text is in the field even
    // if typing it would have been stopped at the keys.
    field("MIKTAR")->setText("12x");
    save();
    EXPECT_EQ(run->prompter.messageTexts().size(), 1);
    EXPECT_EQ(contracts(), 0);
}

TEST_F(ContractFormTest, anAccountOrStockCodeNotOnFileIsReportedAndEmptied) {
    // Code 99 has no account card. The failed lookup reports it and empties the code, so a code
    // without a card does not stay in the form; the stock code behaves alike and its unit stays
    // empty.
    replaceText(field("FIRKOD"), "99");
    pressKey(field("FIRKOD"), Qt::Key_Return);
    replaceText(field("MALKODU"), "YOK");
    pressKey(field("MALKODU"), Qt::Key_Return);
    EXPECT_EQ(run->prompter.messageTexts(), (QStringList{QStringLiteral("Cari Kaydı Bulunamadı"),
                                                         QStringLiteral("Stok Kaydı Bulunamadı")}));
    EXPECT_TRUE(field("FIRKOD")->text().isEmpty());
    EXPECT_TRUE(field("MALKODU")->text().isEmpty());
    EXPECT_TRUE(field("BIRIM")->text().isEmpty());
}

TEST_F(ContractFormTest, anArrowedRowLoadsAndItsAccountChangeMovesTheOneCredit) {
    typeLumpSum();
    save();
    typeLumpSum();
    replaceText(field("TUTAR"), "70000");
    save();
    choose(0);
    EXPECT_EQ(number()->text(), "1");
    // The expected text is built with the same mask function instead of being written out, so the
    // comparison does not depend on the separators the mask uses.
    EXPECT_EQ(field("TUTAR")->text(), format::formatMask(50000, QStringLiteral("###,##0.#0")));
    choose(1);
    EXPECT_EQ(number()->text(), "2");
    EXPECT_EQ(field("TUTAR")->text(), format::formatMask(70000, QStringLiteral("###,##0.#0")));
    // The answer of the picker is queued before the click that opens it. Its map is keyed by
    // column name, and FGRUP is the value that must arrive in FIRMAGRUPKODU.
    run->pickers.expectPick("Tfirmag",
                            QVariantMap{{"FIRKOD", 3.0}, {"FIRMAADI", "AYŞE TARIM"}, {"FGRUP", 31.0}});
    click(window, "cariSec");
    save();
    // BELGENO holds the contract number as text. Contract 2 must have one row, now under account
    // 3; a second row would mean that the credit of account 1 had been left in place.
    const auto rows = database().rows("SELECT FIRKOD, ALACAK FROM carihareket WHERE BELGENO = '2'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().value("FIRKOD").toDouble(), 3);
    EXPECT_EQ(rows.front().value("ALACAK").toDouble(), 70000);
    EXPECT_EQ(findContract(database(), company(), 2)->value("FIRMAGRUPKODU").toDouble(), 31);
    EXPECT_EQ(contracts(), 2);
    EXPECT_EQ(credits(), 2);
}

TEST_F(ContractFormTest, twoEditorsShowingOneBothSaveAndNeitherOverwritesTheOther) {
    QWidget* second = open();
    // Both windows were opened on an empty table, so both show 1. The number is settled at the
    // save: the first window to save keeps 1 and the second gets 2, each with its own credit.
    EXPECT_EQ(number(second)->text(), "1");
    typeLumpSum(window);
    typeLumpSum(second);
    replaceText(field("SOZLESMEADI", second), QStringLiteral("İKİNCİ"));
    save(window);
    save(second);
    EXPECT_EQ(contracts(), 2);
    EXPECT_EQ(findContract(database(), company(), 1)->value("SOZLESMEADI").toString(),
              QStringLiteral("BAĞ 2026"));
    EXPECT_EQ(findContract(database(), company(), 2)->value("SOZLESMEADI").toString(),
              QStringLiteral("İKİNCİ"));
    EXPECT_EQ(credits(), 2);
}

TEST_F(ContractFormTest, silOnANewContractDeletesNothingAndOnALoadedOneItsRowAndCredit) {
    QWidget* other = open();
    typeLumpSum(other);
    save(other);
    ASSERT_EQ(contracts(), 1);
    // This window still shows 1 as the next number: its Sil must not reach the other user's contract.
    EXPECT_EQ(number()->text(), "1");
    run->prompter.expectQuestion(QStringLiteral("Kaydı Silmek İstiyormusunuz"), Answer::Yes);
    click(window, "Sil");
    EXPECT_EQ(contracts(), 1);
    EXPECT_EQ(credits(), 1);
    // Sil on an unsaved contract clears the form and fetches the next number again, which is 2 now
    // that the other window has stored contract 1.
    EXPECT_EQ(number()->text(), "2");

    // A registry row under contract 1 that must outlive the contract: the delete below takes the
    // contract and its credit but leaves this row.
    saveCksRow(database(), company(), {{"SOZLESMENO", 1.0}, {"CARIKODU", 2.0}});
    choose(0);
    run->prompter.expectQuestion(QStringLiteral("Kaydı Silmek İstiyormusunuz"), Answer::Yes);
    click(window, "Sil");
    EXPECT_EQ(contracts(), 0);
    EXPECT_EQ(credits(), 0);
    EXPECT_EQ(contractCksRows(database(), company(), 1).size(), 1u);
}

TEST_F(ContractFormTest, registryRowsAreSavedFromThePickedAccountAndAGridRowIsChangedInPlace) {
    typeLumpSum();
    save();
    choose(0);
    run->pickers.expectPick("Tfirmag",
                            QVariantMap{{"FIRKOD", 2.0}, {"FIRMAADI", "VELİ BAHÇE"}, {"VNO", "222"}});
    field("cksCARIKODU")->setFocus();
    pressKey(field("cksCARIKODU"), Qt::Key_F11);
    // VNO of the picked account is taken over as the registry number.
    EXPECT_EQ(field("cksCKSNO")->text(), "222");
    replaceText(field("cksMIKTAR"), "300");
    click(window, "cksKaydet");
    auto rows = contractCksRows(database(), company(), 1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().value("CARIUNVANI").toString(), QStringLiteral("VELİ BAHÇE"));
    // No stock code was entered for the registry row; it is taken from the contract that is
    // loaded.
    EXPECT_EQ(rows.front().value("MALKODU").toString(), QStringLiteral("ÜZÜM"));
    EXPECT_EQ(rows.front().value("MIKTAR").toDouble(), 300);

    auto* grid = widget<QTableView>(window, "cksGrid");
    ASSERT_EQ(shownRowCount(grid), 1);
    // Item views receive mouse events on their viewport, and visualRect gives the cell in viewport
    // coordinates, so the click has to be sent there and not to the grid itself.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 0)).center());
    replaceText(field("cksACIKLAMA"), "KUZEY PARSEL");
    click(window, "cksKaydet");
    rows = contractCksRows(database(), company(), 1);
    // The clicked row was loaded with its identity, so saving it changed the row. Two rows here
    // would mean that it had been inserted anew.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().value("ACIKLAMA").toString(), "KUZEY PARSEL");

    // The row is clicked again so that cksSil has a chosen row, whatever the save left in the
    // registry fields.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 0)).center());
    run->prompter.expectQuestion(QStringLiteral("ÇKS Kaydını Silmek İstiyormusunuz"), Answer::Yes);
    click(window, "cksSil");
    EXPECT_TRUE(contractCksRows(database(), company(), 1).empty());
    EXPECT_EQ(shownRowCount(grid), 0);
    EXPECT_EQ(contracts(), 1) << "the contract stays";
}

TEST(ContractAdvances, cashAndChequeAdvancesOpenANewSlipOfTheirTypeWithoutTheAccount) {
    auto run = makeContractContext();
    QList<session::DocumentOpenRequest> opened;
    for (const char* slip : {"TodemeGirisi", "Tcekdetay"})
        zitra::testing::registerFormTakingAnyRequest(
            run->context.forms(), QString::fromLatin1(slip),
            [&opened](session::FormContext&, const std::any& request) {
                // The cast throws if the editor passes a request of another type, so it also
                // checks what kind of request the button sends.
                opened << std::any_cast<session::DocumentOpenRequest>(request);
                return new QWidget;
            });
    registerOrchardForms(run->context.forms());
    QPointer<QWidget> window = run->context.forms().open(QString::fromLatin1(kContractEditorClass));
    ASSERT_TRUE(window);
    click(window, "NakitAvans");
    click(window, "CekGirisi");
    ASSERT_EQ(opened.size(), 2);
    // The two buttons differ in the slip type they ask for, 23 from NakitAvans and 27 from
    // CekGirisi. OpenExisting is false because a new slip is wanted, not a stored one.
    EXPECT_EQ(opened.at(0).SourceFISTUR, 23);
    EXPECT_EQ(opened.at(1).SourceFISTUR, 27);
    EXPECT_FALSE(opened.at(0).OpenExisting);
    for (QWidget* slip :
         {run->context.forms().latest("TodemeGirisi"), run->context.forms().latest("Tcekdetay")})
        delete slip;
    delete window.data();
}

TEST(ContractAdvances, theAdvanceButtonsWaitForTheirSlipWindows) {
    auto run = makeContractContext();
    registerOrchardForms(run->context.forms());
    QPointer<QWidget> window = run->context.forms().open(QString::fromLatin1(kContractEditorClass));
    ASSERT_TRUE(window);
    // No form is registered here under the names of the two slips, in contrast to the test above,
    // and both buttons are disabled as a result.
    EXPECT_FALSE(widget<QPushButton>(window, "NakitAvans")->isEnabled());
    EXPECT_FALSE(widget<QPushButton>(window, "CekGirisi")->isEnabled());
    delete window.data();
}

TEST_F(ContractFormTest, aFileAttachedBeforeAnAccountChangeStillOpensAndStaysInsideTheArea) {
    QTemporaryDir archive;
    // The archive root is a temporary directory, which is removed with everything the editor
    // copied into it when the test ends.
    run->context.sirketBilgileri().ARSIVYOLU = archive.path();
    const QString source = archive.filePath("tapu.pdf");
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    typeLumpSum();
    // The name is given characters that separate directories. Four backslashes in the source are
    // two in the statement, and the database reads those as one, so the stored name is A/B ..\X.
    database().exec("UPDATE firma SET FIRMAADI = 'A/B ..\\\\X' WHERE FIRKOD = 2");
    run->fileDialogs.queueOpenName(source);
    // Each press of dosyaEkle takes one queued name, so the same file is offered twice. The second
    // offer is refused and the list keeps a single entry.
    run->fileDialogs.queueOpenName(source);
    click(window, "dosyaEkle");
    click(window, "dosyaEkle");
    EXPECT_EQ(run->prompter.messageTexts(),
              QStringList{QStringLiteral("Belirtilen dosya zaten ekli. Lütfen başka bir dosya seçiniz!")});
    replaceText(field("FIRKOD"), "2");
    pressKey(field("FIRKOD"), Qt::Key_Return);
    save();
    // An entry is built as number, account name, stock name and file name joined by underscores.
    // It keeps the account name from the moment of attaching, although the contract is saved under
    // account 2.
    const QString entry = QStringLiteral("1_ALİ ÇİFTÇİ_ÜZÜM SULTANİ_tapu.pdf");
    EXPECT_EQ(findContract(database(), company(), 1)->value("DOSYALAR").toString(), entry);

    choose(0);
    EXPECT_EQ(field("FIRMAADI")->text(), QStringLiteral("A/B ..\\X"));
    auto* files = widget<QListWidget>(window, "dosyalar");
    ASSERT_EQ(files->count(), 1);
    files->setCurrentRow(0);
    click(window, "dosyaAc");
    ASSERT_EQ(opener.opened.size(), 1);
    // The folder has to follow the stored entry, not the account now shown, or the file would no
    // longer be found after the change of account.
    EXPECT_EQ(opener.opened.first(), QDir::cleanPath(archive.path()) +
                                         QStringLiteral("/SOZLESMEEVRAK/1_ALİ ÇİFTÇİ_ÜZÜM SULTANİ/") + entry);

    const QString other = archive.filePath("harita.png");
    QFile second(other);
    ASSERT_TRUE(second.open(QIODevice::WriteOnly));
    second.close();
    run->fileDialogs.queueOpenName(other);
    click(window, "dosyaEkle");
    ASSERT_EQ(files->count(), 2);
    EXPECT_EQ(files->item(1)->text(), QStringLiteral("1_A_B .._X_ÜZÜM SULTANİ_harita.png"));
    EXPECT_TRUE(QFile::exists(archive.path() + QStringLiteral("/SOZLESMEEVRAK/1_A_B .._X_ÜZÜM SULTANİ/") +
                              files->item(1)->text()));
}

}  // namespace
}  // namespace zitra::orchard::test
