#pragma once

#include <QTime>
#include <optional>

#include "db/change_counter.h"
#include "db/database.h"
#include "weighing/consumption_voucher.h"
#include "weighing/raw_intake.h"

namespace zitra::weighing {

// The checks of a packed pallet before saving, in the operator's order: first a number field holding text
// that is no figure (the field's number message), then the names, date and size. An empty scale (0 kg) is no
// weighing.
std::optional<Refusal> checkPackedPallet(const PalletRecord& record);
// The checks before printing a label.
std::optional<Refusal> checkPackedLabel(const PalletRecord& record);

// Product and customer names as the cards spell them, when a card has exactly that name.
void takeCardNames(db::Database& db, const QString& company, PalletRecord& record);

// A packed pallet as it is about to be stored: card names as the cards spell them, the company, the kind, and
// the time `now` when none was given.
void preparePackedPallet(db::Database& db, const QString& company, PalletRecord& record, const QTime& now);

// Saves a packed pallet and its consumption voucher in one transaction, with `mark` (db::saveMark) as the
// pallet's change counter, and gives the record as stored. `stored`: the record was loaded from its stored
// row (its number and recipe stay), and is written only while that row still holds the counter it was
// loaded with; changed or deleted by another window since, db::StaleWindow and nothing is written. Otherwise
// it is a new pallet numbered here, whatever number the form shows. The loading columns are never written on
// an update; a new pallet gets loading slip 0.
PalletRecord savePackedPallet(db::Database& db, const QString& company, PalletRecord record, bool stored,
                              const VoucherUser& user, const QTime& now, qlonglong mark = db::saveMark());

// Deletes a packed pallet with its own consumption voucher in one transaction, while it still holds the
// counter `loaded` (db::StaleWindow otherwise); a pallet on a loading slip is refused (DeleteRefused). False
// when there was no such pallet.
bool deletePackedPallet(db::Database& db, const QString& company, double entryCode, const QVariant& loaded);

}  // namespace zitra::weighing
