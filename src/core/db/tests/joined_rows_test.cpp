#include "db/joined_rows.h"

#include <gtest/gtest.h>

#include <QDate>

#include "testing/test_database.h"

namespace {

using zitra::db::JoinedRows;

// Five columns: kMostBoundRows rows are the most that are bound.
constexpr int kMostBoundRows = int(zitra::db::kBoundValuesAtMost / 5);
const QStringList kJoinedColumns{"K", "D", "V", "DT", "N"};
const QStringList kJoinedTypes{"int", "double", "varchar(40)", "date", "decimal(18,2)"};

void createJoinedTables(zitra::db::Database& db) {
    for (const char* table : {"joined_rows", "joined_rows_bound"}) {
        db.execStatic(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(table)));
        db.execStatic(QStringLiteral("CREATE TABLE %1 (K INT NOT NULL PRIMARY KEY, D DOUBLE, V VARCHAR(40) "
                                     "COLLATE utf8mb4_bin, DT DATE, N DECIMAL(18,2), E VARCHAR(10))")
                          .arg(QLatin1String(table)));
    }
}

// Row k's values: fractions that are no binary ones, texts to escape, empty values and dates.
QVariantList joinedRowOf(int k) {
    const QVariant texts[] = {QStringLiteral("tırnak \" ve \\ ters"), QStringLiteral("ŞĞÜİıöç"), QString(),
                              QStringLiteral(""), QStringLiteral("'; DROP TABLE joined_rows; --")};
    return {k, k % 7 == 0 ? QVariant() : QVariant(0.1 * k + 1.005), texts[k % 5],
            k % 3 == 0 ? QVariant(QDate()) : QVariant(QDate(2026, 1, 1).addDays(k)), 2.675 * k};
}

std::vector<QVariantList> joinedRowsOf(int count) {
    std::vector<QVariantList> rows;
    for (int k = 1; k <= count; ++k) rows.push_back(joinedRowOf(k));
    return rows;
}

// The same rows bound one statement a row, as a reference.
void insertBoundOneByOne(zitra::db::Database& db, const std::vector<QVariantList>& rows) {
    for (const QVariantList& row : rows)
        db.exec(QStringLiteral("INSERT INTO joined_rows_bound (K, D, V, DT, N) VALUES (?, ?, ?, ?, ?)"), row);
}

int rowsAsBound(zitra::db::Database& db) {
    return db
        .scalar(QStringLiteral(
            "SELECT COUNT(*) FROM joined_rows a JOIN joined_rows_bound b ON b.K = a.K WHERE a.D <=> b.D AND "
            "a.V <=> b.V AND a.DT <=> b.DT AND a.N <=> b.N AND a.E <=> b.E"))
        .toInt();
}

int joinedRowCount(zitra::db::Database& db, const char* table) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
}

}  // namespace

// Just under, at and just over the most values a statement binds, the rows an insert and an update write
// through the piece stand exactly as the same rows bound one by one, in one statement each time: bound up to
// the limit, a JSON table past it.
TEST(JoinedRows, rowsAroundTheBoundLimitAreWrittenAsTheSameValuesBound) {
    auto& db = zitra::testing::testDatabase();
    const struct {
        int rows;
        bool json;
    } cases[] = {{kMostBoundRows - 1, false}, {kMostBoundRows, false}, {kMostBoundRows + 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        createJoinedTables(db);
        const std::vector<QVariantList> rows = joinedRowsOf(c.rows);
        insertBoundOneByOne(db, rows);

        // Inserted, the column E written as the constant NULL.
        const JoinedRows inserted(kJoinedColumns, kJoinedTypes, rows);
        EXPECT_EQ(inserted.asJson(), c.json);
        db.failStatementAt(0);
        for (const JoinedRows::Part& part : inserted.inserted({0, 1, 2, 3, 4, -1}, QStringLiteral("j")))
            db.exec(QStringLiteral("INSERT INTO joined_rows (K, D, V, DT, N, E) ") + part.sql, part.params);
        EXPECT_EQ(db.statementCount(), 1);
        EXPECT_EQ(joinedRowCount(db, "joined_rows"), c.rows);
        EXPECT_EQ(rowsAsBound(db), c.rows);

        // Joined by an update, over rows of other values, each by its key.
        db.execStatic(QStringLiteral("UPDATE joined_rows SET D = -1, V = 'x', DT = '2000-01-01', N = 9"));
        const JoinedRows joined(kJoinedColumns, kJoinedTypes, rows);
        EXPECT_EQ(joined.asJson(), c.json);
        db.failStatementAt(0);
        for (const JoinedRows::Part& part : joined.tables(QStringLiteral("d")))
            db.exec(QStringLiteral("UPDATE ") + part.sql +
                        QStringLiteral(" STRAIGHT_JOIN joined_rows t ON t.K = d.K SET t.D = d.D, t.V = d.V, "
                                       "t.DT = d.DT, t.N = d.N"),
                    part.params);
        EXPECT_EQ(db.statementCount(), 1);
        EXPECT_EQ(rowsAsBound(db), c.rows);
    }
}

// Past the limit, rows a JSON text cannot carry (bytes, a text for a number) are bound: the rows written are
// the same, and a text that is no number is refused as a bound one is, writing nothing.
TEST(JoinedRows, rowsAJsonTextCannotCarryAreBoundHoweverMany) {
    auto& db = zitra::testing::testDatabase();
    createJoinedTables(db);
    constexpr int kMany = kMostBoundRows + 100;
    std::vector<QVariantList> rows = joinedRowsOf(kMany);
    rows[kMany / 2][2] = QByteArray("bytes");
    insertBoundOneByOne(db, rows);
    const JoinedRows bytes(kJoinedColumns, kJoinedTypes, rows);
    EXPECT_FALSE(bytes.asJson());
    for (const JoinedRows::Part& part : bytes.inserted({0, 1, 2, 3, 4}, QStringLiteral("j")))
        db.exec(QStringLiteral("INSERT INTO joined_rows (K, D, V, DT, N) ") + part.sql, part.params);
    EXPECT_EQ(rowsAsBound(db), kMany);

    createJoinedTables(db);
    rows = joinedRowsOf(kMany);
    rows[kMany - 1][1] = QStringLiteral("12,5");
    const JoinedRows text(kJoinedColumns, kJoinedTypes, rows);
    EXPECT_FALSE(text.asJson());
    const auto insert = [&] {
        for (const JoinedRows::Part& part : text.inserted({0, 1, 2, 3, 4}, QStringLiteral("j")))
            db.exec(QStringLiteral("INSERT INTO joined_rows (K, D, V, DT, N) ") + part.sql, part.params);
    };
    EXPECT_ANY_THROW(insert());
    EXPECT_EQ(joinedRowCount(db, "joined_rows"), 0);
}

// Rows of no columns are bound, one row of constants each.
TEST(JoinedRows, rowsOfNoColumnsAreInsertedAsConstants) {
    auto& db = zitra::testing::testDatabase();
    createJoinedTables(db);
    db.execStatic(QStringLiteral("ALTER TABLE joined_rows MODIFY K INT NOT NULL AUTO_INCREMENT"));
    constexpr int kMany = int(zitra::db::kBoundValuesAtMost) + 500;
    const JoinedRows rows({}, {}, kMany, [](std::size_t, QVariantList&) {});
    EXPECT_FALSE(rows.asJson());
    for (const JoinedRows::Part& part : rows.inserted({-1}, QStringLiteral("j")))
        db.exec(QStringLiteral("INSERT INTO joined_rows (E) ") + part.sql, part.params);
    EXPECT_EQ(joinedRowCount(db, "joined_rows"), kMany);
}

// Columns the caller marks as alike in every row are read once from a row of their own in the JSON form, and
// bound with every row otherwise: inserted or joined, the rows stand as the same rows bound one by one, also
// when every column is alike (the rows' own table keeps the first; the rows are then one row many times).
TEST(JoinedRows, columnsAlikeInEveryRowAreWrittenAsTheSameValuesBound) {
    auto& db = zitra::testing::testDatabase();
    const struct {
        int rows;
        std::vector<bool> alike;
        bool json;
    } cases[] = {{kMostBoundRows - 50, {false, true, false, true, false}, false},
                 {kMostBoundRows + 100, {false, true, false, true, false}, true},
                 {kMostBoundRows + 100, {true, true, true, true, true}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        createJoinedTables(db);
        std::vector<QVariantList> rows = joinedRowsOf(c.rows);
        for (QVariantList& row : rows)
            for (int column = 0; column < 5; ++column)
                if (c.alike[std::size_t(column)])
                    row[column] = rows.front()[column];
        // The reference: each key's row once.
        insertBoundOneByOne(db, c.alike.front() ? std::vector<QVariantList>{rows.front()} : rows);
        const int stored = c.alike.front() ? 1 : c.rows;

        const JoinedRows inserted(
            kJoinedColumns, kJoinedTypes, rows.size(),
            [&](std::size_t i, QVariantList& values) { values = rows[i]; }, c.alike);
        EXPECT_EQ(inserted.asJson(), c.json);
        const std::vector<JoinedRows::Part> parts =
            inserted.inserted({0, 1, 2, 3, 4, -1}, QStringLiteral("j"));
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_EQ(parts.front().sql.contains(QLatin1String("`j_alike`")), c.json);
        db.exec(QStringLiteral("INSERT IGNORE INTO joined_rows (K, D, V, DT, N, E) ") + parts.front().sql,
                parts.front().params);
        EXPECT_EQ(joinedRowCount(db, "joined_rows"), stored);
        EXPECT_EQ(rowsAsBound(db), stored);

        db.execStatic(QStringLiteral("UPDATE joined_rows SET D = -1, V = 'x', DT = '2000-01-01', N = 9"));
        const JoinedRows joined(
            kJoinedColumns, kJoinedTypes, rows.size(),
            [&](std::size_t i, QVariantList& values) { values = rows[i]; }, c.alike);
        for (const JoinedRows::Part& part : joined.tables(QStringLiteral("d")))
            db.exec(QStringLiteral("UPDATE ") + part.sql +
                        QStringLiteral(" STRAIGHT_JOIN joined_rows t ON t.K = d.K SET t.D = d.D, t.V = d.V, "
                                       "t.DT = d.DT, t.N = d.N"),
                    part.params);
        EXPECT_EQ(rowsAsBound(db), stored);
    }
}
