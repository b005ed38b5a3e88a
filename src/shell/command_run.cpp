/*
 * Carries out the action of a menu item, tree node or button: it checks the user's role, sets the
 * login-state flags the window depends on, and opens the window through the form context with a
 * request built for that call. runCommand is the entry point and turns exceptions into messages,
 * while runCommandUnguarded picks the way of opening by the action's kind. The label screen is
 * also open to direct callers and is guarded by flags in the shared login state.
 */
#include "shell/command_run.h"

#include "session/open_requests.h"
#include "shell/command_requests.h"

namespace zitra::shell {
namespace {

QWidget* openMenuLabelScreen(session::FormContext& ctx, const CommandAction& action) {
    using session::TSirketBilgileri;
    // Exactly one kind flag is handed over, as a pointer to member, so that openLabelScreen can
    // both set it and put it back. Any type other than kShelfLabels counts as barcode labels.
    return openLabelScreen(ctx, QString::fromLatin1(action.className),
                           {action.type == kShelfLabels ? &TSirketBilgileri::LabelKindShelf
                                                        : &TSirketBilgileri::LabelKindBarcode});
}

QWidget* openBalanceList(session::FormContext& ctx, const CommandAction& action) {
    const QString filter = QString::fromLatin1(action.filter);
    BalanceListRequest request;
    request.filter = filter;
    // Only "Borc", compared exactly, gives the debtor caption; every other filter gets the
    // creditor one.
    request.caption = filter == QLatin1String("Borc") ? QStringLiteral("BORÇLU CARİ HESAPLAR")
                                                      : QStringLiteral("ALACAKLI CARİ HESAPLAR");
    QWidget* window = ctx.forms().open(QString::fromLatin1(action.className), request);
    if (window)
        window->setWindowTitle(request.caption);
    return window;
}

// The window only hides when it is closed, so the same window comes back with its state.
QWidget* openOneWindow(session::FormContext& ctx, const QString& className) {
    return ctx.forms().openKept(className);
}

}  // namespace

QWidget* openLabelScreen(session::FormContext& ctx, const QString& className,
                         const std::vector<double session::TSirketBilgileri::*>& flags,
                         const std::any& request) {
    auto& login = ctx.sirketBilgileri();
    if (session::isOn(login.LabelScreenOpen)) {
        ctx.prompter().information(kLabelScreenOpenMessage);
        return nullptr;
    }
    std::vector<double> before;
    // The old values are all read before any flag changes, and in the order of `flags`, so
    // before[i] belongs to flags[i] when they are restored.
    for (const auto flag : flags) before.push_back(login.*flag);
    const double openBefore = login.LabelScreenOpen;
    // The flags go up before the window is made, so code that runs while it opens already sees
    // them set.
    login.LabelScreenOpen = 1;
    for (const auto flag : flags) login.*flag = 1;
    QWidget* window = ctx.forms().open(className, request);
    if (!window) {
        login.LabelScreenOpen = openBefore;
        for (std::size_t i = 0; i < flags.size(); ++i) login.*flags[i] = before[i];
    }
    return window;
}

bool roleAllows(const CommandAction& action, const QString& role) {
    if (!action.roles)
        return true;
    // The length test is needed because contains() finds an empty string in any text and also
    // accepts longer runs. With roles "AB", the role "A" passes, while "", "AB" and "a" are
    // refused.
    return role.size() == 1 && QString::fromLatin1(action.roles).contains(role);
}

bool commandAvailable(session::FormContext& ctx, const CommandAction& action) {
    return !action.opensWindow() || ctx.forms().isRegistered(QString::fromLatin1(action.className));
}

// Looks at the menu's own actions, not at treeAction. Several items may open the same class, so a
// hidden one does not end the search: the next match may still be visible.
bool menuOpens(const MenuVisibility& visible, const QString& role, const QString& className) {
    const auto& commands = menuCommands();
    for (int index = 0; index < int(commands.size()); ++index) {
        const CommandAction& action = commands[index].action;
        if (!action.opensWindow() || QString::fromLatin1(action.className) != className ||
            !roleAllows(action, role))
            continue;
        if (shownWithItsGroups(visible, index))
            return true;
    }
    return false;
}

static QWidget* runCommandUnguarded(session::FormContext& ctx, const CommandAction& action) {
    // Comes before the role check, so an item that opens nothing stays silent even for a user
    // without the right.
    if (!action.opensWindow())
        return nullptr;
    if (!roleAllows(action, ctx.sirketBilgileri().YETKI)) {
        ctx.prompter().information(kNoRightMessage);
        return nullptr;
    }
    const QString className = QString::fromLatin1(action.className);
    switch (action.kind) {
        case ActionKind::None:
            return nullptr;
        case ActionKind::Open:
            return ctx.forms().open(className);
        case ActionKind::OneWindow:
            return openOneWindow(ctx, className);
        case ActionKind::NewDocument: {
            session::UGFatura_ request;
            request.FISTUR = action.type;
            request.SourceFISTUR = action.source;
            return ctx.forms().open(className, request);
        }
        case ActionKind::NewSlip: {
            session::UGTahsilat_ request;
            request.SourceFISTUR = action.type;  // slips take their type in this field
            return ctx.forms().open(className, request);
        }
        case ActionKind::StockCardNew:
            // The card reads the flag when it is shown, so it is cleared before the card opens.
            ctx.sirketBilgileri().ScaleItemCard = 0;
            return ctx.forms().open(className);
        case ActionKind::LabelScreen:
            return openMenuLabelScreen(ctx, action);
        case ActionKind::BalanceFilter:
            return openBalanceList(ctx, action);
        // The request's default limits apply, both exclusive: types 12 to 79 are listed, 11 and 80
        // are not.
        case ActionKind::SalesDocumentList:
            return ctx.forms().open(className, SalesDocumentListRequest{});
    }
    return nullptr;
}

// Callers get null both for a refused command and for one that threw, and the user has been told
// by then. Only DbError and std::exception are caught here; anything else passes through to the
// caller.
QWidget* runCommand(session::FormContext& ctx, const CommandAction& action) {
    // A window that fails to come up reports its own text; whatever the command set before stays set.
    try {
        return runCommandUnguarded(ctx, action);
    } catch (const db::DbError& error) {
        ctx.prompter().error(error.message());
    } catch (const std::exception& error) {
        ctx.prompter().error(QString::fromUtf8(error.what()));
    }
    return nullptr;
}

}  // namespace zitra::shell
