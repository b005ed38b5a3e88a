/*
 * Pins down the starting values and small rules of the records that windows hand to each other.
 * Most tests build a fresh record and check that it is empty, since a field left unset would reach
 * the next window as if someone had chosen it. The rest cover the numbers of the dialog choices,
 * the exact tests behind flags and delete rights, and the bounds of the variant matrix. No test
 * needs a window, a fake or a database.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "session/delete_question.h"
#include "session/open_requests.h"
#include "session/picker_records.h"
#include "session/session.h"

namespace zitra::session {
namespace {

// These names are one type, so overloads and type checks cannot tell them apart: a request built
// as UGTahsilat_ is accepted wherever UGFatura_ is expected. Giving one of them its own type would
// change which requests match, and stops the build here.
static_assert(std::is_same_v<UGFatura_, DocumentOpenRequest> &&
              std::is_same_v<UGTahsilat_, DocumentOpenRequest> &&
              std::is_same_v<UGBorc_, DocumentOpenRequest> &&
              std::is_same_v<UGAlacak_, DocumentOpenRequest> &&
              std::is_same_v<UGodeme_, DocumentOpenRequest> &&
              std::is_same_v<UGMustahsil_, DocumentOpenRequest>);

TEST(LoginState, isEmptyBeforeLogin) {
    const Session session;
    const TSirketBilgileri& s = session.SirketBilgileri;
    EXPECT_TRUE(s.SIRKOD.isEmpty());
    EXPECT_TRUE(s.UserCode.isEmpty());
    EXPECT_TRUE(s.YETKI.isEmpty());
    EXPECT_TRUE(s.WorkDate.isEmpty());
    EXPECT_EQ(s.DONEM, 0);
    EXPECT_EQ(s.DONEMKODU, 0);
    EXPECT_EQ(s.LANG, 0);
    EXPECT_EQ(s.KASACARIKODU, 0);
    EXPECT_EQ(s.SalesInvoiceListRefresh, 0);
    EXPECT_EQ(s.LabelScreenOpen, 0);
    EXPECT_EQ(s.BulkEntryListRefresh, 0);
    EXPECT_TRUE(s.cari.isEmpty());
    EXPECT_TRUE(s.PARA.isEmpty());
    EXPECT_TRUE(s.aylikanaliz.isEmpty());
    EXPECT_EQ(session.DialogResult, DialogChoice::None);
    EXPECT_EQ(session.UnitPicked, 0);
}

TEST(LoginState, dialogChoicesKeepTheirNumbers) {
    // The numbers are fixed by hand, so reordering the choices or inserting one must not shift
    // them.
    EXPECT_EQ(static_cast<int>(DialogChoice::Kaydet), 1);
    EXPECT_EQ(static_cast<int>(DialogChoice::Sil), 2);
    EXPECT_EQ(static_cast<int>(DialogChoice::Vazgec), 3);
}

TEST(Flags, onlyExactlyOneCountsAsOn) {
    struct Case {
        double flag;
        bool on;
    };
    // The comparison is exact, with no tolerance and no reading of non-zero as true: 2, -1 and
    // even 1.0000001 are off.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}, Case{0.5, false},
                          Case{1.0000001, false}}) {
        EXPECT_EQ(isOn(c.flag), c.on) << c.flag;
    }
}

TEST(DeleteRight, onlyTheRoleLettersSAndAMayDeleteRecords) {
    // The whole text must match: lower case is refused, and " A" shows that blanks are not trimmed
    // away.
    const struct {
        const char* role;
        bool mayDelete;
    } cases[] = {{"S", true},  {"A", true},  {"N", false}, {"", false},
                 {"s", false}, {"a", false}, {" A", false}};
    for (const auto& c : cases)
        EXPECT_EQ(mayDeleteRecords(QString::fromLatin1(c.role)), c.mayDelete) << c.role;
}

TEST(OpenRequest, startsAsANewDocumentWithNothingSet) {
    const UGFatura_ r;
    EXPECT_FALSE(r.OpenExisting);
    EXPECT_EQ(r.FISNO, 0);
    EXPECT_EQ(r.FISTUR, 0);
    EXPECT_EQ(r.SourceFISTUR, 0);
    EXPECT_EQ(r.FATNO, 0);
    // A null date means not set, so it cannot be mistaken for a real day.
    EXPECT_TRUE(r.FISTAR.isNull());
    EXPECT_TRUE(r.ACIKLAMA.isEmpty());
    EXPECT_EQ(r.FromStatement, 0);
    EXPECT_EQ(r.FIRKOD, 0);
    EXPECT_TRUE(r.FIRMAADI.isEmpty());
}

TEST(OpenRequest, aNewInvoiceAfterAConversionDoesNotInheritItsSourceType) {
    UGFatura_ conversion;
    conversion.FISTUR = 20;
    conversion.SourceFISTUR = 222;
    conversion.FIRKOD = 120001;

    // Built after the conversion on purpose: if the record kept any shared state, 222 or 120001
    // would show up here.
    UGFatura_ plain;
    plain.FISTUR = 20;
    EXPECT_EQ(plain.SourceFISTUR, 0);
    EXPECT_EQ(plain.FIRKOD, 0);
    EXPECT_EQ(plain.FISTUR, 20);
}

TEST(OtherRequests, startEmpty) {
    const UGIsEmri_ order;
    EXPECT_FALSE(order.OpenExisting);
    EXPECT_TRUE(order.PARTINO.isEmpty());

    const VoucherOpenRequest voucher;
    EXPECT_FALSE(voucher.OpenExisting);
    EXPECT_EQ(voucher.FISTUR, 0);
    EXPECT_EQ(voucher.ViewOnly, 0);

    const UGUretimAmbarTransfer_ transfer;
    // Both stores start at 0, so a transfer names neither side until the caller fills them in.
    EXPECT_EQ(transfer.DEPOKODU, 0);
    EXPECT_EQ(transfer.GIRISDEPOKODU, 0);
    EXPECT_TRUE(transfer.ACIKLAMA.isEmpty());
}

TEST(PickerRecords, startEmpty) {
    const UGStokFiyat_ price;
    EXPECT_EQ(price.FIYAT, 0);
    EXPECT_TRUE(price.DOVIZTURU.isEmpty());

    const UGStokBirim_ unit;
    EXPECT_EQ(unit.BIRIMMIKTAR, 0);
    EXPECT_EQ(unit.SFIYAT3, 0);
    EXPECT_TRUE(unit.BIRIMI.isEmpty());

    const UGFaturaSeriNo_ serial;
    EXPECT_EQ(serial.FISTUR, 0);
    EXPECT_TRUE(serial.ALISFISTAR.isNull());
    EXPECT_EQ(serial.SATISSIRA, 0);

    const UGFaturaKirilim_ line;
    // The two type fields are separate and each has to start at 0.
    EXPECT_EQ(line.FISTUR, 0);
    EXPECT_EQ(line.FISTUR2, 0);
    EXPECT_EQ(line.HEDEFSIRA, 0);
    EXPECT_TRUE(line.IRSTAR.isNull());

    const UGMasrafEkleme_ cost;
    EXPECT_EQ(cost.MASRAF_KODU, 0);
    EXPECT_TRUE(cost.HesapTipi.isEmpty());

    const AccountPick account;
    EXPECT_TRUE(account.CreditCode.isEmpty());
    EXPECT_TRUE(account.InflationName.isEmpty());

    EXPECT_TRUE(SelectedSourceDocNos().isEmpty());
}

TEST(VariantMatrix, holdsFortyOneByFortyOneEmptyCells) {
    VariantMatrix m;
    // 41 by 41 gives 1681 cells, with both indexes running from 0 to 40.
    EXPECT_EQ(m.cells.size(), 41u * 41u);
    EXPECT_TRUE(m.at(40, 40).Size.Name.isEmpty());
    EXPECT_EQ(m.at(1, 1).Colour.Quantity, 0);

    m.at(2, 3).Size.Quantity = 5;
    EXPECT_EQ(m.at(2, 3).Size.Quantity, 5);
    // The order of the indexes matters: writing 5 at (2, 3) leaves (3, 2) untouched.
    EXPECT_EQ(m.at(3, 2).Size.Quantity, 0);
}

TEST(VariantMatrix, refusesCellsOutsideTheMatrix) {
    VariantMatrix m;
    // Each index is checked by itself. Checking only a flat position would let (0, 41) through, as
    // 0 × 41 + 41 = 41 lies well inside 1681 cells and would name another cell.
    EXPECT_THROW(m.at(41, 0), std::out_of_range);
    EXPECT_THROW(m.at(0, 41), std::out_of_range);
    EXPECT_THROW(m.at(-1, 0), std::out_of_range);
}

}  // namespace
}  // namespace zitra::session
