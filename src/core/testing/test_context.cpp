/*
 * Connects the scripted dialog runner to the form context, and logs the administrator in by
 * writing the session's fields directly, with no password asked.
 */
#include "testing/test_context.h"

#include "testing/test_database.h"

namespace zitra::testing {

TestContext::TestContext() {
    context.setDialogRunner(&dialogs);
}

TestContext::~TestContext() = default;

void TestContext::logInAdministrator() {
    logInAdministrator(testDatabase());
}

void TestContext::logInAdministrator(db::Database& database) {
    context.setDatabase(&database);
    // These values repeat the rows seedTestCompany writes, 'A' and 'TL' included, so session and
    // database agree.
    session::TSirketBilgileri& login = session.SirketBilgileri;
    login.SIRKOD = QString::fromUtf8(kCompany);
    login.UserCode = QString::fromUtf8(kAdminCode);
    login.UserName = QString::fromUtf8(kAdminName);
    login.YETKI = QStringLiteral("A");
    login.PARA = QStringLiteral("TL");
}

}  // namespace zitra::testing
