/*
 * Checks what reaches the TDT_PLU table of a cash register, with a SQLite file in the register's
 * place. RegisterStandIn creates the table and reads it back; the tests put its path into the
 * sqlserver setting and name QSQLITE as the driver. pushPriceToRegister sends one card and inserts
 * or updates, pushChangedPrices sends a list and only updates, and both send just when KASASTOK is
 * kRegisterKind. The tests that go through saveStockCard name no driver, so there the messages
 * show whether the register was tried.
 */
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include "stock/register_push.h"
#include "stock/stock_card_save.h"
#include "stock_test_support.h"

using namespace zitra::stock;
using zitra::stock::test::makeContext;

namespace {

// The register back office's price table as far as the push uses it, in SQLite.
class RegisterStandIn {
  public:
    RegisterStandIn() {
        path_ = dir_.filePath("register.sqlite");
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "stand-in");
        db.setDatabaseName(path_);
        // EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(db.open());
        QStringList columns{"STR INTEGER",       "PLU VARCHAR(20)",       "STOK VARCHAR(20)",
                            "NAME VARCHAR(32)",  "ITYPE CHAR(1)",         "VATGR SMALLINT",
                            "TYPE CHAR(1)",      "DTYPE SMALLINT",        "SK INTEGER",
                            "RY INTEGER",        "BPLUS DECIMAL(9,2)",    "BMULT DECIMAL(9,2)",
                            "STOK_MULT INTEGER", "FLAG_IN CHAR(1)",       "STOK_IN DECIMAL(9,3)",
                            "FLAG_OUT CHAR(1)",  "STOK_OUT DECIMAL(9,3)", "CODE VARCHAR(20)",
                            "UDATE DATETIME"};
        // Four numbered sets of the same columns, PRICE1 to EXT1 and so on up to DT4.
        for (int i = 1; i <= 4; ++i) {
            for (const char* column :
                 {"PRICE%1 DECIMAL(9,2)", "PAYTYPE%1 SMALLINT", "VATINC%1 CHAR(1)", "BDATE%1 DATETIME",
                  "EDATE%1 DATETIME", "DRATE%1 DECIMAL(4,2)", "DPRICE%1 DECIMAL(9,2)", "INT%1 INTEGER",
                  "EXT%1 DECIMAL(9,2)", "STR%1 VARCHAR(32)", "DT%1 DATETIME"})
                columns.append(QString::fromLatin1(column).arg(i));
        }
        for (int i = 1; i <= 32; ++i)
            columns.append(QStringLiteral("F%1 CHAR(1)").arg(i, 2, 10, QLatin1Char('0')));
        QSqlQuery create(db);
        // No key or unique constraint is declared, so a push that inserted a known PLU again would
        // leave two rows, and the size checks would notice.
        EXPECT_TRUE(create.exec("CREATE TABLE TDT_PLU (" + columns.join(", ") + ")"));
    }
    ~RegisterStandIn() {
        // The handle used for closing is a temporary and is gone before removeDatabase, which
        // warns about connections still in use. The folder with the file is removed afterwards,
        // when dir_ is destroyed.
        QSqlDatabase::database("stand-in").close();
        QSqlDatabase::removeDatabase("stand-in");
    }
    const QString& path() const { return path_; }

    std::vector<QVariantMap> rows() const {
        QSqlQuery query(QSqlDatabase::database("stand-in"));
        // Sorted by rowid, the rows come in the order of insertion, so tests can address them by
        // index. Each call queries again and sees what a push has written meanwhile.
        EXPECT_TRUE(query.exec("SELECT * FROM TDT_PLU ORDER BY rowid"));
        std::vector<QVariantMap> result;
        while (query.next()) {
            QVariantMap row;
            for (int i = 0; i < query.record().count(); ++i)
                row.insert(query.record().fieldName(i), query.value(i));
            result.push_back(row);
        }
        return result;
    }
    void exec(const QString& sql) {
        QSqlQuery query(QSqlDatabase::database("stand-in"));
        EXPECT_TRUE(query.exec(sql));
    }

  private:
    QTemporaryDir dir_;
    QString path_;
};

TEST(RegisterPush, mapsVatRatesAndUnits) {
    EXPECT_EQ(registerVatGroup(""), 1);
    EXPECT_EQ(registerVatGroup("0"), 1);
    EXPECT_EQ(registerVatGroup("1"), 2);
    EXPECT_EQ(registerVatGroup("8"), 3);
    EXPECT_EQ(registerVatGroup("18"), 4);
    // Null stands for a rate or unit without a register code, while an empty rate counts as 0. The
    // push relies on the difference: on null it leaves the stored value alone.
    EXPECT_TRUE(registerVatGroup("5").isNull());
    EXPECT_EQ(registerUnitType("Adet"), "0");
    EXPECT_EQ(registerUnitType("KG"), "1");
    EXPECT_EQ(registerUnitType("metre"), "2");
    EXPECT_EQ(registerUnitType("LİTRE"), "3");
    EXPECT_TRUE(registerUnitType("KOLI").isNull());
}

TEST(RegisterPush, insertsANewPluAndUpdatesAKnownOne) {
    RegisterStandIn stand;
    auto run = makeContext();
    run->serverSettings.KASASTOK = kRegisterKind;
    run->serverSettings.sqlserver = stand.path();
    // The blanks around the code are trimmed before it is stored, so the later push of A1 finds
    // this same row.
    pushPriceToRegister(run->context, {" A1 ", "ELMA", "18", "KG", 10}, "QSQLITE");
    auto rows = stand.rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("PLU").toString(), "A1");
    EXPECT_EQ(rows[0].value("STOK").toString(), "A1");
    EXPECT_EQ(rows[0].value("VATGR").toInt(), 4);
    EXPECT_EQ(rows[0].value("TYPE").toString(), "1");
    EXPECT_DOUBLE_EQ(rows[0].value("PRICE1").toDouble(), 10);
    // The card has no value for these columns, so the insert fills them itself. VATINC4 and F32
    // are the last of their numbered sets and show that the filling reaches the end; the date
    // stays empty.
    EXPECT_EQ(rows[0].value("BMULT").toInt(), 1);
    EXPECT_EQ(rows[0].value("VATINC4").toString(), "1");
    EXPECT_EQ(rows[0].value("F32").toString(), "0");
    EXPECT_TRUE(rows[0].value("BDATE1").isNull());

    // Values the insert does not give, so that an update rewriting these columns would be seen.
    stand.exec("UPDATE TDT_PLU SET PRICE2 = 3, F01 = '1'");
    // Neither 5 nor KOLI has a register code, so only the price changes here.
    pushPriceToRegister(run->context, {"A1", "ELMA", "5", "KOLI", 12.5}, "QSQLITE");
    rows = stand.rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].value("PRICE1").toDouble(), 12.5);
    EXPECT_EQ(rows[0].value("VATGR").toInt(), 4) << "no group for 5 %: left as it was";
    EXPECT_EQ(rows[0].value("TYPE").toString(), "1");
    EXPECT_DOUBLE_EQ(rows[0].value("PRICE2").toDouble(), 3) << "insert-only columns are not touched";
    EXPECT_EQ(rows[0].value("F01").toString(), "1");
    EXPECT_TRUE(run->prompter.messageTexts().isEmpty());
}

TEST(RegisterPush, sendsNothingForAnotherRegisterOrAZeroPrice) {
    RegisterStandIn stand;
    auto run = makeContext();
    run->serverSettings.sqlserver = stand.path();
    // Each of the two pushes breaks just one condition: first the kind is wrong with a price of
    // 10, then the kind is right with a price of 0.
    run->serverSettings.KASASTOK = "HAYIR";
    pushPriceToRegister(run->context, {"A1", "ELMA", "18", "KG", 10}, "QSQLITE");
    run->serverSettings.KASASTOK = kRegisterKind;
    pushPriceToRegister(run->context, {"A1", "ELMA", "18", "KG", 0}, "QSQLITE");
    EXPECT_TRUE(stand.rows().empty());
}

TEST(RegisterPush, anUnreachableRegisterLeavesTheSavedCardSaved) {
    auto run = makeContext();
    run->serverSettings.KASASTOK = kRegisterKind;
    run->serverSettings.sqlserver = "/nonexistent-folder/register.sqlite";
    StockCard item = newStockCard("TL");
    item.insert("ADI", "ELMA");
    item.insert("SFIYAT1TEMP", 10.0);
    QList<OpeningLine> lines;
    // The real link: no ODBC data source answers here.
    run->serverSettings.sqlserver = "DRIVER={FreeTDS};SERVER=127.0.0.1;PORT=1;DATABASE=X;UID=u;PWD=p";
    // Failing to reach the register gives a message but does not undo the save: saved is true and
    // the card is in stok.
    EXPECT_TRUE(saveStockCard(run->context, item, lines, "E1", false).saved);
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"BEKO VERİTABANINA ULAŞILAMADI.!!!!!"});
    EXPECT_EQ(zitra::testing::testDatabase().scalar("SELECT COUNT(*) FROM stok").toInt(), 1);
}

TEST(RegisterPush, aSaveWithoutAChangeOfSalePriceOneSendsNothing) {
    RegisterStandIn stand;
    auto run = makeContext();
    StockCard item = newStockCard("TL");
    item.insert("ADI", "ELMA");
    item.insert("SFIYAT1TEMP", 10.0);
    QList<OpeningLine> lines;
    // Saved before the register settings are made, so the message check at the end concerns the
    // second save.
    ASSERT_TRUE(saveStockCard(run->context, item, lines, "E1", false).saved);
    run->serverSettings.KASASTOK = kRegisterKind;
    run->serverSettings.sqlserver = stand.path();
    StockCard stored =
        findStockCardByCode(zitra::testing::testDatabase(), zitra::stock::test::company(), "E1").value();
    // The card was read back from the table, so its first sale price equals the stored one and
    // only the second differs.
    stored.insert("SFIYAT2TEMP", 99.0);
    ASSERT_TRUE(saveStockCard(run->context, stored, lines, "E1", false).saved);
    EXPECT_TRUE(run->prompter.messageTexts().isEmpty()) << "the real driver was never asked";
}

QVariantMap changedCard(const char* code, double price1, double price2 = 0) {
    // Such a card has two keys, its code and BARKODU2; the empty barcodes are not looked up.
    return {{"KODU", code},      {"ADI", "ELMA"},  {"BARKODU1", ""},        {"BARKODU2", "8690000000017"},
            {"BARKODU3", ""},    {"BARKODU4", ""}, {"SFIYAT1TEMP", price1}, {"SFIYAT2TEMP", price2},
            {"SFIYAT3TEMP", 0.0}};
}

TEST(ChangedPricesPush, updatesTheRowsOfEveryKeyAndCountsTheKeysTheRegisterLacks) {
    RegisterStandIn stand;
    auto run = makeContext();
    run->serverSettings.KASASTOK = kRegisterKind;
    run->serverSettings.sqlserver = stand.path();
    // The register knows the barcode but not A1, so one card yields both an update and an unknown
    // key.
    stand.exec(
        "INSERT INTO TDT_PLU (PLU, STOK, NAME, PRICE1, PRICE2, VATGR) VALUES ('8690000000017', 'X', 'ESKİ', "
        "1, 7, 3)");
    const auto result = pushChangedPrices(
        run->context, {changedCard("A1", 12.5, 9.9), changedCard("B1", 0, 9.9)}, "SFIYAT2TEMP", "QSQLITE");
    EXPECT_EQ(result.updated, 1);
    // The count is of keys, not cards.
    EXPECT_EQ(result.unknown, 1);  // A1 itself; B1 has no first sale price and sends nothing
    const auto rows = stand.rows();
    ASSERT_EQ(rows.size(), 1u) << "the push never inserts";
    EXPECT_EQ(rows[0].value("PLU").toString(), "8690000000017");
    // The update writes the key over the old STOK value X.
    EXPECT_EQ(rows[0].value("STOK").toString(), "8690000000017");
    // The chosen column, SFIYAT2TEMP, goes into PRICE1: 9.9, not the card's first price of 12.5.
    // PRICE2 and VATGR keep their values.
    EXPECT_DOUBLE_EQ(rows[0].value("PRICE1").toDouble(), 9.9);
    EXPECT_DOUBLE_EQ(rows[0].value("PRICE2").toDouble(), 7);
    EXPECT_EQ(rows[0].value("VATGR").toInt(), 3);
    EXPECT_EQ(run->prompter.messageTexts(),
              QStringList{"STOKLAR AKTARILDI\nGüncellenen kasa kaydı: 1\nKasada olmayan kod: 1"});
}

TEST(ChangedPricesPush, anotherRegisterKindSaysNothingWasSent) {
    RegisterStandIn stand;
    auto run = makeContext();
    run->serverSettings.KASASTOK = "HAYIR";
    run->serverSettings.sqlserver = stand.path();
    // The row matches the card's code, so a push that was sent after all would turn the 1 into
    // 12.5.
    stand.exec("INSERT INTO TDT_PLU (PLU, PRICE1) VALUES ('A1', 1)");
    const auto result = pushChangedPrices(run->context, {changedCard("A1", 12.5)}, "SFIYAT1TEMP", "QSQLITE");
    EXPECT_EQ(result.updated, 0);
    EXPECT_DOUBLE_EQ(stand.rows()[0].value("PRICE1").toDouble(), 1);
    // The summary appears even though nothing was sent, with both counts at 0.
    EXPECT_EQ(run->prompter.messageTexts(),
              QStringList{"STOKLAR AKTARILDI\nGüncellenen kasa kaydı: 0\nKasada olmayan kod: 0"});
}

TEST(ChangedPricesPush, anUnreachableRegisterIsToldOnceAndThePushStops) {
    auto run = makeContext();
    run->serverSettings.KASASTOK = kRegisterKind;
    run->serverSettings.sqlserver = "/nonexistent-folder/register.sqlite";
    const auto result =
        pushChangedPrices(run->context, {changedCard("A1", 12.5), changedCard("B1", 3), changedCard("C1", 4)},
                          "SFIYAT1TEMP", "QSQLITE");
    EXPECT_TRUE(result.unreachable);
    // Three cards, one message: the push ends at the first failed connection and shows no summary.
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"BEKO VERİTABANINA ULAŞILAMADI.!!!!!"});
}

}  // namespace
