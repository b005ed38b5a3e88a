// Every screen of the paper screen frame writes a paper only while it is as the window loaded it, and a
// payment whose commit went unanswered is looked for before it is made again: driven as a user would, with
// the stored rows read beside the windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <memory>

#include "cash/cash_statement.h"
#include "cash/cheque_screens.h"
#include "cheques/cheque_forms.h"
#include "cheques_test_support.h"
#include "db/change_counter.h"
#include "session/form_registry.h"
#include "shell/data_module.h"
#include "testing/cut_commit.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::cheques::test {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::widget;

// One screen of the frame with the one paper it pays.
struct PaperScreen {
    const char* what;
    const char* className;
    const char* numberEdit;
    const char* number;
    const char* paper;  // the paper's row, the company bound
    const char* table;
    const char* state;         // the paper's state, collection date and cash box as stored
    const char* paid;          // that after the payment on 20.12.2026
    bool cashBox;              // the money goes into "MERKEZ KASA"
    const char* money;         // what the payment moves besides the paper: card totals, bank rows
    const char* moved;         // that after the payment
    bool cashStatement;        // box 1's statement counts the paper
    const char* changedField;  // a field changed after an unanswered payment, and its column
    const char* changedColumn;
    bool ledger;  // the bank row's description carries the paper's ACIKLAMA
};

const char* const kChequeState =
    "SELECT CONCAT_WS('/', TIP, DURUM, COALESCE(TAHSILTARIHI, '-'), KASAKODU) FROM cekdetay";
const char* const kBankRows =
    "SELECT GROUP_CONCAT(CONCAT_WS('/', FIRKOD, ISLEMTURU, BNO, BORC, ALACAK, TARIH)) FROM bankahareket";

const std::vector<PaperScreen>& paperScreens() {
    static const std::vector<PaperScreen> screens{
        {"customer cheque collection", "TMustericektahsilgirisi", "Edit1", "1004",
         "INSERT INTO cekdetay (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, CEKNO, FIRKOD, FIRADI, TUTAR, "
         "DOVIZTUTAR, DOVIZTURU, TIP, DURUM, FISTAR) VALUES (?, 27, 4, 1, 4, '1004', 120, 'ALFA', 800, 800, "
         "'TL', 'B', 'PORTFÖYDE', '2026-11-02')",
         "cekdetay", kChequeState, "T/TAHSİL EDİLDİ/2026-12-20/1", true,
         "SELECT CONCAT_WS('/', CEKALACAK, CEKBAKIYE, RUTTIPI) FROM firma WHERE FIRKOD = 120", "800/800/A",
         true, "DBEdit12", "ODEMEYERI", false},
        {"own note payment", "TfirmaSenetodemegirisi", "Edit2", "811",
         "INSERT INTO firmasenetdetay (SIRKOD, FISTUR, FISNO, MAKBUZNO, SIRA, SENETNO, FIRKOD, FIRADI, "
         "TUTAR, "
         "DOVIZTURU, TIP, DURUM) VALUES (?, 28, 3, 3, 1, '811', 300, 'GAMA', 450, 'TL', 'B', 'PORTFÖYDE')",
         "firmasenetdetay",
         "SELECT CONCAT_WS('/', TIP, DURUM, COALESCE(TAHSILTARIHI, '-'), KASAKODU) FROM firmasenetdetay",
         "T/ÖDENDİ/2026-12-20/1", true, "SELECT SENETBORC FROM firma WHERE FIRKOD = 300", "450", false,
         "DBRichEdit1", "ACIKLAMA", false},
        {"own cheque payment", "Tfirmacektahsilgirisi", "Edit1", "7000",
         "INSERT INTO cekdetay (SIRKOD, FISTUR, FISNO, SIRA, CEKNO, FIRKOD, FIRADI, TUTAR, DOVIZTUTAR, "
         "DOVIZTURU, TIP, DURUM, BANKAKODU, BANKAADI) VALUES (?, 26, 14, 1, '7000', 120, 'ALFA', 700, 700, "
         "'TL', 'B', 'ÖDENMEMİŞ', 2, 'ZIRAAT')",
         "cekdetay", kChequeState, "T/ÖDENDİ/2026-12-20/0", false, kBankRows, "2/41/A/0/700/2026-12-20",
         false, "DBRichEdit1", "ACIKLAMA", true},
        {"bank collection", "TBankadancektahsilati", "Edit1", "4444",
         "INSERT INTO cekdetay (SIRKOD, FISTUR, FISNO, SIRA, CEKNO, FIRKOD, FIRADI, TUTAR, DOVIZTUTAR, "
         "DOVIZTURU, TIP, DURUM) VALUES (?, 100, 11, 1, '4444', 3, 'HALKBANK', 1000, 1000, 'TL', 'B', "
         "'ÇEK BANKA TAKAS')",
         "cekdetay", kChequeState, "T/TAHSİL EDİLDİ/2026-12-20/0", false, kBankRows,
         "3/42/B/1000/0/2026-12-20", false, "DBRichEdit1", "ACIKLAMA", true},
        {"endorsed cheque payment", "Tciroedilenceklerinodemesi", "Edit1", "5001",
         "INSERT INTO carihesabacekdetay (SIRKOD, CEKNO, FISNO, FIRKOD, FIRADI, TUTAR, DOVIZTUTAR, "
         "DOVIZTURU, "
         "TIP, DURUM) VALUES (?, '5001', 7, 120, 'ALFA', 500, 500, 'TL', 'B', 'PORTFÖYDE')",
         "carihesabacekdetay",
         "SELECT CONCAT_WS('/', TIP, DURUM, COALESCE(TAHSILTARIHI, '-')) FROM carihesabacekdetay",
         "T/ÖDENDİ/2026-12-20", false, "SELECT CEKNBORC FROM firma WHERE FIRKOD = 120", "500", false,
         "DBRichEdit1", "ACIKLAMA", false},
    };
    return screens;
}

class PaperScreenWrites : public ::testing::Test {
  protected:
    void SetUp() override {
        run.logInAdministrator();
        run.context.sirketBilgileri().WorkDate = "17.12.2026";
        run.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        zitra::testing::clearTables({"kasatnm", "doviztur", "satici", "ticarigrup"});
        db.exec("INSERT INTO kasatnm (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ KASA'), (?, 2, 'ŞUBE')",
                {company(), company()});
        db.exec("INSERT INTO doviztur (SIRKOD, KODU, ADI) VALUES (?, 1, 'TL')", {company()});
        kaynak = std::make_unique<shell::TKaynak>(run.context);
        run.context.setLookups(kaynak.get());
        kaynak->reopenForCompany();
        registerChequeForms(run.context.forms());
        cash::registerChequeScreens(run.context.forms());
    }
    void TearDown() override { closeWindows(); }

    void closeWindows() {
        for (const QPointer<QWidget>& window : windows) delete window.data();
        windows.clear();
    }

    // The paper of the screen on file, its card, and box 1 with a day of cash in and out before it.
    void seed(const PaperScreen& screen) {
        zitra::testing::clearTables(
            {"firma", "cekdetay", "firmasenetdetay", "carihesabacekdetay", "bankahareket", "kasaislem"});
        db.exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, BORC, ALACAK) VALUES (?, 120, 'ALFA', 100, 900), "
            "(?, 300, 'GAMA', 0, 0)",
            {company(), company()});
        db.exec(
            "INSERT INTO kasaislem (SIRKOD, KODU, TARIH, TIPI, KASAKODU, KASAADI, TUTAR, DOVIZTURU) VALUES "
            "(?, 1, '2026-12-10', 'GİRİŞ', 1, 'MERKEZ KASA', 1855, 'TL'), "
            "(?, 2, '2026-12-11', 'ÇIKIŞ', 1, 'MERKEZ KASA', 2070, 'TL')",
            {company(), company()});
        db.exec(QString::fromUtf8(screen.paper), {company()});
    }

    QWidget* open(const PaperScreen& screen) {
        QWidget* window = zitra::testing::showRegistered(run.context, QString::fromLatin1(screen.className));
        windows.emplace_back(window);
        return window;
    }
    static void load(QWidget* window, const PaperScreen& screen) {
        auto* number = widget<QLineEdit>(window, screen.numberEdit);
        replaceText(number, QString::fromLatin1(screen.number));
        pressKey(number, Qt::Key_Return);
    }
    // The first box of the list, chosen by the keyboard.
    static void chooseMainBox(QWidget* window) {
        auto* box = widget<QComboBox>(window, "DBLookupComboBox1");
        box->setFocus();
        pressKey(box, Qt::Key_Down);
        ASSERT_EQ(box->currentText(), u("MERKEZ KASA"));
    }
    // The date and the cash box typed, then paid as the screen pays: some pay at the date's Enter.
    static void collect(QWidget* window, const PaperScreen& screen) {
        auto* date = widget<QLineEdit>(window, "DBDateEdit1");
        replaceText(date, "20.12.2026");
        pressKey(date, Qt::Key_Return);
        if (screen.cashBox)
            chooseMainBox(window);
        if (!widget<QLineEdit>(window, screen.numberEdit)->text().isEmpty())
            click(window, "dxButton1");
    }

    QString text(const QString& sql) { return db.scalar(sql).toString(); }
    QString text(const char* sql) { return text(QString::fromUtf8(sql)); }
    QString paperState(const PaperScreen& screen) { return text(screen.state); }
    // Every column of the paper: a write of any of them shows.
    QString wholePaper(const PaperScreen& screen) {
        QStringList cells;
        for (const QVariantMap& row : db.rows(QStringLiteral("SELECT * FROM %1").arg(screen.table)))
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                cells << it.key() + '=' + it.value().toString();
        return cells.join(u'|');
    }
    QString money(const PaperScreen& screen) { return text(screen.money); }
    // Box 1's December, as the cash statement totals it: in, out, balance and its side.
    QString boxOne() {
        for (const QVariantMap& row :
             cash::buildCashStatement(db, {company(), "TL", 1, QDate(2026, 12, 1), QDate(2026, 12, 31)}))
            if (row.value("ISLEM").toString() == u("TL GENEL TOPLAM"))
                return QStringLiteral("%1/%2/%3 %4")
                    .arg(row.value("BORC").toDouble())
                    .arg(row.value("ALACAK").toDouble())
                    .arg(row.value("BAKIYE").toDouble())
                    .arg(row.value("DURUM").toString());
        return {};
    }
    QString shown() const { return run.prompter.messageTexts().join(QStringLiteral(" | ")); }

    db::Database& db = zitra::testing::testDatabase();
    zitra::testing::TestContext run;
    std::unique_ptr<shell::TKaynak> kaynak;
    std::vector<QPointer<QWidget>> windows;
};

// Two windows load one paper; A pays it; B types a date (or clears it), presses Enter and then the pay
// button. B is told another window changed the paper, writes nothing and keeps what was typed: the paper,
// its card and bank rows and the cash box's statement stay as A's payment left them.
TEST_F(PaperScreenWrites, aSecondWindowOnAPaidPaperIsRefusedAndWritesNothing) {
    for (const PaperScreen& screen : paperScreens()) {
        for (const char* typed : {"21.12.2026", ""}) {
            SCOPED_TRACE(std::string(screen.what) + ", B's date '" + typed + "'");
            seed(screen);
            run.prompter.clearRecorded();
            QWidget* a = open(screen);
            QWidget* b = open(screen);
            load(a, screen);
            load(b, screen);
            collect(a, screen);
            ASSERT_EQ(paperState(screen), u(screen.paid)) << shown().toStdString();
            ASSERT_EQ(money(screen), u(screen.moved));
            const QString paidPaper = wholePaper(screen);

            run.prompter.clearRecorded();
            auto* date = widget<ui::DateBox>(b, "DBDateEdit1");
            replaceText(date, u(typed));
            pressKey(date, Qt::Key_Return);
            EXPECT_TRUE(run.prompter.messageTexts().contains(db::staleWindowMessage()))
                << shown().toStdString();
            EXPECT_EQ(wholePaper(screen), paidPaper);
            click(b, "dxButton1");
            EXPECT_EQ(wholePaper(screen), paidPaper) << shown().toStdString();
            EXPECT_EQ(money(screen), u(screen.moved));
            EXPECT_EQ(widget<QLineEdit>(b, screen.numberEdit)->text(), u(screen.number));
            EXPECT_EQ(date->typedText(), u(typed));
            if (screen.cashStatement) {
                EXPECT_EQ(boxOne(), u("2655/2070/585 B"));
            }
            closeWindows();
        }
    }
}

// A window whose connection goes through a relay that can cut it as a statement is on its way.
class UnansweredPaperPayment : public PaperScreenWrites {
  protected:
    void SetUp() override {
        PaperScreenWrites::SetUp();
        run.logInAdministrator(*relayed);
    }
    zitra::testing::DroppingRelay relay{zitra::testing::privateServer().port};
    std::unique_ptr<db::Database> relayed = zitra::testing::connectThrough(relay);
};

// The payment's commit is cut: the window says it does not know whether the paper was paid. Its next
// payment, with a field changed meanwhile or not, looks first: a payment that stands is not made again (the
// window says "Kayıt yapılmış.", never that the paper is paid already or that another window changed it,
// and stores the change), one the commit never reached is made once.
TEST_F(UnansweredPaperPayment, aPaymentWhoseCommitWentUnansweredIsMadeOnceWithTheEditsMadeSince) {
    for (const PaperScreen& screen : paperScreens()) {
        for (const zitra::testing::CutCommit& c : zitra::testing::cutCommits()) {
            if (c.thenClose)
                continue;
            for (const bool changed : {false, true}) {
                SCOPED_TRACE(std::string(screen.what) + ", " + c.what + (changed ? ", a field changed" : ""));
                seed(screen);
                run.prompter.clearRecorded();
                QWidget* window = open(screen);
                load(window, screen);
                const QString unpaid = paperState(screen);
                auto* date = widget<QLineEdit>(window, "DBDateEdit1");
                replaceText(date, "20.12.2026");
                if (screen.cashBox)
                    chooseMainBox(window);

                ASSERT_TRUE(zitra::testing::saveInDoubt(relay, run.prompter, window, date, c));
                EXPECT_EQ(paperState(screen), c.landed() ? u(screen.paid) : unpaid);
                EXPECT_EQ(widget<QLineEdit>(window, screen.numberEdit)->text(), u(screen.number));

                if (changed)
                    replaceText(widget<QLineEdit>(window, screen.changedField), "ELDEN");
                run.prompter.clearRecorded();
                pressKey(date, Qt::Key_F2);
                QApplication::processEvents();
                const QStringList messages = run.prompter.messageTexts();
                EXPECT_EQ(messages.contains(db::savedAlreadyMessage()), c.landed()) << shown().toStdString();
                EXPECT_FALSE(messages.contains(db::staleWindowMessage())) << shown().toStdString();
                EXPECT_FALSE(shown().contains(u("yapamazsınız"))) << shown().toStdString();
                EXPECT_TRUE(widget<QLineEdit>(window, screen.numberEdit)->text().isEmpty());

                EXPECT_EQ(paperState(screen), u(screen.paid));
                EXPECT_EQ(money(screen), u(screen.moved));
                if (changed) {
                    EXPECT_EQ(text(QStringLiteral("SELECT %1 FROM %2")
                                       .arg(QString::fromLatin1(screen.changedColumn),
                                            QString::fromLatin1(screen.table))),
                              "ELDEN");
                    if (screen.ledger) {
                        EXPECT_TRUE(text("SELECT ACIKLAMA FROM bankahareket").endsWith("ELDEN"));
                    }
                }
                if (screen.cashStatement) {
                    EXPECT_EQ(boxOne(), u("2655/2070/585 B"));
                }
                closeWindows();
            }
        }
    }
}

}  // namespace
}  // namespace zitra::cheques::test
