// The cheque slip and its list driven as a user would.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

#include "accounts/accounts_forms.h"
#include "card_form/invalid_number.h"
#include "cheques/cheque_forms.h"
#include "cheques_test_support.h"
#include "code_forms/code_pick_list.h"
#include "code_forms/code_windows.h"
#include "receipt_slip/receipt_list.h"
#include "receipt_slip/receipt_slip_form.h"
#include "report_designer/report_designer.h"
#include "shell/data_module.h"
#include "testing/program_home.h"
#include "testing/refused_cell.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::cheques::test {
namespace {

using receipt_slip::ReceiptList;
using receipt_slip::ReceiptSlipForm;
using zitra::testing::pressKey;
using zitra::testing::widget;

// Finds a column by its caption, so the tests hold when columns are moved. An unknown caption
// fails the test but still returns 0, so the steps after it act on the first column.
int column(const QTableWidget* grid, const char* caption) {
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->horizontalHeaderItem(c)->text() == QString::fromUtf8(caption))
            return c;
    ADD_FAILURE() << "no column " << caption;
    return 0;
}

// Windows are opened through the registered forms by class name, and the tests work them with keys
// and clicks. What would need a person goes through run: messages are recorded by its prompter, a
// pick list's answer and a file name are queued beforehand, and its clock is set to a fixed
// moment. Results are read from the grid and from the tables.
class ChequeWindowTest : public ::testing::Test {
  protected:
    // The order matters: the rows go in before the lookups are opened over them, and the forms are
    // registered before the first test asks for one.
    void SetUp() override {
        zitra::testing::clearTables({"firma", "carihareket", "bankahareket", "cop", "banka", "cekana",
                                     "cekdetay", "doviztur", "satici", "ticarigrup"});
        db.exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, DURUMU) VALUES (?, 120, 'ALFA', 'TL', "
            "'Aktif'), (?, 200, 'BETA', 'TL', 'Aktif')",
            {company(), company()});
        db.exec("INSERT INTO banka (SIRKOD, KODU, ADI, DOVIZCINSI) VALUES (?, 7, 'HALK', 'TL')", {company()});
        db.exec("INSERT INTO doviztur (SIRKOD, KODU, ADI) VALUES (?, 1, 'TL')", {company()});
        run.logInAdministrator();
        // The working date and the clock differ by two days but both lie in December 2026, the
        // month whose rows the list test expects to see.
        run.context.sirketBilgileri().WorkDate = "15.12.2026";
        run.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        kaynak = std::make_unique<shell::TKaynak>(run.context);
        run.context.setLookups(kaynak.get());
        // A lookup row inserted after this needs another reopening, as the representatives in the
        // customer note test do.
        kaynak->reopenForCompany();
        accounts::registerAccountForms(run.context.forms());
        registerChequeForms(run.context.forms());
        zitra::testing::clearTables({"senetana", "senetdetay"});
    }
    void TearDown() override {
        // A window that has already gone, say after its save closed it, leaves a null pointer
        // here, and deleting null does nothing. The rest are deleted while run and kaynak still
        // stand.
        for (const QPointer<QWidget>& window : windows) delete window.data();
    }

    template <typename T = QWidget>
    T* open(const char* className, const std::any& request) {
        QWidget* window =
            zitra::testing::showRegistered(run.context, QString::fromLatin1(className), request);
        // Recorded before the type is checked, so TearDown also deletes a window of the wrong
        // type, for which the cast gives null and the call throws.
        windows.emplace_back(window);
        auto* typed = dynamic_cast<T*>(window);
        if (!typed)
            throw zitra::testing::WidgetNotFound(className);
        return typed;
    }
    ReceiptSlipForm* slip(double kind) {
        session::DocumentOpenRequest request;
        request.FISTUR = kind;
        return open<ReceiptSlipForm>("Tcekdetay", request);
    }

    // Writes the text into the cell's item, without an editor, and then presses Enter. The cell is
    // made current a second time because reacting to the new text may have moved the cursor, and
    // Enter must land in the column named.
    static void type(QTableWidget* grid, int row, const char* caption, const QString& text) {
        grid->setCurrentCell(row, column(grid, caption));
        grid->item(row, column(grid, caption))->setText(text);
        grid->setCurrentCell(row, column(grid, caption));
        pressKey(grid, Qt::Key_Return);
    }
    static QString shown(QTableWidget* grid, int row, const char* caption) {
        return zitra::testing::shownText(grid, row, column(grid, caption));
    }
    QVariant value(const QString& sql) { return db.scalar(sql); }

    db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
    std::unique_ptr<shell::TKaynak> kaynak;
    std::vector<QPointer<QWidget>> windows;
};

TEST_F(ChequeWindowTest, aCustomerChequeTypedInAndSavedEntersThePortfolio) {
    QPointer<ReceiptSlipForm> window = slip(27);
    EXPECT_EQ(window->windowTitle(), u("MÜŞTERİ ÇEK GİRİŞİ"));
    QTableWidget* grid = window->grid();
    type(grid, 0, "Cari Kodu", "120");
    EXPECT_EQ(shown(grid, 0, "Cari Ünvanı"), "ALFA");
    EXPECT_EQ(shown(grid, 0, "Durumu"), u("PORTFÖYDE"));
    type(grid, 0, "Tutar", "1250,50");
    // Enter in the description asks for what the cheque still lacks, in order.
    type(grid, 0, "Açıklama", "");
    // Account and amount are filled, so the number is the first thing missing, and the cursor is
    // put where it has to be typed.
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Çek No Girmediniz!!!!"));
    EXPECT_EQ(grid->currentColumn(), column(grid, "Çek No"));
    type(grid, 0, "Çek No", "1001");
    // February has no 31st, so the text is refused and quoted in the message. With a real date in
    // place, the next check to fail is the bank.
    type(grid, 0, "Vade Tarihi", "31.02.2025");
    EXPECT_TRUE(run.prompter.messageTexts().last().contains("31.02.2025"));
    type(grid, 0, "Vade Tarihi", "10.04.2025");
    EXPECT_EQ(shown(grid, 0, "Vade Tarihi"), "10.04.2025");
    type(grid, 0, "Açıklama", "");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Banka Belirtmediniz"));
    type(grid, 0, "Banka Kodu", "9");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Banka Kaydı Bulunamadı"));
    type(grid, 0, "Banka Kodu", "7");
    EXPECT_EQ(shown(grid, 0, "Banka Adı"), "HALK");
    type(grid, 0, "Açıklama", "elden");
    ASSERT_EQ(grid->rowCount(), 2);
    zitra::testing::click(window, "dxButton1");
    QApplication::processEvents();
    // The save may leave the window hidden or already deleted; the QPointer lets the test ask
    // without touching a dead object.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_EQ(value("SELECT VADETARIHI FROM cekdetay").toDate(), QDate(2025, 4, 10));
    EXPECT_EQ(value("SELECT ALACAK FROM carihareket WHERE ISLEMTURU = '27'").toDouble(), 1250.5);
}

// A date that is none typed into the open editor of "Vade Tarihi" and Enter, the box answered from its own
// loop: the window stays, the cell keeps its old value, and the date typed next is taken.
TEST_F(ChequeWindowTest, aBadDueDateTypedIntoItsOpenEditorLeavesTheWindowStanding) {
    run.prompter.showBoxesModally();
    QPointer<ReceiptSlipForm> window = slip(27);
    QTableWidget* grid = window->grid();
    grid->setCurrentCell(0, column(grid, "Cari Kodu"));
    zitra::testing::typeIntoOpenEditor(grid, "120");
    ASSERT_EQ(shown(grid, 0, "Cari Ünvanı"), "ALFA");
    grid->setCurrentCell(0, column(grid, "Vade Tarihi"));
    zitra::testing::expectRefusedThenTaken(grid, run.prompter, "32.13.2025",
                                           card_form::invalidDateMessage(u("Vade Tarihi"), "32.13.2025"),
                                           "10.04.2025");
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->receipt().lines.front().value("VADETARIHI").toDate(), QDate(2025, 4, 10));
    EXPECT_EQ(shown(grid, 0, "Vade Tarihi"), "10.04.2025");
}

TEST_F(ChequeWindowTest, anEndorsementTakesAPortfolioChequeFromItsListAndMovesIt) {
    db.exec(
        "INSERT INTO cekdetay (SIRKOD, FISTUR, FISNO, SIRA, CEKNO, FIRKOD, FIRADI, TUTAR, DOVIZTUTAR, "
        "DOVIZTURU, VADETARIHI, BANKAKODU, BANKAADI, TIP, DURUM) VALUES (?, 27, 4, 1, '1001', 120, 'ALFA', "
        "1250.5, 1250.5, 'TL', '2025-04-10', 7, 'HALK', 'B', 'PORTFÖYDE')",
        {company()});
    QPointer<ReceiptSlipForm> window = slip(80);
    EXPECT_EQ(window->windowTitle(), u("MÜŞTERİ ÇEKİ (CARİ HESABA ÇEK ÇIKIŞ)"));
    QTableWidget* grid = window->grid();
    type(grid, 0, "Cari Kodu", "200");
    const auto cheque = db.rows("SELECT * FROM cekdetay WHERE CEKNO = '1001' AND FISTUR = 27").front();
    // Queued before F11 is pressed, since the key opens the list and the answer is taken from the
    // queue in the same step.
    run.pickers.expectPick("Tmsutericeklistesi", cheque);
    grid->setCurrentCell(0, column(grid, "Çek No"));
    pressKey(grid, Qt::Key_F11);
    EXPECT_EQ(shown(grid, 0, "Çek No"), "1001");
    grid->setCurrentCell(0, column(grid, "Açıklama"));
    EXPECT_EQ(shown(grid, 0, "Tutar"), "1.250,50");
    // The description names ALFA, the customer the cheque came from, while the slip's account is
    // BETA, typed above as 200.
    EXPECT_EQ(shown(grid, 0, "Açıklama"), "ALFA");
    EXPECT_EQ(shown(grid, 0, "Durumu"), u("CARİ HESABA CİRO EDİLDİ"));
    zitra::testing::click(window, "dxButton1");
    // The save adds a line of kind 80 for the same cheque, so the condition on FISTUR keeps the
    // check on the portfolio row.
    EXPECT_EQ(value("SELECT TIP FROM cekdetay WHERE FISTUR = 27").toString(), "C");
    EXPECT_EQ(value("SELECT VERILENCARI FROM cekdetay WHERE FISTUR = 27").toString(), "BETA");
}

TEST_F(ChequeWindowTest, theBankSlipsNameABankAccountAndOwnChequesHideTheirOwner) {
    QPointer<ReceiptSlipForm> bank = slip(100);
    EXPECT_EQ(bank->grid()->horizontalHeaderItem(0)->text(), "Banka Kodu");
    type(bank->grid(), 0, "Banka Kodu", "7");
    EXPECT_EQ(shown(bank->grid(), 0, "Banka Adı/ Ünvanı"), "HALK");
    QPointer<ReceiptSlipForm> own = slip(26);
    QStringList captions;
    for (int c = 0; c < own->grid()->columnCount(); ++c)
        captions << own->grid()->horizontalHeaderItem(c)->text();
    EXPECT_TRUE(captions.contains(u("Ödeme Tarihi")));
    EXPECT_FALSE(captions.contains(u("Çek Sahibi")));
    EXPECT_FALSE(captions.contains(u("Verilen Cari")));
}

TEST_F(ChequeWindowTest, theListColoursItsKindsAndAddsEachKind) {
    db.exec(
        "INSERT INTO cekdetay (SIRKOD, FISTUR, FISNO, SIRA, CEKNO, FISTAR, TURADI) VALUES "
        "(?, 27, 1, 1, '1', '2026-12-02', 'MÜŞTERİ ÇEKİ'), (?, 101, 1, 1, '2', '2026-12-03', "
        "'ÇEK BANKA TEMİNAT'), (?, 26, 1, 1, '3', '2026-11-30', 'KENDİ ÇEKİMİZ')",
        {company(), company(), company()});
    auto* list = open<ReceiptList>("Tcekler", {});
    ASSERT_EQ(zitra::testing::shownRowCount(list->grid()), 2);  // December only
    // Row 1 is the guarantee of 3 December, after the customer cheque of the 2nd; the November
    // cheque is not listed. The colour is read through the model's background role.
    const QColor guarantee = list->grid()->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>();
    EXPECT_EQ(guarantee, QColor(0, 225, 225));
    QMenu* add = nullptr;
    for (QAction* action : list->actions())
        if (action->menu() && action->text() == "Ekle")
            add = action->menu();
    ASSERT_NE(add, nullptr);
    ASSERT_EQ(add->actions().size(), 5);
    add->actions().at(3)->trigger();  // "Müşteri Çek Çıkışı (Banka Tahsile)"
    auto* opened = dynamic_cast<ReceiptSlipForm*>(run.context.forms().latest("Tcekdetay"));
    ASSERT_NE(opened, nullptr);
    // The list opened this window, not open(), so it has to be added by hand for TearDown to
    // delete it.
    windows.emplace_back(opened);
    EXPECT_EQ(opened->windowTitle(), u("MÜŞTERİ ÇEKİ (BANKA TAKAS İŞLEMİ)"));
    EXPECT_EQ(run.context.sirketBilgileri().ReceiptListRefresh, 1);
}

TEST_F(ChequeWindowTest, thePortfolioListOffersOnlyCustomerChequesStillThere) {
    // Two rows are there to be left out: 1002 because its TIP is C, and 1003 because kind 26 is an
    // own cheque, although its TIP is B.
    db.exec(
        "INSERT INTO cekdetay (SIRKOD, FISTUR, FISNO, SIRA, CEKNO, FIRADI, TIP) VALUES "
        "(?, 27, 1, 1, '1001', 'ALFA', 'B'), (?, 27, 1, 2, '1002', 'ALFA', 'C'), "
        "(?, 26, 1, 1, '1003', 'ALFA', 'B'), (?, 27, 2, 1, '2001', 'BETA', 'B')",
        {company(), company(), company(), company()});
    code_forms::CodePickList list(run.context, portfolioChequeList());
    list.show();
    auto* grid = list.findChild<QTableView*>();
    QStringList numbers = zitra::testing::shownColumn(grid, 3);
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{"1001", "2001"}));
    zitra::testing::typeText(widget<QLineEdit>(&list, "ara"), "bet");
    // Gives the event loop 20 ms, so that narrowing done a moment after the keystrokes is in place
    // when the column is read. The lower-case "bet" has to find BETA.
    QTest::qWait(20);
    EXPECT_EQ(zitra::testing::shownColumn(grid, 3), QStringList{"2001"});
}

TEST_F(ChequeWindowTest, theNoteSlipsShowABankOnlyWhereTheNoteGoesToOne) {
    session::DocumentOpenRequest request;
    request.FISTUR = 28;
    auto* own = open<ReceiptSlipForm>("Tsenetdetay", request);
    EXPECT_EQ(own->windowTitle(), u("FİRMA SENET GİRİŞİ"));
    QStringList captions;
    for (int c = 0; c < own->grid()->columnCount(); ++c)
        captions << own->grid()->horizontalHeaderItem(c)->text();
    EXPECT_FALSE(captions.contains(u("Banka Kodu")));
    EXPECT_FALSE(captions.contains(u("Ödeme Yeri")));
    EXPECT_EQ(shown(own->grid(), 0, "Senet No"), "3");  // 2 × slip 1 + line 1
    request.FISTUR = 31;
    auto* bank = open<ReceiptSlipForm>("Tsenetdetay", request);
    EXPECT_EQ(bank->grid()->horizontalHeaderItem(0)->text(), "Banka Kodu");
    EXPECT_EQ(bank->grid()->horizontalHeaderItem(1)->text(), u("Banka Adı/ Ünvanı"));
    EXPECT_EQ(shown(bank->grid(), 0, "Senet No"), "");
    // The line ends in "Verilen Cari", asking for the note's number first.
    type(bank->grid(), 0, "Verilen Cari", "");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Senet No Girmediniz!!!!"));
}

TEST_F(ChequeWindowTest, theOwnNoteListShowsTheNotesOfTheChosenState) {
    // Own notes, kind 28, in the states B, T and I, one to a state, so each choice in the box
    // shows exactly one number. The kind 29 note has TIP B and must not join 11 in the first view.
    db.exec(
        "INSERT INTO senetdetay (SIRKOD, FISTUR, FISNO, SIRA, SENETNO, FIRADI, TIP) VALUES "
        "(?, 28, 1, 1, '11', 'ALFA', 'B'), (?, 28, 1, 2, '12', 'BETA', 'T'), (?, 28, 1, 3, '13', 'GAMA', "
        "'I'), "
        "(?, 29, 1, 1, '21', 'DELTA', 'B')",
        {company(), company(), company(), company()});
    code_forms::CodePickList list(
        run.context, notesByState("TSenetcikislistesi", "Firma  Senet Listesi", 28, "Ödenen Senetler"));
    list.show();
    auto* grid = list.findChild<QTableView*>();
    EXPECT_EQ(zitra::testing::shownColumn(grid, 2), QStringList{"11"});
    auto* state = widget<QComboBox>(&list, "sec");
    EXPECT_EQ(state->itemText(1), u("Ödenen Senetler"));
    state->setCurrentIndex(1);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // sends it itself. The index is set first, so the box already shows the new state when the
    // signal arrives.
    emit state->activated(1);
    EXPECT_EQ(zitra::testing::shownColumn(grid, 2), QStringList{"12"});
    state->setCurrentIndex(2);
    emit state->activated(2);
    EXPECT_EQ(zitra::testing::shownColumn(grid, 2), QStringList{"13"});
}

TEST_F(ChequeWindowTest, anInvoicePaidByNoteOpensACustomerNoteSlipPrefilled) {
    session::PaymentHandOff handed;
    handed.slip.FISTUR = 29;
    handed.FIRKOD = 120;
    handed.FIRADI = "ALFA";
    handed.TUTAR = 600;
    handed.DOVIZTUTAR = 600;
    handed.DOVIZTURU = "TL";
    // The same form takes a PaymentHandOff as well as a DocumentOpenRequest; the request travels
    // as std::any, so its type tells the window which it got.
    auto* slip = open<ReceiptSlipForm>("Tsenetdetay", handed);
    EXPECT_EQ(slip->windowTitle(), u("MÜŞTERİ SENET GİRİŞİ"));
    EXPECT_EQ(shown(slip->grid(), 0, "Cari Kodu"), "120");
    EXPECT_EQ(shown(slip->grid(), 0, "Tutar"), "600,00");
    EXPECT_EQ(shown(slip->grid(), 0, "Senet No"), "3");
    // The due date is the user's to give.
    zitra::testing::click(slip, "dxButton1");
    // The hand-off has no due date, so the first save is refused with a message and the window
    // stays open for the date to be typed.
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Vade Tarihi Girmediniz!!!!"));
    type(slip->grid(), 0, "Vade Tarihi", "01.03.2027");
    zitra::testing::click(slip, "dxButton1");
    EXPECT_EQ(value("SELECT ALACAK FROM carihareket WHERE ISLEMTURU = '29'").toDouble(), 600);
    EXPECT_EQ(value("SELECT SENETNO FROM senetdetay").toString(), "3");
}

TEST_F(ChequeWindowTest, theCustomerNoteListFindsANumberNarrowsToARepresentativeAndComesBackWhole) {
    db.exec("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, 4, 'AHMET'), (?, 5, 'MEHMET')",
            {company(), company()});
    // The representatives were added after SetUp had opened the lookups; without this the box
    // would not offer AHMET.
    kaynak->reopenForCompany();
    db.exec(
        "INSERT INTO senetdetay (SIRKOD, FISTUR, FISNO, SIRA, SENETNO, FIRADI, TIP, KALAN, SATICIKODU) "
        "VALUES "
        "(?, 29, 1, 1, '210', 'ALFA', 'B', 0.5, 4), (?, 29, 1, 2, '21', 'BETA', 'B', 100, 4), "
        "(?, 29, 1, 3, '22', 'GAMA', 'B', 50, 5), (?, 29, 1, 4, '23', 'DELTA', 'T', 0, 4)",
        {company(), company(), company(), company()});
    code_forms::CodePickList list(run.context, customerNotesByState());
    list.show();
    auto* grid = list.findChild<QTableView*>();
    const auto current = [grid] { return zitra::testing::shownText(grid, grid->currentIndex().row(), 2); };
    // Note 23 is missing because its TIP is T; the list opens on the notes with TIP B.
    EXPECT_EQ(zitra::testing::shownColumn(grid, 2), (QStringList{"210", "21", "22"}));
    // "Ara" finds the number exactly, not the one it begins.
    zitra::testing::replaceText(widget<QLineEdit>(&list, "Edit2"), "21");
    zitra::testing::click(&list, "dxButton1");
    // Row 0 holds 210, which also begins with 21, so a search by beginning would stop there.
    EXPECT_EQ(current(), "21");
    // The representative's notes with more than a kuruş still open.
    auto* representative = widget<QComboBox>(&list, "DBLookupComboBox2");
    representative->setCurrentIndex(representative->findText("AHMET"));
    emit representative->activated(representative->currentIndex());
    // AHMET has code 4 and three notes: 210 with 0.5 open drops out for its small balance, 23 for
    // its TIP, and 21 with 100 open remains. Note 22 belongs to code 5.
    EXPECT_EQ(zitra::testing::shownColumn(grid, 2), QStringList{"21"});
    zitra::testing::click(&list, "dxButton2");
    EXPECT_EQ(zitra::testing::shownColumn(grid, 2), (QStringList{"210", "21", "22"}));
    // The whole list comes back with the cursor on its last row, not on 21 where the search had
    // left it.
    EXPECT_EQ(current(), "22");
}

// A stored customer cheque slip of one cheque, its paper in the state given.
class StoredChequeSlip : public ChequeWindowTest {
  protected:
    // Writes the header and one line by SQL, so the cheque can have any TIP without the slip that
    // would have moved it. DURUM is X in every case, so what the window allows has to follow from
    // TIP. TLTEMP and FIRKODTEMP repeat the stored amount and account.
    ReceiptSlipForm* stored(const char* state) {
        db.exec(
            "INSERT INTO cekana (SIRKOD, FISTUR, FISNO, MAKBUZNO, FISTAR, TUTAR) VALUES (?, 27, 1, 1, "
            "'2026-12-01', 1250.5)",
            {company()});
        db.exec(
            "INSERT INTO cekdetay (SIRKOD, FISTUR, FISNO, MAKBUZNO, SIRA, CEKNO, FISTAR, FIRKOD, FIRADI, "
            "TUTAR, "
            "DOVIZTUTAR, DOVIZTURU, TIP, DURUM, VADETARIHI, BANKAKODU, BANKAADI, TLTEMP, FIRKODTEMP) VALUES "
            "(?, 27, 1, 1, 1, '1001', '2026-12-01', 120, 'ALFA', 1250.5, 1250.5, 'TL', ?, 'X', '2027-01-05', "
            "7, "
            "'HALK', 1250.5, 120)",
            {company(), state});
        session::DocumentOpenRequest request;
        request.OpenExisting = true;
        request.FISNO = 1;
        request.FISTUR = 27;
        return open<ReceiptSlipForm>("Tcekdetay", request);
    }
};

TEST_F(StoredChequeSlip, typingIntoAChequeThatLeftThePortfolioSaysWhyAndChangesNothing) {
    ReceiptSlipForm* window = stored("C");
    QTableWidget* grid = window->grid();
    grid->setFocus();
    grid->setCurrentCell(0, column(grid, "Tutar"));
    // Empties the record, so that a message found below was caused by the key and not by opening
    // the slip or moving to the cell.
    run.prompter.clearRecorded();
    QTest::keyClicks(grid, "9");
    ASSERT_FALSE(run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Bu Çek Ciro Edilmiştir, Değişiklik Yapamazsınız "
                                                    "!\n\rÇeki Düzenlemek İstiyorsanız, \"Cari Hesaba Çek "
                                                    "Çıkışı\" Bölümünden ilgili Çeki Siliniz."));
    // Leaving the cell would commit anything an editor had taken, so the old amount still showing
    // means the 9 went nowhere.
    grid->setCurrentCell(0, column(grid, "Açıklama"));
    EXPECT_EQ(shown(grid, 0, "Tutar"), "1.250,50");
}

TEST_F(StoredChequeSlip, aChequeStillInThePortfolioTakesTyping) {
    ReceiptSlipForm* window = stored("B");
    QTableWidget* grid = window->grid();
    grid->setFocus();
    grid->setCurrentCell(0, column(grid, "Açıklama"));
    run.prompter.clearRecorded();
    QTest::keyClicks(grid, "x");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join('|').toStdString();
    // Moving on commits what was typed.
    grid->setCurrentCell(0, column(grid, "Tutar"));
    EXPECT_EQ(shown(grid, 0, "Açıklama"), "x");
}

TEST_F(StoredChequeSlip, chequeYazdirPrintsTheChequeFormsWithTheAmountInWords) {
    QTemporaryDir home;
    // A home of its own with just the one template, so the test prints from known files. It needs
    // ZITRA_SOURCE_DIR set to find the template and pdftotext to read the result.
    qputenv("ZITRA_HOME", home.path().toUtf8());
    QDir(home.path()).mkpath("WRAPOR");
    ASSERT_TRUE(
        QFile::copy(QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath("share/WRAPOR/cekyazdir.prt"),
                    home.filePath("WRAPOR/cekyazdir.prt")));
    ReceiptSlipForm* window = stored("B");
    auto* button = widget<QPushButton>(window, "dxButton8");
    EXPECT_EQ(button->text(), u("Çek Yazdır"));
    QStringList entries;
    for (QAction* action : window->actions()) entries << action->text();
    EXPECT_TRUE(entries.contains(u("Çek Dizayn Seç")));
    zitra::testing::click(button);
    QWidget* preview = window->preview();
    ASSERT_TRUE(preview);
    const QString pdf = home.filePath("cek.pdf");
    // The name has to be waiting before the button is clicked, because the click asks for it.
    run.fileDialogs.queueSaveName(pdf);
    zitra::testing::click(preview, "pdfButton");
    preview->close();
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished());
    // simplified() turns each run of spaces and line breaks into one space. That hides the page
    // layout, and it is why the words are expected with one space after TL, where the stored text
    // has two.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (const char* expected :
         {"1001", "ALFA", "1.250,50", "BİNİKİYÜZELLİ TL ELLİ Kr", "05.01.2027", "HALK"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << printed.toStdString();
    // ZITRA_HOME is set for the whole process, so it is put back for the tests that follow.
    zitra::testing::restoreProgramHome();
}

// The datasets a designer lists, each with its fields, as its tree shows them.
std::vector<std::pair<QString, QStringList>> listedDatasets(const report_designer::ReportDesigner& designer) {
    std::vector<std::pair<QString, QStringList>> listed;
    const auto* tree = widget<QTreeWidget>(&designer, "datasetTree");
    // The top level of the tree holds the datasets and their children the fields; both are kept in
    // the order shown, which the comparison with the declared list depends on.
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* dataset = tree->topLevelItem(i);
        QStringList fields;
        for (int f = 0; f < dataset->childCount(); ++f) fields << dataset->child(f)->text(0);
        listed.emplace_back(dataset->text(0), fields);
    }
    return listed;
}

// Both designs of a cheque slip list what the window says it hands their templates, and each template
// finds every name it prints among them.
TEST_F(StoredChequeSlip, eachDesignListsWhatTheWindowSaysItHandsItsTemplate) {
    qputenv("ZITRA_HOME", QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath("share").toUtf8());
    ReceiptSlipForm* window = stored("B");
    const std::vector<report::TemplateHanding> handed = window->handedTemplates();
    for (const char* design : {"Form Dizayn", "Çek Dizayn Seç"}) {
        SCOPED_TRACE(design);
        QAction* chosen = nullptr;
        for (QAction* action : window->actions())
            if (action->text() == u(design))
                chosen = action;
        ASSERT_TRUE(chosen);
        chosen->trigger();
        auto* designer = window->findChild<report_designer::ReportDesigner*>();
        ASSERT_TRUE(designer);
        // The open design is matched to its entry by file name, so a template the window does not
        // declare fails here and is named in the message.
        const auto declared =
            std::find_if(handed.begin(), handed.end(),
                         [&](const report::TemplateHanding& h) { return h.file == designer->fileName(); });
        ASSERT_NE(declared, handed.end()) << designer->fileName().toStdString() << " is not declared";
        EXPECT_EQ(listedDatasets(*designer), declared->datasets);
        EXPECT_EQ(designer->missingNames(), QStringList());
        // The designer is found as a child of the window, so without the delete the second round's
        // findChild could return the first design again.
        delete designer;
    }
    zitra::testing::restoreProgramHome();
}

}  // namespace
}  // namespace zitra::cheques::test
