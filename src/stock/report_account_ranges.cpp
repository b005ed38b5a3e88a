#include "stock/report_account_ranges.h"

#include "report_form/range_condition.h"
#include "stock/stock_count_report.h"
#include "stock/stock_count_report_form.h"

namespace zitra::stock {

const std::vector<AccountRangeColumn>& accountRangeColumns() {
    static const std::vector<AccountRangeColumn> columns{
        {"accountType", "Cari Hesap Türü", "HESAPTURU", "Tcarihesaturulistesi", "KODU", "HESAPTURU",
         "SELECT ADI FROM hesapturu WHERE SIRKOD = ? AND KODU = ?"},
        {"group", "Cari Hesap Grup", "FIRMAGRUPKODU", "Tcarihesapgruplistesi", "GRUP", "CARIGRUP",
         "SELECT GRUPADI FROM fgrup WHERE SIRKOD = ? AND GRUP = ?"},
        {"group1", "Cari Hesap Grup (1)", "FIRMAALTGRUPKODU", "Tcarihesapgruplistesi", "GRUP", "CARIGRUP1",
         "SELECT GRUPADI FROM fgrup WHERE SIRKOD = ? AND GRUP = ?"},
        {"group2", "Cari Hesap Grup (2)", "FIRMAALTGRUPKODU1", "Tcarihesapgruplistesi", "GRUP", "CARIGRUP2",
         "SELECT GRUPADI FROM fgrup WHERE SIRKOD = ? AND GRUP = ?"},
        {"group3", "Cari Hesap Grup (3)", "FIRMAALTGRUPKODU2", "Tcarihesapgruplistesi", "GRUP", "CARIGRUP3",
         "SELECT GRUPADI FROM fgrup WHERE SIRKOD = ? AND GRUP = ?"},
        {"account", "Cari Hesap Kodu", "FIRKOD", "Tfirmag", "FIRKOD", "CARIHESAPADI",
         "SELECT FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"},
        {"representative", "Müşteri Temsilcisi", "SATICIKODU", "Tsaticilist", "KODU", "MUSTERITEMSILCISI",
         "SELECT ADI FROM satici WHERE SIRKOD = ? AND KODU = ?"},
    };
    return columns;
}

std::vector<report_form::CodeRangeFilter> accountRangeFilters() {
    std::vector<report_form::CodeRangeFilter> filters;
    for (const AccountRangeColumn& range : accountRangeColumns()) {
        report_form::CodeRangeFilter filter = stockRangeFilter(range.key, QString::fromUtf8(range.caption),
                                                               true, range.picker, range.pickField);
        filter.emptyFrom = QStringLiteral("0");
        filter.emptyTo = QStringLiteral("999999999");
        filter.wholeNumbers = report_form::WholeNumbers::Always;
        filters.push_back(filter);
    }
    return filters;
}

void appendAccountRanges(QString& sql, QVariantList& params, const report_form::FilterValues& filters,
                         const QString& prefix) {
    for (const AccountRangeColumn& range : accountRangeColumns()) {
        const report_form::Range bounds = filters.range(QString::fromLatin1(range.key));
        if (bounds.applies())
            report_form::appendOpenLowerRange(sql, params, prefix + QLatin1String(range.column), bounds,
                                              true);
    }
}

void nameSingleAccountRanges(db::Database& db, const QString& company,
                             const report_form::FilterValues& filters, QVariantMap& summary,
                             const QString& unknown) {
    for (const AccountRangeColumn& range : accountRangeColumns()) {
        const report_form::Range bounds = filters.range(QString::fromLatin1(range.key));
        if (!bounds.isSingle())
            continue;
        const QVariant name =
            db.scalar(QString::fromLatin1(range.nameSql), {company, numberBound(bounds.from)});
        if (name.isValid())
            summary.insert(QString::fromLatin1(range.summaryField), name);
        else if (!unknown.isEmpty())
            summary.insert(QString::fromLatin1(range.summaryField), unknown);
    }
}

}  // namespace zitra::stock
