// A member whose own tables keep little of a stock document: no saved marker, no totals, no account groups,
// no company name or user on the header, the date under another name. The save writes only what the tables
// have, dates the rows by the member's date column, and tells a saved document from a reservation by its
// lines.
#include "own_tables_fixture.h"

#include "documents/family/lines_model.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using namespace zitra::documents::test::own;

namespace {

// The stock-document columns the member's tables lack, dropped, and its own date column added.
QString leanChange(const QStringList& dropped) {
    // Each clause starts with its comma, so the text fits only behind an earlier clause of the
    // same ALTER. For an empty list the TARIH clause alone is left.
    QString change;
    for (const QString& column : dropped) change += QStringLiteral(", DROP COLUMN `%1`").arg(column);
    // TARIH may be NULL, which lets a test insert a header or a line by hand without naming a
    // date.
    return change + QStringLiteral(", ADD COLUMN TARIH DATE DEFAULT NULL");
}
// FISTAR is dropped here as well as the totals and account groups, so a statement that still named
// it for the header would fail on the server as an unknown column. That is how these tests notice
// a save that writes more than the table has.
const QStringList kLeanHeaderDrops{"SATICIKODU",
                                   "DEPOKODU",
                                   "SIRKETADI",
                                   "FIRMAADRESI",
                                   "USER",
                                   "FISTUT",
                                   "ISKTUT",
                                   "NETFISTUT",
                                   "OTVTOPLAMI",
                                   "KDVTUT",
                                   "GENTUT",
                                   "TLTEMP",
                                   "DOVTEMP",
                                   "FIRMAGRUPKODU",
                                   "FIRMAALTGRUPKODU",
                                   "FIRMAALTGRUPKODU1",
                                   "FIRMAALTGRUPKODU2",
                                   "HESAPTURU",
                                   "MERKEZHESAP",
                                   "VERGIDAIRESI",
                                   "KDV1",
                                   "FISTAR"};
// MALKODU, MALADI, ACIKLAMA, MIKTAR and SATIRNO are not in this list, because tests below store
// lines by them or read them back.
const QStringList kLeanLineDrops{"MIKTARTEMP",  "TLTEMP",    "DOVIZFIYATITEMP", "BIRIMMIKTARTEMP",
                                 "BARKODUTEMP", "SIRKETADI", "FIRMAGRUPKODU",   "HESAPTURU",
                                 "MERKEZHESAP", "FISTAR"};

// Takes the own-tables profile and overrides what the lean tables need. It returns a fresh value,
// so a test can change its copy further without touching the next test's.
DocumentProfile leanProfile() {
    DocumentProfile p = ownTablesProfile();
    p.tables.header = QStringLiteral("zt_leanfis");
    p.tables.lines = QStringLiteral("zt_leandet");
    p.dateColumn = QStringLiteral("TARIH");
    p.savesOnDateColumn = true;
    // With no marker column named, nothing on the header itself says that a document was saved.
    // The stored lines have to tell it, which is what the savedOnce, close and ledger checks below
    // rely on.
    p.savedMarker.clear();
    // Needed with the dropped columns: the profile it starts from belongs to tables that still
    // have them.
    p.writesPresentColumnsOnly = true;
    return p;
}

// Fixture that sets up the lean header and line tables empty before each test, and reads them back
// as text so that whole documents can be compared with one string comparison.
struct LeanTables : OwnTables {
    void SetUp() override {
        // The base must run first, since the lean tables are modelled on zt_ownfis and zt_owndet.
        OwnTables::SetUp();
        tableLike(QStringLiteral("zt_leanfis"), QStringLiteral("zt_ownfis"), QStringLiteral("FIRKODTEMP"),
                  leanChange(kLeanHeaderDrops), QStringLiteral("SIRKOD, FISNO"));
        tableLike(QStringLiteral("zt_leandet"), QStringLiteral("zt_owndet"), QStringLiteral("FIRKODTEMP"),
                  leanChange(kLeanLineDrops), QStringLiteral("SIRKOD, FISNO, SATIRNO"));
        // Rows left by an earlier test would shift the numbers a new document gets, and tests
        // below expect exact ones, such as 5 after stored documents 3 and 4.
        for (const char* table : {"zt_leanfis", "zt_leandet"})
            testDatabase().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }
    // Hands back an opened document that already has its number and account 100 but no lines. The
    // caller owns the editor and closes it itself, since some tests check what close returns.
    std::unique_ptr<DocumentEditor> newLeanDocument() {
        auto editor = std::make_unique<DocumentEditor>(testDatabase(), leanProfile(), login());
        editor->slipNew();
        editor->accountEnter(100);
        return editor;
    }
    // Every stored row of the document's header and lines, column by column, the change counter aside.
    static QString storedRows(double number) {
        // Header rows come first, then the lines. A document with no row in either table gives an
        // empty string, which is what the check after a deletion compares with.
        QStringList rows;
        for (const char* table : {"zt_leanfis", "zt_leandet"})
            for (QVariantMap row : testDatabase().rows(
                     QStringLiteral("SELECT * FROM %1 WHERE SIRKOD = ? AND FISNO = ? ORDER BY 1, 2, 3")
                         .arg(QLatin1String(table)),
                     {company(), number})) {
                // SURUM may differ after a save that changed nothing else, so it is taken out
                // before comparing. The loop takes each row by value because of this removal.
                row.remove(QStringLiteral("SURUM"));
                QStringList cells;
                // QVariantMap iterates in key order, so the text does not depend on how the table
                // orders its columns.
                for (auto it = row.cbegin(); it != row.cend(); ++it)
                    cells << it.key() + u'=' + it.value().toString();
                rows << cells.join(u',');
            }
        return rows.join(u'\n');
    }
    // Gives one ISO date for each row found, parted by spaces, and an empty text for a NULL date.
    // The query sets no order, so it suits checks where the rows share one date.
    static QString dates(const char* table, double number) {
        QStringList found;
        for (const QVariantMap& row :
             testDatabase().rows(QStringLiteral("SELECT TARIH FROM %1 WHERE SIRKOD = ? AND FISNO = ?")
                                     .arg(QLatin1String(table)),
                                 {company(), number}))
            found << row.value("TARIH").toDate().toString(Qt::ISODate);
        return found.join(u' ');
    }
};

// Follows one document through its life: reserved, saved with two lines, reopened and saved
// unchanged, redated, deleted. Each stage is checked in the tables themselves and not just in the
// editor.
TEST_F(LeanTables, theSaveWritesWhatTheTablesHaveDatedByTheMembersColumnAndAnUnchangedSaveKeepsEveryColumn) {
    auto editor = newLeanDocument();
    const double number = editor->header().num("FISNO");
    // A new document starts with the login's work date in TARIH. The stored dates checked after
    // the save, 2026-03-10, come from it.
    EXPECT_EQ(editor->header().value("TARIH").toDate(), login().workDate);
    typedLine(*editor, "K1", "ÜRÜN 1", "KG", 2, 10, 0);
    typedLine(*editor, "K2", "ÜRÜN 2", "KG", 3, 10, 0);
    const CommandResult saved = slipSave(*editor, services());
    ASSERT_TRUE(saved.done()) << saved.message.toStdString();
    EXPECT_EQ(lineNumbers(number).isEmpty(), true);  // nothing went to the other member's tables
    EXPECT_EQ(dates("zt_leanfis", number), QStringLiteral("2026-03-10"));
    // Two dates because there are two lines; typedLine is given no date, so the save has to put
    // the header's on them.
    EXPECT_EQ(dates("zt_leandet", number), QStringLiteral("2026-03-10 2026-03-10"));
    EXPECT_EQ(testDatabase()
                  .scalar(QStringLiteral("SELECT FIRMAADI FROM zt_leanfis WHERE SIRKOD = ? AND FISNO = ?"),
                          {company(), number})
                  .toString(),
              QStringLiteral("ALICI A"));
    EXPECT_TRUE(editor->savedOnce());

    // Opened again and saved as it stands: every column of header and lines stays as it was.
    const QString before = storedRows(number);
    DocumentEditor reopened(testDatabase(), leanProfile(), login());
    ASSERT_TRUE(reopened.openExisting(number, 100));
    // Asserted and not merely expected: saving a document that opened without its lines would make
    // the comparison that follows meaningless.
    ASSERT_EQ(reopened.lines().size(), 2u);
    EXPECT_TRUE(reopened.savedOnce());
    ASSERT_TRUE(slipSave(reopened, services()).done());
    EXPECT_EQ(storedRows(number), before);

    // A new date typed on the header goes onto every line.
    reopened.header().set("TARIH", QDate(2026, 4, 2));
    // The date is set straight on the header row, so the test itself tells the editor that the
    // document has changed before it saves.
    reopened.markChanged();
    ASSERT_TRUE(slipSave(reopened, services()).done());
    EXPECT_EQ(dates("zt_leandet", number), QStringLiteral("2026-04-02 2026-04-02"));

    // The answer is queued before slipDelete runs, because the deletion puts its question while it
    // is running.
    prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
    ASSERT_TRUE(slipDelete(reopened, services()).done());
    EXPECT_EQ(storedRows(number), QString());
    editor->close();
    reopened.close();
}

// The printed number continues from the company's latest document by TARIH, not from its highest
// number. Here 7 is dated 2026-03-05 and 50 is dated 2026-03-01, so the next is 8 and not 51. The
// later row of company ZZ, with 90, does not count.
TEST_F(LeanTables, aNewDocumentsPrintedNumberFollowsTheLatestByTheMembersDate) {
    testDatabase().exec(
        QStringLiteral("INSERT INTO zt_leanfis (SIRKOD, FISNO, FATNO, TARIH) VALUES (?, 1, 50, "
                       "'2026-03-01'), (?, 2, 7, '2026-03-05'), ('ZZ', 3, 90, '2026-03-09')"),
        {company(), company()});
    // Each header gets a line because, without a marker, lines are what make it a saved document.
    testDatabase().exec(
        QStringLiteral("INSERT INTO zt_leandet (SIRKOD, FISNO, SATIRNO, MALKODU) VALUES (?, 1, 1, "
                       "'K1'), (?, 2, 1, 'K1'), ('ZZ', 3, 1, 'K1')"),
        {company(), company()});
    auto editor = newLeanDocument();
    EXPECT_DOUBLE_EQ(editor->header().num("FATNO"), 8);
    // FISNO goes by number within the company: 1 and 2 are in use, so 3 is given, although company
    // ZZ already has a document 3.
    EXPECT_DOUBLE_EQ(editor->header().num("FISNO"), 3);
    editor->close();
}

// Without a marker, opening a document must not clear away headers that have no lines, since one
// of them may be a real document. What a window reserved itself can still be removed when that
// window closes.
TEST_F(LeanTables, withoutAMarkerAHeaderWithoutLinesIsNeverTakenForADeadProgramsReservation) {
    // Stored before: a header with a line, and one without, which a document stored without lines cannot
    // be told from: both stay.
    testDatabase().exec(
        QStringLiteral("INSERT INTO zt_leanfis (SIRKOD, FISNO, FIRMAADI) VALUES (?, 3, 'KAYITLI'), "
                       "(?, 4, 'KALINTI')"),
        {company(), company()});
    testDatabase().exec(
        QStringLiteral("INSERT INTO zt_leandet (SIRKOD, FISNO, SATIRNO, MALKODU) VALUES (?, 3, 1, 'K1')"),
        {company()});
    auto editor = newLeanDocument();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_leanfis WHERE FISNO = 3")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_leanfis WHERE FIRMAADI = 'KALINTI'")), 1);
    const double number = editor->header().num("FISNO");
    // Both stored headers count, the one without lines too: 3 and 4 are taken, so the new document
    // gets 5.
    EXPECT_DOUBLE_EQ(number, 5);
    // The state between opening and saving: the row is in the table and held by this editor, yet
    // the document does not count as saved.
    EXPECT_TRUE(editor->holdsRow());
    EXPECT_FALSE(editor->savedOnce());

    // A second window's reservation, closed without a line, goes; the saved document stays when closed.
    auto other = newLeanDocument();
    const double otherNumber = other->header().num("FISNO");
    // The first window's unsaved reservation already occupies 5, so the second window gets 6.
    EXPECT_DOUBLE_EQ(otherNumber, 6);
    // close returns true when it removed the reservation. For the saved document further down it
    // returns false and the row stays.
    EXPECT_TRUE(other->close());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_leanfis WHERE FISNO = ?"), {otherNumber}), 0);

    typedLine(*editor, "K1", "ÜRÜN 1", "KG", 1, 10, 0);
    ASSERT_TRUE(slipSave(*editor, services()).done());
    EXPECT_FALSE(editor->close());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_leanfis WHERE FISNO = ?"), {number}), 1);
    // lineNumbers looks at the other member's tables, so the empty result shows that the line did
    // not go there. The next check finds it in zt_leandet.
    EXPECT_EQ(lineNumbers(number).isEmpty(), true);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_leandet WHERE FISNO = ?"), {number}), 1);
}

// The ledger row in carihareket must carry the header's TARIH, and move when the document's
// account changes. With no marker to go by, the save still has to find the row written for the
// former account.
TEST_F(LeanTables, theLedgerRowIsDatedByTheMembersColumnAndFollowsTheAccountWithoutAMarker) {
    insertAccount(200, "ALICI B");
    DocumentProfile p = leanProfile();
    p.movementText = QStringLiteral("400");
    DocumentEditor editor(testDatabase(), p, login());
    editor.slipNew();
    editor.accountEnter(100);
    // A date other than the work date of 2026-03-10, so the ledger check can tell the header's
    // date from the login's.
    editor.header().set("TARIH", QDate(2026, 3, 12));
    typedLine(editor, "K1", "ÜRÜN 1", "KG", 1, 10, 0);
    ASSERT_TRUE(slipSave(editor, services()).done());
    const double number = editor.header().num("FISNO");
    // Reads the rows of movement 400 as account@date in account order. A row left on the former
    // account would show up beside the new one, as in "100@2026-03-12 200@2026-03-12", so the
    // plain comparison also proves that there is just one.
    const auto ledger = [number] {
        QStringList rows;
        for (const QVariantMap& row : testDatabase().rows(
                 QStringLiteral("SELECT FIRKOD, TARIH FROM carihareket WHERE SIRKOD = ? AND FISNO = ? AND "
                                "ISLEMTURU = '400' ORDER BY FIRKOD"),
                 {company(), number}))
            rows << row.value("FIRKOD").toString() + u'@' + row.value("TARIH").toDate().toString(Qt::ISODate);
        return rows.join(u' ');
    };
    EXPECT_EQ(ledger(), QStringLiteral("100@2026-03-12"));
    // Another account: the row of the account the document was saved with goes.
    editor.accountEnter(200);
    ASSERT_TRUE(slipSave(editor, services()).done());
    EXPECT_EQ(ledger(), QStringLiteral("200@2026-03-12"));
    prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
    ASSERT_TRUE(slipDelete(editor, services()).done());
    // Deleting the document takes its ledger row along as well.
    EXPECT_EQ(ledger(), QString());
    editor.close();
}

// A member on the stock-document shape that keeps its saved marker in a column of its own.
TEST_F(LeanTables, aMarkerColumnOfTheMembersOwnTellsSavedFromReserved) {
    // Modelled on zt_ownfis and not on the lean header, so the stock columns stay and KAYITLI is
    // merely added to them.
    tableLike(QStringLiteral("zt_markfis"), QStringLiteral("zt_ownfis"), QStringLiteral("VASIMI"),
              QStringLiteral(", ADD COLUMN KAYITLI DOUBLE DEFAULT 0"), QStringLiteral("SIRKOD, FISNO"));
    tableLike(QStringLiteral("zt_markdet"), QStringLiteral("zt_owndet"), QStringLiteral("FIRKODTEMP"),
              QString(), QStringLiteral("SIRKOD, FISNO, SATIRNO"));
    for (const char* table : {"zt_markfis", "zt_markdet"})
        testDatabase().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    DocumentProfile p = ownTablesProfile();
    p.tables.header = QStringLiteral("zt_markfis");
    p.tables.lines = QStringLiteral("zt_markdet");
    // Replaces the marker of the own-tables profile. The two rows below carry opposite values in
    // KAYITLI and FIRKODTEMP, so a check that still read FIRKODTEMP would keep and remove the
    // wrong ones.
    p.savedMarker = QStringLiteral("KAYITLI");
    // Left behind: a header marked saved stays, one unmarked without lines goes, whatever FIRKODTEMP says.
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO zt_markfis (SIRKOD, FISNO, KAYITLI, FIRKODTEMP, FIRMAADI) VALUES (?, 3, 100, 0, "
            "'KAYITLI'), (?, 4, 0, 100, 'KALINTI')"),
        {company(), company()});
    DocumentEditor editor(testDatabase(), p, login());
    editor.slipNew();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_markfis WHERE FISNO = 3")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_markfis WHERE FIRMAADI = 'KALINTI'")), 0);
    // Opening removed the unmarked row 4 first and then took the next number after 3, so 4 is
    // given again. Had the row stayed, the number would be 5.
    EXPECT_DOUBLE_EQ(editor.header().num("FISNO"), 4);
    editor.accountEnter(100);
    typedLine(editor, "K1", "ÜRÜN 1", "KG", 1, 10, 0);
    // Typing lines does not mark the document as saved; the save does.
    EXPECT_FALSE(editor.savedOnce());
    ASSERT_TRUE(slipSave(editor, services()).done());
    EXPECT_TRUE(editor.savedOnce());
    const double number = editor.header().num("FISNO");
    // The mark of the member's own says saved, and no more.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT KAYITLI FROM zt_markfis WHERE SIRKOD = ? AND FISNO = ?"),
                            {company(), number}),
                     1);
    prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
    ASSERT_TRUE(slipDelete(editor, services()).done());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_markdet WHERE FISNO = ?"), {number}), 0);
    editor.close();
}

// What the save keeps of the header's account: the card's name again, or the one the window holds.
TEST_F(LeanTables, theSaveTakesTheAccountCardsNameUnlessTheMemberKeepsTheHeadersTexts) {
    // Both cases type the same name over the one from the card. The stored name alone shows
    // whether the save read the card again (ALICI A) or kept the window's text (ELLE YAZILAN).
    struct Case {
        bool keeps;
        const char* stored;
    };
    for (const Case& c : {Case{false, "ALICI A"}, Case{true, "ELLE YAZILAN"}}) {
        DocumentProfile p = leanProfile();
        p.keepsHeaderAccountTexts = c.keeps;
        DocumentEditor editor(testDatabase(), p, login());
        editor.slipNew();
        editor.accountEnter(100);
        // Entering the account fills in the card's name, so the text typed next really replaces
        // something.
        EXPECT_EQ(editor.header().text("FIRMAADI"), QStringLiteral("ALICI A"));
        editor.header().set("FIRMAADI", QStringLiteral("ELLE YAZILAN"));
        typedLine(editor, "K1", "ÜRÜN 1", "KG", 1, 10, 0);
        ASSERT_TRUE(slipSave(editor, services()).done());
        const double number = editor.header().num("FISNO");
        EXPECT_EQ(
            testDatabase()
                .scalar(QStringLiteral("SELECT FIRMAADI FROM zt_leanfis WHERE SIRKOD = ? AND FISNO = ?"),
                        {company(), number})
                .toString(),
            QString::fromUtf8(c.stored))
            << c.keeps;
        // Whichever name is kept, the account code itself is stored.
        EXPECT_DOUBLE_EQ(
            scalar(QStringLiteral("SELECT FIRKOD FROM zt_leanfis WHERE SIRKOD = ? AND FISNO = ?"),
                   {company(), number}),
            100);
        editor.close();
    }
}

// A member whose header rows the server numbers too (an auto-numbered IDNO beside the key).
TEST_F(LeanTables, aStoredDocumentTypedUnderAnotherNumberIsStoredThereAsACopyAndANumberInUseIsRefused) {
    // The unique IDNO makes the server refuse a copy that carries over the original's value, so a
    // copy has to be inserted without it and get one of its own.
    tableLike(
        QStringLiteral("zt_copyfis"), QStringLiteral("zt_leanfis"), QStringLiteral("VASIMI"),
        QStringLiteral(", ADD COLUMN IDNO BIGINT NOT NULL AUTO_INCREMENT, ADD UNIQUE KEY uk_idno (IDNO)"),
        QStringLiteral("SIRKOD, FISNO"));
    tableLike(QStringLiteral("zt_copydet"), QStringLiteral("zt_leandet"), QStringLiteral("MALADITEMP"),
              QString(), QStringLiteral("SIRKOD, FISNO, SATIRNO"));
    for (const char* table : {"zt_copyfis", "zt_copydet"})
        testDatabase().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    DocumentProfile p = leanProfile();
    p.tables.header = QStringLiteral("zt_copyfis");
    p.tables.lines = QStringLiteral("zt_copydet");
    // Saving an opened document under a changed FISNO now stores a second document and leaves the
    // first one as it was.
    p.typedOverKey = TypedOverKey::StoresCopy;
    // Stores a document with one line for each code and returns its number, read from the editor
    // after closing. It uses EXPECT because a gtest ASSERT returns without a value and cannot
    // stand in a function that returns one.
    const auto saved = [&](const QStringList& codes) {
        DocumentEditor editor(testDatabase(), p, login());
        editor.slipNew();
        editor.accountEnter(100);
        for (const QString& code : codes) typedLine(editor, code, "ÜRÜN", "KG", 1, 10, 0);
        const CommandResult result = slipSave(editor, services());
        EXPECT_TRUE(result.done()) << result.message.toStdString();
        editor.close();
        return editor.header().num("FISNO");
    };
    // Unlike storedRows, this keeps SURUM, so even a save that rewrote the original with equal
    // values would show if it moved the counter. The condition goes into the SQL as text, so it
    // must be a constant written in the test.
    const auto rows = [](const char* where) {
        QStringList found;
        for (const char* table : {"zt_copyfis", "zt_copydet"})
            for (QVariantMap row :
                 testDatabase().rows(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY 1, 2, 3")
                                         .arg(QLatin1String(table), QLatin1String(where)))) {
                QStringList cells;
                for (auto it = row.cbegin(); it != row.cend(); ++it)
                    cells << it.key() + u'=' + it.value().toString();
                found << cells.join(u',');
            }
        return found.join(u'\n');
    };
    const double first = saved({QStringLiteral("K1"), QStringLiteral("K2")});
    const double second = saved({QStringLiteral("K1")});
    // Taken after the second document is stored and before the copy, as the state document 1 must
    // still have after both later saves.
    const QString firstRows = rows("FISNO = 1");
    ASSERT_DOUBLE_EQ(first, 1);

    DocumentEditor opened(testDatabase(), p, login());
    ASSERT_TRUE(opened.openExisting(first, 100));
    // 9 is in use by neither stored document, so this save makes the copy. The number of the
    // second document, further down, is the one that gets refused.
    opened.header().set("FISNO", 9.0);
    opened.markChanged();
    const CommandResult copied = slipSave(opened, services());
    ASSERT_TRUE(copied.done()) << copied.message.toStdString();
    EXPECT_EQ(rows("FISNO = 1"), firstRows);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM zt_copydet WHERE SIRKOD = ? AND FISNO = 9"), {company()}),
        2);
    // The copy has a server number of its own, while its two lines came over with it.
    EXPECT_NE(scalar(QStringLiteral("SELECT IDNO FROM zt_copyfis WHERE FISNO = 9")),
              scalar(QStringLiteral("SELECT IDNO FROM zt_copyfis WHERE FISNO = 1")));
    // The window now holds the copy: its next save writes over the copy alone.
    typedLine(opened, "K2", "ÜRÜN", "KG", 4, 10, 0);
    ASSERT_TRUE(slipSave(opened, services()).done());
    // Two copied lines and the one just typed make 3. Had the window still pointed at document 1,
    // the line would have gone there and changed firstRows.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM zt_copydet WHERE SIRKOD = ? AND FISNO = 9"), {company()}),
        3);
    EXPECT_EQ(rows("FISNO = 1"), firstRows);

    // A number another stored document holds is refused, and nothing of either is written.
    const QString before = rows("TRUE");
    DocumentEditor again(testDatabase(), p, login());
    ASSERT_TRUE(again.openExisting(first, 100));
    again.header().set("FISNO", second);
    again.markChanged();
    const CommandResult refused = slipSave(again, services());
    EXPECT_FALSE(refused.done());
    EXPECT_EQ(refused.message, QStringLiteral("2    Nolu Belge Daha Önce Kullanılmıştır"));
    EXPECT_EQ(rows("TRUE"), before);
    opened.close();
    again.close();
}

// A stored line deleted by a user without the right to delete: refused, unless the member asks no right.
TEST_F(LeanTables, aStoredLineIsDeletedWithoutTheRightOnlyWhereTheMemberAsksNone) {
    // One stored document serves the three cases below. It is closed before they open it again.
    auto saved = newLeanDocument();
    typedLine(*saved, "K1", "ÜRÜN 1", "KG", 1, 10, 0);
    typedLine(*saved, "K2", "ÜRÜN 2", "KG", 1, 10, 0);
    ASSERT_TRUE(slipSave(*saved, services()).done());
    const double number = saved->header().num("FISNO");
    saved->close();
    struct Case {
        bool needsRole;
        const char* role;
        bool deleted;
    };
    // Role N is refused where the right is asked for, role S is let through, and N is let through
    // where the member asks for no right.
    for (const Case& c : {Case{true, "N", false}, Case{true, "S", true}, Case{false, "N", true}}) {
        DocumentProfile p = leanProfile();
        p.lineDeleteNeedsRole = c.needsRole;
        EditorLogin who = login();
        who.role = QString::fromLatin1(c.role);
        DocumentEditor editor(testDatabase(), p, who);
        ASSERT_TRUE(editor.openExisting(number, 100));
        // The question is queued just for the cases that get as far as asking it; the refusal
        // comes back with its message and no question is expected.
        if (c.deleted)
            prompter.expectQuestion(QStringLiteral("Satırı Silmek"), zitra::session::Answer::Yes);
        const CommandResult result = lineDelete(editor, 0, services());
        EXPECT_EQ(result.done(), c.deleted) << c.needsRole << c.role;
        EXPECT_EQ(result.message, c.deleted ? QString() : QStringLiteral("Kayıt Silme Yetkiniz Yok"));
        // The line leaves the window and not yet the table: the editor closes without saving, so
        // the third case again opens two lines although the second one deleted a line.
        EXPECT_EQ(editor.lines().size(), c.deleted ? 1u : 2u);
        editor.close();
    }
}

// Grid columns of a member's own: a text column the family would read as a number, a number shown through the
// member's mask; the family's columns keep their own reading and masks.
TEST_F(LeanTables, aGridColumnTakesTextOrShowsItsNumberThroughItsMaskAsTheMemberDeclares) {
    DocumentProfile p = leanProfile();
    GridColumn series{QStringLiteral("SERI"), QStringLiteral("Seri")};
    // SERI would otherwise be read as a number and A1 refused, as the BMIKTAR column shows below
    // with the same input.
    series.textCells = true;
    GridColumn quantity{QStringLiteral("MIKTAR"), QStringLiteral("Miktar")};
    quantity.mask = QStringLiteral("###,##0.#0");
    p.gridColumns = {{QStringLiteral("MALKODU"), QStringLiteral("Kod")},
                     series,
                     quantity,
                     {QStringLiteral("BMIKTAR"), QStringLiteral("B.Miktar")},
                     {QStringLiteral("FIYATI"), QStringLiteral("Fiyat")}};
    DocumentEditor editor(testDatabase(), p, login());
    editor.slipNew();
    editor.appendLine();
    LinesModel model(editor);
    std::vector<QString> warned;
    // Collects the captions of refused cells. The typed text that comes with them is not needed.
    model.onInvalidNumber = [&warned](const QString& caption, const QString&) { warned.push_back(caption); };
    struct Case {
        int column;
        const char* typed;
        bool taken;
        const char* shown;
    };
    // Column numbers are positions in gridColumns, counted from 0. The order of the cases matters
    // for column 3: A1 is refused and the cell stays empty, then 3 is taken. The mask turns 2 into
    // 2,00, while FIYATI, with no mask declared here, shows 1,5 as 1,500.
    for (const Case& c : {Case{1, "A1", true, "A1"}, Case{2, "2", true, "2,00"}, Case{3, "A1", false, ""},
                          Case{3, "3", true, "3"}, Case{4, "1,5", true, "1,500"}}) {
        const QModelIndex at = model.index(0, c.column);
        EXPECT_EQ(model.setData(at, QString::fromLatin1(c.typed), Qt::EditRole), c.taken)
            << c.column << c.typed;
        EXPECT_EQ(model.data(at, Qt::DisplayRole).toString(), QString::fromLatin1(c.shown))
            << c.column << c.typed;
    }
    EXPECT_EQ(editor.lines()[0].text("SERI"), QStringLiteral("A1"));
    // Exactly one warning: the refused A1 under B.Miktar. The same text in the SERI column raised
    // none.
    EXPECT_EQ(warned, std::vector<QString>{QStringLiteral("B.Miktar")});
    editor.close();
}

}  // namespace

// Here ACIKLAMA names a line, in place of code and name. Of four lines, the second has a code and
// a name but no description and is dropped, the blank fourth goes too, and the two described lines
// are stored.
TEST_F(LeanTables, aMemberNamingItsLinesByAnotherColumnDropsTheLinesWithoutItAndTheBlankOneAtTheEnd) {
    DocumentProfile p = leanProfile();
    p.blankLineColumns = {QStringLiteral("ACIKLAMA")};
    p.unnamedLineColumn = QStringLiteral("ACIKLAMA");
    p.dropsUnnamedLines = true;
    p.savesWithoutLines = true;
    p.lineCards = LineCardSource::None;
    DocumentEditor editor(testDatabase(), p, login());
    editor.slipNew();
    editor.accountEnter(100);
    const double number = editor.header().num("FISNO");
    // Rows: (code, name, description); the last is the grid's blank line.
    const std::vector<std::tuple<QString, QString, QString>> rows{
        {{}, {}, QStringLiteral("GİDER 1")},
        {QStringLiteral("K2"), QStringLiteral("ÜRÜN 2"), {}},
        {{}, {}, QStringLiteral("GİDER 3")},
        {{}, {}, {}}};
    for (const auto& [code, name, text] : rows) {
        const int row = editor.appendLine();
        // The reference is fetched after the append and for the row number it returned, so it
        // points at the line just added.
        DocRow& line = editor.lines()[std::size_t(row)];
        line.set("MALKODU", code);
        line.set("MALADI", name);
        line.set("ACIKLAMA", text);
        // Called once the fields are set, because they were written straight into the row and not
        // through the grid.
        editor.mirrorLineSync(row);
    }
    const CommandResult saved = slipSave(editor, services());
    ASSERT_TRUE(saved.done()) << saved.message.toStdString();
    QStringList stored;
    for (const QVariantMap& row : testDatabase().rows(
             QStringLiteral(
                 "SELECT ACIKLAMA FROM zt_leandet WHERE SIRKOD = ? AND FISNO = ? ORDER BY SATIRNO"),
             {company(), number}))
        stored << row.value("ACIKLAMA").toString();
    // Read in SATIRNO order, so the check also shows that the kept lines stay in the order they
    // were typed.
    EXPECT_EQ(stored.join(u'|'), QStringLiteral("GİDER 1|GİDER 3"));
    editor.close();
}

// The lines are one with code and name, one with a name alone and one with neither, so two of the
// three are stored.
TEST_F(LeanTables, byDefaultALineWithACodeOrANameIsKeptAndOnlyTheOneWithNeitherAtTheEndIsDropped) {
    DocumentProfile p = leanProfile();
    p.lineCards = LineCardSource::None;
    p.savesWithoutLines = true;
    // Pins the defaults first. If they change, this fails by itself and explains the count at the
    // end.
    EXPECT_EQ(p.blankLineColumns, (QStringList{QStringLiteral("MALKODU"), QStringLiteral("MALADI")}));
    EXPECT_EQ(p.unnamedLineColumn, QStringLiteral("MALADI"));
    DocumentEditor editor(testDatabase(), p, login());
    editor.slipNew();
    editor.accountEnter(100);
    const double number = editor.header().num("FISNO");
    typedLine(editor, "K1", "ÜRÜN 1", "KG", 1, 10, 0);
    typedLine(editor, "", "ÜRÜN 2", "KG", 1, 10, 0);
    typedLine(editor, "", "", "", 0, 0, 0);
    ASSERT_TRUE(slipSave(editor, services()).done());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_leandet WHERE SIRKOD = ? AND FISNO = ?"),
                     {company(), number}),
              2);
    editor.close();
}

TEST_F(LeanTables, aLineNamedByANumberCodeIsUnnamedWithoutItOrWithZeroOnlyWhenTheMemberSaysSo) {
    // (0 names no line, lines stored): a NULL code is always unnamed, 0 only where the member says so.
    const std::pair<bool, int> cases[] = {{false, 3}, {true, 2}};
    // The quantities 5, 0, NULL and 7 give 3 stored lines when 0 still names a line (5, 0, 7) and
    // 2 when it does not (5, 7).
    for (const auto& [zeroUnnamed, kept] : cases) {
        SCOPED_TRACE(zeroUnnamed);
        DocumentProfile p = leanProfile();
        p.blankLineColumns = {QStringLiteral("MIKTAR")};
        p.unnamedLineColumn = QStringLiteral("MIKTAR");
        p.zeroLeavesLineUnnamed = zeroUnnamed;
        p.dropsUnnamedLines = true;
        p.savesWithoutLines = true;
        p.lineCards = LineCardSource::None;
        DocumentEditor editor(testDatabase(), p, login());
        editor.slipNew();
        editor.accountEnter(100);
        const double number = editor.header().num("FISNO");
        // The zero and the NULL stand before the 7, so neither is the last line and the rule for
        // the blank line at the end cannot be what removes them.
        for (const QVariant& quantity : {QVariant(5.0), QVariant(0.0), QVariant(), QVariant(7.0)}) {
            const int row = editor.appendLine();
            DocRow& line = editor.lines()[std::size_t(row)];
            // Each line gets a code, so a dropped line was dropped for its MIKTAR and not for want
            // of a code.
            line.set("MALKODU", QStringLiteral("K1"));
            line.set("MIKTAR", quantity);
            editor.mirrorLineSync(row);
        }
        const CommandResult saved = slipSave(editor, services());
        ASSERT_TRUE(saved.done()) << saved.message.toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_leandet WHERE SIRKOD = ? AND FISNO = ?"),
                         {company(), number}),
                  kept);
        editor.close();
    }
}
