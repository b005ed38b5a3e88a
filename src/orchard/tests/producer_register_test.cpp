/*
 * Covers the register of producers: which records may be saved, how a save inserts or changes a
 * row, how the pick list searches, and what a picked producer hands to a receipt. Saving does an
 * insert for a record without an IDNO and an update for one read back from the list. Such a
 * reading also brings the change counter SURUM, which a later save or delete must still match. The
 * tests therefore read the list again after a save before they go on with the row.
 */
#include <gtest/gtest.h>

#include "contract_test_support.h"
#include "db/change_counter.h"
#include "orchard/producer_register.h"
#include "testing/test_database.h"
#include "testing/unchanged_save.h"

namespace zitra::orchard {

using test::company;
using test::database;

namespace {

// Fills each required field and leaves the two optional ones null, so a test can break one field
// at a time. It has no IDNO, so saving it inserts a new producer.
QVariantMap producer(const char* name) {
    return {{"BAGKURNO", QVariant()},  {"TCNO", 12345678901.0},
            {"VD", QVariant()},        {"ADISOYADI", QString::fromUtf8(name)},
            {"BABAADI", "MEHMET"},     {"DOGURMYERITARIHI", "ADANA 1970"},
            {"ADRESI", "KOZAN YOLU 5"}};
}

class ProducerRegisterTest : public ::testing::Test {
  protected:
    // Several tests compare the full length of the list or take its front row, so each must start
    // from an empty register.
    void SetUp() override { zitra::testing::clearTables({"mustahsiltanimi"}); }
};

TEST_F(ProducerRegisterTest, theFirstEmptyRequiredFieldRefusesTheSave) {
    // Null, the number 0, an empty text and a single space all count as empty. The expected column
    // lets a caller point at the field that needs filling.
    const std::tuple<const char*, QVariant, const char*> cases[] = {
        {"TCNO", QVariant(), "TC No Alanı Boş"},
        {"TCNO", 0.0, "TC No Alanı Boş"},
        {"ADISOYADI", " ", "Adı Soyadı Alanı Boş"},
        {"BABAADI", "", "Baba Adı Alanı Boş"},
        {"DOGURMYERITARIHI", QVariant(), "Doğrum Yeri / Tarihi Alanı Boş"},
        {"ADRESI", "", "Adresi Alanı Boş"},
    };
    for (const auto& [column, value, message] : cases) {
        QVariantMap record = producer("ALİ");
        record.insert(column, value);
        const auto refusal = producerRefusal(record);
        // Must stop the test here, since the next lines dereference the refusal.
        ASSERT_TRUE(refusal.has_value()) << column;
        EXPECT_EQ(refusal->column, QString::fromLatin1(column));
        EXPECT_EQ(refusal->message, QString::fromUtf8(message));
    }
    QVariantMap noOptional = producer("ALİ");
    EXPECT_FALSE(producerRefusal(noOptional).has_value()) << "Bağ-Kur number and tax office may stay empty";
    // TCNO is checked before the name.
    QVariantMap two = producer("");
    two.insert("TCNO", QVariant());
    EXPECT_EQ(producerRefusal(two)->column, "TCNO");
}

TEST_F(ProducerRegisterTest, aNewProducerIsInsertedEachTimeAndATakenOneIsChanged) {
    const qlonglong first = saveProducer(database(), company(), "Birinci", producer("ALİ"));
    const qlonglong second = saveProducer(database(), company(), "Birinci", producer("ALİ"));
    EXPECT_NE(first, second) << "the same person can be registered twice";
    ASSERT_EQ(companyProducers(database(), company()).size(), 2u);

    // Relies on the list placing the earlier of two producers with equal names first; the next
    // line confirms it before the row is changed.
    QVariantMap taken = companyProducers(database(), company()).front();
    EXPECT_EQ(taken.value("IDNO").toLongLong(), first);
    taken.insert("ADRESI", "YENİ ADRES");
    // The returned id equals the old one, which shows that the row was updated and not added
    // again. The creating user stays Birinci and only the changing user becomes İkinci.
    EXPECT_EQ(saveProducer(database(), company(), "İkinci", taken), first);
    const QVariantMap changed = companyProducers(database(), company()).front();
    EXPECT_EQ(changed.value("ADRESI").toString(), QString::fromUtf8("YENİ ADRES"));
    EXPECT_EQ(changed.value("KKULLANICI").toString(), "Birinci");
    EXPECT_EQ(changed.value("DKULLANICI").toString(), QString::fromUtf8("İkinci"));

    // Uses the counter from the reading made after the update; the one in the earlier copy is out
    // of date by now.
    EXPECT_TRUE(deleteProducer(database(), company(), first, changed.value("SURUM")));
    // Id 0 belongs to no stored producer, so the delete returns false without throwing.
    EXPECT_FALSE(deleteProducer(database(), company(), 0, 0));
    EXPECT_EQ(companyProducers(database(), company()).size(), 1u);
}

TEST_F(ProducerRegisterTest, thePickListFindsNamesWithTheTypedWordsInOrder) {
    for (const char* name : {"ALİ VELİ CAN", "CAN ALİ", "AHMET BEY", "VELİ"})
        saveProducer(database(), company(), "U", producer(name));
    // Sorts the names found, so the expectations do not depend on the order of the search result.
    const auto names = [](const QString& typed) {
        QStringList found;
        for (const QVariantMap& row : searchProducers(database(), company(), typed))
            found << row.value("ADISOYADI").toString();
        found.sort();
        return found;
    };
    EXPECT_EQ(names("ALI CAN"), QStringList{QString::fromUtf8("ALİ VELİ CAN")});
    // Parts of words are enough: of the four names only AHMET BEY has a B after an A.
    EXPECT_EQ(names("A B"), QStringList{"AHMET BEY"});
    // Empty input does not filter, so the whole register is offered.
    EXPECT_EQ(names("").size(), 4);
    // Quotes and SQL words are searched for as ordinary text, and no name contains them.
    EXPECT_EQ(names("%' OR '1'='1").size(), 0);
}

TEST_F(ProducerRegisterTest, aPickedProducerReachesTheReceiptWithPlainDigits) {
    QVariantMap picked = producer("ALİ");
    picked.insert("BAGKURNO", 98765432.0);
    // Identity numbers are held as doubles but must reach the receipt as text with all digits.
    // QString::number with its default six digits would turn 12345678901 into 1.23457e+10. The
    // birth field also changes its column name on the way.
    const QVariantMap fields = receiptFieldsOfProducer(picked);
    EXPECT_EQ(fields.value("TCNO").toString(), "12345678901");
    EXPECT_EQ(fields.value("BAGKURNO").toString(), "98765432");
    EXPECT_EQ(fields.value("DOGUMTARIHIYERI").toString(), "ADANA 1970");
    // A null number becomes an empty text, not "0".
    EXPECT_EQ(receiptFieldsOfProducer(producer("X")).value("BAGKURNO").toString(), "");
}

TEST_F(ProducerRegisterTest, aSecondWindowsSaveAndDeleteOfAProducerSavedMeanwhileAreRefused) {
    const qlonglong idno = saveProducer(database(), company(), "Birinci", producer("ALİ"));
    QVariantMap first = companyProducers(database(), company()).front();
    // Copied before the first save, so it keeps the old counter and plays the window that falls
    // behind.
    QVariantMap second = first;
    first.insert("ADRESI", "BİRİNCİ ADRES");
    EXPECT_EQ(saveProducer(database(), company(), "Birinci", first), idno);
    const QVariantMap key{{"SIRKOD", company()}, {"IDNO", idno}};
    const auto saved = zitra::testing::storedRow(database(), "mustahsiltanimi", key);

    second.insert("ADRESI", "İKİNCİ ADRES");
    // The id still exists, so only the outdated counter stops this save. It must throw rather than
    // fall back to inserting a second producer, which the final count of one confirms.
    EXPECT_THROW(saveProducer(database(), company(), "İkinci", second), db::StaleWindow);
    zitra::testing::expectSameRow(saved, zitra::testing::storedRow(database(), "mustahsiltanimi", key));
    EXPECT_THROW(deleteProducer(database(), company(), idno, second.value("SURUM")), db::StaleWindow);
    zitra::testing::expectSameRow(saved, zitra::testing::storedRow(database(), "mustahsiltanimi", key));
    EXPECT_EQ(companyProducers(database(), company()).size(), 1u);
}

}  // namespace
}  // namespace zitra::orchard
