#include "db/transaction.h"

#include <QRandomGenerator>
#include <atomic>
#include <chrono>
#include <thread>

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
    // The transaction that won the collision has committed by the time this one is told: on a cluster the
    // lost write sets come one to five apart, and a pause of 10-20 ms before the first run again was a
    // quarter of eight clerks' time there. The first pause is short; the later ones grow with the square
    // of the attempt, so commands that keep meeting still part.
    const int base = 3 * attempt * attempt;
    std::this_thread::sleep_for(
        std::chrono::milliseconds(base + int(QRandomGenerator::global()->bounded(base))));
}

void Transaction::commit() {
    done_ = true;
    db_.commit();
}

}  // namespace zitra::db
