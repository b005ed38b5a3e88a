#pragma once

#include <QStringList>

#include "documents/family/doc_row.h"

namespace zitra::documents {

// A retail slip's payment columns are stored in one of two readings, and other windows and reports read
// both. The keyboard slip keeps the tendered cash in `Alinan` and the change in `Kalan` (a customer on
// account's balance before the slip in `FAIZTUT`); the touch till keeps the cash in `Alinan`, the card in
// `Kalan` and the change in `FAIZTUT`.
enum class PaymentReading { Keyboard, Touch };

// The reading a stored header is in: the keyboard's when its `Kalan` is `Alinan` less `GENTUT` to the cent
// and its `FAIZTUT` holds no change (0, empty, or a customer on account's balance), else the touch's.
PaymentReading paymentReadingOf(const DocRow& header);

// The columns that hold the payment, its kind and its bank.
const QStringList& paymentColumns();

// Turns the payment of a header in the other reading into the same money in `window`'s reading.
void showPaymentAs(DocRow& header, PaymentReading window);

}  // namespace zitra::documents
