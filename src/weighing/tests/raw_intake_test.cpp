/*
 * Checks how one weighed intake becomes several stored raw pallets, and how these are later
 * rewritten or deleted. An entry is built complete by intake(), and each test spoils or replaces
 * the field it is about. The entry then goes to checkRawIntake, which answers with a message and a
 * column or with nothing, or to saveRawIntake, which returns the rows. Its flag is false for a new
 * intake and true for a pallet loaded before. Results are read back from the database, where
 * numbering is shared by all connections.
 */
#include <QTime>
#include <thread>
#include <tuple>

#include "db/change_counter.h"
#include "weighing/pallet_store.h"
#include "weighing/raw_intake.h"
#include "weighing/tests/pallet_fixture.h"

namespace zitra::weighing::test {
namespace {

// In a new entry PARTNO carries the number of pallets to split into, as typed text. The net equals
// the gross until a test overwrites it.
PalletRecord intake(const QString& pallets, double gross, double crates) {
    PalletRecord entry;
    entry.insert("MALKODU", "12");
    entry.insert("MALADI", "PORTAKAL");
    entry.insert("PLAKA", "07 ABC 12");
    entry.insert("SERTIFIKA", "KUMLUCA");
    entry.insert("KESIMCAVUSU", "ALİ");
    entry.insert("GIRISTARIHI", QDate(2026, 12, 17));
    entry.insert("PARTNO", pallets);
    entry.insert("ADET", crates);
    entry.insert("BURUT", gross);
    entry.insert("NET", gross);
    return entry;
}

using RawIntake = PalletFixture;

// The change counter of the stored raw pallet, as a window that loaded it holds it.
QVariant counter(double entryCode) {
    // The result is used without a test for presence, so the pallet must be stored when this is
    // called.
    return loadPallet(zitra::testing::testDatabase(), kCompany, kRawPallet, entryCode)->value("SURUM");
}

TEST_F(RawIntake, threePalletsOfAThousandKilosFromNumber57) {
    // Numbers 1 to 56 are taken, so the next intake begins at 57 and its three pallets get 57, 58
    // and 59.
    for (double n = 1; n <= 56; ++n)
        db().exec("INSERT INTO kantargirispalet (SIRKOD, FISTUR, GIRISKODU) VALUES (?, 10, ?)",
                  {kCompany, n});
    db().exec("INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU) VALUES (?, 10, 800)", {kCompany});
    PalletRecord entry = intake("3", 1000, 120);
    // This ties the intake to slip 800 in kantargiris, the slip that the save must mark as having
    // its barcodes written.
    entry.insert("ANAGIRISKODU", 800.0);
    ASSERT_EQ(nextPalletNumber(db(), kCompany, kRawPallet), 57);

    const auto rows = saveRawIntake(db(), kCompany, entry, false, QTime(10, 0));

    ASSERT_EQ(rows.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const auto stored = loadPallet(db(), kCompany, kRawPallet, 57 + k);
        ASSERT_TRUE(stored);
        // 1000 / 3 is 333.33 and each share is rounded up, so the three pallets together carry
        // 1002. The crate count is not divided: each pallet keeps 120.
        EXPECT_EQ(numberOf(*stored, "BURUT"), 334);
        EXPECT_EQ(numberOf(*stored, "NET"), 334);
        EXPECT_EQ(numberOf(*stored, "ADET"), 120);
        EXPECT_EQ(textOf(*stored, "PALETNO"), QString::number(k + 1));
        // S is followed by the pallet's place in the intake, PL by the crate count and PT by the
        // entry number. The second pallet gets 2712S2PL120PT58.
        EXPECT_EQ(textOf(*stored, "BARKODU"), QString("2712S%1PL120PT%2").arg(k + 1).arg(57 + k));
        EXPECT_EQ(numberOf(*stored, "ANAGIRISKODU"), 800);
        EXPECT_EQ(numberOf(*stored, "YUKLEMEFISNO"), 0);
    }
    EXPECT_EQ(db().scalar("SELECT MUHURNO FROM kantargiris WHERE GIRISKODU = 800").toString(),
              "BARKOD YAZILDI");
}

TEST_F(RawIntake, aPalletCountThatIsNotAWholeNumberAboveZeroIsRefusedBeforeAnyWrite) {
    for (const char* typed : {"", "0", "2.5", "x", "-1"}) {
        SCOPED_TRACE(typed);
        const auto refusal = checkRawIntake(intake(QString::fromLatin1(typed), 1000, 120), false);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->message, "Palet Sayısı Girmediniz");
        EXPECT_EQ(refusal->column, "PARTNO");
    }
    // The same entry passes with "3", so the refusals above come from the count alone.
    EXPECT_FALSE(checkRawIntake(intake("3", 1000, 120), false));
}

TEST_F(RawIntake, theChecksComeInTheOperatorsOrder) {
    struct Case {
        const char* cleared;
        const char* message;
    };
    for (const Case& c :
         {Case{"MALADI", "Malın Adını Girmediniz"}, Case{"PLAKA", "Plaka Bilgisi Girmediniz"},
          Case{"SERTIFIKA", "Geldiği Yer Bilgisi Girmediniz"},
          Case{"KESIMCAVUSU", "Kesim Çavuşu Bilgisi Girmediniz"}, Case{"GIRISTARIHI", "Giriş Tarihi Boş"},
          Case{"BURUT", "Tartma İşlemi Yapılmadı Henüz"}}) {
        SCOPED_TRACE(c.cleared);
        // The pallet count is empty in each of these entries as well. Getting the other field's
        // message therefore shows that its check comes before the one for the count.
        PalletRecord entry = intake("", 1000, 120);
        entry.insert(c.cleared, QVariant());
        const auto refusal = checkRawIntake(entry, false);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->message, QString::fromUtf8(c.message));
    }
}

TEST_F(RawIntake, aWeightThatIsNoFigureIsRefusedWithTheFieldsMessageNotCountedAsNoWeighing) {
    for (const auto& [column, typed, caption] :
         {std::tuple{"BURUT", "8x12,6", "Bürüt KG"}, std::tuple{"ADET", "1,2,3", "PARÇA SAYISI"}}) {
        SCOPED_TRACE(column);
        PalletRecord entry = intake("3", 1000, 120);
        // The typed text cannot be read as a number. Taking it for zero would give the message for
        // a missing weighing and hide the typing mistake from the user.
        entry.insert(column, QString::fromUtf8(typed));
        const auto refusal = checkRawIntake(entry, false);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->message,
                  QString::fromUtf8("%1 Alanına Yazılan \"%2\" Geçerli Bir Sayı Değil. Kayıt Yapılmadı")
                      .arg(QString::fromUtf8(caption), QString::fromUtf8(typed)));
        EXPECT_EQ(refusal->column, QString::fromLatin1(column));
    }
    PalletRecord typed = intake("3", 1000, 120);
    // A single decimal comma is accepted; two commas, as in "1,2,3", are not.
    typed.insert("BURUT", "812,6");
    EXPECT_FALSE(checkRawIntake(typed, false));
}

TEST_F(RawIntake, aStoredPalletKeepsItsNumberSlipAndLoadingAndTakesThePalletCountInItsBarcode) {
    const auto rows = saveRawIntake(db(), kCompany, intake("2", 500, 40), false, QTime(9, 0));
    // The loading slip and parent slip are set behind the window's back, and the save below must
    // keep both.
    db().exec("UPDATE kantargirispalet SET YUKLEMEFISNO = 9, ANAGIRISKODU = 4 WHERE GIRISKODU = 2");
    PalletRecord loaded = *loadPallet(db(), kCompany, kRawPallet, 2);
    loaded.insert("BURUT", 260.0);
    loaded.insert("NET", 260.0);
    loaded.insert("YUKLEMEFISNO", 0);  // what the window held; the loading is not the window's

    saveRawIntake(db(), kCompany, loaded, true, QTime(9, 5));

    const auto stored = loadPallet(db(), kCompany, kRawPallet, 2);
    // For a stored pallet PL is followed by the pallet count, 2, where a new intake has the crate
    // count; the 40 crates do not appear.
    EXPECT_EQ(textOf(*stored, "BARKODU"), "2712S2PL2PT2");
    EXPECT_EQ(numberOf(*stored, "BURUT"), 260);
    EXPECT_EQ(numberOf(*stored, "YUKLEMEFISNO"), 9);
    EXPECT_EQ(numberOf(*stored, "ANAGIRISKODU"), 4);
    // Saving a stored pallet rewrites its row. It is not split again, although its PARTNO still
    // holds a count.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kantargirispalet"), 2);
}

TEST_F(RawIntake, aHandedOverSlipIsSplitByItsNetWeightNotTheVehiclesGross) {
    PalletRecord entry = intake("4", 15000, 200);
    entry.insert("DARA", 5000.0);
    // 9801 / 4 is 2450.25, rounded up to 2451. Splitting the gross would give 3750, and gross less
    // tare 2500.
    entry.insert("NET", 9801.0);  // the slip's weight without waste
    const auto rows = saveRawIntake(db(), kCompany, entry, false, QTime(9, 0));
    for (const PalletRecord& row : rows) EXPECT_EQ(numberOf(row, "BURUT"), 2451);
}

TEST_F(RawIntake, twoStationsSavingIntakesAtOnceGetDistinctNumbers) {
    auto station = [](const QString& name) {
        // Each thread opens its own connection under its own name, so the two meet in the database
        // and nowhere else.
        auto connection = zitra::testing::openConnection(name);
        for (int i = 0; i < 8; ++i)
            saveRawIntake(*connection, kCompany, intake("3", 900, 30), false, QTime(9, 0));
    };
    std::thread first(station, QStringLiteral("station-a"));
    std::thread second(station, QStringLiteral("station-b"));
    first.join();
    second.join();
    // Two stations with 8 intakes of 3 pallets make 48 rows. With the highest number also 48, a
    // number given twice would leave another one unused.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kantargirispalet WHERE FISTUR = 10"), 48);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT BARKODU) FROM kantargirispalet WHERE FISTUR = 10"), 48);
    EXPECT_EQ(count("SELECT MAX(GIRISKODU) FROM kantargirispalet WHERE FISTUR = 10"), 48);
}

TEST_F(RawIntake, aPalletOnALoadingSlipIsNotDeleted) {
    saveRawIntake(db(), kCompany, intake("2", 500, 40), false, QTime(9, 0));
    db().exec("UPDATE kantargirispalet SET YUKLEMEFISNO = 3 WHERE GIRISKODU = 1");
    // The counter passed is the current one, so the exception is due to the loading slip and not
    // to an outdated state.
    EXPECT_THROW(deletePallet(db(), kCompany, kRawPallet, 1, counter(1)), DeleteRefused);
    // The counter is kept in a variable because the pallet can no longer be read after the first
    // delete. Deleting again then answers false and does not throw.
    const QVariant second = counter(2);
    EXPECT_TRUE(deletePallet(db(), kCompany, kRawPallet, 2, second));
    EXPECT_FALSE(deletePallet(db(), kCompany, kRawPallet, 2, second));
    EXPECT_TRUE(loadPallet(db(), kCompany, kRawPallet, 1));
}

}  // namespace
}  // namespace zitra::weighing::test
