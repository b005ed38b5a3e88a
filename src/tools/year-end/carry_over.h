#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "db/database.h"

namespace zitra::year_end {

// What one press of a carry-over button works with.
struct CarryOverRequest {
    QString company;  // SIRKOD of the chosen company
    int year = 0;     // the year at the press: names the new database and the slips
    QDate today;      // fixed when the window was shown
    QDate yearStart;  // 1 January of that day's year
};

// Both databases of a step, each as the server spells it and matched against the server's own list, so no
// name from the settings file reaches a statement unchecked.
struct YearDatabases {
    QString current;
    QString next;
    // `table` of the database, quoted for joining into a statement.
    QString currentTable(const QString& table) const;
    QString nextTable(const QString& table) const;
};

// How a step shows where it is: the phase text under the buttons and the gauge.
struct StepProgress {
    std::function<void(const QString& phase)> phase = [](const QString&) {};
    std::function<void(int percent)> percent = [](int) {};
};

// The outcome the window shows: warnings gathered during the step first, then the closing message. A refused
// step wrote nothing.
struct StepResult {
    QString message;
    QStringList warnings;
    bool refused = false;
};

QString yearSlipDescription(int year);

// The new-year check every carry-over starts with: the new database must exist and must not be the one the
// settings name (the carry-over would read from itself). Gives the refusal to show, or the databases.
struct NewYearCheck {
    enum class Outcome { Ready, NoNewDatabase, Refused };
    Outcome outcome = Outcome::Refused;
    std::optional<YearDatabases> databases;
    QString refusal;
};
NewYearCheck checkNewYear(db::Database& server, const QString& settingsDatabase, int year);

// Runs `work` in one transaction that reads the ending year's committed rows without locking them, so users
// still saving documents there are not held up.
void inCarryOverTransaction(db::Database& db, const std::function<void()>& work);

// The gauge position of item `done` of `count`.
int gaugePercent(qsizetype done, qsizetype count);

}  // namespace zitra::year_end
