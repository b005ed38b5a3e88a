#include "accounts/account_ranges.h"

#include <QRegularExpression>

#include "money/money.h"
#include "report_form/currency_totals.h"
#include "report_form/range_condition.h"
#include "session/form_context.h"
#include "text/source_text.h"

namespace zitra::accounts {

namespace {

using text::s;

QString nameOf(db::Database& db, const RangeSpec& range, const QString& company, int code) {
    const QVariant name =
        db.scalar(QStringLiteral("SELECT `%1` FROM `%2` WHERE SIRKOD = ? AND `%3` = ? LIMIT 1")
                      .arg(QString::fromLatin1(range.nameColumn), QString::fromLatin1(range.nameTable),
                           QString::fromLatin1(range.keyColumn)),
                  {company, code});
    return name.toString();
}

}  // namespace

const RangeSpec& accountTypeRange() {
    static const RangeSpec range{"hesapTuru", "Cari Hesap Türü Aralığı",
                                 "HESAPTURU", "Tcarihesaturulistesi",
                                 "KODU",      "HESAPTURU",
                                 50,          "hesapturu",
                                 "KODU",      "ADI"};
    return range;
}

const RangeSpec& groupRange(int level) {
    static const RangeSpec ranges[] = {
        {"grup", "Cari Hesap Grup Aralığı", "FIRMAGRUPKODU", "Tcarihesapgruplistesi", "GRUP", "CARIGRUP", 50,
         "fgrup", "GRUP", "GRUPADI"},
        {"grup1", "Cari Hesap Grup Aralığı (1)", "FIRMAALTGRUPKODU", "Tcarihesapgruplistesi", "GRUP",
         "CARIGRUP1", 20, "fgrup", "GRUP", "GRUPADI"},
        {"grup2", "Cari Hesap Grup Aralığı (2)", "FIRMAALTGRUPKODU1", "Tcarihesapgruplistesi", "GRUP",
         "CARIGRUP2", 20, "fgrup", "GRUP", "GRUPADI"},
        {"grup3", "Cari Hesap Grup Aralığı (3)", "FIRMAALTGRUPKODU2", "Tcarihesapgruplistesi", "GRUP",
         "CARIGRUP3", 20, "fgrup", "GRUP", "GRUPADI"}};
    return ranges[std::clamp(level, 0, 3)];
}

const RangeSpec& accountRange() {
    static const RangeSpec range{"cari",   "Cari Hesap Kod Aralığı",
                                 "FIRKOD", "Tfirmag",
                                 "FIRKOD", "CARIHESAPADI",
                                 50,       "firma",
                                 "FIRKOD", "FIRMAADI"};
    return range;
}

const RangeSpec& representativeRange() {
    static const RangeSpec range{"satici",     "Müşteri Temsilcisi",
                                 "SATICIKODU", "Tsaticilist",
                                 "KODU",       "MUSTERITEMSILCISI",
                                 50,           "satici",
                                 "KODU",       "ADI"};
    return range;
}

const RangeSpec& cashBoxRange() {
    static const RangeSpec range{"kasa",    "Kasa Kodu", "KASAKODU", "TKasalistesi", "KODU",
                                 "KASAADI", 40,          "kasatnm",  "KODU",         "ADI"};
    return range;
}

const RangeSpec& bankRange() {
    static const RangeSpec range{"banka",    "Banka Kodu", "BANKAKODU", "TBankalistesi", "KODU",
                                 "BANKAADI", 30,           "banka",     "KODU",          "ADI"};
    return range;
}

const RangeSpec& bankAccountRange() {
    static const RangeSpec range{"banka",    "Banka Kodu", "FIRKOD", "TBankalistesi", "KODU",
                                 "BANKAADI", 30,           "banka",  "KODU",          "ADI"};
    return range;
}

std::optional<int> rangeBound(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^\\s*[-+]?\\d+\\s*$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

report_form::CodeRangeFilter rangeFilter(const RangeSpec& range) {
    report_form::CodeRangeFilter filter;
    filter.key = QString::fromLatin1(range.key);
    filter.caption = s(range.caption);
    filter.numeric = true;
    filter.maxLength = 10;
    filter.picker = QString::fromLatin1(range.picker);
    filter.pickField = QString::fromLatin1(range.pickField);
    filter.emptyFrom = QStringLiteral("0");
    filter.emptyTo = QStringLiteral("999999999");
    return filter;
}

std::vector<std::pair<int, int>> rangeBounds(const std::vector<RangeSpec>& ranges,
                                             const report_form::ListRequest& request) {
    std::vector<std::pair<int, int>> bounds;
    for (const RangeSpec& range : ranges) {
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

void nameRanges(QVariantMap& summary, const std::vector<RangeSpec>& ranges,
                const report_form::ListRequest& request) {
    for (const RangeSpec& range : ranges) {
        const report_form::Range typed = request.filters.range(QString::fromLatin1(range.key));
        QString name = s("Tümü");
        if (typed.from == typed.to)
            name = nameOf(request.db, range, request.ctx.sirketBilgileri().SIRKOD, *rangeBound(typed.from));
        summary.insert(QString::fromLatin1(range.summaryField), name.left(range.summaryWidth));
    }
}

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
