// One cash box's statement built from the tables that move cash.
#include "cash/cash_statement.h"
#include "cash_test_support.h"
#include "testing/query_plan.h"

namespace zitra::cash::test {
namespace {

// The default period of `statement()`. A row dated 1 February 2026 therefore lands in the
// carry-over, and one dated 10 March is listed as a movement.
const QDate kFrom(2026, 3, 1);
const QDate kTo(2026, 3, 31);

// Each test starts with empty source tables and two currency types, writes movements through `row`
// or `line`, and reads the result through `statement`. A block of the result is a carried row, its
// movements, a daily total, a grand total and a row with an empty label, so a block with one
// movement has five rows.
class CashStatement : public CashDbTest {
  protected:
    void SetUp() override {
        CashDbTest::SetUp();
        clearSources();
        // This has to follow the base `SetUp`, which empties `doviztur`. The two codes put TL
        // before USD, and the tests that list several blocks expect the blocks in that order.
        db.exec("INSERT INTO doviztur (SIRKOD, KODU, ADI) VALUES (?, 1, 'TL'), (?, 2, 'USD')",
                {company(), company()});
    }

    // Also called between the cases of a table-driven test, so that one case's row is not counted
    // in the next. `doviztur` is not in the list, so the currency types survive such a call.
    void clearSources() {
        zitra::testing::clearTables({"tahsilatdetay", "odemedetay", "cekdetay",
                                     "musterisenetdetayhareketleri", "firmasenetdetayhareketleri",
                                     "kasaacilisdetay", "kasavirmandetay", "kasaislem", "carihesapislem",
                                     "bankayatandetay", "bankacekilendetay"});
    }

    // A row of `table` with the given columns and the company.
    void row(const char* table, QVariantMap values) {
        // `values` is the method's own copy, so adding the company leaves the caller's map as it
        // was. A `SIRKOD` given by the caller is replaced.
        values.insert("SIRKOD", company());
        QStringList columns, marks;
        QVariantList params;
        // Names, marks and parameters grow in the same pass, which keeps each value under its
        // column. The map iterates in key order: `KODU` 1 with `TIPI` "DEVIR" gives the columns
        // `KODU`, `SIRKOD`, `TIPI` and the parameters 1, company, "DEVIR".
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            columns << QStringLiteral("`%1`").arg(it.key());
            marks << "?";
            params << it.value();
        }
        db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, columns.join(", "), marks.join(", ")),
                params);
    }
    // A receipt-like line into box 1 (or the box given), in TL unless told.
    void line(const char* table, const QDate& date, double amount, QVariantMap more = {}) {
        // A braced list is evaluated from left to right, so `FISNO` raises `serial_` before
        // `MAKBUZNO` reads it. The first line of a test gets `FISNO` 1 and `MAKBUZNO` 41, the
        // second 2 and 42.
        QVariantMap values{
            {"FISTUR", 22},         {"FISNO", ++serial_},     {"SIRA", 1},         {"MAKBUZNO", 40 + serial_},
            {"FISTAR", date},       {"KASAKODU", 1},          {"DOVIZTURU", "TL"}, {"TUTAR", amount},
            {"DOVIZTUTAR", amount}, {"FIRADI", u("LİMONCU")}, {"ACIKLAMA", "not"}};
        // Inserting an existing key replaces its value, so `more` can both override a default and
        // add a column. `serial_` has moved on even when `FISNO` is overridden, and overriding
        // `DOVIZTUTAR` alone leaves `TUTAR` at `amount`.
        for (auto it = more.cbegin(); it != more.cend(); ++it) values.insert(it.key(), it.value());
        row(table, values);
    }

    std::vector<QVariantMap> statement(const QDate& from = kFrom, const QDate& to = kTo, double box = 1) {
        return buildCashStatement(db, {company(), "TL", box, from, to});
    }
    // Keeps the order of the rows and includes the empty label that ends each block, so comparing
    // the list checks the whole layout at once.
    static QStringList labels(const std::vector<QVariantMap>& rows) {
        QStringList list;
        for (const QVariantMap& r : rows) list << r.value("ISLEM").toString();
        return list;
    }
    // Returns the first row with the label, as a reference into `rows`, so the caller must keep
    // the vector alive while it uses the result. A missing label records a failure without ending
    // the test. The shared empty map then gives the caller something valid to read, and its values
    // come out as null or 0.
    static const QVariantMap& labelled(const std::vector<QVariantMap>& rows, const QString& label) {
        for (const QVariantMap& r : rows)
            if (r.value("ISLEM").toString() == label)
                return r;
        static const QVariantMap none;
        ADD_FAILURE() << "no row " << label.toStdString();
        return none;
    }

    // The test framework builds a new fixture object for each test, so the count starts again at 0
    // without any work in `SetUp`.
    int serial_ = 0;
};

TEST_F(CashStatement, eachSourceListsItsMovementOnItsSide) {
    const QDate day(2026, 3, 10);
    // One source table with the columns that differ from the defaults of `line`, followed by what
    // the statement must show: the label, the side (`in` for `BORC`, otherwise `ALACAK`), the
    // receipt number and the other party.
    struct Case {
        const char* table;
        QVariantMap values;
        const char* islem;
        bool in;
        const char* number;
        const char* party;
    };
    // In `kasaacilisdetay` and `kasavirmandetay` the box is matched through `FIRKOD`; `KASAKODU`
    // is 0 there, so a read by that column would find nothing for box 1. `TIPI` picks the side in
    // these tables, while in the others the table itself decides it. Cheques and notes also need
    // `TAHSILTARIHI`, the date that places them in the period.
    const Case cases[] = {
        {"tahsilatdetay", {}, "Nakit Tahsilat", true, "41", "LİMONCU"},
        {"cekdetay", {{"FISTUR", 27}, {"TAHSILTARIHI", day}}, "Çek Tahsilat", true, "41", "LİMONCU"},
        {"musterisenetdetayhareketleri",
         {{"TAHSILTARIHI", day}, {"SENETNO", "S1"}},
         "Senet Tahsilat",
         true,
         "41",
         "LİMONCU"},
        {"kasaacilisdetay",
         {{"FIRKOD", 1}, {"KASAKODU", 0}, {"TIPI", "BORC"}, {"FIRADI", "MERKEZ"}},
         "Giriş",
         true,
         "41",
         "MERKEZ"},
        {"kasaacilisdetay",
         {{"FIRKOD", 1}, {"KASAKODU", 0}, {"TIPI", "ALACAK"}, {"FIRADI", "MERKEZ"}},
         "Çıkış",
         false,
         "41",
         "MERKEZ"},
        {"kasavirmandetay",
         {{"FIRKOD", 1}, {"KASAKODU", 0}, {"TIPI", "ALACAK"}, {"FIRADI", "MERKEZ"}},
         "Virman",
         false,
         "41",
         "MERKEZ"},
        {"odemedetay", {}, "Nakit Ödeme", false, "41", "LİMONCU"},
        {"firmasenetdetayhareketleri",
         {{"TAHSILTARIHI", day}, {"SENETNO", "S1"}},
         "Senet Ödeme",
         false,
         "41",
         "LİMONCU"},
        {"bankayatandetay", {{"FIRADI", "ZIRAAT"}}, "Bankaya Yatan", false, "41", "ZIRAAT"},
        {"bankacekilendetay", {{"FIRADI", "ZIRAAT"}}, "Bankadan Çekilen", true, "41", "ZIRAAT"},
    };
    for (const Case& c : cases) {
        clearSources();
        // Without the reset the second case would get receipt number 42, while every case expects
        // "41".
        serial_ = 0;
        line(c.table, day, 150, c.values);
        const auto rows = statement();
        SCOPED_TRACE(std::string(c.table) + " " + c.islem);
        // Stops the test before `rows[1]` is read from a vector that may be too short. The carried
        // row comes first even though nothing was carried, which puts the movement at index 1.
        ASSERT_EQ(rows.size(), 5u);
        const QVariantMap& movement = rows[1];
        EXPECT_EQ(movement.value("ISLEM").toString(), u(c.islem));
        EXPECT_EQ(movement.value(c.in ? "BORC" : "ALACAK").toDouble(), 150);
        EXPECT_EQ(movement.value(c.in ? "DBORC" : "DALACAK").toDouble(), 150);
        // The other side must be null and not 0, so that the row has no amount there at all.
        EXPECT_TRUE(movement.value(c.in ? "ALACAK" : "BORC").isNull());
        EXPECT_EQ(movement.value("DURUM").toString(), c.in ? "B" : "A");
        EXPECT_EQ(movement.value("NO").toString(), c.number);
        EXPECT_EQ(movement.value("CARI").toString(), u(c.party));
        EXPECT_EQ(movement.value("ACIKLAMA").toString(), "not");
        EXPECT_EQ(movement.value("TARIH").toDate(), day);
        const QVariantMap& total = labelled(rows, u("TL GÜNLÜK TOPLAM"));
        // The balance has no sign: an outgoing 150 gives `BAKIYE` 150 with `DURUM` "A", not -150.
        // Anyone reading the balance has to read `DURUM` with it.
        EXPECT_EQ(total.value(c.in ? "BORC" : "ALACAK").toDouble(), 150);
        EXPECT_EQ(total.value("DURUM").toString(), c.in ? "B" : "A");
        EXPECT_EQ(total.value("BAKIYE").toDouble(), 150);
    }
}

// These two tables have their own column names, for example `TARIH` for the date, so the rows go
// in through `row` and not through `line`.
TEST_F(CashStatement, cashTransactionsAndAccountSlipsCountTheirOwnAmount) {
    const QDate day(2026, 3, 5);
    row("kasaislem", {{"KODU", 1},
                      {"TARIH", day},
                      {"TIPI", u("GİRİŞ")},
                      {"MAKBUZNO", "K-9"},
                      {"KASAKODU", 1},
                      {"KASAADI", "MERKEZ"},
                      {"TUTAR", 70},
                      {"DOVIZTURU", "TL"}});
    // A row of type "DEVIR" is neither listed nor summed. If it were counted, the incoming total
    // would be 1069 and not 70.
    row("kasaislem", {{"KODU", 2},
                      {"TARIH", day},
                      {"TIPI", "DEVIR"},
                      {"KASAKODU", 1},
                      {"TUTAR", 999},
                      {"DOVIZTURU", "TL"}});
    // `KTUTAR` and `TUTAR` differ by one, so the expected 30 shows that the amount comes from
    // `KTUTAR`. `ISLEMTURU` 23 puts the slip on the outgoing side under the label "Ödeme".
    row("carihesapislem", {{"KODU", 5},
                           {"ISLEMTURU", 23},
                           {"TARIH", day},
                           {"KASAKODU", 1},
                           {"FIRMAADI", "ALICI"},
                           {"KDOVIZTURU", "TL"},
                           {"KTUTAR", 30},
                           {"TUTAR", 31}});
    const auto rows = statement();
    ASSERT_EQ(labels(rows), (QStringList{u("TL DEVİR"), u("Giriş"), u("Ödeme"), u("TL GÜNLÜK TOPLAM"),
                                         u("TL GENEL TOPLAM"), ""}));
    EXPECT_EQ(rows[1].value("NO").toString(), "K-9");
    // The inserted row has no separate currency amount, so `DBORC` repeats its `TUTAR`.
    EXPECT_EQ(rows[1].value("DBORC").toDouble(), 70);
    EXPECT_EQ(rows[2].value("NO").toString(), "5");
    EXPECT_EQ(rows[2].value("ALACAK").toDouble(), 30);
    EXPECT_EQ(rows[3].value("BORC").toDouble(), 70);
    EXPECT_EQ(rows[3].value("ALACAK").toDouble(), 30);
}

// For a start on 1 January 2026 the window runs from 1 January 2021 to 31 December 2025, both days
// included. That leaves 100 in and 30 out, hence a carried balance of 70; the 1000 of 31 December
// 2020 falls one day short.
TEST_F(CashStatement, theCarryOverRunsFromJanuaryFiveYearsBeforeToTheDayBeforeTheStart) {
    const QDate from(2026, 1, 1);
    line("tahsilatdetay", QDate(2020, 12, 31), 1000);                  // before the window
    line("tahsilatdetay", QDate(2021, 1, 1), 100);                     // its first day
    line("odemedetay", QDate(2025, 12, 31), 30);                       // its last day
    line("tahsilatdetay", from, 5);                                    // the period
    line("tahsilatdetay", QDate(2025, 6, 1), 7, {{"KASAKODU", 2}});    // another box
    // The TL block sums `TUTAR`, so this row adds 0 whatever its currency amount is. Summing
    // `DOVIZTUTAR` would carry 108 and not 100.
    line("tahsilatdetay", QDate(2025, 6, 1), 0, {{"DOVIZTUTAR", 8}});  // no amount
    EXPECT_EQ(carryOverStart(from), QDate(2021, 1, 1));
    const auto rows = statement(from, QDate(2026, 1, 31));
    const QVariantMap& carried = labelled(rows, u("TL DEVİR"));
    EXPECT_EQ(carried.value("BORC").toDouble(), 100);
    EXPECT_EQ(carried.value("ALACAK").toDouble(), 30);
    EXPECT_EQ(carried.value("BAKIYE").toDouble(), 70);
    EXPECT_EQ(carried.value("DURUM").toString(), "B");
    EXPECT_EQ(carried.value("RN").toString(), "1");
    // The grand total takes in the carry-over as well as the period: 100 + 5 = 105 in and 30 out,
    // which leaves 75.
    const QVariantMap& grand = labelled(rows, u("TL GENEL TOPLAM"));
    EXPECT_EQ(grand.value("BORC").toDouble(), 105);
    EXPECT_EQ(grand.value("BAKIYE").toDouble(), 75);
}

// Carried movements are enough for a block to appear. Its daily total then has 0 and the state
// "-", which stands for a balance of nil, while the grand total keeps the state "A" of the carried
// 40.
TEST_F(CashStatement, aBoxWithOnlyCarriedMovementsShowsAnEmptyPeriod) {
    line("odemedetay", QDate(2026, 2, 1), 40);
    const auto rows = statement();
    ASSERT_EQ(labels(rows), (QStringList{u("TL DEVİR"), u("TL GÜNLÜK TOPLAM"), u("TL GENEL TOPLAM"), ""}));
    EXPECT_EQ(rows[0].value("DURUM").toString(), "A");
    EXPECT_EQ(rows[0].value("BAKIYE").toDouble(), 40);
    EXPECT_EQ(rows[1].value("DURUM").toString(), "-");
    EXPECT_EQ(rows[1].value("BORC").toDouble(), 0);
    EXPECT_EQ(rows[2].value("DURUM").toString(), "A");
}

// A USD movement shows `TUTAR` (3000) in `BORC` and `DOVIZTUTAR` (100) in `DBORC`, but both totals
// of its block put 100 in `BORC`. Adding up the `BORC` of the rows therefore does not give the
// total of a foreign block. The TL block comes first although its movement is the later one.
TEST_F(CashStatement, aForeignBlockTotalsInItsCurrencyWhileItsRowsShowLocalAmounts) {
    line("tahsilatdetay", QDate(2026, 3, 2), 3000, {{"DOVIZTURU", "USD"}, {"DOVIZTUTAR", 100}});
    line("tahsilatdetay", QDate(2026, 3, 3), 20);
    const auto rows = statement();
    ASSERT_EQ(labels(rows), (QStringList{u("TL DEVİR"), u("Nakit Tahsilat"), u("TL GÜNLÜK TOPLAM"),
                                         u("TL GENEL TOPLAM"), "", u("USD DEVİR"), u("Nakit Tahsilat"),
                                         u("USD GÜNLÜK TOPLAM"), u("USD GENEL TOPLAM"), ""}));
    EXPECT_EQ(rows[6].value("BORC").toDouble(), 3000);
    EXPECT_EQ(rows[6].value("DBORC").toDouble(), 100);
    EXPECT_EQ(rows[6].value("DOVIZTURU").toString(), "USD");
    EXPECT_EQ(rows[7].value("BORC").toDouble(), 100);
    EXPECT_EQ(rows[8].value("BORC").toDouble(), 100);
    EXPECT_EQ(rows[2].value("BORC").toDouble(), 20);
}

TEST_F(CashStatement, distinctRowsThatShareNumbersAreAllListedAndCounted) {
    const QDate day(2026, 3, 4);
    // Two collections of one instalment: one line key, two running numbers, one receipt number.
    line("tahsilatdetay", day, 10,
         {{"FISTUR", 20}, {"FISNO", 900}, {"SIRA", 1}, {"SIRAARTAN", 1}, {"MAKBUZNO", 7}});
    line("tahsilatdetay", day, 15,
         {{"FISTUR", 20}, {"FISNO", 900}, {"SIRA", 1}, {"SIRAARTAN", 2}, {"MAKBUZNO", 7}});
    // A collection receipt line with the same number and line.
    line("tahsilatdetay", day, 20, {{"FISTUR", 22}, {"FISNO", 900}, {"SIRA", 1}, {"MAKBUZNO", 7}});
    // Two equal lines of one voucher.
    line("kasaacilisdetay", day, 5, {{"FISNO", 800}, {"SIRA", 1}, {"FIRKOD", 1}, {"TIPI", "BORC"}});
    line("kasaacilisdetay", day, 5, {{"FISNO", 800}, {"SIRA", 2}, {"FIRKOD", 1}, {"TIPI", "BORC"}});
    const auto rows = statement();
    EXPECT_EQ(labels(rows).count(u("Nakit Tahsilat")), 3);
    EXPECT_EQ(labels(rows).count(u("Giriş")), 2);
    // 10 + 15 + 20 from the collections and 5 + 5 from the voucher make 55. Merging rows by slip
    // number and line, or by receipt number, would lose some of these amounts.
    EXPECT_EQ(labelled(rows, u("TL GÜNLÜK TOPLAM")).value("BORC").toDouble(), 55);
}

// The spelling of a currency counts: "usd" and "USD" form two blocks. TL has a type but no
// movement here, so it gets no block.
TEST_F(CashStatement, aCurrencyNoTypeNamesGetsItsOwnBlockAfterTheTypes) {
    line("tahsilatdetay", QDate(2026, 3, 2), 50, {{"DOVIZTURU", "usd"}, {"DOVIZTUTAR", 2}});
    line("odemedetay", QDate(2026, 3, 2), 60, {{"DOVIZTURU", ""}, {"DOVIZTUTAR", 60}});
    line("tahsilatdetay", QDate(2026, 3, 2), 70, {{"DOVIZTURU", "USD"}, {"DOVIZTUTAR", 3}});
    const auto rows = statement();
    QStringList carried;
    // Every block opens with one carried row, so the currencies of those rows give the order of
    // the blocks.
    for (const QVariantMap& r : rows)
        if (r.value("ISLEM").toString().endsWith(u("DEVİR")))
            carried << r.value("DOVIZTURU").toString();
    EXPECT_EQ(carried, (QStringList{"USD", "usd", ""}));
    // "usd" is no local currency: its block counts the currency amount.
    EXPECT_EQ(labelled(rows, u("usd GÜNLÜK TOPLAM")).value("BORC").toDouble(), 2);
    // With an empty currency the label keeps the space that separates the currency from the text,
    // so it begins with a blank.
    EXPECT_EQ(labelled(rows, u(" GÜNLÜK TOPLAM")).value("ALACAK").toDouble(), 60);
}

// The 400 is dated January but collected on 6 March, so it belongs to the period and is shown with
// its January date. The 300 is dated within the period but was collected on 27 February, so it
// goes to the carry-over. The 999 is collected within the period too, but its `FISTUR` of 100
// keeps it out.
TEST_F(CashStatement, aCustomerChequeCountsByItsCollectionDateAndListsUnderItsDocumentDate) {
    line("cekdetay", QDate(2026, 1, 20), 400, {{"FISTUR", 27}, {"TAHSILTARIHI", QDate(2026, 3, 6)}});
    line("cekdetay", QDate(2026, 3, 20), 300, {{"FISTUR", 27}, {"TAHSILTARIHI", QDate(2026, 2, 27)}});
    line("cekdetay", QDate(2026, 3, 20), 999, {{"FISTUR", 100}, {"TAHSILTARIHI", QDate(2026, 3, 6)}});
    const auto rows = statement();
    EXPECT_EQ(labelled(rows, u("TL DEVİR")).value("BORC").toDouble(), 300);
    const QVariantMap& listed = labelled(rows, u("Çek Tahsilat"));
    EXPECT_EQ(listed.value("TARIH").toDate(), QDate(2026, 1, 20));
    EXPECT_EQ(listed.value("BORC").toDouble(), 400);
}

// Added as doubles, three times 0.1 gives 0.30000000000000004, which is not equal to 0.3. In
// ten-thousandths it is 1000 + 1000 + 1000 = 3000, exactly 0.3.
TEST_F(CashStatement, sumsAreExactInTenThousandths) {
    for (int i = 0; i < 3; ++i) line("tahsilatdetay", QDate(2026, 2, 1), 0.1);
    for (int i = 0; i < 3; ++i) line("tahsilatdetay", QDate(2026, 3, 1), 0.1);
    line("odemedetay", QDate(2026, 3, 1), 0.3);
    const auto rows = statement();
    EXPECT_EQ(labelled(rows, u("TL DEVİR")).value("BORC").toDouble(), 0.3);
    // The period has 3000 in and 3000 out, a balance of exactly 0. A rounding residue would turn
    // the state into "B".
    EXPECT_EQ(labelled(rows, u("TL GÜNLÜK TOPLAM")).value("DURUM").toString(), "-");
    EXPECT_EQ(labelled(rows, u("TL GENEL TOPLAM")).value("BAKIYE").toDouble(), 0.3);
}

TEST_F(CashStatement, aCurrencyWithoutMovementsOrACompanyWithoutTypes) {
    // Without movements there are no rows at all, not even a carried row or totals of zero.
    EXPECT_TRUE(statement().empty());
    // A USD block counts `DOVIZTUTAR`, so the 50 in `TUTAR` does not bring the block into being.
    line("tahsilatdetay", QDate(2026, 3, 2), 50, {{"DOVIZTURU", "USD"}, {"DOVIZTUTAR", 0}});
    // A movement whose bucket amount is 0 leaves its block out.
    EXPECT_TRUE(statement().empty());
    // The movement is still there, so the refusal comes from the empty type table alone. It
    // arrives as an exception, which sets it apart from the empty list returned above.
    zitra::testing::clearTables({"doviztur"});
    try {
        statement();
        ADD_FAILURE() << "listed without currency types";
    } catch (const CashStatementRefused& refusal) {
        EXPECT_EQ(refusal.message, u("Tanımlı Döviz Türü Bulunamadı!"));
    }
}

// Blanks around the code and leading zeros are dropped, so " 7 " gives 7 and "0012" gives 12. A
// sign, a decimal point or a letter makes the input no code, and so does a value of zero, however
// many zeros are typed.
TEST(CashBoxCode, takesDigitsOnly) {
    struct Case {
        const char* typed;
        std::optional<double> code;
    };
    const Case cases[] = {{"", std::nullopt},   {"0", std::nullopt},  {"000", std::nullopt},
                          {"12", 12.0},         {" 7 ", 7.0},         {"1.5", std::nullopt},
                          {"1a", std::nullopt}, {"-3", std::nullopt}, {"0012", 12.0}};
    for (const Case& c : cases) EXPECT_EQ(cashBoxCode(QString::fromLatin1(c.typed)), c.code) << c.typed;
}

// Six years of movements of twenty boxes in every table that moves cash: each read of one box's statement
// goes by the table's box-and-date index, and the carry-over sums come from that index alone.
TEST_F(CashStatement, everySourceIsReadByItsBoxAndDateIndexAndTheCarryOverFromTheIndexAlone) {
    // `{n}` is the row's number: its box, its date over six years, its currency and amount follow from it.
    const char* const seeds[] = {
        "tahsilatdetay (SIRKOD, FISTUR, FISNO, SIRA, SIRAARTAN, MAKBUZNO, FISTAR, KASAKODU, DOVIZTURU, "
        "TUTAR, "
        "DOVIZTUTAR) SELECT ?, 22, {n}, 1, 1, {n}, {date}, {box}, {cur}, {amount}, {amount}",
        "cekdetay (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, FISTAR, TAHSILTARIHI, KASAKODU, DOVIZTURU, TUTAR, "
        "DOVIZTUTAR) SELECT ?, 27, {n}, 1, {n}, {date}, {date}, {box}, {cur}, {amount}, {amount}",
        "musterisenetdetayhareketleri (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, SENETNO, TAHSILTARIHI, "
        "KASAKODU, "
        "DOVIZTURU, TUTAR, DOVIZTUTAR) SELECT ?, 29, {n}, 1, {n}, {n}, {date}, {box}, {cur}, {amount}, "
        "{amount}",
        "kasaacilisdetay (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, FISTAR, FIRKOD, DOVIZTURU, TUTAR, "
        "DOVIZTUTAR, "
        "TIPI) SELECT ?, 30, {n}, 1, {n}, {date}, {box}, {cur}, {amount}, {amount}, IF({n} MOD 3, 'BORC', "
        "'ALACAK')",
        "kasaislem (SIRKOD, KODU, TARIH, TIPI, MAKBUZNO, KASAKODU, TUTAR, DOVIZTURU) "
        "SELECT ?, {n}, {date}, IF({n} MOD 3, 'GİRİŞ', 'ÇIKIŞ'), {n}, {box}, {amount}, {cur}",
        "carihesapislem (SIRKOD, KODU, ISLEMTURU, TARIH, KASAKODU, KDOVIZTURU, KTUTAR, TUTAR) "
        "SELECT ?, {n}, IF({n} MOD 3, 22, 23), {date}, {box}, {cur}, {amount}, {amount}",
        "kasavirmandetay (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, FISTAR, FIRKOD, DOVIZTURU, TUTAR, "
        "DOVIZTUTAR, "
        "TIPI) SELECT ?, 30, {n}, 1, {n}, {date}, {box}, {cur}, {amount}, {amount}, IF({n} MOD 3, 'BORC', "
        "'ALACAK')",
        "odemedetay (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, FISTAR, KASAKODU, DOVIZTURU, TUTAR, DOVIZTUTAR) "
        "SELECT ?, 23, {n}, 1, {n}, {date}, {box}, {cur}, {amount}, {amount}",
        "firmasenetdetayhareketleri (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, SENETNO, TAHSILTARIHI, KASAKODU, "
        "DOVIZTURU, TUTAR, DOVIZTUTAR) SELECT ?, 28, {n}, 1, {n}, {n}, {date}, {box}, {cur}, {amount}, "
        "{amount}",
        "bankayatandetay (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, FISTAR, KASAKODU, DOVIZTURU, TUTAR, "
        "DOVIZTUTAR) "
        "SELECT ?, 20, {n}, 1, {n}, {date}, {box}, {cur}, {amount}, {amount}",
        "bankacekilendetay (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, FISTAR, KASAKODU, DOVIZTURU, TUTAR, "
        "DOVIZTUTAR) SELECT ?, 21, {n}, 1, {n}, {date}, {box}, {cur}, {amount}, {amount}",
    };
    QStringList tables;
    for (const char* seed : seeds) {
        QString sql =
            QStringLiteral("INSERT INTO ") + QString::fromUtf8(seed) + QStringLiteral(" FROM seq_1_to_3000");
        // 2191 is the number of days from 1 January 2021 to 31 December 2026, and 13 shares no
        // factor with it, so the dates spread over all six years. Row 6 falls 78 days in, on 20
        // March 2021, in box 7 with amount 7. Each box gets 150 rows per table; those of box 7 are
        // all in TL, since their numbers leave 1 when divided by 5.
        sql.replace("{n}", "seq")
            .replace("{date}", "('2021-01-01' + INTERVAL ((seq * 13) MOD 2191) DAY)")
            .replace("{box}", "(1 + seq MOD 20)")
            .replace("{cur}", "IF(seq MOD 5 = 0, 'USD', 'TL')")
            .replace("{amount}", "(1 + seq MOD 97)");
        db.exec(sql, {company()});
        // The table name is the text before the first space, so a seed has to begin with the name
        // followed by a space.
        tables << QString::fromUtf8(seed).section(' ', 0, 0);
    }
    // Refreshes the index statistics after the bulk insert, so that the optimizer chooses its plan
    // by the data now in the tables.
    db.exec("ANALYZE TABLE " + tables.join(", "));

    const auto ran = zitra::testing::statementsRun(db, [&] {
        const auto rows = statement(QDate(2026, 1, 1), QDate(2026, 12, 31), 7);
        // Shows that the recorded reads found movements; plans checked on an empty result would
        // say little.
        EXPECT_GT(rows.size(), 10u);
    });
    int carryOvers = 0;
    for (const auto& read : ran) {
        // A read of a movement table names its box column, either `KASAKODU` or `FIRKOD`. A
        // statement with neither has no box to search by and is left out of the index check.
        if (!read.sql.contains("KASAKODU") && !read.sql.contains("FIRKOD"))
            continue;  // the currency types
        const QStringList indexes = zitra::testing::indexesRead(db, read);
        // One index per read means that each statement reads a single table through a single
        // index. The `ASSERT` also guards the `front()` call below against an empty list.
        ASSERT_EQ(indexes.size(), 1) << read.sql.toStdString();
        EXPECT_TRUE(indexes.front().endsWith(":by_cashbox")) << indexes.front().toStdString();
        // The sums are what sets a carry-over read apart from a listing read. They must be
        // answered from the index without touching the table rows, so a new column in such a sum
        // or its condition has to be in the index too.
        if (read.sql.contains("SUM(")) {
            ++carryOvers;
            EXPECT_TRUE(zitra::testing::readsIndexesOnly(db, read)) << read.sql.toStdString();
        }
    }
    // One carry-over sum for each of the eleven seeded tables. The count also fails if the loop
    // met no sums at all, which would otherwise pass unnoticed.
    EXPECT_EQ(carryOvers, 11);
}

}  // namespace
}  // namespace zitra::cash::test
