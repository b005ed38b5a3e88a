/*
 * Checks carryOverPapers, which takes the cheques and notes still in portfolio from the ending
 * year's tables into the new year's. One pair of databases serves the whole suite, and before each
 * test the paper tables are emptied in both. A test writes papers into the current year, runs the
 * step for one company and reads back what arrived in the next year. The rules tested are which
 * papers qualify, which columns change on the way, and what a repeated run replaces or leaves
 * alone.
 */
#include <gtest/gtest.h>

#include "tools/year-end/paper_carry_over.h"
#include "tools/year-end/tests/year_end_test_support.h"

namespace zitra::year_end {
namespace {

using test::insertRow;
using test::rows;

// The document dates and due dates of the papers are built from this year, and the carried header
// is expected on its 1 January.
constexpr int kPaperYear = 2913;

// Four kinds of paper, each with a header table ending in "ana" and a line table ending in
// "detay". carried() relies on these endings.
const char* const kTables[] = {"firmasenetana",   "firmasenetdetay",   "firmacekana",   "firmacekdetay",
                               "musterisenetana", "musterisenetdetay", "mustericekana", "mustericekdetay"};

class PaperCarryOver : public ::testing::Test {
  protected:
    // The pair is made once per suite and not per test, which is why the rows have to be cleared
    // in SetUp.
    static void SetUpTestSuite() { dbs_ = test::makeEmptyYear(kPaperYear); }
    static void TearDownTestSuite() { test::dropYear(kPaperYear); }

    // The new year is cleared too, or papers carried by one test would be counted in the next.
    void SetUp() override {
        for (const char* t : kTables) {
            test::clear(dbs_.currentTable(t));
            test::clear(dbs_.nextTable(t));
        }
    }

    // Builds most values from number and sira so that a mixed-up row shows. Number 1 with sira 2
    // gives receipt 101, cheque C-1-2, company 42 and a due date of 2 February. Both numbers serve
    // as days of a month, so number must stay within 1 to 31 and sira within 1 to 28 for the dates
    // to be valid.
    static void cheque(const QString& table, const QString& company, int number, int sira,
                       const QString& state, double amount) {
        insertRow(dbs_.currentTable(table), {{"SIRKOD", company},
                                             {"FISTUR", 27},
                                             {"FISNO", number},
                                             {"MAKBUZNO", number + 100},
                                             {"SIRA", sira},
                                             {"CEKNO", QStringLiteral("C-%1-%2").arg(number).arg(sira)},
                                             {"FISTAR", QDate(kPaperYear, 3, number)},
                                             {"FIRKOD", 40 + sira},
                                             {"FIRADI", "Müşteri"},
                                             {"TUTAR", amount},
                                             {"TIP", state},
                                             {"DURUM", state == "B" ? "Portföyde" : "Tahsil Edildi"},
                                             {"VADETARIHI", QDate(kPaperYear + 1, 2, sira)},
                                             {"BANKAADI", "Ziraat"},
                                             {"DOVIZTURU", "TL"},
                                             {"DOVIZTUTAR", amount},
                                             {"Ceksahibi", "Keşideci"}});
    }
    // A note in firmasenetdetay, one line per document. It fills fewer columns than a cheque,
    // since the tests look at its number and its presence.
    static void note(const QString& company, int number, const QString& state) {
        insertRow(dbs_.currentTable("firmasenetdetay"), {{"SIRKOD", company},
                                                         {"FISTUR", 28},
                                                         {"FISNO", number},
                                                         {"MAKBUZNO", 0},
                                                         {"SIRA", 1},
                                                         {"SENETNO", QStringLiteral("S-%1").arg(number)},
                                                         {"TUTAR", 250},
                                                         {"TIP", state}});
    }
    static StepResult run(const QString& company = "001") {
        return carryOverPapers(testing::testDatabase(), dbs_, test::request(company, kPaperYear));
    }
    // Reads in key order, so tests can address rows by index. Headers have no SIRA column and are
    // sorted without it.
    static std::vector<QVariantMap> carried(const char* table) {
        const bool header = QByteArray(table).endsWith("ana");
        return rows(QStringLiteral("SELECT * FROM %1 ORDER BY SIRKOD, FISTUR, FISNO, MAKBUZNO%2")
                        .arg(dbs_.nextTable(table), header ? QString() : QStringLiteral(", SIRA")));
    }

    // Static because SetUpTestSuite fills it before any fixture object exists and the static
    // helpers read it.
    static YearDatabases dbs_;
};

YearDatabases PaperCarryOver::dbs_;

TEST_F(PaperCarryOver, papersInPortfolioAreCarriedWithOnlyTheirKeysRewritten) {
    cheque("mustericekdetay", "001", 2, 1, "B", 300);
    cheque("mustericekdetay", "001", 1, 2, "B", 200);
    cheque("mustericekdetay", "001", 1, 3, "T", 999);   // collected
    // A plain SQL comparison under a collation that ignores case and trailing spaces would take
    // this row and the next for "B". Only an exact comparison leaves them out.
    cheque("mustericekdetay", "001", 1, 4, "b", 999);   // not exactly "B"
    cheque("mustericekdetay", "001", 1, 5, "B ", 999);  // nor this
    cheque("mustericekdetay", "002", 1, 1, "B", 999);   // another company's
    note("001", 7, "B");

    const StepResult result = run();
    EXPECT_EQ(result.message, "Çek Senet Aktarımı Tamamlandı.");

    const auto cheques = carried("mustericekdetay");
    ASSERT_EQ(cheques.size(), 2u);
    // In stored-key order: document 1 before document 2.
    const auto source = rows(QStringLiteral("SELECT * FROM %1 WHERE SIRKOD = '001' AND TUTAR IN (200, 300) "
                                            "ORDER BY FISNO")
                                 .arg(dbs_.currentTable("mustericekdetay")));
    ASSERT_EQ(source.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The expected row is the source row with its key columns replaced, and all columns are
        // compared, so a column lost or altered on the way fails the test under its own name.
        QVariantMap expected = source[i];
        expected["SIRKOD"] = "001";
        expected["FISTUR"] = 30.0;
        expected["FISNO"] = 1.0;
        expected["MAKBUZNO"] = 1.0;
        // Lines are numbered from 1 across the source documents, since all of a kind's papers end
        // up in one carried document.
        expected["SIRA"] = double(i + 1);
        // Comparing as text makes 30.0 and 30 equal, whichever numeric type the column comes back
        // as.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            EXPECT_EQ(cheques[i].value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    }

    const auto notes = carried("firmasenetdetay");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]["SENETNO"].toString(), "S-7");

    const auto chequeHeader = carried("mustericekana");
    // Two cheques from two documents share a single header.
    ASSERT_EQ(chequeHeader.size(), 1u);
    EXPECT_EQ(chequeHeader[0]["FISTUR"].toInt(), 30);
    EXPECT_EQ(chequeHeader[0]["FISNO"].toInt(), 1);
    EXPECT_EQ(chequeHeader[0]["MAKBUZNO"].toInt(), 1);
    EXPECT_EQ(chequeHeader[0]["FISTAR"].toDate(), QDate(kPaperYear, 1, 1));
    EXPECT_EQ(chequeHeader[0]["USER"].toString(), "1");
    EXPECT_EQ(chequeHeader[0]["ACIKLAMA"].toString(), "Firma Çek Devri");
    EXPECT_EQ(chequeHeader[0]["DOVIZTURU"].toString(), "TL");
    const auto noteHeader = carried("firmasenetana");
    ASSERT_EQ(noteHeader.size(), 1u);
    EXPECT_EQ(noteHeader[0]["ACIKLAMA"].toString(), "Firma Senet Devri");

    // Kinds without papers get no header.
    EXPECT_TRUE(carried("firmacekana").empty());
    EXPECT_TRUE(carried("musterisenetana").empty());
}

TEST_F(PaperCarryOver, aRerunReplacesTheCarriedPapersAndKeepsNewOnes) {
    cheque("mustericekdetay", "001", 1, 1, "B", 100);
    run();
    // A cheque received in the new year, and one collected in the old year since the first run.
    insertRow(dbs_.nextTable("mustericekdetay"), {{"SIRKOD", "001"},
                                                  {"FISTUR", 27},
                                                  {"FISNO", 1},
                                                  {"MAKBUZNO", 1},
                                                  {"SIRA", 1},
                                                  {"TIP", "B"},
                                                  {"TUTAR", 55}});
    // This collects the 100 that the first run has already carried. The cheque of 77 is added
    // after it and so keeps its "B".
    testing::testDatabase().exec(
        QStringLiteral("UPDATE %1 SET TIP = 'T'").arg(dbs_.currentTable("mustericekdetay")));
    cheque("mustericekdetay", "001", 2, 1, "B", 77);

    run();
    const auto cheques = carried("mustericekdetay");
    // The 55 has the same document, receipt and line number as a carried paper and differs in
    // FISTUR, 27 against 30. The rerun must therefore remove by document type as well. The 100 is
    // gone, the 77 has come in, and 27 sorts before 30.
    ASSERT_EQ(cheques.size(), 2u);
    EXPECT_EQ(cheques[0]["FISTUR"].toInt(), 27);
    EXPECT_EQ(cheques[0]["TUTAR"].toDouble(), 55);
    EXPECT_EQ(cheques[1]["FISTUR"].toInt(), 30);
    EXPECT_EQ(cheques[1]["TUTAR"].toDouble(), 77);
    // The header is replaced along with the lines and does not pile up with each run.
    EXPECT_EQ(carried("mustericekana").size(), 1u);
}

TEST_F(PaperCarryOver, aSecondCompanyLeavesTheFirstCompanysPapers) {
    cheque("mustericekdetay", "001", 1, 1, "B", 100);
    cheque("mustericekdetay", "002", 1, 1, "B", 200);
    // Both runs write the same type, document, receipt and line numbers, so SIRKOD alone keeps the
    // rows apart. The second run's removal of earlier papers must be limited to its own company.
    run("001");
    run("002");
    const auto cheques = carried("mustericekdetay");
    ASSERT_EQ(cheques.size(), 2u);
    EXPECT_EQ(cheques[0]["SIRKOD"].toString(), "001");
    EXPECT_EQ(cheques[1]["SIRKOD"].toString(), "002");
    EXPECT_EQ(carried("mustericekana").size(), 2u);
}

TEST_F(PaperCarryOver, aKindWhosePapersAreAllGoneLosesItsCarriedHeader) {
    note("001", 1, "B");
    run();
    testing::testDatabase().exec(
        QStringLiteral("UPDATE %1 SET TIP = 'T'").arg(dbs_.currentTable("firmasenetdetay")));
    // This run finds nothing to carry but still has to remove what the first run wrote. A step
    // that passed over kinds without papers before deleting would leave the old header and line in
    // place.
    run();
    EXPECT_TRUE(carried("firmasenetana").empty());
    EXPECT_TRUE(carried("firmasenetdetay").empty());
}

}  // namespace
}  // namespace zitra::year_end
