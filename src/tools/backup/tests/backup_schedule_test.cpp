/*
 * Checks which jobs are due between two looks at the clock, first through the plain function
 * dueJobs and then through BackupSchedule, which remembers its last look between calls. A span
 * leaves out its start and includes its end, so looks that follow one another neither miss a time
 * nor count it twice. The times are fixed texts, so nothing waits for the real clock.
 */
#include <gtest/gtest.h>

#include "tools/backup/backup_schedule.h"

namespace zitra::backup {
namespace {

QDateTime at(const char* text) {
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Times not given stay empty: job({"09:05"}) fills times[0] and leaves the other three as empty
// strings.
BackupJob job(std::array<QString, 4> times, const QString& source = QStringLiteral("/src"),
              const QString& target = QStringLiteral("/dst")) {
    return BackupJob{source, target, times};
}

struct DueCase {
    const char* name;
    QList<BackupJob> jobs;
    const char* previous;
    const char* now;
    // Positions in `jobs`, counted from 0. A job appears once however many of its times fall in
    // the span.
    QList<int> due;
};

class DueJobs : public ::testing::TestWithParam<DueCase> {};

TEST_P(DueJobs, runWhenATimeFellSinceTheLastLook) {
    const DueCase& c = GetParam();
    EXPECT_EQ(dueJobs(c.jobs, at(c.previous), at(c.now)), c.due);
}

// The span's edges, with 14:30: a look from 14:29:01 to 14:30:00 finds it due, while one from
// 14:30:00 to 14:30:59 does not, because the earlier look already had it. Across midnight,
// 23:59:30 to 00:00:29 holds 00:00 but no longer 23:59. The lambda at the end turns each name into
// part of the test's name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DueJobs,
    ::testing::Values(
        DueCase{"morningTimeWithALeadingZero",
                {job({"09:05"})},
                "2024-01-15 09:04:31",
                "2024-01-15 09:05:30",
                {0}},
        DueCase{"notYet", {job({"09:05"})}, "2024-01-15 09:03:31", "2024-01-15 09:04:30", {}},
        DueCase{"theSecondTickOfTheMinuteRunsNothing",
                {job({"09:05"})},
                "2024-01-15 09:05:01",
                "2024-01-15 09:05:59",
                {}},
        DueCase{
            "aTimeExactlyAtNowIsDue", {job({"14:30"})}, "2024-01-15 14:29:01", "2024-01-15 14:30:00", {0}},
        DueCase{"aTimeExactlyAtTheLastLookWasDueThen",
                {job({"14:30"})},
                "2024-01-15 14:30:00",
                "2024-01-15 14:30:59",
                {}},
        DueCase{"startedAfterTheTimeDoesNotRunItThatDay",
                {job({"09:05"})},
                "2024-01-15 09:05:10",
                "2024-01-15 09:06:09",
                {}},
        DueCase{"anEmptyTimeNeverRuns",
                {job({"", "", "", ""})},
                "2024-01-15 00:00:00",
                "2024-01-15 23:59:59",
                {}},
        DueCase{"textThatIsNoTimeNeverRuns",
                {job({"9.05", "25:00", "ab:cd", "09:60"})},
                "2024-01-15 00:00:00",
                "2024-01-15 23:59:59",
                {}},
        DueCase{"aOneDigitHourStillRuns", {job({"9:05"})}, "2024-01-15 09:04:31", "2024-01-15 09:05:30", {0}},
        DueCase{"twoTimesInOneSpanRunOnce",
                {job({"10:00", "10:01"})},
                "2024-01-15 09:59:30",
                "2024-01-15 10:02:00",
                {0}},
        DueCase{"theFourthTimeCounts",
                {job({"", "", "", "18:45"})},
                "2024-01-15 18:44:10",
                "2024-01-15 18:45:09",
                {0}},
        DueCase{"anIncompleteFirstJobDoesNotStopTheSecond",
                {job({"09:05"}, QString(), QString()), job({"09:05"})},
                "2024-01-15 09:04:31",
                "2024-01-15 09:05:30",
                {0, 1}},
        DueCase{"onlyTheJobsWhoseTimeCame",
                {job({"08:00"}), job({"09:05"}), job({"09:05", "21:00"})},
                "2024-01-15 09:04:31",
                "2024-01-15 09:05:30",
                {1, 2}},
        DueCase{"acrossMidnight",
                {job({"00:00"}), job({"23:59"})},
                "2024-01-15 23:59:30",
                "2024-01-16 00:00:29",
                {0}},
        DueCase{"aSpanOfMoreThanADayHoldsEveryTime",
                {job({"03:00"}), job({""})},
                "2024-01-15 10:00:00",
                "2024-01-17 09:00:00",
                {0}},
        DueCase{"aClockThatWentBackRunsNothing",
                {job({"09:05"})},
                "2024-01-15 09:06:00",
                "2024-01-15 09:04:00",
                {}}),
    [](const ::testing::TestParamInfo<DueCase>& info) { return std::string(info.param.name); });

// Looks made during a run must not use up the times that pass. The span checked after the run
// still has to contain 09:20, but not 09:05, which was handed out at 09:05:30; otherwise the first
// job would run again.
TEST(BackupSchedule, aTimePassingDuringARunIsRunWhenTheRunEnds) {
    const QList<BackupJob> jobs{job({"09:05"}), job({"09:20"})};
    BackupSchedule schedule(at("2024-01-15 09:00:00"));
    EXPECT_EQ(schedule.check(jobs, at("2024-01-15 09:05:30")), QList<int>{0});
    schedule.setRunning(true);
    // The first job takes twenty minutes; the ticks meanwhile run nothing.
    EXPECT_TRUE(schedule.check(jobs, at("2024-01-15 09:19:50")).isEmpty());
    EXPECT_TRUE(schedule.check(jobs, at("2024-01-15 09:20:49")).isEmpty());
    schedule.setRunning(false);
    EXPECT_EQ(schedule.check(jobs, at("2024-01-15 09:25:10")), QList<int>{1});
    // And only once.
    EXPECT_TRUE(schedule.check(jobs, at("2024-01-15 09:26:09")).isEmpty());
}

// A step of 59 seconds never jumps over a whole minute, but sometimes lands twice in the same one,
// and neither may change the count.
TEST(BackupSchedule, ticksEvery59SecondsRunEachTimeOnceADay) {
    const QList<BackupJob> jobs{job({"00:00", "09:05", "13:37", "23:59"})};
    QDateTime now = at("2024-01-15 00:00:30");
    BackupSchedule schedule(now);
    int runs = 0;
    for (; now < at("2024-01-17 00:01:00"); now = now.addSecs(59))
        runs += int(schedule.check(jobs, now).size());
    // The start at 00:00:30 has missed the first midnight, so day one gives three runs, day two
    // gives four, and 00:00 on the third day gives the eighth.
    EXPECT_EQ(runs, 8);
}

}  // namespace
}  // namespace zitra::backup
