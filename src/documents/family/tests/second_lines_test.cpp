// A member's further line tables (a summary of its lines, priced rows): each loaded with the document in the
// order of its own numbers, replaced whole by the save (the member's step on every row first), deleted with
// the document, by the document's key; the member may post an amount of its own instead of the lines' total.
#include "own_tables_fixture.h"
#include "proven_whole.h"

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
        DocRow row = editor.newExtraLine(0);
        row.set("SATIRNO", sira);
        row.set("MALKODU", QString::fromLatin1(code));
        row.set("MIKTAR", quantity);
        editor.extraLines(0).push_back(row);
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
    ASSERT_EQ(reopened.extraLines(0).size(), 2u);
    EXPECT_EQ(reopened.extraLines(0)[1].text("MALKODU"), QStringLiteral("K2"));
    reopened.extraLines(0).erase(reopened.extraLines(0).begin());
    reopened.extraLines(0)[0].set("MIKTAR", 7.0);
    // The revert brings the summary back with the lines; the save after it stores what was loaded.
    reopened.linesRevert();
    ASSERT_EQ(reopened.extraLines(0).size(), 2u);
    EXPECT_DOUBLE_EQ(reopened.extraLines(0)[1].num("MIKTAR"), 4);
    reopened.extraLines(0).erase(reopened.extraLines(0).begin());
    reopened.extraLines(0)[0].set("MIKTAR", 7.0);
    ASSERT_TRUE(slipSave(reopened, services()).done());
    // What was saved is what a revert now goes back to.
    reopened.extraLines(0).clear();
    reopened.linesRevert();
    ASSERT_EQ(reopened.extraLines(0).size(), 1u);
    EXPECT_DOUBLE_EQ(reopened.extraLines(0)[0].num("MIKTAR"), 7);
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

// A row of a further table with its number, code and figures.
DocRow extraRow(DocumentEditor& editor, std::size_t table, const char* numberColumn, double number,
                const char* code, double quantity, std::optional<double> price = std::nullopt) {
    DocRow row = editor.newExtraLine(table);
    row.set(QString::fromLatin1(numberColumn), number);
    row.set("MALKODU", QString::fromLatin1(code));
    row.set("MIKTAR", quantity);
    if (price)
        row.set("FIYATI", *price);
    return row;
}

// A new document of the pricing member with one line (2 x 10) and two rows in each further table, pushed in
// the reverse of their numbers; the priced rows carry no amount yet.
std::unique_ptr<PricedRowsEditor> twoTablesDocument() {
    auto editor = std::make_unique<PricedRowsEditor>(testDatabase(), withTwoTables(), login());
    editor->slipNew();
    editor->accountEnter(100);
    typedLine(*editor, "K1", "ÜRÜN 1", "KG", 2, 10, 0);
    editor->extraLines(0).push_back(extraRow(*editor, 0, "SATIRNO", 2, "K2", 4));
    editor->extraLines(0).push_back(extraRow(*editor, 0, "SATIRNO", 1, "K1", 2));
    editor->extraLines(1).push_back(extraRow(*editor, 1, "SIRA", 2, "K2", 3, 2.5));
    editor->extraLines(1).push_back(extraRow(*editor, 1, "SIRA", 1, "K1", 4, 1.125));
    return editor;
}

TEST_F(OwnTables, everyFurtherTableIsStoredPricedByTheMemberLoadedInItsOrderRevertedAndDeleted) {
    auto editor = twoTablesDocument();
    const double number = editor->header().num("FISNO");
    ASSERT_TRUE(slipSave(*editor, services()).done());
    EXPECT_EQ(summary(number, company()), QStringLiteral("1:K1x2 2:K2x4"));
    // The save priced every row: a price typed without its amount worked out still posts.
    EXPECT_EQ(pricedRows(number, company()), QStringLiteral("1:K1 4x1.125=4.5 2:K2 3x2.5=7.5"));
    // The ledger row posts the member's amount (the priced rows), not the lines' total of 20.
    EXPECT_EQ(ledgerDebit(number), std::optional<double>(12));
    // The window holds the rows as stored.
    EXPECT_DOUBLE_EQ(editor->extraLines(1)[0].num("TUTAR"), 7.5);

    PricedRowsEditor reopened(testDatabase(), withTwoTables(), login());
    ASSERT_TRUE(reopened.openExisting(number, 100));
    ASSERT_EQ(reopened.extraLines(0).size(), 2u);
    ASSERT_EQ(reopened.extraLines(1).size(), 2u);
    // Each table comes in the order of its own numbers.
    EXPECT_EQ(reopened.extraLines(0)[0].text("MALKODU"), QStringLiteral("K1"));
    EXPECT_EQ(reopened.extraLines(1)[0].text("MALKODU"), QStringLiteral("K1"));
    EXPECT_DOUBLE_EQ(reopened.extraLines(1)[1].num("TUTAR"), 7.5);

    // A price changed is worked out at once; the revert brings both tables back as loaded.
    reopened.extraLines(1)[1].set("FIYATI", 3.0);
    EXPECT_EQ(reopened.extraLineCell(1, 1, QStringLiteral("FIYATI")), DocumentEditor::LineResult::Updated);
    EXPECT_DOUBLE_EQ(reopened.extraLines(1)[1].num("TUTAR"), 9);
    reopened.extraLines(0).pop_back();
    reopened.linesRevert();
    EXPECT_EQ(reopened.extraLines(0).size(), 2u);
    EXPECT_DOUBLE_EQ(reopened.extraLines(1)[1].num("TUTAR"), 7.5);

    // Changed and saved: the row of the other table stays as it was, the ledger follows the new amount.
    reopened.extraLines(1)[1].set("FIYATI", 3.0);
    reopened.extraLineCell(1, 1, QStringLiteral("FIYATI"));
    reopened.extraLines(0).erase(reopened.extraLines(0).begin());
    ASSERT_TRUE(slipSave(reopened, services()).done());
    EXPECT_EQ(summary(number, company()), QStringLiteral("2:K2x4"));
    EXPECT_EQ(pricedRows(number, company()), QStringLiteral("1:K1 4x1.125=4.5 2:K2 3x3=9"));
    EXPECT_EQ(ledgerDebit(number), std::optional<double>(13.5));

    prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
    ASSERT_TRUE(slipDelete(reopened, services()).done());
    EXPECT_EQ(summary(number, company()), QString());
    EXPECT_EQ(pricedRows(number, company()), QString());
    EXPECT_EQ(ledgerDebit(number), std::nullopt);
    editor->close();
    reopened.close();
}

TEST_F(OwnTables, aStoredDocumentSavedUnchangedLeavesEveryFurtherTablesRowAsItWas) {
    auto editor = twoTablesDocument();
    const double number = editor->header().num("FISNO");
    ASSERT_TRUE(slipSave(*editor, services()).done());
    editor->close();
    const QStringList tables{"zt_ownsum", "zt_ownpriced"};
    const QStringList before = tableSnapshot(tables);
    PricedRowsEditor reopened(testDatabase(), withTwoTables(), login());
    ASSERT_TRUE(reopened.openExisting(number, 100));
    ASSERT_TRUE(slipSave(reopened, services()).done());
    // The ledger row names who changed it last; its amount stays.
    expectSameColumns(before, tableSnapshot(tables));
    EXPECT_EQ(ledgerDebit(number), std::optional<double>(12));
    reopened.close();
}

TEST_F(OwnTables, theCancelAndItsUndoPostTheMembersAmountAsTheSaveDid) {
    DocumentProfile profile = salesProfile();
    profile.tables.extraLines = {{QStringLiteral("zt_typedpriced"), QStringLiteral("SIRA")}};
    profile.movementText = QStringLiteral("20");
    profile.cancelMovementText = QStringLiteral("42");
    PricedRowsEditor editor(testDatabase(), profile, login(), 0);
    editor.slipNew();
    editor.accountEnter(100);
    typedLine(editor, "K1", "ÜRÜN 1", "KG", 2, 10, 0);
    editor.extraLines(0).push_back(extraRow(editor, 0, "SIRA", 1, "K1", 4, 1.125));
    editor.extraLines(0).push_back(extraRow(editor, 0, "SIRA", 2, "K2", 3, 2.5));
    ASSERT_TRUE(slipSave(editor, services()).done());
    const double number = editor.header().num("FISNO");
    EXPECT_EQ(ledgerAmountOf(number, QStringLiteral("20")), std::optional<double>(12));

    prompter.expectQuestion(QStringLiteral("İPTAL etmek"), zitra::session::Answer::Yes);
    ASSERT_TRUE(slipCancel(editor, services()).done());
    EXPECT_EQ(ledgerAmountOf(number, QStringLiteral("20")), std::optional<double>(12));
    EXPECT_EQ(ledgerAmountOf(number, QStringLiteral("42"), QStringLiteral("ALACAK")),
              std::optional<double>(12));

    PricedRowsEditor reopened(testDatabase(), profile, login(), 0);
    ASSERT_TRUE(reopened.openExisting(number, 100));
    prompter.expectQuestion(QStringLiteral("İPTALİNİ Geri"), zitra::session::Answer::Yes);
    ASSERT_TRUE(slipCancel(reopened, services()).done());
    EXPECT_EQ(ledgerAmountOf(number, QStringLiteral("20")), std::optional<double>(12));
    EXPECT_EQ(ledgerAmountOf(number, QStringLiteral("42"), QStringLiteral("ALACAK")), std::nullopt);
    editor.close();
    reopened.close();
}

TEST_F(OwnTables, aWindowLeftOpenWhileAnotherSavedChangesNoneOfTheFurtherTables) {
    auto editor = twoTablesDocument();
    const double number = editor->header().num("FISNO");
    ASSERT_TRUE(slipSave(*editor, services()).done());
    editor->close();
    PricedRowsEditor first(testDatabase(), withTwoTables(), login());
    PricedRowsEditor second(testDatabase(), withTwoTables(), login());
    ASSERT_TRUE(first.openExisting(number, 100));
    ASSERT_TRUE(second.openExisting(number, 100));
    first.extraLines(1)[0].set("FIYATI", 2.0);
    ASSERT_TRUE(slipSave(first, services()).done());
    const QString summed = summary(number, company());
    const QString priced = pricedRows(number, company());

    second.extraLines(0).clear();
    second.extraLines(1)[1].set("FIYATI", 9.0);
    EXPECT_FALSE(slipSave(second, services()).done());
    EXPECT_EQ(summary(number, company()), summed);
    EXPECT_EQ(pricedRows(number, company()), priced);
    EXPECT_EQ(ledgerDebit(number), std::optional<double>(15.5));
    first.close();
    second.close();
}

// What a run of the proof needs: the tables as every test starts them and a prompter of its own.
struct TwoTablesRun {
    ScriptedPrompter prompter;
    TwoTablesRun() { prepareOwnTables(); }
};

TEST(OwnTablesProvenWhole, aSaveAndADeleteWithFurtherTablesLandWholeOrNotAtAll) {
    const QStringList tables{"zt_ownfis", "zt_owndet", "zt_ownsum", "zt_ownpriced", "carihareket"};
    const auto saving = [](TwoTablesRun& f, DocumentEditor& e) {
        return slipSave(e, servicesOf(f.prompter));
    };
    provenWhole<TwoTablesRun>(
        "new document", tables, [](TwoTablesRun&) { return twoTablesDocument(); }, saving);
    const auto stored = [](TwoTablesRun& f) {
        auto first = twoTablesDocument();
        EXPECT_TRUE(slipSave(*first, servicesOf(f.prompter)).done());
        auto editor = std::make_unique<PricedRowsEditor>(testDatabase(), withTwoTables(), login());
        EXPECT_TRUE(editor->openExisting(first->header().num("FISNO"), 100));
        editor->extraLines(1)[0].set("FIYATI", 5.0);
        editor->extraLines(0).pop_back();
        first->close();
        return editor;
    };
    provenWhole<TwoTablesRun>("stored document", tables, stored, saving);
    provenWhole<TwoTablesRun>("delete", tables, stored, [](TwoTablesRun& f, DocumentEditor& e) {
        f.prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
        return slipDelete(e, servicesOf(f.prompter));
    });
}

}  // namespace
