/*
 * Compares the type held in a std::any with the std::type_info pointers a class was given and
 * turns a mismatch into a WrongRequest carrying readable type names.
 */
#include "session/typed_request.h"

#include <cxxabi.h>
#include <QStringList>
#include <cstdlib>
#include <memory>

namespace zitra::session {

QString typeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle hands over a malloc'ed buffer, so it is released with std::free; where
    // demangling fails, the raw type name is used.
    const std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && readable ? readable.get() : type.name());
}

void RequestTypes::check(const QString& className, const std::any& request) const {
    if (!request.has_value())
        return;
    // Compares the type_info objects, not their addresses, since one type can have several across
    // shared libraries.
    for (const std::type_info* type : types_)
        if (*type == request.type())
            return;
    QStringList taken;
    for (const std::type_info* type : types_) taken << typeName(*type);
    const QString message =
        taken.isEmpty() ? QStringLiteral("%1 takes no request, and was handed a %2")
                              .arg(className, typeName(request.type()))
                        : QStringLiteral("%1 takes a request of type %2, and was handed a %3")
                              .arg(className, taken.join(QStringLiteral(" or ")), typeName(request.type()));
    throw WrongRequest(message.toStdString());
}

}  // namespace zitra::session
