// The transfer, transaction, deposit, withdrawal and loan slips through the services their windows call.
#include "bank/bank_slips.h"
#include "bank_test_support.h"

namespace zitra::bank::test {
namespace {

using receipt_slip::deleteLine;
using receipt_slip::deleteReceipt;
using receipt_slip::loadReceipt;
using receipt_slip::saveReceipt;

// Gives every bank account centre 77 and group 5. A test builds a receipt with start and bankLine,
// passes it to the receipt_slip calls, and checks the stored rows through ledger, value and count.
class BankSlipTest : public BankDbTest {
  protected:
    void SetUp() override {
        BankDbTest::SetUp();
        // The base fixture does not clear these header and line tables. Rows left by an earlier
        // test would disturb the counts, the receipt numbers and the header totals, which are read
        // as if the table held a single row.
        zitra::testing::clearTables({"bankavirmanana", "bankavirmandetay", "bankaislemana", "bankaislemdetay",
                                     "bankayatanana", "bankayatandetay", "bankacekilenana",
                                     "bankacekilendetay", "bankacekilenkrediana", "bankacekilenkredidetay"});
        bank(1, u("BANKA BİR"));
        bank(2, u("BANKA İKİ"));
        // Must follow all four inserts, because bank() sets neither of these columns. The 77 is
        // the centre that the recycle bin checks look for later.
        db.exec("UPDATE banka SET MERKEZHESAP = 77, FGRUP = 5 WHERE SIRKOD = ?", {company()});
    }

    // Fills the last (empty) line with a bank account and its amounts, and appends a new empty one.
    void bankLine(const ReceiptProfile& profile, Receipt& receipt, double bank, double amount,
                  const QString& side = {}, double currencyAmount = -1) {
        // The receipt must already hold a line. A started receipt does, but a reloaded one has to
        // be given an empty line with appendLine first, or its last stored line would be
        // overwritten. The reference is not used after the append below, which may move the lines
        // in memory.
        QVariantMap& target = receipt.lines.back();
        target.insert("FIRKOD", bank);
        target.insert("FIRADI", QStringLiteral("BANKA %1").arg(bank));
        target.insert("MERKEZHESAP", 77);
        target.insert("FIRMAGRUPKODU", 5);
        target.insert("TUTAR", amount);
        // A negative currency amount stands for the same figure as the amount, so 0 can still be
        // passed as a real 0.
        target.insert("DOVIZTUTAR", currencyAmount < 0 ? amount : currencyAmount);
        target.insert("ACIKLAMA", "EFT");
        // Deposits, withdrawals and loans pass no side, so their lines keep whatever the new line
        // held under this key.
        if (!side.isEmpty())
            target.insert("TIPI", side);
        // The receipt therefore goes to the save with an unfilled line at its end. Two filled
        // lines still have to give two ledger rows, so that last one must not be posted.
        receipt_slip::appendLine(db, profile, receipt);
    }

    // The receipt is returned unsaved: 1000 debit on bank 1 as the first line, 1000 credit on bank
    // 2 as the second.
    Receipt balancedTransfer() {
        Receipt receipt = start(bankTransfer());
        bankLine(bankTransfer(), receipt, 1, 1000, "BORC");
        bankLine(bankTransfer(), receipt, 2, 1000, "ALACAK");
        return receipt;
    }

    // Looks the receipt up by the FISNO in its header and ignores its lines. The result is
    // dereferenced unchecked, so the receipt must be stored already.
    Receipt reload(const ReceiptProfile& profile, const Receipt& receipt) {
        return *loadReceipt(db, profile, company(), receipt.header.value("FISNO").toDouble());
    }

    QString ledger(const QString& where = "1") {
        QStringList rows;
        for (const QVariantMap& row :
             db.rows("SELECT FIRKOD, ISLEMTURU, BORC, ALACAK, BELGENO, SIRA FROM bankahareket WHERE " +
                     where + " ORDER BY FIRKOD, ISLEMTURU"))
            rows << QStringLiteral("%1:%2:%3/%4:%5:%6")
                        .arg(row.value("FIRKOD").toInt())
                        .arg(row.value("ISLEMTURU").toString())
                        .arg(row.value("BORC").toDouble())
                        .arg(row.value("ALACAK").toDouble())
                        .arg(row.value("BELGENO").toString())
                        .arg(row.value("SIRA").toInt());
        return rows.join(' ');
    }
};

// A debit line is posted under code 4 and a credit line under code 3, numbered in line order. The
// current account ledger stays empty, since a transfer moves money between banks only.
TEST_F(BankSlipTest, aBalancedTransferPostsADebitAndACreditRowAndStoresBothTotals) {
    Receipt receipt = balancedTransfer();
    const SlipOutcome outcome = saveReceipt(db, bankTransfer(), actor(), receipt);
    ASSERT_TRUE(outcome.done()) << outcome.message.toStdString();
    EXPECT_EQ(ledger(), "1:4:1000/0:1:1 2:3:0/1000:1:2");
    EXPECT_EQ(value("SELECT BORC FROM bankavirmanana").toDouble(), 1000);
    EXPECT_EQ(value("SELECT ALACAK FROM bankavirmanana").toDouble(), 1000);
    EXPECT_EQ(
        value("SELECT COUNT(*) FROM bankahareket WHERE KKULLANICI = ? AND ONAY = 0", {u("Yönetici")}).toInt(),
        2);
    EXPECT_EQ(count("carihareket"), 0);
}

// The sides differ by one hundredth, 1000 against 999.99, which is already enough for a refusal.
// Both the ledger and the line table are checked, so a save that stored the lines before checking
// the totals would fail here.
TEST_F(BankSlipTest, anUnbalancedTransferIsRefusedAndWritesNothing) {
    Receipt receipt = start(bankTransfer());
    bankLine(bankTransfer(), receipt, 1, 1000, "BORC");
    bankLine(bankTransfer(), receipt, 2, 999.99, "ALACAK");
    const SlipOutcome outcome = saveReceipt(db, bankTransfer(), actor(), receipt);
    EXPECT_EQ(outcome.kind, SlipOutcome::Kind::Refused);
    EXPECT_EQ(outcome.message, u("Borç Alacak Toplamları Eşit Olmalıdır"));
    EXPECT_EQ(count("bankahareket"), 0);
    EXPECT_EQ(count("bankavirmandetay"), 0);
}

// The currency amount must be the amount at the header's rate within 0.01; a rate of 0 agrees with nothing.
TEST_F(BankSlipTest, theCurrencyAmountMustAgreeWithTheAmountAtTheRate) {
    struct Case {
        double rate;
        double currencyAmount;
        bool saved;
    };
    // The comparison is made in the currency. 100 / 3 is 33.333, so 33.33 is 0.003 off and passes
    // while 33.32 is 0.013 off and fails; 100 / 3.10 is 32.26, far from 33.33. 100 / 4 is 25, so
    // 25.01 sits right on the tolerance and is still accepted.
    for (const Case& c : {Case{3, 33.33, true}, Case{3.10, 33.33, false}, Case{3, 33.32, false},
                          Case{0, 33.33, false}, Case{4, 25.01, true}}) {
        SCOPED_TRACE(c.rate);
        SCOPED_TRACE(c.currencyAmount);
        // Without this, the row saved by the first case would still be there when a refused case
        // expects an empty ledger.
        zitra::testing::clearTables({"bankaislemana", "bankaislemdetay", "bankahareket"});
        Receipt receipt = start(bankTransaction());
        receipt.header.insert("DOVIZKUR", c.rate);
        // A lone debit line is enough here, because a transaction, unlike a transfer, need not
        // balance.
        bankLine(bankTransaction(), receipt, 1, 100, "BORC", c.currencyAmount);
        const SlipOutcome outcome = saveReceipt(db, bankTransaction(), actor(), receipt);
        EXPECT_EQ(outcome.done(), c.saved) << outcome.message.toStdString();
        if (!c.saved) {
            EXPECT_EQ(outcome.message, u("Belirtilen TL tutarı ile Dövizin TL Tutarı uyuşmuyor!"));
            EXPECT_EQ(count("bankahareket"), 0);
        }
    }
}

// The code follows the side, so the resave has to find each old row by something other than its
// code. Searching by the new code would miss the old rows and leave four instead of two.
TEST_F(BankSlipTest, aTransferResavedWithItsSidesSwitchedKeepsOneRowALineUnderItsNewCode) {
    Receipt receipt = balancedTransfer();
    ASSERT_TRUE(saveReceipt(db, bankTransfer(), actor(), receipt).done());
    Receipt again = reload(bankTransfer(), receipt);
    // Both sides are switched together to keep the totals equal; changing one alone would be
    // refused as unbalanced.
    again.lines[0].insert("TIPI", "ALACAK");
    again.lines[1].insert("TIPI", "BORC");
    ASSERT_TRUE(saveReceipt(db, bankTransfer(), actor(), again).done());
    EXPECT_EQ(ledger(), "1:3:0/1000:1:1 2:4:1000/0:1:2");
}

TEST_F(BankSlipTest, aTransferAndATransactionOfOneNumberKeepTheirRowsApart) {
    Receipt transfer = balancedTransfer();
    Receipt transaction = start(bankTransaction());
    bankLine(bankTransaction(), transaction, 1, 250, "ALACAK");
    // Going through pointers changes the two receipts themselves and not copies. With the same
    // MAKBUZNO both post document number 7, so the number alone cannot tell their rows apart.
    for (Receipt* receipt : {&transfer, &transaction}) receipt->header.insert("MAKBUZNO", 7);
    ASSERT_TRUE(saveReceipt(db, bankTransfer(), actor(), transfer).done());
    ASSERT_TRUE(saveReceipt(db, bankTransaction(), actor(), transaction).done());
    // Bank 1 has a row from each slip: code 4 is the transfer's debit and code 5 the transaction's
    // credit. Only the second may go when the transaction is deleted.
    EXPECT_EQ(ledger("FIRKOD = 1"), "1:4:1000/0:7:1 1:5:0/250:7:1");
    Receipt stored = reload(bankTransaction(), transaction);
    ASSERT_TRUE(deleteReceipt(db, bankTransaction(), actor(), stored).done());
    EXPECT_EQ(ledger("FIRKOD = 1"), "1:4:1000/0:7:1");
}

TEST_F(BankSlipTest, aTransactionLineDeletedAloneLeavesItsRecycleBinRow) {
    Receipt receipt = start(bankTransaction());
    bankLine(bankTransaction(), receipt, 1, 250, "ALACAK");
    bankLine(bankTransaction(), receipt, 2, 40, "BORC");
    ASSERT_TRUE(saveReceipt(db, bankTransaction(), actor(), receipt).done());
    Receipt stored = reload(bankTransaction(), receipt);
    ASSERT_TRUE(deleteLine(db, bankTransaction(), actor(), stored, 0).done());
    // The remaining line keeps number 2 and does not move up to 1. Code 6 is the debit code of a
    // transaction, as 5 is its credit code.
    EXPECT_EQ(ledger(), "2:6:40/0:1:2");
    const auto bin = db.rows("SELECT ISLEMTURU, ACIKLAMA, MERKEZHESAP, TUTAR FROM cop");
    ASSERT_EQ(bin.size(), 1u);
    EXPECT_EQ(bin[0].value("ISLEMTURU").toString(), "5");
    // The bin text is the slip's title followed by the deleted line's own description, EFT.
    EXPECT_EQ(bin[0].value("ACIKLAMA").toString(), u("BANKA İŞLEM FİŞİ EFT"));
    EXPECT_EQ(bin[0].value("MERKEZHESAP").toDouble(), 77);
    // The header totals follow the deletion: the 250 credit is gone and the 40 debit stays.
    EXPECT_EQ(value("SELECT ALACAK FROM bankaislemana").toDouble(), 0);
    EXPECT_EQ(value("SELECT BORC FROM bankaislemana").toDouble(), 40);
}

// Both lines name bank 3, so a save that matched rows by bank and code alone would merge or
// overwrite them. Each must get its own row, carrying the header's cash box, receipt number and
// FISNO.
TEST_F(BankSlipTest, aDepositDebitsEachBankUnderTheSlipsCashBox) {
    Receipt receipt = start(bankDeposit());
    EXPECT_EQ(receipt.header.value("KASAKODU").toDouble(), 1);
    bankLine(bankDeposit(), receipt, 3, 100);
    bankLine(bankDeposit(), receipt, 3, 50);
    ASSERT_TRUE(saveReceipt(db, bankDeposit(), actor(), receipt).done());
    // Sorted by line number because bank and code are the same in both rows.
    const auto rows = db.rows("SELECT * FROM bankahareket ORDER BY SIRA");
    ASSERT_EQ(rows.size(), 2u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].value("ISLEMTURU").toString(), "23");
        EXPECT_EQ(rows[i].value("BORC").toDouble(), i == 0 ? 100 : 50);
        EXPECT_EQ(rows[i].value("ALACAK").toDouble(), 0);
        EXPECT_EQ(rows[i].value("KASAKODU").toDouble(), 1);
        EXPECT_EQ(rows[i].value("SIRA").toDouble(), double(i + 1));
        EXPECT_EQ(rows[i].value("BELGENO").toString(), "1");
        EXPECT_EQ(rows[i].value("FISNO").toDouble(), receipt.header.value("FISNO").toDouble());
    }
    EXPECT_EQ(count("carihareket"), 0);
}

// The receipt starts with two errors, no cash box and an amount of 0, to fix the order of the
// checks. The cash box is reported first, and the amount only once the box is filled in.
TEST_F(BankSlipTest, aSlipWithoutACashBoxIsRefusedFirst) {
    Receipt receipt = start(bankDeposit());
    receipt.header.insert("KASAKODU", 0);
    bankLine(bankDeposit(), receipt, 3, 0);
    const SlipOutcome outcome = saveReceipt(db, bankDeposit(), actor(), receipt);
    EXPECT_EQ(outcome.message, u("Kasa Adı Giriniz "));
    receipt.header.insert("KASAKODU", 1);
    EXPECT_EQ(saveReceipt(db, bankDeposit(), actor(), receipt).message, u("TL  Tutarı Boş geçilemez!"));
}

TEST_F(BankSlipTest, aWithdrawalCreditsTheBankAndCopiesItsDepartmentIntoEveryLine) {
    Receipt receipt = start(bankWithdrawal());
    bankLine(bankWithdrawal(), receipt, 3, 300);
    bankLine(bankWithdrawal(), receipt, 4, 20);
    ASSERT_TRUE(saveReceipt(db, bankWithdrawal(), actor(), receipt).done());
    EXPECT_EQ(ledger(), "3:22:0/300:1:1 4:22:0/20:1:2");
    // The department is stored in the line's BANKAADI column, not the bank's name. The test never
    // sets a department, so the text comes from the code under test.
    EXPECT_EQ(count("bankacekilendetay", "BANKAADI = 'SATIŞLARDAN' AND SIRAARTAN = SIRA"), 2);
    EXPECT_EQ(value("SELECT DEPARTMAN FROM bankacekilenana").toString(), u("SATIŞLARDAN"));
}

// Loan lines are credits under code 24. The second save runs as another user, to show that the
// creator's name stays while the name of the last editor is written beside it.
TEST_F(BankSlipTest, aLoanResavedChangesItsInstalmentInPlaceAndKeepsItsCreator) {
    Receipt receipt = start(bankLoan());
    bankLine(bankLoan(), receipt, 3, 10000);
    // Index 0 is the line just filled, since bankLine has already added an empty one behind it.
    receipt.lines[0].insert("VADETARIH", QDate(2024, 9, 20));
    bankLine(bankLoan(), receipt, 4, 5000);
    ASSERT_TRUE(saveReceipt(db, bankLoan(), actor(), receipt).done());
    EXPECT_EQ(value("SELECT VADETARIHI FROM bankahareket WHERE FIRKOD = 3").toDate(), QDate(2024, 9, 20));
    // A line without a due date must post NULL, not an empty or made-up date.
    EXPECT_TRUE(value("SELECT VADETARIHI FROM bankahareket WHERE FIRKOD = 4").isNull());
    Receipt again = reload(bankLoan(), receipt);
    again.lines[0].insert("TUTAR", 12000);
    // Changed together with the amount, because the two must agree at the header's rate for the
    // save to go through.
    again.lines[0].insert("DOVIZTUTAR", 12000);
    SlipActor other = actor();
    other.userName = u("Muhasebe");
    ASSERT_TRUE(saveReceipt(db, bankLoan(), other, again).done());
    EXPECT_EQ(ledger(), "3:24:0/12000:1:1 4:24:0/5000:1:2");
    const auto row = db.rows("SELECT KKULLANICI, DKULLANICI FROM bankahareket WHERE FIRKOD = 3").front();
    EXPECT_EQ(row.value("KKULLANICI").toString(), u("Yönetici"));
    EXPECT_EQ(row.value("DKULLANICI").toString(), u("Muhasebe"));
    Receipt stored = reload(bankLoan(), again);
    ASSERT_TRUE(deleteLine(db, bankLoan(), actor(), stored, 1).done());
    EXPECT_EQ(value("SELECT MERKEZHESAP FROM cop").toDouble(), 0);  // the loan's bin rows keep no centre
    EXPECT_EQ(value("SELECT ISLEMTURU FROM cop").toString(), "24");
}

TEST_F(BankSlipTest, aTransferOpenInTwoWindowsRefusesTheStaleOneAndKeepsTheOthersLines) {
    Receipt receipt = balancedTransfer();
    ASSERT_TRUE(saveReceipt(db, bankTransfer(), actor(), receipt).done());
    Receipt mine = reload(bankTransfer(), receipt);
    receipt_slip::appendLine(db, bankTransfer(), mine);
    Receipt theirs = reload(bankTransfer(), receipt);
    // A loaded receipt ends with its last stored line, so the empty line must be added before
    // bankLine can fill it.
    receipt_slip::appendLine(db, bankTransfer(), theirs);
    bankLine(bankTransfer(), theirs, 1, 60, "BORC");
    bankLine(bankTransfer(), theirs, 2, 60, "ALACAK");
    ASSERT_TRUE(saveReceipt(db, bankTransfer(), actor(), theirs).done());
    // Both sides go to 900, in both amounts, so the receipt still balances and agrees with its
    // rate. That leaves its age as the ground for the refusal.
    mine.lines[0].insert("TUTAR", 900);
    mine.lines[0].insert("DOVIZTUTAR", 900);
    mine.lines[1].insert("TUTAR", 900);
    mine.lines[1].insert("DOVIZTUTAR", 900);
    const SlipOutcome outcome = saveReceipt(db, bankTransfer(), actor(), mine);
    EXPECT_EQ(outcome.kind, SlipOutcome::Kind::Refused);
    EXPECT_EQ(count("bankavirmandetay"), 4);
    EXPECT_EQ(count("bankahareket"), 4);
    // This is 1000 from the first save plus the other window's 60. Had the stale receipt been
    // written, its 900 would show here.
    EXPECT_EQ(value("SELECT SUM(BORC) FROM bankahareket").toDouble(), 1060);
}

TEST_F(BankSlipTest, aTransferSaveIsWholeOrNothingWhenASideAndABankChange) {
    // Also run before each failing attempt, so it has to rebuild everything the save touches.
    // ASSERT_TRUE inside it leaves only the lambda, not the test.
    const auto reset = [this] {
        zitra::testing::clearTables({"bankavirmanana", "bankavirmandetay", "bankahareket", "cop"});
        Receipt receipt = balancedTransfer();
        ASSERT_TRUE(saveReceipt(db, bankTransfer(), actor(), receipt).done());
    };
    Receipt changed;
    expectWholeOrNothing(
        bankTransfer(),
        [&] {
            reset();
            // Emptying the header table makes the numbering start again, so the receipt just saved
            // is number 1. Loading and editing here, not in the step, keeps these statements out
            // of those made to fail.
            changed = *loadReceipt(db, bankTransfer(), company(), 1);
            changed.lines[0].insert("TIPI", "ALACAK");
            changed.lines[0].insert("FIRKOD", 3);
            changed.lines[1].insert("TIPI", "BORC");
        },
        [&] { return saveReceipt(db, bankTransfer(), actor(), changed); });
    EXPECT_EQ(ledger(), "2:4:1000/0:1:2 3:3:0/1000:1:1");
}

TEST_F(BankSlipTest, aDepositsDeletionsAreWholeOrNothing) {
    Receipt stored;
    const auto reset = [&] {
        zitra::testing::clearTables({"bankayatanana", "bankayatandetay", "bankahareket", "cop"});
        Receipt receipt = start(bankDeposit());
        bankLine(bankDeposit(), receipt, 3, 100);
        bankLine(bankDeposit(), receipt, 4, 50);
        ASSERT_TRUE(saveReceipt(db, bankDeposit(), actor(), receipt).done());
        // Reloaded in every round, so that the deletion always starts from a receipt that matches
        // the rows just written.
        stored = reload(bankDeposit(), receipt);
    };
    expectWholeOrNothing(bankDeposit(), reset,
                         [&] { return deleteLine(db, bankDeposit(), actor(), stored, 0); });
    EXPECT_EQ(ledger(), "4:23:50/0:1:2");
    expectWholeOrNothing(bankDeposit(), reset,
                         [&] { return deleteReceipt(db, bankDeposit(), actor(), stored); });
    EXPECT_EQ(count("bankahareket"), 0);
    // The bin is cleared in every reset, so these two rows come from deleting the whole receipt
    // and not from the single line deleted earlier.
    EXPECT_EQ(count("cop", "ISLEMTURU = '23' AND MERKEZHESAP = 77"), 2);
}

// Inserts straight into the tables, past the services, so the rule has to be kept by the database
// itself.
TEST_F(BankSlipTest, everyHeaderKeepsOneReceiptNumberPerCompanyAndType) {
    for (const ReceiptProfile* profile :
         {&bankTransfer(), &bankTransaction(), &bankDeposit(), &bankWithdrawal(), &bankLoan()}) {
        SCOPED_TRACE(profile->headerTable.toStdString());
        const QString insert =
            QStringLiteral("INSERT INTO %1 (SIRKOD, FISTUR, FISNO, MAKBUZNO) VALUES (?, ?, ?, 5)")
                .arg(profile->headerTable);
        db.exec(insert, {company(), profile->documentType, 1});
        // FISNO differs between the two inserts, 1 and then 2, which leaves the repeated MAKBUZNO
        // 5 as the clash.
        EXPECT_THROW(db.exec(insert, {company(), profile->documentType, 2}), db::DbError);
    }
}

}  // namespace
}  // namespace zitra::bank::test
