#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::orchard {

// Producer receipts (`mustahsilmakbuzu`): one row per delivery bought from a producer, numbered per company
// (`MAKNO`, backed by the table's key). A receipt posts nothing to the ledger or to stock.

// The stored columns a receipt is edited and written with, in table order (no `IDNO`).
const QStringList& producerReceiptColumns();

// Highest MAKNO of the company + 1, or 1.
double nextProducerReceiptNumber(db::Database& db, const QString& company);
// A fresh receipt: the company, the user, the number and the default rates 2, 2 and 0,1.
QVariantMap newProducerReceipt(const QString& company, const QString& userName, double number);
std::optional<QVariantMap> producerReceipt(db::Database& db, const QString& company, double number);

// Recomputes the amounts of a record from its quantity, price and rates (empty counts as 0).
void recomputeProducerReceipt(QVariantMap& record);
// The figures the printout carries: NETKESINTI and the paid amount in words YAZIILE. Throws
// std::invalid_argument when the paid amount cannot be written in words (below 0, from 10^15 up).
void setPrintedFigures(QVariantMap& record);

// The number of a receipt of the company (other than `except`) made from the weighbridge slip with that entry
// code, if any.
std::optional<double> receiptOfSlip(db::Database& db, const QString& company, double entryCode,
                                    std::optional<double> except = std::nullopt);

inline const char* const kSlipAlreadyReceipted = "Bu Kayıt İçin Daha Önce Müstahsil Makbuzu Kesilmiş";

// A weighbridge slip taken over into the record: entry code, slip id, date, region, fruit, net weight and
// price, then the amounts recomputed. The number and the producer stay as they were.
void takeWeighbridgeSlip(QVariantMap& record, const QVariantMap& slip, const QString& company,
                         const QString& userName);
// The company's weighbridge entry slips (`FISTUR` 10) as the editor offers them, by entry code.
std::vector<QVariantMap> producerReceiptSlips(db::Database& db, const QString& company);

// How the receipt on screen came about: a loaded receipt rewrites its own row; a new one is written under
// the number it shows, or the next free one when that number was taken meanwhile. A number the user typed
// over the proposal that is on file changes that receipt.
struct ReceiptOrigin {
    double proposedNumber = 0;  // the number proposed for a new receipt (0: none)
    bool loaded = false;        // the record was loaded from the table
    // The counter the save writes over the receipt's row (db::saveMark; 0 draws one), so that a save whose
    // commit went unanswered can be read back.
    qlonglong mark = 0;
};

struct ReceiptRefusal {
    QString column;
    QString message;
};

// Checks, then writes the receipt in one transaction; returns the number it was written under, or the
// refusal. A loaded receipt another window saved since the record's change counter was read throws
// db::StaleWindow.
struct ReceiptSaveResult {
    std::optional<ReceiptRefusal> refusal;
    double number = 0;
};
ReceiptSaveResult saveProducerReceipt(db::Database& db, const QString& company, const QString& userName,
                                      const QVariantMap& record, const ReceiptOrigin& origin);
// Deletes the company's receipt with that number; the weighbridge slip is left as it is. A receipt another
// window saved since `changeCounter` was read throws db::StaleWindow.
bool deleteProducerReceipt(db::Database& db, const QString& company, double number,
                           const QVariant& changeCounter);

// Recomputes a stored receipt from its quantity, price and rates and writes it back at once; a printed
// receipt (one carrying words) gets its total deduction and words anew. Returns the row as written.
std::optional<QVariantMap> recomputeStoredReceipt(db::Database& db, const QString& company, double number,
                                                  const QString& userName);

// The receipts of one fruit (exact name) dated within the range, by date, for the printout and the
// declaration.
std::vector<QVariantMap> receiptsOfFruit(db::Database& db, const QString& company, const QString& fruit,
                                         const QDate& from, const QDate& to);
// The printouts' summary row: BASLATARIHI, BITISTARIHI, AY (month name of the first date) and YIL.
QVariantMap receiptPeriodSummary(const QDate& from, const QDate& to);

}  // namespace zitra::orchard
