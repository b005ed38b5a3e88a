#pragma once

#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <functional>

#include "session/form_context.h"
#include "shell/command_registry.h"

namespace zitra::shell {

// The reminders of the navigation window, run when their timers fire. A hook that answers true had no effect
// yet (its company setting is off) and its timer ticks again; false ends it for the run. Set by the
// reminders' own code through registerReminders(); until then the timers fire and do nothing.
struct ReminderHooks {
    std::function<bool()> duePapers;      // Timer2, 3 s after the window is created
    std::function<bool()> criticalStock;  // Timer3, 4 s after the window is first shown
    std::function<bool()> salaryAccrual;  // maasTimer3, 2 s after the window is first shown
};
class Tagac;
// Makes the hooks of one navigation window; they may ask the window for the user's menu rights.
using ReminderFactory = std::function<ReminderHooks(session::FormContext&, const Tagac&)>;
// Program-wide: every navigation window created afterwards asks this factory for its hooks.
void registerReminders(ReminderFactory factory);

// Starts the due-papers timer (Timer2) of the navigation window again, so its question may come once more:
// what closing an approval window does.
void restartDuePapersReminder();

// The home screen: a tree (objectName "tv1") of every menu command the user may use. Enter on a command or a
// double-click runs the command as the tree's dispatcher says; Enter on a group opens or closes it. Commands
// whose window is not available in this run show disabled. Title "Zitra"; the main window shows it in its
// frame as a pinned child window (pinned_sub_window.h): maximised, without border icons, never closed.
class Tagac : public QWidget {
  public:
    explicit Tagac(session::FormContext& ctx, QWidget* parent = nullptr);
    ~Tagac() override;

    // Empties the tree and builds it from the menu as the user's rights left it, expands the root and selects
    // it. The visibility is kept as the user's menu rights for the rest of the run.
    void rebuildTree(const MenuVisibility& visibility);
    // The menu rights given to rebuildTree; empty (nothing granted) until then.
    const MenuVisibility& menuRights() const { return menuRights_; }
    QTreeWidget* tree() const { return tree_; }
    // Runs the command of the selected node; a group or the root does nothing.
    void runSelected();

    QTimer* duePapersTimer() const { return timer2_; }
    QTimer* criticalStockTimer() const { return timer3_; }
    QTimer* salaryTimer() const { return maasTimer3_; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildTree(const MenuVisibility& visibility);

    session::FormContext& ctx_;
    MenuVisibility menuRights_;
    QTreeWidget* tree_;
    QTimer* timer2_;
    QTimer* timer3_;
    QTimer* maasTimer3_;
    ReminderHooks reminders_;
    bool shownOnce_ = false;
};

}  // namespace zitra::shell
