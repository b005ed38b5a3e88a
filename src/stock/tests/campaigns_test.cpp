/*
 * Tests the campaign functions directly on the database, without a form. campaign() builds a valid
 * record that the tests change and pass to campaignRefusal or saveCampaign. Records read back
 * through companyCampaigns also carry the number KODU and the version SURUM, and these two decide
 * what a save or a delete does with an existing row. A record with an outdated version must throw
 * db::StaleWindow and leave the stored row as it was. campaignItem looks up the item's name and
 * price on its stock card.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "db/change_counter.h"
#include "stock/campaigns.h"
#include "stock_test_support.h"
#include "testing/test_database.h"
#include "testing/unchanged_save.h"

namespace zitra::stock {

using test::company;

namespace {

db::Database& db() {
    return zitra::testing::testDatabase();
}

// A one-week campaign with a price, entered the day before it starts.
QVariantMap campaign() {
    // There is no KODU here, so saving this record as it is makes a new campaign. The discount and
    // the account are null, which is allowed because a price is given.
    return {{"TARIH", QDate(2026, 12, 16)},
            {"MALKODU", "A1"},
            {"BARKODU", 8690001.0},
            {"MALADI", "ELMA"},
            {"FIYATI", 12.5},
            {"ISK", QVariant()},
            {"FIRKOD", QVariant()},
            {"FIRMAADI", QVariant()},
            {"BSAAT", "00:01:00"},
            {"SSAAT", "23:59:59"},
            {"BASLANGICTARIHI", QDate(2026, 12, 17)},
            {"BITISTARIHI", QDate(2026, 12, 24)}};
}

class CampaignsTest : public ::testing::Test {
  protected:
    // Empty tables let count() and front() speak only of the rows a test has saved itself.
    void SetUp() override { zitra::testing::clearTables({"kampanya", "stok", "firma"}); }
    static int count() { return db().scalar("SELECT COUNT(*) FROM kampanya").toInt(); }
};

TEST_F(CampaignsTest, aCampaignIsRefusedForTheFirstEmptyOrContradictoryField) {
    // changes is laid over a valid campaign, so a case names only the fields that matter to it.
    // column is the field the refusal points to, which need not be the faulty one: a missing name
    // points to MALKODU, and a start before the entry date to TARIH.
    struct Case {
        const char* name;
        QVariantMap changes;
        const char* column;  // nullptr: saves
        const char* message;
    };
    // Equal dates pass: the one-day campaign is entered, starts and ends on the 17th. An end on
    // the 16th with the start on the 17th is refused. A price of 0 counts as none, just like null,
    // and so does a discount of 0.
    const Case cases[] = {
        {"price without discount", {}, nullptr, nullptr},
        {"discount without price", {{"FIYATI", 0.0}, {"ISK", 10}}, nullptr, nullptr},
        {"one-day campaign",
         {{"TARIH", QDate(2026, 12, 17)}, {"BITISTARIHI", QDate(2026, 12, 17)}},
         nullptr,
         nullptr},
        {"a time with a blank first digit", {{"BSAAT", " 8:30:00"}}, nullptr, nullptr},
        {"no entry date", {{"TARIH", QDate()}}, "TARIH", "Tarih Alanı Boş"},
        {"no stock code", {{"MALKODU", ""}}, "MALKODU", "Stok Kodu Yada Adı Boş"},
        {"no stock name", {{"MALADI", QVariant()}}, "MALKODU", "Stok Kodu Yada Adı Boş"},
        {"neither price nor discount",
         {{"FIYATI", QVariant()}, {"ISK", 0}},
         "FIYATI",
         "Fiyat  yada indirim Oranı Boş"},
        {"no start date",
         {{"BASLANGICTARIHI", QDate()}},
         "BASLANGICTARIHI",
         "Başlangış Tarihi Boş Lütfen Bir Tarih Giriniz"},
        {"no end date",
         {{"BITISTARIHI", QDate()}},
         "BITISTARIHI",
         "Bitiş Tarihi Boş Lütfen Bir Tarih Giriniz"},
        {"start before the entry date",
         {{"BASLANGICTARIHI", QDate(2026, 12, 15)}},
         "TARIH",
         "Tarih  Kampanya Başlangıç Tarihinden  Büyük  Olamaz"},
        {"start after the end",
         {{"BITISTARIHI", QDate(2026, 12, 16)}, {"TARIH", QDate(2026, 12, 10)}},
         "BITISTARIHI",
         "Bitiş  Tarihi  Başlangıç  Tarihinden  Küçük Olamaz"},
        {"an hour past the day", {{"SSAAT", "25:00:00"}}, "SSAAT", "Saat Alanı Hatalı"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap record = campaign();
        // insert replaces the value of a key that is already there, so the case's value wins over
        // the valid one.
        for (auto it = c.changes.cbegin(); it != c.changes.cend(); ++it) record.insert(it.key(), it.value());
        const auto refusal = campaignRefusal(record);
        if (!c.column) {
            // The streamed message is evaluated only when the expectation fails, which is when a
            // refusal exists. On success the empty optional is not read.
            EXPECT_FALSE(refusal.has_value()) << refusal->message.toStdString();
            continue;
        }
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->column, QString::fromLatin1(c.column));
        EXPECT_EQ(refusal->message, QString::fromUtf8(c.message));
    }
}

TEST_F(CampaignsTest, aNewCampaignIsNumberedByTheStoreAndANumberedOneIsRewritten) {
    const qlonglong first = saveCampaign(db(), company(), campaign());
    const qlonglong second = saveCampaign(db(), company(), campaign());
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);

    // The list starts with the lowest number. The record taken from it carries KODU, which turns
    // the next save into a rewrite of that row.
    QVariantMap changed = companyCampaigns(db(), company()).front();
    ASSERT_EQ(changed.value("KODU").toLongLong(), first);
    EXPECT_EQ(changed.value("BSAAT").toString(), "00:01:00");
    changed.insert("FIYATI", 9.75);
    changed.insert("SSAAT", "18:00:00");
    EXPECT_EQ(saveCampaign(db(), company(), changed), first);
    // Two campaigns as before: the third save returned the first number and added no row.
    EXPECT_EQ(count(), 2);
    const QVariantMap stored = companyCampaigns(db(), company()).front();
    EXPECT_EQ(stored.value("FIYATI").toDouble(), 9.75);
    EXPECT_EQ(stored.value("SSAAT").toString(), "18:00:00");
    EXPECT_EQ(stored.value("BASLANGICTARIHI").toDate(), QDate(2026, 12, 17));
    EXPECT_EQ(stored.value("SIRKOD").toString(), company());
}

TEST_F(CampaignsTest, aPickedCampaignDeletedMeanwhileIsSavedAsANewOne) {
    const qlonglong number = saveCampaign(db(), company(), campaign());
    QVariantMap picked = companyCampaigns(db(), company()).front();
    // A campaign that was saved once still has version 0, so this delete is accepted.
    deleteCampaign(db(), company(), number, 0);
    EXPECT_EQ(count(), 0);
    // The record still carries the deleted number. With no row left to rewrite, the save inserts
    // the campaign under a new number instead of losing it.
    const qlonglong again = saveCampaign(db(), company(), picked);
    EXPECT_NE(again, number);
    EXPECT_EQ(count(), 1);
}

TEST_F(CampaignsTest, aSecondWindowsSaveAndDeleteOfACampaignSavedMeanwhileAreRefused) {
    const qlonglong number = saveCampaign(db(), company(), campaign());
    QVariantMap first = companyCampaigns(db(), company()).front();
    // Copied before the first save, so second keeps version 0 while the stored row moves on to 1.
    QVariantMap second = first;
    first.insert("FIYATI", 7.5);
    EXPECT_EQ(saveCampaign(db(), company(), first), number);
    const QVariantMap key{{"SIRKOD", company()}, {"KODU", number}};
    // The whole row is kept for comparison, so a refused save or delete that changed even one
    // column would be noticed.
    const auto saved = zitra::testing::storedRow(db(), "kampanya", key);

    second.insert("ISK", 20);
    EXPECT_THROW(saveCampaign(db(), company(), second), db::StaleWindow);
    zitra::testing::expectSameRow(saved, zitra::testing::storedRow(db(), "kampanya", key));
    // Deleting goes by the same version check as saving: a campaign changed meanwhile is not
    // removed on the strength of an old view.
    EXPECT_THROW(deleteCampaign(db(), company(), number, second.value("SURUM")), db::StaleWindow);
    zitra::testing::expectSameRow(saved, zitra::testing::storedRow(db(), "kampanya", key));

    // Reading the campaign again brings the current version 1, and with it the delete goes
    // through.
    const QVariantMap now = companyCampaigns(db(), company()).front();
    EXPECT_EQ(now.value("SURUM").toInt(), 1);
    deleteCampaign(db(), company(), number, now.value("SURUM"));
    EXPECT_EQ(count(), 0);
}

TEST_F(CampaignsTest, deletingWithoutANumberOrForAnotherCompanyDeletesNothing) {
    const qlonglong number = saveCampaign(db(), company(), campaign());
    deleteCampaign(db(), company(), 0, 0);
    // The number is right, but it belongs to another company, so nothing may be deleted.
    deleteCampaign(db(), "ZZ", number, 0);
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(companyCampaigns(db(), "ZZ").empty());
}

TEST_F(CampaignsTest, theItemComesFromTheCardOfTheCodeOrBarcode) {
    // B1 is stored with barcode 0, and C1 belongs to another company. Both are there for the
    // lookups below that must find nothing.
    db().exec(
        "INSERT INTO stok (SIRKOD, KODU, BARKODU, ADI, SFIYAT1) VALUES (?, 'A1', 8690001, 'ELMA', 4.5), "
        "(?, 'B1', 0, 'ARMUT', 3), ('ZZ', 'C1', 8690002, 'AYVA', 2)",
        {company(), company()});
    const auto byBarcode = campaignItem(db(), company(), "BARKODU", 8690001.0);
    ASSERT_TRUE(byBarcode.has_value());
    EXPECT_EQ(byBarcode->value("MALKODU").toString(), "A1");
    EXPECT_EQ(byBarcode->value("MALADI").toString(), "ELMA");
    // The card's SFIYAT1 comes back under the campaign's own column name FIYATI.
    EXPECT_EQ(byBarcode->value("FIYATI").toDouble(), 4.5);
    EXPECT_EQ(campaignItem(db(), company(), "KODU", "B1")->value("MALADI").toString(), "ARMUT");
    // Barcode 0 means that none was given. Compared as a plain value it would match B1.
    EXPECT_FALSE(campaignItem(db(), company(), "BARKODU", 0.0).has_value());
    // This barcode exists only on the card of company ZZ.
    EXPECT_FALSE(campaignItem(db(), company(), "BARKODU", 8690002.0).has_value());
    EXPECT_FALSE(campaignItem(db(), company(), "KODU", "XX").has_value());
}

}  // namespace
}  // namespace zitra::stock
