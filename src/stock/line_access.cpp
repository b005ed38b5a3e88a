/*
 * Chooses the index hint for reading `stkdet`. The item range is tested first, then the period,
 * and the primary key is the fallback. The stored date span is queried only when the item range
 * has not settled the matter.
 */
#include "stock/line_access.h"

#include "db/range_share.h"

namespace zitra::stock {

namespace {

constexpr qint64 kScanShare = 8;  // a range over more than an eighth of what is stored is scanned

bool shortPeriod(db::Database& db, const QString& company, const std::pair<QDate, QDate>& dates) {
    const std::vector<QVariantMap> span = db.rows(
        QStringLiteral("SELECT MIN(FISTAR) AS FIRST, MAX(FISTAR) AS LAST FROM stkdet WHERE SIRKOD = ?"),
        {company});
    const QDate first = span.front().value(QStringLiteral("FIRST")).toDate();
    const QDate last = span.front().value(QStringLiteral("LAST")).toDate();
    // `MIN` and `MAX` over no rows still give one row, with nulls, so `front()` holds but the
    // dates are invalid.
    if (!first.isValid() || !last.isValid())
        return false;
    const qint64 stored = first.daysTo(last) + 1;
    // The asked period is cut to the stored one before counting. With 800 days stored, 100 asked
    // days count as short (100 * 8 = 800) and 101 do not (808).
    const qint64 asked = std::max(first, dates.first).daysTo(std::min(last, dates.second)) + 1;
    return asked * kScanShare <= stored;
}

}  // namespace

QString stockLineAccess(db::Database& db, const LineAccessRequest& request) {
    // An empty hint leaves the choice of index to the server.
    if (request.codes && db::fewInRange(db, QStringLiteral("stok"), QStringLiteral("KODU"), request.company,
                                        request.codes->first, request.codes->second))
        return {};
    if (request.dates && shortPeriod(db, request.company, *request.dates))
        return QStringLiteral(" FORCE INDEX (ix_stkdet_sirkod_fistar)");
    return QString::fromLatin1(kPrimaryKeyLineAccess);
}

}  // namespace zitra::stock
