/*
 * Counts a serial up by one from its right end, carrying to the left as in ordinary addition.
 * "A9Z" becomes "B0a" when counted by class and "Aa0" as one series.
 */
#include "stock/serial_increment.h"

namespace zitra::stock {

std::optional<QString> SerialIncrement(const QString& serial, SerialCounting counting) {
    QString next = serial;
    for (int i = next.size() - 1; i >= 0; --i) {
        const QChar c = next.at(i);
        const bool first = i == 0;
        if ((c >= u'0' && c <= u'8') || (c >= u'a' && c <= u'y') || (c >= u'A' && c <= u'Y')) {
            next[i] = QChar(c.unicode() + 1);
            return next;
        }
        if (c == u'z') {
            next[i] = u'A';
            return next;
        }
        if (c == u'9') {
            if (counting == SerialCounting::OneSeries) {
                next[i] = u'a';
                return next;
            }
            // There is no position further left to take the carry, and the serial is not
            // lengthened: "99" by class gives nothing, not "100".
            if (first)
                return std::nullopt;
            next[i] = u'0';
            continue;
        }
        if (c == u'Z') {
            if (first)
                return std::nullopt;
            next[i] = counting == SerialCounting::ByClass ? u'a' : u'0';
            continue;
        }
        // Separators and other characters stay; the carry moves on to the left.
    }
    // Reached when the carry passes a leading separator, as in "-9" by class, or when the serial
    // is empty.
    return std::nullopt;
}

}  // namespace zitra::stock
