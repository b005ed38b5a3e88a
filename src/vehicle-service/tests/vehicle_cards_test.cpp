// The customer and service cards' numbering, save and delete, against the database.
#include <gtest/gtest.h>

#include "db/change_counter.h"
#include "db/db_error.h"
#include "testing/test_database.h"
#include "vehicle-service/vehicle_cards.h"

namespace zitra::vehicle_service::test {
namespace {

using card_form::NumberedCard;

const QString kCompany = QString::fromLatin1(testing::kCompany);

// Runs the card functions straight against the test database, with no window. A NumberedCard is
// given as its record, whether it was loaded, and the SURUM it was read with; a fresh card has
// false and an empty SURUM.
class VehicleCardsTest : public ::testing::Test {
  protected:
    // Rows left by an earlier test would shift the proposed numbers, and nearly all tests here
    // count on starting from 1.
    void SetUp() override { testing::clearTables({"musterikarti", "serviskarti"}); }

    double saveCustomer(const NumberedCard& card) {
        return card_form::storeNumberedCard(db, customerTable(), kCompany, card);
    }
    double saveService(const NumberedCard& card) {
        return card_form::storeNumberedCard(db, serviceCardTable(), kCompany, card);
    }
    // The number is proposed when the card is made, not reserved: two cards made before either is
    // saved carry the same one.
    NumberedCard freshCustomer(const QString& name) {
        return {{{"IDNO", nextCustomerNumber(db, kCompany)}, {"FIRMAADI", name}}, false, {}};
    }
    NumberedCard loadedCustomer(double number) {
        const auto row = readCustomer(db, kCompany, number);
        // EXPECT, since ASSERT needs a function returning void. The value_or() calls below then
        // let a missing row fail the test without reading an empty optional.
        EXPECT_TRUE(row);
        return {row.value_or(QVariantMap{}), true, row.value_or(QVariantMap{}).value("SURUM")};
    }
    // The marker keeps a missing row apart from a row whose name is empty.
    QString nameOf(double number) {
        const auto row = readCustomer(db, kCompany, number);
        return row ? row->value("FIRMAADI").toString() : QStringLiteral("<none>");
    }
    // Counts the rows of all companies, so a row written under a wrong SIRKOD would show up as
    // well.
    int count(const char* table) {
        return db.rows(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table)))
            .front()
            .value("n")
            .toInt();
    }

    db::Database& db = testing::testDatabase();
};

TEST_F(VehicleCardsTest, theFirstCustomerOfACompanyIsOneWhateverOtherCompaniesHold) {
    db.exec("INSERT INTO musterikarti (SIRKOD, IDNO, FIRMAADI) VALUES ('002', 4, 'X')");
    // The 9 matters as much as the 7, since customer numbers also look at MUSTERIIDNO. Without the
    // company filter the answers would be 10 and 8 instead of 1 and 1.
    db.exec("INSERT INTO serviskarti (SIRKOD, IDNO, MUSTERIIDNO) VALUES ('002', 7, 9)");
    EXPECT_EQ(nextCustomerNumber(db, kCompany), 1);
    EXPECT_EQ(nextServiceCardNumber(db, kCompany), 1);
}

TEST_F(VehicleCardsTest, twoFreshCardsProposingOneNumberBothLandTheSecondUnderTheNextOne) {
    const NumberedCard first = freshCustomer("ALFA");
    const NumberedCard second = freshCustomer("BETA");
    ASSERT_EQ(first.record.value("IDNO").toDouble(), 1);
    ASSERT_EQ(second.record.value("IDNO").toDouble(), 1);
    EXPECT_EQ(saveCustomer(first), 1);
    // Number 1 went to ALFA a moment ago. The store moves a fresh card on to the next number
    // instead of failing or overwriting, and returns the number it really used.
    EXPECT_EQ(saveCustomer(second), 2);
    EXPECT_EQ(nameOf(1), "ALFA");
    EXPECT_EQ(nameOf(2), "BETA");
}

TEST_F(VehicleCardsTest, anEmptyFreshCardStoresOnlyItsKeyAndZeroNumbers) {
    ASSERT_EQ(saveCustomer({{{"IDNO", 1.0}}, false, {}}), 1);
    const auto row = readCustomer(db, kCompany, 1);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->value("FIRMAADI").isNull());
    EXPECT_TRUE(row->value("TRAFIKSIGORTATARIH").isNull());
    // FIRKOD is on the table's list of numeric columns, which are stored as 0 when the card has no
    // value; the text and date columns above become NULL.
    EXPECT_EQ(row->value("FIRKOD").toDouble(), 0);
}

TEST_F(VehicleCardsTest, aLoadedCardUpdatesItsRowEmptiedColumnsIncludedAndInsertsNothing) {
    NumberedCard card = freshCustomer("ALFA");
    card.record.insert("PLAKA", "07 AB 123");
    card.record.insert("KASKO", QDate(2027, 5, 1));
    saveCustomer(card);
    NumberedCard loaded = loadedCustomer(1);
    // An empty QVariant has to reach the row as NULL. If the update skipped it, the old plate
    // would stay.
    loaded.record.insert("PLAKA", QVariant());
    loaded.record.insert("FIRMAADI", "ALFA TARIM");
    EXPECT_EQ(saveCustomer(loaded), 1);
    EXPECT_EQ(count("musterikarti"), 1);
    const auto row = readCustomer(db, kCompany, 1);
    EXPECT_EQ(row->value("FIRMAADI").toString(), "ALFA TARIM");
    EXPECT_TRUE(row->value("PLAKA").isNull());
    // KASKO was loaded and not changed, so it must come through the update as it was.
    EXPECT_EQ(row->value("KASKO").toDate(), QDate(2027, 5, 1));
}

TEST_F(VehicleCardsTest, aWindowLeftOpenWhileAnotherSavedIsRefusedAndTheRowKeepsTheOtherSave) {
    saveCustomer(freshCustomer("ALFA"));
    NumberedCard first = loadedCustomer(1);
    // Both cards are read before either is saved, so they hold the same SURUM. The first save
    // moves the row on and leaves the second card with an outdated one.
    NumberedCard second = loadedCustomer(1);
    first.record.insert("FIRMAADI", "FIRST");
    saveCustomer(first);
    second.record.insert("FIRMAADI", "SECOND");
    EXPECT_THROW(saveCustomer(second), db::StaleWindow);
    // Deleting is held to the same check; otherwise the window with old data could remove what the
    // other has just saved.
    EXPECT_THROW(card_form::deleteNumberedCard(db, customerTable(), kCompany, second), db::StaleWindow);
    EXPECT_EQ(nameOf(1), "FIRST");
}

TEST_F(VehicleCardsTest, deletingAFreshCardLeavesAnotherWindowsCustomerUnderItsNumber) {
    saveCustomer(freshCustomer("A"));
    saveCustomer(freshCustomer("B"));
    const NumberedCard fresh = freshCustomer("");
    ASSERT_EQ(fresh.record.value("IDNO").toDouble(), 3);
    // The open card has stored nothing, so 3 is still free and OTHER takes it.
    saveCustomer(freshCustomer("OTHER"));
    // False reports that nothing was deleted. The card was never loaded, so its number 3 gives it
    // no claim to the row now stored there.
    EXPECT_FALSE(card_form::deleteNumberedCard(db, customerTable(), kCompany, fresh));
    EXPECT_EQ(nameOf(3), "OTHER");
}

TEST_F(VehicleCardsTest, aDeletedCustomersServiceCardsStayAndNeverPassToTheNextCustomer) {
    saveCustomer(freshCustomer("A"));
    saveCustomer(freshCustomer("B"));
    NumberedCard service{serviceCardOfCustomer(*readCustomer(db, kCompany, 2)), false, {}};
    // The copy puts the customer's number in MUSTERIIDNO and sets no IDNO, so the card needs a
    // number of its own.
    service.record.insert("IDNO", nextServiceCardNumber(db, kCompany));
    service.record.insert("SK_KM", "1200");
    ASSERT_EQ(saveService(service), 1);
    EXPECT_TRUE(card_form::deleteNumberedCard(db, customerTable(), kCompany, loadedCustomer(2)));
    EXPECT_EQ(count("serviskarti"), 1);
    // Customer 1 is now the highest, which alone would give 2. The remaining service card still
    // names customer 2, and a new customer under that number would inherit it.
    EXPECT_EQ(nextCustomerNumber(db, kCompany), 3);
}

TEST_F(VehicleCardsTest, aServiceCardCopiesItsCustomerAndStoresEveryColumnItHolds) {
    NumberedCard customer = freshCustomer("ALFA");
    customer.record.insert("PLAKA", "07 AB 123");
    customer.record.insert("MOTORNO", "M-1");
    saveCustomer(customer);
    // The optional is dereferenced unchecked, which holds because customer 1 was saved just above.
    NumberedCard service{serviceCardOfCustomer(*readCustomer(db, kCompany, 1)), false, {}};
    service.record.insert("IDNO", 1.0);
    service.record.insert("SK_KM", "98000");
    service.record.insert("SK_SAAT", QTime(9, 30));
    service.record.insert("EKP_AIRBAG", "Yok");
    service.record.insert("SK_ISEMRIDURUMU", "Kapandı");
    service.record.insert("EKP_HE_BOYA", 200.0);
    service.record.insert("EKP_HE_TOPLAMISCILIK", 200.0);
    ASSERT_EQ(saveService(service), 1);
    const auto row = readServiceCard(db, kCompany, 1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value("MUSTERIIDNO").toDouble(), 1);
    EXPECT_EQ(row->value("FIRMAADI").toString(), "ALFA");
    EXPECT_EQ(row->value("PLAKA").toString(), "07 AB 123");
    EXPECT_EQ(row->value("SK_SAAT").toTime(), QTime(9, 30));
    EXPECT_EQ(row->value("EKP_AIRBAG").toString(), "Yok");
    // EKP_KLIMA was not put in the record and is stored as NULL, distinct from the "Yok" of
    // EKP_AIRBAG.
    EXPECT_TRUE(row->value("EKP_KLIMA").isNull());
    EXPECT_EQ(row->value("SK_ISEMRIDURUMU").toString(), "Kapandı");
    EXPECT_EQ(row->value("EKP_HE_TOPLAMISCILIK").toDouble(), 200);
}

// The km is a QVariant so that a missing value and an empty text can be tried separately; a
// customer of 0 means none was chosen.
struct RefusalCase {
    const char* name;
    QVariant km;
    double customer;
    const char* message;  // nullptr: accepted
};

class ServiceCardRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ServiceCardRefusals, aServiceCardNeedsAKmAndACustomer) {
    const RefusalCase& c = GetParam();
    const auto refusal = serviceCardRefusal({{"SK_KM", c.km}, {"MUSTERIIDNO", c.customer}});
    if (c.message == nullptr)
        EXPECT_FALSE(refusal) << refusal.value_or(QString()).toStdString();
    else
        EXPECT_EQ(refusal.value_or(QString()), QString::fromUtf8(c.message));
}

// A single space passes because the km is tested for being empty and is not trimmed. The names
// become part of the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, ServiceCardRefusals,
                         ::testing::Values(RefusalCase{"kmAndCustomer", QStringLiteral("120"), 1, nullptr},
                                           RefusalCase{"aBlankKmPasses", QStringLiteral(" "), 1, nullptr},
                                           RefusalCase{"noKm", QVariant(), 1, "Lütfen Araç KM Giriniz"},
                                           RefusalCase{"emptyKm", QStringLiteral(""), 1,
                                                       "Lütfen Araç KM Giriniz"},
                                           RefusalCase{"noCustomer", QStringLiteral("120"), 0,
                                                       "Müşteri Seçilmeden Servis Kartı Kaydedilemez"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LabourTotal, sumsTheNineAmountsToTheCent) {
    EXPECT_DOUBLE_EQ(
        labourTotal({{"EKP_HE_DOGRULTMA", 100.5}, {"EKP_HE_BOYA", 200.0}, {"EKP_HE_CAM", 49.55}}), 350.05);
    EXPECT_DOUBLE_EQ(labourTotal({{"EKP_HE_KURTARICI", 0.1}, {"EKP_HE_ELEKTRIK", 0.2}}), 0.3);
    // Text that is no number counts as nothing and does not spoil the sum.
    EXPECT_DOUBLE_EQ(labourTotal({{"EKP_HE_MEKANIK", QStringLiteral("abc")}}), 0);
    EXPECT_DOUBLE_EQ(labourTotal({}), 0);
}

TEST(CustomerFromAccount, copiesTheContactsAndTheTaxNumberAsTheListShowsIt) {
    const QVariantMap card = customerFromAccount({{"FIRKOD", 120.0},
                                                  {"FIRMAADI", "ALFA TARIM"},
                                                  {"TELEFON1", "02423334455"},
                                                  {"TELEFON2", "05321112233"},
                                                  {"VDAIRE", "KALEKAPI"},
                                                  {"VNO", 1234567890.0},
                                                  {"BAKIYE", 50.0}});
    EXPECT_EQ(card.value("FIRKOD").toDouble(), 120);
    EXPECT_EQ(card.value("TELEFON1").toString(), "02423334455");
    EXPECT_EQ(card.value("TELEFON2").toString(), "05321112233");
    EXPECT_EQ(card.value("VERGIDAIRESI").toString(), "KALEKAPI");
    // The account holds the tax number as a double; the card needs it as text with all ten digits,
    // no decimals and no exponent.
    EXPECT_EQ(card.value("VERGINUMARASI").toString(), "1234567890");
    // The balance is not among the copied columns, and an account knows no vehicle, so neither key
    // may appear.
    EXPECT_FALSE(card.contains("BAKIYE"));
    EXPECT_FALSE(card.contains("PLAKA"));
}

TEST_F(VehicleCardsTest, aFailingStatementLeavesTheTableAsItWas) {
    saveCustomer(freshCustomer("ALFA"));
    NumberedCard loaded = loadedCustomer(1);
    loaded.record.insert("FIRMAADI", "CHANGED");
    // SELECT statements still pass, so a number can be proposed for NEW and the failure falls on
    // the write itself.
    db.setStatementHook([](const QString& sql, const QVariantList&) {
        if (sql.startsWith(QLatin1String("UPDATE")) || sql.startsWith(QLatin1String("INSERT")) ||
            sql.startsWith(QLatin1String("DELETE")))
            throw db::DbError(QStringLiteral("boom"), QString(), sql);
    });
    EXPECT_THROW(saveCustomer(loaded), db::DbError);
    EXPECT_THROW(saveCustomer(freshCustomer("NEW")), db::DbError);
    EXPECT_THROW(card_form::deleteNumberedCard(db, customerTable(), kCompany, loaded), db::DbError);
    // The database object is shared, so a hook left in place would make the writes of later tests
    // fail too.
    db.setStatementHook({});
    EXPECT_EQ(nameOf(1), "ALFA");
    EXPECT_EQ(count("musterikarti"), 1);
}

}  // namespace
}  // namespace zitra::vehicle_service::test
