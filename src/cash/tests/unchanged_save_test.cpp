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
    for (const code_forms::CodeDefinition& definition : cashDefinitionWindows().definitions) {
        if (definition.className == QLatin1String(GetParam()))
            zitra::testing::expectUnchangedSaveKeepsRow(run,
                                                        zitra::testing::codeDefinitionCase(run, definition));
    }
}

const char* const kWindows[] = {"TKasatanimi", "Tdovizturtanimi"};

INSTANTIATE_TEST_SUITE_P(CashWindows, UnchangedSaveTest, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param); });

// Every definition window the folder declares has its case above.
TEST(UnchangedSaveCases, coverEveryDefinitionWindow) {
    const QStringList covered(std::begin(kWindows), std::end(kWindows));
    for (const code_forms::CodeDefinition& definition : cashDefinitionWindows().definitions)
        EXPECT_TRUE(covered.contains(definition.className)) << definition.className.toStdString();
}

}  // namespace
}  // namespace zitra::cash::test
