/*
 * Checks the calculations behind a loading slip, first on rows held in memory and then on reads
 * from the test database. A grid row holds several pallets side by side, told apart by the column
 * suffix slotColumn() gives, and slot() and row() build such rows for the summary and load cap
 * tests. The summary is what pricing and the header totals work on, so those tests start from
 * hand-written summary rows. The SlipReads tests store their own postings and pallets and check
 * which of them the date, buyer and batch limits let through.
 */
#include "loading/tests/loading_fixture.h"

namespace zitra::loading::test {
namespace {

// Describes one pallet with the column names of the first slot. A negative net means gross less
// tare, so 600 and 40 give 560; a test passes its own net to make the two disagree.
SlipRow slot(const char* product, const char* packaging, double gross, double tare, double crates = 10,
             double net = -1) {
    return {{"MALKODU", product},
            {"MALADI", QString::fromLatin1(product) + " ADI"},
            {"AMBKODU", packaging},
            {"AMBADI", packaging},
            {"AMBBIRIMDARA", 0.5},
            {"PARCASAYISI", crates},
            {"BURUTMIKTAR", gross},
            {"DARAMIKTARI", tare},
            {"NETMIKTAR", net < 0 ? gross - tare : net}};
}

// A grid row of the given pallets (an empty slot: an empty map).
SlipRow row(const std::vector<SlipRow>& pallets) {
    // Each pallet's columns are renamed for its position. An empty map adds no columns but still
    // uses up its slot, so {} in third place leaves the _2 columns missing.
    SlipRow out;
    for (std::size_t s = 0; s < pallets.size(); ++s)
        for (auto it = pallets[s].cbegin(); it != pallets[s].cend(); ++it)
            out.insert(slotColumn(it.key(), int(s)), it.value());
    return out;
}

// Passed where summaryFromRows() asks for the defaults of a summary row. It supplies none, so the
// values checked come from the pallets.
SlipRow noDefaults() {
    return {};
}

// The first slot keeps the bare name and the others add _1 or _2. With a TEMP ending the number
// goes before it, so appending the suffix to the whole name would give the wrong column.
TEST(SlipRows, theSlotColumnsOfTheThreeSlots) {
    EXPECT_EQ(slotColumn("MALKODU", 0), "MALKODU");
    EXPECT_EQ(slotColumn("MALKODU", 1), "MALKODU_1");
    EXPECT_EQ(slotColumn("NETMIKTARTEMP", 2), "NETMIKTAR_2TEMP");
    EXPECT_EQ(slotColumn("MALKODUTEMP", 1), "MALKODU_1TEMP");
}

TEST(SlipRows, theRowModeSummaryOnePerPackagingAndProduct) {
    // Two rows, four pallets of one product in one packaging, and a second packaging of it.
    const std::vector<SlipRow> rows{row({slot("M01", "K1", 600, 40), slot("M01", "K1", 650, 45)}),
                                    row({slot("M01", "K1", 500, 30), slot("M01", "K2", 400, 20)})};
    // The three K1 pallets are collected across both rows: gross 600 + 650 + 500 = 1750, tare 40 +
    // 45 + 30 = 115, net 560 + 605 + 470 = 1635, and 3 times 10 crates. The K2 pallet gets an
    // entry of its own, after K1.
    const auto summary = summaryFromRows(rows, 2, false, noDefaults);
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_EQ(num(summary[0], "PALETSAYISI"), 3);
    EXPECT_DOUBLE_EQ(num(summary[0], "BURUTKG"), 1750);
    EXPECT_DOUBLE_EQ(num(summary[0], "TOPLAMDARA"), 115);
    EXPECT_DOUBLE_EQ(num(summary[0], "NETMIKTAR"), 1635);
    EXPECT_DOUBLE_EQ(num(summary[0], "PARACASAYISI"), 30);
    EXPECT_DOUBLE_EQ(num(summary[0], "KASADARASI"), 0.5);  // the packaging's unit tare, taken once
    EXPECT_EQ(text(summary[1], "AMBKODU"), "K2");
}

TEST(SlipRows, theThreePalletRebuildTakesTheNetFromGrossLessTare) {
    // The pallets' own nets are off on purpose: the rebuild does not read them.
    const std::vector<SlipRow> rows{
        row({slot("M01", "K1", 600, 40, 10, 1), slot("M01", "K1", 650, 45, 10, 1), {}})};
    // With the flag set the net is 1250 - 85 = 1165. Adding up the pallets' own nets would give 1
    // + 1 = 2, so the two ways cannot be confused.
    const auto summary = summaryFromRows(rows, 3, true, noDefaults);
    ASSERT_EQ(summary.size(), 1u);  // the empty third slot's row has no product name and goes
    EXPECT_EQ(num(summary[0], "PALETSAYISI"), 2);
    EXPECT_DOUBLE_EQ(num(summary[0], "BURUTKG"), 1250);
    EXPECT_DOUBLE_EQ(num(summary[0], "TOPLAMDARA"), 85);
    EXPECT_DOUBLE_EQ(num(summary[0], "NETMIKTAR"), 1165);
}

TEST(SlipRows, theLoadCapClearsTheSecondPalletOfALastRowNumbered33Or26Or21) {
    // 22 is the counter-example: its row must come through untouched and the function must return
    // false.
    for (const double number : {33.0, 26.0, 21.0, 22.0}) {
        std::vector<SlipRow> rows{row({slot("M01", "K1", 600, 40), slot("M01", "K1", 650, 45)})};
        rows[0].insert("PALETNO", number);
        rows[0].insert("BARKOD_1", "B2");
        rows[0].insert("ALTFIRMA_1", "GAP");
        // Works on the rows in place and returns whether it cleared anything. The product and
        // weights of the second pallet go, while its barcode and ALTFIRMA_1 stay, as does the
        // whole first pallet.
        const bool capped = applyLoadCap(rows);
        EXPECT_EQ(capped, number != 22) << number;
        EXPECT_EQ(rows[0].value("MALKODU_1").isNull(), capped) << number;
        EXPECT_EQ(rows[0].value("BURUTMIKTAR_1").isNull(), capped) << number;
        EXPECT_EQ(text(rows[0], "BARKOD_1"), "B2");
        EXPECT_EQ(text(rows[0], "ALTFIRMA_1"), "GAP");
        EXPECT_EQ(text(rows[0], "MALKODU"), "M01");
    }
}

TEST(SlipRows, pricingASummaryRow) {
    struct Case {
        double net, price, rate, discount, amount;
    };
    // Worked through: 3698 * 2.5 = 9245, 10 percent of it is 924.5, and 8320.5 remains. A zero or
    // negative price gives zero for both discount and amount, and a zero rate leaves the full
    // 2000.
    for (const Case& c : {Case{1000, 2.5, 10, 250, 2250}, Case{3698, 2.5, 10, 924.5, 8320.5},
                          Case{1000, 0, 10, 0, 0}, Case{1000, -1, 10, 0, 0}, Case{1000, 2, 0, 0, 2000}}) {
        // The 99s are leftovers from an earlier pricing, so a case that skipped writing a zero
        // would show.
        SlipRow entry{{"NETMIKTAR", c.net},
                      {"SATISFIYATI", c.price},
                      {"ORAN", c.rate},
                      {"INDIRIM", 99.0},
                      {"SATISTUTARI", 99.0}};
        priceSummaryRow(entry);
        EXPECT_DOUBLE_EQ(num(entry, "INDIRIM"), c.discount) << c.price;
        EXPECT_DOUBLE_EQ(num(entry, "SATISTUTARI"), c.amount) << c.price;
    }
}

TEST(SlipRows, theHeaderTotalsComeFromTheSummary) {
    // The old 99 has to be replaced, not added to: 2 + 3 = 5. A column missing from a summary row
    // counts as zero, and the summary's NETMIKTAR arrives in the header as NETKG.
    SlipRow header{{"PALET", 99.0}};
    totalHeader(header, {SlipRow{{"PALETSAYISI", 2.0}, {"TOPLAMDARA", 85.0}, {"SATISTUTARI", 10.0}},
                         SlipRow{{"PALETSAYISI", 3.0}, {"TOPLAMDARA", 15.0}, {"NETMIKTAR", 7.0}}});
    EXPECT_EQ(num(header, "PALET"), 5);
    EXPECT_EQ(num(header, "TOPLAMDARA"), 100);
    EXPECT_EQ(num(header, "SATISTUTARI"), 10);
    EXPECT_EQ(num(header, "NETKG"), 7);
    EXPECT_EQ(num(header, "BURUTKG"), 0);
}

TEST(SlipRows, theRemainingBalanceOfAnOpenedSlip) {
    struct Case {
        double collections;
        double shown;
        const char* side;
    };
    // The remainder is PALETDARA plus the slip's amount less the collections: 1500 - 300 = 1200 on
    // side B. 1500 - 2000 falls below zero and is shown as 500 on side A, and an even balance gets
    // a dash.
    for (const Case& c : {Case{300, 1200, "B"}, Case{2000, 500, "A"}, Case{1500, 0, "-"}}) {
        const SlipRow header{{"PALETDARA", 1000.0},
                             {"SATISTUTARI", 500.0},
                             {"DOVIZTURU", "TL"},
                             {"TARIH", QDate(2026, 12, 18)}};
        const auto totals = openingTotals(header, c.collections);
        ASSERT_EQ(totals.size(), 2u);
        EXPECT_EQ(totals[0].description, "YÜKLEME TOPLAMI");
        EXPECT_EQ(totals[0].amount, 500);
        EXPECT_EQ(totals[1].description, "KALAN TOPLAMI");
        EXPECT_EQ(totals[1].amount, c.shown) << c.collections;
        EXPECT_EQ(totals[1].side, c.side) << c.collections;
    }
}

TEST(SlipRows, palletsLaidOutThreeToARow) {
    std::vector<QVariantMap> pallets;
    for (int n = 1; n <= 5; ++n)
        pallets.push_back({{"MALKODU", "M01"},
                           {"BARKODU", QString::number(n)},
                           {"KMALKODU", "K1"},
                           {"FMALKODU", n == 2 ? "F9" : ""},
                           {"FMALADI", "FİLE"}});
    std::vector<SlipRow> rows{SlipRow{{"SIRA", 1.0}}};
    double line = 1;
    // The callback makes a new row once the existing ones are used up. Five pallets at three to a
    // row need one more, which gets SIRA 2.
    layOutPallets(rows, pallets, 3, [&] { return SlipRow{{"SIRA", ++line}}; });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(num(rows[0], "SIRA"), 1);  // the one row there was is reused
    // Pallet numbers run on across rows, so the second row begins at 4; its unused third slot gets
    // no number.
    EXPECT_EQ(num(rows[1], "PALETNO"), 4);
    EXPECT_EQ(num(rows[1], "PALETNO_1"), 5);
    EXPECT_TRUE(rows[1].value("PALETNO_2").isNull());
    EXPECT_EQ(text(rows[0], "AMBKODU"), "K1");
    EXPECT_EQ(text(rows[0], "AMBKODU_1"), "F9");  // the pallet's own packaging before its crate
    EXPECT_EQ(text(rows[0], "AMBADI_1"), "FİLE");
    // Barcodes come out row by row and slot by slot, and the empty sixth slot adds no entry.
    EXPECT_EQ(rowBarcodes(rows, 3), (QStringList{"1", "2", "3", "4", "5"}));
}

class SlipReads : public LoadingFixture {};

TEST_F(SlipReads, thePreviousBalanceEndsTheDayBeforeTheSlip) {
    const auto post = [&](const QDate& date, double debit, double credit) {
        db().exec("INSERT INTO carihareket (SIRKOD, FIRKOD, TARIH, BORC, ALACAK) VALUES (?, ?, ?, ?, ?)",
                  {kCompany, kBuyer, date, debit, credit});
    };
    post(QDate(2025, 3, 1), 1000, 0);
    post(kSlipDate.addDays(-1), 500, 250);
    post(kSlipDate, 9999, 0);
    // 1000 + 500 - 250 = 1250, a debit and so side B. The 9999 posted on the slip's own day must
    // stay out.
    const auto balance = previousBalance(db(), kCompany, kBuyer, kSlipDate);
    EXPECT_EQ(balance.balance(), 1250);
    EXPECT_EQ(balance.side(), "B");
    db().exec(
        "INSERT INTO tahsilatdetay (SIRKOD, FISNO, FIRKOD, FISTAR, TUTAR) VALUES (?, 1, ?, ?, 300), "
        "(?, 2, ?, ?, 50)",
        {kCompany, kBuyer, kSlipDate, kCompany, kBuyer, kSlipDate.addDays(-1)});
    // Collections count from the slip's day on, so the 50 of the day before is left out. That day
    // belongs to the previous balance, and the two periods do not overlap.
    EXPECT_EQ(collectionsFrom(db(), kCompany, kBuyer, kSlipDate), 300);
    EXPECT_TRUE(activeAccount(db(), kCompany, kBuyer).has_value());
    putAccount(140, "PASİF", "Pasif");
    EXPECT_FALSE(activeAccount(db(), kCompany, 140).has_value());
}

TEST_F(SlipReads, theBatchSummaryBySizeAndTare) {
    putPallet(1);
    putPallet(2);
    putPallet(3, "12", kBuyer, 900);
    // Run before pallets 4 and 5 exist, so it touches the three that should count. By crate tare
    // they form two groups, {1, 2} and {3}; with size added, pallets 1 and 2 part as well, which
    // makes three.
    db().exec("UPDATE kantargirispalet SET BOY = IF(GIRISKODU = 1, '1', '2')");
    db().exec("UPDATE kantargirispalet SET KASADARA = 0.9 WHERE GIRISKODU = 3");
    putPallet(4, "12", kOtherBuyer);                               // another buyer's
    putPallet(5, "77");                                            // another batch
    EXPECT_EQ(batchSummary(db(), selection(), false).size(), 2u);  // the two crate tares
    const auto bySize = batchSummary(db(), selection(), true);
    EXPECT_EQ(bySize.size(), 3u);
    double pallets = 0;
    for (const SlipRow& entry : bySize) pallets += num(entry, "PALETSAYISI");
    // Splitting by size must neither lose a pallet nor count one twice.
    EXPECT_EQ(pallets, 3);
    const auto types = palletTypes(db(), selection());
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0].code, "P1");
    EXPECT_EQ(types[0].count, 3);
    EXPECT_EQ(types[0].tare, 22);
}

}  // namespace
}  // namespace zitra::loading::test
