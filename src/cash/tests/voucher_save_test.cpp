// The cash vouchers: edited in memory, stored whole by the save with their sides, totals and balance.
#include "cash/voucher_profiles.h"
#include "cash_test_support.h"

namespace zitra::cash::test {
namespace {

using namespace receipt_slip;

// Builds vouchers as Receipt values in memory, passes them to saveReceipt, deleteLine and
// deleteReceipt, and then reads the tables to see what landed. The fixture empties the voucher
// tables before each test; voucher() starts a receipt from a profile and side() adds a filled line
// to it. One Receipt is carried from save to save, so a second save in a test rewrites the voucher
// the first one stored. Transfer vouchers must balance, while opening vouchers may have unequal
// sides but need lines whose side and currency amount hold up. The parameterised fixtures run the
// balance and rate rules over tables of cases.
class VoucherSave : public CashDbTest {
  protected:
    void SetUp() override {
        CashDbTest::SetUp();
        zitra::testing::clearTables({"kasaacilisana", "kasaacilisdetay", "kasavirmanana", "kasavirmandetay"});
    }

    // The profile's defaults go in first, so the currency, rate and date set here replace any
    // default of the same name. The returned receipt already carries its proposed FISNO and
    // MAKBUZNO.
    Receipt voucher(const ReceiptProfile& profile, double rate = 1) {
        QVariantMap header = profile.headerDefaults;
        header.insert("DOVIZTURU", "TL");
        header.insert("DOVIZKUR", rate);
        header.insert("FISTAR", QDate(2026, 12, 17));
        return startReceipt(db, profile, actor(), header);
    }

    // Fills the last line with a cash box, side and amounts and appends an empty one.
    void side(const ReceiptProfile& profile, Receipt& receipt, double box, const char* tipi, double amount,
              double currencyAmount = -1) {
        line(profile, receipt, box, QStringLiteral("KASA %1").arg(box), amount, currencyAmount);
        // The call above has just appended an empty line, so the filled one is last but one.
        // Writing to the last line would leave the filled one without its side.
        receipt.lines[receipt.lines.size() - 2].insert("TIPI", QString::fromUtf8(tipi));
    }
};

TEST_F(VoucherSave, aNewVoucherIsProposedItsNumbersAndStoresNothingBeforeTheSave) {
    Receipt receipt = voucher(transferVoucher());
    EXPECT_EQ(receipt.header.value("FISNO").toDouble(), 1);
    EXPECT_EQ(receipt.header.value("MAKBUZNO").toDouble(), 1);
    side(transferVoucher(), receipt, 1, "ALACAK", 500);
    // Starting a voucher only proposes its numbers and reserves no header row, so two receipts
    // started before either is saved hold the same ones.
    EXPECT_EQ(count("kasavirmanana"), 0);
    EXPECT_EQ(count("kasavirmandetay"), 0);
}

TEST_F(VoucherSave, aTransferOfFiveHundredStoresBothSidesAndTheirTotals) {
    Receipt receipt = voucher(transferVoucher());
    side(transferVoucher(), receipt, 1, "ALACAK", 500);
    side(transferVoucher(), receipt, 2, "BORC", 500);
    ASSERT_TRUE(saveReceipt(db, transferVoucher(), actor(), receipt).done());
    EXPECT_EQ(value("SELECT BORC FROM kasavirmanana").toDouble(), 500);
    EXPECT_EQ(value("SELECT ALACAK FROM kasavirmanana").toDouble(), 500);
    EXPECT_EQ(value("SELECT TIPI FROM kasavirmandetay WHERE FIRKOD = 1").toString(), u("ALACAK"));
    EXPECT_EQ(value("SELECT TIPI FROM kasavirmandetay WHERE FIRKOD = 2").toString(), u("BORC"));
    // Both stored rows have a line number above zero, and the empty line that side() leaves at the
    // end is not stored.
    EXPECT_EQ(count("kasavirmandetay", "SIRA > 0"), 2);
    EXPECT_EQ(count("carihareket"), 0);  // vouchers post nothing
}

// Each side's totals are summed from the lines stored when the save ends, a side stored by an older program
// in small letters or with trailing spaces counted as the server compares it.
TEST_F(VoucherSave, theSideTotalsAreTheStoredLinesSumsAfterTheSave) {
    Receipt receipt = voucher(transferVoucher());
    side(transferVoucher(), receipt, 1, "ALACAK", 500);
    side(transferVoucher(), receipt, 2, "BORC", 500);
    ASSERT_TRUE(saveReceipt(db, transferVoucher(), actor(), receipt).done());
    const QVariant fisno = receipt.header.value("FISNO");
    // These two rows go straight into the table and are unknown to the receipt in memory. They add
    // the same 0.125 to each side, so the stored voucher stays balanced.
    db.exec(
        "INSERT INTO kasavirmandetay (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, TIPI, TUTAR, DOVIZTUTAR) VALUES "
        "(?, ?, ?, 50, 3, 'borc ', 0.125, 0.125), (?, ?, ?, 51, 4, 'Alacak', 0.125, 0.125)",
        {company(), transferVoucher().documentType, fisno, company(), transferVoucher().documentType, fisno});
    // Both lines move to 600 together, since changing one alone would have the save refused for
    // imbalance.
    receipt.lines[0].insert("TUTAR", 600);
    receipt.lines[0].insert("DOVIZTUTAR", 600);
    receipt.lines[1].insert("TUTAR", 600);
    receipt.lines[1].insert("DOVIZTUTAR", 600);
    ASSERT_TRUE(saveReceipt(db, transferVoucher(), actor(), receipt).done());
    // 600 from the edited line plus 0.125 from the inserted row is 600.125, which comes out as
    // 600.13. A total taken from the lines in memory alone would be 600.
    for (const char* column : {"BORC", "BORCDVZ", "ALACAK", "ALACAKDVZ"})
        EXPECT_EQ(
            value(QStringLiteral("SELECT %1 FROM kasavirmanana").arg(QString::fromLatin1(column))).toDouble(),
            600.13)
            << column;
}

// One balance case: the debits go to box 2 and the credits to box 1, one line per amount. The name
// becomes part of the test's name, so it may hold only letters and digits and must be unique among
// the cases.
struct Balance {
    const char* name;
    std::vector<double> debits;
    std::vector<double> credits;
    bool saves;
};

class TransferBalance : public VoucherSave, public ::testing::WithParamInterface<Balance> {};

TEST_P(TransferBalance, theSidesMustBeEqualToTheCent) {
    const Balance& c = GetParam();
    Receipt receipt = voucher(transferVoucher());
    // With both lists empty neither loop runs, and the receipt is saved as it was started.
    for (double amount : c.debits) side(transferVoucher(), receipt, 2, "BORC", amount);
    for (double amount : c.credits) side(transferVoucher(), receipt, 1, "ALACAK", amount);
    const SlipOutcome outcome = saveReceipt(db, transferVoucher(), actor(), receipt);
    EXPECT_EQ(outcome.done(), c.saves);
    if (c.saves) {
        EXPECT_EQ(count("kasavirmanana"), 1);
    } else {
        // A refused transfer leaves neither a header nor lines behind.
        EXPECT_EQ(outcome.message, u("Borç Alacak Toplamları Eşit Olmalıdır"));
        EXPECT_EQ(count("kasavirmandetay"), 0);
        EXPECT_EQ(count("kasavirmanana"), 0);
    }
}

// In doubles 0.10 + 0.20 is slightly more than 0.30, so comparing the raw sums would refuse a
// transfer that balances. 33.33 + 33.33 + 33.34 makes 100 and passes, while 100.01 against 100 is
// refused for a single cent.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransferBalance,
    ::testing::Values(Balance{"fiveHundredAgainstFourHundred", {500}, {400}, false},
                      Balance{"tenAndTwentyCentsAgainstThirty", {0.10, 0.20}, {0.30}, true},
                      Balance{"aCentApart", {100.01}, {100}, false},
                      Balance{"threeThirdsAgainstOne", {33.33, 33.33, 33.34}, {100}, true},
                      Balance{"noLineAtAll", {}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VoucherSave, anUnbalancedResaveLeavesTheStoredTransferAsItWas) {
    Receipt receipt = voucher(transferVoucher());
    side(transferVoucher(), receipt, 1, "ALACAK", 500);
    side(transferVoucher(), receipt, 2, "BORC", 500);
    ASSERT_TRUE(saveReceipt(db, transferVoucher(), actor(), receipt).done());
    // The debit falls to 400 against a credit of 500 in memory only. The stored line and header
    // total must both still read 500 after the refusal.
    receipt.lines[1].insert("TUTAR", 400);
    receipt.lines[1].insert("DOVIZTUTAR", 400);
    EXPECT_EQ(saveReceipt(db, transferVoucher(), actor(), receipt).message,
              u("Borç Alacak Toplamları Eşit Olmalıdır"));
    EXPECT_EQ(value("SELECT SUM(TUTAR) FROM kasavirmandetay WHERE TIPI = 'BORC'").toDouble(), 500);
    EXPECT_EQ(value("SELECT BORC FROM kasavirmanana").toDouble(), 500);
}

TEST_F(VoucherSave, aSavedTransferLineDeletedWaitsForTheNextBalancedSave) {
    Receipt receipt = voucher(transferVoucher());
    side(transferVoucher(), receipt, 1, "ALACAK", 500);
    side(transferVoucher(), receipt, 2, "BORC", 500);
    ASSERT_TRUE(saveReceipt(db, transferVoucher(), actor(), receipt).done());
    receipt_slip::appendLine(db, transferVoucher(), receipt);

    // For a transfer the deletion takes the line out of the receipt but leaves its row, because
    // removing one side at once would leave an unbalanced voucher on file. The debit line then
    // moves up to index 0.
    ASSERT_TRUE(deleteLine(db, transferVoucher(), actor(), receipt, 0).done());
    EXPECT_EQ(count("kasavirmandetay"), 2);  // still balanced on file
    EXPECT_EQ(count("cop"), 0);
    // The receipt now holds 500 debit against no credit, so the pending deletion is not carried
    // out either.
    EXPECT_EQ(saveReceipt(db, transferVoucher(), actor(), receipt).message,
              u("Borç Alacak Toplamları Eşit Olmalıdır"));
    EXPECT_EQ(count("kasavirmandetay"), 2);

    // The other side goes too: the save takes both off, with their copies.
    ASSERT_TRUE(deleteLine(db, transferVoucher(), actor(), receipt, 0).done());
    // With both lines gone the sides are equal at zero, so the save goes through and carries out
    // both deletions.
    ASSERT_TRUE(saveReceipt(db, transferVoucher(), actor(), receipt).done());
    EXPECT_EQ(count("kasavirmandetay"), 0);
    // The two copies are filed under different ISLEMTURU values, one for each side of the
    // transfer.
    EXPECT_EQ(count("cop", "ISLEMTURU = '162'"), 1);
    EXPECT_EQ(count("cop", "ISLEMTURU = '163'"), 1);
    EXPECT_EQ(value("SELECT BORC + ALACAK FROM kasavirmanana").toDouble(), 0);
}

TEST_F(VoucherSave, aSavedOpeningLineIsDeletedAtOnceWithItsCopyUnderItsSide) {
    Receipt receipt = voucher(openingVoucher());
    side(openingVoucher(), receipt, 1, "BORC", 100);
    side(openingVoucher(), receipt, 2, "ALACAK", 40);
    ASSERT_TRUE(saveReceipt(db, openingVoucher(), actor(), receipt).done());
    EXPECT_EQ(value("SELECT BORC FROM kasaacilisana").toDouble(), 100);
    EXPECT_EQ(value("SELECT ALACAK FROM kasaacilisana").toDouble(), 40);

    // An opening voucher need not balance, so the row goes without waiting for a save. The
    // header's debit is brought from 100 to 0 in the same call, and the credit of 40 stays.
    ASSERT_TRUE(deleteLine(db, openingVoucher(), actor(), receipt, 0).done());
    EXPECT_EQ(count("cop"), 1);
    EXPECT_EQ(value("SELECT ISLEMTURU FROM cop").toString(), u("161"));
    EXPECT_EQ(count("kasaacilisdetay"), 1);
    EXPECT_EQ(value("SELECT BORC FROM kasaacilisana").toDouble(), 0);
    EXPECT_EQ(value("SELECT ALACAK FROM kasaacilisana").toDouble(), 40);
}

TEST_F(VoucherSave, twoEqualLinesOfOneVoucherAreTwoRows) {
    Receipt receipt = voucher(openingVoucher());
    side(openingVoucher(), receipt, 1, "BORC", 100);
    side(openingVoucher(), receipt, 1, "BORC", 100);
    ASSERT_TRUE(saveReceipt(db, openingVoucher(), actor(), receipt).done());
    EXPECT_EQ(count("kasaacilisdetay"), 2);
    // Box, side and amount are the same on both lines, so SIRA is what keeps the rows apart.
    // Treating equal lines as one would give a total of 100 instead of 200.
    EXPECT_EQ(value("SELECT COUNT(DISTINCT SIRA) FROM kasaacilisdetay").toInt(), 2);
    EXPECT_EQ(value("SELECT BORC FROM kasaacilisana").toDouble(), 200);
}

// One rate case: amount goes to TUTAR, currencyAmount to DOVIZTUTAR and rate to the header's
// DOVIZKUR.
struct Rate {
    const char* name;
    double amount;
    double currencyAmount;
    double rate;
    bool saves;
};

class OpeningRate : public VoucherSave, public ::testing::WithParamInterface<Rate> {};

TEST_P(OpeningRate, theCurrencyAmountMustBeTheAmountAtTheRate) {
    const Rate& c = GetParam();
    Receipt receipt = voucher(openingVoucher(), c.rate);
    side(openingVoucher(), receipt, 1, "BORC", c.amount, c.currencyAmount);
    const SlipOutcome outcome = saveReceipt(db, openingVoucher(), actor(), receipt);
    EXPECT_EQ(outcome.done(), c.saves);
    if (!c.saves) {
        EXPECT_EQ(outcome.message, u("Belirtilen TL tutarı ile Dövizin TL Tutarı uyuşmuyor!"));
        // The outcome gives the index of the refused line, counted from zero.
        EXPECT_EQ(outcome.line, 0);
        EXPECT_EQ(count("kasaacilisdetay"), 0);
    }
}

// 100 at rate 2 is 50, so 50.004 and 50.01 are within a cent and pass, while 50.02 is refused. At
// 2.1 the amount is worth about 47.62, far from 50. A rate of zero is refused with the same
// message.
INSTANTIATE_TEST_SUITE_P(Cases, OpeningRate,
                         ::testing::Values(Rate{"fiftyAtTwo", 100, 50, 2, true},
                                           Rate{"fiftyAtTwoPointOne", 100, 50, 2.1, false},
                                           Rate{"withinTheCent", 100, 50.004, 2, true},
                                           Rate{"exactlyACentOff", 100, 50.01, 2, true},
                                           Rate{"twoCentsOff", 100, 50.02, 2, false},
                                           Rate{"rateZero", 100, 0.01, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VoucherSave, openingRefusalsComeBeforeAnythingIsWritten) {
    Receipt empty = voucher(openingVoucher());
    // An opening voucher without lines is refused, whereas an empty transfer is saved with zero
    // totals.
    EXPECT_EQ(saveReceipt(db, openingVoucher(), actor(), empty).message, u("Fişteki Tutar Alanı Boş ..!"));
    Receipt noSide = voucher(openingVoucher());
    // The line without a side comes before a good one, so the refusal must point at index 0, and
    // the good line must not be stored either.
    side(openingVoucher(), noSide, 1, "", 100);
    side(openingVoucher(), noSide, 2, "BORC", 100);
    const SlipOutcome outcome = saveReceipt(db, openingVoucher(), actor(), noSide);
    EXPECT_EQ(outcome.message, u("B/A Alanı BORÇ Yada ALACAK Şeklinde olmalıdır"));
    EXPECT_EQ(outcome.line, 0);
    EXPECT_EQ(count("kasaacilisana"), 0);
    EXPECT_EQ(count("kasaacilisdetay"), 0);
}

TEST_F(VoucherSave, aTransferHeaderWithoutLinesIsSavedWithZeroTotals) {
    Receipt receipt = voucher(transferVoucher());
    receipt.header.insert("ACIKLAMA", "BOŞ");
    ASSERT_TRUE(saveReceipt(db, transferVoucher(), actor(), receipt).done());
    EXPECT_EQ(count("kasavirmanana", "BORC = 0 AND ALACAK = 0"), 1);
}

TEST_F(VoucherSave, twoWindowsProposedTheSameNumbers) {
    Receipt first = voucher(openingVoucher());
    Receipt second = voucher(openingVoucher());
    side(openingVoucher(), first, 1, "BORC", 10);
    side(openingVoucher(), second, 2, "BORC", 20);
    ASSERT_TRUE(saveReceipt(db, openingVoucher(), actor(), first).done());
    // The printed number is the user's: the second is told, and nothing of it lands.
    EXPECT_EQ(saveReceipt(db, openingVoucher(), actor(), second).message, numberTakenMessage(1));
    // Only MAKBUZNO is changed by hand. The header still started out with FISNO 1, and saveReceipt
    // moves it to 2 and writes that back into the receipt passed in.
    second.header.insert("MAKBUZNO", 2);
    ASSERT_TRUE(saveReceipt(db, openingVoucher(), actor(), second).done());
    EXPECT_EQ(second.header.value("FISNO").toDouble(), 2);  // moved on past the first's
    EXPECT_EQ(count("kasaacilisdetay", "FISNO = 1 AND FIRKOD = 1"), 1);
    EXPECT_EQ(count("kasaacilisdetay", "FISNO = 2 AND FIRKOD = 2"), 1);
    // A typed number opens that voucher.
    const auto opened = loadReceiptByNumber(db, openingVoucher(), company(), 2);
    ASSERT_TRUE(opened);
    // A loaded receipt holds just its stored line, with no empty one after it.
    EXPECT_EQ(opened->lines.size(), 1u);
}

TEST_F(VoucherSave, onlyTheRolesSAndAMayDeleteSavedLines) {
    Receipt receipt = voucher(openingVoucher());
    side(openingVoucher(), receipt, 1, "BORC", 10);
    ASSERT_TRUE(saveReceipt(db, openingVoucher(), actor(), receipt).done());
    // Puts a line that was never saved after the stored one, so the same role can be refused at
    // index 0 and allowed at index 1.
    receipt_slip::appendLine(db, openingVoucher(), receipt);
    EXPECT_EQ(deleteLine(db, openingVoucher(), actor("N"), receipt, 0).message,
              u("Kayıt Silme Yetkiniz Yok"));
    EXPECT_TRUE(deleteLine(db, openingVoucher(), actor("N"), receipt, 1).done());  // never saved
    EXPECT_EQ(deleteReceipt(db, openingVoucher(), actor("N"), receipt).message,
              u("Kayıt Silme Yetkiniz Yok"));
    ASSERT_TRUE(deleteReceipt(db, openingVoucher(), actor(), receipt).done());
    EXPECT_EQ(count("kasaacilisana"), 0);
    // Deleting the whole voucher files a copy of its debit line under the same ISLEMTURU as
    // deleting that line alone.
    EXPECT_EQ(count("cop", "ISLEMTURU = '161'"), 1);
}

}  // namespace
}  // namespace zitra::cash::test
