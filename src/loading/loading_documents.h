#pragma once

#include "documents/family/document_profile.h"

namespace zitra::loading {

// What the loading order and the loading slip declare alike: they move no stock, any user deletes them and
// their lines, their lines name stock cards (of which they take the code and the name), and the refusals and
// the delete question speak of a slip ("Fiş", "Bodro").
void declareLoadingDocument(documents::DocumentProfile& p);

// The buttons and popup entries of their screens: "Kaydet F2" to "Çıkış Esc", then the popup's from "Kaydet "
// on, the document's own entries coming before "Fiş Dizaynı".
std::vector<documents::EditorAction> loadingActions(std::vector<documents::EditorAction> ownEntries = {});

}  // namespace zitra::loading
