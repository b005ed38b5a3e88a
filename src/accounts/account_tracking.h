#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::accounts {

// Which side of the account a movement kind posts to.
enum class MovementSide { Debit, Credit };

// One movement code of the ledger as the account views name it: the tracking view by its short name, the
// movement listing of the account cards browser by its long one. A view that has no name for a code lists
// its rows as unknown.
struct MovementKind {
    int code = 0;
    const char* name = nullptr;      // the tracking view's; null: unknown there
    const char* longName = nullptr;  // the movement listing's; null: unknown there
    MovementSide side = MovementSide::Debit;
    bool receiptIntoBno = false;   // the tracking view shows the ledger row's MAKNO as the document ("Belge")
    bool withDno = false;          // the ledger row's DNO is carried too
    bool receiptIntoSaat = false;  // retail sales carry their register receipt in SAAT
    bool itemLines = false;        // a stock document: its item lines are listed before it
};

// Every movement code the account views name, in one place.
const std::vector<MovementKind>& movementKinds();
// The kind of a ledger code as stored (text) that the tracking view names; nothing for a code that is no
// whole number or that the view does not name.
std::optional<MovementKind> movementKind(const QString& storedCode);
// The same for the movement listing's long names.
std::optional<MovementKind> listedMovementKind(const QString& storedCode);

// Row marks of the listing.
inline constexpr int kOrdinaryRow = 0;
inline constexpr int kItemLine = 1;
inline constexpr int kCollectionRow = 3;

// Everything that moved on one account, in the order the tracking view shows it (`DETAY`): the opening row,
// then ledger rows, down payments, instalments and instalment collections by date (rows of one date in the
// order written), each stock document preceded by its item lines, with a running balance added up from the
// rows themselves in ten-thousandths. Fields: TARIH, BELGENO, ISLEMTURU, BORC, ALACAK, BAKIYE, DBORC,
// DALACAK, DBAKIYE, DURUM, DTURU, USER, ACIKLAMA, TURU, VADETARIHI, BNO, DNO, ISARET, FISTUR, SAAT, FISNO,
// SIRA.
std::vector<QVariantMap> trackingListing(db::Database& db, const QString& company, double account);

// The listing's field names in order.
const QStringList& trackingFields();

}  // namespace zitra::accounts
