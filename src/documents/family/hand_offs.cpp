#include "documents/family/hand_offs.h"

namespace zitra::documents {

std::vector<HandOff> slipAndStockHandOffs() {
    using H = HandOffKind;
    return {
        {"payment", H::Slip, "TodemeGirisi", 23, {}},
        {"cardCollection", H::Slip, "Tkredikartitahsilat", 50, {}},
        {"cardPayment", H::Slip, "Tkredikartiodeme", 51, {}},
        {"customerCheque", H::Slip, "Tcekdetay", 27, {}},
        {"ownCheque", H::Slip, "Tcekdetay", 26, {}},
        {"endorsedCheque", H::Slip, "Tcekdetay", 80, {}},
        {"newStockCard", H::StockCard, "Tstokf", 0, {}},
        {"priceChange", H::StockCardChange, "Tstokf", 0, {}},
        {"stockMovements", H::StockMovements, "Tstok_hareket", 0, {}},
    };
}

}  // namespace zitra::documents
