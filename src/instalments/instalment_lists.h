#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

namespace zitra::instalments {

// "Kriter" of the customer balance list, in the order offered.
enum class BalanceColumn { Overdue = 0, DueToday = 1, NotYetDue = 2, All = 3 };

// Per customer with codes from `fromCode` to `toCode`, the open remainder of the firm's own instalments
// (bank-held ones never count) due before (GECMIS), on (GELEN) and after (GELECEK) `reference`, with the
// account's name and telephones (FIRMAADI, TELEFON, CEPTEL). A criterion other than "Hepsi" keeps only its
// own column, the others emptied, and TOPLAM is what is kept; every customer stays. In code order.
std::vector<QVariantMap> customerBalances(db::Database& db, const QString& company, double fromCode,
                                          double toCode, const QDate& reference, BalanceColumn column);

// Per customer with a card, the open remainder above 1 of the firm's own instalments due from `from` to
// `to` (TUTAR), with the telephone, the city and the guarantor (FIRMAADI, TELEFON, SEHIR, KEFILADI,
// KEFILTELEFON). In code order.
std::vector<QVariantMap> dueBetween(db::Database& db, const QString& company, const QDate& from,
                                    const QDate& to);

// The four month lists: the open remainder spread over the calendar months OCAK to ARALIK, and TOPLAM.
enum class MonthSpread {
    InstalmentsByCustomer,  // due dates in the period, the firm's own instalments, per FIRKOD and FIRMAADI
    InstalmentsByBank,      // due dates in the period, card instalments, per BANKAKODU
    SalesByCustomer,        // sale dates in the period, the firm's own instalments, per FIRKOD and FIRMAADI
    SalesByBank,            // sale dates in the period, card instalments, per BANKAKODU
};
std::vector<QVariantMap> monthSpread(db::Database& db, const QString& company, const QDate& from,
                                     const QDate& to, MonthSpread spread);

// The month columns and their captions, January first.
const QStringList& monthFields();
const QStringList& monthCaptions();

}  // namespace zitra::instalments
