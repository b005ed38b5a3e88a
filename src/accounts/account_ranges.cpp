/*
 * Describes the code ranges that account lists can be narrowed by and reads what the user typed
 * into them. Each CodeRange ties a code kind and a caption to a request key and a database column.
 * rangeFilter makes the input filter of such a range, rangeBounds finds the typed ends again by
 * the same key, and nameRanges adds the chosen codes to a summary. localFirstTotals stands apart
 * and adds up report lines by currency.
 */
#include "accounts/account_ranges.h"

#include <QRegularExpression>

#include "money/money.h"
#include "report_form/currency_totals.h"
#include "report_form/range_condition.h"

namespace zitra::accounts {

using shell::CodeKind;
using shell::CodeRange;

const CodeRange& accountTypeRange() {
    static const CodeRange range{CodeKind::AccountType, "hesapTuru", "Cari Hesap Türü Aralığı", "HESAPTURU"};
    return range;
}

// A level outside 0 to 3 is clamped, so -1 gives the range "grup" and 7 gives "grup3".
const CodeRange& groupRange(int level) {
    static const CodeRange ranges[] = {
        {CodeKind::AccountGroup, "grup", "Cari Hesap Grup Aralığı", "FIRMAGRUPKODU"},
        {CodeKind::AccountGroup1, "grup1", "Cari Hesap Grup Aralığı (1)", "FIRMAALTGRUPKODU"},
        {CodeKind::AccountGroup2, "grup2", "Cari Hesap Grup Aralığı (2)", "FIRMAALTGRUPKODU1"},
        {CodeKind::AccountGroup3, "grup3", "Cari Hesap Grup Aralığı (3)", "FIRMAALTGRUPKODU2"}};
    return ranges[std::clamp(level, 0, 3)];
}

const CodeRange& accountRange() {
    static const CodeRange range{CodeKind::Account, "cari", "Cari Hesap Kod Aralığı", "FIRKOD"};
    return range;
}

const CodeRange& representativeRange() {
    static const CodeRange range{CodeKind::Representative, "satici", "Müşteri Temsilcisi", "SATICIKODU"};
    return range;
}

const CodeRange& cashBoxRange() {
    static const CodeRange range{CodeKind::CashBox, "kasa", "Kasa Kodu", "KASAKODU"};
    return range;
}

const CodeRange& bankRange() {
    static const CodeRange range{CodeKind::Bank, "banka", "Banka Kodu", "BANKAKODU"};
    return range;
}

// Shares the key "banka" with bankRange and differs only in the column. In one request both would
// read the same typed ends.
const CodeRange& bankAccountRange() {
    static const CodeRange range{CodeKind::Bank, "banka", "Banka Kodu", "FIRKOD"};
    return range;
}

// Accepts one whole number with an optional sign and blanks around it: " +7 " gives 7, while "1.5"
// gives nothing. "3000000000" passes the pattern but does not fit an int, so toInt fails and it
// gives nothing as well.
std::optional<int> rangeBound(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^\\s*[-+]?\\d+\\s*$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

report_form::CodeRangeFilter rangeFilter(const CodeRange& range) {
    report_form::CodeRangeFilter filter = shell::codeRangeFilter(range);
    // Changes the shared filter for account codes. The upper default has nine digits and stays
    // below the int maximum of 2147483647, so rangeBound can read it.
    filter.maxLength = 10;
    filter.emptyFrom = QStringLiteral("0");
    filter.emptyTo = QStringLiteral("999999999");
    return filter;
}

// Returns one pair per range in the order of `ranges`, so callers can match them by position. The
// first end that is no whole number stops the work with ListRefused, the lower end being checked
// before the upper.
std::vector<std::pair<int, int>> rangeBounds(const std::vector<CodeRange>& ranges,
                                             const report_form::ListRequest& request) {
    std::vector<std::pair<int, int>> bounds;
    for (const CodeRange& range : ranges) {
        const report_form::Range typed = request.filters.range(QString::fromLatin1(range.key));
        const std::optional<int> from = rangeBound(typed.from);
        const std::optional<int> to = rangeBound(typed.to);
        if (!from)
            throw report_form::ListRefused{report_form::notWholeNumberMessage(typed.from), true};
        if (!to)
            throw report_form::ListRefused{report_form::notWholeNumberMessage(typed.to), true};
        bounds.emplace_back(*from, *to);
    }
    return bounds;
}

void nameRanges(QVariantMap& summary, const std::vector<CodeRange>& ranges,
                const report_form::ListRequest& request) {
    shell::nameChosenCodes(summary, ranges, request,
                           {.severalCodes = QStringLiteral("Tümü"), .unknown = QString()});
}

// The first total adds TUTAR over all lines, whatever their currency, and is there even for no
// lines, as 0. TUTARs of 300 and 200 give 500 under `localCurrency`; the DOVIZTUTAR sums by
// DOVIZTURU follow it.
std::vector<QVariantMap> localFirstTotals(const std::vector<QVariantMap>& lines,
                                          const QString& localCurrency) {
    money::Money local;
    for (const QVariantMap& line : lines)
        local += money::Money::fromDouble(line.value(QStringLiteral("TUTAR")).toDouble());
    std::vector<QVariantMap> totals{
        {{QStringLiteral("DOVIZTURU"), localCurrency}, {QStringLiteral("DOVIZTUTAR"), local.toDouble()}}};
    for (QVariantMap& total :
         report_form::currencyTotals(lines, QStringLiteral("DOVIZTURU"), {}, {QStringLiteral("DOVIZTUTAR")}))
        totals.push_back(std::move(total));
    return totals;
}

}  // namespace zitra::accounts
