/*
 * Keeps factories for windows and pick lists by class name and makes windows on request. Opening
 * runs in a fixed order: look up the class, check the request's type, ask the gate, make the
 * window, set it up, show it, then fit it to the screen. Kept windows go through the same path
 * once and are afterwards shown again. Windows are remembered through QPointer, so a deleted one
 * reads as null.
 */
#include "session/form_registry.h"

#include <QScreen>
#include <algorithm>

#include "session/form_context.h"
#include "ui/unused_escape.h"
#include "ui/window_room.h"

namespace zitra::session {

namespace {

// A window shown at a design size that, framed, is larger than the screen's available area is made to fit it
// (down to its least size: its content scrolls or wraps within), and one placed partly off it is moved onto
// it.
void keepOnScreen(QWidget& window) {
    if (window.isMaximized() || window.isFullScreen() || !window.screen())
        return;
    const QRect available = window.screen()->availableGeometry();
    const QSize room = ui::clientRoom(window);
    // The minimum size is applied last and wins: with room for 1904x1001, a 2000x900 window
    // becomes 1904x900, but stays 1950 wide if that is its minimum.
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(window.size().boundedTo(room).expandedTo(window.minimumSize()));
    // The available size less the room stands for the frame, so this is the framed rectangle. On a
    // 1920 wide screen starting at 0 with 1904 of room, an 800 wide window counts as 816, and a
    // left edge of 1500 is pulled back to 1104.
    QRect placed(window.frameGeometry().topLeft(), window.size() + (available.size() - room));
    // The inner max keeps the upper bound from falling below the lower, which std::clamp requires;
    // a window too large for the screen is aligned to its left and top edges.
    placed.moveLeft(std::clamp(placed.left(), available.left(),
                               std::max(available.left(), available.right() - placed.width() + 1)));
    placed.moveTop(std::clamp(placed.top(), available.top(),
                              std::max(available.top(), available.bottom() - placed.height() + 1)));
    if (placed.topLeft() != window.frameGeometry().topLeft())
        window.move(placed.topLeft());
}

}  // namespace

void applyOpening(QWidget& window, Opening opening) {
    if (opening == Opening::Maximised)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    else if (opening == Opening::Centred)
        ui::openCentred(window);
}

void FormRegistry::registerForm(const QString& className, FormFactory factory, Opening opening) {
    addForm(
        className, RequestTypes::of<>(),
        [factory = std::move(factory)](FormContext& ctx, const std::any&) { return factory(ctx); }, opening);
}

void FormRegistry::registerPicker(const QString& className, PickerFactory factory) {
    addPicker(className, RequestTypes::of<>(),
              [factory = std::move(factory)](FormContext& ctx, const std::any&) { return factory(ctx); });
}

void FormRegistry::addForm(const QString& className, RequestTypes takes, AnyFormFactory factory,
                           Opening opening) {
    // Registering a name again replaces the earlier entry.
    forms_.insert(className, Form{std::move(factory), std::move(takes), opening});
}

void FormRegistry::addPicker(const QString& className, RequestTypes takes, AnyPickerFactory factory) {
    pickers_.insert(className, Picker{std::move(factory), std::move(takes)});
}

void FormRegistry::declareListEditor(const QString& listClass, const QString& editorClass) {
    QStringList& lists = lists_[editorClass];
    if (!lists.contains(listClass))
        lists << listClass;
}

QStringList FormRegistry::listsOf(const QString& editorClass) const {
    return lists_.value(editorClass);
}

bool FormRegistry::passesGate(const QString& className) {
    if (!gate_)
        return true;
    // Any message refuses, even an empty one; only nullopt lets the class open.
    const std::optional<QString> refusal = gate_(className);
    if (!refusal)
        return true;
    context_.prompter().information(*refusal);
    return false;
}

bool FormRegistry::isRegistered(const QString& className) const {
    return forms_.contains(className) || pickers_.contains(className);
}

QStringList FormRegistry::registeredClasses() const {
    QStringList names = forms_.keys() + pickers_.keys();
    names.sort();
    return names;
}

QStringList FormRegistry::registeredWindows() const {
    QStringList names = forms_.keys();
    names.sort();
    return names;
}

QWidget* FormRegistry::open(const QString& className, const std::any& request) {
    const auto it = forms_.constFind(className);
    if (it == forms_.constEnd())
        return nullptr;
    // The type is checked before the gate, so a wrong request throws even for a class the user may
    // not open.
    if (it->takes)
        it->takes->check(className, request);
    if (!passesGate(className))
        return nullptr;
    QWidget* window = it->factory(context_, request);
    if (!window)
        return nullptr;
    window->setAttribute(Qt::WA_DeleteOnClose);
    ui::closeOnUnusedEscape(*window);
    applyOpening(*window, it->opening);
    // Replaces the previous window of the class, so once the newest is deleted latest() gives null
    // even if an older one is still open.
    latest_.insert(className, window);
    window->show();
    keepOnScreen(*window);
    return window;
}

QWidget* FormRegistry::openKept(const QString& className, const std::any& request) {
    QPointer<QWidget>& window = kept_[className];
    // open() makes this check for a new window; here it covers one that already exists, whose
    // factory is not run again and which therefore never sees the new request.
    if (const auto it = forms_.constFind(className); window && it != forms_.constEnd() && it->takes)
        it->takes->check(className, request);
    if (!window) {
        window = open(className, request);
        // open() has set deletion on close; clearing it makes closing only hide the window, so its
        // input survives.
        if (window)
            window->setAttribute(Qt::WA_DeleteOnClose, false);
        return window;
    }
    window->show();
    // The screen may have changed while the window was hidden.
    keepOnScreen(*window);
    window->raise();
    window->activateWindow();
    return window;
}

QWidget* FormRegistry::latest(const QString& className) const {
    return latest_.value(className).data();
}

std::optional<QVariantMap> FormRegistry::pick(const QString& className, const std::any& request) {
    const auto it = pickers_.constFind(className);
    // An unknown class gives the same empty result as a list closed without a choice.
    if (it == pickers_.constEnd())
        return std::nullopt;
    it->takes.check(className, request);
    return it->factory(context_, request);
}

}  // namespace zitra::session
