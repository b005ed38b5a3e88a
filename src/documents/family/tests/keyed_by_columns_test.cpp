// A member whose tables number no document: each is keyed by the company, a text code and a period, on its
// header and on every line. Nothing is reserved; the save writes the document under its key, refuses a key
// another document holds, and load, change and delete go by the key.
#include <QApplication>
#include <QLineEdit>

#include "db/change_counter.h"
#include "documents/family/member_registration.h"
#include "editor_window_run.h"
#include "own_tables_fixture.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using namespace zitra::documents::test::own;
using zitra::testing::widget;

namespace {

// The other profiles below are built on this one. The company is not listed in keyedBy although it
// leads each table's primary key. The order of the two columns counts: openByKey takes its values
// in it, and the refusal of a taken key prints them in it, code before period.
DocumentProfile keyedProfile() {
    DocumentProfile p = ownTablesProfile();
    p.tables.header = QStringLiteral("zt_codefis");
    p.tables.lines = QStringLiteral("zt_codedet");
    p.tables.numberColumn.clear();
    p.tables.keyedBy = {QStringLiteral("KODU"), QStringLiteral("PERIYOT")};
    p.reservation = HeaderReservation::Never;
    return p;
}

// The keyed tables are made from the numbered ones: FISNO gives way to KODU and PERIYOT, and the
// primary key is built on these. The line tables add SATIRNO to that key, so that one document can
// hold several lines.
struct KeyedByColumns : OwnTables {
    void SetUp() override {
        OwnTables::SetUp();
        // Both columns are NOT NULL with a default because they become part of the primary key,
        // which takes no nulls. A code never filled in would therefore be stored as an empty text,
        // which is why the editor has to refuse it itself.
        const QString keyColumns = QStringLiteral(
            ", ADD COLUMN KODU VARCHAR(20) NOT NULL DEFAULT '', ADD COLUMN PERIYOT INT NOT NULL DEFAULT 0");
        tableLike(QStringLiteral("zt_codefis"), QStringLiteral("zt_ownfis"), QStringLiteral("FISNO"),
                  keyColumns, QStringLiteral("SIRKOD, KODU, PERIYOT"));
        tableLike(QStringLiteral("zt_codedet"), QStringLiteral("zt_owndet"), QStringLiteral("FISNO"),
                  keyColumns, QStringLiteral("SIRKOD, KODU, PERIYOT, SATIRNO"));
        // Written out in full, as the summary has few columns and no numbered table to copy. IF
        // NOT EXISTS keeps a table left by an earlier run together with its rows, so it depends on
        // the emptying below.
        testDatabase().exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS zt_codesum (SIRKOD VARCHAR(3) NOT NULL DEFAULT '', KODU VARCHAR(20) "
            "NOT NULL DEFAULT '', PERIYOT INT NOT NULL DEFAULT 0, SATIRNO DOUBLE NOT NULL DEFAULT 0, MALKODU "
            "VARCHAR(20) DEFAULT NULL, MIKTAR DOUBLE DEFAULT 0, PRIMARY KEY (SIRKOD, KODU, PERIYOT, "
            "SATIRNO))"));
        // Copied from zt_codefis and not from zt_ownfis, so it must come after that table is made;
        // it then has the key columns already and only loses its date and printed number.
        tableLike(QStringLiteral("zt_undatedfis"), QStringLiteral("zt_codefis"), QStringLiteral("FISTAR"),
                  QStringLiteral(", DROP COLUMN FATNO"), QStringLiteral("SIRKOD, KODU, PERIYOT"));
        tableLike(QStringLiteral("zt_undateddet"), QStringLiteral("zt_codedet"), QStringLiteral("FISTAR"),
                  QStringLiteral(", DROP COLUMN FATNO"), QStringLiteral("SIRKOD, KODU, PERIYOT, SATIRNO"));
        // The rows of every company go, not only the test's own. The undated test counts on this,
        // as its last count has no company in it.
        for (const char* table : {"zt_codefis", "zt_codedet", "zt_codesum", "zt_undatedfis", "zt_undateddet"})
            testDatabase().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }
    // Gives an unsaved document with its key and account filled in. No row is written here, so a
    // key that is already taken passes unnoticed until the save.
    std::unique_ptr<DocumentEditor> newKeyed(const QString& code, int period,
                                             const DocumentProfile& profile = keyedProfile()) {
        auto editor = std::make_unique<DocumentEditor>(testDatabase(), profile, login());
        editor->slipNew();
        editor->header().set("KODU", code);
        editor->header().set("PERIYOT", period);
        editor->accountEnter(100);
        return editor;
    }
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns one. After a failed open the caller still gets an editor, only without the
    // document in it.
    std::unique_ptr<DocumentEditor> opened(const QString& code, int period,
                                           const DocumentProfile& profile = keyedProfile()) {
        auto editor = std::make_unique<DocumentEditor>(testDatabase(), profile, login());
        EXPECT_TRUE(editor->openByKey({code, period}));
        return editor;
    }
    // The stored rows of a table of the documents (the lines, the summary), as "CODE/PERIOD:ITEMxQUANTITY".
    static QString storedRows(const char* table) {
        // Sorted by key and then by line number, so that a whole table can be compared with one
        // string. A quantity of 1.0 prints as 1, which gives A/1:K1x1 for code A, period 1, item
        // K1.
        QStringList rows;
        for (const QVariantMap& row : testDatabase().rows(
                 QStringLiteral(
                     "SELECT KODU, PERIYOT, MALKODU, MIKTAR FROM %1 WHERE SIRKOD = ? ORDER BY KODU, "
                     "PERIYOT, SATIRNO")
                     .arg(QLatin1String(table)),
                 {company()}))
            rows << row.value("KODU").toString() + u'/' + row.value("PERIYOT").toString() + u':' +
                        row.value("MALKODU").toString() + u'x' + row.value("MIKTAR").toString();
        return rows.join(u' ');
    }
    static QString storedLines() { return storedRows("zt_codedet"); }
    static QString storedSummary() { return storedRows("zt_codesum"); }
    static int headers() {
        return int(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_codefis WHERE SIRKOD = ?"), {company()}));
    }
};

// The three keys overlap on purpose: A/1 and A/2 share a code, A/1 and B/1 a period. A load, save
// or delete that went by one of the columns alone would touch a second document and show in
// storedLines.
TEST_F(KeyedByColumns, documentsAreWrittenByTheSaveUnderTheirKeyAndFoundByIt) {
    const struct {
        const char* code;
        int period;
        double quantity;
    } documents[] = {{"A", 1, 1}, {"A", 2, 2}, {"B", 1, 3}};
    for (const auto& document : documents) {
        SCOPED_TRACE(document.code);
        auto editor = newKeyed(QString::fromLatin1(document.code), document.period);
        // Nothing is reserved while the window is open.
        EXPECT_FALSE(editor->holdsRow());
        typedLine(*editor, "K1", "ÜRÜN 1", "KG", document.quantity, 10, 0);
        const CommandResult saved = slipSave(*editor, services());
        ASSERT_TRUE(saved.done()) << saved.message.toStdString();
        editor->close();
    }
    EXPECT_EQ(headers(), 3);
    EXPECT_EQ(storedLines(), QStringLiteral("A/1:K1x1 A/2:K1x2 B/1:K1x3"));

    // Opened by its key, changed and saved: the other documents stay.
    auto second = opened(QStringLiteral("A"), 2);
    ASSERT_EQ(second->lines().size(), 1u);
    EXPECT_DOUBLE_EQ(second->lines()[0].num("MIKTAR"), 2);
    typedLine(*second, "K2", "ÜRÜN 2", "KG", 5, 10, 0);
    ASSERT_TRUE(slipSave(*second, services()).done());
    EXPECT_EQ(storedLines(), QStringLiteral("A/1:K1x1 A/2:K1x2 A/2:K2x5 B/1:K1x3"));
    // The header's total follows the added line: 2 x 10 from the stored line and 5 x 10 from the
    // new one make 70. The query names both key columns, as A/1 is still stored too.
    EXPECT_DOUBLE_EQ(
        scalar(
            QStringLiteral("SELECT GENTUT FROM zt_codefis WHERE SIRKOD = ? AND KODU = 'A' AND PERIYOT = 2"),
            {company()}),
        70);

    // The delete takes the document of its key alone.
    auto first = opened(QStringLiteral("A"), 1);
    // The answer is lined up before the call because slipDelete asks its question while it runs.
    prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
    ASSERT_TRUE(slipDelete(*first, services()).done());
    EXPECT_EQ(headers(), 2);
    EXPECT_EQ(storedLines(), QStringLiteral("A/2:K1x2 A/2:K2x5 B/1:K1x3"));
    // A deleted key is simply not found: openByKey returns false and does not throw.
    DocumentEditor gone(testDatabase(), keyedProfile(), login());
    EXPECT_FALSE(gone.openByKey({QStringLiteral("A"), 1}));
    first->close();
    second->close();
}

TEST_F(KeyedByColumns, aKeyAnotherDocumentHoldsOrAnEmptyKeyColumnIsRefused) {
    auto stored = newKeyed(QStringLiteral("A"), 2);
    typedLine(*stored, "K1", "ÜRÜN 1", "KG", 1, 10, 0);
    ASSERT_TRUE(slipSave(*stored, services()).done());
    stored->close();

    // The second document can be filled in without complaint, as nothing was reserved. Only the
    // save meets the stored A/2, and it must leave that document's line as it was instead of
    // adding K2 to it.
    auto again = newKeyed(QStringLiteral("A"), 2);
    typedLine(*again, "K2", "ÜRÜN 2", "KG", 9, 10, 0);
    const CommandResult taken = slipSave(*again, services());
    EXPECT_FALSE(taken.done());
    EXPECT_EQ(taken.message, QStringLiteral("A 2    Nolu Belge Daha Önce Kullanılmıştır"));
    EXPECT_EQ(storedLines(), QStringLiteral("A/2:K1x1"));
    again->close();

    // An empty code is caught twice: lineEntryRefusal names the column before lines are typed, and
    // the save refuses as well when a line has been put in regardless. The header count stays at
    // the one document stored above.
    auto empty = newKeyed(QString(), 3);
    EXPECT_EQ(empty->lineEntryRefusal()->column, QStringLiteral("KODU"));
    typedLine(*empty, "K1", "ÜRÜN 1", "KG", 1, 10, 0);
    const CommandResult refused = slipSave(*empty, services());
    EXPECT_FALSE(refused.done());
    EXPECT_EQ(refused.field, QStringLiteral("KODU"));
    EXPECT_EQ(headers(), 1);
    empty->close();
}

TEST_F(KeyedByColumns, aKeyAnotherDocumentHoldsIsRefusedWithTheMembersOwnTextWhenItHasOne) {
    auto stored = newKeyed(QStringLiteral("A"), 2);
    typedLine(*stored, "K1", "ÜRÜN 1", "KG", 1, 10, 0);
    ASSERT_TRUE(slipSave(*stored, services()).done());
    stored->close();

    DocumentProfile worded = keyedProfile();
    // With this text set, the message appears exactly as written, without the key's values in
    // front of it. The field returned is KODU, the first of the key columns.
    worded.keyTakenMessage = QStringLiteral("Bu Kod ile Kayıtlı Bir Belge Var!");
    auto again = newKeyed(QStringLiteral("A"), 2, worded);
    typedLine(*again, "K2", "ÜRÜN 2", "KG", 9, 10, 0);
    const CommandResult taken = slipSave(*again, services());
    EXPECT_FALSE(taken.done());
    EXPECT_EQ(taken.message, worded.keyTakenMessage);
    EXPECT_EQ(taken.field, QStringLiteral("KODU"));
    EXPECT_EQ(storedLines(), QStringLiteral("A/2:K1x1"));
    // Another key is free all the same.
    again->header().set("PERIYOT", 3);
    // The refused save left the editor usable: it still holds its K2 line, and a new period is
    // enough to store it as A/3 beside the untouched A/2.
    ASSERT_TRUE(slipSave(*again, services()).done());
    EXPECT_EQ(storedLines(), QStringLiteral("A/2:K1x1 A/3:K2x9"));
    again->close();
}

// A member whose documents move under the key typed over them, with a summary table beside the lines.
DocumentProfile movingProfile() {
    DocumentProfile p = keyedProfile();
    // Changing the key of an opened document now renames it. Each table that carries the key has
    // to move with it, and the summary is known to the editor only through extraLines, where it
    // stands at index 0.
    p.typedOverKey = TypedOverKey::MovesDocument;
    p.keyTakenMessage = QStringLiteral("Bu Kod ile Kayıtlı Bir Belge Var!");
    p.tables.extraLines = {{QStringLiteral("zt_codesum"), QStringLiteral("SATIRNO")}};
    return p;
}

// B is there to be both a bystander and a target: it must not change while A becomes C, and later
// C must not be able to take its key.
TEST_F(KeyedByColumns, aDocumentTypedUnderANewKeyTakesEveryRowOfItThere) {
    const DocumentProfile moving = movingProfile();
    for (const auto& [code, item, quantity] : {std::tuple{"A", "K1", 1.0}, std::tuple{"B", "K2", 9.0}}) {
        auto editor = newKeyed(QString::fromLatin1(code), 1, moving);
        typedLine(*editor, item, "ÜRÜN", "KG", quantity, 10, 0);
        // The test fills in the summary row itself, its line number included. Its quantity is ten
        // times the line's, 10 for A and 90 for B, so a summary row cannot be mistaken for a line
        // in the comparisons.
        DocRow summed = editor->newExtraLine(0);
        summed.set("SATIRNO", 1);
        summed.set("MALKODU", QString::fromLatin1(item));
        summed.set("MIKTAR", quantity * 10);
        editor->extraLines(0).push_back(summed);
        const CommandResult saved = slipSave(*editor, services());
        ASSERT_TRUE(saved.done()) << saved.message.toStdString();
        editor->close();
    }

    // Renamed and saved: the header, its lines and its summary stand under the new key alone.
    auto renamed = opened(QStringLiteral("A"), 1, moving);
    // Only the header's value changes. The editor has to remember the key it loaded the document
    // under, or the save could not find the rows to move.
    renamed->header().set("KODU", QStringLiteral("C"));
    const CommandResult moved = slipSave(*renamed, services());
    ASSERT_TRUE(moved.done()) << moved.message.toStdString();
    // Still two headers: a copy under C that left A behind would make three.
    EXPECT_EQ(headers(), 2);
    EXPECT_EQ(storedLines(), QStringLiteral("B/1:K2x9 C/1:K1x1"));
    EXPECT_EQ(storedSummary(), QStringLiteral("B/1:K2x90 C/1:K1x10"));
    // Saved again, the window holds it under its new key.
    typedLine(*renamed, "K2", "ÜRÜN 2", "KG", 2, 10, 0);
    ASSERT_TRUE(slipSave(*renamed, services()).done());
    EXPECT_EQ(storedLines(), QStringLiteral("B/1:K2x9 C/1:K1x1 C/1:K2x2"));
    renamed->close();

    // A key another document holds is refused and nothing moves.
    auto onto = opened(QStringLiteral("C"), 1, moving);
    // The refusal has to come before any of the tables is changed. Lines and summary are both
    // compared afterwards, since a move that stopped half way could leave them under different
    // keys.
    onto->header().set("KODU", QStringLiteral("B"));
    const CommandResult taken = slipSave(*onto, services());
    EXPECT_FALSE(taken.done());
    EXPECT_EQ(taken.message, moving.keyTakenMessage);
    EXPECT_EQ(storedLines(), QStringLiteral("B/1:K2x9 C/1:K1x1 C/1:K2x2"));
    EXPECT_EQ(storedSummary(), QStringLiteral("B/1:K2x90 C/1:K1x10"));
    onto->close();
}

// D, E and F are all free keys, so none of the refusals here can come from a taken one. What stops
// a rename is that the window's copy is older than the stored document.
TEST_F(KeyedByColumns, aRenameFromAWindowLeftOpenWhileAnotherSavedIsRefused) {
    const DocumentProfile moving = movingProfile();
    auto stored = newKeyed(QStringLiteral("A"), 1, moving);
    typedLine(*stored, "K1", "ÜRÜN 1", "KG", 1, 10, 0);
    ASSERT_TRUE(slipSave(*stored, services()).done());
    stored->close();

    // All three load the same state before any of them saves; this order is what makes the second
    // and third stale.
    auto first = opened(QStringLiteral("A"), 1, moving);
    auto second = opened(QStringLiteral("A"), 1, moving);
    auto third = opened(QStringLiteral("A"), 1, moving);
    typedLine(*first, "K2", "ÜRÜN 2", "KG", 2, 10, 0);
    ASSERT_TRUE(slipSave(*first, services()).done());
    // Changed since the second loaded it: its rename would undo that save.
    second->header().set("KODU", QStringLiteral("D"));
    const CommandResult stale = slipSave(*second, services());
    EXPECT_FALSE(stale.done());
    EXPECT_EQ(stale.message, zitra::db::staleWindowMessage());
    // Renamed by the first: the third's copy under the old key is gone.
    first->header().set("KODU", QStringLiteral("E"));
    // The first may save again because its own earlier save does not make it stale. The document
    // now stands under E, and no row is left under A for the third to rename.
    ASSERT_TRUE(slipSave(*first, services()).done());
    third->header().set("KODU", QStringLiteral("F"));
    EXPECT_FALSE(slipSave(*third, services()).done());
    EXPECT_EQ(headers(), 1);
    // The K2 line of the first window's save is still there, and neither D nor F was created on
    // the way.
    EXPECT_EQ(storedLines(), QStringLiteral("E/1:K1x1 E/1:K2x2"));
    first->close();
    second->close();
    third->close();
}

// Tables whose header keeps neither a date nor a printed number, nor do its lines.
DocumentProfile undatedProfile() {
    DocumentProfile p = keyedProfile();
    p.tables.header = QStringLiteral("zt_undatedfis");
    p.tables.lines = QStringLiteral("zt_undateddet");
    // The empty names tell the editor that there is no such column to read or ask for.
    // writesPresentColumnsOnly covers the writing: the tables have lost FISTAR and FATNO, and a
    // statement naming either would fail.
    p.dateColumn.clear();
    p.printedNumberColumn.clear();
    p.writesPresentColumnsOnly = true;
    return p;
}

TEST_F(KeyedByColumns, aDocumentWithoutADateOrAPrintedNumberIsOpenedSavedAndDeletedAsAnyOther) {
    const DocumentProfile undated = undatedProfile();
    auto editor = newKeyed(QStringLiteral("A"), 1, undated);
    // No printed number to ask for before its lines are taken.
    const auto refusal = editor->lineEntryRefusal();
    // A refusal for some other reason is allowed as long as it names its column; one with an empty
    // column would come from the printed number this member lacks. The message after it is built
    // only when the check fails, and then refusal is set, so reading through it holds.
    EXPECT_TRUE(!refusal || !refusal->column.isEmpty()) << refusal->message.toStdString();
    typedLine(*editor, "K1", "ÜRÜN 1", "KG", 3, 10, 0);
    const CommandResult saved = slipSave(*editor, services());
    ASSERT_TRUE(saved.done()) << saved.message.toStdString();
    editor->close();
    const auto lines = [] {
        QStringList rows;
        for (const QVariantMap& row : testDatabase().rows(
                 QStringLiteral("SELECT KODU, MALKODU, MIKTAR FROM zt_undateddet WHERE SIRKOD = ?"),
                 {company()}))
            rows << row.value("KODU").toString() + u':' + row.value("MALKODU").toString() + u'x' +
                        row.value("MIKTAR").toString();
        return rows.join(u' ');
    };
    EXPECT_EQ(lines(), QStringLiteral("A:K1x3"));

    auto again = opened(QStringLiteral("A"), 1, undated);
    ASSERT_EQ(again->lines().size(), 1u);
    typedLine(*again, "K2", "ÜRÜN 2", "KG", 4, 10, 0);
    ASSERT_TRUE(slipSave(*again, services()).done());
    EXPECT_EQ(lines(), QStringLiteral("A:K1x3 A:K2x4"));
    prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
    ASSERT_TRUE(slipDelete(*again, services()).done());
    EXPECT_EQ(lines(), QString());
    EXPECT_EQ(int(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_undatedfis"), {})), 0);
    again->close();
}

// The same rule without a rename: a save and a delete from the older copy are both refused. The
// second window's quantity of 7 would show in the stored lines if its save had gone through, where
// the first window's is 2.
TEST_F(KeyedByColumns, aWindowLeftOpenWhileAnotherSavedIsRefused) {
    auto stored = newKeyed(QStringLiteral("B"), 1);
    typedLine(*stored, "K1", "ÜRÜN 1", "KG", 1, 10, 0);
    ASSERT_TRUE(slipSave(*stored, services()).done());
    stored->close();
    auto first = opened(QStringLiteral("B"), 1);
    auto second = opened(QStringLiteral("B"), 1);
    typedLine(*first, "K2", "ÜRÜN 2", "KG", 2, 10, 0);
    ASSERT_TRUE(slipSave(*first, services()).done());
    typedLine(*second, "K2", "ÜRÜN 2", "KG", 7, 10, 0);
    EXPECT_FALSE(slipSave(*second, services()).done());
    prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
    // Refused even though the question is answered with Yes, so the clerk's consent does not stand
    // in for the check of the copy's age.
    EXPECT_FALSE(slipDelete(*second, services()).done());
    EXPECT_EQ(storedLines(), QStringLiteral("B/1:K1x1 B/1:K2x2"));
    first->close();
    second->close();
}

}  // namespace

namespace {

// Tables keyed by a number code, as a cost centre's: KODU DOUBLE.
DocumentProfile numberKeyedProfile() {
    DocumentProfile p = keyedProfile();
    // The key columns keep their names and order and only the tables differ, so the type of KODU
    // is the one thing these tests change.
    p.tables.header = QStringLiteral("zt_numfis");
    p.tables.lines = QStringLiteral("zt_numdet");
    return p;
}

// The base SetUp runs first and brings the numbered tables these two are copied from. KODU is a
// DOUBLE here, so a code has to be compared as a number, whichever type the window holds it in.
struct NumberKeyedColumns : KeyedByColumns {
    void SetUp() override {
        KeyedByColumns::SetUp();
        const QString keyColumns = QStringLiteral(
            ", ADD COLUMN KODU DOUBLE NOT NULL DEFAULT 0, ADD COLUMN PERIYOT INT NOT NULL DEFAULT 0");
        tableLike(QStringLiteral("zt_numfis"), QStringLiteral("zt_ownfis"), QStringLiteral("FISNO"),
                  keyColumns, QStringLiteral("SIRKOD, KODU, PERIYOT"));
        tableLike(QStringLiteral("zt_numdet"), QStringLiteral("zt_owndet"), QStringLiteral("FISNO"),
                  keyColumns, QStringLiteral("SIRKOD, KODU, PERIYOT, SATIRNO"));
        for (const char* table : {"zt_numfis", "zt_numdet"})
            testDatabase().exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    }
    // Takes a QVariant so that a test decides the type of the code as well as its value. The
    // period is 1 throughout.
    std::unique_ptr<DocumentEditor> newNumbered(const QVariant& code) {
        auto editor = std::make_unique<DocumentEditor>(testDatabase(), numberKeyedProfile(), login());
        editor->slipNew();
        editor->header().set("KODU", code);
        editor->header().set("PERIYOT", 1);
        editor->accountEnter(100);
        return editor;
    }
    // Ordering by a DOUBLE puts 5 before 12; as texts the two would come the other way round.
    static QString numberedLines() {
        QStringList rows;
        for (const QVariantMap& row : testDatabase().rows(
                 QStringLiteral("SELECT KODU, MALKODU FROM zt_numdet WHERE SIRKOD = ? ORDER BY "
                                "KODU, SATIRNO"),
                 {company()}))
            rows << row.value("KODU").toString() + u':' + row.value("MALKODU").toString();
        return rows.join(u' ');
    }
};

TEST_F(NumberKeyedColumns, aNumberCodeKeysTheDocumentHoweverItWasTypedAndNamesItPlainlyWhenTaken) {
    // Codes as a window may hold them: a number, or the text of a box.
    for (const auto& [code, item] :
         {std::pair{QVariant(5.0), "K1"}, std::pair{QVariant(QStringLiteral("12")), "K2"}}) {
        auto editor = newNumbered(code);
        typedLine(*editor, item, "ÜRÜN", "KG", 1, 10, 0);
        const CommandResult saved = slipSave(*editor, services());
        ASSERT_TRUE(saved.done()) << saved.message.toStdString();
        editor->close();
    }
    EXPECT_EQ(numberedLines(), QStringLiteral("5:K1 12:K2"));
    // One stored document is looked up by an integer, a floating number and a text. All three must
    // lead to the K2 line of 12, though the code was saved from a text.
    for (const QVariant& code : {QVariant(12), QVariant(12.0), QVariant(QStringLiteral("12"))}) {
        DocumentEditor found(testDatabase(), numberKeyedProfile(), login());
        ASSERT_TRUE(found.openByKey({code, 1})) << code.toString().toStdString();
        ASSERT_EQ(found.lines().size(), 1u);
        EXPECT_EQ(found.lines().front().text("MALKODU"), QStringLiteral("K2"));
        found.close();
    }

    auto again = newNumbered(5.0);
    typedLine(*again, "K1", "ÜRÜN", "KG", 1, 10, 0);
    const CommandResult taken = slipSave(*again, services());
    EXPECT_FALSE(taken.done());
    // The code is printed as 5, with no decimals, although both the editor and the column hold it
    // as a floating number.
    EXPECT_EQ(taken.message, QStringLiteral("5 1    Nolu Belge Daha Önce Kullanılmıştır"));
    again->close();

    // A stored document changed and deleted by its number key touches no other document.
    DocumentEditor twelve(testDatabase(), numberKeyedProfile(), login());
    ASSERT_TRUE(twelve.openByKey({12.0, 1}));
    typedLine(twelve, "K1", "ÜRÜN", "KG", 1, 10, 0);
    ASSERT_TRUE(slipSave(twelve, services()).done());
    EXPECT_EQ(numberedLines(), QStringLiteral("5:K1 12:K2 12:K1"));
    prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
    ASSERT_TRUE(slipDelete(twelve, services()).done());
    EXPECT_EQ(numberedLines(), QStringLiteral("5:K1"));
    twelve.close();
}

}  // namespace

namespace {

// A member that writes its header under the key as soon as the key is left.
DocumentProfile reservedByKeyProfile() {
    DocumentProfile p = keyedProfile();
    // Leaving the key now writes a header before there are any lines. savesWithoutLines lets such
    // a header also be saved as it stands, which makes a reserved row and a saved empty document
    // look alike but for what the editor knows of them.
    p.reservation = HeaderReservation::OnLeavingKey;
    p.savesWithoutLines = true;
    return p;
}

// keyLeft does what a window does when the clerk leaves the key. The account is entered first, so
// the header has it by the time reserveByKey writes the row. That call ends in one of three ways:
// the key is reserved, a stored document is opened in this same editor, or a refusal comes back
// because another window holds the key.
struct KeyReservations : KeyedByColumns {
    std::unique_ptr<DocumentEditor> keyLeft(const QString& code,
                                            DocumentEditor::KeyReservation* outcome = nullptr,
                                            const DocumentProfile& profile = reservedByKeyProfile()) {
        auto editor = std::make_unique<DocumentEditor>(testDatabase(), profile, login());
        editor->slipNew();
        editor->accountEnter(100);
        editor->header().set("KODU", code);
        editor->header().set("PERIYOT", 1);
        const DocumentEditor::KeyReservation reserved = editor->reserveByKey();
        if (outcome)
            *outcome = reserved;
        return editor;
    }
};

// The result of close tells the two cases apart: true when it took back a reserved row, false when
// a saved document stayed.
TEST_F(KeyReservations, aKeyLeftIsReservedAndTheCloseGivesItBackUnlessTheSaveStoredIt) {
    DocumentEditor::KeyReservation reserved;
    auto editor = keyLeft(QStringLiteral("C"), &reserved);
    EXPECT_FALSE(reserved.opened);
    EXPECT_FALSE(reserved.refusal);
    EXPECT_EQ(headers(), 1);
    EXPECT_TRUE(editor->holdsRow());
    // Left again, the key the window holds changes nothing.
    EXPECT_FALSE(editor->reserveByKey().opened);
    EXPECT_EQ(headers(), 1);
    // Another key typed: the first goes back, the second is the window's.
    editor->header().set("KODU", QStringLiteral("C2"));
    editor->reserveByKey();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_codefis WHERE KODU = 'C'")), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_codefis WHERE KODU = 'C2'")), 1);
    EXPECT_TRUE(editor->close());
    EXPECT_EQ(headers(), 0);

    // Saved with a line, and saved without one: the close keeps both.
    auto lined = keyLeft(QStringLiteral("C"));
    typedLine(*lined, "K1", "ÜRÜN 1", "KG", 2, 10, 0);
    const CommandResult saved = slipSave(*lined, services());
    ASSERT_TRUE(saved.done()) << saved.message.toStdString();
    // The hardest case for the close: D has a header and no lines, just like an unused
    // reservation, and is kept only because it was saved.
    auto bare = keyLeft(QStringLiteral("D"));
    ASSERT_TRUE(slipSave(*bare, services()).done());
    EXPECT_FALSE(lined->close());
    EXPECT_FALSE(bare->close());
    EXPECT_EQ(headers(), 2);
    EXPECT_EQ(storedLines(), QStringLiteral("C/1:K1x2"));

    // The key of a stored document opens it.
    auto again = keyLeft(QStringLiteral("C"), &reserved);
    EXPECT_TRUE(reserved.opened);
    EXPECT_TRUE(again->isLoaded());
    ASSERT_EQ(again->lines().size(), 1u);
    EXPECT_EQ(again->lines().front().text("MALKODU"), QStringLiteral("K1"));
    again->close();
    EXPECT_EQ(headers(), 2);
}

// A reserved row is no stored document yet, so its key is refused to the second window and not
// opened there.
TEST_F(KeyReservations, aKeyAnotherWindowHoldsIsRefusedAndFreeOnceThatWindowClosed) {
    auto first = keyLeft(QStringLiteral("E"));
    DocumentEditor::KeyReservation reserved;
    auto second = keyLeft(QStringLiteral("E"), &reserved);
    EXPECT_FALSE(reserved.opened);
    ASSERT_TRUE(reserved.refusal);
    EXPECT_EQ(*reserved.refusal, QStringLiteral("E 1    Nolu Belge Daha Önce Kullanılmıştır"));
    // Holding no row matters for the close as well: a window that was refused must not take away
    // the row the first one reserved.
    EXPECT_FALSE(second->holdsRow());
    EXPECT_EQ(headers(), 1);
    EXPECT_TRUE(first->close());
    // The second editor kept the key typed into it, so asking again is enough once the first has
    // given the row back.
    second->reserveByKey();
    EXPECT_TRUE(second->holdsRow());
    EXPECT_EQ(headers(), 1);
    EXPECT_TRUE(second->close());
    EXPECT_EQ(headers(), 0);
}

// The member's own text serves both places where a key can turn out to be taken: here on leaving
// the key, and above at the save.
TEST_F(KeyReservations, aKeyAnotherWindowHoldsIsRefusedWithTheMembersOwnTextWhenItHasOne) {
    DocumentProfile worded = reservedByKeyProfile();
    worded.keyTakenMessage = QStringLiteral("Bu Kod Daha Önce Kullanılmıştır");
    auto first = keyLeft(QStringLiteral("F"), nullptr, worded);
    ASSERT_TRUE(first->holdsRow());
    DocumentEditor::KeyReservation reserved;
    auto second = keyLeft(QStringLiteral("F"), &reserved, worded);
    EXPECT_FALSE(reserved.opened);
    ASSERT_TRUE(reserved.refusal);
    EXPECT_EQ(*reserved.refusal, worded.keyTakenMessage);
    EXPECT_FALSE(second->holdsRow());
    EXPECT_EQ(headers(), 1);
    EXPECT_TRUE(first->close());
    EXPECT_EQ(headers(), 0);
    second->close();
}

}  // namespace

namespace {

// The profile, the registration and the window run must all use this one name, as the window is
// opened by its class.
const char* const kKeyedClass = "TKeyedMember";

// The member reserving by key in its window: its code and period in the header, the period left last.
DocumentProfile keyedWindowProfile() {
    DocumentProfile p = reservedByKeyProfile();
    p.className = QString::fromLatin1(kKeyedClass);
    // Without a closing question, fresh->close() at the end of the test can go straight through
    // and give its row back.
    p.closeAsks = CloseQuestion::None;
    p.headerFields = {{QStringLiteral("KODU"), QStringLiteral("Kodu")},
                      {QStringLiteral("PERIYOT"), QStringLiteral("Dönem"), FieldKind::Number},
                      {QStringLiteral("FIRKOD"), QStringLiteral("Cari Kodu")}};
    return p;
}

TEST_F(KeyReservations, leavingTheKeysLastFieldInTheWindowReservesItOrShowsTheStoredDocument) {
    // Stored through an editor without a window; both profiles share their tables, so the window
    // finds it under S/1.
    auto stored = keyLeft(QStringLiteral("S"));
    typedLine(*stored, "K1", "ÜRÜN 1", "KG", 3, 10, 0);
    ASSERT_TRUE(slipSave(*stored, services()).done());
    stored->close();

    EditorWindowRun r(QString::fromLatin1(kKeyedClass), 20, {});
    registerDocumentEditor(r.run.context.forms(), QString::fromLatin1(kKeyedClass), 20,
                           [](zitra::db::Database& db, EditorLogin who) {
                               return std::make_unique<DocumentEditor>(db, keyedWindowProfile(),
                                                                       std::move(who));
                           });
    const auto leaveKey = [](DocumentEditorForm* window, const char* code) {
        zitra::testing::replaceText(widget<QLineEdit>(window, "KODU"), QString::fromLatin1(code));
        auto* period = widget<QLineEdit>(window, "PERIYOT");
        zitra::testing::replaceText(period, QStringLiteral("1"));
        // The period must have the focus before it can lose it. Filling in the text reserves
        // nothing by itself; the move to FIRKOD is what leaves the key.
        period->setFocus();
        widget<QLineEdit>(window, "FIRKOD")->setFocus();
        QApplication::processEvents();
    };
    DocumentEditorForm* fresh = r.open();
    ASSERT_NE(fresh, nullptr);
    leaveKey(fresh, "N");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_codefis WHERE KODU = 'N'")), 1);
    EXPECT_TRUE(fresh->editor().holdsRow());

    DocumentEditorForm* other = r.open();
    leaveKey(other, "S");
    EXPECT_TRUE(other->editor().isLoaded());
    EXPECT_EQ(zitra::testing::shownRows(other->grid()).size(), 1);

    // The first window is still open and holds N, so this one gets the refusal as a message and no
    // row. Closing the first then removes the only header under N.
    DocumentEditorForm* late = r.open();
    leaveKey(late, "N");
    EXPECT_TRUE(
        r.run.prompter.messageTexts().contains(QStringLiteral("N 1    Nolu Belge Daha Önce Kullanılmıştır")));
    EXPECT_FALSE(late->editor().holdsRow());
    fresh->close();
    QApplication::processEvents();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zt_codefis WHERE KODU = 'N'")), 0);
}

}  // namespace
