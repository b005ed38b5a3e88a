#pragma once

#include <QByteArrayView>
#include <QString>

namespace zitra::serial {

// The characters received from a line between two readings. Every break (CR, LF or CR LF) is kept as one
// CR LF, also when the CR and the LF arrive in two reads. More than kLimit characters between two readings
// is no indicator speaking: the buffer stops growing and says so, and the reading of that tick is void.
class ReceiveBuffer {
  public:
    static constexpr qsizetype kLimit = 64 * 1024;

    void append(QByteArrayView bytes);
    const QString& text() const { return text_; }
    bool overflowed() const { return overflowed_; }
    // Empties the text. A CR that ended the last read still swallows the LF that may follow it.
    void clear();

  private:
    QString text_;
    bool afterCr_ = false;
    bool overflowed_ = false;
};

}  // namespace zitra::serial
