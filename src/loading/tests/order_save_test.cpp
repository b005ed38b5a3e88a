#include "loading/order_save.h"
#include "db/change_counter.h"
#include "loading/tests/loading_fixture.h"

namespace zitra::loading::test {
namespace {

const QStringList kOrderTables{"n_umemrifis", "n_umemridetay"};

class OrderSave : public LoadingFixture {
  protected:
    void SetUp() override {
        LoadingFixture::SetUp();
        zitra::testing::clearTables({"n_umemrifis", "n_umemridetay"});
    }
    LoadingOrder newOrder() {
        LoadingOrder order;
        order.header = {{"SIRKOD", kCompany},
                        {"FISNO", nextOrderNumber(db(), kCompany)},
                        {"FATNO", nextOrderDocumentNumber(db(), kCompany)},
                        {"TARIH", kSlipDate},
                        {"PARTINO", "12"},
                        {"SATISSEKLI", "FOB"},
                        {"FIRKOD", "120"},
                        {"FIRMAADI", "ALICI MEYVE"},
                        {"DOVIZTURU", "EURO"},
                        {"NAKLIYECI", "YOLCU"},
                        {"ARACPLAKA", "07 ABC 1"},
                        {"SOFORADI", "ALİ"},
                        {"SOFORTELEFON", "0532"}};
        order.lines = {line(1, "M01", 1000, 2.35), line(2, "M01", 500, 2)};
        return order;
    }
    static SlipRow line(double idno, const char* code, double net, double price) {
        return {{"IDNO", idno},    {"MALKODU", code},       {"MALADI", "PORTAKAL"}, {"NETKG", net},
                {"FIYATI", price}, {"TUTARI", net * price}, {"DOVIZTURU", "TL"}};
    }
    LoadingOrder savedOrder() {
        LoadingOrder order = newOrder();
        const SlipResult result = saveOrder(db(), user(), order);
        EXPECT_TRUE(result.done()) << result.message.toStdString();
        return order;
    }
};

TEST(OrderLines, theAmountThePriceAndTheItemFollowWhatWasTyped) {
    struct Case {
        const char* field;
        double net, price, amount;
        double wantPrice, wantAmount;
    };
    for (const Case& c : {Case{"TUTARI", 12.5, 0, 100, 8, 100}, Case{"FIYATI", 1000, 2.35, 0, 2.35, 2350},
                          Case{"NETKG", 1000, 2.35, 7, 2.35, 2350}, Case{"TUTARI", 0, 5, 100, 0, 100}}) {
        SlipRow line{{"NETKG", c.net}, {"FIYATI", c.price}, {"TUTARI", c.amount}};
        applyOrderLineRule(line, c.field, {});
        EXPECT_DOUBLE_EQ(num(line, "FIYATI"), c.wantPrice) << c.field;
        EXPECT_DOUBLE_EQ(num(line, "TUTARI"), c.wantAmount) << c.field;
    }
    SlipRow line{{"MALADI", "ELLE YAZILAN"}, {"NETKG", 10.0}, {"FIYATI", 3.0}, {"TUTARI", 30.0}};
    applyOrderLineRule(line, "MALADI", SlipRow{{"MALADI", "PORTAKAL"}});
    EXPECT_EQ(text(line, "MALADI"), "PORTAKAL");
    // Another item clears the net and the amount and keeps the price; the same item changes nothing.
    takeOrderItem(line, {{"ADI", "PORTAKAL"}});
    EXPECT_EQ(num(line, "NETKG"), 10);
    takeOrderItem(line, {{"ADI", "MANDALİNA"}});
    EXPECT_EQ(num(line, "NETKG"), 0);
    EXPECT_EQ(num(line, "TUTARI"), 0);
    EXPECT_EQ(num(line, "FIYATI"), 3);
    EXPECT_EQ(text(line, "MALADI"), "MANDALİNA");
    EXPECT_DOUBLE_EQ(orderTotal({SlipRow{{"TUTARI", 2350.0}}, SlipRow{{"TUTARI", 0.5}}}), 2350.5);
}

TEST_F(OrderSave, theOrderAndEveryLineAreStoredWithTheHeadersCopies) {
    LoadingOrder order = savedOrder();
    EXPECT_EQ(num(order.header, "FISNO"), 1);
    const auto lines =
        db().rows("SELECT * FROM n_umemridetay WHERE SIRKOD = ? AND FISNO = 1 ORDER BY IDNO", {kCompany});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].value("DOVIZTURU").toString(),
              "EURO");  // the buyer's currency, whatever the grid showed
    EXPECT_EQ(lines[1].value("SOFORADI").toString(), "ALİ");
    EXPECT_DOUBLE_EQ(lines[0].value("TUTARI").toDouble(), 2350);
    EXPECT_GT(db().scalar("SELECT IDNO FROM n_umemrifis WHERE FISNO = 1").toDouble(), 0);

    // A line taken off and saved is gone from the stored order.
    order.lines.pop_back();
    ASSERT_TRUE(saveOrder(db(), user(), order).done());
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemridetay"), 1);
    EXPECT_EQ(nextOrderNumber(db(), kCompany), 2);
}

TEST_F(OrderSave, anotherNumberStoresACopyAndANumberInUseIsRefused) {
    savedOrder();
    LoadingOrder second = savedOrder();
    ASSERT_EQ(num(second.header, "FISNO"), 2);
    LoadingOrder opened = *loadOrder(db(), kCompany, 1);
    opened.header.insert("FISNO", 9.0);
    ASSERT_TRUE(saveOrder(db(), user(), opened).done());
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemridetay WHERE FISNO = 9"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemridetay WHERE FISNO = 1"), 2);  // the order under 1 stays

    LoadingOrder again = *loadOrder(db(), kCompany, 1);
    again.header.insert("FISNO", 2.0);
    again.header.insert("PARTINO", "99");
    const QStringList before = tableSnapshot(db(), kOrderTables);
    const SlipResult result = saveOrder(db(), user(), again);
    EXPECT_EQ(result.outcome, SlipResult::Outcome::Refused);
    EXPECT_EQ(result.message, "2    Nolu Belge Daha Önce Kullanılmıştır");
    EXPECT_EQ(tableSnapshot(db(), kOrderTables), before);
}

TEST_F(OrderSave, theDeleteTakesEveryStoredLine) {
    savedOrder();
    LoadingOrder opened = *loadOrder(db(), kCompany, 1);
    opened.lines.clear();  // whatever the screen holds
    ASSERT_TRUE(deleteOrder(db(), user(), opened).done());
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemridetay"), 0);
}

TEST_F(OrderSave, aWindowLeftOpenWhileAnotherSavedIsRefused) {
    savedOrder();
    LoadingOrder first = *loadOrder(db(), kCompany, 1);
    LoadingOrder second = *loadOrder(db(), kCompany, 1);
    ASSERT_TRUE(saveOrder(db(), user(), first).done());
    const QStringList before = tableSnapshot(db(), kOrderTables);
    EXPECT_EQ(saveOrder(db(), user(), second).message, db::staleWindowMessage());
    EXPECT_EQ(deleteOrder(db(), user(), second).message, db::staleWindowMessage());
    EXPECT_EQ(tableSnapshot(db(), kOrderTables), before);
}

TEST_F(OrderSave, theHeaderWrittenOnLeavingTheBuyerGoesOnCloseOnlyWithoutLines) {
    LoadingOrder first = newOrder();
    LoadingOrder second = newOrder();
    ASSERT_TRUE(writeOrderHeader(db(), user(), first).done());
    ASSERT_TRUE(writeOrderHeader(db(), user(), second).done());
    EXPECT_EQ(num(second.header, "FISNO"), 2);  // the number the first took is not shared
    dropOrderReservation(db(), user(), first);
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis WHERE FISNO = 1"), 0);
    ASSERT_TRUE(saveOrder(db(), user(), second).done());
    dropOrderReservation(db(), user(), second);
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis WHERE FISNO = 2"), 1);
    // A stored order another window opened is never removed by this window's close.
    LoadingOrder stranger = newOrder();
    stranger.header.insert("FISNO", 2.0);
    dropOrderReservation(db(), user(), stranger);
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis"), 1);
}

TEST_F(OrderSave, theNextDocumentNumberFollowsTheLatestDatedOrder) {
    LoadingOrder a = newOrder();
    a.header.insert("FATNO", 50.0);
    ASSERT_TRUE(saveOrder(db(), user(), a).done());
    LoadingOrder b = newOrder();
    b.header.insert("FATNO", 7.0);
    b.header.insert("TARIH", kSlipDate.addDays(1));
    ASSERT_TRUE(saveOrder(db(), user(), b).done());
    EXPECT_EQ(nextOrderDocumentNumber(db(), kCompany), 8);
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
        LoadingOrder order = newOrder();
        order.header.insert(c.column, "");
        EXPECT_EQ(saveOrder(db(), user(), order).message, QString::fromUtf8(c.message));
    }
    LoadingOrder zero = newOrder();
    zero.lines[1].insert("MALKODU", "0");
    EXPECT_EQ(saveOrder(db(), user(), zero).message, "Stok Belirtmediniz");
    LoadingOrder unknown = newOrder();
    unknown.lines[1].insert("MALKODU", "YOK");
    EXPECT_EQ(saveOrder(db(), user(), unknown).message,
              "Girilen Ürün Stok Kaydında Bulunmamakta! Lütfen Stoğunuzu Kontrol Ediniz.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemrifis"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM n_umemridetay"), 0);
}

TEST_F(OrderSave, aSaveOrDeleteWhoseStatementFailsChangesNothing) {
    const auto run = [&](const char* name, const std::function<LoadingOrder()>& prepare,
                         const std::function<SlipResult(LoadingOrder&)>& command) {
        expectWholeOrNothing<LoadingOrder>(
            db(), name, kOrderTables, 2, [&] { SetUp(); }, prepare, command);
    };
    run(
        "new order", [&] { return newOrder(); }, [&](LoadingOrder& o) { return saveOrder(db(), user(), o); });
    run(
        "delete", [&] { return savedOrder(); },
        [&](LoadingOrder& o) { return deleteOrder(db(), user(), o); });
}

}  // namespace
}  // namespace zitra::loading::test
