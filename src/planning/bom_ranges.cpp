/*
 * Builds the pieces that the planning reports share: range and kind filters, row colouring, field
 * lists and the bare printed book. planningRange and wholeBound belong together, the first
 * demanding whole numbers on a numeric range and the second turning the checked text into a
 * number. None of the functions keeps state between calls.
 */
#include "planning/bom_ranges.h"

#include "stock/stock_count_report_form.h"
#include "stock/warehouse_flow_report.h"
#include "text/source_text.h"

namespace zitra::planning {

report_form::CodeRangeFilter planningRange(const char* key, const QString& caption, bool numeric,
                                           const char* picker, const QString& highest,
                                           const char* pickField) {
    // Without a picker there is no chosen row to read, so the field name goes in empty and
    // `pickField` is ignored.
    report_form::CodeRangeFilter range =
        stock::stockRangeFilter(key, caption, numeric, picker, picker ? pickField : "");
    range.emptyFrom = QStringLiteral("0");
    range.emptyTo = highest;
    range.wholeNumbers = numeric ? report_form::WholeNumbers::Always : report_form::WholeNumbers::Never;
    return range;
}

qint64 wholeBound(const report_form::FilterValues& filters, const char* key, bool upper) {
    const report_form::Range range = filters.range(QString::fromLatin1(key));
    // toLongLong gives 0 for text that is not a number, so a range declared with `numeric` false
    // would turn a bound such as "A10" into 0 without any error.
    return (upper ? range.to : range.from).trimmed().toLongLong();
}

QString highestCode(int count) {
    return QString(count, QChar(0x015F));
}

report_form::ChoiceFilter productionKindFilter() {
    return {QStringLiteral("kind"), text::s("Üretim Şekli"), [](session::FormContext&) {
                return std::vector<report_form::Choice>{{QStringLiteral("NORMAL"), QStringLiteral("NORMAL")},
                                                        {QStringLiteral("FASON"), QStringLiteral("FASON")},
                                                        {text::s("DIŞ FASON"), text::s("DIŞ FASON")}};
            }};
}

browse::RowStyle firstRowStyle(bool first, bool bold) {
    browse::RowStyle style;
    if (first) {
        style.background = QColor(255, 185, 220);
        style.bold = bold;
    }
    return style;
}

QStringList columnFields(const QList<browse::BrowseColumn>& columns, const QStringList& first) {
    // Starting from `first` keeps key columns in front: with `first` holding A and columns B, A, B
    // the result is A, B.
    QStringList fields = first;
    for (const browse::BrowseColumn& column : columns)
        if (!fields.contains(column.field))
            fields.append(column.field);
    return fields;
}

accounting::BookLayout planningBook(const QString& title, const QStringList& heading) {
    accounting::BookLayout book;
    book.title = title;
    book.dataset = QStringLiteral("DATA");
    book.landscape = true;
    book.heading = heading;
    book.columnHeadsOnEveryPage = true;
    return book;
}

}  // namespace zitra::planning
