#pragma once

#include <QEvent>
#include <QObject>
#include <functional>
#include <optional>

#include "session/prompter.h"
#include "weighing/pallet_form_parts.h"
#include "weighing/pallet_record.h"
#include "weighing/raw_intake.h"

namespace zitra::session {
class FormContext;
}

namespace zitra::weighing {

// Steps the pallet windows of the station and of the main program share: calling up, looking up, picking,
// loading and deleting, each telling the user what stopped it.

// Enter in the entry code ("GIRISKODU") of a pallet window: `load` is given the number typed, when it is one,
// and the cursor goes on to the date. True when the event was that Enter (the window's filter takes it).
bool callsUpOnEnter(const PalletFields& fields, QObject* watched, QEvent* event,
                    const std::function<bool(double)>& load);

// A row picked from the account list `listClass`: the record keeps its FIRKOD under `codeColumn` (none: not
// kept) and the field of `nameColumn` shows its FIRMAADI. Nothing changes when no row was picked.
void pickAccountInto(session::FormContext& context, const QString& listClass, const PalletFields& fields,
                     PalletRecord& record, const char* codeColumn, const char* nameColumn);
// The same for a code list: the row's KODU kept under `codeColumn` (none: not kept), its ADI shown.
void pickCodeInto(session::FormContext& context, const QString& listClass, const PalletFields& fields,
                  PalletRecord& record, const char* codeColumn, const char* nameColumn);

// The stock card of the code typed into the field of `codeColumn`, shown: its code and name, and its tare in
// the field of `tareColumn` when given. False for an empty field, no such card or a database error (told).
bool lookUpStockCard(session::FormContext& context, const PalletFields& fields, const char* codeColumn,
                     const char* nameColumn, const char* tareColumn);
// The customer's card of `code`: its name shown in "FIRMAADI", its special code kept as OZELKODU; nothing
// changes for no such card, and a database error is told.
void lookUpCustomerCard(session::FormContext& context, const PalletFields& fields, PalletRecord& record,
                        const QVariant& code);

// The stored pallet of the kind under `entryCode` for a window of the login's company; nothing when there is
// none or the database failed (told).
std::optional<PalletRecord> loadPalletTelling(session::FormContext& context, int kind, double entryCode);

// Deletes the stored pallet of the kind (a packed pallet frees its loading as deletePackedPallet does) in
// one transaction, while it still holds the counter `loaded` the window read; a refusal, a pallet another
// window changed since or a database error is told. True once the pallet is gone.
bool deletePalletTelling(session::FormContext& context, int kind, double entryCode, const QVariant& loaded);

// A check's refusal of a packed pallet told, the cursor put in the refused field (the code field for a
// refused name). False when there is no refusal.
bool tellPackedRefusal(session::Prompter& prompter, const PalletFields& fields,
                       const std::optional<Refusal>& refusal);

}  // namespace zitra::weighing
