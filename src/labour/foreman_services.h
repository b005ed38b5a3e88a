#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

#include "db/database.h"

namespace zitra::labour {

inline constexpr const char* kForemanServiceClass = "Tcavusservis";

// The number proposed for the next service of the company ("1" for none).
double proposedServiceNumber(db::Database& db, const QString& company);

// Who writes: the login's company, user code and name.
struct ServiceWriter {
    QString company;
    QString userCode;
    QString userName;
};

// A service as its window holds it: the columns of `cavusservis` by name. `stored` when it was taken from
// the list of stored services (a double click), with the change counter it was read with.
struct ServiceEntry {
    QVariantMap row;
    bool stored = false;
    QVariant changeCounter;
};

struct ServiceRefusal {
    QString message;
    QString focusColumn;
};

// Saves the service and its "403" credit to the foreman in one transaction: a stored one over its row, a
// new one under its proposed number or the next free one. Every "403" row of the service's number goes and
// one is written for the service's foreman, unapproved. Returns the refusal, or none with `entry.row`'s
// FISNO set to the number written. A stored service changed by another window since throws db::StaleWindow.
std::optional<ServiceRefusal> saveForemanService(db::Database& db, const ServiceWriter& who,
                                                 ServiceEntry& entry);

// Deletes the stored service and every "403" row of its number in one transaction (db::StaleWindow when
// another window changed it since).
void deleteForemanService(db::Database& db, const QString& company, double number,
                          const QVariant& changeCounter);

}  // namespace zitra::labour
