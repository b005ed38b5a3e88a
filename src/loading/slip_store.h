#pragma once

#include <QDate>
#include <QHash>
#include <optional>
#include <vector>

#include "accounts/account_ledger.h"
#include "db/database.h"
#include "loading/slip_rows.h"

// What the loading slips read: stored slips, the packed pallets of a batch, the mobile-loaded pallets, the
// buyer's account and balance.
namespace zitra::loading {

inline constexpr const char* kHeaderTable = "yuklemeana";
inline constexpr const char* kRowsTable = "yuklemedetay";
inline constexpr const char* kSummaryTable = "yuklemetoplam";
inline constexpr const char* kMobileTable = "yuklenenpaletler";
inline constexpr const char* kSaleMovement = "400";

// The company's highest slip number plus one (1 for the first).
double nextSlipNumber(db::Database& db, const QString& company);

struct StoredSlip {
    SlipRow header;                // every column, the change counter included
    std::vector<SlipRow> rows;     // by SIRA, numbered for the window's perRow
    std::vector<SlipRow> summary;  // in the order written
    double highestLine = 0;        // the highest SIRA stored, dropped rows included
};
// The buyer the stored slip names (0 without one or without the slip): the family opens a stored document by
// its number and account.
double storedSlipBuyer(db::Database& db, const QString& company, double number);
// The pallets a row of the stored slip holds: 3 for a slip of the three-pallet window, else 2; none for a
// slip not stored.
std::optional<int> storedPerRow(db::Database& db, const QString& company, double number);
// The stored slip; rows without a product in their first two perRow are left out.
std::optional<StoredSlip> loadSlip(db::Database& db, const QString& company, double number, int perRow);

// Where the pallets of a call are looked for.
struct PalletSelection {
    QString company;
    double buyer = 0;
    QString batch;
    QDate from;
    QDate to;
    double slipNumber = 0;  // pallets loaded on this slip are still offered
};
// The buyer's packed pallets of the batch weighed in the range, by their weighing number; a pallet loaded on
// another slip is left out (it went on another vehicle).
std::vector<QVariantMap> batchPallets(db::Database& db, const PalletSelection& selection);
// The pallets the mobile loading registered for the slip and buyer in the range, in their order.
std::vector<QVariantMap> mobilePallets(db::Database& db, const PalletSelection& selection);
int mobilePalletCount(db::Database& db, const PalletSelection& selection);

// The summary of the batch's weighings for the buyer in the range (any kind, pallets on other slips left
// out), by packaging, product, crate and pallet tare, and by size when `bySize`.
std::vector<SlipRow> batchSummary(db::Database& db, const PalletSelection& selection, bool bySize);

// The pallets of the batch per pallet material and tare (the print's packaging list).
struct PalletType {
    QString code;
    QString name;
    double tare = 0;
    double count = 0;
};
std::vector<PalletType> palletTypes(db::Database& db, const PalletSelection& selection);

// The company's active account of the code (DURUMU "Aktif").
std::optional<QVariantMap> activeAccount(db::Database& db, const QString& company, double code);
// The buyer's position before the slip date.
accounts::LedgerBalance previousBalance(db::Database& db, const QString& company, double buyer,
                                        const QDate& slipDate);
// The buyer's collections dated on or after the date.
double collectionsFrom(db::Database& db, const QString& company, double buyer, const QDate& date);

// The stock card of the code: KODU, ADI, the three groups and NETAGIRLIK.
std::optional<QVariantMap> stockCard(db::Database& db, const QString& company, const QString& code);
// The stock cards of the codes by code, in one statement (codes without a card are not in it).
QHash<QString, QVariantMap> stockCards(db::Database& db, const QString& company, const QStringList& codes);

}  // namespace zitra::loading
