// Files attached to a record: where they are copied, and how they are found again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "attachments/attachment_archive.h"

namespace zitra::attachments {
namespace {

// EXPECT_TRUE and not ASSERT_TRUE: the fatal form returns without a value, which a function
// returning a QString cannot do. The path comes back so a test can create a file and name it in
// one step.
QString writeFile(const QString& path, const QByteArray& content = "belge") {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

TEST(SafeFileName, unsafeCharactersBecomeUnderscoresAndEndsAreTrimmed) {
    // Only the characters a path cannot hold are replaced; inner spaces and dots stay, as in "A_B
    // .._X". A name of nothing but dots and spaces comes out as "_" and not empty, so it still
    // names a folder of its own.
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
    // The slash separates entries, so the closing one must not produce a third, empty entry. Empty
    // text must give an empty list, not a list holding one empty string.
    EXPECT_EQ(splitAttachments(QStringLiteral("a_1.pdf/a_2.pdf/")), (QStringList{"a_1.pdf", "a_2.pdf"}));
    EXPECT_TRUE(splitAttachments(QString()).isEmpty());
    EXPECT_EQ(splitAttachments(QStringLiteral("tek.pdf")), QStringList{QStringLiteral("tek.pdf")});
}

class AttachmentArchiveTest : public ::testing::Test {
  protected:
    QTemporaryDir archive;
    QTemporaryDir source;
    // Must stay declared below `archive`: members are initialised in declaration order and this
    // one reads archive.path().
    AttachmentArchive files{archive.path(), QStringLiteral("CARIEVRAK")};
};

TEST_F(AttachmentArchiveTest, aNameWithSeparatorsAndDotsStaysInsideTheArchive) {
    const QString chosen = writeFile(source.filePath(QStringLiteral("fatura.pdf")));
    // The raw name goes in, and the entry comes out as the cleaned folder name, an underscore and
    // the chosen file's own name.
    const auto added = files.add(QStringLiteral("A/B ..\\X"), {}, chosen);
    ASSERT_TRUE(added.message.isEmpty()) << added.message.toStdString();
    EXPECT_EQ(added.entry, QStringLiteral("A_B .._X_fatura.pdf"));
    // A slash inside an entry would split it in two when the stored list is read back by
    // splitAttachments.
    EXPECT_FALSE(added.entry.contains(QLatin1Char('/')));
    const QString copy = archive.path() + QStringLiteral("/CARIEVRAK/A_B .._X/A_B .._X_fatura.pdf");
    EXPECT_TRUE(QFile::exists(copy));
    // The raw name is given again, so locate has to arrive at the same cleaned folder that add
    // used.
    EXPECT_EQ(files.locate(QStringLiteral("A/B ..\\X"), added.entry), copy);
}

TEST_F(AttachmentArchiveTest, theSameFileTwiceIsRefused) {
    const QString chosen = writeFile(source.filePath(QStringLiteral("a.txt")));
    const auto first = files.add(QStringLiteral("FİRMA"), {}, chosen);
    // The entry returned by the first call is passed as the list of what the record already holds.
    // A refusal shows as an empty entry together with a message.
    const auto second = files.add(QStringLiteral("FİRMA"), {first.entry}, chosen);
    EXPECT_TRUE(second.entry.isEmpty());
    EXPECT_EQ(second.message, QStringLiteral("Belirtilen dosya zaten ekli. Lütfen başka bir dosya seçiniz!"));
}

TEST_F(AttachmentArchiveTest, aFileAttachedBeforeARenameIsStillFound) {
    const QString chosen = writeFile(source.filePath(QStringLiteral("sozlesme.pdf")));
    const auto added = files.add(QStringLiteral("ESKİ AD"), {}, chosen);
    // The file still lies in the folder of the old name, and its entry begins with that name. The
    // new name alone would lead to a folder that was never made.
    const auto found = files.locate(QStringLiteral("YENİ AD"), added.entry);
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->endsWith(QStringLiteral("/CARIEVRAK/ESKİ AD/ESKİ AD_sozlesme.pdf")));
    EXPECT_FALSE(files.locate(QStringLiteral("YENİ AD"), QStringLiteral("../../etc_passwd")));
}

TEST_F(AttachmentArchiveTest, aFailedCopyIsReportedAndAddsNoEntry) {
    // This source file is never written, so the copy has nothing to read.
    const auto added = files.add(QStringLiteral("AD"), {}, source.filePath(QStringLiteral("yok.pdf")));
    EXPECT_TRUE(added.entry.isEmpty());
    EXPECT_TRUE(added.message.startsWith(QStringLiteral("Dosya kopyalanamadı")));
}

TEST(AttachmentArchiveWithoutFolder, anEmptyArchiveFolderGivesAClearMessage) {
    AttachmentArchive files{QString(), QStringLiteral("CARIEVRAK")};
    ASSERT_TRUE(files.problem());
    EXPECT_FALSE(files.add(QStringLiteral("AD"), {}, QStringLiteral("/tmp/x")).message.isEmpty());
}

// A contract's folder is named by its number, account and product; an entry begins with that name.
class ContractArchiveTest : public ::testing::Test {
  protected:
    QTemporaryDir archive;
    QTemporaryDir source;
    AttachmentArchive files{archive.path(), QStringLiteral("SOZLESMEEVRAK")};
    // Number, account and product are passed as separate parts; folderName cleans and joins them.
    static QString folderOf(const char* number, const char* account, const char* stock) {
        return AttachmentArchive::folderName(
            {QString::fromUtf8(number), QString::fromUtf8(account), QString::fromUtf8(stock)});
    }
};

TEST_F(ContractArchiveTest, namesWithSeparatorsStayInsideTheContractArea) {
    // The parts are cleaned one by one before joining: "LİMON A.Ş." loses its last dot although it
    // stands in the middle. For "..", each part becomes "_", so 7, "_" and "_" joined by
    // underscores give "7____".
    const struct {
        const char* account;
        const char* stock;
        const char* folder;
    } cases[] = {{"A/B ..\\X", "ÜZÜM", "7_A_B .._X_ÜZÜM"},
                 {"..", "..", "7____"},
                 {"LİMON A.Ş.", "a:b", "7_LİMON A.Ş_a_b"}};
    const QString chosen = writeFile(source.filePath(QStringLiteral("tapu.pdf")));
    for (const auto& c : cases) {
        const QString folder = folderOf("7", c.account, c.stock);
        EXPECT_EQ(folder, QString::fromUtf8(c.folder)) << c.account;
        const auto added = files.add(folder, {}, chosen);
        ASSERT_TRUE(added.message.isEmpty()) << added.message.toStdString();
        EXPECT_EQ(added.entry, folder + QStringLiteral("_tapu.pdf"));
        const auto found = files.locate(folder, added.entry);
        ASSERT_TRUE(found) << c.account;
        // The closing slash makes the whole folder name count; without it a longer name with the
        // same beginning would pass too.
        EXPECT_TRUE(found->startsWith(QDir::cleanPath(archive.path()) + QStringLiteral("/SOZLESMEEVRAK/") +
                                      QString::fromUtf8(c.folder) + QLatin1Char('/')))
            << found->toStdString();
    }
}

TEST_F(ContractArchiveTest, aFileAttachedBeforeAnAccountOrProductChangeStillOpensAndDeletes) {
    const QString chosen = writeFile(source.filePath(QStringLiteral("harita.png")));
    const auto added = files.add(folderOf("3", "ESKİ ÜRETİCİ", "LİMON"), {}, chosen);
    ASSERT_FALSE(added.entry.isEmpty());
    // A changed account, a changed product and a wholly different contract: none of these names
    // leads to the folder where the file was copied, so the entry has to.
    for (const QString& now : {folderOf("3", "YENİ ÜRETİCİ", "LİMON"),
                               folderOf("3", "ESKİ ÜRETİCİ", "PORTAKAL"), folderOf("4", "YENİ", "ÜZÜM")}) {
        const auto found = files.locate(now, added.entry);
        ASSERT_TRUE(found) << now.toStdString();
        EXPECT_TRUE(found->endsWith(QStringLiteral("/SOZLESMEEVRAK/3_ESKİ ÜRETİCİ_LİMON/") + added.entry));
    }
    // The entry has the right form, but no such file was ever attached, so nothing is found.
    EXPECT_FALSE(files.locate(folderOf("3", "X", "Y"), QStringLiteral("3_X_Y_yok.png")));
}

TEST_F(ContractArchiveTest, anEntryNamingAFolderOutsideTheAreaIsNotFollowed) {
    // These files really exist outside this fixture's area, so an empty answer cannot come from a
    // missing file. The entries try a climbing path, the same path with underscores, an entry of
    // the neighbouring area and a file in the archive's root.
    QDir(archive.path()).mkpath(QStringLiteral("CARIEVRAK/A"));
    writeFile(archive.filePath(QStringLiteral("CARIEVRAK/A/A_x.pdf")));
    writeFile(archive.filePath(QStringLiteral("gizli_x.pdf")));
    for (const char* entry : {"../CARIEVRAK/A/A_x.pdf", ".._CARIEVRAK_A_A_x.pdf", "A_x.pdf", "gizli_x.pdf"})
        EXPECT_FALSE(files.locate(QStringLiteral("A"), QString::fromLatin1(entry))) << entry;
}

}  // namespace
}  // namespace zitra::attachments
