#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "session/open_requests.h"

namespace zitra::session {
class Prompter;
}

namespace zitra::documents {

// The slip window a completed save opens for a settling payment type, with what it hands over.
struct PaymentOpening {
    QString className;
    session::PaymentHandOff request;
};

// How a save, delete or cancel ended: done; refused before anything was written (the message, when there is
// one, was not shown yet; the field or line to put the focus on); or failed in the database, everything
// rolled back.
struct CommandResult {
    enum class Outcome { Done, Refused, Failed };
    Outcome outcome = Outcome::Done;
    QString message;
    QString field;
    int line = -1;
    std::optional<PaymentOpening> payment;
    QString title;  // of the box that shows the message; empty: the program's own

    bool done() const { return outcome == Outcome::Done; }
    static CommandResult refused(QString message, QString field = {}, int line = -1);
    static CommandResult failed(QString message);
    // Another window changed the document since this one loaded it.
    static CommandResult staleWindow();
};

// What a command asks the user and which windows it can open.
struct CommandServices {
    session::Prompter& prompter;
    QDateTime now;
    // Whether the form registry has the window of the class (the payment slips).
    std::function<bool(const QString&)> windowAvailable;
    // Told when the first checks and questions are behind the command and its work begins (the window shows
    // its wait panel until the command returns); may be empty.
    std::function<void()> workStarts;
};

inline constexpr const char* kAttentionTitle = "Dikkat";

}  // namespace zitra::documents
