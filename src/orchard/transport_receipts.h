#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::orchard {

// Transport receipts (`nakliye`): the carriage of one load, credited to an account by one "402" movement and
// marking the weighbridge slip it pays for (`kantargiris`.`NAKLIYEKONTROL` = the slip's entry code).

// The columns the editor edits and writes (no SIRAKODU, FIRKODTEMP), in table order.
const QStringList& transportReceiptColumns();

double nextTransportReceiptNumber(db::Database& db, const QString& company);
QVariantMap newTransportReceipt(const QString& company, double number);
// The receipt's columns and its change counter.
std::optional<QVariantMap> transportReceipt(db::Database& db, const QString& company, double number);
// The company's saved receipts, by number.
std::vector<QVariantMap> transportReceipts(db::Database& db, const QString& company);
// Receipts dated within the range, by account name (the printout).
std::vector<QVariantMap> transportReceiptsBetween(db::Database& db, const QString& company, const QDate& from,
                                                  const QDate& to);

// Weighbridge entry slips not carried yet (`NAKLIYEKONTROL` 0) with a net load after waste, by stock code.
std::vector<QVariantMap> slipsAwaitingTransport(db::Database& db, const QString& company);

inline const char* const kSlipAlreadyCarried = "Bu Kayıt İçin Daha Önce Nakliye Makbuzu Kesilmiş";
inline const char* const kVehicleAlreadyCarried =
    "Bu Araç İçin Nakliye Fişi Oluşturulmuş Devam Etmek İstiyormusunuz  ? ";

// The number of the company's receipt (other than `except`) carrying the slip with that entry code.
std::optional<double> receiptCarryingSlip(db::Database& db, const QString& company, double entryCode,
                                          std::optional<double> except = std::nullopt);
// Whether a receipt of the company already carries a load of that plate on that date.
bool vehicleCarriedOn(db::Database& db, const QString& company, const QDate& date, const QString& plate);
// The slip taken into the record (the slip's account is not: the credited account is picked) and the
// charge of the slip's region, per load.
void takeSlipForTransport(db::Database& db, QVariantMap& record, const QVariantMap& slip,
                          const QString& company, const QString& userName);

// The company's account with that code: FIRKOD, FIRMAADI, HESAPTURU.
std::optional<QVariantMap> transportAccount(db::Database& db, const QString& company, double code);
// The producer (FIRMAADI) and fruit (MALADI) of the company's contract with that number.
std::optional<QVariantMap> transportContract(db::Database& db, const QString& company, double number);

// The company's commercial groups ("Ticari İs.Grubu"): code and name.
std::vector<std::pair<QVariant, QString>> commercialGroups(db::Database& db, const QString& company);

struct TransportRefusal {
    QString column;
    QString message;
};
std::optional<TransportRefusal> transportRefusal(const QVariantMap& record);

// Checks, then writes in one transaction: the receipt (a loaded one rewrites its own row with AONAY 0; a new
// one takes the number it shows or the next free one), the slip mark (the slip a loaded receipt carried
// before is unmarked when it now carries another), and exactly one "402" credit of the company under the
// receipt's number. `loadedNumber`: the number of the receipt the window loaded, 0 for a new one; when
// another window saved that receipt since the record's change counter was read, db::StaleWindow is thrown.
// `mark` is the counter the save writes over the receipt's row (db::saveMark; 0 draws one), so that a save
// whose commit went unanswered can be read back.
struct TransportSaveResult {
    std::optional<TransportRefusal> refusal;
    double number = 0;
};
TransportSaveResult saveTransportReceipt(db::Database& db, const QString& company, const QString& userName,
                                         const QString& userCode, const QVariantMap& record,
                                         double loadedNumber, qlonglong mark = 0);
// Deletes the receipt, unmarks its slip and removes its "402" movements, in one transaction. A receipt
// another window saved since `changeCounter` was read throws db::StaleWindow.
bool deleteTransportReceipt(db::Database& db, const QString& company, double number,
                            const QVariant& changeCounter);

}  // namespace zitra::orchard
