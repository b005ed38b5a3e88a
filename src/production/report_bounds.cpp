/*
 * Builds the from/to filters of the production reports and reads their entered values back as
 * whole numbers or trimmed codes. The reading side finds its ranges by the keys "isyeri", "bolum"
 * and "stock", so a filter reaches it only under one of these.
 */
#include "production/report_bounds.h"

#include "text/source_text.h"

namespace zitra::production {

report_form::CodeRangeFilter productionBound(const char* key, const char* caption, const char* picker,
                                             bool numeric, const char* highest) {
    report_form::CodeRangeFilter range;
    range.key = QString::fromLatin1(key);
    range.caption = text::s(caption);
    range.numeric = numeric;
    range.picker = QString::fromLatin1(picker);
    // Without a picker there is no picked row to read a code from, so the field name stays empty
    // too.
    range.pickField = range.picker.isEmpty() ? QString() : QStringLiteral("KODU");
    range.emptyFrom = QStringLiteral("0");
    range.emptyTo = text::s(highest);
    range.wholeNumbers = numeric ? report_form::WholeNumbers::Always : report_form::WholeNumbers::Never;
    return range;
}

qint64 wholeBound(const report_form::FilterValues& filters, const char* key, bool upper) {
    const report_form::Range range = filters.range(QString::fromLatin1(key));
    // toLongLong gives 0 for text it cannot read: " 12 " becomes 12, but "1,5" becomes 0 with no
    // error.
    return (upper ? range.to : range.from).trimmed().toLongLong();
}

PlaceAndCodeBounds placeAndCodeBounds(const report_form::FilterValues& filters) {
    const report_form::Range codes = filters.range(QStringLiteral("stock"));
    return {wholeBound(filters, "isyeri", false),
            wholeBound(filters, "isyeri", true),
            wholeBound(filters, "bolum", false),
            wholeBound(filters, "bolum", true),
            codes.from.trimmed(),
            codes.to.trimmed()};
}

}  // namespace zitra::production
