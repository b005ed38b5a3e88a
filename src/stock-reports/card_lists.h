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
inline constexpr const char* kMainUnitReportClass = "Tstokraporuanabirimcinsinde";

// Which cards a card list shows.
enum class CardSelection { All, BelowZero, BelowCritical, OnHand };

struct CardListRequest {
    QString company;
    CardSelection selection = CardSelection::All;
    // Each range narrows only when both its bounds hold text. The codes and the shelf name compare as text,
    // the groups and the supplier as numbers.
    report_form::Range stock, mainGroup, subGroup, detailGroup, shelf, supplier;
    bool byGroup = false;  // ordered by the main group code; else by name
};

// The company's stock cards of the selection in the ranges, by name or by main group.
std::vector<QVariantMap> cardListRows(db::Database& db, const CardListRequest& request);

// "Kayıtlı Stok Listesi", "Eksi Seviyeye Düşen Stoklar" and "Krıtik Seviye Altındaki Stoklar": the card
// lists; each opens the current card for change (Ctrl+F).
report_form::ReportDeclaration registeredStockDeclaration();
report_form::ReportDeclaration belowZeroDeclaration();
report_form::ReportDeclaration belowCriticalDeclaration();
// "Genel Malzeme  Raporu (Ana Birim Bazında)": the cards with stock on hand and their running totals.
report_form::ReportDeclaration mainUnitReportDeclaration();
// "Kritik Seviye Altındaki  Stoklar": the navigation window's reminder opens it; it lists when shown.
report_form::ReportDeclaration criticalWarningDeclaration();

}  // namespace zitra::stock_reports
