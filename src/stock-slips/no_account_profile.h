#pragma once

#include "documents/family/document_profile.h"

namespace zitra::stock_slips {

// What the stock documents of this folder declare alike: a document of no account (none on the header, no
// ledger row, no audit rows, local currency), the highest number of its type proposed, a recycle row only for
// a stored header naming an account, locked by Kalan 1, refreshing the stock slip list and going on with a
// new document after a save or a delete.
documents::DocumentProfile noAccountProfile(double type, const QString& className, const QString& caption);

// The header: "İşlem No", "Belge No", "Tarihi", `fields`, "Açıklama", Enter going from each to the next and
// from the description into the lines. The number and the description are navy while they have the focus;
// the description is checked to step 10 and takes capitals a to z as it is left. With `numberEnterMoves`
// Enter in a filled "Belge No" (or Up) goes to the date and leaving it checks to step 5; otherwise "Belge No"
// leaves Enter to the document it opens.
void declareSlipHeader(documents::DocumentProfile& p, const std::vector<documents::HeaderField>& fields,
                       bool numberEnterMoves);

// The footer's fields but "Toplam Tutar" and `shown`, hidden.
QStringList footerHiddenBut(const QStringList& shown);

}  // namespace zitra::stock_slips
