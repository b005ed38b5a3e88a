#include "testing/dropping_relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zitra::testing {

namespace {

constexpr int kPollMilliseconds = 50;
constexpr auto kAnswerWait = std::chrono::seconds(10);
// The command byte of a statement sent as text.
constexpr char kQueryCommand = 0x03;

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

bool sendAll(int socket, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= std::size_t(sent);
    }
    return true;
}

// Whether the server's packets in `answer` (from a packet's start) hold the end of a statement's answer: an
// error, or an OK that says no further result of the same statement text follows (a text of several
// statements is answered one OK each, the flag set on all but the last).
bool answerEnds(const QByteArray& answer) {
    constexpr int kMoreResults = 0x0008;
    const auto byte = [&answer](qsizetype at) { return at < answer.size() ? int(uchar(answer[at])) : 0; };
    qsizetype at = 0;
    while (at + 4 <= answer.size()) {
        const qsizetype size = byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16;
        if (at + 4 + size > answer.size())
            return false;
        const qsizetype payload = at + 4;
        if (size > 0 && byte(payload) == 0xFF)
            return true;
        if (size > 0 && byte(payload) == 0x00) {
            // After the header: the affected rows and the last id, each a length-coded number, then the
            // status flags.
            qsizetype field = payload + 1;
            for (int number = 0; number < 2; ++number) {
                const int first = byte(field);
                field += first < 0xFB ? 1 : first == 0xFC ? 3 : first == 0xFD ? 4 : 9;
            }
            if (!((byte(field) | byte(field + 1) << 8) & kMoreResults))
                return true;
        }
        at = payload + size;
    }
    return false;
}

// One program connection and the relay's own to the server.
struct Pair {
    int client = -1;
    int server = -1;
    QByteArray fromClient;  // bytes of a packet not yet whole
    QByteArray answer;      // what the server answered the statement cut after it
    bool cutOnAnswer = false;
    std::chrono::steady_clock::time_point answerDue;
    std::optional<DroppingRelay::Dark> dark;

    void close() {
        ::close(client);
        ::close(server);
        client = server = -1;
    }
    // The program's end is reset (a close that sends no end of stream, with nothing left to deliver).
    void reset() {
        const linger abort{1, 0};
        ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        close();
    }
};

// A dark connection: what either side sends goes nowhere, and the program's bytes are met as chosen.
void serveDark(Pair& pair, const pollfd& client, const pollfd& server) {
    char discarded[4096];
    if ((server.revents & (POLLIN | POLLHUP | POLLERR)) &&
        ::recv(pair.server, discarded, sizeof discarded, 0) <= 0) {
        ::close(pair.server);
        pair.server = -1;
    }
    if (!(client.revents & (POLLIN | POLLHUP | POLLERR)))
        return;
    if (*pair.dark == DroppingRelay::Dark::ThenReset) {
        pair.reset();
        return;
    }
    // Read first: a socket closed with bytes it has not read resets the connection instead of closing it.
    const ssize_t got = ::recv(pair.client, discarded, sizeof discarded, 0);
    if (*pair.dark == DroppingRelay::Dark::ThenClose) {
        pair.close();
    } else if (got <= 0) {
        // The program gave up on a silent link: the server's side stays as it is.
        ::close(pair.client);
        pair.client = -1;
    }
}

// The server's sides of connections the program left on a silent link: whatever the server sends goes
// nowhere, and each is closed once the server closes it.
void serveLeftBehind(std::vector<int>& sides, const std::vector<pollfd>& watched) {
    char discarded[4096];
    for (const pollfd& side : watched)
        if ((side.revents & (POLLIN | POLLHUP | POLLERR)) &&
            ::recv(side.fd, discarded, sizeof discarded, 0) <= 0) {
            ::close(side.fd);
            std::erase(sides, side.fd);
        }
}

}  // namespace

int portNobodyListensOn() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (probe < 0 || ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("no port of the loopback could be had");
    ::close(probe);
    return ntohs(address.sin_port);
}

DroppingRelay::DroppingRelay(int serverPort) : serverPort_{serverPort} {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the relay could not listen on the loopback");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { run(); });
}

DroppingRelay::~DroppingRelay() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

db::ConnectionSettings DroppingRelay::through(db::ConnectionSettings server) const {
    server.host = QStringLiteral("127.0.0.1");
    server.port = port_;
    return server;
}

void DroppingRelay::cutAt(const QByteArray& words, Cut cut) {
    const std::lock_guard lock(mutex_);
    words_ = words;
    cut_ = cut;
    cutMade_ = false;
}

void DroppingRelay::goDark(Dark then) {
    {
        const std::lock_guard lock(mutex_);
        dark_ = then;
    }
    const int asked = ++darkAsked_;
    while (darkMade_ < asked) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void DroppingRelay::run() {
    std::vector<Pair> pairs;
    std::vector<int> leftBehind;
    while (!stop_) {
        if (const int asked = darkAsked_; darkMade_ != asked) {
            const std::lock_guard lock(mutex_);
            for (Pair& pair : pairs) pair.dark = dark_;
            darkMade_ = asked;
        }
        std::vector<pollfd> watched{{listener_, POLLIN, 0}};
        for (const Pair& pair : pairs) {
            watched.push_back({pair.client, POLLIN, 0});
            watched.push_back({pair.server, POLLIN, 0});
        }
        const std::size_t pairsWatched = watched.size();
        for (const int side : leftBehind) watched.push_back({side, POLLIN, 0});
        if (::poll(watched.data(), watched.size(), kPollMilliseconds) < 0)
            continue;
        serveLeftBehind(leftBehind, {watched.begin() + std::ptrdiff_t(pairsWatched), watched.end()});
        watched.resize(pairsWatched);
        if (watched[0].revents & POLLIN) {
            const int client = ::accept(listener_, nullptr, nullptr);
            const int server = client < 0 ? -1 : ::socket(AF_INET, SOCK_STREAM, 0);
            const sockaddr_in address = loopback(serverPort_);
            if (server >= 0 &&
                ::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
                pairs.push_back({client, server, {}, {}, false, {}, {}});
            } else {
                if (server >= 0)
                    ::close(server);
                if (client >= 0)
                    ::close(client);
            }
        }
        char buffer[65536];
        for (std::size_t i = 0; i + 1 < watched.size(); i += 2) {
            Pair& pair = pairs[i / 2];
            const pollfd& client = watched[i + 1];
            const pollfd& server = watched[i + 2];
            if (pair.client < 0)
                continue;
            if (pair.dark) {
                serveDark(pair, client, server);
                continue;
            }
            if (server.revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t got = ::recv(pair.server, buffer, sizeof buffer, 0);
                if (got > 0 && pair.cutOnAnswer) {
                    // The answer of the statement cut after it is not passed on: once it is whole, the
                    // server has done all of the statement, and the connection goes.
                    pair.answer.append(buffer, got);
                    if (answerEnds(pair.answer)) {
                        cutMade_ = true;
                        pair.close();
                    }
                    continue;
                }
                if (got <= 0 || !sendAll(pair.client, buffer, std::size_t(got))) {
                    if (pair.cutOnAnswer)
                        cutMade_ = true;
                    pair.close();
                    continue;
                }
            }
            if (pair.cutOnAnswer && std::chrono::steady_clock::now() > pair.answerDue) {
                cutMade_ = true;
                pair.close();
                continue;
            }
            if (!(client.revents & (POLLIN | POLLHUP | POLLERR)) || pair.cutOnAnswer)
                continue;
            const ssize_t got = ::recv(pair.client, buffer, sizeof buffer, 0);
            if (got <= 0) {
                pair.close();
                continue;
            }
            pair.fromClient.append(buffer, got);
            // Whole packets go on one by one: a length of three bytes, a sequence byte, the payload; a
            // command opens its exchange with sequence 0.
            while (pair.client >= 0 && pair.fromClient.size() >= 4) {
                const auto byte = [&pair](int at) { return int(uchar(pair.fromClient[at])); };
                const qsizetype size = 4 + (byte(0) | byte(1) << 8 | byte(2) << 16);
                if (pair.fromClient.size() < size)
                    break;
                const bool opensExchange = byte(3) == 0;
                const QByteArray packet = pair.fromClient.left(size);
                pair.fromClient.remove(0, size);
                bool cutHere = false;
                Cut cut = Cut::AfterAnswer;
                {
                    const std::lock_guard lock(mutex_);
                    if (!words_.isEmpty() && opensExchange && packet.size() > 4 &&
                        packet[4] == kQueryCommand && packet.indexOf(words_, 5) >= 0) {
                        cutHere = true;
                        cut = cut_;
                        words_.clear();
                    }
                }
                if (cutHere && (cut == Cut::BeforeForwarding || cut == Cut::Swallowed)) {
                    cutMade_ = true;
                    if (cut == Cut::Swallowed)
                        pair.dark = Dark::StaysSilent;
                    else
                        pair.close();
                    break;
                }
                if (!sendAll(pair.server, packet.constData(), std::size_t(packet.size()))) {
                    pair.close();
                    break;
                }
                if (cutHere && cut == Cut::AnswerWithheld) {
                    cutMade_ = true;
                    pair.dark = Dark::StaysSilent;
                    break;
                }
                if (cutHere) {
                    pair.cutOnAnswer = true;
                    pair.answerDue = std::chrono::steady_clock::now() + kAnswerWait;
                    pair.fromClient.clear();
                }
            }
        }
        for (Pair& pair : pairs)
            if (pair.client < 0 && pair.server >= 0) {
                leftBehind.push_back(pair.server);
                pair.server = -1;
            }
        std::erase_if(pairs, [](const Pair& pair) { return pair.client < 0; });
    }
    for (Pair& pair : pairs)
        if (pair.client >= 0)
            pair.close();
    for (const int side : leftBehind) ::close(side);
}

}  // namespace zitra::testing
