#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace zitra::serial {

// Two joined pseudo-terminals made by socat, for trying serial code without a device: what is written to one
// end arrives at the other. Tests open `device()` as the indicator's line and write to `peer()`.
class PtyPair {
  public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    // False when socat is missing or did not make the pair in time.
    bool start();
    // Ends socat: both ends go away under whoever holds them.
    void stop();

    QString device() const { return dir_.filePath(QStringLiteral("indicator")); }
    QString peer() const { return dir_.filePath(QStringLiteral("scale")); }

    // Writes to the peer end (as the scale would).
    bool writeToPeer(const QByteArray& bytes);

  private:
    QTemporaryDir dir_;
    QProcess socat_;
};

}  // namespace zitra::serial
