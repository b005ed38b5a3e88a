/*
 * Builds the main window and takes it through start-up, where each step relies on the one before.
 * The constructor lays out the widgets and fills in missing hooks; startUp then logs the user in,
 * refuses a second copy, adds the navigation window and applies the company's rights. The session
 * state in ctx_ links these steps: the login fills it and the later ones read it. A false result
 * from any step travels up through startUp to its caller. Ending the program later goes through
 * the endProgram hook, from the confirmation dialog or from closing the window.
 */
#include "shell/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

#include "db/db_error.h"
#include "shell/data_module.h"
#include "shell/login_dialog.h"
#include "shell/login_state.h"
#include "shell/menu_api.h"
#include "shell/pinned_sub_window.h"
#include "shell/question_dialogs.h"
#include "shell/quick_button_panels.h"
#include "shell/single_copy.h"
#include "shell/window_rights.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::shell {

void nameMainProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("Zitra"));
    QGuiApplication::setApplicationDisplayName(kApplicationTitle);
}

Tanaform::Tanaform(session::FormContext& ctx, TKaynak& kaynak, StartupHooks hooks, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), kaynak_(kaynak), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("anaform"));
    setWindowTitle(kMainCaption);
    setMinimumSize(270, 50);
    // The frame of the whole program: it opens maximised, whatever size the screen has.
    setWindowState(windowState() | Qt::WindowMaximized);
    // endProgram is called without a test later on, so it must be set here; an empty std::function
    // would throw. connect and runLogin may stay empty, as login() checks them.
    if (!hooks_.endProgram)
        hooks_.endProgram = [](int code) { QCoreApplication::exit(code); };
    if (hooks_.programPath.isEmpty())
        hooks_.programPath = QCoreApplication::applicationFilePath();

    // The callback uses kapat_, which is created only at the end of this constructor, so it must
    // not run before then.
    buttons_ = std::make_unique<QuickButtonPanels>(ctx_, [this] { showExitConfirmation(); });
    mdi_ = new QMdiArea;
    mdi_->setObjectName(QStringLiteral("MdiArea"));
    auto* central = new QWidget;
    using namespace ui;
    Column{buttons_->header(), Row{buttons_->sideBar(), mdi_}}.attachTo(central);
    setCentralWidget(central);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QLabel;
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        panel->setFixedWidth(200);
        statusBar()->addPermanentWidget(panel);
        panels_.append(panel);
    }

    kapat_ = new Tkapat(ctx_.session(), this);
    ui::connect(kapat_, &QDialog::accepted, this, [this] { hooks_.endProgram(0); });
}

// Defined here, where QuickButtonPanels and SingleCopyLock are complete types; the header only
// declares them, and unique_ptr needs the full type to delete them.
Tanaform::~Tanaform() = default;

// An index outside 0 to 3 gives null. Index 0 is the panel named "StatusPanel1".
QLabel* Tanaform::statusPanel(int index) const {
    return panels_.value(index);
}

bool Tanaform::startUp() {
    ctx_.sirketBilgileri().LANG = ctx_.serverSettings().LANG;
    if (!login())
        return false;
    // Must follow the login, which fills in the rights of the user.
    buttons_->showGranted();

    // Held in a member so that it lives as long as the window; a local would be gone when startUp
    // returns.
    singleCopy_ = std::make_unique<SingleCopyLock>(hooks_.programPath);
    if (!singleCopy_->tryAcquire()) {
        singleCopy_.reset();
        ctx_.prompter().information(kSecondCopyMessage);
        return false;
    }

    const auto userNumber = loggedInUserNumber(ctx_.sirketBilgileri());
    if (!userNumber)
        return false;

    // Has to exist before the next call, which rebuilds its tree.
    agac_ = new Tagac(ctx_);
    addPinnedSubWindow(*mdi_, agac_);
    return reopenLookupsAndRights(*userNumber);
}

bool Tanaform::login() {
    // An open connection is used as it is. With none, a missing connect hook counts as a failure
    // just like one that returns false.
    if (!ctx_.database() && !(hooks_.connect && hooks_.connect()))
        return false;
    Tgirisf girisf(ctx_, kaynak_, this);
    const bool loggedIn = hooks_.runLogin ? hooks_.runLogin(girisf) : girisf.exec() == QDialog::Accepted;
    if (!loggedIn)
        return false;
    const session::TSirketBilgileri& login = ctx_.sirketBilgileri();
    setWindowTitle(mainCaptionFor(login.CompanyName));
    panels_[1]->setText(userStatusText(login.UserName));
    return true;
}

// Needs an open database and agac_, both provided by startUp. Only DbError is caught here; other
// exceptions reach the caller.
bool Tanaform::reopenLookupsAndRights(int userNumber) {
    const session::TSirketBilgileri& login = ctx_.sirketBilgileri();
    try {
        kaynak_.reopenForCompany();
        const RightsRows rows = readRightsRows(*ctx_.database(), login.SIRKOD, userNumber);
        if (rows.empty()) {
            ctx_.prompter().information(kNoRightsMessage);
            return false;
        }
        // The menu comes first because the tree and the window rights both take their visibility
        // from it.
        menu_ = installMainMenu(*this, ctx_, rows);
        agac_->rebuildTree(menu_->visibility());
        // What the menu, the tree and the shortcut buttons give the user is all he opens, from any window.
        installWindowRights(ctx_, menu_->visibility());
        installRightsTemplateCommand(*this, ctx_);
        kaynak_.openParameters();
    } catch (const db::DbError& error) {
        // Without its lookups and rights the window would offer what the user may not use: stop here.
        ctx_.prompter().error(error.message());
        return false;
    }
    return true;
}

// open() returns at once; the answer arrives through the accepted signal connected in the
// constructor.
void Tanaform::showExitConfirmation() {
    kapat_->open();
}

// The try block covers the whole handler because Qt does not support exceptions that leave an
// event handler.
void Tanaform::closeEvent(QCloseEvent* event) try {
    if (!closeAllowed_ &&
        ctx_.prompter().question(QStringLiteral("UYGULAMANIZ KAPATILACAK EMİNMİSİNİZ  ?"),
                                 session::Answer::Yes | session::Answer::No, session::Answer::Yes,
                                 QStringLiteral("DİKKAT PROGRAM KAPANACAK")) != session::Answer::Yes) {
        event->ignore();
        return;
    }
    // Set before endProgram, so that a further close event is accepted without asking again.
    closeAllowed_ = true;
    event->accept();
    hooks_.endProgram(0);
} catch (...) {
    ui::tellCurrentException();
}

void Tanaform::keyPressEvent(QKeyEvent* event) try {
    // "Kapat" is the window's cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        showExitConfirmation();
        return;
    }
    QMainWindow::keyPressEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

}  // namespace zitra::shell
