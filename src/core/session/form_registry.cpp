#include "session/form_registry.h"

namespace zitra::session {

void applyOpening(QWidget& window, Opening opening) {
    if (opening == Opening::Maximised)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void FormRegistry::registerForm(const QString& className, FormFactory factory, Opening opening) {
    forms_.insert(className, Form{std::move(factory), opening});
}

void FormRegistry::registerPicker(const QString& className, PickerFactory factory) {
    pickers_.insert(className, std::move(factory));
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
    QWidget* window = it->factory(context_, request);
    if (!window)
        return nullptr;
    window->setAttribute(Qt::WA_DeleteOnClose);
    applyOpening(*window, it->opening);
    latest_.insert(className, window);
    window->show();
    return window;
}

QWidget* FormRegistry::openKept(const QString& className, const std::any& request) {
    QPointer<QWidget>& window = kept_[className];
    if (!window) {
        window = open(className, request);
        if (window)
            window->setAttribute(Qt::WA_DeleteOnClose, false);
        return window;
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QWidget* FormRegistry::latest(const QString& className) const {
    return latest_.value(className).data();
}

std::optional<QVariantMap> FormRegistry::pick(const QString& className, const std::any& request) {
    const auto it = pickers_.constFind(className);
    if (it == pickers_.constEnd())
        return std::nullopt;
    return (*it)(context_, request);
}

}  // namespace zitra::session
