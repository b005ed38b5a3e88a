/*
 * Stores, reloads and deletes cost centres through CostCentreEditor and the slipSave and
 * slipDelete commands, against the costing database. The fixture provides two calendars and two
 * overhead cards; a test opens an editor on a code, hands it a header and lines, runs the command
 * and reads the tables back. The header lives in maliyetyerleri and the lines in
 * maliyettakivimidetay. Open editors stay in the fixture until they are closed together, so
 * several can compete for one code. Some tests change rows by SQL behind an open editor or make a
 * chosen statement fail, to see what is left in the tables.
 */
#include <gtest/gtest.h>

#include <memory>

#include "costing_fixture.h"
#include "db/change_counter.h"
#include "db/db_error.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "planning/cost_centre_member.h"
#include "planning/overhead_cards.h"
#include "testing/scripted_prompter.h"

namespace zitra::planning::test {
namespace {

using documents::CommandResult;

// The range of calendar 1. header() sends the same dates again, so the calendar stored in SetUp
// and the header a test saves must go on sharing these constants.
const QDate kFirst(2026, 3, 1);
const QDate kLast(2026, 3, 31);

// The editors are declared last and so are destroyed first, while the prompter and the other
// members still exist.
class CostCentreStoreTest : public ::testing::Test {
  protected:
    // Clears before it fills, so restart() can call it in the middle of a test. Card 5 has
    // accounts and a name longer than a line can hold; card 6 has just a name. Tests rely on 98
    // and 99 being unknown cards.
    void SetUp() override {
        clearCostingTables();
        storeCalendar(1, kFirst, kLast, 0, "MART");
        storeCalendar(2, QDate(2026, 4, 1), QDate(2026, 4, 30), 0, "NİSAN");
        saveOverheadCard(costingDb(), scope,
                         {{"KODU", 5},
                          {"ADI", "ELEKTRİK VE AYDINLATMA GİDERLERİ"},
                          {"YASITMAMUHASEBEKODU", "780"},
                          {"VERIMLILIKMASRAF", "770"}},
                         true);
        saveOverheadCard(costingDb(), scope, {{"KODU", 6}, {"ADI", "SU"}}, true);
    }
    void TearDown() override { closeAll(); }
    // Every window closed, the tables as SetUp leaves them.
    void restart() {
        closeAll();
        SetUp();
    }
    // Closing comes before destroying because a close gives back a code that was reserved and
    // never saved. References returned by codeLeft() are dangling after this call.
    void closeAll() {
        for (auto& editor : editors_) editor->close();
        editors_.clear();
    }
    CostingScope scope{costingCompany(), 1, 1};
    // Calendar 1 gives March; any other number gives April's name and dates under the number
    // passed in. Only 1 and 2 therefore make a header that agrees with a stored calendar.
    static QVariantMap header(double calendar = 1) {
        const bool march = calendar == 1;
        return {{"KODU", 10},
                {"ADI", "ÜRETİM HOLÜ"},
                {"ORAN", 100},
                {"MALIYETTAKVIMIKODU", calendar},
                {"MALIYETTAKVIMIADI", march ? "MART" : "NİSAN"},
                {"BASLANGICTARIHI", march ? kFirst : QDate(2026, 4, 1)},
                {"BITISTARIHI", march ? kLast : QDate(2026, 4, 30)}};
    }
    // SIRA 0 marks a line that has no number yet; the save assigns one. Lines taken from an editor
    // carry their stored SIRA instead.
    static QVariantMap line(double card, double amount, double sira = 0) {
        return {{"GENELGIDERKODU", card}, {"TUTAR", amount}, {"SIRA", sira}};
    }
    // Reads straight from the table, past any editor, and for centre 10 only. The order by SIRA is
    // what lets tests use front() and back() for the lowest and highest line.
    static std::vector<QVariantMap> storedLines() {
        return costingDb().rows("SELECT * FROM maliyettakivimidetay WHERE KODU = 10 ORDER BY SIRA");
    }
    // A window's editor with the code left: the stored cost centre of the code, or the code reserved.
    CostCentreEditor& codeLeft(double code = 10) {
        documents::EditorLogin login{costingCompany(), "1", "TL", QDate(2026, 3, 10), "YÖNETİCİ", "A",
                                     "FİRMA",          1,   1};
        editors_.push_back(std::make_unique<CostCentreEditor>(costingDb(), login));
        // The vector holds pointers, so opening further editors moves the pointers and not the
        // editors; a reference taken earlier stays good until closeAll().
        CostCentreEditor& editor = *editors_.back();
        editor.slipNew(false);
        // Keeps the outcome of the latest call only. A test that looks at the refusal must do so
        // before it opens the next code.
        reservation = editor.codeLeft(code);
        return editor;
    }
    // The window's header and lines saved.
    CommandResult save(CostCentreEditor& editor, const QVariantMap& shown,
                       const std::vector<QVariantMap>& lines) {
        // The editor holds what it was given even when the save is refused, so a test can read the
        // lines back, correct one and save again.
        editor.take(shown, lines);
        return documents::slipSave(editor, services());
    }
    // The window's header and lines as the editor holds them (each line by its SIRA).
    static std::vector<QVariantMap> shownLines(const CostCentreEditor& editor) {
        std::vector<QVariantMap> lines;
        for (const documents::DocRow& line : editor.lines()) lines.push_back(line.toMap());
        return lines;
    }
    documents::CommandServices services() {
        // Built anew per call around the fixture's prompter, where a test registers the answer a
        // delete will ask for. The fixed time keeps runs alike.
        return {prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 0)), {}, {}};
    }
    zitra::testing::ScriptedPrompter prompter;
    documents::DocumentEditor::KeyReservation reservation;
    std::vector<std::unique_ptr<CostCentreEditor>> editors_;
};

TEST_F(CostCentreStoreTest, headerAndLinesLandTogetherWithTheCardsAndCalendarsCopies) {
    ASSERT_TRUE(save(codeLeft(), header(), {line(5, 600), line(0, 9), line(6, 400)}).done());
    const auto lines = storedLines();
    ASSERT_EQ(lines.size(), 2u);  // the line without a code is dropped
    EXPECT_EQ(lines[0].value("SIRA").toDouble(), 1);
    EXPECT_EQ(lines[1].value("SIRA").toDouble(), 2);
    EXPECT_EQ(lines[0].value("GENELGIDERADI").toString(), "ELEKTRİK VE AYDINLATMA G");  // 24 characters
    // Copied from the card's YASITMAMUHASEBEKODU and VERIMLILIKMASRAF; the caller sent a code and
    // an amount only.
    EXPECT_EQ(lines[0].value("GENELGIDERYANSITMAKODU").toString(), "780");
    EXPECT_EQ(lines[0].value("VERIMLILIKMERKEZHSB").toString(), "770");
    EXPECT_EQ(lines[0].value("BASLANGICTARIHI").toDate(), kFirst);
    EXPECT_EQ(lines[1].value("MALIYETTAKVIMIADI").toString(), "MART");
    // A new line starts open, with ISARET 0, and takes its ratio from the header, here 100.
    EXPECT_EQ(lines[1].value("ISARET").toDouble(), 0);
    EXPECT_EQ(lines[1].value("ORAN").toDouble(), 100);
    const auto centre = findCostCentre(costingDb(), scope, 10);
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->header.value("ADI").toString(), "ÜRETİM HOLÜ");
    EXPECT_EQ(centre->lines.size(), 2u);
    // Opened again by its code: the lines as stored.
    CostCentreEditor& again = codeLeft();
    EXPECT_TRUE(again.isLoaded());
    EXPECT_EQ(again.lines().size(), 2u);
    // A stored line whose code is emptied goes; a new line numbers on from the highest.
    auto shown = shownLines(again);
    shown[0].insert("GENELGIDERKODU", 0.0);
    shown.push_back(line(5, 70));
    ASSERT_TRUE(save(again, header(), shown).done());
    const auto after = storedLines();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].value("SIRA").toDouble(), 2);
    EXPECT_EQ(after[1].value("SIRA").toDouble(), 3);
    EXPECT_EQ(after[1].value("TUTAR").toDouble(), 70);
}

TEST_F(CostCentreStoreTest, anUnknownCardRefusesTheWholeSaveAndKeepsWhatWasStored) {
    ASSERT_TRUE(save(codeLeft(), header(), {line(5, 600)}).done());
    CostCentreEditor& editor = codeLeft();
    QVariantMap changed = header();
    changed.insert("ADI", "DEĞİŞTİ");
    auto lines = shownLines(editor);
    // No card 99 exists. This one line has to stop the new header name as well, not just itself.
    lines.push_back(line(99, 1));
    const CommandResult refused = save(editor, changed, lines);
    EXPECT_FALSE(refused.done());
    EXPECT_EQ(refused.message, QString("Genel Gider Adı Boş"));
    const auto stored = *findCostCentre(costingDb(), scope, 10);
    EXPECT_EQ(stored.header.value("ADI").toString(), "ÜRETİM HOLÜ");
    ASSERT_EQ(stored.lines.size(), 1u);
    EXPECT_EQ(stored.lines[0].value("TUTAR").toDouble(), 600);
    // The card put right and saved again: the new line is numbered next to the stored one, once.
    for (const int attempt : {1, 2}) {
        // The lines come from the editor, whose last one is still the refused line; changing its
        // code in place avoids adding a second. Card 98 is unknown too and is refused again, card
        // 6 is stored as "SU".
        lines = shownLines(editor);
        lines.back().insert("GENELGIDERKODU", attempt == 1 ? 98.0 : 6.0);
        const CommandResult result = save(editor, changed, lines);
        EXPECT_EQ(result.done(), attempt == 2) << attempt;
    }
    const auto saved = storedLines();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1].value("SIRA").toDouble(), 2);
    EXPECT_EQ(saved[1].value("GENELGIDERADI").toString(), "SU");
}

TEST_F(CostCentreStoreTest, theHeadersFieldsAreCheckedFirst) {
    // Each case empties one column of an otherwise complete header, so the message can come from
    // that column alone.
    const std::pair<const char*, QString> cases[] = {
        {"ADI", "Maliyet Yeri Adı Boş İşlem Yapamazsınız"},
        {"MALIYETTAKVIMIKODU", "Maliyet Takvimi Belirtilmemiş"},
        {"BITISTARIHI", "Eksik Maliyet Takvimi"},
    };
    for (const auto& [column, message] : cases) {
        QVariantMap h = header();
        h.insert(column, QVariant());
        const CommandResult refused = save(codeLeft(), h, {line(5, 1)});
        EXPECT_FALSE(refused.done()) << column;
        EXPECT_EQ(refused.message, message) << column;
        // Gives code 10 back. Without it the next round would meet a code that another open editor
        // still holds.
        closeAll();
    }
    // With everything missing, the code is the first thing complained about.
    EXPECT_EQ(costCentreHeaderRefusal({}), "Maliyet Yeri Kodu Boş İşlem Yapamazsınız");
    // A window without a code saves nothing: the code is what it asks for.
    CostCentreEditor& noCode = codeLeft(0);
    // Code 0 reserves nothing, and the refusal names the field to go to as well as the reason.
    const CommandResult refused = save(noCode, {}, {line(5, 1)});
    EXPECT_FALSE(refused.done());
    EXPECT_EQ(refused.field, "KODU");
    EXPECT_TRUE(storedLines().empty());
}

TEST_F(CostCentreStoreTest, aNewCalendarIsStampedOnEveryOpenLineAndASpreadLineStaysAsItWas) {
    ASSERT_TRUE(save(codeLeft(), header(), {line(5, 600), line(6, 400)}).done());
    // ISARET 1 marks a line as spread. Setting it by SQL stands in for a costing run.
    costingDb().exec("UPDATE maliyettakivimidetay SET ISARET = 1 WHERE KODU = 10 AND SIRA = 1");
    const auto spreadBefore = storedLines().front();
    CostCentreEditor& editor = codeLeft();
    auto lines = shownLines(editor);
    lines[0].insert("TUTAR", 1.0);  // a spread line is not written again
    lines.push_back(line(6, 50));
    ASSERT_TRUE(save(editor, header(2), lines).done());
    const auto stored = storedLines();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0], spreadBefore);
    EXPECT_EQ(stored[0].value("TUTAR").toDouble(), 600);
    EXPECT_EQ(stored[0].value("MALIYETTAKVIMIKODU").toDouble(), 1);
    EXPECT_EQ(stored[1].value("MALIYETTAKVIMIKODU").toDouble(), 2);
    EXPECT_EQ(stored[1].value("BASLANGICTARIHI").toDate(), QDate(2026, 4, 1));
    EXPECT_EQ(stored[2].value("SIRA").toDouble(), 3);
    EXPECT_EQ(stored[2].value("BITISTARIHI").toDate(), QDate(2026, 4, 30));
}

// A costing run spreads a line while a window holds the cost centre as it was loaded: the window's save,
// changing the line or taking it away, leaves it byte for byte as the run did.
TEST_F(CostCentreStoreTest, aLineSpreadWhileTheWindowWasOpenStaysAsTheRunLeftIt) {
    for (const bool takenAway : {false, true}) {
        SCOPED_TRACE(takenAway);
        // Both rounds need the untouched starting tables, since the first one leaves a spread line
        // behind.
        restart();
        ASSERT_TRUE(save(codeLeft(), header(), {line(5, 600), line(6, 400)}).done());
        CostCentreEditor& editor = codeLeft();
        costingDb().exec(
            "UPDATE maliyettakivimidetay SET ISARET = 1, ORAN = 40 WHERE KODU = 10 AND SIRA = 2");
        const auto spread = storedLines().back();
        auto lines = shownLines(editor);
        if (takenAway)
            lines.pop_back();
        else
            lines[1].insert("TUTAR", 9.0);
        // The open line changes in the same save, which shows that the save did write and merely
        // passed over the spread line.
        lines[0].insert("TUTAR", 700.0);
        ASSERT_TRUE(save(editor, header(), lines).done());
        const auto stored = storedLines();
        ASSERT_EQ(stored.size(), 2u);
        EXPECT_EQ(stored[0].value("TUTAR").toDouble(), 700);
        EXPECT_EQ(stored[1], spread);
    }
}

TEST_F(CostCentreStoreTest, linesAreNumberedPerCostCentreAndAStaleWindowIsRefused) {
    ASSERT_TRUE(save(codeLeft(), header(), {line(5, 1), line(6, 2)}).done());
    QVariantMap other = header();
    other.insert("KODU", 11);
    ASSERT_TRUE(save(codeLeft(11), other, {line(5, 3)}).done());
    EXPECT_EQ(costingDb().scalar("SELECT SIRA FROM maliyettakivimidetay WHERE KODU = 11").toDouble(), 1);
    // Both editors load the same state before either saves. The second save makes the first
    // editor's copy old, and that copy is then refused even though it changes nothing.
    CostCentreEditor& first = codeLeft();
    CostCentreEditor& second = codeLeft();
    auto lines = shownLines(second);
    lines.push_back(line(6, 9));
    ASSERT_TRUE(save(second, header(), lines).done());
    const CommandResult stale = save(first, header(), shownLines(first));
    EXPECT_FALSE(stale.done());
    EXPECT_EQ(stale.message, db::staleWindowMessage());
    EXPECT_EQ(storedLines().size(), 3u);
    // Answering yes does not help: the delete from the outdated editor is refused too, and the 2 +
    // 1 lines stay.
    prompter.expectQuestion("Fişi Silmek", zitra::session::Answer::Yes);
    EXPECT_FALSE(documents::slipDelete(first, services()).done());
    EXPECT_EQ(storedLines().size(), 3u);
}

TEST_F(CostCentreStoreTest, aReservedCodeIsTheWindowsAndADeleteTakesEveryLine) {
    CostCentreEditor& editor = codeLeft();
    EXPECT_TRUE(editor.holdsRow());
    // Leaving a new code already writes a header row, with ratio 100, before anything is saved.
    // That row is what makes the code taken for others.
    EXPECT_EQ(findCostCentre(costingDb(), scope, 10)->header.value("ORAN").toInt(), 100);
    // Another window leaving the same code is refused while the first holds it.
    CostCentreEditor& other = codeLeft();
    // The reservation is the one of the second editor, as the fixture keeps the latest.
    EXPECT_TRUE(reservation.refusal);
    EXPECT_FALSE(other.isLoaded());
    EXPECT_FALSE(other.holdsRow());
    ASSERT_TRUE(save(editor, header(), {line(5, 1), line(6, 2)}).done());
    // Closed unsaved, a reserved code is free again; saved, it stays.
    CostCentreEditor& unsaved = codeLeft(12);
    EXPECT_TRUE(findCostCentre(costingDb(), scope, 12));
    unsaved.close();
    EXPECT_FALSE(findCostCentre(costingDb(), scope, 12));
    // This editor has saved, so closing it leaves the row in place, unlike code 12 above.
    editor.close();
    CostCentreEditor& stored = codeLeft();
    EXPECT_TRUE(stored.isLoaded());
    prompter.expectQuestion("Fişi Silmek", zitra::session::Answer::Yes);
    ASSERT_TRUE(documents::slipDelete(stored, services()).done());
    EXPECT_FALSE(findCostCentre(costingDb(), scope, 10));
    EXPECT_TRUE(storedLines().empty());
}

TEST_F(CostCentreStoreTest, aFailedStatementOfASaveOrADeleteChangesNothing) {
    // Prepares a save that renames the header, changes a stored line and adds a new one, so a
    // failure can fall between different kinds of writes. The returned pointer belongs to the
    // fixture and ends with the next restart().
    const auto changedSave = [this] {
        CostCentreEditor& editor = codeLeft();
        auto lines = shownLines(editor);
        lines[0].insert("TUTAR", 7.0);
        lines.push_back(line(6, 8));
        QVariantMap h = header();
        h.insert("ADI", "YENİ");
        editor.take(h, lines);
        return &editor;
    };
    ASSERT_TRUE(save(codeLeft(), header(), {line(5, 1)}).done());
    CostCentreEditor* counted = changedSave();
    // With 0 no statement fails. This run succeeds and yields the number of statements, which
    // bounds the loop below.
    costingDb().failStatementAt(0);
    ASSERT_TRUE(documents::slipSave(*counted, services()).done());
    int statements = costingDb().statementCount();
    ASSERT_GT(statements, 0);
    for (int n = 1; n <= statements; ++n) {
        restart();
        ASSERT_TRUE(save(codeLeft(), header(), {line(5, 1)}).done());
        CostCentreEditor* again = changedSave();
        // Set after the preparation, so that the failing statement belongs to the save being
        // tested. It is switched off again before the reads, which could otherwise fail
        // themselves.
        costingDb().failStatementAt(n);
        const CommandResult result = documents::slipSave(*again, services());
        costingDb().failStatementAt(0);
        EXPECT_FALSE(result.done()) << n;
        const auto after = *findCostCentre(costingDb(), scope, 10);
        EXPECT_EQ(after.header.value("ADI").toString(), "ÜRETİM HOLÜ") << n;
        ASSERT_EQ(after.lines.size(), 1u) << n;
        EXPECT_EQ(after.lines[0].value("TUTAR").toDouble(), 1) << n;
    }
    restart();
    ASSERT_TRUE(save(codeLeft(), header(), {line(5, 1), line(6, 2)}).done());
    CostCentreEditor& counting = codeLeft();
    prompter.expectQuestion("Fişi Silmek", zitra::session::Answer::Yes);
    costingDb().failStatementAt(0);
    ASSERT_TRUE(documents::slipDelete(counting, services()).done());
    statements = costingDb().statementCount();
    for (int n = 1; n <= statements; ++n) {
        restart();
        ASSERT_TRUE(save(codeLeft(), header(), {line(5, 1), line(6, 2)}).done());
        CostCentreEditor& editor = codeLeft();
        prompter.expectQuestion("Fişi Silmek", zitra::session::Answer::Yes);
        costingDb().failStatementAt(n);
        const bool done = documents::slipDelete(editor, services()).done();
        costingDb().failStatementAt(0);
        // All of it or none: the cost centre with both lines, or neither.
        const auto after = findCostCentre(costingDb(), scope, 10);
        // A delete may still report success with one statement failing, so both outcomes are
        // accepted, provided the tables agree with the one reported.
        if (!done) {
            ASSERT_TRUE(after) << n;
            EXPECT_EQ(after->lines.size(), 2u) << n;
        } else {
            EXPECT_FALSE(after) << n;
            EXPECT_TRUE(storedLines().empty()) << n;
        }
    }
}

// A stored open line with every column as its card and its cost centre give them stays byte for byte
// through a save that changed nothing, and so does its header.
TEST_F(CostCentreStoreTest, aStoredLineSavedUnchangedStaysByteForByte) {
    ASSERT_TRUE(save(codeLeft(), header(), {line(5, 600)}).done());
    // Fills columns that the editor was never given: accounts the card leaves blank become empty
    // text, and a foreign amount is added. A save that rebuilt the line from the card alone would
    // show up here.
    costingDb().exec(
        "UPDATE maliyettakivimidetay SET GENELGIDERBUTCEKODU = '', GENELGIDERKAPASITEKODU = '', "
        "GENELGIDERVERIMLILIKKODU = '', YANSITMAMERKEZHSB = '', BUTCEMERKEZHSB = '', KAPASITEMERKEZHSB = '', "
        "DOVIZTUTAR = 12.5, DOVIZTURU = 'USD', DOVIZKURU = 48 WHERE KODU = 10");
    costingDb().exec("UPDATE maliyetyerleri SET BIRIMI = 'KG' WHERE KODU = 10");
    const auto before = storedLines();
    const QVariantMap headerBefore = findCostCentre(costingDb(), scope, 10)->header;
    CostCentreEditor& editor = codeLeft();
    ASSERT_TRUE(save(editor, headerBefore, shownLines(editor)).done());
    EXPECT_EQ(storedLines(), before);
    QVariantMap headerAfter = findCostCentre(costingDb(), scope, 10)->header;
    // The save raises SURUM even when nothing else changed, so it is checked on its own and taken
    // out of both sides before the headers are compared.
    EXPECT_NE(headerAfter.value("SURUM"), headerBefore.value("SURUM"));
    headerAfter.remove("SURUM");
    QVariantMap expected = headerBefore;
    expected.remove("SURUM");
    EXPECT_EQ(headerAfter, expected);
}

}  // namespace
}  // namespace zitra::planning::test
