#pragma once

#include <QString>

#include "session/prompter.h"

namespace zitra::session {

// The record windows' delete question "Kaydı Silmek İstiyormusunuz  ? ", titled "Dikkat"; true only for Yes.
// Windows differ in the answer their box offers first.
bool confirmDelete(Prompter& prompter, Answer defaultAnswer = Answer::Yes);

// Whether a login of the role letter (TSirketBilgileri::YETKI) may delete stored records: "S" and "A" may,
// any other letter may not.
inline bool mayDeleteRecords(const QString& role) {
    return role == QLatin1String("S") || role == QLatin1String("A");
}

}  // namespace zitra::session
