#pragma once
#include "documents/family/command_result.h"
#include "documents/family/document_editor.h"

namespace zitra::stock_slips {

// "Transfer Fişi Oluştur": one line per row of the count table `hakdepo`, in the order the rows were written,
// each with the counted item, unit and quantity at the item's purchase price (0 for a code no card has).
// A slip that already holds more than one line is left alone; the current line goes first when it holds no
// item, otherwise the counted lines come after it.
documents::CommandResult linesFromCount(documents::DocumentEditor& document, int currentRow);

}  // namespace zitra::stock_slips
