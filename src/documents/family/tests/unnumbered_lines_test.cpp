// A member whose lines have no number of their own: they are read back in the order they were written, and
// every save deletes the document's stored lines and writes the window's in their place, in one transaction.
#include "own_tables_fixture.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using namespace zitra::documents::test::own;

namespace {

DocumentProfile unnumberedProfile() {
    DocumentProfile p = ownTablesProfile();
    p.tables.lines = QStringLiteral("zt_unnumdet");
    p.tables.lineNumberColumn.clear();
    return p;
}

struct UnnumberedLines : OwnTables {
    void SetUp() override {
        OwnTables::SetUp();
        // The line table without SATIRNO, its rows numbered by the server only.
        tableLike(QStringLiteral("zt_unnumdet"), QStringLiteral("zt_owndet"), QStringLiteral("SATIRNO"),
                  QStringLiteral(", ADD COLUMN IDNO BIGINT NOT NULL AUTO_INCREMENT"), QStringLiteral("IDNO"));
        testDatabase().exec(QStringLiteral("DELETE FROM zt_unnumdet"));
    }
    std::unique_ptr<DocumentEditor> newUnnumbered() {
        auto editor = std::make_unique<DocumentEditor>(testDatabase(), unnumberedProfile(), login());
        editor->slipNew();
        editor->accountEnter(100);
        return editor;
    }
    std::unique_ptr<DocumentEditor> reopen(double number) {
        auto editor = std::make_unique<DocumentEditor>(testDatabase(), unnumberedProfile(), login());
        EXPECT_TRUE(editor->openExisting(number, 100));
        return editor;
    }
    // The stored lines as "CODExQUANTITY" in the order they were written.
    static QString stored(double number, const QString& company = test::company()) {
        QStringList rows;
        for (const QVariantMap& row : testDatabase().rows(
                 QStringLiteral("SELECT MALKODU, MIKTAR FROM zt_unnumdet WHERE SIRKOD = ? AND FISNO = ? "
                                "ORDER BY IDNO"),
                 {company, number}))
            rows << row.value("MALKODU").toString() + u'x' + row.value("MIKTAR").toString();
        return rows.join(u' ');
    }
    static QString wholeRows(double number) {
        QStringList rows;
        for (const QVariantMap& row : testDatabase().rows(
                 QStringLiteral("SELECT * FROM zt_unnumdet WHERE SIRKOD = ? AND FISNO = ? ORDER BY IDNO"),
                 {company(), number})) {
            QStringList cells;
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                cells << it.key() + u'=' + it.value().toString();
            rows << cells.join(u',');
        }
        return rows.join(u'\n');
    }
};

TEST_F(UnnumberedLines, aSaveRewritesTheLinesWholeInTheWindowsOrder) {
    auto editor = newUnnumbered();
    const double number = editor->header().num("FISNO");
    typedLine(*editor, "K2", "ÜRÜN 2", "KG", 1, 10, 0);
    typedLine(*editor, "K1", "ÜRÜN 1", "KG", 2, 10, 0);
    typedLine(*editor, "K2", "ÜRÜN 2", "KG", 3, 10, 0);
    ASSERT_TRUE(slipSave(*editor, services()).done());
    EXPECT_EQ(stored(number), QStringLiteral("K2x1 K1x2 K2x3"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT GENTUT FROM zt_ownfis WHERE SIRKOD = ? AND FISNO = ?"),
                            {company(), number}),
                     60);
    // Another company's lines under the same number stay.
    testDatabase().exec(
        QStringLiteral("INSERT INTO zt_unnumdet (SIRKOD, FISNO, MALKODU, MIKTAR) VALUES ('ZZ', ?, 'X', 9)"),
        {number});

    // Read back in the order written; the middle line goes, a new one comes last: two saves, each once.
    auto reopened = reopen(number);
    ASSERT_EQ(reopened->lines().size(), 3u);
    EXPECT_EQ(reopened->lines()[1].text("MALKODU"), QStringLiteral("K1"));
    prompter.expectQuestion(QStringLiteral("Satırı Silmek"), zitra::session::Answer::Yes);
    ASSERT_TRUE(lineDelete(*reopened, 1, services()).done());
    ASSERT_TRUE(slipSave(*reopened, services()).done());
    EXPECT_EQ(stored(number), QStringLiteral("K2x1 K2x3"));
    reopened->close();
    reopened = reopen(number);
    typedLine(*reopened, "K1", "ÜRÜN 1", "KG", 4, 10, 0);
    ASSERT_TRUE(slipSave(*reopened, services()).done());
    EXPECT_EQ(stored(number), QStringLiteral("K2x1 K2x3 K1x4"));
    EXPECT_EQ(stored(number, QStringLiteral("ZZ")), QStringLiteral("Xx9"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT GENTUT FROM zt_ownfis WHERE SIRKOD = ? AND FISNO = ?"),
                            {company(), number}),
                     80);

    // The delete takes every line of the document and none of another's.
    prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
    ASSERT_TRUE(slipDelete(*reopened, services()).done());
    EXPECT_EQ(stored(number), QString());
    EXPECT_EQ(stored(number, QStringLiteral("ZZ")), QStringLiteral("Xx9"));
    editor->close();
    reopened->close();
}

TEST_F(UnnumberedLines, aSaveFailingAtAnyStatementLeavesTheStoredLines) {
    auto editor = newUnnumbered();
    const double number = editor->header().num("FISNO");
    for (double quantity : {1.0, 2.0, 3.0}) typedLine(*editor, "K1", "ÜRÜN 1", "KG", quantity, 10, 0);
    ASSERT_TRUE(slipSave(*editor, services()).done());
    editor->close();

    auto& db = testDatabase();
    const auto twoLines = [&] {
        auto window = reopen(number);
        prompter.expectQuestion(QStringLiteral("Satırı Silmek"), zitra::session::Answer::Yes);
        EXPECT_TRUE(lineDelete(*window, 0, services()).done());
        return window;
    };
    // The statements of the save, counted once.
    {
        auto window = twoLines();
        db.failStatementAt(0);
        ASSERT_TRUE(slipSave(*window, services()).done());
        const int statements = db.statementCount();
        db.failStatementAt(0);
        ASSERT_GT(statements, 2);
        window->close();
        // Each run starts from the three lines again.
        for (int n = 1; n <= statements; ++n) {
            SCOPED_TRACE(n);
            db.exec(QStringLiteral("DELETE FROM zt_unnumdet WHERE SIRKOD = ? AND FISNO = ?"),
                    {company(), number});
            db.exec(QStringLiteral("INSERT INTO zt_unnumdet (SIRKOD, FISNO, MALKODU, MALADI, MIKTAR) VALUES "
                                   "(?, ?, 'K1', 'ÜRÜN 1', 1), (?, ?, 'K1', 'ÜRÜN 1', 2), "
                                   "(?, ?, 'K1', 'ÜRÜN 1', 3)"),
                    {company(), number, company(), number, company(), number});
            auto failing = twoLines();
            db.failStatementAt(n);
            const CommandResult result = slipSave(*failing, services());
            db.failStatementAt(0);
            EXPECT_FALSE(result.done());
            EXPECT_EQ(stored(number), QStringLiteral("K1x1 K1x2 K1x3"));
            failing->close();
        }
    }
}

TEST_F(UnnumberedLines, anUnchangedSaveKeepsEveryColumnAndACopiedLineIsNumberedAnew) {
    auto editor = newUnnumbered();
    const double number = editor->header().num("FISNO");
    typedLine(*editor, "K1", "ÜRÜN 1", "KG", 2, 10, 0);
    typedLine(*editor, "K2", "ÜRÜN 2", "KG", 3, 10, 0);
    ASSERT_TRUE(slipSave(*editor, services()).done());
    editor->close();
    const QString before = wholeRows(number);

    auto reopened = reopen(number);
    ASSERT_TRUE(slipSave(*reopened, services()).done());
    EXPECT_EQ(wholeRows(number), before);
    reopened->close();

    // A line pasted from the first one carries its server number: it is stored as a line of its own.
    reopened = reopen(number);
    std::vector<QVariantMap> buffer;
    linesCopy(*reopened, buffer);
    buffer.resize(1);
    ASSERT_TRUE(linesPaste(*reopened, -1, buffer).done());
    const CommandResult saved = slipSave(*reopened, services());
    ASSERT_TRUE(saved.done()) << saved.message.toStdString();
    EXPECT_EQ(stored(number), QStringLiteral("K1x2 K2x3 K1x2"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(DISTINCT IDNO) FROM zt_unnumdet WHERE FISNO = ?"), {number}), 3);
    reopened->close();
}

// A document stored with its header alone, and one deleted by a window that keeps it: the next save stores
// it again under its number, or under the next one when another window took that number meanwhile.
TEST_F(UnnumberedLines, aHeaderAloneIsSavedAndADeletedDocumentKeptIsStoredAgain) {
    DocumentProfile profile = unnumberedProfile();
    profile.savesWithoutLines = true;
    profile.afterDelete = AfterCommand::Stay;
    DocumentEditor editor(testDatabase(), profile, login());
    editor.slipNew();
    editor.accountEnter(100);
    const double number = editor.header().num("FISNO");
    const CommandResult bare = slipSave(editor, services());
    ASSERT_TRUE(bare.done()) << bare.message.toStdString();
    EXPECT_FALSE(editor.close());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_ownfis WHERE SIRKOD = ? AND FISNO = ?"),
                     {company(), number}),
              1);
    // The family's default still refuses a document without lines.
    auto plain = newUnnumbered();
    EXPECT_FALSE(slipSave(*plain, services()).done());
    plain->close();

    DocumentEditor kept(testDatabase(), profile, login());
    ASSERT_TRUE(kept.openExisting(number, 100));
    typedLine(kept, "K1", "ÜRÜN 1", "KG", 2, 10, 0);
    ASSERT_TRUE(slipSave(kept, services()).done());
    prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
    ASSERT_TRUE(slipDelete(kept, services()).done());
    EXPECT_TRUE(kept.standsAsNew());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_ownfis WHERE SIRKOD = ?"), {company()}), 0);
    EXPECT_EQ(stored(number), QString());
    ASSERT_EQ(kept.lines().size(), 1u);
    const CommandResult again = slipSave(kept, services());
    ASSERT_TRUE(again.done()) << again.message.toStdString();
    EXPECT_DOUBLE_EQ(kept.header().num("FISNO"), number);
    EXPECT_EQ(stored(number), QStringLiteral("K1x2"));

    // Deleted again; another window opens a new document and takes the freed number first.
    prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
    ASSERT_TRUE(slipDelete(kept, services()).done());
    auto other = newUnnumbered();
    EXPECT_DOUBLE_EQ(other->header().num("FISNO"), number);
    ASSERT_TRUE(slipSave(kept, services()).done());
    EXPECT_DOUBLE_EQ(kept.header().num("FISNO"), number + 1);
    EXPECT_EQ(stored(number + 1), QStringLiteral("K1x2"));
    EXPECT_EQ(stored(number), QString());
    EXPECT_TRUE(other->holdsRow());
    other->close();
    kept.close();
}

}  // namespace
