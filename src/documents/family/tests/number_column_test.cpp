// A member whose tables number their documents under a column of their own name: the key, the number series,
// the reservation, the orphan cleaning, the save, the load and the delete go by that column, and nothing is
// asked of a FISNO the tables do not have.
#include "own_tables_fixture.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using namespace zitra::documents::test::own;

namespace {

DocumentProfile numberedProfile() {
    DocumentProfile p = ownTablesProfile();
    p.tables.header = QStringLiteral("zt_numfis");
    p.tables.lines = QStringLiteral("zt_numdet");
    p.tables.numberColumn = QStringLiteral("BELGENO");
    p.savedMarker.clear();
    return p;
}

struct NumberColumn : OwnTables {
    void SetUp() override {
        OwnTables::SetUp();
        const QString renamed = QStringLiteral(", CHANGE COLUMN FISNO BELGENO DOUBLE NOT NULL DEFAULT 0");
        tableLike(QStringLiteral("zt_numfis"), QStringLiteral("zt_ownfis"), QStringLiteral("FIRKODTEMP"),
                  renamed, QStringLiteral("SIRKOD, BELGENO"));
        tableLike(QStringLiteral("zt_numdet"), QStringLiteral("zt_owndet"), QStringLiteral("FIRKODTEMP"),
                  renamed, QStringLiteral("SIRKOD, BELGENO, SATIRNO"));
        for (const char* table : {"zt_numfis", "zt_numdet"})
            testDatabase().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }
    std::unique_ptr<DocumentEditor> newNumbered() {
        auto editor = std::make_unique<DocumentEditor>(testDatabase(), numberedProfile(), login());
        editor->slipNew();
        editor->accountEnter(100);
        return editor;
    }
    static int headers(const QString& condition = QStringLiteral("TRUE"), const QVariantList& params = {}) {
        return testDatabase()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM zt_numfis WHERE ") + condition, params)
            .toInt();
    }
    static QString storedLines(double number, const QString& company = test::company()) {
        QStringList rows;
        for (const QVariantMap& row : testDatabase().rows(
                 QStringLiteral("SELECT SATIRNO, MALKODU FROM zt_numdet WHERE SIRKOD = ? AND BELGENO = ? "
                                "ORDER BY SATIRNO"),
                 {company, number}))
            rows << row.value("SATIRNO").toString() + u':' + row.value("MALKODU").toString();
        return rows.join(u' ');
    }
};

TEST_F(NumberColumn, newDocumentsAreNumberedReservedAndGivenBackByTheMembersColumn) {
    testDatabase().exec(QStringLiteral("INSERT INTO zt_numfis (SIRKOD, BELGENO) VALUES ('ZZ', 40)"));
    testDatabase().exec(
        QStringLiteral("INSERT INTO zt_numdet (SIRKOD, BELGENO, SATIRNO, MALKODU) VALUES (?, 6, 1, 'K1')"),
        {company()});
    testDatabase().exec(QStringLiteral("INSERT INTO zt_numfis (SIRKOD, BELGENO) VALUES (?, 6)"), {company()});
    // A document of the stock tables under any number takes none of these tables' numbers.
    testDatabase().exec(QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO) VALUES (?, 20, 9)"),
                        {company()});
    auto first = newNumbered();
    auto second = newNumbered();
    EXPECT_DOUBLE_EQ(first->header().num("BELGENO"), 7);
    EXPECT_DOUBLE_EQ(second->header().num("BELGENO"), 8);
    EXPECT_TRUE(first->holdsRow());
    EXPECT_EQ(headers(QStringLiteral("SIRKOD = ?"), {company()}), 3);
    // Closed unsaved, each window takes its own reservation away and no other.
    EXPECT_TRUE(first->close());
    EXPECT_EQ(headers(QStringLiteral("SIRKOD = ? AND BELGENO = 7"), {company()}), 0);
    EXPECT_EQ(headers(QStringLiteral("SIRKOD = ? AND BELGENO = 8"), {company()}), 1);
    EXPECT_TRUE(second->close());
    // The stored document with its line stays.
    EXPECT_EQ(headers(QStringLiteral("SIRKOD = ?"), {company()}), 1);
}

TEST_F(NumberColumn, storedHeadersWithAndWithoutLinesStayWithoutASavedMarker) {
    testDatabase().exec(QStringLiteral("INSERT INTO zt_numfis (SIRKOD, BELGENO) VALUES (?, 3), (?, 4)"),
                        {company(), company()});
    testDatabase().exec(
        QStringLiteral("INSERT INTO zt_numdet (SIRKOD, BELGENO, SATIRNO, MALKODU) VALUES (?, 4, 1, 'K1')"),
        {company()});
    auto editor = newNumbered();
    // Without a marker a header without lines may be a document stored so: it is never taken for a
    // dead program's reservation.
    EXPECT_EQ(headers(QStringLiteral("BELGENO = 3")), 1);
    EXPECT_EQ(headers(QStringLiteral("BELGENO = 4")), 1);
    EXPECT_DOUBLE_EQ(editor->header().num("BELGENO"), 5);
    editor->close();
}

TEST_F(NumberColumn, saveLoadAndDeleteGoByTheMembersNumber) {
    auto editor = newNumbered();
    const double number = editor->header().num("BELGENO");
    typedLine(*editor, "K1", "ÜRÜN 1", "KG", 2, 10, 0);
    typedLine(*editor, "K2", "ÜRÜN 2", "KG", 3, 10, 0);
    const CommandResult saved = slipSave(*editor, services());
    ASSERT_TRUE(saved.done()) << saved.message.toStdString();
    EXPECT_EQ(storedLines(number), QStringLiteral("1:K1 2:K2"));
    EXPECT_EQ(headers(QStringLiteral("SIRKOD = ? AND BELGENO = ? AND GENTUT = 50"), {company(), number}), 1);
    // Another company's document of the same number is none of this one's.
    testDatabase().exec(QStringLiteral("INSERT INTO zt_numfis (SIRKOD, BELGENO) VALUES ('ZZ', ?)"), {number});
    testDatabase().exec(
        QStringLiteral("INSERT INTO zt_numdet (SIRKOD, BELGENO, SATIRNO, MALKODU) VALUES ('ZZ', ?, 1, 'X')"),
        {number});

    DocumentEditor reopened(testDatabase(), numberedProfile(), login());
    ASSERT_TRUE(reopened.openExisting(number, 100));
    ASSERT_EQ(reopened.lines().size(), 2u);
    EXPECT_DOUBLE_EQ(reopened.lines()[1].num("BELGENO"), number);
    prompter.expectQuestion(QStringLiteral("Satırı Silmek"), zitra::session::Answer::Yes);
    ASSERT_TRUE(lineDelete(reopened, 0, services()).done());
    typedLine(reopened, "K1", "ÜRÜN 1", "KG", 5, 10, 0);
    ASSERT_TRUE(slipSave(reopened, services()).done());
    EXPECT_EQ(storedLines(number), QStringLiteral("2:K2 3:K1"));
    EXPECT_EQ(storedLines(number, QStringLiteral("ZZ")), QStringLiteral("1:X"));

    // The window left on the first save is refused: the document changed since it loaded it.
    prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
    EXPECT_FALSE(slipDelete(*editor, services()).done());
    EXPECT_EQ(storedLines(number), QStringLiteral("2:K2 3:K1"));

    prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
    ASSERT_TRUE(slipDelete(reopened, services()).done());
    EXPECT_EQ(storedLines(number), QString());
    EXPECT_EQ(headers(QStringLiteral("SIRKOD = ?"), {company()}), 0);
    EXPECT_EQ(storedLines(number, QStringLiteral("ZZ")), QStringLiteral("1:X"));
    EXPECT_EQ(headers(QStringLiteral("SIRKOD = 'ZZ'")), 1);
    editor->close();
    reopened.close();
}

}  // namespace
