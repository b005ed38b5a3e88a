#include "accounts/account_ledger.h"

#include <algorithm>
#include <cmath>

#include "db/column_widths.h"
#include "db/header_reservation.h"
#include "db/row_probe.h"
#include "ledger/ledger_service.h"

namespace zitra::accounts {

QString LedgerBalance::side() const {
    if (debit > credit)
        return QStringLiteral("B");
    if (debit < credit)
        return QStringLiteral("A");
    return {};
}

double LedgerBalance::shownAmount() const {
    return std::fabs(balance());
}

AccountStatus accountStatus(const AccountFigures& f, double riskLimit) {
    AccountStatus s;
    const double balance = f.debit - f.credit;
    s.riskLimit = riskLimit;
    s.balance = std::abs(balance);
    s.side = balance > 0 ? QStringLiteral("B") : balance < 0 ? QStringLiteral("A") : QString();
    s.notes = f.openNotes;
    s.cheques = f.openCheques;
    s.risk = std::max(0.0, balance) + f.openNotes + f.openCheques;
    s.overLimit = riskLimit > 0 && riskLimit < s.risk;
    return s;
}

namespace {

// The debit and credit sums of the account's rows that `condition` (the program's own) leaves in. Every row
// of the account is summed from the index that holds their amounts, named: left to choose while other
// clerks saved, the server read the whole ledger for one account's sum at times, at every document's account
// entry. A condition on other columns is left to the server.
LedgerBalance sumLedger(db::Database& db, const QString& condition, const QVariantList& params) {
    const QString table = QStringLiteral("carihareket");
    const auto rows =
        db.rows(QStringLiteral("SELECT COALESCE(SUM(BORC), 0) AS B, COALESCE(SUM(ALACAK), 0) AS A FROM %1%2 "
                               "WHERE SIRKOD = ? AND FIRKOD = ?")
                        .arg(table, condition.isEmpty() ? ledger::amountsIndex(table) : QString()) +
                    condition,
                params);
    LedgerBalance balance;
    if (!rows.empty()) {
        balance.debit = rows.front().value(QStringLiteral("B")).toDouble();
        balance.credit = rows.front().value(QStringLiteral("A")).toDouble();
    }
    return balance;
}

}  // namespace

LedgerBalance ledgerBalance(db::Database& db, const QString& company, double code, bool approvedOnly) {
    return sumLedger(db, approvedOnly ? QStringLiteral(" AND ONAY = 1") : QString(), {company, code});
}

bool hasLedgerRows(db::Database& db, const QString& company, double code) {
    return !db.scalar(QStringLiteral("SELECT 1 FROM carihareket WHERE SIRKOD = ? AND FIRKOD = ? LIMIT 1"),
                      {company, code})
                .isNull();
}

LedgerBalance ledgerBalanceUpTo(db::Database& db, const QString& company, double code, const QDate& last) {
    return sumLedger(db, QStringLiteral(" AND TARIH <= ?"), {company, code, last});
}

int rewriteLedgerCopies(db::Database& db, const QString& company, const AccountRecord& saved) {
    const double code = saved.value(QStringLiteral("FIRKOD")).toDouble();
    // The ledger keeps a shorter name than the card: rows already carrying the cut name are up to date.
    const QString name = db::fitToColumn(db, QStringLiteral("carihareket"), QStringLiteral("FIRMAADI"),
                                         saved.value(QStringLiteral("FIRMAADI")).toString());
    // Compared byte for byte: the names' collation would take a change of letter case for no change.
    const bool renamed =
        !db.scalar(QStringLiteral("SELECT 1 FROM carihareket WHERE SIRKOD = ? AND FIRKOD = ? "
                                  "AND NOT (CAST(FIRMAADI AS BINARY) <=> CAST(? AS BINARY)) "
                                  "LIMIT 1"),
                   {company, code, name})
             .isNull();
    if (!renamed)
        return 0;
    return writeLedgerCopies(db, company, saved);
}

int writeLedgerCopies(db::Database& db, const QString& company, const AccountRecord& card) {
    const double code = card.value(QStringLiteral("FIRKOD")).toDouble();
    const QString name = db::fitToColumn(db, QStringLiteral("carihareket"), QStringLiteral("FIRMAADI"),
                                         card.value(QStringLiteral("FIRMAADI")).toString());
    const auto number = [&](const char* column) {
        return card.value(QString::fromLatin1(column)).toDouble();
    };
    return db.execAffected(
        QStringLiteral(
            "UPDATE carihareket SET FIRMAADI = ?, SATICIKODU = ?, FIRMAGRUP = ?, FIRMAALTGRUP = ?, "
            "HESAPTURU = ?, MERKEZHESAP = ?, FIRMAALTGRUPKODU1 = ?, FIRMAALTGRUPKODU2 = ? "
            "WHERE SIRKOD = ? AND FIRKOD = ?"),
        {name, number("SATICIKODU"), number("FGRUP"), number("FIRMAALTGRUP"), number("HESAPTURU"),
         number("MERKEZHESAP"), number("FIRMAALTGRUP1"), number("FIRMAALTGRUP2"), company, code});
}

AccountFigures accountFigures(db::Database& db, const QString& company, double code) {
    const LedgerBalance ledger = ledgerBalance(db, company, code);
    AccountFigures f;
    f.debit = ledger.debit;
    f.credit = ledger.credit;
    f.openNotes =
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(KALAN), 0) FROM musterisenetdetay WHERE SIRKOD = ? "
                                 "AND FIRKOD = ? AND KALAN > 0 AND TIP = 'B'"),
                  {company, code})
            .toDouble();
    f.openCheques =
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(TUTAR), 0) FROM mustericekdetay WHERE SIRKOD = ? "
                                 "AND FIRKOD = ? AND TIP = 'B'"),
                  {company, code})
            .toDouble();
    return f;
}

}  // namespace zitra::accounts
