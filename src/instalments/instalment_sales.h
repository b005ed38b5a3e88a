#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "accounts/payment_plans.h"
#include "db/database.h"
#include "db/unanswered_save.h"
#include "instalments/instalment_plan.h"

namespace zitra::instalments {

// A sale on credit: header (kredistkfis), instalment plan (kredistkdet) and goods to deliver (teslimat). It
// posts nothing to the ledger, cash or stock; the statements read these tables.

using accounts::PlanOutcome;

struct SaleActor {
    QString company;
    QString userCode;
    QString userName;
    QDate workDate;
};

// A save of a sale whose commit went unanswered: the change counter it wrote into the header (db::saveMark),
// the sale as the save began (what the user changes after it is told from it) and as the save stored it,
// and the numbers it stored the plan and delivery rows under, each by the number the row had on the screen.
struct UnansweredSale {
    qlonglong mark = 0;
    QVariantMap headerBegan;
    std::vector<QVariantMap> planBegan;
    std::vector<QVariantMap> deliveriesBegan;
    bool planReplacedBefore = false;
    QVariantMap headerWritten;
    std::vector<QVariantMap> planWritten;
    std::vector<QVariantMap> deliveriesWritten;
    std::map<double, double> planNumbers;
    std::map<double, double> deliveryNumbers;
};

struct InstalmentSale {
    QVariantMap header;
    std::vector<QVariantMap> plan;
    std::vector<QVariantMap> deliveries;
    // Line numbers of the plan rows and delivery rows on screen that are the stored rows of the same number
    // (loaded or saved here); any other row on screen is new.
    std::set<double> storedPlanRows;
    std::set<double> storedDeliveries;
    // Stored plan rows taken off the screen (a regenerated plan, a deleted row): deleted by the next save.
    std::set<double> droppedPlanRows;
    bool planReplaced = false;  // the dropped rows left with a new plan, not one by one
    // The header this window reserved and has not saved: the only thing closing the window removes.
    bool reservedHere = false;
    // This window's last save, whose commit went unanswered: the next save and the close read the header back
    // for its mark before anything else.
    std::optional<UnansweredSale> unanswered;
};

const QStringList& saleHeaderColumns();
const QStringList& planRowColumns();
const QStringList& deliveryColumns();

inline const QString& dueStatus() {
    static const QString text = QStringLiteral("ÖDENECEK");
    return text;
}
inline const QString& collectedStatus() {
    static const QString text = QStringLiteral("TAHSİL EDİLDİ");
    return text;
}

// What "Taksitlendir" of a sales invoice hands over.
struct InvoiceFigures {
    double printedNumber = 0;   // FATNO
    double internalNumber = 0;  // FATSNO
    QDate date;
    double account = 0;
    QString accountName;
    QString userCode;
    double total = 0;
};

// A new sale: its header stored at once under the next free number of the company's sales.
InstalmentSale startSale(db::Database& db, const SaleActor& actor);
// The reserved sale takes an invoice's figures: amount and balance its total, its numbers, date and account.
void takeInvoice(InstalmentSale& sale, const InvoiceFigures& invoice);
// The stored sale with its plan and deliveries; nothing when the number is not stored.
std::optional<InstalmentSale> loadSale(db::Database& db, const QString& company, double fisno);

// The customer's card as the sale reads it (FIRKOD, FIRMAADI, ADRES1, VADESURESI, FAIZORANI), or nothing.
std::optional<QVariantMap> saleAccount(db::Database& db, const QString& company, double code);
// Puts the account on the header and, for a sale never saved, writes the header at once, so the reserved
// row names its customer.
void takeAccount(db::Database& db, InstalmentSale& sale, const QVariantMap& account);

// BAKIYE := FATURATUTARI - PESINAT.
void recomputeBalance(InstalmentSale& sale);

// Replaces the plan in memory by `countText` instalments of the balance; the stored rows of the old plan go
// at the next save. Refused when the count is no whole number of at least 1 or a row is collected.
PlanOutcome generatePlan(InstalmentSale& sale, const QString& countText, int termDays, const QDate& start,
                         const QString& userCode);
// The grids' warning when the plan does not add up to the balance (empty when it does).
QString planTotalWarning(const InstalmentSale& sale);

// An empty row at the end of the plan or the deliveries, numbered one above the highest stored or shown.
QVariantMap& appendPlanRow(db::Database& db, InstalmentSale& sale);
QVariantMap& appendDelivery(db::Database& db, InstalmentSale& sale);

// Checks the header, then in one transaction writes the plan (collected figures of stored rows taken from
// the rows locked there), the deliveries and the header with ODM 1. On success the sale holds what was
// stored. A sale another window changed or deleted since this one loaded or reserved it is refused
// (PlanOutcome::staleWindow). A sale whose last save went unanswered (InstalmentSale::unanswered) is looked
// up first: found stored and unchanged since, nothing is written and the outcome is done with
// db::savedAlreadyMessage() to tell; found and changed since, the changes are saved as those of a stored
// sale, and the message comes with that save's success. A save whose commit goes unanswered leaves itself
// there.
PlanOutcome saveSale(db::Database& db, const SaleActor& actor, InstalmentSale& sale);
// The sale whose last save went unanswered, looked up by the mark that save wrote. Found, the sale stands as
// stored by it: as that save left it when nothing was changed since, else under its change counter with the
// rows it stored known as stored (a row added since is new, one taken off since goes with the next save)
// and the changes on top. The save is forgotten once read, found or not; a failed read throws db::DbError and
// keeps it.
db::Unanswered settleUnansweredSale(db::Database& db, InstalmentSale& sale);
// Deletes the sale with its plan and deliveries in one transaction, leaving a `cop` row; refused when a
// stored plan row has a collection, or when another window changed the sale since this one loaded it.
PlanOutcome deleteSale(db::Database& db, const SaleActor& actor, InstalmentSale& sale, const QDateTime& now);
// Takes a plan row off the screen; a stored one is deleted by the next save. A collected row is refused.
PlanOutcome deletePlanRow(InstalmentSale& sale, int index);
// Closing the window: removes the header only when this window reserved it and never saved it.
void closeSale(db::Database& db, const InstalmentSale& sale);

}  // namespace zitra::instalments
