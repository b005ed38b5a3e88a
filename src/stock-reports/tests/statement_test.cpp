// The item and warehouse statements: the rows from lines, against the database, and their windows.
#include "stock-reports/statement.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "report/preview_window.h"
#include "report_form/report_form.h"
#include "stock-reports/statement_forms.h"
#include "stock-reports/stock_reports_forms.h"
#include "testing/program_home.h"
#include "testing/query_plan.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::stock_reports {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::widget;

// The context and the inserted rows both take the company from here. If they differed, the windows
// would find none of the seeded lines.
QString statementCompany() {
    return QString::fromUtf8(zitra::testing::kCompany);
}

// The first listed day. Lines before it go into the carried-forward row, which itself bears this
// date.
const QDate kStart(2025, 3, 1);
const StatementSubject kItem{StatementSubject::Kind::Item, "MN"};

// The invoice has thirteen digits so that the cut of the document number to ten shows. An entry
// warehouse of 0 stands for a line that is no transfer.
StatementLine line(const QDate& date, int type, double quantity, double warehouse = 1,
                   double entryWarehouse = 0) {
    StatementLine l;
    l.date = date;
    l.type = type;
    l.quantity = quantity;
    l.invoice = 1234567890123.0;
    l.slip = 7;
    l.warehouse = warehouse;
    l.entryWarehouse = entryWarehouse;
    return l;
}

// The shown columns of one row: caption, in, out, balance and side.
std::tuple<QString, QVariant, QVariant, double, QString> shown(const QVariantMap& row) {
    // In and out stay QVariant so that an empty cell can be told from a zero; as doubles both
    // would read 0.
    return {row["ISLEMTURU"].toString(), row["BORC"], row["ALACAK"], row["BAKIYE"].toDouble(),
            row["DURUM"].toString()};
}

TEST(BuildStatement, aCarriedForwardRowThenEachLineWithItsRunningBalance) {
    const StatementResult statement =
        buildStatement({line({}, 10, 100), line({}, 20, 40), line({}, 233, 500)},
                       {line(QDate(2025, 3, 5), 224, 2.6), line(QDate(2025, 3, 5), 233, 9),
                        line(QDate(2025, 3, 6), 225, 70), line(QDate(2025, 3, 7), 999, 3)},
                       kItem, kStart);
    // One carried-forward row and four lines. The loop below indexes expected by this count, so a
    // different size has to stop the test.
    ASSERT_EQ(statement.rows.size(), 5u);
    // The balance is shown without sign and the side tells its direction: 62.6 - 70 is -7.4, shown
    // as 7.4 on side A, while a positive balance stands on side B.
    const std::tuple<QString, QVariant, QVariant, double, QString> expected[] = {
        {"DEVREDEN DURUM", 100.0, 40.0, 60, "B"}, {"Stok Giriş Fişi", 2.6, QVariant(), 62.6, "B"},
        {"", QVariant(), QVariant(), 62.6, "B"},  {"Stok Çıkış Fişi", QVariant(), 70.0, 7.4, "A"},
        {"", QVariant(), QVariant(), 7.4, "A"},
    };
    for (size_t i = 0; i < statement.rows.size(); ++i) {
        const auto [caption, in, out, balance, side] = shown(statement.rows[i]);
        const auto& [wantCaption, wantIn, wantOut, wantBalance, wantSide] = expected[i];
        EXPECT_EQ(caption, wantCaption) << i;
        EXPECT_EQ(in, wantIn) << i;
        EXPECT_EQ(out, wantOut) << i;
        // Sums such as 60 + 2.6 - 70 are not exact in binary, hence a comparison that allows for
        // rounding.
        EXPECT_DOUBLE_EQ(balance, wantBalance) << i;
        EXPECT_EQ(side, wantSide) << i;
    }
    EXPECT_EQ(statement.rows[0]["TARIH"].toDate(), kStart);
    EXPECT_EQ(statement.rows[1]["BELGENO"].toString(), "1234567890");  // cut to ten characters
    // A transfer on an item statement has no caption and no quantities but keeps its document
    // number.
    EXPECT_EQ(statement.rows[2]["BELGENO"].toString(), "1234567890");
    // The mark is 1 on the outgoing line and 0 on the incoming one.
    EXPECT_EQ(statement.rows[3]["ISARET"].toDouble(), 1);
    EXPECT_EQ(statement.rows[1]["ISARET"].toDouble(), 0);
    EXPECT_EQ(statement.rows[1]["TURU"].toString(), "224");
    // The line was given slip 7, yet the transfer's row leaves the slip number empty.
    EXPECT_TRUE(statement.rows[2]["FISNO"].isNull());
    ASSERT_EQ(statement.totals.size(), 2u);
    EXPECT_EQ(statement.totals[0]["DOVIZCINSI"].toString(), "TOPLAMLAR");
    // The totals include the carried-forward row: 100 + 2.6 in, 40 + 70 out, and a difference of
    // -7.4 shown as 7.4 on side A.
    EXPECT_DOUBLE_EQ(statement.totals[0]["BORC"].toDouble(), 102.6);
    EXPECT_DOUBLE_EQ(statement.totals[0]["ALACAK"].toDouble(), 110);
    EXPECT_DOUBLE_EQ(statement.totals[0]["BAKIYE"].toDouble(), 7.4);
    EXPECT_EQ(statement.totals[0]["DURUM"].toString(), "A");
    // A second totals row follows, with no caption and zero amounts; its side is a dash, as
    // neither direction prevails.
    EXPECT_EQ(statement.totals[1]["DOVIZCINSI"].toString(), "");
    EXPECT_EQ(statement.totals[1]["BORC"].toDouble(), 0);
    EXPECT_EQ(statement.totals[1]["DURUM"].toString(), "-");
}

// The same three lines are seen from both ends of one transfer. Warehouse 1 takes in 100 and sends
// out 30, leaving 70; warehouse 2 receives those 30 and 5 of its own, making 35.
TEST(BuildStatement, aWarehouseCountsTransfersOutOfItAndIntoIt) {
    const StatementSubject one{StatementSubject::Kind::Warehouse, "1"};
    const StatementSubject two{StatementSubject::Kind::Warehouse, "2"};
    const std::vector<StatementLine> lines{line(kStart, 10, 100, 1), line(kStart, 233, 30, 1, 2),
                                           line(kStart, 15, 5, 2)};
    const struct {
        StatementSubject subject;
        double balance;
        QStringList captions;
    } cases[] = {
        {one, 70, {"DEVREDEN DURUM", "Alış Faturası", "Ambar Transfer /Sevkiyat", ""}},
        {two, 35, {"DEVREDEN DURUM", "", "Ambar Transfer /Sevkiyat", "Devir Giriş-Manuel"}},
    };
    for (const auto& c : cases) {
        // Lines that do not touch the warehouse are swapped for blank ones before the call, so the
        // expected captions keep three places after the carried-forward row. A transfer is kept
        // when either of its two warehouses matches.
        std::vector<StatementLine> booked;
        for (const StatementLine& l : lines)
            if (l.warehouse == c.subject.code.toDouble() ||
                (l.type == 233 && l.entryWarehouse == c.subject.code.toDouble()))
                booked.push_back(l);
            else
                booked.push_back(
                    line(kStart, 0, 0));  // a line of no kind keeps its place and changes nothing
        // No carried lines are passed, yet the carried-forward row still stands first, with zeros.
        const StatementResult statement = buildStatement({}, booked, c.subject, kStart);
        QStringList captions;
        for (const QVariantMap& row : statement.rows) captions << row["ISLEMTURU"].toString();
        EXPECT_EQ(captions, c.captions) << c.subject.code.toStdString();
        // For warehouse 1 the last row is a blank one, so this also checks that such a row repeats
        // the running balance of 70.
        EXPECT_DOUBLE_EQ(statement.rows.back()["BAKIYE"].toDouble(), c.balance);
        EXPECT_EQ(statement.rows.back()["DURUM"].toString(), "B");
    }
    // The item statement keeps a transfer without quantity.
    const StatementResult item = buildStatement({}, {line(kStart, 233, 30, 1, 2)}, kItem, kStart);
    // Row 0 is the carried-forward one, so the transfer is row 1. Its quantity of 30 appears on
    // neither side, and the zero balance gives the dash.
    EXPECT_TRUE(item.rows[1]["ALACAK"].isNull());
    EXPECT_EQ(item.rows[1]["DURUM"].toString(), "-");
}

// ---- against the database, and the windows ----

class StatementTest : public ::testing::Test {
  protected:
    // Points the program at a temporary home holding just the two print templates, then fixes
    // company, date and data. A failed copy is fatal here, and the test body is then skipped.
    void SetUp() override {
        qputenv("ZITRA_HOME", home.path().toUtf8());
        QDir(home.path()).mkpath("WRAPOR");
        for (const char* name : {"stokekstresi.prt", "depoekstresi.prt"})
            ASSERT_TRUE(QFile::copy(zitra::testing::sourceDir() + "/share/WRAPOR/" + name,
                                    QDir(home.path()).filePath(QStringLiteral("WRAPOR/") + name)));
        run.context.setDatabase(&db);
        // The windows take the company from the context, so it has to match the one the rows are
        // inserted with.
        run.context.sirketBilgileri().SIRKOD = statementCompany();
        run.context.sirketBilgileri().CompanyName = zitra::testing::kCompanyName;
        // The windows' default dates follow this clock. It is also the last day of the ranges used
        // below, so lines of 11 March fall outside.
        run.clock.setToday(QDate(2025, 3, 10));
        // The tests write to one shared database, so each starts by removing what earlier ones
        // left.
        zitra::testing::clearTables({"stok", "stkdet", "ambar"});
        db.exec("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM) VALUES (?, 'MN', 'MANDALİNA', 'KG')",
                {statementCompany()});
        // Warehouse 1 gets no name on purpose or otherwise needed by the tests: its statement is
        // listed all the same, and the name look-up is tried with 2.
        db.exec("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES (?, 2, 'SOĞUK HAVA')", {statementCompany()});
        // open() asks for a form by its class name, so the classes have to be registered first.
        registerStockReportsForms(run.context.forms());
    }
    // The window goes first, while the context and the temporary home it was opened with still
    // exist; members are destroyed after TearDown. Deleting a null pointer does nothing, so tests
    // that open no window need no check.
    void TearDown() override {
        delete form.data();
        zitra::testing::restoreProgramHome();
    }
    // The defaults describe a material line of item MN in warehouse 1; tests override just what
    // they are about. The text columns hold fixed values that the item statement is checked
    // against.
    void insert(const QDate& date, int type, double quantity, double warehouse = 1, double entryWarehouse = 0,
                const char* tip = "Malzeme", const char* code = "MN") {
        // A braced list is evaluated left to right, so 500 + number sees the counter already
        // raised: the first line is slip 1 with invoice 501. The rising slip number keeps lines
        // apart although SIRA stays 1.
        db.exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, TIP, MIKTAR, FATNO, "
            "DEPOKODU, GIRISDEPOKODU, FIRMAADI, ACIKLAMA) VALUES (?, ?, ?, 1, ?, ?, 'MANDALİNA', ?, ?, ?, ?, "
            "?, "
            "'ALFA', 'not')",
            {statementCompany(), type, ++number, date, code, tip, quantity, 500 + number, warehouse,
             entryWarehouse});
    }
    // The request is what a caller hands over, such as a card with KODU and ADI. Left empty, the
    // window opens with no item chosen.
    report_form::ReportForm* open(const char* className, const std::any& request = {}) {
        form = qobject_cast<report_form::ReportForm*>(
            run.context.forms().open(QString::fromLatin1(className), request));
        EXPECT_TRUE(form);
        form->show();
        return form;
    }

    QTemporaryDir home;
    zitra::testing::TestContext run;
    // This refers to the shared database, so a statement hook set on it lasts beyond the test
    // unless it is removed.
    db::Database& db = zitra::testing::testDatabase();
    // Turns null by itself when the window is destroyed, so TearDown cannot delete it twice.
    QPointer<report_form::ReportForm> form;
    int number = 0;
};

// The carried window starts on 1 January five years before the start's year: for March 2025 that
// is 1 January 2020, inclusive. The line of that day counts and the one a day older does not,
// giving 100 + 1 in and 40 out.
TEST_F(StatementTest, theItemStatementCarriesFiveYearsForwardAndReadsOnlyMaterialLines) {
    insert(QDate(2025, 2, 15), 10, 100);
    insert(QDate(2025, 2, 15), 20, 40);
    insert(QDate(2019, 12, 31), 10, 1000);  // before the five-year window
    insert(QDate(2020, 1, 1), 10, 1);
    // Right item and right date, but its TIP is not Malzeme, so it must not appear; counted, it
    // would take 0.5 from the balance.
    insert(kStart, 225, 0.5, 1, 0, "Hizmet");
    insert(kStart, 224, 2.6);
    insert(QDate(2025, 3, 11), 224, 50);  // after the range
    insert(kStart, 224, 9, 1, 0, "Malzeme", "XX");
    const StatementResult statement =
        stockStatement(db, statementCompany(), kItem, kStart, QDate(2025, 3, 10));
    // The carried-forward row and the 2.6 of 1 March. The balance then runs 101 - 40 + 2.6 = 63.6.
    ASSERT_EQ(statement.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(statement.rows[0]["BORC"].toDouble(), 101);
    EXPECT_DOUBLE_EQ(statement.rows[0]["ALACAK"].toDouble(), 40);
    EXPECT_DOUBLE_EQ(statement.rows[1]["BAKIYE"].toDouble(), 63.6);
    EXPECT_EQ(statement.rows[1]["FIRMA"].toString(), "ALFA");
    EXPECT_EQ(statement.rows[1]["ACIKLAMA"].toString(), "not");

    // An end before the start: only the carried-forward row.
    EXPECT_EQ(stockStatement(db, statementCompany(), kItem, kStart, QDate(2025, 2, 1)).rows.size(), 1u);
}

TEST_F(StatementTest, bothStatementsReadByAnIndexThatFits) {
    // 6000 lines over 400 codes give K7 fifteen. The dates run from 1 January 2020 to 14 March
    // 2025, and ten days of March hold 30 lines, few enough for an index to pay off. The seq_
    // table is MariaDB's sequence engine.
    db.exec(
        "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, TIP, MIKTAR, DEPOKODU) "
        "SELECT ?, 10, seq, 1, DATE_ADD('2020-01-01', INTERVAL seq MOD 1900 DAY), CONCAT('K', seq MOD 400), "
        "'Malzeme', 1, seq MOD 7 FROM seq_1_to_6000",
        {statementCompany()});
    // Refreshes the statistics after the bulk insert, since the optimizer picks its index by them.
    db.exec("ANALYZE TABLE stkdet");
    // The carried-forward window of a warehouse spans five years, most of the table: a scan is the right
    // plan there. The listed range and both reads of one item go by an index.
    const struct {
        // The carried list names the indexes accepted for the first read, either of which will do;
        // an empty list leaves that read unchecked. The range read must use exactly the one named.
        StatementSubject subject;
        QStringList carried;
        QString range;
    } cases[] = {{{StatementSubject::Kind::Item, "K7"},
                  {"stkdet:ix_stkdet_sirkod_malkodu", "stkdet:ix_stkdet_sirkod_malkodu_fistar"},
                  "stkdet:ix_stkdet_sirkod_malkodu_fistar"},
                 {{StatementSubject::Kind::Warehouse, "3"}, {}, "stkdet:ix_stkdet_sirkod_fistar"}};
    for (const auto& c : cases) {
        const auto ran = zitra::testing::statementsRun(db, [&] {
            stockStatement(db, statementCompany(), c.subject, QDate(2025, 3, 1), QDate(2025, 3, 10));
        });
        // The carried-forward read runs first and the listed range second; the indexing below
        // depends on both the count and this order.
        ASSERT_EQ(ran.size(), 2u);
        if (!c.carried.isEmpty()) {
            // When no index was used value(0) gives an empty string, which is not in the list, so
            // a table scan fails the check.
            EXPECT_TRUE(c.carried.contains(zitra::testing::indexesRead(db, ran[0]).value(0)))
                << zitra::testing::indexesRead(db, ran[0]).join(",").toStdString();
        }
        EXPECT_EQ(zitra::testing::indexesRead(db, ran[1]), QStringList{c.range})
            << zitra::testing::indexesRead(db, ran[1]).join(",").toStdString();
    }
}

TEST_F(StatementTest, aStockListOpensTheItemStatementOnItsCardAndNothingIsListedUntilAsked) {
    insert(QDate(2025, 2, 15), 10, 100);
    insert(QDate(2025, 3, 5), 225, 30);
    // The card fills both code and name, so no look-up by Enter is needed before listing.
    open(kItemStatementClass, std::any(QVariantMap{{"KODU", "MN"}, {"ADI", "MANDALİNA"}}));
    EXPECT_EQ(form->windowTitle(), "Stok Ekstresi");
    EXPECT_EQ(widget<QLineEdit>(form, "code")->text(), "MN");
    EXPECT_EQ(widget<QLineEdit>(form, "codeName")->text(), "MANDALİNA");
    // The item statement opens with a start years back, unlike the warehouse one, which starts
    // today.
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "fromDate")->date(), QDate(2009, 1, 1));
    EXPECT_EQ(shownRowCount(form->grid()), 0);
    click(form, "Yazdir");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Ekranda Yazdırılacak Bilgi Yok"});
    // With the default start the February line would be listed as a row of its own. Moved to 1
    // March, its 100 is carried forward and the 30 going out leaves 70.
    widget<zitra::ui::DateBox>(form, "fromDate")->setDate(kStart);
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 2);
    EXPECT_EQ(shownText(form->grid(), 0, 3), "DEVREDEN DURUM");
    EXPECT_EQ(shownText(form->grid(), 0, 5), "100");
    EXPECT_EQ(shownText(form->grid(), 1, 3), "Stok Çıkış Fişi");
    EXPECT_EQ(shownText(form->grid(), 1, 6), "30");
    EXPECT_EQ(shownText(form->grid(), 1, 7), "70");
    // The second row is the blank one that buildStatement adds after the totals.
    ASSERT_EQ(shownRowCount(form->totalsGrid()), 2);
    EXPECT_EQ(shownText(form->totalsGrid(), 0, 0), "TOPLAMLAR");
    EXPECT_EQ(shownText(form->totalsGrid(), 0, 3), "70");
    EXPECT_EQ(form->summary()["CARIHESAPADI"].toString(), "MANDALİNA");
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());
}

TEST_F(StatementTest, anEmptyCodeIsRefusedAndWhatWasListedStays) {
    open(kItemStatementClass);
    auto* code = widget<QLineEdit>(form, "code");
    code->setText("mn");
    code->setFocus();
    pressKey(code, Qt::Key_Return);  // no such spelling on file: nothing changes
    EXPECT_EQ(widget<QLineEdit>(form, "codeName")->text(), "");
    code->setText("MN");
    pressKey(code, Qt::Key_Return);
    EXPECT_EQ(widget<QLineEdit>(form, "codeName")->text(), "MANDALİNA");
    // The item has no lines at all, and listing still gives one row instead of a message.
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 1);  // the carried-forward row of zeros
    EXPECT_EQ(shownText(form->grid(), 0, 3), "DEVREDEN DURUM");
    // The refusal must come before the grid is touched, so the row listed above is still there
    // afterwards.
    code->clear();
    click(form, "Listele");
    // A single message in the whole test: the code that was not found earlier stayed silent.
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Cari Kodunu Boş Geçemezsiniz!!!"});
    EXPECT_EQ(shownRowCount(form->grid()), 1);
}

// The server gone: Enter in the code shows the connection message once. The Enter that answers the box is let
// go at once over the code, which did not take that press: it looks nothing up again (it once stood box after
// box until Esc). Once the server is back the field looks the code up.
TEST_F(StatementTest, aLookUpThatFailsIsToldOnceWhenItsBoxIsAnsweredWithEnter) {
    // Has to be set before the failing look-up, so that its message stands as a real box and takes
    // the Enter itself.
    run.prompter.showBoxesModally();
    open(kItemStatementClass);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // Stands in for the lost server by failing statements that read from stok; others still run.
    db.setStatementHook([](const QString& sql, const QVariantList&) {
        if (sql.contains(QLatin1String("FROM stok ")))
            throw db::DbError::fromServer(QStringLiteral("Lost connection to server during query"),
                                          QStringLiteral("2013"), sql);
    });
    // Takes the hook off even when an ASSERT leaves the test early; otherwise later tests on the
    // shared database would fail too.
    const auto hookGone = qScopeGuard([this] { db.setStatementHook({}); });
    auto* code = widget<QLineEdit>(form, "code");
    code->setFocus();
    QTest::keyClicks(code, "MN");
    pressKey(code, Qt::Key_Return);
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(run.prompter.messages().size(), 1);
    EXPECT_TRUE(run.prompter.messages().front().text.startsWith("Veritabanı sunucusuyla bağlantı koptu"));
    EXPECT_TRUE(run.prompter.stackedBoxes().isEmpty());
    EXPECT_EQ(widget<QLineEdit>(form, "codeName")->text(), "");

    db.setStatementHook({});
    // The focus is put back first, as the box had taken it; the same text is then looked up anew.
    code->setFocus();
    pressKey(code, Qt::Key_Return);
    EXPECT_EQ(widget<QLineEdit>(form, "codeName")->text(), "MANDALİNA");
    // The count is still the one from the failure, so the successful look-up added no message.
    EXPECT_EQ(run.prompter.messages().size(), 1);
}

// Warehouse 1 shows the carried-forward row, 100 in and 30 out, ending at 70 in three rows.
// Warehouse 2 shows the carried-forward row and the 30 coming in, ending at 30 in two.
TEST_F(StatementTest, theWarehouseStatementMovesStockOutOfOneWarehouseIntoTheOther) {
    const QDate today(2025, 3, 10);
    insert(today, 10, 100, 1);
    insert(today, 233, 30, 1, 2);
    open(kWarehouseStatementClass);
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "fromDate")->date(), today);
    const struct {
        const char* code;
        const char* balance;
        int rows;
    } cases[] = {{"1", "70", 3}, {"2", "30", 2}};
    for (const auto& c : cases) {
        widget<QLineEdit>(form, "code")->setText(c.code);
        click(form, "Listele");
        ASSERT_EQ(shownRowCount(form->grid()), c.rows) << c.code;
        EXPECT_EQ(shownText(form->grid(), c.rows - 1, 3), "Ambar Transfer /Sevkiyat");
        // A warehouse holds many items, so each line names its item here, and the balance sits one
        // column further right than on the item statement.
        EXPECT_EQ(shownText(form->grid(), c.rows - 1, 5), "MANDALİNA");
        EXPECT_EQ(shownText(form->grid(), c.rows - 1, 8), c.balance) << c.code;
    }
    EXPECT_EQ(form->rows().back()["DURUM"].toString(), "B");
    // Warehouse codes are whole numbers, so this is refused before anything is read, and the two
    // rows of warehouse 2 stay.
    widget<QLineEdit>(form, "code")->setText("1,5");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"'1,5' geçerli bir tam sayı değil"});
    EXPECT_EQ(shownRowCount(form->grid()), 2);  // the listing before stays
    widget<QLineEdit>(form, "code")->setText("2");
    auto* code = widget<QLineEdit>(form, "code");
    code->setFocus();
    // Enter fetches the name from ambar; listing alone did not need it.
    pressKey(code, Qt::Key_Return);
    EXPECT_EQ(widget<QLineEdit>(form, "codeName")->text(), "SOĞUK HAVA");
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());
}

}  // namespace
}  // namespace zitra::stock_reports
