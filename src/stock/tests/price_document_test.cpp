/*
 * Follows a price change document through its whole life: reserved, filled, saved, applied to the
 * stock cards, undone and deleted. applyRates works on plain line maps and needs no database; the
 * other functions run against fiyatana for headers, fiyatdetay for lines and stok for the cards. A
 * reservation belongs to an owner number taken from HeldRows, and releasing that owner removes a
 * header that was never used. The last tests cover reservations left by another connection and the
 * cost of finding them.
 */
#include <gtest/gtest.h>

#include <QThread>

#include "db/held_rows.h"
#include "stock/price_document.h"
#include "stock_test_support.h"
#include "testing/query_plan.h"

namespace zitra::stock::test {
namespace {

// The same two old prices go into the sale fields and the purchase fields, so one line serves the
// cases of both sides.
QVariantMap line(const char* kdvd, double kdv, double oldWithVat, double oldWithout) {
    return {{"KDVD", kdvd},
            {"KDV", kdv},
            {"ESFIYAT1TEMP", oldWithVat},
            {"ESFIYAT1", oldWithout},
            {"EALISFIYATIKDVLI", oldWithVat},
            {"EALISFIYATIKDVSIZ", oldWithout}};
}

// An increase starts from the old price with VAT and a discount from the old price without it.
// With 10 percent on 50.00 the new price is 55.00; for an inclusive card the other column is 55 /
// 1.18 = 46.61, for an exclusive card it repeats 55.00. With a discount, 42.37 becomes 38.133, and
// an inclusive card shows that times 1.18.
TEST(PriceDocumentRates, theOtherColumnOfEachPairFollowsTheCardsVatRule) {
    struct Case {
        const char* name;
        PriceSide side;
        const char* kdvd;
        double increase;
        double discount;
        double withVat;
        double withoutVat;
    };
    const Case cases[] = {
        {"sale increase, exclusive", PriceSide::Sale, "Haric", 10, 0, 55.00, 55.00},
        {"sale increase, inclusive", PriceSide::Sale, "Dahil", 10, 0, 55.00, 46.61},
        {"sale discount, exclusive", PriceSide::Sale, "Haric", 0, 10, 38.133, 38.133},
        {"sale discount, inclusive", PriceSide::Sale, "dahil", 0, 10, 38.133 * 1.18, 38.133},
        {"both: the discount stays", PriceSide::Sale, "Haric", 10, 10, 38.133, 38.133},
        {"purchase increase, inclusive", PriceSide::Purchase, "Dahil", 10, 0, 55.00, 46.61},
        {"purchase discount, exclusive", PriceSide::Purchase, "", 0, 10, 38.133, 38.133},
    };
    for (const Case& c : cases) {
        std::vector<QVariantMap> lines{line(c.kdvd, 18, 50.00, 42.37)};
        EXPECT_FALSE(applyRates(lines, c.side, c.increase, c.discount)) << c.name;
        const bool sale = c.side == PriceSide::Sale;
        // The tolerance of half a cent accepts a result rounded to two decimals: 38.13 is 0.003
        // away from 38.133.
        EXPECT_NEAR(lines[0][sale ? "YSFIYAT1TEMP" : "YALISFIYATIKDVLI"].toDouble(), c.withVat, 0.005)
            << c.name;
        EXPECT_NEAR(lines[0][sale ? "YSFIYAT1" : "YALISFIYATIKDVSIZ"].toDouble(), c.withoutVat, 0.005)
            << c.name;
    }
    std::vector<QVariantMap> lines{line("Haric", 18, 50, 42.37)};
    // An increase of 0.5 with no discount is refused like no rate at all, with a message that
    // names the side.
    EXPECT_EQ(applyRates(lines, PriceSide::Sale, 0.5, 0), "Lütfen Satış Fiyatı Artış Oranını Giriniz");
    EXPECT_EQ(applyRates(lines, PriceSide::Purchase, 0, 0), "Lütfen Alış Fiyatı Artış Oranını Giriniz");
    // A refused call must leave the lines as they were, without even adding the result column.
    EXPECT_FALSE(lines[0].contains("YSFIYAT1"));
}

class PriceDocumentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run = makeContext();
        zitra::testing::clearTables({"fiyatana", "fiyatdetay"});
    }
    db::Database& db() { return zitra::testing::testDatabase(); }
    // Returns the SIRA the database gave the card, which the document lines carry as STOKIDNO.
    double addCard(const QString& code) {
        db().exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, ALISFIYAT, USDALIS, SFIYAT1, SFIYAT1TEMP) "
            "VALUES (?, ?, 'ELMA', 8, 7, 42.37, 50)",
            {company(), code});
        return db()
            .scalar("SELECT SIRA FROM stok WHERE SIRKOD = ? AND KODU = ?", {company(), code})
            .toDouble();
    }
    // The old prices repeat those addCard stores, so an undo has the right values to go back to.
    // No new purchase price is set, which makes these lines change the sale side alone.
    QVariantMap lineFor(const QString& code, double sira, int position, double newSaleWithVat,
                        double newSaleWithout) {
        return {{"SIRA", position},          {"MALKODU", code},         {"MALADI", "ELMA"},
                {"STOKIDNO", sira},          {"EALISFIYATIKDVLI", 8.0}, {"EALISFIYATIKDVSIZ", 7.0},
                {"ESFIYAT1", 42.37},         {"ESFIYAT1TEMP", 50.0},    {"YSFIYAT1TEMP", newSaleWithVat},
                {"YSFIYAT1", newSaleWithout}};
    }
    double card(const QString& code, const char* column) {
        return stockValue(code, QString::fromLatin1(column));
    }
    int storedLines(double fisno) {
        return db()
            .scalar("SELECT COUNT(*) FROM fiyatdetay WHERE SIRKOD = ? AND FISNO = ?", {company(), fisno})
            .toInt();
    }
    const QDate today{2026, 12, 17};
    const PriceChangeStamp stamp{QStringLiteral("AYŞE"), today};
    // Member initialisers run before SetUp, so the owner number is taken before the tables are
    // cleared.
    const int owner = db::HeldRows::of(zitra::testing::testDatabase()).newOwner();
    std::unique_ptr<zitra::testing::TestContext> run;
};

TEST_F(PriceDocumentTest, twoDocumentsOpenedAtOnceGetDifferentNumbersAndBothSave) {
    // Both numbers are reserved before either document is saved, as when two users open a new
    // document at the same time.
    const QVariantMap first = reservePriceDocument(db(), company(), today, owner);
    const QVariantMap second = reservePriceDocument(db(), company(), today, owner);
    EXPECT_NE(first["FISNO"].toDouble(), second["FISNO"].toDouble());
    EXPECT_NE(first["MAKBUZNO"].toDouble(), second["MAKBUZNO"].toDouble());
    const double sira = addCard("A1");
    for (const QVariantMap& header : {first, second}) {
        PriceDocument document{header, {lineFor("A1", sira, 1, 55, 55)}};
        // A false result means success: the function returns a message when it refuses and nothing
        // when it has saved.
        EXPECT_FALSE(savePriceDocument(db(), company(), "Test", document, today));
        EXPECT_EQ(storedLines(header["FISNO"].toDouble()), 1);
    }
}

TEST_F(PriceDocumentTest, aLineWithoutANameWritesNothingAtAll) {
    const double sira = addCard("A1");
    PriceDocument document{
        reservePriceDocument(db(), company(), today, owner),
        {lineFor("A1", sira, 1, 55, 55), lineFor("A1", sira, 2, 55, 55), lineFor("A1", sira, 3, 55, 55)}};
    // The faulty line is the last of three. A save that checked and wrote line by line would
    // already have stored the first two.
    document.lines[2]["MALADI"] = "";
    EXPECT_EQ(savePriceDocument(db(), company(), "Test", document, today), "Stok Adı Boş !");
    EXPECT_EQ(storedLines(document.header["FISNO"].toDouble()), 0);
}

TEST_F(PriceDocumentTest, aChangedStockCodeUpdatesItsLineInsteadOfAddingOne) {
    const double sira = addCard("A1");
    addCard("B1");
    PriceDocument document{reservePriceDocument(db(), company(), today, owner),
                           {lineFor("A1", sira, 1, 55, 55)}};
    ASSERT_FALSE(savePriceDocument(db(), company(), "Test", document, today));
    // The position and the document stay the same and only the code changes, so a save that
    // matched lines by code would leave A1 behind next to B1.
    document.lines[0]["MALKODU"] = "B1";
    ASSERT_FALSE(savePriceDocument(db(), company(), "Test", document, today));
    const auto lines = storedPriceLines(db(), company(), document.header["FISNO"].toDouble());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["MALKODU"].toString(), "B1");
}

TEST_F(PriceDocumentTest, applyKeepsPurchasePricesLeftZeroAndUndoRestoresOnlyAppliedLines) {
    const double a = addCard("A1");
    const double b = addCard("B1");
    PriceDocument document{reservePriceDocument(db(), company(), today, owner),
                           {lineFor("A1", a, 1, 55, 46.61)}};
    // The return value counts the lines that were applied. The document was not saved beforehand,
    // and its stored line is read back below.
    EXPECT_EQ(applyPriceDocument(db(), company(), "Test", document, today, stamp), 1);
    EXPECT_DOUBLE_EQ(card("A1", "SFIYAT1TEMP"), 55);
    EXPECT_DOUBLE_EQ(card("A1", "SFIYAT1"), 46.61);
    // The line has no new purchase price, so the card keeps 8 and 7 instead of being set to zero.
    EXPECT_DOUBLE_EQ(card("A1", "ALISFIYAT"), 8);
    EXPECT_DOUBLE_EQ(card("A1", "USDALIS"), 7);
    const double fisno = document.header["FISNO"].toDouble();
    // KAYIT is what marks a stored line as applied, and an undo goes by it.
    EXPECT_EQ(db().scalar("SELECT KAYIT FROM fiyatdetay WHERE SIRKOD = ? AND FISNO = ?", {company(), fisno})
                  .toDouble(),
              1);

    // A line added after the apply was never applied: undo leaves its card alone.
    document.lines.push_back(lineFor("B1", b, 2, 99, 99));
    // Both cards get values the document does not know. An undo that went too far would put 50
    // back over the 60 of B1, or the old purchase price 8 over the 9 of A1.
    db().exec("UPDATE stok SET SFIYAT1TEMP = 60 WHERE SIRA = ?", {b});
    db().exec("UPDATE stok SET ALISFIYAT = 9 WHERE SIRA = ?", {a});
    EXPECT_EQ(undoPriceDocument(db(), company(), "Test", document, today, stamp), 1);
    EXPECT_DOUBLE_EQ(card("A1", "SFIYAT1TEMP"), 50);
    EXPECT_DOUBLE_EQ(card("A1", "SFIYAT1"), 42.37);
    EXPECT_DOUBLE_EQ(card("A1", "ALISFIYAT"), 9);
    EXPECT_DOUBLE_EQ(card("B1", "SFIYAT1TEMP"), 60);
    // The line added after the apply is stored by the undo even though it changed no card.
    EXPECT_EQ(storedLines(fisno), 2);
}

// A card whose prices the document writes, forwards or back, carries the change's day and user; a card the
// document leaves alone keeps its own.
TEST_F(PriceDocumentTest, applyAndUndoDateTheCardsPriceChange) {
    const double a = addCard("A1");
    const double b = addCard("B1");
    // Both cards start from a day and user that neither step uses, so an untouched stamp is easy
    // to tell from a new one.
    db().exec("UPDATE stok SET FDTARIH = '2020-01-01', USER = 'VELİ'");
    const auto stamped = [this](const char* code) {
        const QVariantMap row =
            db().rows("SELECT FDTARIH, USER FROM stok WHERE SIRKOD = ? AND KODU = ?", {company(), code})
                .front();
        return std::pair{row.value("FDTARIH").toDate(), row.value("USER").toString()};
    };
    PriceDocument document{reservePriceDocument(db(), company(), today, owner),
                           {lineFor("A1", a, 1, 55, 55), lineFor("B1", b, 2, 0, 0)}};
    // Each step has its own user and day; a stamp left over from the apply cannot pass for the one
    // of the undo.
    const struct {
        const char* step;
        PriceChangeStamp stamp;
    } steps[] = {{"apply", {QStringLiteral("AYŞE"), QDate(2026, 12, 17)}},
                 {"undo", {QStringLiteral("MEHMET"), QDate(2026, 12, 19)}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        const bool apply = std::string(step.step) == "apply";
        EXPECT_EQ(apply ? applyPriceDocument(db(), company(), "Test", document, today, step.stamp)
                        : undoPriceDocument(db(), company(), "Test", document, today, step.stamp),
                  1);
        EXPECT_DOUBLE_EQ(card("A1", "SFIYAT1TEMP"), apply ? 55 : 50);
        EXPECT_EQ(stamped("A1"), (std::pair{step.stamp.today, step.stamp.user}));
        EXPECT_EQ(stamped("B1"), (std::pair{QDate(2020, 1, 1), QStringLiteral("VELİ")}));
    }
    // A card window opened before the apply or the undo must not write its older prices back over them.
    const auto counter = [this](const char* code) {
        return db()
            .scalar("SELECT COALESCE(SURUM, 0) FROM stok WHERE SIRKOD = ? AND KODU = ?", {company(), code})
            .toInt();
    };
    // SURUM goes up by one for the apply and by one for the undo. B1 was never written and still
    // counts as 0, NULL included.
    EXPECT_EQ(counter("A1"), 2);
    EXPECT_EQ(counter("B1"), 0);
}

TEST_F(PriceDocumentTest, anAppliedDocumentCannotBeDeletedAndAReleaseKeepsAHeaderWithLines) {
    const double a = addCard("A1");
    PriceDocument document{reservePriceDocument(db(), company(), today, owner),
                           {lineFor("A1", a, 1, 55, 55)}};
    const double fisno = document.header["FISNO"].toDouble();
    applyPriceDocument(db(), company(), "Test", document, today, stamp);
    // The delete takes the header's SURUM along with the number, and the refusal leaves the
    // document in place for the steps below.
    EXPECT_EQ(deletePriceDocument(db(), company(), fisno, document.header.value("SURUM")),
              "Stoklara Fiyat Değişimi uygulanmış belge silinemez");
    // A release goes by owner and not by number, so it meets this document too; the stored line is
    // what keeps the header.
    releasePriceDocument(db(), owner);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM fiyatana WHERE SIRKOD = ? AND FISNO = ?", {company(), fisno})
                  .toInt(),
              1);

    // The undo lifts the applied mark, and the same delete that was refused before now goes
    // through for the header and its lines.
    undoPriceDocument(db(), company(), "Test", document, today, stamp);
    EXPECT_FALSE(deletePriceDocument(db(), company(), fisno, document.header.value("SURUM")));
    EXPECT_EQ(storedLines(fisno), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM fiyatana WHERE SIRKOD = ?", {company()}).toInt(), 0);

    // The opposite case: a reservation that was never saved has no lines, and the release takes
    // its header away.
    const QVariantMap empty = reservePriceDocument(db(), company(), today, owner);
    releasePriceDocument(db(), owner);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM fiyatana WHERE SIRKOD = ?", {company()}).toInt(), 0);
}

// A program that dies while its new document is open leaves the reserved header behind. The next opening
// removes it once the server has let the dead program's lock go, never while that program lives, and never a
// document that was saved.
TEST_F(PriceDocumentTest, anEmptyHeaderADeadProgramLeftIsRemovedByTheNextOpening) {
    const auto stored = [this](double fisno) {
        return db().scalar("SELECT COUNT(*) FROM fiyatana WHERE SIRKOD = ? AND FISNO = ?", {company(), fisno})
                   .toInt() == 1;
    };
    // A second connection plays the other program, because the server ties a named lock to the
    // connection that took it.
    auto other = zitra::testing::openConnection(QStringLiteral("dying-program"));
    const int otherOwner = db::HeldRows::of(*other).newOwner();
    const double left = reservePriceDocument(*other, company(), today, otherOwner)["FISNO"].toDouble();
    // This document is saved without any lines. It shows that the save itself, and not the
    // presence of lines, keeps a header from being cleared away.
    PriceDocument saved{reservePriceDocument(*other, company(), today, otherOwner), {}};
    ASSERT_FALSE(savePriceDocument(*other, company(), "Test", saved, today));
    const double savedNumber = saved.header["FISNO"].toDouble();

    // The first opening happens while the other connection is still up, so its reservation must
    // survive and its number must not be given out again.
    const double here = reservePriceDocument(db(), company(), today, owner)["FISNO"].toDouble();
    EXPECT_TRUE(stored(left)) << "a live program's reservation was removed";
    EXPECT_NE(here, left);
    releasePriceDocument(db(), owner);

    // Closing the connection stands for the death of the program; nothing is released in an
    // orderly way.
    other.reset();
    const QString lock = db::HeldRows::lockName(db().databaseName(), QStringLiteral("fiyatana"),
                                                {company(), kPriceDocumentType, left});
    // The server frees the lock some time after the connection closes, so the test polls for up to
    // 250 times 20 ms, about five seconds. If the lock is still held after that, the loop simply
    // ends and the check below reports the header.
    for (int i = 0; i < 250 && db().scalar("SELECT IS_FREE_LOCK(?)", {lock}).toInt() != 1; ++i)
        QThread::msleep(20);
    reservePriceDocument(db(), company(), today, owner);
    EXPECT_FALSE(stored(left)) << "the dead program's header was left behind";
    EXPECT_TRUE(stored(savedNumber)) << "a saved document is no reservation";
    releasePriceDocument(db(), owner);
}

// The headers a program that died left behind are found through the index of the headers no save wrote: a
// new document reads as many rows with a few documents stored as with many.
TEST_F(PriceDocumentTest, theHeadersLeftBehindAreFoundByTheirIndexWhateverIsStored) {
    // Writes saved headers directly, numbered from first to first + count - 1: with 1 and 200 the
    // recursion yields 0 to 199 and the numbers run from 1 to 200. The company name in SIRKETADI
    // is what makes them count as saved.
    const auto storeSaved = [this](int first, int count) {
        db().exec(
            "INSERT INTO fiyatana (SIRKOD, FISTUR, FISNO, MAKBUZNO, FISTAR, SIRKETADI) "
            "WITH RECURSIVE n AS (SELECT 0 AS i UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1) "
            "SELECT ?, ?, ? + i, ? + i, '2026-12-01', 'Test' FROM n",
            {count, company(), kPriceDocumentType, first, first});
        // Refreshes the table statistics, so the server picks its index from the row counts as
        // they are now.
        db().exec("ANALYZE TABLE fiyatana");
    };
    const auto opening = [this] {
        std::vector<zitra::testing::RanStatement> ran;
        // The rows read are counted around the reservation alone. The release comes after the
        // count, and it also leaves the table as it was for the next opening.
        const qint64 rows = zitra::testing::rowsRead(db(), [&] {
            ran = zitra::testing::statementsRun(db(),
                                                [&] { reservePriceDocument(db(), company(), today, owner); });
        });
        releasePriceDocument(db(), owner);
        QStringList indexes;
        for (const auto& statement : ran)
            if (statement.sql.contains(" AS NUMBERED "))
                indexes << zitra::testing::indexesRead(db(), statement);
        return std::pair{rows, indexes};
    };
    storeSaved(1, 200);
    opening();  // what a connection asks once is asked before the counts
    const auto few = opening();
    EXPECT_TRUE(few.second.contains("h:ix_fiyatana_sirkod_fistur_sirketadi"))
        << few.second.join(' ').toStdString();
    // The second batch starts at 1000, clear of the numbers already used, and brings the saved
    // headers from 200 to 1000.
    storeSaved(1000, 800);
    const auto many = opening();
    EXPECT_EQ(many.first, few.first) << "a new document reads more rows as documents are stored";
    // 200 and 800 saved headers remain and nothing else: the reservations were released, and the
    // clearing removed no saved document.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM fiyatana WHERE SIRKOD = ?", {company()}).toInt(), 1000);
}

}  // namespace
}  // namespace zitra::stock::test
