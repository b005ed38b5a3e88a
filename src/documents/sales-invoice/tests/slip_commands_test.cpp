// The sales invoice's save, delete and cancel, run without a window against the real database.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "db/change_counter.h"
#include "db/column_widths.h"
#include "documents/family/line_commands.h"
#include "documents/family/reservations.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/stock_effect.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/proven_whole.h"
#include "documents/family/tests/save_round_trips.h"
#include "documents/sales-invoice/sales_invoice.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::session::Answer;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

// Starts from the shared test login and replaces the role alone. The default "A" may delete saved
// invoices and stored lines in these tests; "N" is refused both, but may still drop an invoice
// that was never saved.
EditorLogin loginAs(const QString& role = QStringLiteral("A")) {
    EditorLogin l = login();
    l.role = role;
    return l;
}

// A reading of one stock card: quantity out (CIKMIK), its value (CIKISLARINTUTARI), the same value
// in currency and the stock on hand (MEVCUT). Tests mostly take one reading before a command and
// one after, and compare the difference, so what the card held beforehand doesn't matter.
struct CardTotals {
    double quantity = 0, value = 0, currency = 0, balance = 0;
};

CardTotals cardTotals(const QString& code) {
    const auto rows = testDatabase().rows(
        QStringLiteral(
            "SELECT CIKMIK, CIKISLARINTUTARI, CIKISLARINTUTARIDVZ, MEVCUT FROM stok WHERE SIRKOD = ? AND "
            "KODU = ?"),
        {company(), code});
    // A code with no card reads as four zeros, the same as a card that nothing has moved. A zero
    // reading alone therefore does not prove that the card exists.
    if (rows.empty())
        return {};
    const QVariantMap& r = rows.front();
    return {r.value("CIKMIK").toDouble(), r.value("CIKISLARINTUTARI").toDouble(),
            r.value("CIKISLARINTUTARIDVZ").toDouble(), r.value("MEVCUT").toDouble()};
}

double scalar(const QString& sql, const QVariantList& params = {}) {
    return testDatabase().scalar(sql, params).toDouble();
}

// Each fixture empties the document tables and seeds two cards and two accounts, so a test or a
// loop round that builds one starts from the same data. The profile is the fixture's own copy: a
// test changes its reservation or ledger policy after constructing the fixture and before opening
// an editor, because slipNew already acts on it.
struct SlipFixture {
    ScriptedPrompter prompter;
    DocumentProfile profile = salesInvoiceProfile();
    // Answers the question whether a payment type's slip window exists. The callback in services()
    // reads the flag when it is called, so a test can flip it between two saves of the same
    // editor.
    bool slipWindows = false;
    QStringList opened;

    SlipFixture() {
        clearDocuments();
        zitra::testing::clearTables({"irsstkfis", "irsstkdet", "log", "silinenurunler", "cop"});
        // K1 has two units, 1 KOLI being 12 ADET, and an opening stock of 1000: selling 10 KOLI
        // takes out 120 and leaves 880. K2 below knows only KG and has no second unit, so its
        // quantities reach the card as typed.
        insertCard("K1", "PORTAKAL",
                   {{"BIRIM", "ADET"},
                    {"2BIRIM", "KOLI"},
                    {"2BIRIMMIKTAR", 12.0},
                    {"DEVREDEN", 1000.0},
                    {"ALISFIYAT", 4.0}});
        insertCard("K2", "LİMON", {{"BIRIM", "KG"}});
        // Account 100 starts with a stored debit of 500 and account 200 with none. The 500 makes
        // it visible whether a command left the stored debit alone, moved it or cleared it.
        insertAccount(100, "ALICI A", {{"DOVIZCINSI", "TL"}, {"BORC", 500.0}});
        insertAccount(200, "ALICI B", {{"DOVIZCINSI", "TL"}});
    }

    // The moment handed to the commands is fixed, so nothing they take from it changes with the
    // day of the run. The callback captures the fixture itself, so the returned services must not
    // be used after the fixture is gone; the tests build them anew for each command.
    CommandServices services() {
        return {prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)),
                [this](const QString& className) { return slipWindows && !className.isEmpty(); }};
    }

    // Opens a new invoice in the order a window does: slipNew first, which under the default
    // profile reserves a header row in stkfis, then the account. Nothing is saved yet, so a test
    // that counts stkfis rows before a save finds the reserved one there.
    std::unique_ptr<DocumentEditor> newInvoice(double account = 100,
                                               const QString& role = QStringLiteral("A")) {
        auto editor = std::make_unique<DocumentEditor>(testDatabase(), profile, loginAs(role));
        editor->slipNew();
        editor->accountEnter(account);
        return editor;
    }

    // Loads the stored invoice into a second editor, found by the number and account in the given
    // editor's header. The number is read after the save, which may have moved it. The account
    // must be the stored one: once another editor has moved the invoice to a different account,
    // this header is out of date and the invoice has to be opened by hand.
    std::unique_ptr<DocumentEditor> reopen(const DocumentEditor& saved,
                                           const QString& role = QStringLiteral("A")) {
        auto editor = std::make_unique<DocumentEditor>(testDatabase(), profile, loginAs(role));
        // EXPECT and not ASSERT, since gtest's fatal assertions return without a value and so
        // cannot stand in a function that returns one. A failed load is reported, and the test
        // goes on with the editor as it is.
        EXPECT_TRUE(editor->openExisting(saved.header().num("FISNO"), saved.header().num("FIRKOD")));
        return editor;
    }
};

// A goods line with its figures as the line calculation leaves them (no VAT, to keep the sums plain).
void setFigures(DocRow& line, double quantity, double amount, double net, double currencyPrice = 0) {
    // The discount is the gap between amount and net: 1000 and 900 give a TOPLAMISKONTOTUTARI of
    // 100. With VAT at 0 the line total equals the net. The price is amount / quantity, so the
    // refusal case with quantity 0 puts an infinite price on its line, which that save turns away.
    line.set("MIKTAR", quantity);
    line.set("FIYATI", amount / quantity);
    line.set("TUTAR", amount);
    line.set("TOPLAMISKONTOTUTARI", amount - net);
    line.set("KDVSIZISKDUSTUTAR", net);
    line.set("KDV", 0.0);
    line.set("KDVTUT", 0.0);
    line.set("TOPLAMSATIRTUTARI", net);
    line.set("DOVIZFIYATI", currencyPrice);
}

// Returns the line's index, through which callers reach the row again to set further fields. The
// typed name "YAZILAN AD" differs from every card's name on purpose of the checks: a stored line
// must show the card's name, while a refusal message quotes the typed one.
int addLine(DocumentEditor& editor, const QString& code, const QString& unit, double quantity, double amount,
            double net, double currencyPrice = 0) {
    const int row = editor.appendLine();
    DocRow& line = editor.lines()[std::size_t(row)];
    line.set("MALKODU", code);
    line.set("MALADI", QStringLiteral("YAZILAN AD"));
    line.set("BIRIMI", unit);
    setFigures(line, quantity, amount, net, currencyPrice);
    editor.mirrorLineSync(row);
    return row;
}

CommandResult save(SlipFixture& f, DocumentEditor& editor) {
    return slipSave(editor, f.services());
}

// The table name is put into the SQL text because an identifier cannot be a bound parameter; the
// callers pass literals. The count covers the whole table, whatever the company, so it relies on
// the fixture having emptied that table first.
int rows(const char* table) {
    return int(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))));
}

}  // namespace

// Follows one line through save, unchanged save, changed save and delete, with the card read after
// each. 10 KOLI of 12 make 120 ADET, and the currency price of 5 applies to the small unit: 120 x
// 5 = 600.
TEST(SlipSave, koliLineMovesTheCardByWhatChanged) {
    SlipFixture f;
    const CardTotals start = cardTotals("K1");
    auto editor = f.newInvoice();
    addLine(*editor, "K1", "KOLI", 10, 1200, 1200, 5);
    ASSERT_TRUE(save(f, *editor).done());
    CardTotals now = cardTotals("K1");
    EXPECT_DOUBLE_EQ(now.quantity - start.quantity, 120);
    EXPECT_DOUBLE_EQ(now.value - start.value, 1200);
    EXPECT_DOUBLE_EQ(now.currency - start.currency, 600);
    EXPECT_DOUBLE_EQ(now.balance, 1000 - 120);
    const auto stored =
        testDatabase().rows(QStringLiteral("SELECT * FROM stkdet WHERE SIRKOD = ?"), {company()});
    ASSERT_EQ(stored.size(), 1u);
    // The TEMP columns record what the line has booked on its card: 10 units of 12 at 1200. The
    // next save moves the card by the difference from these figures, so a save that left them
    // unset would make the following one book the whole line again.
    EXPECT_DOUBLE_EQ(stored[0].value("MIKTARTEMP").toDouble(), 10);
    EXPECT_DOUBLE_EQ(stored[0].value("BIRIMMIKTARTEMP").toDouble(), 12);
    EXPECT_DOUBLE_EQ(stored[0].value("TLTEMP").toDouble(), 1200);
    EXPECT_EQ(stored[0].value("MALADI").toString(), QStringLiteral("PORTAKAL"));  // the card's name

    // Saved again unchanged: nothing moves.
    auto again = f.reopen(*editor);
    ASSERT_TRUE(save(f, *again).done());
    now = cardTotals("K1");
    EXPECT_DOUBLE_EQ(now.quantity - start.quantity, 120);
    EXPECT_DOUBLE_EQ(now.value - start.value, 1200);

    // 8 KOLI, net 960.
    auto changed = f.reopen(*editor);
    // The line now stands for 8 x 12 = 96 ADET, so the save has to take 24 ADET, 240 of value and
    // 120 of currency value back off the card. Booking the new figures on top would give 216 ADET
    // instead.
    setFigures(changed->lines()[0], 8, 960, 960, 5);
    ASSERT_TRUE(save(f, *changed).done());
    now = cardTotals("K1");
    EXPECT_DOUBLE_EQ(now.quantity - start.quantity, 96);
    EXPECT_DOUBLE_EQ(now.value - start.value, 960);
    EXPECT_DOUBLE_EQ(now.currency - start.currency, 480);

    // The delete brings every total back.
    auto doomed = f.reopen(*editor);
    f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*doomed, f.services()).done());
    now = cardTotals("K1");
    EXPECT_DOUBLE_EQ(now.quantity, start.quantity);
    EXPECT_DOUBLE_EQ(now.value, start.value);
    EXPECT_DOUBLE_EQ(now.currency, start.currency);
    EXPECT_DOUBLE_EQ(now.balance, 1000);
}

// A header the save inserts is written once, with the figures of the lines as stored also where the lines'
// sum has more than two decimals; a header reserved when the window opened is written by the save. The cards
// are moved with no locking read before the update.
TEST(SlipSave, aHeaderInsertedByTheSaveIsWrittenOnceWithTheFiguresOfTheStoredLines) {
    // One way a header reaches the database, with the figures expected of it. headerUpdates counts
    // the UPDATE statements on stkfis during the save: none when the save inserts the header
    // itself, one when it fills in the row reserved by slipNew.
    struct Case {
        const char* name;
        HeaderReservation reservation;
        double amount;  // each of the three lines' net amount
        int headerUpdates;
        double total;       // the header's total and the ledger row's: the lines' sum at 2 decimals
        double linesTotal;  // the lines' sum, as stored
    };
    // The middle case separates the two roundings. Three lines of 0.335 add up to 1.005; the
    // header and the ledger must show 1.01, while the lines and the card keep 1.005. A double
    // holding 1.005 lies just below the half, so rounding it without allowance would give 1.00.
    const Case cases[] = {
        {"inserted, figures as typed", HeaderReservation::Never, 100, 0, 300, 300},
        // 3 x 0,335 = 1,005: the lines keep their amounts, the header and the ledger take 1,01.
        {"inserted, half a kuruş on every line", HeaderReservation::Never, 0.335, 0, 1.01, 1.005},
        {"reserved", salesInvoiceProfile().reservation, 100, 1, 300, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlipFixture f;
        // Must be set before newInvoice, as slipNew is the step that does or does not reserve the
        // header.
        f.profile.reservation = c.reservation;
        const CardTotals start = cardTotals("K1");
        auto editor = f.newInvoice();
        for (int i = 0; i < 3; ++i) addLine(*editor, "K1", "ADET", 1, c.amount, c.amount);
        QStringList ran;
        // The hook is in place for the save alone. It is taken off before the first ASSERT,
        // because a failing ASSERT leaves the function at once and the hook would stay on the
        // shared connection with a reference to a list that no longer exists. Taking it off also
        // keeps the readings below out of the list.
        testDatabase().setStatementHook([&ran](const QString& sql, const QVariantList&) { ran << sql; });
        const CommandResult result = save(f, *editor);
        testDatabase().setStatementHook({});
        ASSERT_TRUE(result.done());
        // The pattern is anchored at the start, so only statements that are themselves header
        // updates count. The second filter looks for a locking read of stok anywhere in the
        // statement and prints everything that ran if it finds one.
        EXPECT_EQ(ran.filter(QRegularExpression(QStringLiteral("^UPDATE `stkfis`"))).size(), c.headerUpdates);
        EXPECT_TRUE(ran.filter(QRegularExpression(QStringLiteral("FROM `stok`.*FOR UPDATE"))).isEmpty())
            << ran.join(u'\n').toStdString();
        EXPECT_EQ(rows("stkfis"), 1);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT GENTUT FROM stkfis")), c.total);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SUM(TOPLAMSATIRTUTARI) FROM stkdet")), c.linesTotal);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT FIRKODTEMP FROM stkfis")), 100);
        EXPECT_DOUBLE_EQ(cardTotals("K1").quantity - start.quantity, 3);
        // The card takes the unrounded sum of the lines, unlike the header total and the ledger
        // debit checked beside it. In the 0.335 case that is 1.005 here against 1.01 there.
        EXPECT_DOUBLE_EQ(cardTotals("K1").value - start.value, c.linesTotal);
        EXPECT_DOUBLE_EQ(cardTotals("K1").balance, 1000 - 3);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SUM(BORC) FROM carihareket")), c.total);
    }
}

// The card's value follows the net, not the amount before discount: 900 of 1000, then 990 of 1100.
// The second save therefore moves it by 90 and the quantity by 1, and the delete returns both to
// 0.
TEST(SlipSave, discountedLineMovesItsNetAmount) {
    SlipFixture f;
    auto editor = f.newInvoice();
    addLine(*editor, "K2", "KG", 10, 1000, 900);
    ASSERT_TRUE(save(f, *editor).done());
    EXPECT_DOUBLE_EQ(cardTotals("K2").value, 900);
    auto changed = f.reopen(*editor);
    setFigures(changed->lines()[0], 11, 1100, 990);
    ASSERT_TRUE(save(f, *changed).done());
    EXPECT_DOUBLE_EQ(cardTotals("K2").value, 990);
    EXPECT_DOUBLE_EQ(cardTotals("K2").quantity, 11);
    auto doomed = f.reopen(*editor);
    f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*doomed, f.services()).done());
    EXPECT_DOUBLE_EQ(cardTotals("K2").value, 0);
    EXPECT_DOUBLE_EQ(cardTotals("K2").quantity, 0);
}

// A line that came from a dispatch note finds its goods already booked on the card. The test
// follows the card and the note through the invoice's save, a changed save and the delete, which
// must undo the invoice's share and leave the note's.
TEST(SlipSave, dispatchNoteLineMovesOnlyWhatChangedAndIsReopenedOnDelete) {
    SlipFixture f;
    auto& db = testDatabase();
    const QDate noteDate(2026, 3, 1);
    db.exec(
        QStringLiteral("INSERT INTO irsstkfis (SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, FIRKOD, FATNO, Kalan) "
                       "VALUES (?, 222, 7, 55, ?, 100, 0, 0)"),
        {company(), noteDate});
    db.exec(QStringLiteral(
                "INSERT INTO irsstkdet (SIRKOD, FISTUR, FISNO, SIRA, IRSNO, IRSTAR, FIRKOD, MALKODU, FATNO) "
                "VALUES (?, 222, 7, 1, 55, ?, 100, 'K2', 0)"),
            {company(), noteDate});
    // The note booked its 10 KG itself.
    db.exec(QStringLiteral("UPDATE stok SET CIKMIK = 10, CIKISLARINTUTARI = 100 WHERE KODU = 'K2'"));

    auto editor = f.newInvoice();
    const int row = addLine(*editor, "K2", "KG", 10, 100, 100);
    // These TEMP values tell the save that 10 KG of K2 worth 100 are on the card already. The line
    // is also 10 KG at 100, so the difference is nothing and the card stays at 10. Without them
    // the save would book the line in full and the card would read 20 and 200.
    DocRow& line = editor->lines()[std::size_t(row)];
    line.set("IRSNO", 55.0);
    line.set("IRSTAR", noteDate);
    line.set("MALKODUTEMP", QStringLiteral("K2"));
    line.set("MIKTARTEMP", 10.0);
    line.set("BIRIMMIKTARTEMP", 1.0);
    line.set("TLTEMP", 100.0);
    // The save writes this invoice number into the note's header and line, which marks them as
    // invoiced, and quotes it in the note's description.
    editor->header().set("FATNO", 1234.0);
    ASSERT_TRUE(save(f, *editor).done());
    EXPECT_DOUBLE_EQ(cardTotals("K2").quantity, 10);
    EXPECT_DOUBLE_EQ(cardTotals("K2").value, 100);
    // A note taken over by an invoice carries its FATNO, a Kalan of 1 and a description naming the
    // invoice. The same FATNO must reach the note's line, which is kept in a separate table.
    const auto note = db.rows(QStringLiteral("SELECT FATNO, Kalan, ACIKLAMA, FISTAR FROM irsstkfis"));
    EXPECT_DOUBLE_EQ(note[0].value("FATNO").toDouble(), 1234);
    EXPECT_DOUBLE_EQ(note[0].value("Kalan").toDouble(), 1);
    EXPECT_EQ(note[0].value("ACIKLAMA").toString(),
              QStringLiteral("10.03.2026 Tarihli 1234 Nolu Fatura ile  Faturalaştırılmıştır."));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT FATNO FROM irsstkdet")), 1234);

    auto changed = f.reopen(*editor);
    // 12 KG against the 10 booked: only the 2 KG and 20 of value on top move the card.
    setFigures(changed->lines()[0], 12, 120, 120);
    ASSERT_TRUE(save(f, *changed).done());
    EXPECT_DOUBLE_EQ(cardTotals("K2").quantity, 12);
    EXPECT_DOUBLE_EQ(cardTotals("K2").value, 120);

    auto doomed = f.reopen(*editor);
    f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*doomed, f.services()).done());
    EXPECT_DOUBLE_EQ(cardTotals("K2").quantity, 10);  // the note's own 10 stay
    EXPECT_DOUBLE_EQ(cardTotals("K2").value, 100);
    const auto reopened = db.rows(QStringLiteral("SELECT FATNO, Kalan, FISTAR FROM irsstkfis"));
    // The note stands as it was seeded: FATNO and Kalan at 0 and FISTAR at NULL. FISTAR is checked
    // on the row itself, because a number read through scalar would not tell NULL from 0.
    EXPECT_DOUBLE_EQ(reopened[0].value("FATNO").toDouble(), 0);
    EXPECT_DOUBLE_EQ(reopened[0].value("Kalan").toDouble(), 0);
    EXPECT_TRUE(reopened[0].value("FISTAR").isNull());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT FATNO FROM irsstkdet")), 0);
}

// The card's stored debit is not what the account owes: a sales invoice posts its ledger row only.
TEST(SlipSave, riskIsCountedFromTheLedger) {
    // The question comes when ledger debt plus the invoice reaches the limit: 900 + 100 = 1000
    // asks, 999.99 does not, and a limit of 0 means no check. The last two cases set the sources
    // against each other. 9880 + 500 passes 10000 although the card's 3600 would not; with nothing
    // in the ledger, 100 stays under 1000 although the card says 5000.
    const struct {
        double limit;
        double amount;
        bool asked;
        double owed = 900;  // the account's ledger rows
        double onCard = 0;  // the card's stored BORC
    } cases[] = {{1000, 100, true},
                 {1000, 99.99, false},
                 {0, 5000, false},
                 {10000, 500, true, 9880, 3600},
                 {1000, 100, false, 0, 5000}};
    for (const auto& c : cases) {
        SlipFixture f;
        testDatabase().exec(QStringLiteral("UPDATE firma SET RISKLIMITI = ?, BORC = ? WHERE FIRKOD = 100"),
                            {c.limit, c.onCard});
        testDatabase().exec(
            QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, FISNO, ISLEMTURU, BORC, ALACAK) "
                           "VALUES (?, 100, 900, '23', ?, 0)"),
            {company(), c.owed});
        auto editor = f.newInvoice();
        addLine(*editor, "K2", "KG", 1, c.amount, c.amount);
        // An answer is scripted only where the question is due, and the answer No turns the save
        // into a refusal. expectAllAnswered at the end of the round catches a scripted question
        // that was never put.
        if (c.asked)
            f.prompter.expectQuestion("Risk Limitini Aşıyor", Answer::No);
        const CommandResult result = save(f, *editor);
        EXPECT_EQ(result.outcome, c.asked ? CommandResult::Outcome::Refused : CommandResult::Outcome::Done)
            << c.limit << " " << c.amount;
        if (c.asked) {
            EXPECT_EQ(rows("stkdet"), 0);
            EXPECT_EQ(editor->lines().size(), 1u);  // everything typed is still there
            // FIRKODTEMP holds the account a header was saved for. It must still be 0 after the
            // refusal, or the window would take its invoice for a saved one.
            EXPECT_DOUBLE_EQ(editor->header().num("FIRKODTEMP"), 0);
        }
        f.prompter.expectAllAnswered();
    }

    // A saved invoice of 100 counts once: re-saving it projects 1000, not 1100.
    SlipFixture f;
    // The limit of 1050 lies between the right and the wrong projection. 900 from the ledger plus
    // this invoice is 1000 and passes; counting the stored ledger row and the window's total
    // together would give 1100 and ask.
    testDatabase().exec(QStringLiteral("UPDATE firma SET RISKLIMITI = 1050 WHERE FIRKOD = 100"));
    testDatabase().exec(
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, FISNO, ISLEMTURU, BORC, ALACAK) "
                       "VALUES (?, 100, 900, '23', 900, 0)"),
        {company()});
    auto editor = f.newInvoice();
    addLine(*editor, "K2", "KG", 1, 100, 100);
    ASSERT_TRUE(save(f, *editor).done());
    auto again = f.reopen(*editor);
    EXPECT_TRUE(save(f, *again).done());
    EXPECT_TRUE(f.prompter.questions().isEmpty());
}

// Each case breaks one rule: a unit K1 does not have, a code without a card, a quantity of 0, an
// account that does not exist. The reserved header row exists throughout, so the tables checked
// for emptiness are those of the lines, the ledger and the log.
TEST(SlipSave, checksRefuseBeforeAnythingIsWritten) {
    const struct {
        const char* code;
        const char* unit;
        double quantity;
        double account;
        const char* message;
    } cases[] = {
        {"K1", "PALET", 1, 100, "YAZILAN AD  Birimi Stok Kartında Tanımlı Değil"},
        {"YOK", "KG", 1, 100, "YAZILAN ADStok Kartı Bulunamadı"},
        {"K2", "KG", 0, 100, "YAZILAN AD  Miktar Girmediniz "},
        {"K2", "KG", 1, 300, "Cari Kaydı Bulunamadı"},
    };
    for (const auto& c : cases) {
        SlipFixture f;
        auto editor = f.newInvoice();
        // Written straight into the header, past accountEnter, so that account 300, which is not
        // on file, reaches the save and is refused by the save's own check.
        editor->header().set("FIRKOD", c.account);
        addLine(*editor, QString::fromUtf8(c.code), QString::fromUtf8(c.unit), c.quantity, 10, 10);
        // A copy taken just before the save. Comparing it afterwards shows that a refusal also
        // leaves the window's header alone, so the user can correct the entry and save again.
        const DocRow headerBefore = editor->header();
        const CommandResult result = save(f, *editor);
        EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused) << c.message;
        EXPECT_EQ(result.message, QString::fromUtf8(c.message));
        EXPECT_EQ(rows("stkdet"), 0);
        EXPECT_EQ(rows("carihareket"), 0);
        EXPECT_EQ(rows("log"), 0);
        EXPECT_DOUBLE_EQ(cardTotals("K2").quantity, 0);
        EXPECT_TRUE(editor->header() == headerBefore);
    }
}

// The lines take their names, barcodes and costs from their cards as stored, goods and service lines alike,
// however many cards a document names (more than one statement's share of codes too), and a card missing in
// the first share, read with the account, or in the last is refused on its own line.
TEST(SlipSave, theLinesTakeTheirCardsAsStoredWhateverTheirNumber) {
    // 501 goods cards are more than one statement reads at a time. The missing card is placed once
    // in the first share (7) and once as the last code of all (501), and the small document
    // repeats the case with a missing card at 2 lines.
    const struct {
        int goodsCards;
        int missing;  // the card of this number is not on file (0: none)
    } cases[] = {{2, 0}, {501, 0}, {501, 501}, {501, 7}, {2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.goodsCards);
        SCOPED_TRACE(c.missing);
        SlipFixture f;
        // Removes the fixture's own K1 and K2, so that the cards on file are exactly the generated
        // ones.
        zitra::testing::clearTables({"stok"});
        // seq_1_to_N is a table of MariaDB's sequence engine that yields the numbers 1 to N. N is
        // part of the table's name and so cannot be bound. Card n gets a name, barcode and cost
        // derived from n: C7 is KART 7 with barcode 8690007 and cost 1.75. With 0 as the excluded
        // number no card is left out.
        testDatabase().exec(
            QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, BARKODU, ALISFIYAT, BIRIM, SIRA) SELECT ?, "
                           "CONCAT('C', seq), CONCAT('KART ', seq), 8690000 + seq, seq / 4, 'KG', seq FROM "
                           "seq_1_to_%1 WHERE seq <> ?")
                .arg(c.goodsCards),
            {company(), c.missing});
        testDatabase().exec(QStringLiteral("INSERT INTO hizmetkarti (SIRKOD, KODU, ADI, BARKODU, ALISFIYAT, "
                                           "BIRIM) VALUES (?, 'H1', 'NAKLİYE', 777, 2.5, 'ADET')"),
                            {company()});
        auto editor = f.newInvoice();
        // The service line goes in first and takes index 0, so goods card n stands on line n. The
        // checks below depend on this: result.line can be compared with the missing card's number,
        // and stored[n] with card n.
        const int service = addLine(*editor, "H1", "ADET", 1, 30, 30);
        // addLine has already mirrored the line, before it was a service, so the mirror is brought
        // up to date after the kind is set. The kind decides where the save looks for the card: H1
        // is in hizmetkarti and not in stok.
        editor->lines()[std::size_t(service)].set("TIP", QStringLiteral("Hizmet"));
        editor->mirrorLineSync(service);
        for (int n = 1; n <= c.goodsCards; ++n)
            addLine(*editor, QStringLiteral("C%1").arg(n), "KG", 1, 10, 10);
        const CommandResult result = save(f, *editor);
        // The refusal names the line by its index and leaves no line stored, even when the card
        // that is not on file comes last and the 500 before it were found.
        if (c.missing != 0) {
            EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
            EXPECT_EQ(result.message, QStringLiteral("YAZILAN ADStok Kartı Bulunamadı"));
            EXPECT_EQ(result.line, c.missing);
            EXPECT_EQ(rows("stkdet"), 0);
            continue;
        }
        ASSERT_TRUE(result.done()) << result.message.toStdString();
        const auto stored = testDatabase().rows(
            QStringLiteral("SELECT MALKODU, MALADI, BARKODU, ALISFIYATI FROM stkdet ORDER BY SIRA"));
        ASSERT_EQ(int(stored.size()), c.goodsCards + 1);
        EXPECT_EQ(stored[0].value("MALADI").toString(), QStringLiteral("NAKLİYE"));
        EXPECT_DOUBLE_EQ(stored[0].value("BARKODU").toDouble(), 777);
        EXPECT_DOUBLE_EQ(stored[0].value("ALISFIYATI").toDouble(), 2.5);
        for (int n = 1; n <= c.goodsCards; ++n) {
            const QVariantMap& line = stored[std::size_t(n)];
            EXPECT_EQ(line.value("MALKODU").toString(), QStringLiteral("C%1").arg(n));
            EXPECT_EQ(line.value("MALADI").toString(), QStringLiteral("KART %1").arg(n));
            EXPECT_DOUBLE_EQ(line.value("BARKODU").toDouble(), 8690000 + n);
            EXPECT_DOUBLE_EQ(line.value("ALISFIYATI").toDouble(), n / 4.0);
        }
        EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT FIRMAADI FROM stkfis")).toString(),
                  QStringLiteral("ALICI A"));
    }
}

// A cost or name changed on a card while the risk question is open is what the lines take: the cards are
// read once the user has answered.
TEST(SlipSave, theCardsAreTakenAsTheyStandWhenTheRiskQuestionIsAnswered) {
    // Changes the card at the moment the question is on screen and then answers as scripted. A
    // save that had read its cards before asking would store the old name LİMON and the old cost.
    struct ChangingPrompter : ScriptedPrompter {
        zitra::session::Answer ask(const QString& text, zitra::session::Answers buttons,
                                   zitra::session::Answer defaultAnswer, const QString& title) override {
            testDatabase().exec(
                QStringLiteral("UPDATE stok SET ADI = 'YENİ AD', ALISFIYAT = 6 WHERE KODU = 'K2'"));
            return ScriptedPrompter::ask(text, buttons, defaultAnswer, title);
        }
    };
    SlipFixture f;
    ChangingPrompter prompter;
    // A limit of 100 against an invoice of 500 makes the risk question certain. Without it ask()
    // would not run, the card would stay unchanged and the test would show nothing.
    testDatabase().exec(QStringLiteral("UPDATE firma SET RISKLIMITI = 100, BORC = 0 WHERE FIRKOD = 100"));
    auto editor = f.newInvoice();
    addLine(*editor, "K2", "KG", 1, 500, 500);
    prompter.expectQuestion("Risk Limitini Aşıyor", Answer::Yes);
    // The services are put together by hand because f.services() would hand over the fixture's own
    // prompter. The callback for slip windows stays empty, as this invoice has no settling
    // payment.
    ASSERT_TRUE(slipSave(*editor, {prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)), {}}).done());
    prompter.expectAllAnswered();
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT MALADI FROM stkdet")).toString(),
              QStringLiteral("YENİ AD"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALISFIYATI FROM stkdet")), 6);
}

// What a new invoice's save costs in round trips, its transaction's start and commit included, whatever its
// number of lines: the account's standing and the lines' cards are read in one statement, and the header the
// window reserved is claimed by its write.
TEST(SlipSave, aNewInvoicesSaveSendsAsManyStatementsWhateverItsLines) {
    // Counts the statements of a new invoice's save for a given number of lines. The lines
    // alternate between K1 in KOLI and K2 in KG with rising quantities, so the document names two
    // cards however long it is, and no two lines ask for the same movement.
    SlipFixture f;
    const auto roundTrips = [&f](int lines) {
        return saveRoundTrips(
            lines, false, [&f] { return f.newInvoice(); },
            [](DocumentEditor& editor, int i) {
                addLine(editor, i % 2 == 0 ? "K1" : "K2", i % 2 == 0 ? "KOLI" : "KG", 1 + i, 10, 10);
            },
            [&f](const DocumentEditor& saved) { return f.reopen(saved); },
            [&f](DocumentEditor& editor) { return save(f, editor); });
    };
    // This run's count is thrown away, so whatever the process does only the first time stays out
    // of the two counts compared. A statement sent once per line would show as 10 for two lines
    // but more for ten.
    roundTrips(2);
    EXPECT_EQ(roundTrips(2), 10);
    EXPECT_EQ(roundTrips(10), 10);
}

// The header and its ledger row take the account's name, address, tax office and number, city, route, type,
// groups and representative as the card stands when the save runs, not as the window read it.
TEST(SlipSave, theHeaderAndItsLedgerRowTakeTheAccountAsItStandsAtTheSave) {
    SlipFixture f;
    auto editor = f.newInvoice();
    addLine(*editor, "K2", "KG", 1, 10, 10);
    // The card changes after accountEnter has read it, so the window's header holds the old values
    // here. Those it takes from the account must be replaced by the save, not stored as they are
    // in the window.
    testDatabase().exec(QStringLiteral(
        "UPDATE firma SET FIRMAADI = 'ALICI YENİ', ADRES1 = 'LİMAN CAD. 5', VDAIRE = 'AKDENİZ', VNO = "
        "'1234567890', SEHIR = 'MERSİN', SATICIDOLASIMPLANI = 'ROTA 3', HESAPTURU = 2, MERKEZHESAP = 7, "
        "FGRUP = 11, FIRMAALTGRUP = 12, FIRMAALTGRUP1 = 13, FIRMAALTGRUP2 = 14, SATICIKODU = 9 WHERE FIRKOD "
        "= "
        "100"));
    ASSERT_TRUE(save(f, *editor).done());
    const auto header = testDatabase().rows(QStringLiteral("SELECT * FROM stkfis"));
    ASSERT_EQ(header.size(), 1u);
    const std::pair<const char*, QVariant> expectedHeader[] = {
        {"FIRMAADI", QStringLiteral("ALICI YENİ")},
        {"FIRMAADRESI", QStringLiteral("LİMAN CAD. 5")},
        {"VERGIDAIRESI", QStringLiteral("AKDENİZ")},
        {"VERGINUMARASI", QStringLiteral("1234567890")},
        {"SEHIR", QStringLiteral("MERSİN")},
        {"SATICIDOLASIMPLANI", QStringLiteral("ROTA 3")},
        {"HESAPTURU", 2.0},
        {"MERKEZHESAP", 7.0},
        {"FIRMAGRUPKODU", 11.0},
        {"FIRMAALTGRUPKODU", 12.0},
        {"FIRMAALTGRUPKODU1", 13.0},
        {"FIRMAALTGRUPKODU2", 14.0}};
    // Both sides are compared as text, so one loop serves names and figures alike; a double of 2.0
    // reads as "2".
    for (const auto& [column, value] : expectedHeader)
        EXPECT_EQ(header[0].value(QString::fromLatin1(column)).toString(), value.toString()) << column;
    // The ledger row has column names of its own for some of the same values: the group stored as
    // FIRMAGRUPKODU in the header is FIRMAGRUP here, and FIRMAALTGRUPKODU is FIRMAALTGRUP. A new
    // account value has to be matched in both lists.
    const auto ledger = testDatabase().rows(QStringLiteral("SELECT * FROM carihareket"));
    ASSERT_EQ(ledger.size(), 1u);
    const std::pair<const char*, double> expectedLedger[] = {
        {"SATICIKODU", 9},    {"HESAPTURU", 2},          {"MERKEZHESAP", 7},       {"FIRMAGRUP", 11},
        {"FIRMAALTGRUP", 12}, {"FIRMAALTGRUPKODU1", 13}, {"FIRMAALTGRUPKODU2", 14}};
    for (const auto& [column, value] : expectedLedger)
        EXPECT_DOUBLE_EQ(ledger[0].value(QString::fromLatin1(column)).toDouble(), value) << column;
    EXPECT_EQ(ledger[0].value("FIRMAADI").toString(), QStringLiteral("ALICI YENİ"));
}

// The ledger debit must equal the header's rounded total, 10.01 for a line of 10.005, or the
// account and the invoice would differ by a kuruş fraction. The second half moves the invoice to
// another account and looks at the same ledger row.
TEST(SlipSave, ledgerRowFollowsTheAccountAndCarriesTheStoredTotal) {
    SlipFixture f;
    auto editor = f.newInvoice(100);
    addLine(*editor, "K2", "KG", 1, 10.005, 10.005);
    ASSERT_TRUE(save(f, *editor).done());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT GENTUT FROM stkfis")), 10.01);
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT BORC FROM carihareket WHERE FIRKOD = 100 AND ISLEMTURU = '20'")),
        10.01);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT BORC FROM firma WHERE FIRKOD = 100")), 500);  // untouched

    // Marks the ledger row as approved from outside. When the invoice moves to account 200 the
    // approval must fall back to 0, and the row must move along: one row in the ledger, now on
    // 200, and none left on 100.
    testDatabase().exec(QStringLiteral("UPDATE carihareket SET ONAY = 1"));
    auto moved = f.reopen(*editor);
    moved->accountEnter(200);
    ASSERT_TRUE(save(f, *moved).done());
    EXPECT_EQ(rows("carihareket"), 1);
    const auto ledger = testDatabase().rows(QStringLiteral("SELECT * FROM carihareket"));
    EXPECT_DOUBLE_EQ(ledger[0].value("FIRKOD").toDouble(), 200);
    EXPECT_DOUBLE_EQ(ledger[0].value("ONAY").toDouble(), 0);
    EXPECT_EQ(ledger[0].value("KKULLANICI").toString(), QStringLiteral("Yönetici"));
    EXPECT_EQ(ledger[0].value("BNO").toString(), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT FIRKODTEMP FROM stkfis")), 200);
    // The invoice's lines keep no account snapshot of their own.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE FIRKODTEMP IS NOT NULL")), 0);
}

// The save does not open the payment slip itself; it returns a request for its caller, present
// only when the save is done. If no window exists for the payment type, the invoice must not be
// stored at all, as its payment could then not be entered.
TEST(SlipSave, settlingPaymentOpensItsSlipOnlyAfterTheCommitAndOnce) {
    SlipFixture f;
    auto editor = f.newInvoice();
    editor->header().set("ODMTURU", QStringLiteral("NAKİT TAHSİLAT"));
    editor->header().set("FATNO", 1234.0);
    addLine(*editor, "K2", "KG", 1, 10.005, 10.005);
    CommandResult result = save(f, *editor);
    EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(result.message,
              QStringLiteral("NAKİT TAHSİLAT Ödeme Türü İçin Fiş Ekranı Bulunmuyor. Fatura Kaydedilmedi."));
    EXPECT_EQ(rows("stkdet"), 0);

    // The same editor is saved again, which works because the refusal changed nothing in it. Now
    // the callback finds a window and the save returns the request, with the rounded total of
    // 10.01, the account and the invoice number in the description.
    f.slipWindows = true;
    result = save(f, *editor);
    ASSERT_TRUE(result.done());
    ASSERT_TRUE(result.payment.has_value());
    EXPECT_EQ(result.payment->className, QStringLiteral("TTahsilatGirisi"));
    EXPECT_DOUBLE_EQ(result.payment->request.slip.FISTUR, 22);
    EXPECT_FALSE(result.payment->request.slip.OpenExisting);
    EXPECT_EQ(result.payment->request.ACIKLAMA, QStringLiteral("Fiş No1234"));
    EXPECT_DOUBLE_EQ(result.payment->request.TUTAR, 10.01);
    EXPECT_DOUBLE_EQ(result.payment->request.DOVIZTUTAR, 10.01);
    EXPECT_DOUBLE_EQ(result.payment->request.FIRKOD, 100);

    // A later save of the stored invoice returns no request, or the same payment would be entered
    // twice.
    auto again = f.reopen(*editor);
    result = save(f, *again);
    ASSERT_TRUE(result.done());
    EXPECT_FALSE(result.payment.has_value());
}

TEST(SlipSave, queuedLineDeletionLandsOnlyWithTheSave) {
    SlipFixture f;
    auto editor = f.newInvoice();
    addLine(*editor, "K1", "KOLI", 1, 100, 100);
    addLine(*editor, "K2", "KG", 5, 50, 50);
    ASSERT_TRUE(save(f, *editor).done());

    // Queued, then the window closed without saving: nothing changes.
    {
        // This editor drops the stored K2 line from its own list and only queues the deletion.
        // Closing it must forget the queue: both lines, the 5 KG on the card and the empty trace
        // table stay as they were.
        auto open = f.reopen(*editor);
        f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
        ASSERT_TRUE(lineDelete(*open, 1, f.services()).done());
        EXPECT_EQ(open->lines().size(), 1u);
        open->close();
    }
    EXPECT_EQ(rows("stkdet"), 2);
    EXPECT_DOUBLE_EQ(cardTotals("K2").quantity, 5);
    EXPECT_EQ(rows("silinenurunler"), 0);

    auto open = f.reopen(*editor);
    f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
    ASSERT_TRUE(lineDelete(*open, 1, f.services()).done());
    // The queued deletion takes effect inside this save: the line goes, its 5 KG and 50 come off
    // K2, and one trace row is written. K1 keeps its 12 ADET, since its line did not change.
    ASSERT_TRUE(save(f, *open).done());
    EXPECT_EQ(rows("stkdet"), 1);
    EXPECT_DOUBLE_EQ(cardTotals("K2").quantity, 0);
    EXPECT_DOUBLE_EQ(cardTotals("K2").value, 0);
    EXPECT_DOUBLE_EQ(cardTotals("K1").quantity, 12);
    EXPECT_EQ(rows("silinenurunler"), 1);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT ISLEM FROM silinenurunler")).toString(),
              QStringLiteral("SATIŞ FATURASI "));
}

TEST(SlipSave, aReservedNumberTakenMeanwhileMovesToTheNextFree) {
    SlipFixture f;
    auto editor = f.newInvoice();
    addLine(*editor, "K2", "KG", 1, 10, 10);
    // Taken before the save, because the save may change the number in this very header.
    const double reserved = editor->header().num("FISNO");
    // The connection's lock went (as with a reconnect) and another program saved its own invoice there.
    testDatabase().scalar(QStringLiteral("SELECT RELEASE_LOCK(?)"),
                          {zitra::db::HeldRows::lockName(testDatabase().databaseName(),
                                                         QStringLiteral("stkfis"), keyOf(editor->header()))});
    // A non-zero FIRKODTEMP makes the reserved row look like an invoice somebody saved. The save
    // must leave it alone, total of 77 included, and store its own invoice under the next number
    // with its line beside it.
    testDatabase().exec(
        QStringLiteral("UPDATE stkfis SET FIRKOD = 200, FIRKODTEMP = 200, GENTUT = 77 WHERE FISNO = ?"),
        {reserved});
    ASSERT_TRUE(save(f, *editor).done());
    EXPECT_DOUBLE_EQ(editor->header().num("FISNO"), reserved + 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT GENTUT FROM stkfis WHERE FISNO = ?"), {reserved}), 77);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE FISNO = ?"), {reserved + 1}),
                     1);

    // The reserved row gone altogether: the save writes it under its own number.
    auto second = f.newInvoice();
    addLine(*second, "K2", "KG", 1, 10, 10);
    const double own = second->header().num("FISNO");
    // Here the reserved row is gone, not taken. Nobody else uses the number, so the save inserts
    // the header again under it and does not move on.
    testDatabase().exec(QStringLiteral("DELETE FROM stkfis WHERE FISNO = ?"), {own});
    ASSERT_TRUE(save(f, *second).done());
    EXPECT_DOUBLE_EQ(second->header().num("FISNO"), own);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT FIRKODTEMP FROM stkfis WHERE FISNO = ?"), {own}), 100);
}

// The header the window reserved is claimed by the save's write of it only while it stands as the window left
// it; whatever changed it since is met as before: another window's change refuses the save as stale, another
// program's saved invoice there sends it to the next free number, a lock nobody holds is taken again, and a
// line found under the header counts in its totals as a stored line does.
TEST(SlipSave, aReservedHeaderIsClaimedByItsWriteOnlyAsTheWindowLeftIt) {
    // What happens to the reserved row or to its lock between opening the window and saving. Each
    // value has one branch in the switch below and one row in the table of expected results.
    enum class Change { None, CounterRaised, SavedElsewhere, LockGone, LockElsewhere, StrayLine };
    // numberStep is added to the reserved number: 0 keeps it, 1 is the next free one. The stray
    // line brings 40 of its own, so its total is 10 + 40 = 50. For the refused case neither figure
    // is checked, as the round ends after the refusal.
    const struct {
        Change change;
        CommandResult::Outcome outcome;
        double numberStep;  // the number the invoice is stored under, from the reserved one
        double total;       // the stored header's total
    } cases[] = {
        {Change::None, CommandResult::Outcome::Done, 0, 10},
        {Change::CounterRaised, CommandResult::Outcome::Refused, 0, 0},
        {Change::SavedElsewhere, CommandResult::Outcome::Done, 1, 10},
        {Change::LockGone, CommandResult::Outcome::Done, 0, 10},
        {Change::LockElsewhere, CommandResult::Outcome::Done, 1, 10},
        {Change::StrayLine, CommandResult::Outcome::Done, 0, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.change));
        SlipFixture f;
        auto editor = f.newInvoice();
        addLine(*editor, "K2", "KG", 1, 10, 10);
        const double reserved = editor->header().num("FISNO");
        // Declared outside the switch because a named lock belongs to its connection. If this
        // connection closed before the save, the server would free the lock and the case would
        // turn into LockGone.
        std::unique_ptr<zitra::db::Database> other;
        const QString lock = zitra::db::HeldRows::lockName(testDatabase().databaseName(),
                                                           QStringLiteral("stkfis"), keyOf(editor->header()));
        switch (c.change) {
            case Change::None:
                break;
            case Change::CounterRaised:
                // Raises the header's change counter as another window's save would. The save then
                // finds a counter other than the one it read and refuses with the stale message,
                // even though no other column changed.
                testDatabase().exec(QStringLiteral("UPDATE stkfis SET %1 = %1 + 1 WHERE FISNO = ?")
                                        .arg(QString::fromLatin1(zitra::db::kChangeCounterColumn)),
                                    {reserved});
                break;
            case Change::SavedElsewhere:
                testDatabase().exec(
                    QStringLiteral(
                        "UPDATE stkfis SET FIRKOD = 200, FIRKODTEMP = 200, GENTUT = 77 WHERE FISNO = ?"),
                    {reserved});
                break;
            case Change::LockGone:
            // One connection can hold the same named lock several times over, and each
            // RELEASE_LOCK gives back one hold. The loop runs until the answer is no longer 1; a
            // lock that does not exist answers NULL, which reads as 0 and ends it.
            case Change::LockElsewhere:
                // Every hold the connection took of it.
                while (testDatabase().scalar(QStringLiteral("SELECT RELEASE_LOCK(?)"), {lock}).toInt() == 1) {
                }
                if (c.change == Change::LockElsewhere) {
                    // GET_LOCK waits 0 seconds, so it must succeed at once; this holds only
                    // because the loop above has let go of every hold first.
                    other = zitra::testing::openConnection(QStringLiteral("other-program"));
                    ASSERT_EQ(other->scalar(QStringLiteral("SELECT GET_LOCK(?, 0)"), {lock}).toInt(), 1);
                }
                break;
            case Change::StrayLine:
                // A line of 4 x 10 = 40 stored under the reserved number without the window
                // knowing of it. Its SIRA of 99 keeps it clear of the window's own line.
                testDatabase().exec(
                    QStringLiteral(
                        "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, TIP, MALKODU, MALADI, BIRIMI, "
                        "MIKTAR, FIYATI, TUTAR, TOPLAMISKONTOTUTARI, KDVSIZISKDUSTUTAR, KDV, KDVTUT, "
                        "TOPLAMSATIRTUTARI) VALUES (?, ?, ?, 99, 'Malzeme', 'K2', 'LİMON', 'KG', 4, 10, "
                        "40, 0, 40, 0, 0, 40)"),
                    {company(), editor->header().num("FISTUR"), reserved});
                break;
        }
        const CommandResult result = save(f, *editor);
        EXPECT_EQ(result.outcome, c.outcome) << result.message.toStdString();
        if (c.outcome != CommandResult::Outcome::Done) {
            EXPECT_EQ(result.message, zitra::db::staleWindowMessage());
            EXPECT_EQ(rows("stkdet"), 0);
            EXPECT_EQ(rows("carihareket"), 0);
            continue;
        }
        const double number = reserved + c.numberStep;
        EXPECT_DOUBLE_EQ(editor->header().num("FISNO"), number);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT GENTUT FROM stkfis WHERE FISNO = ?"), {number}),
                         c.total);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT FIRKODTEMP FROM stkfis WHERE FISNO = ?"), {number}),
                         100);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT BORC FROM carihareket WHERE FISNO = ?"), {number}),
                         c.total);
        if (c.change == Change::SavedElsewhere) {
            EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT GENTUT FROM stkfis WHERE FISNO = ?"), {reserved}),
                             77);
        }
        // A number whose lock another program holds is left alone: its row is still unsaved, with
        // no account in FIRKODTEMP, while the invoice went to the next number.
        if (c.change == Change::LockElsewhere) {
            EXPECT_DOUBLE_EQ(
                scalar(QStringLiteral("SELECT COALESCE(FIRKODTEMP, 0) FROM stkfis WHERE FISNO = ?"),
                       {reserved}),
                0);
        }
    }
}

namespace {

// The columns of the stored header that differ from the window's header as saved, each value as bound: a
// null text is no empty one, a NULL no zero.
QStringList columnsUnlike(const DocRow& header, double number) {
    // Builds a single query with one test per column. Columns that match give NULL, which
    // CONCAT_WS skips, so the answer is a comma-separated list of those that differ. <=> treats
    // two NULLs as equal, and the binary cast makes letter case count. The placeholders follow the
    // column order, with the number last.
    const QStringList& columns = header.layout().columns();
    QStringList tests;
    QVariantList values;
    for (int c = 0; c < columns.size(); ++c) {
        tests << QStringLiteral("IF(CAST(`%1` AS BINARY) <=> CAST(? AS BINARY), NULL, '%1')").arg(columns[c]);
        // The window's value is fitted to the column's width before comparing, because the stored
        // one cannot be longer than the column.
        values << zitra::db::fittedToWidth(
            header.at(c), zitra::db::columnWidth(testDatabase(), QStringLiteral("stkfis"), columns[c]));
    }
    values << number;
    const QString unlike =
        testDatabase()
            .scalar(
                QStringLiteral("SELECT CONCAT_WS(',', %1) FROM stkfis WHERE FISNO = ?").arg(tests.join(", ")),
                values)
            .toString();
    // Splitting an empty text would give a list with one empty name, hence the test first. A
    // number with no header row also ends up here as an empty list, so the callers additionally
    // count the row they expect.
    return unlike.isEmpty() ? QStringList() : unlike.split(u',');
}

// The header updates a save sends, while `work` runs.
QStringList headerUpdates(const std::function<void()>& work) {
    // Installs a hook for the time work runs and removes it before the list it refers to is handed
    // back. It takes the place of a hook set earlier, so it must not be nested in another
    // recording.
    QStringList updates;
    testDatabase().setStatementHook([&updates](const QString& sql, const QVariantList&) {
        if (sql.startsWith(QLatin1String("UPDATE `stkfis`")))
            updates << sql;
    });
    work();
    testDatabase().setStatementHook({});
    return updates;
}

}  // namespace

// The header the window reserved, claimed by the save's write, holds every column as the window saved it:
// what the window wrote into the row before and left, what it set since without writing it, a value written
// and then emptied (a text to a null one, a figure to none, and back), and what it never set. The claim names
// only the columns that changed since the window's last write.
TEST(SlipSave, aClaimedHeaderHoldsEveryColumnTheWindowSetAndNoneItDidNot) {
    SlipFixture f;
    auto editor = f.newInvoice();
    addLine(*editor, "K2", "KG", 1, 10, 10);
    // Each row is one path a value can take before the save. A column with written alone is
    // already in the reserved row and must be kept without being named again; one with after must
    // appear in the claim. SERI and E_KAGIT go between empty and null text in both directions,
    // OZELKOD and POSZISYON do the same for figures, and ACIKLAMA changes only its letter case.
    const struct {
        const char* column;
        std::optional<QVariant> written;  // set and written into the reserved row by the window
        std::optional<QVariant> after;    // set since without a write
    } cases[] = {
        {"PLAKA", QVariant(QStringLiteral("34 AB 12")), std::nullopt},
        {"POZNO", std::nullopt, QVariant(QStringLiteral("P-7"))},
        {"SERI", QVariant(QStringLiteral("")), QVariant(QString())},
        {"E_KAGIT", QVariant(QString()), QVariant(QStringLiteral(""))},
        {"OZELKOD", QVariant(5.0), QVariant()},
        {"POSZISYON", QVariant(), QVariant(0.0)},
        {"VADETAR", QVariant(QDate(2026, 4, 1)), QVariant(QDate(2026, 4, 2))},
        {"ACIKLAMA", QVariant(QStringLiteral("YAZILDI")), QVariant(QStringLiteral("yazıldı"))},
    };
    for (const auto& c : cases)
        if (c.written)
            editor->header().set(c.column, *c.written);
    // Writes the reserved row with the first set of values. The changes made after it are
    // therefore the difference the claim has to carry.
    editor->headerUpsert();
    for (const auto& c : cases)
        if (c.after)
            editor->header().set(c.column, *c.after);
    CommandResult result;
    const QStringList claims = headerUpdates([&] { result = save(f, *editor); });
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    const double number = editor->header().num("FISNO");
    EXPECT_EQ(columnsUnlike(editor->header(), number).join(u',').toStdString(), "");
    // Asked in SQL, where NULL, an empty text and 0 stay distinct. Yaziile was not set by the
    // window at all and must still be NULL. The count of 1 also proves that the row is there,
    // which the comparison above does not.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE FISNO = ? AND SERI IS NULL AND "
                                    "E_KAGIT = '' AND OZELKOD IS NULL AND POSZISYON = 0 AND Yaziile IS NULL"),
                     {number}),
              1);
    // ASSERT, because front() below needs an entry. The check then runs both ways: a column is
    // named in the statement exactly when the table gives it a value in after.
    ASSERT_EQ(claims.size(), 1) << claims.join(u'\n').toStdString();
    for (const auto& c : cases)
        EXPECT_EQ(claims.front().contains(QStringLiteral("`%1` = ?").arg(c.column)), bool(c.after))
            << c.column;
}

// A stored invoice saved again holds every column as its window saved it, whatever another program wrote
// into a column since without a save of its own (the words of the total a bulk print writes): the window's
// value, as every save wrote before. The save's write of the header names only the columns that differ from
// the row it read under its lock.
TEST(SlipSave, aStoredHeaderSavedAgainHoldsEveryColumnAsTheWindowSavedIt) {
    SlipFixture f;
    auto first = f.newInvoice();
    addLine(*first, "K2", "KG", 1, 10, 10);
    first->header().set("PLAKA", QStringLiteral("34 AB 12"));
    first->header().set("SERI", QStringLiteral(""));
    first->header().set("OZELKOD", 5.0);
    ASSERT_TRUE(save(f, *first).done());
    auto editor = f.reopen(*first);
    const double number = editor->header().num("FISNO");
    // Changes two columns without raising the change counter, so the save does not refuse the
    // window as stale. PLAKA has to return to the '34 AB 12' the window loaded, and Yaziile to the
    // window's own value.
    testDatabase().exec(
        QStringLiteral("UPDATE stkfis SET Yaziile = 'BAŞKA YAZI', PLAKA = '06 ZZ 1' WHERE FISNO = ?"),
        {number});
    editor->header().set("SERI", QString());
    editor->header().set("OZELKOD", QVariant());
    editor->header().set("POZNO", QStringLiteral("P-7"));
    CommandResult result;
    const QStringList updates = headerUpdates([&] { result = save(f, *editor); });
    ASSERT_TRUE(result.done()) << result.message.toStdString();
    EXPECT_EQ(columnsUnlike(editor->header(), number).join(u',').toStdString(), "");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE FISNO = ? AND SERI IS NULL AND "
                                    "OZELKOD IS NULL AND POZNO = 'P-7' AND PLAKA = '34 AB 12'"),
                     {number}),
              1);
    ASSERT_EQ(updates.size(), 1) << updates.join(u'\n').toStdString();
    // Three of these columns were changed in the window and two by the other program. Both kinds
    // differ from the row the save reads under its lock, so both must be named; a comparison with
    // what the window had loaded would overlook PLAKA and Yaziile.
    for (const char* column : {"SERI", "OZELKOD", "POZNO", "PLAKA", "Yaziile"})
        EXPECT_TRUE(updates.front().contains(QStringLiteral("`%1` = ?").arg(column))) << column;
    for (const char* column : {"E_KAGIT", "VADETAR", "TOPLAMPALET"})
        EXPECT_FALSE(updates.front().contains(QStringLiteral("`%1` = ?").arg(column))) << column;
}

// An unsaved line has nothing stored to remove, so its trace row is written at once and no
// deletion is queued. A stored line additionally depends on the role.
TEST(LineCommands, unsavedLineDeleteIsTracedAtOnceAndStoredLinesNeedARole) {
    SlipFixture f;
    auto editor = f.newInvoice();
    addLine(*editor, "K2", "KG", 1, 10, 10);
    addLine(*editor, "K1", "KOLI", 1, 10, 10);
    f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
    ASSERT_TRUE(lineDelete(*editor, 1, f.services()).done());
    EXPECT_EQ(rows("silinenurunler"), 1);
    EXPECT_TRUE(editor->queuedDeletions().empty());
    EXPECT_EQ(rows("stkdet"), 0);
    ASSERT_TRUE(save(f, *editor).done());

    auto asN = f.reopen(*editor, QStringLiteral("N"));
    const CommandResult refused = lineDelete(*asN, 0, f.services());
    EXPECT_EQ(refused.message, QStringLiteral("Kayıt Silme Yetkiniz Yok"));
    EXPECT_EQ(asN->lines().size(), 1u);
    // Index 5 lies past the one remaining line. Role N gets the message about having nothing to
    // delete and not the one about rights, so the index is checked before the role.
    EXPECT_EQ(lineDelete(*asN, 5, f.services()).message, QStringLiteral("Ekranda Silinecek Bilgi Yok"));
}

// Copies a line that carries extra tax and booked figures into an invoice of another account. The
// amounts are worked out again: 100 plus 10 of OTV is a base of 110, and 18 percent of it is 19.8.
TEST(LineCommands, pastedLinesAreNewLinesComputedByTheLineCalculation) {
    SlipFixture f;
    auto source = f.newInvoice();
    const int row = addLine(*source, "K2", "KG", 1, 100, 100);
    DocRow& line = source->lines()[std::size_t(row)];
    line.set("OTV", 10.0);
    line.set("KDV", 18.0);
    line.set("ISK1", 0.0);
    line.set("MALKODUTEMP", QStringLiteral("K2"));
    line.set("MIKTARTEMP", 1.0);
    std::vector<QVariantMap> buffer;
    EXPECT_EQ(linesCopy(*source, buffer), QStringLiteral("Ürün Detayları Kopyalandı."));
    ASSERT_EQ(buffer.size(), 1u);

    auto target = f.newInvoice(200);
    // The empty row a window shows in a new invoice. The paste fills its place, so the target ends
    // with one line and not two.
    target->appendLine();
    const CommandResult pasted = linesPaste(*target, 0, buffer);
    ASSERT_TRUE(pasted.done()) << pasted.message.toStdString();
    ASSERT_EQ(target->lines().size(), 1u);
    const DocRow& copy = target->lines()[0];
    EXPECT_DOUBLE_EQ(copy.num("KDVTUT"), 19.8);  // the special tax is in the VAT base
    EXPECT_DOUBLE_EQ(copy.num("OTVTOPLAMI"), 10);
    EXPECT_DOUBLE_EQ(copy.num("FIRKOD"), 200);
    EXPECT_DOUBLE_EQ(copy.num("FISNO"), target->header().num("FISNO"));
    // The booked figures must not travel with the copy. If MIKTARTEMP kept the source's 1, the
    // target's save would think that 1 KG was on the card already and would not move it.
    EXPECT_TRUE(copy.text("MALKODUTEMP").isEmpty());
    EXPECT_DOUBLE_EQ(copy.num("MIKTARTEMP"), 0);
    // This paste empties the buffer, so a second one has nothing to insert. The target holds a
    // line by then, yet the message is about the buffer: the buffer is checked first. Filled
    // again, the buffer is refused because the target is no longer empty.
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(linesPaste(*target, 0, buffer).message,
              QStringLiteral("Yapıştırılacak Ürün Detayı Bulunmamaktadır!"));
    linesCopy(*source, buffer);
    EXPECT_EQ(linesPaste(*target, 0, buffer).message, QStringLiteral("Ekranda Ürün Detayı Bulunmaktadır!"));
}

namespace {

struct AccountCard {
    double debit = 0, currencyDebit = 0, balance = 0;
    QString side;
};

// Reads the account's stored totals straight from firma. front() needs a row, so the code must be
// one the fixture inserted, 100 or 200.
AccountCard account(double code) {
    const QVariantMap row =
        testDatabase()
            .rows(QStringLiteral(
                      "SELECT BORC, DBORC, BAKIYE, RUTTIPI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                  {company(), code})
            .front();
    return {row.value("BORC").toDouble(), row.value("DBORC").toDouble(), row.value("BAKIYE").toDouble(),
            row.value("RUTTIPI").toString()};
}

// The two kinds of member: the sales invoice, whose save leaves the account card's stored totals alone, and
// one whose save puts its total there.
struct TotalsKind {
    const char* name;
    LedgerPolicy ledger;
    bool moves;
};
constexpr TotalsKind kTotalsKinds[] = {
    {"the sales invoice", LedgerPolicy::OneRowPerDocument, false},
    {"a member whose save moves them", LedgerPolicy::OneRowNamingDocumentMovingTotals, true}};

}  // namespace

// Every step treats the account card's stored debit as the save does: what the save never added, the cancel
// does not take off; what it added, the cancel takes off, its undo puts back and the delete of the cancelled
// document leaves off.
TEST(SlipCancel, cancelUndoAndDeleteOfTheCancelled) {
    // Takes one invoice through save, cancel, undo, second cancel and delete. added is what the
    // save puts on the account card: 240 under the moving policy, so 740 in all, and 0 for the
    // sales invoice, whose card stays at 500 at every step.
    for (const TotalsKind& kind : kTotalsKinds) {
        SCOPED_TRACE(kind.name);
        SlipFixture f;
        f.profile.ledger = kind.ledger;
        const double added = kind.moves ? 240 : 0;
        auto editor = f.newInvoice();
        addLine(*editor, "K1", "KOLI", 2, 240, 240);
        ASSERT_TRUE(save(f, *editor).done());
        EXPECT_DOUBLE_EQ(account(100).debit, 500 + added);
        EXPECT_DOUBLE_EQ(account(100).currencyDebit, added);
        const CardTotals stock = cardTotals("K1");

        auto open = f.reopen(*editor);
        f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
        ASSERT_TRUE(slipCancel(*open, f.services()).done());
        EXPECT_DOUBLE_EQ(account(100).debit, 500);
        EXPECT_DOUBLE_EQ(account(100).currencyDebit, 0);
        // Balance and side are checked only where the policy writes them: 500 left on the debit
        // side, "B".
        if (kind.moves) {
            EXPECT_DOUBLE_EQ(account(100).balance, 500);
            EXPECT_EQ(account(100).side, QStringLiteral("B"));
        }
        // Cancelling does not remove the invoice's ledger row. It adds a second one, type 42, with
        // 240 on the credit side, so the two cancel each other out and the original debit stays on
        // record.
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM carihareket WHERE ISLEMTURU = '42'")),
                         240);
        EXPECT_TRUE(testDatabase()
                        .scalar(QStringLiteral("SELECT ACIKLAMA FROM carihareket WHERE ISLEMTURU = '42'"))
                        .toString()
                        .startsWith(QStringLiteral("Fatura İptali -")));
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT BORC FROM carihareket WHERE ISLEMTURU = '20'")), 240);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT IPTAL FROM stkfis")), 1);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT MIN(IPTAL) FROM stkdet")), 1);
        EXPECT_TRUE(testDatabase()
                        .scalar(QStringLiteral("SELECT ACIKLAMA FROM stkfis"))
                        .toString()
                        .startsWith(QStringLiteral("Fatura İptali - ")));
        // A cancel does not move the goods: K1 keeps the 24 ADET and their value. They come back
        // when the cancelled invoice is deleted, at the end of this test.
        EXPECT_DOUBLE_EQ(cardTotals("K1").quantity, stock.quantity);
        EXPECT_DOUBLE_EQ(cardTotals("K1").value, stock.value);

        auto undo = f.reopen(*editor);
        f.prompter.expectQuestion("İPTALİNİ Geri Almak", Answer::Yes);
        // The same command undoes the cancel when the loaded invoice is already cancelled, which
        // is why another question is scripted. The counter row of type 42 goes, the flags return
        // to 0 and the prefix is taken off the description.
        ASSERT_TRUE(slipCancel(*undo, f.services()).done());
        EXPECT_DOUBLE_EQ(account(100).debit, 500 + added);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = '42'")),
                         0);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT MAX(IPTAL) FROM stkdet")), 0);
        EXPECT_FALSE(testDatabase()
                         .scalar(QStringLiteral("SELECT ACIKLAMA FROM stkfis"))
                         .toString()
                         .startsWith(QStringLiteral("Fatura İptali")));

        // Cancelled again, then deleted: no ledger rows and the account as before the invoice.
        auto again = f.reopen(*editor);
        f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
        ASSERT_TRUE(slipCancel(*again, f.services()).done());
        auto doomed = f.reopen(*editor);
        f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
        ASSERT_TRUE(slipDelete(*doomed, f.services()).done());
        EXPECT_EQ(rows("carihareket"), 0);
        // The cancel has already taken the debit off, so the delete must not do it again: under
        // the moving policy a second deduction would leave 260 in place of 500.
        EXPECT_DOUBLE_EQ(account(100).debit, 500);
        EXPECT_EQ(rows("cop"), 1);
        EXPECT_EQ(rows("stkfis"), 0);
        EXPECT_EQ(rows("stkdet"), 0);
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM log WHERE DURUM = 'SİLİNDİ'")), 1);
        EXPECT_DOUBLE_EQ(cardTotals("K1").quantity, 0);
    }
}

// The longest description a clerk may type comes back whole after a cancel and its undo: the cancel's prefix
// finds room in the column.
TEST(SlipCancel, theLongestTypedDescriptionComesBackWholeAfterACancelAndItsUndo) {
    SlipFixture f;
    // The width open to typing is the column's width less the prefix the cancel puts in front. The
    // two must add up to the whole column; with a wider allowance the cancel would push the end of
    // a long text out, and the undo could not bring it back.
    const int width = typedDescriptionWidth(testDatabase(), f.profile);
    ASSERT_GT(width, 0);
    EXPECT_EQ(width + cancelPrefix().size(),
              zitra::db::columnWidth(testDatabase(), QStringLiteral("stkfis"), QStringLiteral("ACIKLAMA")));
    QString typed;
    while (typed.size() < width) typed += QStringLiteral("PORTAKAL LİMON ");
    // Fills the width exactly and ends with an X. The rest of the text is a repeated phrase, so
    // the odd last character makes a cut at the end easy to see.
    typed = typed.left(width - 1) + u'X';
    auto editor = f.newInvoice();
    editor->header().set("ACIKLAMA", typed);
    addLine(*editor, "K1", "KOLI", 2, 240, 240);
    ASSERT_TRUE(save(f, *editor).done());
    const auto description = [] {
        return testDatabase().scalar(QStringLiteral("SELECT ACIKLAMA FROM stkfis")).toString();
    };
    ASSERT_EQ(description(), typed);

    auto open = f.reopen(*editor);
    f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
    ASSERT_TRUE(slipCancel(*open, f.services()).done());
    EXPECT_EQ(description(), cancelPrefix() + typed);
    auto undo = f.reopen(*editor);
    f.prompter.expectQuestion("İPTALİNİ Geri Almak", Answer::Yes);
    ASSERT_TRUE(slipCancel(*undo, f.services()).done());
    EXPECT_EQ(description(), typed);
}

// A save moves the account card's stored debit by the change from the stored header (on the account it was
// saved for, when the account changed) and the delete takes off what the stored header put there; the sales
// invoice leaves the card alone throughout.
TEST(AccountTotals, theSaveMovesByTheChangeAndTheDeleteTakesOffWhatItPut) {
    // Follows the stored debit of both accounts at once. moved gives the expected pair from the
    // amounts the invoice should have put there, starting from 500 and 0; for the sales invoice it
    // returns 500 and 0 whatever the amounts.
    for (const TotalsKind& kind : kTotalsKinds) {
        SCOPED_TRACE(kind.name);
        SlipFixture f;
        f.profile.ledger = kind.ledger;
        const auto debits = [] { return std::pair{account(100).debit, account(200).debit}; };
        const auto moved = [&kind](double first, double second) {
            return std::pair{500 + (kind.moves ? first : 0), kind.moves ? second : 0};
        };
        auto editor = f.newInvoice();
        addLine(*editor, "K1", "KOLI", 2, 240, 240);
        ASSERT_TRUE(save(f, *editor).done());
        EXPECT_EQ(debits(), moved(240, 0));

        auto changed = f.reopen(*editor);
        // From 240 to 360 the save must add 120. Adding the new total in full would give 1100 on
        // account 100 in place of 860.
        setFigures(changed->lines()[0], 3, 360, 360);
        changed->mirrorLineSync(0);
        ASSERT_TRUE(save(f, *changed).done());
        EXPECT_EQ(debits(), moved(360, 0));
        ASSERT_TRUE(save(f, *f.reopen(*editor)).done()) << "saved unchanged";
        EXPECT_EQ(debits(), moved(360, 0));

        auto otherAccount = f.reopen(*editor);
        // The earlier 360 comes off the account the invoice was stored for, and the new one goes
        // to account 200. Both sides of the pair are compared, so a debit left behind on 100 would
        // show.
        otherAccount->accountEnter(200);
        ASSERT_TRUE(save(f, *otherAccount).done());
        EXPECT_EQ(debits(), moved(0, 360));
        EXPECT_EQ(account(200).side, QString::fromLatin1(kind.moves ? "B" : ""));

        // Opened by hand with account 200, because editor's header still names account 100, and
        // reopen would look for the invoice there.
        auto doomed = std::make_unique<DocumentEditor>(testDatabase(), f.profile, loginAs());
        ASSERT_TRUE(doomed->openExisting(editor->header().num("FISNO"), 200));
        f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
        ASSERT_TRUE(slipDelete(*doomed, f.services()).done());
        EXPECT_EQ(debits(), moved(0, 0));
    }
}

// The window has a reserved header row in the database, but it counts as unsaved, so there is
// nothing to cancel. No answer is scripted, as the refusal comes without a question.
TEST(SlipCancel, unsavedDocumentIsRefused) {
    SlipFixture f;
    auto editor = f.newInvoice();
    addLine(*editor, "K2", "KG", 1, 10, 10);
    const CommandResult result = slipCancel(*editor, f.services());
    EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(result.message, QStringLiteral("Kaydedilmemiş Faturayı İptal Edemezsiniz!"));
}

// The role guards stored invoices only. The same user may throw away an invoice that was just
// opened, which also removes its reserved header; the typed line still leaves a trace row, but no
// copy goes to cop.
TEST(SlipDelete, roleNIsRefusedOnASavedInvoiceOnly) {
    SlipFixture f;
    auto editor = f.newInvoice();
    addLine(*editor, "K2", "KG", 1, 10, 10);
    ASSERT_TRUE(save(f, *editor).done());
    auto asN = f.reopen(*editor, QStringLiteral("N"));
    const CommandResult refused = slipDelete(*asN, f.services());
    EXPECT_EQ(refused.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(refused.message, QStringLiteral("Kayıt Silme Yetkiniz Yok"));
    EXPECT_EQ(rows("stkfis"), 1);

    auto fresh = f.newInvoice(100, QStringLiteral("N"));
    addLine(*fresh, "K2", "KG", 1, 10, 10);
    f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
    EXPECT_TRUE(slipDelete(*fresh, f.services()).done());
    EXPECT_EQ(rows("stkfis"), 1);  // only the saved one is left
    EXPECT_EQ(rows("cop"), 0);     // nothing was saved, nothing to keep
    EXPECT_EQ(rows("silinenurunler"), 1);
}

namespace {

// Every row of every table the commands write, as text, in a stable order.
// A note and an order the invoice's lines came from.
void seedSources() {
    // 222 is the type of a dispatch note and 230 that of an order. Each number also serves as the
    // document's FISNO and IRSNO, so an invoice line finds its source by the same figure.
    for (double type : {222.0, 230.0}) {
        testDatabase().exec(
            QStringLiteral("INSERT INTO irsstkfis (SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, FIRKOD, FATNO, "
                           "Kalan) VALUES (?, ?, ?, ?, '2026-03-01', 100, 0, 0)"),
            {company(), type, type, type});
        testDatabase().exec(
            QStringLiteral("INSERT INTO irsstkdet (SIRKOD, FISTUR, FISNO, SIRA, IRSNO, IRSTAR, FIRKOD, "
                           "MALKODU, FATNO) VALUES (?, ?, ?, 1, ?, '2026-03-01', 100, 'K2', 0)"),
            {company(), type, type, type});
    }
}

// Builds an invoice with the three kinds of line a save treats differently. The note line has 10
// of its 12 KG booked already, so 2 move; the order line has nothing booked, so its 3 KG move in
// full; the K1 line moves 24 ADET at a net of 200 after a discount of 40.
std::unique_ptr<DocumentEditor> invoiceFromSources(SlipFixture& f) {
    seedSources();
    auto editor = f.newInvoice();
    const int note = addLine(*editor, "K2", "KG", 12, 120, 120);
    DocRow& noteLine = editor->lines()[std::size_t(note)];
    noteLine.set("IRSNO", 222.0);
    noteLine.set("IRSTAR", QDate(2026, 3, 1));
    noteLine.set("MALKODUTEMP", QStringLiteral("K2"));
    noteLine.set("MIKTARTEMP", 10.0);
    noteLine.set("BIRIMMIKTARTEMP", 1.0);
    noteLine.set("TLTEMP", 100.0);
    const int order = addLine(*editor, "K2", "KG", 3, 30, 30);
    editor->lines()[std::size_t(order)].set("IRSNO", 230.0);
    editor->lines()[std::size_t(order)].set("IRSTAR", QDate(2026, 3, 1));
    addLine(*editor, "K1", "KOLI", 2, 240, 200, 5);
    return editor;
}

std::unique_ptr<DocumentEditor> savedInvoice(SlipFixture& f) {
    auto editor = invoiceFromSources(f);
    EXPECT_TRUE(save(f, *editor).done());
    return f.reopen(*editor);
}

// Every save, delete and cancel lands whole or not at all.
template <class Prepare, class Command>
void provenWhole(const char* name, const Prepare& prepare, const Command& command) {
    // The qualified name is needed because this template has the same name as the helper it calls.
    // The list names the ten tables the commands write; a table that a command newly writes has to
    // be added here to be covered.
    test::provenWhole<SlipFixture>(name,
                                   {"stkfis", "stkdet", "stok", "firma", "carihareket", "irsstkfis",
                                    "irsstkdet", "log", "silinenurunler", "cop"},
                                   prepare, command);
}

}  // namespace

TEST(ProvenWhole, saveDeleteAndCancelLandWholeOrNotAtAll) {
    // Each call pairs a preparation, which leaves an editor ready, with the single command under
    // test. Questions are scripted within the command, so every run of it finds its own answer
    // waiting.
    provenWhole("new invoice", invoiceFromSources,
                [](SlipFixture& f, DocumentEditor& e) { return save(f, e); });
    provenWhole(
        "loaded invoice",
        [](SlipFixture& f) {
            auto editor = savedInvoice(f);
            // The line must be copied into the queue before it is removed. After the removal the
            // K1 line moves up from index 2 to 1, and that is the one changed below. One save thus
            // holds a deleted, a changed and an untouched line.
            editor->queuedDeletions().push_back(editor->lines()[1]);
            editor->removeLine(1);
            setFigures(editor->lines()[1], 3, 360, 300, 5);
            return editor;
        },
        [](SlipFixture& f, DocumentEditor& e) { return save(f, e); });
    provenWhole("delete", savedInvoice, [](SlipFixture& f, DocumentEditor& e) {
        f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
        return slipDelete(e, f.services());
    });
    provenWhole("cancel", savedInvoice, [](SlipFixture& f, DocumentEditor& e) {
        f.prompter.expectQuestion("İPTAL etmek", Answer::Yes);
        return slipCancel(e, f.services());
    });
}

// The notes and orders a stored invoice drew on belong to its account: another one is refused, nothing
// written.
TEST(SlipSave, aStoredInvoiceOfSourcesKeepsItsAccount) {
    SlipFixture f;
    auto editor = savedInvoice(f);
    // The window itself accepts the other account; it is the save that refuses. The snapshot is
    // taken after this step and right before the save, so any difference would be the save's
    // doing.
    ASSERT_TRUE(editor->accountEnter(200).found);
    const QStringList tables{"stkfis", "stkdet", "firma", "carihareket", "irsstkfis", "irsstkdet"};
    const QStringList before = tableSnapshot(tables);
    const CommandResult refused = save(f, *editor);
    EXPECT_EQ(refused.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(
        refused.message,
        QStringLiteral("Faturaya Aktarılmış İrsaliye/Sipariş Satırları Var. Cari Hesap Değiştirilemez."));
    EXPECT_EQ(tableSnapshot(tables), before);
}

TEST(SlipSave, aLoadedInvoiceAnotherUserDeletedIsNotWrittenBack) {
    SlipFixture f;
    auto editor = f.newInvoice();
    addLine(*editor, "K1", "KOLI", 1, 120, 120);
    ASSERT_TRUE(save(f, *editor).done());
    const CardTotals before = cardTotals("K1");

    // This window is loaded while the invoice still exists and holds an unsaved change when the
    // delete happens. Its save must notice that the header is gone; inserting it anew would bring
    // back a deleted invoice and book its goods a second time.
    auto open = f.reopen(*editor);
    open->lines()[0].set("MIKTAR", 2.0);
    open->markChanged();
    // Meanwhile another user deletes the invoice.
    auto other = f.reopen(*editor);
    f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*other, f.services()).done());
    const CardTotals afterDelete = cardTotals("K1");
    // The delete gave back the 12 ADET of 1 KOLI. The refused save is then measured against this
    // reading, not against the one from before the delete.
    EXPECT_DOUBLE_EQ(afterDelete.quantity, before.quantity - 12);

    const CommandResult result = save(f, *open);
    EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(result.message,
              QStringLiteral("Fatura Başka Bir Kullanıcı Tarafından Silinmiş. Değişiklikler Kaydedilmedi."));
    EXPECT_EQ(rows("stkfis"), 0);
    EXPECT_EQ(rows("stkdet"), 0);
    EXPECT_EQ(rows("carihareket"), 0);
    EXPECT_DOUBLE_EQ(cardTotals("K1").quantity, afterDelete.quantity);
    EXPECT_DOUBLE_EQ(cardTotals("K1").value, afterDelete.value);
    // The window keeps what was typed.
    ASSERT_EQ(open->lines().size(), 1u);
    EXPECT_DOUBLE_EQ(open->lines()[0].num("MIKTAR"), 2);
    EXPECT_TRUE(open->hasChanges());
}

TEST(LineCommands, pasteFromAPurchaseInvoiceTakesItsPriceAsTheCostAndKeepsTheBuffer) {
    SlipFixture f;
    testDatabase().exec(QStringLiteral("UPDATE stok SET SFIYAT1 = 12 WHERE KODU = 'K1'"));
    zitra::testing::clearTables({"hizmetkarti"});
    testDatabase().exec(
        QStringLiteral(
            "INSERT INTO hizmetkarti (SIRKOD, KODU, ADI, SFIYAT1) VALUES (?, 'H1', 'NAKLİYE', 30)"),
        {company()});
    // Lines as a purchase invoice copies them: its purchase prices, its kinds, its snapshots.
    auto purchaseLine = [](const char* code, const char* kind, double quantity, double price) {
        return QVariantMap{{"MALKODU", code},
                           {"MALADI", code},
                           {"TIP", kind},
                           {"BIRIMI", "ADET"},
                           {"MIKTAR", quantity},
                           {"FIYATI", price},
                           {"KDV", 18.0},
                           {"FISTUR", 10.0},
                           {"FISNO", 99.0},
                           {"SIRA", 7.0},
                           {"MALKODUTEMP", code},
                           {"MIKTARTEMP", quantity},
                           {"TLTEMP", quantity * price}};
    };
    // One goods line and one service line, each looking up its sales price in a different card
    // table. The buffer is const and is pasted into two invoices in turn, so the paste must not
    // use it up.
    const std::vector<QVariantMap> buffer{purchaseLine("K1", "Malzeme", 2, 7),
                                          purchaseLine("H1", "Hizmet", 1, 20)};

    for (double account : {100.0, 200.0}) {
        SCOPED_TRACE(account);
        auto target = f.newInvoice(account);
        target->appendLine();
        const CommandResult pasted = linesPasteFromPurchase(*target, 0, buffer);
        ASSERT_TRUE(pasted.done()) << pasted.message.toStdString();
        ASSERT_EQ(target->lines().size(), 2u);
        struct Expected {
            const char* kind;
            double cost, price, amount, vat;
        };
        // The purchase price turns into the cost, and the sales price comes from SFIYAT1. For K1
        // that is a cost of 7, a price of 12, 2 x 12 = 24 and 18 percent VAT of 4.32; PARCASAYIS
        // becomes 2 x 7 = 14.
        const Expected expected[] = {{"Malzeme", 7, 12, 24, 4.32}, {"Hizmet", 20, 30, 30, 5.4}};
        for (std::size_t i = 0; i < 2; ++i) {
            const DocRow& line = target->lines()[i];
            EXPECT_EQ(line.text("TIP"), QString::fromLatin1(expected[i].kind));
            EXPECT_DOUBLE_EQ(line.num("ALISFIYATI"), expected[i].cost);
            EXPECT_DOUBLE_EQ(line.num("FIYATI"), expected[i].price);
            EXPECT_DOUBLE_EQ(line.num("TUTAR"), expected[i].amount);
            EXPECT_DOUBLE_EQ(line.num("PARCASAYIS"), expected[i].cost * line.num("MIKTAR"));
            // The VAT comes out of a percentage that binary doubles cannot hold exactly, so a
            // small tolerance replaces the strict comparison used for the other figures.
            EXPECT_NEAR(line.num("KDVTUT"), expected[i].vat, 1e-9);
            EXPECT_DOUBLE_EQ(line.num("FISTUR"), 20);
            EXPECT_DOUBLE_EQ(line.num("FISNO"), target->header().num("FISNO"));
            EXPECT_DOUBLE_EQ(line.num("FIRKOD"), account);
            EXPECT_TRUE(line.text("MALKODUTEMP").isEmpty());
            EXPECT_DOUBLE_EQ(line.num("TLTEMP"), 0);
        }
        EXPECT_EQ(buffer.size(), 2u);  // kept for the next invoice
        // The pasted invoice saves as any other: the goods line moves its card by its own figures.
        const CardTotals before = cardTotals("K1");
        const CommandResult saved = save(f, *target);
        ASSERT_TRUE(saved.done()) << saved.message.toStdString();
        EXPECT_DOUBLE_EQ(cardTotals("K1").quantity - before.quantity, 2);
        EXPECT_DOUBLE_EQ(cardTotals("K1").value - before.value, 24);
    }
    // The target already has a line, so the paste is refused. With an empty buffer the same target
    // gives the other message: as in linesPaste, the buffer is checked before the target.
    auto full = f.newInvoice();
    addLine(*full, "K2", "KG", 1, 10, 10);
    EXPECT_EQ(linesPasteFromPurchase(*full, 0, buffer).message,
              QStringLiteral("Ekranda Ürün Detayı Bulunmaktadır!"));
    EXPECT_EQ(linesPasteFromPurchase(*full, 0, {}).message,
              QStringLiteral("Yapıştırılacak Ürün Detayı Bulunmamaktadır!"));
}

namespace {

// A purchase invoice as its member will declare it: goods in, its own ledger side, and the serial guard.
DocumentProfile purchaseInvoiceProfile() {
    // Starts from the sales profile and replaces what differs for a purchase: type 10, goods
    // moving in, the credit side of the ledger and movement texts of its own. The lists for source
    // documents and payment slips are emptied, so the save and the delete touch none of them.
    // soldSerialGuard is what the delete test below relies on.
    DocumentProfile p = salesInvoiceProfile();
    p.type = 10;
    p.stock = StockPolicy::Entry;
    p.movementText = QStringLiteral("10");
    p.ledgerDebit = false;
    p.cancelMovementText = QStringLiteral("43");
    p.riskCheck = false;
    p.sourcesMarkedOnSave = {};
    p.sourcesReopenedOnDelete = {};
    p.paymentSlips = {};
    p.soldSerialGuard = true;
    return p;
}

}  // namespace

TEST(SlipDelete, aPurchaseWhoseSerialsWereSoldIsNotDeleted) {
    const QString refusal = QStringLiteral(
        "Bu Alış Faturasında tanımlanan seri numaraların bir kısmı belirtilen Satış Faturalarında "
        "kullanılmıştır.\nÖnce bu faturalardaki seri numaralarını kaldırmanız gerekiyor!");
    // A serial blocks the delete only when everything fits: the document is a purchase, the serial
    // has the same item and purchase number, and it carries a sales invoice number. Each case
    // after the first changes one of these, and the delete goes through.
    struct Case {
        const char* what;
        double type;  // the document's type: only the purchase is guarded
        double serialType, boughtWith, soldWith;
        const char* item;
        bool refused;
    };
    const Case cases[] = {
        {"a serial of its item sold", 10, 10, 55, 901, "K1", true},
        {"its serial not sold", 10, 10, 55, 0, "K1", false},
        {"a sold serial of another item", 10, 10, 55, 901, "K9", false},
        {"a sold serial of another purchase", 10, 10, 56, 901, "K1", false},
        {"a sales invoice with the same number", 20, 10, 55, 901, "K1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlipFixture f;
        // The fixture does not clear the serial table, so serials from the previous case would
        // otherwise still be there and could block this one.
        zitra::testing::clearTables({"serinotakip"});
        DocumentProfile profile = c.type == 10 ? purchaseInvoiceProfile() : salesInvoiceProfile();
        auto editor = std::make_unique<DocumentEditor>(testDatabase(), profile, loginAs());
        editor->slipNew();
        editor->accountEnter(100);
        // Serials point to their purchase by this number, not by FISNO. The case with boughtWith
        // 56 misses it by one and therefore does not block.
        editor->header().set("FATNO", 55.0);
        addLine(*editor, "K1", "KOLI", 1, 120, 120);
        addLine(*editor, "K2", "KG", 2, 20, 20);
        ASSERT_TRUE(save(f, *editor).done());
        testDatabase().exec(
            QStringLiteral("INSERT INTO serinotakip (SIRKOD, FISTUR, SERINO, MALKODU, ALISFATNO, SATFATNO) "
                           "VALUES (?, ?, 'SN-1', ?, ?, ?)"),
            {company(), c.serialType, QString::fromLatin1(c.item), c.boughtWith, c.soldWith});
        // In and out quantities are added up, so one reading serves both the purchase, which moves
        // the first, and the sales invoice, which moves the second. After a refusal the sum must
        // not have changed.
        const double cardBefore =
            scalar(QStringLiteral("SELECT GIRMIK + CIKMIK FROM stok WHERE KODU = 'K1'"));

        auto open = std::make_unique<DocumentEditor>(testDatabase(), profile, loginAs());
        ASSERT_TRUE(open->openExisting(editor->header().num("FISNO"), 100));
        f.prompter.expectQuestion("Faturayı Silmek", Answer::Yes);
        const CommandResult result = slipDelete(*open, f.services());
        if (c.refused) {
            EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
            EXPECT_EQ(result.message, refusal);
            // The refusal leaves the document whole: header, both lines and the ledger row. A
            // guard that acted only after the first rows had been deleted would show up in these
            // counts.
            EXPECT_EQ(rows("stkfis"), 1);
            EXPECT_EQ(rows("stkdet"), 2);
            EXPECT_EQ(rows("carihareket"), 1);
            EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT GIRMIK + CIKMIK FROM stok WHERE KODU = 'K1'")),
                             cardBefore);
        } else {
            EXPECT_TRUE(result.done()) << result.message.toStdString();
            EXPECT_EQ(rows("stkfis"), 0);
        }
    }
}
