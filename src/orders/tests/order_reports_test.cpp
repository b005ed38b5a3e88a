// The order reports: slip lists, printouts, totals and the stock requirement of open orders, over the real
// database and in their windows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include "documents/family/tests/documents_test_support.h"
#include "orders/order_reports.h"
#include "orders/order_requirement.h"
#include "orders/order_totals.h"
#include "report/preview_window.h"
#include "report_form/report_form.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

using zitra::documents::test::company;

namespace {

using zitra::testing::click;
using zitra::testing::widget;

// The clock is set to this day and stored lines carry it unless told otherwise, so they fall
// within the dates a form opens with.
const QDate kToday{2026, 3, 10};
// Thirteen times ş: what an item range with its upper field left empty shows as its upper bound
// once a listing has run.
const QString kShin = QString(13, QChar(0x015F));

// Gives each test its own home folder, cleared tables and a registry that knows the order reports.
// A test stores its rows, opens a form by class name, clicks its buttons and reads back rows,
// summary, messages and preview.
class OrderReportsTest : public ::testing::Test {
  public:
    void SetUp() override {
        qputenv("ZITRA_HOME", home.path().toUtf8());
        for (const char* name : {"WRAPOR/siparislistesi.prt", "WRAPOR/siparistoplamlari.prt"}) {
            const QString target = QDir(home.path()).filePath(QString::fromUtf8(name));
            // QFile::copy does not create folders, so WRAPOR has to exist first.
            QDir().mkpath(QFileInfo(target).path());
            ASSERT_TRUE(
                QFile::copy(zitra::testing::sourceDir() + "/share/" + QString::fromUtf8(name), target));
        }
        run.context.setDatabase(&db);
        run.context.sirketBilgileri().SIRKOD = company();
        run.context.sirketBilgileri().CompanyName = zitra::testing::kCompanyName;
        run.clock.setToday(kToday);
        zitra::testing::clearTables({"irsstkfis", "irsstkdet", "firma", "satici", "stok", "grup"});
        zitra::orders::registerOrderReports(run.context.forms());
        // Account 120 is the one with a card; a line on another account, such as 999, comes out
        // with an empty name.
        db.exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 120, 'ALFA TARIM')", {company()});
        db.exec("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, 3, 'VELİ SATICI')", {company()});
    }
    void TearDown() override {
        // The form goes while the context and the database it works with are still there. QPointer
        // yields null if it was destroyed earlier, and deleting null does nothing.
        delete form.data();
        zitra::testing::restoreProgramHome();
    }
    // Keeps the form in the fixture for the other helpers as well as returning it. A form of
    // another class, or none, comes out of qobject_cast as null and fails the test here.
    zitra::report_form::ReportForm* open(const char* className) {
        form = qobject_cast<zitra::report_form::ReportForm*>(
            run.context.forms().open(QString::fromLatin1(className)));
        EXPECT_TRUE(form);
        if (form)
            form->show();
        return form;
    }
    // An order header with its invoicing mark and two VAT slots; NULL groups stand for an account without.
    void header(double type, double number, double account, double kalan, double gentut,
                const QVariantList& vat = {0, 0, 0, 0, 0, 0}) {
        // IRSNO is ten times FISNO, and FATNO is 77 just where the mark is 1, so a mark of 2 goes
        // without an invoice number. The six VAT values are rate, total and base, twice: {18, 18,
        // 100, 8, 4, 50} is 18 on a base of 100 and 4 on a base of 50.
        db.exec(
            "INSERT INTO irsstkfis (SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, FIRKOD, FIRMAADI, HESAPTURU, "
            "FIRMAGRUPKODU, SATICIKODU, Kalan, FATNO, GENTUT, ACIKLAMA, KDV1, KDV1TOP, KDV1KDVSIZMATRAH, "
            "KDV2, "
            "KDV2TOP, KDV2KDVSIZMATRAH) VALUES (?, ?, ?, ?, ?, ?, 'ALFA TARIM', NULL, NULL, NULL, ?, ?, ?, "
            "'NOT', ?, ?, ?, ?, ?, ?)",
            QVariantList{company(), type, number, number * 10, kToday, account, kalan, kalan == 1 ? 77 : 0,
                         gentut} +
                vat);
    }
    // Tests name just the fields that matter to them. Designated initializers must keep the order
    // of declaration, so moving a field here breaks their calls.
    struct Line {
        double type = 230;
        double number = 1;
        int sira = 1;
        QString code;
        double quantity = 0;
        QString unit;
        double amount = 0;
        double fatno = 0;
        // An empty QVariant is bound as NULL: the line belongs to no item group.
        QVariant group = {};
        double account = 120;
        QDate date = kToday;
    };
    // Stores a line without a header. The amounts follow from one figure: 100 gives TUTAR and
    // KDVSIZISKDUSTUTAR 100, OTVTOPLAMI 10, KDVTUT 20 and TOPLAMSATIRTUTARI 130. The item's name
    // is its code with ADI after it.
    void line(const Line& l) {
        db.exec(
            "INSERT INTO irsstkdet (SIRKOD, FISTUR, FISNO, SIRA, IRSNO, IRSTAR, FIRKOD, SATICIKODU, MALKODU, "
            "MALADI, BIRIMI, MIKTAR, FIYATI, TUTAR, TOPLAMISKONTOTUTARI, KDVSIZISKDUSTUTAR, OTVTOPLAMI, "
            "KDVTUT, "
            "TOPLAMSATIRTUTARI, DOVIZTUTAR, FATNO, STOKGRUPKODU) VALUES (?, ?, ?, ?, ?, ?, ?, 3, ?, ?, ?, ?, "
            "1, "
            "?, 0, ?, ?, ?, ?, 0, ?, ?)",
            {company(), l.type, l.number, l.sira, l.number * 10, l.date, l.account, l.code, l.code + " ADI",
             l.unit, l.quantity, l.amount, l.amount, l.amount / 10, l.amount / 5, l.amount * 1.3, l.fatno,
             l.group});
    }
    // A card has three units: ADET as the base, the second as given, and here a third with an
    // empty name and factor 0, which counts as no unit.
    void card(const QString& code, double onHand, const QString& second = "KOLI", double factor = 12) {
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, `3BIRIM`, `3BIRIMMIKTAR`, "
            "MEVCUT) VALUES (?, ?, ?, 'ADET', ?, ?, '', 0, ?)",
            {company(), code, code + " KARTI", second, factor, onHand});
    }
    // Reads the form's rows, not the grid's texts, so a figure comes as the bare value, 2.5 and
    // not 2,50.
    QStringList listed(const char* field) const {
        QStringList out;
        for (const QVariantMap& row : form->rows()) out << row.value(QString::fromLatin1(field)).toString();
        return out;
    }
    // Without a preview the list is empty, so a check for a text fails instead of reaching through
    // null.
    QStringList previewTexts() const {
        QStringList texts;
        if (form->preview())
            for (int page = 0; page < form->preview()->pageCount(); ++page)
                texts += form->preview()->prepared().texts(page);
        return texts;
    }

    // Declared first and so destroyed last: the folder outlives the context that works in it.
    QTemporaryDir home;
    zitra::testing::TestContext run;
    zitra::db::Database& db = zitra::testing::testDatabase();
    QPointer<zitra::report_form::ReportForm> form;
};

TEST_F(OrderReportsTest, theSlipListsSplitOpenAndInvoicedOrdersOfTheirOwnTypeWithTheVatByRate) {
    header(230, 1, 120, 0, 100, {18, 18, 100, 8, 4, 50});
    header(230, 2, 120, 1, 200, {8, 8, 100, 0, 0, 0});
    header(230, 3, 120, 2, 300);  // held by an invoice window: taken
    header(231, 4, 120, 0, 999);  // a purchase order
    header(232, 5, 120, 0, 999);  // a given offer
    open(zitra::orders::kSalesOrderSlipListClass);
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Satış Sipariş Listesi"));
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join('|').toStdString();
    EXPECT_EQ(listed("FISNO"), QStringList{"1"});
    EXPECT_EQ(form->summary().value("RAPORTURU").toString(), QString::fromUtf8("SATIŞ SİPARİŞLERİ"));
    EXPECT_EQ(form->summary().value("RAPORKRITERI").toString(),
              QString::fromUtf8("FATURALAŞMAMIŞ SİPARİŞLER"));
    // The field was left empty; the listing fills in the upper bound it searched with.
    EXPECT_EQ(widget<QLineEdit>(form, "accountTo")->text(), "999999999");
    const QAbstractItemModel* grid = widget<QTableView>(form, "resultGrid")->model();
    EXPECT_EQ(grid->headerData(0, Qt::Horizontal).toString(), "Sip.Tarih");
    EXPECT_EQ(grid->headerData(grid->columnCount() - 1, Qt::Horizontal).toString(),
              QString::fromUtf8("Açıklama"));

    widget<QRadioButton>(form, "criterion1")->click();  // lists at once
    EXPECT_EQ(listed("FISNO"), (QStringList{"2", "3"}));
    widget<QRadioButton>(form, "criterion2")->click();
    EXPECT_EQ(listed("FISNO"), (QStringList{"1", "2", "3"}));
    // 100 + 200 + 300; the two headers of other types, at 999 each, would show at once in the sum.
    EXPECT_EQ(widget<QLabel>(form, "footer_GENTUT")->text(), "600,00");
    const QAbstractItemModel* vat = widget<QTableView>(form, "totalsGrid")->model();
    // The first header's second slot and the second header's first meet at 8 %: 4 + 8 = 12. Slots
    // left at 0 make no row, hence two rows and not more.
    ASSERT_EQ(vat->rowCount(), 2);
    EXPECT_EQ(vat->index(0, 0).data().toString(), "18");
    EXPECT_EQ(vat->index(1, 0).data().toString(), "8");
    EXPECT_EQ(vat->index(1, 2).data().toString(), "12") << "both headers' 8 % add into one row";
    click(form, "Yazdir");
    ASSERT_TRUE(form->preview());
    const QStringList texts = previewTexts();
    EXPECT_TRUE(texts.contains("ALFA TARIM"));
    EXPECT_TRUE(texts.contains("600,00")) << texts.join('|').toStdString();
}

TEST_F(OrderReportsTest, thePurchaseSlipListListsPurchaseOrdersOnlyAndSaysWhenNoneIsFound) {
    // A sales order alone is in the table, so the first listing finds nothing, and the form says
    // so. The purchase order stored afterwards appears at the next click in the same window.
    header(230, 1, 120, 0, 100);
    open(zitra::orders::kPurchaseOrderSlipListClass);
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Satınalma Sipariş Fişleri Listesi"));
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{QString::fromUtf8("İstenilen Kayıtlar Bulunamadı !")});
    header(231, 4, 120, 0, 999);
    click(form, "Listele");
    EXPECT_EQ(listed("FISNO"), QStringList{"4"});
    EXPECT_EQ(form->summary().value("RAPORTURU").toString(),
              QString::fromUtf8("SATINALMA SİPARİŞLER LİSTESİ"));
    EXPECT_EQ(widget<QTableView>(form, "resultGrid")->model()->headerData(1, Qt::Horizontal).toString(),
              QString::fromUtf8("İrsaliye No"));
    // A typed decimal point in a code field runs nothing: it is said, and what was listed stays.
    widget<QLineEdit>(form, "accountFrom")->setText("1.5");
    click(form, "Listele");
    ASSERT_EQ(run.prompter.messageTexts().size(), 2);
    EXPECT_TRUE(run.prompter.messageTexts().last().contains("1.5"))
        << run.prompter.messageTexts().last().toStdString();
    EXPECT_EQ(listed("FISNO"), QStringList{"4"});
}

TEST_F(OrderReportsTest, aSingleGroupNamesTheHeadingCutToItsFieldsWidth) {
    zitra::testing::clearTables({"fgrup"});
    const QString longName = QString::fromUtf8("NARENCİYE ÜRETİCİLERİ GRUBU UZUN");  // 32 characters
    db.exec("INSERT INTO fgrup (SIRKOD, GRUP, GRUPADI) VALUES (?, 5, ?)", {company(), longName});
    header(230, 1, 120, 0, 100);
    db.exec("UPDATE irsstkfis SET FIRMAGRUPKODU = 5, FIRMAALTGRUPKODU = 5 WHERE FISNO = 1");
    open(zitra::orders::kSalesOrderSlipListClass);
    // Equal bounds make a range of one group, which is what lets the heading name it.
    for (const char* box : {"groupFrom", "groupTo", "group1From", "group1To"})
        widget<QLineEdit>(form, box)->setText("5");
    click(form, "Listele");
    EXPECT_EQ(listed("FISNO"), QStringList{"1"});
    EXPECT_EQ(form->summary().value("CARIGRUP").toString(), longName);
    // This field keeps 20 of the 32 characters, which ends the name at ÜRETİCİLER; the one above
    // holds it whole.
    EXPECT_EQ(form->summary().value("CARIGRUP1").toString(), longName.left(20));
    EXPECT_EQ(form->summary().value("CARIHESAPADI").toString(), QString()) << "a range names nothing";
}

TEST_F(OrderReportsTest, thePrintoutShowsEveryOrderLineOfItsTypeByAccountAndOrderAtOnce) {
    line({.number = 1, .sira = 1, .code = "MN", .quantity = 10, .unit = "ADET", .amount = 100});
    line({.number = 1, .sira = 2, .code = "PR", .quantity = 5, .unit = "ADET", .amount = 50, .group = 7.0});
    line({.number = 2, .code = "MN", .quantity = 1, .unit = "ADET", .amount = 10, .fatno = 77});  // invoiced
    line({.number = 3, .code = "MN", .quantity = 2, .unit = "ADET", .amount = 20, .account = 999});  // card
                                                                                                     // gone
    line({.type = 231, .number = 4, .code = "MN", .quantity = 99, .unit = "ADET", .amount = 990});
    open(zitra::orders::kSalesOrderPrintoutClass);
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Satış Sipariş Dökümü"));
    // The printout has no grid on show: listing opens the preview directly.
    EXPECT_FALSE(widget<QTableView>(form, "resultGrid")->isVisible());
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join('|').toStdString();
    // Unlike the totals, the printout takes the invoiced line too. Account 999 sorts after 120, so
    // order 3 comes last, with an empty name for want of an account card.
    EXPECT_EQ(listed("FISNO"), (QStringList{"1", "1", "2", "3"}));
    EXPECT_EQ(listed("YAZI"), (QStringList{"ALFA TARIM", "ALFA TARIM", "ALFA TARIM", ""}));
    EXPECT_EQ(listed("SATICIADI").first(), QString::fromUtf8("VELİ SATICI"));
    EXPECT_EQ(widget<QLineEdit>(form, "itemTo")->text(), kShin);
    ASSERT_TRUE(form->preview());
    const QStringList texts = previewTexts();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("SATIŞ SİPARİŞLERİ")));
    EXPECT_EQ(texts.count(QString::fromUtf8("Sipariş Toplamı")), 4) << "three orders and the report";
    // One for account 120 and one for 999. The amounts come to 100 + 50 + 10 + 20 = 180; the
    // purchase line's 990 stays out.
    EXPECT_EQ(texts.count(QString::fromUtf8("Carinin Toplam siparişleri")), 2);
    EXPECT_TRUE(texts.contains("180,00")) << texts.join('|').toStdString();
    form->preview()->close();
    delete form->preview();

    widget<QLineEdit>(form, "itemGroupFrom")->setText("7");
    widget<QLineEdit>(form, "itemGroupTo")->setText("7");
    click(form, "Listele");
    EXPECT_EQ(listed("MALKODU"), QStringList{"PR"});
    widget<QLineEdit>(form, "itemGroupFrom")->setText("9");
    widget<QLineEdit>(form, "itemGroupTo")->setText("9");
    // Has to go before the click: a preview left from the earlier listing would still be there at
    // the last expectation.
    delete form->preview();
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts().last(),
              QString::fromUtf8("Aranılan Kritere Uygun Bilgi Bulunamadı"));
    EXPECT_FALSE(form->preview());
}

TEST_F(OrderReportsTest, thePurchasePrintoutTakesPurchaseOrdersUnderItsOwnTitle) {
    line({.number = 1, .code = "MN", .quantity = 10, .unit = "ADET", .amount = 100});
    line({.type = 231, .number = 4, .code = "PR", .quantity = 9, .unit = "ADET", .amount = 90});
    open(zitra::orders::kPurchaseOrderPrintoutClass);
    click(form, "Listele");
    EXPECT_EQ(listed("MALKODU"), QStringList{"PR"});
    ASSERT_TRUE(form->preview());
    EXPECT_TRUE(previewTexts().contains(QString::fromUtf8("SATINALAMA SİPARİŞLERİ")));
}

TEST_F(OrderReportsTest, thePrintoutShowsALinesQuantityAsItStandsAndItsSumsThroughTheAmountMask) {
    line({.number = 1, .sira = 1, .code = "MN", .quantity = 2.5, .unit = "ADET", .amount = 25});
    line({.number = 1, .sira = 2, .code = "PR", .quantity = 1234, .unit = "ADET", .amount = 1000});
    open(zitra::orders::kSalesOrderPrintoutClass);
    click(form, "Listele");
    ASSERT_TRUE(form->preview());
    const QStringList texts = previewTexts();
    // The line quantities stand as stored, 2,5 and 1234, while their sum 1236.5 gets two decimals
    // and a thousands point. The masked forms of the single quantities must be missing below.
    for (const char* shown : {"2,5", "1234", "1.236,50"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(shown)))
            << shown << ": " << texts.join('|').toStdString();
    for (const char* masked : {"2,50", "1.234,00"})
        EXPECT_FALSE(texts.contains(QString::fromLatin1(masked))) << masked;
    EXPECT_TRUE(texts.contains("1.025,00")) << "the amounts keep their mask";
}

// The amounts take the places listed at OrderTotalLine, some as fractions of the one figure, so
// that a mix-up with a fraction would show in the sums.
zitra::orders::OrderTotalLine totalLine(const QString& code, const QString& unit, double quantity,
                                        double amount, const zitra::stock::CardUnits& units) {
    zitra::orders::OrderTotalLine l;
    l.code = code;
    l.name = code + " ADI";
    l.unit = unit;
    l.quantity = quantity;
    l.amounts = {amount, amount / 10, amount, amount / 100, amount / 5, amount};
    l.units = units;
    return l;
}

TEST(OrderTotalRows, quantitiesShowTheWholeOrderInEachTickedUnitAndAmountsOnlyTheTickedUnitsLines) {
    const zitra::stock::CardUnits crates{{{"KG", 1}, {"KASA", 20}, {"", 0}}};
    const zitra::stock::CardUnits zeroFactor{{{"ADET", 1}, {"KOLI", 0}, {"", 0}}};
    const zitra::stock::CardUnits noCard{{{"", 1}, {"", 0}, {"", 0}}};
    // For B a KOLI of factor 0 adds no quantity and shows 0.0, with no division, but its 30 still
    // counts among the 70. For C, without a card, PALET matches none of the empty names, so
    // everything stays 0. Small a is another code than A and makes a row of its own.
    const std::vector<zitra::orders::OrderTotalLine> lines{
        totalLine("A", "KG", 10, 100, crates),     totalLine("A", "KASA", 2, 60.00005, crates),
        totalLine("A", "kg", 99, 999, crates),  // no unit of the card, letter case counts
        totalLine("B", "KOLI", 3, 30, zeroFactor), totalLine("B", "ADET", 4, 40, zeroFactor),
        totalLine("C", "PALET", 1, 5, noCard),     totalLine("a", "KG", 1, 1, crates)};
    // Code A with all units ticked: 10 KG and 2 KASA of 20 make 50 KG or 2.5 KASA, and 100 +
    // 60.00005 rounds to 160.0001. With 5 ticked, bits 0 and 2, the second quantity is missing and
    // its line's amount with it. With 2 ticked the whole order still shows as 2.5 KASA, but the
    // amount is that of the KASA line.
    struct Case {
        int ticked;
        QString code;
        QVariant main, second;
        double amount;
    } cases[] = {{7, "A", 50.0, 2.5, 160.0001},      {5, "A", 50.0, QVariant(), 100.0},
                 {2, "A", QVariant(), 2.5, 60.0001}, {7, "B", 4.0, 0.0, 70.0},
                 {7, "C", 0.0, QVariant(), 0.0},     {7, "a", 1.0, 0.05, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticked);
        SCOPED_TRACE(c.code.toStdString());
        const std::vector<QVariantMap> rows = zitra::orders::orderTotalRows(lines, c.ticked);
        ASSERT_EQ(rows.size(), 4u) << "one row per unbroken run of one code";
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const QVariantMap& r) {
            return r.value("KODU").toString() == c.code;
        });
        ASSERT_NE(row, rows.end());
        // A key that is not in the row reads as an invalid QVariant, which is what the cases with
        // QVariant() ask for.
        EXPECT_EQ(row->value("ANAMIKTAR"), c.main);
        EXPECT_EQ(row->value("MIKTAR2"), c.second);
        EXPECT_DOUBLE_EQ(row->value("KDVSIZTUTAR").toDouble(), c.amount);
        EXPECT_FALSE(row->contains("MIKTAR3")) << "no third unit";
    }
}

TEST(OrderTotalRows, theGaugeHearsEveryLineAfterTheFirst) {
    const zitra::stock::CardUnits units{{{"ADET", 1}, {"", 0}, {"", 0}}};
    const std::vector<zitra::orders::OrderTotalLine> lines{totalLine("A", "ADET", 1, 1, units),
                                                           totalLine("A", "ADET", 1, 1, units),
                                                           totalLine("B", "ADET", 1, 1, units)};
    std::vector<std::pair<qsizetype, qsizetype>> heard;
    // Three lines give (1, 3) and (2, 3): the position and the number of lines. The change from A
    // to B makes no difference to it.
    zitra::orders::orderTotalRows(lines, 7, [&](qsizetype at, qsizetype of) { heard.emplace_back(at, of); });
    EXPECT_EQ(heard, (std::vector<std::pair<qsizetype, qsizetype>>{{1, 3}, {2, 3}}));
}

TEST_F(OrderReportsTest, theTotalsCountOpenLinesOfTheirTypeOnlyLinesWithoutGroupsIncluded) {
    card("KL", 0);
    db.exec("INSERT INTO grup (SIRKOD, KODU, ADI) VALUES (?, 7, 'MEYVE')", {company()});
    line({.number = 1, .sira = 1, .code = "KL", .quantity = 2, .unit = "KOLI", .amount = 240});
    line({.number = 1, .sira = 2, .code = "KL", .quantity = 6, .unit = "ADET", .amount = 60, .group = 7.0});
    line({.number = 2, .code = "KL", .quantity = 50, .unit = "ADET", .amount = 500, .fatno = 77});
    line({.type = 232, .number = 3, .code = "KL", .quantity = 50, .unit = "ADET", .amount = 500});
    line(
        {.number = 4, .code = "YOK", .quantity = 1, .unit = "", .amount = 9});  // no card: empty unit matches
    open(zitra::orders::kSalesOrderTotalsClass);
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Satış Sipariş Toplamları"));
    for (const char* box : {"units0", "units1", "units2"})
        EXPECT_TRUE(widget<QCheckBox>(form, box)->isChecked());
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join('|').toStdString();
    ASSERT_EQ(listed("KODU"), (QStringList{"KL", "YOK"}));
    // 2 KOLI are 24, and 6 more make 30 ADET or 30 / 12 = 2.5 KOLI, for 240 + 60 = 300. The
    // invoiced line and the offer, 50 each, stay out.
    EXPECT_EQ(form->rows()[0].value("ANAMIKTAR").toDouble(), 30);
    EXPECT_EQ(form->rows()[0].value("MIKTAR2").toDouble(), 2.5);
    EXPECT_EQ(form->rows()[0].value("KDVSIZTUTAR").toDouble(), 300);
    // YOK has no card: its first unit is an empty name at factor 1, which the line's empty unit
    // matches, so the quantity 1 and the amount 9 count, and the footer reads 309.
    EXPECT_EQ(form->rows()[1].value("ANAMIKTAR").toDouble(), 1);
    EXPECT_EQ(widget<QLabel>(form, "footer_KDVSIZTUTAR")->text(), "309,00");
    EXPECT_EQ(form->summary().value("RAPORTURU").toString(), QString::fromUtf8("Alınan Siparişler"));
    EXPECT_EQ(form->summary().value("2birim").toString(), "2 Birim");

    // The item group leaves the ADET line alone, as the KOLI line has none. Unticking the second
    // unit takes its quantity out of the rows and blanks its heading.
    widget<QCheckBox>(form, "units1")->click();
    widget<QLineEdit>(form, "itemGroupFrom")->setText("7");
    widget<QLineEdit>(form, "itemGroupTo")->setText("7");
    click(form, "Listele");
    ASSERT_EQ(listed("KODU"), QStringList{"KL"});
    EXPECT_EQ(form->rows()[0].value("ANAMIKTAR").toDouble(), 6);
    EXPECT_FALSE(form->rows()[0].contains("MIKTAR2"));
    EXPECT_EQ(form->summary().value("STOKGRUP1").toString(), "MEYVE");
    EXPECT_EQ(form->summary().value("2birim").toString(), "");
    click(form, "Yazdir");
    ASSERT_TRUE(form->preview());
    EXPECT_TRUE(previewTexts().contains("MEYVE")) << previewTexts().join('|').toStdString();
}

TEST_F(OrderReportsTest, theTotalsKeepTheFiltersOnTheirPageInFrontAndTheRowsOnTheReportPage) {
    card("KL", 0);
    line({.number = 1, .code = "KL", .quantity = 2, .unit = "KOLI", .amount = 240});
    open(zitra::orders::kSalesOrderTotalsClass);
    auto* pages = widget<QTabWidget>(form, "resultPages");
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), "Paremetreler");
    EXPECT_EQ(pages->tabText(1), "Rapor");
    QWidget* filters = pages->widget(0);
    for (const char* name : {"fromDate", "itemFrom", "accountTo", "units0", "progressLabel", "g1"})
        EXPECT_TRUE(filters->isAncestorOf(widget<QWidget>(form, name))) << name;
    QTableView* grid = widget<QTableView>(form, "resultGrid");
    EXPECT_TRUE(pages->widget(1)->isAncestorOf(grid));
    EXPECT_FALSE(filters->isAncestorOf(widget<QWidget>(form, "Listele")))
        << "the commands stand above the pages";

    // Moved to the report page first, so that the return to the filters can be seen to come from
    // the listing.
    pages->setCurrentIndex(1);
    click(form, "Listele");
    EXPECT_EQ(pages->currentIndex(), 0) << "a listing brings the filters to the front and keeps them there";
    pages->setCurrentIndex(1);
    ASSERT_TRUE(grid->isVisible());
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "KL");
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "24");
    EXPECT_EQ(widget<QLabel>(form, "footer_KDVSIZTUTAR")->text(), "240,00");
    EXPECT_FALSE(widget<QWidget>(form, "progressLabel")->isVisible());
    EXPECT_FALSE(widget<QWidget>(form, "g1")->isVisible()) << "the gauge shows only while a listing runs";

    click(form, "Yazdir");
    EXPECT_EQ(pages->currentIndex(), 0) << "printing brings the filters to the front";
    ASSERT_TRUE(form->preview());
    EXPECT_EQ(grid->model()->rowCount(), 1) << "the rows stay for the next print";
}

TEST_F(OrderReportsTest, thePurchaseTotalsTakePurchaseOrdersAndEmptyResultsRefusePrintAndExport) {
    card("KL", 0);
    line({.number = 1, .code = "KL", .quantity = 2, .unit = "ADET", .amount = 20});
    open(zitra::orders::kPurchaseOrderTotalsClass);
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(),
              QStringList{QString::fromUtf8("İstenilen Kriterlere Uygun Bilgi Bulunamadı")});
    click(form, "Yazdir");
    click(form, "Excel");
    // mid(1) passes over the message of the empty listing; print and export then refuse in turn,
    // with different words.
    EXPECT_EQ(run.prompter.messageTexts().mid(1),
              (QStringList{QString::fromUtf8("Ekranda Yazdırılacak Bilgi Yok"),
                           QString::fromUtf8("Ekranda Aktarılacak Bilgi Yok")}));
    line({.type = 231, .number = 2, .code = "KL", .quantity = 3, .unit = "ADET", .amount = 30});
    click(form, "Listele");
    // The purchase line alone is counted: 3, where the sales line would make it 5.
    ASSERT_EQ(listed("ANAMIKTAR"), QStringList{"3"});
    EXPECT_EQ(form->summary().value("RAPORTURU").toString(), QString::fromUtf8("Verilen Siparişler"));
}

TEST(RequirementRow, ordersAreCountedInTheChosenUnitAgainstTheStockOnHand) {
    const zitra::stock::CardUnits koli{{{"ADET", 1}, {"KOLI", 12}, {"", 0}}};
    const zitra::stock::CardUnits zero{{{"ADET", 1}, {"KOLI", 0}, {"", 0}}};
    // In ADET, 2 * 12 + 6 = 30 ordered against 4 on hand leaves 26 to get; in KOLI the same
    // figures are divided by 12. Stock of -3 raises the need to 5 + 3 = 8, and stock beyond the
    // order gives 0, not -2. A quantity in adet or PALET is in no unit of this card and adds
    // nothing. A slot without a name reads Tanımsız and, like a factor of 0, yields zeros, so
    // nothing is divided by 0.
    struct Case {
        zitra::stock::CardUnits units;
        double onHand;
        std::vector<std::pair<QString, double>> ordered;
        int slot;
        QString unit;
        double order, stock, need;
    } cases[] = {
        {koli, 4, {{"KOLI", 2}, {"ADET", 6}}, 0, "ADET", 30, 4, 26},
        {koli, 4, {{"KOLI", 2}, {"ADET", 6}}, 1, "KOLI", 2.5, 4.0 / 12, 2.5 - 4.0 / 12},
        {koli, -3, {{"ADET", 5}}, 0, "ADET", 5, -3, 8},
        {koli, 10, {{"ADET", 10}}, 0, "ADET", 10, 10, 0},
        {koli, 12, {{"ADET", 10}, {"adet", 7}, {"PALET", 1}}, 0, "ADET", 10, 12, 0},
        {koli, 12, {{"ADET", 10}}, 2, QString::fromUtf8("Tanımsız"), 0, 0, 0},
        {zero, 12, {{"ADET", 10}}, 1, "KOLI", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit.toStdString() + " " + std::to_string(c.order));
        zitra::orders::OrderedItem item{"KL", "KALEM", c.onHand, c.units, c.ordered};
        const QVariantMap row = zitra::orders::requirementRow(item, c.slot);
        EXPECT_EQ(row.value("BIRIM").toString(), c.unit);
        EXPECT_DOUBLE_EQ(row.value("SIPARISMIKTARI").toDouble(), c.order);
        EXPECT_DOUBLE_EQ(row.value("MEVCUT").toDouble(), c.stock);
        EXPECT_DOUBLE_EQ(row.value("IHTIYACMIKTARI").toDouble(), c.need);
    }
}

TEST_F(OrderReportsTest, theRequirementReadsOpenSalesOrdersOfCardedItemsAndPrintsToScreenOrPrinter) {
    card("KL", 4);
    card("MN", -3);
    line({.number = 1, .sira = 1, .code = "KL", .quantity = 2, .unit = "KOLI"});
    line({.number = 1, .sira = 2, .code = "KL", .quantity = 6, .unit = "ADET"});
    line({.number = 2, .code = "MN", .quantity = 5, .unit = "ADET", .date = kToday.addDays(-1)});
    line({.number = 3, .code = "KL", .quantity = 50, .unit = "ADET", .fatno = 77});  // invoiced
    line({.type = 231, .number = 4, .code = "KL", .quantity = 50, .unit = "ADET"});  // purchase order
    line({.type = 232, .number = 5, .code = "KL", .quantity = 50, .unit = "ADET"});  // given offer
    line({.number = 6, .code = "YOK", .quantity = 5, .unit = "ADET"});               // no card
    open(zitra::orders::kOrderRequirementClass);
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Stok Sipariş İhtiyaç Listesi"));
    // Order 2 is dated a day earlier, so the range has to begin there for MN to be listed.
    widget<zitra::ui::DateBox>(form, "fromDate")->setDate(kToday.addDays(-1));
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join('|').toStdString();
    ASSERT_EQ(listed("KODU"), (QStringList{"KL", "MN"}));
    EXPECT_EQ(listed("SIPARISMIKTARI"), (QStringList{"30", "5"}));
    // KL: 24 + 6 - 4 = 26. MN: 5 - (-3) = 8, as stock below zero has to be made good too.
    EXPECT_EQ(listed("IHTIYACMIKTARI"), (QStringList{"26", "8"}));
    EXPECT_EQ(widget<QLineEdit>(form, "itemFrom")->text(), "") << "an empty lower bound stays empty";
    EXPECT_EQ(widget<QLineEdit>(form, "itemGroupTo")->text(), "999999999");
    const QAbstractItemModel* grid = widget<QTableView>(form, "resultGrid")->model();
    EXPECT_EQ(grid->index(0, 4).data().toString(), "26");

    widget<QRadioButton>(form, "unit1")->click();
    click(form, "Listele");
    // The same 30 ADET, now counted in KOLI of 12.
    EXPECT_EQ(listed("SIPARISMIKTARI").first(), "2.5");
    EXPECT_EQ(listed("BIRIM").first(), "KOLI");

    click(form, "Yazdir");
    ASSERT_TRUE(form->preview());
    EXPECT_TRUE(previewTexts().contains(QString::fromUtf8("MALZEME İHTİYAÇ LİSTESİ")));
    form->preview()->close();
    delete form->preview();
    QStringList printed;
    // Takes the printer's place and keeps the first page's texts joined by bars, so that the 3
    // between two bars below matches a whole field and not a digit within another figure.
    form->setPrinter([&](zitra::report::Report& report) {
        printed << report.prepared().texts(0).join('|');
        return zitra::report::Outcome::success();
    });
    // With the second output chosen, Yazdir goes to the printer and opens no preview; the earlier
    // one has to be deleted before for that to be seen.
    widget<QRadioButton>(form, "output1")->click();
    click(form, "Yazdir");
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains("TOPLAMLAR"));
    EXPECT_FALSE(printed[0].contains(',')) << "quantities print whole: " << printed[0].toStdString();
    EXPECT_TRUE(printed[0].contains("|3|")) << "2.5 boxes ordered print as 3";
    EXPECT_FALSE(form->preview());

    // A start past the last order date finds nothing: the rows are gone, so the print is refused
    // and the printer's count stays at 1.
    widget<zitra::ui::DateBox>(form, "fromDate")->setDate(kToday.addDays(1));
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(),
              QStringList{QString::fromUtf8("İstenilen Kriterlere Uygun Bilgi Bulunamadı")});
    click(form, "Yazdir");
    EXPECT_EQ(run.prompter.messageTexts().last(), QString::fromUtf8("Ekranda Yazdırılacak Bilgi Yok"));
    EXPECT_EQ(printed.size(), 1);
}

TEST_F(OrderReportsTest, theRequirementPrintsItsLinesWholeUngroupedAndItsTotalsGroupedByThousands) {
    card("BG", 1234.4);
    line({.number = 1, .code = "BG", .quantity = 2000, .unit = "ADET"});
    open(zitra::orders::kOrderRequirementClass);
    click(form, "Listele");
    ASSERT_EQ(form->rows().size(), 1u);
    // 1234.4 has no exact binary form, so the difference is compared within a tolerance.
    EXPECT_NEAR(form->rows()[0].value("IHTIYACMIKTARI").toDouble(), 765.6, 1e-9)
        << "the grid keeps the figure unrounded";
    click(form, "Yazdir");
    ASSERT_TRUE(form->preview());
    const QStringList texts = previewTexts();
    // Lines and totals differ in the thousands point alone, 1234 against 1.234, so one text of
    // each is expected. The need, 2000 - 1234.4 = 765.6, prints as 766; being below a thousand it
    // looks the same in both places and is counted twice.
    for (const char* shown : {"1234", "2000", "1.234", "2.000"})
        EXPECT_EQ(texts.count(QString::fromLatin1(shown)), 1)
            << shown << ": " << texts.join('|').toStdString();
    EXPECT_EQ(texts.count("766"), 2) << "the line and its total";
}

}  // namespace
