// The account card driven as a user would: typing codes and names, choosing, saving, deleting, attaching.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include "accounts/account_card_form.h"
#include "accounts/account_card_parts.h"
#include "accounts_test_support.h"
#include "db/change_counter.h"
#include "testing/widget_helpers.h"

namespace zitra::accounts::test {
namespace {

// The fixture has two account types and four groups but no account, so the first code a card
// proposes is 1. That is why many tests read the saved card back as account 1.
class AccountCardTest : public AccountsTest {
  protected:
    void SetUp() override {
        AccountsTest::SetUp();
        addType(1, QStringLiteral("MÜŞTERİ"));
        addType(2, QStringLiteral("PERSONEL"));
        for (double group : {1, 2, 3, 4}) addGroup(group, QStringLiteral("GRUP %1").arg(group));
        openLookups();
    }

    // An empty request opens an empty card. FIRKOD with mode "change" opens it loaded with that
    // account, and mode "typed" only puts the code in its field.
    QWidget* card(const QVariantMap& request = {}) { return open("Tfirmaf", std::any(request)); }
    QLineEdit* code(QWidget* window) { return widget<QLineEdit>(window, QStringLiteral("Edit1")); }
    QLineEdit* line(QWidget* window, const char* column) {
        return widget<QLineEdit>(window, QString::fromLatin1(column));
    }
    QComboBox* choice(QWidget* window, const char* column) {
        return widget<QComboBox>(window, QString::fromLatin1(column));
    }
    // The choice is made from code, without the mouse. A text that is not in the list gives index
    // -1, which empties the box instead of failing, so the texts must match the fixture's names
    // exactly.
    void choose(QWidget* window, const char* column, const QString& text) {
        QComboBox* box = choice(window, column);
        box->setCurrentIndex(box->findText(text));
    }
    void save(QWidget* window) { zitra::testing::click(window, QStringLiteral("Kaydet")); }
    // Reads one column of the account straight from the table, so a test sees what was written and
    // not what the card shows. The column is set into the text, as names cannot be bound.
    QVariant stored(double account, const char* column) {
        return value(QStringLiteral("SELECT `%1` FROM firma WHERE SIRKOD = ? AND FIRKOD = ?")
                         .arg(QLatin1String(column)),
                     {company(), account});
    }

    // A new account typed in: code by Enter, type, name.
    QWidget* typedAccount(const QString& name) {
        QWidget* window = card();
        // Enter comes first because a choice reached before the code is entered gets disabled.
        pressKey(code(window), Qt::Key_Return);
        choose(window, "HESAPTURU", QStringLiteral("MÜŞTERİ"));
        typeText(line(window, "FIRMAADI"), name);
        return window;
    }
};

// Enter in the empty field takes the proposed code, moves on to the account type and fills in the
// defaults checked here.
TEST_F(AccountCardTest, enterInAnEmptyCodeTakesTheProposalAndANewAccountStartsWithItsDefaults) {
    QWidget* window = card();
    EXPECT_EQ(window->focusWidget(), code(window));
    pressKey(code(window), Qt::Key_Return);
    EXPECT_EQ(code(window)->text(), QStringLiteral("1"));
    EXPECT_EQ(window->focusWidget(), choice(window, "HESAPTURU"));
    EXPECT_EQ(choice(window, "DURUMU")->currentText(), QStringLiteral("Aktif"));
    EXPECT_EQ(choice(window, "DOVIZCINSI")->currentText(), QStringLiteral("TL"));
    EXPECT_EQ(choice(window, "EFATURAM_KULLANICISIMI")->currentText(), QStringLiteral("HAYIR"));
    EXPECT_EQ(line(window, "SENARYO")->text(), QStringLiteral("TİCARİ FATURA"));
}

TEST_F(AccountCardTest, theTypeBoxIsAsWideAsATypesNameBeforeItsTypesAreRead) {
    QWidget* window = card();
    // Layouts are otherwise worked out later, by a posted event; activating this one now makes the
    // width below the real one.
    window->layout()->activate();
    const QComboBox* type = choice(window, "HESAPTURU");
    // PERSONEL ALACAKLARI is not among the fixture's types, so the box cannot owe its width to the
    // items it holds.
    EXPECT_GE(type->width(), type->fontMetrics().horizontalAdvance(QStringLiteral("PERSONEL ALACAKLARI")));
}

TEST_F(AccountCardTest, theBalanceShowsAsAnAmountOnAnEmptyCardAsOnALoadedOne) {
    // The account has no ledger rows, so its balance is zero: it reads "0,00", and the label
    // beside it stays empty because zero is on neither side.
    addAccount(5, QStringLiteral("LİMON"), QStringLiteral("Aktif"), 1);
    QWidget* window = card();
    EXPECT_EQ(line(window, "bakiye")->text(), QStringLiteral("0,00"));
    typeText(code(window), QStringLiteral("5"));
    pressKey(code(window), Qt::Key_Return);
    EXPECT_EQ(line(window, "bakiye")->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(widget<QLabel>(window, QStringLiteral("bakiyeYonu"))->text().isEmpty());
}

TEST_F(AccountCardTest, aNameIsStoredWithOnlyLatinLettersRaisedAndTheCardStartsAgain) {
    QWidget* window = typedAccount(QStringLiteral("şirket"));
    // Leaving the name with Enter raises its letters, before anything is saved. From "şirket"
    // comes "şIRKET": the ş stays as typed and the i becomes a plain I, not the Turkish İ.
    pressKey(line(window, "FIRMAADI"), Qt::Key_Return);
    EXPECT_EQ(line(window, "FIRMAADI")->text(), QStringLiteral("şIRKET"));
    save(window);
    EXPECT_EQ(stored(1, "FIRMAADI").toString(), QStringLiteral("şIRKET"));
    EXPECT_EQ(stored(1, "HESAPTURADI").toString(), QStringLiteral("MÜŞTERİ"));
    // After a successful save the same window is ready for the next account. Code 1 is now taken,
    // so the proposal moves to 2.
    EXPECT_TRUE(code(window)->text().isEmpty());
    EXPECT_EQ(widget<QLabel>(window, QStringLiteral("proposal"))->text(), QStringLiteral("2"));
    EXPECT_TRUE(line(window, "FIRMAADI")->text().isEmpty());
}

TEST_F(AccountCardTest, aGroupWithoutTheLevelAboveIsRefusedOnTheParameterPage) {
    QWidget* window = typedAccount(QStringLiteral("AD"));
    choose(window, "FGRUP", QStringLiteral("GRUP 1"));
    // FIRMAALTGRUP between these two is left empty on purpose: the lower level is chosen while the
    // one above it is missing.
    choose(window, "FIRMAALTGRUP1", QStringLiteral("GRUP 3"));
    save(window);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{QStringLiteral("Grup 1 Alanı Boş Bırakılamaz")});
    // The refusal empties the lower choice and moves the focus to the missing level, so its page
    // has to come to the front as well.
    EXPECT_EQ(choice(window, "FIRMAALTGRUP1")->currentIndex(), -1);
    EXPECT_EQ(window->focusWidget(), choice(window, "FIRMAALTGRUP"));
    auto* pages = widget<QTabWidget>(window, QStringLiteral("pages"));
    EXPECT_EQ(pages->tabText(pages->currentIndex()), QStringLiteral("Parametre"));
    // Nothing is written, not even the account without its groups.
    EXPECT_EQ(count("firma"), 0);
}

TEST_F(AccountCardTest, textTypedInANumberFieldIsNotSavedAsZero) {
    QWidget* window = typedAccount(QStringLiteral("AD"));
    typeText(line(window, "ISKONTO"), QStringLiteral("on iki"));
    // The field either refuses the letters as they are typed or the save refuses them.
    if (line(window, "ISKONTO")->text() == QLatin1String("on iki")) {
        save(window);
        EXPECT_EQ(count("firma"), 0);
        EXPECT_EQ(window->focusWidget(), line(window, "ISKONTO"));
        // One refusal, the card frame's own: the account card adds none of its own.
        ASSERT_EQ(run.prompter.messageTexts().size(), 1);
        EXPECT_TRUE(run.prompter.messageTexts().front().endsWith(
            QStringLiteral("\"on iki\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı")));
    }
    // Corrected to a number, the same card saves, whichever of the two ways refused the letters.
    // The decimal point is accepted as typed: "12.5" is stored as 12.5.
    replaceText(line(window, "ISKONTO"), QStringLiteral("12.5"));
    save(window);
    EXPECT_EQ(stored(1, "ISKONTO").toDouble(), 12.5);
}

// The account type chosen with the mouse: the box opened by a click and an item of its list clicked, once on
// an empty box and once over an earlier choice.
TEST_F(AccountCardTest, anAccountTypeClickedInTheListIsTheChoice) {
    QWidget* window = card();
    pressKey(code(window), Qt::Key_Return);
    QComboBox* box = choice(window, "HESAPTURU");
    // PERSONEL is picked on the empty box and MÜŞTERİ over it, so the account saved below must
    // carry the second choice.
    for (const QString& type : {QStringLiteral("PERSONEL"), QStringLiteral("MÜŞTERİ")}) {
        SCOPED_TRACE(type.toStdString());
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView* list = box->view();
        // The list is a window of its own, and its items have usable positions only once it is on
        // the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        // A release too soon after the opening click is taken as the end of that click.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const int row = box->findText(type);
        ASSERT_GE(row, 0);
        // The index is taken in the column the box shows, because a model may have others and only
        // that one is laid out in the list.
        const QPoint item = list->visualRect(list->model()->index(row, box->modelColumn())).center();
        // The pointer is moved onto the item before the click, as a user's would be, so the list
        // tracks the item that is about to be taken.
        QTest::mouseMove(list->viewport(), item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
        EXPECT_FALSE(list->window()->isVisible());
        EXPECT_EQ(box->currentText(), type);
    }
    typeText(line(window, "FIRMAADI"), QStringLiteral("AD"));
    save(window);
    EXPECT_EQ(stored(1, "HESAPTURADI").toString(), QStringLiteral("MÜŞTERİ"));
    // Name and code of the type are stored side by side, and both must follow the choice.
    EXPECT_DOUBLE_EQ(stored(1, "HESAPTURU").toDouble(), 1);
}

TEST_F(AccountCardTest, theDeleteKeyEmptiesAChoiceToItsOwnEmptyValue) {
    QWidget* window = typedAccount(QStringLiteral("AD"));
    choose(window, "FGRUP", QStringLiteral("GRUP 2"));
    choose(window, "MUTABAKATTIPI", QStringLiteral("Aylık"));
    // The key clears the box, but what is then stored depends on the column: 0 for the group's
    // code, an empty text for MUTABAKATTIPI.
    pressKey(choice(window, "FGRUP"), Qt::Key_Delete);
    pressKey(choice(window, "MUTABAKATTIPI"), Qt::Key_Delete);
    save(window);
    EXPECT_EQ(stored(1, "FGRUP").toDouble(), 0);
    EXPECT_EQ(stored(1, "MUTABAKATTIPI").toString(), QString());
}

TEST_F(AccountCardTest, twoWindowsOnOneAccountSaveTheFirstRefuseTheSecondAndKeepTheLedgerBalance) {
    addAccount(5, QStringLiteral("LİMON"), QStringLiteral("Aktif"), 1);
    // The ledger gives 500 - 120 = 380 on the debit side, which the card shows as "380,00" with
    // the letter B.
    addLedgerRow(5, QStringLiteral("LİMON"), 500, 120);
    QWidget* first =
        card({{QStringLiteral("FIRKOD"), 5}, {QStringLiteral("mode"), QStringLiteral("change")}});
    QWidget* second =
        card({{QStringLiteral("FIRKOD"), 5}, {QStringLiteral("mode"), QStringLiteral("change")}});
    EXPECT_EQ(line(first, "bakiye")->text(), QStringLiteral("380,00"));
    EXPECT_EQ(widget<QLabel>(first, QStringLiteral("bakiyeYonu"))->text(), QStringLiteral("B"));
    // The stored BORC moves from 0 to 75 while both cards are open, as a posting elsewhere would
    // move it. This must neither make the first save stale nor be overwritten by the value the
    // card read earlier.
    exec(QStringLiteral("UPDATE firma SET BORC = BORC + 75 WHERE FIRKOD = 5"));
    replaceText(line(first, "TELEFON1"), QStringLiteral("111"));
    save(first);
    // The second window changes another field than the first did and is refused even so: the check
    // is on the account, not on the field.
    replaceText(line(second, "VNO"), QStringLiteral("222"));
    save(second);
    EXPECT_EQ(run.prompter.messages().last().text, db::staleWindowMessage());
    EXPECT_EQ(run.prompter.messages().last().title, QStringLiteral("Dikkat"));
    EXPECT_EQ(line(second, "VNO")->text(), QStringLiteral("222"))
        << "the refused window keeps what was typed";
    // The refusal does not reload the card, so the first window's telephone number is not seen
    // here yet.
    EXPECT_EQ(line(second, "TELEFON1")->text(), QString());
    EXPECT_EQ(stored(5, "TELEFON1").toString(), QStringLiteral("111"));
    EXPECT_TRUE(stored(5, "VNO").toString().isEmpty());

    // Opened again, the account shows the first window's change and saves over it with the ledger balance.
    QWidget* third =
        card({{QStringLiteral("FIRKOD"), 5}, {QStringLiteral("mode"), QStringLiteral("change")}});
    EXPECT_EQ(line(third, "TELEFON1")->text(), QStringLiteral("111"));
    replaceText(line(third, "VNO"), QStringLiteral("222"));
    save(third);
    EXPECT_EQ(stored(5, "VNO").toString(), QStringLiteral("222"));
    EXPECT_EQ(stored(5, "TELEFON1").toString(), QStringLiteral("111"));
    // Still 75 after two successful saves, so saving a card leaves the balance column alone.
    EXPECT_EQ(stored(5, "BORC").toDouble(), 75);
}

TEST_F(AccountCardTest, aNewCodeSavedMeanwhileInAnotherWindowIsRefusedAndTheCardStays) {
    QWidget* first = typedAccount(QStringLiteral("BİRİNCİ"));
    // Both cards take their code before either is saved, so both hold 1. The code is free when
    // proposed and taken by the time the second one saves.
    QWidget* second = typedAccount(QStringLiteral("İKİNCİ"));
    save(first);
    save(second);
    EXPECT_EQ(run.prompter.messageTexts(),
              QStringList{QStringLiteral("1 Cari Kodu Daha Önce Kullanılmıştır ")});
    EXPECT_EQ(stored(1, "FIRMAADI").toString(), QStringLiteral("BİRİNCİ"));
    // The refused card keeps its name, so the user can give it another code without typing
    // everything again.
    EXPECT_EQ(line(second, "FIRMAADI")->text(), QStringLiteral("İKİNCİ"));
}

TEST_F(AccountCardTest, aUserOfRoleNMayNotDeleteAndAUsedAccountIsKept) {
    addAccount(5, QStringLiteral("LİMON"), QStringLiteral("Aktif"), 1);
    addLedgerRow(5, QStringLiteral("LİMON"), 1, 0);
    // The role is switched while the card is open, which shows that it is read at the click and
    // not when the window opens.
    run.context.sirketBilgileri().YETKI = QStringLiteral("N");
    QWidget* window =
        card({{QStringLiteral("FIRKOD"), 5}, {QStringLiteral("mode"), QStringLiteral("change")}});
    zitra::testing::click(window, QStringLiteral("Sil"));
    run.context.sirketBilgileri().YETKI = QStringLiteral("S");
    // With the role in order, the second click gets as far as the ledger check. No answer is
    // queued, as neither click should reach the confirmation.
    zitra::testing::click(window, QStringLiteral("Sil"));
    EXPECT_EQ(run.prompter.messageTexts(),
              (QStringList{QStringLiteral("Kayıt Silme Yetkiniz Yok"),
                           QStringLiteral(
                               "Cari Kaydını Silmezsiniz Bağlı Hareketler Var  Silmek İçin Önce Hareketleri "
                               "Silmelisiniz")}));
    EXPECT_EQ(count("firma"), 1);
}

// One card is taken through its whole life: a file and an address are added, it is saved, loaded
// again by its code and deleted.
TEST_F(AccountCardTest, deletingRemovesTheAccountAndItsAddressesButLeavesItsFiles) {
    QTemporaryDir archive;
    run.context.sirketBilgileri().ARSIVYOLU = archive.path();
    QWidget* window = typedAccount(QStringLiteral("LIMON"));
    const QString source = archive.filePath(QStringLiteral("irsaliye.pdf"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    // The file dialog takes its answer from this queue, so the name must be there before the
    // button is clicked.
    run.fileDialogs.queueOpenName(source);
    zitra::testing::click(window, QStringLiteral("dosyaEkle"));
    zitra::testing::click(window, QStringLiteral("sevkEkle"));
    save(window);
    EXPECT_EQ(stored(1, "DOSYALAR").toString(), QStringLiteral("LIMON_irsaliye.pdf"));
    EXPECT_EQ(count("firmasevk"), 1);

    // The save emptied the card, so the code is entered again. Enter on the code of an existing
    // account loads it, where on an empty field it would take the next proposal.
    code(window)->setText(QStringLiteral("1"));
    pressKey(code(window), Qt::Key_Return);
    run.prompter.expectQuestion(QStringLiteral("Kaydı Silmek İstiyormusunuz"), Answer::Yes);
    zitra::testing::click(window, QStringLiteral("Sil"));
    EXPECT_EQ(count("firma"), 0);
    EXPECT_EQ(count("firmasevk"), 0);
    // The copy in the archive outlives the account; only the database rows are removed.
    EXPECT_TRUE(QFile::exists(archive.path() + QStringLiteral("/CARIEVRAK/LIMON/LIMON_irsaliye.pdf")));
}

TEST_F(AccountCardTest, aFileAttachedBeforeARenameStillOpensAndTheSameFileTwiceIsRefused) {
    QTemporaryDir archive;
    run.context.sirketBilgileri().ARSIVYOLU = archive.path();
    const QString source = archive.filePath(QStringLiteral("sozlesme.pdf"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QWidget* window = typedAccount(QStringLiteral("ESKI"));
    run.fileDialogs.queueOpenName(source);
    // One name is queued for each of the two clicks, and both are the same file.
    run.fileDialogs.queueOpenName(source);
    zitra::testing::click(window, QStringLiteral("dosyaEkle"));
    zitra::testing::click(window, QStringLiteral("dosyaEkle"));
    EXPECT_EQ(run.prompter.messageTexts(),
              QStringList{QStringLiteral("Belirtilen dosya zaten ekli. Lütfen başka bir dosya seçiniz!")});
    // The new name is typed but not saved; opening the file must already work with the two names
    // apart.
    replaceText(line(window, "FIRMAADI"), QStringLiteral("YENI"));
    auto* files = widget<QListWidget>(window, QStringLiteral("dosyalar"));
    ASSERT_EQ(files->count(), 1);
    // The open button acts on the current row of the list, so a row has to be chosen first.
    files->setCurrentRow(0);
    zitra::testing::click(window, QStringLiteral("dosyaAc"));
    ASSERT_EQ(opener.opened.size(), 1);
    // The path comes from the entry made under the old name, so it still leads to the folder ESKI.
    EXPECT_TRUE(opener.opened.first().endsWith(QStringLiteral("/CARIEVRAK/ESKI/ESKI_sozlesme.pdf")));
}

TEST_F(AccountCardTest, anAddressDeletedWithSilIsGoneAtOnce) {
    addAccount(5, QStringLiteral("LİMON"), QStringLiteral("Aktif"), 1);
    exec(QStringLiteral(
             "INSERT INTO firmasevk (SIRKOD, FIRKOD, FIRMAADI, ADRES1) VALUES (?, 5, 'LİMON', 'DEPO')"),
         {company()});
    QWidget* window =
        card({{QStringLiteral("FIRKOD"), 5}, {QStringLiteral("mode"), QStringLiteral("change")}});
    auto* grid = widget<QTableWidget>(window, QStringLiteral("sevkiyatAdresleri"));
    ASSERT_EQ(testing::shownRowCount(grid), 1);
    // The delete button works on the current cell's address, so one is made current first.
    grid->setCurrentCell(0, 0);
    run.prompter.expectQuestion(QStringLiteral("Kaydı Silmek İstiyormusunuz"), Answer::Yes);
    zitra::testing::click(window, QStringLiteral("sevkSil"));
    // The card is not saved in between: the row leaves the table with the button itself.
    EXPECT_EQ(count("firmasevk"), 0);
    EXPECT_EQ(testing::shownRowCount(grid), 0);
}

TEST_F(AccountCardTest, aPersonnelAccountShowsTheSalaryField) {
    QWidget* window = card();
    pressKey(code(window), Qt::Key_Return);
    choose(window, "HESAPTURU", QStringLiteral("PERSONEL"));
    // The salary field follows the type once Enter confirms it in the box.
    pressKey(choice(window, "HESAPTURU"), Qt::Key_Return);
    // Asking for visibility relative to the window leaves out whether the window itself is on the
    // screen.
    EXPECT_TRUE(line(window, "CEKBAKIYE")->isVisibleTo(window));
}

TEST_F(AccountCardTest, aChoiceEnteredBeforeTheCodeIsDisabled) {
    QWidget* window = card();
    // Giving the box the focus is itself what disables it while the card has no code; Enter in the
    // code field enables it again.
    choice(window, "SATIS")->setFocus();
    EXPECT_FALSE(choice(window, "SATIS")->isEnabled());
    pressKey(code(window), Qt::Key_Return);
    EXPECT_TRUE(choice(window, "SATIS")->isEnabled());
}

TEST_F(AccountCardTest, aTypedCodeFromADocumentWaitsForEnter) {
    QWidget* window =
        card({{QStringLiteral("FIRKOD"), 44}, {QStringLiteral("mode"), QStringLiteral("typed")}});
    EXPECT_EQ(code(window)->text(), QStringLiteral("44"));
    // No account 44 exists, so Enter starts a new one under that code instead of the proposed one.
    pressKey(code(window), Qt::Key_Return);
    choose(window, "HESAPTURU", QStringLiteral("MÜŞTERİ"));
    typeText(line(window, "FIRMAADI"), QStringLiteral("YENİ"));
    save(window);
    EXPECT_EQ(stored(44, "FIRMAADI").toString(), QStringLiteral("YENİ"));
}

// A card shows its head office without reading every account; the user reaching for the box lists every
// other active account, and the card keeps its head office through it all.
TEST_F(AccountCardTest, theHeadOfficeBoxShowsTheCardsOwnAndReadsTheOthersWhenReachedFor) {
    // The four accounts cover each case: 1 is the head office of 2, 3 is passive, and 4 is active
    // without a head office.
    addAccount(1, QStringLiteral("MERKEZ"));
    addAccount(2, QStringLiteral("ŞUBE"), QStringLiteral("Aktif"), 1);
    addAccount(3, QStringLiteral("ESKİ"), QStringLiteral("Pasif"));
    addAccount(4, QStringLiteral("BAŞKA"));
    exec(QStringLiteral("UPDATE firma SET MERKEZHESAP = 1 WHERE SIRKOD = ? AND FIRKOD = 2"), {company()});
    QWidget* window = card();
    typeText(code(window), QStringLiteral("2"));
    pressKey(code(window), Qt::Key_Return);
    QComboBox* head = choice(window, "MERKEZHESAP");
    EXPECT_EQ(head->currentText(), QStringLiteral("MERKEZ"));
    EXPECT_EQ(head->count(), 1) << "only the card's own head office is read as the card opens";

    // Reaching for the box with the focus is enough to read the others; it need not be opened.
    head->setFocus();
    EXPECT_EQ(head->currentText(), QStringLiteral("MERKEZ"));
    QStringList listed;
    for (int i = 0; i < head->count(); ++i) listed << head->itemText(i);
    // The list leaves out 2, which is the card itself, and 3, which is passive. The order is by
    // name, not by code.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("BAŞKA"), QStringLiteral("MERKEZ")}))
        << "the active accounts but the card itself";

    choose(window, "MERKEZHESAP", QStringLiteral("BAŞKA"));
    save(window);
    // The code of the chosen account is stored, 4 for BAŞKA, not its name.
    EXPECT_EQ(stored(2, "MERKEZHESAP").toDouble(), 4);
    // The save emptied the card, so the same window now loads another account, and a list left
    // over from account 2 would be noticed.
    zitra::testing::replaceText(code(window), QStringLiteral("4"));
    pressKey(code(window), Qt::Key_Return);
    EXPECT_EQ(head->currentText(), QString()) << "a card without a head office shows none";
    head->setFocus();
    listed.clear();
    for (int i = 0; i < head->count(); ++i) listed << head->itemText(i);
    // Seen from account 4, ŞUBE belongs in the list and BAŞKA does not: the reverse of the list
    // before.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("MERKEZ"), QStringLiteral("ŞUBE")}))
        << "read again for the card now shown";
}

}  // namespace
}  // namespace zitra::accounts::test
