/*
 * Turns the totals of the income statement's groups into six cumulative results, once for each
 * period, and writes them into the lines already listed, matched by section number.
 */
#include "accounting/profit_and_loss.h"

#include <array>

#include "money/money.h"
#include "text/source_text.h"

namespace zitra::accounting {

namespace {

using text::s;

// Each result adds these group codes to the result before it.
const std::array<std::vector<const char*>, 6> kResultGroups{
    {{"01", "02"}, {"04"}, {"05"}, {"06", "07", "08"}, {"10", "09"}, {"11"}}};

std::array<double, 6> results(const GroupTotals& groups, double GroupTotal::*column) {
    std::array<double, 6> found{};
    money::Money running;
    // The sum is not reset between results: with 01 = 100, 02 = -30 and 04 = -20 the first result
    // is 70 and the second 50.
    for (size_t k = 0; k < kResultGroups.size(); ++k) {
        for (const char* code : kResultGroups[k])
            running += money::Money::fromDouble(groups.value(QString::fromLatin1(code)).*column);
        found[k] = running.toDouble();
    }
    return found;
}

}  // namespace

void profitAndLossResults(std::vector<QVariantMap>& lines, const GroupTotals& groups) {
    const std::array<double, 6> now = results(groups, &GroupTotal::now);
    const std::array<double, 6> before = results(groups, &GroupTotal::before);
    for (QVariantMap& line : lines) {
        // A missing or non-numeric section reads as 0, so such a line keeps its amounts.
        const int section = line.value(s("AYRAC_KODU")).toInt();
        if (section >= 1 && section <= 6) {
            line.insert(s("CAR_DONEM3"), now[size_t(section - 1)]);
            line.insert(s("GECMIS_3"), before[size_t(section - 1)]);
        }
    }
    for (QVariantMap& line : lines)
        if (line.value(s("AYRAC_KODU")).toInt() == 9)
            for (const char* column :
                 {"GECMIS_1", "GECMIS_2", "GECMIS_3", "CAR_DONEM1", "CAR_DONEM2", "CAR_DONEM3"})
                line.insert(s(column), QVariant());
}

}  // namespace zitra::accounting
