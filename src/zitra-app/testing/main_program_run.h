#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "session/form_context.h"
#include "testing/fake_services.h"

namespace zitra::testing {

// The main program's run as a user who opens its windows one after another: every window and pick list of the
// main program registered, the administrator of the test database's company logged in, the data module's
// lookups open for the company, and services that take every question's default, cancel every file question,
// choose nothing from a pick list and close every modal window at once, so nothing waits for a user. The
// benchmarks time these openings; the walks of the tests list and type into what they open.
class MainProgramRun {
  public:
    // How the run's messages and questions come: recorded and answered at once, or each as the modal box the
    // programs show, answered by Enter from within its own event loop (a question by its default button).
    enum class Boxes { Recorded, Modal };
    // On `database` when given (a server of the test's own), else on the test database. A database error that
    // a window's handler lets through is one of the run's messages, as the programs show it.
    explicit MainProgramRun(Boxes boxes = Boxes::Recorded, db::Database* database = nullptr);
    ~MainProgramRun();
    MainProgramRun(const MainProgramRun&) = delete;
    MainProgramRun& operator=(const MainProgramRun&) = delete;

    session::FormContext& context();
    // The run's clock, which the default dates of the windows read.
    FakeClock& clock();
    // Every registered class, windows and pick lists alike.
    QStringList classes();

    // Opens the class as its menu command would (a pick list is run and closed unchosen) and handles the
    // events its opening left waiting, so its first screen is shown. Throws what the window threw.
    void show(const QString& className);
    // The caption of what the last show() opened.
    QString shownTitle() const { return shownTitle_; }
    // The windows of their own the last show() opened and that still stand.
    QList<QWidget*> shownWindows() const;
    // Closes every window the last show() opened.
    void closeShown();
    // show() timed in seconds, then closeShown() untimed.
    double open(const QString& className);

    // The texts of the messages and questions shown so far, in order, and forgetting them.
    const QStringList& messages() const;
    void clearMessages();

  private:
    struct Services;
    std::unique_ptr<Services> services_;
    QList<QPointer<QWidget>> before_;
    QString shownTitle_;
};

// Writes the walks' small seed into the test database's company: an account, a stock card, a bank account, a
// cash box and a chart account, in the company's one currency.
void writeSeedCards();
// The codes of those cards, which a clerk types into a line's code cell: the account, the stock card and the
// cash box, the bank account and the chart account.
QStringList seedCardCodes();

}  // namespace zitra::testing
