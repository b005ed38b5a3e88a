/*
 * Fills and clears the account, currency and balance columns of a receipt line held as a
 * column-to-value map. The account lookups return a whole card, which takeAccount copies onto the
 * line under the line's own column names; dropAccount undoes that, except for the code itself.
 */
#include "receipt_slip/receipt_lines.h"

#include "money/rounding.h"
#include "receipt_slip/slip_text.h"

namespace zitra::receipt_slip {

namespace {

// The lookups set no order, so if several cards matched, the database would decide which comes
// first.
std::optional<QVariantMap> firstRow(std::vector<QVariantMap> rows) {
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

}  // namespace

std::optional<QVariantMap> accountCard(db::Database& db, const QString& company, double code) {
    return firstRow(db.rows(s("SELECT * FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"), {company, code}));
}

std::optional<QVariantMap> activeAccountCard(db::Database& db, const QString& company, double code) {
    return firstRow(db.rows(s("SELECT * FROM firma WHERE SIRKOD = ? AND FIRKOD = ? AND DURUMU = 'Aktif'"),
                            {company, code}));
}

void takeAccount(QVariantMap& line, const QVariantMap& card) {
    line.insert(s("FIRKOD"), card.value(s("FIRKOD")).toDouble());
    line.insert(s("FIRADI"), card.value(s("FIRMAADI")).toString());
    line.insert(s("FIRMAGRUPKODU"), card.value(s("FGRUP")).toDouble());
    line.insert(s("FIRMAALTGRUPKODU"), card.value(s("FIRMAALTGRUP")).toDouble());
    line.insert(s("FIRMAALTGRUPKODU1"), card.value(s("FIRMAALTGRUP1")).toDouble());
    line.insert(s("FIRMAALTGRUPKODU2"), card.value(s("FIRMAALTGRUP2")).toDouble());
    line.insert(s("HESAPTURU"), card.value(s("HESAPTURU")).toDouble());
    line.insert(s("MERKEZHESAP"), card.value(s("MERKEZHESAP")).toDouble());
}

// FIRKOD stays on the line; only the values derived from the card go.
void dropAccount(QVariantMap& line) {
    for (const char* column : {"FIRADI", "FIRMAGRUPKODU", "FIRMAALTGRUPKODU", "FIRMAALTGRUPKODU1",
                               "FIRMAALTGRUPKODU2", "HESAPTURU", "MERKEZHESAP"})
        line.remove(s(column));
}

// A rate of 0 yields 0 instead of a division by zero. 100 at a rate of 32 is 3.125 and becomes
// 3.13; toLocal turns that into 100.16, so converting there and back need not restore the amount.
double toCurrency(double amount, double rate) {
    return rate == 0 ? 0 : money::roundHalfAwayFromZero(amount / rate, 2);
}

double toLocal(double currencyAmount, double rate) {
    return money::roundHalfAwayFromZero(currencyAmount * rate, 2);
}

// A previous balance of 1 or more is kept, anything lower or absent is replaced. With 500 on the
// line, a balance of 800 and an amount of 120, the new balance is 380.
void applyBalance(QVariantMap& line, double balance) {
    if (line.value(s("ONCEKIBAKIYE")).toDouble() < 1)
        line.insert(s("ONCEKIBAKIYE"), balance);
    const double amount = line.value(s("TUTAR")).toDouble();
    if (amount > 0)
        line.insert(s("YENIBAKIYE"), line.value(s("ONCEKIBAKIYE")).toDouble() - amount);
}

void dropBalances(QVariantMap& line) {
    // Only columns already present are zeroed, so the line gains no new ones.
    for (const QString& column : {s("ONCEKIBAKIYE"), s("YENIBAKIYE")})
        if (line.contains(column))
            line.insert(column, 0.0);
}

std::vector<QVariantMap> salaryCards(db::Database& db, const QString& company) {
    return db.rows(s("SELECT * FROM firma WHERE SIRKOD = ? AND DURUMU = 'Aktif' AND HESAPTURADI = 'PERSONEL' "
                     "AND CEKBAKIYE > 0 ORDER BY FIRMAADI"),
                   {company});
}

}  // namespace zitra::receipt_slip
