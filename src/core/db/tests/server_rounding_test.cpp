#include "db/server_rounding.h"

#include <gtest/gtest.h>

#include "testing/test_database.h"

namespace {

using zitra::db::roundedHere;

// `amounts` stored in a ledger's kind of column, and read back beside whether the server takes each as one
// to be rounded here (H) and its own rounding in ten-thousandths (R).
std::vector<QVariantMap> serverView(zitra::db::Database& db, const QString& fill,
                                    const QVariantList& params = {}) {
    db.execStatic(QStringLiteral("DROP TABLE IF EXISTS server_rounding"));
    db.execStatic(
        QStringLiteral("CREATE TABLE server_rounding (n INT AUTO_INCREMENT PRIMARY KEY, v DOUBLE)"));
    db.exec(QStringLiteral("INSERT INTO server_rounding (v) ") + fill, params);
    return db.rows(
        QStringLiteral("SELECT v AS V, ") + roundedHere(QStringLiteral("v")) +
        QStringLiteral(" AS H, CAST(ROUND(v * 10000) AS SIGNED) AS R FROM server_rounding ORDER BY n"));
}

// Ties at the fourth decimal, either sign, and amounts whose fraction cannot be trusted come back to be
// rounded here; amounts clear of a tie are the server's.
TEST(ServerRounding, tiesAndHugeAmountsAreRoundedHere) {
    auto& db = zitra::testing::testDatabase();
    const struct {
        double amount;
        bool here;
    } cases[] = {
        {0.00005, true},
        {0.00015, true},
        {1.00025, true},
        {-7.25005, true},
        {-0.00035, true},
        {-12.34565, true},
        {0.0000505, true},
        {0.0000495, true},
        {100000000.0, true},
        {-123456789.0, true},
        {900000000000.00005, true},
        {0.1, false},
        {2.5, false},
        {-3.00012, false},
        {0.0000485, false},
        {0.0000515, false},
        {99999999.1234, false},
        {0.0, false},
        {-0.0001, false},
        {7.12349, false},
    };
    QStringList values;
    QVariantList params;
    for (const auto& c : cases) {
        values << QStringLiteral("(?)");
        params << c.amount;
    }
    const auto rows = serverView(db, QStringLiteral("VALUES ") + values.join(QStringLiteral(", ")), params);
    ASSERT_EQ(rows.size(), std::size(cases));
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].value("H").toInt() == 1, cases[i].here) << cases[i].amount;
}

// Over a sweep of amounts in every position around the ten-thousandth, each one the server keeps rounds
// there as it does here: no amount whose rounding could differ is left to the server.
TEST(ServerRounding, whatTheServerKeepsItRoundsAsWeDo) {
    auto& db = zitra::testing::testDatabase();
    const auto rows =
        serverView(db, QStringLiteral("SELECT (CAST(seq AS SIGNED) - 5000) * 0.0000013 + (seq MOD "
                                      "7) * 123.4567 FROM seq_1_to_20000"));
    ASSERT_EQ(rows.size(), 20000u);
    int kept = 0;
    for (const auto& row : rows) {
        if (row.value("H").toInt() == 1)
            continue;
        ++kept;
        const double amount = row.value("V").toDouble();
        EXPECT_EQ(row.value("R").toLongLong(), zitra::money::Money::fromDouble(amount).units()) << amount;
    }
    EXPECT_GT(kept, 19000);
    EXPECT_LT(kept, 20000);
}

}  // namespace
