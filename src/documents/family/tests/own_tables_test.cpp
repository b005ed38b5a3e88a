// A member whose documents live in tables of their own: keyed by company and number without a type column,
// its lines numbered by a column it names. Reservation, numbering, save, load and delete go by that key.
#include "own_tables_fixture.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using namespace zitra::documents::test::own;

namespace {

TEST_F(OwnTables, newDocumentsAreNumberedAndHeldByCompanyAndNumberAlone) {
    // Another company's documents do not count; this company's highest does.
    testDatabase().exec(
        QStringLiteral("INSERT INTO zt_ownfis (SIRKOD, FISNO, FIRKODTEMP) VALUES ('ZZ', 40, 1)"));
    testDatabase().exec(QStringLiteral("INSERT INTO zt_ownfis (SIRKOD, FISNO, FIRKODTEMP) VALUES (?, 6, 1)"),
                        {company()});
    // A stock document of any type does not take a number of these tables.
    testDatabase().exec(QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO) VALUES (?, 20, 9)"),
                        {company()});
    DocumentEditor first(testDatabase(), ownTablesProfile(), login());
    DocumentEditor second(testDatabase(), ownTablesProfile(), login());
    first.slipNew();
    second.slipNew();
    EXPECT_DOUBLE_EQ(first.header().num("FISNO"), 7);
    EXPECT_DOUBLE_EQ(second.header().num("FISNO"), 8);
    EXPECT_TRUE(first.holdsRow());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_ownfis WHERE SIRKOD = ?"), {company()}), 3);
    // A window closed without a save takes its reservation away, and only its own.
    EXPECT_TRUE(first.close());
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM zt_ownfis WHERE SIRKOD = ? AND FISNO = 7"), {company()}),
        0);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM zt_ownfis WHERE SIRKOD = ? AND FISNO = 8"), {company()}),
        1);
    EXPECT_TRUE(second.close());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_ownfis")), 2);
}

TEST_F(OwnTables, aHeaderLeftBehindByADeadProgramIsCleanedByTheNextOpening) {
    testDatabase().exec(QStringLiteral("INSERT INTO zt_ownfis (SIRKOD, FISNO) VALUES (?, 3)"), {company()});
    DocumentEditor editor(testDatabase(), ownTablesProfile(), login());
    editor.slipNew();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_ownfis WHERE FISNO = 3")), 0);
    EXPECT_DOUBLE_EQ(editor.header().num("FISNO"), 1);
    editor.close();
}

TEST_F(OwnTables, saveLoadAndDeleteGoByTheKeyAndTheMembersLineNumber) {
    auto editor = newDocument();
    const double number = editor->header().num("FISNO");
    typedLine(*editor, "K1", "ÜRÜN 1", "KG", 2, 10, 0);
    typedLine(*editor, "K2", "ÜRÜN 2", "KG", 3, 10, 0);
    ASSERT_TRUE(slipSave(*editor, services()).done());
    EXPECT_EQ(lineNumbers(number), QStringLiteral("1:K1 2:K2"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT GENTUT FROM zt_ownfis WHERE SIRKOD = ? AND FISNO = ?"),
                            {company(), number}),
                     50);
    // Another company's document of the same number is none of this document's.
    testDatabase().exec(
        QStringLiteral("INSERT INTO zt_ownfis (SIRKOD, FISNO, FIRKODTEMP) VALUES ('ZZ', ?, 1)"), {number});
    testDatabase().exec(
        QStringLiteral("INSERT INTO zt_owndet (SIRKOD, FISNO, SATIRNO, MALKODU) VALUES ('ZZ', ?, 1, 'X')"),
        {number});

    DocumentEditor reopened(testDatabase(), ownTablesProfile(), login());
    ASSERT_TRUE(reopened.openExisting(number, 100));
    ASSERT_EQ(reopened.lines().size(), 2u);
    EXPECT_EQ(reopened.lines()[1].text("MALKODU"), QStringLiteral("K2"));
    // The first line goes, a new one takes the number after the highest.
    prompter.expectQuestion(QStringLiteral("Satırı Silmek"), zitra::session::Answer::Yes);
    ASSERT_TRUE(lineDelete(reopened, 0, services()).done());
    typedLine(reopened, "K1", "ÜRÜN 1", "KG", 5, 10, 0);
    ASSERT_TRUE(slipSave(reopened, services()).done());
    EXPECT_EQ(lineNumbers(number), QStringLiteral("2:K2 3:K1"));
    EXPECT_EQ(lineNumbers(number, QStringLiteral("ZZ")), QStringLiteral("1:X"));

    // A window left open on the first save is refused: the document changed since it loaded it.
    prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
    const CommandResult stale = slipDelete(*editor, services());
    EXPECT_FALSE(stale.done());
    EXPECT_EQ(lineNumbers(number), QStringLiteral("2:K2 3:K1"));

    prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
    ASSERT_TRUE(slipDelete(reopened, services()).done());
    EXPECT_EQ(lineNumbers(number), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_ownfis WHERE SIRKOD = ?"), {company()}), 0);
    EXPECT_EQ(lineNumbers(number, QStringLiteral("ZZ")), QStringLiteral("1:X"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_ownfis WHERE SIRKOD = 'ZZ'")), 1);
    editor->close();
    reopened.close();
}

// A member whose header keeps a state another command writes (ACIKLAMA) with the day it was reached
// (VADETAR): the save carries both from the stored row, and a stored "BİTTİ" refuses the save before anything
// is written.
class StatedEditor : public DocumentEditor {
  public:
    using DocumentEditor::DocumentEditor;
    std::optional<Refusal> saveRefusalOnStored(const DocRow& stored) const override {
        if (stored.text("ACIKLAMA") == QStringLiteral("BİTTİ"))
            return Refusal{QStringLiteral("Bitmiş Belge Değiştirilemez"), {}};
        return std::nullopt;
    }
};

TEST_F(OwnTables, columnsTheStoredRowOwnsSurviveAWindowsSaveAndAStoredStateMayRefuseIt) {
    DocumentProfile stated = ownTablesProfile();
    stated.storedOnlyColumns = {QStringLiteral("ACIKLAMA"), QStringLiteral("VADETAR")};
    StatedEditor editor(testDatabase(), stated, login());
    editor.slipNew();
    editor.accountEnter(100);
    // A new document writes what its window holds.
    editor.header().set("ACIKLAMA", QStringLiteral("BAŞLAMADI"));
    const double number = editor.header().num("FISNO");
    typedLine(editor, "K1", "ÜRÜN 1", "KG", 2, 10, 0);
    ASSERT_TRUE(slipSave(editor, services()).done());
    editor.close();
    const auto stored = [number](const char* column) {
        return testDatabase()
            .rows(QStringLiteral("SELECT %1 FROM zt_ownfis WHERE SIRKOD = ? AND FISNO = ?")
                      .arg(QLatin1String(column)),
                  {company(), number})
            .front()
            .value(QString::fromLatin1(column));
    };
    EXPECT_EQ(stored("ACIKLAMA").toString(), QStringLiteral("BAŞLAMADI"));

    StatedEditor first(testDatabase(), stated, login());
    StatedEditor second(testDatabase(), stated, login());
    ASSERT_TRUE(first.openExisting(number, 100));
    ASSERT_TRUE(second.openExisting(number, 100));
    // The owning command writes its columns without a change of the document's counter.
    testDatabase().exec(
        QStringLiteral(
            "UPDATE zt_ownfis SET ACIKLAMA = 'BAŞLADI', VADETAR = '2026-12-19' WHERE SIRKOD = ? AND "
            "FISNO = ?"),
        {company(), number});
    first.header().set("ACIKLAMA", QStringLiteral("ELLE"));
    typedLine(first, "K2", "ÜRÜN 2", "KG", 3, 10, 0);
    ASSERT_TRUE(slipSave(first, services()).done());
    EXPECT_EQ(stored("ACIKLAMA").toString(), QStringLiteral("BAŞLADI"));
    EXPECT_EQ(stored("VADETAR").toDate(), QDate(2026, 12, 19));
    EXPECT_EQ(lineNumbers(number), QStringLiteral("1:K1 2:K2"));
    // The window holds the document as stored.
    EXPECT_EQ(first.header().text("ACIKLAMA"), QStringLiteral("BAŞLADI"));

    // Finished since the second window loaded it: its save is refused as finished, nothing written.
    testDatabase().exec(
        QStringLiteral("UPDATE zt_ownfis SET ACIKLAMA = 'BİTTİ', SURUM = SURUM + 1 WHERE SIRKOD = ? "
                       "AND FISNO = ?"),
        {company(), number});
    typedLine(second, "K1", "ÜRÜN 1", "KG", 4, 10, 0);
    const CommandResult refused = slipSave(second, services());
    EXPECT_FALSE(refused.done());
    EXPECT_EQ(refused.message, QStringLiteral("Bitmiş Belge Değiştirilemez"));
    EXPECT_EQ(lineNumbers(number), QStringLiteral("1:K1 2:K2"));
    first.close();
    second.close();
}

// A long document's lines go to the server another way than a short one's: each line stands exactly as the
// same line of a short document does, column for column, beside the document's own numbers.
TEST_F(OwnTables, aLongDocumentsLinesStandAsTheSameLinesOfAShortOne) {
    const auto typed = [](DocumentEditor& editor, int lines) {
        for (int i = 0; i < lines; ++i)
            typedLine(editor, i % 2 ? "K2" : "K1", i % 2 ? "ÜRÜN 2" : "ÜRÜN 1", "KG", 1 + i % 7,
                      10 + i * 0.25, i % 3 ? 18 : 8);
    };
    auto shortOne = newDocument();
    typed(*shortOne, 40);
    ASSERT_TRUE(slipSave(*shortOne, services()).done());
    auto longOne = newDocument();
    typed(*longOne, 400);
    ASSERT_TRUE(slipSave(*longOne, services()).done());
    const double shortNumber = shortOne->header().num("FISNO"), longNumber = longOne->header().num("FISNO");
    ASSERT_NE(shortNumber, longNumber);
    QStringList same;
    for (const QVariantMap& column : testDatabase().rows(QStringLiteral(
             "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
             "AND TABLE_NAME = 'zt_owndet' AND COLUMN_NAME NOT IN ('FISNO', 'FATNO') AND EXTRA "
             "NOT LIKE '%auto_increment%'")))
        same << QStringLiteral("s.`%1` <=> l.`%1`").arg(column.value("COLUMN_NAME").toString());
    ASSERT_GT(same.size(), 20);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_owndet l WHERE l.SIRKOD = ? AND l.FISNO = ?"),
                     {company(), longNumber}),
              400);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM zt_owndet s JOIN zt_owndet l ON l.SIRKOD = s.SIRKOD "
                              "AND l.FISNO = ? AND l.SATIRNO = s.SATIRNO WHERE s.SIRKOD = ? AND s.FISNO = ? "
                              "AND ") +
                   same.join(u" AND "),
               {longNumber, company(), shortNumber}),
        40);
    shortOne->close();
    longOne->close();
}

}  // namespace
