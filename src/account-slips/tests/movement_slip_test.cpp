// The account movement slip's save and delete: the ledger rows of each operation type, the guards, a slip
// reloaded under another type or account leaving no row behind, the two-window refusal, and every statement
// landing whole or not at all.
#include <gtest/gtest.h>

#include <thread>

#include "account-slips/movement_slip.h"
#include "db/change_counter.h"
#include "testing/statement_hold.h"
#include "testing/test_database.h"

namespace zitra::account_slips {
namespace {

// Decodes the literal as UTF-8, so Turkish letters such as those in "Yönetici" compare as
// characters.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

class MovementSlip : public ::testing::Test {
  protected:
    // Empties both tables and disarms the forced failure. The type loop below also calls it by
    // hand, because a slip saved into the empty table gets number 1 again.
    void SetUp() override {
        zitra::testing::clearTables({"carihareket", "carihesapislem"});
        db.failStatementAt(0);
    }
    // The database object is shared, so a failure point left armed by a test that stopped early
    // would break the next test.
    void TearDown() override { db.failStatementAt(0); }

    MovementActor actor() const { return {u(zitra::testing::kCompany), u("7"), u("Yönetici")}; }

    // A slip that passes the guards when given a known type, an account and a positive amount:
    // TUTAR and KTUTAR agree, both currencies are TL and a cash box is chosen. Tests start from it
    // and change one thing at a time.
    static QVariantMap slip(double type, double account, double amount) {
        return {{"ISLEMTURU", type},      {"TARIH", QDate(2026, 12, 17)},
                {"MAKBUZNO", u("B-5")},   {"FIRKOD", account},
                {"FIRMAADI", u("CARI")},  {"DOVIZTURU", u("TL")},
                {"TUTAR", amount},        {"KASAKODU", 1},
                {"KDOVIZTURU", u("TL")},  {"KTUTAR", amount},
                {"ACIKLAMA", u("nakit")}, {"FIRMAGRUP", 3}};
    }
    // A wire has two parties: FIRKOD becomes the bank's account, 900, with its amount in TUTAR,
    // while the B fields carry customer 120 with an amount and currency of its own.
    static QVariantMap wire(double type, double bankAmount, double customerAmount,
                            const char* customerCurrency) {
        QVariantMap row = slip(type, 900, bankAmount);
        row.insert("BFIRKOD", 120);
        row.insert("BFIRMAADI", u("MÜŞTERİ"));
        row.insert("BTUTAR", customerAmount);
        row.insert("BDOVIZTURU", u(customerCurrency));
        return row;
    }
    // The default condition "1" is true for each row, so it counts the whole ledger. The condition
    // is placed into the SQL as text.
    int rows(const QString& where = QStringLiteral("1")) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE %1").arg(where)).toInt();
    }
    // Turns both tables into sorted text, one string per row with its column names, so two
    // snapshots are equal whatever order the server returns rows in. Comparing them shows a
    // changed cell as well as an added or lost row.
    QStringList snapshot() {
        QStringList all;
        for (const char* table : {"carihareket", "carihesapislem"})
            for (const QVariantMap& row : db.rows(QStringLiteral("SELECT * FROM %1").arg(table))) {
                QStringList cells;
                for (auto it = row.cbegin(); it != row.cend(); ++it)
                    cells << it.key() + u'=' + it->toString();
                all << cells.join(u'|');
            }
        all.sort();
        return all;
    }

    db::Database& db = zitra::testing::testDatabase();
};

TEST_F(MovementSlip, eachTypePostsItsRowsOnTheirSides) {
    struct Case {
        double type;
        // The part of the condition that differs by type; the columns common to the six types are
        // appended at the check.
        const char* rowsWhere;
    };
    const Case cases[] = {
        {22, "FIRKOD = 120 AND ISLEMTURU = '22' AND ALACAK = 100 AND BORC = 0 AND DOVIZALACAK = 100"},
        {23, "FIRKOD = 120 AND ISLEMTURU = '23' AND BORC = 100"},
        {24, "FIRKOD = 120 AND ISLEMTURU = '24' AND ALACAK = 100"},
        {25, "FIRKOD = 120 AND ISLEMTURU = '25' AND BORC = 100"},
        {1, "FIRKOD = 120 AND ISLEMTURU = '1' AND ALACAK = 100"},
        {2, "FIRKOD = 120 AND ISLEMTURU = '2' AND BORC = 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetUp();
        QVariantMap row = slip(c.type, 120, 100);
        ASSERT_TRUE(saveMovementSlip(db, actor(), row).done);
        EXPECT_EQ(rows(), 1);
        // The ledger row joins the slip's text and receipt number into "nakit Belge No:=B-5",
        // takes the slip's date as its due date and carries the slip's number as BELGENO.
        EXPECT_EQ(rows(u(c.rowsWhere) + u(" AND BELGENO = '1' AND ONAY = 0 AND KKULLANICI = 'Yönetici' AND "
                                          "ACIKLAMA = 'nakit Belge No:=B-5' AND VADETARIHI = '2026-12-17'")),
                  1);
        // The save writes the number it assigned back into the caller's map, which is how later
        // saves of the same map find their slip.
        EXPECT_EQ(row.value("KODU").toDouble(), 1);
    }
    // The last loop round left slip 1 and its single ledger row. This slip is stored as number 2,
    // yet the ledger count stays at 1.
    QVariantMap other = slip(99, 120, 100);  // a type of no posting
    ASSERT_TRUE(saveMovementSlip(db, actor(), other).done);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(other.value("KODU").toDouble(), 2);
}

TEST_F(MovementSlip, aWireReloadedAsACollectionLeavesOnlyTheCollectionsRow) {
    QVariantMap row = wire(52, 100, 3000, "USD");
    ASSERT_TRUE(saveMovementSlip(db, actor(), row).done);
    EXPECT_EQ(rows(), 2);
    // The bank's side is posted under a type of its own, 54 for an incoming 52, and the customer's
    // side keeps 52.
    EXPECT_EQ(rows("FIRKOD = 900 AND ISLEMTURU = '54' AND BORC = 100 AND ALACAK = 0"), 1);
    EXPECT_EQ(
        rows("FIRKOD = 120 AND ISLEMTURU = '52' AND ALACAK = 3000 AND DOVIZTURU = 'USD' AND VADETARIHI IS "
             "NULL AND ACIKLAMA = 'nakit  Belge No:=B-5'"),
        1);
    // The map still holds the number from the first save, so this is an update. The new type and
    // account no longer name bank 900, so its row can be removed only by what was stored before.
    row.insert("ISLEMTURU", 22);
    row.insert("FIRKOD", 120);
    ASSERT_TRUE(saveMovementSlip(db, actor(), row).done);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(rows("FIRKOD = 120 AND ISLEMTURU = '22' AND ALACAK = 100"), 1);
}

TEST_F(MovementSlip, anOutgoingWireCreditsTheBankAndDebitsTheCustomer) {
    // Equal amounts are accepted here because both sides are in TL; the same amounts in two
    // currencies are refused by the guards.
    QVariantMap row = wire(53, 100, 100, "TL");
    ASSERT_TRUE(saveMovementSlip(db, actor(), row).done);
    EXPECT_EQ(rows("FIRKOD = 900 AND ISLEMTURU = '55' AND ALACAK = 100"), 1);
    EXPECT_EQ(rows("FIRKOD = 120 AND ISLEMTURU = '53' AND BORC = 100"), 1);
}

TEST_F(MovementSlip, aResavedSlipMovesItsRowToTheNewAccountUnderTheSameNumber) {
    QVariantMap row = slip(24, 120, 100);
    ASSERT_TRUE(saveMovementSlip(db, actor(), row).done);
    row.insert("FIRKOD", 130);
    row.insert("TUTAR", 80);
    ASSERT_TRUE(saveMovementSlip(db, actor(), row).done);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(rows("FIRKOD = 130 AND BELGENO = '1' AND ALACAK = 80"), 1);
    // The slip remembers the account it last posted to, so this must move from 120 to 130 along
    // with the ledger row.
    EXPECT_EQ(db.scalar("SELECT FIRKODTEMP FROM carihesapislem").toDouble(), 130);
}

// Each case spoils a slip in one place. The order shows where two things are missing: the "no
// bank" slip has no customer either, and the bank is what gets reported.
TEST_F(MovementSlip, theGuardsRefuseInOrderAndWriteNothing) {
    struct Case {
        const char* name;
        // Builds the slip when its case runs, so a case can start from a valid slip and remove or
        // replace a field.
        std::function<QVariantMap()> make;
        const char* message;
        const char* field;
    };
    const Case cases[] = {
        {"no type", [] { return slip(0, 120, 100); }, "İşlem Türü Seçmelisiniz", "ISLEMTURU"},
        {"no account", [] { return slip(22, 0, 100); }, "Cari Hesap Seçmelisiniz", "FIRKOD"},
        {"no bank", [] { return slip(52, 0, 100); }, "Banka Seçmelisiniz", "FIRKOD"},
        {"no amount", [] { return slip(22, 120, 0); }, "Cari İşlem Tutarı Girmelisiniz ", "TUTAR"},
        {"no customer",
         [] {
             QVariantMap row = wire(52, 100, 100, "TL");
             row.remove("BFIRKOD");
             return row;
         },
         "Cari Hesap Seçmelisiniz", "BFIRKOD"},
        {"no cash box",
         [] {
             QVariantMap row = slip(22, 120, 100);
             row.insert("KASAKODU", 0);
             return row;
         },
         "Kasa  Seçmelisiniz", "KASAKODU"},
        {"equal amounts in two currencies", [] { return wire(52, 100, 100, "USD"); },
         "Banka ve Carinin İşlem Tutarları Aynı Fakat Döviz Tipleri Farklı İşlem Yapamazsınız", "TUTAR"},
        {"negative", [] { return slip(24, 120, -5); }, "Tutar Sıfırdan Küçük Olamaz", "TUTAR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap row = c.make();
        const MovementOutcome outcome = saveMovementSlip(db, actor(), row);
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.message, u(c.message));
        EXPECT_EQ(outcome.field, u(c.field));
    }
    // Checked once after the loop: a row written by any refused case would still be here.
    EXPECT_TRUE(snapshot().isEmpty());
    // A credit note needs no cash box.
    QVariantMap note = slip(24, 120, 100);
    note.insert("KASAKODU", 0);
    EXPECT_TRUE(saveMovementSlip(db, actor(), note).done);
}

TEST_F(MovementSlip, deleteTakesTheRowsTheStoredSlipPostedAndAStaleWindowIsRefused) {
    QVariantMap first = wire(52, 100, 3000, "USD");
    ASSERT_TRUE(saveMovementSlip(db, actor(), first).done);
    // The second window's copy is taken after the first save, so it has the same number and change
    // counter. The next save of the first window moves the stored counter on and leaves this copy
    // stale.
    QVariantMap other = first;
    first.insert("ACIKLAMA", u("düzeltme"));
    ASSERT_TRUE(saveMovementSlip(db, actor(), first).done);
    const QStringList before = snapshot();
    other.insert("TUTAR", 5);
    for (const MovementOutcome& outcome :
         {saveMovementSlip(db, actor(), other), deleteMovementSlip(db, actor(), other)}) {
        EXPECT_FALSE(outcome.done);
        EXPECT_EQ(outcome.message, db::staleWindowMessage());
        EXPECT_EQ(outcome.title, u("Dikkat"));
    }
    EXPECT_EQ(snapshot(), before);
    // The window changed the type but did not save: the rows are found by the stored slip.
    first.insert("ISLEMTURU", 24);
    ASSERT_TRUE(deleteMovementSlip(db, actor(), first).done);
    EXPECT_TRUE(snapshot().isEmpty());
}

TEST_F(MovementSlip, everyStatementOfASaveAndADeleteLandsWholeOrNotAtAll) {
    QVariantMap stored = wire(52, 100, 3000, "USD");
    ASSERT_TRUE(saveMovementSlip(db, actor(), stored).done);
    // Runs the step again and again, failing its first statement, then its second, and so on. A
    // step of six statements would fail for n from 1 to 6 and complete at 7.
    const auto wholeOrNothing = [&](const std::function<MovementOutcome()>& step) {
        const QStringList before = snapshot();
        for (int n = 1; n < 100; ++n) {
            SCOPED_TRACE(n);
            db.failStatementAt(n);
            const MovementOutcome outcome = step();
            const int ran = db.statementCount();
            db.failStatementAt(0);
            // Fewer statements ran than the failure point, so nothing was made to fail: the step
            // must have succeeded and changed something.
            if (ran < n) {
                EXPECT_TRUE(outcome.done) << outcome.message.toStdString();
                EXPECT_NE(snapshot(), before);
                return;
            }
            EXPECT_FALSE(outcome.done);
            EXPECT_EQ(snapshot(), before);
        }
        ADD_FAILURE() << "never completed";
    };
    wholeOrNothing([&] {
        // Each attempt gets a fresh copy, so nothing a failed save wrote into its map reaches the
        // next attempt.
        QVariantMap changed = stored;
        changed.insert("ISLEMTURU", 22);
        changed.insert("FIRKOD", 130);
        return saveMovementSlip(db, actor(), changed);
    });
    // Read again because the completed save moved the change counter; deleting with the older map
    // would be refused as stale.
    const QVariantMap reloaded = db.rows("SELECT * FROM carihesapislem").front();
    wholeOrNothing([&] { return deleteMovementSlip(db, actor(), reloaded); });
}

TEST_F(MovementSlip, twoNewSlipsSavedAtOnceAreBothStoredWhenTheyCollide) {
    QVariantMap rent = wire(53, 1000, 1000, "TL");
    rent.insert("FIRKOD", 500);
    rent.insert("MAKBUZNO", u("A-9"));
    rent.insert("ACIKLAMA", u("KİRA"));
    // The first clerk's save waits just before its slip row, holding the slips' highest number.
    zitra::testing::StatementHold hold([](const QString& sql) {
        return sql.startsWith(QLatin1String("INSERT INTO")) && sql.contains(QLatin1String("carihesapislem"));
    });
    // Written by the two threads and read after both joins, so they need no lock.
    MovementOutcome first, second;
    std::thread firstClerk([&] {
        auto connection = zitra::testing::openConnection(QStringLiteral("movement-first"));
        connection->setStatementHook(hold.hook());
        // Each thread saves its own copy of the unnumbered slip, as the save writes a number into
        // the map.
        QVariantMap row = rent;
        first = saveMovementSlip(*connection, actor(), row);
    });
    // EXPECT rather than ASSERT: returning from the test with a thread not yet joined would end
    // the whole program.
    EXPECT_TRUE(hold.waitUntilHeld());
    zitra::testing::CommandStarted started;
    std::thread secondClerk([&] {
        auto connection = zitra::testing::openConnection(QStringLiteral("movement-second"));
        connection->setStatementHook(started.hook());
        QVariantMap row = rent;
        second = saveMovementSlip(*connection, actor(), row);
    });
    // Releasing the first clerk before the second has started would let the saves run one after
    // the other, with no collision.
    EXPECT_TRUE(started.waitAndSettle());
    hold.release();
    firstClerk.join();
    secondClerk.join();
    EXPECT_TRUE(first.done) << first.message.toStdString();
    EXPECT_TRUE(second.done) << second.message.toStdString();
    EXPECT_EQ(db.scalar("SELECT GROUP_CONCAT(KODU ORDER BY KODU) FROM carihesapislem").toString(), "1,2");
    // A wire posts one row of each type, so both lists must read "1,2": a lost or doubled posting
    // would change one of them.
    for (const char* type : {"55", "53"})
        EXPECT_EQ(
            db.scalar("SELECT GROUP_CONCAT(BELGENO ORDER BY BELGENO) FROM carihareket WHERE ISLEMTURU = ?",
                      {type})
                .toString(),
            "1,2")
            << type;
}

}  // namespace
}  // namespace zitra::account_slips
