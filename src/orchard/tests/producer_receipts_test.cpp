/*
 * Exercises the producer receipt from arithmetic to stored row: pure checks of the figures and the
 * amount in words come first, then database tests that save, load, recompute, list and delete
 * receipts. A record travels as a QVariantMap keyed by column name; it is filled, recomputed,
 * optionally given its printed figures, and only then saved. The origin passed with a save decides
 * whether a number already in use is overwritten or replaced by the next free one. Each stored row
 * also carries a change counter in SURUM, and a save or delete from an older reading throws
 * instead of overwriting newer data.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "contract_test_support.h"
#include "db/change_counter.h"
#include "orchard/producer_receipt_calc.h"
#include "orchard/producer_receipts.h"
#include "testing/test_database.h"
#include "testing/unchanged_save.h"

namespace zitra::orchard {

using test::company;
using test::database;

namespace {

// The exchange figure TICBORTUTARI counts in NETKESINTI but is not taken off ODENEN. With the
// default rates, 1250 less 25 and 25 pays 1200, while the total deduction is 25 + 25 + 1.25 =
// 51.25.
TEST(ProducerReceiptCalc, roundsEachFigureToCentsAndPaysGrossLessWithholdingAndPremium) {
    struct Case {
        const char* name;
        ProducerReceiptInput input;
        ProducerReceiptFigures expected;
    };
    // Inputs run weight, price, then the three percentages; expected figures follow the order of
    // the checks below. In the tie case 1234 × 0.875 = 1079.75, of which 2 % is 21.595, so two
    // deductions of 21.60 leave 1036.55. In the last case 3 × 0.335 = 1.005 becomes 1.01, 10 % of
    // it is 0.10, and 0.91 is paid.
    const Case cases[] = {
        {"default rates", {1000, 1.25, 2, 2, 0.1}, {1250, 25, 25, 1.25, 1200, 51.25}},
        // 21.595 is a tie on the decimal value: away from zero, and the payment follows the rounded figures.
        {"ties away from zero", {1234, 0.875, 2, 2, 0.1}, {1079.75, 21.60, 21.60, 1.08, 1036.55, 44.28}},
        {"net weight 0", {0, 1.25, 2, 2, 0.1}, {0, 0, 0, 0, 0, 0}},
        {"empty rates", {100, 3, 0, 0, 0}, {300, 0, 0, 0, 300, 0}},
        {"gross rounded first", {3, 0.335, 10, 0, 0}, {1.01, 0.10, 0, 0, 0.91, 0.10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProducerReceiptFigures f = ProducerReceiptCalc(c.input);
        EXPECT_DOUBLE_EQ(f.TUTARI, c.expected.TUTARI);
        EXPECT_DOUBLE_EQ(f.STOPAJTUTARI, c.expected.STOPAJTUTARI);
        EXPECT_DOUBLE_EQ(f.BAGKURTUTARI, c.expected.BAGKURTUTARI);
        EXPECT_DOUBLE_EQ(f.TICBORTUTARI, c.expected.TICBORTUTARI);
        EXPECT_DOUBLE_EQ(f.ODENEN, c.expected.ODENEN);
        EXPECT_DOUBLE_EQ(f.NETKESINTI, c.expected.NETKESINTI);
    }
}

// A zero part leaves its words out but keeps its unit and the spaces around it, so 1200 ends in
// "TL   KR" and 0.05 starts with a space. One thousand is written BİN without BİR, while a million
// keeps it and 101000 reads YÜZBİRBİN. The comparison is exact, so spacing is part of the
// contract.
TEST(ProducerReceiptCalc, writesThePaidAmountInWordsWithLiraAndKurusWords) {
    const std::pair<double, const char*> cases[] = {
        {1200, "BİNİKİYÜZ TL   KR"},    {1234.5, "BİNİKİYÜZOTUZDÖRT TL  ELLİ KR"},
        {0.05, " TL  BEŞ KR"},          {0.5, " TL  ELLİ KR"},
        {1000000, "BİRMİLYON TL   KR"}, {101000, "YÜZBİRBİN TL   KR"},
    };
    for (const auto& [amount, words] : cases)
        EXPECT_EQ(ReceiptAmountInWords(amount), QString::fromUtf8(words)) << amount;
    // A negative amount has no wording and throws rather than being written as its absolute value.
    EXPECT_THROW(ReceiptAmountInWords(-1), std::invalid_argument);
}

class ProducerReceiptsTest : public ::testing::Test {
  protected:
    // Tests expect numbering to start at 1 and count whole tables, so rows left by an earlier test
    // would break them.
    void SetUp() override { zitra::testing::clearTables({"mustahsilmakbuzu", "kantargiris"}); }

    // Gives a complete, saveable record whose amounts are already computed: 1000 × 1.25 = 1250
    // gross and 1200 paid. A test that changes the weight or price afterwards must recompute it
    // again, while an amount set by hand afterwards stays as set.
    static QVariantMap receipt(double number, const char* name = "ALİ VELİ") {
        QVariantMap record = newProducerReceipt(company(), "Yönetici", number);
        record.insert("ADISOYADI", QString::fromUtf8(name));
        record.insert("TARIH", QDate(2026, 12, 10));
        record.insert("MALADI", QString::fromUtf8("LİMON"));
        record.insert("MIKTAR", 1000.0);
        record.insert("FIYATI", 1.25);
        recomputeProducerReceipt(record);
        return record;
    }
    // Returns the number the receipt was really stored under, which can differ from the one in the
    // record. The origin holds the number the window proposed and whether the receipt was loaded
    // from the table. The refusal text is streamed only when the expectation fails, so the empty
    // optional is not dereferenced on success.
    static double save(const QVariantMap& record, ReceiptOrigin origin) {
        const ReceiptSaveResult result =
            saveProducerReceipt(database(), company(), "Yönetici", record, origin);
        EXPECT_FALSE(result.refusal.has_value()) << result.refusal->message.toStdString();
        return result.number;
    }
    static int count() { return database().scalar("SELECT COUNT(*) FROM mustahsilmakbuzu").toInt(); }
};

TEST_F(ProducerReceiptsTest,
       aNewReceiptIsProposedTheNextNumberAndTakesTheNextFreeOneWhenItWasTakenMeanwhile) {
    // An empty table proposes 1, not 0.
    EXPECT_EQ(nextProducerReceiptNumber(database(), company()), 1);
    const QVariantMap fresh = newProducerReceipt(company(), "Yönetici", 1);
    EXPECT_EQ(fresh.value("STOPAJORANI").toDouble(), 2);
    EXPECT_EQ(fresh.value("BAGKURORANI").toDouble(), 2);
    EXPECT_EQ(fresh.value("TICBORORANI").toDouble(), 0.1);

    // Two editors both showing 1: the second is written as 2 and the first stays as it was.
    EXPECT_EQ(save(receipt(1, "BİRİNCİ"), {1, false}), 1);
    // The record still carries the proposed number 1 and was not loaded, so finding 1 taken means
    // another editor was faster. The save moves on to 2 instead of overwriting.
    EXPECT_EQ(save(receipt(1, "İKİNCİ"), {1, false}), 2);
    EXPECT_EQ(producerReceipt(database(), company(), 1)->value("ADISOYADI").toString(),
              QString::fromUtf8("BİRİNCİ"));
    EXPECT_EQ(producerReceipt(database(), company(), 2)->value("ADISOYADI").toString(),
              QString::fromUtf8("İKİNCİ"));
    EXPECT_EQ(nextProducerReceiptNumber(database(), company()), 3);
    const QVariantMap stored = *producerReceipt(database(), company(), 1);
    EXPECT_EQ(stored.value("TUTARI").toDouble(), 1250);
    EXPECT_EQ(stored.value("ODENEN").toDouble(), 1200);
    EXPECT_EQ(stored.value("KKULLANICI").toString(), QString::fromUtf8("Yönetici"));
    EXPECT_TRUE(stored.value("NETKESINTI").isNull() || stored.value("NETKESINTI").toDouble() == 0)
        << "a receipt saved without printing carries no total deduction";
    EXPECT_TRUE(stored.value("YAZIILE").toString().isEmpty());
}

TEST_F(ProducerReceiptsTest, aLoadedReceiptOrANumberTypedOverTheProposalChangesThatReceipt) {
    save(receipt(1), {1, false});
    save(receipt(2), {2, false});

    QVariantMap loaded = *producerReceipt(database(), company(), 1);
    loaded.insert("MIKTAR", 500.0);
    recomputeProducerReceipt(loaded);
    // A loaded receipt goes back to its own number whatever the proposal says, here 0. Halving the
    // weight to 500 makes the gross 625, checked below.
    EXPECT_EQ(save(loaded, {0, true}), 1);

    QVariantMap typed = receipt(2, "YENİ AD");
    // The number differs from the proposal, which marks it as chosen on purpose: receipt 2 is
    // overwritten and no third row appears. Had the proposal also been 2, the save would have
    // taken a free number instead.
    EXPECT_EQ(save(typed, {3, false}), 2) << "the user typed 2 over the proposal 3";
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(producerReceipt(database(), company(), 1)->value("TUTARI").toDouble(), 625);
    const QVariantMap second = *producerReceipt(database(), company(), 2);
    EXPECT_EQ(second.value("ADISOYADI").toString(), QString::fromUtf8("YENİ AD"));
    // Overwriting fills the changing user, DKULLANICI; the creating user is kept in KKULLANICI.
    EXPECT_EQ(second.value("DKULLANICI").toString(), QString::fromUtf8("Yönetici"));
}

TEST_F(ProducerReceiptsTest, aReceiptWithoutAProducerNameIsRefused) {
    // The name is two spaces, so blanks count as no name. The refusal comes back as a value, not
    // an exception, and nothing is written.
    QVariantMap record = receipt(1, "  ");
    const ReceiptSaveResult result =
        saveProducerReceipt(database(), company(), "Yönetici", record, {1, false});
    ASSERT_TRUE(result.refusal.has_value());
    EXPECT_EQ(result.refusal->message, QString::fromUtf8("Adı Soyadı Girmedini"));
    EXPECT_EQ(count(), 0);
}

TEST_F(ProducerReceiptsTest, aSlipIsTakenOverOnceAndASecondReceiptOfItIsRefusedAtSave) {
    // The slip has both a net weight of 1234 and a smaller one after waste of 1200, so the test
    // can tell which one reaches the receipt. Weight and price repeat the tie case of the
    // calculation test.
    const QVariantMap slip = {{"IDNO", 77},
                              {"GIRISKODU", 57},
                              {"GIRISTARIHI", QDate(2026, 12, 9)},
                              {"BOLGEADI", "ADANA"},
                              {"MALADI", QString::fromUtf8("LİMON")},
                              {"NET", 1234.0},
                              {"FIRESIZ", 1200.0},
                              {"FIYAT", 0.875}};
    QVariantMap first = newProducerReceipt(company(), "Yönetici", 1);
    first.insert("ADISOYADI", "ALI");
    // Taking the slip also computes the amounts, so no separate recompute is needed before the
    // save.
    takeWeighbridgeSlip(first, slip, company(), "Yönetici");
    EXPECT_EQ(first.value("MIKTAR").toDouble(), 1234) << "the net weight before waste";
    EXPECT_EQ(first.value("CARIIDNO").toInt(), 77);
    EXPECT_EQ(first.value("TARIH").toDate(), QDate(2026, 12, 9));
    EXPECT_DOUBLE_EQ(first.value("STOPAJTUTARI").toDouble(), 21.60);
    EXPECT_DOUBLE_EQ(first.value("ODENEN").toDouble(), 1036.55);
    EXPECT_EQ(first.value("MAKNO").toDouble(), 1) << "the number is left as it was";
    save(first, {1, false});

    // The lookup gives the number of the receipt holding the slip. The optional last argument
    // leaves one receipt out of the search, which lets a stored receipt be saved again without
    // clashing with itself.
    EXPECT_EQ(receiptOfSlip(database(), company(), 57), 1.0);
    EXPECT_FALSE(receiptOfSlip(database(), company(), 57, 1.0).has_value())
        << "its own receipt does not count";

    // A second editor took the slip before the first was saved.
    QVariantMap second = newProducerReceipt(company(), "Yönetici", 2);
    second.insert("ADISOYADI", "VELI");
    takeWeighbridgeSlip(second, slip, company(), "Yönetici");
    // Number 2 is free and the name is filled, so the slip is the only ground for refusal. The
    // check has to run at save, because both windows could take the slip while neither receipt was
    // stored.
    const ReceiptSaveResult refused =
        saveProducerReceipt(database(), company(), "Yönetici", second, {2, false});
    ASSERT_TRUE(refused.refusal.has_value());
    EXPECT_EQ(refused.refusal->message, QString::fromUtf8(kSlipAlreadyReceipted));
    EXPECT_EQ(count(), 1);

    // The receipt itself saves again with its slip.
    QVariantMap again = *producerReceipt(database(), company(), 1);
    EXPECT_EQ(save(again, {0, true}), 1);
}

TEST_F(ProducerReceiptsTest, deletingRemovesOnlyTheCompanysReceiptWithThatNumber) {
    save(receipt(1), {1, false});
    // Another company's receipt shares number 1, so a delete that looked at the number alone would
    // remove both rows.
    database().exec("INSERT INTO mustahsilmakbuzu (SIRKOD, MAKNO, ADISOYADI) VALUES ('002', 1, 'OTHER')");
    // Number 0 stands for no receipt: the delete reports false and does not throw.
    EXPECT_FALSE(deleteProducerReceipt(database(), company(), 0, 0));
    // As a window that loaded it: with the counter its save left.
    EXPECT_TRUE(deleteProducerReceipt(database(), company(), 1,
                                      producerReceipt(database(), company(), 1)->value("SURUM")));
    // The count spans companies, so the one row left is the other company's. Numbering is per
    // company, which is why 1 is proposed again below.
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(nextProducerReceiptNumber(database(), company()), 1);
}

TEST_F(ProducerReceiptsTest, printingSetsTheTotalDeductionAndTheWordsOfThePaidAmount) {
    QVariantMap record = receipt(1);
    // Works on the record in memory only; the save that follows is what stores the words and the
    // total deduction.
    setPrintedFigures(record);
    EXPECT_DOUBLE_EQ(record.value("NETKESINTI").toDouble(), 51.25);
    EXPECT_EQ(record.value("YAZIILE").toString(), QString::fromUtf8("BİNİKİYÜZ TL   KR"));
    save(record, {1, false});
    EXPECT_EQ(producerReceipt(database(), company(), 1)->value("YAZIILE").toString(),
              QString::fromUtf8("BİNİKİYÜZ TL   KR"));
}

TEST_F(ProducerReceiptsTest, recomputingAListedReceiptRewritesItsAmountsAndTheWordsOfAPrintedOne) {
    QVariantMap printed = receipt(1);
    setPrintedFigures(printed);
    save(printed, {1, false});
    save(receipt(2), {2, false});
    // Rates and amounts typed by hand.
    database().exec(
        "UPDATE mustahsilmakbuzu SET STOPAJORANI = 4, TUTARI = 9, ODENEN = 9 WHERE MAKNO IN (1, 2)");

    const auto first = recomputeStoredReceipt(database(), company(), 1, "İkinci");
    ASSERT_TRUE(first.has_value());
    const QVariantMap stored = *producerReceipt(database(), company(), 1);
    EXPECT_EQ(stored.value("TUTARI").toDouble(), 1250);
    EXPECT_EQ(stored.value("STOPAJTUTARI").toDouble(), 50);
    EXPECT_EQ(stored.value("ODENEN").toDouble(), 1175);
    EXPECT_DOUBLE_EQ(stored.value("NETKESINTI").toDouble(), 76.25);
    EXPECT_EQ(stored.value("YAZIILE").toString(), QString::fromUtf8("BİNYÜZYETMİŞBEŞ TL   KR"));
    EXPECT_EQ(stored.value("DKULLANICI").toString(), QString::fromUtf8("İkinci"));

    recomputeStoredReceipt(database(), company(), 2, "İkinci");
    const QVariantMap second = *producerReceipt(database(), company(), 2);
    EXPECT_EQ(second.value("ODENEN").toDouble(), 1175);
    EXPECT_TRUE(second.value("YAZIILE").toString().isEmpty()) << "a receipt never printed gets no words";
    // An unknown number gives an empty result and no exception.
    EXPECT_FALSE(recomputeStoredReceipt(database(), company(), 99, "İkinci").has_value());
}

TEST_F(ProducerReceiptsTest, theDeclarationListsEveryReceiptOfTheFruitInTheRange) {
    // The premiums are set after the recompute, and the save stores them as given. The sum below
    // is therefore 25 + 10.5 = 35.5; recomputing at save would make it 50.
    QVariantMap a = receipt(1, "ALİ");
    a.insert("BAGKURTUTARI", 25.0);
    QVariantMap b = receipt(2, "ALİ");
    b.insert("TARIH", QDate(2026, 12, 31));
    b.insert("BAGKURTUTARI", 10.5);
    QVariantMap other = receipt(3, "ALİ");
    other.insert("MALADI", "LIMON");
    QVariantMap outside = receipt(4, "ALİ");
    outside.insert("TARIH", QDate(2027, 1, 1));
    for (const QVariantMap& r : {a, b, other, outside}) save(r, {r.value("MAKNO").toDouble(), false});

    const auto rows = receiptsOfFruit(database(), company(), QString::fromUtf8("LİMON"), QDate(2026, 12, 1),
                                      QDate(2026, 12, 31));
    ASSERT_EQ(rows.size(), 2u) << "one line per receipt, the last day included, the name matched exactly";
    double premiums = 0;
    for (const QVariantMap& row : rows) premiums += row.value("BAGKURTUTARI").toDouble();
    EXPECT_DOUBLE_EQ(premiums, 35.5);

    const QVariantMap summary = receiptPeriodSummary(QDate(2026, 8, 1), QDate(2026, 8, 31));
    EXPECT_EQ(summary.value("AY").toString(), QString::fromUtf8("AĞUSTOS"));
    EXPECT_EQ(summary.value("YIL").toString(), "2026");
}

TEST_F(ProducerReceiptsTest, aSecondWindowsSaveAndDeleteOfAReceiptSavedMeanwhileAreRefused) {
    save(receipt(1), {1, false});
    QVariantMap first = *producerReceipt(database(), company(), 1);
    // Both copies hold the same SURUM, like two windows that loaded the receipt at the same
    // moment. Saving the first moves the stored counter on and leaves the second out of date.
    QVariantMap second = first;
    first.insert("ADISOYADI", QString::fromUtf8("BİRİNCİ"));
    EXPECT_EQ(save(first, {0, true}), 1);
    const QVariantMap key{{"SIRKOD", company()}, {"MAKNO", 1.0}};
    // The whole row is kept for comparison, so a refused save or delete that still touched a
    // single column would show.
    const auto saved = zitra::testing::storedRow(database(), "mustahsilmakbuzu", key);

    second.insert("ADISOYADI", QString::fromUtf8("İKİNCİ"));
    EXPECT_THROW(saveProducerReceipt(database(), company(), "Yönetici", second, {0, true}), db::StaleWindow);
    zitra::testing::expectSameRow(saved, zitra::testing::storedRow(database(), "mustahsilmakbuzu", key));
    EXPECT_THROW(deleteProducerReceipt(database(), company(), 1, second.value("SURUM")), db::StaleWindow);
    zitra::testing::expectSameRow(saved, zitra::testing::storedRow(database(), "mustahsilmakbuzu", key));

    // Recomputed from the list meanwhile, the receipt is changed under a window that loaded it before.
    const QVariantMap before = *producerReceipt(database(), company(), 1);
    ASSERT_TRUE(recomputeStoredReceipt(database(), company(), 1, "Yönetici"));
    EXPECT_THROW(deleteProducerReceipt(database(), company(), 1, before.value("SURUM")), db::StaleWindow);
    // Reading the receipt again gives the current counter, and the same delete now goes through.
    EXPECT_TRUE(deleteProducerReceipt(database(), company(), 1,
                                      producerReceipt(database(), company(), 1)->value("SURUM")));
}

}  // namespace
}  // namespace zitra::orchard
