#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <utility>
#include <vector>

#include "accounts/account_ledger.h"
#include "db/database.h"
#include "documents/family/doc_row.h"

namespace zitra::documents {

// The header's account status box: the accounts' own figures and rule.
using accounts::AccountFigures;
using accounts::AccountStatus;
using accounts::accountStatus;

inline constexpr const char* kRiskWarning = "RİSK BAKİYESİNİ AŞTI";

// The table a document's header account is a card of: found by company and `keyColumn`; the names of the
// account card it holds under columns of its own are added under the account card's names, so the header
// snapshot and the ledger rows read it as they read an account card. A code that names no card offers the
// card window to add one.
struct AccountSource {
    QString table = QStringLiteral("firma");
    QString keyColumn = QStringLiteral("FIRKOD");
    // account card's name, the card's own column ({"FIRMAADI", "ADI"})
    std::vector<std::pair<QString, QString>> renamed;
    QString cardClass = QStringLiteral("Tfirmaf");
    // A card that names no currency is taken in the company's currency at rate 1; off, the header waits for
    // a currency.
    bool withoutCurrencyInLocal = false;
    // The account cards carry the price level, the discount, the risk and the running totals; another
    // source has none of them.
    bool isAccountCard() const { return table == QLatin1String("firma"); }
};

// The account card (`firma`, or the source's table) of the code.
std::optional<QVariantMap> findAccount(db::Database& db, const QString& company, double code,
                                       const AccountSource& source = {});
// The card row as an account card: the source's renamed columns added under the account card's names.
void nameAsAccount(QVariantMap& card, const AccountSource& source);
AccountFigures accountFigures(db::Database& db, const QString& company, double code);
// Which amounts of the ledger rows a balance sums: the local ones (BORC, ALACAK) or their currency twins
// (DOVIZBORC, DOVIZALACAK).
enum class LedgerAmounts { Local, Currency };
// The account's balance over all its rows of the document's ledger table (debits less credits).
double ledgerBalanceOf(db::Database& db, const QString& ledgerTable, const QString& company, double account,
                       LedgerAmounts amounts = LedgerAmounts::Local);
// The account's debits, credits and balance over all its rows of the document's ledger table, in one reading;
// all 0 for an account without rows.
struct LedgerSums {
    double debits = 0;
    double credits = 0;
    double balance = 0;
};
LedgerSums ledgerSumsOf(db::Database& db, const QString& ledgerTable, const QString& company, double account);
// What the document's own rows of the movement put on the account's balance (debits less credits).
double ownMovementOf(db::Database& db, const QString& ledgerTable, const QString& company, double account,
                     double number, const QString& movement, LedgerAmounts amounts = LedgerAmounts::Local);
QString representativeName(db::Database& db, const QString& company, double code);

// The columns of the account card a document's save reads of its header account: the risk's limits and the
// card's currency totals (save_steps::check), what the header copies of the card (save_steps::fillHeader) and
// what the document's ledger row carries of it (postLedgerRow). A save reads no other: a card holds some two
// hundred columns, its picture among them.
inline constexpr const char* kSaveAccountColumns[] = {"FIRKOD",
                                                      "FIRMAADI",
                                                      "ADRES1",
                                                      "VDAIRE",
                                                      "VNO",
                                                      "SEHIR",
                                                      "SATICIDOLASIMPLANI",
                                                      "HESAPTURU",
                                                      "MERKEZHESAP",
                                                      "FGRUP",
                                                      "FIRMAALTGRUP",
                                                      "FIRMAALTGRUP1",
                                                      "FIRMAALTGRUP2",
                                                      "SATICIKODU",
                                                      "RISKLIMITI",
                                                      "DOVIZRISKLIMITI",
                                                      "DBORC",
                                                      "DALACAK"};

// The account card (those columns of it) with its balance over the document's ledger table and what one
// document's movement of it adds to that balance, read in one statement (a save's checks need all three).
struct AccountStanding {
    std::optional<QVariantMap> account;  // none: no card of the code
    double balance = 0;
    double documentMovement = 0;
};
AccountStanding accountStanding(db::Database& db, const QString& ledgerTable, const QString& company,
                                double account, double documentNumber, const QString& movementText,
                                const AccountSource& source = {});
// The statement accountStanding sends, in its parts, for a caller that reads more in the same statement:
// `columns` (the card's own as `accountColumns` names them, then the balance and the movement), then `from`
// (the FROM and WHERE: an account of no card gives no row). The text is the same for every account
// and document of the ledger and source; the values go as columnValues, then fromValues.
struct StandingSelect {
    QStringList accountColumns;  // of the source's table: kSaveAccountColumns it has, and its renamed ones
    QString columns;
    QString from;
    // How many values the statement's columns give a row: the card's, the balance and the movement.
    int width() const { return int(accountColumns.size()) + 2; }
    static QVariantList columnValues(const QString& company, double account, double documentNumber,
                                     const QString& movementText) {
        return {company, account, company, account, documentNumber, movementText};
    }
    static QVariantList fromValues(const QString& company, double account) { return {company, account}; }
};
StandingSelect accountStandingSelect(db::Database& db, const QString& ledgerTable,
                                     const AccountSource& source = {});
// The standing from the current row of that statement, its columns from `first` on.
AccountStanding standingOfRow(const db::Query& row, const StandingSelect& select, int first,
                              const AccountSource& source = {});

// Copies the account's attributes into the header; fills the due date from the account's terms when the
// header has none, and the opening balance while the document was never printed. With `presentOnly`, only
// the columns the header's table has.
void applyAccount(DocRow& header, const QVariantMap& account, const QString& representative, double balance,
                  const QString& dateColumn = QStringLiteral("FISTAR"), bool presentOnly = false);

// "EVET" in the account's e-invoice column.
bool usesElectronicInvoice(const QVariantMap& account);

}  // namespace zitra::documents
