/*
 * Works out the weights and the money of a vehicle's second weighing directly in the slip, a map
 * from column name to value. computeExitWeights fills the weight columns, findContract looks up
 * the rates and applyContract writes them in. applyContract reads FIRESIZ, so it has to come after
 * computeExitWeights; running computeExitWeights again afterwards sets TUTAR back to FIRESIZ *
 * FIYAT, without the other three rates.
 */
#include "weighbridge-app/exit_weights.h"

#include "db/row_values.h"

#include <cmath>

namespace zitra::weighbridge {

namespace {

using db::number;
using db::put;

// The region whose contracts serve every region that has none of its own.
constexpr double kFallbackRegion = 60;

}  // namespace

// Each step reads back what the step before put into the slip, so their order must stay. With
// BURUT 12000, DARA 4000, 100 crates in, 40 out, 2 kg each and FIREORANI 5: NET 7880, FIREKG 394,
// FIRESIZ 7486.
void computeExitWeights(Slip& slip, const CrateCounts& crates) {
    // Negative when more crates leave than came in: 40 in and 100 out at 2 kg give -120, which
    // raises NET by 120.
    const double crateKg = (crates.in - crates.out) * crates.unitWeight;
    if (number(slip, "BURUT") != 0)
        put(slip, "NET", std::fabs(number(slip, "BURUT") - number(slip, "DARA")) - crateKg);
    put(slip, "KASAKG", std::fabs(crateKg));
    if (number(slip, "FIREORANI") != 0)
        put(slip, "FIREKG", number(slip, "FIREORANI") * number(slip, "NET") / 100);
    put(slip, "FIRESIZ", std::fabs(number(slip, "NET") - number(slip, "FIREKG")));
    put(slip, "TUTAR", number(slip, "FIRESIZ") * number(slip, "FIYAT"));
}

std::optional<ContractRates> findContract(db::Database& db, const Slip& slip, bool regionFallback,
                                          bool byAccountType) {
    auto find = [&](double region) -> std::optional<ContractRates> {
        QVariantList params{QString::fromLatin1(kCompany), number(slip, "FIRKOD"),
                            slip.value(QStringLiteral("MALKODU")).toString(), region};
        QString sql = QStringLiteral(
            "SELECT IDNO, FIYAT, NAKLIYE, KOMISYON, YUKLEME FROM sozlesme WHERE SIRKOD = ? AND FIRKOD = ? "
            "AND "
            "MALKODU = ? AND BOLGEKODU = ?");
        if (byAccountType) {
            // This placeholder is the last in the statement, so its value must be appended last
            // too.
            sql += QStringLiteral(" AND HESAPTURUKODU = ?");
            params << number(slip, "HESAPTURU");
        }
        // Where several contracts match, the lowest IDNO wins.
        const auto rows = db.rows(sql + QStringLiteral(" ORDER BY IDNO LIMIT 1"), params);
        if (rows.empty())
            return std::nullopt;
        const QVariantMap& row = rows.front();
        return ContractRates{row.value("IDNO").toDouble(), row.value("FIYAT").toDouble(),
                             row.value("NAKLIYE").toDouble(), row.value("KOMISYON").toDouble(),
                             row.value("YUKLEME").toDouble()};
    };
    std::optional<ContractRates> rates = find(number(slip, "BOLGEKODU"));
    if (!rates && regionFallback)
        rates = find(kFallbackRegion);
    return rates;
}

double contractAmount(double wasteFree, const ContractRates& rates) {
    const double transport = wasteFree * rates.NAKLIYE;
    const double commission = wasteFree * rates.KOMISYON;
    const double loading = wasteFree * rates.YUKLEME;
    const double fruit = wasteFree * rates.FIYAT;
    long double sum = transport;
    sum += commission;
    sum += loading;
    sum += fruit;
    return double(sum);
}

void applyContract(Slip& slip, const ContractRates& rates) {
    put(slip, "SOZLESMENO", rates.number);
    put(slip, "FIYAT", rates.FIYAT);
    put(slip, "NAKLIYE", rates.NAKLIYE);
    put(slip, "KOMISYON", rates.KOMISYON);
    put(slip, "YUKLEME", rates.YUKLEME);
    put(slip, "TUTAR", contractAmount(number(slip, "FIRESIZ"), rates));
}

}  // namespace zitra::weighbridge
