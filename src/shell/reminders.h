#pragma once

#include <QString>

#include "session/form_context.h"
#include "shell/navigation_window.h"

namespace zitra::shell {

// The windows the reminders open when the user answers Yes.
inline const QString kDuePapersReportClass = QStringLiteral("Tcekvesenet");
inline const QString kCriticalStockListClass = QStringLiteral("Tkritikstokuyari");
inline const QString kCreditNoteEditorClass = QStringLiteral("Talacakdekont");

// The credit-note type the salary accrual opens.
inline constexpr double kCreditNoteType = 24;

// What the navigation window does with a reminder's timer after a tick.
enum class ReminderTick {
    KeepTicking,  // switched off in the company settings: the tick had no effect and the timer goes on
    Stop,         // the reminder has run (asked, found nothing, or cannot apply): it asks no more this run
};

// One tick of each timer of the navigation window ("today" is ctx.clock()). A reminder whose answer would
// open a window that no subsystem registered stops without asking. A database error is shown and stops it.
// The due-papers report opens only when the user's menu (`menuRights`, Tagac::menuRights) and role would
// let them open it from the menu; otherwise "Yes" is answered with "Yetkiniz Yok".
ReminderTick runDuePapersReminder(session::FormContext& ctx,
                                  const MenuVisibility& menuRights);  // Timer2, 3 000 ms after creation
ReminderTick runCriticalStockReminder(session::FormContext& ctx);     // Timer3, 4 000 ms after the first show
ReminderTick runSalaryAccrualReminder(
    session::FormContext& ctx);  // maasTimer3, 2 000 ms after the first show

// The three reminders as the hooks of the navigation window `agac`.
ReminderHooks reminderHooks(session::FormContext& ctx, const Tagac& agac);
// Hands reminderHooks to every navigation window created afterwards; start-up calls it before the first one.
void registerReminderHooks();

}  // namespace zitra::shell
