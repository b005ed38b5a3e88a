/*
 * Saves, loads and deletes packed pallets against the fixture's database and reads the resulting
 * rows back with SQL. A save is expected to store the pallet under FISTUR 20 and to book a voucher
 * under FISTUR 226, with a header in stkfis and recipe lines in stkdet; the voucher's FATNO is the
 * pallet's number. Cases usually start from one complete record, change a column or two and pass
 * it through the fixture's save helper. Recipes and cards are put in before the save, because the
 * save looks them up.
 */
#include <QTime>
#include <thread>

#include "db/change_counter.h"
#include "db/db_error.h"
#include "weighing/packed_pallet.h"
#include "weighing/pallet_store.h"
#include "weighing/tests/pallet_fixture.h"

namespace zitra::weighing::test {
namespace {

// The two values end up in different places: the voucher header's USER holds the name, the USER of
// its lines holds "1".
const VoucherUser kUser{QStringLiteral("1"), QStringLiteral("Yönetici")};

// A record that passes the checks and has no GIRISKODU, so the save picks the number. As pallet 1
// its barcode is 27, MALKODU 12, S and PALETNO 7, PL and PARTNO 3, PT and the number:
// 2712S7PL3PT1. BOY is required but is not part of it.
PalletRecord packed() {
    PalletRecord record;
    record.insert("MALKODU", "12");
    record.insert("MALADI", "PORTAKAL");
    record.insert("FIRKOD", 5.0);
    record.insert("FIRMAADI", "İHRACATÇI");
    record.insert("GIRISTARIHI", QDate(2026, 12, 17));
    record.insert("BOY", "4");
    record.insert("PALETNO", "7");
    record.insert("PARTNO", "3");
    record.insert("PMALKODU", "PAL1");
    record.insert("KASADARA", 1.5);
    record.insert("ADET", 48.0);
    record.insert("PALETDARA", 25.0);
    record.insert("BURUT", 650.0);
    // The tare is 1.5 * 48 + 25 = 97 and the net 650 - 97 = 553.
    record.insert("DARA", palletTare(1.5, 48, 25));
    record.insert("NET", palletNet(650, palletTare(1.5, 48, 25)));
    return record;
}

class PackedPallet : public PalletFixture {
  protected:
    PalletRecord save(PalletRecord record, bool stored = false) {
        // With stored false the pallet is new and gets a number; true saves over the pallet named
        // by GIRISKODU.
        return savePackedPallet(db(), kCompany, record, stored, kUser, QTime(11, 0));
    }
    int vouchers() { return count("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 226"); }
    int lines() { return count("SELECT COUNT(*) FROM stkdet WHERE FISTUR = 226"); }
};

TEST_F(PackedPallet, tareAndNetOfAPallet) {
    struct Case {
        double crateTare, crates, palletTare, gross, tare, net;
    };
    // A crate tare of 0 leaves the pallet's own tare: 0 * 48 + 25 = 25, net 650 - 25 = 625. The
    // figures are exact in binary, so plain equality holds.
    for (const Case& c : {Case{1.5, 48, 25, 650, 97, 553}, Case{0, 48, 25, 650, 25, 625},
                          Case{0, 48, 0, 650, 0, 650}, Case{2, 10, 0, 100, 20, 80}}) {
        EXPECT_EQ(palletTare(c.crateTare, c.crates, c.palletTare), c.tare);
        EXPECT_EQ(palletNet(c.gross, c.tare), c.net);
    }
}

TEST_F(PackedPallet, theFirstPackedPalletIsOneWhateverRawPalletsExistAndItsBarcodeIsBuiltFromItsNumber) {
    // Neither row may influence the number: 124 has another FISTUR and 40 belongs to another
    // company. Numbers run per company and FISTUR, so the first one here is 1.
    db().exec("INSERT INTO kantargirispalet (SIRKOD, FISTUR, GIRISKODU) VALUES (?, 10, 124)", {kCompany});
    db().exec("INSERT INTO kantargirispalet (SIRKOD, FISTUR, GIRISKODU) VALUES ('999', 20, 40)");
    PalletRecord record = packed();
    record.insert("GIRISKODU", 77.0);  // typed without Enter: not a loaded pallet
    const PalletRecord saved = save(record);
    EXPECT_EQ(numberOf(saved, "GIRISKODU"), 1);
    EXPECT_EQ(textOf(saved, "BARKODU"), "2712S7PL3PT1");
    const auto stored = loadPallet(db(), kCompany, kPackedPallet, 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(numberOf(*stored, "DARA"), 97);
    EXPECT_EQ(numberOf(*stored, "NET"), 553);
    EXPECT_EQ(numberOf(*stored, "YUKLEMEFISNO"), 0);
    EXPECT_FALSE(loadPallet(db(), kCompany, kPackedPallet, 77));
}

TEST_F(PackedPallet, theBarcodeOfPallet125) {
    // With 1 to 124 taken the save goes on to 125, which shows up after PT in the barcode.
    for (double n = 1; n <= 124; ++n)
        db().exec("INSERT INTO kantargirispalet (SIRKOD, FISTUR, GIRISKODU) VALUES (?, 20, ?)",
                  {kCompany, n});
    EXPECT_EQ(textOf(save(packed()), "BARKODU"), "2712S7PL3PT125");
}

TEST_F(PackedPallet, anEmptyOrZeroWeightIsNoWeighing) {
    // A null, an empty text, the number 0 and the text "0" are the forms an unweighed gross can
    // take, and they get the same refusal.
    for (const QVariant& weight :
         {QVariant(), QVariant(QString()), QVariant(0.0), QVariant(QStringLiteral("0"))}) {
        PalletRecord record = packed();
        record.insert("BURUT", weight);
        const auto refusal = checkPackedPallet(record);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->message, "Tartma İşlemi Yapılmadı Henüz");
    }
    EXPECT_FALSE(checkPackedPallet(packed()));
    PalletRecord noSize = packed();
    noSize.insert("BOY", "");
    EXPECT_EQ(checkPackedPallet(noSize)->message, "Boy  Girmediniz");
    // A label asks for less than a save: the missing size that was refused above is accepted here.
    EXPECT_FALSE(checkPackedLabel(noSize));
}

TEST_F(PackedPallet, aKindWithTwoRecipesBooksOneHeaderAndItsOwnRecipesLines) {
    putStock("M1", "KOLİ", 7);
    // PAL1 has the recipes 5 and 8, and the voucher takes the two lines of 5 without mixing in M3
    // from 8. Recipe 5 is both the lower number and the one put in first.
    putRecipeInput("5", "PAL1", 1, "M1", 48);
    putRecipeInput("5", "PAL1", 2, "M2", 1);
    putRecipeInput("8", "PAL1", 1, "M3", 60);
    putRecipeInput("6", "OTHER", 1, "M4", 3);
    // With 41 in use the new voucher becomes 42. FATNO 900 keeps this row out of the header query
    // below, but it counts in vouchers(), hence 2.
    db().exec("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO) VALUES (?, 226, 41, 900)", {kCompany});

    const PalletRecord saved = save(packed());

    EXPECT_EQ(numberOf(saved, "RECETEKODU"), 5);
    EXPECT_EQ(vouchers(), 2);
    const auto header = db().rows(
        "SELECT FISNO, FATNO, IRSNO, POSZISYON, SOZLESMENO, ACIKLAMA, USER, FIRKOD, "
        "FIRKODTEMP, FIRMAADI, DOVIZTURU FROM stkfis WHERE FISTUR = 226 AND FATNO = 1");
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0]["FISNO"].toDouble(), 42);
    EXPECT_EQ(header[0]["ACIKLAMA"].toString(), "T.Kodu:1/Barkod:2712S7PL3PT1");
    EXPECT_EQ(header[0]["USER"].toString(), "Yönetici");
    // The customer's number goes to FIRKODTEMP, while FIRKOD stays 0.
    EXPECT_EQ(header[0]["FIRKOD"].toDouble(), 0);
    EXPECT_EQ(header[0]["FIRKODTEMP"].toDouble(), 5);
    const auto detail = db().rows(
        "SELECT SIRA, MALKODU, MIKTAR, TUTAR, STOKGRUPKODU, STOKGRUPKODU2, POZISYON, "
        "BARKODU, USER, MALKODUTEMP FROM stkdet WHERE FISTUR = 226 AND FISNO = 42 "
        "ORDER BY SIRA");
    ASSERT_EQ(detail.size(), 2u);
    EXPECT_EQ(detail[0]["MALKODU"].toString(), "M1");
    EXPECT_EQ(detail[0]["MIKTAR"].toDouble(), 48);
    EXPECT_EQ(detail[0]["TUTAR"].toDouble(), 96);
    EXPECT_EQ(detail[0]["STOKGRUPKODU"].toDouble(), 7);
    EXPECT_EQ(detail[0]["STOKGRUPKODU2"].toDouble(), 9);
    EXPECT_EQ(detail[1]["STOKGRUPKODU"].toDouble(), 0);  // no card for M2
    EXPECT_EQ(detail[0]["POZISYON"].toDouble(), 3);
    EXPECT_EQ(detail[0]["BARKODU"].toDouble(), 0);  // "M1" is not a number
    EXPECT_EQ(detail[0]["USER"].toString(), "1");
    EXPECT_EQ(detail[0]["MALKODUTEMP"].toString(), "PAL1");
}

TEST_F(PackedPallet, aReSaveKeepsOneVoucherWithItsNumberAndALoadingMadeMeanwhile) {
    putRecipeInput("5", "PAL1", 1, "M1", 48);
    const PalletRecord first = save(packed());
    // Moves the highest voucher number past the first pallet's. A re-save that dropped the voucher
    // and drew a new number would then end up with a different FISNO.
    save(packed());  // another pallet takes the next voucher number
    const double voucher = db().scalar("SELECT FISNO FROM stkfis WHERE FATNO = 1").toDouble();
    db().exec(
        "UPDATE kantargirispalet SET YUKLEMEFISNO = 12, YUKLEMETARIHI = '2026-12-18' WHERE GIRISKODU = 1 "
        "AND FISTUR = 20");

    PalletRecord edited = first;  // the form still holds the pallet as it was loaded, loading 0
    edited.insert("BURUT", 700.0);
    const PalletRecord again = save(edited, true);

    EXPECT_EQ(numberOf(again, "GIRISKODU"), 1);
    EXPECT_EQ(numberOf(again, "RECETEKODU"), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 226 AND FATNO = 1"), 1);
    EXPECT_EQ(db().scalar("SELECT FISNO FROM stkfis WHERE FATNO = 1").toDouble(), voucher);
    // The lines are replaced on a re-save; adding them again would give 2.
    EXPECT_EQ(count("SELECT COUNT(*) FROM stkdet WHERE FISTUR = 226 AND FATNO = 1"), 1);
    const auto stored = loadPallet(db(), kCompany, kPackedPallet, 1);
    EXPECT_EQ(numberOf(*stored, "BURUT"), 700);
    // The form's copy still says 0. The loading is kept from the stored row, otherwise saving a
    // weight would take the pallet off its slip.
    EXPECT_EQ(numberOf(*stored, "YUKLEMEFISNO"), 12);
    EXPECT_EQ(stored->value("YUKLEMETARIHI").toDate(), QDate(2026, 12, 18));
}

TEST_F(PackedPallet, aDeleteRemovesOnlyThePalletsOwnVoucherAndNoStockTotal) {
    putStock("M1", "KOLİ");
    putRecipeInput("5", "PAL1", 1, "M1", 48);
    db().exec("UPDATE stok SET MEVCUT = 100, CIKMIK = 3 WHERE KODU = 'M1'");
    save(packed());
    // A consumption voucher of the main program that happens to carry the same FATNO.
    db().exec("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, ACIKLAMA) VALUES (?, 226, 50, 1, 'ÜRETİM')",
              {kCompany});
    db().exec("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FATNO) VALUES (?, 226, 50, 1, 1)",
              {kCompany});

    // The delete also takes the SURUM of the row as the caller last read it. Vouchers 50 and the
    // pallet's own share FISTUR 226 and FATNO 1, so those two columns are not enough to pick the
    // one to remove.
    EXPECT_TRUE(
        deletePackedPallet(db(), kCompany, 1, loadPallet(db(), kCompany, kPackedPallet, 1)->value("SURUM")));

    EXPECT_FALSE(loadPallet(db(), kCompany, kPackedPallet, 1));
    EXPECT_EQ(count("SELECT COUNT(*) FROM stkfis WHERE FISTUR = 226"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM stkdet WHERE FISTUR = 226"), 1);
    EXPECT_EQ(db().scalar("SELECT FISNO FROM stkfis WHERE FISTUR = 226").toDouble(), 50);
    // Still 100 + 3: saving and deleting the pallet leave the sum of the stock card's figures as
    // it was.
    EXPECT_EQ(db().scalar("SELECT MEVCUT + CIKMIK FROM stok WHERE KODU = 'M1'").toDouble(), 103);
}

TEST_F(PackedPallet, aLoadedPalletIsNotDeletedAndKeepsItsVoucher) {
    save(packed());
    db().exec("UPDATE kantargirispalet SET YUKLEMEFISNO = 4 WHERE FISTUR = 20");
    // SURUM is read after the update, so the refusal comes from the loading slip and not from an
    // outdated version.
    EXPECT_THROW(
        deletePackedPallet(db(), kCompany, 1, loadPallet(db(), kCompany, kPackedPallet, 1)->value("SURUM")),
        DeleteRefused);
    EXPECT_TRUE(loadPallet(db(), kCompany, kPackedPallet, 1));
    EXPECT_EQ(vouchers(), 1);
}

TEST_F(PackedPallet, namesAreTakenAsTheCardsSpellThem) {
    // The cards are found by MALKODU 12 and FIRKOD 5, and their spelling replaces the capitals in
    // the record.
    putStock("12", "Portakal");
    db().exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 5, 'İhracatçı')", {kCompany});
    const PalletRecord saved = save(packed());
    EXPECT_EQ(textOf(saved, "MALADI"), "Portakal");
    EXPECT_EQ(textOf(saved, "FIRMAADI"), "İhracatçı");
}

TEST_F(PackedPallet, twoStationsSavingAtOnceGetDistinctPalletsAndVouchers) {
    putRecipeInput("5", "PAL1", 1, "M1", 48);
    auto station = [](const QString& name) {
        // Each thread opens its own connection under its own name, so the saves really overlap in
        // separate sessions.
        auto connection = zitra::testing::openConnection(name);
        for (int i = 0; i < 10; ++i) {
            // A deadlock rolls the whole save back and the station tells the weigher to try again: a retry
            // must then land the pallet once.
            for (int attempt = 0;; ++attempt) {
                try {
                    savePackedPallet(*connection, kCompany, packed(), false, kUser, QTime(9, 0));
                    break;
                } catch (const zitra::db::DbError& error) {
                    // Just a deadlock or a lock wait timeout is worth another try. Other errors,
                    // and a failure on the 22nd try, leave the thread function, which ends the
                    // whole test program.
                    if (!(error.isDeadlock() || error.isLockWaitTimeout()) || attempt > 20)
                        throw;
                }
            }
        }
    };
    std::thread first(station, QStringLiteral("packed-a"));
    std::thread second(station, QStringLiteral("packed-b"));
    first.join();
    second.join();
    // Two stations with ten pallets each make 20. A number handed out twice would lower the
    // distinct count.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT GIRISKODU) FROM kantargirispalet WHERE FISTUR = 20"), 20);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT FISNO) FROM stkfis WHERE FISTUR = 226"), 20);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT FATNO) FROM stkfis WHERE FISTUR = 226"), 20);
    // The recipe has one input, so 20 pallets give 20 lines; leftovers of a rolled back attempt
    // would raise this.
    EXPECT_EQ(lines(), 20);
}

}  // namespace
}  // namespace zitra::weighing::test
