#pragma once

#include <functional>

class QWidget;

namespace zitra::session {
class Prompter;
}

namespace zitra::documents {

class DocumentEditor;

// The split of a line's quantity over its item's colours and sizes ("Variant Miktar Girişi"): the quantities
// already split for the line come in, "Tamam (F2)" takes them once they add up to the line's quantity (a
// quantity of 0 or below takes any total) and writes the window's variant rows; Esc leaves them as they
// were. The dialog is application-modal and does not block: `done` hears whether the rows were written. An
// item without colours or sizes is told "Bu ürün için Variant tanımlanmamış!" and no dialog opens (`done`
// hears false).
void variantEntryStep(QWidget* parent, session::Prompter& prompter, DocumentEditor& editor, int row,
                      std::function<void(bool written)> done = {});

// The split after another quantity: the dialog comes back, Esc or not, until the line has a split or its
// quantity is 0.
void variantSplitUntilEntered(QWidget* parent, session::Prompter& prompter, DocumentEditor& editor, int row);

}  // namespace zitra::documents
