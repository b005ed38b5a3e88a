// The account slip windows and their lists driven as a user would: lines typed with their sides, the save,
// a line deleted at once, an amount typed as text, the close question, the list's rows, search and rights.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "account-slips/account_movements_window.h"
#include "account-slips/account_slip_forms.h"
#include "account-slips/movement_slip.h"
#include "account-slips/movement_slip_form.h"
#include "account_slip_support.h"
#include "accounts/account_classes.h"
#include "accounts/accounts_forms.h"
#include "card_form/invalid_number.h"
#include "db/change_counter.h"
#include "db/held_rows.h"
#include "receipt_slip/receipt_list.h"
#include "receipt_slip/receipt_slip_form.h"
#include "shell/data_module.h"
#include "testing/refused_cell.h"
#include "testing/test_context.h"
#include "testing/unchanged_save.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::account_slips::test {
namespace {

using namespace receipt_slip;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::widget;
using Answer = session::Answer;

const QStringList kTwoSided =
    QString::fromLatin1("FIRKOD FIRADI TIPI TUTAR DOVIZTUTAR DOVIZTURU ACIKLAMA BELGENO").split(' ');
const QStringList kOneSided =
    QString::fromLatin1("FIRKOD FIRADI TUTAR DOVIZTUTAR DOVIZTURU ACIKLAMA BELGENO").split(' ');

class AccountSlipWindow : public AccountSlipTest {
  protected:
    void SetUp() override {
        AccountSlipTest::SetUp();
        zitra::testing::clearTables({"satici", "ticarigrup", "doviztur"});
        run.logInAdministrator();
        auto& login = run.context.sirketBilgileri();
        login.CompanyName = QStringLiteral("Test Narenciye");
        login.WorkDate = QStringLiteral("17.12.2026");
        run.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        db.exec("INSERT INTO doviztur (SIRKOD, KODU, ADI) VALUES (?, 1, 'TL')", {company()});
        kaynak = std::make_unique<shell::TKaynak>(run.context);
        run.context.setLookups(kaynak.get());
        kaynak->reopenForCompany();
        accounts::registerAccountForms(run.context.forms());
        registerAccountSlipForms(run.context.forms());
        for (double code : {120, 130, 140}) account(code, QStringLiteral("CARI %1").arg(code));
    }
    void TearDown() override {
        for (const QPointer<QWidget>& window : windows) delete window.data();
        AccountSlipTest::TearDown();
    }

    template <typename T = QWidget>
    T* open(const char* className, const std::any& request = {}) {
        QWidget* window = run.context.forms().open(QString::fromLatin1(className), request);
        if (!window)
            throw zitra::testing::WidgetNotFound(className);
        windows.emplace_back(window);
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        auto* typed = dynamic_cast<T*>(window);
        if (!typed)
            throw zitra::testing::WidgetNotFound(className);
        return typed;
    }

    static void cell(QTableWidget* grid, const QStringList& columns, int row, const QString& field,
                     const QString& text) {
        const int column = static_cast<int>(columns.indexOf(field));
        grid->setCurrentCell(row, column);
        grid->item(row, column)->setText(text);
    }

    // Fills line `row` of a two-sided slip: account, side through the side picker, amount, then Enter in
    // the last cell for the next line.
    void line(ReceiptSlipForm* window, int row, double account, const char* side, const char* amount) {
        cell(window->grid(), kTwoSided, row, "FIRKOD", QString::number(account));
        run.pickers.expectPick("Tborcalacak", QVariantMap{{"ADI", QString::fromLatin1(side)}});
        window->grid()->setCurrentCell(row, static_cast<int>(kTwoSided.indexOf("TIPI")));
        pressKey(window->grid(), Qt::Key_Return);
        cell(window->grid(), kTwoSided, row, "TUTAR", QString::fromLatin1(amount));
        window->grid()->setCurrentCell(row, static_cast<int>(kTwoSided.indexOf("BELGENO")));
        pressKey(window->grid(), Qt::Key_Return);
    }

    zitra::testing::TestContext run;
    std::unique_ptr<shell::TKaynak> kaynak;
    std::vector<QPointer<QWidget>> windows;
};

TEST_F(AccountSlipWindow, aTransferTypedAndSavedPostsEachSideAndClosesTheWindow) {
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tcarivirmangirisi");
    EXPECT_EQ(count("carivirmanana"), 1);  // reserved at once
    line(window, 0, 120, "BORC", "100");
    line(window, 1, 130, "ALACAK", "60");
    line(window, 2, 140, "ALACAK", "40");
    EXPECT_EQ(testing::shownText(window->grid(), 1, kTwoSided.indexOf("FIRADI")), u("CARI 130"));
    EXPECT_EQ(testing::shownText(window->grid(), 2, kTwoSided.indexOf("TIPI")), u("ALACAK"));
    zitra::testing::click(window, u("dxButton1"));
    QApplication::processEvents();
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join('|').toStdString();
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_EQ(count("carihareket", "ISLEMTURU = '4' AND BORC = 100 AND FIRKOD = 120"), 1);
    EXPECT_EQ(count("carihareket", "ISLEMTURU = '3' AND ALACAK IN (60, 40)"), 2);
    EXPECT_EQ(value("SELECT ALACAK FROM carivirmanana").toDouble(), 100);
}

TEST_F(AccountSlipWindow, anAmountTypedAsTheProgramShowsItIsTakenWithItsThousandsMarks) {
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tcarivirmangirisi");
    const auto typeLine = [&](int row, const char* account, const char* side, const char* amount) {
        testing::typeIntoCell(window->grid(), row, static_cast<int>(kTwoSided.indexOf("FIRKOD")), u(account));
        run.pickers.expectPick("Tborcalacak", QVariantMap{{"ADI", QString::fromLatin1(side)}});
        window->grid()->setCurrentCell(row, static_cast<int>(kTwoSided.indexOf("TIPI")));
        pressKey(window->grid(), Qt::Key_Return);
        testing::typeIntoCell(window->grid(), row, static_cast<int>(kTwoSided.indexOf("TUTAR")), u(amount));
        window->grid()->setCurrentCell(row, static_cast<int>(kTwoSided.indexOf("BELGENO")));
        pressKey(window->grid(), Qt::Key_Return);
    };
    typeLine(0, "120", "BORC", "1.000,50");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join('|').toStdString();
    EXPECT_EQ(window->receipt().lines.front().value("TUTAR").toDouble(), 1000.5);
    EXPECT_EQ(testing::shownText(window->grid(), 0, kTwoSided.indexOf("TUTAR")), u("1.000,50"));
    EXPECT_EQ(widget<QLineEdit>(window, u("T3"))->text(), u("1.000,50"));
    typeLine(1, "130", "ALACAK", "1000.5");
    zitra::testing::click(window, u("dxButton1"));
    QApplication::processEvents();
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join('|').toStdString();
    EXPECT_EQ(count("carivirmandetay", "TUTAR = 1000.5"), 2);
    EXPECT_EQ(count("carihareket", "BORC = 1000.5 AND FIRKOD = 120"), 1);
    EXPECT_EQ(count("carihareket", "ALACAK = 1000.5 AND FIRKOD = 130"), 1);
}

// The transfer's line typed with the keyboard alone: the account, the side from its list, then letters in
// the open editor of "Tutar" and Enter, the box answered from its own loop; the window stays and the amount
// typed next is taken.
TEST_F(AccountSlipWindow, lettersTypedIntoTheOpenAmountEditorOfATransferLeaveTheWindowStanding) {
    run.prompter.showBoxesModally();
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tcarivirmangirisi");
    QTableWidget* grid = window->grid();
    const auto at = [](const char* field) { return static_cast<int>(kTwoSided.indexOf(field)); };
    grid->setCurrentCell(0, at("FIRKOD"));
    zitra::testing::typeIntoOpenEditor(grid, "120");
    ASSERT_EQ(grid->item(0, at("FIRADI"))->text(), u("CARI 120"));
    for (int step = 0; step < 3 && grid->currentColumn() != at("TIPI"); ++step)
        pressKey(grid, Qt::Key_Return);
    ASSERT_EQ(grid->currentColumn(), at("TIPI"));
    run.pickers.expectPick("Tborcalacak", QVariantMap{{"ADI", u("BORC")}});
    pressKey(grid, Qt::Key_Return);
    ASSERT_EQ(grid->item(0, at("TIPI"))->text(), u("BORC"));
    pressKey(grid, Qt::Key_Right);
    ASSERT_EQ(grid->currentColumn(), at("TUTAR"));
    zitra::testing::expectRefusedThenTaken(grid, run.prompter, "abc",
                                           card_form::invalidNumberMessage(u("Tutar"), "abc"), "1000,50");
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->receipt().lines.front().value("TUTAR").toDouble(), 1000.5);
    EXPECT_EQ(grid->item(0, at("TUTAR"))->text(), "1.000,50");
}

// An account in another currency and one on no card, typed into the open editor of "Cari Kodu": the box
// (and the question, answered "Hayır") stands over a closed editor and the window stays.
TEST_F(AccountSlipWindow, aWrongAccountTypedIntoItsOpenEditorLeavesTheWindowStanding) {
    account(160, u("DOLARCI"), "USD");
    run.prompter.showBoxesModally();
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tcarivirmangirisi");
    QTableWidget* grid = window->grid();
    const int code = static_cast<int>(kTwoSided.indexOf("FIRKOD"));
    grid->setCurrentCell(0, code);
    zitra::testing::expectRefusedThenTaken(
        grid, run.prompter, "160", u("Seçilen Döviz Cinsiyle Carinin Döviz Cinsi Aynı Değil!"), "130");
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(grid->item(0, static_cast<int>(kTwoSided.indexOf("FIRADI")))->text(), u("CARI 130"));

    run.prompter.expectQuestion(u("Cari Kaydı Tanımlı Değil, Eklemek İstermisiniz ?"), Answer::No);
    grid->setCurrentCell(0, code);
    zitra::testing::typeIntoOpenEditor(grid, "999");
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(run.prompter.questions().size(), 1);
    EXPECT_EQ(grid->currentColumn(), code);
    EXPECT_TRUE(grid->hasFocus());
    pressKey(grid, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(window.isNull());

    // "Evet" opens the account card for the code, as it always did.
    run.prompter.clearRecorded();
    run.prompter.expectQuestion(u("Cari Kaydı Tanımlı Değil, Eklemek İstermisiniz ?"), Answer::Yes);
    grid->setCurrentCell(0, code);
    zitra::testing::typeIntoOpenEditor(grid, "998");
    ASSERT_FALSE(window.isNull());
    QWidget* card = run.context.forms().latest(QString::fromLatin1(accounts::kAccountCardClass));
    EXPECT_NE(card, nullptr);
    if (card)
        windows.emplace_back(card);
}

// The line's name follows its code: an account refused for its currency leaves neither its code nor the name
// of the account the line named before, and a code on no card, kept for the card to be made, shows no name.
TEST_F(AccountSlipWindow, aRefusedAccountLeavesNoOtherAccountsNameBesideTheCode) {
    account(160, u("DOLARCI"), "USD");
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tcarivirmangirisi");
    QTableWidget* grid = window->grid();
    const int code = static_cast<int>(kTwoSided.indexOf("FIRKOD"));
    const int name = static_cast<int>(kTwoSided.indexOf("FIRADI"));
    const auto typeCode = [&](const char* typed) {
        grid->setCurrentCell(0, code);
        zitra::testing::typeIntoOpenEditor(grid, typed);
        QApplication::processEvents();
    };
    typeCode("130");
    ASSERT_EQ(grid->item(0, name)->text(), u("CARI 130"));
    typeCode("160");
    EXPECT_EQ(run.prompter.messageTexts(),
              QStringList{u("Seçilen Döviz Cinsiyle Carinin Döviz Cinsi Aynı Değil!")});
    EXPECT_EQ(grid->item(0, code)->text(), "");
    EXPECT_EQ(grid->item(0, name)->text(), "");
    EXPECT_EQ(window->receipt().lines.front().value("FIRADI").toString(), "");

    typeCode("130");
    ASSERT_EQ(grid->item(0, name)->text(), u("CARI 130"));
    run.prompter.expectQuestion(u("Cari Kaydı Tanımlı Değil, Eklemek İstermisiniz ?"), Answer::No);
    typeCode("999");
    EXPECT_EQ(grid->item(0, code)->text(), "999");
    EXPECT_EQ(grid->item(0, name)->text(), "");
    EXPECT_EQ(window->receipt().lines.front().value("FIRADI").toString(), "");
}

// A figure with a fraction typed into "Cari Kodu" names no account: it is refused with the column's message
// instead of being shown and looked up as the account 1000, and the code typed next is taken.
TEST_F(AccountSlipWindow, aCodeWithAFractionTypedIntoTheAccountCellIsRefused) {
    run.prompter.showBoxesModally();
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tcarivirmangirisi");
    QTableWidget* grid = window->grid();
    const int code = static_cast<int>(kTwoSided.indexOf("FIRKOD"));
    grid->setCurrentCell(0, code);
    zitra::testing::expectRefusedThenTaken(
        grid, run.prompter, "1.000,50", card_form::invalidNumberMessage(u("Cari Kodu"), "1.000,50"), "120");
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(run.prompter.questions().isEmpty()) << "no account was looked up for the refused code";
    EXPECT_EQ(grid->item(0, static_cast<int>(kTwoSided.indexOf("FIRADI")))->text(), u("CARI 120"));
    EXPECT_EQ(window->receipt().lines.front().value("FIRKOD").toDouble(), 120);
}

TEST_F(AccountSlipWindow, aNewTransferTakesAwayTheHeaderADeadProgramLeftAndKeepsLiveAndStoredOnes) {
    // The windows of the earlier cases are deleted, not closed, so their reservations are still held here.
    zitra::testing::clearTables({"carivirmanana", "carivirmandetay"});
    db.scalar("SELECT RELEASE_ALL_LOCKS()");
    SlipActor other = actor();
    QVariantMap header{{"FISTAR", QDate(2026, 12, 17)}};
    // A program still running holds its new transfer 1.
    auto live = zitra::testing::openConnection(QStringLiteral("transfer-live"));
    other.owner = db::HeldRows::of(*live).newOwner();
    ASSERT_EQ(startReceipt(*live, transferSlip(), other, header).header.value("FISNO").toDouble(), 1);
    // Header 2 was reserved by a program that ended, but a line of it is stored.
    db.exec("INSERT INTO carivirmanana (SIRKOD, FISTUR, FISNO, MAKBUZNO, SURUM) VALUES (?, 30, 2, 2, -1)",
            {company()});
    db.exec(
        "INSERT INTO carivirmandetay (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, TUTAR) VALUES (?, 30, 2, 1, 120, "
        "5)",
        {company()});
    // A program that ended without closing its window left transfer 3.
    {
        auto dead = zitra::testing::openConnection(QStringLiteral("transfer-dead"));
        other.owner = db::HeldRows::of(*dead).newOwner();
        ASSERT_EQ(startReceipt(*dead, transferSlip(), other, header).header.value("FISNO").toDouble(), 3);
    }
    // The server lets the lock of a closed connection go a moment after it closed.
    const QString lock =
        db::HeldRows::lockName(db.databaseName(), QStringLiteral("carivirmanana"), {company(), 30, 3});
    for (int i = 0; i < 250 && db.scalar("SELECT IS_FREE_LOCK(?)", {lock}).toInt() != 1; ++i)
        QTest::qWait(20);
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tcarivirmangirisi");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(FISNO ORDER BY FISNO) FROM carivirmanana").toString(), "1,2,3");
    EXPECT_EQ(count("carivirmanana", "FISNO = 3 AND SURUM = -1"), 1);
    EXPECT_EQ(widget<QLineEdit>(window, "Edit1")->text(), "3");  // the dead program's number, free again
    window->close();
    // Closing the window gives up its own reservation; the live one and the one with a line stay.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(FISNO ORDER BY FISNO) FROM carivirmanana").toString(), "1,2");
}

TEST_F(AccountSlipWindow, aSavedTransferWhoseLinesWereAllRemovedIsNoReservation) {
    Receipt receipt = start(transferSlip());
    AccountSlipTest::line(transferSlip(), receipt, 120, "BORC", 100);
    AccountSlipTest::line(transferSlip(), receipt, 130, "ALACAK", 100);
    ASSERT_TRUE(saveReceipt(db, transferSlip(), actor(), receipt).done());
    db.exec("DELETE FROM carivirmandetay");
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tcarivirmangirisi");
    window->close();
    EXPECT_EQ(count("carivirmanana", "FISNO = 1"), 1);
}

TEST_F(AccountSlipWindow, aTransferSavedInAnotherWindowMeanwhileIsRefusedInABoxTitledDikkat) {
    Receipt receipt = start(transferSlip());
    AccountSlipTest::line(transferSlip(), receipt, 120, "BORC", 100);
    AccountSlipTest::line(transferSlip(), receipt, 130, "ALACAK", 100);
    ASSERT_TRUE(saveReceipt(db, transferSlip(), actor(), receipt).done());
    const auto snapshot = [this] {
        QStringList rows;
        for (const char* table : {"carivirmanana", "carivirmandetay", "carihareket"})
            for (const QVariantMap& row : db.rows(QStringLiteral("SELECT * FROM %1").arg(table))) {
                QStringList cells;
                for (auto it = row.cbegin(); it != row.cend(); ++it)
                    cells << it.key() + u'=' + it->toString();
                rows << cells.join(u'|');
            }
        rows.sort();
        return rows;
    };
    session::DocumentOpenRequest request;
    request.OpenExisting = true;
    request.FISNO = receipt.header.value("FISNO").toDouble();
    // Two windows of their own on the one slip, as two clerks have it open.
    QPointer<QWidget> first =
        zitra::testing::showRegistered(run.context, "Tcarivirmangirisi", std::any(request));
    QPointer<QWidget> second =
        zitra::testing::showRegistered(run.context, "Tcarivirmangirisi", std::any(request));
    windows.emplace_back(first);
    windows.emplace_back(second);
    ASSERT_NE(first.data(), second.data());
    ASSERT_TRUE(first && second);
    first->activateWindow();
    (void)QTest::qWaitForWindowActive(first);
    pressKey(first, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_TRUE(second) << "the other window stays open";
    ASSERT_TRUE(run.prompter.messages().isEmpty()) << run.prompter.messageTexts().join('|').toStdString();
    const QStringList saved = snapshot();
    second->activateWindow();
    (void)QTest::qWaitForWindowActive(second);
    pressKey(second, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(run.prompter.messages().size(), 1);
    EXPECT_EQ(run.prompter.messages().front().text, db::staleWindowMessage());
    EXPECT_EQ(run.prompter.messages().front().title, u("Dikkat"));
    EXPECT_EQ(snapshot(), saved);
}

TEST_F(AccountSlipWindow, anUnbalancedTransferIsRefusedAndNothingIsWritten) {
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tcarivirmangirisi");
    line(window, 0, 120, "BORC", "100");
    line(window, 1, 130, "ALACAK", "90");
    zitra::testing::click(window, u("dxButton1"));
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Borç Alacak Toplamları Eşit Olmalıdır"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(count("carihareket"), 0);
    EXPECT_EQ(count("carivirmandetay"), 0);
}

TEST_F(AccountSlipWindow, aSavedTransferLineDeletedGoesAtOnceWithItsArchiveRow) {
    Receipt receipt = start(transferSlip(), 1, 7);
    AccountSlipTest::line(transferSlip(), receipt, 120, "BORC", 100);
    AccountSlipTest::line(transferSlip(), receipt, 130, "ALACAK", 60);
    AccountSlipTest::line(transferSlip(), receipt, 140, "ALACAK", 40);
    ASSERT_TRUE(saveReceipt(db, transferSlip(), actor(), receipt).done());
    session::DocumentOpenRequest request;
    request.OpenExisting = true;
    request.FISNO = receipt.header.value("FISNO").toDouble();
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tcarivirmangirisi", request);
    window->grid()->setCurrentCell(2, 0);
    run.prompter.expectQuestion(u("Satırı Silmek İstiyormusunuz ?"), Answer::Yes);
    pressKey(window, Qt::Key_F4);
    EXPECT_EQ(count("carihareket", "FIRKOD = 140"), 0);
    EXPECT_EQ(count("cop", "ISLEMTURU = '3' AND TUTAR = 40 AND ACIKLAMA LIKE '%Makbuz No:=7'"), 1);
    EXPECT_EQ(value("SELECT ALACAK FROM carivirmanana").toDouble(), 60);
    EXPECT_EQ(testing::shownRowCount(window->grid()), 2);
}

TEST_F(AccountSlipWindow, textTypedIntoAnAmountIsRefusedAndTheAmountKept) {
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tborcdekont");
    cell(window->grid(), kOneSided, 0, "FIRKOD", "120");
    cell(window->grid(), kOneSided, 0, "TUTAR", "150");
    cell(window->grid(), kOneSided, 0, "TUTAR", "yüz elli");
    EXPECT_EQ(run.prompter.messageTexts().last(), card_form::invalidNumberMessage(u("Tutar"), u("yüz elli")));
    EXPECT_EQ(window->receipt().lines.front().value("TUTAR").toDouble(), 150);
    EXPECT_EQ(testing::shownText(window->grid(), 0, kOneSided.indexOf("TUTAR")), "150,00");
}

TEST_F(AccountSlipWindow, closingAChangedNoteAsksOnceAndNoKeepsNothing) {
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tborcdekont");
    cell(window->grid(), kOneSided, 0, "FIRKOD", "120");
    cell(window->grid(), kOneSided, 0, "TUTAR", "150");
    run.prompter.expectQuestion(u("YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTERMİSİNİZ "), Answer::No);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(count("borcdekontana"), 0);  // the reservation went with the window
    EXPECT_EQ(count("carihareket"), 0);
}

TEST_F(AccountSlipWindow, theCreditNotesSalaryCommandFillsOneLinePerPaidStaffMember) {
    db.exec(
        "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU, HESAPTURADI, CEKBAKIYE, DOVIZCINSI) VALUES "
        "(?, 501, 'CEMAL', 'Aktif', 'PERSONEL', 2500, 'TL'), (?, 502, 'BEKIR', 'Aktif', 'PERSONEL', 0, "
        "'TL'), "
        "(?, 503, 'AHMET', 'Aktif', 'PERSONEL', 1000, 'TL'), (?, 504, 'DURSUN', 'Pasif', 'PERSONEL', 3000, "
        "'TL')",
        {company(), company(), company(), company()});
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Talacakdekont");
    QAction* command = nullptr;
    for (QAction* action : window->actions())
        if (action->text() == u("Maaş Tahakkuk İşlemi  Oluştur"))
            command = action;
    ASSERT_NE(command, nullptr);
    command->trigger();
    QTableWidget* grid = window->grid();
    ASSERT_EQ(testing::shownRowCount(grid), 3);
    EXPECT_EQ(testing::shownText(grid, 0, kOneSided.indexOf("FIRADI")), u("AHMET"));
    EXPECT_EQ(testing::shownText(grid, 1, kOneSided.indexOf("FIRADI")), u("CEMAL"));
    EXPECT_EQ(testing::shownText(grid, 1, kOneSided.indexOf("DOVIZTUTAR")), "2.500,00");
    zitra::testing::click(window, u("dxButton1"));
    EXPECT_EQ(count("carihareket", "ISLEMTURU = '24' AND ALACAK IN (1000, 2500)"), 2);
}

TEST_F(AccountSlipWindow, theClosedInvoicesHandOffOpensADebitNoteWithItsFirstLineFilled) {
    session::PaymentHandOff handed;
    handed.DOVIZTURU = u("TL");
    handed.FIRKOD = 120;
    handed.FIRADI = u("CARI 120");
    handed.TUTAR = 450;
    handed.DOVIZTUTAR = 450;
    handed.ACIKLAMA = u("1234 NOLU FATURA İÇİN KAPAMA İŞLEMİ");
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>("Tborcdekont", std::any(handed));
    QTableWidget* grid = window->grid();
    EXPECT_EQ(testing::shownText(grid, 0, kOneSided.indexOf("FIRKOD")), "120");
    EXPECT_EQ(testing::shownText(grid, 0, kOneSided.indexOf("TUTAR")), "450,00");
    EXPECT_TRUE(testing::shownText(grid, 0, kOneSided.indexOf("ACIKLAMA"))
                    .endsWith(u(" NOLU FATURA İÇİN KAPAMA İŞLEMİ")));
    pressKey(window, Qt::Key_F2);
    EXPECT_EQ(count("carihareket", "ISLEMTURU = '25' AND BORC = 450 AND FIRKOD = 120"), 1);
}

struct Member {
    const char* className;
    const ReceiptProfile& (*profile)();
};

class UnchangedSlip : public AccountSlipWindow, public ::testing::WithParamInterface<Member> {};

// A stored slip opened and saved without a change keeps its header and lines byte for byte (the change
// counter apart), and its ledger rows but for the name of who saved them last.
TEST_P(UnchangedSlip, savingAStoredSlipUnchangedLeavesItsRowsAsTheyWere) {
    const ReceiptProfile& profile = GetParam().profile();
    // The representative and trade group the slip names stand in the lists the window offers.
    db.exec("INSERT INTO ticarigrup (SIRKOD, KODU, ADI) VALUES (?, 4, 'İHRACAT')", {company()});
    db.exec("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ'), (?, 2, 'SAHA')",
            {company(), company()});
    kaynak->reopenForCompany();
    Receipt receipt = start(profile, 1, 12);
    receipt.header.insert("ACIKLAMA", u("devreden hesaplar"));
    receipt.header.insert("TGKODU", 4);
    receipt.header.insert("SATICIADI", u("MERKEZ"));  // as the window names the representative at save
    AccountSlipTest::line(profile, receipt, 120, "BORC", 250.5);
    AccountSlipTest::line(profile, receipt, 130, "ALACAK", 250.5);
    receipt.lines[0].insert("BELGENO", u("B-77"));
    ASSERT_TRUE(saveReceipt(db, profile, actor(), receipt).done());
    const double fisno = receipt.header.value("FISNO").toDouble();
    const QVariantMap headerKey{{"SIRKOD", company()}, {"FISTUR", profile.documentType}, {"FISNO", fisno}};
    const auto rowOf = [&](const QString& table, const QVariantMap& key) {
        testing::StoredRow row = testing::storedRow(db, table, key);
        row.remove("SURUM");
        row.remove("DKULLANICI");
        return row;
    };
    std::vector<std::pair<QString, QVariantMap>> keys{{profile.headerTable, headerKey}};
    for (double sira : {1, 2}) {
        QVariantMap key = headerKey;
        key.insert("SIRA", sira);
        keys.push_back({profile.lineTable, key});
        keys.push_back({u("carihareket"), {{"SIRKOD", company()}, {"BELGENO", "12"}, {"SIRA", sira}}});
    }
    std::vector<testing::StoredRow> before;
    for (const auto& [table, key] : keys) before.push_back(rowOf(table, key));

    session::DocumentOpenRequest request;
    request.OpenExisting = true;
    request.FISNO = fisno;
    QPointer<ReceiptSlipForm> window = open<ReceiptSlipForm>(GetParam().className, request);
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join('|').toStdString();
    // The second save wrote a counter of its own.
    EXPECT_NE(value(QStringLiteral("SELECT SURUM FROM %1").arg(profile.headerTable)).toLongLong(),
              receipt.header.value("SURUM").toLongLong());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i].first.toStdString());
        testing::expectSameRow(before[i], rowOf(keys[i].first, keys[i].second));
    }
}

INSTANTIATE_TEST_SUITE_P(AccountSlips, UnchangedSlip,
                         ::testing::Values(Member{"Tcarivirmangirisi", &transferSlip},
                                           Member{"Tcaridevirgirisi", &openingSlip},
                                           Member{"Tborcdekont", &debitNote},
                                           Member{"Talacakdekont", &creditNote}),
                         [](const auto& info) { return std::string(info.param.className); });

class AccountSlipLists : public AccountSlipWindow {
  protected:
    void storedNotes(int slips) {
        for (int i = 0; i < slips; ++i) {
            Receipt receipt = start(debitNote());
            AccountSlipTest::line(debitNote(), receipt, 120, "", 10);
            AccountSlipTest::line(debitNote(), receipt, 130, "", 20);
            ASSERT_TRUE(saveReceipt(db, debitNote(), actor(), receipt).done());
        }
    }
};

TEST_F(AccountSlipLists, theDebitNoteListShowsEveryLineWithTheLastCurrentAndTheFooterSums) {
    storedNotes(3);
    db.exec("UPDATE borcdekontdetay SET FISTAR = '2020-01-01' WHERE FISNO = 1");  // any date is listed
    auto* list = open<ReceiptList>("Tborcdekontlistesi");
    ASSERT_EQ(list->rows().size(), 6u);
    auto* grid = widget<QTableView>(list, "cxGrid1");
    EXPECT_EQ(grid->model()->rowCount(), 6);
    EXPECT_EQ(grid->currentIndex().row(), 5);
    EXPECT_EQ(widget<QLabel>(list, "footer_FISNO")->text(), "6");
    EXPECT_EQ(widget<QLabel>(list, "footer_TUTAR")->text(), "90,00");
}

TEST_F(AccountSlipLists, theSearchIsABoundPatternOverTheChosenColumn) {
    storedNotes(1);
    db.exec("UPDATE borcdekontdetay SET FIRADI = 'AKDENİZ LİMON NARENCİYE' WHERE FIRKOD = 120");
    auto* list = open<ReceiptList>("Tborcdekontlistesi");
    replaceText(widget<QLineEdit>(list, "Edit2"), u("akdeniz narenciye"));
    ASSERT_EQ(list->rows().size(), 1u);
    EXPECT_EQ(list->rows()[0].value("FIRKOD").toDouble(), 120);
    replaceText(widget<QLineEdit>(list, "Edit2"), u("x' OR '1'='1"));
    EXPECT_TRUE(list->rows().empty());
}

TEST_F(AccountSlipLists, changeIsRefusedByRoleAsEachListSaysButViewOpensReadOnly) {
    struct Case {
        const char* list;
        const char* editor;
        const char* role;
        bool refused;
    };
    const Case cases[] = {{"Tborcdekontlistesi", "Tborcdekont", "N", true},
                          {"Tborcdekontlistesi", "Tborcdekont", "", true},
                          {"Tborcdekontlistesi", "Tborcdekont", "A", false},
                          {"Tvirmandekontlistesi", "Tcarivirmangirisi", "N", true},
                          {"Tvirmandekontlistesi", "Tcarivirmangirisi", "", false}};
    storedNotes(1);
    Receipt transfer = start(transferSlip());
    AccountSlipTest::line(transferSlip(), transfer, 120, "BORC", 5);
    AccountSlipTest::line(transferSlip(), transfer, 130, "ALACAK", 5);
    ASSERT_TRUE(saveReceipt(db, transferSlip(), actor(), transfer).done());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " role '" + c.role + "'");
        run.context.sirketBilgileri().YETKI = u(c.role);
        run.prompter.clearRecorded();
        auto* list = open<ReceiptList>(c.list);
        list->grid()->setCurrentIndex(list->grid()->model()->index(0, 0));
        QWidget* before = run.context.forms().latest(u(c.editor));
        list->findChild<QAction*>(u("Degistir"))->trigger();
        QWidget* editor = run.context.forms().latest(u(c.editor));
        if (editor)
            windows.emplace_back(editor);
        const QStringList shown = run.prompter.messageTexts();
        EXPECT_EQ(!shown.isEmpty() && shown.last() == u("Değiştirme Yetkiniz Yok"), c.refused);
        EXPECT_EQ(editor != before, !c.refused);
        list->close();
    }

    // "İncele" for role "N": the slip is on screen and F2 saves nothing.
    run.context.sirketBilgileri().YETKI = u("N");
    auto* list = open<ReceiptList>("Tborcdekontlistesi");
    list->grid()->setCurrentIndex(list->grid()->model()->index(0, 0));
    list->findChild<QAction*>(u("Incele"))->trigger();
    auto* viewer = dynamic_cast<ReceiptSlipForm*>(run.context.forms().latest(u("Tborcdekont")));
    ASSERT_TRUE(viewer);
    windows.emplace_back(viewer);
    EXPECT_EQ(testing::shownText(viewer->grid(), 0, kOneSided.indexOf("FIRKOD")), "120");
    const QStringList before = snapshot();
    viewer->grid()->item(0, static_cast<int>(kOneSided.indexOf("TUTAR")))->setText("99");
    pressKey(viewer, Qt::Key_F2);
    pressKey(viewer, Qt::Key_F3);
    EXPECT_EQ(snapshot(), before);
}

// A new slip's "Tarihi" takes the digits typed after a click on the day, and its calendar reads Turkish.
TEST_F(AccountSlipWindow, aNewSlipsDateTakesTheDigitsTypedAfterAClickAndItsCalendarReadsTurkish) {
    auto* slip = open<ReceiptSlipForm>("Tborcdekont");
    auto* date = widget<zitra::ui::DateBox>(slip, "DBDateEdit1");
    ASSERT_EQ(date->date(), QDate(2026, 12, 17));
    zitra::testing::clickIntoDateAndType(date, 0, "28");
    EXPECT_EQ(date->date(), QDate(2026, 12, 28));
    EXPECT_EQ(zitra::testing::calendarMonthCaption(date), u("Aralık"));
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
}

class MovementsWindow : public AccountSlipWindow {
  protected:
    void ledger(const char* type, double borc, double alacak, const QDate& date, const char* number = "1") {
        db.exec(
            "INSERT INTO carihareket (SIRKOD, FIRKOD, TARIH, ISLEMTURU, BELGENO, MAKNO, BORC, ALACAK, TUTAR, "
            "DOVIZTUTAR, DOVIZTURU, USER) VALUES (?, 120, ?, ?, ?, 'M1', ?, ?, ?, ?, 'TL', '1')",
            {company(), date, u(type), u(number), borc, alacak, borc + alacak, borc + alacak});
    }
    QWidget* openFor(double code) {
        return open<QWidget>("Tcarhareket",
                             std::any(QVariantMap{{"FIRKOD", code}, {"FIRMAADI", u("CARI 120")}}));
    }
};

TEST_F(MovementsWindow, everyRowCountsTheUnnamedOnesWithTheirOwnAmounts) {
    ledger("20", 1000, 0, QDate(2026, 3, 1));
    ledger("42", 0, 1000, QDate(2026, 3, 2));
    ledger("401", 0, 500, QDate(2026, 2, 1), "88");
    QWidget* window = openFor(120);
    auto* grid = widget<QTableView>(window, "cxGrid1");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    // By date: the fruit intake first, shown without a text but with its amount.
    EXPECT_EQ(testing::shownText(grid, 0, 1), "88");
    EXPECT_EQ(testing::shownText(grid, 0, 2), "");
    EXPECT_EQ(testing::shownText(grid, 0, 5), "500,00");
    EXPECT_EQ(testing::shownText(grid, 1, 2), u("SATIŞ FATURASI"));
    EXPECT_EQ(testing::shownText(grid, 1, 4), "1.000,00");
    EXPECT_EQ(testing::shownText(grid, 2, 2), u("SATIŞ FATURA İPTALİ"));
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(widget<QLineEdit>(window, "BORC")->text(), "1.000,00");
    EXPECT_EQ(widget<QLineEdit>(window, "ALACAK")->text(), "1.500,00");
    EXPECT_EQ(widget<QLineEdit>(window, "BAKIYE")->text(), "500,00");
    EXPECT_EQ(widget<QLabel>(window, "side")->text(), "A");
}

TEST_F(MovementsWindow, theTypesSideDecidesTheColumnAndAnEvenAccountShowsNoSide) {
    ledger("3", 0, 100, QDate(2026, 1, 1));
    ledger("4", 100, 0, QDate(2026, 1, 2));
    QWidget* window = openFor(120.0);
    auto* grid = widget<QTableView>(window, "cxGrid1");
    EXPECT_EQ(testing::shownText(grid, 0, 2), u("VİRMAN"));
    EXPECT_EQ(testing::shownText(grid, 0, 5), "100,00");
    EXPECT_EQ(testing::shownText(grid, 1, 4), "100,00");
    EXPECT_EQ(widget<QLineEdit>(window, "BAKIYE")->text(), "0,00");
    EXPECT_EQ(widget<QLabel>(window, "side")->text(), "");
}

TEST(MovementTotalsTest, sumsAreKeptInTenThousandths) {
    std::vector<QVariantMap> rows;
    for (double amount : {0.1, 0.2}) rows.push_back({{"BORC", amount}});
    rows.push_back({{"ALACAK", 0.3}});
    const MovementTotals totals = movementTotals(rows);
    EXPECT_EQ(totals.balance, 0);
    EXPECT_EQ(totals.side, "");
}

class MovementSlipWindow : public AccountSlipWindow {
  protected:
    void SetUp() override {
        AccountSlipWindow::SetUp();
        // The operation types are the ones the schema step delivers.
        zitra::testing::clearTables({"carihesapislem", "kasatnm"});
        db.exec("INSERT INTO kasatnm (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ')", {company()});
        account(900, u("BANKA"));
        run.context.sirketBilgileri().PARA = u("TL");
    }
    // Types into a field and leaves it, as Tab would.
    void type(QWidget* window, const char* field, const QString& text) {
        auto* edit = widget<QLineEdit>(window, u(field));
        edit->setFocus();
        replaceText(edit, text);
        widget<QLineEdit>(window, "ACIKLAMA")->setFocus();
        QApplication::processEvents();
    }
    void choose(QWidget* window, double type) {
        auto* box = widget<QComboBox>(window, "ISLEMTURU");
        box->setFocus();
        box->setCurrentIndex(box->findData(type));
        widget<QLineEdit>(window, "MAKBUZNO")->setFocus();
        QApplication::processEvents();
    }
};

// On a database as the schema step delivers it the movement slip offers the operation types, and a credit
// note chosen with the keyboard is saved and posted.
TEST_F(AccountSlipWindow, theMovementSlipSavesWithTheDeliveredOperationTypes) {
    zitra::testing::clearTables({"carihesapislem"});
    run.context.sirketBilgileri().PARA = u("TL");
    QWidget* window = open<QWidget>("Tcarigiris_cikis", std::any());
    auto* box = widget<QComboBox>(window, "ISLEMTURU");
    QStringList offered;
    for (int i = 0; i < box->count(); ++i) offered << box->itemText(i);
    for (const char* name :
         {"DEVİR (ALACAK)", "DEVİR (BORÇ)", "TAHSİLAT GİRİŞİ", "TEDİYE GİRİŞİ /ÖDEME GİRİŞİ",
          "ALACAK DEKONTU GİRİŞİ", "BORÇ DEKONTU GİRİŞİ", "GELEN HAVALE", "GÖNDERİLEN HAVALE"})
        EXPECT_TRUE(offered.contains(u(name))) << name;
    box->setFocus();
    pressKey(box, Qt::Key_A);
    ASSERT_EQ(box->currentText(), u("ALACAK DEKONTU GİRİŞİ"));
    for (const auto& [field, text] : {std::pair{"FIRKOD", "120"}, std::pair{"TUTAR", "75"}}) {
        auto* edit = widget<QLineEdit>(window, u(field));
        edit->setFocus();
        replaceText(edit, u(text));
        widget<QLineEdit>(window, "ACIKLAMA")->setFocus();
        QApplication::processEvents();
    }
    run.prompter.expectQuestion(u("Ekrandaki Bilgiyi Kaydetmek"), Answer::Yes);
    pressKey(window, Qt::Key_F2);
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join('|').toStdString();
    EXPECT_EQ(count("carihesapislem", "ISLEMTURU = 24 AND FIRKOD = 120"), 1);
    EXPECT_EQ(count("carihareket", "FIRKOD = 120 AND ISLEMTURU = '24' AND ALACAK = 75"), 1);
}

TEST_F(MovementSlipWindow, anIncomingWireTypedAndSavedPostsTheBankAndTheCustomerAndEmptiesTheWindow) {
    QWidget* window = open<QWidget>("Tcarigiris_cikis", std::any());
    choose(window, 52);
    EXPECT_TRUE(widget<QGroupBox>(window, "Havale")->isVisible());
    EXPECT_FALSE(widget<QComboBox>(window, "KASAKODU")->isEnabled());
    type(window, "FIRKOD", "900");
    EXPECT_EQ(widget<QLineEdit>(window, "FIRMAADI")->text(), u("BANKA"));
    type(window, "TUTAR", "100");
    type(window, "BFIRKOD", "120");
    EXPECT_EQ(widget<QLineEdit>(window, "BFIRMAADI")->text(), u("CARI 120"));
    type(window, "BTUTAR", "3000");
    run.prompter.expectQuestion(u("Ekrandaki Bilgiyi Kaydetmek"), Answer::Yes);
    pressKey(window, Qt::Key_F2);
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join('|').toStdString();
    EXPECT_EQ(count("carihareket", "FIRKOD = 900 AND ISLEMTURU = '54' AND BORC = 100"), 1);
    EXPECT_EQ(count("carihareket", "FIRKOD = 120 AND ISLEMTURU = '52' AND ALACAK = 3000"), 1);
    EXPECT_EQ(count("carihesapislem", "KODU = 1 AND ISLEMTURU = 52"), 1);
    EXPECT_EQ(widget<QLineEdit>(window, "FIRKOD")->text(), "");
}

TEST_F(MovementSlipWindow, aCollectionWithoutACashBoxIsRefusedWithTheFocusOnTheBox) {
    QWidget* window = open<QWidget>("Tcarigiris_cikis", std::any());
    choose(window, 22);
    EXPECT_TRUE(widget<QComboBox>(window, "KASAKODU")->isEnabled());
    type(window, "FIRKOD", "120");
    type(window, "TUTAR", "100");
    EXPECT_EQ(widget<QLineEdit>(window, "KTUTAR")->text(), "100,00");  // the local currency's cash amount
    run.prompter.expectQuestion(u("Ekrandaki Bilgiyi Kaydetmek"), Answer::Yes);
    pressKey(window, Qt::Key_F2);
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Kasa  Seçmelisiniz"));
    EXPECT_EQ(count("carihareket"), 0);
    EXPECT_EQ(count("carihesapislem"), 0);
}

TEST_F(MovementSlipWindow, aCompanyWithoutCurrencyTypesStillStartsTheCashCurrencyAtItsOwnMoney) {
    zitra::testing::clearTables({"doviztur"});
    QWidget* window = open<QWidget>("Tcarigiris_cikis", std::any());
    auto* cashCurrency = widget<QComboBox>(window, "KDOVIZTURU");
    EXPECT_EQ(cashCurrency->currentText(), u("TL"));
    EXPECT_EQ(cashCurrency->count(), 1);
    choose(window, 22);
    type(window, "FIRKOD", "120");
    type(window, "TUTAR", "100");
    auto* cashBox = widget<QComboBox>(window, "KASAKODU");
    cashBox->setFocus();
    pressKey(cashBox, Qt::Key_Down);
    widget<QLineEdit>(window, "MAKBUZNO")->setFocus();
    QApplication::processEvents();
    run.prompter.expectQuestion(u("Ekrandaki Bilgiyi Kaydetmek"), Answer::Yes);
    pressKey(window, Qt::Key_F2);
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join('|').toStdString();
    EXPECT_EQ(count("carihesapislem", "ISLEMTURU = 22 AND KDOVIZTURU = 'TL' AND KTUTAR = 100"), 1);
}

TEST_F(MovementSlipWindow, aStoredSlipOpenedByTheStatementIsDeletedWithItsRows) {
    QVariantMap slip{{"ISLEMTURU", 24},           {"TARIH", QDate(2026, 12, 17)}, {"FIRKOD", 120},
                     {"FIRMAADI", u("CARI 120")}, {"DOVIZTURU", u("TL")},         {"TUTAR", 75}};
    ASSERT_TRUE(saveMovementSlip(db, {company(), u("1"), u("Yönetici")}, slip).done);
    const QVariantMap stored = db.rows("SELECT * FROM carihesapislem").front();
    QWidget* window = open<QWidget>("Tcarigiris_cikis", std::any(stored));
    EXPECT_EQ(widget<QLineEdit>(window, "TUTAR")->text(), "75,00");
    run.prompter.expectQuestion(u("Kaydı Silmek"), Answer::Yes);
    pressKey(window, Qt::Key_F3);
    EXPECT_EQ(count("carihareket"), 0);
    EXPECT_EQ(count("carihesapislem"), 0);
}

TEST_F(MovementSlipWindow, aSlipSavedInAnotherWindowMeanwhileIsRefusedInABoxTitledDikkat) {
    QVariantMap slip{{"ISLEMTURU", 24},           {"TARIH", QDate(2026, 12, 17)}, {"FIRKOD", 120},
                     {"FIRMAADI", u("CARI 120")}, {"DOVIZTURU", u("TL")},         {"TUTAR", 75}};
    ASSERT_TRUE(saveMovementSlip(db, {company(), u("1"), u("Yönetici")}, slip).done);
    const QVariantMap stored = db.rows("SELECT * FROM carihesapislem").front();
    QWidget* first = open<QWidget>("Tcarigiris_cikis", std::any(stored));
    QWidget* second = open<QWidget>("Tcarigiris_cikis", std::any(stored));
    type(first, "TUTAR", "80");
    run.prompter.expectQuestion(u("Ekrandaki Bilgiyi Kaydetmek"), Answer::Yes);
    pressKey(first, Qt::Key_F2);
    ASSERT_TRUE(run.prompter.messages().isEmpty()) << run.prompter.messageTexts().join('|').toStdString();
    type(second, "TUTAR", "90");
    run.prompter.expectQuestion(u("Ekrandaki Bilgiyi Kaydetmek"), Answer::Yes);
    pressKey(second, Qt::Key_F2);
    ASSERT_EQ(run.prompter.messages().size(), 1);
    EXPECT_EQ(run.prompter.messages().front().text, db::staleWindowMessage());
    EXPECT_EQ(run.prompter.messages().front().title, u("Dikkat"));
    EXPECT_EQ(value("SELECT TUTAR FROM carihesapislem").toDouble(), 80);
    EXPECT_EQ(count("carihareket", "FIRKOD = 120 AND ISLEMTURU = '24' AND ALACAK = 80"), 1);
    EXPECT_EQ(count("carihareket"), 1);
}

TEST_F(MovementSlipWindow, theListBringsAStoredSlipOnlyIntoAnEmptyWindow) {
    QVariantMap slip{{"ISLEMTURU", 24},           {"TARIH", QDate(2026, 12, 17)}, {"FIRKOD", 120},
                     {"FIRMAADI", u("CARI 120")}, {"DOVIZTURU", u("TL")},         {"TUTAR", 75}};
    ASSERT_TRUE(saveMovementSlip(db, {company(), u("1"), u("Yönetici")}, slip).done);
    QWidget* window = open<QWidget>("Tcarigiris_cikis", std::any());
    run.pickers.expectPick("Tislemlistesi", QVariantMap{{"KODU", 1}});
    pressKey(window, Qt::Key_F9);
    EXPECT_EQ(widget<QLineEdit>(window, "FIRKOD")->text(), "120");
    EXPECT_EQ(widget<QLineEdit>(window, "TUTAR")->text(), "75,00");
    pressKey(window, Qt::Key_F9);
    EXPECT_EQ(run.prompter.messageTexts().last(),
              u("Ekran Bilgi Var İşlem Listesini Açmak İçin Ekranki İşlemi  Tamamlamalısınız"));
}

TEST_F(MovementSlipWindow, enterAndTheArrowsWalkTheFieldsPassingOverTheOnesTheTypeSwitchesOff) {
    QWidget* window = open<QWidget>("Tcarigiris_cikis", std::any());
    choose(window, 22);
    const auto stepsTo = [window](const char* from, Qt::Key key, const char* to) {
        QWidget* field = widget<QWidget>(window, u(from));
        field->setFocus();
        pressKey(field, key);
        EXPECT_EQ(QApplication::focusWidget(), widget<QWidget>(window, u(to))) << from << " " << to;
    };
    const char* order[] = {"ISLEMTURU", "TARIH",     "MAKBUZNO", "KASAKODU",   "FIRKOD", "FIRMAADI",
                           "ACIKLAMA",  "DOVIZTURU", "TUTAR",    "KDOVIZTURU", "KTUTAR"};
    for (size_t i = 0; i + 1 < std::size(order); ++i) stepsTo(order[i], Qt::Key_Return, order[i + 1]);
    stepsTo("TUTAR", Qt::Key_Up, "DOVIZTURU");
    stepsTo("ACIKLAMA", Qt::Key_Down, "DOVIZTURU");
    stepsTo("KDOVIZTURU", Qt::Key_Left, "TUTAR");  // a list's up and down choose its entry
    stepsTo("KASAKODU", Qt::Key_Right, "FIRKOD");
    choose(window, 24);  // no cash box, no cash amount
    stepsTo("MAKBUZNO", Qt::Key_Return, "FIRKOD");
    stepsTo("FIRKOD", Qt::Key_Up, "MAKBUZNO");
    stepsTo("TUTAR", Qt::Key_Return, "TUTAR");  // nothing after it can take the focus
    choose(window, 52);                         // the second account follows the bank's amount
    stepsTo("TUTAR", Qt::Key_Return, "BFIRKOD");
}

TEST_F(MovementSlipWindow, theListNamesTheTypeAndTheCashBoxAndSearchesInCapitals) {
    QVariantMap collection{{"ISLEMTURU", 22},        {"TARIH", QDate(2026, 12, 17)}, {"FIRKOD", 900},
                           {"FIRMAADI", u("BANKA")}, {"DOVIZTURU", u("TL")},         {"TUTAR", 75},
                           {"KASAKODU", 1},          {"KDOVIZTURU", u("TL")},        {"KTUTAR", 75}};
    ASSERT_TRUE(saveMovementSlip(db, {company(), u("1"), u("Yönetici")}, collection).done);
    QVariantMap note{{"ISLEMTURU", 24},           {"TARIH", QDate(2026, 12, 16)}, {"FIRKOD", 120},
                     {"FIRMAADI", u("CARI 120")}, {"DOVIZTURU", u("TL")},         {"TUTAR", 40}};
    ASSERT_TRUE(saveMovementSlip(db, {company(), u("1"), u("Yönetici")}, note).done);
    code_forms::CodePickList list(run.context, movementSlipList());
    list.show();
    auto* grid = widget<QTableView>(&list, "liste");
    const QList<QStringList> rows = zitra::testing::shownRows(grid);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].mid(0, 5), (QStringList{"2", "", u("ALACAK DEKONTU GİRİŞİ"), "16.12.2026", ""}));
    EXPECT_EQ(rows[1].mid(0, 5), (QStringList{"1", "", u("TAHSİLAT GİRİŞİ"), "17.12.2026", u("MERKEZ")}));
    auto* search = widget<QLineEdit>(&list, "ara");
    search->setFocus();
    zitra::testing::typeText(search, "ban");
    EXPECT_EQ(search->text(), u("BAN"));
    const QList<QStringList> found = zitra::testing::shownRows(grid);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].at(2), u("TAHSİLAT GİRİŞİ"));
}

}  // namespace
}  // namespace zitra::account_slips::test
