/*
 * Checks which stored rows the two quality reports, qualityTestResults and qualityDefinitionList,
 * pick for given ranges. Before each test SetUp empties both tables and writes three definitions
 * and five tests whose values lie on or just beyond the limits used. Each check starts from
 * everything(), narrows one or two ranges and compares the numbers returned, order included.
 */
#include "planning/quality_reports.h"

#include "planning/tests/planning_test_support.h"

namespace zitra::planning::test {
namespace {

const QualityLogin kLogin{kCompany, 1, 1, QStringLiteral("1"), QStringLiteral("Y"), QDate(2026, 5, 1)};

class QualityReports : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"malzemekaliteana", "kalitekontroltestana"});
        definition(1, "A10", 1, 2);
        definition(2, "B20", 5, 2);
        definition(3, "a30", 1, 9);
        // Production tests are kind "1", purchase tests kind "2", each numbered from 1. The first
        // two lie on the first and last day of everything(), the third one day past it.
        test(1, "1", "2026-05-01", 100, 0, "A10");
        test(2, "1", "2026-05-10", 101, 0, "B20");
        test(3, "1", "2026-05-11", 100, 0, "A10");
        test(1, "2", "2026-05-05", 0, 300, "A10");
        test(2, "2", "2026-05-06", 0, 301, "A10");
    }
    static void definition(int number, const char* material, int workplace, int section) {
        exec(QStringLiteral(
                 "INSERT INTO malzemekaliteana (SIRKOD, FISNO, DONEM, DONEMKODU, MALZEMEKODU, ISYERI, "
                 "BOLUM, TESTADI) VALUES (?, ?, 1, 1, ?, ?, ?, 'T')"),
             {kCompany, number, material, workplace, section});
    }
    static void test(int number, const char* kind, const char* date, double party, double supplier,
                     const char* material) {
        exec(QStringLiteral("INSERT INTO kalitekontroltestana (SIRKOD, FISNO, TURU, DONEM, DONEMKODU, TARIH, "
                            "PARTINO, FIRKOD, MALZEMEKODU) VALUES (?, ?, ?, 1, 1, ?, ?, ?, ?)"),
             {kCompany, number, kind, date, party, supplier, material});
    }
};

QList<int> numbers(const std::vector<QVariantMap>& rows) {
    QList<int> out;
    for (const QVariantMap& row : rows) out << row.value("FISNO").toInt();
    return out;
}

// Workplace and section limits are left to the definition test. The run of ş sorts after every
// material code used here, so no material is cut off.
QualityReportRanges everything() {
    QualityReportRanges r;
    r.from = QDate(2026, 5, 1);
    r.to = QDate(2026, 5, 10);
    r.materialTo = QString::fromUtf8("şşşşşşşşşşşşş");
    return r;
}

TEST_F(QualityReports, resultsListTheKindsTestsOfTheDatesBothIncludedAndOfTheirOwnRanges) {
    EXPECT_EQ(numbers(qualityTestResults(db(), kLogin, QualityKind::ProductionTest, everything())),
              (QList<int>{1, 2}));
    EXPECT_EQ(numbers(qualityTestResults(db(), kLogin, QualityKind::PurchaseTest, everything())),
              (QList<int>{1, 2}));
    QualityReportRanges party = everything();
    party.to = QDate(2026, 5, 11);
    // The last day moves to 11 May, which lets test 3 in. Party 100 then keeps tests 1 and 3 and
    // drops test 2, whose party is 101.
    party.partyFrom = party.partyTo = 100;
    EXPECT_EQ(numbers(qualityTestResults(db(), kLogin, QualityKind::ProductionTest, party)),
              (QList<int>{1, 3}));
    QualityReportRanges supplier = everything();
    supplier.supplierFrom = supplier.supplierTo = 301;
    EXPECT_EQ(numbers(qualityTestResults(db(), kLogin, QualityKind::PurchaseTest, supplier)),
              (QList<int>{2}));
}

TEST_F(QualityReports, definitionsAreSelectedByWorkplaceSectionAndMaterialComparedAsText) {
    QualityReportRanges r = everything();
    r.workplaceTo = r.sectionTo = 999999999;
    EXPECT_EQ(numbers(qualityDefinitionList(db(), kLogin, r)), (QList<int>{1, 2, 3}));
    r.workplaceFrom = r.workplaceTo = 1;
    EXPECT_EQ(numbers(qualityDefinitionList(db(), kLogin, r)), (QList<int>{1, 3}));
    // Workplace 1 still holds, so definition 2 stays out, and definition 3 now drops because its
    // section is 9.
    r.sectionTo = 5;
    EXPECT_EQ(numbers(qualityDefinitionList(db(), kLogin, r)), (QList<int>{1}));
    QualityReportRanges materials = everything();
    materials.workplaceTo = materials.sectionTo = 999999999;
    // The comparison respects case: "A10" sorts before "B", but the lower-case "a30" sorts after
    // it and stays. Ignoring case would drop definition 3.
    materials.materialFrom = QStringLiteral("B");
    EXPECT_EQ(numbers(qualityDefinitionList(db(), kLogin, materials)), (QList<int>{2, 3}));
}

}  // namespace
}  // namespace zitra::planning::test
