#include "documents/family/rate_breakdown.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "documents/family/line_calc.h"
#include "money/money.h"
#include "money/rounding.h"

namespace zitra::documents {

namespace {

// A bucket's tax as a count, through the checked conversion.
std::int64_t bucketCount(long double scaled, const QString& amountColumn) {
    const std::optional<money::Money> count = money::Money::inRangeScaled(scaled);
    if (!count)
        throw money::OutOfRange(amountColumn == QLatin1String("KDVTUT")              ? "KDV Tutarı"
                                : amountColumn == QLatin1String("KDVSIZISKDUSTUTAR") ? "KDV'siz Tutar"
                                                                                     : "ÖTV Tutarı");
    return count->units();
}

struct Counts {
    std::int64_t rate = 0;
    std::int64_t amount = 0;
    std::int64_t base = 0;
    // A line without the taxed net (its table has none, or its member leaves it empty) leaves the bucket's
    // base derived from its tax.
    bool baseDerived = false;
};

constexpr const char* kNetColumn = "KDVSIZISKDUSTUTAR";

// The columns a bucket reads, in this order, found once for the lines of one table.
enum BucketColumn { kBucketRate, kBucketAmount, kBucketNet, kBucketSpecialTax };

// What the VAT of the line was taken of: its net, and its special tax where that comes on top of the net.
long double taxedAmount(const DocRow& line, const std::vector<int>& at, bool specialTaxContained) {
    long double amount = line.numAt(at[kBucketNet]);
    if (!specialTaxContained)
        amount += line.numAt(at[kBucketSpecialTax]);
    return amount;
}

// What DocRow::isEmpty says of the column at `place`.
bool emptyAt(const DocRow& line, int place) {
    if (place < 0)
        return true;
    const QVariant& value = line.at(place);
    return value.isNull() || (value.typeId() == QMetaType::QString &&
                              static_cast<const QString*>(value.constData())->isEmpty());
}

template <std::size_t N>
std::array<RateBucket, N> bucketsOf(const std::vector<DocRow>& lines, const QString& rateColumn,
                                    const QString& amountColumn, std::optional<bool> specialTaxContained) {
    std::array<Counts, N> buckets{};
    ColumnPlaces places(
        {rateColumn, amountColumn, QString::fromLatin1(kNetColumn), QStringLiteral("OTVTOPLAMI")});
    for (const DocRow& line : lines) {
        const std::vector<int>& at = places.of(line);
        const std::int64_t rate =
            bucketCount((long double)(wholeRate(line.numAt(at[kBucketRate]))) * 10000, amountColumn);
        // An exempt line's tax is 0 and its net is no rate's base: it takes no bucket, so the rate that takes
        // one starts from its own lines alone.
        if (rate == 0)
            continue;
        for (Counts& bucket : buckets) {
            if (bucket.rate != rate && bucket.rate != 0)
                continue;
            bucket.rate = rate;
            bucket.amount = bucketCount((long double)(line.numAt(at[kBucketAmount])) * 10000 + bucket.amount,
                                        amountColumn);
            if (!specialTaxContained || emptyAt(line, at[kBucketNet]))
                bucket.baseDerived = true;
            else
                bucket.base = bucketCount(taxedAmount(line, at, *specialTaxContained) * 10000 + bucket.base,
                                          QStringLiteral("KDVSIZISKDUSTUTAR"));
            break;
        }
    }
    // Ascending by rate, the empty buckets behind the filled ones.
    std::stable_sort(buckets.begin(), buckets.end(), [](const Counts& a, const Counts& b) {
        if ((a.rate == 0) != (b.rate == 0))
            return b.rate == 0;
        return a.rate < b.rate;
    });
    std::array<RateBucket, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        out[i].rate = double(buckets[i].rate) / 10000;
        out[i].amount = double(buckets[i].amount) / 10000;
        if (buckets[i].rate == 0)
            out[i].base = 0;
        else if (buckets[i].baseDerived)
            out[i].base = double((long double)(buckets[i].amount) / buckets[i].rate * 100);
        else
            out[i].base = double(buckets[i].base) / 10000;
    }
    return out;
}

}  // namespace

const QStringList& rateBreakdownColumns() {
    static const QStringList columns{QStringLiteral("KDV"), QStringLiteral("KDVTUT"), QStringLiteral("OTV"),
                                     QStringLiteral("OTVTOPLAMI"), QString::fromLatin1(kNetColumn)};
    return columns;
}

RateBreakdown rateBreakdown(const std::vector<DocRow>& lines, bool specialTaxContained) {
    const QStringList& c = rateBreakdownColumns();
    return {bucketsOf<5>(lines, c[0], c[1], specialTaxContained),
            bucketsOf<4>(lines, c[2], c[3], std::nullopt)};
}

namespace {

// A kind of tax with the buckets a header holds of it.
struct RateKind {
    const char* column;
    std::size_t buckets;
    const char* name;
};
constexpr RateKind kRateKinds[] = {{"KDV", 5, "KDV"}, {"OTV", 4, "ÖTV"}};

// The line's rate of the kind as its bucket is chosen by (a whole number, ties to even); 0 for none.
long double bucketRate(const DocRow& line, const RateKind& kind) {
    const QString column = QString::fromLatin1(kind.column);
    if (!line.isValid() || !line.has(column))
        return 0;
    return money::roundScaled((long double)(line.num(column)), money::RoundingMode::HalfEven);
}

QString rateLimitMessage(const RateKind& kind, long double rate) {
    const QString name = QString::fromUtf8(kind.name);
    return QStringLiteral("%%1 %2 Oranı Eklenemez: Bir Belgede En Fazla %3 Farklı %2 Oranı Olabilir.")
        .arg(QString::number(double(rate), 'g', 15), name, QString::number(kind.buckets));
}

// The refusal of a line of `rate` beside the distinct rates `taken` already hold.
std::optional<QString> beyondBuckets(const std::vector<long double>& taken, long double rate,
                                     const RateKind& kind) {
    if (rate == 0 || std::find(taken.begin(), taken.end(), rate) != taken.end() ||
        taken.size() < kind.buckets)
        return std::nullopt;
    return rateLimitMessage(kind, rate);
}

}  // namespace

std::optional<QString> rateLimitRefusal(const std::vector<DocRow>& lines, std::size_t row) {
    if (row >= lines.size())
        return std::nullopt;
    for (const RateKind& kind : kRateKinds) {
        std::vector<long double> taken;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const long double rate = i == row ? 0 : bucketRate(lines[i], kind);
            if (rate != 0 && std::find(taken.begin(), taken.end(), rate) == taken.end())
                taken.push_back(rate);
        }
        if (auto refusal = beyondBuckets(taken, bucketRate(lines[row], kind), kind))
            return refusal;
    }
    return std::nullopt;
}

std::optional<RateLimitBreach> firstLineBeyondRateLimit(const std::vector<DocRow>& lines) {
    std::optional<RateLimitBreach> first;
    for (const RateKind& kind : kRateKinds) {
        std::vector<long double> taken;
        for (std::size_t i = 0; i < lines.size() && (!first || i < first->line); ++i) {
            const long double rate = bucketRate(lines[i], kind);
            if (auto refusal = beyondBuckets(taken, rate, kind)) {
                first = RateLimitBreach{i, QString::fromLatin1(kind.column), *refusal};
                break;
            }
            if (rate != 0 && std::find(taken.begin(), taken.end(), rate) == taken.end())
                taken.push_back(rate);
        }
    }
    return first;
}

namespace {

// The header's bucket columns in the order writeRateBreakdown fills them: each VAT bucket's rate, tax and
// base, then each special tax bucket's.
QStringList bucketColumns() {
    QStringList columns;
    for (int n = 1; n <= 5; ++n)
        columns << QStringLiteral("KDV%1").arg(n) << QStringLiteral("KDV%1TOP").arg(n)
                << QStringLiteral("KDV%1KDVSIZMATRAH").arg(n);
    for (int n = 1; n <= 4; ++n)
        columns << QStringLiteral("OTV%1").arg(n)
                << (n == 4 ? QStringLiteral("OTV4TOPLAMI") : QStringLiteral("OTV%1TOPLAM").arg(n))
                << QStringLiteral("OTV%1MATRAH").arg(n);
    return columns;
}

}  // namespace

void writeRateBreakdown(const RateBreakdown& b, DocRow& header) {
    // A save writes the buckets twice: their 27 names are made once, and found once for the headers of one
    // table. Each thread keeps its own places.
    static const QStringList columns = bucketColumns();
    thread_local ColumnPlaces places(columns);
    const std::vector<int>& at = places.of(header);
    std::size_t next = 0;
    const auto write = [&](double value) {
        const int place = at[next];
        // A header without the column is refused as set() refuses it.
        if (place < 0)
            header.set(columns[qsizetype(next)], value);
        else
            header.setAt(place, value);
        ++next;
    };
    for (const RateBucket& bucket : b.vat) {
        write(bucket.rate);
        write(bucket.amount);
        write(bucket.base);
    }
    for (const RateBucket& bucket : b.specialTax) {
        write(bucket.rate);
        write(bucket.amount);
        write(bucket.base);
    }
}

}  // namespace zitra::documents
