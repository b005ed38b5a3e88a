#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "db/database.h"
#include "weighbridge-app/slip_store.h"

namespace zitra::weighbridge {

// Which weight the indicator's reading is: a loaded vehicle's gross or an empty vehicle's tare.
enum class VehicleLoad { Loaded, Empty };

// A failed check of the entry ticket: the message and the column whose field takes the cursor.
struct EntryRefusal {
    QString message;
    QString column;
};

// The checks of "Kaydet" (and of "Yazdır", which does not ask for the entry date), in their order. The weight
// the load fills must be a reading other than 0: a silent indicator is no weighing. The material voucher has
// no region to check (nothing of it sets one).
std::optional<EntryRefusal> checkEntryTicket(const Slip& slip, VehicleLoad load, bool forPrint,
                                             bool regionRequired = true);

// The sender the slip names must have a card of company "1": the card of its code, or of its name when it has
// no code (a sender found by name). "Cari Kaydı Bulunamadı" on the code otherwise: a slip stored so could
// never be completed at the exit, and the reports would count the code as an account of its own.
std::optional<EntryRefusal> checkSenderCard(db::Database& db, const Slip& slip);

// Fills what the ticket takes from the cards before it is stored or printed: the item card's name and stock
// groups (the name alone for a print), the sender card's name, type and groups, the names of the account type
// and the region, the entry time when none was taken, company "1" and the slip's type.
void completeEntryTicket(db::Database& db, Slip& slip, const QTime& now, bool forPrint,
                         SlipType type = SlipType::Fruit);

}  // namespace zitra::weighbridge
