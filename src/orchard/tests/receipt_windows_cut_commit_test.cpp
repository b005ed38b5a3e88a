// The receipt windows over weighbridge slips after a save whose commit was cut, driven as a user drives them:
// the answer lost or the commit never sent, then F2 again (with a field changed in between or not), or the
// window closed. The receipt is stored once under its number, with what the window holds at its last save,
// and its slip is never refused as another receipt's; the user is told "Kayıt yapılmış." exactly when the
// first commit landed, and never that another window changed the receipt.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>

#include "contract_test_support.h"
#include "orchard/orchard_forms.h"
#include "orchard/producer_receipt_form.h"
#include "orchard/producer_receipts.h"
#include "orchard/producer_register_form.h"
#include "orchard/transport_receipt_form.h"
#include "session/open_requests.h"
#include "testing/cut_commit.h"
#include "testing/dropping_relay.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::orchard {

using test::company;
using test::database;

namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::shownRowCount;
using zitra::testing::widget;

class ReceiptWindows;

// One receipt window of the table.
struct ReceiptWindow {
    const char* name;
    // The stored receipt the window loads, or nothing for a new one.
    std::function<void(ReceiptWindows&)> store;
    // Opens the window as the user does and loads the stored receipt, or fills a new one from the slip.
    std::function<QWidget*(ReceiptWindows&)> open;
    // The field changed, where F2 is pressed: what the stored receipt holds in it, what the first F2
    // saves and what is typed after the cut.
    const char* field;
    const char* stored;
    const char* first;
    const char* second;
    // What is stored of the company's receipts: "number:field:slip" each, in number order.
    const char* storedSql;
};

void PrintTo(const ReceiptWindow& window, std::ostream* out) {
    *out << window.name;
}

class ReceiptWindows : public ::testing::TestWithParam<ReceiptWindow> {
  public:
    void SetUp() override {
        run.context.setDatabase(relayed.get());
        auto& login = run.context.sirketBilgileri();
        login.SIRKOD = company();
        login.UserName = QStringLiteral("Yönetici");
        login.UserCode = QStringLiteral("1");
        run.clock.setToday(QDate(2026, 12, 17));
        registerOrchardForms(run.context.forms());
    }
    void TearDown() override {
        for (const QPointer<QWidget>& shown : windows) delete shown.data();
    }

    // The company's region, transport account and one weighbridge entry slip (57) not yet receipted.
    void storeSlip() {
        zitra::testing::clearTables(
            {"nakliye", "mustahsilmakbuzu", "kantargiris", "carihareket", "bolgetanimi", "firma"});
        database().exec(
            "INSERT INTO bolgetanimi (IDNO, SIRKOD, BOLGEADI, NAKLIYE) VALUES (4, ?, 'KOZAN', 300)",
            {company()});
        database().exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 100, 'NAKLİYECİ')",
                        {company()});
        database().exec(
            "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, GIRISTARIHI, CIKISTARIHI, PLAKA, MALKODU, "
            "MALADI, BOLGEKODU, BOLGEADI, NET, FIRESIZ, FIYAT) VALUES (?, 10, 57, '2026-12-01', "
            "'2026-12-01', "
            "'01 ABC 01', 'LMN', 'LİMON', 4, 'KOZAN', 1250, 1200, 1.25)",
            {company()});
    }

    QWidget* open(const char* className, const std::any& request = {}) {
        QWidget* window = run.context.forms().open(QString::fromLatin1(className), request);
        EXPECT_NE(window, nullptr);
        windows.emplace_back(window);
        window->show();
        activate(window);
        return window;
    }
    static void activate(QWidget* window) {
        QApplication::setActiveWindow(window);
        (void)QTest::qWaitForWindowActive(window);
    }
    static QLineEdit* field(QWidget* window, const char* name) { return widget<QLineEdit>(window, name); }

    // The grid's first row clicked, then double-clicked.
    static void doubleClickFirstRow(QTableView* grid) {
        ASSERT_GE(shownRowCount(grid), 1);
        const QPoint centre = grid->visualRect(grid->model()->index(0, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    }

    QString stored() {
        QStringList rows;
        for (const QVariantMap& row : database().rows(QString::fromLatin1(GetParam().storedSql), {company()}))
            rows << row.value(QStringLiteral("k")).toString() + u':' +
                        row.value(QStringLiteral("n")).toString() + u':' +
                        row.value(QStringLiteral("s")).toString();
        return rows.join(u',');
    }
    // The transport receipts' credits to the carrier: one per stored receipt.
    int credits() {
        return database().scalar("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = '402'").toInt();
    }

    QLineEdit* changedField(QWidget* window) const { return field(window, GetParam().field); }

    // Declared before the context that holds it, so that it outlives the windows.
    zitra::testing::DroppingRelay relay{zitra::testing::privateServer().port};
    std::unique_ptr<db::Database> relayed = zitra::testing::connectThrough(relay);
    zitra::testing::TestContext run;
    std::vector<QPointer<QWidget>> windows;
};

const char* const kProducerReceipts =
    "SELECT MAKNO AS k, MIKTAR AS n, GIRISKODU AS s FROM mustahsilmakbuzu WHERE SIRKOD = ? ORDER BY MAKNO";
const char* const kTransportReceipts =
    "SELECT FISNO AS k, IRSALIYENO AS n, GIRISKODU AS s FROM nakliye WHERE SIRKOD = ? ORDER BY FISNO";

// A new producer receipt: the slip taken by a double-click, the producer picked by F11.
QWidget* openNewProducerReceipt(ReceiptWindows& t) {
    QWidget* window = t.open(kProducerReceiptClass);
    EXPECT_EQ(ReceiptWindows::field(window, "MAKNO")->text(), QStringLiteral("1"));
    ReceiptWindows::doubleClickFirstRow(widget<QTableView>(window, "slipGrid"));
    EXPECT_EQ(ReceiptWindows::field(window, "TUTARI")->text(), QStringLiteral("1.562,50"));
    t.run.pickers.expectPick(QString::fromLatin1(kProducerPickListClass),
                             QVariantMap{{"TCNO", 12345678901.0}, {"ADISOYADI", QStringLiteral("ALİ VELİ")}});
    QLineEdit* name = ReceiptWindows::field(window, "ADISOYADI");
    name->setFocus();
    pressKey(name, Qt::Key_F11);
    EXPECT_EQ(name->text(), QStringLiteral("ALİ VELİ"));
    return window;
}

void storeProducerReceipt(ReceiptWindows& t) {
    QVariantMap receipt = newProducerReceipt(company(), QStringLiteral("Yönetici"), 1);
    receipt.insert("ADISOYADI", QStringLiteral("ALİ VELİ"));
    receipt.insert("GIRISKODU", 57.0);
    receipt.insert("MIKTAR", 1250.0);
    receipt.insert("FIYATI", 1.25);
    ASSERT_FALSE(saveProducerReceipt(database(), company(), QStringLiteral("Yönetici"), receipt, {1, false})
                     .refusal.has_value());
    (void)t;
}

QWidget* storedProducerReceipt(ReceiptWindows& t) {
    session::UGMustahsil_ request;
    request.OpenExisting = true;
    request.FISNO = 1;
    QWidget* window = t.open(kProducerReceiptClass, request);
    EXPECT_EQ(ReceiptWindows::field(window, "MIKTAR")->text(), QStringLiteral("1.250,00"));
    return window;
}

// A new transport receipt: the slip taken by its button, the carrier picked by F11.
QWidget* openNewTransportReceipt(ReceiptWindows& t) {
    QWidget* window = t.open(kTransportReceiptClass);
    EXPECT_EQ(ReceiptWindows::field(window, "FISNO")->text(), QStringLiteral("1"));
    auto* slips = widget<QTableView>(window, "slipGrid");
    EXPECT_EQ(shownRowCount(slips), 1);
    QTest::mouseClick(slips->viewport(), Qt::LeftButton, {},
                      slips->visualRect(slips->model()->index(0, 0)).center());
    click(window, "takeSlip");
    EXPECT_EQ(ReceiptWindows::field(window, "TOPLAMNAKLIYE")->text(), QStringLiteral("300,00"));
    t.run.pickers.expectPick("Tfirmag",
                             QVariantMap{{"FIRKOD", 100}, {"FIRMAADI", "NAKLİYECİ"}, {"HESAPTURU", 2}});
    QLineEdit* account = ReceiptWindows::field(window, "FIRMAADI");
    account->setFocus();
    pressKey(account, Qt::Key_F11);
    return window;
}

// A transport receipt stored by the window itself, then loaded from its list in a fresh one.
void storeTransportReceipt(ReceiptWindows& t) {
    QWidget* window = openNewTransportReceipt(t);
    replaceText(ReceiptWindows::field(window, "IRSALIYENO"), QStringLiteral("100"));
    pressKey(ReceiptWindows::field(window, "IRSALIYENO"), Qt::Key_F2);
    EXPECT_TRUE(t.run.prompter.messageTexts().isEmpty())
        << t.run.prompter.messageTexts().join(u'|').toStdString();
    delete window;
    t.windows.clear();
}

QWidget* storedTransportReceipt(ReceiptWindows& t) {
    QWidget* window = t.open(kTransportReceiptClass);
    ReceiptWindows::doubleClickFirstRow(widget<QTableView>(window, "receiptGrid"));
    EXPECT_EQ(ReceiptWindows::field(window, "IRSALIYENO")->text(), QStringLiteral("100"));
    return window;
}

const std::vector<ReceiptWindow>& receiptWindows() {
    static const std::vector<ReceiptWindow> all{
        {"newProducerReceipt", {}, openNewProducerReceipt, "MIKTAR", "", "1300", "1400", kProducerReceipts},
        {"storedProducerReceipt", storeProducerReceipt, storedProducerReceipt, "MIKTAR", "1250", "1300",
         "1400", kProducerReceipts},
        {"newTransportReceipt",
         {},
         openNewTransportReceipt,
         "IRSALIYENO",
         "",
         "101",
         "202",
         kTransportReceipts},
        {"storedTransportReceipt", storeTransportReceipt, storedTransportReceipt, "IRSALIYENO", "100", "101",
         "202", kTransportReceipts}};
    return all;
}

// The first F2 cut as the case says, then F2 again or the window closed: the receipt stored once under number
// 1 with slip 57, holding what the field held at its last save that went through (a change made after the cut
// and then closed is not saved: the window's close never saves).
TEST_P(ReceiptWindows, aReceiptWhoseCommitWasCutIsStoredOnceUnderItsNumber) {
    const ReceiptWindow& receipt = GetParam();
    const bool transport = QString::fromLatin1(receipt.storedSql).contains(QStringLiteral("nakliye"));
    for (const zitra::testing::CutCommit& c : zitra::testing::cutCommitsWithChanges()) {
        SCOPED_TRACE(c.what);
        storeSlip();
        if (receipt.store)
            receipt.store(*this);
        const auto row = [](const char* value) {
            return QStringLiteral("1:%1:57").arg(QLatin1String(value));
        };
        const QString before = receipt.store ? row(receipt.stored) : QString();
        run.prompter.clearRecorded();
        QPointer<QWidget> window = receipt.open(*this);
        ASSERT_TRUE(window);
        replaceText(changedField(window), QString::fromLatin1(receipt.first));
        ASSERT_TRUE(zitra::testing::saveInDoubt(relay, run.prompter, window, changedField(window), c));
        const QString first = row(receipt.first);
        EXPECT_EQ(stored(), c.landed() ? first : before);
        run.prompter.clearRecorded();
        if (c.changed)
            replaceText(changedField(window), QString::fromLatin1(receipt.second));
        activate(window);
        zitra::testing::saveAgain(run.prompter, window, changedField(window), c,
                                  {.closeQuestions = 0, .goesOn = true});
        EXPECT_FALSE(run.prompter.messageTexts().join(u'|').contains(QStringLiteral("Daha Önce")))
            << run.prompter.messageTexts().join(u'|').toStdString();
        const QString last = c.changed ? row(receipt.second) : first;
        const QString expected = c.thenClose ? (c.landed() ? first : before) : last;
        EXPECT_EQ(stored(), expected);
        if (transport) {
            EXPECT_EQ(credits(), expected.isEmpty() ? 0 : 1);
        }
        for (const QPointer<QWidget>& shown : windows) delete shown.data();
        windows.clear();
        run.prompter.clearRecorded();
    }
}

// "Sil" and the Delete key ("Kayıtlı Makbuzu Sil") after a save whose answer was lost delete the receipt that
// save stored: the user is told it was saved, is asked the command's question, and is never told that another
// window changed it.
TEST_P(ReceiptWindows, aReceiptDeletedAfterItsAnswerWasLostIsDeleted) {
    const ReceiptWindow& receipt = GetParam();
    struct Delete {
        const char* what;
        Qt::Key key;
        const char* question;
    };
    std::vector<Delete> deletes{{"Sil", Qt::Key_F3, "Kaydı Silmek"}};
    if (QString::fromLatin1(receipt.storedSql).contains(QStringLiteral("mustahsilmakbuzu")))
        deletes.push_back({"Kayıtlı Makbuzu Sil", Qt::Key_Delete, "Kayıtlı Makbuzu Silmek"});
    for (const Delete& d : deletes) {
        SCOPED_TRACE(d.what);
        storeSlip();
        if (receipt.store)
            receipt.store(*this);
        run.prompter.clearRecorded();
        QPointer<QWidget> window = receipt.open(*this);
        ASSERT_TRUE(window);
        replaceText(changedField(window), QString::fromLatin1(receipt.first));
        const zitra::testing::CutCommit lost{"answer lost", zitra::testing::DroppingRelay::Cut::AfterAnswer,
                                             false, false};
        ASSERT_TRUE(zitra::testing::saveInDoubt(relay, run.prompter, window, changedField(window), lost));
        ASSERT_EQ(stored(), QStringLiteral("1:%1:57").arg(QLatin1String(receipt.first)));
        run.prompter.clearRecorded();
        run.prompter.expectQuestion(QString::fromUtf8(d.question), session::Answer::Yes);
        activate(window);
        pressKey(window, d.key);
        QApplication::processEvents();
        const QString shown = run.prompter.messageTexts().join(u'|');
        EXPECT_TRUE(shown.contains(QString::fromUtf8("Kayıt yapılmış."))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QString::fromUtf8("başka bir pencereden"))) << shown.toStdString();
        EXPECT_EQ(stored(), QString());
        for (const QPointer<QWidget>& open : windows) delete open.data();
        windows.clear();
        run.prompter.clearRecorded();
    }
}

INSTANTIATE_TEST_SUITE_P(Receipts, ReceiptWindows, ::testing::ValuesIn(receiptWindows()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zitra::orchard
