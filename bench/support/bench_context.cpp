#include "support/bench_context.h"

#include <stdexcept>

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

qlonglong sentStatements() {
    return benchDatabase()
        .scalar(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE "
                               "VARIABLE_NAME = 'QUESTIONS'"))
        .toLongLong();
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

BenchContext::BenchContext() {
    logInBenchAdministrator(context);
}

}  // namespace zitra::bench
