#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "db/transaction.h"
#include "stock/card_totals_rebuild.h"
#include "stock_test_support.h"

namespace zitra::stock::test {
namespace {

// Every column of a card that the rebuild writes.
constexpr const char* kRebuiltColumns[] = {"GIRMIK",
                                           "CIKMIK",
                                           "GIRISLERINTUTARI",
                                           "CIKISLARINTUTARI",
                                           "GIRISLERINTUTARIDVZ",
                                           "CIKISLARINTUTARIDVZ",
                                           "ORTALISFIYATI",
                                           "ORTALISFIYATIDVZ",
                                           "ORTSATISFIYATI",
                                           "ORTSATISFIYATIDVZ",
                                           "MEVCUT",
                                           "STOKBAKIYESITUTARIDVZ",
                                           "STOKBAKIYESITUTARI"};

class CardTotalsRebuildTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run = makeContext();
        scope = {company(), 1, 1};
    }
    db::Database& db() { return zitra::testing::testDatabase(); }
    // A card with stale totals, as a rebuild finds them.
    void card(const QString& code, double devreden = 0, double buyAverage = 7, double stockValue = 777) {
        db().exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, DEVREDEN, GIRMIK, CIKMIK, "
            "MEVCUT, GIRISLERINTUTARI, CIKISLARINTUTARI, ORTALISFIYATI, ORTSATISFIYATI, STOKBAKIYESITUTARI, "
            "DONEM, DONEMKODU) VALUES (?, ?, ?, 'ADET', 'KOLI', 12, ?, 99, 99, 99, 99, 99, ?, 9, ?, 1, 1)",
            {company(), code, "ÜRÜN " + code, devreden, buyAverage, stockValue});
    }
    struct Line {
        const char* table = "stkdet";
        double type = 10;
        QString code;
        double quantity = 0;
        double multiplier = 1;
        double net = 0;
        double currency = 0;
        double invoiceNo = 0;
        double period = 1;
        QString name = QStringLiteral("ÜRÜN");
        QString kind = QStringLiteral("Malzeme");
    };
    void line(const Line& l) {
        db().exec(QStringLiteral("INSERT INTO %1 (SIRKOD, FISTUR, FISNO, SIRA, MALKODU, MALADI, MIKTAR, "
                                 "BIRIMMIKTARTEMP, KDVSIZISKDUSTUTAR, DOVIZTUTAR, FATNO, TIP, DONEM, "
                                 "DONEMKODU) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)")
                      .arg(QLatin1String(l.table)),
                  {company(), l.type, ++number, number, l.code, l.name, l.quantity, l.multiplier, l.net,
                   l.currency, l.invoiceNo, l.kind, l.period});
    }
    double value(const QString& code, const char* column) {
        return stockValue(code, QString::fromLatin1(column));
    }
    // Cards C0 .. C<count - 1>, each with an entry and an exit, rebuilt once in batches of two; returns the
    // statement that reads every column the rebuild writes, in code order.
    QString rebuiltCards(int count) {
        for (int i = 0; i < count; ++i) {
            const QString code = QStringLiteral("C%1").arg(i);
            card(code, i);
            line({.type = 224, .code = code, .quantity = double(10 + i), .net = 100.0 + i, .currency = 7.5});
            line({.type = 225, .code = code, .quantity = 3, .net = 45, .currency = 1.25});
        }
        rebuildCardTotals(db(), scope, {}, 2);
        return QStringLiteral(
            "SELECT KODU, GIRMIK, CIKMIK, GIRISLERINTUTARI, CIKISLARINTUTARI, GIRISLERINTUTARIDVZ, "
            "CIKISLARINTUTARIDVZ, ORTALISFIYATI, ORTALISFIYATIDVZ, ORTSATISFIYATI, ORTSATISFIYATIDVZ, "
            "MEVCUT, "
            "STOKBAKIYESITUTARIDVZ, STOKBAKIYESITUTARI FROM stok ORDER BY KODU");
    }

    std::unique_ptr<zitra::testing::TestContext> run;
    RebuildScope scope;
    int number = 0;
};

TEST_F(CardTotalsRebuildTest, quantitiesCountInMainUnitsAndTheAveragesFollowTheSums) {
    card("K1");
    line({.type = 10, .code = "K1", .quantity = 10, .multiplier = 12, .net = 1200});
    line({.type = 20, .code = "K1", .quantity = 5, .multiplier = 0, .net = 75});
    const RebuildResult result = rebuildCardTotals(db(), scope);
    EXPECT_EQ(result.cards, 1);
    EXPECT_EQ(value("K1", "GIRMIK"), 120);
    EXPECT_EQ(value("K1", "CIKMIK"), 5);
    EXPECT_EQ(value("K1", "ORTALISFIYATI"), 10);
    EXPECT_EQ(value("K1", "ORTSATISFIYATI"), 15);
    EXPECT_EQ(value("K1", "MEVCUT"), 115);
    EXPECT_EQ(value("K1", "GIRISLERINTUTARI"), 1200);
    EXPECT_EQ(value("K1", "CIKISLARINTUTARI"), 75);
    EXPECT_EQ(value("K1", "STOKBAKIYESITUTARI"), 1150);
}

TEST_F(CardTotalsRebuildTest, eachTypeCountsOnItsSideAndOthersNotAtAll) {
    struct Case {
        const char* table;
        double type;
        double invoiceNo;
        double in;
        double out;
    };
    const Case cases[] = {
        {"stkdet", 10, 0, 4, 0},     {"stkdet", 21, 0, 4, 0},     {"stkdet", 200, 0, 4, 0},
        {"stkdet", 219, 0, 4, 0},    {"stkdet", 224, 0, 4, 0},    {"stkdet", 229, 0, 4, 0},
        {"stkdet", 232, 0, 4, 0},    {"stkdet", 11, 0, 0, 4},     {"stkdet", 20, 0, 0, 4},
        {"stkdet", 100, 0, 0, 4},    {"stkdet", 225, 0, 0, 4},    {"stkdet", 226, 0, 0, 4},
        {"stkdet", 227, 0, 0, 4},    {"stkdet", 228, 0, 0, 4},    {"stkdet", 15, 0, 0, 0},
        {"stkdet", 233, 0, 0, 0},    {"stkdet", 110, 0, 0, 0},    {"irsstkdet", 220, 0, 4, 0},
        {"irsstkdet", 223, 0, 4, 0}, {"irsstkdet", 221, 0, 0, 4}, {"irsstkdet", 222, 0, 0, 4},
        {"irsstkdet", 222, 9, 0, 0}, {"irsstkdet", 230, 0, 0, 0},
    };
    for (const Case& c : cases) {
        zitra::testing::clearTables({"stok", "stkdet", "irsstkdet"});
        card("K1");
        line({.table = c.table,
              .type = c.type,
              .code = "K1",
              .quantity = 4,
              .net = 40,
              .invoiceNo = c.invoiceNo});
        rebuildCardTotals(db(), scope);
        const QString what = QStringLiteral("%1 %2 %3").arg(c.table).arg(c.type).arg(c.invoiceNo);
        EXPECT_EQ(value("K1", "GIRMIK"), c.in) << qPrintable(what);
        EXPECT_EQ(value("K1", "CIKMIK"), c.out) << qPrintable(what);
        EXPECT_EQ(value("K1", "GIRISLERINTUTARI"), c.in * 10) << qPrintable(what);
        EXPECT_EQ(value("K1", "CIKISLARINTUTARI"), c.out * 10) << qPrintable(what);
        EXPECT_EQ(value("K1", "MEVCUT"), c.in - c.out) << qPrintable(what);
        if (c.invoiceNo != 0)
            continue;  // an invoiced note's side is the invoice line's to count
        EXPECT_EQ(cardSideOf(QLatin1String(c.table) == QLatin1String("stkdet") ? LineTable::Documents
                                                                               : LineTable::Notes,
                             c.type),
                  c.in > 0    ? CardSide::Entry
                  : c.out > 0 ? CardSide::Exit
                              : CardSide::None)
            << qPrintable(what);
    }
}

TEST_F(CardTotalsRebuildTest, aCardWithoutEntriesOrWithoutLinesKeepsWhatTheLinesDoNotDecide) {
    card("ONLYOUT", 0, 8, 500);
    card("IDLE", 0, 6, 600);
    line({.type = 20, .code = "ONLYOUT", .quantity = 3, .net = 30});
    rebuildCardTotals(db(), scope);
    EXPECT_EQ(value("ONLYOUT", "ORTALISFIYATI"), 8);
    EXPECT_EQ(value("ONLYOUT", "MEVCUT"), -3);
    EXPECT_EQ(value("ONLYOUT", "STOKBAKIYESITUTARI"), -24);
    EXPECT_EQ(value("ONLYOUT", "ORTSATISFIYATI"), 10);
    for (const char* column : {"GIRMIK", "CIKMIK", "MEVCUT", "GIRISLERINTUTARI", "CIKISLARINTUTARI"})
        EXPECT_EQ(value("IDLE", column), 0) << column;
    EXPECT_EQ(value("IDLE", "ORTALISFIYATI"), 6);
    EXPECT_EQ(value("IDLE", "ORTSATISFIYATI"), 9);
    EXPECT_EQ(value("IDLE", "STOKBAKIYESITUTARI"), 600);
}

TEST_F(CardTotalsRebuildTest, serviceLinesOtherPeriodsAndBlankLinesAreLeftOutAndBlanksRemoved) {
    card("K1", 5);
    line({.type = 10, .code = "K1", .quantity = 2, .net = 20});
    line({.type = 10, .code = "K1", .quantity = 50, .net = 500, .kind = "Hizmet"});
    line({.type = 10, .code = "K1", .quantity = 70, .net = 700, .period = 2});
    line({.type = 10, .code = "", .quantity = 1, .net = 1, .name = ""});
    line({.table = "irsstkdet", .type = 222, .code = "", .quantity = 1, .net = 1, .name = ""});
    line({.type = 10, .code = "", .quantity = 1, .net = 1, .period = 2, .name = ""});
    line({.type = 10, .code = "NOCARD", .quantity = 9, .net = 90});
    const RebuildResult result = rebuildCardTotals(db(), scope);
    EXPECT_EQ(result.blankLines, 2);
    EXPECT_EQ(value("K1", "GIRMIK"), 2);
    EXPECT_EQ(value("K1", "MEVCUT"), 7);  // the carried-over 5 stays in the balance, as the saves keep it
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM stkdet").toInt(), 5);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM irsstkdet").toInt(), 0);
}

TEST_F(CardTotalsRebuildTest, cardsGoInBatchesInCodeOrderWithProgress) {
    for (int i = 0; i < 7; ++i) {
        const QString code = QStringLiteral("C%1").arg(i);
        card(code);
        line({.type = 224, .code = code, .quantity = double(i + 1), .net = double(10 * (i + 1))});
    }
    std::vector<std::pair<int, int>> steps;
    const RebuildResult result = rebuildCardTotals(
        db(), scope, [&](int done, int count) { steps.emplace_back(done, count); }, 3);
    EXPECT_EQ(result.cards, 7);
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{3, 7}, {6, 7}, {7, 7}}));
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(value(QStringLiteral("C%1").arg(i), "GIRMIK"), i + 1);
        EXPECT_EQ(value(QStringLiteral("C%1").arg(i), "ORTALISFIYATI"), 10);
    }
}

// Six cards in batches of two, rebuilt once: a second run finds them right and writes none of them, and a
// card with any one of the rebuilt columns gone wrong (or cleared) is written again, by its batch's one
// write, back to what the first run left.
TEST_F(CardTotalsRebuildTest, cardsAlreadyRightAreNotWrittenAndOneWrongColumnIsMended) {
    const QString cards = rebuiltCards(6);
    const auto right = db().rows(cards);
    int writes = 0;
    db().setStatementHook([&](const QString& sql, const QVariantList&) {
        if (sql.startsWith(QLatin1String("UPDATE stok")))
            ++writes;
    });
    struct HookOff {
        db::Database& db;
        ~HookOff() { db.setStatementHook({}); }
    } off{db()};
    EXPECT_EQ(rebuildCardTotals(db(), scope, {}, 2).cards, 6);
    EXPECT_EQ(writes, 0) << "no card needed a write";
    EXPECT_EQ(db().rows(cards), right);
    for (const char* column : kRebuiltColumns) {
        for (const QVariant& wrong : {QVariant(123.25), QVariant()}) {
            SCOPED_TRACE(std::string(column) + (wrong.isNull() ? " cleared" : " wrong"));
            db().exec(QStringLiteral("UPDATE stok SET %1 = ? WHERE SIRKOD = ? AND KODU = 'C3'")
                          .arg(QLatin1String(column)),
                      {wrong, company()});
            writes = 0;
            EXPECT_EQ(rebuildCardTotals(db(), scope, {}, 2).cards, 6);
            EXPECT_EQ(writes, 1) << "C3's batch alone writes";
            EXPECT_EQ(db().rows(cards), right);
        }
    }
    // A save of C3 committed after the lines were summed, while the first batch holds its cards: C3's batch,
    // its other card right, sums C3 again with the saved line.
    rebuildBatchHold() = [&](const QString& first, const QString&) {
        if (first != QLatin1String("C0"))
            return;
        auto other = zitra::testing::openConnection(QStringLiteral("rebuild_right_cards_save"));
        other->exec("START TRANSACTION");
        other->exec(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, MALKODU, MALADI, MIKTAR, BIRIMMIKTARTEMP, "
            "KDVSIZISKDUSTUTAR, TIP, DONEM, DONEMKODU) VALUES (?, 224, 900, 1, 'C3', 'X', 4, 1, 40, "
            "'Malzeme', 1, 1)",
            {company()});
        other->exec(
            "UPDATE stok SET GIRMIK = GIRMIK + 4, GIRISLERINTUTARI = GIRISLERINTUTARI + 40, MEVCUT = MEVCUT "
            "+ 4 "
            "WHERE SIRKOD = ? AND KODU = 'C3'",
            {company()});
        other->exec("COMMIT");
    };
    rebuildCardTotals(db(), scope, {}, 2);
    rebuildBatchHold() = {};
    EXPECT_EQ(value("C3", "GIRMIK"), 17);
    EXPECT_EQ(value("C3", "GIRISLERINTUTARI"), 143);
    EXPECT_EQ(value("C3", "MEVCUT"), 17);
    EXPECT_DOUBLE_EQ(value("C3", "ORTALISFIYATI"), 143.0 / 17);
    auto after = db().rows(cards);
    after.erase(after.begin() + 3);
    auto others = right;
    others.erase(others.begin() + 3);
    EXPECT_EQ(after, others);
}

// Four right cards in batches of two: any one rebuilt column of C3 gone wrong (or cleared) after the run
// summed the lines, while the first batch is held, is written back by C3's batch to what the first run left.
TEST_F(CardTotalsRebuildTest, aColumnGoneWrongAfterTheLinesWereSummedIsMendedToo) {
    const QString cards = rebuiltCards(4);
    const auto right = db().rows(cards);
    auto other = zitra::testing::openConnection(QStringLiteral("rebuild_late_wrong_column"));
    for (const char* column : kRebuiltColumns) {
        for (const QVariant& wrong : {QVariant(123.25), QVariant()}) {
            SCOPED_TRACE(std::string(column) + (wrong.isNull() ? " cleared" : " wrong"));
            rebuildBatchHold() = [&](const QString& first, const QString&) {
                if (first == QLatin1String("C0"))
                    other->exec(QStringLiteral("UPDATE stok SET %1 = ? WHERE SIRKOD = ? AND KODU = 'C3'")
                                    .arg(QLatin1String(column)),
                                {wrong, company()});
            };
            EXPECT_EQ(rebuildCardTotals(db(), scope, {}, 2).cards, 4);
            rebuildBatchHold() = {};
            EXPECT_EQ(db().rows(cards), right);
        }
    }
}

// Nine cards in batches of three, rebuilt once; then C1 holds a wrong total and a save moved C4 after the run
// summed the lines (its line and its card, as the saves write them), the last batch all right. Inside each
// batch another connection tries to lock every card of the batch without waiting: only C1 and C4, the cards
// the batches write, are held; a save of any other card goes on meanwhile. Both end right.
TEST_F(CardTotalsRebuildTest, aBatchLocksOnlyTheCardsItWrites) {
    for (int i = 0; i < 9; ++i) {
        const QString code = QStringLiteral("C%1").arg(i);
        card(code);
        line({.type = 224, .code = code, .quantity = double(10 + i), .net = 100.0 + i});
    }
    rebuildCardTotals(db(), scope, {}, 3);
    const QString cards = QStringLiteral(
        "SELECT KODU, GIRMIK, CIKMIK, GIRISLERINTUTARI, CIKISLARINTUTARI, ORTALISFIYATI, MEVCUT, "
        "STOKBAKIYESITUTARI FROM stok ORDER BY KODU");
    const auto right = db().rows(cards);
    db().exec("UPDATE stok SET GIRMIK = 1 WHERE SIRKOD = ? AND KODU = 'C1'", {company()});
    auto other = zitra::testing::openConnection(QStringLiteral("rebuild_lock_probe"));
    QStringList held;
    int probed = 0;
    bool saved = false;
    rebuildBatchHold() = [&](const QString& first, const QString& last) {
        if (!saved) {
            saved = true;
            other->exec("START TRANSACTION");
            other->exec(
                "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, MALKODU, MALADI, MIKTAR, BIRIMMIKTARTEMP, "
                "KDVSIZISKDUSTUTAR, TIP, DONEM, DONEMKODU) VALUES (?, 224, 900, 1, 'C4', 'X', 2, 1, 20, "
                "'Malzeme', 1, 1)",
                {company()});
            other->exec(
                "UPDATE stok SET GIRMIK = GIRMIK + 2, GIRISLERINTUTARI = GIRISLERINTUTARI + 20, "
                "MEVCUT = MEVCUT + 2 WHERE SIRKOD = ? AND KODU = 'C4'",
                {company()});
            other->exec("COMMIT");
        }
        const auto codes =
            db().rows("SELECT KODU FROM stok WHERE SIRKOD = ? AND KODU BETWEEN ? AND ? ORDER BY KODU",
                      {company(), first, last});
        for (const auto& row : codes) {
            const QString code = row.value("KODU").toString();
            ++probed;
            try {
                db::Transaction probe(*other);
                other->exec("SELECT KODU FROM stok WHERE SIRKOD = ? AND KODU = ? FOR UPDATE NOWAIT",
                            {company(), code});
            } catch (const db::DbError& error) {
                EXPECT_TRUE(error.isLockWaitTimeout()) << error.message().toStdString();
                held << code;
            }
        }
    };
    int batches = 0;
    const auto countBatches = [&](int, int) { ++batches; };
    const RebuildResult result = rebuildCardTotals(db(), scope, countBatches, 3);
    rebuildBatchHold() = {};
    EXPECT_EQ(result.cards, 9);
    EXPECT_EQ(batches, 3);
    EXPECT_EQ(probed, 9) << "every batch was probed";
    EXPECT_EQ(held.join(u' ').toStdString(), "C1 C4");
    EXPECT_EQ(value("C4", "GIRMIK"), 16);
    EXPECT_EQ(value("C4", "GIRISLERINTUTARI"), 124);
    EXPECT_EQ(value("C4", "MEVCUT"), 16);
    EXPECT_DOUBLE_EQ(value("C4", "ORTALISFIYATI"), 124.0 / 16);
    auto after = db().rows(cards);
    after.erase(after.begin() + 4);
    auto others = right;
    others.erase(others.begin() + 4);
    EXPECT_EQ(after, others) << "C1 mended, the others as the first run left them";
}

// Six stale cards in one batch, written two at a time: while each group is held, another connection can lock
// every card of the batch but the two of that group, and the batch reports its progress once. A run stopped
// in the second group leaves the first two cards done and the others untouched, and runs again to the end.
TEST_F(CardTotalsRebuildTest, aBatchWritesItsCardsInGroupsEachLockedOnlyUntilItCommits) {
    for (int i = 0; i < 6; ++i) {
        const QString code = QStringLiteral("C%1").arg(i);
        card(code);
        line({.type = 224, .code = code, .quantity = double(10 + i), .net = 100.0 + i});
    }
    auto other = zitra::testing::openConnection(QStringLiteral("rebuild_group_probe"));
    std::vector<std::string> held;
    rebuildBatchHold() = [&](const QString& first, const QString& last) {
        EXPECT_EQ(first, QLatin1String("C0"));
        EXPECT_EQ(last, QLatin1String("C5"));
        QStringList locked;
        for (int i = 0; i < 6; ++i) {
            try {
                db::Transaction probe(*other);
                other->exec("SELECT KODU FROM stok WHERE SIRKOD = ? AND KODU = ? FOR UPDATE NOWAIT",
                            {company(), QStringLiteral("C%1").arg(i)});
            } catch (const db::DbError& error) {
                EXPECT_TRUE(error.isLockWaitTimeout()) << error.message().toStdString();
                locked << QStringLiteral("C%1").arg(i);
            }
        }
        held.push_back(locked.join(u' ').toStdString());
    };
    std::vector<std::pair<int, int>> steps;
    const RebuildResult result = rebuildCardTotals(
        db(), scope, [&](int done, int count) { steps.emplace_back(done, count); }, 6, 2);
    rebuildBatchHold() = {};
    EXPECT_EQ(result.cards, 6);
    EXPECT_EQ(held, (std::vector<std::string>{"C0 C1", "C2 C3", "C4 C5"}));
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{6, 6}}));
    const QString cards = QStringLiteral(
        "SELECT KODU, GIRMIK, GIRISLERINTUTARI, MEVCUT, ORTALISFIYATI FROM stok ORDER BY KODU");
    const auto right = db().rows(cards);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(value(QStringLiteral("C%1").arg(i), "MEVCUT"), 10 + i);

    db().exec("UPDATE stok SET GIRMIK = 99, MEVCUT = 99 WHERE SIRKOD = ?", {company()});
    int groups = 0;
    rebuildBatchHold() = [&](const QString&, const QString&) {
        if (++groups == 2)
            throw std::runtime_error("stopped");
    };
    EXPECT_THROW(rebuildCardTotals(db(), scope, {}, 6, 2), std::runtime_error);
    rebuildBatchHold() = {};
    EXPECT_FALSE(db().inTransaction());
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(value(QStringLiteral("C%1").arg(i), "GIRMIK"), i < 2 ? 10 + i : 99);
        EXPECT_EQ(value(QStringLiteral("C%1").arg(i), "MEVCUT"), i < 2 ? 10 + i : 99);
    }
    EXPECT_EQ(rebuildCardTotals(db(), scope, {}, 6, 2).cards, 6);
    EXPECT_EQ(db().rows(cards), right);
}

TEST_F(CardTotalsRebuildTest, aSaveHoldingACardMeanwhileIsCountedOnceWhenItCommits) {
    card("K1");
    line({.type = 10, .code = "K1", .quantity = 10, .net = 100});
    // Another user's save: its line and its card's delta, not yet committed, holding the card's lock.
    auto other = zitra::testing::openConnection(QStringLiteral("rebuild_other_save"));
    other->exec("START TRANSACTION");
    other->exec("SELECT KODU FROM stok WHERE SIRKOD = ? AND KODU = 'K1' FOR UPDATE", {company()});
    other->exec(
        "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, MALKODU, MALADI, MIKTAR, BIRIMMIKTARTEMP, "
        "KDVSIZISKDUSTUTAR, TIP, DONEM, DONEMKODU) VALUES (?, 10, 900, 1, 'K1', 'X', 4, 1, 40, "
        "'Malzeme', 1, 1)",
        {company()});
    other->exec(
        "UPDATE stok SET GIRMIK = GIRMIK + 4, GIRISLERINTUTARI = GIRISLERINTUTARI + 40 "
        "WHERE SIRKOD = ? AND KODU = 'K1'",
        {company()});
    std::thread rebuild([this] {
        auto own = zitra::testing::openConnection(QStringLiteral("rebuild_runner"));
        rebuildCardTotals(*own, scope);
    });
    QThread::msleep(400);
    other->exec("COMMIT");
    rebuild.join();
    EXPECT_EQ(value("K1", "GIRMIK"), 14);
    EXPECT_EQ(value("K1", "GIRISLERINTUTARI"), 140);
    EXPECT_EQ(value("K1", "MEVCUT"), 14);
}

TEST_F(CardTotalsRebuildTest, aFailedStatementLeavesTheBatchAsItWas) {
    card("K1");
    line({.type = 10, .code = "K1", .quantity = 10, .net = 100});
    db().failStatementAt(0);
    rebuildCardTotals(db(), scope);
    const int statements = db().statementCount();
    zitra::testing::clearTables({"stok"});
    card("K1");
    for (int n = 2; n <= statements; ++n) {
        db().failStatementAt(n);
        try {
            rebuildCardTotals(db(), scope);
        } catch (const db::DbError&) {
        }
        db().failStatementAt(0);
        const double in = value("K1", "GIRMIK");
        EXPECT_TRUE(in == 99 || in == 10) << n;
        EXPECT_EQ(value("K1", "MEVCUT"), in == 99 ? 99 : 10) << n;
        zitra::testing::clearTables({"stok"});
        card("K1");
    }
}

// The cards' lines are summed before their batches lock them: a card changed in between (its opening stock
// here) is worked out again from what it holds when its batch locks it.
TEST_F(CardTotalsRebuildTest, aCardChangedAfterItsLinesWereSummedIsWorkedOutFromWhatItHoldsWhenLocked) {
    card("A1");
    card("B1", 5);
    line({.type = 10, .code = "A1", .quantity = 10, .net = 100});
    line({.type = 10, .code = "B1", .quantity = 10, .net = 100});
    rebuildBatchHold() = [&](const QString& first, const QString&) {
        if (first != QLatin1String("A1"))
            return;
        auto other = zitra::testing::openConnection(QStringLiteral("rebuild_card_editor"));
        other->exec("UPDATE stok SET DEVREDEN = 50 WHERE SIRKOD = ? AND KODU = 'B1'", {company()});
    };
    rebuildCardTotals(db(), scope, {}, 1);
    rebuildBatchHold() = {};
    EXPECT_EQ(value("A1", "MEVCUT"), 10);
    EXPECT_EQ(value("B1", "MEVCUT"), 60);
    EXPECT_EQ(value("B1", "STOKBAKIYESITUTARI"), 600);
}

// Cards AA, DN, KL and MAN in batches of two; a sales invoice of KL 2 at 15 saved from another connection
// while the rebuild is held in one batch, after its lock and before its writes; the save moves the balance
// and the stock value as the family's saves do. A save meeting the batch that holds KL waits for it and moves
// the rebuilt totals by its delta; one that commits before KL's batch is summed again there.
TEST_F(CardTotalsRebuildTest, aSaveDuringTheRebuildIsCountedAndTheRebuildEndsWithoutAMessage) {
    for (const char* heldIn : {"KL", "AA"}) {
        SCOPED_TRACE(heldIn);
        zitra::testing::clearTables({"stok", "stkdet"});
        for (const char* code : {"AA", "DN", "KL", "MAN"}) {
            card(code);
            line({.type = 10, .code = code, .quantity = 120, .net = 1200});
            line({.type = 20, .code = code, .quantity = 5, .net = 75});
        }
        std::atomic<bool> saved = false;
        std::thread save;
        bool holding = true;
        rebuildBatchHold() = [&](const QString& first, const QString&) {
            if (!holding || first != QLatin1String(heldIn))
                return;
            holding = false;
            save = std::thread([this, &saved] {
                auto own = zitra::testing::openConnection(QStringLiteral("rebuild_invoice_save"));
                own->exec("SET SESSION innodb_lock_wait_timeout = 10");
                db::retryOnConflict(*own, [&] {
                    db::Transaction transaction(*own);
                    own->exec(
                        "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, MALKODU, MALADI, MIKTAR, "
                        "BIRIMMIKTARTEMP, KDVSIZISKDUSTUTAR, TIP, DONEM, DONEMKODU) VALUES (?, 20, 900, 1, "
                        "'KL', "
                        "'X', 2, 1, 30, 'Malzeme', 1, 1)",
                        {company()});
                    own->exec(
                        "UPDATE stok SET CIKMIK = CIKMIK + 2, CIKISLARINTUTARI = CIKISLARINTUTARI + 30, "
                        "MEVCUT = MEVCUT - 2, STOKBAKIYESITUTARI = MEVCUT * ORTALISFIYATI "
                        "WHERE SIRKOD = ? AND KODU = 'KL'",
                        {company()});
                    transaction.commit();
                });
                saved = true;
            });
            // Until the save has committed or waits for KL's lock (its card update still running).
            auto watch = zitra::testing::openConnection(QStringLiteral("rebuild_invoice_watch"));
            for (int i = 0; i < 500 && !saved; ++i) {
                if (watch
                        ->scalar("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = DATABASE() "
                                 "AND INFO LIKE 'UPDATE stok SET CIKMIK%'")
                        .toInt() > 0)
                    break;
                QThread::msleep(10);
            }
        };
        EXPECT_NO_THROW(rebuildCardTotals(db(), scope, {}, 2));
        rebuildBatchHold() = {};
        ASSERT_TRUE(save.joinable());
        save.join();
        EXPECT_TRUE(saved);
        EXPECT_EQ(value("KL", "GIRMIK"), 120);
        EXPECT_EQ(value("KL", "GIRISLERINTUTARI"), 1200);
        EXPECT_EQ(value("KL", "CIKMIK"), 7);
        EXPECT_EQ(value("KL", "CIKISLARINTUTARI"), 105);
        EXPECT_EQ(value("KL", "MEVCUT"), 113);
        EXPECT_EQ(value("MAN", "MEVCUT"), 115);
        const QString cards =
            "SELECT KODU, GIRMIK, CIKMIK, GIRISLERINTUTARI, CIKISLARINTUTARI, MEVCUT, "
            "ORTALISFIYATI, ORTSATISFIYATI, STOKBAKIYESITUTARI FROM stok ORDER BY KODU";
        const auto before = db().rows(cards);
        rebuildCardTotals(db(), scope, {}, 2);
        EXPECT_EQ(db().rows(cards), before) << "a second run changes no card";
    }
}

}  // namespace
}  // namespace zitra::stock::test
