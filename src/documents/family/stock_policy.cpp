#include "documents/family/stock_policy.h"

namespace zitra::documents {

namespace {

struct StockTraits {
    StockSide side = StockSide::None;
    bool servicesMove = false;
    bool keepsUnits = true;
};

// One switch over all the cases without a default: a new case does not compile quietly into the answers of
// another.
StockTraits stockTraits(StockPolicy policy) {
    switch (policy) {
        case StockPolicy::None:
            return {.keepsUnits = false};
        case StockPolicy::NoneKeepingUnits:
            return {};
        case StockPolicy::Exit:
            return {.side = StockSide::Exit};
        case StockPolicy::Entry:
            return {.side = StockSide::Entry};
        case StockPolicy::ExitWithServices:
            return {.side = StockSide::Exit, .servicesMove = true};
        case StockPolicy::EntryWithServices:
            return {.side = StockSide::Entry, .servicesMove = true};
        case StockPolicy::Ordered:
            return {.side = StockSide::Ordered};
    }
    return {};
}

}  // namespace

StockSide stockSideOf(StockPolicy policy) {
    return stockTraits(policy).side;
}

bool servicesMoveCards(StockPolicy policy) {
    return stockTraits(policy).servicesMove;
}

bool keepsUnitMultiplier(StockPolicy policy) {
    return stockTraits(policy).keepsUnits;
}

}  // namespace zitra::documents
