// The detailed sales and purchase figures: sold (or bought) and returned per item in a chosen unit.
#include "reports/detailed_figures.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableView>

#include "db/transaction.h"
#include "report/preview_window.h"
#include "reports/item_unit_totals.h"
#include "reports/reports_forms.h"
#include "stock-reports/tests/report_window_fixture.h"

namespace zitra::reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::widget;

class DetailedFiguresTest : public stock_reports::ReportWindowTest {
  public:
    void SetUp() override {
        prepare({"WRAPOR/ayrintilisatisrakamlari.prt", "WRAPOR/ayrintilialimraporu.prt"},
                {"stok", "stkdet", "satici", "firma"});
        registerReportsForms(run.context.forms());
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, `3BIRIM`, `3BIRIMMIKTAR`) "
            "VALUES (?, 'A', 'PORTAKAL', 'ADET', 'KOLI', 12, '', 0), (?, 'T', 'TAM', 'KG', 'KASA', 20, "
            "'PALET', 0)",
            {company(), company()});
        db.exec("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, 4, 'AYŞE')", {company()});
    }
    void line(int type, const char* code, const char* unit, double quantity, double amount,
              double representative = 0, const QDate& date = kToday) {
        db.exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, MIKTAR, "
            "TUTAR, "
            "SATICIKODU) VALUES (?, ?, ?, 1, ?, ?, 'KALEM', ?, ?, ?, ?)",
            {company(), type, ++number, date, code, unit, quantity, amount, representative});
    }
    DetailedRequest request(DetailedSide side, int slot = 0) const {
        DetailedRequest r;
        r.company = company();
        r.from = kToday;
        r.to = kToday;
        r.side = side;
        r.unitSlot = slot;
        return r;
    }
};

// Many items read their cards' units in one pass over the cards between the first code and the last; a
// code without a card there still shows "Tanımsız", and a stretch holding many more cards than the listed
// items reads the items' cards alone. Each way the figures are those of every item's own card.
TEST_F(DetailedFiguresTest, manyItemsMeetTheirOwnCardsUnits) {
    for (const int spare : {0, 4000}) {
        SCOPED_TRACE(spare);
        db.exec("DELETE FROM stok WHERE SIRKOD = ? AND KODU LIKE 'M%'", {company()});
        db.exec("DELETE FROM stkdet WHERE SIRKOD = ?", {company()});
        // Cards M0001 to M1500 sell in boxes of 12 + their number's last digit; the spare cards sell nothing.
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`) SELECT ?, "
            "CONCAT('M', LPAD(seq, 4, '0')), 'KALEM', 'ADET', 'KOLI', 12 + seq MOD 10 FROM seq_1_to_1500",
            {company()});
        if (spare > 0)
            db.exec(
                "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM) SELECT ?, CONCAT('M0750-', LPAD(seq, 5, '0')), "
                "'YEDEK', 'ADET' FROM seq_1_to_" +
                    QString::number(spare),
                {company()});
        db.exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, MIKTAR, "
            "TUTAR) "
            "SELECT ?, 20, 100000 + seq, 1, ?, CONCAT('M', LPAD(seq, 4, '0')), 'KALEM', 'KOLI', 2, 10 FROM "
            "seq_1_to_1500",
            {company(), kToday});
        line(20, "M0750X", "KOLI", 3, 30);  // on no card
        const std::vector<QVariantMap> rows = detailedRows(db, request(DetailedSide::Sales));
        ASSERT_EQ(rows.size(), 1501u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const QVariantMap& row = rows[i];
            const QString code = row["KODU"].toString();
            if (code == "M0750X") {
                EXPECT_EQ(row["BIRIM"].toString(), "Tanımsız");
                EXPECT_DOUBLE_EQ(row["SATISMIKTARI"].toDouble(), 0);
                continue;
            }
            const int n = code.mid(1).toInt();
            ASSERT_EQ(row["BIRIM"].toString(), "ADET") << code.toStdString();
            ASSERT_DOUBLE_EQ(row["SATISMIKTARI"].toDouble(), 2 * (12 + n % 10)) << code.toStdString();
            ASSERT_DOUBLE_EQ(row["SATISTUTARI"].toDouble(), 10) << code.toStdString();
        }
    }
}

// A long period is read in parts at once, each over a stretch of item codes on a connection of its own:
// whatever the parts, the figures are those of the period read at once. The fixture gives codes groups of
// two units and two kinds, amounts rounded here and on the server, names that differ from line to line,
// codes that differ only in case or by a trailing blank, and codes on no card between the cards.
TEST_F(DetailedFiguresTest, aLongPeriodReadInPartsGivesTheFiguresReadAtOnce) {
    db.exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`) SELECT ?, CONCAT('M', "
        "LPAD(seq, "
        "3, '0')), 'KALEM', 'ADET', 'KOLI', 4 + seq MOD 3 FROM seq_1_to_300",
        {company()});
    db.exec(
        "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, MIKTAR, TUTAR) "
        "SELECT ?, IF(seq MOD 5 = 0, 21, 20), 5000 + seq, 1, ? - INTERVAL seq MOD 40 DAY, CONCAT('M', "
        "LPAD(1 + seq MOD 310, 3, '0')), IF(seq MOD 7 = 0, 'BİR AD', 'AD'), IF(seq MOD 2 = 0, 'KOLI', "
        "'ADET'), "
        "1 + seq MOD 4, IF(seq MOD 9 = 0, 0.00005, 2.5 * (seq MOD 3)) FROM seq_1_to_3000",
        {company(), kToday});
    for (const char* code : {"m005", "M005 ", "A", "T"})
        line(20, code, "ADET", 2, 7.25, 0, kToday.addDays(-3));
    DetailedRequest r = request(DetailedSide::Sales, 1);
    r.from = kToday.addDays(-39);
    r.readParts = 1;
    const std::vector<QVariantMap> whole = detailedRows(db, r);
    ASSERT_EQ(whole.size(), 314u);
    for (const int parts : {2, 3, 5, 8}) {
        SCOPED_TRACE(parts);
        QStringList statements;
        db.setStatementHook([&](const QString& sql, const QVariantList&) { statements << sql; });
        r.readParts = parts;
        const std::vector<QVariantMap> split = detailedRows(db, r);
        db.setStatementHook({});
        // The lines were read on the parts' own connections, none on the window's.
        EXPECT_EQ(statements.filter(QStringLiteral("LIMIT 1 OFFSET")).size(), parts - 1);
        EXPECT_TRUE(statements.filter(QStringLiteral("GROUP BY K")).isEmpty());
        ASSERT_EQ(split.size(), whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(split[i], whole[i]) << i;
    }
}

// Inside a transaction the period is read at once on its own connection, which alone sees the
// transaction's lines.
TEST_F(DetailedFiguresTest, aPeriodReadInsideATransactionSeesItsUncommittedLines) {
    // Cards enough for four parts: outside the transaction the period would be read in parts.
    db.exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM) SELECT ?, CONCAT('M', LPAD(seq, 3, '0')), 'KALEM', "
        "'ADET' FROM seq_1_to_20",
        {company()});
    line(20, "A", "KOLI", 1, 100);
    db::Transaction open(db);
    line(20, "A", "KOLI", 2, 200);
    DetailedRequest r = request(DetailedSide::Sales, 1);
    r.readParts = 4;
    const std::vector<QVariantMap> rows = detailedRows(db, r);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0]["SATISMIKTARI"].toDouble(), 3);
    EXPECT_DOUBLE_EQ(rows[0]["SATISTUTARI"].toDouble(), 300);
}

// The number ranges hold every line to its bounds, whether a range's bounds read like another's or not: a
// code below the from bound or above the to bound leaves the line out, a code without value counts as 0.
TEST_F(DetailedFiguresTest, everyNumberRangeHoldsTheLinesToItsBounds) {
    const struct {
        QVariant account, representative, mainGroup, detailGroup, supplier;
    } lines[] = {
        {0.0, 0.0, 0.0, 0.0, 0.0},         {-1.0, 0.0, 0.0, 0.0, 0.0},
        {0.0, 1e9, 0.0, 0.0, 0.0},         {0.0, 0.0, QVariant(QMetaType::fromType<double>()), 0.0, 0.0},
        {0.0, 0.0, 0.0, 0.0, 999999999.0}, {0.0, 0.0, 0.0, -0.5, 0.0},
        {5.0, 7.0, 0.0, 0.0, 0.0}};
    double amount = 1;  // each line's amount tells it apart in the sum: 1, 2, 4, ...
    for (const auto& l : lines) {
        db.exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, MIKTAR, "
            "TUTAR, "
            "FIRKOD, SATICIKODU, STOKGRUPKODU, STOKGRUPKODU2, Uretici) VALUES (?, 20, ?, 1, ?, 'A', 'KALEM', "
            "'ADET', 1, ?, ?, ?, ?, ?, ?)",
            {company(), ++number, kToday, amount, l.account, l.representative, l.mainGroup, l.detailGroup,
             l.supplier});
        amount *= 2;
    }
    const report_form::Range all{QStringLiteral("0"), QStringLiteral("999999999")};
    const report_form::Range fromZero{QStringLiteral("0"), QString()};
    const struct {
        report_form::Range account, representative, others;
        double counted;
    } cases[] = {{all, all, all, 1 + 8 + 16 + 64},
                 {{QStringLiteral("5"), QStringLiteral(" 5")}, all, all, 64},
                 {{QStringLiteral("0"), QStringLiteral("10")},
                  {QStringLiteral("0"), QStringLiteral("10")},
                  all,
                  1 + 8 + 16 + 64},
                 {fromZero, fromZero, fromZero, 1 + 4 + 8 + 16 + 64},
                 {{}, {}, {}, 127}};
    for (const auto& c : cases) {
        DetailedRequest r = request(DetailedSide::Sales);
        r.ranges.account = c.account;
        r.ranges.representative = c.representative;
        r.ranges.mainGroup = r.ranges.subGroup = r.ranges.detailGroup = r.ranges.supplier = c.others;
        const std::vector<QVariantMap> rows = detailedRows(db, r);
        ASSERT_EQ(rows.size(), 1u) << c.counted;
        EXPECT_DOUBLE_EQ(rows[0]["SATISTUTARI"].toDouble(), c.counted);
    }
}

TEST_F(DetailedFiguresTest, soldAndReturnedMeetInTheChosenUnit) {
    line(20, "A", "ADET", 30, 300);
    line(100, "A", "KOLI", 1, 120);
    line(21, "A", "ADET", 6, 60.00005);
    line(20, "A", "", 5, 50);  // matches the empty third unit: its amount with no quantity
    line(20, "T", "", 5, 50);  // every unit of T has a name: ignored
    const struct {
        int slot;
        double sold, returned;
        const char* unit;
    } cases[] = {{0, 42, 6, "ADET"}, {1, 3.5, 0.5, "KOLI"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        const std::vector<QVariantMap> rows = detailedRows(db, request(DetailedSide::Sales, c.slot));
        ASSERT_EQ(rows.size(), 2u);
        const QVariantMap& a = rows[0];
        EXPECT_DOUBLE_EQ(a["SATISMIKTARI"].toDouble(), c.sold);
        EXPECT_DOUBLE_EQ(a["IADEMIKTARI"].toDouble(), c.returned);
        EXPECT_DOUBLE_EQ(a["NETMIKTAR"].toDouble(), c.sold - c.returned);
        EXPECT_EQ(a["BIRIM"].toString(), c.unit);
        EXPECT_DOUBLE_EQ(a["SATISTUTARI"].toDouble(), 470);
        EXPECT_DOUBLE_EQ(a["IADETUTARI"].toDouble(), 60);  // 60.00005 to ten-thousandths, half to even
        EXPECT_DOUBLE_EQ(a["NETTUTAR"].toDouble(), 410);
        EXPECT_DOUBLE_EQ(rows[1]["SATISTUTARI"].toDouble(), 0);
    }
    const std::vector<QVariantMap> third = detailedRows(db, request(DetailedSide::Sales, 2));
    EXPECT_EQ(third[0]["BIRIM"].toString(), "Tanımsız");
    EXPECT_DOUBLE_EQ(third[0]["SATISTUTARI"].toDouble(), 0);
    EXPECT_EQ(third[1]["BIRIM"].toString(), "PALET");
}

TEST_F(DetailedFiguresTest, eachWindowReadsItsOwnKinds) {
    const struct {
        int type;
        DetailedSide side;
        double sold, returned;  // -1: not read
    } cases[] = {{20, DetailedSide::Sales, 1, 0},      {100, DetailedSide::Sales, 1, 0},
                 {225, DetailedSide::Sales, 1, 0},     {21, DetailedSide::Sales, 0, 1},
                 {10, DetailedSide::Sales, -1, -1},    {11, DetailedSide::Sales, -1, -1},
                 {10, DetailedSide::Purchases, 1, 0},  {224, DetailedSide::Purchases, 1, 0},
                 {11, DetailedSide::Purchases, 0, 1},  {21, DetailedSide::Purchases, -1, -1},
                 {20, DetailedSide::Purchases, -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        zitra::testing::clearTables({"stkdet"});
        line(c.type, "A", "ADET", 1, 5);
        const std::vector<QVariantMap> rows = detailedRows(db, request(c.side));
        if (c.sold < 0) {
            EXPECT_TRUE(rows.empty());
            continue;
        }
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_DOUBLE_EQ(rows[0]["SATISMIKTARI"].toDouble(), c.sold);
        EXPECT_DOUBLE_EQ(rows[0]["IADEMIKTARI"].toDouble(), c.returned);
        EXPECT_DOUBLE_EQ(rows[0]["NETTUTAR"].toDouble(), 5 * (c.sold - c.returned));
    }
}

TEST_F(DetailedFiguresTest, theWindowNamesASingleRepresentativeAndRefusesAFractionalOne) {
    line(20, "A", "KOLI", 2, 240, 4);
    line(20, "A", "ADET", 1, 10, 5);
    open(kDetailedSalesClass);
    EXPECT_EQ(form->windowTitle(), "Ayrıntılı Satış  Rakamları");
    widget<QLineEdit>(form, "representativeFrom")->setText("4");
    widget<QLineEdit>(form, "representativeTo")->setText("4");
    click(form, "unit1");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    EXPECT_EQ(shownText(form->grid(), 0, 2), "2,00");
    EXPECT_EQ(shownText(form->grid(), 0, 5), "KOLI");
    EXPECT_EQ(widget<QLabel>(form, "footer_NETTUTAR")->text(), "240,00");
    EXPECT_EQ(form->summary()["SATICI"].toString(), "AYŞE");
    EXPECT_EQ(form->summary()["SATISTURU"].toString(), "SATIŞ - SATIŞ İADE");
    EXPECT_EQ(form->summary()["Birim"].toString(), "2.Birim");
    EXPECT_EQ(widget<QLineEdit>(form, "stockTo")->text(), QString(13, QChar(0x015F)));
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());

    widget<QLineEdit>(form, "representativeFrom")->setText("4.5");
    widget<QLineEdit>(form, "representativeTo")->setText("4.5");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"'4.5' geçerli bir tam sayı değil"});
    EXPECT_EQ(shownRowCount(form->grid()), 1);
}

// A quantity in the second unit is a fraction of it: the page prints it with its decimals, not rounded.
TEST_F(DetailedFiguresTest, thePrintedPageShowsQuantitiesWithTheirDecimals) {
    line(20, "A", "ADET", 30, 300);
    line(21, "A", "ADET", 12, 120);
    open(kDetailedSalesClass);
    click(form, "unit1");
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    click(form, "Yazdir");
    ASSERT_TRUE(form->preview());
    const QStringList texts = form->preview()->prepared().texts(0);
    const qsizetype unit = texts.indexOf(QStringLiteral("KOLI"));
    ASSERT_GE(unit, 3) << texts.join('|').toStdString();
    EXPECT_EQ(texts.mid(unit - 3, 3), (QStringList{"2,5", "1", "1,5"})) << texts.join('|').toStdString();
    const qsizetype totals = texts.indexOf(QStringLiteral("TOPLAMLAR"));
    ASSERT_GE(totals, 0) << texts.join('|').toStdString();
    EXPECT_EQ(texts.mid(totals + 1, 3), (QStringList{"2,5", "1", "1,5"})) << texts.join('|').toStdString();
    form->preview()->close();
}

TEST_F(DetailedFiguresTest, aSaleSavedMeanwhileIsInTheNextListing) {
    line(20, "A", "ADET", 1, 10);
    open(kDetailedSalesClass);
    click(form, "Listele");
    ASSERT_EQ(shownText(form->grid(), 0, 2), "1,00");
    const std::unique_ptr<db::Database> other = zitra::testing::openConnection(QStringLiteral("other"));
    other->exec(
        "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, MIKTAR, TUTAR) "
        "VALUES (?, 20, 999, 1, ?, 'A', 'KALEM', 'ADET', 2, 20)",
        {company(), kToday});
    click(form, "Listele");
    EXPECT_EQ(shownText(form->grid(), 0, 2), "3,00");
}

// The sums come from the server by item, unit and kind: they must be the walk's over the single lines, ties
// at the fourth decimal taken half to even line by line, units told apart byte for byte.
TEST_F(DetailedFiguresTest, theServersSumsAreTheLineWalks) {
    const double amounts[] = {0.00015,  0.00025, 1.00005,  1.00005,         2.00005, 0.12345,
                              -0.00005, 10.1,    60.00005, 123456789.00005, 0.3,     -7.25005};
    int i = 0;
    for (double amount : amounts) {
        line(i % 3 == 0 ? 21 : 20, "A", i % 2 == 0 ? "ADET" : "KOLI", 1 + i, amount);
        ++i;
    }
    line(20, "A", "koli", 4, 40);  // no unit of the card: adds nothing
    line(100, "T", "KASA", 2, 0.00035);
    line(225, "T", "KG", 1.5, 0.00035);
    line(225, "T", "KG", 2, 0.00035);   // the same tie twice in one sum
    line(10, "T", "KG", 9, 90);         // a purchase: not read
    line(20, "a", "ADET", 1, 1.00015);  // no card: an item of its own without figures

    const std::vector<QVariantMap> rows = detailedRows(db, request(DetailedSide::Sales));
    ASSERT_EQ(rows.size(), 3u);
    // In hand: the sold "A" lines 0.0002 + 1.0000 + 2.0000 + 0.1234 + 10.1000 + 60.0000 + 0.3000 - 7.2500,
    // the returned 0.0002 + 1.0000 + 0 + 123456789.0000; "T" three times 0.0004.
    EXPECT_EQ(rows[0]["KODU"].toString(), "A");
    EXPECT_DOUBLE_EQ(rows[0]["SATISTUTARI"].toDouble(), 66.2736);
    EXPECT_DOUBLE_EQ(rows[0]["IADETUTARI"].toDouble(), 123456790.0002);
    EXPECT_DOUBLE_EQ(rows[1]["SATISTUTARI"].toDouble(), 0.0012);
    EXPECT_DOUBLE_EQ(rows[1]["SATISMIKTARI"].toDouble(), 43.5);
    EXPECT_EQ(rows[2]["BIRIM"].toString(), "Tanımsız");

    for (int slot : {0, 1, 2}) {
        SCOPED_TRACE(slot);
        const std::vector<ItemTotals> walked = itemTotals(
            db, company(),
            readItemLines(
                db,
                "SELECT FISTUR, MALKODU, MALADI, BIRIMI, MIKTAR, TUTAR FROM stkdet WHERE SIRKOD = ? "
                "AND FISTUR IN (20, 100, 225, 21)",
                {company()}, false),
            slot);
        const std::vector<QVariantMap> summed = detailedRows(db, request(DetailedSide::Sales, slot));
        ASSERT_EQ(summed.size(), walked.size());
        for (std::size_t k = 0; k < walked.size(); ++k) {
            SCOPED_TRACE(walked[k].code.toStdString());
            EXPECT_EQ(summed[k]["KODU"].toString(), walked[k].code);
            EXPECT_EQ(summed[k]["BIRIM"].toString(), walked[k].unit);
            EXPECT_DOUBLE_EQ(summed[k]["SATISMIKTARI"].toDouble(), walked[k].exits);
            EXPECT_DOUBLE_EQ(summed[k]["IADEMIKTARI"].toDouble(), walked[k].entries);
            EXPECT_EQ(summed[k]["SATISTUTARI"].toDouble(), walked[k].exitAmount.toDouble());
            EXPECT_EQ(summed[k]["IADETUTARI"].toDouble(), walked[k].entryAmount.toDouble());
        }
    }
}

TEST_F(DetailedFiguresTest, theWalkOverTheLinesMovesTheGauge) {
    line(20, "A", "ADET", 1, 10);
    line(20, "A", "KOLI", 1, 120);
    line(20, "T", "KG", 3, 30);
    line(21, "A", "ADET", 1, 10);
    DetailedRequest walked = request(DetailedSide::Sales);
    std::vector<qsizetype> positions;
    walked.advance = [&positions](qsizetype at, qsizetype count) {
        EXPECT_EQ(count, 4);
        positions.push_back(at);
    };
    EXPECT_EQ(detailedRows(db, walked).size(), 2u);
    EXPECT_EQ(positions, (std::vector<qsizetype>{0, 1, 2, 3}));

    // The window's gauge stands under the waiting label and is gone once the rows show.
    open(kDetailedSalesClass);
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 2);
    auto* gauge = form->findChild<QProgressBar*>("g1");
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->value(), 75);
    EXPECT_FALSE(gauge->isVisible());
}

}  // namespace
}  // namespace zitra::reports
