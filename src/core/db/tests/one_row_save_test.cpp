// The one-row save a window writes through: a loaded row is written back only while unchanged since (the
// second of two copies is refused and the first one's row stands, every column of it), and a save whose
// commit was cut is read back by its mark: found when the commit landed, with its key and counter and whether
// the window was changed since; not found when the commit never reached the server.
#include <gtest/gtest.h>

#include <memory>

#include "db/change_counter.h"
#include "db/commit_in_doubt.h"
#include "db/one_row_save.h"
#include "db/transaction.h"
#include "testing/dropping_relay.h"
#include "testing/test_database.h"

namespace zitra::db {
namespace {

using testing::DroppingRelay;

class OneRowSaves : public ::testing::Test {
  protected:
    void SetUp() override {
        db.execStatic(QStringLiteral("DROP TABLE IF EXISTS onerowprobe"));
        db.execStatic(QStringLiteral(
            "CREATE TABLE onerowprobe (GUN DATE NOT NULL, SIRANO DOUBLE NOT NULL, ADI VARCHAR(20), TEL "
            "VARCHAR(20), SURUM BIGINT DEFAULT 0, PRIMARY KEY (GUN, SIRANO))"));
    }

    std::string row(double number) {
        const auto rows =
            db.rows(QStringLiteral("SELECT ADI, TEL, SURUM FROM onerowprobe WHERE SIRANO = ?"), {number});
        if (rows.empty())
            return "none";
        return (rows.front().value("ADI").toString() + u'|' + rows.front().value("TEL").toString() + u'|' +
                rows.front().value("SURUM").toString())
            .toStdString();
    }

    QVariantMap key(double number) const { return {{"GUN", day}, {"SIRANO", number}}; }

    // Inserts row `number` through `through`, its commit cut as `cut` says (or not cut at all).
    void insertThrough(Database& through, OneRowSave& save, double number, const QVariantMap& shown) {
        save.run(place, shown, [&](qlonglong mark) {
            Transaction transaction(through);
            QVariantMap values = shown;
            values.insert(key(number));
            insertMarkedRow(through, QStringLiteral("onerowprobe"), values, mark);
            transaction.commit();
        });
    }

    Database& db = testing::testDatabase();
    const QDate day{2026, 12, 17};
    const RowPlace place{QStringLiteral("onerowprobe"), {{"GUN", day}}, {QStringLiteral("SIRANO")}};
};

TEST_F(OneRowSaves, theSecondOfTwoCopiesIsRefusedAndEveryColumnKeepsTheFirstOnesWrite) {
    db.exec("INSERT INTO onerowprobe (GUN, SIRANO, ADI, TEL, SURUM) VALUES (?, 1, 'ESKI', '111', 5)", {day});
    {
        Transaction transaction(db);
        ASSERT_TRUE(updateLoadedRow(db, "onerowprobe", key(1), 5, {{"ADI", "A"}, {"TEL", "111"}}, 77));
        transaction.commit();
    }
    EXPECT_EQ(row(1), "A|111|77");
    {
        Transaction transaction(db);
        EXPECT_THROW(updateLoadedRow(db, "onerowprobe", key(1), 5, {{"ADI", "ESKI"}, {"TEL", "222"}}, 78),
                     StaleWindow);
    }
    EXPECT_EQ(row(1), "A|111|77");

    // A row deleted meanwhile is not stored again.
    Transaction transaction(db);
    EXPECT_FALSE(updateLoadedRow(db, "onerowprobe", key(9), 0, {{"ADI", "B"}}, 79));
    transaction.commit();
    EXPECT_EQ(row(9), "none");
}

struct Cut {
    const char* what;
    DroppingRelay::Cut cut;
    bool changed;  // the window is changed after the save began
};

TEST_F(OneRowSaves, aSaveWhoseCommitWasCutIsFoundByItsMarkExactlyWhenItStood) {
    const std::vector<Cut> cuts{{"answer lost", DroppingRelay::Cut::AfterAnswer, false},
                                {"answer lost, changed since", DroppingRelay::Cut::AfterAnswer, true},
                                {"never sent", DroppingRelay::Cut::BeforeForwarding, false}};
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.what);
        db.exec("DELETE FROM onerowprobe");
        DroppingRelay relay(testing::privateServer().port);
        ConnectionSettings settings = relay.through(testing::privateServer());
        settings.database = testing::testDatabaseName();
        Database through(settings, QStringLiteral("cut"));
        OneRowSave save;
        const QVariantMap shown{{"ADI", "A"}, {"TEL", "111"}};
        relay.cutAt("RELEASE SAVEPOINT", c.cut);
        EXPECT_THROW(insertThrough(through, save, 4, shown), CommitInDoubt);
        ASSERT_TRUE(relay.cutMade());
        EXPECT_TRUE(save.pending());

        QVariantMap now = shown;
        if (c.changed)
            now.insert("TEL", "222");
        const std::optional<StoodSave> stood = save.settle(through, now);
        EXPECT_FALSE(save.pending());
        if (c.cut == DroppingRelay::Cut::BeforeForwarding) {
            EXPECT_FALSE(stood.has_value());
            EXPECT_EQ(row(4), "none");
            continue;
        }
        ASSERT_TRUE(stood.has_value());
        EXPECT_EQ(stood->key.value("SIRANO").toDouble(), 4);
        EXPECT_EQ(row(4), "A|111|" + std::to_string(stood->counter));
        EXPECT_EQ(stood->changedSince, c.changed);

        // The window holds the row as loaded with that counter: its next write goes over it once.
        Transaction transaction(through);
        EXPECT_TRUE(updateLoadedRow(through, "onerowprobe", key(4), stood->counter, now, 90));
        transaction.commit();
        EXPECT_EQ(row(4), c.changed ? "A|222|90" : "A|111|90");
    }
}

TEST_F(OneRowSaves, aFailureThatIsNoLostAnswerLeavesNothingToReadBack) {
    db.exec("INSERT INTO onerowprobe (GUN, SIRANO, ADI) VALUES (?, 4, 'B')", {day});
    OneRowSave save;
    EXPECT_THROW(insertThrough(db, save, 4, {{"ADI", "A"}}), DbError);
    EXPECT_FALSE(save.pending());
    EXPECT_FALSE(save.settle(db, {}).has_value());
    EXPECT_EQ(row(4), "B||0");
}

}  // namespace
}  // namespace zitra::db
