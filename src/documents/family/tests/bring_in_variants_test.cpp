// A bring-in into a member that keeps colour and size rows takes the rows of the brought lines from the
// source table, under the lines' new numbers, and the save stores them with the document; a member without
// a source table brings none. A member may name the chosen documents in the description with its own word;
// brought orders mark the header's ODM unless the caller says they do not.
#include <gtest/gtest.h>

#include "documents/family/bring_in.h"
#include "documents/family/slip_save.h"
#include "documents_test_support.h"
#include "source_documents.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

const QDate kMarch5(2026, 3, 5);

void insertVariant(double fisno, double sira, double ksira, const char* size, double quantity) {
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO kirilimirsaliye (SIRKOD, FISTUR, FISNO, IRSNO, SIRA, KSIRA, MALKODU, "
            "VARIANT1ADI, VARIANTMIKTAR, KALAN, FATNO) VALUES (?, 222, ?, ?, ?, ?, 'K2', ?, ?, 5, 0)"),
        {company(), fisno, fisno, sira, ksira, QString::fromLatin1(size), quantity});
}

struct BringInVariants : ::testing::Test {
    ScriptedPrompter prompter;

    void SetUp() override {
        clearDocuments();
        zitra::testing::clearTables({"irsstkfis", "irsstkdet", "kirilimirsaliye", "kirilimfatura"});
        insertCard("K1", "AD K1", {{"BIRIM", "KG"}});
        insertCard("K2", "AD K2", {{"BIRIM", "KG"}});
        insertAccount(100, "ALICI A");
        // Note 1: a plain line and a line of K2 split in two sizes.
        insertSource({222, 1, 1, kMarch5, 100, {{"K1", 2, 20}, {"K2", 5, 50}}});
        insertVariant(1, 2, 1, "S", 2);
        insertVariant(1, 2, 2, "M", 3);
    }

    std::unique_ptr<DocumentEditor> invoice(bool bringsRows) {
        DocumentProfile p = salesProfile();
        p.variantRows = true;
        if (bringsRows)
            p.sourceVariantTable = QStringLiteral("kirilimirsaliye");
        auto editor = std::make_unique<DocumentEditor>(testDatabase(), p, login());
        editor->slipNew();
        editor->accountEnter(100);
        // A line typed before the bring-in keeps its number: the brought lines follow it.
        typedLine(*editor, "K1", "AD K1", "KG", 1, 10, 0);
        return editor;
    }

    BringInResult bring(DocumentEditor& editor, const QString& word = QString()) {
        const BringInSources found = searchSources(testDatabase(), BringInMode::DispatchNotes,
                                                   {company(), 222, 100, QDate(2026, 3, 1), kMarch5});
        return transferSources(editor, -1, BringInMode::DispatchNotes, 222, found, {0}, word);
    }
};

}  // namespace

TEST_F(BringInVariants, theRowsOfABroughtLineFollowItsNewNumberIntoTheSave) {
    auto editor = invoice(true);
    ASSERT_EQ(bring(*editor).linesAdded, 2);
    ASSERT_EQ(editor->lines().size(), 3u);
    const double k2 = editor->lines()[2].num("SIRA");
    EXPECT_GT(k2, editor->lines()[0].num("SIRA"));
    ASSERT_EQ(editor->variantRows().size(), 2u);
    for (const DocRow& row : editor->variantRows()) {
        EXPECT_DOUBLE_EQ(row.num("SIRA"), k2);
        EXPECT_DOUBLE_EQ(row.num("FISTUR"), 20);
        EXPECT_DOUBLE_EQ(row.num("FISNO"), editor->header().num("FISNO"));
    }
    editor->header().set("DEPOKODU", 1.0);
    ScriptedPrompter& p = prompter;
    const CommandResult saved = slipSave(
        *editor, {p, QDateTime(QDate(2026, 3, 10), QTime(10, 30)), [](const QString&) { return true; }});
    ASSERT_TRUE(saved.done()) << saved.message.toStdString();
    const auto stored = testDatabase().rows(QStringLiteral(
        "SELECT SIRA, KSIRA, MALKODU, VARIANT1ADI, VARIANTMIKTAR, FISNO FROM kirilimfatura WHERE FISTUR = 20 "
        "ORDER BY KSIRA"));
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_DOUBLE_EQ(stored[0].value("SIRA").toDouble(), k2);
    EXPECT_EQ(stored[0].value("VARIANT1ADI").toString(), QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(stored[1].value("VARIANTMIKTAR").toDouble(), 3);
    EXPECT_EQ(stored[1].value("MALKODU").toString(), QStringLiteral("K2"));
    EXPECT_DOUBLE_EQ(stored[1].value("FISNO").toDouble(), editor->header().num("FISNO"));
    editor->close();
}

TEST_F(BringInVariants, withoutASourceTableNoRowsAreBroughtAndTheWordIsTheMembersWhenItNamesOne) {
    auto editor = invoice(false);
    ASSERT_EQ(bring(*editor).linesAdded, 2);
    EXPECT_TRUE(editor->variantRows().empty());
    EXPECT_TRUE(editor->header().text("ACIKLAMA").endsWith(QStringLiteral("_1_Nolu İrsaliye ")))
        << editor->header().text("ACIKLAMA").toStdString();
    editor->close();

    auto other = invoice(false);
    bring(*other, QStringLiteral("Nolu Teklif "));
    EXPECT_TRUE(other->header().text("ACIKLAMA").endsWith(QStringLiteral("_1_Nolu Teklif ")))
        << other->header().text("ACIKLAMA").toStdString();
    other->close();
}

// Brought orders mark the invoice's ODM, unless the caller says they do not; the lines and the description
// come in either way.
TEST_F(BringInVariants, ordersMarkTheHeadersOdmOnlyWhenAsked) {
    insertSource({230, 7, 70, kMarch5, 100, {{"K1", 4, 40}}});
    for (const bool marks : {true, false}) {
        SCOPED_TRACE(marks);
        auto editor = invoice(false);
        editor->header().set("ODM", 0.0);
        const BringInSources found = searchSources(testDatabase(), BringInMode::Orders,
                                                   {company(), 230, 100, QDate(2026, 3, 1), kMarch5});
        ASSERT_EQ(found.headers.size(), 1u);
        const BringInResult result =
            transferSources(*editor, -1, BringInMode::Orders, 230, found, {0}, QString(), marks);
        EXPECT_EQ(result.linesAdded, 1);
        EXPECT_TRUE(editor->header().text("ACIKLAMA").endsWith(QStringLiteral("_70_Nolu Sipariş ")))
            << editor->header().text("ACIKLAMA").toStdString();
        EXPECT_DOUBLE_EQ(editor->header().num("ODM"), marks ? 1 : 0);
        editor->close();
    }
}
