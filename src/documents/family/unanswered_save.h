#pragma once

// A save whose commit was sent and never answered: what it wrote and where, kept by the window so that its
// next save or its close reads the header back before anything else is written.

#include <QVariant>
#include <optional>
#include <vector>

#include "db/held_rows.h"
#include "documents/family/doc_row.h"
#include "documents/family/document_profile.h"

namespace zitra::documents {

struct WrittenSave {
    // The change counter the save wrote into the header, drawn for that save alone: the header holds it
    // only if that save's transaction committed.
    QVariant mark;
    db::HeldKey wanted;                    // the key the window held when the save began
    db::HeldKey key;                       // the key the header was written under
    std::optional<db::HeldKey> movedFrom;  // the key the document left (a loaded document typed anew)
    DocRow header;
    std::vector<DocRow> lines;
    std::vector<std::vector<DocRow>> extraLines;
    bool linesWritten = true;
    // The payment slip the save hands its total to; none.
    const PaymentSlip* handOff = nullptr;
    // The window's header and lines as the save began: what the user changes after it is told from them.
    DocRow began;
    std::vector<DocRow> linesBegan;
    // The window held unsaved changes of the user's when the save began (DocumentEditor::hasChanges). The
    // window counts changes afresh from the save on, and marks itself changed again if the read-back finds
    // the save did not land.
    bool changedBefore = false;
};

}  // namespace zitra::documents
