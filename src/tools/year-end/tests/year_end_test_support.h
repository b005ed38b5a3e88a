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
#include "testing/template_database.h"
#include "testing/test_database.h"
#include "tools/year-end/carry_over.h"
#include "tools/year-end/year_end_names.h"

namespace zitra::year_end::test {

inline void dropYear(int year) {
    db::Database& db = testing::testDatabase();
    for (const QString& name : {newYearDatabaseName(year), untouchedCopyName(year),
                                db::loadingDatabaseName(newYearDatabaseName(year)),
                                db::loadingDatabaseName(untouchedCopyName(year))})
        if (!db::findDatabase(db, name).isEmpty())
            testing::dropDatabaseQuickly(testing::privateServer(), name.toLower());
}

// An empty new year with every table and the reference rows, copied from the test template (quicker than the
// year-end's own copy, for the carry-over tests).
inline YearDatabases makeEmptyYear(int year) {
    dropYear(year);
    db::Database& current = testing::testDatabase();
    testing::copyTemplateDatabase(testing::privateServer(), newYearDatabaseName(year));
    return YearDatabases{db::findDatabase(current, testing::testDatabaseName()),
                         db::findDatabase(current, newYearDatabaseName(year))};
}

// The new year's database with no tables, for a check that only asks whether it exists.
inline void makeYearWithoutTables(int year) {
    dropYear(year);
    schema::createDatabase(testing::testDatabase(), newYearDatabaseName(year));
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
