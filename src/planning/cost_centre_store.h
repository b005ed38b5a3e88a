#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"
#include "planning/costing_scope.h"

namespace zitra::planning {

// A cost centre as a window holds it: the header (KODU, ADI, ORAN, the calendar's MALIYETTAKVIMIKODU,
// MALIYETTAKVIMIADI, BASLANGICTARIHI, BITISTARIHI, and SURUM as loaded) and its overhead lines in memory
// (GENELGIDERKODU, TUTAR, DOVIZTUTAR, DOVIZTURU, DOVIZKURU; SIRA and ISARET as stored, SIRA 0 for a new
// line).
struct CostCentre {
    QVariantMap header;
    std::vector<QVariantMap> lines;
};

std::optional<CostCentre> findCostCentre(db::Database& db, const CostingScope& scope, double code);

// Stores the header of a code left in the code box when there is none yet (ratio 100, no name), so the code
// is the window's; true when this call stored it.
bool reserveCostCentre(db::Database& db, const CostingScope& scope, double code);

// The refusal of the header's fields, before anything is written: the code, the name and a complete
// calendar; empty when the cost centre may be saved.
QString costCentreHeaderRefusal(const QVariantMap& header);

// Saves header and lines in one transaction, all of it or none. Lines without an overhead code are dropped;
// a line whose code names no overhead card refuses the save ("Genel Gider Adı Boş") with nothing written.
// Every open line (ISARET not 1) takes the header's calendar and ratio and the card's name (its first 24
// characters) and accounts; a spread line stays as stored. A new line is numbered one above the cost centre's
// highest stored line. A header loaded carries SURUM: db::StaleWindow when another window saved it since.
// The refusal, or none when saved.
std::optional<QString> saveCostCentre(db::Database& db, const CostingScope& scope, const CostCentre& centre);

// Deletes the cost centre with every stored line of it in one transaction (db::StaleWindow when it changed
// since the window loaded it); false when there was none.
bool deleteCostCentre(db::Database& db, const CostingScope& scope, double code, const QVariant& loaded);

}  // namespace zitra::planning
