// Orders and offers: the quantity on open sales orders, the invoicing's marks, the delete, run without a
// window against the real database, with a second connection as another program.
#include <gtest/gtest.h>

#include <QThread>

#include "db/database.h"
#include "documents/family/line_commands.h"
#include "documents/family/order_reservations.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/proven_whole.h"
#include "orders/order_editor.h"
#include "testing/query_plan.h"
#include "testing/scripted_prompter.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::orders::OrderEditor;
using zitra::session::Answer;
using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

namespace {

double value(const QString& sql, const QVariantList& params = {}) {
    return testDatabase().scalar(sql, params).toDouble();
}

// The card's ordered quantity counts in its first unit: 2 KOLI of 12 and 10 ADET read back as 34.
double ordered() {
    return value(QStringLiteral("SELECT SIPARIS FROM stok WHERE SIRKOD = ? AND KODU = 'KL'"), {company()});
}

// The tables compared before and after a command that must change nothing. A row written to a
// table missing from this list would go unnoticed by those snapshots.
const QStringList kTables{"irsstkfis", "irsstkdet", "stok", "carihareket", "log", "silinenurunler", "cop"};

// Constructing one empties the tables and stores card KL, counted in ADET with a KOLI of 12, and
// account 100. Tests that loop over cases build one per pass, so no quantity is carried from one
// case to the next.
struct Fixture {
    ScriptedPrompter prompter;

    Fixture() {
        clearDocuments();
        zitra::testing::clearTables({"irsstkfis", "irsstkdet", "log", "silinenurunler", "cop"});
        insertCard("KL", "KALEM",
                   {{"BIRIM", "ADET"}, {"2BIRIM", "KOLI"}, {"2BIRIMMIKTAR", 12.0}, {"KDV", 18.0}});
        insertAccount(100, "MÜŞTERİ A", {{"DOVIZCINSI", "TL"}});
    }

    // The clock stands still at 10:30, and the last callback agrees to whatever class name is not
    // empty.
    CommandServices services() {
        return {prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)),
                [](const QString& className) { return !className.isEmpty(); }};
    }

    // The account goes in after slipNew has begun the document. The header then already carries
    // its numbers, which the reservation tests read before the first save. The database is a
    // parameter so that a second connection can play another program.
    std::unique_ptr<OrderEditor> newOrder(double type = 230, zitra::db::Database& db = testDatabase()) {
        auto editor = std::make_unique<OrderEditor>(db, type, login());
        editor->slipNew();
        EXPECT_TRUE(editor->accountEnter(100).found);
        return editor;
    }

    // Loads a second editor by the saved one's type, number and account, so a test goes on from
    // the stored rows and not from what the first window holds in memory.
    std::unique_ptr<OrderEditor> reopen(const DocumentEditor& saved) {
        auto editor = std::make_unique<OrderEditor>(testDatabase(), saved.profile().type, login());
        EXPECT_TRUE(editor->openExisting(saved.header().num("FISNO"), saved.header().num("FIRKOD")));
        return editor;
    }
};

// Follows the order of typing: the code and its lookup, then the unit, then quantity and price,
// with the cell's lookup after each of these two. The unit is in place before the quantity's
// lookup runs. Returns the row's index, counted from 0.
int enterLine(DocumentEditor& editor, double quantity, const QString& unit) {
    const int row = editor.appendLine();
    auto& line = editor.lines()[std::size_t(row)];
    line.set("MALKODU", QStringLiteral("KL"));
    EXPECT_EQ(editor.lineLookupCode(row), DocumentEditor::LineResult::Updated);
    line.set("BIRIMI", unit);
    line.set("MIKTAR", quantity);
    editor.lineLookupCell(row, QStringLiteral("MIKTAR"));
    line.set("FIYATI", 2.0);
    editor.lineLookupCell(row, QStringLiteral("FIYATI"));
    return row;
}

CommandResult save(Fixture& f, DocumentEditor& editor) {
    return slipSave(editor, f.services());
}

// A stored sales order of 2 KOLI and 10 ADET, reopened.
std::unique_ptr<OrderEditor> storedOrder(Fixture& f, double type = 230) {
    auto order = f.newOrder(type);
    enterLine(*order, 2, QStringLiteral("KOLI"));
    enterLine(*order, 10, QStringLiteral("ADET"));
    EXPECT_TRUE(save(f, *order).done());
    return f.reopen(*order);
}

}  // namespace

// The type picks the profile: 230 books the card's ordered quantity, while 231 to 233 book no
// card, and each prints through its own template. The last three expectations hold for all four
// types alike.
TEST(OrderProfile, eachTypeHasItsCaptionTemplateAndOnlyTheSalesOrderBooksTheCard) {
    struct Case {
        double type;
        const char* caption;
        StockSide side;
        const char* printTemplate;
    } cases[] = {{230, "Satış Sipariş Giriş", StockSide::Ordered, "AlinanSiparis.prt"},
                 {231, "Satınalma Sipariş Girişi", StockSide::None, "VerilenSiparis.prt"},
                 {232, "Satış Teklifi Girişi", StockSide::None, "VerilenTeklifler.prt"},
                 {233, "Satınalma Teklifi Girişi", StockSide::None, "alinanTeklifler.prt"}};
    for (const Case& c : cases) {
        const DocumentProfile p = zitra::orders::orderProfile(c.type);
        EXPECT_EQ(p.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(stockSideOf(p.stock), c.side) << c.type;
        EXPECT_EQ(p.printTemplate, QString::fromUtf8(c.printTemplate));
        EXPECT_TRUE(p.movementText.isEmpty());
        EXPECT_EQ(p.printedNumberColumn, QStringLiteral("IRSNO"));
        EXPECT_EQ(p.afterSave, AfterCommand::NewDocument);
    }
}

// The quantity goes 34, 34, 46, 0: two KOLI and ten ADET at first, the same after an unchanged
// save, 3 * 12 + 10 once the first line says three, and nothing after the delete. A save that
// added the whole order again would show 68 at the second step.
TEST(OrderSave, aSalesOrderKeepsTheCardsOrderedQuantityByItsChangesAndTheDeleteTakesItBack) {
    Fixture f;
    auto order = storedOrder(f);
    EXPECT_DOUBLE_EQ(ordered(), 34);
    // An order books SIPARIS alone: the card's other two quantities stay at 0 and no carihareket
    // row appears.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT CIKMIK + GIRMIK FROM stok WHERE KODU = 'KL'")), 0);
    EXPECT_EQ(int(value(QStringLiteral("SELECT COUNT(*) FROM carihareket"))), 0);
    ASSERT_TRUE(save(f, *order).done());
    EXPECT_DOUBLE_EQ(ordered(), 34) << "saved unchanged";
    auto again = f.reopen(*order);
    again->lines()[0].set("MIKTAR", 3.0);
    again->lineLookupCell(0, QStringLiteral("MIKTAR"));
    ASSERT_TRUE(save(f, *again).done());
    EXPECT_DOUBLE_EQ(ordered(), 46);
    auto last = f.reopen(*again);
    f.prompter.expectQuestion("Siparişi Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*last, f.services()).done());
    EXPECT_DOUBLE_EQ(ordered(), 0);
    EXPECT_EQ(int(value(QStringLiteral("SELECT COUNT(*) FROM silinenurunler WHERE ISLEM = ?"),
                        {QString::fromUtf8("SATIŞ SİPARİŞ GİRİŞİ")})),
              2);
    EXPECT_EQ(testDatabase().scalar(QStringLiteral("SELECT ISLEMTURU FROM cop")).toString(), "230");
}

TEST(OrderSave, aPurchaseOrderOrAnOfferMovesNoCardAndKeepsNoUnitMultiplier) {
    for (double type : {231.0, 232.0, 233.0}) {
        Fixture f;
        auto order = storedOrder(f, type);
        EXPECT_DOUBLE_EQ(ordered(), 0) << type;
        // MAX looks at both lines, so the KOLI line, whose unit holds 12, must keep no multiplier
        // either.
        EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT MAX(BIRIMMIKTARTEMP) FROM irsstkdet")), 0) << type;
    }
}

// What is still to be met of each line is stored with it, for every kind of order and offer: its quantity
// less the quantity met.
TEST(OrderSave, everyLineIsStoredWithWhatIsStillToBeMet) {
    for (double type : {230.0, 231.0, 232.0, 233.0}) {
        SCOPED_TRACE(type);
        Fixture f;
        auto order = storedOrder(f, type);
        // Queries afresh at each call and gives quantity/met/left for each line in SIRA order. A
        // met quantity not yet set counts as 0.
        const auto rows = [] {
            QStringList kept;
            for (const QVariantMap& row :
                 testDatabase().rows(QStringLiteral("SELECT SIRA, MIKTAR, COALESCE(BMIKTAR, 0) AS BMIKTAR, "
                                                    "FARK FROM irsstkdet ORDER BY SIRA")))
                kept << QStringList{row.value("MIKTAR").toString(), row.value("BMIKTAR").toString(),
                                    row.value("FARK").toString()}
                            .join(u'/');
            return kept;
        };
        EXPECT_EQ(rows(), (QStringList{"2/0/2", "10/0/10"}));
        // Part of the first line met, its quantity changed: what is left follows both.
        order->lines()[0].set("BMIKTAR", 1.0);
        order->lines()[0].set("MIKTAR", 5.0);
        order->lineLookupCell(0, QStringLiteral("MIKTAR"));
        ASSERT_TRUE(save(f, *order).done());
        // 5 ordered less 1 met leaves 4, while the second line, not touched, still lacks its 10.
        EXPECT_EQ(rows(), (QStringList{"5/1/4", "10/0/10"}));
    }
}

// Both windows are open before either saves. Had the later save written back a total worked out
// from the card as it first saw it, 5 would stand in place of 10; adding its own share to the
// stored figure gives 15.
TEST(OrderSave, twoProgramsSavingOrdersOfOneItemAddBothQuantities) {
    Fixture f;
    zitra::db::ConnectionSettings settings = zitra::testing::privateServer();
    settings.database = zitra::testing::testDatabaseName();
    zitra::db::Database other(settings, QStringLiteral("other-program"));
    auto first = f.newOrder();
    auto second = f.newOrder(230, other);
    enterLine(*first, 10, QStringLiteral("ADET"));
    enterLine(*second, 5, QStringLiteral("ADET"));
    ASSERT_TRUE(save(f, *first).done());
    ASSERT_TRUE(save(f, *second).done());
    EXPECT_DOUBLE_EQ(ordered(), 15);
}

// Removing row 1, the line with SIRA 2, leaves a gap that is not filled: the new line takes 4, one
// past the highest. The quantities left are 1 + 3 + 7 = 11.
TEST(OrderSave, aStoredLineRemovedAndANewOneAddedKeepsEveryOtherLine) {
    Fixture f;
    auto order = f.newOrder();
    for (double quantity : {1.0, 2.0, 3.0}) enterLine(*order, quantity, QStringLiteral("ADET"));
    ASSERT_TRUE(save(f, *order).done());
    auto reopened = f.reopen(*order);
    f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
    ASSERT_TRUE(lineDelete(*reopened, 1, f.services()).done());
    enterLine(*reopened, 7, QStringLiteral("ADET"));
    ASSERT_TRUE(save(f, *reopened).done());
    QStringList stored;
    for (const QVariantMap& row :
         testDatabase().rows(QStringLiteral("SELECT SIRA, MIKTAR FROM irsstkdet ORDER BY SIRA")))
        stored << row.value("SIRA").toString() + u':' + row.value("MIKTAR").toString();
    EXPECT_EQ(stored, (QStringList{"1:1", "3:3", "4:7"}));
    EXPECT_DOUBLE_EQ(ordered(), 11);
}

TEST(OrderInvoiced, anInvoicedOrderSavedUnchangedKeepsItsMarksAndRefusesAChange) {
    Fixture f;
    auto order = storedOrder(f);
    const double number = order->header().num("FISNO");
    // The marks are set behind the window's back, after storedOrder loaded the header. A save that
    // wrote the loaded header back whole would wipe them.
    testDatabase().exec(QStringLiteral("UPDATE irsstkfis SET Kalan = 1, FATNO = 88"));
    ASSERT_TRUE(save(f, *order).done());
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT Kalan FROM irsstkfis WHERE FISNO = ?"), {number}), 1);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT FATNO FROM irsstkfis WHERE FISNO = ?"), {number}), 88);
    auto reopened = f.reopen(*order);
    reopened->lines()[0].set("MIKTAR", 9.0);
    reopened->lineLookupCell(0, QStringLiteral("MIKTAR"));
    const CommandResult refused = save(f, *reopened);
    EXPECT_EQ(refused.message,
              QString::fromUtf8("Faturalaştırılmış Sipariş Üzerinde Değişiklik Yapamazsınız !"));
    // 9 KOLI would have made it 9 * 12 + 10 = 118; the refused save leaves the first 34.
    EXPECT_DOUBLE_EQ(ordered(), 34);
}

TEST(OrderInvoiced, anOrderTakenIntoALiveInvoiceWindowRefusesTheDeleteUntilThatWindowIsGone) {
    Fixture f;
    auto order = storedOrder(f);
    const QStringList stored = tableSnapshot(kTables);
    {
        zitra::db::ConnectionSettings settings = zitra::testing::privateServer();
        settings.database = zitra::testing::testDatabaseName();
        // A named lock belongs to the server connection that took it, so the invoice has to come
        // through a connection of its own. That connection ends with this block, and the lock with
        // it.
        zitra::db::Database invoiceProgram(settings, QStringLiteral("invoice-program"));
        OrderReservations taken;
        ASSERT_TRUE(taken.reserve(
            invoiceProgram, {company(), 230, order->header().num("IRSNO"), order->header().num("FISNO")}));
        // Taken after the reservation, which itself marks the order's header; the refusal is
        // measured against that state, not against the one before it.
        const QStringList reserved = tableSnapshot(kTables);
        f.prompter.expectQuestion("Siparişi Silmek", Answer::Yes);
        const CommandResult refused = slipDelete(*order, f.services());
        EXPECT_EQ(refused.message,
                  QString::fromUtf8("Sipariş Açık Bir Faturaya Aktarılmış, Değişiklik Yapamazsınız"));
        EXPECT_EQ(tableSnapshot(kTables), reserved);
        // No answer is queued for this one: the refusal is expected with the same words as for the
        // whole order.
        const CommandResult line = lineDelete(*order, 0, f.services());
        EXPECT_EQ(line.message, refused.message);
    }
    // The invoice program ended without giving the order back: the order is open again for its own window.
    const QString lock = OrderReservations::lockName(testDatabase().databaseName(), company(), 230,
                                                     order->header().num("IRSNO"));
    // The server may notice the closed connection a little later, so the lock is polled for at
    // most 250 * 20 ms, five seconds, before the delete is tried.
    for (int i = 0; i < 250 && testDatabase().scalar("SELECT IS_FREE_LOCK(?)", {lock}).toInt() != 1; ++i)
        QThread::msleep(20);
    f.prompter.expectQuestion("Siparişi Silmek", Answer::Yes);
    ASSERT_TRUE(slipDelete(*order, f.services()).done());
    EXPECT_DOUBLE_EQ(ordered(), 0);
    EXPECT_NE(tableSnapshot(kTables), stored);
}

// A new order another program took into the invoice it has open is refused at its first save with nothing
// written, as a stored one is: its header stands as the window reserved it but for the mark of the taking,
// which changes no change counter.
TEST(OrderInvoiced, aNewOrderTakenIntoALiveInvoiceWindowIsRefusedAtItsFirstSave) {
    Fixture f;
    auto order = f.newOrder();
    enterLine(*order, 2, QStringLiteral("KOLI"));
    zitra::db::ConnectionSettings settings = zitra::testing::privateServer();
    settings.database = zitra::testing::testDatabaseName();
    zitra::db::Database invoiceProgram(settings, QStringLiteral("invoice-program"));
    OrderReservations taken;
    // The reservation is made by the numbers of a header not yet saved: the new order has been
    // given both by then.
    ASSERT_TRUE(taken.reserve(invoiceProgram,
                              {company(), 230, order->header().num("IRSNO"), order->header().num("FISNO")}));
    const QStringList reserved = tableSnapshot(kTables);
    const CommandResult refused = save(f, *order);
    EXPECT_EQ(refused.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(refused.message,
              QString::fromUtf8("Sipariş Açık Bir Faturaya Aktarılmış, Değişiklik Yapamazsınız"));
    EXPECT_EQ(tableSnapshot(kTables), reserved);
    EXPECT_DOUBLE_EQ(ordered(), 0);
}

TEST(OrderDelete, everyLineRemovedThenTheDeleteTakesTheStoredRowsAndTheirQuantity) {
    Fixture f;
    auto order = storedOrder(f);
    f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
    ASSERT_TRUE(lineDelete(*order, 0, f.services()).done());
    f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
    // The line that was second has moved up to row 0, so the same index removes it.
    ASSERT_TRUE(lineDelete(*order, 0, f.services()).done());
    f.prompter.expectQuestion("Siparişi Silmek", Answer::Yes);
    // The window holds no line by now, yet the card has to come down from 34 to 0 and both tables
    // have to end empty.
    ASSERT_TRUE(slipDelete(*order, f.services()).done());
    EXPECT_EQ(int(value(QStringLiteral("SELECT COUNT(*) FROM irsstkdet"))), 0);
    EXPECT_EQ(int(value(QStringLiteral("SELECT COUNT(*) FROM irsstkfis"))), 0);
    EXPECT_DOUBLE_EQ(ordered(), 0);
}

// A line whose code no stock card holds refuses the save with nothing written, checked line by line from the
// first: a line before it without a quantity is named first.
TEST(OrderSave, aLineOfNoStockCardIsRefusedInTheLinesOrderWithNothingWritten) {
    // The line of a result counts from 0, so 1 names the second row, the one of the unknown card.
    // In the other case both rows are at fault and the first is named.
    struct Case {
        const char* name;
        double firstQuantity;
        const char* message;
        int line;
    } cases[] = {
        {"unknown card", 3, "Girilen Ürün Stok Kaydında Bulunmamakta! Lütfen Stoklarınızı Kontrol Ediniz.",
         1},
        {"no quantity first", 0, "KALEM  Miktar Girmediniz ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto order = f.newOrder();
        const int first = enterLine(*order, 3, QStringLiteral("ADET"));
        order->lines()[std::size_t(first)].set("MIKTAR", c.firstQuantity);
        const int row = order->appendLine();
        DocRow& unknown = order->lines()[std::size_t(row)];
        unknown.set("MALKODU", QStringLiteral("YOK"));
        unknown.set("MALADI", QStringLiteral("KARTSIZ"));
        unknown.set("BIRIMI", QStringLiteral("ADET"));
        unknown.set("MIKTAR", 2.0);
        const CommandResult result = save(f, *order);
        EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
        EXPECT_EQ(result.message.toStdString(), c.message);
        EXPECT_EQ(result.line, c.line);
        EXPECT_EQ(int(value(QStringLiteral("SELECT COUNT(*) FROM irsstkdet"))), 0);
        EXPECT_DOUBLE_EQ(ordered(), 0);
    }
}

// What a sales order's save costs in round trips to the server, its transaction's start and commit included,
// whatever its number of lines: the cards are read once for every check, and the header the window reserved
// is claimed by its one write. The first save fills what the data layer keeps per connection.
TEST(OrderSaveStatements, aSaveReadsTheCardsOnce) {
    Fixture f;
    // The order is built before the counting starts, so its reservation and lookups stay out of
    // the figure and what is counted is the save alone.
    const auto roundTrips = [&f](int lines) {
        auto order = f.newOrder();
        for (int i = 0; i < lines; ++i) enterLine(*order, 1 + i, QStringLiteral("ADET"));
        return zitra::testing::roundTrips(testDatabase(), [&] { EXPECT_TRUE(save(f, *order).done()); });
    };
    roundTrips(1);
    // The same 8 for one line and for twenty shows that no statement is sent per line; one extra
    // query for each line would put the second figure 19 above the first.
    EXPECT_EQ(roundTrips(1), 8);
    EXPECT_EQ(roundTrips(20), 8);
}

TEST(OrderProvenWhole, saveAndDeleteLandWholeOrNotAtAll) {
    // Brings a removed line and a changed one to the same save: what is left is one line of 5
    // KOLI.
    const auto prepareLoaded = [](Fixture& f) {
        auto order = storedOrder(f);
        f.prompter.expectQuestion("Satırı Silmek", Answer::Yes);
        EXPECT_TRUE(lineDelete(*order, 1, f.services()).done());
        order->lines()[0].set("MIKTAR", 5.0);
        order->lineLookupCell(0, QStringLiteral("MIKTAR"));
        return order;
    };
    const auto saving = [](Fixture& f, DocumentEditor& e) { return save(f, e); };
    provenWhole<Fixture>("changed order", kTables, prepareLoaded, saving);
    provenWhole<Fixture>(
        "delete", kTables, [](Fixture& f) { return storedOrder(f); },
        [](Fixture& f, DocumentEditor& e) {
            // Queued in the step that deletes, as an answer serves a single question.
            f.prompter.expectQuestion("Siparişi Silmek", Answer::Yes);
            return slipDelete(e, f.services());
        });
}

TEST(OrderHeader, anAccountWithoutACurrencyTakesTheLocalOneAtRateOne) {
    Fixture f;
    insertAccount(300, "PARASIZ");
    // newOrder would enter account 100, whose currency is set, so the order is begun by hand here.
    auto order = std::make_unique<OrderEditor>(testDatabase(), 230, login());
    order->slipNew();
    ASSERT_TRUE(order->accountEnter(300).found);
    EXPECT_EQ(order->header().text("DOVIZTURU"), QStringLiteral("TL"));
    EXPECT_DOUBLE_EQ(order->header().num("DOVIZKUR"), 1);
    EXPECT_FALSE(order->lineEntryRefusal().has_value());
}
