/*
 * Turns code ranges into report filters and into the names shown in a report's heading. Both start
 * from the kind's row in codeKind: codeRangeFilter takes the pick list from it, while
 * nameChosenCodes takes the heading field, looks the name up through codeName and writes it into
 * the summary. The range's key ties the two together: the filter is declared under it, and the
 * typed bounds are read back under it.
 */
#include "shell/code_ranges.h"

#include <iterator>

#include "db/database.h"
#include "format/number_text.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"

namespace zitra::shell {

const CodeKindSpec& codeKind(CodeKind kind) {
    // In the order of CodeKind.
    static const CodeKindSpec kinds[] = {
        {kAccountTypeListClass, "KODU", "HESAPTURU", 50, "hesapturu", "KODU", "ADI"},
        {kAccountGroupListClass, "GRUP", "CARIGRUP", 50, "fgrup", "GRUP", "GRUPADI"},
        {kAccountGroupListClass, "GRUP", "CARIGRUP1", 20, "fgrup", "GRUP", "GRUPADI"},
        {kAccountGroupListClass, "GRUP", "CARIGRUP2", 20, "fgrup", "GRUP", "GRUPADI"},
        {kAccountGroupListClass, "GRUP", "CARIGRUP3", 20, "fgrup", "GRUP", "GRUPADI"},
        {kAccountPickListClass, "FIRKOD", "CARIHESAPADI", 50, "firma", "FIRKOD", "FIRMAADI"},
        {kRepresentativeListClass, "KODU", "MUSTERITEMSILCISI", 50, "satici", "KODU", "ADI"},
        {kRegionListClass, "KODU", "BOLGE", 0, "yerlesim", "KODU", "ADI"},
        {kTradeGroupListClass, "KODU", "", 0, "ticarigrup", "KODU", "ADI"},
        {kCashBoxListClass, "KODU", "KASAADI", 40, "kasatnm", "KODU", "ADI"},
        {kBankListClass, "KODU", "BANKAADI", 30, "banka", "KODU", "ADI"},
    };
    // Compares the number of rows with the last kind, so a missing row stops the build; two
    // swapped rows still pass. A kind added after Bank has to be named here in its place.
    static_assert(std::size(kinds) == std::size_t(CodeKind::Bank) + 1);
    return kinds[std::size_t(kind)];
}

report_form::CodeRangeFilter codeRangeFilter(const CodeRange& range) {
    report_form::CodeRangeFilter filter;
    filter.key = QString::fromLatin1(range.key);
    filter.caption = QString::fromUtf8(range.caption);
    filter.numeric = true;
    filter.picker = QString::fromLatin1(range.code().picker);
    filter.pickField = QString::fromLatin1(range.code().pickField);
    return filter;
}

std::optional<QString> codeName(db::Database& db, CodeKind kind, const QString& company, double code) {
    const CodeKindSpec& spec = codeKind(kind);
    // The identifiers are the table's own, never typed text; the code is bound.
    const QVariant name =
        db.scalar(QStringLiteral("SELECT `%1` FROM `%2` WHERE SIRKOD = ? AND `%3` = ? LIMIT 1")
                      .arg(QString::fromLatin1(spec.nameColumn), QString::fromLatin1(spec.nameTable),
                           QString::fromLatin1(spec.keyColumn)),
                  {company, code});
    // Invalid means that no row was found. A NULL name counts as found and becomes "", which a
    // test with isNull() would confuse with a missing code.
    if (!name.isValid())
        return std::nullopt;
    return name.toString();
}

void nameChosenCodes(QVariantMap& summary, db::Database& db, const QString& company,
                     const std::vector<CodeRange>& ranges, const report_form::FilterValues& values,
                     const NameRule& rule) {
    for (const CodeRange& range : ranges) {
        const CodeKindSpec& spec = range.code();
        // TradeGroup has an empty heading field, so its ranges are passed over before any lookup.
        if (!*spec.summaryField)
            continue;
        const QString field = QString::fromLatin1(spec.summaryField);
        const report_form::Range typed = values.range(QString::fromLatin1(range.key));
        // With 5 and 9 typed, fromCodeAlone names code 5 and ignores the 9; without it the range
        // counts as several codes and gets severalCodes.
        const bool named = rule.fromCodeAlone ? !typed.from.trimmed().isEmpty() : typed.isSingle();
        if (!named) {
            if (rule.severalCodes)
                summary.insert(field, *rule.severalCodes);
            continue;
        }
        const std::optional<double> code = format::parseNumber(typed.from);
        std::optional<QString> name = code ? codeName(db, range.kind, company, *code) : std::nullopt;
        // Reached by text that is no number as well as by a code without a row. An empty name that
        // was found stays empty.
        if (!name)
            name = rule.unknown;
        // Nothing is written in this case, so a value already in the summary under this field
        // stays.
        if (!name)
            continue;
        // A 26-letter name for CARIGRUP1, width 20, loses its last 6 letters; BOLGE has width 0
        // and keeps them. The text of `unknown` is cut as well, that of `severalCodes` is not.
        if (rule.cutToHeading && spec.summaryWidth > 0)
            name = name->left(spec.summaryWidth);
        summary.insert(field, *name);
    }
}

void nameChosenCodes(QVariantMap& summary, const std::vector<CodeRange>& ranges,
                     const report_form::ListRequest& list, const NameRule& rule) {
    nameChosenCodes(summary, list.db, list.ctx.sirketBilgileri().SIRKOD, ranges, list.filters, rule);
}

QStringList summaryFieldsOf(const std::vector<CodeRange>& ranges) {
    QStringList fields;
    for (const CodeRange& range : ranges)
        if (*range.code().summaryField)
            fields << QString::fromLatin1(range.code().summaryField);
    return fields;
}

}  // namespace zitra::shell
