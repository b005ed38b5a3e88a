// A member's second line table (a summary of its lines): loaded with the document, replaced whole by the save
// and deleted with the document, by the document's key.
#include "own_tables_fixture.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using namespace zitra::documents::test::own;

namespace {

TEST_F(OwnTables, theSecondLineTableIsLoadedReplacedAndDeletedWithTheDocument) {
    DocumentEditor editor(testDatabase(), withSummary(), login());
    editor.slipNew();
    editor.accountEnter(100);
    const double number = editor.header().num("FISNO");
    typedLine(editor, "K1", "ÜRÜN 1", "KG", 2, 10, 0);
    for (const auto& [sira, code, quantity] : {std::tuple{1, "K1", 2.0}, std::tuple{2, "K2", 4.0}}) {
        DocRow row = editor.newSecondLine();
        row.set("SATIRNO", sira);
        row.set("MALKODU", QString::fromLatin1(code));
        row.set("MIKTAR", quantity);
        editor.secondLines().push_back(row);
    }
    ASSERT_TRUE(slipSave(editor, services()).done());
    EXPECT_EQ(summary(number, company()), QStringLiteral("1:K1x2 2:K2x4"));
    testDatabase().exec(
        QStringLiteral("INSERT INTO zt_ownsum (SIRKOD, FISNO, SATIRNO, MALKODU) VALUES ('ZZ', ?, 1, "
                       "'X')"),
        {number});
    const double keptId =
        scalar(QStringLiteral("SELECT IDNO FROM zt_ownsum WHERE SIRKOD = ? AND FISNO = ? AND "
                              "SATIRNO = 2"),
               {company(), number});

    // Opened again: the summary comes with it; one row goes, one changes, and the save stores exactly that.
    DocumentEditor reopened(testDatabase(), withSummary(), login());
    ASSERT_TRUE(reopened.openExisting(number, 100));
    ASSERT_EQ(reopened.secondLines().size(), 2u);
    EXPECT_EQ(reopened.secondLines()[1].text("MALKODU"), QStringLiteral("K2"));
    reopened.secondLines().erase(reopened.secondLines().begin());
    reopened.secondLines()[0].set("MIKTAR", 7.0);
    // The revert brings the summary back with the lines; the save after it stores what was loaded.
    reopened.linesRevert();
    ASSERT_EQ(reopened.secondLines().size(), 2u);
    EXPECT_DOUBLE_EQ(reopened.secondLines()[1].num("MIKTAR"), 4);
    reopened.secondLines().erase(reopened.secondLines().begin());
    reopened.secondLines()[0].set("MIKTAR", 7.0);
    ASSERT_TRUE(slipSave(reopened, services()).done());
    // What was saved is what a revert now goes back to.
    reopened.secondLines().clear();
    reopened.linesRevert();
    ASSERT_EQ(reopened.secondLines().size(), 1u);
    EXPECT_DOUBLE_EQ(reopened.secondLines()[0].num("MIKTAR"), 7);
    EXPECT_EQ(summary(number, company()), QStringLiteral("2:K2x7"));
    // A row kept is written over, not made anew.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT IDNO FROM zt_ownsum WHERE SIRKOD = ? AND FISNO = ?"),
                            {company(), number}),
                     keptId);
    EXPECT_EQ(summary(number, QStringLiteral("ZZ")), QStringLiteral("1:Xx0"));

    prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
    ASSERT_TRUE(slipDelete(reopened, services()).done());
    EXPECT_EQ(summary(number, company()), QString());
    EXPECT_EQ(summary(number, QStringLiteral("ZZ")), QStringLiteral("1:Xx0"));
    editor.close();
    reopened.close();
}

}  // namespace
