// Files replaced only whole: every fault leaves the old file byte for byte and no temporary file behind.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include "files/whole_file.h"

namespace zitra::files {
namespace {

// The marker tells a file that is missing or cannot be opened from one that is empty.
QByteArray contents(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// A failed assertion leaves this helper only, not the calling test. The bytes are flushed when the
// file object goes out of scope.
void put(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Hidden files are listed too, so a leftover temporary file with a dot name would show up. Sorting
// by name lets the result be compared with a fixed list.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Each test gets its own fresh folder. The fault is cleared after every test because it outlasts
// the call it was set for, and a failed assertion may leave a test before its own reset.
class WholeFile : public ::testing::Test {
  protected:
    void TearDown() override { setWriteFaultForTests({}); }
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(WholeFile, theNewBytesReplaceTheOldFileAndKeepItsRights) {
    put(path("Terazi.txt"), "OLD CONTENT");
    QFile::setPermissions(path("Terazi.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QByteArray bytes(10000, 'x');
    EXPECT_EQ(replaceFileWhole(path("Terazi.txt"), bytes), std::nullopt);
    EXPECT_EQ(contents(path("Terazi.txt")), bytes);
    EXPECT_EQ(entries(dir.path()), QStringList{"Terazi.txt"});
    // The right of others to read was set on the old file and must survive the replacement.
    EXPECT_TRUE(QFile::permissions(path("Terazi.txt")) & QFileDevice::ReadOther);
    // With the third argument true, a newly made file must be readable by neither the group nor
    // others.
    EXPECT_EQ(replaceFileWhole(path("ayar.ini"), "A=1\n", true), std::nullopt);
    EXPECT_FALSE(QFile::permissions(path("ayar.ini")) & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

// One fault to inject and the words the error message must contain for it.
struct FaultCase {
    const char* name;
    WriteFault fault;
    const char* reason;
};

TEST_F(WholeFile, everyFaultLeavesTheOldFileAndNoTemporaryFileAndNamesTheFile) {
    // Both cuts lie below the 9000 bytes written further down, so each really loses data: 60 and
    // 4096 bytes get through.
    const FaultCase cases[] = {
        {"cut after 60 bytes", {WriteFault::Kind::SilentCut, 60}, "dosya diske eksik yazıldı"},
        {"cut after 4096 bytes", {WriteFault::Kind::SilentCut, 4096}, "dosya diske eksik yazıldı"},
        {"failing flush", {WriteFault::Kind::FailingFlush, 0}, "disk hatası"},
        {"failing rename", {WriteFault::Kind::FailingRename, 0}, "disk hatası"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The old content is put back in every round, so one failing case does not spoil the next.
        put(path("Terazi.txt"), "OLD CONTENT\r\n");
        setWriteFaultForTests(c.fault);
        const auto error = replaceFileWhole(path("Terazi.txt"), QByteArray(9000, 'n'));
        // Reset before the assertion, which would leave the test at once on failure.
        setWriteFaultForTests({});
        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(error->startsWith(QStringLiteral("'%1' dosyası yazılamadı: ").arg(path("Terazi.txt"))))
            << error->toStdString();
        EXPECT_TRUE(error->contains(QString::fromUtf8(c.reason))) << error->toStdString();
        EXPECT_EQ(contents(path("Terazi.txt")), "OLD CONTENT\r\n");
        EXPECT_EQ(entries(dir.path()), QStringList{"Terazi.txt"});
    }
}

TEST_F(WholeFile, aPairIsRenamedOnlyWhenBothAreWhole) {
    put(path("satislar.xml"), "OLD XML");
    put(path("satislar.xsl"), "OLD XSL");
    // The second file of the pair is cut: the first, though whole, keeps its old content too.
    setWriteFaultForTests({WriteFault::Kind::SilentCut, 8});
    // The limit of 8 lets the 7 bytes of "1234567" through whole and cuts the 14 bytes of "NEW
    // STYLESHEET", so only the second file fails.
    const auto error =
        replaceFilesWhole({{path("satislar.xml"), "1234567"}, {path("satislar.xsl"), "NEW STYLESHEET"}});
    setWriteFaultForTests({});
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains("satislar.xsl")) << error->toStdString();
    EXPECT_EQ(contents(path("satislar.xml")), "OLD XML");
    EXPECT_EQ(contents(path("satislar.xsl")), "OLD XSL");
    EXPECT_EQ(entries(dir.path()), (QStringList{"satislar.xml", "satislar.xsl"}));
    // The same pair goes through once the fault is gone, which shows that the failed attempt does
    // not block a later one.
    EXPECT_EQ(replaceFilesWhole({{path("satislar.xml"), "NEW XML"}, {path("satislar.xsl"), "NEW XSL"}}),
              std::nullopt);
    EXPECT_EQ(contents(path("satislar.xml")), "NEW XML");
    EXPECT_EQ(contents(path("satislar.xsl")), "NEW XSL");
}

TEST_F(WholeFile, aMissingFolderOrAFolderWithoutTheRightToWriteIsNamedInWords) {
    const auto missing = replaceFileWhole(dir.filePath("yok/Terazi.txt"), "x");
    ASSERT_TRUE(missing.has_value());
    EXPECT_TRUE(missing->endsWith(QString::fromUtf8("klasör bulunamadı"))) << missing->toStdString();
    if (::geteuid() == 0)
        return;  // the superuser writes anywhere
    QDir().mkpath(dir.filePath("kapali"));
    put(dir.filePath("kapali/Terazi.txt"), "OLD");
    // Without the write right no file can be created or renamed in the folder, though the old one
    // can still be read.
    QFile::setPermissions(dir.filePath("kapali"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto closed = replaceFileWhole(dir.filePath("kapali/Terazi.txt"), "NEW");
    // The rights come back before the assertions, so that the temporary folder can be removed even
    // if one fails.
    QFile::setPermissions(dir.filePath("kapali"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(closed.has_value());
    EXPECT_TRUE(closed->endsWith(QString::fromUtf8("yazma izni yok"))) << closed->toStdString();
    EXPECT_EQ(contents(dir.filePath("kapali/Terazi.txt")), "OLD");
}

// The disk refuses bytes for real: a child process writes under a file-size limit.
TEST_F(WholeFile, aFileSizeLimitMetForRealLeavesTheOldFile) {
    put(path("Terazi.txt"), "OLD CONTENT");
    // The limit is set in a child because it holds for a whole process and would otherwise hit the
    // test runner too.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills the process; ignored, it lets the write fail with an error
        // that the code can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{60, 60};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const auto error = replaceFileWhole(path("Terazi.txt"), QByteArray(5000, 'n'));
        // The child reports through its exit status, 0 for the expected reason. It ends with
        // _exit, which runs no destructors, so it does not delete the temporary folder that the
        // parent still checks.
        const bool named = error && error->endsWith(QString::fromUtf8("diskte yer kalmadı"));
        ::_exit(named ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status to read, so this is checked first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "no error, or another reason, under the limit";
    EXPECT_EQ(contents(path("Terazi.txt")), "OLD CONTENT");
    EXPECT_EQ(entries(dir.path()), QStringList{"Terazi.txt"});
}

}  // namespace
}  // namespace zitra::files
