#include "db/part_connections.h"

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>
#include <vector>

#include "db/own_connections.h"

namespace zitra::db {

namespace {

QString workerConnectionName() {
    static std::atomic<int> next{0};
    return QStringLiteral("part-connection-%1").arg(next.fetch_add(1));
}

using PoolKey = std::tuple<QString, int, QString, QString>;

PoolKey keyOf(const ConnectionSettings& settings) {
    return {settings.host, settings.port, settings.user, settings.database};
}

struct Pools {
    std::mutex mutex;
    std::map<PoolKey, std::unique_ptr<PartConnections>> pools;
    bool postRoutineAdded = false;
};

Pools& pools() {
    static Pools all;
    return all;
}

}  // namespace

// One thread and the connection it opened, running the jobs given to it one after the other.
class PartConnections::Worker {
  public:
    explicit Worker(const ConnectionSettings& settings) : settings_(settings), thread_([this] { loop(); }) {}

    ~Worker() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    // Runs `job` on the worker's connection, opened first if it is not yet.
    std::future<void> post(std::function<void(Database&)> job) {
        std::packaged_task<void()> task([this, job = std::move(job)] {
            if (!connection_) {
                connection_.emplace(settings_, workerConnectionName());
                // A part that finds its connection gone is given up quickly: the read then runs whole on the
                // program's own connection, which may wait for the server as long as it takes.
                connection_->setReconnectPolicy({1, 0});
                open_ = true;
            }
            job(*connection_);
        });
        std::future<void> done = task.get_future();
        {
            const std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(task));
        }
        wake_.notify_one();
        return done;
    }

    bool open() const { return open_; }

  private:
    void loop() {
        for (;;) {
            std::packaged_task<void()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty())
                    break;
                task = std::move(jobs_.front());
                jobs_.pop_front();
            }
            task();
        }
        // The connection is closed in the thread that opened it.
        connection_.reset();
        open_ = false;
    }

    ConnectionSettings settings_;
    std::optional<Database> connection_;  // used by the worker's thread alone
    std::atomic<bool> open_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

PartConnections& PartConnections::of(const ConnectionSettings& settings) {
    Pools& all = pools();
    const std::lock_guard lock(all.mutex);
    // The connections go before the application object that their driver's library depends on.
    if (!all.postRoutineAdded && QCoreApplication::instance()) {
        qAddPostRoutine(&PartConnections::closeAll);
        all.postRoutineAdded = true;
    }
    std::unique_ptr<PartConnections>& pool = all.pools[keyOf(settings)];
    if (!pool)
        pool = std::make_unique<PartConnections>(settings);
    return *pool;
}

void PartConnections::closeAll() {
    Pools& all = pools();
    std::map<PoolKey, std::unique_ptr<PartConnections>> closing;
    {
        const std::lock_guard lock(all.mutex);
        closing.swap(all.pools);
        all.postRoutineAdded = false;
    }
}

PartConnections::PartConnections(const ConnectionSettings& settings) : settings_(settings) {}

PartConnections::~PartConnections() = default;

PartConnections::Worker& PartConnections::worker(int part) {
    std::unique_ptr<Worker>& worker = workers_[part];
    if (!worker)
        worker = std::make_unique<Worker>(settings_);
    return *worker;
}

void PartConnections::run(int count, const std::function<void(int part, Database& connection)>& work,
                          const std::function<void()>& alongside) {
    const std::lock_guard lock(running_);
    const int parts = std::clamp(count, 0, kMost);
    std::vector<std::future<void>> done;
    done.reserve(static_cast<std::size_t>(parts));
    for (int part = 0; part < parts; ++part) {
        done.push_back(worker(part).post([&work, part](Database& connection) { work(part, connection); }));
    }
    std::exception_ptr failure;
    if (alongside) {
        try {
            alongside();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // Every part is waited for before anything leaves: a part still running would use `work` after it went.
    for (std::future<void>& part : done) {
        try {
            part.get();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

int PartConnections::openConnections() const {
    return static_cast<int>(std::count_if(std::begin(workers_), std::end(workers_),
                                          [](const auto& worker) { return worker && worker->open(); }));
}

void PartConnections::failNextStatementOf(int part) {
    const std::lock_guard lock(running_);
    worker(part).post([](Database& connection) { connection.failStatementAt(1); }).get();
}

void readBeside(Database& own, const std::function<void(Database& connection)>& side,
                const std::function<void()>& alongside) {
    if (partsOfRead(own, 2) < 2) {
        side(own);
        alongside();
        return;
    }
    enum class Alongside { NotRun, Failed, Done } state = Alongside::NotRun;
    try {
        PartConnections::of(own.settings())
            .run(
                1, [&](int, Database& connection) { side(connection); },
                [&] {
                    try {
                        alongside();
                    } catch (...) {
                        state = Alongside::Failed;
                        throw;
                    }
                    state = Alongside::Done;
                });
        return;
    } catch (const std::exception&) {
        // The caller's own half failed: reading it again would fail the same way.
        if (state == Alongside::Failed)
            throw;
    }
    side(own);
    if (state == Alongside::NotRun)
        alongside();
}

}  // namespace zitra::db
