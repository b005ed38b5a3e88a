#pragma once

namespace zitra::documents {

// When a new document's header row is written, and what becomes of a header no save wrote. The cases are the
// combinations the members declare.
enum class HeaderReservation {
    // As the window opens; a header no save wrote is deleted with the window.
    OnOpening,
    // As the window opens, traced with an "EKLENDİ" audit row; deleted with the window as above.
    OnOpeningAudited,
    // When the number field is left.
    OnLeavingNumber,
    // When the line grid is first entered (the header checks passed; updated in place at every later entry),
    // and kept when the window closes without lines (the list shows it, "Sil" removes it).
    OnEnteringGridKept,
    // Only by the save.
    Never,
    // Only by the save or a command of the member's own, and kept whatever the window does.
    NeverKept,
    // For tables keyed by other columns (`keyedBy`): when the last of the key's fields is left
    // (DocumentEditor::reserveByKey).
    OnLeavingKey,
};

// The header is written as the window opens.
bool reservedOnOpening(HeaderReservation reservation);
// The header reserved as the window opens is traced with an audit row.
bool auditsReservation(HeaderReservation reservation);
// The header is written when the line grid is first entered, and by nothing else before the save.
bool reservedOnEnteringGrid(HeaderReservation reservation);
// Nothing but the save (or the member's own command) writes the header.
bool neverReserved(HeaderReservation reservation);
// A header the window wrote, or found, stays when the window closes without lines; otherwise a header no
// save wrote is deleted with the window.
bool keepsUnsavedHeader(HeaderReservation reservation);

}  // namespace zitra::documents
