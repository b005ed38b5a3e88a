#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"
#include "money/money.h"

namespace zitra::shell {

// A movement type of the ledger as the deleted-records list names it and the side its amount goes to.
struct MovementType {
    QString name;
    bool debit = false;
};
// Nothing for a code the list does not know.
std::optional<MovementType> deletedMovementType(int code);

struct DeletedRecordsFilter {
    QDate from;
    QDate to;
    QString firstAccount;  // digits; empty reads as "0"
    QString lastAccount;   // digits; empty reads as "999999999"
};

// One removed account movement as listed; a movement of an unknown type keeps only its date and number.
struct DeletedMovement {
    QDate TARIH;
    QString BELGENO;
    QString ISLEMTURU;  // the type's name
    money::Money BORC;
    money::Money ALACAK;
    money::Money DBORC;
    money::Money DALACAK;
    QString DTURU;
    QString USER;
    QString KULADI;
    QString ACIKLAMA;
    QDate SILTAR;
    QString SAAT;
    std::optional<qint64> FIRKOD;
    QString FIRADI;
};

struct DeletedTotal {
    QString DOVIZCINSI;
    money::Money BORC;
    money::Money ALACAK;
    money::Money BAKIYE;
    QString DURUM;  // "B" debit greater, "A" credit greater, "-" even
};

struct DeletedRecords {
    std::vector<QVariantMap> lines;  // `silinenurunler` rows as read
    std::vector<DeletedMovement> movements;
    std::vector<DeletedTotal> totals;
};

// Lines by the date of their document, movements by the day of their deletion and the account range; the
// movements sorted by document date (stably, so a day keeps the order of deletion). Throws
// std::invalid_argument with the error text when an account bound or a stored movement type is not a whole
// number; database failures throw db::DbError.
DeletedRecords readDeletedRecords(db::Database& db, const QString& company,
                                  const DeletedRecordsFilter& filter);

// The totals of a movement list: first "TL TOPLAM", then one row per currency type in order of appearance.
std::vector<DeletedTotal> deletedTotals(const std::vector<DeletedMovement>& movements);

}  // namespace zitra::shell
