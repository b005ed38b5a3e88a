#pragma once

#include <QDate>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "db/change_counter.h"
#include "db/database.h"
#include "weighing/pallet_record.h"

namespace zitra::weighing {

// A check that stops a save: its message and the column of the field that gets the focus.
struct Refusal {
    QString message;
    QString column;
};

// The first of the number fields (column and caption) whose text is no figure, refused with the field's
// number message before that text could be counted as no weight; nothing when each holds a figure or nothing.
std::optional<Refusal> figureRefusal(const PalletRecord& record,
                                     std::initializer_list<std::pair<const char*, const char*>> fields);

// The checks of a raw-fruit intake, in the order the operator meets them (first a number field holding text
// that is no figure); nothing when it can be saved.
// `stored`: the entry is a pallet called up by its number (saved back alone, no pallet count needed).
std::optional<Refusal> checkRawIntake(const PalletRecord& entry, bool stored);

// The pallet count typed, when it is a whole number above 0.
std::optional<int> rawPalletCount(const PalletRecord& entry);

// Writes a raw-fruit intake in one transaction and gives the rows written (for the labels):
// - a new intake becomes one block of pallets n .. n+p-1 (p = "PALET SAYISI"), each with the entry's net
//   weight over p rounded up; a block that meets a number another station took is tried again whole from the
//   next free number;
// - a stored pallet (`stored`) is written back under its own number, its loading left alone, while it still
//   holds the counter the entry was loaded with; changed or deleted by another window since, db::StaleWindow
//   and nothing is written.
// Every row written carries `mark` (db::saveMark) as its change counter. A new intake `replacing` the mark of
// an unanswered save that stands takes the place of the block that save wrote (its numbers first), so it is
// stored once with what the entry holds now; a pallet of that block a loading took since refuses it with
// db::StaleWindow. The weighbridge slip the entry came from (ANAGIRISKODU) is marked "BARKOD YAZILDI".
std::vector<PalletRecord> saveRawIntake(db::Database& db, const QString& company, PalletRecord entry,
                                        bool stored, const QTime& now, qlonglong mark = db::saveMark(),
                                        std::optional<qlonglong> replacing = std::nullopt);

}  // namespace zitra::weighing
