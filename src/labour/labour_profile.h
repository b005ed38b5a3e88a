#pragma once

#include <QString>
#include <vector>

#include "documents/family/document_profile.h"

namespace zitra::labour {

// What the two labour documents declare alike: no goods, prices or payment, a credit to the accounts, the
// slip's texts, the commands and the invoice's footer boxes hidden. `extraEntries` come in the pop-up menu
// before "Çıkış"; `accountBox` keeps the header account's status boxes shown.
void labourSlipDefaults(documents::DocumentProfile& profile,
                        const std::vector<documents::EditorAction>& extraEntries, bool accountBox);

}  // namespace zitra::labour
