/*
 * Checks taking a slip into a transport receipt, saving, changing and deleting it, directly on the
 * store functions and without a window. A record is made by newTransportReceipt, filled from an
 * offered slip by takeSlipForTransport and written by saveTransportReceipt. The tests then read
 * the three places that must agree: the receipt in nakliye, the mark on the slip in kantargiris
 * and the credit in carihareket. A loaded number of 0 saves a new receipt, another number changes
 * that receipt, and a change or delete must carry the SURUM last stored, or it is thrown out as
 * stale.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "contract_test_support.h"
#include "db/change_counter.h"
#include "orchard/transport_receipts.h"
#include "testing/test_database.h"
#include "testing/unchanged_save.h"

namespace zitra::orchard {

using test::company;
using test::database;

namespace {

// The helpers are static because the fixture holds no state of its own: everything lives in the
// database, which SetUp empties and fills again for each test.
class TransportReceiptsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"nakliye", "kantargiris", "carihareket", "bolgetanimi", "firma"});
        database().exec(
            "INSERT INTO bolgetanimi (IDNO, SIRKOD, BOLGEADI, NAKLIYE) VALUES (4, ?, 'KOZAN', 300)",
            {company()});
        // Group 7 and type 2 are stored only with the account; fromSlip puts just its code and
        // name into the record. The 7 and 2 found later in the movement therefore show that the
        // save reads them from here.
        for (int account : {100, 200, 300})
            database().exec(
                "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, FGRUP, HESAPTURU) VALUES (?, ?, ?, 7, 2)",
                {company(), account, QStringLiteral("CARİ %1").arg(account)});
        slip(57, 1200);
        slip(58, 900);
    }
    // Entry and exit fall on different days, 1 and 2 December, so a test can tell which one a
    // receipt takes. Account 999 is none of the seeded accounts, so a credit given to the slip's
    // own account would show. A carried value of 0 means the slip is still free.
    static void slip(int entryCode, double firesiz, double carried = 0) {
        database().exec(
            "INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, GIRISTARIHI, CIKISTARIHI, PLAKA, MALKODU, "
            "MALADI, BOLGEKODU, BOLGEADI, NET, FIRESIZ, NAKLIYEKONTROL, FIRKOD) VALUES (?, 10, ?, ?, ?, "
            "'01 ABC 01', 'LMN', 'LİMON', 4, 'KOZAN', 1250, ?, ?, 999)",
            {company(), entryCode, QDate(2026, 12, 1), QDate(2026, 12, 2), firesiz, carried});
    }
    // Looks only among the slips on offer, so a carried slip cannot be fetched this way: the test
    // is marked as failed and an empty row comes back. Take what you need from a slip before
    // saving a receipt that carries it.
    static QVariantMap slipRow(int entryCode) {
        for (const QVariantMap& row : slipsAwaitingTransport(database(), company()))
            if (row.value("GIRISKODU").toInt() == entryCode)
                return row;
        ADD_FAILURE() << "slip " << entryCode << " not offered";
        return {};
    }
    // Builds the record only; nothing is stored until it is saved. The account is set after the
    // slip is taken, so it replaces any account the slip may have brought along.
    static QVariantMap fromSlip(int entryCode, double number, int account = 100) {
        QVariantMap record = newTransportReceipt(company(), number);
        takeSlipForTransport(database(), record, slipRow(entryCode), company(), "Yönetici");
        record.insert("FIRKOD", account);
        record.insert("FIRMAADI", QStringLiteral("CARİ %1").arg(account));
        return record;
    }
    static double save(const QVariantMap& record, double loaded) {
        const auto result = saveTransportReceipt(database(), company(), "Yönetici", "1", record, loaded);
        // The message after << is evaluated only when the expectation fails, so the refusal is
        // never read when there is none.
        EXPECT_FALSE(result.refusal.has_value()) << result.refusal->message.toStdString();
        // The number may differ from the one in the record: a new receipt gets another if its own
        // was taken meanwhile.
        return result.number;
    }
    // The rows come in no fixed order, so the tests look into rows[0] only after asserting that
    // there is exactly one.
    static std::vector<QVariantMap> movements() {
        return database().rows(
            "SELECT FIRKOD, BELGENO, FISNO, ALACAK, BORC, TUTAR, BNO, FIRMAGRUP, HESAPTURU, "
            "TARIH FROM carihareket WHERE ISLEMTURU = '402'");
    }
    static double mark(int entryCode) {
        return database()
            .scalar("SELECT NAKLIYEKONTROL FROM kantargiris WHERE GIRISKODU = ?", {entryCode})
            .toDouble();
    }
};

TEST_F(TransportReceiptsTest, onlySlipsNotCarriedWithALoadAreOffered) {
    // Slip 59 has no load (FIRESIZ 0) and slip 60 is already marked as carried, so each is left
    // out for a different reason and only the two seeded slips remain.
    slip(59, 0);
    slip(60, 500, 60);
    QList<int> offered;
    for (const QVariantMap& row : slipsAwaitingTransport(database(), company()))
        offered << row.value("GIRISKODU").toInt();
    EXPECT_EQ(offered, (QList<int>{57, 58}));
}

TEST_F(TransportReceiptsTest, savingASlipsReceiptMarksTheSlipAndCreditsTheChargeOnce) {
    const QVariantMap record = fromSlip(57, 1);
    // The charge is taken as it stands for the region, 300, and not multiplied by the weight of
    // 1250.
    EXPECT_EQ(record.value("TOPLAMNAKLIYE").toDouble(), 300) << "the region's charge per load";
    EXPECT_EQ(record.value("GIRISTARIHI").toDate(), QDate(2026, 12, 2)) << "the slip's exit date";
    EXPECT_EQ(record.value("NETYUK").toDouble(), 1250);
    EXPECT_EQ(save(record, 0), 1);

    const QVariantMap stored = *transportReceipt(database(), company(), 1);
    EXPECT_EQ(stored.value("GIRISKODU").toInt(), 57);
    EXPECT_EQ(stored.value("TOPLAMNAKLIYE").toDouble(), 300);
    EXPECT_EQ(stored.value("SATICIKODU").toDouble(), 0) << "no contract";
    EXPECT_EQ(mark(57), 57);
    const auto rows = movements();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("FIRKOD").toInt(), 100);
    EXPECT_EQ(rows[0].value("BELGENO").toString(), "1");
    EXPECT_EQ(rows[0].value("ALACAK").toDouble(), 300);
    EXPECT_EQ(rows[0].value("TUTAR").toDouble(), 300);
    EXPECT_EQ(rows[0].value("BNO").toString(), "A");
    EXPECT_EQ(rows[0].value("FIRMAGRUP").toDouble(), 7);
    EXPECT_EQ(rows[0].value("HESAPTURU").toDouble(), 2);
    // Slip 58 must still be on offer, so the save marked only the slip it carried.
    EXPECT_FALSE(slipRow(58).isEmpty());
    EXPECT_EQ(slipsAwaitingTransport(database(), company()).size(), 1u)
        << "the carried slip is offered no more";
}

TEST_F(TransportReceiptsTest, changingTheAccountOrTheSlipOfASavedReceiptLeavesOneMovementAndOneMark) {
    save(fromSlip(57, 1), 0);
    // Read back from the store, so the record carries the SURUM that a later save compares.
    QVariantMap loaded = *transportReceipt(database(), company(), 1);
    // The account moves from 100 to 200 to 300. Each save stores a new SURUM, so it is read again
    // inside the loop; without that the second round would be refused as stale.
    for (int account : {200, 300}) {
        loaded.insert("FIRKOD", account);
        loaded.insert("FIRMAADI", QStringLiteral("CARİ %1").arg(account));
        EXPECT_EQ(save(loaded, 1), 1);
        // Saved again as a window that loaded the receipt just now.
        loaded.insert("SURUM", transportReceipt(database(), company(), 1)->value("SURUM"));
    }
    auto rows = movements();
    // Three saves leave one movement, now for account 300: a change replaces the earlier credit
    // and does not add one.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("FIRKOD").toInt(), 300);
    EXPECT_EQ(database().scalar("SELECT DKULLANICI FROM nakliye WHERE FISNO = 1").toString(),
              QString::fromUtf8("Yönetici"));

    // The receipt now carries slip 58: 57 is offered again.
    QVariantMap other = *transportReceipt(database(), company(), 1);
    // Taking another slip changes only the record. The save that follows frees slip 57 and marks
    // slip 58, and the number of movements stays at one.
    takeSlipForTransport(database(), other, slipRow(58), company(), "Yönetici");
    save(other, 1);
    EXPECT_EQ(mark(57), 0);
    EXPECT_EQ(mark(58), 58);
    EXPECT_EQ(movements().size(), 1u);
}

TEST_F(TransportReceiptsTest, deletingUnmarksTheSlipAndRemovesTheMovement) {
    save(fromSlip(57, 1), 0);
    save(fromSlip(58, 2), 0);
    EXPECT_FALSE(deleteTransportReceipt(database(), company(), 0, 0))
        << "a receipt never loaded or saved deletes nothing";
    // As a window that loaded them: with the counter each one's save left.
    EXPECT_TRUE(deleteTransportReceipt(database(), company(), 1,
                                       transportReceipt(database(), company(), 1)->value("SURUM")));
    // Only receipt 1 was deleted, so slip 57 is free again while slip 58 keeps its mark and
    // receipt 2 its credit.
    EXPECT_EQ(mark(57), 0);
    EXPECT_EQ(mark(58), 58);
    const auto rows = movements();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("BELGENO").toString(), "2");
    // Receipt 2 is still there, so the next number is 3 and the gap left by receipt 1 is not
    // filled. Once the last receipt is gone, numbering starts at 1 again.
    EXPECT_EQ(nextTransportReceiptNumber(database(), company()), 3);
    EXPECT_TRUE(deleteTransportReceipt(database(), company(), 2,
                                       transportReceipt(database(), company(), 2)->value("SURUM")));
    EXPECT_EQ(nextTransportReceiptNumber(database(), company()), 1);
}

TEST_F(TransportReceiptsTest, aSlipCarriedMeanwhileOrANumberTakenMeanwhileIsHandledAtSave) {
    // All three records are made before the first save, like three windows open at once, each
    // showing number 1. They could not be made later, because slip 57 is no longer offered once
    // the first is saved.
    const QVariantMap first = fromSlip(57, 1);
    const QVariantMap second = fromSlip(57, 1, 200);
    const QVariantMap third = fromSlip(58, 1, 200);
    EXPECT_EQ(save(first, 0), 1);
    // Called directly because the save helper treats a refusal as a failure. Slip 57 is already
    // carried by receipt 1, so this is refused even though the account differs.
    const auto refused = saveTransportReceipt(database(), company(), "U", "1", second, 0);
    ASSERT_TRUE(refused.refusal.has_value());
    EXPECT_EQ(refused.refusal->message, QString::fromUtf8(kSlipAlreadyCarried));
    EXPECT_EQ(receiptCarryingSlip(database(), company(), 57), 1.0);
    // The vehicle is found under the receipt's date, which is the slip's exit day of 2 December,
    // and not under the entry day of 1 December.
    EXPECT_TRUE(vehicleCarriedOn(database(), company(), QDate(2026, 12, 2), "01 ABC 01"));
    EXPECT_FALSE(vehicleCarriedOn(database(), company(), QDate(2026, 12, 1), "01 ABC 01"));
    // Shown as 1 too: written as 2, the first receipt untouched.
    EXPECT_EQ(save(third, 0), 2);
    EXPECT_EQ(transportReceipt(database(), company(), 1)->value("FIRKOD").toInt(), 100);
    EXPECT_EQ(movements().size(), 2u);
}

TEST_F(TransportReceiptsTest, theChecksRefuseInOrder) {
    const QVariantMap base = fromSlip(57, 1);
    // Column to spoil, bad value, column the refusal must point to, and message. The two columns
    // differ for FIRKOD: a code of 0 is reported on FIRMAADI, the box where the user picks the
    // account. A BOLGE of one space counts as empty.
    const std::tuple<const char*, QVariant, const char*, const char*> cases[] = {
        {"GIRISTARIHI", QDate(), "GIRISTARIHI", "Tarih Girmediniz"},
        {"FIRMAADI", "", "FIRMAADI", "Cari Hesap Seçmediniz"},
        {"FIRKOD", 0, "FIRMAADI", "Cari Hesap Seçmediniz"},
        {"TOPLAMNAKLIYE", QVariant(), "TOPLAMNAKLIYE", "Tutar Girmediniz"},
        {"BOLGE", " ", "BOLGE", "Bölge Girmediniz"},
    };
    for (const auto& [column, value, focus, message] : cases) {
        // A new copy for each case, so exactly one field is wrong at a time and the refusal can be
        // traced to it.
        QVariantMap record = base;
        record.insert(column, value);
        const auto result = saveTransportReceipt(database(), company(), "U", "1", record, 0);
        ASSERT_TRUE(result.refusal.has_value()) << column;
        EXPECT_EQ(result.refusal->column, QString::fromLatin1(focus));
        EXPECT_EQ(result.refusal->message, QString::fromUtf8(message));
    }
    // After all the refusals there is no receipt, no movement and no mark, so a refused save
    // writes nothing.
    EXPECT_TRUE(transportReceipts(database(), company()).empty());
    EXPECT_TRUE(movements().empty());
    EXPECT_EQ(mark(57), 0);
}

TEST_F(TransportReceiptsTest, aFailedStepLeavesNothingWritten) {
    const QVariantMap record = fromSlip(57, 1);
    // Set after the record is built, so the reads made while building it are not the ones that
    // fail; the error then strikes in the middle of the save.
    database().failStatementAt(5);
    EXPECT_ANY_THROW(saveTransportReceipt(database(), company(), "U", "1", record, 0));
    // Switched off before the checks below, which run statements of their own.
    database().failStatementAt(0);
    EXPECT_TRUE(transportReceipts(database(), company()).empty());
    EXPECT_EQ(mark(57), 0);
    EXPECT_TRUE(movements().empty());
}

TEST_F(TransportReceiptsTest, aSecondWindowsSaveAndDeleteOfAReceiptSavedMeanwhileAreRefused) {
    save(fromSlip(57, 1), 0);
    // Both copies come from one load and carry the same SURUM, like two windows showing the same
    // receipt.
    QVariantMap first = *transportReceipt(database(), company(), 1);
    QVariantMap second = first;
    first.insert("ACIKLAMA", QStringLiteral("BİRİNCİ"));
    EXPECT_EQ(save(first, 1), 1);
    const QVariantMap key{{"SIRKOD", company()}, {"FISNO", 1.0}};
    // Row and credit are noted after the first window's save, so the comparisons below show any
    // trace the second window leaves.
    const auto saved = zitra::testing::storedRow(database(), "nakliye", key);
    const auto credits = movements();

    second.insert("ACIKLAMA", QStringLiteral("İKİNCİ"));
    // A total other than 300 would also change the credit if this save got through, so a partly
    // written save could not go unnoticed.
    second.insert("TOPLAMNAKLIYE", 999.0);
    // A stale record is thrown as db::StaleWindow and not returned as a refusal, so callers have
    // to handle the two outcomes separately.
    EXPECT_THROW(saveTransportReceipt(database(), company(), "Yönetici", "1", second, 1), db::StaleWindow);
    zitra::testing::expectSameRow(saved, zitra::testing::storedRow(database(), "nakliye", key));
    // The delete is held to the same rule: with the old SURUM it throws, and the receipt, its
    // credit and the mark on slip 57 all stay.
    EXPECT_THROW(deleteTransportReceipt(database(), company(), 1, second.value("SURUM")), db::StaleWindow);
    zitra::testing::expectSameRow(saved, zitra::testing::storedRow(database(), "nakliye", key));
    EXPECT_EQ(movements(), credits) << "the credit stays the first window's";
    EXPECT_EQ(mark(57), 57);
}

}  // namespace
}  // namespace zitra::orchard
