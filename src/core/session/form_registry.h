#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <any>
#include <functional>
#include <optional>

#include "session/opening.h"
#include "session/picker_launcher.h"

namespace zitra::session {

class FormContext;

// Windows of other subsystems are opened by class name with a typed request, so a list can open any editor
// and a menu any window without linking to them. Each subsystem registers its windows at start-up; a class
// nobody registered is simply not available (its commands show disabled).
class FormRegistry : public PickerLauncher {
  public:
    // Makes a new window of the class for the request (a fresh open-request record, or an empty std::any).
    using FormFactory = std::function<QWidget*(FormContext&, const std::any& request)>;
    // Runs a pick list modally and gives the chosen row, or nothing when the user closed it without choosing.
    using PickerFactory = std::function<std::optional<QVariantMap>(FormContext&, const std::any& request)>;

    explicit FormRegistry(FormContext& context) : context_(context) {}

    void registerForm(const QString& className, FormFactory factory, Opening opening = Opening::AsDesigned);
    void registerPicker(const QString& className, PickerFactory factory);
    bool isRegistered(const QString& className) const;
    // Every class registered so far, windows and pick lists alike.
    QStringList registeredClasses() const;
    // The classes registered as windows, without the pick lists.
    QStringList registeredWindows() const;

    // A new window at every call, shown as a top-level window of its own that an Esc it uses for nothing else
    // closes (ui/unused_escape.h); null when the class is unknown.
    QWidget* open(const QString& className, const std::any& request = {});
    // The one window of the class for the run: made at the first call and only hidden when closed, so it
    // keeps its input; later calls show it again as it is. Null when the class is unknown.
    QWidget* openKept(const QString& className, const std::any& request = {});
    // The window of the class created last, while it is open (editors refresh the list that opened them).
    QWidget* latest(const QString& className) const;

    std::optional<QVariantMap> pick(const QString& className, const std::any& request) override;

  private:
    FormContext& context_;
    struct Form {
        FormFactory factory;
        Opening opening = Opening::AsDesigned;
    };
    QHash<QString, Form> forms_;
    QHash<QString, PickerFactory> pickers_;
    QHash<QString, QPointer<QWidget>> latest_;
    QHash<QString, QPointer<QWidget>> kept_;
};

}  // namespace zitra::session
