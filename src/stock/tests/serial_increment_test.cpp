/*
 * Puts a table of serials through SerialIncrement once per counting mode and compares the next
 * serial, or the refusal, with what the row expects.
 */
#include <gtest/gtest.h>

#include "stock/serial_increment.h"

namespace zitra::stock {
namespace {

struct IncrementCase {
    const char* serial;
    const char* byClass;    // nullptr: the step fails
    const char* oneSeries;  // nullptr: the step fails
};

class SerialIncrementTest : public ::testing::TestWithParam<IncrementCase> {};

void expectNext(const char* serial, SerialCounting counting, const char* expected) {
    const auto next = SerialIncrement(QString::fromUtf8(serial), counting);
    if (!expected) {
        EXPECT_FALSE(next.has_value()) << serial << " gave " << next.value_or(QString()).toStdString();
        return;
    }
    ASSERT_TRUE(next.has_value()) << serial;
    EXPECT_EQ(next->toStdString(), expected) << serial;
}

TEST_P(SerialIncrementTest, countsUpFromTheRightEndInBothModes) {
    const IncrementCase& c = GetParam();
    expectNext(c.serial, SerialCounting::ByClass, c.byClass);
    expectNext(c.serial, SerialCounting::OneSeries, c.oneSeries);
}

// In ByClass a 9 wraps to 0 and a Z to a, with the carry going left past a dash: X-9 gives Y-0 and
// AZ gives Ba. In OneSeries a follows 9 and Z wraps to 0, so AZ gives B0. With no position left to
// carry into, as in 99 by class, there is no next serial.
INSTANTIATE_TEST_SUITE_P(
    Examples, SerialIncrementTest,
    ::testing::Values(IncrementCase{"SN0099", "SN0100", "SN009a"}, IncrementCase{"AB-09", "AB-10", "AB-0a"},
                      IncrementCase{"X-9", "Y-0", "X-a"}, IncrementCase{"AZ", "Ba", "B0"},
                      IncrementCase{"zz", "zA", "zA"}, IncrementCase{"99", nullptr, "9a"},
                      IncrementCase{"Z", nullptr, nullptr}, IncrementCase{"-9", nullptr, "-a"},
                      IncrementCase{"SN01", "SN02", "SN02"}, IncrementCase{"", nullptr, nullptr}));

}  // namespace
}  // namespace zitra::stock
