/*
 * Builds the dated statement of an account and the whole-ledger tracking listing by one route. The
 * public functions describe the listing in a Run, readAll collects the database rows into Reads,
 * and statementOf turns them into worded rows, sorts them, adds the running balance and finally
 * puts in the document lines. That order matters: the balance is only right over sorted rows, and
 * the document lines join once it has been added up. A Run without a period stands for the whole
 * ledger and has no opening sums.
 */
#include "accounts/account_statement.h"

#include <functional>
#include <optional>

#include "accounts/statement_balance.h"
#include "accounts/statement_document_lines.h"
#include "accounts/statement_instalment_rows.h"
#include "accounts/statement_ledger_rows.h"
#include "accounts/statement_opening.h"
#include "accounts/statement_run.h"
#include "db/part_connections.h"

namespace zitra::accounts::statement {

namespace {

// What a listing reads before it makes its rows.
struct Reads {
    std::vector<StatementLedgerRow> ledger;
    RowLookups lookups;
    DocumentLines lines;
    // Stays empty when the run has no period.
    std::optional<QVariantMap> opening;
    InstalmentSources instalments;
};

// The period's ledger rows with what they look up, and the lines of their documents.
void readLedgerSide(const Run& run, Reads& reads) {
    reads.ledger = periodLedger(run);
    if (run.wording == StatementWording::Statement)
        reads.lookups = readLookups(run, reads.ledger);
    // Only the Statement wording can fetch its document lines here, as it takes their numbers from
    // the ledger rows. Tracking takes them from the finished, sorted rows, so statementOf reads
    // its lines later.
    if (run.detail && run.wording == StatementWording::Statement)
        reads.lines = documentLines(run, linedNumbers(reads.ledger));
}

// The opening window's sums, the instalments, and whatever else the caller reads beside them.
void readOtherSide(const Run& run, Reads& reads, const std::function<void()>& alongside) {
    if (run.period)
        reads.opening = openingRow(run);
    reads.instalments = instalmentSources(run);
    if (alongside)
        alongside();
}

// A statement waits on the server for its period's rows and, as long again, for up to five years of sums
// before them: the period's rows are read on a connection of their own meanwhile.
Reads readAll(const Run& run, const std::function<void()>& alongside) {
    // The two sides can run at the same time, so each must keep to its own fields: the ledger side
    // fills ledger, lookups and lines, the other side opening and instalments. A field written by
    // both would need a lock.
    Reads reads;
    const auto ledgerSide = [&](db::Database& connection) {
        // The same run on the other connection. `advance` is left out, so progress is reported
        // only from the walk in statementOf.
        Run own{connection,  run.company, run.account,        run.period,
                run.wording, run.detail,  run.accountCurrency};
        readLedgerSide(own, reads);
    };
    const auto otherSide = [&] { readOtherSide(run, reads, alongside); };
    // With no opening sums to wait for, a second connection would gain little; both sides use
    // run.db, one after the other.
    if (!run.period) {
        ledgerSide(run.db);
        otherSide();
    } else {
        db::readBeside(run.db, ledgerSide, otherSide);
    }
    return reads;
}

AccountStatement statementOf(const Run& run, const std::function<void()>& alongside = {}) {
    Reads reads = readAll(run, alongside);
    const std::vector<StatementLedgerRow>& ledger = reads.ledger;
    std::vector<QVariantMap> dated;
    dated.reserve(ledger.size() + 1);
    // The sort keeps rows of one date in the order they stand here, so the order of adding counts:
    // opening row, then ledger rows, then instalments. On a shared date an instalment thus follows
    // the ledger rows.
    if (reads.opening)
        dated.push_back(std::move(*reads.opening));
    for (const StatementLedgerRow& row : ledger)
        dated.push_back(run.wording == StatementWording::Tracking ? trackingRow(row)
                                                                  : statementRow(row, reads.lookups, run));
    appendInstalmentRows(reads.instalments, dated);
    sortStatementByDate(dated);

    std::vector<QVariantMap> sorted;
    if (!run.period) {
        // The whole ledger has nothing before it: an opening row of nothing but its side.
        sorted.reserve(dated.size() + 1);
        // Added after the sort, so it comes first even when the ledger has rows without a date,
        // which sort to the front.
        sorted.push_back(newRow());
        for (QVariantMap& row : dated) sorted.push_back(std::move(row));
    } else {
        sorted = std::move(dated);
    }
    AccountStatement statement;
    // Writes the balances into `sorted` and also returns the totals per currency, which only the
    // Statement wording passes on.
    std::vector<QVariantMap> currencies = addRunningBalance(sorted, run.advance);
    if (run.wording == StatementWording::Statement)
        statement.currencies = std::move(currencies);
    if (run.detail) {
        if (run.wording == StatementWording::Tracking)
            reads.lines = documentLines(run, linedNumbers(run, sorted));
        statement.rows = withDocumentLines(run, sorted, reads.lines);
    } else {
        statement.rows = std::move(sorted);
    }
    return statement;
}

}  // namespace

}  // namespace zitra::accounts::statement

namespace zitra::accounts {

AccountStatement accountStatement(db::Database& db, const QString& company, double account, const QDate& from,
                                  const QDate& to, StatementDetail detail, const StatementAdvance& advance) {
    statement::Run run{db,
                       company,
                       account,
                       statement::Period{from, to},
                       StatementWording::Statement,
                       detail == StatementDetail::Detail,
                       {},
                       advance};
    // Must be set before statementOf, which copies it into the run for the second connection.
    run.accountCurrency =
        db.scalar(QStringLiteral("SELECT DOVIZCINSI FROM firma WHERE SIRKOD = ? AND FIRKOD = ? LIMIT 1"),
                  {company, account})
            .toString();
    AccountStatement totals;
    // The item totals are read while statementOf is still at work, so they are gathered in a
    // separate AccountStatement and moved into the result once it has returned. `alongside` runs
    // on the side that keeps the caller's connection, which is why the lambda can use `db`.
    AccountStatement statement =
        statement::statementOf(run, [&] { addItemTotals(db, company, account, from, to, totals); });
    statement.purchases = std::move(totals.purchases);
    statement.sales = std::move(totals.sales);
    return statement;
}

std::vector<QVariantMap> wholeLedgerListing(db::Database& db, const QString& company, double account) {
    // The missing period is what asks for the whole ledger; `true` asks for the document lines.
    const statement::Run run{db, company, account, std::nullopt, StatementWording::Tracking, true, {}};
    return statement::statementOf(run).rows;
}

const QStringList& statementFields() {
    static const QStringList fields{"TARIH",    "BELGENO", "ISLEMTURU",  "TURU",       "FISTUR",  "FISNO",
                                    "SIRA",     "BNO",     "DNO",        "VADETARIHI", "BORC",    "ALACAK",
                                    "BAKIYE",   "DURUM",   "DBORC",      "DALACAK",    "DBAKIYE", "DTURU",
                                    "ACIKLAMA", "USER",    "KKULLANICI", "DKULLANICI", "ISARET",  "VADEFARKI",
                                    "SAAT",     "PLAKA",   "CAVUS",      "SOFOR",      "MALADI",  "BOLGE",
                                    "PALET",    "KASA",    "BURUT",      "DARA",       "NET",     "FIREORANI",
                                    "FIRE",     "MIKTAR",  "FIYAT",      "TUTAR",      "BIRIM"};
    return fields;
}

const QStringList& currencyTotalFields() {
    static const QStringList fields{"DOVIZCINSI", "BORC", "ALACAK", "BAKIYE", "DURUM"};
    return fields;
}

}  // namespace zitra::accounts
