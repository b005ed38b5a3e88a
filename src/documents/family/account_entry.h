#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "accounts/account_ledger.h"
#include "db/database.h"
#include "documents/family/doc_row.h"

namespace zitra::documents {

// The header's account status box: the accounts' own figures and rule.
using accounts::AccountFigures;
using accounts::AccountStatus;
using accounts::accountStatus;

inline constexpr const char* kRiskWarning = "RİSK BAKİYESİNİ AŞTI";

// The account card (`firma`) of the code, with the name of its representative under "SATICIADI_".
std::optional<QVariantMap> findAccount(db::Database& db, const QString& company, double code);
AccountFigures accountFigures(db::Database& db, const QString& company, double code);
// The account's balance over all its rows of the document's ledger table (debits less credits).
double ledgerBalanceOf(db::Database& db, const QString& ledgerTable, const QString& company, double account);
// What the document's own rows of the movement put on the account's balance (debits less credits).
double ownMovementOf(db::Database& db, const QString& ledgerTable, const QString& company, double account,
                     double number, const QString& movement);
QString representativeName(db::Database& db, const QString& company, double code);

// The account card with its balance over the document's ledger table and what one document's movement of
// it adds to that balance, read in one statement (a save's checks need all three).
struct AccountStanding {
    std::optional<QVariantMap> account;  // none: no card of the code
    double balance = 0;
    double documentMovement = 0;
};
AccountStanding accountStanding(db::Database& db, const QString& ledgerTable, const QString& company,
                                double account, double documentNumber, const QString& movementText);

// Copies the account's attributes into the header; fills the due date from the account's terms when the
// header has none, and the opening balance while the document was never printed.
void applyAccount(DocRow& header, const QVariantMap& account, const QString& representative, double balance,
                  const QString& dateColumn = QStringLiteral("FISTAR"));

// "EVET" in the account's e-invoice column.
bool usesElectronicInvoice(const QVariantMap& account);

}  // namespace zitra::documents
