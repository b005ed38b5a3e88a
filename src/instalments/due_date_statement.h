#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::instalments {

// "Vade Kriteri" of "MÜŞTERİ TAKSİT EKSTRESİ", in the order the window offers them.
enum class DueCriterion {
    NotYetDue = 0,   // open, own instalments due after the reference date
    DueOn = 1,       // open, own instalments due on the reference date itself
    Overdue = 2,     // open, own instalments due before the reference date
    AllOpen = 3,     // every open own instalment
    Everything = 4,  // every plan row, collected and bank-held ones included
    Banked = 5,      // only the rows a bank holds, collected or not
};

// The criterion text the detailed print carries in its header; empty for the last two.
QString criterionText(DueCriterion criterion);

// One row per year and month of due date: VADETAR and TAHSILTARIHI of one of the month's rows, AY the year
// and YIL the month (the print's templates read them so), SENETTUTARI, ODENEN, VADEVARKI (the stored late
// charges) and KALAN summed; in due-date order.
std::vector<QVariantMap> dueDateStatement(db::Database& db, const QString& company, double account,
                                          const QDate& reference, DueCriterion criterion);

// "Tahsilat Harketleri": the account's collections per day (FISTAR, FIRKOD, FIRADI, TUTAR), every document
// type, the earliest first.
std::vector<QVariantMap> collectionMovements(db::Database& db, const QString& company, double account);

// The account's collections of one day (FISTAR, FIRKOD, TUTAR summed; every document type): one line for the
// day, or with `byDescription` one per ACIKLAMA, as the receipt lists them.
std::vector<QVariantMap> collectionsOfDay(db::Database& db, const QString& company, double account,
                                          const QDate& day, bool byDescription);

// The account card beside `from` in code order among the company's accounts (FIRKOD, FIRMAADI, ADRES1,
// TELEFON1): the next one `forward`, else the previous one; none past either end. Without `from`, the first.
std::optional<QVariantMap> neighbourAccount(db::Database& db, const QString& company,
                                            std::optional<double> from, bool forward);

}  // namespace zitra::instalments
