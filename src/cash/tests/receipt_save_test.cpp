// Saving and deleting cash receipts: lines, ledger rows, recycle-bin copies and header totals land together.
#include "cash_test_support.h"

namespace zitra::cash::test {
namespace {

using namespace receipt_slip;

class ReceiptSave : public CashDbTest {};

// One Receipt object is saved twice. The first save inserts its two lines and their ledger rows;
// the second must find those same rows and update them, so the ledger still holds two rows at the
// end.
TEST_F(ReceiptSave, twoLinesPostTwoCreditRowsAndTheHeaderTotalInWords) {
    account(120, u("LİMONCU"));
    account(130, u("PORTAKALCI"));
    Receipt receipt = start(collectionReceipt());
    receipt.header.insert("MAKBUZNO", 7);
    line(collectionReceipt(), receipt, 120, u("LİMONCU"), 500);
    line(collectionReceipt(), receipt, 130, u("PORTAKALCI"), 250);
    ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), receipt).done());

    EXPECT_EQ(count("tahsilatdetay"), 2);  // the trailing empty line is dropped
    EXPECT_EQ(count("carihareket", "ISLEMTURU = '22' AND BELGENO = '7' AND BORC = 0"), 2);
    EXPECT_EQ(value("SELECT ALACAK FROM carihareket WHERE FIRKOD = 120").toDouble(), 500);
    EXPECT_EQ(value("SELECT ALACAK FROM carihareket WHERE FIRKOD = 130").toDouble(), 250);
    EXPECT_EQ(value("SELECT TUTAR FROM tahsilatana").toDouble(), 750);
    // The words are compared to the space. The kuruş part stands after two spaces behind TL and
    // before one space ahead of KR, so 750,00, which has no kuruş, leaves three spaces in a row.
    EXPECT_EQ(value("SELECT Yaziile FROM tahsilatana").toString(), u("YEDİYÜZELLİ TL   KR"));
    EXPECT_EQ(value("SELECT BANKAADI FROM tahsilatdetay WHERE FIRKOD = 120").toString(), u("SATIŞLARDAN"));
    EXPECT_EQ(value("SELECT KKULLANICI FROM carihareket WHERE FIRKOD = 120").toString(), u("Yönetici"));

    // The second line raised to 300 is updated in place.
    receipt.lines[1].insert("TUTAR", 300);
    // TUTAR and DOVIZTUTAR are separate entries of the line, and setting one does not work out the
    // other. The header sums each on its own, so both are set.
    receipt.lines[1].insert("DOVIZTUTAR", 300);
    ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), receipt).done());
    EXPECT_EQ(count("carihareket"), 2);
    EXPECT_EQ(value("SELECT ALACAK FROM carihareket WHERE FIRKOD = 130").toDouble(), 300);
    EXPECT_EQ(value("SELECT DKULLANICI FROM carihareket WHERE FIRKOD = 130").toString(), u("Yönetici"));
    EXPECT_EQ(value("SELECT TUTAR FROM tahsilatana").toDouble(), 800);
}

// One faulty second line and the text it must be refused with. The name becomes the suffix of the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct Refusal {
    const char* name;
    double code;
    const char* title;
    double amount;
    const char* message;
};

class ReceiptRefusals : public CashDbTest, public ::testing::WithParamInterface<Refusal> {};

// The first line is good and the second is not. Both tables must stay empty, which means that the
// lines are checked before the good one is written. The outcome counts lines from zero, so its 1
// points at the second.
TEST_P(ReceiptRefusals, aBadLineStopsTheSaveBeforeAnythingIsWritten) {
    const Refusal& c = GetParam();
    Receipt receipt = start(collectionReceipt());
    line(collectionReceipt(), receipt, 120, u("İYİ"), 10);
    line(collectionReceipt(), receipt, c.code, u(c.title), c.amount);
    const SlipOutcome outcome = saveReceipt(db, collectionReceipt(), actor(), receipt);
    EXPECT_EQ(outcome.kind, SlipOutcome::Kind::Refused);
    EXPECT_EQ(outcome.message, u(c.message));
    EXPECT_EQ(outcome.line, 1);
    EXPECT_EQ(count("tahsilatdetay"), 0);
    EXPECT_EQ(count("carihareket"), 0);
}

// The last case is an amount that is not zero but becomes zero at two decimals: 0.004 rounds to
// 0.00 and gets the same message as a missing amount. A plain comparison with zero would let it
// through.
INSTANTIATE_TEST_SUITE_P(Cases, ReceiptRefusals,
                         ::testing::Values(Refusal{"noTitle", 130, "", 50, "Cari Ünvanı Boş geçemezsiniz!"},
                                           Refusal{"noAmount", 130, "X", 0, "TL Tutarı Boş geçilemez!"},
                                           Refusal{"belowACent", 130, "X", 0.004,
                                                   "TL Tutarı Boş geçilemez!"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The one line is valid, so the messages can come from the header alone. A cash box code of 0 and
// an empty DEPARTMAN both count as not filled in.
TEST_F(ReceiptSave, headerChecksComeFirst) {
    Receipt receipt = start(collectionReceipt());
    line(collectionReceipt(), receipt, 120, u("A"), 10);
    receipt.header.insert("KASAKODU", 0);
    EXPECT_EQ(saveReceipt(db, collectionReceipt(), actor(), receipt).message, u("Kasa Adı Giriniz "));
    // The cash box is put back first; otherwise the next save would stop at the same check and not
    // reach the one for DEPARTMAN.
    receipt.header.insert("KASAKODU", 1);
    receipt.header.insert("DEPARTMAN", "");
    EXPECT_EQ(saveReceipt(db, collectionReceipt(), actor(), receipt).message, u("Tahsilat Türünü Giriniz "));
    EXPECT_EQ(count("tahsilatdetay"), 0);
}

TEST_F(ReceiptSave, anAccountReplacedOnASavedLineMovesItsLedgerRowUnderTheSameLine) {
    Receipt receipt = start(collectionReceipt());
    line(collectionReceipt(), receipt, 120, u("A"), 10);
    ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), receipt).done());
    const double sira = receipt.lines[0].value("SIRA").toDouble();
    receipt.lines[0].insert("FIRKOD", 130);
    receipt.lines[0].insert("FIRADI", "B");
    ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), receipt).done());
    // One row means that the credit of account 120 did not stay behind when 130 took its place.
    EXPECT_EQ(count("carihareket"), 1);
    EXPECT_EQ(value("SELECT FIRKOD FROM carihareket").toDouble(), 130);
    EXPECT_EQ(value("SELECT SIRA FROM carihareket").toDouble(), sira);
    EXPECT_EQ(count("tahsilatdetay"), 1);
}

TEST_F(ReceiptSave, aSavedLineThatLeftTheScreenGoesWithItsLedgerRowAndACopy) {
    Receipt receipt = start(collectionReceipt());
    line(collectionReceipt(), receipt, 120, u("A"), 10);
    line(collectionReceipt(), receipt, 130, u("B"), 20);
    ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), receipt).done());
    receipt.lines[1].insert("FIRKOD", 0);  // code cleared
    ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), receipt).done());
    EXPECT_EQ(count("tahsilatdetay"), 1);
    EXPECT_EQ(count("carihareket"), 1);
    // Two rows were deleted, the line and its ledger row, but the recycle bin gets one copy for
    // them.
    EXPECT_EQ(count("cop"), 1);
    EXPECT_EQ(value("SELECT TUTAR FROM tahsilatana").toDouble(), 10);
}

TEST_F(ReceiptSave, aLineAddedAfterAnotherWindowLoadedAShortReceiptTakesTheNextNumber) {
    Receipt x = start(collectionReceipt());
    for (int i = 0; i < 3; ++i) line(collectionReceipt(), x, 120 + i, u("A"), 10);
    ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), x).done());
    Receipt other = start(collectionReceipt());
    line(collectionReceipt(), other, 120, u("A"), 5);
    ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), other).done());
    // The one-line receipt is loaded between the saving and the reloading of x. A line count
    // shared by both receipts would now stand at 1, and the line added to x would take 2, a number
    // already in use.
    ASSERT_TRUE(loadReceipt(db, collectionReceipt(), company(), other.header.value("FISNO").toDouble()));

    x = *loadReceipt(db, collectionReceipt(), company(), x.header.value("FISNO").toDouble());
    // appendLine adds the empty line with its number and line fills it, so the two calls go in
    // this order.
    appendLine(db, collectionReceipt(), x);
    line(collectionReceipt(), x, 125, u("D"), 1);
    ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), x).done());
    EXPECT_EQ(
        value("SELECT MAX(SIRA) FROM tahsilatdetay WHERE FISNO = ?", {x.header.value("FISNO")}).toDouble(),
        4);
    EXPECT_EQ(count("tahsilatdetay", QStringLiteral("FISNO = %1").arg(x.header.value("FISNO").toInt())), 4);
}

TEST_F(ReceiptSave, aLineNumberAnotherWindowStoredMeanwhileIsNotOverwritten) {
    Receipt mine = start(collectionReceipt());
    line(collectionReceipt(), mine, 120, u("A"), 10);
    ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), mine).done());
    Receipt theirs = *loadReceipt(db, collectionReceipt(), company(), mine.header.value("FISNO").toDouble());
    appendLine(db, collectionReceipt(), mine);
    line(collectionReceipt(), mine, 130, u("B"), 20);
    // The other window counted to the same number before either saved.
    appendLine(db, collectionReceipt(), theirs);
    // Done after appendLine and before line, so it is the new line that gets the number: both
    // windows now hold a second line under one SIRA.
    theirs.lines.back().insert("SIRA", mine.lines[1].value("SIRA"));
    line(collectionReceipt(), theirs, 140, u("C"), 30);
    ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), theirs).done());
    // The window that saves second held the receipt from before the other's save: it is refused, and
    // keeps its line for the user to see.
    const SlipOutcome outcome = saveReceipt(db, collectionReceipt(), actor(), mine);
    EXPECT_EQ(outcome.kind, SlipOutcome::Kind::Refused);
    EXPECT_EQ(count("tahsilatdetay"), 2);
    EXPECT_EQ(count("carihareket"), 2);
    EXPECT_EQ(count("carihareket", "FIRKOD = 140 AND ALACAK = 30"), 1);
    EXPECT_EQ(mine.lines[1].value("FIRKOD").toDouble(), 130);
}

// The header's totals are those of every line stored when the save ends: lines removed, changed and added
// by the window, and a stored line it never knew (an older program's, with a third decimal).
TEST_F(ReceiptSave, theHeaderTotalsAreTheStoredLinesSumsAfterTheSave) {
    for (double code : {120, 130, 140, 150}) account(code, u("A"));
    Receipt receipt = start(collectionReceipt());
    line(collectionReceipt(), receipt, 120, u("A"), 10.10);
    line(collectionReceipt(), receipt, 130, u("B"), 20.20, 2.02);
    line(collectionReceipt(), receipt, 140, u("C"), 30.30, 3.03);
    ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), receipt).done());
    const QVariant fisno = receipt.header.value("FISNO");
    // Written straight into the table, past saveReceipt, so the stored header does not include its
    // amounts yet and the receipt in memory has no such line. The next save must leave the row in
    // place and still count it.
    db.exec(
        "INSERT INTO tahsilatdetay (SIRKOD, FISTUR, FISNO, SIRA, SIRAARTAN, FIRKOD, FIRADI, TUTAR, "
        "DOVIZTUTAR) VALUES (?, 22, ?, 50, 50, 150, 'D', 0.125, 0.015)",
        {company(), fisno});

    // Erasing index 1 takes out account 130 and moves account 140 from index 2 to 1, so the two
    // inserts below change 140.
    receipt.lines.erase(receipt.lines.begin() + 1);
    receipt.lines[1].insert("TUTAR", 31.31);
    receipt.lines[1].insert("DOVIZTUTAR", 3.13);
    appendLine(db, collectionReceipt(), receipt);
    line(collectionReceipt(), receipt, 130, u("B"), 40.40, 4.04);
    ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), receipt).done());

    EXPECT_EQ(count("tahsilatdetay"), 4);
    const auto stored = [&](const char* sql) { return value(QString::fromUtf8(sql), {fisno}).toDouble(); };
    // The sum is 10.10 + 31.31 + 40.40 + 0.125 = 81.935, and the half cent goes up.
    EXPECT_EQ(stored("SELECT TUTAR FROM tahsilatana WHERE FISNO = ?"), 81.94);       // 81.935
    // The sum is 10.10 + 3.13 + 4.04 + 0.015 = 17.285. The line of account 120 was given no
    // currency amount and counts with its 10.10.
    EXPECT_EQ(stored("SELECT DOVIZTUTAR FROM tahsilatana WHERE FISNO = ?"), 17.29);  // 17.285
    EXPECT_EQ(value("SELECT Yaziile FROM tahsilatana").toString(), u("SEKSENBİR TL  DOKSANDÖRT KR"));
    // The save also writes the new total back into the receipt in memory; the test has not set it
    // there.
    EXPECT_EQ(receipt.header.value("TUTAR").toDouble(), 81.94);
}

TEST_F(ReceiptSave, aFailureHalfWayLeavesTheStoredReceiptAsItWas) {
    Receipt receipt = start(collectionReceipt());
    line(collectionReceipt(), receipt, 120, u("A"), 10);
    line(collectionReceipt(), receipt, 125, u("E"), 5);
    ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), receipt).done());
    // Loaded: the account of line 1 changed, line 2 taken off the screen, and a new line that fails to post.
    Receipt loaded =
        *loadReceipt(db, collectionReceipt(), company(), receipt.header.value("FISNO").toDouble());
    loaded.lines[0].insert("FIRKOD", 130);
    loaded.lines[0].insert("FIRADI", "B");
    loaded.lines.erase(loaded.lines.begin() + 1);
    appendLine(db, collectionReceipt(), loaded);
    line(collectionReceipt(), loaded, 150, u("C"), 40);
    // The trigger stops the ledger row of account 150 alone. The other changes of this save, the
    // moved account and the removed line, would go through by themselves, so finding neither of
    // them stored shows that the save is undone as a whole.
    failInsert("carihareket", "NEW.FIRKOD = 150");
    const SlipOutcome outcome = saveReceipt(db, collectionReceipt(), actor(), loaded);
    EXPECT_EQ(outcome.kind, SlipOutcome::Kind::Failed);
    EXPECT_TRUE(outcome.message.contains("disk dolu"));
    EXPECT_EQ(count("tahsilatdetay"), 2);
    EXPECT_EQ(count("tahsilatdetay", "FIRKOD IN (120, 125)"), 2);
    EXPECT_EQ(count("carihareket"), 2);
    EXPECT_EQ(count("carihareket", "FIRKOD IN (120, 125)"), 2);
    EXPECT_EQ(count("cop"), 0);
    EXPECT_EQ(value("SELECT TUTAR FROM tahsilatana").toDouble(), 15);
    // The window keeps what was typed; the next save lands it whole.
    db.execStatic("DROP TRIGGER fails_half_way");
    // The same object is saved again without a reload, so the failed save must have left it
    // neither marked as saved nor stale.
    ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), loaded).done());
    EXPECT_EQ(count("carihareket"), 2);
    EXPECT_EQ(count("carihareket", "FIRKOD IN (130, 150)"), 2);
    // The copy is that of the erased line of account 125; changing the account of a line makes
    // none.
    EXPECT_EQ(count("cop"), 1);
    EXPECT_EQ(value("SELECT TUTAR FROM tahsilatana").toDouble(), 50);
}

TEST_F(ReceiptSave, aFreshReceiptFailingHalfWayStoresNoLine) {
    Receipt receipt = start(collectionReceipt());
    line(collectionReceipt(), receipt, 120, u("A"), 10);
    line(collectionReceipt(), receipt, 130, u("B"), 20);
    // The ledger row of account 120 is not stopped by the trigger, yet it must not remain either.
    failInsert("carihareket", "NEW.FIRKOD = 130");
    EXPECT_EQ(saveReceipt(db, collectionReceipt(), actor(), receipt).kind, SlipOutcome::Kind::Failed);
    EXPECT_EQ(count("tahsilatdetay"), 0);
    EXPECT_EQ(count("carihareket"), 0);
    EXPECT_EQ(receipt.lines[0].value("TLTEMP").toDouble(), 0);  // nothing marked saved
}

TEST_F(ReceiptSave, foreignCurrencyAmountsAreKeptAtTwoDecimals) {
    Receipt receipt = start(collectionReceipt());
    receipt.header.insert("DOVIZTURU", "USD");
    receipt.header.insert("DOVIZKUR", 24);
    // Both amounts have a third decimal: 2400.004 falls to 2400.00 and 100.005 rises to 100.01.
    // The second also shows that the given currency amount is kept, since 2400 / 24 would make it
    // 100.00.
    line(collectionReceipt(), receipt, 100, u("A"), 2400.004, 100.005);
    ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), receipt).done());
    EXPECT_EQ(value("SELECT ALACAK FROM carihareket").toDouble(), 2400);
    EXPECT_EQ(value("SELECT DOVIZALACAK FROM carihareket").toDouble(), 100.01);
    EXPECT_EQ(value("SELECT DOVIZTURU FROM carihareket").toString(), "USD");
}

}  // namespace
}  // namespace zitra::cash::test
