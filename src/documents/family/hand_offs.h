#pragma once

#include <QString>
#include <vector>

#include "documents/family/editor_command.h"
#include "session/sirket_bilgileri.h"

namespace zitra::documents {

// What a command of the editor hands the work to: a new receipt or payment slip of a type, a new stock card,
// the stock card of the current line's item opened for change, the movements of that item, the label screen,
// a bring-in picker, the cost view of the document's lines, the serial numbers of the current line, a
// window of its own that takes nothing from the document, or a new slip of a type whose first line holds the
// document's account (and its grand total when the hand-off says so).
enum class HandOffKind {
    Slip,
    StockCard,
    StockCardChange,
    StockMovements,
    Labels,
    BringIn,
    InvoiceCost,
    SerialNumbers,
    Window,
    AccountSlip
};

// A popup entry whose work another window does. The entry shows disabled while no window of the class is
// registered in this run.
struct HandOff {
    EditorCommand command;
    HandOffKind kind = HandOffKind::Slip;
    QString className;
    double slipType = 0;  // Slip: the type of the new slip
    // Labels: the login's source and kind flags set as the label screen opens (it resets them itself).
    std::vector<double session::TSirketBilgileri::*> flags;
    // AccountSlip: the first line's amount is the document's grand total; off, it is left for the user.
    bool handsTotal = false;
};

// The hand-offs every invoice offers alike: the payment, card and cheque slips, a new stock card, the current
// line's card for change and its movements. A member adds its own after them.
std::vector<HandOff> slipAndStockHandOffs();

}  // namespace zitra::documents
