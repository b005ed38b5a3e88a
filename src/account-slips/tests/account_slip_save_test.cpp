// The account slips' saves and deletions against the real database: ledger rows by side, the balance and rate
// checks, a line moved to another account or side, deletions at once with their archive rows, the two-window
// refusal and every statement of a save, a line deletion and a slip deletion landing whole or not at all.
#include "account_slip_support.h"
#include "db/change_counter.h"
#include "receipt_slip/side_totals.h"

namespace zitra::account_slips::test {
namespace {

using namespace receipt_slip;

// Accounts 120, 130 and 140 carry the standard slip, while 150 is left free as the target for
// lines that are moved.
class TransferSlip : public AccountSlipTest {
  protected:
    void SetUp() override {
        AccountSlipTest::SetUp();
        for (double code : {120, 130, 140, 150}) account(code, QStringLiteral("CARI %1").arg(code));
    }
    // Receipt 7: a debit of 100 to 120 against credits of 60 to 130 and 40 to 140.
    Receipt saved() {
        Receipt receipt = start(transferSlip(), 1, 7);
        line(transferSlip(), receipt, 120, "BORC", 100);
        line(transferSlip(), receipt, 130, "ALACAK", 60);
        line(transferSlip(), receipt, 140, "ALACAK", 40);
        // EXPECT is used because the framework's ASSERT macros can't return from a function that
        // has a result. A failed save is reported, and the test goes on with the receipt.
        EXPECT_TRUE(saveReceipt(db, transferSlip(), actor(), receipt).done());
        return receipt;
    }
};

// Debit lines are stored as type '4' and credit lines as '3', with SIRA numbering them from 1. The
// header holds 100 on both sides, the credit being 60 + 40.
TEST_F(TransferSlip, aBalancedSlipPostsEachLineOnItsSideUnderTheReceiptNumber) {
    saved();
    EXPECT_EQ(count("carihareket"), 3);
    EXPECT_EQ(
        count("carihareket", "FIRKOD = 120 AND ISLEMTURU = '4' AND BORC = 100 AND ALACAK = 0 AND SIRA = 1"),
        1);
    EXPECT_EQ(
        count("carihareket", "FIRKOD = 130 AND ISLEMTURU = '3' AND ALACAK = 60 AND BORC = 0 AND SIRA = 2"),
        1);
    EXPECT_EQ(count("carihareket", "FIRKOD = 140 AND ISLEMTURU = '3' AND ALACAK = 40 AND SIRA = 3"), 1);
    // BELGENO takes the typed receipt number, both dates take the slip's date, and FIRMAGRUP is
    // the group 3 that the line helper fills in.
    EXPECT_EQ(count("carihareket",
                    "BELGENO = '7' AND ONAY = 0 AND (BNO IS NULL OR BNO = '') AND "
                    "KAYNAKFISTUR = 30 AND TARIH = '2026-12-17' AND VADETARIHI = '2026-12-17' "
                    "AND FIRMAGRUP = 3 AND TGKODU = 0 AND KKULLANICI = 'Yönetici'"),
              3);
    EXPECT_EQ(value("SELECT BORC FROM carivirmanana").toDouble(), 100);
    EXPECT_EQ(value("SELECT ALACAK FROM carivirmanana").toDouble(), 100);
    // The receipt also holds the empty line appended after the last filled one; it must not be
    // stored, so there are three rows and not four.
    EXPECT_EQ(count("carivirmandetay"), 3);
}

// Each case breaks one rule of the save and expects its exact message as well as untouched tables.
TEST_F(TransferSlip, refusalsOfTheSaveWriteNothing) {
    struct Case {
        const char* name;
        double rate;
        std::vector<std::tuple<double, const char*, double, double>>
            lines;  // account, side, amount, currency
        const char* message;
    };
    // Some cases break two rules, so the message also fixes the order of the checks. Debits of
    // 6e13 + 6e13 = 1.2e14 don't equal the credit of 9e13, yet the range of the total is reported
    // and not the balance. Likewise a line without a side is reported before the totals are
    // compared. In the rate case 10 x 30 = 300 passes, while 10.02 x 30 = 300.6 against 300
    // doesn't; at rate 0 the product is 0 against 300.
    const Case cases[] = {
        {"unbalanced",
         1,
         {{120, "BORC", 100, 100}, {130, "ALACAK", 90, 90}},
         "Borç Alacak Toplamları Eşit Olmalıdır"},
        {"second line off the rate",
         30,
         {{120, "BORC", 300, 10}, {130, "ALACAK", 300, 10.02}},
         "Belirtilen TL tutarı ile Dövizin TL Tutarı uyuşmuyor!"},
        {"rate 0",
         0,
         {{120, "BORC", 300, 10}, {130, "ALACAK", 300, 10}},
         "Belirtilen TL tutarı ile Dövizin TL Tutarı uyuşmuyor!"},
        {"no side",
         1,
         {{120, "BORC", 100, 100}, {130, "", 100, 100}},
         "B/A Alanı BORÇ Yada ALACAK Şeklinde olmalıdır"},
        {"no line", 1, {}, "Cari Ünvanı Boş geçemezsiniz!"},
        {"no amount", 1, {{120, "BORC", 0, 0}, {130, "ALACAK", 0, 0}}, "TL Tutarı Boş geçilemez!"},
        {"negative", 1, {{120, "BORC", -5, -5}, {130, "ALACAK", -5, -5}}, "Tutar Sıfırdan Küçük Olamaz"},
        {"an amount beyond the range",
         1,
         {{120, "BORC", 1e20, 1e20}, {130, "ALACAK", 1e20, 1e20}},
         "Tutar Kaydedilebilecek Sınırı Aşıyor. Kayıt Yapılmadı"},
        {"a debit total beyond the range",
         1,
         {{120, "BORC", 6e13, 6e13}, {140, "BORC", 6e13, 6e13}, {130, "ALACAK", 9e13, 9e13}},
         "Borç Toplamı Kaydedilebilecek Sınırı Aşıyor. Kayıt Yapılmadı"},
        {"a credit total beyond the range",
         1,
         {{120, "BORC", 9e13, 9e13}, {130, "ALACAK", 6e13, 6e13}, {140, "ALACAK", 6e13, 6e13}},
         "Alacak Toplamı Kaydedilebilecek Sınırı Aşıyor. Kayıt Yapılmadı"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Receipt receipt = start(transferSlip(), c.rate);
        for (const auto& [code, side, amount, currency] : c.lines)
            line(transferSlip(), receipt, code, side, amount, currency);
        // Taken after the receipt is built, so the comparison covers the save alone.
        const QStringList before = snapshot();
        const SlipOutcome outcome = saveReceipt(db, transferSlip(), actor(), receipt);
        EXPECT_EQ(outcome.kind, SlipOutcome::Kind::Refused);
        EXPECT_EQ(outcome.message, u(c.message));
        EXPECT_EQ(snapshot(), before);
    }
}

// Checks the totals as figures to show, where nothing is refused: values that a save would reject
// must still come out as their plain sum. For scale, 1e20 counted in ten-thousandths is 1e24, far
// beyond a 64-bit integer.
TEST(SideTotals, sidesBeyondACountAreShownAsSummedNeverWrapped) {
    // Both amounts get the same figure, so the currency total can be compared with the expected TL
    // debit below.
    const auto sided = [](const char* side, double amount) {
        return QVariantMap{{"TIPI", side}, {"TUTAR", amount}, {"DOVIZTUTAR", amount}};
    };
    const struct {
        const char* name;
        std::vector<QVariantMap> lines;
        double debit, credit;
    } cases[] = {
        {"cents add up exactly", {sided("BORC", 0.1), sided("BORC", 0.2), sided("ALACAK", 0.3)}, 0.3, 0.3},
        {"two figures in range, their sum beyond it",
         {sided("BORC", 9e13), sided("BORC", 9e13), sided("ALACAK", 1)},
         1.8e14,
         1},
        {"a stored figure out of range", {sided("BORC", 1e20), sided("BORC", 1)}, 1e20 + 1, 0},
        {"a hundred and twenty lines", std::vector<QVariantMap>(120, sided("BORC", 9e11)), 1.08e14, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SideTotals totals = sideTotals(c.lines);
        // The comparison allows a few units in the last place, which 0.1 + 0.2 against 0.3 needs
        // in binary floating point.
        EXPECT_DOUBLE_EQ(totals.debit, c.debit);
        EXPECT_DOUBLE_EQ(totals.credit, c.credit);
        EXPECT_DOUBLE_EQ(totals.debitCurrency, c.debit);
    }
    // These lines carry the amount in a BORC or ALACAK column instead of naming the side in TIPI,
    // and must add up the same way.
    const SideTotals amounts = amountSideTotals({{{"BORC", 9e13}}, {{"BORC", 9e13}}, {{"ALACAK", 5.0}}});
    EXPECT_DOUBLE_EQ(amounts.debit, 1.8e14);
    EXPECT_DOUBLE_EQ(amounts.credit, 5);
}

// At rate 3 the credits give 0.0333 x 3 = 0.0999 against 0.10 and 0.0667 x 3 = 0.2001 against
// 0.20. Being off by 0.0001 must pass the rate check. The balance must hold too, although 0.10 +
// 0.20 isn't exactly 0.30 as a double.
TEST_F(TransferSlip, totalsBalanceOnTenThousandthsAndAConvertedPairPassesTheRateCheck) {
    Receipt receipt = start(transferSlip(), 3);
    line(transferSlip(), receipt, 120, "BORC", 0.30, 0.1);
    line(transferSlip(), receipt, 130, "ALACAK", 0.10, 0.0333);
    line(transferSlip(), receipt, 140, "ALACAK", 0.20, 0.0667);
    const SlipOutcome outcome = saveReceipt(db, transferSlip(), actor(), receipt);
    EXPECT_TRUE(outcome.done()) << outcome.message.toStdString();
    EXPECT_EQ(count("carihareket"), 3);
}

TEST_F(TransferSlip, aSavedLineMovedToAnotherAccountOrSideLeavesNoRowBehind) {
    Receipt receipt = saved();
    // Moves the credit of 60 from 130 to 150. Both the ledger and the slip's own detail table must
    // follow, with the line keeping its place 2.
    receipt.lines[1].insert("FIRKOD", 150);
    receipt.lines[1].insert("FIRADI", u("CARI 150"));
    ASSERT_TRUE(saveReceipt(db, transferSlip(), actor(), receipt).done());
    EXPECT_EQ(count("carihareket", "FIRKOD = 130"), 0);
    EXPECT_EQ(count("carihareket", "FIRKOD = 150 AND ISLEMTURU = '3' AND SIRA = 2"), 1);
    EXPECT_EQ(count("carivirmandetay", "FIRKOD = 130"), 0);
    EXPECT_EQ(count("carivirmandetay", "FIRKOD = 150 AND SIRA = 2"), 1);

    // Both sides swapped: still balanced, each row under its new code only.
    for (QVariantMap& line : receipt.lines)
        if (!line.value("TIPI").toString().isEmpty())
            line.insert("TIPI", line.value("TIPI") == u("BORC") ? u("ALACAK") : u("BORC"));
    // The empty last line has no side and was skipped by the swap. The totals stay at 100 each, so
    // the balance check passes.
    ASSERT_TRUE(saveReceipt(db, transferSlip(), actor(), receipt).done());
    EXPECT_EQ(count("carihareket"), 3);
    EXPECT_EQ(count("carihareket", "FIRKOD = 120 AND ISLEMTURU = '3' AND ALACAK = 100 AND BORC = 0"), 1);
    // The two former credits, 60 on 150 and 40 on 140, are now the debits.
    EXPECT_EQ(count("carihareket", "ISLEMTURU = '4'"), 2);
}

// A line deletion is written at once, without a save of the slip. It leaves 100 against 60 in the
// header, so it isn't held to the balance that a save demands.
TEST_F(TransferSlip, deletingASavedLineTakesItsRowAtOnceArchivesItAndMovesTheHeaderTotals) {
    Receipt receipt = saved();
    // Positions count from 0, so 2 is the credit of 40 to account 140.
    ASSERT_TRUE(deleteLine(db, transferSlip(), actor(), receipt, 2).done());
    EXPECT_EQ(count("carihareket", "FIRKOD = 140"), 0);
    EXPECT_EQ(count("carivirmandetay"), 2);
    ASSERT_EQ(count("cop"), 1);
    // The archive row keeps type, amount, account and user, and its description ends with the
    // receipt number.
    EXPECT_EQ(count("cop",
                    "ISLEMTURU = '3' AND TUTAR = 40 AND FIRKOD = 140 AND ACIKLAMA LIKE '%Makbuz No:=7' "
                    "AND KULLANICIADI = 'Yönetici'"),
              1);
    EXPECT_EQ(value("SELECT ALACAK FROM carivirmanana").toDouble(), 60);
    EXPECT_EQ(value("SELECT BORC FROM carivirmanana").toDouble(), 100);
}

TEST_F(TransferSlip, savedLinesAndSlipsAreDeletedOnlyByTheRolesSAndA) {
    Receipt receipt = saved();
    const QStringList before = snapshot();
    EXPECT_EQ(deleteLine(db, transferSlip(), actor("N"), receipt, 0).message, u("Kayıt Silme Yetkiniz Yok"));
    EXPECT_EQ(deleteReceipt(db, transferSlip(), actor("N"), receipt).message, u("Kayıt Silme Yetkiniz Yok"));
    EXPECT_EQ(snapshot(), before);
    // A line never saved goes for everyone, writing nothing.
    line(transferSlip(), receipt, 150, "BORC", 5);
    // After three saved lines the new one stands at position 3. It has no stored row, so even "N"
    // may remove it and no archive row is written.
    EXPECT_TRUE(deleteLine(db, transferSlip(), actor("N"), receipt, 3).done());
    EXPECT_EQ(snapshot(), before);

    ASSERT_TRUE(deleteReceipt(db, transferSlip(), actor(), receipt).done());
    EXPECT_EQ(count("carihareket"), 0);
    EXPECT_EQ(count("carivirmandetay"), 0);
    EXPECT_EQ(count("carivirmanana"), 0);
    // One archive row for each of the three stored lines; the unsaved line removed earlier adds
    // none.
    EXPECT_EQ(count("cop"), 3);
    EXPECT_EQ(count("cop", "ISLEMTURU = '4' AND TUTAR = 100"), 1);
}

// The second slip is balanced at 5 against 5, so the number 7 already in use is the only ground
// for refusing it.
TEST_F(TransferSlip, aTypedReceiptNumberOfAnotherSlipIsRefused) {
    saved();
    Receipt second = start(transferSlip(), 1, 7);
    line(transferSlip(), second, 120, "BORC", 5);
    line(transferSlip(), second, 130, "ALACAK", 5);
    const SlipOutcome outcome = saveReceipt(db, transferSlip(), actor(), second);
    EXPECT_EQ(outcome.message, u("7    Nolu Belge Daha Önce Kullanılmıştır"));
    EXPECT_EQ(count("carihareket"), 3);
}

// Two receipts loaded from the same stored state stand for two open windows. Once the first is
// saved, the second no longer matches what is stored, and each of its three ways of writing must
// be refused.
TEST_F(TransferSlip, aWindowOpenedBeforeAnotherSavedIsRefusedOnSaveLineDeleteAndSlipDelete) {
    const Receipt first = saved();
    // loadReceipt finds a slip by FISNO, which is a different field from the typed receipt number
    // 7.
    const double fisno = first.header.value("FISNO").toDouble();
    Receipt a = *loadReceipt(db, transferSlip(), company(), fisno);
    Receipt b = *loadReceipt(db, transferSlip(), company(), fisno);
    a.lines[0].insert("ACIKLAMA", u("ilk pencere"));
    ASSERT_TRUE(saveReceipt(db, transferSlip(), actor(), a).done());
    const QStringList before = snapshot();
    b.lines[1].insert("FIRKOD", 150);
    // The list runs its three calls from left to right before the first check. The snapshot after
    // the loop therefore covers all of them together.
    for (const SlipOutcome& outcome :
         {saveReceipt(db, transferSlip(), actor(), b), deleteLine(db, transferSlip(), actor(), b, 2),
          deleteReceipt(db, transferSlip(), actor(), b)}) {
        EXPECT_EQ(outcome.kind, SlipOutcome::Kind::Refused);
        EXPECT_EQ(outcome.message, db::staleWindowMessage());
        EXPECT_EQ(outcome.title, QStringLiteral("Dikkat"));
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(TransferSlip, everyStatementOfASaveALineDeleteAndASlipDeleteLandsWholeOrNotAtAll) {
    // Kept as the unchanged starting point: a failed save is rolled back, so this copy still
    // matches the stored slip at the next attempt.
    const Receipt first = saved();
    Receipt working;
    // A save that changes an account, turns a side and drops a line (the balance kept: 120 debits 100,
    // 150 credits 100).
    expectWholeOrNothing([&] { return saveReceipt(db, transferSlip(), actor(), working); },
                         [&] {
                             working = first;
                             working.lines[1].insert("FIRKOD", 150);
                             working.lines[1].insert("TUTAR", 100);
                             working.lines[1].insert("DOVIZTUTAR", 100);
                             working.lines[2].insert("FIRKOD", 0);
                         });
    // The completed save changed the stored slip, so the older copy would now be refused as stale
    // instead of reaching the statements that are meant to fail. The reloaded slip has two lines,
    // the dropped one being gone.
    Receipt reloaded = *loadReceipt(db, transferSlip(), company(), first.header.value("FISNO").toDouble());
    ASSERT_EQ(reloaded.lines.size(), 2u);
    Receipt deleting;
    expectWholeOrNothing([&] { return deleteLine(db, transferSlip(), actor(), deleting, 1); },
                         [&] { deleting = reloaded; });
    // Loaded once more for the same reason, now after the line deletion. The reset lambda captures
    // the variable by reference and so picks up the new state.
    reloaded = *loadReceipt(db, transferSlip(), company(), first.header.value("FISNO").toDouble());
    expectWholeOrNothing([&] { return deleteReceipt(db, transferSlip(), actor(), deleting); },
                         [&] { deleting = reloaded; });
}

}  // namespace
}  // namespace zitra::account_slips::test
