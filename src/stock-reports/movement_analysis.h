#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <array>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

namespace zitra::stock_reports {

inline constexpr const char* kMovementAnalysisClass = "Tgenelrapor";

// One report kind: the document type read, from stock-document or (not yet invoiced) dispatch-note lines.
struct AnalysisKind {
    const char* option;  // as the radio button shows it
    const char* title;   // RAPORTURU
    int type;            // FISTUR
    bool dispatch;
};

// The nineteen kinds in the order of the three option groups: invoices and documents, dispatch notes, slips.
const std::vector<AnalysisKind>& analysisKinds();

struct MovementAnalysisRequest {
    QString company;
    QDate from;
    QDate to;
    // Each range narrows the lines only when both its bounds hold text.
    report_form::Range stock, mainGroup, subGroup, detailGroup, supplier, accountType, accountGroup,
        accountGroup1, accountGroup2, accountGroup3, account, representative;
    int kind = 0;                                 // index into analysisKinds()
    std::array<bool, 3> units{true, true, true};  // "Ana Birim", "2. Birim", "3. Birim"
};

// The `genelrapor` rows, one per item in code order. Each matched line counts in the item's quantity in
// main units whatever the boxes, shown in each ticked unit the card has; the amounts add the lines of the
// ticked units only. A line whose unit is none of the card's adds nothing.
std::vector<QVariantMap> movementAnalysisRows(db::Database& db, const MovementAnalysisRequest& request);

// The `raporozeti` row: company, dates, the names of the single codes, the ticked units, the kind's title.
QVariantMap movementAnalysisSummary(db::Database& db, const MovementAnalysisRequest& request,
                                    const QString& companyName);

// "Stok Hareket Analiz Raporları" on the report frame.
report_form::ReportDeclaration movementAnalysisDeclaration();

}  // namespace zitra::stock_reports
