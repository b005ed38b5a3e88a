// The bank opening slip: one bank-ledger row per line with a side, "1" for a credit and "2" for a debit.
#include "cash/voucher_profiles.h"
#include "cash_test_support.h"

namespace zitra::cash::test {
namespace {

using namespace receipt_slip;

// Each test starts with the slip's header, line and ledger tables emptied, so a row count or a
// SELECT without a WHERE sees only what that test stored.
class BankOpening : public CashDbTest {
  protected:
    void SetUp() override {
        CashDbTest::SetUp();
        zitra::testing::clearTables({"bankaacilisana", "bankaacilisdetay", "bankahareket"});
    }

    // Lays the currency, rate and date over the profile's header defaults. startReceipt stores the
    // header row at once, so a slip exists in bankaacilisana before any save.
    Receipt slip(double rate = 1) {
        QVariantMap header = bankOpeningSlip().headerDefaults;
        header.insert("DOVIZTURU", "TL");
        header.insert("DOVIZKUR", rate);
        header.insert("FISTAR", QDate(2026, 12, 17));
        return startReceipt(db, bankOpeningSlip(), actor(), header);
    }

    // tipi is the side as the user sees it, "ALACAK" for a credit and "BORC" for a debit; an empty
    // text gives a line of no side. It is set after line() has filled the rest, as line() has no
    // parameter for it.
    void bankLine(Receipt& receipt, double bank, const char* tipi, double amount,
                  double currencyAmount = -1) {
        line(bankOpeningSlip(), receipt, bank, QStringLiteral("BANKA %1").arg(bank), amount, currencyAmount);
        // The line just filled is the last but one, because an empty line follows it. After the
        // first call that is index 0, the index the tests use to change it.
        receipt.lines[receipt.lines.size() - 2].insert("TIPI", QString::fromUtf8(tipi));
    }

    // The condition goes into the SQL as it stands, so "1" is true for each row and counts the
    // whole ledger.
    int rows(const QString& where) { return count("bankahareket", where); }
};

TEST_F(BankOpening, theSlipIsReservedWhenItOpensAndNumberedPerType) {
    const Receipt first = slip();
    const Receipt second = slip();
    EXPECT_EQ(first.header.value("FISNO").toDouble(), 1);
    EXPECT_EQ(second.header.value("MAKBUZNO").toDouble(), 2);
    // Two header rows with no saveReceipt call: opening alone reserves both.
    EXPECT_EQ(count("bankaacilisana"), 2);
}

TEST_F(BankOpening, aCreditLinePostsOneRowAndSwitchingItToDebitLeavesOnlyTheDebitRow) {
    Receipt receipt = slip();
    bankLine(receipt, 5, "ALACAK", 1000);
    ASSERT_TRUE(saveReceipt(db, bankOpeningSlip(), actor(), receipt).done());
    const QString number = QString::number(receipt.header.value("MAKBUZNO").toInt());
    EXPECT_EQ(rows("FIRKOD = 5"), 1);
    // The amount stands in the credit column with the debit at zero, the document number is the
    // slip's MAKBUZNO, and the due date is the slip's own date.
    EXPECT_EQ(rows(QStringLiteral(
                       "FIRKOD = 5 AND ISLEMTURU = '1' AND ALACAK = 1000 AND BORC = 0 AND BELGENO = '%1' "
                       "AND TARIH = '2026-12-17' AND VADETARIHI = '2026-12-17'")
                       .arg(number)),
              1);
    EXPECT_EQ(value("SELECT ALACAK FROM bankaacilisana").toDouble(), 1000);

    receipt.lines[0].insert("TIPI", "BORC");
    ASSERT_TRUE(saveReceipt(db, bankOpeningSlip(), actor(), receipt).done());
    // The count over both sides comes first: a credit row left behind would make it 2, which the
    // check of the debit row alone would not show.
    EXPECT_EQ(rows("FIRKOD = 5"), 1);
    EXPECT_EQ(rows("FIRKOD = 5 AND ISLEMTURU = '2' AND BORC = 1000 AND ALACAK = 0"), 1);
    EXPECT_EQ(value("SELECT BORC FROM bankaacilisana").toDouble(), 1000);
    EXPECT_EQ(value("SELECT ALACAK FROM bankaacilisana").toDouble(), 0);
}

TEST_F(BankOpening, aLineMovedToAnotherBankTakesItsRowAlong) {
    Receipt receipt = slip();
    bankLine(receipt, 5, "ALACAK", 1000);
    ASSERT_TRUE(saveReceipt(db, bankOpeningSlip(), actor(), receipt).done());
    // On this slip FIRKOD holds the bank's code, so changing it moves the line from bank 5 to bank
    // 6.
    receipt.lines[0].insert("FIRKOD", 6);
    ASSERT_TRUE(saveReceipt(db, bankOpeningSlip(), actor(), receipt).done());
    EXPECT_EQ(rows("FIRKOD = 5"), 0);
    EXPECT_EQ(rows("FIRKOD = 6 AND ISLEMTURU = '1'"), 1);
    // One detail line after two saves: the second save changed the stored line and did not add
    // another.
    EXPECT_EQ(count("bankaacilisdetay"), 1);
}

TEST_F(BankOpening, aLineOfNoSideIsStoredWithoutARowAndCountsInNeitherTotal) {
    Receipt receipt = slip();
    bankLine(receipt, 5, "", 300);
    bankLine(receipt, 6, "BORC", 200);
    ASSERT_TRUE(saveReceipt(db, bankOpeningSlip(), actor(), receipt).done());
    EXPECT_EQ(count("bankaacilisdetay"), 2);
    // Only bank 6 has a ledger row. The 300 without a side is kept as a detail line, yet it
    // appears in neither header total.
    EXPECT_EQ(rows("1"), 1);
    EXPECT_EQ(value("SELECT BORC FROM bankaacilisana").toDouble(), 200);
    EXPECT_EQ(value("SELECT ALACAK FROM bankaacilisana").toDouble(), 0);
}

TEST_F(BankOpening, deletingASavedCreditLineTakesItsRowAndLeavesACopy) {
    Receipt receipt = slip();
    bankLine(receipt, 5, "ALACAK", 1000);
    bankLine(receipt, 6, "BORC", 10);
    ASSERT_TRUE(saveReceipt(db, bankOpeningSlip(), actor(), receipt).done());
    ASSERT_TRUE(deleteLine(db, bankOpeningSlip(), actor(), receipt, 0).done());
    EXPECT_EQ(rows("FIRKOD = 5"), 0);
    EXPECT_EQ(rows("FIRKOD = 6"), 1);
    EXPECT_EQ(count("cop", "ISLEMTURU = '1' AND FIRKOD = 5"), 1);
    // No WHERE is needed yet, as cop holds a single copy. After the whole slip is deleted there
    // are two, so the later query picks bank 6.
    EXPECT_EQ(value("SELECT ACIKLAMA FROM cop").toString(), u("BANKA AÇILIŞ FİŞİ nakit"));
    // The whole slip deleted: its last line's copy ends with the slip's number instead.
    ASSERT_TRUE(deleteReceipt(db, bankOpeningSlip(), actor(), receipt).done());
    EXPECT_EQ(rows("1"), 0);
    EXPECT_EQ(value("SELECT ACIKLAMA FROM cop WHERE FIRKOD = 6").toString(),
              u("nakitMakbuz No:=") + QString::number(receipt.header.value("MAKBUZNO").toInt()));
    EXPECT_EQ(value("SELECT ALACAK FROM bankaacilisana").toDouble(), 0);
}

TEST_F(BankOpening, aRateChangedAfterTheLineIsRefused) {
    Receipt receipt = slip(30);
    // 100 in foreign currency at a rate of 30 is 3000 TL, so the line agrees with its header. At
    // 31 it would be 3100, and the save must refuse the mismatch.
    bankLine(receipt, 5, "BORC", 3000, 100);
    receipt.header.insert("DOVIZKUR", 31);
    const SlipOutcome outcome = saveReceipt(db, bankOpeningSlip(), actor(), receipt);
    EXPECT_EQ(outcome.message, u("Belirtilen TL tutarı ile Dövizin TL Tutarı uyuşmuyor!"));
    EXPECT_EQ(rows("1"), 0);
    EXPECT_EQ(count("bankaacilisdetay"), 0);
    // With the old rate back the same receipt object saves, so the refusal has not spoiled it.
    receipt.header.insert("DOVIZKUR", 30);
    EXPECT_TRUE(saveReceipt(db, bankOpeningSlip(), actor(), receipt).done());
    EXPECT_EQ(rows("DOVIZBORC = 100 AND BORC = 3000"), 1);
}

TEST_F(BankOpening, theSlipPostsNothingToTheAccountLedgerAndCarriesItsOwnTypeOnItsRows) {
    Receipt receipt = slip();
    bankLine(receipt, 5, "BORC", 10);
    ASSERT_TRUE(saveReceipt(db, bankOpeningSlip(), actor(), receipt).done());
    EXPECT_EQ(count("carihareket"), 0);
    EXPECT_EQ(rows("KAYNAKFISTUR = 30"), 1);
}

}  // namespace
}  // namespace zitra::cash::test
