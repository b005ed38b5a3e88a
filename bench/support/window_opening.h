#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "session/form_context.h"

namespace zitra::bench {

// The main program's run as a user who opens its windows one after another: every window and pick list of the
// main program registered, the administrator of the benchmark company logged in, the data module's lookups
// open for the company, and services that take every question's default, cancel every file question, choose
// nothing from a pick list and close every modal window at once, so nothing waits for a user.
class WindowRun {
  public:
    WindowRun();
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    session::FormContext& context();
    // Every registered class, windows and pick lists alike.
    QStringList classes();

    // Opens the class as its menu command would (a pick list is run and closed unchosen) and handles the
    // events its opening left waiting, so its first screen is shown. Throws what the window threw.
    void show(const QString& className);
    // The caption of what the last show() opened.
    QString shownTitle() const { return shownTitle_; }
    // Closes every window the last show() opened.
    void closeShown();
    // show() timed in seconds, then closeShown() untimed.
    double open(const QString& className);

  private:
    struct Services;
    std::unique_ptr<Services> services_;
    QList<QPointer<QWidget>> before_;
    QString shownTitle_;
};

}  // namespace zitra::bench
