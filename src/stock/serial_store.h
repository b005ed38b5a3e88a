#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"
#include "session/picker_records.h"

namespace zitra::stock {

// Serials registered on purchase lines and marked sold on sale lines (`serinotakip`, rows of type 10 only).
// Every change is written at once; a serial is unique within a company, backed by the table's key.

// The serials of the request's purchase line (item and document number), in the order they were entered.
std::vector<QVariantMap> purchaseLineSerials(db::Database& db, const QString& company,
                                             const session::UGFaturaSeriNo_& line);
// The serials sold on the request's sale line (item and document number).
std::vector<QVariantMap> saleLineSerials(db::Database& db, const QString& company,
                                         const session::UGFaturaSeriNo_& line);
// The company's registration of the serial, for any item.
std::optional<QVariantMap> findSerial(db::Database& db, const QString& company, const QString& serial);

struct SerialRegistration {
    enum class Outcome { Stored, OnOtherDocument, OnThisDocument };
    Outcome outcome = Outcome::Stored;
    QVariantMap found;  // the registration already on file, when not stored
};
// Registers the serial on the request's purchase line unless the company has it already (also when another
// user registers it at the same moment: the key refuses the second one).
SerialRegistration registerSerial(db::Database& db, const QString& company,
                                  const session::UGFaturaSeriNo_& line, const QString& serial);
// "<serial> Seri Nolu, <doc> Nolu Faturada, "<item>" Ürününde Kullanılmıştır."
QString usedOnOtherDocumentMessage(const QString& serial, const QVariantMap& found);

// "<serial> Seri Nolu Ürün Bu Faturada, "<item>" Ürününde Kullanılmıştır."
QString usedOnThisDocumentMessage(const QString& serial, const QVariantMap& found);

// Changes the serial of a purchase registration typed over in the grid, or says why not: a sold serial keeps
// its number (its sale is recorded under it), and a serial the company has already is refused as a new
// registration would be. An empty serial changes nothing.
std::optional<QString> changePurchaseSerial(db::Database& db, const QString& company, qlonglong sira,
                                            double documentNo, const QString& serial);

// Deletes a purchase registration; a sold serial stays, and the message says where it was sold.
std::optional<QString> deletePurchaseSerial(db::Database& db, const QString& company, qlonglong sira);

// Marks the serial sold on the request's sale line, or says why not (each of the sale side's refusals).
std::optional<QString> sellSerial(db::Database& db, const QString& company,
                                  const session::UGFaturaSeriNo_& line, const QString& serial);
// Puts a sold serial back in stock: all five sale columns are cleared.
void releaseSerial(db::Database& db, const QString& company, qlonglong sira);

// Every registration of exactly this serial, of all companies.
std::vector<QVariantMap> trackSerial(db::Database& db, const QString& serial);

}  // namespace zitra::stock
