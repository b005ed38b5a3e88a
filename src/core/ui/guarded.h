#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QTimer>
#include <concepts>
#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace zitra::ui {

// Qt's own libraries are built without the tables that unwind their frames, so an exception let through by a
// handler skips whatever Qt had in hand between the signal and the event loop (a button's click half made, a
// list's state half changed). Every handler of the suite is therefore run through the wrappers below: an
// error it lets through stops there, is told to the user, and the program goes on with the event loop.

// Where such errors are told; answers the teller that told them before. With none they go to the log.
using ErrorTeller = std::function<void(const QString& message)>;
ErrorTeller tellHandlerErrorsThrough(ErrorTeller teller);

// What the user is told of an exception: a database error says what happened in its own words, anything else
// says that the step was not done, with the exception's own text as the detail.
QString handlerErrorMessage(const std::exception& error);
// Tells the exception being handled (called from within a catch block). A message that comes while another
// one is being told waits until that box is answered, and is then told on its own; a message already waiting
// is not told twice.
void tellCurrentException() noexcept;
// Tells `message` as a handler's error is told.
void tellHandlerError(const QString& message) noexcept;

template <typename T>
concept QObjectType = std::derived_from<std::remove_const_t<T>, QObject>;
template <typename T>
concept MemberFunction = std::is_member_function_pointer_v<T>;
// What a connection runs, as against the object it runs in.
template <typename T>
concept Handler = !std::is_convertible_v<T, const QObject*>;

namespace detail {

template <typename F, typename Tuple, std::size_t... I>
constexpr bool invocableWithLeading(std::index_sequence<I...>) {
    return std::is_invocable_v<F&, std::tuple_element_t<I, Tuple>...>;
}

// The largest count of leading arguments `F` takes, as Qt passes a signal's leading arguments to its slot.
template <typename F, typename Tuple, std::size_t N>
constexpr std::size_t leadingCount() {
    if constexpr (invocableWithLeading<F, Tuple>(std::make_index_sequence<N>{}))
        return N;
    else if constexpr (N == 0)
        return std::size_t(-1);
    else
        return leadingCount<F, Tuple, N - 1>();
}

template <typename F, typename Tuple, std::size_t... I>
void invokeLeading(F& f, Tuple&& args, std::index_sequence<I...>) {
    std::invoke(f, std::get<I>(std::forward<Tuple>(args))...);
}

template <typename Receiver, typename Method>
auto bindMethod(Receiver* receiver, Method method) {
    return [receiver, method](auto&&... args) -> decltype(std::invoke(
                                                  method, receiver, std::forward<decltype(args)>(args)...)) {
        return std::invoke(method, receiver, std::forward<decltype(args)>(args)...);
    };
}

}  // namespace detail

// A handler that tells what it lets through instead of throwing into Qt. It takes as many of its caller's
// leading arguments as the wrapped function accepts, as a slot takes its signal's.
template <typename F>
class Guarded {
  public:
    explicit Guarded(F f) : f_(std::move(f)) {}

    template <typename... Args>
    void operator()(Args&&... args) const {
        using Passed = std::tuple<Args&&...>;
        constexpr std::size_t count = detail::leadingCount<F, Passed, sizeof...(Args)>();
        static_assert(count != std::size_t(-1), "the handler takes none of the arguments it is given");
        try {
            detail::invokeLeading(f_, Passed(std::forward<Args>(args)...), std::make_index_sequence<count>{});
        } catch (...) {
            tellCurrentException();
        }
    }

  private:
    mutable F f_;  // a handler may keep state of its own between calls
};

template <typename F>
Guarded<std::decay_t<F>> guarded(F&& f) {
    return Guarded<std::decay_t<F>>(std::forward<F>(f));
}

// A member function of `receiver` as a guarded handler.
template <typename Receiver, MemberFunction Method>
auto guarded(Receiver* receiver, Method method) {
    return guarded(detail::bindMethod(receiver, method));
}

namespace detail {

template <typename Receiver, typename Slot>
auto guardedSlot(Receiver* receiver, Slot&& slot) {
    if constexpr (std::is_member_function_pointer_v<std::decay_t<Slot>>)
        return ui::guarded(receiver, slot);
    else
        return ui::guarded(std::forward<Slot>(slot));
}

}  // namespace detail

// QObject::connect for a handler of the suite: a lambda, a function object or a member function of
// `receiver`, run guarded while `receiver` lives.
template <typename Sender, typename Signal, QObjectType Receiver, typename Slot>
QMetaObject::Connection connect(const Sender& sender, Signal signal, Receiver* receiver, Slot&& slot,
                                Qt::ConnectionType type = Qt::AutoConnection) {
    return QObject::connect(sender, signal, receiver, detail::guardedSlot(receiver, std::forward<Slot>(slot)),
                            type);
}

// The same with the sender as the handler's context.
template <typename Sender, typename Signal, Handler Slot>
QMetaObject::Connection connect(const Sender& sender, Signal signal, Slot&& slot) {
    const QObject* context = sender;
    return QObject::connect(sender, signal, context, ui::guarded(std::forward<Slot>(slot)));
}

// QTimer::singleShot for a handler of the suite, run guarded if `receiver` still lives.
template <QObjectType Receiver, typename Slot>
void singleShot(int msec, Receiver* receiver, Slot&& slot) {
    QTimer::singleShot(msec, receiver, detail::guardedSlot(receiver, std::forward<Slot>(slot)));
}

}  // namespace zitra::ui
