/*
 * Turns the account ranges of a report panel into what a report needs: filter boxes, SQL
 * conditions with their values, and the names shown in the summary. documentAccountRanges() fixes
 * the list and its order, and bounds, captions and conditions are matched to it by index alone.
 * nameCodes instead takes its ranges from the caller and looks each code up in the table its range
 * names.
 */
#include "reports/range_names.h"

#include "report_form/range_condition.h"
#include "session/form_context.h"

namespace zitra::reports {

void nameCodes(QVariantMap& summary, const std::vector<accounts::RangeSpec>& ranges,
               const report_form::ListRequest& list, const NameRule& rule) {
    for (const accounts::RangeSpec& range : ranges) {
        const report_form::Range typed = list.filters.range(QString::fromLatin1(range.key));
        // With from 5 and to 9, `fromCodeAlone` names 5, while the other rule leaves the range to
        // `severalCodes`. Two empty boxes are equal as well, hence the second test for an empty
        // from below.
        const bool named = rule.fromCodeAlone ? !typed.from.trimmed().isEmpty() : typed.from == typed.to;
        const QString field = QString::fromLatin1(range.summaryField);
        if (!named || typed.from.trimmed().isEmpty()) {
            if (!rule.severalCodes.isEmpty())
                summary.insert(field, rule.severalCodes);
            continue;
        }
        const std::optional<int> code = accounts::rangeBound(typed.from);
        const QVariant name =
            code ? list.db.scalar(
                       QStringLiteral("SELECT `%1` FROM `%2` WHERE SIRKOD = ? AND `%3` = ? LIMIT 1")
                           .arg(QString::fromLatin1(range.nameColumn), QString::fromLatin1(range.nameTable),
                                QString::fromLatin1(range.keyColumn)),
                       {list.ctx.sirketBilgileri().SIRKOD, *code})
                 : QVariant();
        // No row, a null name and a from bound that is no number all end in `unknown`, which is
        // cut to the summary width like a found name.
        summary.insert(
            field,
            (name.isValid() && !name.isNull() ? name.toString() : rule.unknown).left(range.summaryWidth));
    }
}

int wholeBound(const QString& text) {
    const std::optional<int> bound = accounts::rangeBound(text);
    if (!bound)
        throw report_form::ListRefused{report_form::notWholeNumberMessage(text), true};
    return *bound;
}

// A change of order or length here also needs the captions below and the card columns in
// purchaseIdleAccounts changed, as both rely on position.
std::vector<accounts::RangeSpec> documentAccountRanges() {
    return {accounts::accountTypeRange(),   accounts::groupRange(0), accounts::groupRange(1),
            accounts::groupRange(2),        accounts::groupRange(3), accounts::accountRange(),
            accounts::representativeRange()};
}

}  // namespace zitra::reports

namespace zitra::reports {

std::vector<AccountBounds> documentAccountBounds(const report_form::ListRequest& list) {
    std::vector<AccountBounds> bounds;
    for (const auto& [from, to] : accounts::rangeBounds(documentAccountRanges(), list))
        bounds.push_back({from, to});
    return bounds;
}

// The statement must already have its WHERE. The values go to the end of `params`, so the new
// placeholders must be the last ones in the statement so far. Fewer bounds than ranges leave the
// remaining columns open.
void appendAccountBounds(QString& sql, QVariantList& params, const std::vector<AccountBounds>& bounds) {
    const std::vector<accounts::RangeSpec> ranges = documentAccountRanges();
    for (std::size_t i = 0; i < ranges.size() && i < bounds.size(); ++i) {
        sql += QStringLiteral(" AND `%1` BETWEEN ? AND ?").arg(QString::fromLatin1(ranges[i].column));
        params << bounds[i].from << bounds[i].to;
    }
}

std::vector<report_form::CodeRangeFilter> documentAccountFilters() {
    static const char* const captions[] = {
        "Cari Hesap Türü",     "Cari Hesap Grup", "Cari Hesap Grup (1)", "Cari Hesap Grup (2)",
        "Cari Hesap Grup (3)", "Cari Hesap Kodu", "Müşteri Temsilcisi"};
    const std::vector<accounts::RangeSpec> ranges = documentAccountRanges();
    std::vector<report_form::CodeRangeFilter> filters;
    // The index runs over the ranges, not the captions, so a range added to the list needs a
    // caption too.
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        report_form::CodeRangeFilter filter = accounts::rangeFilter(ranges[i]);
        filter.caption = QString::fromUtf8(captions[i]);
        filters.push_back(filter);
    }
    return filters;
}

QStringList accountSummaryFields() {
    QStringList fields{QStringLiteral("SIRKET")};
    for (const accounts::RangeSpec& range : documentAccountRanges())
        fields << QString::fromLatin1(range.summaryField);
    return fields;
}

}  // namespace zitra::reports
