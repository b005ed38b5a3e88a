/*
 * Checks, repairs and optimises a database's tables and boils the server's answers down to one
 * result. runMaintenance() sends the statements in that order through runStep(), which turns the
 * answers into rows; failingTables() judges the rows of one step, and summarise() weighs the three
 * steps together. The check's verdict decides which tables are repaired, so the order matters.
 * Nothing is kept between calls.
 */
#include "tools/repair/table_maintenance.h"

#include <QSqlRecord>

#include "db/server_databases.h"

namespace zitra::repair {

namespace {

// The keys are the column names the server gives its answer. A column absent from a row reads as
// empty text, and a row with an empty type counts as a failure in failingTables().
std::vector<MaintenanceRow> runStep(db::Database& db, const QString& statement) {
    std::vector<MaintenanceRow> rows;
    for (const QVariantMap& row : db.rows(statement)) {
        rows.push_back({row.value(QStringLiteral("Table")).toString(),
                        row.value(QStringLiteral("Op")).toString(),
                        row.value(QStringLiteral("Msg_type")).toString(),
                        row.value(QStringLiteral("Msg_text")).toString()});
    }
    return rows;
}

// Names carry their database because the repair window's connection selects none: for "shop" with
// tables "a" and "b" the list is shop.a,shop.b, each part quoted. Callers pass at least one table,
// as an empty list would leave the statement without an object.
QString tableList(const QString& database, const QStringList& tables) {
    QStringList quoted;
    for (const QString& table : tables)
        quoted << db::quoteIdentifier(database) + QLatin1Char('.') + db::quoteIdentifier(table);
    return quoted.join(QLatin1Char(','));
}

// The four texts go into a single arg() call, so a "%1" inside a server message stays as it is
// instead of being taken for a placeholder.
QString line(const MaintenanceRow& row) {
    return QStringLiteral("%1  %2  %3: %4").arg(rowTable(row), row.operation, row.type, row.text);
}

void appendNew(QStringList& list, const QStringList& more) {
    for (const QString& item : more) {
        if (!list.contains(item))
            list << item;
    }
}

}  // namespace

// "shop.items" gives "items"; a name without a dot comes back whole.
QString rowTable(const MaintenanceRow& row) {
    const int dot = int(row.table.indexOf(QLatin1Char('.')));
    return dot < 0 ? row.table : row.table.mid(dot + 1);
}

bool isExpectedNote(const MaintenanceRow& row) {
    return row.operation.compare(QLatin1String("optimize"), Qt::CaseInsensitive) == 0 &&
           row.type.compare(QLatin1String("note"), Qt::CaseInsensitive) == 0 &&
           row.text.contains(QLatin1String("doing recreate + analyze instead"), Qt::CaseInsensitive);
}

// Rows are judged one by one, so a table answered with a warning and then a status of "OK" is
// still listed, once. A table with no row at all is not listed.
QStringList failingTables(const std::vector<MaintenanceRow>& rows) {
    QStringList failing;
    for (const MaintenanceRow& row : rows) {
        if (isExpectedNote(row))
            continue;
        // Aria and MyISAM answer an optimise with nothing to do so.
        const bool ok =
            row.type.compare(QLatin1String("status"), Qt::CaseInsensitive) == 0 &&
            (row.text.compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0 ||
             row.text.compare(QLatin1String("Table is already up to date"), Qt::CaseInsensitive) == 0);
        if (!ok && !failing.contains(rowTable(row)))
            failing << rowTable(row);
    }
    return failing;
}

MaintenanceResult summarise(const std::vector<MaintenanceRow>& check,
                            const std::vector<MaintenanceRow>& repair,
                            const std::vector<MaintenanceRow>& optimise, const QStringList& repaired) {
    MaintenanceResult result;
    for (const auto* rows : {&check, &repair, &optimise}) {
        for (const MaintenanceRow& row : *rows) {
            if (!isExpectedNote(row))
                result.lines << line(row);
        }
    }
    // `repaired` names the tables a repair was asked for, not those it mended; a repair that went
    // wrong is caught by its own rows below. Example: the check finds a and b bad and only a is
    // repaired, with OK, so b is listed; if the optimise then complains about a, the result is b,
    // a.
    for (const QString& table : failingTables(check)) {
        if (!repaired.contains(table))
            appendNew(result.failing, {table});
    }
    appendNew(result.failing, failingTables(repair));
    appendNew(result.failing, failingTables(optimise));
    return result;
}

MaintenanceResult runMaintenance(db::Database& db, const QString& database) {
    const QString name = db::findDatabase(db, database);
    // From here on the name found on the server is used, not the one passed in. The repair window
    // shows this error's message to the user.
    if (name.isEmpty())
        throw db::DbError(QStringLiteral("Veritabanı bulunamadı: %1").arg(database));
    const QStringList tables = db::databaseTables(db, name);
    if (tables.isEmpty()) {
        MaintenanceResult result;
        result.noTables = true;
        return result;
    }
    const std::vector<MaintenanceRow> check =
        runStep(db, QStringLiteral("CHECK TABLE %1 EXTENDED").arg(tableList(name, tables)));

    // InnoDB cannot repair; only the engines that can are asked to.
    QStringList repairable;
    const QStringList bad = failingTables(check);
    if (!bad.isEmpty()) {
        // The database name is a bound value here, not a quoted identifier, because it is compared
        // with a column's text.
        db::Query engines = db.exec(QStringLiteral("SELECT TABLE_NAME, ENGINE FROM information_schema.TABLES "
                                                   "WHERE TABLE_SCHEMA = ? AND TABLE_TYPE = 'BASE TABLE'"),
                                    {name});
        while (engines.next()) {
            const QString engine = engines.value(1).toString();
            const QString table = engines.value(0).toString();
            if ((engine.compare(QLatin1String("Aria"), Qt::CaseInsensitive) == 0 ||
                 engine.compare(QLatin1String("MyISAM"), Qt::CaseInsensitive) == 0) &&
                bad.contains(table, Qt::CaseInsensitive))
                repairable << table;
        }
    }
    // Stays empty when no bad table has a suitable engine; summarise() then leaves those tables
    // failing on the check's word alone.
    std::vector<MaintenanceRow> repair;
    if (!repairable.isEmpty())
        repair = runStep(db, QStringLiteral("REPAIR TABLE %1 EXTENDED").arg(tableList(name, repairable)));
    // Runs over all tables, the bad ones included, and after the repair, so its rows also show
    // whether a mended table holds up.
    const std::vector<MaintenanceRow> optimise =
        runStep(db, QStringLiteral("OPTIMIZE TABLE %1").arg(tableList(name, tables)));
    return summarise(check, repair, optimise, repairable);
}

}  // namespace zitra::repair
