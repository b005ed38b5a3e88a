#include "reports/range_names.h"

#include "session/form_context.h"

namespace zitra::reports {

void nameCodes(QVariantMap& summary, const std::vector<accounts::RangeSpec>& ranges,
               const report_form::ListRequest& list, const NameRule& rule) {
    for (const accounts::RangeSpec& range : ranges) {
        const report_form::Range typed = list.filters.range(QString::fromLatin1(range.key));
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
        summary.insert(
            field,
            (name.isValid() && !name.isNull() ? name.toString() : rule.unknown).left(range.summaryWidth));
    }
}

int wholeBound(const QString& text) {
    const std::optional<int> bound = accounts::rangeBound(text);
    if (!bound)
        throw report_form::ListRefused{accounts::notWholeNumber(text), true};
    return *bound;
}

std::vector<accounts::RangeSpec> documentAccountRanges() {
    return {accounts::accountTypeRange(),   accounts::groupRange(0), accounts::groupRange(1),
            accounts::groupRange(2),        accounts::groupRange(3), accounts::accountRange(),
            accounts::representativeRange()};
}

}  // namespace zitra::reports
