#include "documents/family/stock_policy.h"

// Every question switches over all the cases without a default: a new case does not compile quietly into
// the answer of another.
namespace zitra::documents {

StockSide stockSideOf(StockPolicy policy) {
    switch (policy) {
        case StockPolicy::None:
        case StockPolicy::NoneKeepingUnits:
            return StockSide::None;
        case StockPolicy::Exit:
        case StockPolicy::ExitWithServices:
            return StockSide::Exit;
        case StockPolicy::Entry:
        case StockPolicy::EntryWithServices:
            return StockSide::Entry;
        case StockPolicy::Ordered:
            return StockSide::Ordered;
    }
    return StockSide::None;
}

bool servicesMoveCards(StockPolicy policy) {
    switch (policy) {
        case StockPolicy::ExitWithServices:
        case StockPolicy::EntryWithServices:
            return true;
        case StockPolicy::None:
        case StockPolicy::NoneKeepingUnits:
        case StockPolicy::Exit:
        case StockPolicy::Entry:
        case StockPolicy::Ordered:
            return false;
    }
    return false;
}

bool keepsUnitMultiplier(StockPolicy policy) {
    switch (policy) {
        case StockPolicy::None:
            return false;
        case StockPolicy::NoneKeepingUnits:
        case StockPolicy::Exit:
        case StockPolicy::Entry:
        case StockPolicy::ExitWithServices:
        case StockPolicy::EntryWithServices:
        case StockPolicy::Ordered:
            return true;
    }
    return true;
}

}  // namespace zitra::documents
