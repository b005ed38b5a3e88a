/*
 * Merges a customer's ledger records with the rows of its instalment sales into one dated
 * statement. instalmentStatement reads the account's interest rate, turns each ledger record into
 * a row through ledgerRow, and has appendInstalmentRows add the down payments, plan rows and
 * collections. The rows are then sorted, and addBalances runs last, because a running balance
 * depends on the rows before it. Rows are loose QVariantMaps: an amount column that does not apply
 * is left out, and statementAmount counts it as nothing.
 */
#include "instalments/instalment_statement.h"

#include <QDate>
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "accounts/account_statement.h"
#include "accounts/account_tracking.h"
#include "format/number_text.h"
#include "money/money.h"
#include "text/source_text.h"

namespace zitra::instalments {

namespace {

using text::s;

// Rows painted light yellow: the collection side of a down payment and instalment collections.
constexpr int kCollectedMark = 3;

// A row carries just the amount columns that apply to it. A missing or null one counts as nothing,
// so addBalances can read the same five columns from any row.
money::Money statementAmount(const QVariantMap& row, const char* field) {
    const QVariant value = row.value(s(field));
    if (!value.isValid() || value.isNull())
        return {};
    return money::Money::fromDouble(value.toDouble());
}

// The bulk-entry slips name their rows in the account views but not in this statement.
std::optional<accounts::MovementKind> statementKind(const QVariant& stored) {
    const auto kind = accounts::movementKind(stored.toString());
    if (!kind || kind->code == 224 || kind->code == 225)
        return std::nullopt;
    return kind;
}

// A record that statementKind does not name keeps its date and document number and gets no
// amounts, so it is listed without moving a balance.
QVariantMap ledgerRow(const QVariantMap& ledger, double rate, const QDate& today) {
    QVariantMap row;
    row.insert(s("TARIH"), ledger.value(s("TARIH")));
    row.insert(s("BELGENO"), ledger.value(s("BELGENO")));
    const auto kind = statementKind(ledger.value(s("ISLEMTURU")));
    if (!kind)
        return row;
    row.insert(s("ISLEMTURU"), QString::fromUtf8(kind->name));
    row.insert(s("FISTUR"), kind->code);
    row.insert(s("TURU"), QString::number(kind->code));
    for (const char* field : {"FISNO", "VADETARIHI", "ACIKLAMA", "USER"})
        row.insert(s(field), ledger.value(s(field)));
    // toString turns a null currency code into an empty text, so such a record is totalled with
    // the other rows that have no code.
    row.insert(s("DTURU"), ledger.value(s("DOVIZTURU")).toString());
    // The amounts go to one side: a debit of 100 fills BORC and leaves ALACAK absent, and the
    // foreign amount follows it into DBORC.
    const bool debit = kind->side == accounts::MovementSide::Debit;
    row.insert(s(debit ? "BORC" : "ALACAK"), ledger.value(s("TUTAR")).toDouble());
    row.insert(s(debit ? "DBORC" : "DALACAK"), ledger.value(s("DOVIZTUTAR")).toDouble());
    if (kind->receiptIntoBno)
        row.insert(s("BNO"), ledger.value(s("MAKNO")));
    if (kind->withDno)
        row.insert(s("DNO"), ledger.value(s("DNO")));
    if (kind->receiptIntoSaat)
        row.insert(s("SAAT"), ledger.value(s("MAKNO")));
    if (kind->code == 20) {
        // An invoice without a due date is not overdue: it keeps its amount and takes no charge.
        const QDate due = ledger.value(s("VADETARIHI")).toDate();
        // daysTo counts from the due date to today: due on 1 March and read on 11 March gives 10.
        // A due date still ahead gives a negative count, for which lateCharge returns 0.
        if (due.isValid())
            row.insert(s("VADEFARKI"),
                       lateCharge(ledger.value(s("TUTAR")).toDouble(), rate, due.daysTo(today)));
    }
    return row;
}

// `document` fills BELGENO as text and SIRA as stored: the sale's number for a down payment, the
// SIRA for a plan row or a collection. No foreign amounts are set, so these rows move the local
// balance and leave the foreign one alone.
QVariantMap instalmentRow(const char* label, const QVariant& document, const QVariant& date,
                          const QVariant& due, const QVariantMap& source, const char* amountField,
                          bool credit) {
    QVariantMap row;
    row.insert(s("ISLEMTURU"), s(label));
    row.insert(s("BELGENO"), format::formatGeneral(document.toDouble()));
    row.insert(s("FISNO"), source.value(s("FISNO")));
    row.insert(s("SIRA"), document);
    row.insert(s("TARIH"), date);
    row.insert(s("VADETARIHI"), due);
    row.insert(s("ACIKLAMA"), source.value(s("ACIKLAMA")));
    row.insert(s(credit ? "ALACAK" : "BORC"), source.value(s(amountField)).toDouble());
    if (credit)
        row.insert(s("ISARET"), kCollectedMark);
    return row;
}

void appendInstalmentRows(db::Database& db, const QVariantList& key, std::vector<QVariantMap>& rows) {
    const auto sales = db.rows(s("SELECT FISNO, FISTAR, PESINAT, ACIKLAMA FROM kredistkfis WHERE SIRKOD = ? "
                                 "AND FIRKOD = ? AND PESINAT > 0 ORDER BY FISTAR, FISNO"),
                               key);
    // The same sales are walked twice, once as owed and once as collected. A down payment of 500
    // gives 500 in BORC and 500 in ALACAK, so it cancels out once both rows are counted.
    for (const QVariantMap& sale : sales)
        rows.push_back(instalmentRow("Peşinat Borç", sale.value(s("FISNO")), sale.value(s("FISTAR")),
                                     sale.value(s("FISTAR")), sale, "PESINAT", false));
    for (const QVariantMap& sale : sales)
        rows.push_back(instalmentRow("Peşinat Tahsilat", sale.value(s("FISNO")), sale.value(s("FISTAR")),
                                     sale.value(s("FISTAR")), sale, "PESINAT", true));
    for (const QVariantMap& plan : db.rows(
             s("SELECT SIRA, FISNO, FISTAR, VADETAR, SENETTUTARI, ACIKLAMA FROM kredistkdet WHERE SIRKOD = ? "
               "AND FIRKOD = ? ORDER BY FISTAR, FISNO, SIRA"),
             key))
        rows.push_back(instalmentRow("Taksitli Satış", plan.value(s("SIRA")), plan.value(s("FISTAR")),
                                     plan.value(s("VADETAR")), plan, "SENETTUTARI", false));
    for (const QVariantMap& collection :
         db.rows(s("SELECT SIRA, FISNO, FISTAR, TUTAR, ACIKLAMA FROM tahsilatdetay WHERE SIRKOD = ? AND "
                   "FIRKOD = ? AND FISTUR = 20 ORDER BY FISTAR, SIRA"),
                 key))
        rows.push_back(instalmentRow("Taksit/Tahsilat", collection.value(s("SIRA")),
                                     collection.value(s("FISTAR")), collection.value(s("FISTAR")), collection,
                                     "TUTAR", true));
}

// The running balances, and the totals: "TL TOPLAM", then each currency code (the empty one included) in the
// order it first occurs. A late charge counts on the debit side of every balance and total, the currency line
// of its row included.
std::vector<QVariantMap> addBalances(std::vector<QVariantMap>& rows) {
    money::Money local, foreign, localDebit, localCredit;
    struct Line {
        QString code;
        money::Money debit, credit;
    };
    std::vector<Line> lines;
    for (QVariantMap& row : rows) {
        const money::Money charge = statementAmount(row, "VADEFARKI");
        const money::Money debit = statementAmount(row, "BORC") + charge;
        const money::Money credit = statementAmount(row, "ALACAK");
        const money::Money foreignDebit = statementAmount(row, "DBORC") + charge;
        const money::Money foreignCredit = statementAmount(row, "DALACAK");
        // Credit minus debit: a debit of 100 followed by a credit of 30 gives -100, then -70.
        // BAKIYE and DURUM are both derived from this signed value.
        local += credit - debit;
        foreign += foreignCredit - foreignDebit;
        localDebit += debit;
        localCredit += credit;
        row.insert(s("BAKIYE"), accounts::statementMagnitude(local));
        row.insert(s("DURUM"), accounts::statementSide(local));
        row.insert(s("DBAKIYE"), accounts::statementMagnitude(foreign));
        const QString code = row.value(s("DTURU")).toString();
        auto line =
            std::find_if(lines.begin(), lines.end(), [&code](const Line& l) { return l.code == code; });
        // insert returns an iterator to the new line, so `line` stays usable even when the vector
        // has to move its elements.
        if (line == lines.end())
            line = lines.insert(lines.end(), Line{code, {}, {}});
        line->debit += foreignDebit;
        line->credit += foreignCredit;
    }
    std::vector<QVariantMap> totals{accounts::currencyTotalRow(s("TL TOPLAM"), localDebit, localCredit)};
    for (const Line& line : lines)
        totals.push_back(accounts::currencyTotalRow(line.code, line.debit, line.credit));
    return totals;
}

}  // namespace

// With an amount of 1000, a rate of 5 and 73 days, rate × days is 365 and the charge is 1000 × 365
// ÷ 730 = 500. The divisor grows with the days too, so at a positive rate the charge nears the
// amount without passing it.
double lateCharge(double amount, double rate, qint64 overdueDays) {
    if (overdueDays <= 0 || rate == 0)
        return 0;
    const long double days = static_cast<long double>(overdueDays);
    const long double charge = static_cast<long double>(amount) * rate * days / (rate * days + 365.0L);
    return money::Money::fromDouble(static_cast<double>(charge)).toDouble();
}

InstalmentStatement instalmentStatement(db::Database& db, const QString& company, double customer,
                                        const QDate& today) {
    // Bound in this order to the SIRKOD and FIRKOD placeholders of each query, here and in
    // appendInstalmentRows.
    const QVariantList key{company, customer};
    const QVariant rate = db.scalar(s("SELECT FAIZORANI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"), key);
    // An account that is not found, or that has no rate, gives 0, and lateCharge then adds
    // nothing.
    const double interest = rate.isValid() ? rate.toDouble() : 0;
    // The leading row has the empty currency code, so the totals hold a line for that code even
    // when the customer has no movements.
    std::vector<QVariantMap> rows{QVariantMap{{s("DTURU"), QString()}}};
    for (const QVariantMap& ledger : db.rows(
             s("SELECT BELGENO, TARIH, ISLEMTURU, FISNO, VADETARIHI, ACIKLAMA, TUTAR, DOVIZTUTAR, DOVIZTURU, "
               "USER, MAKNO, DNO FROM carihareket WHERE SIRKOD = ? AND FIRKOD = ? ORDER BY TARIH, HAREKETNO"),
             key))
        rows.push_back(ledgerRow(ledger, interest, today));
    appendInstalmentRows(db, key, rows);
    // Ledger and instalment rows were appended group by group. They must be in date order before
    // addBalances, which accumulates in the order of the vector.
    accounts::sortStatementByDate(rows);
    InstalmentStatement statement;
    statement.totals = addBalances(rows);
    statement.rows = std::move(rows);
    return statement;
}

}  // namespace zitra::instalments
