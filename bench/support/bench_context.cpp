/*
 * Gives benchmarks a logged-in administrator on the test database and the means to time work on a
 * settled server. BenchContext logs in as it is built, and its prompter turns a message or
 * question into an exception. The statement counter and the wait for a quiet server both read the
 * server's status through that same database.
 */
#include "support/bench_context.h"

#include <QThread>
#include <chrono>
#include <stdexcept>

#include "support/timing.h"
#include "testing/test_database.h"

namespace zitra::bench {

void FailingPrompter::showMessage(session::MessageKind kind, const QString& text, const QString&) {
    throw std::runtime_error(std::string(session::messageKindName(kind)) + " shown: " + text.toStdString());
}

session::Answer FailingPrompter::ask(const QString& text, session::Answers, session::Answer, const QString&) {
    throw std::runtime_error("question asked: " + text.toStdString());
}

db::Database& benchDatabase() {
    return testing::testDatabase();
}

QString benchCompany() {
    return QString::fromUtf8(testing::kCompany);
}

// A reading counts itself, so two readings with three statements between them differ by four.
qlonglong sentStatements() {
    return benchDatabase()
        .scalar(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE "
                               "VARIABLE_NAME = 'QUESTIONS'"))
        .toLongLong();
}

void waitForQuietServer() {
    // The smoke run times nothing, and its programs share the tests' server.
    if (smokeMode())
        return;
    db::Database& db = benchDatabase();
    // The server writes pages the faster the older its oldest unwritten change is against the redo log's
    // size, and hardly at all below a tenth of it: a fifth is quiet enough and is reached.
    const double quietAge = db.scalar(QStringLiteral("SELECT @@GLOBAL.innodb_log_file_size")).toDouble() / 5;
    // The two status rows are folded into one row of two columns; an aggregate without GROUP BY
    // returns one row even when nothing matches, so front() below has a row to take.
    const QString status = QStringLiteral(
        "SELECT MAX(IF(VARIABLE_NAME = 'INNODB_CHECKPOINT_AGE', VARIABLE_VALUE, 0)) AS age, "
        "MAX(IF(VARIABLE_NAME = 'INNODB_HISTORY_LIST_LENGTH', VARIABLE_VALUE, 0)) AS history "
        "FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME IN ('INNODB_CHECKPOINT_AGE', "
        "'INNODB_HISTORY_LIST_LENGTH')");
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // Both limits must hold in the same reading. When the minute runs out the function returns
    // without an error, and the caller goes on to time its work on a server that may still be
    // busy.
    while (std::chrono::steady_clock::now() < until) {
        const QVariantMap now = db.rows(status).front();
        if (now.value(QStringLiteral("age")).toDouble() < quietAge &&
            now.value(QStringLiteral("history")).toDouble() < 1000)
            return;
        QThread::msleep(200);
    }
}

void logInBenchAdministrator(session::FormContext& context) {
    context.setDatabase(&benchDatabase());
    auto& login = context.sirketBilgileri();
    login.SIRKOD = benchCompany();
    login.UserName = QString::fromUtf8(testing::kAdminName);
    login.UserCode = QString::fromUtf8(testing::kAdminCode);
    login.YETKI = QStringLiteral("A");
    login.PARA = QStringLiteral("TL");
    login.SSKNO = QStringLiteral("HAYIR");
    login.DONEM = 1;
    login.DONEMKODU = 1;
}

// The body runs after the members are built, so context already refers to constructed services
// when the login is written into it.
BenchContext::BenchContext() {
    logInBenchAdministrator(context);
}

}  // namespace zitra::bench
