#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace zitra::session {
class DialogRunner;
}

namespace zitra::report {

// The print settings dialog, run through the run's dialog runner (a test scripts it): the printer the user
// chose, `proposed` marked at first; none when the dialog was cancelled.
std::optional<QString> choosePrinter(session::DialogRunner& dialogs, QWidget* parent,
                                     const QString& proposed);

}  // namespace zitra::report
