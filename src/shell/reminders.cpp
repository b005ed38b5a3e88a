/*
 * Decides on each timer tick whether to ask the user something, open a window or end the reminder.
 * The due-papers and critical-stock reminders share runSwitched, while the salary accrual has its
 * own chain of conditions; all three query through ask(), which reports a database error and gives
 * no answer. reminderHooks turns the results into the true or false that the window's timers
 * expect. registerReminderHooks must run before the navigation window is created, because the
 * window fetches its hooks in its constructor.
 */
#include "shell/reminders.h"

#include <functional>

#include "db/db_error.h"
#include "session/open_requests.h"
#include "shell/command_run.h"
#include "shell/reminder_checks.h"

namespace zitra::shell {

namespace {

// Runs the reminder's query; a database error ends the tick with the server's message.
template <typename Query>
std::optional<bool> ask(session::FormContext& ctx, Query query) {
    try {
        return query(*ctx.database());
    } catch (const db::DbError& error) {
        ctx.prompter().error(error.message());
        // Empty is kept apart from false so that each caller can choose what a failed query means:
        // nothing found in runSwitched, already done in the salary reminder. Both end in Stop.
        return std::nullopt;
    }
}

// A reminder that a company setting switches on and that offers a window listing what it found.
struct SwitchedReminder {
    // References are enough, since the struct is built for one call of runSwitched and not kept.
    const QString& setting;
    const QString& windowClass;
    std::function<bool(db::Database&)> found;
    QString question;
    QString title;
    std::function<bool()> mayOpen = [] { return true; };
};

ReminderTick runSwitched(session::FormContext& ctx, const SwitchedReminder& reminder) {
    // The one case that keeps ticking. The setting is read anew on each tick, so a change to
    // "EVET" in the login state is noticed.
    if (reminder.setting != QLatin1String("EVET"))
        return ReminderTick::KeepTicking;
    // Tested before the query and the question, so the user is not asked about a window that
    // cannot open.
    if (!ctx.forms().isRegistered(reminder.windowClass))
        return ReminderTick::Stop;
    if (!ask(ctx, reminder.found).value_or(false) ||
        !ctx.prompter().confirm(reminder.question, reminder.title))
        return ReminderTick::Stop;
    // The right is tested after the user has agreed, so someone without it still sees the question
    // and then gets the message.
    if (reminder.mayOpen())
        ctx.forms().open(reminder.windowClass);
    else
        ctx.prompter().information(kNoRightMessage);
    return ReminderTick::Stop;
}

}  // namespace

// The lambdas hold local variables by reference, which works because runSwitched calls them before
// this function returns.
ReminderTick runDuePapersReminder(session::FormContext& ctx, const MenuVisibility& menuRights) {
    const session::TSirketBilgileri& login = ctx.sirketBilgileri();
    return runSwitched(
        ctx, {login.CEKSENETUYARI, kDuePapersReportClass,
              [&](db::Database& db) { return hasPapersDueToday(db, login.SIRKOD, ctx.clock().today()); },
              QStringLiteral("DİKKAT GÜNÜ GELEN ÇEK VE SENETLERİNİZ VAR GÖRMEK İSTERMİSİNİZ ?"),
              QStringLiteral("DİKKAT GÜNÜ GELEN ÇEK VE SENETLERİNİZ VAR"),
              // The report lists every paper of the company: only those the menu lets open it may see it.
              [&] { return menuOpens(menuRights, login.YETKI, kDuePapersReportClass); }});
}

ReminderTick runCriticalStockReminder(session::FormContext& ctx) {
    const session::TSirketBilgileri& login = ctx.sirketBilgileri();
    return runSwitched(
        ctx, {login.STOKUYARI, kCriticalStockListClass,
              [&](db::Database& db) { return hasStockBelowCritical(db, login.SIRKOD); },
              QStringLiteral("DİKKAT KRİTİK SEVİYE ALTINA DÜŞÜN STOKLARINIZ  OLAN VAR GÖRMEK İSTERMİSİNİZ ?"),
              QStringLiteral("DİKKAT  KRİTİK STOK UYARISI")});
}

ReminderTick runSalaryAccrualReminder(session::FormContext& ctx) {
    // Read once, so the query, the last-day test and the request speak of the same day even if
    // midnight passes while the question is open.
    const QDate today = ctx.clock().today();
    const auto done = ask(ctx, [&](db::Database& db) { return salaryAccrualDone(db, today); });
    // A failed query counts as done, so an error never leads to the question.
    if (done.value_or(true))
        return ReminderTick::Stop;
    // In April only the 30th passes. Any other day gives Stop, not KeepTicking, so the timer does
    // not wait for the last day to come.
    if (!mayAccrueSalaries(ctx.sirketBilgileri().YETKI) || today != lastDayOfMonth(today) ||
        !ctx.forms().isRegistered(kCreditNoteEditorClass))
        return ReminderTick::Stop;
    if (!ctx.prompter().confirm(QStringLiteral("MAAŞ TAHAKKUKU YAPILACAK"), QStringLiteral("MAAŞ ONAYI")))
        return ReminderTick::Stop;
    session::UGAlacak_ request;
    request.OpenExisting = false;
    request.FISNO = 0;
    request.SourceFISTUR = kCreditNoteType;
    request.FATNO = 0;
    request.ACIKLAMA = salaryMonthName(today);
    request.FromStatement = 0;
    // FIRKOD is given the year as a number, 2024 for a day in 2024, beside the month name in
    // ACIKLAMA.
    request.FIRKOD = today.year();
    request.FIRMAADI.clear();
    ctx.forms().open(kCreditNoteEditorClass, request);
    return ReminderTick::Stop;
}

// The window is held by reference and its rights are read on each tick. The hooks are made inside
// its constructor, before rebuildTree has set any rights, so a copy taken here would stay empty.
ReminderHooks reminderHooks(session::FormContext& ctx, const Tagac& agac) {
    return {
        [&ctx, &agac] { return runDuePapersReminder(ctx, agac.menuRights()) == ReminderTick::KeepTicking; },
        [&ctx] { return runCriticalStockReminder(ctx) == ReminderTick::KeepTicking; },
        [&ctx] { return runSalaryAccrualReminder(ctx) == ReminderTick::KeepTicking; },
    };
}

void registerReminderHooks() {
    registerReminders(reminderHooks);
}

}  // namespace zitra::shell
