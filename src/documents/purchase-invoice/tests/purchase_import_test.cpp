// "Perkon Fatura Oku": the lines of a scale system's invoice file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "documents/family/line_file_import.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/purchase-invoice/purchase_invoice_editor.h"
#include "format/code_page.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::testDatabase;

namespace {

// An open new invoice for a supplier, and a temporary folder that stands in for the data folder.
// For both cards ALISFIYAT is USDALIS plus VAT, 4 * 1.18 = 4.72, so a test can tell which of the
// two the import used.
struct Import {
    Import() {
        clearDocuments();
        insertCard("K1", "PORTAKAL", {{"BIRIM", "KG"}, {"KDV", 18.0}, {"USDALIS", 4.0}, {"ALISFIYAT", 4.72}});
        insertCard("Ş2", "ŞEFTALİ", {{"BIRIM", "KG"}, {"KDV", 8.0}, {"USDALIS", 10.0}, {"ALISFIYAT", 10.8}});
        insertAccount(100, "SATICI A", {{"DOVIZCINSI", "TL"}});
        editor.slipNew();
        editor.accountEnter(100);
        editor.appendLine();  // the blank line the grid offers
    }
    void file(const QString& number, const QString& text) {
        // The name has to match the one the import builds from the document number: SY, the
        // number, .txt.
        QFile out(folder.filePath(QStringLiteral("SY") + number + QStringLiteral(".txt")));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Written in Windows-1254, the Turkish code page, so that a code such as Ş2 only finds its
        // card if the import decodes the bytes the same way.
        out.write(zitra::format::toCodePage(text, zitra::format::CodePage::Windows1254));
    }
    CommandResult run(const QString& number) {
        // The number in the header chooses the file, so it is set before the import starts.
        editor.header().set("MUHKODU", number);
        return importLinesFile(editor, folder.path(), 0);
    }

    QTemporaryDir folder;
    // Members are built before the constructor's body runs, so the editor exists before the tables
    // are cleared. That is why slipNew is called only after the cards and the supplier are in.
    PurchaseInvoiceEditor editor{testDatabase(), login()};
};

}  // namespace

TEST(PurchaseImport, eachTextLineBecomesALineAtTheCardsPurchasePrice) {
    Import i;
    // Blanks around the fields, a decimal comma and Windows line ends all have to be accepted.
    i.file("12345", QString::fromUtf8(" K1 ; 2,5 \r\nŞ2;3\r\n"));
    ASSERT_TRUE(i.run("12345").done());
    const auto& lines = i.editor.lines();
    // Two lines and not three: the blank line offered by the grid does not stay beside the
    // imported ones.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text("MALKODU"), "K1");
    EXPECT_DOUBLE_EQ(lines[0].num("MIKTAR"), 2.5);
    // The price is USDALIS, the one without VAT, so 2.5 at 4 gives 10 and below 3 at 10 gives 30.
    EXPECT_DOUBLE_EQ(lines[0].num("FIYATI"), 4);
    EXPECT_DOUBLE_EQ(lines[0].num("TUTAR"), 10);
    EXPECT_EQ(lines[1].text("MALKODU"), QString::fromUtf8("Ş2"));
    EXPECT_EQ(lines[1].text("MALADI"), QString::fromUtf8("ŞEFTALİ"));
    EXPECT_DOUBLE_EQ(lines[1].num("TUTAR"), 30);
    EXPECT_TRUE(i.editor.hasChanges());
}

TEST(PurchaseImport, aFileWithALineThatDoesNotReadImportsNothing) {
    Import i;
    // Only the second line fails, its quantity being a word. The good line before it must not be
    // imported either, which leaves just the blank line.
    i.file("7", QStringLiteral("K1;2\nK1;iki\nK1;3\n"));
    const CommandResult result = i.run("7");
    EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(result.message, QString::fromUtf8("Dosyanın 2. Satırı Okunamadı"));
    ASSERT_EQ(i.editor.lines().size(), 1u);
    EXPECT_TRUE(i.editor.lines()[0].isEmpty("MALKODU"));
}

TEST(PurchaseImport, aDocumentNumberThatWouldLeaveTheDataFolderNamesNoFile) {
    // No file is written for these numbers. The message shows that the number itself was refused,
    // before any question of whether the file exists.
    for (const char* number : {"../x", "a/b", "a\\b", ".."}) {
        SCOPED_TRACE(number);
        Import i;
        const CommandResult result = i.run(QString::fromLatin1(number));
        EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
        EXPECT_EQ(result.message, QString::fromUtf8("Belgen No Dosya Adında Kullanılamaz"));
        EXPECT_EQ(i.editor.lines().size(), 1u);
    }
    // The counterpart: 404 is a usable name, so the import gets as far as looking for the file and
    // names it in its refusal.
    Import missing;
    const CommandResult result = missing.run(QStringLiteral("404"));
    EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
    EXPECT_TRUE(result.message.contains(QStringLiteral("SY404.txt")));
}
