/*
 * Reads the `kantargiris` rows behind the slip lists and writes single slips back. The list
 * queries are plain reads; a write locks its row with FOR UPDATE, sets the named columns and
 * raises the change counter in one UPDATE, then commits. writeSlipColumns goes through
 * lockListedSlip, which compares the locked row with what the list shows, while recalcListedSlip
 * computes from the stored row without such a comparison. The helpers in the unnamed namespace
 * neither open nor commit a transaction, so the writing ones must be called inside one.
 */
#include "weighing/slip_rows.h"

#include "db/change_counter.h"
#include "db/row_values.h"
#include "db/transaction.h"
#include "text/source_text.h"
#include "weighing/slip_approval.h"
#include "weighing/slip_recalc.h"

namespace zitra::weighing {

namespace {

using text::s;

// The condition is spliced into the SQL text, so it has to be a fixed fragment; the company and
// the slip kind are bound. GIRISKODU > 0 also drops rows without a number, since a comparison with
// NULL does not hold.
std::vector<QVariantMap> fruitSlipsWhere(db::Database& db, const QString& company, const QString& condition) {
    return db.rows(s("SELECT * FROM kantargiris WHERE SIRKOD = ? AND FISTUR = ? AND GIRISKODU > 0 AND %1 "
                     "ORDER BY GIRISKODU")
                       .arg(condition),
                   {company, kFruitIntakeType});
}

// The column names become SQL text, so callers pass fixed names. `row` must hold each of them: for
// a missing one QVariantMap::value gives an invalid variant, not an error.
void updateColumns(db::Database& db, const QString& company, double entryCode, const QVariantMap& row,
                   const QStringList& columns) {
    QStringList assignments;
    QVariantList params;
    for (const QString& column : columns) {
        assignments << column + s(" = ?");
        params << row.value(column);
    }
    // Every write of a slip raises its counter, so a ticket the gate holds open on it is told it changed.
    assignments << db::raisedChangeCounter();
    // Values are bound by position, the columns first and the key last. The counter's assignment
    // brings no parameter of its own.
    params << company << entryCode << kFruitIntakeType;
    db.exec(s("UPDATE kantargiris SET %1 WHERE SIRKOD = ? AND GIRISKODU = ? AND FISTUR = ?")
                .arg(assignments.join(s(", "))),
            params);
}

// Whether the locked slip still holds every value the list shows of it. Its change counter is left out: the
// list's own writes raise it, and the list takes no copy of it back. An empty text and no value are the same.
bool asListed(const QVariantMap& stored, const QVariantMap& shown) {
    // Only columns found on both sides are compared, so a column the list adds or leaves out does
    // not make the slip look changed.
    QStringList compared;
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
        if (it.key() == QLatin1String(db::kChangeCounterColumn) || !shown.contains(it.key()))
            continue;
        const QVariant& was = shown.value(it.key());
        // A stored NULL shown as "" is skipped here, but a stored NULL shown as 0 is compared,
        // because 0 reads as the text "0".
        if (it->toString().isEmpty() && was.toString().isEmpty() && (it->isNull() || was.isNull()))
            continue;
        compared << it.key();
    }
    return db::sameStoredValues(stored, shown, compared);
}

// Without a card for this code in this period neither the row nor the table is touched. With one,
// `row` is changed along with the table, so the caller can return it as stored, and this second
// UPDATE raises the counter once more.
void takeStockCard(db::Database& db, const QString& company, double entryCode, QVariantMap& row,
                   const StockPeriod& period) {
    const auto cards =
        db.rows(s("SELECT KODU, ADI, GRUPKODU, GRUPKODU1, GRUPKODU2 FROM stok WHERE SIRKOD = ? "
                  "AND DONEM = ? AND DONEMKODU = ? AND KODU = ?"),
                {company, period.donem, period.donemKodu, row.value(s("MALKODU")).toString()});
    if (cards.empty())
        return;
    const QVariantMap& card = cards.front();
    row.insert(s("AONAY"), 1.0);
    row.insert(s("MALKODU"), card.value(s("KODU")));
    row.insert(s("MALADI"), card.value(s("ADI")));
    row.insert(s("STOKGRUPKODU"), db::number(card, "GRUPKODU"));
    row.insert(s("STOKGRUPKODU1"), db::number(card, "GRUPKODU1"));
    row.insert(s("STOKGRUPKODU2"), db::number(card, "GRUPKODU2"));
    updateColumns(
        db, company, entryCode, row,
        {s("AONAY"), s("MALKODU"), s("MALADI"), s("STOKGRUPKODU"), s("STOKGRUPKODU1"), s("STOKGRUPKODU2")});
}

}  // namespace

std::vector<QVariantMap> slipsOfType(db::Database& db, const QString& company, double type) {
    return db.rows(s("SELECT * FROM kantargiris WHERE SIRKOD = ? AND FISTUR = ? ORDER BY GIRISKODU"),
                   {company, type});
}

void writeSlipColumns(db::Database& db, const QString& company, double type, double entryCode,
                      const QVariantMap& shown, const QVariantMap& values, const QStringList& allowed) {
    QStringList assignments;
    QVariantList params;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (!allowed.contains(it.key()))
            continue;
        assignments << it.key() + s(" = ?");
        params << it.value();
    }
    // With no permitted column there is no lock either, so a stale list goes unnoticed in that
    // case.
    if (assignments.isEmpty())
        return;
    assignments << db::raisedChangeCounter();
    params << company << entryCode << type;
    // A conflict runs the whole lambda again, with a new lock and a new comparison. The
    // assignments and parameters are built outside it and only read inside; appending to them here
    // would double them on a second run.
    db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        // A slip the gate took away meanwhile is not written again.
        if (!lockListedSlip(db, company, type, entryCode, shown))
            return;
        db.exec(s("UPDATE kantargiris SET %1 WHERE SIRKOD = ? AND GIRISKODU = ? AND FISTUR = ?")
                    .arg(assignments.join(s(", "))),
                params);
        transaction.commit();
    });
}

std::optional<QVariantMap> lockListedSlip(db::Database& db, const QString& company, double type,
                                          double entryCode, const QVariantMap& shown) {
    // The row lock lasts until the caller's transaction ends, which is what keeps the comparison
    // below true while the caller writes.
    const auto rows =
        db.rows(s("SELECT * FROM kantargiris WHERE SIRKOD = ? AND GIRISKODU = ? AND FISTUR = ? FOR UPDATE"),
                {company, entryCode, type});
    if (rows.empty())
        return std::nullopt;
    if (!asListed(rows.front(), shown))
        throw db::StaleWindow();
    return rows.front();
}

std::optional<QVariantMap> accountCard(db::Database& db, const QString& company, double account) {
    const auto rows =
        db.rows(s("SELECT FIRKOD, FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"), {company, account});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<QVariantMap> stockCard(db::Database& db, const QString& company, const QString& code) {
    const auto rows =
        db.rows(s("SELECT KODU, ADI FROM stok WHERE SIRKOD = ? AND KODU = ? LIMIT 1"), {company, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// The query sorts the names and the loop keeps the first of equal ones, so the order survives.
QStringList stockNames(db::Database& db, const QString& company) {
    QStringList names;
    for (const QVariantMap& row :
         db.rows(s("SELECT ADI FROM stok WHERE SIRKOD = ? AND ADI IS NOT NULL ORDER BY ADI"), {company}))
        if (!names.contains(row.value(s("ADI")).toString()))
            names << row.value(s("ADI")).toString();
    return names;
}

// A slip whose KONAY is NULL is not listed, as NULL < 1 does not hold.
std::vector<QVariantMap> slipsAwaitingApproval(db::Database& db, const QString& company) {
    return fruitSlipsWhere(db, company, s("KONAY < 1"));
}

std::vector<QVariantMap> approvedSlipsWithoutPrice(db::Database& db, const QString& company) {
    return fruitSlipsWhere(db, company, s("FIYAT = 0 AND KONAY = 1"));
}

std::vector<QVariantMap> approvedFruitSlips(db::Database& db, const QString& company) {
    return fruitSlipsWhere(db, company, s("KONAY = 1"));
}

std::optional<QVariantMap> recalcListedSlip(db::Database& db, const QString& company, double entryCode,
                                            ListRecalc kind, const StockPeriod& period) {
    db::Transaction transaction(db);
    const auto rows = db.rows(s("SELECT * FROM kantargiris WHERE SIRKOD = ? AND GIRISKODU = ? AND FISTUR = ? "
                                "FOR UPDATE"),
                              {company, entryCode, kFruitIntakeType});
    if (rows.empty())
        return std::nullopt;
    QVariantMap row = rows.front();
    WeighbridgeSlipRecalc(row);
    // Only these columns go back, so the rest of the slip stays as the gate stored it. With BURUT
    // 1000, DARA 200 and KASADARA 50, NET is written as 750.
    QStringList computed{s("NET"), s("FIREKG"), s("FIRESIZ"), s("TUTAR")};
    if (kind != ListRecalc::Plain) {
        row.insert(s("AONAY"), 1.0);
        computed << s("AONAY");
    }
    updateColumns(db, company, entryCode, row, computed);
    if (kind == ListRecalc::MarkAndTakeStock)
        takeStockCard(db, company, entryCode, row, period);
    transaction.commit();
    return row;
}

}  // namespace zitra::weighing
