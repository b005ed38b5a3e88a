#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <vector>

#include "db/database.h"
#include "money/money.h"

namespace zitra::accounts {

// "Detay" lists each stock document's and each loading's lines just before the document's own row.
enum class StatementDetail { Detail = 0, General = 1 };

// Which wording the rows take: the statement window's type table, or the tracking view's shorter one (its
// names, every amount from TUTAR, its own line text, codes it does not name without amounts).
enum class StatementWording { Statement, Tracking };

struct AccountStatement {
    std::vector<QVariantMap> rows;        // `DETAY`: statementFields()
    std::vector<QVariantMap> currencies;  // `dovlist`: DOVIZCINSI, BORC, ALACAK, BAKIYE, DURUM
    std::vector<QVariantMap> purchases;   // `ALISTOPLAM`: itemTotalFields()
    std::vector<QVariantMap> sales;       // `SATISTOPLAM`
};

// The statement of one account from `from` to `to`: the opening row "DEVREDEN" carrying what moved from
// 1 January five years before the start year up to the day before `from`; the ledger rows of the period
// (rows of one date in the order written), down payments, instalments and instalment collections, sorted by
// date, with running balances added up in ten-thousandths; the totals per currency; with "Detay" the
// document lines; and what was bought from and sold to the account per item. Reads only.
// `advance` is told how far the walk over the statement's rows has come (row `position` of `count`).
using StatementAdvance = std::function<void(qsizetype position, qsizetype count)>;
AccountStatement accountStatement(db::Database& db, const QString& company, double account, const QDate& from,
                                  const QDate& to, StatementDetail detail,
                                  const StatementAdvance& advance = {});

// The whole ledger of the account in the tracking view's wording, with an opening row of nothing but its
// side and every document's lines: the tracking view's listing.
std::vector<QVariantMap> wholeLedgerListing(db::Database& db, const QString& company, double account);

// The item totals alone (the print takes them fresh from the database).
void addItemTotals(db::Database& db, const QString& company, double account, const QDate& from,
                   const QDate& to, AccountStatement& statement);

// The pieces every statement adds its balances with: "A" above zero (in credit), "B" below, "-" at zero; the
// balance's size; the rows sorted by TARIH, rows without a date first and rows of one date in their order;
// a totals line (DOVIZCINSI, BORC, ALACAK, BAKIYE, DURUM).
QString statementSide(money::Money balance);
double statementMagnitude(money::Money balance);
void sortStatementByDate(std::vector<QVariantMap>& rows);
QVariantMap currencyTotalRow(const QString& name, money::Money debit, money::Money credit);
// Whether the statement's rows that name a currency (DTURU) all name the same one: only then do sums of
// their currency columns mean one figure.
bool singleCurrency(const std::vector<QVariantMap>& rows);

const QStringList& statementFields();
const QStringList& itemTotalFields();
const QStringList& currencyTotalFields();

}  // namespace zitra::accounts
