#pragma once

#include <QByteArray>
#include <atomic>
#include <mutex>
#include <thread>

#include "db/database.h"

namespace zitra::testing {

// A TCP relay on the loopback between the program and the test's server, forwarding both ways as the bytes
// come, that cuts one chosen statement's connection: the first statement the program sends whose text holds
// the armed words either reaches the server and its answer goes with the connection (the server did it, the
// program never hears so: a commit whose answer was lost), or the connection goes before it is forwarded (the
// server never sees it). Connections opened after that are forwarded whole. Its one thread waits in short
// polls and ends with the object; an answer that does not come within a few seconds cuts the connection
// all the same.
//
// It can also let the connections open at one moment go dark, as a server host does that lost its power:
// nothing goes either way any more, and the program does not hear of it until it sends its next bytes.
//
// A cut may also leave the connection silent instead of closing it, as a link that goes dark under the
// statement does: the statement reaches the server and its answer never comes back, or it never reaches the
// server at all; either way the program hears nothing, and waits as long as its connection waits.
class DroppingRelay {
  public:
    enum class Cut { AfterAnswer, BeforeForwarding, AnswerWithheld, Swallowed };
    // What the program's next bytes on a dark connection meet: a reset (as the host, up again, answers a
    // connection it no longer knows), a close (as a server that ends a connection it will not serve), or
    // nothing at all (a link still down: the server does not hear either of the program giving up on it,
    // and keeps its side open, with whatever it holds, until the relay ends or the server closes it).
    enum class Dark { ThenReset, ThenClose, StaysSilent };

    // A relay to the server listening on 127.0.0.1 at `serverPort`.
    explicit DroppingRelay(int serverPort);
    ~DroppingRelay();
    DroppingRelay(const DroppingRelay&) = delete;
    DroppingRelay& operator=(const DroppingRelay&) = delete;

    // The server's settings as the program reaches it through the relay.
    db::ConnectionSettings through(db::ConnectionSettings server) const;
    // The next statement holding `words` is cut so.
    void cutAt(const QByteArray& words, Cut cut);
    // Whether the armed cut was made.
    bool cutMade() const { return cutMade_; }
    // Every connection open now goes dark (returns once it has); connections opened later are forwarded.
    void goDark(Dark then);
    // Connections opened from now on are forwarded to the server at `serverPort`; a port nothing listens on
    // stands for the server stopped behind the relay (the program's connection is taken, then closed).
    void forwardTo(int serverPort) { serverPort_ = serverPort; }

  private:
    void run();

    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> serverPort_{0};
    std::mutex mutex_;
    QByteArray words_;
    Cut cut_ = Cut::AfterAnswer;
    std::atomic<bool> cutMade_{false};
    Dark dark_ = Dark::ThenReset;
    std::atomic<int> darkAsked_{0};
    std::atomic<int> darkMade_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A port of the loopback nothing listens on (one the system just gave out and took back): a relay forwarding
// to it stands for a server stopped behind it.
int portNobodyListensOn();

}  // namespace zitra::testing
