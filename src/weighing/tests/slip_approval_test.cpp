/*
 * Tests the pricing and approval of weighed fruit slips against a real test database: the
 * arithmetic that turns weights into amounts, the credit an approval books to the producer, and
 * the bulk runs that put contract and region prices on many slips. SlipApproval fills the
 * kantargiris and firma tables through its static helpers; BulkPricing builds on it with
 * contracts. An approval test loads a slip, edits a copy, and hands both over, because the loaded
 * copy is what the stored row is checked against. The tests then read the stored columns and
 * credit rows back instead of trusting return values alone.
 */
#include <gtest/gtest.h>

#include <set>

#include <QDate>
#include <QTime>
#include <functional>
#include <mutex>
#include <thread>

#include "db/change_counter.h"
#include "db/transaction.h"
#include "testing/test_database.h"
#include "weighing/bulk_pricing.h"
#include "weighing/fruit_reports.h"
#include "weighing/slip_approval.h"
#include "weighing/slip_recalc.h"
#include "weighing/slip_rows.h"
#include "weighing_test_support.h"

namespace zitra::weighing {

using test::db;
using test::kCompany;

namespace {

// Builds the figures that the formulas read. The waste argument matters when the rate is 0 and the
// net argument when the gross is 0: in those cases the formula keeps the given figure instead of
// computing it.
QVariantMap weights(double gross, double tare, double crates, double rate, double waste, double price,
                    double net = 0) {
    return {{"BURUT", gross},  {"DARA", tare},   {"KASADARA", crates}, {"FIREORANI", rate},
            {"FIREKG", waste}, {"FIYAT", price}, {"NET", net}};
}

// One formula with its input and the four figures it must leave in the map: NET, FIREKG, FIRESIZ
// and TUTAR, in that order.
struct RecalcCase {
    const char* name;
    void (*recalc)(QVariantMap&);
    QVariantMap slip;
    double net, waste, clean, amount;
};

// The list formula takes the crates off the net weight and the ticket formula does not. For the
// same slip the list gives 12000 - 4000 - 300 = 7700, 3% waste 231, clean 7469, times 1.5 =
// 11203.5; the ticket gives 8000, 240, 7760 and 11640. Mixing up the two functions therefore
// changes the amount.
TEST(SlipRecalc, listsTicketAndCrateFormulasGiveTheirOwnFigures) {
    // Ten crates in and four out leave six at 2 kg each, so 12 kg come off 1000 - 400 and the net
    // is 588. The three surcharges add up on the price: 588 * (1 + 0.1 + 0.05 + 0.02) = 687.96.
    QVariantMap material = weights(1000, 400, 2, 0, 0, 1);
    material.insert("KASAMIKTARI", 10);
    material.insert("CIKANKASA", 4);
    material.insert("NAKLIYE", 0.1);
    material.insert("KOMISYON", 0.05);
    material.insert("YUKLEME", 0.02);
    // More crates out than in turns the correction round: 600 + 6 * 2 = 612. KASAKG still holds
    // 12, without a sign, as checked at the end of the test.
    QVariantMap returned = material;
    returned.insert("KASAMIKTARI", 4);
    returned.insert("CIKANKASA", 10);
    // With equal crate counts the net stays at 600 and the KASAKG already on the slip is left
    // alone, so the 7 set here must survive instead of becoming 0.
    QVariantMap even = material;
    even.insert("CIKANKASA", 10);
    even.insert("KASAKG", 7);
    const std::vector<RecalcCase> cases = {
        {"list", WeighbridgeSlipRecalc, weights(12000, 4000, 300, 3, 0, 1.5), 7700, 231, 7469, 11203.5},
        {"ticket", ticketPriceRecalc, weights(12000, 4000, 300, 3, 0, 1.5), 8000, 240, 7760, 11640},
        {"list, no rate keeps waste", WeighbridgeSlipRecalc, weights(12000, 4000, 300, 0, 50, 1), 7700, 50,
         7650, 7650},
        {"ticket, no rate keeps waste", ticketPriceRecalc, weights(12000, 4000, 300, 0, 50, 1), 8000, 50,
         7950, 7950},
        {"list, no gross keeps net", WeighbridgeSlipRecalc, weights(0, 4000, 300, 0, 40, 2.5, 4000), 4000, 40,
         3960, 9900},
        {"crates in", crateCountRecalc, material, 588, 0, 588, 687.96},
        {"crates out", crateCountRecalc, returned, 612, 0, 612, 612 * 1.17},
        {"crates even", crateCountRecalc, even, 600, 0, 600, 702},
    };
    for (const RecalcCase& c : cases) {
        // The formulas change the map they are given, so each case works on its own copy.
        QVariantMap slip = c.slip;
        c.recalc(slip);
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(slip.value("NET").toDouble(), c.net);
        EXPECT_DOUBLE_EQ(slip.value("FIREKG").toDouble(), c.waste);
        EXPECT_DOUBLE_EQ(slip.value("FIRESIZ").toDouble(), c.clean);
        // A tolerance is used because the crate amounts multiply by a sum of decimal fractions
        // that binary doubles cannot hold exactly.
        EXPECT_NEAR(slip.value("TUTAR").toDouble(), c.amount, 1e-9);
    }
    QVariantMap slip = material;
    crateCountRecalc(slip);
    EXPECT_DOUBLE_EQ(slip.value("KASAKG").toDouble(), 12);
    slip = returned;
    crateCountRecalc(slip);
    EXPECT_DOUBLE_EQ(slip.value("KASAKG").toDouble(), 12);
    slip = even;
    crateCountRecalc(slip);
    EXPECT_DOUBLE_EQ(slip.value("KASAKG").toDouble(), 7);
}

// Fixture for tests on stored slips. All tests share the database behind db(), so SetUp empties
// the tables they use and leaves just the two producers, 100 and 200.
class SlipApproval : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables(
            {"kantargiris", "carihareket", "firma", "sozlesmebahce", "bolgetanimi", "stok"});
        // The group values 7, 8 and 2 are distinct so that a credit can be seen to have copied
        // each from the right column of the producer's row.
        for (int account : {100, 200})
            db().exec(
                "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, FGRUP, FIRMAALTGRUP, HESAPTURU) "
                "VALUES (?, ?, ?, 7, 8, 2)",
                {kCompany, account, QStringLiteral("ÜRETİCİ %1").arg(account)});
    }

    // Stores a slip of type 10 with no NET, FIREKG, FIRESIZ or TUTAR, so figures found there later
    // were written by the code under test. Entry and exit fall on different days and times, which
    // lets a test tell which of them a credit took.
    static void slip(double code, double gross = 12000, double tare = 4000, double crates = 300,
                     double rate = 3, double price = 1.5, double account = 100) {
        db().exec(
            "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, GIRISTARIHI, GIRISSAATI, CIKISTARIHI, "
            "CIKISSAATI, PLAKA, ADISOYADI, FIRKOD, FIRMAADI, MALKODU, MALADI, BOLGEADI, BURUT, DARA, "
            "KASADARA, FIREORANI, FIYAT, ACIKLAMA, TGKODU) VALUES (?, 10, ?, ?, '08:10:00', ?, '09:45:30', "
            "'01 AB 12', 'ALİ VELİ', ?, ?, 'LMN', 'LİMON', 'KOZAN', ?, ?, ?, ?, ?, 'İLK', 3)",
            {kCompany, code, QDate(2026, 11, 3), QDate(2026, 11, 4), account,
             QStringLiteral("ÜRETİCİ %1").arg(account), gross, tare, crates, rate, price});
    }
    // Reads the slip as a ticket would. A missing slip fails the test without stopping it and
    // yields an empty map, since a fatal ASSERT cannot be used in a function that returns a value.
    static QVariantMap load(double code) {
        const auto row = readFruitSlip(db(), kCompany, code);
        EXPECT_TRUE(row.has_value());
        return row.value_or(QVariantMap{});
    }
    // The approver's name, user number and moment are fixed, so the stored approval can be
    // compared with exact values.
    static Approver who() {
        return {QStringLiteral("Onaycı"), QStringLiteral("5"),
                QDateTime(QDate(2026, 12, 19), QTime(11, 30, 15))};
    }
    // Finds credits by slip number and not by account, so one left behind under a former producer
    // is counted too. BELGENO is compared as text, hence the conversion of the number.
    static std::vector<QVariantMap> credits(double code) {
        return db().rows("SELECT * FROM carihareket WHERE SIRKOD = ? AND ISLEMTURU = '401' AND BELGENO = ?",
                         {kCompany, QString::number(code)});
    }
    // A column name cannot be bound as a parameter, so it is put into the statement text; callers
    // pass literals from the tests.
    static QVariant stored(double code, const char* column) {
        return db().scalar(QStringLiteral("SELECT %1 FROM kantargiris WHERE SIRKOD = ? AND GIRISKODU = ? "
                                          "AND FISTUR = 10")
                               .arg(column),
                           {kCompany, code});
    }
    // Approves with the list's formula. The untouched copy goes in beside the recalculated one:
    // the first must still match the row, the second supplies the new figures.
    static TicketWrite approveAsListed(double code) {
        const QVariantMap loaded = load(code);
        QVariantMap edited = loaded;
        WeighbridgeSlipRecalc(edited);
        return approveFruitSlip(db(), loaded, edited, who(), db::saveMark());
    }
};

TEST_F(SlipApproval, approvalCreditsTheProducerOnceWithTheSlipsDatesAndMovesWithTheProducer) {
    slip(41);
    ASSERT_EQ(approveAsListed(41), TicketWrite::Written);
    auto rows = credits(41);
    ASSERT_EQ(rows.size(), 1u);
    const QVariantMap& credit = rows.front();
    EXPECT_DOUBLE_EQ(credit.value("ALACAK").toDouble(), 11203.5);
    EXPECT_DOUBLE_EQ(credit.value("TUTAR").toDouble(), 11203.5);
    EXPECT_DOUBLE_EQ(credit.value("DOVIZALACAK").toDouble(), 11203.5);
    EXPECT_DOUBLE_EQ(credit.value("BORC").toDouble(), 0);
    // The credit is dated by the slip's entry on 3 November, not by its exit on the 4th or the
    // approval in December, and it falls due the same day. Its time, however, is that of the exit.
    EXPECT_EQ(credit.value("TARIH").toDate(), QDate(2026, 11, 3));
    EXPECT_EQ(credit.value("VADETARIHI").toDate(), QDate(2026, 11, 3));
    EXPECT_EQ(credit.value("SAAT").toString(), "09:45:30");
    EXPECT_EQ(credit.value("BNO").toString(), "A");
    EXPECT_DOUBLE_EQ(credit.value("FIRKOD").toDouble(), 100);
    EXPECT_DOUBLE_EQ(credit.value("FISNO").toDouble(), 41);
    EXPECT_DOUBLE_EQ(credit.value("ONAY").toDouble(), 0);
    EXPECT_EQ(credit.value("USER").toString(), "5");
    EXPECT_EQ(credit.value("KKULLANICI").toString(), "Onaycı");
    EXPECT_EQ(credit.value("SOFOR").toString(), "ALİ VELİ");
    EXPECT_EQ(credit.value("BOLGE").toString(), "KOZAN");
    EXPECT_EQ(credit.value("MUHASEBEKODU").toString(), "0");
    // The slip carries no groups of its own; these three come from the producer's row in firma.
    EXPECT_DOUBLE_EQ(credit.value("FIRMAGRUP").toDouble(), 7);
    EXPECT_DOUBLE_EQ(credit.value("FIRMAALTGRUP").toDouble(), 8);
    EXPECT_DOUBLE_EQ(credit.value("HESAPTURU").toDouble(), 2);
    EXPECT_DOUBLE_EQ(stored(41, "KONAY").toDouble(), 1);
    // The slip was stored without a net weight, so 7700 shows that the approval also saved the
    // recalculated figures: 12000 - 4000 - 300.
    EXPECT_DOUBLE_EQ(stored(41, "NET").toDouble(), 7700);
    EXPECT_EQ(stored(41, "ONAYKULLANICI").toString(), "Onaycı");
    EXPECT_EQ(stored(41, "ONAYTARIH").toDate(), QDate(2026, 12, 19));

    // The producer changed and the slip approved again: the credit follows, still one row.
    QVariantMap loaded = load(41);
    // The slip was loaded again just before, because the first approval changed the row and the
    // older copy would now be refused as stale.
    QVariantMap edited = loaded;
    edited.insert("FIRKOD", 200.0);
    edited.insert("FIRMAADI", QStringLiteral("ÜRETİCİ 200"));
    ASSERT_EQ(approveFruitSlip(db(), loaded, edited, who(), db::saveMark()), TicketWrite::Written);
    rows = credits(41);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows.front().value("FIRKOD").toDouble(), 200);
    EXPECT_EQ(rows.front().value("FIRMAADI").toString(), "ÜRETİCİ 200");

    loaded = load(41);
    edited = loaded;
    ASSERT_EQ(withdrawFruitSlip(db(), loaded, edited, who(), db::saveMark()), TicketWrite::Written);
    EXPECT_TRUE(credits(41).empty());
    EXPECT_DOUBLE_EQ(stored(41, "KONAY").toDouble(), 0);
    // The date must go back to NULL. The name below passes as NULL or as empty text, since
    // toString() gives an empty string for both.
    EXPECT_TRUE(stored(41, "ONAYTARIH").isNull());
    EXPECT_EQ(stored(41, "ONAYKULLANICI").toString(), "");
}

// The earlier credits must be removed by slip number whatever their account. Clearing by the
// slip's own account 100 would leave the stray of 200 behind and give two rows. Slip 42 is
// approved first so that a removal reaching too far would show.
TEST_F(SlipApproval, everyEarlierCreditOfTheSlipNumberGoesAndOtherSlipsKeepTheirs) {
    slip(41);
    slip(42);
    ASSERT_EQ(approveAsListed(42), TicketWrite::Written);
    // Two stray credits of slip 41 under different accounts, as an earlier program could leave them.
    for (int account : {100, 200})
        db().exec(
            "INSERT INTO carihareket (SIRKOD, FIRKOD, BELGENO, ISLEMTURU, ALACAK, TUTAR) "
            "VALUES (?, ?, '41', '401', 5, 5)",
            {kCompany, account});
    ASSERT_EQ(approveAsListed(41), TicketWrite::Written);
    ASSERT_EQ(credits(41).size(), 1u);
    EXPECT_DOUBLE_EQ(credits(41).front().value("ALACAK").toDouble(), 11203.5);
    EXPECT_EQ(credits(42).size(), 1u);
}

// A price of 0 still produces a credit row, and approvedSlipsWithoutPrice lists the slip until a
// later approval carries a price.
TEST_F(SlipApproval, aSlipWithoutPriceIsCreditedZeroAndAgainOnceItIsPriced) {
    slip(7, 12000, 4000, 300, 3, 0);
    ASSERT_EQ(approveAsListed(7), TicketWrite::Written);
    ASSERT_EQ(credits(7).size(), 1u);
    EXPECT_DOUBLE_EQ(credits(7).front().value("ALACAK").toDouble(), 0);
    ASSERT_EQ(approvedSlipsWithoutPrice(db(), kCompany).size(), 1u);

    QVariantMap loaded = load(7);
    QVariantMap edited = loaded;
    edited.insert("FIYAT", 2.0);
    // The ticket's formula leaves the crates in: 8000 less 240 waste is 7760, times 2 gives 15520.
    // The list's formula would give 7469 * 2 = 14938.
    ticketPriceRecalc(edited);
    ASSERT_EQ(approveFruitSlip(db(), loaded, edited, who(), db::saveMark()), TicketWrite::Written);
    ASSERT_EQ(credits(7).size(), 1u);
    EXPECT_DOUBLE_EQ(credits(7).front().value("ALACAK").toDouble(), 15520);
    EXPECT_TRUE(approvedSlipsWithoutPrice(db(), kCompany).empty());
}

TEST_F(SlipApproval, aGateReweighingAfterTheTicketLoadedRefusesTheApproval) {
    slip(41);
    // Loaded before the tare changes, so this copy still says 4000 while the row says 4100.
    const QVariantMap loaded = load(41);
    db().exec("UPDATE kantargiris SET DARA = 4100 WHERE SIRKOD = ? AND GIRISKODU = 41", {kCompany});
    QVariantMap edited = loaded;
    EXPECT_THROW(approveFruitSlip(db(), loaded, edited, who(), db::saveMark()), db::StaleWindow);
    EXPECT_THROW(withdrawFruitSlip(db(), loaded, edited, who(), db::saveMark()), db::StaleWindow);
    // The refusal must leave nothing half done: the gate's new tare stays, the slip is not
    // approved and no credit exists.
    EXPECT_DOUBLE_EQ(stored(41, "DARA").toDouble(), 4100);
    EXPECT_DOUBLE_EQ(stored(41, "KONAY").toDouble(), 0);
    EXPECT_TRUE(credits(41).empty());
}

TEST_F(SlipApproval, aSlipTheGateDeletedOrATicketWithoutSlipWritesNothing) {
    slip(41);
    const QVariantMap loaded = load(41);
    db().exec("DELETE FROM kantargiris WHERE SIRKOD = ? AND GIRISKODU = 41", {kCompany});
    QVariantMap edited = loaded;
    // A row that is gone is reported as Missing, while a row that changed throws StaleWindow;
    // callers have to handle the two separately.
    EXPECT_EQ(approveFruitSlip(db(), loaded, edited, who(), db::saveMark()), TicketWrite::Missing);
    QVariantMap none;
    EXPECT_EQ(approveFruitSlip(db(), {}, none, who(), db::saveMark()), TicketWrite::Missing);
    EXPECT_EQ(withdrawFruitSlip(db(), {}, none, who(), db::saveMark()), TicketWrite::Missing);
    // Approving a deleted slip must not bring it back by inserting the ticket's copy.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM kantargiris").toInt(), 0);
    EXPECT_TRUE(credits(41).empty());
}

TEST_F(SlipApproval, approvalWritesOnlyTheTicketsColumns) {
    slip(41);
    db().exec(
        "UPDATE kantargiris SET KASAKODU = 'K1', SATICIKODU = 9, NAKLIYEKONTROL = 3 WHERE GIRISKODU = 41");
    // Loaded after the UPDATE above; a copy taken earlier would make the approval throw instead of
    // reaching the columns.
    const QVariantMap loaded = load(41);
    QVariantMap edited = loaded;
    // Values a ticket never shows cannot reach the row through it.
    edited.insert("KASAKODU", QStringLiteral("X"));
    edited.insert("BIRIM", QStringLiteral("KG"));
    // The number plate is a column the ticket does write. Its new value proves that edits get
    // through, so the unchanged KASAKODU and BIRIM cannot be explained by an approval that ignores
    // them all.
    edited.insert("PLAKA", QStringLiteral("33 ZZ 99"));
    ASSERT_EQ(approveFruitSlip(db(), loaded, edited, who(), db::saveMark()), TicketWrite::Written);
    EXPECT_EQ(stored(41, "KASAKODU").toString(), "K1");
    EXPECT_TRUE(stored(41, "BIRIM").isNull());
    EXPECT_DOUBLE_EQ(stored(41, "NAKLIYEKONTROL").toDouble(), 3);
    EXPECT_EQ(stored(41, "PLAKA").toString(), "33 ZZ 99");
}

TEST_F(SlipApproval, twoTicketsApprovingOneSlipAtOnceLeaveOneCredit) {
    slip(41);
    // Both threads start from this one copy, so whichever approval comes second finds a row that
    // no longer matches it.
    const QVariantMap loaded = load(41);
    int written = 0, stale = 0;
    std::vector<std::thread> approvers;
    std::mutex counts;
    for (int i = 0; i < 2; ++i)
        approvers.emplace_back([&, i] {
            // Each thread has its own connection under its own name, so the approvals are separate
            // database sessions competing for the row.
            auto connection = zitra::testing::openConnection(QStringLiteral("approver%1").arg(i));
            QVariantMap edited = loaded;
            try {
                const TicketWrite result =
                    approveFruitSlip(*connection, loaded, edited, who(), db::saveMark());
                // The lock covers the tally and not the approval, which leaves the two approvals
                // free to overlap.
                std::lock_guard<std::mutex> lock(counts);
                written += result == TicketWrite::Written;
            } catch (const db::StaleWindow&) {
                std::lock_guard<std::mutex> lock(counts);
                ++stale;
            }
        });
    // After both joins no thread touches the counts any more, so they are read without the mutex.
    for (std::thread& approver : approvers) approver.join();
    EXPECT_EQ(written, 1);
    EXPECT_EQ(stale, 1);
    EXPECT_EQ(credits(41).size(), 1u);
}

TEST_F(SlipApproval, listEnterRecalculatesTheStoredRowAndWritesOnlyItsFigures) {
    slip(41);
    // The grid's copy is stale: the gate changed the tare since it was listed.
    db().exec("UPDATE kantargiris SET DARA = 5000, FIRMAADI = 'YENİ' WHERE GIRISKODU = 41");
    const auto row = recalcListedSlip(db(), kCompany, 41, ListRecalc::Plain);
    ASSERT_TRUE(row.has_value());
    // Worked out from the stored tare of 5000: 12000 - 5000 - 300 = 6700, less 3% (201) is 6499,
    // times 1.5 is 9748.5. The old tare would have given 7700.
    EXPECT_DOUBLE_EQ(stored(41, "NET").toDouble(), 6700);
    EXPECT_DOUBLE_EQ(stored(41, "FIREKG").toDouble(), 201);
    EXPECT_DOUBLE_EQ(stored(41, "FIRESIZ").toDouble(), 6499);
    EXPECT_DOUBLE_EQ(stored(41, "TUTAR").toDouble(), 9748.5);
    // Plain recalculates without setting AONAY; MarkChanged, further down, sets it to 1.
    EXPECT_DOUBLE_EQ(stored(41, "AONAY").toDouble(), 0);
    EXPECT_EQ(stored(41, "FIRMAADI").toString(), "YENİ");
    // An unknown slip number gives an empty result, not an exception.
    EXPECT_FALSE(recalcListedSlip(db(), kCompany, 99, ListRecalc::Plain).has_value());

    ASSERT_TRUE(recalcListedSlip(db(), kCompany, 41, ListRecalc::MarkChanged));
    EXPECT_DOUBLE_EQ(stored(41, "AONAY").toDouble(), 1);
}

TEST_F(SlipApproval, intakeTableEnterTakesTheStockCardsNameAndGroups) {
    slip(41);
    db().exec(
        "INSERT INTO stok (SIRKOD, DONEM, DONEMKODU, KODU, ADI, GRUPKODU, GRUPKODU1, GRUPKODU2) "
        "VALUES (?, 1, 1, 'LMN', 'LİMON MAYER', 4, 5, 6)",
        {kCompany});
    // This mode does three things at once: it recalculates, marks the slip in AONAY, and copies
    // name and groups from the stock card whose KODU equals the slip's MALKODU. The card's name
    // differs from the slip's so that the copy can be seen.
    ASSERT_TRUE(recalcListedSlip(db(), kCompany, 41, ListRecalc::MarkAndTakeStock));
    EXPECT_EQ(stored(41, "MALADI").toString(), "LİMON MAYER");
    EXPECT_DOUBLE_EQ(stored(41, "STOKGRUPKODU2").toDouble(), 6);
    EXPECT_DOUBLE_EQ(stored(41, "AONAY").toDouble(), 1);
    EXPECT_DOUBLE_EQ(stored(41, "NET").toDouble(), 7700);
}

// Adds contracts to the slip fixture, whose SetUp also clears sozlesmebahce, so every test here
// starts without contracts.
class BulkPricing : public SlipApproval {
  protected:
    // Each contract gets a waste rate of 9, which none of the slips use. Were it taken over from
    // the contract, the expected clean weights would come out different.
    static void contract(double number, double account, const char* fruit, const char* kind, double price,
                         double total, double lumpPrice) {
        db().exec(
            "INSERT INTO sozlesmebahce (SIRKOD, SOZLESMENO, FIRKOD, MALKODU, TURU, FIYAT, TUTAR, "
            "KABALAFIYAT, FIREORANI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 9)",
            {kCompany, number, account, fruit, kind, price, total, lumpPrice});
    }
    static void onContract(double code, double number) {
        db().exec("UPDATE kantargiris SET SOZLESMENO = ? WHERE GIRISKODU = ?", {number, code});
    }
};

TEST_F(BulkPricing, contractPricesReachMatchingSlipsByKindAndNothingElse) {
    // The kind decides which price counts. TONAJ uses FIYAT, here 1.5 and not the lump price 9;
    // KABALA uses KABALAFIYAT, here 2.5 and not 1. Contract 3 belongs to producer 200, so a slip
    // of producer 100 that names it gets no price from it.
    contract(1, 100, "LMN", "TONAJ", 1.5, 0, 9);
    contract(2, 100, "LMN", "KABALA", 1, 100000, 2.5);
    contract(3, 200, "LMN", "TONAJ", 7, 0, 0);
    slip(10, 10000, 3000, 200, 2, 0);
    onContract(10, 1);
    slip(11, 0, 0, 0, 0, 0);
    // Without a gross weight the stored net and waste are kept: 4000 - 40 = 3960, times 2.5 gives
    // the 9900 expected below.
    db().exec("UPDATE kantargiris SET NET = 4000, FIREKG = 40, KONAY = 1 WHERE GIRISKODU = 11");
    onContract(11, 2);
    slip(12, 10000, 3000, 200, 2, 0.7);
    onContract(12, 3);                   // the contract of another producer
    slip(13, 10000, 3000, 200, 2, 0.8);  // no contract
    // Approved while the price is still 0, so the credit stands at 0 and a pricing run that
    // touched credits would be noticed.
    ASSERT_EQ(approveAsListed(11), TicketWrite::Written);
    const double credited = credits(11).front().value("ALACAK").toDouble();

    std::vector<int> told;
    EXPECT_EQ(applyContractPrices(db(), kCompany, [&](int percent) { told.push_back(percent); }), 2);
    EXPECT_EQ(told.front(), 0);
    EXPECT_EQ(told.back(), 100);
    EXPECT_DOUBLE_EQ(stored(10, "NET").toDouble(), 6800);
    // The slip's own rate of 2% applies: 6800 - 136 = 6664, times 1.5 = 9996. The contract's 9%
    // would leave 6188.
    EXPECT_DOUBLE_EQ(stored(10, "FIRESIZ").toDouble(), 6664);
    EXPECT_DOUBLE_EQ(stored(10, "FIYAT").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(stored(10, "TUTAR").toDouble(), 9996);
    EXPECT_DOUBLE_EQ(stored(11, "FIYAT").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(stored(11, "TUTAR").toDouble(), 9900);
    EXPECT_DOUBLE_EQ(stored(11, "KONAY").toDouble(), 1);
    // Bulk pricing keeps the approval in KONAY and, unlike a MarkChanged recalculation, does not
    // set AONAY.
    EXPECT_DOUBLE_EQ(stored(11, "AONAY").toDouble(), 0);
    EXPECT_DOUBLE_EQ(stored(12, "FIYAT").toDouble(), 0.7);
    EXPECT_DOUBLE_EQ(stored(13, "FIYAT").toDouble(), 0.8);
    // A slip without a matching contract is not even recalculated, so its net weight is still
    // unset, which reads as 0.
    EXPECT_DOUBLE_EQ(stored(13, "NET").toDouble(), 0);
    // The credit of an approved slip keeps the amount of its last approval.
    EXPECT_DOUBLE_EQ(credits(11).front().value("ALACAK").toDouble(), credited);
}

// Uneven figures, such as a net of 7105 with 2.7% waste of 191.835, make a different rounding or
// order of operations visible.
TEST_F(BulkPricing, theSameArithmeticAsTheListsRecalculation) {
    contract(1, 100, "LMN", "TONAJ", 1.37, 0, 0);
    slip(10, 10333, 3017, 211, 2.7, 0);
    onContract(10, 1);
    applyContractPrices(db(), kCompany);
    // Loaded after the run so that it already holds the contract's price; the list's formula then
    // works the figures out afresh from the weights.
    QVariantMap expected = load(10);
    WeighbridgeSlipRecalc(expected);
    // EXPECT_EQ asks for identical doubles, where EXPECT_DOUBLE_EQ would let the last bits differ.
    for (const char* column : {"NET", "FIREKG", "FIRESIZ", "TUTAR"})
        EXPECT_EQ(stored(10, column).toDouble(), expected.value(column).toDouble()) << column;
}

// A run that fails part-way leaves every slip priced or as it was, a step's slips together, and the same
// command run again prices the rest as one run would have.
TEST_F(BulkPricing, aFailingStepLeavesEachSlipDoneOrAsItWasAndARunAgainFinishes) {
    contract(1, 100, "LMN", "TONAJ", 1.5, 0, 0);
    // Creates slips 1, 1001 and so on up to 5001. The INSERT below adds 1 to 999 to each of them,
    // which fills the numbers 1 to 6000 without a gap.
    for (int code = 1; code <= 6000; code += 1000) {
        slip(code, 10000, 3000, 200, 2, 0);
        onContract(code, 1);
    }
    // Enough slips for several steps: the slip numbers are read, then the steps run.
    db().exec(
        "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, FIRKOD, MALKODU, SOZLESMENO, BURUT) "
        "SELECT SIRKOD, FISTUR, GIRISKODU + seq, FIRKOD, MALKODU, SOZLESMENO, BURUT FROM kantargiris "
        "JOIN seq_1_to_999 WHERE GIRISKODU < 6000");
    // The two queries describe the only states allowed for a slip. One with the new price but no
    // amount fits neither, so the sum of both counts would fall short of the total.
    const QString priced = "SELECT COUNT(*) FROM kantargiris WHERE FIYAT = 1.5 AND TUTAR > 0";
    const QString untouched = "SELECT COUNT(*) FROM kantargiris WHERE FIYAT = 0 AND COALESCE(TUTAR, 0) = 0";
    const int slips = db().scalar("SELECT COUNT(*) FROM kantargiris").toInt();
    ASSERT_EQ(db().scalar(untouched).toInt(), slips);
    std::set<int> pricedAtFailure;
    for (int failing = 2; failing <= 8; ++failing) {
        // The reset runs before the failure is set, and the failure is switched off before the
        // counting, so that it can strike nothing but the pricing run.
        db().exec("UPDATE kantargiris SET FIYAT = 0, TUTAR = 0, NET = 0, FIRESIZ = 0");
        db().failStatementAt(failing);
        bool failed = false;
        try {
            applyContractPrices(db(), kCompany);
        } catch (const db::DbError&) {
            failed = true;
        }
        db().failStatementAt(0);
        const int done = db().scalar(priced).toInt();
        EXPECT_EQ(done + db().scalar(untouched).toInt(), slips) << failing;
        // Whole steps of consecutive slips.
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM kantargiris WHERE FIYAT = 0 AND GIRISKODU < (SELECT "
                              "MAX(GIRISKODU) FROM kantargiris WHERE FIYAT <> 0)")
                      .toInt(),
                  0)
            << failing;
        // A run that got through without a failure is left out, since its count says nothing about
        // where a failure struck.
        if (failed)
            pricedAtFailure.insert(done);
        // Runs on from whatever the failed attempt left, with no reset in between, and must end
        // with all slips priced.
        applyContractPrices(db(), kCompany);
        EXPECT_EQ(db().scalar(priced).toInt(), slips) << failing;
        EXPECT_DOUBLE_EQ(stored(1, "NET").toDouble(), 6800) << failing;
    }
    // The failures met the first step and a later one.
    EXPECT_TRUE(pricedAtFailure.count(0));
    EXPECT_GE(pricedAtFailure.size(), 2u);
}

// The steps cover every fruit slip of the company once, whatever its number, a step's ends included: a run
// of an exact number of steps, one with a slip over, a single slip. Slips of another type under the same
// numbers and another company's slips are not the company's fruit slips and stay as they are.
TEST_F(BulkPricing, theStepsTakeEverySlipOnceWhateverItsNumber) {
    contract(1, 100, "LMN", "TONAJ", 1.5, 0, 0);
    // The numbers run 3.5, 6.5, 9.5 and so on. Steps cut as ranges of whole, consecutive numbers
    // would miscount them or lose a slip at a boundary.
    const QString insert =
        "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, FIRKOD, MALKODU, SOZLESMENO, BURUT, DARA, "
        "KASADARA) SELECT ?, ?, seq * 3 + 0.5, 100, 'LMN', 1, 10000, 3000, 200 FROM seq_1_to_10000 "
        "WHERE seq <= ?";
    const QString priced =
        "SELECT COUNT(*) FROM kantargiris WHERE SIRKOD = ? AND FISTUR = ? AND NET = 6800 "
        "AND FIYAT = 1.5 AND TUTAR = 1.5 * FIRESIZ";
    struct Case {
        int slips;
        std::vector<int> told;
    };
    // The expected percentages fit steps of 2500 slips, rounded down: of 5001 slips, 2500 are 49%
    // and 5000 are 99%, and the last single slip brings 100. An exact 5000 must not add an empty
    // third step.
    for (const Case& c : {Case{5000, {0, 50, 100}}, Case{5001, {0, 49, 99, 100}}, Case{1, {0, 100}}}) {
        SCOPED_TRACE(c.slips);
        db().exec("DELETE FROM kantargiris");
        db().exec(insert, {kCompany, 10, c.slips});
        db().exec(insert, {kCompany, 20, c.slips});
        db().exec(insert, {QStringLiteral("998"), 10, c.slips});
        std::vector<int> told;
        EXPECT_EQ(applyContractPrices(db(), kCompany, [&](int percent) { told.push_back(percent); }),
                  c.slips);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(db().scalar(priced, {kCompany, 10}).toInt(), c.slips);
        // Counts over the whole table, so a priced slip of type 20 or of company 998 would push
        // the number above c.slips.
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM kantargiris WHERE FIYAT <> 0 OR NET <> 0").toInt(),
                  c.slips);
    }
}

TEST_F(BulkPricing, regionTransportPricesChangeOnlyTransportOfSlipsWithARegion) {
    db().exec("INSERT INTO bolgetanimi (IDNO, SIRKOD, BOLGEADI, NAKLIYE) VALUES (4, '999', 'KOZAN', 0.3)");
    slip(10);
    slip(11);
    db().exec("UPDATE kantargiris SET BOLGEKODU = 4 WHERE GIRISKODU = 10");
    // Region 5 has no row in bolgetanimi, so this slip must keep its own 0.9 and stay out of the
    // returned count.
    db().exec("UPDATE kantargiris SET BOLGEKODU = 5, NAKLIYE = 0.9 WHERE GIRISKODU = 11");
    // Taken before the run, because new transport prices must not recalculate the amount.
    const QVariant amount = stored(10, "TUTAR");
    EXPECT_EQ(applyRegionTransportPrices(db(), kCompany), 1);
    EXPECT_DOUBLE_EQ(stored(10, "NAKLIYE").toDouble(), 0.3);
    EXPECT_EQ(stored(10, "TUTAR"), amount);
    EXPECT_DOUBLE_EQ(stored(11, "NAKLIYE").toDouble(), 0.9);
}

// Every write of the office over a slip raises its change counter, so a ticket the gate holds open on it is
// refused rather than writing the gate's copy over the office's work; a step that leaves the slip as it was
// leaves its counter too.
TEST_F(BulkPricing, everyOfficeWriteOfASlipRaisesItsCounter) {
    struct Case {
        const char* what;
        std::function<void()> write;
        bool changes;
    };
    // The order matters, since all cases work on the same slip: the withdrawal needs the approval
    // before it, and the two repeated runs return 0 because the run before them already stored
    // those prices. Each write loads its own copy when it runs, as the case before has usually
    // outdated any earlier one.
    const std::vector<Case> cases{
        {"approval",
         [] {
             const QVariantMap loaded = load(41);
             QVariantMap edited = loaded;
             ASSERT_EQ(approveFruitSlip(db(), loaded, edited, who(), db::saveMark()), TicketWrite::Written);
         },
         true},
        {"withdrawal",
         [] {
             const QVariantMap loaded = load(41);
             QVariantMap edited = loaded;
             ASSERT_EQ(withdrawFruitSlip(db(), loaded, edited, who(), db::saveMark()), TicketWrite::Written);
         },
         true},
        {"a list's recalculation",
         [] { ASSERT_TRUE(recalcListedSlip(db(), kCompany, 41, ListRecalc::MarkChanged)); }, true},
        {"a table's cell",
         [] {
             writeSlipColumns(db(), kCompany, 10, 41, load(41), {{"PLAKA", QStringLiteral("07 ZZ 9")}},
                              {"PLAKA"});
         },
         true},
        {"a report's recount", [] { ASSERT_TRUE(recountSlip(db(), kCompany, load(41))); }, true},
        {"contract prices", [] { EXPECT_EQ(applyContractPrices(db(), kCompany), 1); }, true},
        {"contract prices again", [] { EXPECT_EQ(applyContractPrices(db(), kCompany), 0); }, false},
        {"region transport prices", [] { EXPECT_EQ(applyRegionTransportPrices(db(), kCompany), 1); }, true},
        {"region transport prices again", [] { EXPECT_EQ(applyRegionTransportPrices(db(), kCompany), 0); },
         false},
    };
    slip(41);
    // The price differs from the slip's 1.5, so the first contract run has something to change.
    contract(1, 100, "LMN", "TONAJ", 1.7, 0, 0);
    onContract(41, 1);
    db().exec("INSERT INTO bolgetanimi (IDNO, SIRKOD, BOLGEADI, NAKLIYE) VALUES (4, ?, 'KOZAN', 0.3)",
              {kCompany});
    db().exec("UPDATE kantargiris SET BOLGEKODU = 4, SURUM = 5 WHERE GIRISKODU = 41");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qlonglong before = stored(41, "SURUM").toLongLong();
        c.write();
        const qlonglong after = stored(41, "SURUM").toLongLong();
        EXPECT_EQ(after != before, c.changes) << before << " " << after;
        // The gate's window that loaded the slip before the write may no longer write it.
        db::Transaction transaction(db());
        // The check locks the row inside a transaction that ends with this pass of the loop,
        // before the next case writes.
        const QVariantMap key{{"SIRKOD", kCompany}, {"GIRISKODU", 41.0}, {"FISTUR", 10.0}};
        // Uses the counter read before the write, as a waiting ticket would: refused after a
        // change, still accepted after a run that changed nothing.
        if (c.changes)
            EXPECT_THROW(db::lockUnchangedRow(db(), "kantargiris", key, before), db::StaleWindow);
        else
            EXPECT_TRUE(db::lockUnchangedRow(db(), "kantargiris", key, before));
    }
}

}  // namespace
}  // namespace zitra::weighing
