#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "db/database.h"
#include "db/unanswered_save.h"

namespace zitra::accounts {

// Payment and collection plans: dated amounts to collect from accounts (BORC) or to pay them (ALACAK). A plan
// posts nothing; the reminders read its lines due on a day and not yet marked "EVET".
inline constexpr double kPlanType = 24;

struct PlanActor {
    QString company;
    QString companyName;
    QString userCode;
    QDate workDate;  // the date of a new plan and of a plan saved without one
};

struct PaymentPlan {
    QVariantMap header;
    std::vector<QVariantMap> lines;
    // Accounts accepted for a line while the plan is open (code and name as the card gave them); a line's
    // pair must be one of them to be saved.
    std::vector<std::pair<double, QString>> validated;
    // Line numbers this editor loaded or saved: a stored number it does not know is another editor's line.
    std::set<double> knownLines;
    // This editor's last save, whose commit went unanswered: the next save and the close read the header back
    // for its mark before anything else.
    std::optional<db::UnansweredSave> unanswered;
};

struct PlanOutcome {
    enum class Kind { Done, Refused, Failed };
    Kind kind = Kind::Done;
    QString message;
    QString field;  // header or line column to put the focus on
    int line = -1;  // index of the refused line
    // The save's commit went and its answer did not come: the plan may be stored or not.
    bool commitInDoubt = false;

    bool done() const { return kind == Kind::Done; }
    static PlanOutcome ok() { return {}; }
    static PlanOutcome refused(const QString& message, const QString& field = {}, int line = -1) {
        return {Kind::Refused, message, field, line};
    }
    static PlanOutcome failed(const QString& message) { return {Kind::Failed, message, {}, -1}; }
    // A database failure, told with its own text.
    static PlanOutcome failedOn(const db::DbError& error);
    // Another window changed or deleted the document since this one loaded it: nothing was written.
    static PlanOutcome staleWindow();
};

const QStringList& planHeaderColumns();
const QStringList& planLineColumns();

// A new plan: its header stored at once with the next free FISNO and MAKBUZNO of the company's plans (a
// number another user took moves on), currency "USD" at rate 1.
PaymentPlan startPlan(db::Database& db, const PlanActor& actor);
// The stored plan and its lines; nothing when there is no such plan.
std::optional<PaymentPlan> loadPlan(db::Database& db, const QString& company, double fisno);

// Appends an empty line numbered after the plan's highest line, stored or on screen (a new plan from 1).
QVariantMap& appendPlanLine(db::Database& db, PaymentPlan& plan);

// The card values a plan line takes from its account, or nothing when the code has no card.
std::optional<QVariantMap> planAccount(db::Database& db, const QString& company, double code);
// Puts the card's name, groups, type and head office on the line and accepts the pair; refuses ("Seçilen
// Döviz Cinsiyle Carinin Döviz Cinsi Aynı Değil!") an account kept in another currency than the plan's, and
// then clears the line's account.
PlanOutcome takePlanAccount(PaymentPlan& plan, int index, const QVariantMap& card);

// The checks of Enter at the end of a line: an amount, a due date, and only one of the two amounts.
PlanOutcome checkPlanLine(const QVariantMap& line);
// True when another plan of the company carries the receipt number.
bool planNumberTaken(db::Database& db, const QString& company, double number, double fisno);
QString planNumberTakenMessage(double number);

// Checks every line, then writes the lines and the header in one transaction; a refused line writes
// nothing. Lines without an account are dropped. On success the plan holds the saved copies. A plan another
// window changed or deleted since this editor loaded it is refused (PlanOutcome::staleWindow). A plan whose
// last save went unanswered (PaymentPlan::unanswered) is looked up first: found stored and unchanged since,
// nothing is written and the outcome is done with db::savedAlreadyMessage() to tell; found and changed
// since, the changes are saved as those of a stored plan, and the message comes with that save's success. A
// save whose commit goes unanswered leaves itself there.
PlanOutcome savePlan(db::Database& db, const PlanActor& actor, PaymentPlan& plan);
// The plan whose last save went unanswered, looked up by the mark that save wrote: found, the plan stands as
// stored by it (db::standAsStored). The save is forgotten once read, found or not; a failed read throws
// db::DbError and keeps it.
db::Unanswered settleUnansweredPlan(db::Database& db, PaymentPlan& plan);
// Deletes the plan's lines and header in one transaction, unless another window changed it since.
PlanOutcome deletePlan(db::Database& db, const QString& company, PaymentPlan& plan);
// Deletes one line at once, stored or not; a stored one only while the plan is unchanged since this editor
// loaded it, and its header's change counter moves with it.
PlanOutcome deletePlanLine(db::Database& db, const QString& company, PaymentPlan& plan, int index);
// Removes the plan's header when none of its lines is stored (a plan opened and left without saving).
void releasePlan(db::Database& db, const QString& company, double fisno);

// The line's amount (whichever of BORC and ALACAK is not 0) or account differs from what was last saved.
bool planLineChanged(const QVariantMap& line);

// "Ödendimi " of the plan list: "EVET" or "HAYIR" written on the stored line at once; any other value writes
// nothing and answers false.
inline const QStringList& paidChoices() {
    static const QStringList choices{QStringLiteral("HAYIR"), QStringLiteral("EVET")};
    return choices;
}
bool markPlanLinePaid(db::Database& db, const QString& company, const QVariantMap& line,
                      const QString& value);

}  // namespace zitra::accounts
