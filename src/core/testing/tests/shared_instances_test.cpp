#include "testing/shared_instances.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace zitra::testing {
namespace {

// A failing comparison shows Qt's values as a reader writes them. The support library's own files print
// them too; had one of them made gtest's printing of these types without the printers, the tests would
// show the bytes of the values' storage whenever the linker kept that copy.
TEST(SharedInstances, aFailedComparisonShowsQtsValuesAsTheirText) {
    EXPECT_EQ(::testing::PrintToString(QString::fromUtf8("Kayıt")), "\"Kayıt\"");
    EXPECT_EQ(::testing::PrintToString(QStringList{QStringLiteral("a"), QStringLiteral("b")}), "{a | b}");
    EXPECT_EQ(::testing::PrintToString(QVariant(12)), "int 12");
    EXPECT_EQ(::testing::PrintToString(QDate(2026, 3, 10)), "2026-03-10");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QStringLiteral("PORTAKAL"), QStringLiteral("LİMON")),
                            "Which is: \"LİMON\"");
}

}  // namespace
}  // namespace zitra::testing
