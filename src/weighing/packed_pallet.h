#pragma once

#include <QTime>
#include <optional>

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

// Saves a packed pallet and its consumption voucher in one transaction and gives the record as stored.
// `stored`: the record was loaded from its stored row (its number and recipe stay); otherwise it is a new
// pallet numbered here, whatever number the form shows. The loading columns are never written on an update;
// a new pallet gets loading slip 0.
PalletRecord savePackedPallet(db::Database& db, const QString& company, PalletRecord record, bool stored,
                              const VoucherUser& user, const QTime& now);

// Deletes a packed pallet with its own consumption voucher in one transaction; a pallet on a loading slip is
// refused (DeleteRefused). False when there was no such pallet.
bool deletePackedPallet(db::Database& db, const QString& company, double entryCode);

}  // namespace zitra::weighing
