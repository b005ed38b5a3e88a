/*
 * Saves and deletes stock cards directly against the test database, with no window, and reads the
 * stored rows back. Most tests save a new card, load it again with its opening lines as an open
 * window would hold it, change that copy and save it. A loaded copy carries the counter SURUM, and
 * a save or delete from a copy whose counter has since moved throws StaleWindow. Stock totals are
 * columns of the card row that move by differences, so documents can move them while a card is
 * open. Second connections and statement hooks play the other user at a chosen moment.
 */
#include <gtest/gtest.h>

#include <functional>

#include "db/change_counter.h"
#include "db/transaction.h"
#include "stock/bulk_price_row.h"
#include "stock/card_totals_move.h"
#include "stock/group_assignment.h"
#include "stock/quick_stock.h"
#include "stock/stock_card_opening.h"
#include "stock/stock_card_save.h"
#include "stock_test_support.h"
#include "testing/unchanged_save.h"

using namespace zitra::stock;
using zitra::stock::test::company;
using zitra::stock::test::makeContext;
using zitra::stock::test::stockValue;

namespace {

// Gives the least a save accepts: a name and a sale price other than zero, which would be refused.
// The main unit, which may not be empty either, comes from newStockCard.
StockCard card(const QString& name, double salePrice = 10) {
    StockCard c = newStockCard(QStringLiteral("TL"));
    c.insert("ADI", name);
    c.insert("SFIYAT1TEMP", salePrice);
    return c;
}

// Works on copies of the card and the lines, so the caller's own values stay as they were before
// the save. A test that wants to edit the saved card has to load it again to get its number and
// counter.
SaveResult save(zitra::testing::TestContext& run, StockCard c, const QString& code,
                QList<OpeningLine> lines = {}) {
    return saveStockCard(run.context, std::move(c), lines, code, false);
}

// Stands for one open card window: the card and its opening lines as they were when read. It does
// not follow later changes in the database, which is what the tests with two users depend on.
struct Loaded {
    StockCard card;
    QList<OpeningLine> lines;
};

// Expects the card to exist. A card without opening lines gives an empty list.
Loaded load(const QString& code) {
    auto& db = zitra::testing::testDatabase();
    return {findStockCardByCode(db, company(), code).value(), readOpeningLines(db, company(), code)};
}

TEST(StockCardSave, vatIncludedPricesGiveThePricesWithoutVat) {
    struct Case {
        const char* status;
        double expected;
    };
    // With 18 percent VAT included, 118 / 1.18 gives 100, whichever case the status is written in.
    // "Haric" and an empty status both leave 118 as the price without VAT.
    for (const Case& c : {Case{"Dahil", 100}, Case{"dahil", 100}, Case{"Haric", 118}, Case{"", 118}}) {
        auto run = makeContext();
        StockCard item = card("ELMA", 118);
        item.insert("KDV", 18.0);
        item.insert("KDVD", QString::fromLatin1(c.status));
        ASSERT_TRUE(save(*run, item, "E1").saved) << c.status;
        EXPECT_NEAR(stockValue("E1", "SFIYAT1"), c.expected, 1e-9) << c.status;
        // The price as typed is kept beside the derived one, so a later save can work from 118
        // again and not from 100.
        EXPECT_DOUBLE_EQ(stockValue("E1", "SFIYAT1TEMP"), 118);
    }
}

TEST(StockCardSave, aNewCardGetsItsDefaultsAndOneAddedAuditRow) {
    auto run = makeContext();
    const SaveResult result = save(*run, card("ELMA"), "E1");
    ASSERT_TRUE(result.saved);
    auto& db = zitra::testing::testDatabase();
    const auto row = findStockCardByCode(db, company(), "E1").value();
    EXPECT_DOUBLE_EQ(row.value("KRITIKSTOK").toDouble(), 10);
    EXPECT_EQ(row.value("RENK_KODU").toString(), "Aktif");
    EXPECT_EQ(row.value("DOVIZTURU").toString(), "TL");
    EXPECT_EQ(row.value("USER").toString(), "Yönetici");
    EXPECT_EQ(row.value("FDTARIH").toDate(), run->clock.today());
    EXPECT_DOUBLE_EQ(row.value("DONEM").toDouble(), 1);
    // The number handed back by the save is the one stored in the row, so a caller can go on with
    // it without reading the card again.
    EXPECT_DOUBLE_EQ(row.value("SIRA").toDouble(), result.sira);
    const auto audit = db.rows("SELECT DURUM, EKRAN, KULLANICI, ACIKLAMA FROM log");
    ASSERT_EQ(audit.size(), 1u);
    EXPECT_EQ(audit[0].value("DURUM").toString(), "EKLENDİ");
    EXPECT_EQ(audit[0].value("EKRAN").toString(), "STOK KARTI");
    EXPECT_EQ(audit[0].value("ACIKLAMA").toString(), "KODUE1 ADI ELMA İsimli Stok Eklendi");

    // The edit starts from the stored card. Saving it must update that row, which the count of one
    // card at the end confirms.
    Loaded loaded = load("E1");
    loaded.card.insert("ADI", "ELMA STARKING");
    ASSERT_TRUE(save(*run, loaded.card, "E1", loaded.lines).saved);
    const auto edited = db.rows("SELECT DURUM, ACIKLAMA FROM log ORDER BY DURUM");
    // Both audit rows are there, and sorting by DURUM puts the edit before the addition, so index
    // 0 is the newer row.
    ASSERT_EQ(edited.size(), 2u);
    EXPECT_EQ(edited[0].value("DURUM").toString(), "DÜZELTİLDİ");
    EXPECT_EQ(edited[0].value("ACIKLAMA").toString(),
              "KODUE1 ADI ELMA STARKING İsimli Stokta Düzenleme Yapıldı");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM stok").toInt(), 1);
}

TEST(StockCardSave, checksRefuseInTheirOrderWithTheirMessages) {
    struct Case {
        const char* name;
        const char* code;
        const char* unit;
        const char* unit2;
        const char* unit3;
        double price;
        double vat;
        const char* sskno;
        const char* message;
        QStringList cleared;
    };
    // Each row spoils one thing and leaves the rest acceptable, so the message tells which check
    // refused. When two units are equal, the columns to clear are those of the later unit: with
    // KOLI as second and third unit it is the third that goes, with its quantity.
    const Case cases[] = {
        {"", "E1", "KG", "", "", 1, 0, "", "Ekranda Kayıtedilecek Bilgi Yok", {}},
        {"ELMA", "", "KG", "", "", 1, 0, "", "Malzeme Kodu Boş Olamaz !", {}},
        {"ELMA", "E1", "", "", "", 1, 0, "", "Ana Birim Boş Olamaz !", {}},
        {"ELMA",
         "E1",
         "KG",
         "KOLI",
         "KOLI",
         1,
         0,
         "",
         "3. birim 2. birimle aynı olamaz",
         {"3BIRIM", "3BIRIMMIKTAR"}},
        {"ELMA",
         "E1",
         "KG",
         "",
         "KG",
         1,
         0,
         "",
         "3. birim ana birimle aynı olamaz",
         {"3BIRIM", "3BIRIMMIKTAR"}},
        {"ELMA",
         "E1",
         "KG",
         "KG",
         "",
         1,
         0,
         "",
         "2. birim ana birimle aynı olamaz",
         {"2BIRIM", "2BIRIMMIKTAR"}},
        {"ELMA", "E1", "KG", "", "", 0, 0, "", "Satış Fiyatı Girmediniz", {}},
        {"ELMA", "E1", "KG", "", "", 1, 5, "EVET", "Geçersiz KDV Biçimi", {}},
    };
    for (const Case& c : cases) {
        // A fresh context for each case keeps the recorded messages apart, so the exact comparison
        // below sees the message of this case alone.
        auto run = makeContext();
        run->context.sirketBilgileri().SSKNO = QString::fromLatin1(c.sskno);
        StockCard item = card(QString::fromUtf8(c.name), c.price);
        item.insert("BIRIM", QString::fromLatin1(c.unit));
        item.insert("2BIRIM", QString::fromLatin1(c.unit2));
        item.insert("3BIRIM", QString::fromLatin1(c.unit3));
        item.insert("KDV", c.vat);
        const SaveResult result = save(*run, item, QString::fromLatin1(c.code));
        EXPECT_FALSE(result.saved) << c.message;
        // Has to stop the test when there is no refusal, because the next line reads from it.
        ASSERT_TRUE(result.refused.has_value()) << c.message;
        EXPECT_EQ(result.refused->clearedColumns, c.cleared) << c.message;
        EXPECT_EQ(run->prompter.messageTexts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(zitra::testing::testDatabase().scalar("SELECT COUNT(*) FROM stok").toInt(), 0);
    }
}

TEST(StockCardSave, vatRateFiveIsSavedWhenTheRateIsNotCompulsory) {
    auto run = makeContext();
    // SSKNO acts here as the switch for a compulsory VAT rate. The same rate of 5 that is refused
    // under "EVET" in the cases above is accepted under "HAYIR".
    run->context.sirketBilgileri().SSKNO = "HAYIR";
    StockCard item = card("ELMA");
    item.insert("KDV", 5.0);
    EXPECT_TRUE(save(*run, item, "E1").saved);
    run->context.sirketBilgileri().SSKNO = "EVET";
    // An empty rate is told apart from a wrong one: it gets the message that no rate was entered,
    // not the one about an invalid format. The other code, E2, keeps the card already stored as E1
    // out of the matter.
    item.insert("KDV", QVariant());
    EXPECT_FALSE(save(*run, item, "E2").saved);
    EXPECT_EQ(run->prompter.messageTexts().last(), "KDV oranı girmediniz");
}

TEST(StockCardSave, anInvalidVatStatusIsRefused) {
    auto run = makeContext();
    StockCard item = card("ELMA");
    item.insert("KDVD", "Belki");
    EXPECT_FALSE(save(*run, item, "E1").saved);
    EXPECT_EQ(run->prompter.messageTexts(), QStringList{"KDV Durumu bölümünde geçersiz parametre !"});
}

TEST(StockCardSave, openingStockMovesTheTotalsByWhatChanged) {
    auto run = makeContext();
    StockCard item = card("ELMA");
    item.insert("2BIRIM", "KOLI");
    item.insert("2BIRIMMIKTAR", 12.0);
    ASSERT_TRUE(save(*run, item, "E1", {newOpeningLine(50, run->clock.today())}).saved);
    EXPECT_DOUBLE_EQ(stockValue("E1", "GIRMIK"), 50);
    EXPECT_DOUBLE_EQ(stockValue("E1", "MEVCUT"), 50);
    // The line has a quantity but no amount, so the average price is 0 / 50 = 0.
    EXPECT_DOUBLE_EQ(stockValue("E1", "ORTALISFIYATI"), 0);

    Loaded loaded = load("E1");
    ASSERT_EQ(loaded.lines.size(), 1);
    const OpeningLine& stored = loaded.lines[0];
    // The loaded line also carries columns that the test never set, such as the code of its card
    // and a unit factor of 1, because ADET is not the second unit.
    EXPECT_EQ(stored.value("MALKODUTEMP").toString(), "E1");
    EXPECT_DOUBLE_EQ(stored.value("MIKTARTEMP").toDouble(), 50);
    EXPECT_DOUBLE_EQ(stored.value("BIRIMMIKTARTEMP").toDouble(), 1);
    EXPECT_DOUBLE_EQ(stored.value("FATNO").toDouble(), 1);
    EXPECT_DOUBLE_EQ(stored.value("DOVIZKURU").toDouble(), 1);
    EXPECT_EQ(stored.value("BIRIMI").toString(), "ADET");
    EXPECT_EQ(stored.value("MALADI").toString(), "ELMA");

    ASSERT_TRUE(save(*run, loaded.card, "E1", loaded.lines).saved);
    EXPECT_DOUBLE_EQ(stockValue("E1", "GIRMIK"), 50) << "a save without a change moves nothing";

    // The first line goes from 50 to 60, which adds 10. The new line of 3 KOLI at 12 a box adds
    // 36, so the total in becomes 50 + 10 + 36 = 96. Adding the whole 60 again would give 146.
    loaded = load("E1");
    loaded.lines[0].insert("MIKTAR", 60.0);
    OpeningLine boxes = newOpeningLine(3, run->clock.today());
    boxes.insert("BIRIMI", "KOLI");
    loaded.lines.append(boxes);
    ASSERT_TRUE(save(*run, loaded.card, "E1", loaded.lines).saved);
    EXPECT_DOUBLE_EQ(stockValue("E1", "GIRMIK"), 96);
    EXPECT_DOUBLE_EQ(stockValue("E1", "MEVCUT"), 96);
    loaded = load("E1");
    ASSERT_EQ(loaded.lines.size(), 2);
    EXPECT_DOUBLE_EQ(loaded.lines[1].value("BIRIMMIKTARTEMP").toDouble(), 12);
    // The two lines need different numbers, since a line is removed by its card and its number.
    EXPECT_NE(loaded.lines[0].value("SIRA").toDouble(), loaded.lines[1].value("SIRA").toDouble());
}

TEST(StockCardSave, aDocumentSavedWhileTheCardIsOpenSurvivesTheSave) {
    auto run = makeContext();
    ASSERT_TRUE(save(*run, card("ELMA"), "E1", {newOpeningLine(50, run->clock.today())}).saved);
    Loaded open = load("E1");

    auto other = zitra::testing::openConnection("other-user");
    {
        // The movement line and the card totals are written in one transaction, as a document
        // would leave them: both are visible to the open card's save, or neither.
        zitra::db::Transaction transaction(*other);
        zitra::stock::test::insertLine(*other, "stkdet", 20, 7, "E1", 5, run->clock.today());
        other->exec(
            "UPDATE stok SET CIKMIK = CIKMIK + 5, CIKISLARINTUTARI = CIKISLARINTUTARI + 10 "
            "WHERE SIRKOD = ? AND KODU = ?",
            {company(), "E1"});
        transaction.commit();
    }
    // The open copy still holds a total out of 0. The save may not write that back: the 5 out and
    // their value of 10 stay, the total in moves from 50 to 60, and the balance is 60 - 5 = 55.
    open.card.insert("ADI", "ELMA AMASYA");
    open.lines[0].insert("MIKTAR", 60.0);
    ASSERT_TRUE(save(*run, open.card, "E1", open.lines).saved);
    EXPECT_DOUBLE_EQ(stockValue("E1", "CIKMIK"), 5);
    EXPECT_DOUBLE_EQ(stockValue("E1", "CIKISLARINTUTARI"), 10);
    EXPECT_DOUBLE_EQ(stockValue("E1", "GIRMIK"), 60);
    EXPECT_DOUBLE_EQ(stockValue("E1", "MEVCUT"), 55);
}

TEST(StockCardSave, aNewCardsOpeningLinesTakeFreeNumbersPastOnesAnotherUserHolds) {
    auto run = makeContext();
    ASSERT_TRUE(save(*run, card("ARMUT"), "A1", {newOpeningLine(5, run->clock.today())}).saved);
    // The highest line number in use so far. The numbers expected for the new card's lines are
    // counted from it.
    const double first = load("A1").lines[0].value("SIRA").toDouble();
    // Another user stores an opening line two numbers on while this save writes its first line: the second
    // line cannot take that number.
    auto other = zitra::testing::openConnection("other-user");
    auto& db = zitra::testing::testDatabase();
    bool taken = false;
    db.setStatementHook([&](const QString& sql, const QVariantList&) {
        // The flag is set before the other user writes, so the hook acts on the first opening line
        // and lets later inserts pass. The insert goes through the second connection, which has no
        // hook of its own.
        if (taken || !sql.startsWith("INSERT INTO stkdet"))
            return;
        taken = true;
        other->exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, MALKODU, MALADI, BIRIMI, MIKTAR, TIP, FISTAR) "
            "VALUES (?, 15, 1, ?, 'A1', 'ARMUT', 'ADET', 1, 'Malzeme', ?)",
            {company(), first + 2, run->clock.today()});
    });
    QList<OpeningLine> lines;
    for (const double quantity : {10.0, 20.0, 30.0}) {
        OpeningLine line = newOpeningLine(quantity, run->clock.today());
        line.insert("TUTAR", quantity * 1.5);
        lines.append(line);
    }
    // The result is kept and the hook taken off before anything is asserted. A failed ASSERT
    // leaves the test at once, and the shared database would then keep a hook that refers to local
    // variables that are gone.
    const bool saved = save(*run, card("ELMA"), "E1", lines).saved;
    db.setStatementHook({});
    ASSERT_TRUE(saved);
    ASSERT_TRUE(taken);
    const Loaded loaded = load("E1");
    ASSERT_EQ(loaded.lines.size(), 3);
    // The lines take first + 1, then skip first + 2, which the other user now holds, and go on
    // with first + 3 and first + 4. No line is lost on the way: 10 + 20 + 30 gives 60.
    EXPECT_DOUBLE_EQ(loaded.lines[0].value("SIRA").toDouble(), first + 1);
    EXPECT_DOUBLE_EQ(loaded.lines[1].value("SIRA").toDouble(), first + 3);
    EXPECT_DOUBLE_EQ(loaded.lines[2].value("SIRA").toDouble(), first + 4);
    EXPECT_DOUBLE_EQ(stockValue("E1", "GIRMIK"), 60);
    EXPECT_DOUBLE_EQ(stockValue("E1", "MEVCUT"), 60);
    // The amounts are 15, 30 and 45, together 90, so the average is 90 / 60 = 1.5 and the value of
    // the balance is 1.5 * 60 = 90.
    EXPECT_DOUBLE_EQ(stockValue("E1", "ORTALISFIYATI"), 1.5);
    EXPECT_DOUBLE_EQ(stockValue("E1", "STOKBAKIYESITUTARI"), 90);
    // The other user's insert added a line of 1 to A1 without moving its totals, so A1 still shows
    // the 5 it was saved with.
    EXPECT_DOUBLE_EQ(stockValue("A1", "GIRMIK"), 5) << "the other card's totals stay";
}

// The balance, the averages and the balance values follow from the totals the save leaves on the card, as a
// fresh read of the row gives them, whatever the card held before (out-movements, fractions, empty totals).
TEST(StockCardSave, theBalanceFollowsTheTotalsTheSaveLeaves) {
    struct Case {
        const char* name;
        const char* before;  // the card's totals before the save
        double quantity, amount;
    };
    // Worked for "fractions": in is 0.1 + 0.2 = 0.3, amount 0.7 + 0.35 = 1.05, so the average is
    // 3.5 and the balance 0.3 - 0.3 = 0. For "empty totals" NULL counts as 0: in is 3, the balance
    // 3 - 4 = -1, the average 9 / 3 = 3 and the value of the balance -3.
    const Case cases[] = {
        {"fractions", "GIRMIK = 0.1, GIRISLERINTUTARI = 0.7, CIKMIK = 0.3", 0.2, 0.35},
        {"more out than in", "GIRMIK = 2, GIRISLERINTUTARI = 3, CIKMIK = 7.00005", 1.25, 2.5},
        {"empty totals", "GIRMIK = NULL, GIRISLERINTUTARI = NULL, CIKMIK = 4", 3, 9},
        {"large", "GIRMIK = 123456789.1234, GIRISLERINTUTARI = 98765432.1, CIKMIK = 1.0001", 0.0003, 0.07},
    };
    for (const Case& c : cases) {
        auto run = makeContext();
        ASSERT_TRUE(save(*run, card("ELMA"), "E1").saved) << c.name;
        auto& db = zitra::testing::testDatabase();
        // Sets the starting totals behind the card's back, before the copy is loaded. The SET list
        // is put into the text because column names cannot be bound as parameters.
        db.exec(QStringLiteral("UPDATE stok SET %1 WHERE SIRKOD = ? AND KODU = 'E1'")
                    .arg(QString::fromLatin1(c.before)),
                {company()});
        Loaded loaded = load("E1");
        OpeningLine line = newOpeningLine(c.quantity, run->clock.today());
        line.insert("TUTAR", c.amount);
        ASSERT_TRUE(save(*run, loaded.card, "E1", {line}).saved) << c.name;
        const QVariantMap row = db.rows(
                                      "SELECT GIRMIK, CIKMIK, GIRISLERINTUTARI, MEVCUT, ORTALISFIYATI, "
                                      "STOKBAKIYESITUTARI FROM stok "
                                      "WHERE SIRKOD = ? AND KODU = 'E1'",
                                      {company()})
                                    .front();
        const double in = row.value("GIRMIK").toDouble();
        const double balance = balanceQuantity(in, row.value("CIKMIK").toDouble());
        // With nothing in there is no average, and the division is left out.
        const double average = in == 0 ? 0.0 : row.value("GIRISLERINTUTARI").toDouble() / in;
        // These compare exactly, not nearly. The stored figures have to come from the stored
        // totals by the same arithmetic as here; a sum taken from unrounded totals could differ in
        // the last digit.
        EXPECT_EQ(row.value("MEVCUT").toDouble(), balance) << c.name;
        EXPECT_EQ(row.value("ORTALISFIYATI").toDouble(), average) << c.name;
        EXPECT_EQ(row.value("STOKBAKIYESITUTARI").toDouble(), average * balance) << c.name;
    }
}

// The card's opening lines move its totals by the rule every document moves them by (moveStockCard): totals
// kept at four decimals, the balance with the carried-over quantity, the averages from the moved totals
// even once the card has no opening line left.
TEST(StockCardSave, openingLinesMoveTheCardByTheRuleDocumentsMoveItBy) {
    auto& db = zitra::testing::testDatabase();
    const auto sira = [] { return load("E1").card.value("SIRA").toDouble(); };
    const auto opening = [](double quantity, double amount, const QDate& day) {
        OpeningLine line = newOpeningLine(quantity, day);
        line.insert("TUTAR", amount);
        return line;
    };
    {
        SCOPED_TRACE("fractions");
        auto run = makeContext();
        const QDate day = run->clock.today();
        ASSERT_TRUE(save(*run, card("ELMA"), "E1", {opening(0.1, 0.1, day), opening(0.2, 0.2, day)}).saved);
        // As doubles, 0.1 + 0.2 is slightly more than 0.3. The exact comparison holds because the
        // total is rounded to four decimals when it is moved.
        EXPECT_EQ(stockValue("E1", "GIRMIK"), 0.3);
        EXPECT_EQ(stockValue("E1", "GIRISLERINTUTARI"), 0.3);
        EXPECT_EQ(stockValue("E1", "MEVCUT"), 0.3);
    }
    {
        SCOPED_TRACE("the last opening line removed after a purchase");
        auto run = makeContext();
        ASSERT_TRUE(save(*run, card("ELMA"), "E1", {opening(50, 100, run->clock.today())}).saved);
        {
            zitra::db::Transaction transaction(db);
            // Books 10 units for 30 beside the opening 50 for 100, so the card stands at 60 units
            // for 130.
            moveStockCard(db, company(), sira(), CardSide::Entry, {10, 30, 0});
            transaction.commit();
        }
        EXPECT_NEAR(stockValue("E1", "ORTALISFIYATI"), 130.0 / 60, 1e-12);
        // Taking the opening line off leaves 10 units for 30. The average must be worked out again
        // as 3, although no opening line is left to work from.
        ASSERT_TRUE(removeOpeningLine(db, company(), "E1", load("E1").lines.at(0).value("SIRA").toDouble()));
        EXPECT_DOUBLE_EQ(stockValue("E1", "GIRMIK"), 10);
        EXPECT_DOUBLE_EQ(stockValue("E1", "ORTALISFIYATI"), 3) << "the purchase's own price";
        EXPECT_DOUBLE_EQ(stockValue("E1", "STOKBAKIYESITUTARI"), 30);
    }
    {
        SCOPED_TRACE("a carried-over quantity");
        auto run = makeContext();
        ASSERT_TRUE(save(*run, card("ELMA"), "E1").saved);
        db.exec("UPDATE stok SET DEVREDEN = 5 WHERE SIRKOD = ? AND KODU = 'E1'", {company()});
        Loaded loaded = load("E1");
        ASSERT_TRUE(save(*run, loaded.card, "E1", {opening(10, 20, run->clock.today())}).saved);
        // The carried-over 5 count in the balance, 5 + 10 = 15, but not in the average, which
        // stays 20 / 10 = 2. The value of the balance is therefore 2 * 15 = 30.
        EXPECT_DOUBLE_EQ(stockValue("E1", "MEVCUT"), 15);
        EXPECT_DOUBLE_EQ(stockValue("E1", "STOKBAKIYESITUTARI"), 30);
    }
}

TEST(StockCardSave, balanceIsTakenInFourDecimals) {
    // The fifth decimal is rounded away, so tiny leftovers of earlier sums do not show up as
    // stock.
    EXPECT_DOUBLE_EQ(balanceQuantity(5.00003, 0), 5);
    EXPECT_DOUBLE_EQ(balanceQuantity(10.5, 0.25), 10.25);
}

TEST(StockCardSave, removingAnOpeningLineTakesOffWhatItStored) {
    auto run = makeContext();
    OpeningLine line = newOpeningLine(50, run->clock.today());
    line.insert("TUTAR", 100.0);
    ASSERT_TRUE(save(*run, card("ELMA"), "E1", {line}).saved);
    EXPECT_DOUBLE_EQ(stockValue("E1", "GIRISLERINTUTARI"), 100);
    EXPECT_DOUBLE_EQ(stockValue("E1", "ORTALISFIYATI"), 2);
    Loaded loaded = load("E1");
    auto& db = zitra::testing::testDatabase();
    // Nothing is found under number 0, so the call returns false and the totals checked after the
    // real removal start from 50, not from less.
    EXPECT_FALSE(removeOpeningLine(db, company(), "E1", 0)) << "a line never saved is not in the store";
    EXPECT_TRUE(removeOpeningLine(db, company(), "E1", loaded.lines[0].value("SIRA").toDouble()));
    // Removal takes back the quantity and the amount that the line had put on the card, and
    // deletes the line itself.
    EXPECT_DOUBLE_EQ(stockValue("E1", "GIRMIK"), 0);
    EXPECT_DOUBLE_EQ(stockValue("E1", "MEVCUT"), 0);
    EXPECT_DOUBLE_EQ(stockValue("E1", "GIRISLERINTUTARI"), 0);
    EXPECT_TRUE(readOpeningLines(db, company(), "E1").isEmpty());
}

TEST(StockCardSave, anOpeningLineIsReachedOnlyThroughItsOwnCard) {
    auto run = makeContext();
    ASSERT_TRUE(save(*run, card("ELMA"), "X", {newOpeningLine(50, run->clock.today())}).saved);
    ASSERT_TRUE(save(*run, card("ARMUT"), "Y").saved);
    auto& db = zitra::testing::testDatabase();
    const double xLine = load("X").lines.at(0).value("SIRA").toDouble();
    // The line number alone is not enough: the line exists, but under X, so asking for it through
    // Y returns false and changes neither card.
    EXPECT_FALSE(removeOpeningLine(db, company(), "Y", xLine));
    EXPECT_EQ(load("X").lines.size(), 1);
    EXPECT_DOUBLE_EQ(stockValue("X", "GIRMIK"), 50);
    EXPECT_DOUBLE_EQ(stockValue("Y", "GIRMIK"), 0);

    // Y's window holding a line of that number (as if it had been Y's) neither rewrites X's line nor moves
    // X's totals.
    Loaded y = load("Y");
    OpeningLine borrowed = load("X").lines.at(0);
    y.lines.append(borrowed);
    // The save goes through and passes over the foreign line. It is not stored as a new line of Y
    // either, since Y's total in stays 0.
    ASSERT_TRUE(save(*run, y.card, "Y", y.lines).saved);
    EXPECT_EQ(load("X").lines.at(0).value("MIKTAR").toDouble(), 50);
    EXPECT_DOUBLE_EQ(stockValue("X", "GIRMIK"), 50);
    EXPECT_DOUBLE_EQ(stockValue("Y", "GIRMIK"), 0);
}

TEST(StockCardSave, unitsOfACardWithMovementsCannotBeChanged) {
    struct Case {
        const char* column;
        QVariant value;
        bool withMovements;
        bool saved;
    };
    // Once there are movements, the main unit and the second unit with its quantity are fixed,
    // while the third unit may still change. The last two cases show that the same changes pass on
    // a card without movements.
    const Case cases[] = {
        {"BIRIM", "ADET", true, false},      {"2BIRIM", "SANDIK", true, false},
        {"2BIRIMMIKTAR", 24.0, true, false}, {"3BIRIM", "PALET", true, true},
        {"BIRIM", "ADET", false, true},      {"2BIRIMMIKTAR", 24.0, false, true},
    };
    for (const Case& c : cases) {
        auto run = makeContext();
        StockCard item = card("ELMA");
        // The units are set so that each value in the cases is a real change; a card that already
        // had ADET would prove nothing.
        item.insert("BIRIM", "KG");
        item.insert("2BIRIM", "KOLI");
        item.insert("2BIRIMMIKTAR", 12.0);
        ASSERT_TRUE(save(*run, item, "E1").saved);
        // The movement is put in irsstkdet, not among the opening lines, so the check has to look
        // beyond the lines the card itself shows.
        if (c.withMovements)
            zitra::stock::test::insertLine(zitra::testing::testDatabase(), "irsstkdet", 222, 3, "E1", 2,
                                           run->clock.today());
        Loaded loaded = load("E1");
        loaded.card.insert(c.column, c.value);
        const SaveResult result = save(*run, loaded.card, "E1", loaded.lines);
        EXPECT_EQ(result.saved, c.saved) << c.column;
        const QVariant stored = zitra::testing::testDatabase().scalar(
            QStringLiteral("SELECT `%1` FROM stok WHERE KODU = 'E1'").arg(c.column));
        // A saved card has no refusal to look into, so the checks below are for the refused cases
        // alone.
        if (c.saved)
            continue;
        EXPECT_EQ(result.refused->focusColumn, c.column);
        EXPECT_EQ(run->prompter.messageTexts().last(),
                  "Hareket Gören Stok Kartının Birimleri Değiştirilemez");
        EXPECT_NE(stored.toString(), c.value.toString()) << c.column;
    }
}

TEST(StockCardSave, aVatRateThatIsNotANumberIsAnInvalidVatFormat) {
    // Text in the rate is refused with the compulsory switch on or off. A rate read as 0 would
    // otherwise slip through as "no VAT" when the rate is optional.
    for (const char* sskno : {"", "EVET"}) {
        auto run = makeContext();
        run->context.sirketBilgileri().SSKNO = QString::fromLatin1(sskno);
        StockCard item = card("ELMA");
        item.insert("KDV", "18%");
        const SaveResult result = save(*run, item, "E1");
        EXPECT_FALSE(result.saved) << sskno;
        EXPECT_EQ(run->prompter.messageTexts(), QStringList{"Geçersiz KDV Biçimi"}) << sskno;
        EXPECT_EQ(zitra::testing::testDatabase().scalar("SELECT COUNT(*) FROM stok").toInt(), 0);
    }
}

TEST(StockCardDelete, isRefusedWhileTheCardHasMovementLines) {
    auto run = makeContext();
    ASSERT_TRUE(save(*run, card("ELMA"), "E1", {newOpeningLine(5, run->clock.today())}).saved);
    // Clears whatever the save may have recorded, because the next check compares the whole list
    // of messages.
    run->prompter.clearRecorded();
    EXPECT_FALSE(deleteStockCard(run->context, load("E1").card, "E1"));
    EXPECT_EQ(
        run->prompter.messageTexts(),
        QStringList{
            "Malzeme Kaydını Silmezsiniz Bağlı Hareketler Var  Silmek İçin Önce Hareketleri Silmelisiniz"});
    EXPECT_DOUBLE_EQ(stockValue("E1", "GIRMIK"), 5);
}

TEST(StockCardDelete, needsTheRightAndTheAnswerThenLeavesItsAuditRow) {
    auto run = makeContext();
    ASSERT_TRUE(save(*run, card("ELMA"), "E1").saved);
    const StockCard stored = load("E1").card;
    // The refusals come in order: first the right to delete, then an empty code, then the
    // question. No answer is prepared for the first two, as they end before anything is asked.
    run->context.sirketBilgileri().YETKI = "N";
    EXPECT_FALSE(deleteStockCard(run->context, stored, "E1"));
    EXPECT_EQ(run->prompter.messageTexts().last(), "Kayıt Silme Yetkiniz Yok");
    run->context.sirketBilgileri().YETKI = "S";
    EXPECT_FALSE(deleteStockCard(run->context, stored, ""));
    EXPECT_EQ(run->prompter.messageTexts().last(), "Ekranda Silinecek Bilgi Yok");
    run->prompter.expectQuestion("Kaydı Silmek İstiyormusunuz", zitra::session::Answer::No);
    // A No leaves the card and its counter as they were, so the same copy can be used for the
    // delete that follows.
    EXPECT_FALSE(deleteStockCard(run->context, stored, "E1"));
    run->prompter.expectQuestion("Kaydı Silmek İstiyormusunuz", zitra::session::Answer::Yes);
    EXPECT_TRUE(deleteStockCard(run->context, stored, "E1"));
    auto& db = zitra::testing::testDatabase();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM stok").toInt(), 0);
    const auto audit = db.rows("SELECT DURUM, EKRAN, ACIKLAMA FROM log WHERE DURUM = 'STOK SİLİNDİ'");
    ASSERT_EQ(audit.size(), 1u);
    EXPECT_EQ(audit[0].value("EKRAN").toString(), "STOK KARTI");
    EXPECT_EQ(audit[0].value("ACIKLAMA").toString(), "KODUE1 ADI ELMA İsimli Stok Silindi");
}

}  // namespace

namespace {

// Reads the whole row, so a comparison also catches a change in a column that the test does not
// name.
zitra::testing::StoredRow storedCard(const QString& code) {
    return zitra::testing::storedRow(zitra::testing::testDatabase(), "stok",
                                     {{"SIRKOD", company()}, {"KODU", code}});
}

}  // namespace

TEST(StockCardSave, aSecondWindowsSaveAndDeleteOfACardSavedMeanwhileAreRefusedAndWriteNothing) {
    auto run = makeContext();
    ASSERT_TRUE(save(*run, card("ELMA"), "E1").saved);
    // Two windows open the same card with the same counter. The first save makes the second copy
    // stale.
    Loaded first = load("E1");
    Loaded second = load("E1");
    first.card.insert("ADI", "YEŞİL ELMA");
    ASSERT_TRUE(save(*run, first.card, "E1", first.lines).saved);
    const zitra::testing::StoredRow saved = storedCard("E1");
    auto& db = zitra::testing::testDatabase();
    const int audits = db.scalar("SELECT COUNT(*) FROM log").toInt();

    second.card.insert("ADI", "KIRMIZI ELMA");
    second.lines.append(newOpeningLine(5, run->clock.today()));
    // A stale copy raises an exception instead of returning a refusal, and the opening line added
    // in that window must not be stored either.
    EXPECT_THROW(save(*run, second.card, "E1", second.lines), zitra::db::StaleWindow);
    zitra::testing::expectSameRow(saved, storedCard("E1"));
    EXPECT_TRUE(readOpeningLines(db, company(), "E1").isEmpty());
    EXPECT_EQ(second.card.value("ADI").toString(), "KIRMIZI ELMA");

    // The answer is Yes, so what stops this delete is the stale copy and not the user.
    run->prompter.expectQuestion("Kaydı Silmek", zitra::session::Answer::Yes);
    EXPECT_THROW(deleteStockCard(run->context, second.card, "E1"), zitra::db::StaleWindow);
    zitra::testing::expectSameRow(saved, storedCard("E1"));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM log").toInt(), audits) << "no audit row of a refused write";

    // The window that loaded the card as it is now saves and deletes it.
    Loaded again = load("E1");
    ASSERT_TRUE(save(*run, again.card, "E1", again.lines).saved);
    run->prompter.expectQuestion("Kaydı Silmek", zitra::session::Answer::Yes);
    // Loads the card once more, because the copy in again dates from before the save just made.
    EXPECT_TRUE(deleteStockCard(run->context, load("E1").card, "E1"));
}

TEST(StockCardSave, totalsMovedByADocumentWhileTheCardIsOpenDoNotBlockItsSave) {
    auto run = makeContext();
    ASSERT_TRUE(save(*run, card("ELMA"), "E1").saved);
    Loaded open = load("E1");
    auto& db = zitra::testing::testDatabase();
    // Moves the totals by 5 units and an amount of 50, as a document does, while the open copy
    // still holds zeros.
    applyEntryDelta(db, company(), open.card.value("SIRA").toDouble(), {5, 50, 0});
    EXPECT_EQ(load("E1").card.value("SURUM"), open.card.value("SURUM"))
        << "only the card's own save moves the counter";
    open.card.insert("ADI", "YEŞİL ELMA");
    ASSERT_TRUE(save(*run, open.card, "E1", open.lines).saved);
    EXPECT_EQ(load("E1").card.value("ADI").toString(), "YEŞİL ELMA");
    EXPECT_DOUBLE_EQ(stockValue("E1", "GIRMIK"), 5) << "the card writes no total back";
    EXPECT_DOUBLE_EQ(stockValue("E1", "GIRISLERINTUTARI"), 50);
}

// The list windows that write card columns a card window also shows (prices, group, status) raise the card's
// counter, so a card window opened before them cannot write its older values back over theirs. A write that
// leaves the card as it was raises nothing and still counts as no change.
TEST(StockCardSave, aCardWindowOpenedBeforeAListWindowWroteTheCardIsRefused) {
    auto run = makeContext();
    auto& db = zitra::testing::testDatabase();
    const QDate today(2026, 12, 18);
    // Each case names a writer, the call that runs it and the column and value it leaves. The two
    // row writers give a false result when the write went through, which the stored value checked
    // below confirms.
    const struct {
        const char* writer;
        std::function<void(double sira)> write;
        const char* column;
        double written;
    } cases[] = {
        {"quick stock row",
         [&](double sira) {
             ASSERT_FALSE(writeQuickStockRow(db, company(), sira, {{"SFIYAT1", 14.0}}, "U", today));
         },
         "SFIYAT1", 14},
        {"bulk price row",
         [&](double sira) {
             ASSERT_FALSE(writeBulkPriceRow(db, company(), sira, {{"ALISFIYAT", 7.0}}, "U", today));
         },
         "ALISFIYAT", 7},
        {"group assignment", [&](double) { EXPECT_EQ(assignMainGroup(db, company(), 3, {"E1"}), 1); },
         "GRUPKODU", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writer);
        // One context serves all the cases, so the tables are emptied here before E1 is saved as a
        // new card again.
        zitra::testing::clearTables({"stok", "log"});
        ASSERT_TRUE(save(*run, card("ELMA"), "E1").saved);
        Loaded open = load("E1");
        // Runs after the card was loaded, so the open copy has the counter from before this write.
        c.write(open.card.value("SIRA").toDouble());
        open.card.insert("ADI", "YEŞİL ELMA");
        EXPECT_THROW(save(*run, open.card, "E1", open.lines), zitra::db::StaleWindow);
        EXPECT_DOUBLE_EQ(stockValue("E1", c.column), c.written);
        EXPECT_EQ(load("E1").card.value("ADI").toString(), "ELMA");
    }

    // Marking an active card active again, or giving a card the group it has, changes nothing.
    const double sira = load("E1").card.value("SIRA").toDouble();
    // Plain SQL leaves the counter alone, so the value read next is the starting point for the two
    // writers.
    db.exec("UPDATE stok SET RENK_KODU = 'Pasif', GRUPKODU = 3 WHERE KODU = 'E1'");
    const int counter = load("E1").card.value("SURUM").toInt();
    EXPECT_EQ(markCardsActive(db, company(), {sira}), 1);
    EXPECT_EQ(load("E1").card.value("SURUM").toInt(), counter + 1);
    // The return value counts the cards really changed: 1 for the passive card, then 0 once it is
    // active. The counter follows, so it stands one higher at the end and not three.
    EXPECT_EQ(markCardsActive(db, company(), {sira}), 0);
    EXPECT_EQ(assignMainGroup(db, company(), 3, {"E1"}), 0);
    EXPECT_EQ(load("E1").card.value("SURUM").toInt(), counter + 1);
}

namespace {

// Opening lines in the main unit and in the second one, with values in both currencies and fractions.
QList<OpeningLine> mixedOpeningLines(const QDate& today) {
    QList<OpeningLine> lines;
    // The quantities give 40 + 0.35 in the main unit, and the 3 boxes below add 3 * 12 = 36, which
    // is the 76.35 the tests expect.
    for (const double quantity : {40.0, 0.35}) {
        OpeningLine line = newOpeningLine(quantity, today);
        line.insert("TUTAR", quantity * 12.7);
        line.insert("DOVIZFIYATI", 1.3);
        lines.append(line);
    }
    OpeningLine boxes = newOpeningLine(3, today);
    boxes.insert("BIRIMI", "KOLI");
    boxes.insert("TUTAR", 99.9);
    lines.append(boxes);
    return lines;
}

// A card whose second unit, the box, holds 12 of its main unit.
StockCard cardWithBoxes() {
    StockCard item = card("ELMA", 24.5);
    item.insert("2BIRIM", "KOLI");
    item.insert("2BIRIMMIKTAR", 12.0);
    item.insert("ALISFIYAT", 12.7);
    return item;
}

}  // namespace

// A new card is stored with its opening lines in one go: its row and lines hold, column for column, what the
// same card holds when it is saved first and given the same lines by its next save.
TEST(StockCardSave, aNewCardSavedWithItsOpeningLinesHoldsWhatThoseLinesGiveAStoredCard) {
    auto run = makeContext();
    const StockCard item = cardWithBoxes();
    // E1 gets its lines with the first save, E2 with a second one, so the two ways of storing them
    // can be compared.
    ASSERT_TRUE(save(*run, item, "E1", mixedOpeningLines(run->clock.today())).saved);
    ASSERT_TRUE(save(*run, item, "E2").saved);
    Loaded stored = load("E2");
    ASSERT_TRUE(save(*run, stored.card, "E2", mixedOpeningLines(run->clock.today())).saved);
    EXPECT_NEAR(stockValue("E1", "GIRMIK"), 76.35, 1e-9);
    // Makes sure the foreign currency average is really filled; otherwise the comparison below
    // might only set zero against zero.
    EXPECT_GT(stockValue("E1", "ORTALISFIYATIDVZ"), 0);

    const zitra::testing::StoredRow withLines = storedCard("E1");
    const zitra::testing::StoredRow linesAfter = storedCard("E2");
    ASSERT_EQ(withLines.keys(), linesAfter.keys());
    for (const QString& column : withLines.keys()) {
        // SIRA and KODU tell the two cards apart, and SURUM depends on the number of saves, which
        // is one for E1 and two for E2.
        if (column != "SIRA" && column != "KODU" && column != "KODU_ANAHTAR" && column != "SURUM") {
            EXPECT_EQ(withLines.value(column), linesAfter.value(column)) << column.toStdString();
        }
    }
    const QList<OpeningLine> first = load("E1").lines;
    const QList<OpeningLine> second = load("E2").lines;
    ASSERT_EQ(first.size(), 3);
    ASSERT_EQ(second.size(), 3);
    for (int i = 0; i < first.size(); ++i) {
        for (const QString& column : first[i].keys()) {
            if (column != "SIRA" && column != "MALKODU" && column != "MALKODUTEMP") {
                EXPECT_EQ(first[i].value(column), second[i].value(column))
                    << i << " " << column.toStdString();
            }
        }
    }
}

// Whichever statement of a new card's save fails, nothing of it is stored: no card, no opening line, no audit
// row; the same save then goes through whole.
TEST(StockCardSave, aNewCardsSaveThatFailsAtAnyStatementStoresNothing) {
    auto run = makeContext();
    auto& db = zitra::testing::testDatabase();
    // Round n makes the nth statement fail. The loop ends with the first round in which the save
    // gets through, when n has passed its last statement; the limit of 50 stops a save that fails
    // for another reason.
    for (int n = 1;; ++n) {
        ASSERT_LT(n, 50) << "the save never got through";
        db.failStatementAt(n);
        bool failed = false;
        try {
            // A save may report failure by its result or by an exception, and both count as
            // failed.
            failed = !save(*run, cardWithBoxes(), "E1", mixedOpeningLines(run->clock.today())).saved;
        } catch (const zitra::db::DbError&) {
            failed = true;
        }
        // Turned off before the counts below, which run on the same connection and must not be hit
        // by the failure themselves.
        db.failStatementAt(0);
        if (!failed)
            break;
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM stok").toInt(), 0) << n;
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM stkdet").toInt(), 0) << n;
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM log").toInt(), 0) << n;
    }
    EXPECT_EQ(load("E1").lines.size(), 3);
    EXPECT_NEAR(stockValue("E1", "MEVCUT"), 76.35, 1e-9);
    // A single audit row, from the save that got through: the failed rounds have left none behind.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM log").toInt(), 1);
}

// A document that moves the card's totals after the window read the card, up to the moment its save locks the
// row, is counted in: the opening lines move the totals as the lock finds them, and the balance follows them.
TEST(StockCardSave, totalsMovedJustBeforeTheSaveLocksTheCardStayCountedIn) {
    auto run = makeContext();
    ASSERT_TRUE(save(*run, card("ELMA"), "E1", {newOpeningLine(50, run->clock.today())}).saved);
    Loaded open = load("E1");
    auto other = zitra::testing::openConnection("other-user");
    auto& db = zitra::testing::testDatabase();
    bool moved = false;
    db.setStatementHook([&](const QString& sql, const QVariantList&) {
        // The other user has to write before the row is locked. Afterwards the second connection
        // would wait for a lock that this very thread holds, and the test would hang.
        if (moved || !sql.contains("FOR UPDATE"))
            return;
        moved = true;
        other->exec(
            "UPDATE stok SET GIRMIK = GIRMIK + 7, CIKMIK = CIKMIK + 3 WHERE SIRKOD = ? AND KODU = 'E1'",
            {company()});
    });
    open.lines.append(newOpeningLine(10, run->clock.today()));
    const bool saved = save(*run, open.card, "E1", open.lines).saved;
    db.setStatementHook({});
    ASSERT_TRUE(saved);
    ASSERT_TRUE(moved);
    // The total in is 50 from the first save, 7 from the other user and 10 from the new line, so
    // 67. With 3 out the balance is 64; totals taken from the open copy would have given 60.
    EXPECT_DOUBLE_EQ(stockValue("E1", "GIRMIK"), 67);
    EXPECT_DOUBLE_EQ(stockValue("E1", "CIKMIK"), 3);
    EXPECT_DOUBLE_EQ(stockValue("E1", "MEVCUT"), 64);
}
