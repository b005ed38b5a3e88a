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
#include <type_traits>

#include "session/opening.h"
#include "session/picker_launcher.h"
#include "session/typed_request.h"

namespace zitra::session {
class FormContext;
class FormRegistry;
}  // namespace zitra::session

namespace zitra::testing {
// A test's stand-in for a window that records whatever request its caller hands it, of any type; only the
// test support library defines it.
void registerFormTakingAnyRequest(
    session::FormRegistry& registry, const QString& className,
    std::function<QWidget*(session::FormContext&, const std::any& request)> factory);
}  // namespace zitra::testing

namespace zitra::session {

// Windows of other subsystems are opened by class name with a typed request, so a list can open any editor
// and a menu any window without linking to them. Each subsystem registers its windows at start-up; a class
// nobody registered is simply not available (its commands show disabled).
class FormRegistry : public PickerLauncher {
  public:
    // Makes a new window of the class; one that reads no request.
    using FormFactory = std::function<QWidget*(FormContext&)>;
    // Makes a new window of the class for its request: the caller's record, or null for an empty request (the
    // menu's, which opens a new document).
    template <typename Request>
    using TypedFormFactory = std::function<QWidget*(FormContext&, const Request* request)>;
    // Runs a pick list modally and gives the chosen row, or nothing when the user closed it without choosing.
    using PickerFactory = std::function<std::optional<QVariantMap>(FormContext&)>;
    template <typename Request>
    using TypedPickerFactory =
        std::function<std::optional<QVariantMap>(FormContext&, const Request* request)>;

    // Whether the run's user may open a window of the class: none when he may, else the message he is told
    // instead. The main program sets it after the login from the user's rights (shell/window_rights.h).
    using OpenGate = std::function<std::optional<QString>(const QString& className)>;

    explicit FormRegistry(FormContext& context) : context_(context) {}

    // A class is registered with the type of request it takes, and open() and pick() refuse a request of
    // another type with WrongRequest (session/typed_request.h) before anything is made; an empty request
    // always passes.
    void registerForm(const QString& className, FormFactory factory, Opening opening = Opening::AsDesigned);
    template <typename Request>
    void registerForm(const QString& className, TypedFormFactory<Request> factory,
                      Opening opening = Opening::AsDesigned) {
        addForm(
            className, RequestTypes::of<Request>(),
            [factory = std::move(factory)](FormContext& ctx, const std::any& request) {
                return factory(ctx, std::any_cast<Request>(&request));
            },
            opening);
    }
    // A window its callers open with records of several types.
    template <typename First, typename Second, typename... Rest>
    void registerForm(
        const QString& className,
        std::type_identity_t<std::function<QWidget*(FormContext&, const OneOf<First, Second, Rest...>&)>>
            factory,
        Opening opening = Opening::AsDesigned) {
        addForm(
            className, RequestTypes::of<First, Second, Rest...>(),
            [factory = std::move(factory)](FormContext& ctx, const std::any& request) {
                return factory(ctx, OneOf<First, Second, Rest...>(request));
            },
            opening);
    }
    void registerPicker(const QString& className, PickerFactory factory);
    template <typename Request>
    void registerPicker(const QString& className, TypedPickerFactory<Request> factory) {
        addPicker(className, RequestTypes::of<Request>(),
                  [factory = std::move(factory)](FormContext& ctx, const std::any& request) {
                      return factory(ctx, std::any_cast<Request>(&request));
                  });
    }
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
    // closes (ui/unused_escape.h); null when the class is unknown or the gate refuses it. Throws WrongRequest
    // for a request of a type the class does not take.
    QWidget* open(const QString& className, const std::any& request = {});
    // The one window of the class for the run: made at the first call and only hidden when closed, so it
    // keeps its input; later calls show it again as it is. Null when the class is unknown or the gate
    // refuses it. Throws WrongRequest as open() does, whether the window is made or shown again.
    QWidget* openKept(const QString& className, const std::any& request = {});
    // The window of the class created last, while it is open (editors refresh the list that opened them).
    QWidget* latest(const QString& className) const;

    std::optional<QVariantMap> pick(const QString& className, const std::any& request) override;

  private:
    friend void testing::registerFormTakingAnyRequest(
        session::FormRegistry& registry, const QString& className,
        std::function<QWidget*(session::FormContext&, const std::any& request)> factory);

    using AnyFormFactory = std::function<QWidget*(FormContext&, const std::any& request)>;
    using AnyPickerFactory = std::function<std::optional<QVariantMap>(FormContext&, const std::any& request)>;
    void addForm(const QString& className, RequestTypes takes, AnyFormFactory factory, Opening opening);
    void addPicker(const QString& className, RequestTypes takes, AnyPickerFactory factory);
    // Tells the gate's refusal; true when the class may open.
    bool passesGate(const QString& className);

    FormContext& context_;
    struct Form {
        AnyFormFactory factory;
        std::optional<RequestTypes> takes;  // none: a test's stand-in that records whatever it is handed
        Opening opening = Opening::AsDesigned;
    };
    struct Picker {
        AnyPickerFactory factory;
        RequestTypes takes;
    };
    QHash<QString, Form> forms_;
    QHash<QString, Picker> pickers_;
    QHash<QString, QStringList> lists_;
    OpenGate gate_;
    QHash<QString, QPointer<QWidget>> latest_;
    QHash<QString, QPointer<QWidget>> kept_;
};

}  // namespace zitra::session
