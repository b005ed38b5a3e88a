/*
 * Checks readResults() end to end: each test writes small JSON files into a temporary directory,
 * reads them back and looks up the merged rows by work and size. Our file is passed before the
 * peer's, as the joining of sizes needs. The helpers build entries, write files and find rows; the
 * row counts at the end of a check catch entries that wrongly got a row of their own.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "results.h"

using zitra::bench::readResults;
using zitra::bench::Row;

namespace {

QJsonObject entry(const QString& name, const QString& label, double median, double p95) {
    return {{"name", name}, {"label", label}, {"median", median}, {"p95", p95}};
}

// Returns the path to hand to readResults(). The file is closed when `out` goes out of scope, so
// its content is complete before anyone reads it.
QString write(const QTemporaryDir& dir, const QString& file, const QJsonObject& context,
              const QJsonArray& entries) {
    const QString path = dir.filePath(file);
    QFile out(path);
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not compile
    // in a function returning QString.
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(QJsonObject{{"context", context}, {"benchmarks", entries}}).toJson());
    return path;
}

// Matches the size exactly, without the reader's separator rule, so a test sees under which size a
// row was stored. The pointer is into `rows` and null when nothing matches, hence the ASSERT
// before each dereference.
const Row* find(const std::vector<Row>& rows, const QString& work, const QString& size) {
    for (const Row& row : rows)
        if (row.work == work && row.size == size)
            return &row;
    return nullptr;
}

}  // namespace

TEST(BenchResults, floorsAndPeersJoinTheirWorkBySizeAndRunSettingsAreDropped) {
    QTemporaryDir dir;
    // Carries a median and p95 of 0 as well as the error, so the test can tell that a failure
    // leaves `ours` empty instead of storing zeros.
    QJsonObject failed = entry("stock group save/iterations:300/manual_time", "100 cards", 0, 0);
    failed.insert("error_occurred", true);
    failed.insert("error_message", "seeded groups: 4 rows, expected 5");
    const QString ours =
        write(dir, "ours.json", {{"host_name", "here"}},
              {entry("stock card save/iterations:300/manual_time", "100 cards", 0.006, 0.019),
               entry("stock card save floor/iterations:300/manual_time", "100 cards", 0.002, 0.008), failed,
               entry("customer invoice create and post/iterations:20/manual_time", "50 lines", 0.02, 0.03)});
    const QString peer = write(dir, "peer.json", {{"peer", "Tryton"}},
                               {entry("customer invoice create and post", "50 lines", 4.1, 6.8),
                                entry("customer invoice create and post", "10 lines", 1.2, 1.7)});

    const auto results = readResults({ours, peer});

    EXPECT_EQ(results.peerName, "Tryton");
    EXPECT_EQ(results.context.value("host_name").toString(), "here");
    EXPECT_EQ(results.benchmarks.size(), 4) << "the merged JSON holds our entries only, as written";
    // Six entries make four rows: the floor joins the card save, the peer's "50 lines" joins our
    // invoice, and the peer's "10 lines" adds a row to our three.
    ASSERT_EQ(results.rows.size(), 4u) << "a floor is no row of its own";
    const Row* save = find(results.rows, "stock card save", "100 cards");
    ASSERT_TRUE(save && save->ours && save->floor);
    EXPECT_DOUBLE_EQ(save->ours->median, 0.006);
    EXPECT_DOUBLE_EQ(save->floor->p95, 0.008);
    EXPECT_FALSE(save->peer);
    const Row* group = find(results.rows, "stock group save", "100 cards");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->failure, "seeded groups: 4 rows, expected 5");
    EXPECT_FALSE(group->ours);
    const Row* both = find(results.rows, "customer invoice create and post", "50 lines");
    ASSERT_TRUE(both && both->ours && both->peer);
    EXPECT_DOUBLE_EQ(both->peer->median, 4.1);
    const Row* peerAlone = find(results.rows, "customer invoice create and post", "10 lines");
    ASSERT_TRUE(peerAlone && peerAlone->peer);
    EXPECT_FALSE(peerAlone->ours);
}

TEST(BenchResults, anUnreadableFileIsAnError) {
    QTemporaryDir dir;
    QFile broken(dir.filePath("broken.json"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{ not json");
    broken.close();
    // The missing file fails on opening, the broken one on parsing; both must surface as the same
    // exception type.
    EXPECT_THROW(readResults({dir.filePath("missing.json")}), std::runtime_error);
    EXPECT_THROW(readResults({dir.filePath("broken.json")}), std::runtime_error);
}

TEST(BenchResults, aPeersDocumentSizeJoinsOurRowThatAlsoNamesTheDatabaseAndStatementsAreRead) {
    QTemporaryDir dir;
    QJsonObject save =
        entry("sales invoice save/iterations:40/manual_time", "50 lines; 100,000 cards", 0.02, 0.03);
    save.insert("statements", 24);
    QJsonObject floor =
        entry("sales invoice save floor/iterations:40/manual_time", "50 lines; 100,000 cards", 0.005, 0.008);
    floor.insert("statements", 5);
    // The third entry has no run settings in its name, yet must yield the same work as the first;
    // only its size sets it apart.
    const QString ours =
        write(dir, "ours.json", {},
              {save, floor, entry("sales invoice save", "500 lines; 100,000 cards", 0.1, 0.2)});
    const QString peer = write(
        dir, "peer.json", {{"peer", "Tryton"}},
        {entry("sales invoice save", "50 lines", 1.5, 1.8), entry("sales invoice save", "5 lines", 0.4, 0.5),
         entry("sales invoice save", "500 lines; 100,000", 8, 9)});

    const auto results = readResults({ours, peer});

    const Row* fifty = find(results.rows, "sales invoice save", "50 lines; 100,000 cards");
    ASSERT_TRUE(fifty && fifty->ours && fifty->floor && fifty->peer);
    // Comparing the optional with a number also checks presence, since an empty optional equals no
    // value.
    EXPECT_EQ(fifty->ours->statements, 24);
    EXPECT_EQ(fifty->floor->statements, 5);
    EXPECT_DOUBLE_EQ(fifty->peer->median, 1.5);
    EXPECT_FALSE(fifty->peer->statements);
    // Only the whole document size joins: "5 lines" is not "50 lines", and the database part is ours alone.
    const Row* five = find(results.rows, "sales invoice save", "5 lines");
    ASSERT_TRUE(five && five->peer && !five->ours);
    // The peer's size is compared whole with our first section: "500 lines; 100,000" is not "500
    // lines", so it gets its own row.
    ASSERT_TRUE(find(results.rows, "sales invoice save", "500 lines; 100,000"));
    EXPECT_FALSE(find(results.rows, "sales invoice save", "500 lines; 100,000 cards")->peer);
    // Two rows of ours, "50 lines" and "500 lines" with their database part, plus the peer's two
    // unmatched sizes.
    EXPECT_EQ(results.rows.size(), 4u);
}
