#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "accounts/account_save.h"
#include "db/database.h"

namespace zitra::accounts {

// The short account card of the weighbridge and the weighing station: a handful of `firma` columns, the
// rest of the card belongs to the main program. Only the columns the card shows are ever written (plus the
// defaults of a new account), so balances, groups and everything else moved meanwhile stay as they are.
struct ShortAccountLayout {
    QStringList columns;        // the columns shown and written, HESAPTURU among them when the card asks it
    bool newAccountDefaults{};  // a new account is made active in TL with the period and zero groups
};

struct ShortAccountEntry {
    QString codeText;          // the code field as typed
    QVariantMap values;        // the shown columns
    bool stored{};             // the card showed an account read from the database (not a code typed as new)
    QVariant changeCounter{};  // the stored account's change counter as the card read it
};

// The message refusing a delete while anything still names the card.
QString shortCardInUseMessage();

// The columns a new account gets besides the shown ones: DURUMU "Aktif", ACILISTARIHI today, DOVIZCINSI "TL",
// the period of the first `malidonem` row and 0 in the group, settlement and seller columns.
QVariantMap newAccountDefaults(db::Database& db, const QDate& today);

// Checks, then writes the shown columns in one transaction: an update of the stored account, or the insert
// of a new one, the row's counter becoming `mark` (db::saveMark). A code typed as new that another user
// stored meanwhile is refused and nothing is written; a stored account another window saved since the card
// read it throws db::StaleWindow.
std::optional<CardRefusal> saveShortAccount(db::Database& db, const QString& company, const QDate& today,
                                            const ShortAccountLayout& layout, const ShortAccountEntry& entry,
                                            qlonglong mark);

// Deletes the account unless slips, crate lines, pallets, documents or ledger rows still name it; the check
// and the delete run in one transaction, refused like deleteAccount() when another window saved it since.
std::optional<CardRefusal> deleteShortAccount(db::Database& db, const QString& company, double code,
                                              const QVariant& changeCounter);

}  // namespace zitra::accounts
