// The range whose empty lower bound sets no lower limit while its upper bound applies.
#include <gtest/gtest.h>

#include "report_form/range_condition.h"

namespace zitra::report_form {
namespace {

TEST(OpenLowerRange, anEmptyLowerBoundLimitsOnlyFromAbove) {
    const struct {
        const char* from;
        const char* to;
        bool numeric;
        const char* sql;
        QVariantList params;
    } cases[] = {
        {"", "şşş", false, " AND MALKODU <= ?", {QStringLiteral("şşş")}},
        {"  ", "999999999", true, " AND MALKODU <= ?", {999999999.0}},
        {"A", "B", false, " AND MALKODU >= ? AND MALKODU <= ?", {QStringLiteral("A"), QStringLiteral("B")}},
        {"5", "", true, " AND MALKODU >= ?", {5.0}},
        {"x", "12", true, " AND MALKODU >= ? AND MALKODU <= ?", {0.0, 12.0}},
        {"", "", false, "", {}},
    };
    for (const auto& c : cases) {
        QString sql;
        QVariantList params;
        appendOpenLowerRange(sql, params, QStringLiteral("MALKODU"),
                             Range{QString::fromUtf8(c.from), QString::fromUtf8(c.to)}, c.numeric);
        EXPECT_EQ(sql, QString::fromLatin1(c.sql)) << c.from << ".." << c.to;
        EXPECT_EQ(params, c.params) << c.from << ".." << c.to;
    }
}

}  // namespace
}  // namespace zitra::report_form
