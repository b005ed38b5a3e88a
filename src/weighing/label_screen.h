#pragma once

#include <QWidget>

#include "session/form_context.h"
#include "shell/command_requests.h"

namespace zitra::weighing {

inline constexpr const char* kLabelScreenClass = "Tbarkod";

// The label screen: items gathered from the window that opened it (its lines, handed in the open request),
// the stock pick list, a scanned code, a saved list or the handheld terminal, printed as barcode, shelf or
// scale labels. The caller opens it through the shell's one-screen-at-a-time opening; it resets the flags
// when it closes and frees itself.
QWidget* createLabelScreen(session::FormContext& context, const shell::LabelScreenRequest* request);

}  // namespace zitra::weighing
