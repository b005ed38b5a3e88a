#include "db/own_connections.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace zitra::db {

namespace {

QString partConnectionName() {
    static std::atomic<int> next{0};
    return QStringLiteral("own-connection-%1").arg(next.fetch_add(1));
}

}  // namespace

int partsOfRead(const Database& db, int asked) {
    if (db.inTransaction())
        return 1;
    return asked > 0 ? asked : std::clamp(QThread::idealThreadCount(), 1, 8);
}

void narrowToPart(QString& where, QVariantList& params, const QString& column, const QVariantList& cuts,
                  int part) {
    if (part > 0) {
        where += QStringLiteral(" AND %1 >= ?").arg(column);
        params << cuts[part - 1];
    }
    if (part < cuts.size()) {
        where += QStringLiteral(" AND %1 < ?").arg(column);
        params << cuts[part];
    }
}

void runOnOwnConnections(const ConnectionSettings& settings, int count,
                         const std::function<void(int part, Database& connection)>& work,
                         const std::function<void(int part)>& joined) {
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(std::max(count, 0)));
    std::vector<std::thread> threads;
    threads.reserve(failures.size());
    // Every thread started is joined before anything leaves this function, a failure of the caller's own
    // step included: a thread left running would outlive what it reads and writes.
    std::exception_ptr callerFailure;
    try {
        for (int part = 0; part < count; ++part) {
            threads.emplace_back([&, part] {
                try {
                    // The connection is opened, used and closed in this thread: a driver's connection
                    // belongs to the thread that made it.
                    Database connection(settings, partConnectionName());
                    work(part, connection);
                } catch (...) {
                    failures[static_cast<std::size_t>(part)] = std::current_exception();
                }
            });
        }
    } catch (...) {
        callerFailure = std::current_exception();
    }
    for (std::size_t part = 0; part < threads.size(); ++part) {
        threads[part].join();
        if (!joined || callerFailure || failures[part])
            continue;
        try {
            joined(static_cast<int>(part));
        } catch (...) {
            callerFailure = std::current_exception();
        }
    }
    if (callerFailure)
        std::rethrow_exception(callerFailure);
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

}  // namespace zitra::db
