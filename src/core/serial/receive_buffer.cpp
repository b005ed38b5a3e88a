/*
 * Collects received bytes as text with one form of break, so that a reading can split on CR LF
 * alone.
 */
#include "serial/receive_buffer.h"

namespace zitra::serial {

void ReceiveBuffer::append(QByteArrayView bytes) {
    for (const char byte : bytes) {
        // afterCr_ outlives the call and is kept up even for dropped bytes, so "\r" in one read
        // and "\n" in the next make one break.
        const bool afterCr = afterCr_;
        afterCr_ = byte == '\r';
        if (byte == '\n' && afterCr)
            continue;
        if (overflowed_)
            continue;
        if (text_.size() >= kLimit) {
            overflowed_ = true;
            text_.clear();
            continue;
        }
        if (byte == '\r' || byte == '\n')
            text_ += QLatin1String("\r\n");
        else
            text_ += QChar::fromLatin1(byte);
    }
}

void ReceiveBuffer::clear() {
    text_.clear();
    overflowed_ = false;
}

}  // namespace zitra::serial
