#include "account-reports/account_ranges.h"

#include "report_form/range_condition.h"
#include "text/source_text.h"

namespace zitra::account_reports {

namespace {

using text::s;

struct RangeSpec {
    const char* key;
    const char* picker;
    const char* pickField;
    const char* summaryField;  // empty: named nowhere
    const char* nameTable;
    const char* keyColumn;
    const char* nameColumn;
};

const RangeSpec& specOf(AccountRange range) {
    static const RangeSpec specs[] = {
        {"type", "Tcarihesaturulistesi", "KODU", "HESAPTURU", "hesapturu", "KODU", "ADI"},
        {"group", "Tcarihesapgruplistesi", "GRUP", "CARIGRUP", "fgrup", "GRUP", "GRUPADI"},
        {"group1", "Tcarihesapgruplistesi", "GRUP", "CARIGRUP1", "fgrup", "GRUP", "GRUPADI"},
        {"group2", "Tcarihesapgruplistesi", "GRUP", "CARIGRUP2", "fgrup", "GRUP", "GRUPADI"},
        {"group3", "Tcarihesapgruplistesi", "GRUP", "CARIGRUP3", "fgrup", "GRUP", "GRUPADI"},
        {"account", "Tfirmag", "FIRKOD", "CARIHESAPADI", "firma", "FIRKOD", "FIRMAADI"},
        {"representative", "Tsaticilist", "KODU", "MUSTERITEMSILCISI", "satici", "KODU", "ADI"},
        {"region", "Tbolgelistesi", "KODU", "BOLGE", "yerlesim", "KODU", "ADI"},
        {"tradeGroup", "Tticarigruplistesi", "KODU", "", "", "", ""},
    };
    return specs[int(range)];
}

}  // namespace

QString rangeKey(AccountRange range) {
    return QString::fromLatin1(specOf(range).key);
}

report_form::CodeRangeFilter accountRangeFilter(AccountRange range, const QString& caption,
                                                const QString& emptyFrom, const QString& emptyTo) {
    const RangeSpec& spec = specOf(range);
    report_form::CodeRangeFilter filter;
    filter.key = QString::fromLatin1(spec.key);
    filter.caption = caption;
    filter.numeric = true;
    filter.picker = QString::fromLatin1(spec.picker);
    filter.pickField = QString::fromLatin1(spec.pickField);
    filter.emptyFrom = emptyFrom;
    filter.emptyTo = emptyTo;
    filter.wholeNumbers = report_form::WholeNumbers::Always;
    return filter;
}

QStringList summaryFieldsOf(const std::vector<AccountRange>& ranges) {
    QStringList fields{s("SIRKET")};
    for (const AccountRange range : ranges)
        if (*specOf(range).summaryField)
            fields << QString::fromLatin1(specOf(range).summaryField);
    return fields;
}

QVariantMap rangeSummary(db::Database& db, const QString& company, const QString& companyName,
                         const report_form::FilterValues& values, const std::vector<AccountRange>& ranges,
                         const QString& severalCodes) {
    QVariantMap summary{{s("SIRKET"), companyName}};
    for (const AccountRange range : ranges) {
        const RangeSpec& spec = specOf(range);
        if (!*spec.summaryField)
            continue;
        const QString field = QString::fromLatin1(spec.summaryField);
        const report_form::Range bounds = values.range(QString::fromLatin1(spec.key));
        // Only the same text in both boxes names a code: "3" and "03" are a range.
        if (bounds.from.trimmed() != bounds.to.trimmed() || bounds.from.trimmed().isEmpty()) {
            summary.insert(field, severalCodes);
            continue;
        }
        const QVariant name =
            db.scalar(s("SELECT `%1` FROM `%2` WHERE SIRKOD = ? AND `%3` = ? LIMIT 1")
                          .arg(QString::fromLatin1(spec.nameColumn), QString::fromLatin1(spec.nameTable),
                               QString::fromLatin1(spec.keyColumn)),
                      {company, bounds.from.trimmed().toDouble()});
        summary.insert(field, name.isNull() ? QString() : name.toString());
    }
    return summary;
}

void appendAccountRange(QString& sql, QVariantList& params, const QString& column,
                        const report_form::Range& range) {
    report_form::appendOpenLowerRange(sql, params, column, range, true);
}

std::vector<CodeColumn> accountCardColumns(bool withRegion) {
    std::vector<CodeColumn> columns{
        {AccountRange::Type, "Cari Hesap Türü Aralığı", "HESAPTURU"},
        {AccountRange::Group, "Cari Hesap Grup Aralığı", "FGRUP"},
        {AccountRange::Group1, "Cari Hesap Grup Aralığı (1)", "FIRMAALTGRUP"},
        {AccountRange::Group2, "Cari Hesap Grup Aralığı (2)", "FIRMAALTGRUP1"},
        {AccountRange::Group3, "Cari Hesap Grup Aralığı (3)", "FIRMAALTGRUP2"},
        {AccountRange::Account, "Cari Hesap Kod Aralığı", "FIRKOD"},
        {AccountRange::Representative, "Müşteri Temsilcisi", "SATICIKODU"},
    };
    if (withRegion)
        columns.push_back({AccountRange::Region, "Rout/ Bölge", "YERLESIM"});
    return columns;
}

std::vector<AccountRange> rangesOf(const std::vector<CodeColumn>& columns) {
    std::vector<AccountRange> ranges;
    for (const CodeColumn& column : columns) ranges.push_back(column.range);
    return ranges;
}

void addRangeFilters(report_form::ReportDeclaration& declaration, const std::vector<CodeColumn>& columns,
                     const QString& emptyFrom, const QString& emptyTo) {
    for (const CodeColumn& column : columns)
        declaration.filters.push_back(
            accountRangeFilter(column.range, QString::fromUtf8(column.caption), emptyFrom, emptyTo));
}

void appendRanges(QString& sql, QVariantList& params, const std::vector<CodeColumn>& columns,
                  const report_form::FilterValues& values, const QString& prefix) {
    for (const CodeColumn& column : columns)
        appendAccountRange(sql, params, prefix + QString::fromLatin1(column.column),
                           values.range(rangeKey(column.range)));
}

}  // namespace zitra::account_reports
