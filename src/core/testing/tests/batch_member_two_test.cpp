// The other file of the batch: run under the first member's name, this test would fail.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "testing/batch_members.h"

namespace zitra::testing {
namespace {

TEST(BatchMemberTwo, runsUnderItsOwnName) {
    EXPECT_EQ(QFileInfo(programPath()).fileName(), QStringLiteral("core_batch_member_two_test"));
}

}  // namespace
}  // namespace zitra::testing
