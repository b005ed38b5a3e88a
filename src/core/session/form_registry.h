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

    // Whether the run's user may open a window of the class: none when he may, else the message he is told
    // instead. The main program sets it after the login from the user's rights (shell/window_rights.h).
    using OpenGate = std::function<std::optional<QString>(const QString& className)>;

    explicit FormRegistry(FormContext& context) : context_(context) {}

    void registerForm(const QString& className, FormFactory factory, Opening opening = Opening::AsDesigned);
    void registerPicker(const QString& className, PickerFactory factory);
    // The list `listClass` opens windows of `editorClass` as its documents' editor: a user who may open the
    // list may open them from it (the collection slips of the collection list).
    void declareListEditor(const QString& listClass, const QString& editorClass);
    // The lists declared for the class, in the order declared.
    QStringList listsOf(const QString& editorClass) const;

    // Every window opened afterwards passes `gate` first, from a menu, a button, a key, a context menu or a
    // drill-down alike: one it refuses is not made, and the user is told its message. Null: every window
    // opens.
    void setOpenGate(OpenGate gate) { gate_ = std::move(gate); }
    bool isRegistered(const QString& className) const;
    // Every class registered so far, windows and pick lists alike.
    QStringList registeredClasses() const;
    // The classes registered as windows, without the pick lists.
    QStringList registeredWindows() const;

    // A new window at every call, shown as a top-level window of its own that an Esc it uses for nothing else
    // closes (ui/unused_escape.h); null when the class is unknown or the gate refuses it.
    QWidget* open(const QString& className, const std::any& request = {});
    // The one window of the class for the run: made at the first call and only hidden when closed, so it
    // keeps its input; later calls show it again as it is. Null when the class is unknown or the gate
    // refuses it.
    QWidget* openKept(const QString& className, const std::any& request = {});
    // The window of the class created last, while it is open (editors refresh the list that opened them).
    QWidget* latest(const QString& className) const;

    std::optional<QVariantMap> pick(const QString& className, const std::any& request) override;

  private:
    // Tells the gate's refusal; true when the class may open.
    bool passesGate(const QString& className);

    FormContext& context_;
    struct Form {
        FormFactory factory;
        Opening opening = Opening::AsDesigned;
    };
    QHash<QString, Form> forms_;
    QHash<QString, PickerFactory> pickers_;
    QHash<QString, QStringList> lists_;
    OpenGate gate_;
    QHash<QString, QPointer<QWidget>> latest_;
    QHash<QString, QPointer<QWidget>> kept_;
};

}  // namespace zitra::session
