// Foreman service charges against the real database: the service and its "403" credit land together.
#include <gtest/gtest.h>

#include "db/change_counter.h"
#include "documents/family/tests/documents_test_support.h"
#include "labour/foreman_services.h"
#include "labour/tests/labour_test_support.h"

using namespace zitra::labour;
using namespace zitra::labour::support;
namespace dt = zitra::documents::test;

namespace {

// Built before main runs, so company() must work without a database connection or an application
// object. The last value is the user name later found in KKULLANICI.
const ServiceWriter kWriter{company(), QStringLiteral("1"), QStringLiteral("Yönetici")};

// Clears first and then adds two foremen whose groups differ, 4 and 5, so a group copied to a
// credit can be told apart by its foreman.
struct ServiceFixture {
    ServiceFixture() {
        clearLabour();
        dt::insertAccount(500, "ÇAVUŞ ALİ", {{"FGRUP", 4.0}, {"HESAPTURU", 2.0}});
        dt::insertAccount(600, "ÇAVUŞ VELİ", {{"FGRUP", 5.0}});
    }
};

// A complete new service that passes the checks; tests spoil or change single columns of it. The
// number is the one proposed while the entry is built, not when it is saved, so two entries built
// in a row hold the same one.
ServiceEntry service(double foreman, const char* name, double amount) {
    ServiceEntry entry;
    entry.row = {{"GIRISTARIHI", QDate(2026, 3, 17)},
                 {"FIRKOD", foreman},
                 {"FIRMAADI", QString::fromUtf8(name)},
                 {"TOPLAMNAKLIYE", amount},
                 {"BOLGE", QStringLiteral("ERDEMLİ")},
                 {"MALADI", QStringLiteral("LİMON")},
                 {"FISNO", proposedServiceNumber(db(), company())}};
    return entry;
}

// Puts the entry in the state of a window that has loaded the service: marked as stored and
// holding the SURUM read at this moment. A save made after this call leaves the entry stale.
ServiceEntry reread(double number) {
    ServiceEntry entry;
    entry.row =
        row(QStringLiteral("SELECT * FROM cavusservis WHERE SIRKOD = ? AND FISNO = ?"), {company(), number});
    entry.stored = true;
    entry.changeCounter = entry.row.value("SURUM");
    return entry;
}

int serviceMovements() {
    return int(scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = '403'")));
}

}  // namespace

TEST(ForemanServices, aServiceMovedToAnotherForemanLeavesOneCreditOnHim) {
    ServiceFixture f;
    EXPECT_DOUBLE_EQ(proposedServiceNumber(db(), company()), 1);
    ServiceEntry entry = service(500, "ÇAVUŞ ALİ", 250);
    // A false result means the service was saved; a refusal comes back as a value with a message
    // and a column.
    ASSERT_FALSE(saveForemanService(db(), kWriter, entry));
    ASSERT_EQ(serviceMovements(), 1);
    QVariantMap m = row(QStringLiteral("SELECT * FROM carihareket WHERE ISLEMTURU = '403'"));
    EXPECT_DOUBLE_EQ(m.value("FIRKOD").toDouble(), 500);
    EXPECT_DOUBLE_EQ(m.value("ALACAK").toDouble(), 250);
    EXPECT_EQ(m.value("BNO").toString(), QStringLiteral("A"));
    // The credit carries the service number as text in BELGENO, which ties the two together.
    EXPECT_EQ(m.value("BELGENO").toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(m.value("FIRMAGRUP").toDouble(), 4);
    EXPECT_DOUBLE_EQ(m.value("ONAY").toDouble(), 0);
    EXPECT_DOUBLE_EQ(proposedServiceNumber(db(), company()), 2);

    // Both approvals are set by hand so that the zeros expected after the change show that the
    // save withdrew them, and are not just the values of a new row. The service is reread
    // afterwards, so its counter is current.
    exec(QStringLiteral("UPDATE carihareket SET ONAY = 1"));
    exec(QStringLiteral("UPDATE cavusservis SET AONAY = 1"));
    ServiceEntry changed = reread(1);
    changed.row["FIRKOD"] = 600.0;
    changed.row["FIRMAADI"] = QStringLiteral("ÇAVUŞ VELİ");
    changed.row["TOPLAMNAKLIYE"] = 300.0;
    // A second user makes the change, to tell who entered the service from who changed it last:
    // KKULLANICI keeps the first name and DKULLANICI takes the second.
    ASSERT_FALSE(saveForemanService(db(), {company(), "2", "Muhasebe"}, changed));
    ASSERT_EQ(serviceMovements(), 1);
    m = row(QStringLiteral("SELECT * FROM carihareket WHERE ISLEMTURU = '403'"));
    EXPECT_DOUBLE_EQ(m.value("FIRKOD").toDouble(), 600);
    EXPECT_DOUBLE_EQ(m.value("ALACAK").toDouble(), 300);
    EXPECT_DOUBLE_EQ(m.value("ONAY").toDouble(), 0);
    const QVariantMap stored = reread(1).row;
    EXPECT_DOUBLE_EQ(stored.value("AONAY").toDouble(), 0);
    EXPECT_EQ(stored.value("KKULLANICI").toString(), QStringLiteral("Yönetici"));
    EXPECT_EQ(stored.value("DKULLANICI").toString(), QStringLiteral("Muhasebe"));
}

// Both entries must be built before the first save; built later, the second would be proposed 2
// from the start and no clash would arise. Here both hold 1, and the second save moves on to 2 and
// writes that number back into the entry.
TEST(ForemanServices, twoNewServicesProposedOneNumberBothLand) {
    ServiceFixture f;
    ServiceEntry first = service(500, "ÇAVUŞ ALİ", 100);
    ServiceEntry second = service(600, "ÇAVUŞ VELİ", 200);
    ASSERT_FALSE(saveForemanService(db(), kWriter, first));
    ASSERT_FALSE(saveForemanService(db(), kWriter, second));
    EXPECT_DOUBLE_EQ(first.row.value("FISNO").toDouble(), 1);
    EXPECT_DOUBLE_EQ(second.row.value("FISNO").toDouble(), 2);
    EXPECT_EQ(serviceMovements(), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM carihareket WHERE FIRKOD = 500")), 100);
}

TEST(ForemanServices, refusalsWriteNothing) {
    // The column is both the one that is spoiled and the one the refusal must send the focus to.
    struct Case {
        const char* column;
        QVariant value;
        QString message;
    };
    // The values cover the kinds of empty input: a null date, an empty text, a zero amount, and a
    // lone blank, which counts as no region. In the second case FIRKOD still holds 500, so the
    // missing name alone is enough for the refusal.
    const Case cases[] = {{"GIRISTARIHI", QVariant(), QStringLiteral("Tarih Girmediniz")},
                          {"FIRMAADI", QString(), QStringLiteral("Çavuş Cari Hesap Seçmelisiniz")},
                          {"TOPLAMNAKLIYE", 0.0, QStringLiteral("Servis Bedelini Girmediniz")},
                          {"BOLGE", QStringLiteral(" "), QStringLiteral("Bölge Girmediniz")}};
    for (const Case& c : cases) {
        // Built anew for each case, so a row written by one case cannot disturb the counts of the
        // next.
        ServiceFixture f;
        ServiceEntry entry = service(500, "ÇAVUŞ ALİ", 100);
        entry.row[QString::fromLatin1(c.column)] = c.value;
        const auto refused = saveForemanService(db(), kWriter, entry);
        // Must stop the test here, because the lines below read the refusal.
        ASSERT_TRUE(refused) << c.column;
        EXPECT_EQ(refused->message, c.message);
        EXPECT_EQ(refused->focusColumn, QString::fromLatin1(c.column));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cavusservis")), 0);
        EXPECT_EQ(serviceMovements(), 0);
    }
}

TEST(ForemanServices, aStaleWindowNeitherSavesNorDeletesAndADeleteTakesEveryCreditOfTheNumber) {
    ServiceFixture f;
    ServiceEntry entry = service(500, "ÇAVUŞ ALİ", 100);
    ASSERT_FALSE(saveForemanService(db(), kWriter, entry));
    // Two readings with the same counter play two windows open on one service. The save of the
    // first advances the stored counter, and from then on the second is out of date for saving and
    // deleting alike.
    ServiceEntry first = reread(1);
    ServiceEntry second = reread(1);
    first.row["TOPLAMNAKLIYE"] = 150.0;
    ASSERT_FALSE(saveForemanService(db(), kWriter, first));
    second.row["TOPLAMNAKLIYE"] = 999.0;
    EXPECT_THROW(saveForemanService(db(), kWriter, second), zitra::db::StaleWindow);
    EXPECT_THROW(deleteForemanService(db(), company(), 1, second.changeCounter), zitra::db::StaleWindow);
    // Reads without a condition, since one movement exists; 150 shows that the refused 999 left
    // nothing behind.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT ALACAK FROM carihareket")), 150);
    // A stray second credit of the same number goes with the service.
    exec(QStringLiteral(
             "INSERT INTO carihareket (SIRKOD, FIRKOD, BELGENO, ISLEMTURU, ALACAK) VALUES (?, 600, '1', "
             "'403', 5)"),
         {company()});
    // The fresh counter lets the delete through. The stray credit stands under foreman 600, so
    // credits must be found by number and kind, not by the service's foreman.
    deleteForemanService(db(), company(), 1, reread(1).changeCounter);
    EXPECT_EQ(serviceMovements(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM cavusservis")), 0);
}

TEST(ForemanServices, theCreditHoldsNumbersForMissingCardCopiesAndFollowsTheServiceToItsNewForeman) {
    ServiceFixture f;
    // The three card values 3, 2 and 5 differ, so each can be recognised in the text compared at
    // the end.
    dt::insertAccount(120, "ÇAVUŞ HASAN", {{"FGRUP", 3.0}, {"HESAPTURU", 2.0}, {"FIRMAALTGRUP", 5.0}});
    // Foreman 999 has no card, and the service names no trade group.
    ServiceEntry entry = service(999, "ÇAVUŞ YOK", 420);
    entry.row.remove("TGKODU");
    ASSERT_FALSE(saveForemanService(db(), kWriter, entry));
    // CONCAT_WS leaves out null values, so a null column would shorten the text and fail the
    // comparison. That is how one line tells a stored 0 from a missing value.
    const QString copies = QStringLiteral(
        "SELECT CONCAT_WS('/', FIRKOD, ALACAK, FIRMAGRUP, FIRMAALTGRUP, FIRMAALTGRUPKODU1, "
        "FIRMAALTGRUPKODU2, "
        "HESAPTURU, TGKODU, KKULLANICI) FROM carihareket WHERE ISLEMTURU = '403'");
    ASSERT_EQ(serviceMovements(), 1);
    // Foreman and amount, then six zeros for what the missing card and trade group could not
    // supply, then the user.
    EXPECT_EQ(db().scalar(copies).toString(), QStringLiteral("999/420/0/0/0/0/0/0/Yönetici"));

    ServiceEntry moved = reread(1);
    moved.row["FIRKOD"] = 120.0;
    moved.row["FIRMAADI"] = QStringLiteral("ÇAVUŞ HASAN");
    ASSERT_FALSE(saveForemanService(db(), kWriter, moved));
    ASSERT_EQ(serviceMovements(), 1);
    // Now the card of 120 supplies group 3, subgroup 5 and account kind 2, while what it leaves
    // unset stays 0 and not null.
    EXPECT_EQ(db().scalar(copies).toString(), QStringLiteral("120/420/3/5/0/0/2/0/Yönetici"));

    deleteForemanService(db(), company(), 1, reread(1).changeCounter);
    EXPECT_EQ(serviceMovements(), 0);
}
