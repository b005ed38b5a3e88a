/*
 * Runs the reminders from start to finish: setting, role and date from the session, findings from
 * the database, the question to the user, and the window opened on Yes. Windows are replaced by
 * labels whose factories record the class name and request, so the tests inspect what would have
 * been opened. Tables of cases call fresh() before each case, then set the session and clock, add
 * rows, register windows and queue the expected question before running the reminder. The last
 * tests go through the hooks and a timer of the navigation window instead of calling the reminders
 * directly.
 */
#include "shell/reminders.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <memory>

#include "session/open_requests.h"
#include "shell/command_run.h"
#include "shell/rights_apply.h"
#include "shell/tests/shell_test_support.h"
#include "testing/test_context.h"
#include "testing/test_database.h"

using zitra::shell::test::kCompany;

namespace {

using namespace zitra::shell;
using zitra::session::Answer;

// The questions are written out here exactly as they are expected, uneven spacing included, rather
// than taken from the code under test.
const QString kDuePapersQuestion = "DİKKAT GÜNÜ GELEN ÇEK VE SENETLERİNİZ VAR GÖRMEK İSTERMİSİNİZ ?";
const QString kStockQuestion =
    "DİKKAT KRİTİK SEVİYE ALTINA DÜŞÜN STOKLARINIZ  OLAN VAR GÖRMEK İSTERMİSİNİZ ?";
const QString kSalaryQuestion = "MAAŞ TAHAKKUKU YAPILACAK";

// The members are public because SwitchedReminder, outside the class, takes pointers to two of the
// methods.
class Reminders : public ::testing::Test {
  public:
    void SetUp() override { fresh(); }

    // A new run over empty tables: nothing registered, nothing asked, nothing opened.
    void fresh() {
        zitra::testing::clearTables(
            {"cekdetay", "senetdetay", "bankacekilenkredidetay", "odemeplanidetay", "stok", "maas"});
        requests.clear();
        // A new context replaces the previous one, and with it go its registered forms, clock,
        // session and recorded questions. Anything a case sets in run has to be set after this.
        run = std::make_unique<zitra::testing::TestContext>();
        run->context.setDatabase(&db);
        // Role A and company 001 are the starting point; the rows added by the helpers below
        // belong to the same company.
        run->session.SirketBilgileri.SIRKOD = kCompany;
        run->session.SirketBilgileri.YETKI = "A";
    }
    void TearDown() override {
        // The labels stay until the end of the test, also across calls of fresh(). The list holds
        // QPointers, so one that was destroyed meanwhile reads as null, and deleting null does
        // nothing.
        for (QWidget* window : opened) delete window;
    }

    // Registers a stand-in for a window of another subsystem that records the requests it was opened with.
    void registerWindow(const QString& className) {
        zitra::testing::registerFormTakingAnyRequest(
            run->context.forms(), className,
            [this, className](zitra::session::FormContext&, const std::any& request) -> QWidget* {
                // Recorded inside the factory, so the number of requests equals the number of
                // windows really created.
                requests.append({className, request});
                auto* window = new QLabel;
                opened.append(window);
                return window;
            });
    }
    // Type 27 in state B, due on the day of the test clock. A test that moves the clock must do so
    // before calling this, or the cheque will not be due.
    void addChequeDueToday() {
        db.exec(
            "INSERT INTO cekdetay (SIRKOD, FISTUR, FISNO, SIRA, VADETARIHI, TIP) VALUES (?, 27, 1, 1, ?, "
            "'B')",
            {kCompany, run->clock.today()});
    }
    // One piece on hand against a level of 5, so the card is clearly below it.
    void addStockBelowCritical() {
        db.exec("INSERT INTO stok (SIRKOD, KODU, MEVCUT, KRITIKSTOK) VALUES (?, 'S1', 1, 5)", {kCompany});
    }

    struct Opened {
        QString className;
        std::any request;
    };
    zitra::db::Database& db = zitra::testing::testDatabase();
    // Held by pointer so that fresh() can exchange the whole context within one test.
    std::unique_ptr<zitra::testing::TestContext> run;
    QList<Opened> requests;
    QList<QPointer<QWidget>> opened;
};

// One combination of setting, finding and window, with the expected outcome. Cancel is never given
// as an answer; it marks the cases in which no question may appear.
struct SwitchedCase {
    const char* setting;
    bool something;   // a paper due / a card below its level
    bool registered;  // the window that shows them exists
    Answer answer;    // Cancel: no question expected
    ReminderTick tick;
    bool opens;
};

// Only the exact text EVET switches a reminder on. Any other value, even lower-case evet, keeps
// the timer ticking, so a later change of the setting can still take effect. Once switched on, the
// reminder stops after one run, whether the user says yes or no, nothing is found or the window is
// not registered. In the last two cases it does not even ask.
const SwitchedCase kSwitchedCases[] = {
    {"EVET", true, true, Answer::Yes, ReminderTick::Stop, true},
    {"EVET", true, true, Answer::No, ReminderTick::Stop, false},
    {"EVET", false, true, Answer::Cancel, ReminderTick::Stop, false},
    {"EVET", true, false, Answer::Cancel, ReminderTick::Stop, false},
    {"evet", true, true, Answer::Cancel, ReminderTick::KeepTicking, false},
    {"HAYIR", true, true, Answer::Cancel, ReminderTick::KeepTicking, false},
    {"", true, true, Answer::Cancel, ReminderTick::KeepTicking, false},
};

// Names the case in a failure message: the first one begins "EVET found registered" and ends with
// the name of its answer.
std::string describe(const SwitchedCase& c) {
    return std::string(c.setting) + (c.something ? " found" : " none") + (c.registered ? " registered" : "") +
           " " + zitra::session::answerName(c.answer);
}

// The two reminders a company setting switches on, each with what makes it find something.
struct SwitchedReminder {
    // The setting and addFinding are pointers to members, so the table can name them without an
    // object. The test applies them to the current session and to itself after fresh() has
    // replaced the context.
    const char* name;
    QString zitra::session::TSirketBilgileri::*setting;
    void (Reminders::*addFinding)();
    QString windowClass;
    QString question;
    QString title;
    std::function<ReminderTick(zitra::session::FormContext&)> tick;
};

// The menu as designed: "Ödeme Raporu" is there for a user of role "A".
ReminderTick duePapersWithTheFullMenu(zitra::session::FormContext& ctx) {
    // Supplies the visibility list, so that this reminder fits the one-argument signature that
    // both table entries share.
    return runDuePapersReminder(ctx, designVisibility());
}

TEST_F(Reminders, switchedRemindersAskOnlyWhenSwitchedOnAndSomethingIsFound) {
    const SwitchedReminder reminders[] = {
        {"due papers", &zitra::session::TSirketBilgileri::CEKSENETUYARI, &Reminders::addChequeDueToday,
         kDuePapersReportClass, kDuePapersQuestion, "DİKKAT GÜNÜ GELEN ÇEK VE SENETLERİNİZ VAR",
         duePapersWithTheFullMenu},
        {"critical stock", &zitra::session::TSirketBilgileri::STOKUYARI, &Reminders::addStockBelowCritical,
         kCriticalStockListClass, kStockQuestion, "DİKKAT  KRİTİK STOK UYARISI", runCriticalStockReminder},
    };
    // Every case runs for both reminders, two times seven runs, so a new row in kSwitchedCases
    // must hold for the two alike.
    for (const SwitchedReminder& reminder : reminders) {
        for (const SwitchedCase& c : kSwitchedCases) {
            SCOPED_TRACE(std::string(reminder.name) + ": " + describe(c));
            fresh();
            run->session.SirketBilgileri.*reminder.setting = c.setting;
            if (c.something)
                (this->*reminder.addFinding)();
            if (c.registered)
                registerWindow(reminder.windowClass);
            // Queued only when a question is due.
            if (c.answer != Answer::Cancel)
                run->prompter.expectQuestion(reminder.question, c.answer);
            EXPECT_EQ(reminder.tick(run->context), c.tick);
            // Catches a question that was queued but never asked; the returned tick alone would
            // not show that.
            run->prompter.expectAllAnswered();
            EXPECT_EQ(requests.size(), c.opens ? 1 : 0);
            // The title is read from the last recorded question, which exists only if one was
            // expected.
            if (c.answer != Answer::Cancel) {
                EXPECT_EQ(run->prompter.questions().last().title, reminder.title);
            }
        }
    }
}

TEST_F(Reminders, yesToTheDuePapersOpensTheReportOnlyWhenTheMenuWouldLetTheUserOpenIt) {
    // A rights row per named item; every other top-level menu granted.
    auto menuWith = [](std::initializer_list<std::pair<const char*, int>> rows) {
        RightsRows rights;
        for (int index : topLevelCommands()) rights.push_back({menuCommands()[index].name, 2});
        // Named rows go in front of the general ones. With {"Rapor1", 1} the list holds Rapor1
        // twice, first with 1 and later with 2, and the case expects the 1 to prevail.
        for (const auto& [name, state] : rows)
            rights.insert(rights.begin(), {QString::fromLatin1(name), state});
        return applyRights(rights);
    };
    // The report opens only if the role and the menu both allow it. Taking away the item itself or
    // the menu above it has the same effect, and an empty visibility list, meaning rights never
    // applied, grants nothing.
    const struct {
        const char* what;
        const char* role;
        MenuVisibility menu;
        bool opens;
    } cases[] = {
        {"administrator with the report", "A", menuWith({}), true},
        {"role S, which the menu item does not allow", "S", menuWith({}), false},
        {"role N", "N", menuWith({}), false},
        {"the report's item taken away", "A", menuWith({{"demeRaporu1", 1}}), false},
        {"the whole Raporlar menu taken away", "A", menuWith({{"Rapor1", 1}}), false},
        {"rights never applied", "A", MenuVisibility{}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        run->session.SirketBilgileri.CEKSENETUYARI = "EVET";
        run->session.SirketBilgileri.YETKI = c.role;
        registerWindow(kDuePapersReportClass);
        addChequeDueToday();
        run->prompter.expectQuestion(kDuePapersQuestion, Answer::Yes);
        // The question comes before the rights are checked, so a user who may not open the report
        // is still asked, then gets the refusal message. The reminder is finished in either case.
        EXPECT_EQ(runDuePapersReminder(run->context, c.menu), ReminderTick::Stop);
        run->prompter.expectAllAnswered();
        EXPECT_EQ(requests.size(), c.opens ? 1 : 0);
        EXPECT_EQ(run->prompter.messageTexts(), c.opens ? QStringList() : QStringList{kNoRightMessage});
    }
}

TEST_F(Reminders, salaryAccrualAsksOnTheLastDayOfTheMonthForRolesAAndSUntilTheMonthIsDone) {
    struct Case {
        const char* what;
        QDate today;
        const char* role;
        const char* doneMonth;  // the `maas` row already written, if any
        bool registered;
        bool asked;
    };
    // Dates on and just before the end of a month: 28 February asks in 2023 but not in 2024, 30
    // April asks but 30 March does not. The other rows keep 31 January and vary the role, the
    // month already done or the registered window.
    const Case cases[] = {
        {"31 January", QDate(2024, 1, 31), "A", nullptr, true, true},
        {"28 February of a common year", QDate(2023, 2, 28), "S", nullptr, true, true},
        {"28 February of a leap year", QDate(2024, 2, 28), "A", nullptr, true, false},
        {"30 April", QDate(2024, 4, 30), "A", nullptr, true, true},
        {"30 March", QDate(2024, 3, 30), "A", nullptr, true, false},
        {"the middle of the month", QDate(2024, 1, 15), "A", nullptr, true, false},
        {"role N", QDate(2024, 1, 31), "N", nullptr, true, false},
        {"month already done", QDate(2024, 1, 31), "A", "Ocak", true, false},
        {"done for last year only", QDate(2024, 1, 31), "A", "Ocak-2023", true, true},
        {"no credit-note editor yet", QDate(2024, 1, 31), "A", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        run->clock.setToday(c.today);
        run->session.SirketBilgileri.YETKI = c.role;
        if (c.doneMonth) {
            // "Ocak" has no year and gets that of the case, 2024, so the month is done.
            // "Ocak-2023" splits into month and year and leaves January 2024 open, so the question
            // is still asked.
            const QStringList monthYear = QString::fromUtf8(c.doneMonth).split('-');
            db.exec("INSERT INTO maas (AY, YIL) VALUES (?, ?)",
                    {monthYear[0], monthYear.size() > 1 ? monthYear[1] : QString::number(c.today.year())});
        }
        if (c.registered)
            registerWindow(kCreditNoteEditorClass);
        // Answered with No, so that the empty request list checked below holds for the asked cases
        // too. What Yes does has its own test.
        if (c.asked)
            run->prompter.expectQuestion(kSalaryQuestion, Answer::No);
        // Stop in every case, also when it is not the last day: this reminder does not wait for a
        // later tick.
        EXPECT_EQ(runSalaryAccrualReminder(run->context), ReminderTick::Stop);
        run->prompter.expectAllAnswered();
        EXPECT_TRUE(requests.isEmpty());
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM maas").toInt(),
                  c.doneMonth ? 1 : 0);  // the reminder writes none
    }
}

TEST_F(Reminders, yesToTheSalaryAccrualOpensANewCreditNoteForTheMonth) {
    // The last day of a month is needed for the question to appear; the role A comes from fresh().
    run->clock.setToday(QDate(2024, 8, 31));
    registerWindow(kCreditNoteEditorClass);
    run->prompter.expectQuestion(kSalaryQuestion, Answer::Yes);
    runSalaryAccrualReminder(run->context);
    EXPECT_EQ(run->prompter.questions().last().title, "MAAŞ ONAYI");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].className, "Talacakdekont");
    // The cast throws if the request has another type, so it also checks the type. The reference
    // points into requests and must not outlive a change to that list.
    const auto& request = std::any_cast<const zitra::session::UGAlacak_&>(requests[0].request);
    EXPECT_FALSE(request.OpenExisting);
    EXPECT_EQ(request.FISNO, 0);
    EXPECT_EQ(request.SourceFISTUR, 24);
    EXPECT_EQ(request.FATNO, 0);
    // The month travels in the description and the year in FIRKOD: for 31 August 2024 these are
    // Ağustos and 2024. FISNO 0 with OpenExisting false asks for a new slip instead of an existing
    // one.
    EXPECT_EQ(request.ACIKLAMA, "Ağustos");
    EXPECT_EQ(request.FromStatement, 0);
    EXPECT_EQ(request.FIRKOD, 2024);
    EXPECT_EQ(request.FIRMAADI, "");
}

TEST_F(Reminders, theNavigationWindowsHooksRunTheReminders) {
    run->clock.setToday(QDate(2024, 1, 31));
    run->session.SirketBilgileri.CEKSENETUYARI = "EVET";
    run->session.SirketBilgileri.STOKUYARI = "EVET";
    registerWindow(kCreditNoteEditorClass);
    registerWindow(kDuePapersReportClass);
    registerWindow(kCriticalStockListClass);
    addChequeDueToday();
    addStockBelowCritical();
    Tagac agac(run->context);
    // Gives the window its rights. Without this they would be empty, and a Yes to the due papers
    // would end in the refusal message instead of the report.
    agac.rebuildTree(designVisibility());
    const ReminderHooks hooks = reminderHooks(run->context, agac);
    // In the order the timers fire; a No to the salary still leaves the other two to come.
    run->prompter.expectQuestion(kSalaryQuestion, Answer::No);
    run->prompter.expectQuestion(kDuePapersQuestion, Answer::Yes);
    run->prompter.expectQuestion(kStockQuestion, Answer::Yes);
    hooks.salaryAccrual();
    hooks.duePapers();
    hooks.criticalStock();
    // Two windows for three questions, since the salary was declined. The order of the requests
    // follows the order in which the hooks were called.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].className, kDuePapersReportClass);
    EXPECT_EQ(requests[1].className, kCriticalStockListClass);
}

TEST_F(Reminders, theNavigationWindowsSalaryTimerAsksOnceRegistered) {
    // Must come before the window is constructed, because that is when a window takes over the
    // registered hooks.
    registerReminderHooks();
    run->clock.setToday(QDate(2024, 1, 31));
    registerWindow(kCreditNoteEditorClass);
    Tagac agac(run->context);
    run->prompter.expectQuestion(kSalaryQuestion, Answer::No);
    // An interval of 0 lets the timer fire on the next pass of the event loop instead of after its
    // usual delay. The wait below runs that loop until the question is recorded, for two seconds
    // at most.
    agac.salaryTimer()->start(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !run->prompter.questions().isEmpty(); }, 2000));
}

}  // namespace
