// The transport note's numbers, save and delete, run without a window against the real database, with a
// second connection as another user's program.
#include <gtest/gtest.h>

#include <QThread>

#include "db/database.h"
#include "db/held_rows.h"
#include "dispatch/tests/dispatch_test_support.h"
#include "dispatch/transport_note.h"
#include "documents/family/line_commands.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/proven_whole.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using namespace zitra::dispatch::test;
using zitra::dispatch::TransportNoteEditor;
using zitra::dispatch::TransportNumbers;
using zitra::session::Answer;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

// Reads one column of a number's row in the tracking table. The column name is put into the text
// because SQL can't bind identifiers, while the company and number are bound. DURUM is 1 while a
// note is being written and 2 once it is saved.
double tracking(const char* column, double number) {
    return scalar(
        QStringLiteral("SELECT %1 FROM stokfistakipirs WHERE SIRKOD = ? AND FISTUR = 240 AND IRSNO = ?")
            .arg(column),
        {company(), number});
}

// The tables compared before and after a refused command. The list also takes in tables a
// transport note leaves alone, such as stok and carihareket, so a stray write there shows up too.
const QStringList kTransportTables{"irsstkfis",      "irsstkdet",   "stokfistakipirs",
                                   "stok",           "carihareket", "log",
                                   "silinenurunler", "cop",         "kirilimirsaliye"};

// Changes only the user's code and name in the shared test login. The name matters because it is
// stored with the number in KULLANICIADI and quoted to another user who is refused.
EditorLogin loginAs(const char* code, const char* name) {
    EditorLogin who = login();
    who.userCode = QString::fromUtf8(code);
    who.userName = QString::fromUtf8(name);
    return who;
}

// The starting state of each test, built as a local variable. provenWhole takes it as its type
// argument and hands it to the functions that prepare and run a command, so what a command needs
// must be reachable from here.
struct TransportNoteFixture {
    ScriptedPrompter prompter;

    TransportNoteFixture() {
        clearDocuments();
        // With the tracking and header tables empty, numbering starts again at 1, which the tests
        // rely on when they name numbers outright.
        zitra::testing::clearTables(
            {"irsstkfis", "irsstkdet", "stokfistakipirs", "log", "silinenurunler", "cop", "kirilimirsaliye"});
        // The card's VAT of 8 and purchase price of 2 are behind the amounts expected below: 50
        // pieces at 2 make 100, and 108 with VAT.
        insertCard("MN", "MANDALİNA", {{"BIRIM", "KG"}, {"KDV", 8.0}, {"ALISFIYAT", 2.0}});
        insertAccount(100, "NAKLİYECİ", {{"DOVIZCINSI", "TL"}});
    }

    // Fixes the time of the command and accepts any class name that isn't empty. Questions go to
    // the fixture's prompter, so a test queues its answer before running a command that asks.
    CommandServices services() {
        return {prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)),
                [](const QString& className) { return !className.isEmpty(); }};
    }

    // Brings an editor to the point where lines can be entered: slipNew() takes a number, then
    // account 100 and the rate are set. By default it works on the shared test connection as VELİ,
    // so two calls stand for two windows of one program.
    std::unique_ptr<TransportNoteEditor> newNote(zitra::db::Database& db = testDatabase(),
                                                 EditorLogin who = loginAs("1", "VELİ")) {
        auto editor = std::make_unique<TransportNoteEditor>(db, std::move(who));
        editor->slipNew();
        const auto entry = editor->accountEnter(100);
        EXPECT_TRUE(entry.found);
        // The window finds the local currency's rate of the day; it is 1 here.
        EXPECT_FALSE(entry.localCurrency) << "the local currency takes its stored rate";
        editor->setRate(1.0);
        return editor;
    }
};

// Another user's program on a connection of its own.
zitra::db::Database otherProgram(const char* name) {
    // Same server and database, but a separate connection. Named locks belong to a connection, so
    // to the number tracking this is a different program, even when the same user logs in on it.
    zitra::db::ConnectionSettings settings = zitra::testing::privateServer();
    settings.database = zitra::testing::testDatabaseName();
    return zitra::db::Database(settings, QString::fromLatin1(name));
}

// The server may notice a closed connection a little later and free its locks only then. This asks
// for the lock of the number's tracking row up to 250 times, 20 ms apart, about five seconds in
// all. It returns without failing when the time runs out, leaving the verdict to the caller's next
// check.
void waitForFreeLock(double number) {
    const QString lock = zitra::db::HeldRows::lockName(
        testDatabase().databaseName(), QStringLiteral("stokfistakipirs"), {company(), 240, number});
    for (int i = 0; i < 250 && testDatabase().scalar("SELECT IS_FREE_LOCK(?)", {lock}).toInt() != 1; ++i)
        QThread::msleep(20);
}

}  // namespace

TEST(TransportNote, aNewNoteTakesItsNumberInTheTrackingTableAndWritesNoHeader) {
    TransportNoteFixture f;
    auto note = f.newNote();
    EXPECT_DOUBLE_EQ(note->header().num("FISNO"), 1);
    EXPECT_DOUBLE_EQ(note->header().num("IRSNO"), 1);
    // Until the save, the tracking row is what reserves the number; a header appears only with
    // slipSave().
    EXPECT_EQ(rows("irsstkfis"), 0);
    EXPECT_DOUBLE_EQ(tracking("DURUM", 1), 1);
    EXPECT_EQ(testDatabase()
                  .scalar(QStringLiteral("SELECT KULLANICIADI FROM stokfistakipirs WHERE IRSNO = 1"))
                  .toString(),
              QString::fromUtf8("VELİ"));
    // A second window takes the next number; the first closed unsaved gives its number back.
    auto second = f.newNote();
    EXPECT_DOUBLE_EQ(second->header().num("IRSNO"), 2);
    // The internal number moves on too, although no header is stored yet, so two open windows
    // can't save under the same one.
    EXPECT_DOUBLE_EQ(second->header().num("FISNO"), 2);
    note->close();
    // close() removes the row of an unsaved note.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stokfistakipirs WHERE IRSNO = 1")), 0);
}

TEST(TransportNote, aSavedNoteMovesNoStockPostsNothingAndMarksItsNumberSaved) {
    TransportNoteFixture f;
    auto note = f.newNote();
    enterNoteLine(*note, "MN", 50, 2);
    ASSERT_TRUE(slipSave(*note, f.services()).done());
    EXPECT_EQ(rows("irsstkfis"), 1);
    EXPECT_EQ(rows("irsstkdet"), 1);
    // 50 × 2 = 100, plus 8 percent VAT.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT GENTUT FROM irsstkfis")), 108);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT IRSNO FROM irsstkdet")), 1);
    EXPECT_DOUBLE_EQ(tracking("DURUM", 1), 2);
    // Both movement columns are added up, so a booking in either direction would make the sum
    // differ from 0.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT CIKMIK + GIRMIK FROM stok WHERE KODU = 'MN'")), 0);
    EXPECT_EQ(rows("carihareket"), 0);
    EXPECT_EQ(rows("log"), 0);
    // The window goes on with the next note, under the next number.
    note->slipNew();
    // The same editor is used again after the save, and slipNew() must take a fresh number without
    // releasing the one just saved.
    EXPECT_DOUBLE_EQ(note->header().num("IRSNO"), 2);
    EXPECT_DOUBLE_EQ(note->header().num("FISNO"), 2);
    EXPECT_DOUBLE_EQ(tracking("DURUM", 1), 2) << "the saved number stays taken";
}

TEST(TransportNote, linesTakeTheCardsPurchasePriceOnlyUnderOneUnitAndKeepAPriceOfOneOrMore) {
    TransportNoteFixture f;
    // The two cards tell the price sources apart. AL has 7 in ALISFIYAT against 5 in USDALIS, so
    // taking the wrong one shows at once. DV has a currency sales price of 3 but a currency
    // purchase price of 0.
    insertCard("AL", "ALTINTOP", {{"BIRIM", "KG"}, {"ALISFIYAT", 7.0}, {"USDALIS", 5.0}});
    insertCard("DV", "DÖVİZLİ", {{"BIRIM", "KG"}, {"ALISFIYAT", 9.0}, {"USDSATIS", 3.0}, {"USDALIS", 0.0}});
    struct Case {
        const char* first;  // the item the line held, empty: a new line
        double firstPrice;  // the price it was given
        const char* code;
        double price, currencyPrice, cost;
    } cases[] = {
        {"", 0, "AL", 7, 7, 7},      // the card's ALISFIYAT, not its currency purchase price
        {"MN", 4, "AL", 4, 4, 7},    // replaced: a price of one or more stays
        {"MN", 0.5, "AL", 7, 7, 7},  // replaced: under one unit takes the card's
        {"", 0, "DV", 9, 0, 9},      // priced in currency: its purchase price 0, the local one falls back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " -> " + c.code);
        auto note = f.newNote();
        const int row = note->appendLine();
        auto& line = note->lines()[std::size_t(row)];
        // A line to be replaced is first filled as a user would, with the lookup run after each
        // cell, so that the price it holds has gone through the editor.
        if (*c.first) {
            line.set("MALKODU", QString::fromLatin1(c.first));
            note->lineLookupCode(row);
            line.set("MIKTAR", 2.0);
            note->lineLookupCell(row, QStringLiteral("MIKTAR"));
            line.set("FIYATI", c.firstPrice);
            note->lineLookupCell(row, QStringLiteral("FIYATI"));
        }
        line.set("MALKODU", QString::fromLatin1(c.code));
        ASSERT_EQ(note->lineLookupCode(row), DocumentEditor::LineResult::Updated);
        // In the second case the typed 4 is at least 1 and stays, while ALISFIYATI still moves to
        // the new card's 7. In the third, 0.5 is under 1 and gives way to 7.
        EXPECT_DOUBLE_EQ(note->lines()[std::size_t(row)].num("FIYATI"), c.price);
        EXPECT_DOUBLE_EQ(note->lines()[std::size_t(row)].num("DOVIZFIYATI"), c.currencyPrice);
        EXPECT_DOUBLE_EQ(note->lines()[std::size_t(row)].num("ALISFIYATI"), c.cost);
        // Gives the number back, so one case leaves no unfinished note for the next.
        note->close();
    }
}

TEST(TransportNote, aStoredLineOfPriceZeroRemovedAndSavedIsGone) {
    TransportNoteFixture f;
    auto note = f.newNote();
    enterNoteLine(*note, "MN", 50, 2);
    const int free = enterNoteLine(*note, "MN", 5, 0);
    note->lines()[std::size_t(free)].set("FIYATI", 0.0);
    note->lineLookupCell(free, QStringLiteral("FIYATI"));
    // Makes sure the line really is worth nothing before the save; otherwise the rest would not
    // test a line of price zero.
    ASSERT_DOUBLE_EQ(note->lines()[std::size_t(free)].num("TUTAR"), 0);
    ASSERT_TRUE(slipSave(*note, f.services()).done());
    // The removal is made on a copy loaded from the database, so the line to go is a stored row
    // and not one that exists on screen alone.
    auto reopened = std::make_unique<TransportNoteEditor>(testDatabase(), loginAs("1", "VELİ"));
    ASSERT_TRUE(reopened->openExisting(1, 100));
    f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
    // Row 1 is the second line, the one priced zero. The question was queued just before because
    // lineDelete() asks it while it runs.
    ASSERT_TRUE(lineDelete(*reopened, 1, f.services()).done());
    ASSERT_TRUE(slipSave(*reopened, f.services()).done());
    // The line of 50 pieces is what remains, and the removal leaves no record in silinenurunler.
    EXPECT_EQ(rows("irsstkdet"), 1);
    EXPECT_EQ(rows("silinenurunler"), 0);
}

TEST(TransportNote, aNumberHeldByAnotherUsersProgramIsRefusedNamingHimAndTakenOnceHisProgramIsGone) {
    TransportNoteFixture f;
    // VELİ works on the shared connection throughout. ALİ gets a connection that lives only as
    // long as the inner block, and its end plays the part of his program ending.
    auto veli = f.newNote();  // holds 1
    {
        zitra::db::Database aliProgram = otherProgram("ali-program");
        auto ali = std::make_unique<TransportNoteEditor>(aliProgram, loginAs("2", "ALİ"));
        ali->slipNew();  // holds 2
        // A typed number is written into the header first; enterNumber() then tries to take it and
        // reports what it found. Number 5 is free, so ALİ moves there from 2.
        ali->header().set("IRSNO", 5.0);
        ASSERT_EQ(ali->enterNumber().outcome, TransportNumbers::Outcome::Taken);
        EXPECT_DOUBLE_EQ(ali->currentNumber(), 5);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stokfistakipirs WHERE IRSNO = 2")), 0)
            << "the number left behind goes back";

        // Gives VELİ's note a line before the attempt, so the refusal has something it could lose.
        enterNoteLine(*veli, "MN", 10, 2);
        const QStringList before = tableSnapshot(kTransportTables);
        // ALİ's connection still holds 5, so VELİ is refused with ALİ's name. The header returns
        // to 1, the line stays and no table changes.
        veli->header().set("IRSNO", 5.0);
        const TransportNumbers::Entry refused = veli->enterNumber();
        EXPECT_EQ(refused.outcome, TransportNumbers::Outcome::OtherUser);
        EXPECT_EQ(refused.message,
                  QString::fromUtf8("Bu sipariş numarası ile \"ALİ\" adlı kullanıcının yarımkalmış "
                                    "işlemi var!\r\nDüzenlemeyi ancak bu kullanıcı yapabilir!"));
        EXPECT_DOUBLE_EQ(veli->header().num("IRSNO"), 1) << "the number goes back";
        EXPECT_EQ(veli->lines().size(), 1u) << "nothing of the note on screen is deleted";
        EXPECT_EQ(tableSnapshot(kTransportTables), before);
        // ALİ's program ends without closing its window.
        ali.release();
    }
    // release() has dropped the editor without its destructor, so nothing gave the number back:
    // its tracking row remains and only the lock goes with the connection. Trying again before the
    // lock is free could still be refused as another user's.
    waitForFreeLock(5);
    veli->header().set("IRSNO", 5.0);
    const TransportNumbers::Entry taken = veli->enterNumber();
    // A row without a holder counts as unfinished and can be taken over. It then carries VELİ's
    // name, and his former number 1 is released.
    EXPECT_EQ(taken.outcome, TransportNumbers::Outcome::Unfinished);
    EXPECT_DOUBLE_EQ(veli->currentNumber(), 5);
    EXPECT_EQ(testDatabase()
                  .scalar(QStringLiteral("SELECT KULLANICIADI FROM stokfistakipirs WHERE IRSNO = 5"))
                  .toString(),
              QString::fromUtf8("VELİ"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stokfistakipirs WHERE IRSNO = 1")), 0);
    ASSERT_TRUE(slipSave(*veli, f.services()).done());
    // The note begun under 1 is saved under 5, the number held at the time of the save.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT IRSNO FROM irsstkfis")), 5);
    EXPECT_DOUBLE_EQ(tracking("DURUM", 5), 2);
}

TEST(TransportNote, theSameUserOnAnotherWorkstationIsRefusedAndAnotherWindowOfTheProgramToo) {
    TransportNoteFixture f;
    auto first = f.newNote();   // 1
    auto second = f.newNote();  // 2
    // Both windows share a connection, so the clash is reported as the user's own other window,
    // with a message that names nobody, and the second window falls back to 2.
    second->header().set("IRSNO", 1.0);
    const TransportNumbers::Entry ownWindow = second->enterNumber();
    EXPECT_EQ(ownWindow.outcome, TransportNumbers::Outcome::OtherWindow);
    EXPECT_EQ(ownWindow.message, QString::fromUtf8("Bu Belge Numarası ile Yarım Bir İşleminiz Mevcuttur!"));
    EXPECT_DOUBLE_EQ(second->header().num("IRSNO"), 2);

    zitra::db::Database elsewhere = otherProgram("veli-elsewhere");
    // The user code and name equal those of the holder, yet the outcome is OtherUser: the
    // connection decides, not the login. The new editor starts at 3 because 1 and 2 are held.
    auto there = std::make_unique<TransportNoteEditor>(elsewhere, loginAs("1", "VELİ"));
    there->slipNew();
    EXPECT_DOUBLE_EQ(there->header().num("IRSNO"), 3);
    there->header().set("IRSNO", 1.0);
    EXPECT_EQ(there->enterNumber().outcome, TransportNumbers::Outcome::OtherUser);
    // Closed while its connection is still open, so number 3 is given back properly.
    there->close();
}

TEST(TransportNote, aTypedNumberOfAStoredNoteOpensIt) {
    TransportNoteFixture f;
    auto note = f.newNote();
    enterNoteLine(*note, "MN", 50, 2);
    ASSERT_TRUE(slipSave(*note, f.services()).done());
    auto other = f.newNote();
    EXPECT_DOUBLE_EQ(other->header().num("IRSNO"), 2);
    other->header().set("IRSNO", 1.0);
    const TransportNumbers::Entry stored = other->enterNumber();
    // enterNumber() loads nothing itself. It reports that the number belongs to a stored note,
    // releases the 2 held so far and returns the internal number, with which the caller opens the
    // note.
    EXPECT_EQ(stored.outcome, TransportNumbers::Outcome::Stored);
    EXPECT_DOUBLE_EQ(stored.internal, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stokfistakipirs WHERE IRSNO = 2")), 0);
    ASSERT_TRUE(other->openExisting(stored.internal, 100));
    EXPECT_EQ(other->lines().size(), 1u);
}

TEST(TransportNote, aDeletedNoteGivesItsNumberBack) {
    TransportNoteFixture f;
    auto note = f.newNote();
    enterNoteLine(*note, "MN", 50, 2);
    ASSERT_TRUE(slipSave(*note, f.services()).done());
    auto reopened = std::make_unique<TransportNoteEditor>(testDatabase(), loginAs("1", "VELİ"));
    // Opened by internal number and account, both as the fixture's first note got them.
    ASSERT_TRUE(reopened->openExisting(1, 100));
    f.prompter.expectQuestion("Siparişi Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*reopened, f.services()).done());
    EXPECT_EQ(rows("irsstkfis"), 0);
    EXPECT_EQ(rows("irsstkdet"), 0);
    // Deleting takes the tracking row away with the header and lines, though its state was already
    // 2. Neither cop nor silinenurunler gets a record of it.
    EXPECT_EQ(rows("stokfistakipirs"), 0);
    EXPECT_EQ(rows("cop"), 0);
    EXPECT_EQ(rows("silinenurunler"), 0);
}

TEST(TransportNote, aLineOfNoCardRefusesTheSaveWithTheNotesMessage) {
    TransportNoteFixture f;
    auto note = f.newNote();
    enterNoteLine(*note, "MN", 50, 2);
    // The card disappears after the line was accepted, so the lookup made while typing no longer
    // protects the note and the save has to check for itself.
    testDatabase().exec(QStringLiteral("DELETE FROM stok"));
    // Taken after the card is deleted, because stok is one of the compared tables and the deletion
    // would otherwise count as a change made by the save.
    const QStringList before = tableSnapshot(kTransportTables);
    const CommandResult result = slipSave(*note, f.services());
    EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(result.message,
              QString::fromUtf8("Girilen Ürün Stok Kaydında Bulunmamakta! Lütfen Stoğunuzu Kontrol Ediniz."));
    EXPECT_EQ(tableSnapshot(kTransportTables), before);
}

// Hands provenWhole three situations, each as a function that prepares an editor and one that runs
// the command on it, along with the tables to watch.
TEST(TransportNoteProvenWhole, saveAndDeleteWithTheTrackingRowLandWholeOrNotAtAll) {
    const auto prepareNew = [](TransportNoteFixture& f) {
        auto editor = f.newNote();
        enterNoteLine(*editor, "MN", 50, 2);
        return editor;
    };
    // Saves a note of two lines and loads it into a second editor, so the command under test
    // starts from stored rows. Two lines are needed so that one is left when prepareChanged
    // removes the other.
    const auto prepareStored = [](TransportNoteFixture& f) {
        auto editor = f.newNote();
        enterNoteLine(*editor, "MN", 50, 2);
        enterNoteLine(*editor, "MN", 5, 3);
        EXPECT_TRUE(slipSave(*editor, f.services()).done());
        auto loaded = std::make_unique<TransportNoteEditor>(testDatabase(), loginAs("1", "VELİ"));
        EXPECT_TRUE(loaded->openExisting(1, 100));
        return loaded;
    };
    // Removes the second line and changes the first from 50 to 7 pieces, so the save that follows
    // has both a removed and an altered line to deal with.
    const auto prepareChanged = [&prepareStored](TransportNoteFixture& f) {
        auto loaded = prepareStored(f);
        f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
        EXPECT_TRUE(lineDelete(*loaded, 1, f.services()).done());
        loaded->lines()[0].set("MIKTAR", 7.0);
        loaded->lineLookupCell(0, QStringLiteral("MIKTAR"));
        return loaded;
    };
    const auto saving = [](TransportNoteFixture& f, DocumentEditor& e) { return slipSave(e, f.services()); };
    provenWhole<TransportNoteFixture>("new note", kTransportTables, prepareNew, saving);
    provenWhole<TransportNoteFixture>("changed note", kTransportTables, prepareChanged, saving);
    // Here the answer is queued in the command step, since slipDelete() is what asks; for the
    // changed note it is queued while preparing, where lineDelete() asks.
    provenWhole<TransportNoteFixture>("delete", kTransportTables, prepareStored,
                                      [](TransportNoteFixture& f, DocumentEditor& e) {
                                          f.prompter.expectQuestion("Siparişi Silmek", Answer::Yes);
                                          return slipDelete(e, f.services());
                                      });
}

// A code on no stock card gives the line back the code it held before, and nothing else of it changes.
TEST(TransportNote, aCodeOnNoCardGivesTheLineBackItsFormerCode) {
    TransportNoteFixture f;
    auto note = f.newNote();
    const int row = note->appendLine();
    note->lines()[std::size_t(row)].set("MALKODU", QStringLiteral("999"));
    // A new line held no code before, so what it gets back is an empty one.
    EXPECT_EQ(note->lineLookupCode(row), DocumentEditor::LineResult::NoCard);
    EXPECT_TRUE(note->lines()[std::size_t(row)].isEmpty("MALKODU"));
    note->lines()[std::size_t(row)].set("MALKODU", QStringLiteral("MN"));
    ASSERT_EQ(note->lineLookupCode(row), DocumentEditor::LineResult::Updated);
    note->lines()[std::size_t(row)].set("MIKTAR", 5.0);
    note->lineLookupCell(row, QStringLiteral("MIKTAR"));
    // The amount is remembered rather than written out, as the point is that a failed lookup
    // leaves it alone, whatever it was.
    const double amount = note->lines()[std::size_t(row)].num("TUTAR");
    note->lines()[std::size_t(row)].set("MALKODU", QStringLiteral("999"));
    // This time the line held MN, and that returns in place of 999 with the quantity of 5 still
    // there.
    EXPECT_EQ(note->lineLookupCode(row), DocumentEditor::LineResult::NoCard);
    EXPECT_EQ(note->lines()[std::size_t(row)].text("MALKODU"), "MN");
    EXPECT_DOUBLE_EQ(note->lines()[std::size_t(row)].num("MIKTAR"), 5);
    EXPECT_DOUBLE_EQ(note->lines()[std::size_t(row)].num("TUTAR"), amount);
}
