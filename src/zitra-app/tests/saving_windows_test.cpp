// Every window that writes a record of its own outside the frames keeps what the frames promise, driven as a
// user drives it: two windows on one record, the second to save is refused and the first one's write stands;
// a save whose commit is cut (its answer lost, or never sent) and then saved again stores the record once,
// with whatever the user changed in between. A window is a row of the table: how it opens, how it brings
// the stored record back, how a field of it is changed, how it saves, and what of it is stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

#include "accounts/accounts_forms.h"
#include "browse/browser_widget.h"
#include "cash/cash_forms.h"
#include "cash/cash_receipts.h"
#include "cash/cash_transaction.h"
#include "cash/cash_transaction_form.h"
#include "db/change_counter.h"
#include "receipt_slip/receipt_store.h"
#include "shell/data_module.h"
#include "testing/cut_commit.h"
#include "testing/dropping_relay.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra {
namespace {

using session::Answer;
using testing::pressKey;
using testing::replaceText;
using testing::typeText;
using testing::widget;

QString u(const char* text) {
    return QString::fromUtf8(text);
}

QString company() {
    return QString::fromUtf8(testing::kCompany);
}

class SavingWindows;

// One window of the table.
struct SavingWindow {
    const char* name;
    // What the window needs besides the company: cards, boxes, definitions.
    std::function<void(SavingWindows&)> prepare;
    // Opens the window as the program does.
    std::function<QWidget*(SavingWindows&)> open;
    // Stores the record two windows load, as a save of its own would.
    std::function<void(SavingWindows&)> store;
    // Brings the stored record into the open window.
    std::function<void(SavingWindows&, QWidget*)> load;
    // Types a new record into the open window.
    std::function<void(SavingWindows&, QWidget*)> begin;
    // Changes one field of the record on screen: `which` 0 or 1 names two different fields.
    std::function<void(SavingWindows&, QWidget*, int which)> edit;
    // The field whose key the save is pressed on.
    std::function<QWidget*(QWidget*)> keys;
    // The questions the window's save asks, answered as the user saves.
    std::function<void(SavingWindows&)> answerSave;
    // Every stored row of the record, for comparing before and after.
    std::function<std::string(SavingWindows&)> stored;
    // How many times the record is stored (stored twice: 2).
    std::function<int(SavingWindows&)> times;
    // Whether the stored record carries the change `which` made.
    std::function<bool(SavingWindows&, int which)> carries;
};

// A row is named by its window in the test's name and messages.
void PrintTo(const SavingWindow& window, std::ostream* out) {
    *out << window.name;
}

class SavingWindows : public ::testing::TestWithParam<SavingWindow> {
  public:
    void SetUp() override {
        testing::clearTables({"kasaislem", "kasatnm", "doviztur", "firma", "carihareket", "tahsilatana",
                              "tahsilatdetay", "cop"});
        run.logInAdministrator(*relayed);
        auto& login = run.context.sirketBilgileri();
        login.CompanyName = QStringLiteral("Test Narenciye");
        login.WorkDate = QStringLiteral("17.12.2026");
        run.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        db.exec("INSERT INTO kasatnm (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ')", {company()});
        db.exec("INSERT INTO doviztur (SIRKOD, KODU, ADI) VALUES (?, 1, 'TL')", {company()});
        GetParam().prepare(*this);
        kaynak = std::make_unique<shell::TKaynak>(run.context);
        run.context.setLookups(kaynak.get());
        kaynak->reopenForCompany();
        accounts::registerAccountForms(run.context.forms());
        cash::registerCashForms(run.context.forms());
    }

    void TearDown() override {
        for (const QPointer<QWidget>& window : windows) delete window.data();
    }

    QWidget* open(const char* className) {
        QWidget* window = run.context.forms().open(QString::fromLatin1(className), {});
        if (!window)
            throw testing::WidgetNotFound(className);
        windows.emplace_back(window);
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        return window;
    }

    int count(const QString& table, const QString& where = QStringLiteral("1")) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }

    // The rows `sql` reads, one line each.
    std::string rows(const char* sql) {
        QStringList out;
        for (const QVariantMap& row : db.rows(QString::fromLatin1(sql))) {
            QStringList cells;
            for (auto it = row.cbegin(); it != row.cend(); ++it) cells << it.key() + u'=' + it->toString();
            out << cells.join(u'|');
        }
        return out.join(u'\n').toStdString();
    }

    QString shown() const { return run.prompter.messageTexts().join(QStringLiteral(" | ")); }

    // The window the user works in: its keys reach its own commands.
    static void activate(QWidget* window) {
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
    }

    void save(QWidget* window) {
        activate(window);
        GetParam().answerSave(*this);
        pressKey(GetParam().keys(window), Qt::Key_F2);
        QApplication::processEvents();
    }

    // Declared before the context that holds it, so that it outlives the windows.
    testing::DroppingRelay relay{testing::privateServer().port};
    std::unique_ptr<db::Database> relayed = testing::connectThrough(relay);
    testing::TestContext run;
    std::unique_ptr<shell::TKaynak> kaynak;
    std::vector<QPointer<QWidget>> windows;
    db::Database& db = testing::testDatabase();
};

// The cash in/out window: a transaction of 250 into box 1; the description and the amount are its fields.
SavingWindow cashTransactionWindow() {
    SavingWindow w;
    w.name = "cashTransaction";
    w.prepare = [](SavingWindows&) {};
    w.open = [](SavingWindows& t) { return t.open("Tkasaislem"); };
    w.store = [](SavingWindows& t) {
        QVariantMap record{{"KODU", 0},         {"TIPI", u("GİRİŞ")}, {"TARIH", QDate(2026, 12, 17)},
                           {"MAKBUZNO", "A-1"}, {"KASAKODU", 1},      {"KASAADI", "MERKEZ"},
                           {"TUTAR", 250},      {"DOVIZTURU", "TL"},  {"ACIKLAMA", "devir"}};
        ASSERT_TRUE(cash::saveCashTransaction(t.db, company(), record, db::saveMark()).done());
    };
    w.load = [](SavingWindows& t, QWidget* window) {
        // The list picks the row as the user does: Enter on its only row.
        cash::CashTransactionList list(t.run.context);
        pressKey(list.browser()->grid(), Qt::Key_Return);
        ASSERT_TRUE(list.chosen().has_value());
        t.run.pickers.expectPick("Tkislemlistesi", *list.chosen());
        pressKey(widget<QLineEdit>(window, "DBEdit2"), Qt::Key_F9);
        ASSERT_EQ(widget<QLineEdit>(window, "DBEdit5")->text(), "250,00");
    };
    w.begin = [](SavingWindows&, QWidget* window) {
        auto* type = widget<QComboBox>(window, "DBLookupComboBox2");
        type->setFocus();
        typeText(type, "G");
        auto* box = widget<QComboBox>(window, "DBLookupComboBox1");
        box->setFocus();
        typeText(box, "M");
        replaceText(widget<QLineEdit>(window, "DBEdit2"), "devir");
        replaceText(widget<QLineEdit>(window, "DBEdit5"), "250");
        ASSERT_EQ(type->currentText(), u("GİRİŞ"));
        ASSERT_EQ(box->currentText(), "MERKEZ");
    };
    w.edit = [](SavingWindows&, QWidget* window, int which) {
        if (which == 0)
            replaceText(widget<QLineEdit>(window, "DBEdit2"), "A kaydetti");
        else
            replaceText(widget<QLineEdit>(window, "DBEdit5"), "70");
    };
    w.keys = [](QWidget* window) { return widget<QLineEdit>(window, "DBEdit2"); };
    w.answerSave = [](SavingWindows& t) {
        t.run.prompter.expectQuestion(u("Ekrandaki Bilgiyi Kaydetmek"), Answer::Yes);
    };
    w.stored = [](SavingWindows& t) { return t.rows("SELECT * FROM kasaislem ORDER BY KODU"); };
    w.times = [](SavingWindows& t) { return t.count("kasaislem"); };
    w.carries = [](SavingWindows& t, int which) {
        return which == 0 ? t.count("kasaislem", "ACIKLAMA = 'A kaydetti'") == 1
                          : t.count("kasaislem", "TUTAR = 70") == 1;
    };
    return w;
}

// The quick collection: 500 from account 120 into box 1; the description and the amount are its fields.
SavingWindow quickCollectionWindow() {
    SavingWindow w;
    w.name = "quickCollection";
    w.prepare = [](SavingWindows& t) {
        t.db.exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, DURUMU) VALUES (?, 120, ?, 'TL', "
            "'Aktif')",
            {company(), u("LİMONCU")});
    };
    w.open = [](SavingWindows& t) { return t.open("TTahsilatGirisiHizli"); };
    w.store = [](SavingWindows& t) {
        const receipt_slip::ReceiptProfile& profile = cash::quickCollection();
        const receipt_slip::SlipActor actor{
            company(),           QStringLiteral("Test Narenciye"),
            QStringLiteral("1"), u("Yönetici"),
            QStringLiteral("A"), QDateTime(QDate(2026, 12, 17), QTime(10, 0))};
        QVariantMap header = profile.headerDefaults;
        header.insert("FISTAR", QDate(2026, 12, 17));
        header.insert("KASAKODU", 1);
        header.insert("KASAADI", "MERKEZ");
        receipt_slip::Receipt receipt = receipt_slip::startReceipt(t.db, profile, actor, header);
        ASSERT_FALSE(receipt.lines.empty());
        QVariantMap& line = receipt.lines.back();
        line.insert("FIRKOD", 120);
        line.insert("FIRADI", u("LİMONCU"));
        line.insert("ACIKLAMA", "nakit");
        line.insert("TUTAR", 500);
        line.insert("DOVIZTUTAR", 500);
        ASSERT_TRUE(receipt_slip::saveReceipt(t.db, profile, actor, receipt).done());
    };
    w.load = [](SavingWindows& t, QWidget* window) {
        auto* fisno = widget<QLineEdit>(window, "Edit1");
        replaceText(fisno, t.db.scalar("SELECT FISNO FROM tahsilatdetay").toString());
        pressKey(fisno, Qt::Key_Return);
        ASSERT_EQ(widget<QLineEdit>(window, "DBEdit4")->text(), "500");
    };
    w.begin = [](SavingWindows&, QWidget* window) {
        auto* account = widget<QLineEdit>(window, "DBEdit3");
        replaceText(account, "120");
        pressKey(account, Qt::Key_Return);
        ASSERT_EQ(widget<QLineEdit>(window, "DBEdit2")->text(), u("LİMONCU"));
        replaceText(widget<QLineEdit>(window, "DBEdit1"), "nakit");
        replaceText(widget<QLineEdit>(window, "DBEdit4"), "500");
    };
    w.edit = [](SavingWindows&, QWidget* window, int which) {
        if (which == 0)
            replaceText(widget<QLineEdit>(window, "DBEdit1"), "A kaydetti");
        else
            replaceText(widget<QLineEdit>(window, "DBEdit4"), "70");
    };
    w.keys = [](QWidget* window) { return widget<QLineEdit>(window, "DBEdit1"); };
    w.answerSave = [](SavingWindows&) {};
    w.stored = [](SavingWindows& t) {
        return t.rows("SELECT FISNO, MAKBUZNO, TUTAR, SURUM FROM tahsilatana ORDER BY FISNO") + "\n" +
               t.rows("SELECT FISNO, SIRA, FIRKOD, ACIKLAMA, TUTAR FROM tahsilatdetay ORDER BY FISNO, SIRA") +
               "\n" + t.rows("SELECT FIRKOD, ALACAK, BELGENO FROM carihareket ORDER BY BELGENO") + "\n" +
               t.rows("SELECT FIRKOD, ALACAK FROM firma");
    };
    w.times = [](SavingWindows& t) {
        const int lines = t.count("tahsilatdetay");
        // A receipt stored twice shows twice on the account's ledger and its card too.
        EXPECT_EQ(t.count("carihareket"), lines);
        EXPECT_EQ(t.db.scalar("SELECT ALACAK FROM firma WHERE FIRKOD = 120").toDouble(),
                  t.db.scalar("SELECT COALESCE(SUM(TUTAR), 0) FROM tahsilatdetay").toDouble());
        return lines;
    };
    w.carries = [](SavingWindows& t, int which) {
        return which == 0 ? t.count("tahsilatdetay", "ACIKLAMA = 'A kaydetti'") == 1
                          : t.count("tahsilatdetay", "TUTAR = 70") == 1 &&
                                t.count("carihareket", "ALACAK = 70") == 1;
    };
    return w;
}

// Two windows load the record; A changes one field and saves, then B changes another and saves: B is told
// another window changed the record and nothing of it is written, A's change stands.
TEST_P(SavingWindows, theSecondOfTwoWindowsOnOneRecordIsRefusedAndTheFirstOnesWriteStands) {
    const SavingWindow& w = GetParam();
    w.store(*this);
    QWidget* a = w.open(*this);
    w.load(*this, a);
    QWidget* b = w.open(*this);
    w.load(*this, b);
    activate(a);
    w.edit(*this, a, 0);
    save(a);
    ASSERT_FALSE(shown().contains(db::staleWindowMessage())) << shown().toStdString();
    ASSERT_TRUE(w.carries(*this, 0)) << w.stored(*this);
    const std::string afterA = w.stored(*this);

    activate(b);
    w.edit(*this, b, 1);
    save(b);
    ASSERT_FALSE(run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(run.prompter.messageTexts().last(), db::staleWindowMessage()) << shown().toStdString();
    EXPECT_EQ(w.stored(*this), afterA);
    EXPECT_TRUE(w.carries(*this, 0));
    EXPECT_FALSE(w.carries(*this, 1));
    EXPECT_EQ(w.times(*this), 1);
}

// The first save's commit is cut; the second F2 stores the record once, or the close leaves it stored once,
// asking nothing: "Kayıt yapılmış." exactly when the first commit stood, never that another window changed
// it.
TEST_P(SavingWindows, aSaveWhoseCommitWasCutIsStoredOnceWhenSavedAgainOrClosed) {
    const SavingWindow& w = GetParam();
    for (const testing::CutCommit& c : testing::cutCommits()) {
        SCOPED_TRACE(c.what);
        QPointer<QWidget> window = w.open(*this);
        w.begin(*this, window);
        w.answerSave(*this);
        ASSERT_TRUE(testing::saveInDoubt(relay, run.prompter, window, w.keys(window), c));
        EXPECT_EQ(w.times(*this), c.landed() ? 1 : 0) << w.stored(*this);

        run.prompter.clearRecorded();
        const qsizetype picks = run.pickers.requests().size();
        if (c.thenClose) {
            window->close();
            QApplication::processEvents();
            EXPECT_TRUE(window.isNull() || !window->isVisible());
            EXPECT_EQ(run.pickers.requests().size(), picks);  // no close question
            EXPECT_EQ(w.times(*this), 1) << w.stored(*this);
        } else {
            save(window);
            EXPECT_EQ(w.times(*this), 1) << w.stored(*this);
        }
        EXPECT_EQ(run.prompter.messageTexts().contains(db::savedAlreadyMessage()), c.landed())
            << shown().toStdString();
        EXPECT_FALSE(shown().contains(u("başka bir pencereden"))) << shown().toStdString();
        for (const QPointer<QWidget>& open : windows) delete open.data();
        windows.clear();
        testing::clearTables({"kasaislem", "carihareket", "tahsilatana", "tahsilatdetay", "cop"});
        db.exec("UPDATE firma SET ALACAK = 0, BORC = 0");
        run.prompter.clearRecorded();
    }
}

// The commit's answer is lost, the user changes a field and saves again: the record is stored once, with the
// change.
TEST_P(SavingWindows, aChangeMadeAfterAnUnansweredSaveIsStoredOnceWithTheRecord) {
    const SavingWindow& w = GetParam();
    const testing::CutCommit& lost = testing::cutCommits().front();
    ASSERT_TRUE(lost.landed() && !lost.thenClose);
    QWidget* window = w.open(*this);
    w.begin(*this, window);
    w.answerSave(*this);
    ASSERT_TRUE(testing::saveInDoubt(relay, run.prompter, window, w.keys(window), lost));
    w.edit(*this, window, 1);
    run.prompter.clearRecorded();
    save(window);
    EXPECT_EQ(w.times(*this), 1) << w.stored(*this);
    EXPECT_TRUE(w.carries(*this, 1)) << w.stored(*this);
    EXPECT_TRUE(run.prompter.messageTexts().contains(db::savedAlreadyMessage())) << shown().toStdString();
    EXPECT_FALSE(shown().contains(u("başka bir pencereden"))) << shown().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, SavingWindows,
                         ::testing::Values(cashTransactionWindow(), quickCollectionWindow()),
                         [](const auto& info) { return std::string(info.param.name); });

// The quick collection closed after an unanswered save: as the window still shows what that save stored, it
// ends as after the save; changed since, it says the receipt was stored and then asks what to do with the
// change, as any close with a receipt on screen does.
using QuickReceiptClose = SavingWindows;

TEST_P(QuickReceiptClose, aCloseAfterAnUnansweredSaveAndAChangeSaysSoAndAsksTheCloseQuestion) {
    const SavingWindow& w = GetParam();
    const testing::CutCommit& lost = testing::cutCommits().front();
    QPointer<QWidget> window = w.open(*this);
    w.begin(*this, window);
    ASSERT_TRUE(testing::saveInDoubt(relay, run.prompter, window, w.keys(window), lost));
    w.edit(*this, window, 1);
    run.prompter.clearRecorded();
    const qsizetype picks = run.pickers.requests().size();
    run.pickers.expectPick("Tfrmdialog", QVariantMap{{"DialogResult", 3}});  // "Vazgeç"
    window->close();
    QApplication::processEvents();
    EXPECT_TRUE(run.prompter.messageTexts().contains(db::savedAlreadyMessage())) << shown().toStdString();
    ASSERT_EQ(run.pickers.requests().size(), picks + 1);
    EXPECT_EQ(run.pickers.requests().last().className, "Tfrmdialog");
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(widget<QLineEdit>(window, "DBEdit4")->text(), "70");
    EXPECT_EQ(w.times(*this), 1);
    EXPECT_FALSE(w.carries(*this, 1));

    // Saved from there, the change is stored over that receipt.
    run.prompter.clearRecorded();
    save(window);
    EXPECT_EQ(w.times(*this), 1) << w.stored(*this);
    EXPECT_TRUE(w.carries(*this, 1)) << w.stored(*this);
    EXPECT_FALSE(run.prompter.messageTexts().contains(db::savedAlreadyMessage())) << shown().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, QuickReceiptClose, ::testing::Values(quickCollectionWindow()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zitra
