#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "documents/family/tests/proven_whole.h"
#include "testing/test_database.h"

namespace zitra::planning::test {

inline const QString kCompany = QString::fromLatin1(zitra::testing::kCompany);

inline db::Database& db() {
    return zitra::testing::testDatabase();
}

inline void exec(const QString& sql, const QVariantList& params = {}) {
    db().exec(sql, params);
}

inline double scalar(const QString& sql, const QVariantList& params = {}) {
    return db().scalar(sql, params).toDouble();
}

inline void insertStockCard(const QString& code, const QString& name, double average = 0, double purchase = 0,
                            double lastSale = 0) {
    exec(QStringLiteral(
             "INSERT INTO stok (SIRKOD, KODU, ADI, ORTALISFIYATI, ALISFIYAT, SONSATISFIYATI, DONEM, "
             "DONEMKODU) VALUES (?, ?, ?, ?, ?, ?, 1, 1)"),
         {kCompany, code, name, average, purchase, lastSale});
}

// Counts the statements of `command` on a fresh `prepare`d state, then fails each in turn: the command
// reports the failure and the tables stay as they were. `command` returns whether it went through and whether
// it reported a failure.
template <class Prepare, class Command>
void expectWholeOrNothing(const char* name, const QStringList& tables, const Prepare& prepare,
                          const Command& command) {
    int statements = 0;
    for (int run = 0; run < 2; ++run) {
        auto state = prepare();
        db().failStatementAt(0);
        ASSERT_TRUE(command(state).done()) << name;
        statements = db().statementCount();
    }
    ASSERT_GT(statements, 2) << name;
    for (int failing = 1; failing <= statements; ++failing) {
        auto state = prepare();
        const QStringList before = documents::test::tableSnapshot(tables);
        db().failStatementAt(failing);
        const auto outcome = command(state);
        db().failStatementAt(0);
        EXPECT_TRUE(outcome.failed) << name << " statement " << failing;
        EXPECT_EQ(documents::test::tableSnapshot(tables), before) << name << " statement " << failing;
    }
}

}  // namespace zitra::planning::test
