#include "db/transaction.h"

#include <QRandomGenerator>
#include <atomic>
#include <chrono>
#include <thread>

#include "db/db_error.h"
#include "db/held_rows.h"

namespace zitra::db {

Transaction::Transaction(Database& db) : db_(db) {
    db_.begin();
}

Transaction::~Transaction() {
    if (!done_)
        db_.rollback();
}

QString conflictMessage() {
    return QStringLiteral(
        "Kayıt sırasında başka bir kullanıcıyla çakışma oldu; işlem kaydedilmedi, tekrar deneyin.");
}

namespace {

std::atomic<long> g_retries{0};

}  // namespace

long conflictRetries() {
    return g_retries.load();
}

void pauseBeforeRetry(int attempt) {
    ++g_retries;
    const int base = 10 * attempt;
    std::this_thread::sleep_for(
        std::chrono::milliseconds(base + int(QRandomGenerator::global()->bounded(base))));
}

void catchUpBeforeRetry(Database& db) {
    // Only a wait: a server that cannot answer it fails the command's next run, which says so.
    try {
        if (replicatesToOtherNodes(db))
            db.execStatic(QStringLiteral("SET STATEMENT wsrep_sync_wait = 1 FOR SELECT 1"));
    } catch (const DbError&) {
    }
}

void Transaction::commit() {
    done_ = true;
    db_.commit();
}

}  // namespace zitra::db
