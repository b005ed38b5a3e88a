// The per-currency totals of a listing.
#include "report_form/currency_totals.h"

#include <gtest/gtest.h>

namespace zitra::report_form {
namespace {

TEST(CurrencyTotals, rowsAreSummedPerCurrencyTextInOrderOfFirstAppearance) {
    // The last row has no currency key and joins the empty-text group, so its KALAN is 2.0 + 1.0 =
    // 3.0; the null TUTAR there adds nothing. "usd" stays apart from "USD".
    const std::vector<QVariantMap> rows{
        {{"DOVIZTURU", "USD"}, {"KALAN", 1.5}, {"TUTAR", 0.1}},
        {{"DOVIZTURU", ""}, {"KALAN", 2.0}, {"TUTAR", QVariant()}},
        {{"DOVIZTURU", "usd"}, {"KALAN", -1.0}, {"TUTAR", 3.0}},
        {{"DOVIZTURU", "USD"}, {"KALAN", 0.25}, {"TUTAR", 0.2}},
        {{"KALAN", 1.0}, {"TUTAR", 10.00005}},
    };
    const std::vector<QVariantMap> totals = currencyTotals(rows, "DOVIZTURU", {"KALAN"}, {"TUTAR"});
    const struct {
        const char* currency;
        double quantity;
        double amount;
    } expected[] = {{"USD", 1.75, 0.3}, {"", 3.0, 10.0}, {"usd", -1.0, 3.0}};
    // A fatal check, because the loop indexes expected by the size of totals and a longer result
    // would read past its end.
    ASSERT_EQ(totals.size(), std::size(expected));
    for (size_t i = 0; i < totals.size(); ++i) {
        EXPECT_EQ(totals[i].value("DOVIZTURU").toString(), expected[i].currency) << i;
        // Quantities are plain doubles, so a few units of rounding are tolerated here.
        EXPECT_DOUBLE_EQ(totals[i].value("KALAN").toDouble(), expected[i].quantity) << i;
        // Amounts add as ten-thousandths: 0.1 + 0.2 is 0.3 exactly, 10.00005 rounds half to even.
        EXPECT_EQ(totals[i].value("TUTAR").toDouble(), expected[i].amount) << i;
    }
    // No rows give no totals at all, not a zero line.
    EXPECT_TRUE(currencyTotals({}, "DOVIZTURU", {"KALAN"}, {"TUTAR"}).empty());
}

}  // namespace
}  // namespace zitra::report_form
