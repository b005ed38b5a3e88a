// The loading order as a member of the document family: its line rules, save, copy under another number,
// delete, header reservation and refusals, against the private database.
#include "db/change_counter.h"
#include "documents/family/document_store.h"
#include "documents/family/line_commands.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/proven_whole.h"
#include "loading/order_editor.h"
#include "loading/tests/loading_fixture.h"
#include "testing/scripted_prompter.h"

namespace zitra::loading::test {
namespace {

using documents::CommandResult;
using documents::DocRow;
using session::Answer;

// Both tables are compared whole before and after a refused or failed step, so a header written
// without its lines, or lines without their header, would show up as a difference.
const QStringList kOrderTables{"n_umemrifis", "n_umemridetay"};

// Drives the order's editor directly, without a window. Typed cells go through the same lookup
// calls as the grid's, and saves and deletes go through the shared document commands with a
// scripted prompter and a fixed clock.
class OrderSave : public LoadingFixture {
  public:
    void SetUp() override {
        LoadingFixture::SetUp();
        // Numbers are taken from what is stored, so the tables must be empty here: the tests count
        // on the first saved order getting number 1, and many of them count every row in the
        // table.
        zitra::testing::clearTables({"n_umemrifis", "n_umemridetay"});
    }
    // gtest leaves this method abstract. The empty body makes the fixture a complete class, so
    // OrderRun can be created outside a TEST_F.
    void TestBody() override {}

    zitra::testing::ScriptedPrompter prompter;

    documents::CommandServices services() {
        return {prompter, QDateTime(kSlipDate, QTime(10, 30)), [](const QString&) { return false; }};
    }
    documents::EditorLogin login() const {
        return {kCompany, QStringLiteral("1"), QStringLiteral("TL"), kSlipDate, QStringLiteral("Yönetici")};
    }
    // Each call makes an independent editor over the same database, which is how the tests stand
    // two windows side by side.
    std::unique_ptr<OrderEditor> editor() { return std::make_unique<OrderEditor>(db(), login()); }
    // A line typed as the grid types it: each cell followed by its rules.
    static void typeLine(OrderEditor& order, const char* code, double net, double price) {
        const int row = order.appendLine();
        // This reference is used for the first cell only. After each lookup the line is fetched
        // again by its row, so the helper does not rely on the reference surviving what the lookup
        // does to the lines.
        DocRow& line = order.lines()[std::size_t(row)];
        line.set("MALKODU", QString::fromLatin1(code));
        order.lineLookupCell(row, QStringLiteral("MALKODU"));
        order.lines()[std::size_t(row)].set("NETKG", net);
        order.lineLookupCell(row, QStringLiteral("NETKG"));
        order.lines()[std::size_t(row)].set("FIYATI", price);
        order.lineLookupCell(row, QStringLiteral("FIYATI"));
    }
    // Gives a complete order that is not yet stored: every header field the save asks for, and two
    // lines worth 1000 x 2.35 = 2350 and 500 x 2 = 1000. Tests that need a faulty order spoil one
    // field of this one.
    std::unique_ptr<OrderEditor> newOrder() {
        auto order = editor();
        order->slipNew();
        DocRow& h = order->header();
        for (const auto& [column, value] :
             std::initializer_list<std::pair<const char*, const char*>>{{"PARTINO", "12"},
                                                                        {"SATISSEKLI", "FOB"},
                                                                        {"NAKLIYECI", "YOLCU"},
                                                                        {"ARACPLAKA", "07 ABC 1"},
                                                                        {"SOFORADI", "ALİ"},
                                                                        {"SOFORTELEFON", "0532"}})
            h.set(QString::fromLatin1(column), QString::fromUtf8(value));
        EXPECT_TRUE(order->accountEnter(kBuyer).found);
        // The currency is entered on the header and typeLine gives the lines none, so a stored
        // line can show whether the save copied it down.
        h.set("DOVIZTURU", QStringLiteral("EURO"));
        typeLine(*order, "M01", 1000, 2.35);
        typeLine(*order, "M01", 500, 2);
        return order;
    }
    std::unique_ptr<OrderEditor> savedOrder() {
        auto order = newOrder();
        const CommandResult result = documents::slipSave(*order, services());
        // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in
        // a function that returns the editor. The editor comes back still open, and the caller
        // closes it.
        EXPECT_TRUE(result.done()) << result.message.toStdString();
        return order;
    }
    std::unique_ptr<OrderEditor> opened(double number) {
        auto order = editor();
        // The buyer is read from the stored order first, because opening takes it together with
        // the number.
        EXPECT_TRUE(order->openExisting(number, storedOrderBuyer(db(), kCompany, number)));
        return order;
    }
    CommandResult remove(OrderEditor& order) {
        // The answer must be queued before the delete runs, since the question is asked inside it.
        // With Yes already given, a delete that is not done was refused and not declined.
        prompter.expectQuestion(QStringLiteral("Bodroyu Silmek"), Answer::Yes);
        return documents::slipDelete(order, services());
    }
};

TEST_F(OrderSave, theAmountThePriceAndTheItemFollowWhatWasTyped) {
    struct Case {
        const char* field;
        double net, price, amount;
        double wantPrice, wantAmount;
    };
    // A blank row of the line table starts every case, and also serves as the last accepted line
    // where the rule under test does not need one.
    const DocRow none = documents::newRow(db(), QStringLiteral("n_umemridetay"));
    // A typed amount sets the price: 100 / 12.5 = 8. A typed price or net sets the amount: 1000 x
    // 2.35 = 2350, replacing the old 7. With a net of 0 there is nothing to divide by, so the
    // amount of 100 stays and the price drops from 5 to 0.
    for (const Case& c : {Case{"TUTARI", 12.5, 0, 100, 8, 100}, Case{"FIYATI", 1000, 2.35, 0, 2.35, 2350},
                          Case{"NETKG", 1000, 2.35, 7, 2.35, 2350}, Case{"TUTARI", 0, 5, 100, 0, 100}}) {
        DocRow line = none;
        line.set("NETKG", c.net);
        line.set("FIYATI", c.price);
        line.set("TUTARI", c.amount);
        applyOrderLineRule(line, QString::fromLatin1(c.field), none);
        EXPECT_DOUBLE_EQ(line.num("FIYATI"), c.wantPrice) << c.field;
        EXPECT_DOUBLE_EQ(line.num("TUTARI"), c.wantAmount) << c.field;
    }
    DocRow accepted = none;
    accepted.set("MALADI", QStringLiteral("PORTAKAL"));
    DocRow line = none;
    line.set("MALADI", QStringLiteral("ELLE YAZILAN"));
    line.set("NETKG", 10.0);
    line.set("FIYATI", 3.0);
    line.set("TUTARI", 30.0);
    // The item name cannot be changed by hand: the rule puts back the name from the accepted line,
    // whatever was typed over it.
    applyOrderLineRule(line, QStringLiteral("MALADI"), accepted);
    EXPECT_EQ(line.text("MALADI"), "PORTAKAL");
    // Another item clears the net and the amount and keeps the price; the same item changes nothing.
    takeOrderItem(line, {{"KODU", "M01"}, {"ADI", "PORTAKAL"}});
    // The test never set a code on this line, but its name already reads PORTAKAL, and taking M01
    // under that name leaves the net of 10 alone.
    EXPECT_EQ(line.num("NETKG"), 10);
    takeOrderItem(line, {{"KODU", "M02"}, {"ADI", "MANDALİNA"}});
    EXPECT_EQ(line.num("NETKG"), 0);
    EXPECT_EQ(line.num("TUTARI"), 0);
    EXPECT_EQ(line.num("FIYATI"), 3);
    EXPECT_EQ(line.text("MALADI"), "MANDALİNA");
    DocRow a = none, b = none;
    a.set("TUTARI", 2350.0);
    b.set("TUTARI", 0.5);
    EXPECT_DOUBLE_EQ(orderTotal({a, b}), 2350.5);
}

TEST_F(OrderSave, theOrderAndEveryLineAreStoredWithTheHeadersCopies) {
    auto order = savedOrder();
    EXPECT_EQ(order->header().num("FISNO"), 1);
    // Sorting by IDNO puts the lines in the order they were typed, which the indexes below depend
    // on.
    const auto lines =
        db().rows("SELECT * FROM n_umemridetay WHERE SIRKOD = ? AND FISNO = 1 ORDER BY IDNO", {kCompany});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].value("IDNO").toDouble(), 1);
    EXPECT_EQ(lines[1].value("IDNO").toDouble(), 2);
    EXPECT_EQ(lines[0].value("DOVIZTURU").toString(),
              "EURO");  // the header's currency, whatever the line held
    EXPECT_EQ(lines[1].value("SOFORADI").toString(), "ALİ");
    EXPECT_EQ(lines[1].value("FIRMAADI").toString(), "ALICI MEYVE");
    EXPECT_EQ(lines[0].value("TARIH").toDate(), kSlipDate);
    EXPECT_DOUBLE_EQ(lines[0].value("TUTARI").toDouble(), 2350);
    EXPECT_EQ(db().scalar("SELECT FIRKOD FROM n_umemrifis WHERE FISNO = 1").toString(), "120");
    EXPECT_GT(db().scalar("SELECT IDNO FROM n_umemrifis WHERE FISNO = 1").toDouble(), 0);

    // A line taken off and saved is gone from the stored order; a new line takes the number after the last.
    auto again = opened(1);
    // Index 1 is the second line, stored with IDNO 2.
    prompter.expectQuestion(QStringLiteral("Satırı Silmek"), Answer::Yes);
    ASSERT_TRUE(documents::lineDelete(*again, 1, services()).done());
    typeLine(*again, "M01", 10, 1);
    ASSERT_TRUE(documents::slipSave(*again, services()).done());
    // The new line gets 3, not the 2 just freed, so the stored numbers are 1 and 3 with a gap
    // between them.
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemridetay WHERE FISNO = 1 AND IDNO IN (1, 3)"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemridetay"), 2);
    // Saving the same order again used up no further number, so the next one is still 2.
    EXPECT_EQ(documents::nextDocumentNumber(db(), orderProfile().tables, kCompany, kOrderType), 2);
    order->close();
    again->close();
}

TEST_F(OrderSave, anotherNumberStoresACopyAndANumberInUseIsRefused) {
    savedOrder()->close();
    auto second = savedOrder();
    ASSERT_EQ(second->header().num("FISNO"), 2);
    auto first = opened(1);
    // Changing the number of an opened order turns its save into a copy: 9 is free, so the lines
    // are stored there as well and those under 1 are kept.
    first->header().set("FISNO", 9.0);
    first->markChanged();
    ASSERT_TRUE(documents::slipSave(*first, services()).done());
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemridetay WHERE FISNO = 9"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemridetay WHERE FISNO = 1"), 2);  // the order under 1 stays

    auto again = opened(1);
    again->header().set("FISNO", 2.0);
    // The changed lot number would appear in the snapshot if any part of the refused save reached
    // the tables. The order is not marked as changed here, and the refusal comes all the same.
    again->header().set("PARTINO", QStringLiteral("99"));
    const QStringList before = documents::test::tableSnapshot(kOrderTables);
    const CommandResult result = documents::slipSave(*again, services());
    EXPECT_EQ(result.outcome, CommandResult::Outcome::Refused);
    EXPECT_EQ(result.message, "2    Nolu Belge Daha Önce Kullanılmıştır");
    EXPECT_EQ(documents::test::tableSnapshot(kOrderTables), before);
    for (auto* order : {first.get(), second.get(), again.get()}) order->close();
}

TEST_F(OrderSave, theDeleteTakesEveryStoredLine) {
    savedOrder()->close();
    auto order = opened(1);
    // With the lines gone from memory, the delete has to find them in the database. One that
    // walked the editor's lines would leave two rows behind without a header.
    order->lines().clear();  // whatever the screen holds
    ASSERT_TRUE(remove(*order).done());
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemridetay"), 0);
    order->close();
}

TEST_F(OrderSave, aWindowLeftOpenWhileAnotherSavedIsRefused) {
    savedOrder()->close();
    // Both editors load the same state of order 1 before either saves, so the first save makes
    // what the second holds out of date.
    auto first = opened(1);
    auto second = opened(1);
    first->markChanged();
    ASSERT_TRUE(documents::slipSave(*first, services()).done());
    // Taken after the first save, so the comparison below covers just the two refused attempts,
    // the save and the delete.
    const QStringList before = documents::test::tableSnapshot(kOrderTables);
    second->markChanged();
    EXPECT_EQ(documents::slipSave(*second, services()).message, db::staleWindowMessage());
    EXPECT_FALSE(remove(*second).done());
    EXPECT_EQ(documents::test::tableSnapshot(kOrderTables), before);
    first->close();
    second->close();
}

TEST_F(OrderSave, theHeaderWrittenOnLeavingTheNumberGoesOnCloseOnlyWithoutLines) {
    auto first = newOrder();
    auto second = newOrder();
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis"), 0);  // nothing is written as the window opens
    first->headerUpsert();
    // Nothing was stored when either order was opened, so the second can learn that 1 is taken
    // only at this write, and moves on to 2.
    second->headerUpsert();
    EXPECT_EQ(second->header().num("FISNO"), 2);  // the number the first took is not shared
    // True means the close removed the reserved header. The order has two lines in memory, but
    // none was stored, and the stored ones are what counts.
    EXPECT_TRUE(first->close());
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis WHERE FISNO = 1"), 0);
    ASSERT_TRUE(documents::slipSave(*second, services()).done());
    EXPECT_FALSE(second->close());
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis WHERE FISNO = 2"), 1);
    // A stored order another window shows under its number is never removed by that window's close.
    auto stranger = newOrder();
    // The number is put in by hand without a headerUpsert, so this editor shows order 2 without
    // having written its header.
    stranger->header().set("FISNO", 2.0);
    stranger->close();
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemridetay"), 2);
}

TEST_F(OrderSave, theNextDocumentNumberFollowsTheLatestDatedOrder) {
    auto a = newOrder();
    a->header().set("FATNO", 50.0);
    ASSERT_TRUE(documents::slipSave(*a, services()).done());
    auto b = newOrder();
    b->header().set("FATNO", 7.0);
    // Dated a day later, this order becomes the latest, though its document number 7 is below the
    // other's 50.
    b->header().set("TARIH", kSlipDate.addDays(1));
    ASSERT_TRUE(documents::slipSave(*b, services()).done());
    auto c = editor();
    c->slipNew();
    // 7 + 1 = 8, from the latest date. Going by the highest number would give 51.
    EXPECT_EQ(c->header().num("FATNO"), 8);
    EXPECT_EQ(c->header().value("BASLAMATARIHI").toDate(), kSlipDate);
    for (auto* order : {a.get(), b.get(), c.get()}) order->close();
}

TEST_F(OrderSave, theSaveRefusesAnIncompleteOrderWritingNothing) {
    struct Refusal {
        const char* column;
        const char* message;
    };
    for (const Refusal& c :
         {Refusal{"PARTINO", "Parti No Belirtmediniz"}, Refusal{"SATISSEKLI", "Satış Şeklini Belirtmediniz"},
          Refusal{"FIRKOD", "Alıcı Bilgisi Girmediniz"}, Refusal{"NAKLIYECI", "Nakliyeci Bilgisi Girmediniz"},
          Refusal{"ARACPLAKA", "Araç Plakası Girmediniz"}, Refusal{"SOFORADI", "Soför Adı Girmediniz"},
          Refusal{"SOFORTELEFON", "Soför Telefonu Girmediniz"}}) {
        auto order = newOrder();
        // Each round starts from a complete order and empties one field, so the message can come
        // from that field alone. The rule is asked directly first, then through the save.
        order->header().set(QString::fromLatin1(c.column), QString());
        EXPECT_EQ(order->headerRefusal()->message, QString::fromUtf8(c.message));
        EXPECT_EQ(documents::slipSave(*order, services()).message, QString::fromUtf8(c.message));
        order->close();
    }
    auto zero = newOrder();
    // The code is written straight into the row, past the lookup a typed cell would run, so it is
    // the save's own check that meets it. A code of 0 counts as no item at all.
    zero->lines()[1].set("MALKODU", QStringLiteral("0"));
    EXPECT_EQ(documents::slipSave(*zero, services()).message, "Stok Belirtmediniz");
    auto unknown = newOrder();
    unknown->lines()[1].set("MALKODU", QStringLiteral("YOK"));
    EXPECT_EQ(documents::slipSave(*unknown, services()).message,
              "Girilen Ürün Stok Kaydında Bulunmamakta! Lütfen Stoğunuzu Kontrol Ediniz.");
    auto empty = editor();
    empty->slipNew();
    // A new order with nothing entered is refused over its buyer.
    EXPECT_EQ(documents::slipSave(*empty, services()).message, "Alıcı Bilgisi Girmediniz");
    // None of the ten refused saves above may leave a header behind, not even one reserving a
    // number.
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemridetay"), 0);
    for (auto* order : {zero.get(), unknown.get(), empty.get()}) order->close();
}

// A fresh fixture for each run of the statement-failure test.
struct OrderRun : OrderSave {
    // gtest does not create this object, so nobody else would call SetUp. Running it here gives
    // each run emptied tables and its own prompter.
    OrderRun() { SetUp(); }
};

TEST(OrderWhole, aSaveOrDeleteWhoseStatementFailsChangesNothing) {
    // Each call names the case and the tables to compare, then gives one function that prepares an
    // order and one that performs the step whose statements are made to fail.
    documents::test::provenWhole<OrderRun>(
        "new order", kOrderTables, [](OrderRun& f) { return f.newOrder(); },
        [](OrderRun& f, OrderEditor& order) { return documents::slipSave(order, f.services()); });
    documents::test::provenWhole<OrderRun>(
        "changed order", kOrderTables,
        [](OrderRun& f) {
            f.savedOrder()->close();
            auto order = f.opened(1);
            // A header field is changed and a third line added to a stored order, so this save has
            // both kinds of change to write and a failure between them would leave a mix.
            order->header().set("PARTINO", QStringLiteral("13"));
            OrderSave::typeLine(*order, "M01", 3, 1);
            return order;
        },
        [](OrderRun& f, OrderEditor& order) { return documents::slipSave(order, f.services()); });
    documents::test::provenWhole<OrderRun>(
        "delete", kOrderTables,
        [](OrderRun& f) {
            f.savedOrder()->close();
            // The order is reopened from the database, so the delete runs on a stored order and
            // not on one still held by the editor that saved it.
            return f.opened(1);
        },
        [](OrderRun& f, OrderEditor& order) { return f.remove(order); });
}

}  // namespace
}  // namespace zitra::loading::test
