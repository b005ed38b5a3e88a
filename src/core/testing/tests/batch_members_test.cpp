/*
 * Checks the matching by which a batch's program, started under a member's name, keeps to that
 * member's tests. A name is looked up to give a source file, the registered tests are compared
 * with that file, and those that also pass the run's own filter are written out as a new filter.
 * The lists are literals here, so the results do not depend on the name this program was started
 * under.
 */
#include "testing/batch_members.h"

#include <gtest/gtest.h>

namespace zitra::testing {
namespace {

// Names and files alternate, and the null pointer ends the list, since its length is not passed
// along.
const char* const kMembers[] = {"stock_units_test", "/src/stock/tests/units_test.cpp", "stock_groups_test",
                                "/src/stock/tests/groups_test.cpp", nullptr};

TEST(BatchMembers, aMemberNameGivesItsFileAnyOtherNameNone) {
    EXPECT_EQ(memberSourceFile(kMembers, "stock_groups_test"), "/src/stock/tests/groups_test.cpp");
    EXPECT_EQ(memberSourceFile(kMembers, "stock_units_test"), "/src/stock/tests/units_test.cpp");
    EXPECT_EQ(memberSourceFile(kMembers, "zstock_tests_1"), "");
    // A file stands in the list too, but in a file's place, so it must not be found as a name.
    EXPECT_EQ(memberSourceFile(kMembers, "/src/stock/tests/units_test.cpp"), "");
    EXPECT_EQ(memberSourceFile(kMembers, ""), "");
    // A program that is no batch's has no list, as the weak symbol's address is then null. The
    // empty answer makes main run all its tests.
    EXPECT_EQ(memberSourceFile(nullptr, "stock_units_test"), "");
}

// Two files of one batch, a suite name each declares and a test name both use.
const std::vector<RegisteredTest> kTests = {
    {"Units.savesACard", "/src/stock/tests/units_test.cpp"},
    {"Units.refusesAWord", "/src/stock/tests/units_test.cpp"},
    {"Values/UnitsFigures.readsAFigure/0", "/src/stock/tests/units_test.cpp"},
    {"Groups.savesACard", "/src/stock/tests/groups_test.cpp"},
    {"Groups.refusesAWord", "/src/stock/tests/groups_test.cpp"},
};

TEST(BatchMembers, theFilterKeepsToTheFileWithinTheRunsOwnFilter) {
    const std::string units = "/src/stock/tests/units_test.cpp";
    const std::string groups = "/src/stock/tests/groups_test.cpp";
    struct Case {
        std::string file;
        std::string userFilter;
        std::string expected;
    };
    // The expected filter names each test in full, in registration order. For "*-*.savesACard" the
    // part after the dash takes Units.savesACard out of the file's three tests and two remain.
    // When none remains the result is "-*", which excludes everything, because an empty filter is
    // taken as no restriction, as the third case shows.
    const Case cases[] = {
        {units, "*", "Units.savesACard:Units.refusesAWord:Values/UnitsFigures.readsAFigure/0"},
        {groups, "*", "Groups.savesACard:Groups.refusesAWord"},
        {units, "", "Units.savesACard:Units.refusesAWord:Values/UnitsFigures.readsAFigure/0"},
        // Another file's suite named by the run: nothing of this file, and not everything.
        {units, "Groups.*", "-*"},
        {units, "*.savesACard", "Units.savesACard"},
        {units, "*-*.savesACard", "Units.refusesAWord:Values/UnitsFigures.readsAFigure/0"},
        {units, "-Units.*", "Values/UnitsFigures.readsAFigure/0"},
        {units, "Units.refuses?Word:Groups.savesACard", "Units.refusesAWord"},
        {units, "Units.refuses?", "-*"},
        {units, "*/0", "Values/UnitsFigures.readsAFigure/0"},
        {units, "*-*", "-*"},
        {"/src/stock/tests/other_test.cpp", "*", "-*"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ownTestsFilter(kTests, c.file, c.userFilter), c.expected) << c.file << " " << c.userFilter;
}

// The build names a member's file within the source tree; the compiler names a test's file by the path it
// was given, which a path map may have rewritten before the tree's own part.
TEST(BatchMembers, aTestsFileIsTheMembersWhateverPrefixTheCompilerGaveIt) {
    const std::string member = "src/stock/tests/units_test.cpp";
    struct Case {
        std::string testFile;
        bool same;
    };
    // The member's path must be the whole end of the test's path, starting at a directory
    // boundary: "othersrc/stock/..." ends with the same letters but is another directory.
    const Case cases[] = {
        {"/work/main/src/stock/tests/units_test.cpp", true},
        {"./src/stock/tests/units_test.cpp", true},
        {"src/stock/tests/units_test.cpp", true},
        {"/build/zitra-1.0/src/stock/tests/units_test.cpp", true},
        {"/work/main/othersrc/stock/tests/units_test.cpp", false},
        {"/work/main/src/stock/tests/my_units_test.cpp", false},
        {"units_test.cpp", false},
        {"hidden/units_test.cpp", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(sameSourceFile(c.testFile, member), c.same) << c.testFile;
    // Every path ends with the empty text, so an empty member file has to be refused on its own.
    EXPECT_FALSE(sameSourceFile("/work/main/src/stock/tests/units_test.cpp", ""));

    const std::vector<RegisteredTest> built = {{"Units.savesACard", "./src/stock/tests/units_test.cpp"},
                                               {"Groups.savesACard", "./src/stock/tests/groups_test.cpp"}};
    EXPECT_TRUE(anyTestOf(built, member));
    EXPECT_EQ(ownTestsFilter(built, member, "*"), "Units.savesACard");
    EXPECT_FALSE(anyTestOf(built, "src/stock/tests/other_test.cpp"));
    // A false here is what makes main end with 1 instead of passing with nothing run.
    EXPECT_FALSE(anyTestOf({{"Units.savesACard", "hidden/units_test.cpp"}}, member));
}

}  // namespace
}  // namespace zitra::testing
