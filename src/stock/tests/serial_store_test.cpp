/*
 * Runs the serial store against the test database. One serinotakip row carries a serial through
 * its life: registerSerial creates it with the purchase data, sellSerial fills its sale columns,
 * releaseSerial clears them again, and the purchase-side change and delete work only while it is
 * unsold. Selling, changing and deleting return the message for the user when they refuse, and
 * std::nullopt means success. The table is emptied before each test, so a test registers its
 * serials before it can sell, change or delete them.
 */
#include <gtest/gtest.h>

#include "stock/serial_store.h"
#include "testing/test_database.h"

namespace zitra::stock {
namespace {

using Outcome = SerialRegistration::Outcome;

class SerialStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { zitra::testing::clearTables({"serinotakip"}); }
    db::Database& db() { return zitra::testing::testDatabase(); }
    static QString company() { return QString::fromUtf8(zitra::testing::kCompany); }

    // The item code also ends the name, so a refusal message shows which line holds the serial: M2
    // gives TELEFON M2.
    static session::UGFaturaSeriNo_ purchase(double document, const QString& item = QStringLiteral("M1")) {
        session::UGFaturaSeriNo_ line;
        line.FISTUR = 10;
        line.MALKODU = item;
        line.MALADI = QStringLiteral("TELEFON ") + item;
        line.MIKTAR = 3;
        line.ALISFATNO = document;
        line.ALISFISTAR = QDate(2026, 12, 1);
        line.ALISSIRA = 1;
        line.ALISFIRKOD = 320;
        line.ALISFIRMAADI = QStringLiteral("TEDARİKÇİ");
        return line;
    }
    // The quantity is the number of serials this line may take, which the limit tests rely on.
    static session::UGFaturaSeriNo_ sale(double document, double quantity = 2) {
        session::UGFaturaSeriNo_ line;
        line.FISTUR = 20;
        line.MALKODU = QStringLiteral("M1");
        line.MALADI = QStringLiteral("TELEFON M1");
        line.MIKTAR = quantity;
        line.SATFATNO = document;
        line.SATISFISTAR = QDate(2026, 12, 10);
        line.SATISSIRA = 4;
        line.SATISFIRKOD = 120;
        line.SATISFIRMAADI = QStringLiteral("MÜŞTERİ");
        return line;
    }
    // Needs a serial that is registered for the test company, because the look-up result is read
    // without a check.
    qlonglong siraOf(const QString& serial) {
        return findSerial(db(), company(), serial)->value("SIRA").toLongLong();
    }
};

TEST_F(SerialStoreTest, aSerialIsRegisteredOncePerCompanyOverAllItems) {
    EXPECT_EQ(registerSerial(db(), company(), purchase(100), "SN01").outcome, Outcome::Stored);
    const auto again = registerSerial(db(), company(), purchase(100), "SN01");
    EXPECT_EQ(again.outcome, Outcome::OnThisDocument);
    // Item and document both differ here, yet the serial is still refused, and found carries the
    // holding row from which the message takes document 100 and TELEFON M1.
    const auto other = registerSerial(db(), company(), purchase(200, "M2"), "SN01");
    EXPECT_EQ(other.outcome, Outcome::OnOtherDocument);
    EXPECT_EQ(usedOnOtherDocumentMessage("SN01", other.found),
              QStringLiteral("SN01 Seri Nolu, 100 Nolu Faturada, \"TELEFON M1\" Ürününde Kullanılmıştır."));
    EXPECT_EQ(purchaseLineSerials(db(), company(), purchase(100)).size(), 1u);
    EXPECT_TRUE(purchaseLineSerials(db(), company(), purchase(200, "M2")).empty());
}

TEST_F(SerialStoreTest, theKeyRefusesASecondRegistrationThatSkippedTheLookUp) {
    registerSerial(db(), company(), purchase(100), "SN01");
    // The insert goes round registerSerial and names another item, so the exception shows that the
    // table's own key guards the serial, whatever the item.
    EXPECT_THROW(
        db().exec("INSERT INTO serinotakip (SIRKOD, FISTUR, SERINO, MALKODU) VALUES (?, 10, 'SN01', 'M9')",
                  {company()}),
        db::DbError);
}

TEST_F(SerialStoreTest, aSoldSerialCannotBeDeletedOnThePurchaseSide) {
    registerSerial(db(), company(), purchase(100), "SN01");
    registerSerial(db(), company(), purchase(100), "SN02");
    ASSERT_EQ(sellSerial(db(), company(), sale(500), "SN01"), std::nullopt);
    EXPECT_EQ(
        deletePurchaseSerial(db(), company(), siraOf("SN01")),
        QStringLiteral("SN01 Seri numarası 500 Nolu Faturada TELEFON M1 ürünü için girişi yapılmıştır!"));
    EXPECT_TRUE(findSerial(db(), company(), "SN01").has_value());
    EXPECT_EQ(deletePurchaseSerial(db(), company(), siraOf("SN02")), std::nullopt);
    EXPECT_FALSE(findSerial(db(), company(), "SN02").has_value());
}

TEST_F(SerialStoreTest, theSaleSideRefusesWithItsMessages) {
    registerSerial(db(), company(), purchase(100), "SN01");
    registerSerial(db(), company(), purchase(100), "SN02");
    registerSerial(db(), company(), purchase(100), "SN03");
    registerSerial(db(), company(), purchase(200, "M2"), "OT01");
    ASSERT_EQ(sellSerial(db(), company(), sale(500), "SN01"), std::nullopt);
    // Document 500 already holds SN01, so the answer differs from the one for document 600, which
    // has to name the document that took the serial.
    EXPECT_EQ(sellSerial(db(), company(), sale(500), "SN01"),
              QStringLiteral("SN01 Seri nolu ürünün bu Faturadaki satışı zaten yapılmış!"));
    EXPECT_EQ(
        sellSerial(db(), company(), sale(600), "SN01"),
        QStringLiteral("SN01 Seri numarası 500 Nolu Faturada TELEFON M1 ürünü için girişi yapılmıştır!"));
    // OT01 exists, but for item M2, and a sale line of M1 may not take it. One of the two places
    // is still open here, so the limit plays no part.
    EXPECT_EQ(sellSerial(db(), company(), sale(500), "OT01"),
              QStringLiteral("TELEFON M1 Adlı ürün için OT01 Seri no tanımı yapılmamış!"));
    ASSERT_EQ(sellSerial(db(), company(), sale(500), "SN02"), std::nullopt);
    // SN01 and SN02 have filled the quantity of 2. SN03 is registered and unsold, so the limit
    // alone refuses it.
    EXPECT_EQ(sellSerial(db(), company(), sale(500), "SN03"),
              QStringLiteral("Bu Ürün için Seri Okutma Limiti Doldu...."));
    const auto sold = findSerial(db(), company(), "SN02");
    EXPECT_EQ(sold->value("SATISFISTAR").toDate(), QDate(2026, 12, 10));
    EXPECT_EQ(sold->value("SATISSIRA").toDouble(), 4);
    EXPECT_EQ(sold->value("SATISFIRKOD").toDouble(), 120);
    EXPECT_EQ(sold->value("SATISFIRMAADI").toString(), QStringLiteral("MÜŞTERİ"));
}

TEST_F(SerialStoreTest, aReleaseClearsEverySaleColumnAndFreesOnePlace) {
    registerSerial(db(), company(), purchase(100), "SN01");
    registerSerial(db(), company(), purchase(100), "SN02");
    ASSERT_EQ(sellSerial(db(), company(), sale(500, 1), "SN01"), std::nullopt);
    EXPECT_EQ(sellSerial(db(), company(), sale(500, 1), "SN02"),
              QStringLiteral("Bu Ürün için Seri Okutma Limiti Doldu...."));
    releaseSerial(db(), company(), siraOf("SN01"));
    const auto row = findSerial(db(), company(), "SN01");
    EXPECT_EQ(row->value("SATFATNO").toDouble(), 0);
    EXPECT_TRUE(row->value("SATISFISTAR").isNull());
    EXPECT_EQ(row->value("SATISSIRA").toDouble(), 0);
    EXPECT_EQ(row->value("SATISFIRKOD").toDouble(), 0);
    EXPECT_TRUE(row->value("SATISFIRMAADI").toString().isEmpty());
    EXPECT_TRUE(saleLineSerials(db(), company(), sale(500, 1)).empty());
    // With a quantity of 1, SN02 was refused while SN01 held the place. The release makes room for
    // it, and SN01 may be deleted because no sale is left on its row.
    EXPECT_EQ(sellSerial(db(), company(), sale(500, 1), "SN02"), std::nullopt);
    EXPECT_EQ(deletePurchaseSerial(db(), company(), siraOf("SN01")), std::nullopt);
}

TEST_F(SerialStoreTest, trackingFindsTheSerialInEveryCompany) {
    registerSerial(db(), company(), purchase(100), "SN01");
    registerSerial(db(), QStringLiteral("ZZ"), purchase(300), "SN01");
    // Case counts: sn01 is stored as a serial of its own beside SN01, so the search for SN01
    // returns the two companies' rows and not this one.
    registerSerial(db(), company(), purchase(100), "sn01");
    const auto rows = trackSerial(db(), "SN01");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(trackSerial(db(), "sn01").size(), 1u);
}

TEST_F(SerialStoreTest, aStoredSerialTypedOverIsWrittenBackUnlessTakenOrSold) {
    struct Case {
        const char* typed;
        const char* stays;  // the serial the registration holds afterwards
        const char* message;
    };
    // An empty entry and the serial's own number both leave the row as it is without a message.
    // The typed sn03 is accepted although SN03 is taken, as the two differ in case.
    const Case cases[] = {
        {"SN09", "SN09", nullptr},
        {"SN01", "SN01", nullptr},
        {"", "SN01", nullptr},
        {"SN02", "SN01", "SN02 Seri Nolu Ürün Bu Faturada, \"TELEFON M1\" Ürününde Kullanılmıştır."},
        {"SN03", "SN01", "SN03 Seri Nolu, 200 Nolu Faturada, \"TELEFON M2\" Ürününde Kullanılmıştır."},
        {"sn03", "sn03", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A round that succeeds can rename the row, so every round starts from the same three
        // serials.
        zitra::testing::clearTables({"serinotakip"});
        registerSerial(db(), company(), purchase(100), "SN01");
        registerSerial(db(), company(), purchase(100), "SN02");
        registerSerial(db(), company(), purchase(200, "M2"), "SN03");
        const qlonglong sira = siraOf("SN01");
        const auto refusal = changePurchaseSerial(db(), company(), sira, 100, QString::fromUtf8(c.typed));
        EXPECT_EQ(refusal.value_or(QString()), c.message ? QString::fromUtf8(c.message) : QString());
        // Read by SIRA, since the serial itself may have changed.
        EXPECT_EQ(db().scalar("SELECT SERINO FROM serinotakip WHERE SIRA = ?", {sira}).toString(),
                  QString::fromUtf8(c.stays));
    }
}

TEST_F(SerialStoreTest, aSoldSerialKeepsItsNumberInThePurchaseGrid) {
    registerSerial(db(), company(), purchase(100), "SN01");
    ASSERT_EQ(sellSerial(db(), company(), sale(500), "SN01"), std::nullopt);
    const auto refusal = changePurchaseSerial(db(), company(), siraOf("SN01"), 100, "SN05");
    // The message names the stored SN01, not the SN05 that was typed.
    EXPECT_EQ(
        refusal.value_or(QString()),
        QStringLiteral("SN01 Seri numarası 500 Nolu Faturada TELEFON M1 ürünü için girişi yapılmıştır!"));
    EXPECT_TRUE(findSerial(db(), company(), "SN01").has_value());
    EXPECT_FALSE(findSerial(db(), company(), "SN05").has_value());
}

}  // namespace
}  // namespace zitra::stock
