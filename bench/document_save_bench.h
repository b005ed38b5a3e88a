#pragma once

#include <functional>
#include <memory>
#include <string>

#include "documents/family/document_editor.h"

// A document of the editor family saved as its window saves it, and the floor of that save: the same header,
// lines and card moves, and the ledger and audit rows one save of such a document writes (read back from a
// save made for it), written by bare prepared statements in one transaction, nothing read and nothing
// checked. Both count the statements one save sends.
namespace zitra::bench {

struct DocumentSave {
    std::string work;
    std::string size;
    int iterations = 20;
    // Seeds the database once, untimed.
    std::function<void()> seed;
    // A new document of the size as its user leaves it before "Kaydet", untimed.
    std::function<std::unique_ptr<documents::DocumentEditor>()> make;
    // Whether the save moves its lines' cards (an invoice of dispatch notes does not: the notes moved them).
    bool movesCards = true;
    // The rows the save writes beyond its own document's (the marks on the documents it brought in), as the
    // floor writes them by bare statements in its transaction, given the floor's document and its number.
    std::function<void(const documents::DocumentEditor&, double number)> floorMarks;
};

void addDocumentSave(const DocumentSave& save);

}  // namespace zitra::bench
