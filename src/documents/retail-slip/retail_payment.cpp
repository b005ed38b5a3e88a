#include "documents/retail-slip/retail_payment.h"

#include "documents/retail-slip/retail_slip.h"
#include "money/rounding.h"

namespace zitra::documents {

namespace {

double cents(double value) {
    return money::roundHalfAwayFromZero(value, 2);
}

}  // namespace

PaymentReading paymentReadingOf(const DocRow& header) {
    const bool keyboardChange = cents(header.num("Kalan")) ==
                                cents(double((long double)(header.num("Alinan")) - header.num("GENTUT")));
    // A keyboard slip of a customer on account keeps his balance before the slip in FAIZTUT.
    const bool noTouchChange =
        header.num("FAIZTUT") == 0 || header.text("TIP").trimmed() == QLatin1String("VERESIYE");
    return keyboardChange && noTouchChange ? PaymentReading::Keyboard : PaymentReading::Touch;
}

const QStringList& paymentColumns() {
    static const QStringList columns{QStringLiteral("Alinan"), QStringLiteral("Kalan"),
                                     QStringLiteral("FAIZTUT"), QStringLiteral("TIP"),
                                     QStringLiteral("Bankakodu")};
    return columns;
}

void showPaymentAs(DocRow& header, PaymentReading window) {
    if (paymentReadingOf(header) == window)
        return;
    if (window == PaymentReading::Touch) {
        // Cash only: what the keyboard slip gave back is the change.
        header.set("FAIZTUT", header.num("Kalan"));
        header.set("Kalan", 0.0);
        return;
    }
    // The cash and the card are what was tendered.
    const double tendered = double((long double)(header.num("Alinan")) + header.num("Kalan"));
    header.set("Alinan", tendered);
    header.set("Kalan", cents(double((long double)(tendered)-header.num("GENTUT"))));
    header.set("FAIZTUT", header.num("FIRKOD") == kCashCustomer || !header.has(QStringLiteral("ESKIBAKIYE"))
                              ? 0.0
                              : header.num("ESKIBAKIYE"));
}

}  // namespace zitra::documents
