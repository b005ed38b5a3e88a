#pragma once

#include <vector>

#include "documents/family/document_profile.h"

namespace zitra::documents {

// The button bar the slips share, in its order: "Kaydet F2", "Sil F3", "Satır Sil F4", "Yazdır  F8",
// "Vazgeç F10", "Çıkış Esc".
std::vector<EditorAction> slipBarButtons();

// The grid popup's first entries the slips share: the save (its text is the member's own: some carry a
// trailing space the windows' tests find them by), "Kayıt Sil", "Satır Sil", "Yazdır", "Vazgeç".
std::vector<EditorAction> slipPopupEntries(const QString& saveText);

// The entries added after those already in the list, in their order.
void appendActions(std::vector<EditorAction>& actions, std::vector<EditorAction> more);

}  // namespace zitra::documents
