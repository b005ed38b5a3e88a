// Customer notes collected in parts, a part deleted, a note returned: the service against the real database
// and the window driven as a user would.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTableWidget>
#include <functional>
#include <memory>

#include "card_form/invalid_number.h"
#include "cheques/cheque_forms.h"
#include "cheques/note_collection.h"
#include "cheques_test_support.h"
#include "code_forms/code_pick_list.h"
#include "db/change_counter.h"
#include "shell/data_module.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::cheques::test {
namespace {

using receipt_slip::SlipActor;
using receipt_slip::SlipOutcome;
using session::Answer;
using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::widget;

// The work date differs on purpose from the parts' date (10 December) and the return date typed in
// (16 December), so a stored date shows which of them was written.
const QDate kWorkDate(2026, 12, 17);

// Covers the collection service against the real database, for customer notes (FISTUR 29) and own
// notes (FISTUR 28), which share senetdetay but keep their parts in separate tables. A test writes
// a note with note(), saves parts or a return through save() or payOwn(), and compares the compact
// state strings from noteState(), ownState() and parts(). Both save helpers read the note again
// before writing; tests about two windows skip them and hold their own LoadedNote copies.
class NoteCollection : public ::testing::Test {
  protected:
    // Some tests call this again between their cases to start from empty tables. Cash box 1 and
    // representative 4 are the codes that part() and note() use.
    void SetUp() override {
        zitra::testing::clearTables({"firma", "carihareket", "senetdetay", "musterisenetdetayhareketleri",
                                     "firmasenetdetayhareketleri", "kasatnm", "satici", "ticarigrup"});
        db.exec("INSERT INTO kasatnm (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ')", {company()});
        db.exec("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, 4, 'AHMET')", {company()});
    }
    // Windows are deleted here because QPointer does not own them, and because the derived
    // fixture's run and kaynak still exist at this point. Setting the failing statement back to 0
    // matters when a test stops halfway: the database object is shared, and an armed failure would
    // hit a later test.
    void TearDown() override {
        for (const QPointer<QWidget>& window : windows) delete window.data();
        db.failStatementAt(0);
    }

    // ALINAN and KALAN are left to the table's defaults, so an untouched note reads 0/0 rather
    // than 0/600; the first save writes the real remainder. The trailing blank in 'elden ' is kept
    // on purpose, as the return's description is built onto it.
    void note(double slip, double line, const char* number, double amount, double kind = 29) {
        db.exec(
            "INSERT INTO senetdetay (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, SENETNO, FISTAR, FIRKOD, FIRADI, "
            "TUTAR, DOVIZTUTAR, DOVIZTURU, TIP, DURUM, SATICIKODU, ACIKLAMA, VADETARIHI) VALUES (?, ?, ?, "
            "?, ?, "
            "?, '2026-11-02', 120, 'ALFA', ?, ?, 'TL', 'B', 'PORTFÖYDE', 4, 'elden ', '2027-01-10')",
            {company(), kind, slip, line, slip, number, amount, amount});
    }
    // Takes the first row of that number among the customer notes. The note must exist, since
    // front() on an empty result is undefined.
    QVariantMap loaded(const char* number) { return customerNotesNumbered(db, company(), number).front(); }
    // Names no line, which makes it a new part; changed() gives the line of a stored part instead.
    static NotePart part(double amount, QDate date = QDate(2026, 12, 10)) { return {amount, date, 4, 1}; }
    static SlipActor actor() {
        return {company(), "Test", "1", u("Yönetici"), "A", QDateTime(kWorkDate, QTime(9, 0))};
    }
    // Reads the row anew, so this save is never refused as stale. A name or status the test leaves
    // out is filled from the row, the way an untouched box would hand it back.
    SlipOutcome save(const char* number, const std::vector<NotePart>& parts, NoteEdits edits = {}) {
        const QVariantMap shown = loaded(number);
        if (edits.customerName.isEmpty())
            edits.customerName = shown.value("FIRADI").toString();
        if (edits.status.isEmpty())
            edits.status = shown.value("DURUM").toString();
        LoadedNote note = loadedNote(shown);
        return saveNoteCollection(db, actor(), kWorkDate, note, parts, edits);
    }
    // The caller passes the row it loaded, so a test can read it before arming a failure and keep
    // that read out of the statement count.
    SlipOutcome deletePart(const QVariantMap& shown, double line, const NoteBook& book = customerNoteBook()) {
        LoadedNote note = loadedNote(shown, book);
        return deleteNotePart(db, company(), note, line, book);
    }
    // COALESCE is needed because CONCAT gives NULL as soon as one argument is NULL, and an open
    // note has no collection date. The lookup goes by number alone, so it suits tests where a
    // single note carries it.
    QString noteState(const char* number = "41") {
        return db
            .scalar(
                "SELECT CONCAT(ALINAN, '/', KALAN, '/', TIP, '/', DURUM, '/', COALESCE(TAHSILTARIHI, '-')) "
                "FROM "
                "senetdetay WHERE SENETNO = ?",
                {number})
            .toString();
    }
    // Reads the whole table without a filter, so a part written to the wrong note shows up too.
    // With no rows GROUP_CONCAT gives NULL, which arrives as an empty string.
    QString parts(const char* table = "musterisenetdetayhareketleri") {
        return db.scalar(QString("SELECT GROUP_CONCAT(CONCAT(SIRA, ':', TUTAR) ORDER BY SIRA) FROM ") + table)
            .toString();
    }
    // The own note's state by its slip, as two notes may carry one number.
    QString ownState(double slip) {
        return db
            .scalar(
                "SELECT CONCAT(ALINAN, '/', KALAN, '/', TIP, '/', DURUM, '/', COALESCE(TAHSILTARIHI, '-')) "
                "FROM senetdetay WHERE FISTUR = 28 AND FISNO = ?",
                {slip})
            .toString();
    }
    // Picks the note by its slip among the own notes of one number, and gives an empty map when
    // the slip is not there.
    QVariantMap ownNote(const char* number, double slip) {
        for (const QVariantMap& row : customerNotesNumbered(db, company(), number, ownNoteBook()))
            if (row.value("FISNO").toDouble() == slip)
                return row;
        return {};
    }
    // The counterpart of save() for own notes: the same book has to go to the load and to the
    // save, since it decides which kind of note and which parts table are used.
    SlipOutcome payOwn(const char* number, double slip, const std::vector<NotePart>& parts,
                       NoteEdits edits = {}) {
        const QVariantMap shown = ownNote(number, slip);
        if (edits.customerName.isEmpty())
            edits.customerName = shown.value("FIRADI").toString();
        if (edits.status.isEmpty())
            edits.status = shown.value("DURUM").toString();
        LoadedNote note = loadedNote(shown, ownNoteBook());
        return saveNoteCollection(db, actor(), kWorkDate, note, parts, edits, ownNoteBook());
    }
    // The fifth value is the SIRA of the stored part to rewrite.
    static NotePart changed(double line, double amount, QDate date = QDate(2026, 12, 10)) {
        return {amount, date, 4, 1, line};
    }

    db::Database& db = zitra::testing::testDatabase();
    // A window that was already destroyed leaves a null pointer here, so TearDown does not delete
    // it twice.
    std::vector<QPointer<QWidget>> windows;
};

TEST_F(NoteCollection, partsCollectANoteWholeAndADeletedPartReopensItAtOnce) {
    note(5, 1, "41", 600);
    EXPECT_TRUE(save("41", {part(100), part(200)}).done());
    EXPECT_EQ(noteState(), u("300/300/B/PORTFÖYDE/-"));
    EXPECT_TRUE(save("41", {part(300)}).done());
    // 300 + 300 reaches the note's 600, which settles it: the state changes and the note gets the
    // work date as its collection date.
    EXPECT_EQ(noteState(), u("600/0/T/TAHSİL EDİLDİ/2026-12-17"));
    EXPECT_EQ(parts(), "1:100,2:200,3:300");
    // The part keeps its own date, 10 December, although the note was settled under the work date.
    // The due date is copied from the note.
    EXPECT_EQ(db.scalar("SELECT CONCAT(KASAKODU, '/', SATICIKODU, '/', TAHSILTARIHI, '/', VADETARIHI) FROM "
                        "musterisenetdetayhareketleri WHERE SIRA = 3")
                  .toString(),
              "1/4/2026-12-10/2027-01-10");

    EXPECT_TRUE(deletePart(loaded("41"), 3).done());
    // Taking away 300 reopens the note fully: amounts, type and status go back and the collection
    // date is cleared.
    EXPECT_EQ(noteState(), u("300/300/B/PORTFÖYDE/-"));
    EXPECT_EQ(parts(), "1:100,2:200");
    // The next part takes the next number above those stored.
    EXPECT_TRUE(save("41", {part(50)}).done());
    EXPECT_EQ(parts(), "1:100,2:200,3:50");
}

// A part beyond the note's amount is refused; a window whose note another window collected from meanwhile is
// told so and writes nothing, the first window's part stands.
TEST_F(NoteCollection, aPartBeyondTheNotesAmountIsRefusedAndASecondWindowOnTheNoteIsTold) {
    note(5, 1, "41", 600);
    // Both copies are loaded before either is saved, which is the situation of two windows open on
    // one note.
    LoadedNote first = loadedNote(loaded("41"));
    LoadedNote second = loadedNote(loaded("41"));
    QString field;
    const QVariantMap shown = loaded("41");
    // The second argument is what has been taken so far: 500 + 150 = 650 goes beyond 600, while
    // 500 + 100 below lands exactly on it and is accepted. The field name tells the window which
    // box to return to.
    EXPECT_EQ(partRefusal(shown, 500, part(150), field), u("Tahsilat Toplamı Senet Tutarını Aştı!"));
    EXPECT_EQ(field, "DBEdit15");
    EXPECT_TRUE(partRefusal(shown, 500, part(100), field).isEmpty());
    EXPECT_EQ(partRefusal(shown, 0, part(100, QDate()), field), u("Tahsil Tarihini Boş Geçilmez.."));
    EXPECT_EQ(partRefusal(shown, 0, {100, QDate(2026, 12, 1), 4, 0}, field),
              u("Kasa Adını Boş Geçemezsiniz !"));

    EXPECT_TRUE(
        saveNoteCollection(db, actor(), kWorkDate, first, {part(400)}, {"ALFA", {}, u("PORTFÖYDE"), {}})
            .done());
    const SlipOutcome late =
        saveNoteCollection(db, actor(), kWorkDate, second, {part(100)}, {"ALFA", {}, u("PORTFÖYDE"), {}});
    EXPECT_EQ(late.message, db::staleWindowMessage());
    EXPECT_EQ(late.title, db::staleWindowTitle());
    EXPECT_EQ(parts(), "1:400");
    EXPECT_EQ(noteState(), u("400/200/B/PORTFÖYDE/-"));
    // Loaded again, the note takes no more than it has left.
    EXPECT_EQ(save("41", {part(300)}).message, u("Tahsilat Toplamı Senet Tutarını Aştı!"));
    EXPECT_EQ(parts(), "1:400");
    EXPECT_EQ(noteState(), u("400/200/B/PORTFÖYDE/-"));
}

TEST_F(NoteCollection, aReturnDebitsTheWholeNoteOnceAndItsCancellationTakesTheRowAway) {
    note(5, 1, "41", 600);
    EXPECT_TRUE(save("41", {part(100)}).done());
    const NoteEdits returned{"ALFA", {}, u("İADE"), QDate(2026, 12, 16)};
    EXPECT_TRUE(save("41", {}, returned).done());
    // Repeating the same return must not debit the account a second time; the single row checked
    // below proves it.
    EXPECT_TRUE(save("41", {}, returned).done());
    const auto rows = db.rows("SELECT * FROM carihareket");
    ASSERT_EQ(rows.size(), 1u);
    const QVariantMap& row = rows.front();
    EXPECT_EQ(row.value("ISLEMTURU").toString(), "46");
    EXPECT_EQ(row.value("KAYNAKFISTUR").toDouble(), 29);
    EXPECT_EQ(row.value("BELGENO").toString(), "41");
    // The debit is the whole note, not the 500 still open after the part of 100.
    EXPECT_EQ(row.value("BORC").toDouble(), 600);
    EXPECT_EQ(row.value("BNO").toString(), "B");
    // The work date is written here and to IADETARIHI, not the 16 December given with the return.
    EXPECT_EQ(row.value("VADETARIHI").toDate(), kWorkDate);
    // Made of the note's own description, including its trailing blank, followed by the note's
    // slip date.
    EXPECT_EQ(row.value("ACIKLAMA").toString(), u("elden Senet Tarihi  02.11.2026"));
    EXPECT_EQ(db.scalar("SELECT CONCAT(TIP, '/', DURUM, '/', IADETARIHI) FROM senetdetay").toString(),
              u("I/İADE/2026-12-17"));

    // This status works as a command and is not stored: the note ends up in PORTFÖYDE again, with
    // the collected 100 still counted.
    EXPECT_TRUE(save("41", {}, {"ALFA", {}, u("İADE İSLEMİ İPTAL"), {}}).done());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM carihareket").toInt(), 0);
    EXPECT_EQ(noteState(), u("100/500/B/PORTFÖYDE/-"));
}

TEST_F(NoteCollection, aCancelledReturnPutsTheNoteBackAsItWasBeforeTheReturn) {
    struct Case {
        const char* what;
        double kind;
        double amount;
        double collected;
        const char* state;  // ALINAN/KALAN/TIP/DURUM/TAHSILTARIHI/IADETARIHI after the cancel
    };
    // A cancelled return has to rebuild the state from the amounts: 400 of 600 leaves the note
    // open with 200, nothing of 900 leaves all of it, and 600 of 600 makes it collected again
    // together with its collection date.
    const Case cases[] = {
        {"customer note still owed", 29, 600, 400, "400/200/B/PORTFÖYDE/-/-"},
        {"own note nothing paid", 28, 900, 0, "0/900/B/PORTFÖYDE/-/-"},
        {"customer note collected whole", 29, 600, 600, "600/0/T/TAHSİL EDİLDİ/2026-12-17/-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        note(7, 1, "5001", c.amount, c.kind);
        const NoteBook& book = c.kind == 28 ? ownNoteBook() : customerNoteBook();
        // Loads the note again for each step, because the step before has changed the row and an
        // older copy would be refused as stale.
        const auto saveAs = [&](const std::vector<NotePart>& parts, const char* status, QDate returnDate) {
            const QVariantMap shown = customerNotesNumbered(db, company(), "5001", book).front();
            const NoteEdits edits{shown.value("FIRADI").toString(), {}, u(status), returnDate};
            LoadedNote note = loadedNote(shown, book);
            return saveNoteCollection(db, actor(), kWorkDate, note, parts, edits, book);
        };
        if (c.collected > 0) {
            ASSERT_TRUE(saveAs({part(c.collected)}, "PORTFÖYDE", {}).done());
        }
        ASSERT_TRUE(saveAs({}, "İADE", QDate(2026, 12, 16)).done());
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = '46'").toInt(), 1);
        ASSERT_TRUE(saveAs({}, "İADE İSLEMİ İPTAL", {}).done());
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM carihareket").toInt(), 0);
        // CONCAT_WS skips NULL arguments, so without COALESCE a missing date would vanish and
        // shift the positions in the string.
        EXPECT_EQ(db.scalar("SELECT CONCAT_WS('/', ALINAN, KALAN, TIP, DURUM, COALESCE(TAHSILTARIHI, '-'), "
                            "COALESCE(IADETARIHI, '-')) FROM senetdetay")
                      .toString(),
                  u(c.state));
    }
    // The note still owed is offered again among the portfolio's notes.
    SetUp();
    note(7, 1, "5001", 600);
    ASSERT_TRUE(save("5001", {part(400)}).done());
    ASSERT_TRUE(save("5001", {}, {"ALFA", {}, u("İADE"), QDate(2026, 12, 16)}).done());
    ASSERT_TRUE(save("5001", {}, {"ALFA", {}, u("İADE İSLEMİ İPTAL"), {}}).done());
    zitra::testing::TestContext run;
    run.logInAdministrator();
    shell::TKaynak kaynak(run.context);
    run.context.setLookups(&kaynak);
    kaynak.reopenForCompany();
    // Declared after kaynak and run, so the list is destroyed before the lookups and the context
    // it was built on.
    code_forms::CodePickList list(run.context, customerNotesByState());
    list.show();
    EXPECT_EQ(zitra::testing::shownColumn(list.findChild<QTableView*>(), 2), QStringList{"5001"});
}

TEST_F(NoteCollection, aFailingStatementInTheSaveOrThePartDeleteLeavesNoteAndPartsAsTheyWere) {
    note(5, 1, "41", 600);
    EXPECT_TRUE(save("41", {part(100)}).done());
    // Joins the note, its parts and the number of account rows, so a write left behind in any of
    // these three tables changes the string.
    const auto state = [&] {
        return noteState() + u("|") + parts() + u("|") +
               db.scalar("SELECT COUNT(*) FROM carihareket").toString();
    };
    const NoteEdits returned{"ALFA", {}, u("İADE"), QDate(2026, 12, 16)};
    const std::vector<std::function<SlipOutcome(const QVariantMap&)>> steps{
        [&](const QVariantMap& shown) {
            LoadedNote note = loadedNote(shown);
            return saveNoteCollection(db, actor(), kWorkDate, note, {part(200), part(300)}, returned);
        },
        [&](const QVariantMap& shown) { return deletePart(shown, 1); }};
    for (const auto& step : steps) {
        // Fails the first statement, then the second, and so on, until the step finishes before
        // reaching statement n. Since a failed round must leave everything as it was, the next
        // round starts from the same data.
        for (int n = 1;; ++n) {
            SCOPED_TRACE(n);
            const QString before = state();
            // Read before the failure is armed, so that n counts the statements of the step
            // itself.
            const QVariantMap shown = loaded("41");
            db.failStatementAt(n);
            const SlipOutcome outcome = step(shown);
            const int ran = db.statementCount();
            // The failure is disarmed before state() runs its own queries, and the count is read
            // before that.
            db.failStatementAt(0);
            // Fewer statements ran than n, so nothing was made to fail: this is the complete run,
            // and it has to succeed.
            if (ran < n) {
                EXPECT_TRUE(outcome.done()) << outcome.message.toStdString();
                break;
            }
            EXPECT_EQ(outcome.kind, SlipOutcome::Kind::Failed);
            EXPECT_EQ(state(), before);
            // Ends the loop should a step go on failing without ever completing.
            ASSERT_LT(n, 60);
        }
    }
    // The save brought the parts to 100 + 200 + 300 = 600, and deleting part 1 leaves 500
    // collected and 100 open.
    EXPECT_EQ(noteState(), u("500/100/B/PORTFÖYDE/-"));
}

TEST_F(NoteCollection, aStoredPartChangedInPlaceIsRewrittenAndSetToZeroGoesWithTheNotesFigures) {
    struct Case {
        const char* what;
        std::vector<NotePart> parts;
        const char* stored;
        const char* state;  // empty: refused
        const char* refusal;
    };
    // The cases start from parts 100 and 200 on a note of 600. A changed part replaces its old
    // amount in the sum: 100 + 150 = 250, and 100 + 501 = 601 is one too many. A change and a new
    // part are summed together, 300 + 200 + 101 = 601. A part set to 0 is deleted, and the new one
    // still gets number 3.
    const std::vector<Case> cases{
        {"a part made smaller", {changed(2, 150)}, "1:100,2:150", "250/350/B/PORTFÖYDE/-", ""},
        {"a part set to 0 and one taken",
         {changed(1, 0), part(50)},
         "2:200,3:50",
         "250/350/B/PORTFÖYDE/-",
         ""},
        {"the change settles the note",
         {changed(2, 500)},
         "1:100,2:500",
         "600/0/T/TAHSİL EDİLDİ/2026-12-17",
         ""},
        {"the change goes beyond the note",
         {changed(2, 501)},
         "1:100,2:200",
         "",
         "Tahsilat Toplamı Senet Tutarını Aştı!"},
        {"a change and a part beyond the note",
         {changed(1, 300), part(101)},
         "1:100,2:200",
         "",
         "Tahsilat Toplamı Senet Tutarını Aştı!"},
        {"a part below 0", {changed(1, -20)}, "1:100,2:200", "", "Tutar Sıfırdan Küçük Olamaz!"},
        {"a new part below 0", {part(-20)}, "1:100,2:200", "", "Tutar Sıfırdan Küçük Olamaz!"},
        {"a part another window deleted", {changed(7, 40)}, "1:100,2:200", "", "Fiş Kaydı Bulunamadı !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zitra::testing::clearTables({"senetdetay", "musterisenetdetayhareketleri"});
        note(5, 1, "41", 600);
        ASSERT_TRUE(save("41", {part(100), part(200)}).done());
        const SlipOutcome outcome = save("41", c.parts);
        EXPECT_EQ(outcome.message, u(c.refusal));
        // Checked for refused cases as well: there the parts have to stand exactly as they were,
        // even when one of two changes would have been acceptable alone.
        EXPECT_EQ(parts(), c.stored);
        EXPECT_EQ(noteState(), *c.state ? u(c.state) : u("300/300/B/PORTFÖYDE/-"));
    }
    // The date of a changed part is stored with it.
    ASSERT_TRUE(save("41", {changed(1, 100, QDate(2026, 12, 12))}).done());
    EXPECT_EQ(db.scalar("SELECT TAHSILTARIHI FROM musterisenetdetayhareketleri WHERE SIRA = 1").toDate(),
              QDate(2026, 12, 12));
}

TEST_F(NoteCollection, anOwnNoteIsPaidOnItsOwnRowAndNotTheOtherOfItsNumber) {
    // Three notes carry number 55: two own ones told apart by their slip, and one customer note. A
    // write that went by number alone would hit the wrong row.
    note(1, 1, "55", 600, 28);
    note(2, 1, "55", 900, 28);
    note(3, 1, "55", 700);  // a customer note of the same number
    EXPECT_TRUE(payOwn("55", 1, {part(100)}).done());
    EXPECT_EQ(ownState(1), u("100/500/B/PORTFÖYDE/-"));
    // 0/0 is the row as inserted; a save that touched it would have written 900 as the remainder.
    EXPECT_EQ(ownState(2), u("0/0/B/PORTFÖYDE/-"));
    EXPECT_EQ(db.scalar("SELECT CONCAT(ALINAN, '/', TIP) FROM senetdetay WHERE FISTUR = 29").toString(),
              "0/B");
    EXPECT_EQ(parts("firmasenetdetayhareketleri"), "1:100");
    EXPECT_EQ(parts(), QString());
    EXPECT_EQ(db.scalar("SELECT CONCAT(FISTUR, '/', FISNO, '/', KASAKODU) FROM firmasenetdetayhareketleri")
                  .toString(),
              "28/1/1");

    // Together with the stored 100 these make 600, which settles the first note while the second
    // stays untouched.
    EXPECT_TRUE(payOwn("55", 1, {part(200), part(300)}).done());
    EXPECT_EQ(ownState(1), u("600/0/T/TAHSİL EDİLDİ/2026-12-17"));
    EXPECT_EQ(ownState(2), u("0/0/B/PORTFÖYDE/-"));

    // The unpaid one returned: one debit of its whole amount, found again as an own note's return.
    const NoteEdits returned{"ALFA", {}, u("İADE"), QDate(2026, 12, 16)};
    EXPECT_TRUE(payOwn("55", 2, {}, returned).done());
    EXPECT_TRUE(payOwn("55", 2, {}, returned).done());
    EXPECT_EQ(db.scalar("SELECT CONCAT(TIP, '/', DURUM, '/', IADETARIHI) FROM senetdetay WHERE FISTUR = 28 "
                        "AND FISNO = 2")
                  .toString(),
              u("I/İADE/2026-12-17"));
    const auto rows = db.rows("SELECT * FROM carihareket");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().value("ISLEMTURU").toString(), "46");
    EXPECT_EQ(rows.front().value("KAYNAKFISTUR").toDouble(), 28);
    EXPECT_EQ(rows.front().value("BORC").toDouble(), 900);
    // A customer note's return of the same number does not take the own note's row away.
    EXPECT_TRUE(save("55", {}, {"ALFA", {}, u("İADE İSLEMİ İPTAL"), {}}).done());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM carihareket").toInt(), 1);
    EXPECT_TRUE(payOwn("55", 2, {}, {"ALFA", {}, u("İADE İSLEMİ İPTAL"), {}}).done());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM carihareket").toInt(), 0);
}

// Of two windows on one own note, the second to save is told the note changed and writes nothing: neither its
// part nor its description.
TEST_F(NoteCollection, anOwnNoteOpenInTwoWindowsKeepsTheFirstOnesPaymentAndDescription) {
    note(1, 1, "55", 600, 28);
    LoadedNote first = loadedNote(ownNote("55", 1), ownNoteBook());
    LoadedNote second = loadedNote(ownNote("55", 1), ownNoteBook());
    NoteEdits edits{"ALFA", {}, u("PORTFÖYDE"), {}, u("elden ödendi")};
    EXPECT_TRUE(saveNoteCollection(db, actor(), kWorkDate, first, {part(50)}, edits, ownNoteBook()).done());
    // The second window brings both a new part and a new description, so the checks below show
    // that neither got through.
    edits.description = u("ikinci pencere");
    EXPECT_EQ(saveNoteCollection(db, actor(), kWorkDate, second, {part(70)}, edits, ownNoteBook()).message,
              db::staleWindowMessage());
    EXPECT_EQ(parts("firmasenetdetayhareketleri"), "1:50");
    EXPECT_EQ(ownState(1), u("50/550/B/PORTFÖYDE/-"));
    EXPECT_EQ(db.scalar("SELECT ACIKLAMA FROM senetdetay").toString(), u("elden ödendi"));
    // Without a description box the stored one stays.
    EXPECT_TRUE(payOwn("55", 1, {part(10)}).done());
    EXPECT_EQ(db.scalar("SELECT ACIKLAMA FROM senetdetay").toString(), u("elden ödendi"));
}

TEST_F(NoteCollection, aFailingStatementInAnOwnNotesPaymentOrPartDeleteLeavesEveryTableAsBefore) {
    note(1, 1, "55", 600, 28);
    // The second own note of the same number is there to show that a failed payment leaves it
    // alone as well; state() includes it.
    note(2, 1, "55", 900, 28);
    EXPECT_TRUE(payOwn("55", 1, {part(100)}).done());
    const auto state = [&] {
        return ownState(1) + u("|") + ownState(2) + u("|") + parts("firmasenetdetayhareketleri") + u("|") +
               db.scalar("SELECT COUNT(*) FROM carihareket").toString();
    };
    const NoteEdits returned{"ALFA", {}, u("İADE"), QDate(2026, 12, 16)};
    const std::vector<std::function<SlipOutcome(const QVariantMap&)>> steps{
        [&](const QVariantMap& shown) {
            LoadedNote note = loadedNote(shown, ownNoteBook());
            // Combines a rewritten part, a new part and a return in one save, so the failure is
            // tried at the statements of all three.
            return saveNoteCollection(db, actor(), kWorkDate, note, {changed(1, 150), part(200)}, returned,
                                      ownNoteBook());
        },
        [&](const QVariantMap& shown) { return deletePart(shown, 1, ownNoteBook()); }};
    for (const auto& step : steps) {
        for (int n = 1;; ++n) {
            SCOPED_TRACE(n);
            const QString before = state();
            // Fetched again in every round and before arming, so a round is neither stale nor
            // miscounted.
            const QVariantMap shown = ownNote("55", 1);
            db.failStatementAt(n);
            const SlipOutcome outcome = step(shown);
            const int ran = db.statementCount();
            db.failStatementAt(0);
            if (ran < n) {
                EXPECT_TRUE(outcome.done()) << outcome.message.toStdString();
                break;
            }
            EXPECT_EQ(outcome.kind, SlipOutcome::Kind::Failed);
            EXPECT_EQ(state(), before);
            ASSERT_LT(n, 60);
        }
    }
    // The save made 150 + 200 = 350; deleting part 1 takes the 150 away and leaves 200 collected,
    // 400 open.
    EXPECT_EQ(ownState(1), u("200/400/B/PORTFÖYDE/-"));
    EXPECT_EQ(parts("firmasenetdetayhareketleri"), "2:200");
}

// Drives the collection window itself on top of the base fixture's tables and helpers. Text goes
// in through enter() and the buttons, box() and shownParts() read the screen, and the inherited
// state strings show what reached the database. This separates parts that are merely taken on
// screen from parts that are stored.
class NoteCollectionWindow : public NoteCollection {
  protected:
    // The base comes first, as it inserts the cash box and the representative that the lookups
    // read when they open. The clock stands one day after the work date, so the tests can tell a
    // date proposed from the clock (18 December) from one stored from the work date (17 December).
    void SetUp() override {
        NoteCollection::SetUp();
        run.logInAdministrator();
        run.context.sirketBilgileri().WorkDate = "17.12.2026";
        run.clock.setNow(QDateTime(QDate(2026, 12, 18), QTime(10, 0)));
        kaynak = std::make_unique<shell::TKaynak>(run.context);
        run.context.setLookups(kaynak.get());
        kaynak->reopenForCompany();
        registerChequeForms(run.context.forms());
        window = zitra::testing::showRegistered(run.context, "TMusteriSenettahsilgirisi", {});
        windows.emplace_back(window);
    }
    // Return is what makes the window act on the number; replacing the text alone loads nothing.
    void enter(const char* name, const QString& text) {
        auto* edit = widget<QLineEdit>(window, name);
        replaceText(edit, text);
        pressKey(edit, Qt::Key_Return);
    }
    // Columns 3 and 4 hold a part's amount and date, joined here as "amount@date".
    QStringList shownParts() {
        auto* grid = widget<QTableWidget>(window, "DBGrid2");
        QStringList rows;
        for (int r = 0; r < grid->rowCount(); ++r)
            rows << grid->item(r, 3)->text() + u("@") + grid->item(r, 4)->text();
        return rows;
    }
    QString box(const char* name) { return widget<QLineEdit>(window, name)->text(); }

    zitra::testing::TestContext run;
    std::unique_ptr<shell::TKaynak> kaynak;
    // A plain pointer for convenience; deletion goes through the entry SetUp adds to windows.
    QWidget* window = nullptr;
};

TEST_F(NoteCollectionWindow, partsTakenOnScreenAreStoredByKaydetAndAPartDeletedReopensTheNote) {
    note(5, 1, "41", 600);
    enter("Edit2", "77");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Fiş Kaydı Bulunamadı !"));
    EXPECT_TRUE(box("Edit2").isEmpty());

    enter("Edit2", "41");
    EXPECT_EQ(box("DBEdit13"), "600,00");
    // The collection date is proposed from the clock, not from the work date.
    EXPECT_EQ(box("DBDateEdit4"), "18.12.2026");
    EXPECT_EQ(widget<QComboBox>(window, "rxdb")->currentText(), "AHMET");
    EXPECT_EQ(widget<QComboBox>(window, "RxDBLookupCombo1")->currentText(), "MERKEZ");
    replaceText(widget<QLineEdit>(window, "DBEdit15"), "100");
    // dxButton2 moves the typed part into the grid and updates the sums on screen, 100 + 200,50 =
    // 300,50 with 299,50 left. Nothing is stored until dxButton4.
    click(window, "dxButton2");
    replaceText(widget<QLineEdit>(window, "DBEdit15"), "200,5");
    click(window, "dxButton2");
    EXPECT_EQ(shownParts(), (QStringList{"100,00@18.12.2026", "200,50@18.12.2026"}));
    EXPECT_EQ(box("DBEdit16"), "300,50");
    EXPECT_EQ(box("DBEdit17"), "299,50");
    // More than the note's amount: refused, the amount emptied, nothing taken.
    replaceText(widget<QLineEdit>(window, "DBEdit15"), "400");
    click(window, "dxButton2");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Tahsilat Toplamı Senet Tutarını Aştı!"));
    EXPECT_TRUE(box("DBEdit15").isEmpty());
    EXPECT_EQ(shownParts().size(), 2);
    // The parts in the grid exist on screen alone at this point.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM musterisenetdetayhareketleri").toInt(), 0);

    // The last part typed is taken by Kaydet itself.
    replaceText(widget<QLineEdit>(window, "DBEdit15"), "299,50");
    // The typed 299,50 was never taken with dxButton2, yet it has to count: 300,50 + 299,50 = 600
    // settles the note.
    click(window, "dxButton4");
    EXPECT_EQ(noteState(), u("600/0/T/TAHSİL EDİLDİ/2026-12-17"));
    EXPECT_TRUE(box("Edit2").isEmpty());

    enter("Edit2", "41");
    EXPECT_EQ(shownParts().size(), 3);
    auto* grid = widget<QTableWidget>(window, "DBGrid2");
    grid->setFocus();
    // Row 2 is the third part, the 299,50.
    grid->setCurrentCell(2, 0);
    // The answer must be lined up before the key is pressed, because the question comes up while
    // the key is being handled.
    run.prompter.expectQuestion(u("Paraçalı Senet Kaydını Silmek İstiyormusunuz"), Answer::Yes);
    pressKey(grid, Qt::Key_Delete);
    // The deletion reaches the database straight away, without another press of dxButton4, and the
    // collected note is open again.
    EXPECT_EQ(noteState(), u("300.5/299.5/B/PORTFÖYDE/-"));
    EXPECT_EQ(shownParts().size(), 2);
    EXPECT_EQ(box("DBEdit17"), "299,50");
}

TEST_F(NoteCollectionWindow, aRefusedLastPartStopsTheSave) {
    note(5, 1, "41", 600);
    enter("Edit2", "41");
    replaceText(widget<QLineEdit>(window, "DBEdit15"), "100");
    replaceText(widget<QLineEdit>(window, "DBDateEdit4"), "");
    click(window, "dxButton4");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Tahsil Tarihini Boş Geçilmez.."));
    // The first entry of the list is not a representative, so with the date filled in again the
    // next check refuses the part.
    widget<QComboBox>(window, "rxdb")->setCurrentIndex(0);
    replaceText(widget<QLineEdit>(window, "DBDateEdit4"), "18.12.2026");
    click(window, "dxButton4");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Satış Elemanı Seçmediz !"));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM musterisenetdetayhareketleri").toInt(), 0);
    // Still 0/0, as inserted: the refused part stopped the save before the note was written at
    // all.
    EXPECT_EQ(noteState(), u("0/0/B/PORTFÖYDE/-"));
    // With a note loaded and nothing typed in the last part, Çıkış does nothing.
    replaceText(widget<QLineEdit>(window, "DBEdit15"), "");
    click(window, "dxButton7");
    EXPECT_TRUE(window->isVisible());
}

TEST_F(NoteCollectionWindow, aNumberTwoNotesCarryOffersThemInTheList) {
    note(5, 1, "41", 600);
    note(6, 1, "41", 90);
    // The pick is registered first, as the list opens during enter(). It returns the key of slip
    // 6, and the 90,00 below shows that this note was loaded and not the first one.
    run.pickers.expectPick("Tmusterisenetnolistesi", QVariantMap{{"FISTUR", 29}, {"FISNO", 6}, {"SIRA", 1}});
    enter("Edit2", "41");
    EXPECT_EQ(box("DBEdit13"), "90,00");
    EXPECT_EQ(box("DBEdit7"), "6");
}

TEST_F(NoteCollectionWindow, aStatementLineHandsItsNoteNumberInWhichEnterLoads) {
    note(5, 1, "43", 250);
    QWidget* handed =
        zitra::testing::showRegistered(run.context, "TMusteriSenettahsilgirisi", QVariantMap{{"BNO", "43"}});
    // Opened beside the fixture's own window, so it has to be added here for TearDown to delete
    // it.
    windows.emplace_back(handed);
    EXPECT_EQ(widget<QLineEdit>(handed, "Edit2")->text(), "43");
    // The number handed over is just placed in the box; the note is loaded by Return, as with a
    // typed number.
    pressKey(widget<QLineEdit>(handed, "Edit2"), Qt::Key_Return);
    EXPECT_EQ(widget<QLineEdit>(handed, "DBEdit13")->text(), "250,00");
}

TEST_F(NoteCollectionWindow, aStoredPartIsChangedInTheGridAndTheRightArrowGoesToTheCollectionDate) {
    note(5, 1, "41", 600);
    ASSERT_TRUE(save("41", {part(100), part(200)}).done());
    enter("Edit2", "41");
    pressKey(widget<QLineEdit>(window, "Edit2"), Qt::Key_Right);
    EXPECT_EQ(window->focusWidget(), widget<QLineEdit>(window, "DBDateEdit1"));

    auto* grid = widget<QTableWidget>(window, "DBGrid2");
    EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEditable);
    ASSERT_TRUE(grid->item(1, 3)->flags() & Qt::ItemIsEditable);
    // The cell accepts the text as it is; the save is what checks it, names the column and the
    // text, and writes nothing.
    grid->item(1, 3)->setText("abc");
    click(window, "dxButton4");
    EXPECT_EQ(run.prompter.messageTexts().last(), card_form::invalidNumberMessage("Tutar", "abc"));
    EXPECT_EQ(parts(), "1:100,2:200");

    grid->item(1, 3)->setText("150,5");
    // The sums follow the edited cell at once: 100 + 150,50 = 250,50, leaving 349,50 of 600.
    EXPECT_EQ(box("DBEdit16"), "250,50");
    EXPECT_EQ(box("DBEdit17"), "349,50");
    grid->item(0, 4)->setText("12.12.2026");
    // A part typed now is taken beside the changed ones.
    replaceText(widget<QLineEdit>(window, "DBEdit15"), "49,5");
    // One save carries a changed amount, a changed date and a new part: 100 + 150,50 + 49,50 =
    // 300.
    click(window, "dxButton4");
    EXPECT_EQ(parts(), "1:100,2:150.5,3:49.5");
    EXPECT_EQ(noteState(), u("300/300/B/PORTFÖYDE/-"));
    EXPECT_EQ(db.scalar("SELECT TAHSILTARIHI FROM musterisenetdetayhareketleri WHERE SIRA = 1").toDate(),
              QDate(2026, 12, 12));

    // Set to 0 in the grid, a stored part goes with the note's figures.
    enter("Edit2", "41");
    // Emptying the first part this way leaves 150,50 + 49,50 = 200 collected; the remaining parts
    // keep their numbers 2 and 3.
    widget<QTableWidget>(window, "DBGrid2")->item(0, 3)->setText("0");
    click(window, "dxButton4");
    EXPECT_EQ(parts(), "2:150.5,3:49.5");
    EXPECT_EQ(noteState(), u("200/400/B/PORTFÖYDE/-"));
}

TEST_F(NoteCollectionWindow, anOwnNoteIsPaidInPartsWithItsDescriptionOnFirmaSenetOdeme) {
    note(1, 1, "55", 600, 28);
    note(3, 1, "55", 700);  // a customer note of the same number is not this window's
    QWidget* own = zitra::testing::showRegistered(run.context, "Tfirmasenetodemeparca", {});
    windows.emplace_back(own);
    EXPECT_EQ(own->windowTitle(), u("Firma Senet Ödeme"));
    auto* number = widget<QLineEdit>(own, "Edit2");
    replaceText(number, "55");
    pressKey(number, Qt::Key_Return);
    // 600,00 is the own note's amount; the customer note under the same number would show 700,00.
    EXPECT_EQ(widget<QLineEdit>(own, "DBEdit13")->text(), "600,00");
    auto* description = widget<QPlainTextEdit>(own, "DBMemo1");
    EXPECT_EQ(description->toPlainText(), "elden ");
    description->setPlainText(u("elden ödendi"));

    // Enter walks the state group while the state holds text.
    auto* state = widget<QComboBox>(own, "DBComboBox1");
    state->setFocus();
    pressKey(state, Qt::Key_Return);
    EXPECT_EQ(own->focusWidget(), widget<QLineEdit>(own, "DBDateEdit5"));
    pressKey(widget<QLineEdit>(own, "DBDateEdit5"), Qt::Key_Return);
    // An editable combo box may hand the focus to its inner line edit, so either widget counts as
    // being back on the state.
    EXPECT_TRUE(own->focusWidget() == state || own->focusWidget() == state->lineEdit());

    replaceText(widget<QLineEdit>(own, "DBEdit15"), "100");
    click(own, "dxButton2");
    EXPECT_EQ(widget<QLineEdit>(own, "DBEdit16")->text(), "100,00");
    // The amount box takes no minus sign, the grid's cell does: a part below 0 is refused.
    auto* grid = widget<QTableWidget>(own, "DBGrid2");
    // The check for a negative amount is made when saving, so the cell can be corrected to 100
    // afterwards and saved from the same window.
    grid->item(0, 3)->setText("-5");
    click(own, "dxButton4");
    ASSERT_FALSE(run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Tutar Sıfırdan Küçük Olamaz!"));
    EXPECT_EQ(parts("firmasenetdetayhareketleri"), QString());
    grid->item(0, 3)->setText("100");
    click(own, "dxButton4");
    EXPECT_EQ(parts("firmasenetdetayhareketleri"), "1:100");
    EXPECT_EQ(parts(), QString());
    EXPECT_EQ(ownState(1), u("100/500/B/PORTFÖYDE/-"));
    EXPECT_EQ(db.scalar("SELECT ACIKLAMA FROM senetdetay WHERE FISTUR = 28").toString(), u("elden ödendi"));
    // The customer note keeps its collected amount of 0 and its old description, read here as one
    // joined string.
    EXPECT_EQ(db.scalar("SELECT CONCAT(ALINAN, ACIKLAMA) FROM senetdetay WHERE FISTUR = 29").toString(),
              "0elden ");
}

}  // namespace
}  // namespace zitra::cheques::test
