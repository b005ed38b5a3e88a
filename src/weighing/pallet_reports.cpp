/*
 * Builds the pallet list queries as functions that a report form calls later with its database,
 * session and filter values. Both kinds of list start from the same SELECT, whose first two
 * parameters are company and kind, and append conditions to it. Each appended placeholder needs
 * its value added to the parameters in the same order.
 */
#include "weighing/pallet_reports.h"

#include "db/database.h"
#include "session/form_context.h"
#include "weighing/pallet_record.h"
#include "weighing/pallet_store.h"

namespace zitra::weighing {

QString selectPalletsOfKind() {
    return QStringLiteral("SELECT %1 FROM kantargirispalet WHERE SIRKOD = ? AND FISTUR = ?")
        .arg(palletSelectColumns());
}

// The arguments are captured by value because the returned function outlives this call.
std::function<report_form::ListResult(const report_form::ListRequest&)> palletsByLoading(
    int kind, const QString& key, bool emptyIsWaiting) {
    return [kind, key, emptyIsWaiting](const report_form::ListRequest& request) {
        QString sql = selectPalletsOfKind();
        const int choice = request.filters.option(key);
        // Any option other than 1 or 2 adds no condition. A NULL slip fails a plain "< 1" in SQL,
        // so such pallets are listed under 2 only when COALESCE turns the NULL into 0.
        if (choice == 1)
            sql += QStringLiteral(" AND YUKLEMEFISNO > 0");
        else if (choice == 2)
            sql += emptyIsWaiting ? QStringLiteral(" AND COALESCE(YUKLEMEFISNO, 0) < 1")
                                  : QStringLiteral(" AND YUKLEMEFISNO < 1");
        sql += QStringLiteral(" ORDER BY GIRISKODU");
        report_form::ListResult result;
        result.rows = request.db.rows(sql, {request.ctx.sirketBilgileri().SIRKOD, kind});
        return result;
    };
}

void appendPalletRange(QString& sql, QVariantList& params, const report_form::FilterValues& filters,
                       const PalletRange& range) {
    const report_form::CodeRangeFilter& filter = range.filter;
    const report_form::Range typed = filters.range(filter.key);
    const QString from = typed.from.trimmed().isEmpty() ? filter.emptyFrom : typed.from.trimmed();
    const QString to = typed.to.trimmed().isEmpty() ? filter.emptyTo : typed.to.trimmed();
    // Typing the default bounds therefore equals leaving the boxes empty. With only the lower
    // bound typed as 5, the condition becomes BETWEEN 5 AND the default upper bound.
    if (from == filter.emptyFrom && to == filter.emptyTo)
        return;
    // The column name goes into the statement as text, so it must come from code and not from
    // input; the bounds are bound as parameters.
    sql += QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(range.column);
    if (filter.numeric)
        params << numberOrZero(from) << numberOrZero(to);
    else
        params << from << to;
}

std::function<report_form::ListResult(const report_form::ListRequest&)> palletsByRanges(
    int kind, std::vector<PalletRange> ranges, QString orderBy) {
    return [kind, ranges = std::move(ranges),
            orderBy = std::move(orderBy)](const report_form::ListRequest& request) {
        // The date bounds take the third and fourth placeholders, ahead of those the ranges add.
        QString sql = selectPalletsOfKind() + QStringLiteral(" AND GIRISTARIHI BETWEEN ? AND ?");
        QVariantList params{request.ctx.sirketBilgileri().SIRKOD, kind, request.filters.from,
                            request.filters.to};
        for (const PalletRange& range : ranges) appendPalletRange(sql, params, request.filters, range);
        if (!orderBy.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + orderBy;
        QVariantMap summary{{"BASLANGICTARIHI", request.filters.from}, {"BITISTARIHI", request.filters.to}};
        report_form::ListResult result;
        result.rows = request.db.rows(sql, params);
        result.summary = summary;
        return result;
    };
}

QStringList palletSummaryFields() {
    return {"SIRKET", "BASLANGICTARIHI", "BITISTARIHI", "CARIHESAPADI", "CARIKODU", "BSAAT", "SSAAT"};
}

}  // namespace zitra::weighing
