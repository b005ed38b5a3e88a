// Files attached to an account: where they are copied, and how they are found again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "accounts/account_attachments.h"

namespace zitra::accounts {
namespace {

// The file is closed as the function returns, so its content is on disk before a test copies it.
// The check is an EXPECT because an ASSERT cannot stand in a function that returns a value.
QString writeFile(const QString& path, const QByteArray& content = "belge") {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

// Separators turn into underscores while dots inside the name stay: "A/B ..\X" gives "A_B .._X".
// Dots and spaces at the ends go, so "LİMON A.Ş." loses its last dot, and a name with nothing
// left, such as "..", becomes "_".
TEST(SafeFileName, unsafeCharactersBecomeUnderscoresAndEndsAreTrimmed) {
    const struct {
        const char* name;
        const char* safe;
    } cases[] = {{"LİMON A.Ş.", "LİMON A.Ş"},
                 {"A/B ..\\X", "A_B .._X"},
                 {"..", "_"},
                 {"  . ", "_"},
                 {"a:b*c?d\"e<f>g|h", "a_b_c_d_e_f_g_h"},
                 {"tab\there", "tab_here"}};
    for (const auto& c : cases)
        EXPECT_EQ(safeFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.safe)) << c.name;
}

TEST(SplitAttachments, anEmptyLastPieceIsDropped) {
    EXPECT_EQ(splitAttachments(QStringLiteral("a_1.pdf/a_2.pdf/")), (QStringList{"a_1.pdf", "a_2.pdf"}));
    EXPECT_TRUE(splitAttachments(QString()).isEmpty());
}

// The archive folder is declared before files because members are built in that order and files
// takes its path.
class AttachmentArchiveTest : public ::testing::Test {
  protected:
    QTemporaryDir archive;
    QTemporaryDir source;
    AttachmentArchive files{archive.path()};
};

TEST_F(AttachmentArchiveTest, aNameWithSeparatorsAndDotsStaysInsideTheArchive) {
    const QString chosen = writeFile(source.filePath(QStringLiteral("fatura.pdf")));
    const auto added = files.add(QStringLiteral("A/B ..\\X"), {}, chosen);
    ASSERT_TRUE(added.message.isEmpty()) << added.message.toStdString();
    // An entry is the cleaned account name, an underscore and the file's own name. It may hold no
    // slash, since the stored list is split at slashes.
    EXPECT_EQ(added.entry, QStringLiteral("A_B .._X_fatura.pdf"));
    EXPECT_FALSE(added.entry.contains(QLatin1Char('/')));
    const QString copy = archive.path() + QStringLiteral("/CARIEVRAK/A_B .._X/A_B .._X_fatura.pdf");
    EXPECT_TRUE(QFile::exists(copy));
    // The lookup takes the account's name as typed and arrives at the same cleaned folder.
    EXPECT_EQ(files.locate(QStringLiteral("A/B ..\\X"), added.entry), copy);
}

TEST_F(AttachmentArchiveTest, theSameFileTwiceIsRefused) {
    const QString chosen = writeFile(source.filePath(QStringLiteral("a.txt")));
    const auto first = files.add(QStringLiteral("FİRMA"), {}, chosen);
    // The account's present entries are handed in, as they are when a second file is attached.
    const auto second = files.add(QStringLiteral("FİRMA"), {first.entry}, chosen);
    EXPECT_TRUE(second.entry.isEmpty());
    EXPECT_EQ(second.message, QStringLiteral("Belirtilen dosya zaten ekli. Lütfen başka bir dosya seçiniz!"));
}

TEST_F(AttachmentArchiveTest, aFileAttachedBeforeARenameIsStillFound) {
    const QString chosen = writeFile(source.filePath(QStringLiteral("sozlesme.pdf")));
    const auto added = files.add(QStringLiteral("ESKİ AD"), {}, chosen);
    // Asked under the new name, the lookup still ends in the folder of the old one, which the
    // entry carries as its beginning.
    const auto found = files.locate(QStringLiteral("YENİ AD"), added.entry);
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->endsWith(QStringLiteral("/CARIEVRAK/ESKİ AD/ESKİ AD_sozlesme.pdf")));
    // An entry that climbs out of the folder is not located at all.
    EXPECT_FALSE(files.locate(QStringLiteral("YENİ AD"), QStringLiteral("../../etc_passwd")));
}

TEST_F(AttachmentArchiveTest, aFailedCopyIsReportedAndAddsNoEntry) {
    // The source yok.pdf was never written, so the copy has nothing to read.
    const auto added = files.add(QStringLiteral("AD"), {}, source.filePath(QStringLiteral("yok.pdf")));
    EXPECT_TRUE(added.entry.isEmpty());
    EXPECT_TRUE(added.message.startsWith(QStringLiteral("Dosya kopyalanamadı")));
}

TEST(AttachmentArchiveWithoutFolder, anEmptyArchiveFolderGivesAClearMessage) {
    AttachmentArchive files{QString()};
    // The missing folder is reported by problem() up front and again by add(), which gives a
    // message instead of an entry.
    ASSERT_TRUE(files.problem());
    EXPECT_FALSE(files.add(QStringLiteral("AD"), {}, QStringLiteral("/tmp/x")).message.isEmpty());
}

}  // namespace
}  // namespace zitra::accounts
