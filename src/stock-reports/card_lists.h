#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

namespace zitra::stock_reports {

inline constexpr const char* kRegisteredStockClass = "Tkayitlimallarlistesi";
inline constexpr const char* kBelowZeroClass = "Teksistoklar";
inline constexpr const char* kBelowCriticalClass = "Tkritikstoklar";
inline constexpr const char* kCriticalWarningClass = "Tkritikstokuyari";

// Which cards a card list shows.
enum class CardSelection { All, BelowZero, BelowCritical };

struct CardListRequest {
    QString company;
    CardSelection selection = CardSelection::All;
    // Each range narrows only when both its bounds hold text. The codes and the shelf name compare as text,
    // the groups and the supplier as numbers.
    report_form::Range stock, mainGroup, subGroup, detailGroup, shelf, supplier;
};

// The company's stock cards of the selection in the ranges, by name.
std::vector<QVariantMap> cardListRows(db::Database& db, const CardListRequest& request);

// "Kayıtlı Stok Listesi", "Eksi Seviyeye Düşen Stoklar" and "Krıtik Seviye Altındaki Stoklar": the card
// lists; each opens the current card for change (Ctrl+F).
report_form::ReportDeclaration registeredStockDeclaration();
report_form::ReportDeclaration belowZeroDeclaration();
report_form::ReportDeclaration belowCriticalDeclaration();
// "Kritik Seviye Altındaki  Stoklar": the navigation window's reminder opens it; it lists when shown.
report_form::ReportDeclaration criticalWarningDeclaration();

}  // namespace zitra::stock_reports
