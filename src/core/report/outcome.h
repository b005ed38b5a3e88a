#pragma once

#include <QString>

namespace zitra::report {

// Whether an engine step worked and, when it did not, the message to show the user.
struct Outcome {
    bool ok = true;
    QString message;

    static Outcome success() { return {}; }
    static Outcome failure(const QString& text) { return {false, text}; }
    explicit operator bool() const { return ok; }
};

}  // namespace zitra::report
