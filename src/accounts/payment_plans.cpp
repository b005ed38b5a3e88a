/*
 * Keeps payment plans in two tables, a header in odemeplaniana and its lines in odemeplanidetay,
 * and moves them between the database and the PaymentPlan an editor holds. A plan starts with a
 * reserved header or is loaded, is changed in memory, and is then saved, deleted or released.
 * Writes from the editor first lock the header and compare its change counter with the one in
 * memory, so a window that has fallen behind is refused. The plan also remembers which line
 * numbers it knows to be its own, which account code and name pairs were checked, and a save whose
 * commit got no answer. That last one is settled before the next save writes anything.
 */
#include "accounts/payment_plans.h"

#include <QHash>
#include <algorithm>
#include <utility>

#include "db/change_counter.h"
#include "db/commit_in_doubt.h"
#include "db/header_reservation.h"
#include "db/transaction.h"
#include "format/number_text.h"
#include "money/rounding.h"
#include "receipt_slip/receipt_postings.h"
#include "receipt_slip/slip_text.h"

namespace zitra::accounts {

namespace {

using receipt_slip::s;

// What the editor writes of a line: everything but the paid marker, which only the list sets, so a plan
// saved from an editor opened before the line was marked keeps the mark.
QStringList editorLineColumns() {
    // The list is copied before BELGENO is taken out, so the shared static list in
    // planLineColumns() stays whole.
    QStringList columns = planLineColumns();
    columns.removeAll(QStringLiteral("BELGENO"));
    return columns;
}

double amount(const QVariant& value) {
    return money::roundHalfAwayFromZero(value.toDouble(), 2);
}

// The line's one amount: what it collects or what it pays.
double lineAmount(const QVariantMap& line) {
    // With BORC 0 and ALACAK 125.50 the result is 125.50. When both are filled BORC wins, but the
    // save refuses a line with two positive amounts before this is used to write it.
    const double debit = amount(line.value(s("BORC")));
    return debit != 0 ? debit : amount(line.value(s("ALACAK")));
}

// Code and name must match one recorded pair exactly. A name edited by hand after the account was
// chosen no longer matches, even though the code is still right.
bool isValidated(const PaymentPlan& plan, double code, const QString& name) {
    return std::any_of(plan.validated.begin(), plan.validated.end(),
                       [&](const auto& pair) { return pair.first == code && pair.second == name; });
}

void validate(PaymentPlan& plan, double code, const QString& name) {
    if (!isValidated(plan, code, name))
        plan.validated.emplace_back(code, name);
}

// With lock set the rows stay locked until the surrounding transaction ends, so that form belongs
// inside one. Loading a plan reads without locks.
std::vector<QVariantMap> storedLines(db::Database& db, const QString& company, double fisno, bool lock) {
    return db.rows(
        QStringLiteral("SELECT * FROM odemeplanidetay WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? "
                       "ORDER BY SIRA") +
            (lock ? QStringLiteral(" FOR UPDATE") : QString()),
        {company, kPlanType, fisno});
}

void deleteStoredLine(db::Database& db, const QString& company, double fisno, double sira) {
    db.exec(QStringLiteral(
                "DELETE FROM odemeplanidetay WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND SIRA = ?"),
            {company, kPlanType, fisno, sira});
}

PlanOutcome failure(const db::DbError& error) {
    return PlanOutcome::failedOn(error);
}

// The checks of a line at save, in the order the user meets them.
std::optional<PlanOutcome> refusedLine(const PaymentPlan& plan, const QVariantMap& line, int index) {
    // The amounts are rounded here as well, so the tests see the same figures that are stored. The
    // index is the line's place in plan.lines, not in the shorter list of lines to be written, so
    // the caller can point at the right row.
    const double debit = amount(line.value(s("BORC")));
    const double credit = amount(line.value(s("ALACAK")));
    if (line.value(s("FIRADI")).toString().trimmed().isEmpty())
        return PlanOutcome::refused(s("Cari Ünvanı Boş geçemezsiniz!"), s("FIRADI"), index);
    if (debit > 0 && credit > 0)
        return PlanOutcome::refused(s(" Yanlızca bir değer girmelisiniz"), s("ALACAK"), index);
    if (!line.value(s("VADETARIHI")).toDate().isValid())
        return PlanOutcome::refused(s("Vade Tarihini Boş Geçemezsiniz!"), s("VADETARIHI"), index);
    if (!isValidated(plan, line.value(s("FIRKOD")).toDouble(), line.value(s("FIRADI")).toString()))
        return PlanOutcome::refused(s("Belirtilen Cari Kodu, Cari Ünvanı ile uyuşmuyor!"), s("FIRKOD"),
                                    index);
    if (debit == 0 && credit == 0)
        return PlanOutcome::refused(s("Borç yada Alacak Boş geçilemez!"), s("ALACAK"), index);
    return std::nullopt;
}

}  // namespace

// The list is built once and handed out by reference. savePlanOnce writes the header by these
// names and adds the change counter column itself.
const QStringList& planHeaderColumns() {
    static const QStringList columns =
        QString::fromLatin1(
            "SIRKOD FISTUR FISNO MAKBUZNO FISTAR USER SATICINO SATICIADI ACIKLAMA TUTAR KASAKODU "
            "SIRKETADI DOVIZTURU DOVIZKUR Yaziile DOVIZTUTAR")
            .split(QLatin1Char(' '));
    return columns;
}

// The text is split at single spaces, so each literal except the last must end in one. Without it
// two names would run together, as in VADETARIHIKAYIT, and neither column would be found.
const QStringList& planLineColumns() {
    static const QStringList columns =
        QString::fromLatin1(
            "SIRKOD FISTUR FISNO MAKBUZNO SIRA FISTAR SIRKETADI FIRKOD FIRADI TUTAR BORC ALACAK VADETARIHI "
            "KAYIT "
            "FIRMAGRUPKODU FIRMAOZELKODU ACIKLAMA SATICIKODU SATICIADI BELGENO USER HESAPTURU KASAKODU "
            "KASAADI "
            "DOVIZTURU DOVIZTUTAR TLTEMP DOVTEMP FIRMAALTGRUPKODU FIRKODTEMP FIRADITEMP MERKEZHESAP "
            "FIRMAALTGRUPKODU1 yaziile FIRMAALTGRUPKODU2")
            .split(QLatin1Char(' '));
    return columns;
}

// The header row is reserved in the database at once, with FISNO and MAKBUZNO filled in by the
// reservation, so the plan has its key before the first save. If the editor is left without lines,
// releasePlan takes this row away again.
PaymentPlan startPlan(db::Database& db, const PlanActor& actor) {
    const QVariantMap row{{s("FISTAR"), actor.workDate}, {s("USER"), actor.userCode}, {s("SATICINO"), 1},
                          {s("DOVIZTURU"), s("USD")},    {s("DOVIZKUR"), 1},          {s("TUTAR"), 0},
                          {s("DOVIZTUTAR"), 0}};
    const db::HeaderReservation reservation{s("odemeplaniana"),
                                            {{s("SIRKOD"), actor.company}, {s("FISTUR"), kPlanType}},
                                            {s("FISNO"), s("MAKBUZNO")}};
    PaymentPlan plan;
    plan.header = db::reserveHeader(db, reservation, row);
    return plan;
}

// Returns nothing when the plan does not exist. The result is ready for saving: its lines are
// recorded as known and their stored accounts count as checked, so an untouched line passes the
// account test.
std::optional<PaymentPlan> loadPlan(db::Database& db, const QString& company, double fisno) {
    const auto headers =
        db.rows(QStringLiteral("SELECT * FROM odemeplaniana WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
                {company, kPlanType, fisno});
    if (headers.empty())
        return std::nullopt;
    PaymentPlan plan;
    plan.header = headers.front();
    plan.lines = storedLines(db, company, fisno, false);
    for (const QVariantMap& line : plan.lines) {
        plan.knownLines.insert(line.value(s("SIRA")).toDouble());
        validate(plan, line.value(s("FIRKOD")).toDouble(), line.value(s("FIRADI")).toString());
    }
    return plan;
}

// Adds a blank line numbered one above the highest number seen anywhere. The line is not entered
// in knownLines until it is saved. The returned reference points into plan.lines and is valid
// until that vector next grows or loses a line.
QVariantMap& appendPlanLine(db::Database& db, PaymentPlan& plan) {
    double highest = 0;
    for (const QVariantMap& line : plan.lines) highest = std::max(highest, line.value(s("SIRA")).toDouble());
    for (double known : plan.knownLines) highest = std::max(highest, known);
    // The database is asked as well because another editor may have stored lines since this plan
    // was loaded. With 1 and 2 on screen, 3 known and 5 stored, the new line gets 6. A plan
    // without stored lines gives a null MAX, which reads as 0, so its first line gets 1.
    const QVariant stored = db.scalar(
        QStringLiteral("SELECT MAX(SIRA) FROM odemeplanidetay WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
        {plan.header.value(s("SIRKOD")), kPlanType, plan.header.value(s("FISNO"))});
    highest = std::max(highest, stored.toDouble());
    const QVariantMap& h = plan.header;
    // The saved copies start at 0 like the amounts and the account, so planLineChanged reports a
    // fresh line as unchanged until something is entered.
    plan.lines.push_back({{s("SIRA"), highest + 1},
                          {s("FISTAR"), h.value(s("FISTAR"))},
                          {s("MAKBUZNO"), h.value(s("MAKBUZNO"))},
                          {s("FISNO"), h.value(s("FISNO"))},
                          {s("KASAKODU"), h.value(s("KASAKODU")).toDouble()},
                          {s("SATICIKODU"), h.value(s("SATICINO")).toDouble()},
                          {s("DOVIZTURU"), h.value(s("DOVIZTURU"))},
                          {s("FIRKOD"), 0},
                          {s("BORC"), 0},
                          {s("ALACAK"), 0},
                          {s("TUTAR"), 0},
                          {s("DOVIZTUTAR"), 0},
                          {s("TLTEMP"), 0},
                          {s("DOVTEMP"), 0},
                          {s("FIRKODTEMP"), 0}});
    return plan.lines.back();
}

// Reads the account card that takePlanAccount copies from, under the same column names. An unknown
// code gives no value.
std::optional<QVariantMap> planAccount(db::Database& db, const QString& company, double code) {
    const auto rows =
        db.rows(QStringLiteral(
                    "SELECT FIRKOD, FIRMAADI, FGRUP, FIRMAALTGRUP, FIRMAALTGRUP1, FIRMAALTGRUP2, HESAPTURU, "
                    "MERKEZHESAP, DOVIZCINSI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                {company, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// Puts a chosen account card on a line, along with the groups and account type that are stored
// with it. The index must be a valid line, since at() throws otherwise.
PlanOutcome takePlanAccount(PaymentPlan& plan, int index, const QVariantMap& card) {
    QVariantMap& line = plan.lines.at(static_cast<std::size_t>(index));
    const QString currency = plan.header.value(s("DOVIZTURU")).toString();
    // A card in another currency than the plan clears the code and name already on the line. The
    // line then has account 0, and a save leaves it out unless another account is chosen.
    if (card.value(s("DOVIZCINSI")).toString().trimmed() != currency.trimmed()) {
        line.insert(s("FIRKOD"), 0);
        line.insert(s("FIRADI"), QString());
        return PlanOutcome::refused(s("Seçilen Döviz Cinsiyle Carinin Döviz Cinsi Aynı Değil!"), s("FIRKOD"),
                                    index);
    }
    const double code = card.value(s("FIRKOD")).toDouble();
    // The name is cut to 40 characters before it goes both to the line and to the checked pairs.
    // Cutting it in just one place would make the exact comparison at save fail for long names.
    const QString name = card.value(s("FIRMAADI")).toString().left(40);
    line.insert(s("FIRKOD"), code);
    line.insert(s("FIRADI"), name);
    line.insert(s("FIRMAGRUPKODU"), card.value(s("FGRUP")).toDouble());
    line.insert(s("FIRMAALTGRUPKODU"), card.value(s("FIRMAALTGRUP")).toDouble());
    line.insert(s("FIRMAALTGRUPKODU1"), card.value(s("FIRMAALTGRUP1")).toDouble());
    line.insert(s("FIRMAALTGRUPKODU2"), card.value(s("FIRMAALTGRUP2")).toDouble());
    line.insert(s("HESAPTURU"), card.value(s("HESAPTURU")).toDouble());
    line.insert(s("MERKEZHESAP"), card.value(s("MERKEZHESAP")).toDouble());
    line.insert(s("KASAKODU"), plan.header.value(s("KASAKODU")).toDouble());
    line.insert(s("SATICIKODU"), plan.header.value(s("SATICINO")).toDouble());
    line.insert(s("DOVIZTURU"), currency);
    validate(plan, code, name);
    return PlanOutcome::ok();
}

// Checks a single line without the plan, so it covers the amounts and the due date but not the
// account. The rounding is the same as at save, so 0.004 is refused here as no amount.
PlanOutcome checkPlanLine(const QVariantMap& line) {
    const double debit = amount(line.value(s("BORC")));
    const double credit = amount(line.value(s("ALACAK")));
    if (debit == 0 && credit == 0)
        return PlanOutcome::refused(s("Tutar Girmediniz!!!!"), s("ALACAK"));
    if (!line.value(s("VADETARIHI")).toDate().isValid())
        return PlanOutcome::refused(s("Vade Tarihi Girmediniz!!!!"), s("VADETARIHI"));
    if (debit > 0 && credit > 0)
        return PlanOutcome::refused(s(" Yanlızca bir değer girmelisiniz"), s("ALACAK"));
    return PlanOutcome::ok();
}

// The plan's own FISNO is left out of the search, otherwise saving a plan again under its own
// number would be refused. A null scalar means no other plan has the number.
bool planNumberTaken(db::Database& db, const QString& company, double number, double fisno) {
    return !db.scalar(QStringLiteral("SELECT 1 FROM odemeplaniana WHERE SIRKOD = ? AND FISTUR = ? AND "
                                     "MAKBUZNO = ? AND FISNO <> ? LIMIT 1"),
                      {company, kPlanType, number, fisno})
                .isNull();
}

QString planNumberTakenMessage(double number) {
    return format::formatGeneral(number) + s("    Nolu Belge Daha Önce Kullanılmıştır");
}

namespace {

const QString& counterColumn() {
    static const QString column = QString::fromLatin1(db::kChangeCounterColumn);
    return column;
}

QVariantMap planKey(const QString& company, double fisno) {
    return {{s("SIRKOD"), company}, {s("FISTUR"), kPlanType}, {s("FISNO"), fisno}};
}

// A refusal met under the locks: thrown to roll the transaction back.
struct PlanRefusal {
    PlanOutcome outcome;
};

// The plan's header locked for a write of this editor: refused when another window changed or deleted it
// since this editor loaded or reserved it.
void lockOwnHeader(db::Database& db, const QString& company, const PaymentPlan& plan) {
    // The key uses the FISNO in the plan's header, which therefore has to be set before any write.
    // Callers need an open transaction, since the lock lasts as long as it does, and must catch
    // PlanRefusal.
    const QVariantMap key = planKey(company, plan.header.value(s("FISNO")).toDouble());
    const std::optional<QVariant> stored = db::lockChangeCounter(db, s("odemeplaniana"), key);
    if (!stored || !db::unchangedSince(*stored, plan.header.value(counterColumn())))
        throw PlanRefusal{PlanOutcome::staleWindow()};
}

// The saved copies a line is stored with, and its number: what the next save and the close compare with.
QVariantMap savedCopies(const QVariantMap& line) {
    QVariantMap copies;
    for (const char* column : {"SIRA", "TLTEMP", "DOVTEMP", "FIRKODTEMP", "FIRADITEMP"})
        copies.insert(s(column), line.value(s(column)));
    return copies;
}

// Runs one attempt at the save. Lines are checked and changed on copies, and the plan itself is
// touched only after the commit, or to record a commit in doubt. A conflict leaves as an exception
// so that savePlan can run the attempt again, while other errors come back as an outcome.
PlanOutcome savePlanOnce(db::Database& db, const PlanActor& actor, PaymentPlan& plan, qlonglong mark) {
    QVariantMap header = plan.header;
    header.insert(s("SIRKOD"), actor.company);
    header.insert(s("FISTUR"), kPlanType);
    if (!header.value(s("FISTAR")).toDate().isValid())
        header.insert(s("FISTAR"), actor.workDate);
    if (header.value(s("DOVIZTURU")).toString().trimmed().isEmpty())
        header.insert(s("DOVIZTURU"), s("USD"));
    header.insert(s("SIRKETADI"), actor.companyName);
    const double fisno = header.value(s("FISNO")).toDouble();
    const double number = header.value(s("MAKBUZNO")).toDouble();
    if (fisno == 0)
        return PlanOutcome::refused({}, s("FISNO"));
    if (number == 0)
        return PlanOutcome::refused(s("Makbuzno/Bordro Kodu Boş Olamaz.!"), s("MAKBUZNO"));

    // Every check before anything is written.
    std::vector<QVariantMap> kept;
    std::vector<double> shownAs;  // each kept line's number on the screen
    for (int i = 0; i < static_cast<int>(plan.lines.size()); ++i) {
        QVariantMap line = plan.lines[static_cast<std::size_t>(i)];
        // A line without an account is not written and not checked. If it had been stored before,
        // its row is deleted further down, because its number is known but no longer among the
        // kept lines.
        if (line.value(s("FIRKOD")).toDouble() == 0)
            continue;
        line.insert(s("BORC"), amount(line.value(s("BORC"))));
        line.insert(s("ALACAK"), amount(line.value(s("ALACAK"))));
        if (auto refused = refusedLine(plan, line, i))
            return *refused;
        // Filled in step with kept, so the same index means the same line in both. The number is
        // noted now because the line may be given another one before it is written.
        shownAs.push_back(line.value(s("SIRA")).toDouble());
        kept.push_back(line);
    }
    try {
        // This look comes before the transaction and gives the usual answer early. A plan that
        // takes the number in between shows up as a duplicate key error and gets the same message.
        if (planNumberTaken(db, actor.company, number, fisno))
            return PlanOutcome::refused(planNumberTakenMessage(number), s("MAKBUZNO"));
        db::Transaction transaction(db);
        // The header is locked before the lines are read, so two editors of one plan wait for each
        // other here and the later one finds the counter changed.
        lockOwnHeader(db, actor.company, plan);
        // Rows are looked up by whole number, so SIRA is cast from double to an integer for each
        // lookup.
        QHash<qlonglong, QVariantMap> stored;
        double highest = 0;
        for (const QVariantMap& row : storedLines(db, actor.company, fisno, true)) {
            stored.insert(row.value(s("SIRA")).toLongLong(), row);
            highest = std::max(highest, row.value(s("SIRA")).toDouble());
        }
        // The highest number covers stored and kept lines and is taken before any row is deleted,
        // so a number freed in this save is not handed out again in it.
        for (const QVariantMap& line : kept) highest = std::max(highest, line.value(s("SIRA")).toDouble());
        // Lines this editor knew that left the screen (their account was cleared).
        std::set<double> onScreen;
        for (const QVariantMap& line : kept) onScreen.insert(line.value(s("SIRA")).toDouble());
        for (double known : plan.knownLines) {
            if (!onScreen.contains(known) && stored.contains(static_cast<qlonglong>(known))) {
                deleteStoredLine(db, actor.company, fisno, known);
                stored.remove(static_cast<qlonglong>(known));
            }
        }
        const QStringList columns = editorLineColumns();
        double total = 0;
        double currencyTotal = 0;
        for (QVariantMap& line : kept) {
            double sira = line.value(s("SIRA")).toDouble();
            // A number another editor stored meanwhile is not this line's: it moves on to a free one.
            if (sira == 0 ||
                (stored.contains(static_cast<qlonglong>(sira)) && !plan.knownLines.contains(sira))) {
                sira = ++highest;
                line.insert(s("SIRA"), sira);
                line.insert(s("TLTEMP"), 0);
                line.insert(s("FIRKODTEMP"), 0);
                line.insert(s("DOVTEMP"), 0);
            }
            line.insert(s("SIRKOD"), actor.company);
            line.insert(s("FISTUR"), kPlanType);
            line.insert(s("FISNO"), fisno);
            // Values shared by the whole plan are copied from the header at each save, so a
            // changed date, number or currency reaches every kept line.
            line.insert(s("FISTAR"), header.value(s("FISTAR")));
            line.insert(s("MAKBUZNO"), number);
            line.insert(s("KASAKODU"), header.value(s("KASAKODU")).toDouble());
            line.insert(s("SATICIKODU"), header.value(s("SATICINO")).toDouble());
            line.insert(s("DOVIZTURU"), header.value(s("DOVIZTURU")));
            // A line keeps the user who first saved it; only an empty one takes the current user.
            if (line.value(s("USER")).toString().isEmpty())
                line.insert(s("USER"), actor.userCode);
            const double previousAccount = line.value(s("FIRKODTEMP")).toDouble();
            bool exists = stored.contains(static_cast<qlonglong>(sira));
            // Saved before under another account: the old row goes, the line is written anew.
            if (previousAccount != 0 && previousAccount != line.value(s("FIRKOD")).toDouble() && exists) {
                // Example: a line saved with account 120 and now on 135 is deleted and inserted. A
                // plain update would leave the paid mark in place, as BELGENO is not among the
                // columns written, so the mark set for 120 would pass to 135.
                deleteStoredLine(db, actor.company, fisno, sira);
                exists = false;
            }
            // The copies are taken after the account comparison, which needs the values from the
            // last save. From here they describe what is being stored now.
            line.insert(s("TLTEMP"), lineAmount(line));
            line.insert(s("DOVTEMP"), line.value(s("DOVIZTUTAR")).toDouble());
            line.insert(s("FIRKODTEMP"), line.value(s("FIRKOD")).toDouble());
            line.insert(s("FIRADITEMP"), line.value(s("FIRADI")).toString());
            if (exists)
                receipt_slip::updateKeyed(db, s("odemeplanidetay"), columns, line,
                                          receipt_slip::lineKeyColumns());
            else
                receipt_slip::insertPresent(db, s("odemeplanidetay"), columns, line);
            // The totals add up the lines' TUTAR and DOVIZTUTAR as they stand, and are rounded
            // once for the header.
            total += line.value(s("TUTAR")).toDouble();
            currencyTotal += line.value(s("DOVIZTUTAR")).toDouble();
        }
        header.insert(s("TUTAR"), amount(total));
        header.insert(s("DOVIZTUTAR"), amount(currencyTotal));
        // The mark takes the place of the change counter. Other editors of the plan are then out
        // of date, and settleUnansweredPlan can later tell by it whether this save reached the
        // database.
        header.insert(counterColumn(), mark);
        QStringList headerColumns = planHeaderColumns();
        headerColumns << counterColumn();
        receipt_slip::updateKeyed(db, s("odemeplaniana"), headerColumns, header,
                                  receipt_slip::headerKeyColumns());
        transaction.commit();
    } catch (const PlanRefusal& refusal) {
        return refusal.outcome;
    } catch (const db::DbError& error) {
        // Passed on so that retryOnConflict in savePlan sees it; turning it into an outcome here
        // would end the retries.
        if (error.isConflict())
            throw;
        if (error.isDuplicateKey())
            return PlanOutcome::refused(planNumberTakenMessage(number), s("MAKBUZNO"));
        PlanOutcome outcome = failure(error);
        // The commit may have landed: the editor keeps what it wrote, each line by its number on the screen.
        if (outcome.commitInDoubt) {
            db::UnansweredSave unanswered{mark, plan.header, plan.lines, {}};
            for (std::size_t i = 0; i < kept.size(); ++i)
                unanswered.lines.emplace(shownAs[i], savedCopies(kept[i]));
            plan.unanswered = std::move(unanswered);
        }
        return outcome;
    }
    // The commit is known to have succeeded, so memory now takes over the stored state, including
    // the new counter, without which this editor's next write would be refused. Lines without an
    // account disappear from the plan here.
    plan.header = header;
    plan.lines = kept;
    plan.validated.clear();
    plan.knownLines.clear();
    for (const QVariantMap& line : kept) plan.knownLines.insert(line.value(s("SIRA")).toDouble());
    return PlanOutcome::ok();
}

}  // namespace

PlanOutcome PlanOutcome::failedOn(const db::DbError& error) {
    PlanOutcome outcome = failed(error.message());
    outcome.commitInDoubt = db::isCommitInDoubt(error);
    return outcome;
}

PlanOutcome PlanOutcome::staleWindow() {
    return refused(db::staleWindowMessage());
}

// Finds out whether a save that got no answer was stored, by looking for its mark on the header.
// With nothing pending the database is not asked.
db::Unanswered settleUnansweredPlan(db::Database& db, PaymentPlan& plan) {
    if (!plan.unanswered)
        return db::Unanswered::NotStored;
    const bool stands = db::markStands(
        db, s("odemeplaniana"),
        planKey(plan.header.value(s("SIRKOD")).toString(), plan.header.value(s("FISNO")).toDouble()),
        plan.unanswered->mark);
    // The pending save is cleared only after the query has answered. If the query throws, it stays
    // in the plan and can be looked for again.
    const db::UnansweredSave save = *std::exchange(plan.unanswered, std::nullopt);
    if (!stands)
        return db::Unanswered::NotStored;
    // The written numbers and copies are merged into the plan, and the result tells whether the
    // plan still equals what was stored or was changed since.
    return db::standAsStored(save, plan.header, plan.lines, plan.knownLines);
}

// Settles a pending save first, then runs the new one with retries. When the pending save proves
// to be stored and nothing changed since, there is nothing to write and the user is told so.
PlanOutcome savePlan(db::Database& db, const PlanActor& actor, PaymentPlan& plan) {
    // Put back when the save that follows a found one does not go through: the next look finds it again.
    const std::optional<db::UnansweredSave> unanswered = plan.unanswered;
    db::Unanswered settled = db::Unanswered::NotStored;
    if (unanswered) {
        try {
            settled = settleUnansweredPlan(db, plan);
        } catch (const db::DbError& error) {
            return failure(error);
        }
        if (settled == db::Unanswered::Stored) {
            PlanOutcome outcome = PlanOutcome::ok();
            outcome.message = db::savedAlreadyMessage();
            return outcome;
        }
    }
    // The mark is the save's own, whichever run of its transaction commits.
    const qlonglong mark = db::saveMark();
    // Taken after the settling, so it already holds the numbers and counter of a save that was
    // found. Each retry starts from this copy, and so does the plan when the retries end in an
    // error.
    const PaymentPlan before = plan;
    PlanOutcome outcome;
    try {
        outcome = db::retryOnConflict(db, [&] {
            plan = before;
            return savePlanOnce(db, actor, plan, mark);
        });
    } catch (const db::DbError& error) {
        plan = before;
        outcome = failure(error);
    }
    // The earlier save was found, but the plan had changed and was saved again. On success the
    // message mentions the earlier save, and on refusal or failure its record is put back. When
    // the new commit is itself in doubt, the record of the new save stays instead.
    if (settled == db::Unanswered::StoredThenChanged && !outcome.commitInDoubt) {
        if (outcome.done())
            outcome.message = db::savedAlreadyMessage();
        else
            plan.unanswered = unanswered;
    }
    return outcome;
}

// Deletes the lines and then the header in one transaction, so a failure leaves the plan whole. An
// editor whose counter is out of date is refused before any row goes.
PlanOutcome deletePlan(db::Database& db, const QString& company, PaymentPlan& plan) {
    const double fisno = plan.header.value(s("FISNO")).toDouble();
    try {
        db::retryOnConflict(db, [&] {
            db::Transaction transaction(db);
            lockOwnHeader(db, company, plan);
            db.exec(
                QStringLiteral("DELETE FROM odemeplanidetay WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
                {company, kPlanType, fisno});
            db.exec(QStringLiteral("DELETE FROM odemeplaniana WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
                    {company, kPlanType, fisno});
            transaction.commit();
        });
    } catch (const PlanRefusal& refusal) {
        return refusal.outcome;
    } catch (const db::DbError& error) {
        return failure(error);
    }
    // Memory is emptied only after the commit, so after a refusal or error the editor still shows
    // its lines. The header stays in the plan.
    plan.lines.clear();
    plan.knownLines.clear();
    plan.validated.clear();
    return PlanOutcome::ok();
}

// Takes one line off the plan, and off the database too if it is stored there. An index outside
// the lines does nothing and counts as success.
PlanOutcome deletePlanLine(db::Database& db, const QString& company, PaymentPlan& plan, int index) {
    if (index < 0 || index >= static_cast<int>(plan.lines.size()))
        return PlanOutcome::ok();
    const double sira = plan.lines[static_cast<std::size_t>(index)].value(s("SIRA")).toDouble();
    // Only a line this editor loaded or saved is taken off the database: the same number may be another
    // editor's new line of the plan.
    if (plan.knownLines.contains(sira)) {
        const double fisno = plan.header.value(s("FISNO")).toDouble();
        // Worked out once, outside the retried block, so the value written by whichever run
        // commits is the one put in the header below.
        const QVariant raised = db::nextChangeCounter(plan.header.value(counterColumn()));
        try {
            db::retryOnConflict(db, [&] {
                db::Transaction transaction(db);
                lockOwnHeader(db, company, plan);
                deleteStoredLine(db, company, fisno, sira);
                // Raising the counter makes other editors of this plan out of date, so they cannot
                // save the deleted line back.
                db.exec(QStringLiteral("UPDATE odemeplaniana SET %1 = ? WHERE SIRKOD = ? AND FISTUR = ? AND "
                                       "FISNO = ?")
                            .arg(db::quoteIdentifier(counterColumn())),
                        {raised, company, kPlanType, fisno});
                transaction.commit();
            });
        } catch (const PlanRefusal& refusal) {
            return refusal.outcome;
        } catch (const db::DbError& error) {
            return failure(error);
        }
        // The new counter goes into memory once it is committed. Without it this editor would be
        // refused at its own next write.
        plan.header.insert(counterColumn(), raised);
        plan.knownLines.erase(sira);
    }
    // Reached for unsaved lines directly and for stored ones after the commit, so a line that
    // could not be deleted stays on screen.
    plan.lines.erase(plan.lines.begin() + index);
    return PlanOutcome::ok();
}

// Removes a reserved header that never got lines. The test for lines is part of the same
// statement, so a plan that has any is left as it is. The key is passed twice, once for the header
// and once for the inner query.
void releasePlan(db::Database& db, const QString& company, double fisno) {
    db.exec(QStringLiteral(
                "DELETE FROM odemeplaniana WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND NOT EXISTS "
                "(SELECT 1 FROM odemeplanidetay WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?)"),
            {company, kPlanType, fisno, company, kPlanType, fisno});
}

// Compares amount and account with the copies from the last save. With TLTEMP 100, a BORC of 100
// is unchanged and 120 is changed.
bool planLineChanged(const QVariantMap& line) {
    return lineAmount(line) != amount(line.value(s("TLTEMP"))) ||
           line.value(s("FIRKOD")).toDouble() != line.value(s("FIRKODTEMP")).toDouble();
}

bool markPlanLinePaid(db::Database& db, const QString& company, const QVariantMap& line,
                      const QString& value) {
    // A value outside the offered choices is not written, and false tells the caller so.
    if (!paidChoices().contains(value))
        return false;
    // Only the mark is written and the header's change counter is left alone, so an editor open on
    // the plan can still save. That save does not write BELGENO, so the mark stays on a line that
    // is updated.
    db.exec(
        QStringLiteral("UPDATE odemeplanidetay SET BELGENO = ? WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? "
                       "AND SIRA = ?"),
        {value, company, line.value(s("FISTUR")), line.value(s("FISNO")), line.value(s("SIRA"))});
    return true;
}

}  // namespace zitra::accounts
