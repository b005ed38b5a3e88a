#pragma once

#include <QString>

namespace zitra::weighbridge {

// The weighbridge program's pick lists, opened through the context's picker launcher by class name.
namespace pickers {
inline constexpr const char* kAccounts = "Tcarilistesi";
inline constexpr const char* kItems = "Tmeyvelistesi";
inline constexpr const char* kStocks = "Tstoklar";
}  // namespace pickers

// What the item list lists: the cards of one stock type, "MEYVE" for the fruit tickets, "MAMUL" for the
// material vouchers.
struct ItemPickRequest {
    QString stockType;
};

}  // namespace zitra::weighbridge
