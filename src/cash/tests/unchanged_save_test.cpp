// Every definition window of the cash work, saved unchanged over a stored record, leaves the row byte for
// byte as it was. A new window of the folder adds its case here.
#include <gtest/gtest.h>

#include "cash/cash_definitions.h"
#include "cash_window_support.h"
#include "testing/unchanged_save.h"

namespace zitra::cash::test {
namespace {

class UnchangedSaveTest : public CashWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnchangedSaveTest, savingTheStoredRecordUnchangedLeavesItsRowAsItWas) {
    zitra::testing::expectUnchangedSaveKeepsRow(
        run, zitra::testing::codeDefinitionCase(run, cashDefinitionWindows().definitions, GetParam()));
}

const char* const kWindows[] = {"TKasatanimi", "Tdovizturtanimi"};

INSTANTIATE_TEST_SUITE_P(CashWindows, UnchangedSaveTest, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param); });

TEST(UnchangedSaveCases, coverEveryDefinitionWindow) {
    zitra::testing::expectEveryDefinitionCovered(cashDefinitionWindows().definitions,
                                                 QStringList(std::begin(kWindows), std::end(kWindows)));
}

}  // namespace
}  // namespace zitra::cash::test
