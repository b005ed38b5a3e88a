#pragma once

#include "session/prompter.h"

namespace zitra::session {

// The record windows' delete question "Kaydı Silmek İstiyormusunuz  ? ", titled "Dikkat"; true only for Yes.
// Windows differ in the answer their box offers first.
bool confirmDelete(Prompter& prompter, Answer defaultAnswer = Answer::Yes);

}  // namespace zitra::session
