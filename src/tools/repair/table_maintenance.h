#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "db/database.h"

namespace zitra::repair {

// One row the server answers a CHECK, REPAIR or OPTIMIZE TABLE with.
struct MaintenanceRow {
    QString table;      // "database.table" as the server writes it
    QString operation;  // check, repair, optimize
    QString type;       // status, note, info, warning, error
    QString text;

    bool operator==(const MaintenanceRow&) const = default;
};

// The answer of a maintenance run: every row worth reading, one line each, and the tables not left OK.
struct MaintenanceResult {
    QStringList lines;
    QStringList failing;
    bool noTables = false;  // nothing was run
    bool ok() const { return !noTables && failing.isEmpty(); }
};

// The table a row speaks of, without its database.
QString rowTable(const MaintenanceRow& row);

// InnoDB answers every OPTIMIZE with a note that it recreates and analyses the table instead; it is no
// finding.
bool isExpectedNote(const MaintenanceRow& row);

// The tables the rows of one statement do not leave OK: anything but a status of "OK" (or "Table is already
// up to date") — an error, a warning, a corrupt or crashed table — except the note above. In the order they
// first appear.
QStringList failingTables(const std::vector<MaintenanceRow>& rows);

// Reads the three steps together: a table the check found bad counts as mended when it was repaired and the
// repair left it OK; every table must then come out of the optimise OK as well. The lines are every row of
// the three steps but the expected note.
MaintenanceResult summarise(const std::vector<MaintenanceRow>& check,
                            const std::vector<MaintenanceRow>& repair,
                            const std::vector<MaintenanceRow>& optimise, const QStringList& repaired);

// Checks (EXTENDED) every base table of `database`, repairs the bad ones whose engine can repair (Aria,
// MyISAM), and optimises every table, each step one statement over all the tables, names quoted. A database
// without tables runs nothing. DbError when a statement fails.
MaintenanceResult runMaintenance(db::Database& db, const QString& database);

}  // namespace zitra::repair
