#pragma once

#include <QString>
#include <any>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace zitra::session {

// A window or pick list was handed a request of a type it does not take: the caller's fault, never the
// user's. It is thrown before anything is made, so it reaches the handler's edge that asked for the window
// and is told there, instead of the window starting empty as if the menu had opened it.
class WrongRequest : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// The record types a registered class takes as its request; none for a class that reads no request.
class RequestTypes {
  public:
    template <typename... Records>
    static RequestTypes of() {
        static_assert((std::is_same_v<Records, std::decay_t<Records>> && ...),
                      "a request type is a plain record, without const or reference");
        return RequestTypes(std::vector<const std::type_info*>{&typeid(Records)...});
    }

    // Throws WrongRequest, naming the class, the type handed and the types it takes, unless `request` is
    // empty or holds one of the types.
    void check(const QString& className, const std::any& request) const;

  private:
    explicit RequestTypes(std::vector<const std::type_info*> types) : types_(std::move(types)) {}
    std::vector<const std::type_info*> types_;
};

// The readable name of a type, as a message names it.
QString typeName(const std::type_info& type);

// The request of a window that callers open with records of several types: one of `Records`, or none (the
// menu's). The registry has checked it before the window's factory sees it.
template <typename... Records>
class OneOf {
  public:
    explicit OneOf(const std::any& request) : request_(request) {}

    // The request when it is a `Record`, else null.
    template <typename Record>
    const Record* get() const {
        static_assert((std::is_same_v<Record, Records> || ...), "the window takes no request of this type");
        return std::any_cast<Record>(&request_);
    }

  private:
    const std::any& request_;
};

// The request's record, or a default one (a new document's) for an empty request.
template <typename Record>
Record orEmpty(const Record* request) {
    return request ? *request : Record{};
}

}  // namespace zitra::session
