#pragma once

#include <QTime>
#include <optional>

#include "db/database.h"
#include "weighbridge-app/entry_ticket.h"
#include "weighbridge-app/slip_store.h"

namespace zitra::weighbridge {

// The material vouchers weigh a vehicle that brings or takes material in two steps, as slips of type 21.
// They write the slip row and nothing else: no crate lines (a number alone names a fruit ticket's lines too),
// no stock or account documents.

// "Stok Giriş Fişi": the checks of the save (and of the print, which does not ask for the entry date) in
// their order: plate, material, sender, entry date, a seller type that names a row, a gross weight other
// than 0, then a sender that has a card. No region is asked for: nothing on the voucher sets one.
std::optional<EntryRefusal> checkMaterialEntry(db::Database& db, const Slip& slip, bool forPrint);

// Completes the entry voucher from the cards as the entry ticket does, as a slip of type 21.
void completeMaterialEntry(db::Database& db, Slip& slip, const QTime& now, bool forPrint);

// "Stok Çıkış Fişi": the checks of the save in their order (plate, material card, sender card, seller type,
// a tare other than 0, exit date); the print asks for the gross weight in place of the last two.
std::optional<EntryRefusal> checkMaterialExit(db::Database& db, const Slip& slip, bool forPrint);

// The exit voucher's own net rule, signed (a vehicle heavier on its way out gets a negative net). With K the
// tare of the crates that differ (|KASAMIKTARI - CIKANKASA| * KASADARA): more crates leaving than came in
// gives NET = BURUT - (DARA - K), fewer gives NET = BURUT - (DARA + K), KASAKG = K; no gross weight leaves
// NET as it is. Then FIREKG = FIREORANI * NET / 100 unless the rate is 0, and FIRESIZ = NET - FIREKG.
void computeMaterialNet(Slip& slip);

// Before the exit voucher is stored or printed: the names of the seller type and the region, the contract of
// the sender, material and region (its rates and amount; without one the slip keeps its own), the exit time,
// company "1" and type 21. The print also takes the names of the material and the sender from their cards.
void completeMaterialExit(db::Database& db, Slip& slip, const QTime& exitTime, bool forPrint);

}  // namespace zitra::weighbridge
