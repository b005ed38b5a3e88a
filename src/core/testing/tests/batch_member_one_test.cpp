// One of two test files built as one batch: each member program runs its own file's tests and no other's.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

#include "testing/batch_members.h"

namespace zitra::testing {
namespace {

// Starts this same program again as a child, under the same name, so the child's main narrows its
// filter just as this run's did. The list flag makes it print names without running a test, which
// keeps the calling test from starting itself over and over.
QString listed(const QStringList& arguments) {
    QProcess child;
    child.start(programPath(), QStringList{QStringLiteral("--gtest_list_tests")} + arguments);
    EXPECT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0);
    return QString::fromUtf8(child.readAllStandardOutput());
}

TEST(BatchMemberOne, runsUnderItsOwnName) {
    EXPECT_EQ(QFileInfo(programPath()).fileName(), QStringLiteral("core_batch_member_one_test"));
}

TEST(BatchMemberOne, listsOnlyItsOwnTestsWithinTheRunsFilter) {
    const QString all = listed({});
    EXPECT_TRUE(all.contains(QStringLiteral("BatchMemberOne.")));
    EXPECT_TRUE(all.contains(QStringLiteral("runsUnderItsOwnName")));
    EXPECT_FALSE(all.contains(QStringLiteral("BatchMemberTwo"))) << all.toStdString();
    // The first pattern names the other file's suite and must give nothing here. The second fits a
    // test in both files, and only this file's may stay.
    const QString one = listed({QStringLiteral("--gtest_filter=BatchMemberTwo.*:*.runsUnder*")});
    EXPECT_TRUE(one.contains(QStringLiteral("runsUnderItsOwnName")));
    EXPECT_FALSE(one.contains(QStringLiteral("listsOnly")));
    EXPECT_FALSE(one.contains(QStringLiteral("BatchMemberTwo")));
    const QString none = listed({QStringLiteral("--gtest_filter=BatchMemberTwo.*")});
    EXPECT_FALSE(none.contains(QStringLiteral("Batch"))) << none.toStdString();
}

}  // namespace
}  // namespace zitra::testing
