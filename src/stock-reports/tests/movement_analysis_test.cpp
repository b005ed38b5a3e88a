// The stock movement analysis: each item's quantity in its units and its amounts for one kind of line,
// against the database, and its window with the three groups of kinds and the unit boxes.
#include "stock-reports/movement_analysis.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "stock-reports/tests/report_window_fixture.h"

namespace zitra::stock_reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownRows;
using zitra::testing::shownText;
using zitra::testing::widget;

// A request names its kind by position in analysisKinds(), not by line type, so the type is looked
// up here. The first match wins, and an unlisted type gives -1, which request() passes on
// unchanged.
int kindOf(int type) {
    for (size_t i = 0; i < analysisKinds().size(); ++i)
        if (analysisKinds()[i].type == type)
            return int(i);
    return -1;
}

class MovementAnalysisTest : public ReportWindowTest {
  public:
    void SetUp() override {
        // prepare() empties these tables first, so the rows inserted below and by line() are the
        // only ones a listing can find in them.
        prepare({"WRAPOR/stokhareketanalizraporu.prt"}, {"stok", "stkdet", "irsstkdet", "firma"});
        // MN has a second unit worth 12 KG and no third. LM has a second unit whose factor is 0,
        // the case where converting the quantity would divide by zero.
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, `3BIRIM`, `3BIRIMMIKTAR`) "
            "VALUES (?, 'MN', 'MANDALİNA', 'KG', 'KASA', 12, '', 0), "
            "(?, 'LM', 'LİMON', 'KG', 'ÇUVAL', 0, '', 0)",
            {company(), company()});
        // Account 120 is the one line() books to by default; its name is what the heading shows
        // when the range holds that account alone.
        db.exec("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 120, 'BAHÇE TARIM')", {company()});
    }
    // The orchard intake of one item in kilograms and in crates of 18 kilograms; its third unit is the ton.
    void orchardIntake() {
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, `3BIRIM`, `3BIRIMMIKTAR`) "
            "VALUES (?, 'PR', 'PORTAKAL', 'KG', 'KASA', 18, 'TON', 1000)",
            {company()});
        // In kilograms the two lines make 100 + 2 x 18 = 136, which is 136 / 18 = 7.56 crates or
        // 0.136 tons. Their amounts add up to 240 gross, 19.20 VAT and 259.20 in total.
        line("stkdet", 200, "PR", "KG", 100, {150, 0, 150, 0, 12, 162});
        line("stkdet", 200, "PR", "KASA", 2, {90, 0, 90, 0, 7.2, 97.2});
    }
    // Where the user clicks a check box: on its square.
    static QPoint indicatorOf(QCheckBox* box) {
        // initFrom() hands the style the box's own rectangle and state, so the point falls on the
        // square wherever the style in use draws it.
        QStyleOptionButton option;
        option.initFrom(box);
        return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
    }
    // The tab the user clicks, as a user does.
    void clickTab(QTabWidget* pages, int index) {
        // tabRect() answers in the tab bar's coordinates, so the click has to go to the bar and
        // not to the tab widget around it.
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(index).center());
    }
    // A line of type `type` with its amounts: gross, discount, net, special tax, VAT, total.
    void line(const char* table, int type, const char* code, const char* unit, double quantity,
              std::array<double, 6> amounts, double account = 120, double invoice = 0) {
        // The QByteArray makes this a comparison of the text; two plain char pointers would be
        // compared by address.
        const bool dispatch = QByteArray(table) == "irsstkdet";
        // Only the dispatch table gets the extra date column IRSTAR, so %2 and %3 add the column
        // and its placeholder together or leave both out.
        db.exec(
            QStringLiteral("INSERT INTO %1 (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, %2 MALKODU, MALADI, "
                           "BIRIMI, MIKTAR, TUTAR, TOPLAMISKONTOTUTARI, KDVSIZISKDUSTUTAR, OTVTOPLAMI, "
                           "KDVTUT, TOPLAMSATIRTUTARI, FIRKOD, FATNO) VALUES (?, ?, ?, 1, ?, %3 ?, 'KALEM', "
                           "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(QLatin1String(table), dispatch ? "IRSTAR," : "", dispatch ? "?," : ""),
            [&] {
                // The values must keep the order of the placeholders above, the second kToday
                // being IRSTAR. Raising `number` gives each line a slip number of its own, since
                // SIRA is 1 throughout.
                QVariantList v{company(), type, ++number, kToday};
                if (dispatch)
                    v << kToday;
                v << code << unit << quantity;
                for (double amount : amounts) v << amount;
                v << account << invoice;
                return v;
            }());
    }
    // The period is the single day on which line() dates its rows. The account range and the unit
    // boxes keep their defaults, with which the main and the second unit are both listed.
    MovementAnalysisRequest request(int type) const {
        MovementAnalysisRequest r;
        r.company = company();
        r.from = kToday;
        r.to = kToday;
        r.kind = kindOf(type);
        return r;
    }
};

// The boxes choose the quantity columns; the amounts are every matched line's whichever are ticked.
TEST_F(MovementAnalysisTest, theQuantityAndTheAmountsCountEveryUnitWhateverTheBoxes) {
    // The first two lines count: 10 + 2 x 12 = 34 KG. The third has no unit and the fourth another
    // type, so neither their quantities nor their amounts may reach the row.
    line("stkdet", 20, "MN", "KG", 10, {100, 10, 90, 0, 16.2, 106.2});
    line("stkdet", 20, "MN", "KASA", 2, {50, 0, 50, 1.5, 9, 60.5});
    line("stkdet", 20, "MN", "", 7, {70, 0, 70, 0, 0, 70});        // no unit: none of the card's
    line("stkdet", 10, "MN", "KG", 99, {999, 0, 999, 0, 0, 999});  // another kind
    // An empty QVariant stands for a value the row must not have; it does not equal 0, so a zero
    // shown for an unticked unit would fail.
    const struct {
        std::array<bool, 3> units;
        QVariant mainQuantity, secondQuantity, secondUnit;
    } cases[] = {
        {{true, false, false}, 34.0, {}, {}},
        {{true, true, true}, 34.0, 34.0 / 12, QStringLiteral("KASA")},
        {{false, true, false}, {}, 34.0 / 12, QStringLiteral("KASA")},
        {{false, false, false}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.units[0] << c.units[1] << c.units[2]);
        MovementAnalysisRequest r = request(20);
        r.units = c.units;
        const std::vector<QVariantMap> rows = movementAnalysisRows(db, r);
        ASSERT_EQ(rows.size(), 1u);
        const QVariantMap& row = rows[0];
        EXPECT_EQ(row.value("KODU").toString(), "MN");
        EXPECT_EQ(row.value("ANAMIKTAR"), c.mainQuantity);
        EXPECT_EQ(row.value("ANABIRIM").toString(), c.units[0] ? "KG" : "");
        // The converted quantity, 34 / 12 = 2.83, is compared with a tolerance. Without its box
        // the key itself must be missing, not just empty.
        if (c.secondQuantity.isValid())
            EXPECT_DOUBLE_EQ(row.value("MIKTAR2").toDouble(), c.secondQuantity.toDouble());
        else
            EXPECT_FALSE(row.contains("MIKTAR2"));
        EXPECT_EQ(row.value("BIRIM2"), c.secondUnit);
        EXPECT_FALSE(row.contains("BIRIM3"));  // the card has no third unit
        // KDVSIZTUTAR is the gross amount, 100 + 50 = 150, before the discount of 10; the net
        // amounts would give 140. Counting the line without a unit would make it 220.
        EXPECT_DOUBLE_EQ(row.value("KDVSIZTUTAR").toDouble(), 150);
        EXPECT_DOUBLE_EQ(row.value("ISKONTOTUTARI").toDouble(), 10);
        EXPECT_DOUBLE_EQ(row.value("KDV").toDouble(), 25.2);
        EXPECT_DOUBLE_EQ(row.value("TOPLAMSATIRTUTARI").toDouble(), 166.7);
        EXPECT_DOUBLE_EQ(row.value("OTVTOPLAMI").toDouble(), 1.5);
    }
}

TEST_F(MovementAnalysisTest, aZeroFactorShowsZeroAndAForeignUnitAddsNothingButTheItemStays) {
    // LM's factor of 0 must give a second quantity of 0 under the unit's name. KOLİ is none of
    // MN's units, so neither the 3 nor the 30 is added, yet MN keeps its row with zeros.
    line("stkdet", 224, "LM", "KG", 5, {20, 0, 20, 0, 0, 20});
    line("stkdet", 224, "MN", "KOLİ", 3, {30, 0, 30, 0, 0, 30});
    const std::vector<QVariantMap> rows = movementAnalysisRows(db, request(224));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value("KODU").toString(), "LM");
    EXPECT_EQ(rows[0].value("BIRIM2").toString(), "ÇUVAL");
    EXPECT_EQ(rows[0].value("MIKTAR2").toDouble(), 0);
    EXPECT_EQ(rows[1].value("KODU").toString(), "MN");
    EXPECT_EQ(rows[1].value("ANAMIKTAR").toDouble(), 0);
    EXPECT_EQ(rows[1].value("KDVSIZTUTAR").toDouble(), 0);
}

TEST_F(MovementAnalysisTest, eachKindReadsItsOwnTypeAndDispatchNotesOnlyWhileNotInvoiced) {
    line("stkdet", 15, "MN", "KG", 4, {});
    line("stkdet", 232, "MN", "KG", 6, {});
    line("irsstkdet", 222, "MN", "KG", 7, {});
    // Same type, item and day as the line before; only the invoice number 55 sets it apart. Were
    // it counted, the quantity would be 107 and not 7.
    line("irsstkdet", 222, "MN", "KG", 100, {}, 120, 55);  // invoiced
    const struct {
        int type;
        double quantity;
        const char* title;
    } cases[] = {{15, 4, "Devir Giriş Fişi"}, {232, 6, "Üretim Giriş Fişi"}, {222, 7, "Satış İrsaliyesi"}};
    for (const auto& c : cases) {
        const std::vector<QVariantMap> rows = movementAnalysisRows(db, request(c.type));
        ASSERT_EQ(rows.size(), 1u) << c.type;
        EXPECT_EQ(rows[0].value("ANAMIKTAR").toDouble(), c.quantity) << c.type;
        // The summary takes its title from the same request, so a kind whose type and title were
        // paired wrongly fails here even if its quantity is right.
        EXPECT_EQ(movementAnalysisSummary(db, request(c.type), "FİRMA").value("RAPORTURU").toString(),
                  QString::fromUtf8(c.title));
    }
    // The fourth and fifth slip choices are waste and consumption, in that order.
    EXPECT_EQ(analysisKinds()[13].type, 227);
    EXPECT_EQ(analysisKinds()[14].type, 226);
}

TEST_F(MovementAnalysisTest, aRangeNarrowsWithBothBoundsAndASingleAccountNamesTheHeading) {
    line("stkdet", 20, "MN", "KG", 1, {}, 120);
    line("stkdet", 20, "LM", "KG", 1, {}, 130);
    MovementAnalysisRequest r = request(20);
    // With the upper bound empty the lower one is ignored as well, so the item of account 130 is
    // still listed.
    r.account = {QStringLiteral("120"), QString()};
    EXPECT_EQ(movementAnalysisRows(db, r).size(), 2u);
    r.account = {QStringLiteral("120"), QStringLiteral("120")};
    const std::vector<QVariantMap> rows = movementAnalysisRows(db, r);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("KODU").toString(), "MN");
    // Both bounds are 120 here, so the heading can carry that account's name from firma. The unit
    // captions come from the boxes request() left at their defaults.
    const QVariantMap summary = movementAnalysisSummary(db, r, "FİRMA");
    EXPECT_EQ(summary.value("CARIHESAPADI").toString(), "BAHÇE TARIM");
    EXPECT_EQ(summary.value("anabirim").toString(), "Ana Birim");
    EXPECT_EQ(summary.value("2birim").toString(), "2 Birim");
}

TEST_F(MovementAnalysisTest, aKindChosenInOneGroupClearsTheOthersAndNoKindListsNothingQuietly) {
    line("stkdet", 20, "MN", "KG", 10, {100, 0, 100, 0, 18, 118});
    line("stkdet", 227, "MN", "KG", 2, {});
    open(kMovementAnalysisClass);
    QTableView* grid = form->grid();
    // Listing before a kind is chosen must neither find rows nor complain; the message is kept for
    // a chosen kind without matching lines, as at the end of this test.
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(shownRowCount(grid), 0);

    click(form, "rg12");  // "Satış Faturası"
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(grid), 1);
    EXPECT_EQ(shownText(grid, 0, 0), "MN");
    EXPECT_EQ(shownText(grid, 0, 13), "118,00");

    click(form, "rg33");  // "Stok Fire  Fişi"
    // The two buttons belong to different groups, so choosing one has to clear the other across
    // the group border.
    EXPECT_FALSE(widget<QRadioButton>(form, "rg12")->isChecked());
    EXPECT_EQ(shownRowCount(grid), 0);  // a new choice empties the result
    // The box is cleared before listing because the columns are filled from its state at that
    // moment. The waste line of 2 KG is still found; only its quantity cell stays blank.
    widget<QCheckBox>(form, "units0")->setChecked(false);
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(grid), 1);
    EXPECT_EQ(shownText(grid, 0, 2), "");  // "Ana Miktar" left empty without its box

    // No item code lies between Z and ZZ, so a chosen kind now finds nothing and the message
    // appears.
    widget<QLineEdit>(form, "stockFrom")->setText("Z");
    widget<QLineEdit>(form, "stockTo")->setText("ZZ");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts().last(), "İstenilen Kriterlere Uygun Bilgi Bulunamadı");
}

// The boxes ticked with the mouse choose the quantity columns the grid shows; its amounts stay those of
// every line of the item.
TEST_F(MovementAnalysisTest, theGridsAmountsStayWhicheverUnitBoxesAreTicked) {
    orchardIntake();
    open(kMovementAnalysisClass);
    auto* pages = widget<QTabWidget>(form, "resultPages");
    QTableView* grid = form->grid();
    click(form, "rg15");  // "Bahçeden Giriş"
    // All five cases list the same 136 KG. An unticked unit must leave both its quantity and its
    // name blank, without moving the other columns.
    const struct {
        const char* name;
        std::array<bool, 3> ticked;
        QStringList quantities;  // "Ana Miktar" to "3. Birim" as the grid shows them
    } cases[] = {
        {"all", {true, true, true}, {"136", "KG", "7,55555555555556", "KASA", "0,136", "TON"}},
        {"only the main unit", {true, false, false}, {"136", "KG", "", "", "", ""}},
        {"only the second unit", {false, true, false}, {"", "", "7,55555555555556", "KASA", "", ""}},
        {"only the third unit", {false, false, true}, {"", "", "", "", "0,136", "TON"}},
        {"none", {false, false, false}, {"", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A listing that found rows has brought the result page to the front, so the filters must
        // come back before their boxes can be clicked.
        clickTab(pages, 0);
        for (int i = 0; i < 3; ++i) {
            auto* box = widget<QCheckBox>(form, QStringLiteral("units%1").arg(i));
            // A click toggles, and the boxes keep the state the previous case left, so only those
            // that differ from the wanted state are clicked.
            if (box->isChecked() != c.ticked[size_t(i)])
                QTest::mouseClick(box, Qt::LeftButton, {}, indicatorOf(box));
            ASSERT_EQ(box->isChecked(), c.ticked[size_t(i)]);
        }
        click(form, "Listele");
        ASSERT_EQ(shownRowCount(grid), 1);
        const QStringList row = shownRows(grid).value(0);
        // Cells 2 to 7 are the three pairs of quantity and unit; the amounts checked below lie
        // behind them and are the same in all cases.
        EXPECT_EQ(row.mid(2, 6), c.quantities);
        EXPECT_EQ(row.value(8), "240,00");   // "Tutar"
        EXPECT_EQ(row.value(12), "19,20");   // "KDV Tutarı"
        EXPECT_EQ(row.value(13), "259,20");  // "Toplam"
        EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    }
}

// The filters have a page of their own and the result another: a listing that finds rows shows them, one
// that finds none stays with the filters. Opened on a 1280 x 800 screen, the window keeps its commands
// inside.
TEST_F(MovementAnalysisTest, theFiltersAndTheResultHaveAPageEachAndRowsFoundComeToTheFront) {
    orchardIntake();
    open(kMovementAnalysisClass);
    auto* pages = widget<QTabWidget>(form, "resultPages");
    // The checks below reach into both pages by index, so the test stops here if one is missing.
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), "Paremetreler");
    EXPECT_EQ(pages->tabText(1), "Rapor");
    EXPECT_EQ(pages->currentIndex(), 0);
    // The last three names take one button from each group of kinds.
    for (const char* name : {"fromDate", "stockFrom", "units0", "rg15", "rg20", "rg30"})
        EXPECT_TRUE(pages->widget(0)->isAncestorOf(widget<QWidget>(form, name))) << name;
    QTableView* grid = form->grid();
    EXPECT_TRUE(pages->widget(1)->isAncestorOf(grid));

    const QSize screen(1280, 800);
    EXPECT_LE(form->width(), screen.width());
    EXPECT_LE(form->height(), screen.height());
    for (const char* name : {"Listele", "Yazdir", "Excel", "Cikis"}) {
        auto* button = widget<QPushButton>(form, name);
        EXPECT_TRUE(button->isVisible()) << name;
        // A button's own position is relative to its parent, so it is mapped to the form before
        // asking whether the form holds the whole of it.
        const QRect place(button->mapTo(form, QPoint(0, 0)), button->size());
        EXPECT_TRUE(form->rect().contains(place)) << name << " at " << place.x() << "," << place.y();
    }
    EXPECT_EQ(widget<QPushButton>(form, "Excel")->text(), "Excel ");

    click(form, "Listele");  // no kind chosen
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());

    click(form, "rg12");  // "Satış Faturası": none in the period
    click(form, "Listele");
    EXPECT_EQ(pages->currentIndex(), 0);
    // Comparing the complete list also shows that the earlier listing without a kind added no
    // message of its own.
    EXPECT_EQ(run.prompter.messageTexts(),
              QStringList{QString::fromUtf8("İstenilen Kriterlere Uygun Bilgi Bulunamadı")});

    click(form, "rg15");  // "Bahçeden Giriş"
    click(form, "Listele");
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_TRUE(grid->isVisible());
    ASSERT_EQ(shownRowCount(grid), 1);
    EXPECT_EQ(shownRows(grid).value(0).value(0), "PR");
    EXPECT_GT(grid->height(), form->height() / 2) << "the rows have the page to themselves";
    // Still the one message from the empty listing: finding rows says nothing.
    EXPECT_EQ(run.prompter.messageTexts().size(), 1);
}

}  // namespace
}  // namespace zitra::stock_reports
