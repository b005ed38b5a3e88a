/*
 * Runs socat as a child process that joins two pseudo-terminals, reached through links in the
 * object's own temporary directory. start() has to succeed before either path can be opened, and
 * the destructor ends socat so that it does not outlive the pair.
 */
#include "serial/pty_pair.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace zitra::serial {

PtyPair::PtyPair() = default;

PtyPair::~PtyPair() {
    stop();
}

bool PtyPair::start() {
    // raw and echo=0 keep the terminal layer from altering the bytes or sending them back to the
    // writer.
    const QString options = QStringLiteral(",raw,echo=0,link=");
    socat_.setProgram(QStringLiteral("socat"));
    socat_.setArguments(
        {QStringLiteral("pty") + options + device(), QStringLiteral("pty") + options + peer()});
    socat_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    socat_.start();
    if (!socat_.waitForStarted(5000))
        return false;
    QElapsedTimer waited;
    waited.start();
    // A started process may not have made its links yet, so both are looked for every 20 ms.
    while (waited.elapsed() < 5000) {
        if (QFileInfo::exists(device()) && QFileInfo::exists(peer()))
            return true;
        QThread::msleep(20);
    }
    return false;
}

void PtyPair::stop() {
    if (socat_.state() == QProcess::NotRunning)
        return;
    socat_.terminate();
    if (!socat_.waitForFinished(3000)) {
        socat_.kill();
        socat_.waitForFinished(3000);
    }
}

bool PtyPair::writeToPeer(const QByteArray& bytes) {
    QFile file(peer());
    // Unbuffered, so the count from write() is what the terminal took, not what QFile stored.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    return written;
}

}  // namespace zitra::serial
