// The service card's proposal, save and delete against the real database.
#include <gtest/gtest.h>

#include "db/change_counter.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/service-invoice/service_cards.h"
#include "documents/service-invoice/service_movements.h"
#include "testing/test_database.h"

using namespace zitra::documents;
using zitra::documents::test::company;
using zitra::testing::testDatabase;

namespace {

// The user behind most saves here: role A, currency TL and a fixed time. The fields are filled by
// position, so their order must match the struct. The clerk test copies this user and changes only
// the role.
ServiceCardUser admin() {
    return {company(), QStringLiteral("A"), QStringLiteral("Yönetici"), QStringLiteral("TL"),
            QDateTime(QDate(2026, 3, 10), QTime(10, 30))};
}

// Reads one value as a number. A null converts to 0, so a zero result alone does not tell null
// from a stored zero.
double storedScalar(const QString& sql, const QVariantList& params = {}) {
    return testDatabase().scalar(sql, params).toDouble();
}

// One column of one card, with null read as 0. The column name is put into the text because a
// placeholder cannot stand for a name, so pass only literals here. The code defaults to 7, the
// card most tests use.
double cardValue(const char* column, const QString& code = QStringLiteral("7")) {
    return storedScalar(
        QStringLiteral("SELECT COALESCE(%1, 0) FROM hizmetkarti WHERE SIRKOD = ? AND KODU = ?")
            .arg(QString::fromLatin1(column)),
        {company(), code});
}

// Empties the tables when constructed and does nothing at the end, so each test, or each turn of a
// loop, starts clean by creating its own. stkdet is among them because a left-over line could keep
// a card from being deleted.
struct ServiceCardFixture {
    ServiceCardFixture() { zitra::testing::clearTables({"hizmetkarti", "gruphizmet", "log", "stkdet"}); }
};

// The smallest record that these tests save with success. Without ADI or BIRIM the save is
// refused, as the refusal cases show.
QVariantMap card(const QString& name = QStringLiteral("NAKLİYE")) {
    return {{"ADI", name}, {"BIRIM", "SEFER"}, {"KDV", 18.0}};
}

// Saves as a window that opened no stored card: the change counter is empty and the last flag
// false. An empty result means the card was stored.
std::optional<ServiceCardRefusal> saveNew(const QString& code, const QVariantMap& record,
                                          const ServiceCardUser& who = admin()) {
    return saveServiceCard(testDatabase(), who, {code, record, {}, false});
}

// Reads a card as a window does on opening it, together with the change counter of that moment.
// Saving or deleting with this entry is measured against that counter, so when a test calls this
// matters.
ServiceCardEntry loaded(const QString& code) {
    const auto stored = readServiceCard(testDatabase(), company(), code);
    EXPECT_TRUE(stored.has_value());
    // If the card is missing, the expectation above reports it and the empty map lets the test go
    // on without reading an empty optional.
    const QVariantMap record = stored.value_or(QVariantMap{});
    return {code, record, record.value(QString::fromLatin1(zitra::db::kChangeCounterColumn)), true};
}

}  // namespace

// With no cards the proposal is 1. With 7 and 12 stored it is 13. Compared as text, "7" would rank
// above "12" and the proposal would be 8.
TEST(ServiceCards, theProposalFollowsTheHighestNumericCode) {
    ServiceCardFixture f;
    EXPECT_EQ(proposedServiceCode(testDatabase(), company()), QStringLiteral("1"));
    ASSERT_FALSE(saveNew("7", card()).has_value());
    ASSERT_FALSE(saveNew("12", card(QStringLiteral("HAMMALİYE"))).has_value());
    EXPECT_EQ(proposedServiceCode(testDatabase(), company()), QStringLiteral("13"));
}

// A purchase at 100 and a sale at 150 give 50 percent. A given markup of 20 is kept as it is, but
// 0.5 is not and 25 is worked out from the prices. A sale below the purchase gives 0 instead of a
// negative markup, and so does a purchase price of 0, which could not be divided by.
TEST(ServiceCards, theMarkupIsSetOnceFromPricesWithVat) {
    struct Case {
        double rezerv, purchase, sale, expected;
    } cases[] = {
        {0, 100, 150, 50}, {20, 100, 150, 20}, {0, 150, 100, 0}, {0, 0, 150, 0}, {0.5, 100, 125, 25}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(serviceMarkup(c.rezerv, c.purchase, c.sale), c.expected)
            << c.rezerv << " " << c.purchase << " " << c.sale;
}

TEST(ServiceCards, aNewCardTakesItsDefaultsAndAnEmptySalePriceTakesTheOneWithVat) {
    ServiceCardFixture f;
    QVariantMap record = card();
    // The sale price is zero and the one with VAT is 118, so the save must copy 118 over and leave
    // the source as it was.
    record.insert("SFIYAT1", 0.0);
    record.insert("SFIYAT1TEMP", 118.0);
    ASSERT_FALSE(saveNew("7", record).has_value());
    EXPECT_DOUBLE_EQ(cardValue("SFIYAT1"), 118);
    EXPECT_DOUBLE_EQ(cardValue("SFIYAT1TEMP"), 118);
    // The code is also stored as a number in this column.
    EXPECT_DOUBLE_EQ(cardValue("OZELKODU"), 7);
    // None of these three values was in the record. The currency is the one of the saving user,
    // while the other two are fixed texts.
    const QVariantMap stored = readServiceCard(testDatabase(), company(), "7").value();
    EXPECT_EQ(stored.value("RENK_KODU").toString(), QStringLiteral("Aktif"));
    EXPECT_EQ(stored.value("DOVIZTURU").toString(), QStringLiteral("TL"));
    EXPECT_EQ(stored.value("STOKTIP_ADI").toString(), QStringLiteral("MAMUL"));
    // Read without a condition, which works because the fixture emptied the log and one save
    // writes one row.
    EXPECT_EQ(testDatabase().scalar("SELECT ACIKLAMA FROM log").toString(),
              QString::fromUtf8("KODU7 ADI NAKLİYE İsimli Stok Eklendi"));
}

// Each case breaks one condition of a card that would otherwise be stored. The messages are
// compared letter by letter, double spaces included.
TEST(ServiceCards, refusalsWriteNothing) {
    struct Case {
        const char* name;
        QString code;
        QVariantMap record;
        QString message;
    } cases[] = {
        {"no code", "", card(), "Ekranda Kayıtedilecek Bilgi Yok"},
        {"no name", "7", {{"BIRIM", "SEFER"}}, "Hizmet Adı  Boş Olamaz !"},
        {"no unit", "7", {{"ADI", "NAKLİYE"}}, "Ana Birim Boş Olamaz !"},
        {"letters", "AB1", card(), "Hizmet Kodu Sayısal Olmalıdır"},
        {"fourteen digits", "12345678901234", card(), "Hizmet Kodu Sayısal Olmalıdır"},
        {"a fraction", "7,5", card(), "Hizmet Kodu Sayısal Olmalıdır"},
    };
    for (const Case& c : cases) {
        // Created inside the loop, so the counts below start from zero in every case.
        ServiceCardFixture f;
        const auto refusal = saveNew(c.code, c.record);
        ASSERT_TRUE(refusal.has_value()) << c.name;
        EXPECT_EQ(refusal->message, c.message) << c.name;
        EXPECT_DOUBLE_EQ(storedScalar("SELECT COUNT(*) FROM hizmetkarti"), 0) << c.name;
        // A refused save must not leave a log entry about a card that does not exist.
        EXPECT_DOUBLE_EQ(storedScalar("SELECT COUNT(*) FROM log"), 0) << c.name;
    }
}

// Totals belong to the invoices, while the window owns the descriptive fields. The window here
// saves a new name and an outdated quantity, and only the name may arrive.
TEST(ServiceCards, aCardSavedAfterAnInvoiceMovedItKeepsTheInvoicesTotals) {
    ServiceCardFixture f;
    ASSERT_FALSE(saveNew("7", card()).has_value());
    // Taken before the update below, so this entry knows nothing of the invoice.
    ServiceCardEntry open = loaded("7");
    // An invoice saved while the card is open moves its totals by deltas.
    testDatabase().exec(
        "UPDATE hizmetkarti SET CIKMIK = CIKMIK + 4, CIKISLARINTUTARI = 400, MEVCUT = -4, "
        "ORTALISFIYATI = 50 WHERE KODU = '7'");
    open.record.insert("ADI", QStringLiteral("NAKLİYE HİZMETİ"));
    // The old quantity as the open window still holds it. Written through, it would wipe out the 4
    // units of the invoice.
    open.record.insert("CIKMIK", 0.0);
    ASSERT_FALSE(saveServiceCard(testDatabase(), admin(), open).has_value());
    EXPECT_DOUBLE_EQ(cardValue("CIKMIK"), 4);
    EXPECT_DOUBLE_EQ(cardValue("CIKISLARINTUTARI"), 400);
    // Worked out from the stored totals, not from the window: a stock of -4 at an average of 50
    // gives -200.
    EXPECT_DOUBLE_EQ(cardValue("STOKBAKIYESITUTARI"), -200);
    // Shows that the save did write, so the kept totals are not the result of a save that did
    // nothing.
    EXPECT_EQ(testDatabase().scalar("SELECT ADI FROM hizmetkarti").toString(),
              QString::fromUtf8("NAKLİYE HİZMETİ"));
}

// Two new cards with the same code: the second save is refused, where an insert-or-update would
// have replaced the first card's name.
TEST(ServiceCards, aCodeAnotherUserStoredMeanwhileIsNotTakenOver) {
    ServiceCardFixture f;
    ASSERT_FALSE(saveNew("7", card(QStringLiteral("BAŞKASININ"))).has_value());
    const auto refusal = saveNew("7", card(QStringLiteral("BENİM")));
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->message, QString::fromUtf8("Bu Hizmet Kodu Daha Önce Kullanılmış"));
    EXPECT_EQ(testDatabase().scalar("SELECT ADI FROM hizmetkarti").toString(),
              QString::fromUtf8("BAŞKASININ"));
}

// Role N may store a new card, but the same user is refused on changing it a moment later. The
// name is read back to show that the refusal came before any write.
TEST(ServiceCards, aClerkAddsCardsButChangesNone) {
    ServiceCardFixture f;
    ServiceCardUser clerk = admin();
    clerk.role = QStringLiteral("N");
    ASSERT_FALSE(saveNew("7", card(), clerk).has_value());
    ServiceCardEntry open = loaded("7");
    open.record.insert("ADI", QStringLiteral("DEĞİŞEN"));
    const auto refusal = saveServiceCard(testDatabase(), clerk, open);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->message, QString::fromUtf8("Değiştirme Yetkiniz Yok"));
    EXPECT_EQ(testDatabase().scalar("SELECT ADI FROM hizmetkarti").toString(), QString::fromUtf8("NAKLİYE"));
}

// Both entries are loaded with the same counter. Saving the second moves the stored counter on, so
// the first no longer matches.
TEST(ServiceCards, aWindowLeftOpenWhileAnotherSavedTheCardIsTold) {
    ServiceCardFixture f;
    ASSERT_FALSE(saveNew("7", card()).has_value());
    ServiceCardEntry first = loaded("7");
    ServiceCardEntry second = loaded("7");
    second.record.insert("ADI", QStringLiteral("İKİNCİ"));
    ASSERT_FALSE(saveServiceCard(testDatabase(), admin(), second).has_value());
    first.record.insert("ADI", QStringLiteral("BİRİNCİ"));
    // This comes as an exception, unlike the other refusals, which are returned. A caller has to
    // handle both.
    EXPECT_THROW(saveServiceCard(testDatabase(), admin(), first), zitra::db::StaleWindow);
    EXPECT_EQ(testDatabase().scalar("SELECT ADI FROM hizmetkarti").toString(), QString::fromUtf8("İKİNCİ"));
}

// Group 3 exists and is kept. Group 4 does not, and the save still succeeds but stores 0 instead
// of a reference to nothing.
TEST(ServiceCards, aDeletedGroupIsSavedAsNone) {
    ServiceCardFixture f;
    testDatabase().exec("INSERT INTO gruphizmet (SIRKOD, KODU, ADI) VALUES (?, 3, 'TAŞIMA')", {company()});
    QVariantMap record = card();
    record.insert("GRUPKODU", 3.0);
    ASSERT_FALSE(saveNew("7", record).has_value());
    EXPECT_DOUBLE_EQ(cardValue("GRUPKODU"), 3);
    record.insert("GRUPKODU", 4.0);
    ASSERT_FALSE(saveNew("8", record).has_value());
    EXPECT_DOUBLE_EQ(cardValue("GRUPKODU", "8"), 0);
}

// The bank invoice line (125) holds the card even with the kind Malzeme. In type 20 the kind
// decides: Hizmet holds the card and Malzeme does not. Type 21 does not hold it even as Hizmet.
TEST(ServiceCards, aCardNamedByAnyServiceLineStays) {
    struct Case {
        double type;
        const char* kind;
        bool inUse;
    } cases[] = {{125, "Malzeme", true}, {120, "Hizmet", true},  {110, "Hizmet", true},
                 {20, "Hizmet", true},   {20, "Malzeme", false}, {21, "Hizmet", false}};
    for (const Case& c : cases) {
        ServiceCardFixture f;
        ASSERT_FALSE(saveNew("7", card()).has_value());
        testDatabase().exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, MALKODU, TIP) VALUES (?, ?, 1, 1, "
            "'7', ?)",
            {company(), c.type, QString::fromLatin1(c.kind)});
        // The counter is read right before the delete, so a stale card cannot be the cause of a
        // refusal here.
        const auto refusal =
            deleteServiceCard(testDatabase(), admin(), "7", "NAKLİYE", loaded("7").loadedCounter);
        EXPECT_EQ(refusal.has_value(), c.inUse) << c.type << " " << c.kind;
        EXPECT_DOUBLE_EQ(storedScalar("SELECT COUNT(*) FROM hizmetkarti"), c.inUse ? 1 : 0) << c.type;
        // Filtered by its status text, because saving the card has already written a log row of
        // its own. A refused delete must add none.
        EXPECT_DOUBLE_EQ(storedScalar(QStringLiteral("SELECT COUNT(*) FROM log WHERE DURUM = ?"),
                                      {QStringLiteral("HİZMET KARTI SİLİNDİ")}),
                         c.inUse ? 0 : 1)
            << c.type;
    }
}

// Eight lines are stored out of date order and five are expected. The type 21 line, the Malzeme
// line and the line of card 8 fall out.
TEST(ServiceCardMovements, theServiceInvoicesAndTheServiceLinesOfInvoicesAreListedOldestFirst) {
    ServiceCardFixture f;
    struct Line {
        double type;
        const char* kind;
        const char* code;
        const char* date;
        double total;
    } lines[] = {
        {120, "Hizmet", "7", "2026-03-05", 236}, {110, "Hizmet", "7", "2026-03-01", 118},
        {125, "Hizmet", "7", "2026-03-08", 59},  {10, "Hizmet", "7", "2026-03-02", 11.8},
        {20, "Hizmet", "7", "2026-03-03", 23.6}, {21, "Hizmet", "7", "2026-03-04", 5},
        {10, "Malzeme", "7", "2026-03-04", 7},   {110, "Hizmet", "8", "2026-03-04", 9},
    };
    double number = 0;
    // The rising number keeps the lines apart, as all of them use line number 1. It follows the
    // order of insertion, so a list sorted by number instead of date would fail.
    for (const Line& line : lines)
        testDatabase().exec(
            QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, TIP, "
                           "TOPLAMSATIRTUTARI, FIRMAADI) VALUES (?, ?, ?, 1, ?, ?, ?, ?, 'CARİ')"),
            {company(), line.type, ++number, QString::fromLatin1(line.date), QString::fromLatin1(line.code),
             QString::fromLatin1(line.kind), line.total});
    // Received types fill the entry column and issued ones the exit column, with the other left at
    // 0.
    struct Expected {
        const char* operation;
        double entry;
        double exit;
    } expected[] = {{"ALINAN HİZMET", 118, 0},
                    {"ALINAN HİZMET ALIŞ FATURASI", 11.8, 0},
                    {"VERILEN HİZMET SATIŞ FATURASI", 0, 23.6},
                    {"VERILEN HİZMET", 0, 236},
                    {"BANKA ALINAN HİZMET", 59, 0}};
    const std::vector<ServiceMovement> movements = serviceMovements(testDatabase(), company(), "7");
    // Asserted before the loop, which indexes the expected rows by the number of movements.
    ASSERT_EQ(movements.size(), std::size(expected));
    for (std::size_t i = 0; i < movements.size(); ++i) {
        EXPECT_EQ(movements[i].operation, QString::fromUtf8(expected[i].operation)) << i;
        EXPECT_DOUBLE_EQ(movements[i].entry, expected[i].entry) << i;
        EXPECT_DOUBLE_EQ(movements[i].exit, expected[i].exit) << i;
        EXPECT_EQ(movements[i].account, QStringLiteral("CARİ"));
    }
    EXPECT_TRUE(serviceMovements(testDatabase(), company(), "9").empty());
    // The lines the list shows are those that keep the card from being deleted.
    EXPECT_TRUE(serviceCardInUse(testDatabase(), company(), "7"));
    // The type 21 line of card 7 is left in place, and the check below shows that it does not hold
    // the card.
    testDatabase().exec("DELETE FROM stkdet WHERE MALKODU = '7' AND FISTUR IN (10, 20, 110, 120, 125)");
    EXPECT_FALSE(serviceCardInUse(testDatabase(), company(), "7"));
}
