/*
 * Runs two independent read-only queries, each limited to one company and a date range that
 * includes both end days; a `from` after `to` matches no rows.
 */
#include "loading/slip_list_store.h"

namespace zitra::loading {

std::vector<SlipRow> slipTotalsByCurrency(db::Database& db, const QString& company, const QDate& from,
                                          const QDate& to) {
    // SUM skips NULLs, so a figure that is NULL on every slip of a currency comes back NULL, not
    // 0.
    return db.rows(
        QStringLiteral("SELECT DOVIZTURU, SUM(PALET) AS PALET, SUM(BURUTKG) AS BURUTKG, SUM(KASA) AS KASA, "
                       "SUM(TOPLAMDARA) AS TOPLAMDARA, SUM(NETKG) AS NETKG, SUM(SATISTUTARI) AS "
                       "SATISTUTARI FROM yuklemeana WHERE SIRKOD = ? AND TARIH BETWEEN ? AND ? AND "
                       "DOVIZTURU IS NOT NULL GROUP BY DOVIZTURU ORDER BY DOVIZTURU"),
        {company, from, to});
}

// The table name goes in through arg because a placeholder binds only values; GIRISKODU fixes the
// order of weighings sharing a PALETNO.
std::vector<SlipRow> packedPalletsInRange(db::Database& db, const QString& company, const QDate& from,
                                          const QDate& to) {
    // GIRISKODU is the key within the company and type: one row per weighing code.
    return db.rows(QStringLiteral("SELECT * FROM %1 WHERE SIRKOD = ? AND FISTUR = 20 AND GIRISTARIHI "
                                  "BETWEEN ? AND ? ORDER BY PALETNO, GIRISKODU")
                       .arg(QLatin1String(kWeighedPalletTable)),
                   {company, from, to});
}

}  // namespace zitra::loading
