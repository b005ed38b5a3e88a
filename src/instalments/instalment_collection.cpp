#include "instalments/instalment_collection.h"

#include <algorithm>
#include <stdexcept>

#include "db/row_values.h"
#include "db/transaction.h"
#include "instalments/instalment_plan.h"
#include "instalments/instalment_sales.h"
#include "receipt_slip/receipt_postings.h"
#include "text/source_text.h"

namespace zitra::instalments {

namespace {

using text::s;

struct CollectionRefusal : std::runtime_error {
    explicit CollectionRefusal(PlanOutcome outcome)
        : std::runtime_error("refused"), outcome(std::move(outcome)) {}
    PlanOutcome outcome;
};

QString nothingToDelete() {
    return s("Silinecek Tahsilatı Seçmelisiniz");
}

// A plan row under collection, its amounts in cents.
struct Instalment {
    QVariantMap row;
    long long base = 0;
    long long charge = 0;
    long long paid = 0;
    bool changed = false;
    long long open() const { return base + charge - paid; }
    bool is(const InstalmentKey& key) const {
        return db::number(row, "FISTUR") == key.fistur && db::number(row, "FISNO") == key.fisno &&
               db::number(row, "SIRA") == key.sira;
    }
};

std::vector<Instalment> lockInstalments(db::Database& db, const QString& company, double account) {
    std::vector<Instalment> rows;
    for (QVariantMap& row : db.rows(
             QStringLiteral("SELECT FISTUR, FISNO, MAKBUZNO, SIRA, FIRKOD, FIRMAADI, SENETTUTARI, "
                            "DOVIZTUTAR, ODENEN FROM "
                            "kredistkdet WHERE SIRKOD = ? AND FIRKOD = ? AND "
                            "COALESCE(BANKAKODU, 0) < 1 ORDER BY VADETAR, FISTUR, FISNO, SIRA FOR UPDATE"),
             {company, account})) {
        Instalment instalment;
        instalment.base = toCents(db::number(row, "SENETTUTARI"));
        instalment.charge = toCents(db::number(row, "DOVIZTUTAR"));
        instalment.paid = toCents(db::number(row, "ODENEN"));
        instalment.row = std::move(row);
        rows.push_back(std::move(instalment));
    }
    return rows;
}

QVariantList keyValues(const QString& company, double account, const InstalmentKey& key) {
    return {company, key.fistur, key.fisno, key.sira, account};
}

const QString kLineWhere =
    QStringLiteral("SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND SIRA = ? AND FIRKOD = ?");

void writeInstalment(db::Database& db, const QString& company, const QVariantMap& row, long long paid,
                     long long open, const QString& status, const QVariant& collectedText) {
    db.exec(QStringLiteral("UPDATE kredistkdet SET ODENEN = ?, KALAN = ?, DURUM = ?, TAHSILTARIHI = ? WHERE "
                           "SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND SIRA = ?"),
            {fromCents(paid), fromCents(open), status, collectedText, company, row.value(s("FISTUR")),
             row.value(s("FISNO")), row.value(s("SIRA"))});
}

const QStringList& lineColumns() {
    static const QStringList columns = text::words(
        "SIRKOD FISTUR FISNO MAKBUZNO SIRAARTAN SIRA FISTAR FIRKOD FIRKODTEMP FIRADI TUTAR ACIKLAMA KASAKODU "
        "DOVIZTURU");
    return columns;
}

std::optional<InstalmentKey> lockedKey(const std::vector<Instalment>& rows,
                                       const std::optional<InstalmentKey>& wanted) {
    if (!wanted)
        return std::nullopt;
    for (const Instalment& row : rows)
        if (row.is(*wanted))
            return wanted;
    return std::nullopt;
}

// Runs `change` with the instalment's key and its row locked, in one transaction: all of it lands or none.
template <class Change>
PlanOutcome changeLockedInstalment(db::Database& db, const QString& company, double account,
                                   const std::optional<InstalmentKey>& instalment, Change&& change) {
    if (!instalment)
        return PlanOutcome::refused(nothingToDelete());
    try {
        db::retryOnConflict(db, [&] {
            db::Transaction transaction(db);
            const QVariantList key = keyValues(company, account, *instalment);
            const auto rows = db.rows(QStringLiteral("SELECT * FROM kredistkdet WHERE ") + kLineWhere +
                                          QStringLiteral(" FOR UPDATE"),
                                      key);
            if (rows.empty())
                throw CollectionRefusal(PlanOutcome::refused(nothingToDelete()));
            change(key, rows.front());
            transaction.commit();
        });
    } catch (const CollectionRefusal& refusal) {
        return refusal.outcome;
    } catch (const db::DbError& error) {
        return PlanOutcome::failed(error.message());
    }
    return PlanOutcome::ok();
}

}  // namespace

InstalmentKey keyOf(const QVariantMap& planRow) {
    return {db::number(planRow, "FISTUR"), db::number(planRow, "FISNO"), db::number(planRow, "SIRA")};
}

std::optional<double> customerCode(const QString& typed) {
    const QString code = typed.trimmed();
    if (code.isEmpty() || code.size() > 15 ||
        !std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const double value = code.toDouble();
    if (value <= 0)
        return std::nullopt;
    return value;
}

void refreshLateCharges(db::Database& db, const QString& company, double account, const LateCharge& charge) {
    // MariaDB assigns from left to right, so KALAN reads the charge just set. The charge is kept in cents.
    db.exec(
        QStringLiteral(
            "UPDATE kredistkdet SET DOVIZTUTAR = IF(? AND VADETAR < ?, ROUND(CAST(GREATEST(COALESCE("
            "SENETTUTARI, 0) - COALESCE(ODENEN, 0), 0) AS DECIMAL(30, 6)) * DATEDIFF(?, VADETAR) * "
            "CAST(? AS DECIMAL(20, 6)) / 3000, 2), 0), KALAN = ROUND(CAST(COALESCE(SENETTUTARI, 0) AS "
            "DECIMAL(30, 6)) - CAST(COALESCE(ODENEN, 0) AS DECIMAL(30, 6)) + CAST(DOVIZTUTAR AS "
            "DECIMAL(30, 6)), 2) WHERE SIRKOD = ? AND FIRKOD = ? AND KALAN > 0 AND COALESCE(BANKAKODU, 0) "
            "< 1"),
        {charge.apply ? 1 : 0, charge.today, charge.today, charge.rate, company, account});
}

CollectionResult collectInstalments(db::Database& db, const CollectionEntry& entry) {
    if (!entry.account)
        return {PlanOutcome::refused(s("Cari Hesap Belirtmediniz!"), s("FIRKOD"))};
    const long long amount = toCents(entry.amount);
    if (amount <= 0)
        return {PlanOutcome::refused(s("Tahsilat Tutarı Girmediniz!"), s("TUTAR"))};
    if (entry.cashBox == 0)
        return {PlanOutcome::refused(s("Kasa Belitmediniz"), s("KASAKODU"))};
    if (!entry.instalment)
        return {PlanOutcome::refused(s("Tahsil Edilecek Taksit Seçmelisiniz"))};
    if (!entry.date.isValid())
        return {PlanOutcome::refused(s("Tahsilat Tarihi Girmelisiniz"), s("FISTAR"))};
    const double account = *entry.account;
    int written = 0;
    try {
        db::retryOnConflict(db, [&] {
            db::Transaction transaction(db);
            std::vector<Instalment> rows = lockInstalments(db, entry.company, account);
            const std::optional<InstalmentKey> key = lockedKey(rows, entry.instalment);
            if (!key)
                throw CollectionRefusal(PlanOutcome::refused(s("Tahsil Edilecek Taksit Seçmelisiniz")));
            long long openTotal = 0;
            for (const Instalment& row : rows) openTotal += std::max(0LL, row.open());
            if (amount > openTotal)
                throw CollectionRefusal(
                    PlanOutcome::refused(s("Tahsilat Tutarı Kalan Taksit Toplamını Aşıyor"), s("TUTAR")));
            const long long before =
                toCents(db.scalar(QStringLiteral("SELECT COALESCE(SUM(TUTAR), 0) FROM tahsilatdetay WHERE ") +
                                      kLineWhere,
                                  keyValues(entry.company, account, *key))
                            .toDouble());
            double counter =
                db.scalar(
                      QStringLiteral("SELECT COALESCE(MAX(SIRAARTAN), 0) FROM tahsilatdetay WHERE SIRKOD = ? "
                                     "FOR UPDATE"),
                      {entry.company})
                    .toDouble();
            std::vector<QVariantMap> lines;
            const auto addLine = [&](const Instalment& row, long long cents) {
                const QVariantMap& r = row.row;
                lines.push_back({{s("SIRKOD"), entry.company},
                                 {s("FISTUR"), r.value(s("FISTUR"))},
                                 {s("FISNO"), r.value(s("FISNO"))},
                                 {s("MAKBUZNO"), r.value(s("MAKBUZNO"))},
                                 {s("SIRAARTAN"), ++counter},
                                 {s("SIRA"), r.value(s("SIRA"))},
                                 {s("FISTAR"), entry.date},
                                 {s("FIRKOD"), r.value(s("FIRKOD"))},
                                 {s("FIRKODTEMP"), r.value(s("FIRKOD"))},
                                 {s("FIRADI"), r.value(s("FIRMAADI")).toString().left(100)},
                                 {s("TUTAR"), fromCents(cents)},
                                 {s("ACIKLAMA"), entry.note.left(200)},
                                 {s("KASAKODU"), entry.cashBox},
                                 {s("DOVIZTURU"), s("TL")}});
            };
            Instalment& picked =
                *std::find_if(rows.begin(), rows.end(), [&](const Instalment& row) { return row.is(*key); });
            long long excess = 0;
            picked.changed = true;
            if (amount + before <= picked.base) {
                if (amount + before == picked.base) {
                    // The base completed: the late charge counts as collected with it.
                    addLine(picked, picked.open());
                    picked.paid = picked.base + picked.charge;
                } else {
                    addLine(picked, amount);
                    picked.paid = amount + before;
                }
            } else {
                const long long part = std::max(0LL, picked.base - before);
                if (part > 0)
                    addLine(picked, part);
                picked.paid += part;
                excess = amount - part;
            }
            // The excess settles the open instalments in due-date order, the picked one's late charge too.
            for (Instalment& row : rows) {
                if (excess <= 0)
                    break;
                const long long open = row.open();
                if (open <= 0)
                    continue;
                const long long take = std::min(open, excess);
                addLine(row, take);
                row.paid += take;
                row.changed = true;
                excess -= take;
            }
            // The settled instalments in one statement, so a spread over many of them stays quick.
            std::vector<QVariantMap> settled;
            for (const Instalment& row : rows) {
                if (!row.changed)
                    continue;
                const long long open = row.open();
                settled.push_back({{s("SIRKOD"), entry.company},
                                   {s("FISTUR"), row.row.value(s("FISTUR"))},
                                   {s("FISNO"), row.row.value(s("FISNO"))},
                                   {s("SIRA"), row.row.value(s("SIRA"))},
                                   {s("ODENEN"), fromCents(row.paid)},
                                   {s("KALAN"), fromCents(open)},
                                   {s("DURUM"), open <= 0 ? collectedStatus() : dueStatus()},
                                   {s("TAHSILTARIHI"), entry.collectedText}});
            }
            receipt_slip::updateRows(db, s("kredistkdet"),
                                     text::words("SIRKOD FISTUR FISNO SIRA ODENEN KALAN DURUM TAHSILTARIHI"),
                                     settled, text::words("SIRKOD FISTUR FISNO SIRA"));
            receipt_slip::insertRows(db, s("tahsilatdetay"), lineColumns(), lines);
            transaction.commit();
            written = static_cast<int>(lines.size());
        });
    } catch (const CollectionRefusal& refusal) {
        return {refusal.outcome};
    } catch (const db::DbError& error) {
        return {PlanOutcome::failed(error.message())};
    }
    return {PlanOutcome::ok(), written};
}

PlanOutcome deleteCollection(db::Database& db, const QString& company, double account,
                             const std::optional<InstalmentKey>& instalment, double runningNumber) {
    return changeLockedInstalment(
        db, company, account, instalment, [&](const QVariantList& key, const QVariantMap& row) {
            QVariantList lineKey = key;
            lineKey << runningNumber;
            const QVariant amount =
                db.scalar(QStringLiteral("SELECT TUTAR FROM tahsilatdetay WHERE ") + kLineWhere +
                              QStringLiteral(" AND SIRAARTAN = ? FOR UPDATE"),
                          lineKey);
            if (amount.isNull())
                throw CollectionRefusal(PlanOutcome::refused(nothingToDelete()));
            const long long paid = toCents(db::number(row, "ODENEN")) - toCents(amount.toDouble());
            const long long open =
                toCents(db::number(row, "SENETTUTARI")) + toCents(db::number(row, "DOVIZTUTAR")) - paid;
            writeInstalment(db, company, row, paid, open, open != 0 ? dueStatus() : collectedStatus(),
                            open != 0 ? QVariant() : row.value(s("TAHSILTARIHI")));
            db.exec(QStringLiteral("DELETE FROM tahsilatdetay WHERE ") + kLineWhere +
                        QStringLiteral(" AND SIRAARTAN = ?"),
                    lineKey);
        });
}

PlanOutcome deleteAllCollections(db::Database& db, const QString& company, double account,
                                 const std::optional<InstalmentKey>& instalment, const LateCharge& charge) {
    return changeLockedInstalment(
        db, company, account, instalment, [&](const QVariantList& key, const QVariantMap& row) {
            if (db.execAffected(QStringLiteral("DELETE FROM tahsilatdetay WHERE ") + kLineWhere, key) == 0)
                throw CollectionRefusal(PlanOutcome::refused(nothingToDelete()));
            writeInstalment(db, company, row, 0,
                            toCents(db::number(row, "SENETTUTARI")) + toCents(db::number(row, "DOVIZTUTAR")),
                            dueStatus(), QVariant());
            refreshLateCharges(db, company, account, charge);
        });
}

std::vector<QVariantMap> collectionLines(db::Database& db, const QString& company, double account,
                                         const InstalmentKey& instalment) {
    return db.rows(QStringLiteral("SELECT * FROM tahsilatdetay WHERE ") + kLineWhere +
                       QStringLiteral(" ORDER BY FISTAR, SIRAARTAN"),
                   keyValues(company, account, instalment));
}

double remainingBalance(db::Database& db, const QString& company, double account) {
    return db
        .scalar(
            QStringLiteral("SELECT COALESCE(SUM(KALAN), 0) FROM kredistkdet WHERE SIRKOD = ? AND FIRKOD = ? "
                           "AND COALESCE(BANKAKODU, 0) < 1"),
            {company, account})
        .toDouble();
}

}  // namespace zitra::instalments
