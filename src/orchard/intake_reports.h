#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"
#include "stock/stock_count_report.h"

namespace zitra::orchard {

inline constexpr const char* kMovementTotalsReportClass = "Tsatislistesi";
inline constexpr const char* kIntakeTotalsReportClass = "Tbahcetoplamlari";

// The document kinds the movement totals read, in the order of "Rapor Kriteri".
enum class MovementKind { Sales, OrchardIntake, Purchases };
int documentTypeOf(MovementKind kind);
QString titleOf(MovementKind kind);

// The ranges of both reports; each applies only when both its bounds hold text (the windows write their
// defaults into empty boxes first).
struct IntakeFilter {
    QString company;
    QDate from;
    QDate to;
    stock::CodeRange stockCode;  // compared as text
    stock::CodeRange mainGroup;
    stock::CodeRange subGroup;
    stock::CodeRange detailGroup;
    stock::CodeRange account;   // FIRKOD
    stock::CodeRange producer;  // Uretici
    stock::CodeRange salesRep;  // SATICIKODU
};

const QStringList& movementTotalsFields();
const QStringList& intakeTotalsFields();

// Lines of one document kind per product code and name: pieces, gross quantity, waste, net quantity and line
// totals, summed in ten-thousandths, in code order.
std::vector<QVariantMap> listMovementTotals(db::Database& db, const IntakeFilter& filter, MovementKind kind);

// Orchard intake lines per product: their quantities brought to main units by the card's units (a line in a
// unit the card lacks counts nothing), then shown in unit `unitIndex` (0 main, 1 second, 2 third) with the
// amounts in ten-thousandths. A card without a name for that unit gives zeros and "Tanımsız".
std::vector<QVariantMap> listIntakeTotals(db::Database& db, const IntakeFilter& filter, int unitIndex);

// "Stok Hareket Toplamları" and "Bahçe Giriş Toplamları" as report windows' declarations.
report_form::ReportDeclaration movementTotalsReportDeclaration();
report_form::ReportDeclaration intakeTotalsReportDeclaration();

}  // namespace zitra::orchard
