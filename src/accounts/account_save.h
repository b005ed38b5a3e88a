#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "accounts/account_addresses.h"
#include "accounts/account_record.h"
#include "db/database.h"

namespace zitra::accounts {

// The highest code of the company + 1 as a whole number; 1 for a company without accounts.
double proposedAccountCode(db::Database& db, const QString& company);
std::optional<AccountRecord> readAccount(db::Database& db, const QString& company, double code);

// Why the card refuses to save or delete, and where the user is sent.
struct CardRefusal {
    QString message;
    QString focusColumn;           // "KODU" for the code field
    QString page;                  // the page brought to the front; empty: the first
    QStringList clearedColumns{};  // group levels emptied by the refusal
};

// What the card holds when the user saves.
struct AccountCardEntry {
    QString codeText;
    AccountRecord record;
    QString typeName;  // the account type's name as the card shows it; empty: no type chosen
    QStringList attachments;
    std::vector<AddressRow> addresses;
    bool stored = false;  // the card showed an account read from the database (not a new code)
    // The change counter the save writes over the row (db::saveMark); 0 draws one.
    qlonglong mark = 0;
};

// The context of one save: company, its currency, the day and the user.
struct SaveScope {
    QString company;
    QString currency;
    QDate today;
};

std::optional<CardRefusal> checkAccountCard(const AccountCardEntry& entry);
// The record as it is written: defaults, copies and empty choices as 0.
AccountRecord completedRecord(const AccountCardEntry& entry, const SaveScope& scope);

// Checks, then writes the account row, its addresses and the ledger copies in one transaction. An account
// shown as new whose code another user saved meanwhile is refused and nothing is written; a stored account
// another window saved since the record's change counter was read throws db::StaleWindow.
std::optional<CardRefusal> saveAccountCard(db::Database& db, const SaveScope& scope, AccountCardEntry& entry);

QString codeTakenMessage(const QString& codeText);
QString accountInUseMessage();

// Whether anything still names the account: ledger rows, or documents, weighbridge slips, crate lines and
// pallets that would pass to the next account given this code.
bool accountInUse(db::Database& db, const QString& company, double code);
// The key of the company's account row.
QVariantMap accountKey(const QString& company, double code);
// Deletes the account and its addresses in one transaction; refused while it is in use, and throws
// db::StaleWindow when another window saved the account since `changeCounter` was read. Attached files stay.
std::optional<CardRefusal> deleteAccount(db::Database& db, const QString& company, double code,
                                         const QVariant& changeCounter);

}  // namespace zitra::accounts
