/*
 * Reads stored quality headers for the report lists, one query over definitions and one over test
 * results, both limited to the login's company and period keys. Each value is bound by position,
 * so the value list must keep the order of the placeholders in the SQL text.
 */
#include "planning/quality_reports.h"

namespace zitra::planning {

std::vector<QVariantMap> qualityDefinitionList(db::Database& db, const QualityLogin& login,
                                               const QualityReportRanges& r) {
    return db.rows(
        QStringLiteral("SELECT * FROM malzemekaliteana WHERE SIRKOD = ? AND MALZEMEKODU BETWEEN ? AND "
                       "? AND DONEM = ? AND DONEMKODU = ? AND BOLUM BETWEEN ? AND ? AND ISYERI BETWEEN "
                       "? AND ? ORDER BY FISNO"),
        {login.company, r.materialFrom, r.materialTo, login.period, login.periodCode, r.sectionFrom,
         r.sectionTo, r.workplaceFrom, r.workplaceTo});
}

std::vector<QVariantMap> qualityTestResults(db::Database& db, const QualityLogin& login, QualityKind kind,
                                            const QualityReportRanges& r) {
    // One flag picks both the compared column and its bounds: a purchase test matches FIRKOD
    // against the supplier range, another kind matches PARTINO against the party range. The two
    // choices must stay together.
    const bool purchase = kind == QualityKind::PurchaseTest;
    return db.rows(
        QStringLiteral("SELECT * FROM kalitekontroltestana WHERE SIRKOD = ? AND TARIH BETWEEN ? AND ? "
                       "AND TURU = ? AND %1 BETWEEN ? AND ? AND MALZEMEKODU BETWEEN ? AND ? AND DONEM = ? "
                       "AND DONEMKODU = ? AND BOLUM BETWEEN ? AND ? AND ISYERI BETWEEN ? AND ? ORDER BY "
                       "FISNO")
            .arg(purchase ? QStringLiteral("FIRKOD") : QStringLiteral("PARTINO")),
        {login.company, r.from, r.to, qualityType(kind), purchase ? r.supplierFrom : r.partyFrom,
         purchase ? r.supplierTo : r.partyTo, r.materialFrom, r.materialTo, login.period, login.periodCode,
         r.sectionFrom, r.sectionTo, r.workplaceFrom, r.workplaceTo});
}

}  // namespace zitra::planning
