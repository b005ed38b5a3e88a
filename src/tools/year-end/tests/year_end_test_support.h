#pragma once

// The ending year is the test binary's own database; the new year's database is made beside it under a year
// no other test binary uses, and dropped by the fixture.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QStringList>
#include <QVariantMap>

#include "db/database.h"
#include "db/database_copy.h"
#include "db/server_databases.h"
#include "schema/schema_step.h"
#include "testing/test_database.h"
#include "tools/year-end/carry_over.h"
#include "tools/year-end/year_end_names.h"

namespace zitra::year_end::test {

inline void dropYear(int year) {
    db::Database& db = testing::testDatabase();
    for (const QString& name : {newYearDatabaseName(year), untouchedCopyName(year),
                                db::loadingDatabaseName(newYearDatabaseName(year)),
                                db::loadingDatabaseName(untouchedCopyName(year))})
        db::dropDatabaseIfExists(db, name.toLower());
}

// An empty new year with every table, made from the schema (quicker than a copy, for the carry-over tests).
inline YearDatabases makeEmptyYear(int year) {
    dropYear(year);
    db::Database& current = testing::testDatabase();
    schema::createDatabase(current, newYearDatabaseName(year));
    {
        db::ConnectionSettings settings = testing::privateServer();
        settings.database = newYearDatabaseName(year);
        db::Database next(settings, QStringLiteral("next-year-schema"));
        schema::applySchema(next);
    }
    return YearDatabases{db::findDatabase(current, testing::testDatabaseName()),
                         db::findDatabase(current, newYearDatabaseName(year))};
}

// INSERT of one row given as column -> value, into a table named with its database.
inline void insertRow(const QString& qualifiedTable, const QVariantMap& row) {
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        columns << db::quoteIdentifier(it.key());
        marks << QStringLiteral("?");
        values << it.value();
    }
    testing::testDatabase().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(qualifiedTable, columns.join(','), marks.join(',')),
                                 values);
}

inline void clear(const QString& qualifiedTable) {
    testing::testDatabase().execStatic(QStringLiteral("DELETE FROM %1").arg(qualifiedTable));
}

inline std::vector<QVariantMap> rows(const QString& sql, const QVariantList& params = {}) {
    return testing::testDatabase().rows(sql, params);
}

inline CarryOverRequest request(const QString& company, int year) {
    CarryOverRequest r;
    r.company = company;
    r.year = year;
    r.today = QDate(year, 12, 31);
    r.yearStart = QDate(year, 1, 1);
    return r;
}

}  // namespace zitra::year_end::test
