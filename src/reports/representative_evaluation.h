#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

namespace zitra::reports {

inline constexpr const char* kRepresentativeEvaluationClass = "Tsaticidegerlendirme";

struct Representative {
    double code = 0;
    QString name;
};

// The company's representatives in code order, as the window's list offers them.
std::vector<Representative> representativesOf(db::Database& db, const QString& company);

// The `rx` rows: one per representative (the chosen one, or every one of the company), each with its
// customers' sums of the period by the representative code stored on the rows, "Toplam Nakit" (`KALAN`),
// and the closing "TOPLAM" row. A kind a representative has no row of stays empty.
std::vector<QVariantMap> representativeEvaluationRows(db::Database& db, const QString& company,
                                                      const QDate& from, const QDate& to,
                                                      const std::optional<Representative>& chosen);

// "Müşteri Temsilcisi Değerlendirme Raporu" on the report frame.
report_form::ReportDeclaration representativeEvaluationDeclaration();

}  // namespace zitra::reports
