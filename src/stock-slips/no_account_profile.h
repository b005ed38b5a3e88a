#pragma once

#include "documents/family/document_profile.h"

namespace zitra::stock_slips {

// What the stock documents of this folder declare alike: a document of no account (none on the header, no
// ledger row, no audit rows, local currency), the highest number of its type proposed, a recycle row only for
// a stored header naming an account, locked by Kalan 1, refreshing the stock slip list and going on with a
// new document after a save or a delete.
documents::DocumentProfile noAccountProfile(double type, const QString& className, const QString& caption);

// The footer's fields but "Toplam Tutar" and `shown`, hidden.
QStringList footerHiddenBut(const QStringList& shown);

}  // namespace zitra::stock_slips
