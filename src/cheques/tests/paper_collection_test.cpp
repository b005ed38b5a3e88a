// The customer cheque collected into a cash box and the own note paid, driven as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <memory>

#include "cheques/cheque_forms.h"
#include "cheques/cheque_screens.h"
#include "cheques_test_support.h"
#include "shell/data_module.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::cheques::test {
namespace {

using session::Answer;
using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::widget;

class PaperCollection : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables(
            {"firma", "cekdetay", "firmasenetdetay", "senetdetay", "kasatnm", "satici", "ticarigrup"});
        db.exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, CEKNBORC, BORC, ALACAK) VALUES "
            "(?, 120, 'ALFA', 200, 100, 900), (?, 300, 'GAMA', 0, 0, 0)",
            {company(), company()});
        db.exec("INSERT INTO kasatnm (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ'), (?, 2, 'ŞUBE')",
                {company(), company()});
        run.logInAdministrator();
        run.context.sirketBilgileri().WorkDate = "17.12.2026";
        run.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        kaynak = std::make_unique<shell::TKaynak>(run.context);
        run.context.setLookups(kaynak.get());
        kaynak->reopenForCompany();
        registerChequeForms(run.context.forms());
    }
    void TearDown() override {
        for (const QPointer<QWidget>& window : windows) delete window.data();
        db.failStatementAt(0);
    }

    QWidget* open(const char* className, const std::any& request = {}) {
        QWidget* window =
            zitra::testing::showRegistered(run.context, QString::fromLatin1(className), request);
        windows.emplace_back(window);
        return window;
    }
    void cheque(double slip, const char* number, double amount, const char* state = "B") {
        db.exec(
            "INSERT INTO cekdetay (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, CEKNO, FIRKOD, FIRADI, TUTAR, "
            "DOVIZTUTAR, DOVIZTURU, TIP, DURUM, FISTAR) VALUES (?, 27, ?, 1, ?, ?, 120, 'ALFA', ?, ?, 'TL', "
            "?, "
            "'PORTFÖYDE', '2026-11-02')",
            {company(), slip, slip, number, amount, amount, state});
    }
    void ownNote(double slip, const char* number, double account, double amount) {
        db.exec(
            "INSERT INTO firmasenetdetay (SIRKOD, FISTUR, FISNO, MAKBUZNO, SIRA, SENETNO, FIRKOD, FIRADI, "
            "TUTAR, "
            "TIP, DURUM) VALUES (?, 28, ?, ?, 1, ?, ?, 'GAMA', ?, 'B', 'PORTFÖYDE')",
            {company(), slip, slip, number, account, amount});
    }
    static void enter(QWidget* window, const char* name, const QString& text) {
        auto* edit = widget<QLineEdit>(window, name);
        replaceText(edit, text);
        pressKey(edit, Qt::Key_Return);
    }
    static void chooseCashBox(QWidget* window, const char* name) {
        auto* box = widget<QComboBox>(window, "DBLookupComboBox1");
        box->setCurrentIndex(box->findText(u(name)));
    }
    QString card(double account) {
        return db
            .scalar(
                "SELECT CONCAT(CEKALACAK, '/', CEKBAKIYE, '/', COALESCE(RUTTIPI, '-'), '/', SENETBORC) FROM "
                "firma WHERE SIRKOD = ? AND FIRKOD = ?",
                {company(), account})
            .toString();
    }
    QString chequeRow(const char* number) {
        return db
            .scalar(
                "SELECT CONCAT(TIP, '/', DURUM, '/', COALESCE(TAHSILTARIHI, '-'), '/', KASAKODU) FROM "
                "cekdetay "
                "WHERE CEKNO = ?",
                {number})
            .toString();
    }

    db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
    std::unique_ptr<shell::TKaynak> kaynak;
    std::vector<QPointer<QWidget>> windows;
};

// "Tahsil Tarihi" takes a date typed as its eight digits as it takes one with its dots.
TEST_F(PaperCollection, aCollectionDateTypedWithoutItsDotsIsStoredAsThatDate) {
    cheque(4, "7001", 500);
    QWidget* window = open("TMustericektahsilgirisi");
    enter(window, "Edit1", "7001");
    enter(window, "DBDateEdit1", "20122026");
    EXPECT_EQ(chequeRow("7001"), u("B/PORTFÖYDE/2026-12-20/0"));
}

TEST_F(PaperCollection, aCollectedChequeCountsOnTheCustomersCardAndItsCancellationTakesExactlyThatBack) {
    cheque(4, "7001", 500);
    QWidget* window = open("TMustericektahsilgirisi");
    EXPECT_EQ(window->windowTitle(), u("Müsteri Çek Tahsilatı  Girişi"));
    enter(window, "Edit1", "7001");
    EXPECT_EQ(widget<QLineEdit>(window, "DBEdit13")->text(), "500,00");
    EXPECT_EQ(widget<QLineEdit>(window, "DBEdit10")->text(), "ALFA");

    // A date alone is stored at its Enter; the collection itself asks for the cash box.
    enter(window, "DBDateEdit1", "20.12.2026");
    EXPECT_EQ(window->focusWidget(), widget<QComboBox>(window, "DBLookupComboBox1"));
    click(window, "dxButton1");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Kasa Kodunu Boş Geçmezsiniz"));
    EXPECT_EQ(chequeRow("7001"), u("B/PORTFÖYDE/2026-12-20/0"));
    EXPECT_EQ(card(120), "0/0/-/0");

    chooseCashBox(window, "ŞUBE");
    pressKey(widget<QComboBox>(window, "DBLookupComboBox1"), Qt::Key_Return);
    EXPECT_EQ(chequeRow("7001"), u("T/TAHSİL EDİLDİ/2026-12-20/2"));
    // 500 collected beside 200 other cheques: a balance of 300, and the card's debit side letter.
    EXPECT_EQ(card(120), "500/300/A/0");
    EXPECT_TRUE(widget<QLineEdit>(window, "Edit1")->text().isEmpty());

    // Collected again from a window that loaded it before: refused under the lock.
    enter(window, "Edit1", "7001");
    click(window, "dxButton1");
    EXPECT_EQ(run.prompter.messageTexts().last(),
              u("Bu Çek Tahsil Edilmiş İşlem yapamazsınız işlem yapmak için İptal etmeniz lazım!"));
    EXPECT_EQ(card(120), "500/300/A/0");

    run.prompter.expectQuestion(u("Çek Tahsil Edilmiş İptal Etmek İstiyormusunuz ?"), Answer::Yes);
    click(window, "dxButton2");
    EXPECT_EQ(chequeRow("7001"), u("B/PORTFÖYDE/-/0"));
    EXPECT_EQ(card(120), "0/200/A/0");
}

// A customer whose card is even, exactly or with the binary residue sums of fractions leave (0,1 + 0,2
// against 0,3), has no side: a cheque collected and its collection undone leave the side empty, the balance
// 0 and the cheque totals as they were.
TEST_F(PaperCollection, aChequeCollectedAndUndoneOnASettledCardLeavesItsSideEmpty) {
    const struct {
        const char* name;
        const char* even;
    } cases[] = {
        {"even", "BORC = 0.3, ALACAK = 0.3"},
        {"even but for the residue of a sum", "BORC = 0.1e0 + 0.2e0, ALACAK = 0.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec(QStringLiteral("UPDATE firma SET %1, BAKIYE = 0, RUTTIPI = NULL, CEKALACAK = 0 "
                               "WHERE FIRKOD = 120")
                    .arg(QString::fromLatin1(c.even)));
        db.exec("DELETE FROM cekdetay");
        cheque(4, "7001", 500);
        QWidget* window = open("TMustericektahsilgirisi");
        enter(window, "Edit1", "7001");
        enter(window, "DBDateEdit1", "20.12.2026");
        chooseCashBox(window, "ŞUBE");
        pressKey(widget<QComboBox>(window, "DBLookupComboBox1"), Qt::Key_Return);
        EXPECT_EQ(chequeRow("7001"), u("T/TAHSİL EDİLDİ/2026-12-20/2"));
        EXPECT_EQ(card(120), "500/300//0");
        enter(window, "Edit1", "7001");
        run.prompter.expectQuestion(u("Çek Tahsil Edilmiş İptal Etmek İstiyormusunuz ?"), Answer::Yes);
        click(window, "dxButton2");
        EXPECT_EQ(chequeRow("7001"), u("B/PORTFÖYDE/-/0"));
        EXPECT_EQ(card(120), "0/200//0");
        EXPECT_EQ(db.scalar("SELECT BAKIYE FROM firma WHERE FIRKOD = 120").toDouble(), 0);
        run.prompter.expectAllAnswered();
    }
}

TEST_F(PaperCollection, aChequeNumberTwoCustomerChequesCarryOffersThemAndCollectsTheChosenOne) {
    cheque(4, "7002", 100);
    cheque(5, "7002", 250);
    run.pickers.expectPick("Tmustericeknolistesi",
                           QVariantMap{{"FISTUR", 27}, {"FISNO", 5}, {"SIRA", 1}, {"CEKNO", "7002"}});
    QWidget* window = open("TMustericektahsilgirisi");
    enter(window, "Edit1", "7002");
    EXPECT_EQ(widget<QLineEdit>(window, "DBEdit13")->text(), "250,00");
    replaceText(widget<QLineEdit>(window, "DBDateEdit1"), "20.12.2026");
    chooseCashBox(window, "MERKEZ");
    click(window, "dxButton1");
    EXPECT_EQ(db.scalar("SELECT GROUP_CONCAT(CONCAT(FISNO, TIP) ORDER BY FISNO) FROM cekdetay").toString(),
              "4B,5T");
    EXPECT_EQ(card(120), "250/50/A/0");

    // A number no customer cheque carries.
    enter(window, "Edit1", "9999");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Çek Kaydı Bulunamadı"));
    EXPECT_EQ(widget<QLineEdit>(window, "Edit1")->text(), "9999");
}

TEST_F(PaperCollection, aFailingStatementLeavesTheChequeAndTheCardAsTheyWere) {
    cheque(4, "7003", 500);
    QWidget* window = open("TMustericektahsilgirisi");
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        enter(window, "Edit1", "7003");
        replaceText(widget<QLineEdit>(window, "DBDateEdit1"), "20.12.2026");
        chooseCashBox(window, "MERKEZ");
        db.failStatementAt(n);
        click(window, "dxButton1");
        const int ran = db.statementCount();
        db.failStatementAt(0);
        if (ran < n) {
            EXPECT_EQ(chequeRow("7003"), u("T/TAHSİL EDİLDİ/2026-12-20/1"));
            EXPECT_EQ(card(120), "500/300/A/0");
            EXPECT_GT(n, 2);
            return;
        }
        EXPECT_EQ(chequeRow("7003"), u("B/PORTFÖYDE/-/0"));
        EXPECT_EQ(card(120), "0/0/-/0");
        click(window, "dxButton3");
        ASSERT_LT(n, 40);
    }
}

TEST_F(PaperCollection, anOwnNoteIsPaidFromItsCarriedRowAndTheUndoTakesThePaymentBack) {
    ownNote(3, "811", 300, 450);
    // A note of the slips alone is not an own note carried into the year.
    db.exec(
        "INSERT INTO senetdetay (SIRKOD, FISTUR, FISNO, SIRA, SENETNO, TIP) VALUES (?, 28, 1, 1, '812', 'B')",
        {company()});
    QWidget* window = open("TfirmaSenetodemegirisi");
    EXPECT_EQ(window->windowTitle(), u("Firma Senet  Ödeme  Girişi"));
    click(window, "dxButton1");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Ekranda Kayıt edilecek Bilgi Yok"));
    enter(window, "Edit2", "812");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Senet Kaydı Bulunamadı"));

    enter(window, "Edit2", "811");
    EXPECT_EQ(widget<QLineEdit>(window, "DBEdit13")->text(), "450,00");
    // The undo of an unpaid note does nothing, not even clear the window.
    click(window, "dxButton2");
    EXPECT_EQ(widget<QLineEdit>(window, "Edit2")->text(), "811");
    click(window, "dxButton1");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Tahsil Tarihini Boş Bıraktınız"));
    enter(window, "DBDateEdit1", "");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Ödeme Tarihi boş geçilemez.!"));
    // Paid without a cash box: it names none.
    replaceText(widget<QLineEdit>(window, "DBDateEdit1"), "18.12.2026");
    click(window, "dxButton1");
    EXPECT_EQ(
        db.scalar("SELECT CONCAT(TIP, '/', DURUM, '/', TAHSILTARIHI, '/', KASAKODU) FROM firmasenetdetay")
            .toString(),
        u("T/ÖDENDİ/2026-12-18/0"));
    // The card's one mover sets its side with every move: even, it is the empty text.
    EXPECT_EQ(card(300), "0/0//450");

    enter(window, "Edit2", "811");
    click(window, "dxButton1");
    EXPECT_EQ(run.prompter.messageTexts().last(),
              u("Bu Senet Ödenmiş  İşlem yapamazsınız işlem yapmak için İptal etmeniz lazım!"));
    run.prompter.expectQuestion(u("Senet Ödenmiş Ödeme İşlemini  İptal Etmek İstiyormusunuz ?"), Answer::Yes);
    click(window, "dxButton2");
    EXPECT_EQ(
        db.scalar("SELECT CONCAT(TIP, '/', DURUM, '/', COALESCE(TAHSILTARIHI, '-')) FROM firmasenetdetay")
            .toString(),
        u("B/PORTFÖYDE/-"));
    EXPECT_EQ(card(300), "0/0//0");
    EXPECT_TRUE(widget<QLineEdit>(window, "Edit2")->text().isEmpty());
}

TEST_F(PaperCollection, aStatementLineHandsItsPaperNumberInWhichEnterLoads) {
    cheque(4, "7004", 120);
    ownNote(3, "815", 300, 75);
    QWidget* cheques = open("TMustericektahsilgirisi", QVariantMap{{"BNO", "7004"}});
    EXPECT_EQ(widget<QLineEdit>(cheques, "Edit1")->text(), "7004");
    EXPECT_TRUE(widget<QLineEdit>(cheques, "DBEdit13")->text().isEmpty());
    pressKey(widget<QLineEdit>(cheques, "Edit1"), Qt::Key_Return);
    EXPECT_EQ(widget<QLineEdit>(cheques, "DBEdit13")->text(), "120,00");
    QWidget* notes = open("TfirmaSenetodemegirisi", QVariantMap{{"BNO", "815"}});
    pressKey(widget<QLineEdit>(notes, "Edit2"), Qt::Key_Return);
    EXPECT_EQ(widget<QLineEdit>(notes, "DBEdit13")->text(), "75,00");
}

}  // namespace
}  // namespace zitra::cheques::test

namespace zitra::cheques::test {
namespace {

// A field entered before a cheque is loaded says so once, as the program shows it: the modal box's closing
// gives the focus back to that field, which is no new entry; it once brought the box again without end.
TEST_F(PaperCollection, aFieldEnteredBeforeAChequeIsLoadedSaysSoOnceAndGoesToTheNumber) {
    QWidget* window = open("TMustericektahsilgirisi");
    run.prompter.showBoxesModally();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* date = widget<QLineEdit>(window, "DBDateEdit1");
    QTest::mouseClick(date, Qt::LeftButton);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{u("Çek No Girmelisiniz")});
    EXPECT_TRUE(run.prompter.stackedBoxes().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), widget<QLineEdit>(window, "Edit1"));
}

}  // namespace
}  // namespace zitra::cheques::test
