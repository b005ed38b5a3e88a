// A server comes back on the port it left: the programs and tests that reach it keep the port they read. A
// port in the range the system hands out to outgoing connections may be taken by any connection while the
// server is down, so a port kept there from before is given up for one below that range at the next start.
#include <gtest/gtest.h>

#include <QFile>

#include "db/database.h"
#include "testing/scratch_server.h"

namespace {

QString portFile(const zitra::testing::ScratchServer& server) {
    return server.folder() + QStringLiteral("/port");
}

int keptPort(const zitra::testing::ScratchServer& server) {
    QFile file(portFile(server));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed().toInt() : 0;
}

void keepPort(const zitra::testing::ScratchServer& server, int port) {
    QFile file(portFile(server));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray::number(port) + '\n');
}

// The first port the system hands out to outgoing connections.
int firstOutgoingPort() {
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (!range.open(QIODevice::ReadOnly))
        return 0;
    return QString::fromLatin1(range.readAll()).simplified().section(u' ', 0, 0).toInt();
}

int answeringPort(const zitra::testing::ScratchServer& server, int port) {
    zitra::db::ConnectionSettings settings = server.server();
    settings.port = port;
    zitra::db::Database db(settings, QStringLiteral("port-probe-%1").arg(port));
    return db.scalar(QStringLiteral("SELECT @@port")).toInt();
}

TEST(ServerPort, aPortKeptInTheOutgoingRangeIsChosenAgainBelowItAndARestartKeepsThePort) {
    const int outgoing = firstOutgoingPort();
    if (outgoing <= 12000)
        GTEST_SKIP() << "no room below the outgoing range";
    zitra::testing::ScratchServer server;
    server.stop();
    keepPort(server, outgoing + 1234);
    server.start();
    const int chosen = keptPort(server);
    EXPECT_LT(chosen, outgoing);
    EXPECT_GE(chosen, 10000);
    EXPECT_EQ(answeringPort(server, chosen), chosen);

    server.stop();
    server.start();
    EXPECT_EQ(keptPort(server), chosen) << "a restart on a free port keeps it";
    EXPECT_EQ(answeringPort(server, chosen), chosen);
}

}  // namespace
