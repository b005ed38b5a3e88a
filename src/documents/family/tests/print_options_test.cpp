// The print options a member declares: the header column that counts the prints, a text-only print and a
// template of its own for the design command. A member without them prints and designs as before.
#include <gtest/gtest.h>

#include "documents/family/invoice_print.h"
#include "documents_test_support.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

// Base profile of these tests. It sets neither a print count column nor a design template, so a
// test adds only the option it is about.
DocumentProfile printingProfile() {
    DocumentProfile p = salesProfile();
    p.printTemplate = QStringLiteral("BASKI.prt");
    p.printCountNotice = true;
    return p;
}

// Empties the document tables first, then opens a new document for account 100 with one line, 2 x
// 50 at 0. The document is not saved, so the caller closes the editor to take its reserved header
// away.
std::unique_ptr<DocumentEditor> documentWithALine(const DocumentProfile& profile) {
    clearDocuments();
    insertCard("K1", "ÜRÜN 1", {{"BIRIM", "KG"}});
    insertAccount(100, "ALICI A");
    auto editor = std::make_unique<DocumentEditor>(testDatabase(), profile, login());
    editor->slipNew();
    editor->accountEnter(100);
    typedLine(*editor, "K1", "ÜRÜN 1", "KG", 2, 50, 0);
    return editor;
}

}  // namespace

// With no options declared, the output picks the folder, WINRAPOR for Graphic and RAPOR for Text,
// and both print and design use the same file name in it.
TEST(PrintOptions, withoutOptionsTheCompanysOutputChoosesAndDesignOpensThePrintsTemplate) {
    auto editor = documentWithALine(printingProfile());
    EXPECT_EQ(documentOutput(*editor), InvoiceOutput::Graphic);  // the test company prints LAZER
    EXPECT_EQ(documentTemplateFile(*editor, InvoiceOutput::Graphic), QStringLiteral("WINRAPOR\\BASKI.prt"));
    EXPECT_EQ(documentDesignFile(*editor, InvoiceOutput::Graphic), QStringLiteral("WINRAPOR\\BASKI.prt"));
    EXPECT_EQ(documentDesignFile(*editor, InvoiceOutput::Text), QStringLiteral("RAPOR\\BASKI.prt"));
    ScriptedPrompter prompter;
    // No question is scripted here: the count is still 0, so even with printCountNotice on, the
    // first print goes straight through.
    ASSERT_TRUE(slipPrint(*editor, prompter).done());
    // Without a printCountColumn the print is counted in ODM, and POSZISYON stays untouched.
    EXPECT_DOUBLE_EQ(editor->header().num("ODM"), 1);
    EXPECT_DOUBLE_EQ(editor->header().num("POSZISYON"), 0);
    editor->close();
}

// designTemplate replaces the file name for the design command only; the folder still follows the
// output, and the print keeps BASKI.prt.
TEST(PrintOptions, aDesignTemplateIsOpenedByTheDesignAloneOnEitherOutput) {
    DocumentProfile profile = printingProfile();
    profile.designTemplate = QStringLiteral("DIZAYN.prt");
    auto editor = documentWithALine(profile);
    EXPECT_EQ(documentTemplateFile(*editor, InvoiceOutput::Graphic), QStringLiteral("WINRAPOR\\BASKI.prt"));
    EXPECT_EQ(documentDesignFile(*editor, InvoiceOutput::Graphic), QStringLiteral("WINRAPOR\\DIZAYN.prt"));
    EXPECT_EQ(documentDesignFile(*editor, InvoiceOutput::Text), QStringLiteral("RAPOR\\DIZAYN.prt"));
    // An output of None has no folder to look in, so the path comes back empty even though a
    // design template is declared.
    EXPECT_TRUE(documentDesignFile(*editor, InvoiceOutput::None).isEmpty());
    editor->close();
}

// The declared column replaces ODM in both roles: it is the one raised by a print and the one read
// before asking about a repeat.
TEST(PrintOptions, aTextOnlyMemberCountsInItsOwnColumnAndAsksByIt) {
    DocumentProfile profile = printingProfile();
    profile.printsTextOnly = true;
    profile.printCountColumn = QStringLiteral("POSZISYON");
    auto editor = documentWithALine(profile);
    EXPECT_EQ(documentOutput(*editor), InvoiceOutput::Text);  // although the company prints LAZER
    EXPECT_EQ(documentTemplateFile(*editor, documentOutput(*editor)), QStringLiteral("RAPOR\\BASKI.prt"));

    editor->header().set("ODM", 4.0);  // another count is no print of this member's
    EXPECT_FALSE(printCountText(*editor).has_value());
    ScriptedPrompter prompter;
    // ODM stands at 4 but POSZISYON has no print yet, so this goes through without a question and
    // moves POSZISYON from 0 to 1.
    ASSERT_TRUE(slipPrint(*editor, prompter).done());
    EXPECT_DOUBLE_EQ(editor->header().num("POSZISYON"), 1);
    EXPECT_DOUBLE_EQ(editor->header().num("ODM"), 4);
    EXPECT_EQ(printCountText(*editor).value_or(QString()),
              QStringLiteral("Bu Fatura daha önce 1 defa yazdırılmıştır."));
    // The notice quotes the prints already made, 1 here. No ends the command as not done and
    // leaves the count at 1; Yes prints and makes it 2.
    prompter.expectQuestion("1 defa yazdırılmıştır. Tekrar yazdırmak istiyormusunuz?", Answer::No);
    EXPECT_FALSE(slipPrint(*editor, prompter).done());
    EXPECT_DOUBLE_EQ(editor->header().num("POSZISYON"), 1);
    prompter.expectQuestion("Tekrar yazdırmak", Answer::Yes);
    ASSERT_TRUE(slipPrint(*editor, prompter).done());
    EXPECT_DOUBLE_EQ(editor->header().num("POSZISYON"), 2);
    editor->close();
}
