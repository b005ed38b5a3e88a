// Every window that writes a record of its own outside the frames keeps what the frames promise, driven as a
// user drives it: two windows on one record, the second to save is refused and the first one's write stands;
// a save whose commit is cut (its answer lost, or never sent) and then saved again stores the record once,
// with whatever the user changed in between. A window is a row of the table: how it opens, how it brings
// the stored record back, how a field of it is changed, how it saves, and what of it is stored. A window that
// saves by a button rather than F2 says so, and its "saved again" presses the button again. The gate's entry
// ticket, a program of its own on its scale's line, meets the same cases in its folder's tests
// (entry_ticket_save_test), with the office's approval of the slip it shows among them; the five paper
// screens meet them all in paper_screen_writes_test, and one of them is a row here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "accounts/account_classes.h"
#include "accounts/account_record.h"
#include "accounts/account_save.h"
#include "accounts/accounts_forms.h"
#include "browse/browser_widget.h"
#include "cash/cash_forms.h"
#include "cash/cash_receipts.h"
#include "cash/cash_transaction.h"
#include "cash/cash_transaction_form.h"
#include "cheques/cheque_forms.h"
#include "cheques/note_collection.h"
#include "db/change_counter.h"
#include "db/one_row_save.h"
#include "documents/touch-retail/quick_card_form.h"
#include "receipt_slip/receipt_store.h"
#include "session/open_requests.h"
#include "shell/data_module.h"
#include "testing/cut_commit.h"
#include "testing/dropping_relay.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "weighing-station/station_cards.h"
#include "weighing/slip_lists.h"
#include "weighing/slip_ticket_form.h"

namespace zitra {
namespace {

using session::Answer;
using testing::click;
using testing::pressKey;
using testing::replaceText;
using testing::typeIntoCell;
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
    // Puts the record `prepare` made back as it was, for the next case of a test (none: nothing to do).
    std::function<void(SavingWindows&)> again = [](SavingWindows&) {};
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
    // What the user does to save: F2 in that field, unless the window saves by a button of its own.
    std::function<void(QWidget*)> press;
    // The questions the window's save asks, answered as the user saves.
    std::function<void(SavingWindows&)> answerSave;
    // Every stored row of the record, for comparing before and after.
    std::function<std::string(SavingWindows&)> stored;
    // How many times the record is stored (stored twice: 2).
    std::function<int(SavingWindows&)> times;
    // Whether the stored record carries the change `which` made.
    std::function<bool(SavingWindows&, int which)> carries;
    // What the second of two windows is told: another window changed the record, unless the window names a
    // refusal of its own (a grid row names the change it did not keep, a new code the code taken).
    std::function<QString()> secondRefusal = [] { return db::staleWindowMessage(); };
    // What the refused window shows afterwards, checked by the row (none: nothing to check).
    std::function<void(SavingWindows&, QWidget*)> refusedShows = [](SavingWindows&, QWidget*) {};
};

// A row is named by its window in the test's name and messages.
void PrintTo(const SavingWindow& window, std::ostream* out) {
    *out << window.name;
}

class SavingWindows : public ::testing::TestWithParam<SavingWindow> {
  public:
    void SetUp() override {
        testing::clearTables({"kasaislem", "kasatnm", "doviztur", "firma", "carihareket", "tahsilatana",
                              "tahsilatdetay", "cop", "senetdetay", "musterisenetdetayhareketleri", "satici",
                              "kantargiris", "cekdetay", "ticarigrup", "stok", "birim"});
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
        cheques::registerChequeForms(run.context.forms());
        weighing::registerWeighbridgeSlipForms(run.context.forms());
        documents::registerQuickCardForm(run.context.forms());
        // The weighing station's short account and stock cards, as that program registers them.
        station::registerStationCards(run.context);
    }

    void TearDown() override {
        for (const QPointer<QWidget>& window : windows) delete window.data();
    }

    QWidget* open(const char* className, const std::any& request = {}) {
        QWidget* window = run.context.forms().open(QString::fromLatin1(className), request);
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

    static void press(const SavingWindow& w, QWidget* window) {
        if (w.press)
            w.press(window);
        else
            pressKey(w.keys(window), Qt::Key_F2);
    }

    void save(QWidget* window) {
        activate(window);
        GetParam().answerSave(*this);
        press(GetParam(), window);
        QApplication::processEvents();
    }

    // The first save, its commit cut as `c` says.
    bool saveInDoubt(QWidget* window, const testing::CutCommit& c) {
        const SavingWindow& w = GetParam();
        return testing::saveInDoubt(
            relay, run.prompter, window, [&] { press(w, window); }, c);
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

// The customer note collection: note 41 of 600, collected in parts of 100; the account's name on the note and
// a second part of 70 are its fields. A save goes on with an empty window.
SavingWindow noteCollectionWindow() {
    SavingWindow w;
    w.name = "noteCollection";
    w.prepare = [](SavingWindows& t) {
        t.db.exec("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, 4, 'AHMET')", {company()});
        t.db.exec(
            "INSERT INTO senetdetay (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, SENETNO, FISTAR, FIRKOD, FIRADI, "
            "TUTAR, DOVIZTUTAR, DOVIZTURU, TIP, DURUM, SATICIKODU, VADETARIHI) VALUES (?, 29, 5, 1, 5, '41', "
            "'2026-11-02', 120, 'ALFA', 600, 600, 'TL', 'B', ?, 4, '2027-01-10')",
            {company(), u("PORTFÖYDE")});
    };
    w.again = [](SavingWindows& t) {
        testing::clearTables({"senetdetay", "musterisenetdetayhareketleri", "satici"});
        noteCollectionWindow().prepare(t);
    };
    w.open = [](SavingWindows& t) { return t.open("TMusteriSenettahsilgirisi"); };
    w.store = [](SavingWindows& t) {
        const receipt_slip::SlipActor actor{
            company(),           QStringLiteral("Test Narenciye"),
            QStringLiteral("1"), u("Yönetici"),
            QStringLiteral("A"), QDateTime(QDate(2026, 12, 17), QTime(10, 0))};
        cheques::LoadedNote note =
            cheques::loadedNote(cheques::customerNotesNumbered(t.db, company(), "41").front());
        const cheques::NoteEdits edits{"ALFA", {}, u("PORTFÖYDE"), {}};
        ASSERT_TRUE(cheques::saveNoteCollection(t.db, actor, QDate(2026, 12, 17), note,
                                                {{100, QDate(2026, 12, 17), 4, 1}}, edits)
                        .done());
    };
    w.load = [](SavingWindows&, QWidget* window) {
        auto* number = widget<QLineEdit>(window, "Edit2");
        replaceText(number, "41");
        pressKey(number, Qt::Key_Return);
        ASSERT_EQ(widget<QLineEdit>(window, "DBEdit13")->text(), "600,00");
    };
    w.begin = [](SavingWindows& t, QWidget* window) {
        noteCollectionWindow().load(t, window);
        replaceText(widget<QLineEdit>(window, "DBEdit15"), "100");
    };
    w.edit = [](SavingWindows&, QWidget* window, int which) {
        if (which == 0)
            replaceText(widget<QLineEdit>(window, "DBEdit10"), "A kaydetti");
        else
            replaceText(widget<QLineEdit>(window, "DBEdit15"), "70");
    };
    w.keys = [](QWidget* window) { return widget<QLineEdit>(window, "DBEdit10"); };
    w.answerSave = [](SavingWindows&) {};
    w.stored = [](SavingWindows& t) {
        return t.rows("SELECT FIRADI, ALINAN, KALAN, TIP, DURUM FROM senetdetay") + "\n" +
               t.rows("SELECT SIRA, TUTAR FROM musterisenetdetayhareketleri ORDER BY SIRA");
    };
    w.times = [](SavingWindows& t) {
        // A part stored twice is collected twice on the note as well.
        EXPECT_EQ(t.db.scalar("SELECT ALINAN FROM senetdetay").toDouble(),
                  t.db.scalar("SELECT COALESCE(SUM(TUTAR), 0) FROM musterisenetdetayhareketleri").toDouble());
        return t.count("musterisenetdetayhareketleri", "TUTAR = 100");
    };
    w.carries = [](SavingWindows& t, int which) {
        return which == 0 ? t.count("senetdetay", "FIRADI = 'A kaydetti'") == 1
                          : t.count("musterisenetdetayhareketleri", "TUTAR = 70") == 1;
    };
    return w;
}

// The customer cheque collection, one of the paper screens: cheque 1004 of 800 collected into box 1, which
// the customer's card counts among its collected cheques; the place of payment and the bank's name are its
// fields. A collection goes on with an empty screen.
SavingWindow chequeCollectionWindow() {
    SavingWindow w;
    w.name = "chequeCollection";
    w.prepare = [](SavingWindows& t) {
        t.db.exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, DURUMU) VALUES (?, 120, 'ALFA', "
            "'TL', 'Aktif')",
            {company()});
        t.db.exec(
            "INSERT INTO cekdetay (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, CEKNO, FIRKOD, FIRADI, TUTAR, "
            "DOVIZTUTAR, DOVIZTURU, TIP, DURUM, FISTAR) VALUES (?, 27, 4, 1, 4, '1004', 120, 'ALFA', 800, "
            "800, "
            "'TL', 'B', ?, '2026-11-02')",
            {company(), u("PORTFÖYDE")});
    };
    w.again = [](SavingWindows& t) {
        testing::clearTables({"cekdetay"});
        t.db.exec("DELETE FROM firma WHERE FIRKOD = 120");
        chequeCollectionWindow().prepare(t);
    };
    w.open = [](SavingWindows& t) { return t.open("TMustericektahsilgirisi"); };
    w.store = [](SavingWindows&) {};  // the slip that took the cheque stored it
    // The cheque brought up by its number, its collection date and cash box typed.
    w.load = [](SavingWindows&, QWidget* window) {
        auto* number = widget<QLineEdit>(window, "Edit1");
        replaceText(number, "1004");
        pressKey(number, Qt::Key_Return);
        ASSERT_EQ(widget<QLineEdit>(window, "DBEdit13")->text(), "800,00");
        replaceText(widget<QLineEdit>(window, "DBDateEdit1"), "20.12.2026");
        auto* box = widget<QComboBox>(window, "DBLookupComboBox1");
        box->setFocus();
        pressKey(box, Qt::Key_Down);
        ASSERT_EQ(box->currentText(), "MERKEZ");
    };
    w.begin = [](SavingWindows& t, QWidget* window) { chequeCollectionWindow().load(t, window); };
    w.edit = [](SavingWindows&, QWidget* window, int which) {
        replaceText(widget<QLineEdit>(window, which == 0 ? "DBEdit12" : "DBEdit1"),
                    which == 0 ? "A kaydetti" : "B kaydetti");
    };
    w.keys = [](QWidget* window) { return widget<QLineEdit>(window, "DBDateEdit1"); };
    w.answerSave = [](SavingWindows&) {};
    w.stored = [](SavingWindows& t) {
        return t.rows("SELECT TIP, DURUM, TAHSILTARIHI, KASAKODU, ODEMEYERI, BANKAADI FROM cekdetay") + "\n" +
               t.rows("SELECT FIRKOD, CEKALACAK, CEKBAKIYE FROM firma");
    };
    // A collection made twice counts the cheque twice on the customer's card.
    w.times = [](SavingWindows& t) {
        return qRound(t.db.scalar("SELECT COALESCE(CEKALACAK, 0) FROM firma WHERE FIRKOD = 120").toDouble() /
                      800);
    };
    w.carries = [](SavingWindows& t, int which) {
        return t.count("cekdetay", which == 0 ? "ODEMEYERI = 'A kaydetti' AND TIP = 'T'"
                                              : "BANKAADI = 'B kaydetti' AND TIP = 'T'") == 1;
    };
    return w;
}

// The office's weighbridge ticket on slip 41 the gate stored: "Kantar Onay" approves it and credits producer
// 100 once; the plate and the price are its fields. An approval closes the ticket. It has no F2: its button
// saves, and the case "saved again" presses it again.
SavingWindow weighbridgeApprovalWindow() {
    SavingWindow w;
    w.name = "weighbridgeApproval";
    w.prepare = [](SavingWindows& t) {
        t.db.exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, DURUMU) VALUES (?, 100, ?, 'TL', "
            "'Aktif')",
            {company(), u("ÜRETİCİ")});
        t.db.exec(
            "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, GIRISTARIHI, CIKISSAATI, FIRKOD, FIRMAADI, "
            "PLAKA, BURUT, DARA, KASADARA, NET, FIREORANI, FIREKG, FIRESIZ, FIYAT, TUTAR, KONAY, SURUM) "
            "VALUES (?, 10, 41, '2026-11-03', '09:45:30', 100, ?, '07 AB 1', 12000, 4000, 300, 7700, 3, 231, "
            "7469, 1.5, 11203.5, 0, 7)",
            {company(), u("ÜRETİCİ")});
    };
    w.again = [](SavingWindows& t) {
        testing::clearTables({"kantargiris"});
        t.db.exec("DELETE FROM firma WHERE FIRKOD = 100");
        weighbridgeApprovalWindow().prepare(t);
    };
    w.open = [](SavingWindows& t) {
        session::UGFatura_ request;
        request.OpenExisting = true;
        request.FISNO = 41;
        request.FISTUR = 10;
        return t.open(weighing::kSlipTicketClass, std::any(request));
    };
    w.store = [](SavingWindows&) {};  // the gate stored it
    w.load = [](SavingWindows&, QWidget* window) {
        ASSERT_EQ(widget<QLineEdit>(window, "PLAKA")->text(), "07 AB 1");
    };
    w.begin = [](SavingWindows& t, QWidget* window) { weighbridgeApprovalWindow().load(t, window); };
    w.edit = [](SavingWindows&, QWidget* window, int which) {
        if (which == 0)
            replaceText(widget<QLineEdit>(window, "PLAKA"), "07 A 2");
        else
            replaceText(widget<QLineEdit>(window, "FIYAT"), "2");
    };
    w.keys = [](QWidget* window) { return widget<QLineEdit>(window, "PLAKA"); };
    w.press = [](QWidget* window) { click(window, "KantarOnay"); };
    w.answerSave = [](SavingWindows&) {};
    w.stored = [](SavingWindows& t) {
        return t.rows("SELECT PLAKA, FIYAT, TUTAR, KONAY, SURUM FROM kantargiris") + "\n" +
               t.rows("SELECT FIRKOD, ISLEMTURU, ALACAK, BELGENO FROM carihareket");
    };
    w.times = [](SavingWindows& t) {
        // An approval made twice credits the producer twice; once, the credit is the slip's amount.
        const int credits = t.count("carihareket", "ISLEMTURU = '401'");
        if (credits == 1) {
            EXPECT_EQ(t.db.scalar("SELECT ALACAK FROM carihareket").toDouble(),
                      t.db.scalar("SELECT TUTAR FROM kantargiris").toDouble());
        }
        return credits;
    };
    w.carries = [](SavingWindows& t, int which) {
        return which == 0 ? t.count("kantargiris", "PLAKA = '07 A 2' AND KONAY = 1") == 1
                          : t.count("kantargiris", "FIYAT = 2 AND KONAY = 1") == 1 &&
                                t.count("carihareket", "ALACAK = 14938") == 1;
    };
    return w;
}

// The upper grid of "Hızlı Cari Hesap Tanımı" on account 100 (101 below it): a row is written when the clerk
// leaves it; its address and its first telephone are the fields. Another window's newer address is what the
// refused grid shows.
SavingWindow quickAccountsUpperWindow() {
    SavingWindow w;
    w.name = "quickAccountsUpper";
    w.prepare = [](SavingWindows& t) {
        t.db.exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, ADRES1, TELEFON1) VALUES (?, 100, 'YUZ', 'ADRES "
            "A', '111'), (?, 101, 'YUZ BIR', '', '')",
            {company(), company()});
    };
    w.again = [](SavingWindows& t) {
        t.db.exec("DELETE FROM firma WHERE FIRKOD IN (100, 101)");
        quickAccountsUpperWindow().prepare(t);
    };
    w.open = [](SavingWindows& t) { return t.open(accounts::kQuickEntryClass); };
    w.store = [](SavingWindows&) {};
    w.load = [](SavingWindows&, QWidget* window) {
        ASSERT_EQ(testing::shownText(widget<QTableWidget>(window, "guncelle"), 0, 3), "ADRES A");
    };
    w.begin = [](SavingWindows&, QWidget* window) {
        typeIntoCell(widget<QTableWidget>(window, "guncelle"), 0, 3, "ADRES B");
    };
    w.edit = [](SavingWindows&, QWidget* window, int which) {
        typeIntoCell(widget<QTableWidget>(window, "guncelle"), 0, which == 0 ? 3 : 8,
                     which == 0 ? "ADRES B" : "555");
    };
    w.keys = [](QWidget* window) { return widget<QTableWidget>(window, "guncelle"); };
    // The clerk goes back to account 100's row where the cursor is elsewhere, and leaves it for the next one.
    w.press = [](QWidget* window) {
        auto* grid = widget<QTableWidget>(window, "guncelle");
        grid->setFocus();
        if (grid->currentRow() != 0)
            pressKey(grid, Qt::Key_Up);
        pressKey(grid, Qt::Key_Down);
    };
    w.answerSave = [](SavingWindows&) {};
    w.stored = [](SavingWindows& t) {
        return t.rows("SELECT FIRKOD, FIRMAADI, ADRES1, TELEFON1, SURUM FROM firma ORDER BY FIRKOD");
    };
    w.times = [](SavingWindows& t) { return t.count("firma", "FIRKOD = 100 AND ADRES1 = 'ADRES B'"); };
    w.carries = [](SavingWindows& t, int which) {
        return t.count("firma", which == 0 ? "ADRES1 = 'ADRES B'" : "TELEFON1 = '555'") == 1;
    };
    w.secondRefusal = [] { return db::staleRowMessage({{u("Telefon 1"), "555"}}); };
    w.refusedShows = [](SavingWindows&, QWidget* window) {
        auto* grid = widget<QTableWidget>(window, "guncelle");
        EXPECT_EQ(testing::shownText(grid, 0, 3), "ADRES B");
        EXPECT_EQ(testing::shownText(grid, 0, 8), "111");
    };
    return w;
}

// The lower grid of "Hızlı Cari Hesap Tanımı": new account 400; its name and its contact are the fields. A
// second window typing the same new code meets the code taken.
SavingWindow quickAccountsLowerWindow() {
    SavingWindow w;
    w.name = "quickAccountsLower";
    w.prepare = [](SavingWindows&) {};
    w.again = [](SavingWindows& t) { t.db.exec("DELETE FROM firma WHERE FIRKOD = 400"); };
    w.open = [](SavingWindows& t) { return t.open(accounts::kQuickEntryClass); };
    w.store = [](SavingWindows&) {};
    w.load = [](SavingWindows&, QWidget* window) {
        typeIntoCell(widget<QTableWidget>(window, "yeni"), 0, 0, "400");
    };
    w.begin = [](SavingWindows& t, QWidget* window) { quickAccountsLowerWindow().load(t, window); };
    w.edit = [](SavingWindows&, QWidget* window, int which) {
        typeIntoCell(widget<QTableWidget>(window, "yeni"), 0, which == 0 ? 2 : 7, which == 0 ? "YENI" : "B");
    };
    w.keys = [](QWidget* window) { return widget<QTableWidget>(window, "yeni"); };
    w.answerSave = [](SavingWindows&) {};
    w.stored = [](SavingWindows& t) {
        return t.rows("SELECT FIRKOD, FIRMAADI, YETKILI, SURUM FROM firma ORDER BY FIRKOD");
    };
    w.times = [](SavingWindows& t) { return t.count("firma", "FIRKOD = 400"); };
    w.carries = [](SavingWindows& t, int which) {
        return t.count("firma", which == 0 ? "FIRMAADI = 'YENI'" : "YETKILI = 'B'") == 1;
    };
    w.secondRefusal = [] { return accounts::codeTakenMessage(accounts::codeText(400)); };
    return w;
}

// The touch till's quick stock card ("HIZLI STOK EKLE") on LIMON, or the new card ELMA typed in; the name and
// the sale price are its fields.
SavingWindow tillQuickCardWindow() {
    SavingWindow w;
    w.name = "tillQuickCard";
    w.prepare = [](SavingWindows& t) {
        t.db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, ALISFIYAT, SFIYAT1TEMP, BIRIM) VALUES (?, 'LIMON', "
            "'LIMON', 9, 12, 'KG')",
            {company()});
    };
    w.again = [](SavingWindows& t) {
        testing::clearTables({"stok"});
        tillQuickCardWindow().prepare(t);
    };
    w.open = [](SavingWindows& t) { return t.open(documents::kQuickCardClass); };
    w.store = [](SavingWindows&) {};
    const auto enterCode = [](QWidget* window, const char* code) {
        auto* field = widget<QLineEdit>(window, "Edit1");
        field->setFocus();
        replaceText(field, QString::fromLatin1(code));
        pressKey(field, Qt::Key_Return);
    };
    w.load = [enterCode](SavingWindows&, QWidget* window) {
        enterCode(window, "LIMON");
        ASSERT_EQ(widget<QLineEdit>(window, "DBEdit1")->text(), "LIMON");
    };
    w.begin = [enterCode](SavingWindows&, QWidget* window) {
        enterCode(window, "ELMA");
        replaceText(widget<QLineEdit>(window, "DBEdit1"), "LIMON A");
        replaceText(widget<QLineEdit>(window, "DBEdit7"), "10");
    };
    w.edit = [](SavingWindows&, QWidget* window, int which) {
        if (which == 0)
            replaceText(widget<QLineEdit>(window, "DBEdit1"), "LIMON A");
        else
            replaceText(widget<QLineEdit>(window, "DBEdit7"), "7");
    };
    w.keys = [](QWidget* window) { return widget<QLineEdit>(window, "DBEdit1"); };
    w.answerSave = [](SavingWindows&) {};
    w.stored = [](SavingWindows& t) {
        return t.rows("SELECT KODU, ADI, ALISFIYAT, SFIYAT1TEMP, SURUM FROM stok ORDER BY KODU");
    };
    w.times = [](SavingWindows& t) { return t.count("stok", "ADI = 'LIMON A'"); };
    w.carries = [](SavingWindows& t, int which) {
        return t.count("stok", which == 0 ? "ADI = 'LIMON A'" : "SFIYAT1TEMP = 7") == 1;
    };
    return w;
}

// The weighing station's short account card on account 501, or the new account 502 typed in; the address and
// the telephone are its fields.
SavingWindow stationAccountCardWindow() {
    SavingWindow w;
    w.name = "stationAccountCard";
    w.prepare = [](SavingWindows& t) {
        t.db.exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, ADRES1) VALUES (?, 501, 'ESKI', 'ADRES A')",
                  {company()});
    };
    w.again = [](SavingWindows& t) {
        t.db.exec("DELETE FROM firma WHERE FIRKOD IN (501, 502)");
        stationAccountCardWindow().prepare(t);
    };
    w.open = [](SavingWindows& t) { return t.open("Tcarihesap"); };
    w.store = [](SavingWindows&) {};
    const auto enterCode = [](QWidget* window, const char* code) {
        auto* field = widget<QLineEdit>(window, "Edit1");
        field->setFocus();
        replaceText(field, QString::fromLatin1(code));
        pressKey(field, Qt::Key_Return);
    };
    w.load = [enterCode](SavingWindows&, QWidget* window) {
        enterCode(window, "501");
        ASSERT_EQ(widget<QLineEdit>(window, "FIRMAADI")->text(), "ESKI");
    };
    w.begin = [enterCode](SavingWindows&, QWidget* window) {
        enterCode(window, "502");
        replaceText(widget<QLineEdit>(window, "FIRMAADI"), "YENI");
        replaceText(widget<QLineEdit>(window, "ADRES1"), "A KAYDETTI");
    };
    w.edit = [](SavingWindows&, QWidget* window, int which) {
        replaceText(widget<QLineEdit>(window, which == 0 ? "ADRES1" : "TELEFON1"),
                    which == 0 ? "A KAYDETTI" : "555");
    };
    w.keys = [](QWidget* window) { return widget<QLineEdit>(window, "FIRMAADI"); };
    w.answerSave = [](SavingWindows&) {};
    w.stored = [](SavingWindows& t) {
        return t.rows("SELECT FIRKOD, FIRMAADI, ADRES1, TELEFON1, SURUM FROM firma ORDER BY FIRKOD");
    };
    w.times = [](SavingWindows& t) { return t.count("firma", "ADRES1 = 'A KAYDETTI'"); };
    w.carries = [](SavingWindows& t, int which) {
        return t.count("firma", which == 0 ? "ADRES1 = 'A KAYDETTI'" : "TELEFON1 = '555'") == 1;
    };
    return w;
}

// The weighing station's short stock card on item 77, or the new item 78 typed in; its name is the field
// (two names for the two changes).
SavingWindow stationStockCardWindow() {
    SavingWindow w;
    w.name = "stationStockCard";
    w.prepare = [](SavingWindows& t) {
        t.db.exec("INSERT INTO stok (SIRKOD, KODU, ADI, BARKODU, OZELKODU) VALUES (?, '77', 'ESKI', 77, 77)",
                  {company()});
    };
    w.again = [](SavingWindows& t) {
        testing::clearTables({"stok"});
        stationStockCardWindow().prepare(t);
    };
    w.open = [](SavingWindows& t) { return t.open("Tstokf"); };
    w.store = [](SavingWindows&) {};
    const auto enterCode = [](QWidget* window, const char* code) {
        auto* field = widget<QLineEdit>(window, "Edit1");
        field->setFocus();
        replaceText(field, QString::fromLatin1(code));
        pressKey(field, Qt::Key_Return);
    };
    w.load = [enterCode](SavingWindows&, QWidget* window) {
        enterCode(window, "77");
        ASSERT_EQ(widget<QLineEdit>(window, "ADI")->text(), "ESKI");
    };
    w.begin = [enterCode](SavingWindows&, QWidget* window) {
        enterCode(window, "78");
        replaceText(widget<QLineEdit>(window, "ADI"), "A KAYDETTI");
    };
    w.edit = [](SavingWindows&, QWidget* window, int which) {
        replaceText(widget<QLineEdit>(window, "ADI"), which == 0 ? "A KAYDETTI" : "B KAYDETTI");
    };
    w.keys = [](QWidget* window) { return widget<QLineEdit>(window, "ADI"); };
    w.answerSave = [](SavingWindows&) {};
    w.stored = [](SavingWindows& t) {
        return t.rows("SELECT KODU, ADI, BARKODU, SURUM FROM stok ORDER BY KODU");
    };
    w.times = [](SavingWindows& t) { return t.count("stok", "ADI LIKE '%KAYDETTI'"); };
    w.carries = [](SavingWindows& t, int which) {
        return t.count("stok", which == 0 ? "ADI = 'A KAYDETTI'" : "ADI = 'B KAYDETTI'") == 1;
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
    EXPECT_EQ(run.prompter.messageTexts().last(), w.secondRefusal()) << shown().toStdString();
    EXPECT_EQ(w.stored(*this), afterA);
    w.refusedShows(*this, b);
    EXPECT_TRUE(w.carries(*this, 0));
    EXPECT_FALSE(w.carries(*this, 1));
    EXPECT_EQ(w.times(*this), 1);
}

// The first save's commit is cut; the second F2 stores the record once, or the close leaves it stored once,
// asking nothing: "Kayıt yapılmış." exactly when the first commit landed, never that another window changed
// it.
TEST_P(SavingWindows, aSaveWhoseCommitWasCutIsStoredOnceWhenSavedAgainOrClosed) {
    const SavingWindow& w = GetParam();
    for (const testing::CutCommit& c : testing::cutCommits()) {
        SCOPED_TRACE(c.what);
        QPointer<QWidget> window = w.open(*this);
        w.begin(*this, window);
        w.answerSave(*this);
        ASSERT_TRUE(saveInDoubt(window, c));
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
        w.again(*this);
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
    ASSERT_TRUE(saveInDoubt(window, lost));
    w.edit(*this, window, 1);
    run.prompter.clearRecorded();
    save(window);
    EXPECT_EQ(w.times(*this), 1) << w.stored(*this);
    EXPECT_TRUE(w.carries(*this, 1)) << w.stored(*this);
    EXPECT_TRUE(run.prompter.messageTexts().contains(db::savedAlreadyMessage())) << shown().toStdString();
    EXPECT_FALSE(shown().contains(u("başka bir pencereden"))) << shown().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, SavingWindows,
                         ::testing::Values(cashTransactionWindow(), quickCollectionWindow(),
                                           chequeCollectionWindow(), noteCollectionWindow(),
                                           weighbridgeApprovalWindow(), quickAccountsUpperWindow(),
                                           quickAccountsLowerWindow(), tillQuickCardWindow(),
                                           stationAccountCardWindow(), stationStockCardWindow()),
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
