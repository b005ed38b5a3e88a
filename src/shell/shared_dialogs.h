#pragma once

#include "session/form_context.h"
#include "session/session.h"

namespace zitra::shell {

// Registers the shared pick dialogs under their class names:
//   "Tfrmdialog"     -> {"DialogResult": 1 Kaydet, 2 Sil, 3 Vazgeç}
//   "Tborcalacak"    -> {"ADI": the chosen side}
//   "Tfirma_listesi" -> {"SIRKOD": the chosen company}, nothing on Esc
void registerSharedDialogs(session::FormRegistry& forms);

// The shared question what to do with the data on the screen. The answer is also left in the session's
// DialogResult; a question closed without an answer reads as Vazgeç.
session::DialogChoice askScreenData(session::FormContext& ctx);

}  // namespace zitra::shell
