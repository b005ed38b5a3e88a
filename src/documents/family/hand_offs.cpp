/*
 * Lists the popup entries that open slips and stock windows, each with the window class it needs.
 */
#include "documents/family/hand_offs.h"

namespace zitra::documents {

std::vector<HandOff> slipAndStockHandOffs() {
    using H = HandOffKind;
    using enum EditorCommand;
    // The cheque commands share one window class and are told apart by slip type: 27, 26 or 80.
    return {
        {Payment, H::Slip, "TodemeGirisi", 23, {}},
        {CardCollection, H::Slip, "Tkredikartitahsilat", 50, {}},
        {CardPayment, H::Slip, "Tkredikartiodeme", 51, {}},
        {CustomerCheque, H::Slip, "Tcekdetay", 27, {}},
        {OwnCheque, H::Slip, "Tcekdetay", 26, {}},
        {EndorsedCheque, H::Slip, "Tcekdetay", 80, {}},
        {NewStockCard, H::StockCard, "Tstokf", 0, {}},
        {PriceChange, H::StockCardChange, "Tstokf", 0, {}},
        {StockMovements, H::StockMovements, "Tstok_hareket", 0, {}},
    };
}

}  // namespace zitra::documents
