/*
 * Remembers in file-level variables which folder ZITRA_HOME named at the start, or the temporary
 * one made in its place.
 */
#include "testing/program_home.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <memory>

namespace zitra::testing {

namespace {

QByteArray g_ownHome;
// QTemporaryDir removes its folder when destroyed, so it is held here until the program ends.
std::unique_ptr<QTemporaryDir> g_temporaryHome;

}  // namespace

void takeOwnProgramHome() {
    g_ownHome = qgetenv("ZITRA_HOME");
    if (g_ownHome.isEmpty()) {
        g_temporaryHome = std::make_unique<QTemporaryDir>();
        g_ownHome = g_temporaryHome->path().toUtf8();
    }
    qputenv("ZITRA_HOME", g_ownHome);
}

void restoreProgramHome() {
    if (g_ownHome.isEmpty())
        zitra::testing::restoreProgramHome();
    else
        qputenv("ZITRA_HOME", g_ownHome);
}

}  // namespace zitra::testing
