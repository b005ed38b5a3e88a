#include "db/client_connection.h"

#include <mysql.h>
// The client library's own header for its connection plugins: the connection's wait is kept in its link
// object, which the library changes only through the plugin's methods.
#include <ma_pvio.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <QSqlDriver>
#include <QVariant>

namespace zitra::db {

namespace {

// A link that stays silent this long under a statement ends: the first probe after this many idle seconds,
// then one every kProbeInterval, kProbes in all; data the server has not acknowledged within
// kUnacknowledgedMilliseconds ends it too.
constexpr int kIdleBeforeProbe = 20;
constexpr int kProbeInterval = 5;
constexpr int kProbes = 4;
constexpr unsigned kUnacknowledgedMilliseconds = 45000;

MYSQL* clientOf(const QSqlDatabase& db) {
    const QSqlDriver* driver = db.driver();
    if (driver == nullptr || !db.isOpen())
        return nullptr;
    const QVariant handle = driver->handle();
    const char* name = handle.typeName();
    if (!handle.isValid() ||
        (qstrcmp(name, QMetaType::fromType<MYSQL*>().name()) != 0 && qstrcmp(name, "MYSQL*") != 0))
        return nullptr;
    return *static_cast<MYSQL* const*>(handle.constData());
}

MARIADB_PVIO* linkOf(const QSqlDatabase& db) {
    MYSQL* mysql = clientOf(db);
    if (mysql == nullptr || mysql->net.pvio == nullptr)
        return nullptr;
    MARIADB_PVIO* link = mysql->net.pvio;
    if (link->methods == nullptr || link->methods->set_timeout == nullptr ||
        link->methods->get_timeout == nullptr)
        return nullptr;
    return link;
}

}  // namespace

bool changeWait(const QSqlDatabase& db, int current, int seconds) {
    MARIADB_PVIO* link = linkOf(db);
    if (link == nullptr)
        return false;
    const enum_pvio_timeout waits[] = {PVIO_READ_TIMEOUT, PVIO_WRITE_TIMEOUT};
    for (const enum_pvio_timeout wait : waits)
        if (link->methods->get_timeout(link, wait) != current)
            return false;
    bool changed = true;
    for (const enum_pvio_timeout wait : waits) {
        link->methods->set_timeout(link, wait, seconds);
        changed = changed && link->methods->get_timeout(link, wait) == seconds;
    }
    return changed;
}

void probeSilentLink(const QSqlDatabase& db) {
    const std::optional<int> socket = socketOf(db);
    if (!socket)
        return;
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(*socket, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        (address.ss_family != AF_INET && address.ss_family != AF_INET6))
        return;
    const int on = 1;
    // Best effort: a system that refuses an option keeps its own default for it.
    ::setsockopt(*socket, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    ::setsockopt(*socket, IPPROTO_TCP, TCP_KEEPIDLE, &kIdleBeforeProbe, sizeof kIdleBeforeProbe);
    ::setsockopt(*socket, IPPROTO_TCP, TCP_KEEPINTVL, &kProbeInterval, sizeof kProbeInterval);
    ::setsockopt(*socket, IPPROTO_TCP, TCP_KEEPCNT, &kProbes, sizeof kProbes);
    ::setsockopt(*socket, IPPROTO_TCP, TCP_USER_TIMEOUT, &kUnacknowledgedMilliseconds,
                 sizeof kUnacknowledgedMilliseconds);
}

std::optional<int> socketOf(const QSqlDatabase& db) {
    MYSQL* mysql = clientOf(db);
    if (mysql == nullptr)
        return std::nullopt;
    const my_socket socket = mysql_get_socket(mysql);
    if (socket == MARIADB_INVALID_SOCKET)
        return std::nullopt;
    return int(socket);
}

}  // namespace zitra::db
