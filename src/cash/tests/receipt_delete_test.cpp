// Deleting lines and receipts, the quick entries' card totals, numbering and the reservation of new receipts.
#include "cash_test_support.h"

namespace zitra::cash::test {
namespace {

using namespace receipt_slip;

// The tests share one route: a receipt is reserved with start(), given lines, stored by
// saveReceipt() and then deleted or released, and the tables are read back to see what is left.
class ReceiptDelete : public CashDbTest {
  protected:
    Receipt savedReceipt(double number) {
        Receipt receipt = start(collectionReceipt());
        receipt.header.insert("MAKBUZNO", number);
        line(collectionReceipt(), receipt, 120, u("A"), 10);
        line(collectionReceipt(), receipt, 130, u("B"), 20);
        // A helper that returns a value cannot use ASSERT, so a failed save is reported here and
        // the calling test still runs on.
        EXPECT_TRUE(saveReceipt(db, collectionReceipt(), actor(), receipt).done());
        return receipt;
    }
};

TEST_F(ReceiptDelete, aSavedLineGoesWithACopyAndTheHeaderTotalFollows) {
    Receipt receipt = savedReceipt(7);
    // Index 1 is the line of 20, so the total falls from 30 to 10. The line leaves the receipt in
    // memory as well as the tables.
    ASSERT_TRUE(deleteLine(db, collectionReceipt(), actor(), receipt, 1).done());
    EXPECT_EQ(count("cop"), 1);
    // The copy is filed under the internal FISNO; the printed number 7 appears only at the end of
    // its text.
    EXPECT_EQ(value("SELECT BELGENO FROM cop").toDouble(), receipt.header.value("FISNO").toDouble());
    EXPECT_TRUE(value("SELECT ACIKLAMA FROM cop").toString().endsWith("Makbuz No:=7"));
    EXPECT_EQ(value("SELECT ISLEMTURU FROM cop").toString(), "22");
    EXPECT_EQ(value("SELECT TUTAR FROM tahsilatana").toDouble(), 10);
    // The amount in words is stored beside the total and has to be rewritten with it, or it would
    // still read thirty.
    EXPECT_EQ(value("SELECT Yaziile FROM tahsilatana").toString(), u("ON TL   KR"));
    EXPECT_EQ(count("carihareket"), 1);
    EXPECT_EQ(count("tahsilatdetay"), 1);
    EXPECT_EQ(receipt.lines.size(), 1u);
}

TEST_F(ReceiptDelete, roleNMayDropAnUnsavedLineButNotASavedOne) {
    Receipt receipt = savedReceipt(7);
    // The appended line gets index 2 and exists only in memory, which is why role N may drop it.
    // Index 0 below has a stored row, and the same call is refused.
    appendLine(db, collectionReceipt(), receipt);
    EXPECT_TRUE(deleteLine(db, collectionReceipt(), actor("N"), receipt, 2).done());
    const SlipOutcome refused = deleteLine(db, collectionReceipt(), actor("N"), receipt, 0);
    EXPECT_EQ(refused.message, u("Kayıt Silme Yetkiniz Yok"));
    EXPECT_EQ(count("tahsilatdetay"), 2);
    EXPECT_EQ(refused.kind, SlipOutcome::Kind::Refused);
    EXPECT_EQ(deleteReceipt(db, collectionReceipt(), actor("N"), receipt).message,
              u("Kayıt Silme Yetkiniz Yok"));
}

TEST_F(ReceiptDelete, aReceiptGoesWholeFromItsStoredRows) {
    Receipt receipt = savedReceipt(7);
    receipt.lines.erase(receipt.lines.begin());  // what is on screen does not decide
    ASSERT_TRUE(deleteReceipt(db, collectionReceipt(), actor(), receipt).done());
    EXPECT_EQ(count("tahsilatana"), 0);
    EXPECT_EQ(count("tahsilatdetay"), 0);
    EXPECT_EQ(count("carihareket"), 0);
    // Two copies, although the receipt in memory held one line by then: the line taken off the
    // screen was still stored and had to be copied too.
    EXPECT_EQ(count("cop"), 2);
}

TEST_F(ReceiptDelete, deletionsFailingHalfWayChangeNothing) {
    Receipt receipt = savedReceipt(7);
    // Only the copy of account 130's line fails, so the copy for account 120 may already be
    // written when the error comes. The empty cop table below shows that such a part is undone as
    // well.
    failInsert("cop", "NEW.FIRKOD = 130");
    EXPECT_EQ(deleteReceipt(db, collectionReceipt(), actor(), receipt).kind, SlipOutcome::Kind::Failed);
    EXPECT_EQ(count("tahsilatdetay"), 2);
    EXPECT_EQ(count("carihareket"), 2);
    EXPECT_EQ(count("tahsilatana"), 1);
    EXPECT_EQ(count("cop"), 0);
    // The failure set up above still holds, and index 1 is the line of account 130, so this
    // deletion meets it too.
    EXPECT_EQ(deleteLine(db, collectionReceipt(), actor(), receipt, 1).kind, SlipOutcome::Kind::Failed);
    EXPECT_EQ(count("tahsilatdetay"), 2);
    EXPECT_EQ(count("carihareket"), 2);
    EXPECT_EQ(value("SELECT TUTAR FROM tahsilatana").toDouble(), 30);
    // The line stays in memory after a failure, so that the receipt on screen still matches its
    // stored rows.
    EXPECT_EQ(receipt.lines.size(), 2u);
}

TEST_F(ReceiptDelete, newReceiptsTakeTheNextNumbersAndStepPastOnesTakenMeanwhile) {
    // start() writes the header row at once, so the numbers are taken before anything is saved.
    Receipt first = start(collectionReceipt());
    EXPECT_EQ(first.header.value("FISNO").toDouble(), 1);
    EXPECT_EQ(first.header.value("MAKBUZNO").toDouble(), 1);
    // Another user's header already carries the printed number 2.
    db.exec("INSERT INTO tahsilatana (SIRKOD, FISTUR, FISNO, MAKBUZNO) VALUES (?, 22, 9, 2)", {company()});
    // The two numbers are counted apart: FISNO follows the stored 9 and becomes 10, while MAKBUZNO
    // follows the stored 2 and becomes 3.
    Receipt second = start(collectionReceipt());
    EXPECT_EQ(second.header.value("FISNO").toDouble(), 10);
    EXPECT_EQ(second.header.value("MAKBUZNO").toDouble(), 3);
    EXPECT_EQ(value("SELECT MAKBUZNO FROM tahsilatana WHERE FISNO = 9").toDouble(), 2);
    // A typed number another receipt took is refused, nothing written.
    line(collectionReceipt(), second, 120, u("A"), 10);
    // The receipt with FISNO 9 holds this 2. The outcome names the header field as well as giving
    // the message.
    second.header.insert("MAKBUZNO", 2);
    const SlipOutcome outcome = saveReceipt(db, collectionReceipt(), actor(), second);
    EXPECT_EQ(outcome.message, u("2    Nolu Belge Daha Önce Kullanılmıştır"));
    EXPECT_EQ(outcome.field, "MAKBUZNO");
    EXPECT_EQ(count("tahsilatdetay"), 0);
}

TEST_F(ReceiptDelete, releasingAReservationKeepsAReceiptWithStoredLines) {
    // A reservation is a header without lines, and it is released by its owner.
    Receipt empty = start(collectionReceipt());
    releaseReservation(db, collectionReceipt(), actor().owner);
    EXPECT_EQ(count("tahsilatana"), 0);
    Receipt small = start(collectionReceipt());
    // An amount below 1 is the edge case: a check that cut the total to a whole number would see 0
    // and drop a stored receipt.
    line(collectionReceipt(), small, 120, u("A"), 0.5);
    ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), small).done());
    releaseReservation(db, collectionReceipt(), actor().owner);
    EXPECT_EQ(count("tahsilatana"), 1);
}

TEST_F(ReceiptDelete, paymentAndQuickPaymentOfOneNumberKeepTheirOwnLedgerRows) {
    account(100, u("ÖDENEN"), 0, 0);
    // The card must read 70 again at the end: the quick payment's 40 is taken back by its
    // deletion, and the plain payment's own 70 is not added on top, which would give 140.
    db.exec("UPDATE firma SET BORC = 70 WHERE FIRKOD = 100");
    Receipt payment = start(paymentReceipt());
    line(paymentReceipt(), payment, 100, u("ÖDENEN"), 70);
    ASSERT_TRUE(saveReceipt(db, paymentReceipt(), actor(), payment).done());
    Receipt quick = start(quickPayment());
    line(quickPayment(), quick, 100, u("ÖDENEN"), 40);
    ASSERT_TRUE(saveReceipt(db, quickPayment(), actor(), quick).done());
    EXPECT_EQ(payment.header.value("MAKBUZNO").toDouble(), 1);
    EXPECT_EQ(quick.header.value("MAKBUZNO").toDouble(), 1);
    EXPECT_EQ(count("carihareket", "ISLEMTURU = '23' AND BELGENO = '1' AND SIRA = 1"), 2);
    EXPECT_EQ(value("SELECT BNO FROM carihareket WHERE BORC = 40").toString(), "B");
    EXPECT_TRUE(
        value("SELECT ACIKLAMA FROM carihareket WHERE BORC = 40").toString().endsWith("Bordro No:=1"));
    EXPECT_EQ(value("SELECT DOVIZTUTAR FROM odemedetay WHERE FISTUR = 30").toDouble(), 40);
    EXPECT_EQ(value("SELECT TURU FROM odemedetay WHERE FISTUR = 23").toString(), u("ÖDEME"));

    // A deletion that went by type, number and line alone would take the plain payment's ledger
    // row along.
    ASSERT_TRUE(deleteReceipt(db, quickPayment(), actor(), quick).done());
    EXPECT_EQ(count("carihareket"), 1);
    EXPECT_EQ(value("SELECT BORC FROM carihareket").toDouble(), 70);
    EXPECT_EQ(value("SELECT BORC FROM firma WHERE FIRKOD = 100").toDouble(), 70);
    EXPECT_EQ(count("odemeana", "FISTUR = 23"), 1);
}

class QuickCollection : public CashDbTest {};

TEST_F(QuickCollection, movesTheCardsCreditByDeltasAndKeepsAChangeMadeElsewhere) {
    // The last two arguments are the card's debt and credit. The collection adds 100 to the
    // credit, giving 300, and the balance becomes 500 - 300 = 200.
    account(100, u("MÜŞTERİ"), 500, 200);
    Receipt receipt = start(quickCollection());
    line(quickCollection(), receipt, 100, u("MÜŞTERİ"), 100);
    ASSERT_TRUE(saveReceipt(db, quickCollection(), actor(), receipt).done());
    EXPECT_EQ(value("SELECT ALACAK FROM firma WHERE FIRKOD = 100").toDouble(), 300);
    EXPECT_EQ(value("SELECT BAKIYE FROM firma WHERE FIRKOD = 100").toDouble(), 200);
    // The letter follows the sign of the balance: B while the debt is larger, A when the credit
    // is, and empty at zero, as the account replacement test shows.
    EXPECT_EQ(value("SELECT RUTTIPI FROM firma WHERE FIRKOD = 100").toString(), "B");
    EXPECT_EQ(count("carihareket", "BNO = 'A' AND ALACAK = 100"), 1);

    db.exec("UPDATE firma SET BORC = BORC + 1000 WHERE FIRKOD = 100");  // another user's invoice
    receipt.lines[0].insert("TUTAR", 150);
    // Only the difference from the stored line is posted: 150 - 100 = 50, so the credit goes from
    // 300 to 350. The debt keeps the other user's 1000, and the balance is 1500 - 350 = 1150.
    // Writing back totals read earlier would lose that invoice.
    ASSERT_TRUE(saveReceipt(db, quickCollection(), actor(), receipt).done());
    EXPECT_EQ(value("SELECT ALACAK FROM firma WHERE FIRKOD = 100").toDouble(), 350);
    EXPECT_EQ(value("SELECT DALACAK FROM firma WHERE FIRKOD = 100").toDouble(), 150);
    EXPECT_EQ(value("SELECT BORC FROM firma WHERE FIRKOD = 100").toDouble(), 1500);
    EXPECT_EQ(value("SELECT BAKIYE FROM firma WHERE FIRKOD = 100").toDouble(), 1150);
    EXPECT_EQ(count("carihareket"), 1);

    // The deletion takes back the 150 now stored, not the 100 first saved: 350 - 150 = 200.
    ASSERT_TRUE(deleteReceipt(db, quickCollection(), actor(), receipt).done());
    EXPECT_EQ(value("SELECT ALACAK FROM firma WHERE FIRKOD = 100").toDouble(), 200);
    EXPECT_EQ(count("carihareket"), 0);
}

TEST_F(QuickCollection, aMissingCardStopsTheSaveWithNothingWritten) {
    Receipt receipt = start(quickCollection());
    // No card is made for 555. The message takes the name from the line, as there is no card to
    // read it from.
    line(quickCollection(), receipt, 555, u("KAYIP"), 100);
    const SlipOutcome outcome = saveReceipt(db, quickCollection(), actor(), receipt);
    EXPECT_EQ(outcome.message,
              u("KAYIP Adlı Carinin Dosyasına Yazamadım! Lütfen Yetkili Satıcınızdan Destek İsteyiniz. "
                "[Hata Kodu:TG002]"));
    EXPECT_EQ(count("tahsilatdetay"), 0);
    EXPECT_EQ(count("carihareket"), 0);
}

TEST_F(QuickCollection, aFailedPostingLeavesTheCardUntouched) {
    account(100, u("MÜŞTERİ"), 500, 200);
    Receipt receipt = start(quickCollection());
    line(quickCollection(), receipt, 100, u("MÜŞTERİ"), 100);
    // The condition 1 is true for every row, so no ledger insert can succeed. The card's credit
    // must stay at 200 whichever of the two is written first.
    failInsert("carihareket", "1");
    EXPECT_EQ(saveReceipt(db, quickCollection(), actor(), receipt).kind, SlipOutcome::Kind::Failed);
    EXPECT_EQ(value("SELECT ALACAK FROM firma WHERE FIRKOD = 100").toDouble(), 200);
    EXPECT_EQ(count("tahsilatdetay"), 0);
}

TEST_F(QuickCollection, replacingTheAccountMovesTheAmountBetweenCards) {
    account(100, u("ESKİ"), 0, 0);
    account(200, u("YENİ"), 0, 0);
    Receipt receipt = start(quickCollection());
    line(quickCollection(), receipt, 100, u("ESKİ"), 80);
    ASSERT_TRUE(saveReceipt(db, quickCollection(), actor(), receipt).done());
    // The line now names only the new account, yet the save must also take 80 off the card it was
    // stored under. Adding to the new card alone would count the amount twice.
    receipt.lines[0].insert("FIRKOD", 200);
    receipt.lines[0].insert("FIRADI", u("YENİ"));
    ASSERT_TRUE(saveReceipt(db, quickCollection(), actor(), receipt).done());
    EXPECT_EQ(value("SELECT ALACAK FROM firma WHERE FIRKOD = 100").toDouble(), 0);
    EXPECT_EQ(value("SELECT RUTTIPI FROM firma WHERE FIRKOD = 100").toString(), "");
    EXPECT_EQ(value("SELECT ALACAK FROM firma WHERE FIRKOD = 200").toDouble(), 80);
    EXPECT_EQ(value("SELECT RUTTIPI FROM firma WHERE FIRKOD = 200").toString(), "A");
    EXPECT_EQ(value("SELECT FIRKOD FROM carihareket").toDouble(), 200);
}

}  // namespace
}  // namespace zitra::cash::test
