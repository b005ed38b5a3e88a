/*
 * Shows the command tree and drives three single-shot reminder timers. Each tree item carries its
 * command index and image number as data, from which a double-click or Enter finds what to run or
 * whether to open a group. The timers call the hooks that the constructor got from the registered
 * factory, so the factory has to be registered before the window is made. Windows enter themselves
 * in a list while they live, and restartDuePapersReminder reaches their timers through it.
 */
#include "shell/navigation_window.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSplitter>

#include "shell/command_run.h"
#include "shell/navigation_tree.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::shell {
namespace {

constexpr int kCommandRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;

ReminderFactory& reminderFactory() {
    static ReminderFactory factory;
    return factory;
}

void addNodes(session::FormContext& ctx, const NavigationNode& node, QTreeWidgetItem* item) {
    item->setText(0, node.text);
    item->setData(0, kCommandRole, node.command);
    item->setData(0, kImageRole, node.image);
    // The root has command -1, so it skips the test and stays enabled.
    if (node.command >= 0 && !commandAvailable(ctx, nodeAction(node)))
        item->setDisabled(true);
    for (const NavigationNode& child : node.children) addNodes(ctx, child, new QTreeWidgetItem(item));
}

// The timer comes back stopped and belongs to the owner, which deletes it. Each start() fires it
// once.
QTimer* reminderTimer(QWidget* owner, const char* name, int milliseconds) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(QLatin1String(name));
    timer->setSingleShot(true);
    timer->setInterval(milliseconds);
    return timer;
}

// A reminder goes on only if its hook returned true. The restart comes after the hook has
// returned, so the interval does not run while the hook waits for an answer: a hook on a 3000 ms
// timer is called again 3 s after it ended.
void runHook(const std::function<bool()>& hook, QTimer* timer) {
    if (hook && hook())
        timer->start();
}

}  // namespace

// Plain pointers without ownership: the constructor adds the window and the destructor takes it
// out, so no entry outlives its window.
static QList<Tagac*>& liveNavigationWindows() {
    static QList<Tagac*> windows;
    return windows;
}

void restartDuePapersReminder() {
    // start() on a running timer begins its interval anew, so the wait counts from this call.
    for (Tagac* window : liveNavigationWindows()) window->duePapersTimer()->start();
}

void registerReminders(ReminderFactory factory) {
    reminderFactory() = std::move(factory);
}

Tagac::Tagac(session::FormContext& ctx, QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      tree_(new QTreeWidget),
      timer2_(reminderTimer(this, "Timer2", 3000)),
      timer3_(reminderTimer(this, "Timer3", 4000)),
      maasTimer3_(reminderTimer(this, "maasTimer3", 2000)) {
    setObjectName(QStringLiteral("agac"));
    setWindowTitle(QStringLiteral("Zitra"));
    tree_->setObjectName(QStringLiteral("tv1"));
    tree_->header()->hide();
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->setRootIsDecorated(false);
    tree_->installEventFilter(this);
    ui::connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] { runSelected(); });

    auto* picture = new QGroupBox;
    picture->setObjectName(QStringLiteral("GroupBox2"));
    auto* splitter = new QSplitter;
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->addWidget(tree_);
    splitter->addWidget(picture);
    splitter->setSizes({289, 600});
    ui::Column{splitter}.attachTo(this);

    if (reminderFactory())
        reminders_ = reminderFactory()(ctx_, *this);
    // The hook is read from reminders_ when the timer fires. Without a factory it is empty, and
    // runHook leaves the timer stopped.
    ui::connect(timer2_, &QTimer::timeout, this, [this] { runHook(reminders_.duePapers, timer2_); });
    ui::connect(timer3_, &QTimer::timeout, this, [this] { runHook(reminders_.criticalStock, timer3_); });
    ui::connect(maasTimer3_, &QTimer::timeout, this,
                [this] { runHook(reminders_.salaryAccrual, maasTimer3_); });
    timer2_->start();
    liveNavigationWindows().append(this);
}

Tagac::~Tagac() {
    liveNavigationWindows().removeAll(this);
}

void Tagac::rebuildTree(const MenuVisibility& visibility) {
    menuRights_ = visibility;
    buildTree(visibility);
}

void Tagac::buildTree(const MenuVisibility& visibility) {
    tree_->clear();
    auto* root = new QTreeWidgetItem(tree_);
    addNodes(ctx_, navigationTree(visibility), root);
    root->setExpanded(true);
    tree_->setCurrentItem(root);
}

void Tagac::runSelected() {
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item || item->isDisabled())
        return;
    // nodeAction looks at the command index alone, so a bare node with that index is enough.
    NavigationNode node;
    node.command = item->data(0, kCommandRole).toInt();
    if (node.command >= 0)
        runCommand(ctx_, nodeAction(node));
}

void Tagac::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Covers a window shown before rebuildTree. buildTree does not touch menuRights_, so the
    // design visibility fills the tree without counting as the user's rights.
    if (tree_->topLevelItemCount() == 0)
        buildTree(designVisibility());
    // A show event comes again after each hide; the flag keeps later ones from starting reminders
    // that have already ended.
    if (!shownOnce_) {
        shownOnce_ = true;
        timer3_->start();
        maasTimer3_->start();
    }
}

bool Tagac::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tree_ && event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QTreeWidgetItem* item = tree_->currentItem();
            if (!item)
                return true;
            // A group is a menu item with a command index too, so the image is what tells it from
            // a command.
            if (item->data(0, kImageRole).toInt() == kGroupImage)
                item->setExpanded(!item->isExpanded());
            else
                runSelected();
            // The key is used up even when there is no current item, so the tree does not act on
            // Enter itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zitra::shell
