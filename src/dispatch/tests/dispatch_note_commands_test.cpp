// The dispatch notes' entry, save, delete, refusals and the invoicing's marks, run without a window against
// the real database.
#include <gtest/gtest.h>

#include "db/change_counter.h"
#include "db/database.h"
#include "db/held_rows.h"
#include "dispatch/dispatch_note.h"
#include "dispatch/tests/dispatch_test_support.h"
#include "documents/family/command_result.h"
#include "documents/family/line_commands.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/source_marks.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/proven_whole.h"
#include "testing/query_plan.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using namespace zitra::dispatch::test;
using zitra::dispatch::DispatchNoteEditor;
using zitra::session::Answer;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

// The column name is spliced into the statement, because a placeholder can bind only a value. Pass
// a literal naming one `stok` column. Without a code it reads MN, the card that most of the tests
// move.
double card(const char* column, const QString& code = QStringLiteral("MN")) {
    return scalar(QStringLiteral("SELECT %1 FROM stok WHERE SIRKOD = ? AND KODU = ?").arg(column),
                  {company(), code});
}

// The type is part of the key, since each type counts its own numbers: 220 and 222 can both hold a
// note 1. `column` goes into the statement as text, so an expression such as COALESCE(FIRKODTEMP,
// 0) works as well as a plain name.
double noteHeader(const char* column, double type, double number) {
    return scalar(
        QStringLiteral("SELECT %1 FROM irsstkfis WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?").arg(column),
        {company(), type, number});
}

// These are the tables compared before and after a command that must write nothing. A table left
// out of the list could change during a refused save without a test noticing, so a command that
// starts writing to another table needs it added here.
const QStringList kTables{"irsstkfis",   "irsstkdet", "stok",           "firma",
                          "carihareket", "log",       "silinenurunler", "cop"};

// Building one empties the note tables and puts back two cards and one account, so a test that
// loops over cases builds a new fixture inside the loop. Card totals then start from 0 and note
// numbers from 1 in each case.
struct Fixture {
    ScriptedPrompter prompter;

    Fixture() {
        clearDocuments();
        zitra::testing::clearTables({"irsstkfis", "irsstkdet", "log", "silinenurunler", "cop"});
        insertCard("MN", "MANDALİNA", {{"BIRIM", "KG"}, {"KDV", 8.0}});
        // The second unit makes one KASA worth 20 KG. A line of 2 KASA must therefore move the
        // card by 40, which tells a converted quantity apart from the typed one.
        insertCard("PR", "PORTAKAL",
                   {{"BIRIM", "KG"}, {"2BIRIM", "KASA"}, {"2BIRIMMIKTAR", 20.0}, {"KDV", 8.0}});
        insertAccount(100, "MÜŞTERİ A", {{"DOVIZCINSI", "TL"}});
    }

    // The clock is fixed and the last callback accepts any class name that isn't empty. A command
    // that asks something takes its answer from `prompter`, so a test scripts the question before
    // it runs the command.
    CommandServices services() {
        return {prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)),
                [](const QString& className) { return !className.isEmpty(); }};
    }

    // `slipNew` comes first because it takes the numbers and reserves the header row that the
    // account is then entered on. A test calling this twice therefore gets two reserved headers,
    // even before any line is typed or anything is saved.
    std::unique_ptr<DispatchNoteEditor> newNote(double type = 222) {
        auto editor = std::make_unique<DispatchNoteEditor>(testDatabase(), type, login());
        editor->slipNew();
        EXPECT_TRUE(editor->accountEnter(100).found);
        return editor;
    }

    // A second editor reads the note back from the tables, so the test goes on with what was
    // stored and not with what the first editor still holds in memory. Number and account come
    // from the saved header, which after a save carries the number the note was really stored
    // under.
    std::unique_ptr<DispatchNoteEditor> reopen(const DocumentEditor& saved) {
        auto editor = std::make_unique<DispatchNoteEditor>(testDatabase(), saved.profile().type, login());
        EXPECT_TRUE(editor->openExisting(saved.header().num("FISNO"), saved.header().num("FIRKOD")));
        return editor;
    }
};

// A line typed as the user does: the code looked up on its card, then quantity, price and a third discount.
int enterLine(DocumentEditor& editor, const QString& code, double quantity, double price,
              double discount3 = 0) {
    // The order matters: the code lookup brings the card's name, unit and VAT rate to the line,
    // and each later `set` only writes its cell until `lineLookupCell` recalculates the amounts
    // from it. Leaving out a lookup would leave totals of the earlier value on the line.
    const int row = editor.appendLine();
    auto& line = editor.lines()[std::size_t(row)];
    line.set("MALKODU", code);
    // EXPECT is used because the ASSERT macros return without a value and so can't stand in a
    // function that returns the row.
    EXPECT_EQ(editor.lineLookupCode(row), DocumentEditor::LineResult::Updated) << code.toStdString();
    line.set("MIKTAR", quantity);
    editor.lineLookupCell(row, QStringLiteral("MIKTAR"));
    line.set("FIYATI", price);
    editor.lineLookupCell(row, QStringLiteral("FIYATI"));
    line.set("ISK3", discount3);
    editor.lineLookupCell(row, QStringLiteral("ISK3"));
    return row;
}

// Writing the cell alone would leave the line's amounts at the old quantity, so the lookup follows
// at once. Going from 100 to 120 at 3 with 10 % off takes the net amount from 270 to 324.
void setQuantity(DocumentEditor& editor, int row, double quantity) {
    editor.lines()[std::size_t(row)].set("MIKTAR", quantity);
    editor.lineLookupCell(row, QStringLiteral("MIKTAR"));
}

CommandResult save(Fixture& f, DocumentEditor& editor) {
    return slipSave(editor, f.services());
}

// A saved sales note of one line (100 KG at 3 with 10 % off), reopened.
std::unique_ptr<DispatchNoteEditor> savedNote(Fixture& f, double type = 222) {
    // The editor that saved is dropped and a freshly loaded one returned, so the caller starts
    // from a stored note with no pending change. Its card already stands at 100 out for a value of
    // 270.
    auto editor = f.newNote(type);
    enterLine(*editor, "MN", 100, 3, 10);
    EXPECT_TRUE(save(f, *editor).done());
    return f.reopen(*editor);
}

// What the invoice save does to a note it brings in: the invoice's number and date on the header and the
// lines, Kalan 1.
void invoiceNote(const DocumentEditor& note, double invoiceNumber) {
    // The marks go straight to the tables and the caller's editor isn't told, so it keeps showing
    // an open note. That is the state of a window left open while the note is invoiced elsewhere.
    auto& db = testDatabase();
    DocRow invoice = newRow(db, QStringLiteral("stkfis"));
    invoice.set("FATNO", invoiceNumber);
    invoice.set("FISTAR", QDate(2026, 3, 12));
    // The lines are read from the tables and not from the editor, so typed but unsaved changes
    // don't reach the invoicing. The result is dereferenced unchecked: the note must already be
    // stored.
    const StoredDocument stored =
        *loadDocument(db, note.profile().tables, keyOf(note.header()), note.header().num("FIRKOD"));
    // `claimSources` hands back a value only when it refuses. A failed ASSERT leaves this helper
    // alone, and the calling test still runs on.
    ASSERT_FALSE(claimSources(db, {company(), {note.profile().type}, nullptr}, invoice, stored.lines, {}, 0)
                     .has_value());
}

}  // namespace

// A return moves the opposite side from its own kind: purchases enter and their returns exit,
// sales exit and their returns enter. The two purchase types share one list and the two sales
// types the other. The empty movement text and absent audit rows agree with the save tests, which
// find `carihareket` and `log` empty.
TEST(DispatchNoteProfile, eachTypeHasItsCaptionSideTemplateAndNoLedger) {
    struct Case {
        double type;
        const char* caption;
        StockSide side;
        const char* printTemplate;
        const char* list;
    } cases[] = {
        {220, "Alış İrsaliyesi Girişi", StockSide::Entry, "AlisIrsaliyesi.prt", "Talimirsaliyeislemlistesi"},
        {221, "Alış İade İrsaliyesi Girişi", StockSide::Exit, "AlisIadeIrsaliyesi.prt",
         "Talimirsaliyeislemlistesi"},
        {222, "Satış İrsaliyesi Girişi", StockSide::Exit, "SatisIrsaliyesi.prt", "Tirsaliyeislemlistesi"},
        {223, "Satış İade İrsaliyesi Girişi", StockSide::Entry, "SatisIadeIrsaliyesi.prt",
         "Tirsaliyeislemlistesi"},
    };
    for (const Case& c : cases) {
        const DocumentProfile p = zitra::dispatch::dispatchNoteProfile(c.type);
        EXPECT_EQ(p.type, c.type);
        EXPECT_EQ(p.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(stockSideOf(p.stock), c.side) << c.type;
        EXPECT_EQ(p.printTemplate, QString::fromUtf8(c.printTemplate));
        EXPECT_EQ(p.listClass, QString::fromUtf8(c.list));
        EXPECT_TRUE(p.movementText.isEmpty()) << c.type;
        EXPECT_FALSE(p.riskCheck) << c.type;
        EXPECT_EQ(p.audit, AuditRows::None) << c.type;
        EXPECT_EQ(p.tables.header, QStringLiteral("irsstkfis"));
        EXPECT_EQ(p.printedNumberColumn, QStringLiteral("IRSNO"));
        EXPECT_EQ(p.dateColumn, QStringLiteral("IRSTAR"));
    }
}

// The figures follow from one line: 100 at 3 is 300, 10 % off leaves 270, 8 % VAT on that is
// 21.60, and the line totals 291.60. The card's value takes the 270 without VAT, while the
// header's GENTUT takes the 291.60.
TEST(DispatchNoteSave, aSalesNoteMovesTheCardByTheNetAmountAndPostsNothingToTheAccount) {
    Fixture f;
    auto note = f.newNote();
    const int row = enterLine(*note, "MN", 100, 3, 10);
    const DocRow& line = note->lines()[std::size_t(row)];
    EXPECT_DOUBLE_EQ(line.num("TUTAR"), 300);
    EXPECT_DOUBLE_EQ(line.num("KDVSIZISKDUSTUTAR"), 270);
    EXPECT_DOUBLE_EQ(line.num("KDVTUT"), 21.6);
    EXPECT_DOUBLE_EQ(line.num("TOPLAMSATIRTUTARI"), 291.6);
    ASSERT_TRUE(save(f, *note).done());
    // The number is read only after the save, because a save may store the note under a later
    // number than the one reserved.
    const double number = note->header().num("FISNO");
    EXPECT_DOUBLE_EQ(card("CIKMIK"), 100);
    EXPECT_DOUBLE_EQ(card("CIKISLARINTUTARI"), 270);
    // With nothing entered, 0 in less 100 out gives -100, so a sale beyond the stock on hand is
    // stored and not refused.
    EXPECT_DOUBLE_EQ(card("MEVCUT"), -100);
    EXPECT_DOUBLE_EQ(card("GIRMIK"), 0);
    EXPECT_DOUBLE_EQ(noteHeader("GENTUT", 222, number), 291.6);
    // FATNO and Kalan at 0 are the marks of a note not yet invoiced. The invoiced-note tests below
    // find them at the invoice's number and 1.
    EXPECT_DOUBLE_EQ(noteHeader("FATNO", 222, number), 0);
    EXPECT_DOUBLE_EQ(noteHeader("Kalan", 222, number), 0);
    EXPECT_DOUBLE_EQ(noteHeader("IRSNO", 222, number), 1);
    EXPECT_EQ(rows("carihareket"), 0);
    EXPECT_EQ(rows("log"), 0);
    // The stored line carries the note's number and date and what it put on the card.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT IRSNO FROM irsstkdet WHERE SIRKOD = ?"), {company()}), 1);
    EXPECT_EQ(testDatabase()
                  .scalar(QStringLiteral("SELECT IRSTAR FROM irsstkdet WHERE SIRKOD = ?"), {company()})
                  .toDate(),
              QDate(2026, 3, 10));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT KARTMIKTAR FROM irsstkdet WHERE SIRKOD = ?"), {company()}),
                     100);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT KARTTUTAR FROM irsstkdet WHERE SIRKOD = ?"), {company()}),
                     270);

    // Saving again must replace the first posting and not add to it: the card goes to 120, not
    // 220, and its value to 120 × 3 less 10 %, which is 324.
    auto reopened = f.reopen(*note);
    setQuantity(*reopened, 0, 120);
    ASSERT_TRUE(save(f, *reopened).done());
    EXPECT_DOUBLE_EQ(card("CIKMIK"), 120);
    EXPECT_DOUBLE_EQ(card("CIKISLARINTUTARI"), 324);

    // The delete takes back what the latest save posted, so both totals return to 0. It leaves one
    // row in `cop` for the note and one in `silinenurunler` for its single line, each naming the
    // kind of note.
    auto again = f.reopen(*reopened);
    f.prompter.expectQuestion("İrsaliyeyi Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*again, f.services()).done());
    EXPECT_DOUBLE_EQ(card("CIKMIK"), 0);
    EXPECT_DOUBLE_EQ(card("CIKISLARINTUTARI"), 0);
    EXPECT_EQ(rows("irsstkfis"), 0);
    EXPECT_EQ(rows("irsstkdet"), 0);
    EXPECT_EQ(rows("cop"), 1);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT ISLEMTURU FROM cop")).toString(),
              QStringLiteral("222"));
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT ACIKLAMA FROM cop")).toString(),
              QString::fromUtf8("SATIŞ İRSALİYESİ"));
    EXPECT_EQ(rows("silinenurunler"), 1);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT ISLEM FROM silinenurunler")).toString(),
              QString::fromUtf8("SATIŞ İRSALİYESİ"));
    EXPECT_EQ(rows("carihareket"), 0);
}

// The same line is saved under each type, so only the side may differ: 100 and 270 land on the
// entry or the exit columns, the other side stays 0, and the stock on hand becomes +100 or -100.
// Purchases too are valued at the net 270.
TEST(DispatchNoteSave, eachTypeMovesItsSideOfTheCard) {
    struct Case {
        double type;
        const char* quantity;
        const char* value;
        const char* untouched;
        double onHand;
    } cases[] = {{220, "GIRMIK", "GIRISLERINTUTARI", "CIKMIK", 100},
                 {221, "CIKMIK", "CIKISLARINTUTARI", "GIRMIK", -100},
                 {222, "CIKMIK", "CIKISLARINTUTARI", "GIRMIK", -100},
                 {223, "GIRMIK", "GIRISLERINTUTARI", "CIKMIK", 100}};
    for (const Case& c : cases) {
        Fixture f;
        auto note = f.newNote(c.type);
        enterLine(*note, "MN", 100, 3, 10);
        ASSERT_TRUE(save(f, *note).done()) << c.type;
        EXPECT_DOUBLE_EQ(card(c.quantity), 100) << c.type;
        EXPECT_DOUBLE_EQ(card(c.value), 270) << c.type;
        EXPECT_DOUBLE_EQ(card(c.untouched), 0) << c.type;
        EXPECT_DOUBLE_EQ(card("MEVCUT"), c.onHand) << c.type;
        EXPECT_EQ(rows("carihareket"), 0) << c.type;
    }
}

// Each case starts from a line that would save and spoils one thing, so the message can only come
// from that one check. The messages are compared to the letter, including their double spaces and
// the name joined directly to its text.
TEST(DispatchNoteSave, refusalsWriteNothingAndKeepTheLines) {
    struct Case {
        const char* name;
        std::function<void(Fixture&, DocumentEditor&)> spoil;
        const char* message;
    } cases[] = {
        {"no quantity", [](Fixture&, DocumentEditor& e) { setQuantity(e, 0, 0); },
         "MANDALİNA  Miktar Girmediniz "},
        {"gone card",
         [](Fixture&, DocumentEditor&) {
             // The card vanishes after the line was typed, so the line still has its name and
             // amounts. Only the save, looking the card up again, can find it gone.
             testDatabase().exec(QStringLiteral("DELETE FROM stok WHERE KODU = 'MN'"));
         },
         "MANDALİNAStok Kartı Bulunamadı"},
        {"unit of no card",
         [](Fixture&, DocumentEditor& e) { e.lines()[0].set("BIRIMI", QStringLiteral("ADET")); },
         "MANDALİNA  Birimi Stok Kartında Tanımlı Değil"},
    };
    for (const Case& c : cases) {
        Fixture f;
        auto note = f.newNote();
        enterLine(*note, "MN", 100, 3, 10);
        c.spoil(f, *note);
        // The snapshot comes after the spoiling, since one case deletes a card itself. Taken
        // earlier, it would blame that deletion on the save. It also covers the header reserved by
        // the new note, which the refusal must leave as it was.
        const QStringList before = tableSnapshot(kTables);
        const CommandResult result = save(f, *note);
        EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused) << c.name;
        EXPECT_EQ(result.message, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(tableSnapshot(kTables), before) << c.name;
        EXPECT_EQ(note->lines().size(), 1u) << c.name;
    }
}

// Removing a stored line only queues it, and `linesRevert` has to empty that queue as well as
// bring the line back. A leftover entry could make the save remove the row or take its 100 off the
// card although the line is still shown.
TEST(DispatchNoteSave, aStoredLineRemovedAndBroughtBackWithRevertMovesNothing) {
    Fixture f;
    auto note = savedNote(f);
    f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
    ASSERT_TRUE(lineDelete(*note, 0, f.services()).done());
    note->linesRevert();
    EXPECT_TRUE(note->queuedDeletions().empty());
    ASSERT_TRUE(save(f, *note).done());
    EXPECT_DOUBLE_EQ(card("CIKMIK"), 100);
    EXPECT_DOUBLE_EQ(card("CIKISLARINTUTARI"), 270);
    EXPECT_EQ(rows("irsstkdet"), 1);
}

TEST(DispatchNoteSave, aStoredLineRemovedAndSavedLeavesItsCardAndItsRow) {
    Fixture f;
    auto note = f.newNote();
    enterLine(*note, "MN", 100, 3, 10);
    enterLine(*note, "PR", 2, 50);
    // The unit is changed without another lookup, so the save must convert by the card itself: 2
    // KASA of 20 KG put 40 on the card.
    note->lines()[1].set("BIRIMI", QStringLiteral("KASA"));
    ASSERT_TRUE(save(f, *note).done());
    EXPECT_DOUBLE_EQ(card("CIKMIK", QStringLiteral("PR")), 40);
    auto reopened = f.reopen(*note);
    f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
    ASSERT_TRUE(lineDelete(*reopened, 1, f.services()).done());
    // Closing without saving would leave the stored note whole: nothing was written yet.
    EXPECT_EQ(rows("irsstkdet"), 2);
    // Only this save carries out the queued removal: the PR card falls from 40 to 0, the MN card
    // keeps its 100, and one row records the deleted line.
    ASSERT_TRUE(save(f, *reopened).done());
    EXPECT_DOUBLE_EQ(card("CIKMIK", QStringLiteral("PR")), 0);
    EXPECT_DOUBLE_EQ(card("CIKMIK"), 100);
    EXPECT_EQ(rows("irsstkdet"), 1);
    EXPECT_EQ(rows("silinenurunler"), 1);
}

// Both windows reserve their header on opening, so the second already sees number 2 before the
// first is saved. They are saved in reverse order to show that the number comes from opening and
// not from saving. With 8 % VAT, 10 at 3 gives 32.40 and 20 at 3 gives 64.80.
TEST(DispatchNoteNumbers, twoWindowsOnNewSalesNotesTakeTheirOwnNumbersAndRows) {
    Fixture f;
    auto first = f.newNote();
    auto second = f.newNote();
    EXPECT_DOUBLE_EQ(first->header().num("FISNO"), 1);
    EXPECT_DOUBLE_EQ(second->header().num("FISNO"), 2);
    EXPECT_DOUBLE_EQ(first->header().num("IRSNO"), 1);
    EXPECT_DOUBLE_EQ(second->header().num("IRSNO"), 2);
    enterLine(*first, "MN", 10, 3);
    enterLine(*second, "MN", 20, 3);
    ASSERT_TRUE(save(f, *second).done());
    ASSERT_TRUE(save(f, *first).done());
    EXPECT_EQ(rows("irsstkfis"), 2);
    EXPECT_DOUBLE_EQ(noteHeader("GENTUT", 222, 1), 32.4);
    EXPECT_DOUBLE_EQ(noteHeader("GENTUT", 222, 2), 64.8);
    EXPECT_DOUBLE_EQ(card("CIKMIK"), 30);
    // Another type counts its own numbers.
    auto purchase = f.newNote(220);
    EXPECT_DOUBLE_EQ(purchase->header().num("FISNO"), 1);
    EXPECT_DOUBLE_EQ(purchase->header().num("IRSNO"), 1);
}

// A new note's save claims the header its window reserved by writing it, and only while the header stands as
// the window left it; whatever happened to it since is met as the locked read meets it: another window's
// change refuses the save as stale, a note another program saved there or a hold another connection took of
// its number sends the note to the next number, a hold the connection lost is taken again, and invoicing
// marks found on it refuse the save as an invoiced note's. A refused save writes nothing.
TEST(DispatchNoteNumbers, aReservedHeaderIsClaimedByItsWriteOnlyAsTheWindowLeftIt) {
    enum class Change { None, CounterRaised, SavedElsewhere, LockGone, LockElsewhere, MarkedInvoiced };
    const struct {
        Change change;
        const char* refusal;  // none: stored
        double numberStep;    // the number the note is stored under, from the reserved one
    } cases[] = {
        {Change::None, nullptr, 0},
        {Change::CounterRaised, "stale", 0},
        {Change::SavedElsewhere, nullptr, 1},
        {Change::LockGone, nullptr, 0},
        {Change::LockElsewhere, nullptr, 1},
        {Change::MarkedInvoiced, "Faturalaştırılmış İrsaliye Üzerinde Değişiklik Yapamazsınız !", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.change));
        Fixture f;
        auto note = f.newNote();
        enterLine(*note, "MN", 100, 3, 10);
        const double reserved = note->header().num("FISNO");
        // The lock's name is built from the database, the table and the header's key, exactly as
        // for the held row. The cases below can then release or take the very lock the window
        // relies on.
        const QString lock = zitra::db::HeldRows::lockName(
            testDatabase().databaseName(), QStringLiteral("irsstkfis"), keyOf(note->header()));
        const QString counter = QString::fromLatin1(zitra::db::kChangeCounterColumn);
        // Declared outside the switch because it has to live until the save has run: the server
        // frees a connection's named locks when that connection ends, and the number would be free
        // again.
        std::unique_ptr<zitra::db::Database> other;
        switch (c.change) {
            case Change::None:
                break;
            case Change::CounterRaised:
                // Nothing but the counter changes, so the header still looks like an empty
                // reservation. The refusal must come from comparing the counter.
                testDatabase().exec(
                    QStringLiteral("UPDATE irsstkfis SET %1 = %1 + 1 WHERE FISNO = ?").arg(counter),
                    {reserved});
                break;
            case Change::SavedElsewhere:
                // The counter rises here too, but the row now carries an account and a total. That
                // makes it another note and not a changed reservation, so the save moves on to the
                // next number and leaves this row with its 77.
                testDatabase().exec(QStringLiteral("UPDATE irsstkfis SET FIRKOD = 200, FIRKODTEMP = 200, "
                                                   "GENTUT = 77, %1 = %1 + 1 WHERE FISNO = ?")
                                        .arg(counter),
                                    {reserved});
                break;
            case Change::LockGone:
            case Change::LockElsewhere:
                // Every hold the connection took of it.
                while (testDatabase().scalar(QStringLiteral("SELECT RELEASE_LOCK(?)"), {lock}).toInt() == 1) {
                }
                // The lock can only be taken from the other connection once this one has released
                // every hold. The timeout of 0 answers at once, and 1 means the lock was obtained.
                if (c.change == Change::LockElsewhere) {
                    other = zitra::testing::openConnection(QStringLiteral("other-program"));
                    ASSERT_EQ(other->scalar(QStringLiteral("SELECT GET_LOCK(?, 0)"), {lock}).toInt(), 1);
                }
                break;
            case Change::MarkedInvoiced:
                // The counter is deliberately left alone. If it were raised, the stale check could
                // refuse the save first and the invoicing marks would never be tested.
                testDatabase().exec(
                    QStringLiteral("UPDATE irsstkfis SET FATNO = 77, Kalan = 1 WHERE FISNO = ?"), {reserved});
                break;
        }
        // Taken after the change was made, so that a refused save is compared with the tables as
        // the other party left them.
        const QStringList before = tableSnapshot(kTables);
        const CommandResult result = save(f, *note);
        if (c.refusal) {
            EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
            // The table's "stale" only says that a refusal is expected; the text itself comes from
            // the data layer's own message.
            EXPECT_EQ(result.message, c.change == Change::CounterRaised ? zitra::db::staleWindowMessage()
                                                                        : QString::fromUtf8(c.refusal));
            EXPECT_EQ(tableSnapshot(kTables), before);
            continue;
        }
        ASSERT_TRUE(result.done()) << result.message.toStdString();
        const double number = reserved + c.numberStep;
        EXPECT_DOUBLE_EQ(note->header().num("FISNO"), number);
        EXPECT_DOUBLE_EQ(noteHeader("GENTUT", 222, number), 291.6);
        EXPECT_DOUBLE_EQ(noteHeader("FIRKODTEMP", 222, number), 100);
        EXPECT_DOUBLE_EQ(noteHeader("FATNO", 222, number), 0);
        EXPECT_DOUBLE_EQ(noteHeader("Kalan", 222, number), 0);
        // Quantity, row count and card are checked together: a save that tried the reserved number
        // first and then moved on must not leave lines or a card movement from the first try.
        EXPECT_DOUBLE_EQ(
            scalar(QStringLiteral("SELECT SUM(MIKTAR) FROM irsstkdet WHERE FISNO = ?"), {number}), 100);
        EXPECT_EQ(rows("irsstkdet"), 1);
        EXPECT_DOUBLE_EQ(card("CIKMIK"), 100);
        if (c.change == Change::SavedElsewhere) {
            EXPECT_DOUBLE_EQ(noteHeader("GENTUT", 222, reserved), 77);
        }
        if (c.change == Change::LockElsewhere) {
            // The header left behind must still be without an account. COALESCE lets an empty
            // column and a stored 0 both count as that.
            EXPECT_DOUBLE_EQ(noteHeader("COALESCE(FIRKODTEMP, 0)", 222, reserved), 0);
        }
    }
}

TEST(DispatchNoteInvoiced, aNoteInvoicedWhileOpenRefusesEveryChangeByItsStoredMarks) {
    Fixture f;
    auto note = savedNote(f);
    const double number = note->header().num("FISNO");
    invoiceNote(*note, 77);
    const QStringList invoiced = tableSnapshot(kTables);

    // The line change is what gets refused: the next test saves an invoiced note with only its
    // description changed, and that goes through.
    setQuantity(*note, 0, 130);
    const CommandResult changed = save(f, *note);
    EXPECT_EQ(changed.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(changed.message,
              QString::fromUtf8("Faturalaştırılmış İrsaliye Üzerinde Değişiklik Yapamazsınız !"));
    // The window loaded the note open: the question comes, the locked row refuses.
    f.prompter.expectQuestion("İrsaliyeyi Silmek", Answer::Yes);
    const CommandResult removed = slipDelete(*note, f.services());
    EXPECT_EQ(removed.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(removed.message,
              QString::fromUtf8("Faturalaşmış irsaliyeler Silinemez önce  faturayı  silmeniz gerekir"));
    // No question is scripted for this one: the line delete has to look at the stored marks and
    // refuse before it asks anything.
    const CommandResult line = lineDelete(*note, 0, f.services());
    EXPECT_EQ(line.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(line.message, QString::fromUtf8("Faturalaştırılmış İrsaliyeyi Düzenleyemezsiniz !"));
    EXPECT_EQ(tableSnapshot(kTables), invoiced);
    EXPECT_DOUBLE_EQ(card("CIKMIK"), 100);
    EXPECT_DOUBLE_EQ(noteHeader("Kalan", 222, number), 1);
    EXPECT_DOUBLE_EQ(noteHeader("FATNO", 222, number), 77);
    // Opened again, the note reads invoiced: the delete is refused before any question.
    auto reopened = f.reopen(*note);
    EXPECT_EQ(slipDelete(*reopened, f.services()).message, removed.message);
    EXPECT_EQ(tableSnapshot(kTables), invoiced);
}

// The window was loaded before the invoicing, so its own header still has FATNO 0. The save has to
// keep 77 and 1 from the stored row while writing the new description, and the line's FATNO must
// survive the same way.
TEST(DispatchNoteInvoiced, anInvoicedNoteSavedUnchangedKeepsTheInvoicesMarks) {
    Fixture f;
    auto note = savedNote(f);
    const double number = note->header().num("FISNO");
    invoiceNote(*note, 77);
    note->header().set("ACIKLAMA", QStringLiteral("RAMPA 2"));
    ASSERT_TRUE(save(f, *note).done());
    EXPECT_DOUBLE_EQ(noteHeader("Kalan", 222, number), 1);
    EXPECT_DOUBLE_EQ(noteHeader("FATNO", 222, number), 77);
    EXPECT_EQ(testDatabase()
                  .scalar(QStringLiteral("SELECT ACIKLAMA FROM irsstkfis WHERE FISNO = ?"), {number})
                  .toString(),
              QStringLiteral("RAMPA 2"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT FATNO FROM irsstkdet WHERE FISNO = ?"), {number}), 77);
    EXPECT_DOUBLE_EQ(card("CIKMIK"), 100);
}

TEST(DispatchNoteInvoiced, anOpenNoteSavedAgainKeepsMarksItNeverHad) {
    Fixture f;
    auto note = savedNote(f);
    // A window whose header reads invoiced (a stale copy) writes the stored open marks, not its own.
    note->header().set("FATNO", 55.0);
    // The opposite of the test above: here the window claims invoice 55 and the table says open.
    // The changed quantity is accepted because the stored marks decide, and the save writes 0 for
    // both and not the window's figures.
    note->header().set("Kalan", 1.0);
    setQuantity(*note, 0, 120);
    ASSERT_TRUE(save(f, *note).done());
    EXPECT_DOUBLE_EQ(noteHeader("FATNO", 222, note->header().num("FISNO")), 0);
    EXPECT_DOUBLE_EQ(noteHeader("Kalan", 222, note->header().num("FISNO")), 0);
    EXPECT_DOUBLE_EQ(card("CIKMIK"), 120);
}

TEST(DispatchNoteProvenWhole, saveAndDeleteLandWholeOrNotAtAll) {
    const auto prepareNew = [](Fixture& f) {
        auto editor = f.newNote();
        enterLine(*editor, "MN", 100, 3, 10);
        enterLine(*editor, "PR", 5, 40);
        return editor;
    };
    // One save has to do several things at once here: drop a stored line, move the remaining one
    // from MN to PR, and change its quantity from 100 to 7. That touches both cards, the lines and
    // the deletion record, so a save cut off halfway would show.
    const auto prepareLoaded = [](Fixture& f) {
        auto editor = f.newNote();
        enterLine(*editor, "MN", 100, 3, 10);
        enterLine(*editor, "PR", 5, 40);
        EXPECT_TRUE(save(f, *editor).done());
        auto loaded = f.reopen(*editor);
        f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
        EXPECT_TRUE(lineDelete(*loaded, 1, f.services()).done());
        loaded->lines()[0].set("MALKODU", QStringLiteral("PR"));
        loaded->lineLookupCode(0);
        setQuantity(*loaded, 0, 7);
        return loaded;
    };
    const auto saving = [](Fixture& f, DocumentEditor& e) { return save(f, e); };
    provenWhole<Fixture>("new note", kTables, prepareNew, saving);
    provenWhole<Fixture>("loaded note", kTables, prepareLoaded, saving);
    // The question is scripted in the action and not in the preparation, next to the delete that
    // uses it up.
    provenWhole<Fixture>(
        "delete", kTables, [](Fixture& f) { return savedNote(f); },
        [](Fixture& f, DocumentEditor& e) {
            f.prompter.expectQuestion("İrsaliyeyi Silmek", Answer::Yes);
            return slipDelete(e, f.services());
        });
}

TEST(DispatchNoteSave, aStoredNoteSavedUnchangedKeepsEveryColumn) {
    Fixture f;
    auto note = f.newNote();
    enterLine(*note, "MN", 100, 3, 10);
    enterLine(*note, "PR", 2, 50);
    note->lines()[1].set("BIRIMI", QStringLiteral("KASA"));
    note->header().set("SERI", QStringLiteral("A"));
    note->header().set("ACIKLAMA", QStringLiteral("RAMPA"));
    note->header().set("OZELKOD", 4.0);
    ASSERT_TRUE(save(f, *note).done());
    // Columns the window never shows, as another part of the program left them.
    testDatabase().exec(QStringLiteral("UPDATE irsstkfis SET MUHKODU = 'M-1', TIP = 'X', KAPANDI = 'E'"));
    // A save that wrote only the fields it knows as a whole new row would lose these values, so
    // they are set behind the editor's back before the note is loaded.
    testDatabase().exec(QStringLiteral("UPDATE irsstkdet SET YAZI = 'Y', KAYIT = 3"));
    auto reopened = f.reopen(*note);
    const QStringList tables{"irsstkfis", "irsstkdet", "stok"};
    // The change counter is left out because a save may move it. The cards are included: saving
    // the same lines again has to end with the same totals on them.
    const QStringList before = snapshotWithoutCounter(tables);
    ASSERT_TRUE(save(f, *reopened).done());
    expectSameColumns(before, snapshotWithoutCounter(tables));
}

// What a sales note's save costs in round trips to the server, its transaction's start and commit included,
// whatever its number of lines: the profit setting its footer follows was read as the window opened, and the
// header the window reserved is claimed by its one write. The first save fills what the data layer keeps per
// connection.
TEST(DispatchNoteSaveStatements, aSaveSendsAsManyStatementsWhateverItsLines) {
    // Only the save is counted; opening the note and typing its lines happen before. Alternating
    // the two codes makes the long note touch both cards, with lines sharing a card.
    Fixture f;
    const auto roundTrips = [&f](int lines) {
        auto note = f.newNote();
        for (int i = 0; i < lines; ++i) enterLine(*note, i % 2 == 0 ? "MN" : "PR", 1 + i, 3);
        return zitra::testing::roundTrips(testDatabase(), [&] { EXPECT_TRUE(save(f, *note).done()); });
    };
    // This first result is thrown away, as it includes the one-time work. After it, 1 line and 20
    // lines must both cost 8, so a statement sent per line would break the second check at once.
    roundTrips(1);
    EXPECT_EQ(roundTrips(1), 8);
    EXPECT_EQ(roundTrips(20), 8);
}

// At a rate of 30 the first line's price of 3 becomes 0.10 and its total of 291.60 becomes 9.72.
// The second line, 2 at 50 with 8 % VAT, stays 108 locally and becomes 3.60. The footer is still
// the local 399.60.
TEST(DispatchNoteHeader, aNewRateMovesEveryLinesCurrencyFiguresAndKeepsTheLocalOnes) {
    Fixture f;
    auto note = f.newNote();
    enterLine(*note, "MN", 100, 3, 10);
    enterLine(*note, "PR", 2, 50);
    note->setRate(30.0);
    for (const DocRow& line : note->lines()) {
        EXPECT_DOUBLE_EQ(line.num("DOVIZKURU"), 30);
        EXPECT_DOUBLE_EQ(line.num("DOVIZFIYATI"), line.num("FIYATI") / 30);
        EXPECT_DOUBLE_EQ(line.num("DOVIZTUTAR"), line.num("TOPLAMSATIRTUTARI") / 30);
    }
    EXPECT_DOUBLE_EQ(note->lines()[0].num("TUTAR"), 300);
    EXPECT_DOUBLE_EQ(note->lines()[0].num("TOPLAMSATIRTUTARI"), 291.6);
    // The footer follows the lines as they now stand.
    EXPECT_DOUBLE_EQ(note->totalsCalc().grandTotal, 291.6 + 108);
}
