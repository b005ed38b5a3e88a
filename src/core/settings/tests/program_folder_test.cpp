/*
 * Checks name resolution against real temporary folders, and the choice of folder against the
 * ZITRA_HOME variable of the test process.
 */
#include "settings/program_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "testing/program_home.h"

using namespace zitra::settings;

namespace {

TEST(ProgramFolder, resolvesNamesWithoutRegardToCaseOrSeparator) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("WRAPOR");
    QFile f(dir.filePath("WRAPOR/SayimFisi.prt"));
    // The file has to exist, because resolveFile takes the spelling from the directory listing;
    // otherwise the last component would come back as typed.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString expected = dir.path() + "/WRAPOR/SayimFisi.prt";
    EXPECT_EQ(resolveFile(dir.path(), "WRAPOR\\sayimfisi.prt"), expected);
    EXPECT_EQ(resolveFile(dir.path(), "wrapor/SAYIMFISI.PRT"), expected);
    // A file that does not exist yet keeps the spelling of its missing parts under the existing folder.
    EXPECT_EQ(resolveFile(dir.path(), "wrapor\\yeni.prt"), dir.path() + "/WRAPOR/yeni.prt");
}

TEST(ProgramFolder, namesThatWouldLeaveTheFolderResolveToNothing) {
    QTemporaryDir dir;
    // The names meet different rules: a ".." component, a leading slash, a ':' in second place,
    // ".." behind backslashes, and no component at all.
    for (const char* name : {"../server.ini", "/etc/passwd", "C:\\x.ini", "WRAPOR\\..\\..\\x", ""})
        EXPECT_TRUE(resolveFile(dir.path(), name).isEmpty()) << name;
}

TEST(ProgramFolder, homeVariableOverridesTheExecutablesFolder) {
    QTemporaryDir dir;
    qputenv("ZITRA_HOME", dir.path().toUtf8());
    EXPECT_EQ(programFolder(), QDir::cleanPath(dir.path()));
    qunsetenv("ZITRA_HOME");
    EXPECT_NE(programFolder(), QDir::cleanPath(dir.path()));
    // The environment belongs to the whole process, so the unset variable must not be left for
    // later tests.
    zitra::testing::restoreProgramHome();
}

}  // namespace
