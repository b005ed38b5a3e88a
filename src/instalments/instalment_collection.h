#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "accounts/payment_plans.h"
#include "db/database.h"

namespace zitra::instalments {

// Collections against a customer's instalments (plan rows of bank code below 1): each settled part is one
// `tahsilatdetay` line of type 20, the plan row keeps its collected total, open amount and status. Every
// command runs in one transaction over the customer's plan rows locked there.

using accounts::PlanOutcome;

struct InstalmentKey {
    double fistur = 0;
    double fisno = 0;
    double sira = 0;
};
InstalmentKey keyOf(const QVariantMap& planRow);

// The customer code as typed: digits only, above 0; nothing for anything else.
std::optional<double> customerCode(const QString& typed);

// Whether and how overdue instalments are charged: FAIZORANI per cent of the unpaid base per 30 days.
struct LateCharge {
    bool apply = true;
    double rate = 0;
    QDate today;
};
// Recomputes the late charge and KALAN of every open instalment of the customer in one statement.
void refreshLateCharges(db::Database& db, const QString& company, double account, const LateCharge& charge);

struct CollectionEntry {
    QString company;
    std::optional<double> account;
    std::optional<InstalmentKey> instalment;  // the current instalment of the month's list
    QDate date;                               // the lines' FISTAR
    double amount = 0;
    double cashBox = 0;
    QString note;
    QString collectedText;  // what TAHSILTARIHI takes
};

struct CollectionResult {
    PlanOutcome outcome;
    int lines = 0;
};

// Settles the instalment, an excess the customer's other open instalments in due-date order.
CollectionResult collectInstalments(db::Database& db, const CollectionEntry& entry);
// Deletes one collection line of the instalment (its SIRAARTAN) and takes it off the instalment.
PlanOutcome deleteCollection(db::Database& db, const QString& company, double account,
                             const std::optional<InstalmentKey>& instalment, double runningNumber);
// Deletes every collection line of the instalment, reopens it and recomputes the customer's late charges.
PlanOutcome deleteAllCollections(db::Database& db, const QString& company, double account,
                                 const std::optional<InstalmentKey>& instalment, const LateCharge& charge);

// The collection lines of an instalment, by date.
std::vector<QVariantMap> collectionLines(db::Database& db, const QString& company, double account,
                                         const InstalmentKey& instalment);
// The sum of KALAN over the customer's instalments of bank code below 1 ("Kalan  Bakiye").
double remainingBalance(db::Database& db, const QString& company, double account);

}  // namespace zitra::instalments
