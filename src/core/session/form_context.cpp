/*
 * Binds the references a run is built on; the registry, fallback services and null pointers come
 * from the member initialisers in the class.
 */
#include "session/form_context.h"

namespace zitra::session {

FormContext::FormContext(Session& session, Prompter& prompter, PickerLauncher& pickers,
                         FileDialogs& fileDialogs, Clock& clock, settings::ServerSettings& serverSettings)
    : session_(session),
      prompter_(prompter),
      pickers_(pickers),
      fileDialogs_(fileDialogs),
      clock_(clock),
      serverSettings_(serverSettings) {}

}  // namespace zitra::session
