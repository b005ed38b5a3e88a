// Built with a path map that hides this file's name from its batch's member table: the member program must
// fail, naming this file, before it runs anything. Were it to run this test, the run would show a failure.
#include <gtest/gtest.h>

namespace {

TEST(UnmatchedMemberOne, isNeverRun) {
    ADD_FAILURE() << "a member whose file the path map hides ran its tests";
}

}  // namespace
