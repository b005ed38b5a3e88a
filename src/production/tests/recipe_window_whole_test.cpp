// The recipe and order windows keyed whole as a clerk keys them: every header field, the main product's
// waste, the footer's totals and the tabs; the lists that show what they stored; their keys wherever the
// cursor is; and a started order refusing a change as it is made.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>

#include "db/row_values.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/documents_test_support.h"
#include "production/hand_over.h"
#include "production/order_store.h"
#include "production/production_browsers.h"
#include "production/production_forms.h"
#include "production/production_lists.h"
#include "production/production_slip.h"
#include "production/recipe_window.h"
#include "production/tests/member_test_support.h"
#include "production/tests/production_test_tables.h"
#include "report_form/report_form.h"
#include "schema/schema_step.h"
#include "session/open_requests.h"
#include "testing/screen_fit.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "text/source_text.h"

using namespace zitra::production;
using namespace zitra::production::test;
using namespace zitra::testing;
using zitra::session::Answer;
using zitra::session::UGIsEmri_;
using zitra::text::s;

using zitra::documents::test::company;

namespace {

// The recipe's figures as the window's footer and the stored rows give them.
double storedFigure(const char* table, const char* column) {
    const auto rows = testDatabase().rows(
        QStringLiteral("SELECT %1 FROM %2").arg(QString::fromLatin1(column), QString::fromLatin1(table)));
    return rows.empty() ? -1 : rows.front().value(QString::fromLatin1(column)).toDouble();
}

struct WholeRun {
    WholeRun() {
        clearRecipesAndOrders();
        zitra::documents::test::clearDocuments();
        clearTables({"ambar"});
        zitra::documents::test::insertCard(
            "M1", "PORTAKAL SUYU",
            {{"BIRIM", "LT"}, {"ALISFIYAT", 1.0}, {"SFIYAT1", 3.0}, {"STOKTIP_ADI", "MAMUL"}});
        zitra::documents::test::insertCard("H1", "PORTAKAL",
                                           {{"BIRIM", "KG"}, {"SFIYAT1", 9.0}, {"STOKTIP_ADI", "HAMMADDE"}});
        zitra::documents::test::insertCard(
            "H2", s("ŞİŞE"), {{"BIRIM", "ADET"}, {"SFIYAT1", 9.0}, {"STOKTIP_ADI", s("YARI MAMUL")}});
        run.logInAdministrator();
        registerProductionForms(run.context.forms());
    }
    ~WholeRun() { deleteOwnerlessWindows(); }

    QWidget* open(const char* className, const UGIsEmri_& request) {
        window = showRegistered(run.context, QString::fromLatin1(className), std::any(request));
        if (window) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        return window;
    }
    QLineEdit* field(const char* column) const {
        return widget<QLineEdit>(window, QString::fromLatin1(column));
    }
    QTableView* grid(const char* name) const { return widget<QTableView>(window, QString::fromLatin1(name)); }
    // A header field typed over and left with Enter.
    void enter(const char* column, const QString& text) {
        replaceText(field(column), text);
        pressKey(field(column), Qt::Key_Return);
    }
    void showTab(QWidget* page) { widget<QTabWidget>(window, s("sayfalar"))->setCurrentWidget(page); }
    // The column of a grid's field, as the grid shows it.
    int columnOf(const char* gridName, const char* fieldName) const {
        const auto* model = static_cast<const zitra::documents::LinesModel*>(grid(gridName)->model());
        return model->columnOf(QString::fromLatin1(fieldName));
    }
    // F11 on the cost items picks the fixed cost item 7 "ENERJİ" of 0.4.
    void pickEnergyCostItem() {
        run.pickers.expectPick(s("TMasrafEklemeEkrani"), QVariantMap{{"MASRAF_KODU", 7.0},
                                                                     {"MASRAF_ADI", s("ENERJİ")},
                                                                     {"BIRIM", "KW"},
                                                                     {"FIYAT", 0.0},
                                                                     {"SABIT_DEGER", 0.4},
                                                                     {"HesapTipi", s("Sabit")}});
        showTab(grid("masraflar"));
        pressKey(grid("masraflar"), Qt::Key_F11);
    }
    // A new recipe of M1 keyed from its code on: code and name, the type left or chosen with the arrow
    // keys, and the main material typed with Enter, which brings the cursor to the inputs.
    void keyNewRecipe(const char* code, const char* name, int typeSteps = 0) {
        open(kRecipeEditorClass, UGIsEmri_{});
        EXPECT_TRUE(field("RECETE_KODU")->hasFocus());
        enter("RECETE_KODU", s(code));
        enter("RECETE_ADI", s(name));
        auto* kind = widget<QComboBox>(window, s("RECETETURU"));
        EXPECT_TRUE(kind->hasFocus());
        for (int step = 0; step < typeSteps; ++step) pressKey(kind, Qt::Key_Down);
        pressKey(kind, Qt::Key_Return);
        EXPECT_TRUE(field("MALZEME_KODU")->hasFocus());
        typeText(field("MALZEME_KODU"), s("M1"));
        pressKey(field("MALZEME_KODU"), Qt::Key_Return);
        EXPECT_TRUE(grid("girdiler")->hasFocus());
    }
    // An input typed on the row: its code, gross quantity and unit price.
    void keyInput(int row, const char* code, const char* gross, const char* price) {
        QTableView* inputs = grid("girdiler");
        if (row >= shownRowCount(inputs)) {
            inputs->setFocus();
            inputs->setCurrentIndex(inputs->model()->index(row - 1, 0));
            pressKey(inputs, Qt::Key_Down);
            ASSERT_EQ(shownRowCount(inputs), row + 1);
        }
        typeIntoCell(inputs, row, 0, s(code));
        typeIntoCell(inputs, row, 2, s(gross));
        typeIntoCell(inputs, row, 7, s(price));
    }

    TestContext run;
    QWidget* window = nullptr;
};

// The worked example: a recipe of 1 at the previous cost 2.00 and the sale price 5.00, inputs of 10 at 0.30
// and 2 at 0.50 and a fixed cost item of 0.40, keyed through the window and saved with F2: the footer, the
// main product's cost ratio and the stored rows carry the totals, shares and profit.
TEST(RecipeWindowWhole, theWorkedExampleKeyedThroughTheWindowShowsAndStoresItsFigures) {
    WholeRun r;
    r.keyNewRecipe("500", "PORTAKAL SUYU");
    EXPECT_EQ(r.field("MALZEME_ADI")->text(), s("PORTAKAL SUYU"));
    EXPECT_EQ(r.field("BIRIM")->text(), s("LT"));
    r.enter("ALISFIYATI", s("2"));
    EXPECT_TRUE(r.field("SATISFIYATI")->hasFocus());
    r.enter("SATISFIYATI", s("5"));
    EXPECT_TRUE(r.grid("girdiler")->hasFocus());
    r.keyInput(0, "H1", "10", "0,30");
    r.keyInput(1, "H2", "2", "0,50");
    r.pickEnergyCostItem();

    EXPECT_EQ(r.field("TOPLAM")->text(), s("4,400"));
    EXPECT_EQ(r.field("BIRIM_MALIYET")->text(), s("4,400"));
    EXPECT_EQ(r.field("TOPLAM_HAMMADE")->text(), s("4,000"));
    EXPECT_EQ(r.field("TOPLAM_MASRAF")->text(), s("0,400"));
    EXPECT_EQ(r.field("TOPLAM_FIRE")->text(), s("0,000"));
    EXPECT_EQ(shownText(r.grid("mamul"), 0, r.columnOf("mamul", "MALIYET_ORANI")), s("2,2"));

    pressKey(r.grid("masraflar"), Qt::Key_F2);
    EXPECT_TRUE(r.run.prompter.messages().isEmpty())
        << r.run.prompter.messageTexts().join(" | ").toStdString();
    const auto headers = testDatabase().rows(s("SELECT * FROM uretimrecetesiana"));
    ASSERT_EQ(headers.size(), 1u);
    const QVariantMap& h = headers.front();
    const auto figure = [&h](const char* column) { return h.value(QString::fromLatin1(column)).toDouble(); };
    EXPECT_NEAR(figure("MIKTAR"), 1, 1e-9);
    EXPECT_NEAR(figure("ALISFIYATI"), 2, 1e-9);
    EXPECT_NEAR(figure("SATISFIYATI"), 5, 1e-9);
    EXPECT_NEAR(figure("TOPLAM_HAMMADE"), 4, 1e-9);
    EXPECT_NEAR(figure("TOPLAM_MASRAF"), 0.4, 1e-9);
    EXPECT_NEAR(figure("TOPLAM"), 4.4, 1e-9);
    EXPECT_NEAR(figure("BIRIM_MALIYET"), 4.4, 1e-9);
    EXPECT_NEAR(figure("HAMMADDE_ORAN"), 90.909, 1e-3);
    EXPECT_NEAR(figure("MASRAF_ORANI"), 9.091, 1e-3);
    EXPECT_NEAR(figure("KARTOPLAMI"), 0.6, 1e-9);
    EXPECT_NEAR(figure("KAR_ORNI"), 13.636, 1e-3);
    EXPECT_EQ(h.value("RECETETURU").toString(), s("NORMAL"));
    EXPECT_NEAR(storedFigure("uretim_recetesi_ciktidetay", "BIRIM_MALIYET_ORANI"), 2.2, 1e-9);
    EXPECT_NEAR(storedFigure("uretim_recetesi_ciktidetay", "MALIYET_ORANI"), 2.2, 1e-9);
    const auto inputs = testDatabase().rows(s("SELECT * FROM uretimrecetesi_girdi_detay ORDER BY SIRA"));
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_NEAR(zitra::db::number(inputs[0], "TUTAR"), 3, 1e-9);
    EXPECT_NEAR(zitra::db::number(inputs[1], "TUTAR"), 1, 1e-9);
}

// A FASON recipe with its unit, quantity, prices and barcode typed into the header: stored with them, listed
// by "Reçete Listesi" and opened again showing every one.
TEST(RecipeWindowWhole, aFasonRecipeIsSavedListedAndOpensAgainWhole) {
    WholeRun r;
    r.keyNewRecipe("600", "LİMON SUYU", 1);
    r.enter("BIRIM", s("KOLİ"));
    r.enter("MIKTAR", s("2"));
    EXPECT_EQ(shownText(r.grid("mamul"), 0, r.columnOf("mamul", "MIKTAR")), s("2"));
    r.enter("ALISFIYATI", s("2,5"));
    r.enter("SATISFIYATI", s("6"));
    r.enter("BARKODU", s("8691234567"));
    r.keyInput(0, "H1", "3", "1");
    pressKey(r.field("ACIKLAMA"), Qt::Key_F2);
    EXPECT_TRUE(r.run.prompter.messages().isEmpty())
        << r.run.prompter.messageTexts().join(" | ").toStdString();
    const auto headers = testDatabase().rows(s("SELECT * FROM uretimrecetesiana"));
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers[0].value("RECETETURU").toString(), s("FASON"));
    EXPECT_EQ(headers[0].value("BIRIM").toString(), s("KOLİ"));
    EXPECT_NEAR(zitra::db::number(headers[0], "MIKTAR"), 2, 1e-9);
    EXPECT_NEAR(zitra::db::number(headers[0], "ALISFIYATI"), 2.5, 1e-9);
    EXPECT_NEAR(zitra::db::number(headers[0], "SATISFIYATI"), 6, 1e-9);
    EXPECT_NEAR(zitra::db::number(headers[0], "BARKODU"), 8691234567.0, 1e-3);
    EXPECT_NEAR(storedFigure("uretim_recetesi_ciktidetay", "MIKTAR"), 2, 1e-9);
    // 3 at 1 for 2 sold at 6: a profit of 9.
    EXPECT_NEAR(zitra::db::number(headers[0], "KARTOPLAMI"), 9, 1e-9);

    auto* list = qobject_cast<zitra::report_form::ReportForm*>(
        r.run.context.forms().open(QString::fromLatin1(kRecipeReportClass)));
    ASSERT_NE(list, nullptr);
    std::unique_ptr<QWidget> owned(list);
    list->show();
    click(list, "Listele");
    ASSERT_EQ(shownRowCount(list->grid()), 1);
    EXPECT_EQ(shownRows(list->grid()).front().mid(0, 5),
              (QStringList{s("600"), s("LİMON SUYU"), s("M1"), s("PORTAKAL SUYU"), s("KOLİ")}));
    list->hide();

    r.open(kRecipeEditorClass, UGIsEmri_{true, {}, s("600"), s("LİMON SUYU")});
    ASSERT_NE(r.window, nullptr);
    EXPECT_EQ(widget<QComboBox>(r.window, s("RECETETURU"))->currentText(), s("FASON"));
    EXPECT_EQ(r.field("BIRIM")->text(), s("KOLİ"));
    EXPECT_EQ(r.field("MIKTAR")->text(), s("2,000"));
    EXPECT_EQ(r.field("ALISFIYATI")->text(), s("2,500"));
    EXPECT_EQ(r.field("SATISFIYATI")->text(), s("6,000"));
    EXPECT_EQ(r.field("BARKODU")->text(), s("8691234567"));
    EXPECT_EQ(shownRowCount(r.grid("girdiler")), 1);
}

// The window's tabs as the production staff know them, the by-products under the main product, and no
// tool grid; every header field and footer total of the Parts in sight; the window fits the screen.
TEST(RecipeWindowWhole, theRecipeAndTheOrderShowTheirTabsFieldsAndTotalsAndFitTheScreen) {
    for (const bool order : {false, true}) {
        SCOPED_TRACE(order ? "order" : "recipe");
        WholeRun r;
        storeOrangeRecipe();
        const char* className = order ? kOrderEditorClass : kRecipeEditorClass;
        r.open(className, UGIsEmri_{!order, {}, s("100"), s("PORTAKAL KOLI")});
        ASSERT_NE(r.window, nullptr);
        auto* tabs = widget<QTabWidget>(r.window, s("sayfalar"));
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
        EXPECT_EQ(captions, (QStringList{s("Üretilecek Mamül "),
                                         order ? s("Üretimde Kullanılcak Malzemeler")
                                               : s("Üretimde Kullanılcak Hammade / Yarı Mamul"),
                                         s("Üretim Masrafları")}));
        EXPECT_TRUE(tabs->widget(0)->isAncestorOf(r.grid("mamul")));
        EXPECT_TRUE(tabs->widget(0)->isAncestorOf(r.grid("yanmamul")));
        EXPECT_EQ(r.window->findChild<QTableView*>(s("araclar")), nullptr);
        const QStringList fields =
            order ? QStringList{"RECETE_KODU",     "RECETE_ADI",     "MALZEME_KODU",  "MALZEME_ADI",
                                "BIRIM",           "MIKTAR",         "ALISFIYATI",    "SATISFIYATI",
                                "PARTINO",         "CARPAN",         "DURUM",         "BASLANGIC_TARIHI",
                                "BASLANGIC_SAATI", "BITIS_TARIHI",   "BITIS_SAATI",   "RECETETURU",
                                "TESLIM_TARIHI",   "ACIKLAMA",       "SURE",          "BIRIM_MALIYET",
                                "TOPLAM",          "TOPLAM_HAMMADE", "TOPLAM_MASRAF", "TOPLAM_FIRE"}
                  : QStringList{"RECETE_KODU", "RECETE_ADI",     "ACIKLAMA",      "MALZEME_KODU",
                                "MALZEME_ADI", "BIRIM",          "MIKTAR",        "ALISFIYATI",
                                "SATISFIYATI", "BARKODU",        "SURE",          "BIRIM_MALIYET",
                                "TOPLAM",      "TOPLAM_HAMMADE", "TOPLAM_MASRAF", "TOPLAM_FIRE"};
        for (const QString& name : fields)
            EXPECT_TRUE(r.field(name.toLatin1().constData())->isVisible()) << name.toStdString();
        EXPECT_EQ(r.field("TOPLAM")->text(), s("3,200"));
        if (order) {
            EXPECT_EQ(r.field("DURUM")->text(), s(kNotStarted));
            EXPECT_EQ(r.field("RECETETURU")->text(), s("NORMAL"));
            EXPECT_FALSE(r.field("BASLANGIC_TARIHI")->text().isEmpty());
            // The moment the order was made, shown as the clock shows it.
            EXPECT_TRUE(QRegularExpression(s("^\\d\\d:\\d\\d:\\d\\d$"))
                            .match(r.field("BASLANGIC_SAATI")->text())
                            .hasMatch())
                << r.field("BASLANGIC_SAATI")->text().toStdString();
        } else {
            EXPECT_TRUE(widget<QComboBox>(r.window, s("RECETETURU"))->isVisible());
        }
        const QStringList faults = screenFitFaults(r.window, maximisedWindows().contains(s(className)));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(s("; ")).toStdString();
        r.window->hide();
    }
}

// The main product's waste typed into the recipe, as a rate or a quantity, is worked out into the other and
// into the remaining quantity, stored, and handed over by the start of an order of the recipe to a waste slip
// of the product (the hand-over's fifth slip) at the waste's unit cost. The order shows it and takes no
// typing there.
TEST(RecipeWindowWhole, theMainProductsWasteIsKeyedAsARateOrAQuantityAndReachesTheWasteSlip) {
    const struct {
        const char* column;
        const char* typed;
    } cases[] = {{"FIRE_ORANI", "10"}, {"FIRE_MIKTARI", "0,1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        WholeRun r;
        r.keyNewRecipe("700", "PORTAKAL SUYU FİRELİ");
        r.keyInput(0, "H1", "10", "0,30");
        r.showTab(widget<QTabWidget>(r.window, s("sayfalar"))->widget(0));
        typeIntoCell(r.grid("mamul"), 0, r.columnOf("mamul", c.column), s(c.typed));
        EXPECT_EQ(shownText(r.grid("mamul"), 0, r.columnOf("mamul", "FIRE_ORANI")), s("10"));
        EXPECT_EQ(shownText(r.grid("mamul"), 0, r.columnOf("mamul", "FIRE_MIKTARI")), s("0,1"));
        EXPECT_EQ(shownText(r.grid("mamul"), 0, r.columnOf("mamul", "KALAN_MIKTAR")), s("0,9"));
        pressKey(r.grid("mamul"), Qt::Key_F2);
        EXPECT_NEAR(storedFigure("uretim_recetesi_ciktidetay", "FIRE_MIKTARI"), 0.1, 1e-9);
        EXPECT_NEAR(storedFigure("uretim_recetesi_ciktidetay", "FIRE_ORANI"), 10, 1e-9);
        // 10 at 0.30 makes the unit cost 3: a tenth of it is the waste's amount.
        EXPECT_NEAR(storedFigure("uretim_recetesi_ciktidetay", "FIRE_TUTARI"), 0.3, 1e-9);

        r.open(kOrderEditorClass, UGIsEmri_{false, {}, s("700"), s("PORTAKAL SUYU FİRELİ")});
        ASSERT_NE(r.window, nullptr);
        QTableView* main = r.grid("mamul");
        EXPECT_EQ(shownText(main, 0, r.columnOf("mamul", "FIRE_MIKTARI")), s("0,1"));
        EXPECT_FALSE(main->model()->index(0, r.columnOf("mamul", "FIRE_MIKTARI")).flags() &
                     Qt::ItemIsEditable);
        EXPECT_FALSE(main->model()->index(0, r.columnOf("mamul", "FIRE_ORANI")).flags() & Qt::ItemIsEditable);
        const double batch = r.field("PARTINO")->text().toDouble();
        r.window->hide();

        testDatabase().exec(s("UPDATE isemri_uretimrecetesiana SET TESLIM_TARIHI = CURDATE()"));
        const ProductionStart start = startProduction(
            testDatabase(), {company(), QDate::currentDate(), s("TL")}, batch, QDateTime::currentDateTime());
        const auto waste = std::find_if(start.slips.begin(), start.slips.end(),
                                        [](const ProductionSlip& slip) { return slip.preparation == 5; });
        ASSERT_NE(waste, start.slips.end());
        EXPECT_EQ(waste->type, kWaste);
        ASSERT_EQ(waste->lines.size(), 1u);
        EXPECT_EQ(waste->lines[0].value("MALKODU").toString(), s("M1"));
        EXPECT_NEAR(zitra::db::number(waste->lines[0], "MIKTAR"), 0.1, 1e-9);
        EXPECT_NEAR(zitra::db::number(waste->lines[0], "FIYATI"), 3, 1e-9);
        EXPECT_NEAR(zitra::db::number(waste->lines[0], "TUTAR"), 0.3, 1e-9);
    }
}

// A recipe's tool rows, which the window shows no grid of, stay through a save in the window and take part
// in its cost: a forklift used once a piece at 1 adds 1 to the inputs' 2.8 and the cost item's 0.4, and
// again after an input's quantity is raised by 1 at 1.5.
TEST(RecipeWindowWhole, aRecipesToolRowsStayThroughASaveInTheWindowAndTakePartInItsCost) {
    WholeRun r;
    storeOrangeRecipe();
    testDatabase().exec(s("INSERT INTO uretim_recetesi_arackullanim_detayi (SIRKOD, RECETE_KODU, RECETE_ADI, "
                          "DONEM, DONEMKODU, "
                          "SIRA, MALKODU, ARAC_KODU, ROTASI, CALISMA_USULU, KULLANILAN_MIKTAR, BIRIM_FIYAT, "
                          "TUTAR) VALUES (?, "
                          "'100', 'PORTAKAL KOLI', 1, 1, 1, 'M1', 'FORKLIFT', 'DEPO', ?, 1, 1, 1)"),
                        {company(), s("Parça Bazında")});
    r.open(kRecipeEditorClass, UGIsEmri_{true, {}, s("100"), s("PORTAKAL KOLI")});
    ASSERT_NE(r.window, nullptr);
    typeIntoCell(r.grid("girdiler"), 0, r.columnOf("girdiler", "BURUTMIKTARI"), s("2,2"));
    EXPECT_EQ(r.field("TOPLAM")->text(), s("5,700"));
    pressKey(r.grid("girdiler"), Qt::Key_F2);
    EXPECT_TRUE(r.run.prompter.messages().isEmpty())
        << r.run.prompter.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(testDatabase()
                  .scalar(s("SELECT COUNT(*) FROM uretim_recetesi_arackullanim_detayi WHERE ARAC_KODU = "
                            "'FORKLIFT' AND TUTAR = 1"))
                  .toInt(),
              1);
    EXPECT_NEAR(storedFigure("uretimrecetesiana", "TOPLAM"), 5.7, 1e-9);
}

// A recipe and an order of it made through their windows are listed by "Reçete Listesi" and "Üretim Emirleri
// Listesi" with every filter left to its default: their department and workplace are the columns' 0, not
// nothing, which no range holds.
TEST(RecipeWindowWhole, aRecipeAndAnOrderMadeInTheWindowsAreListed) {
    WholeRun r;
    r.keyNewRecipe("800", "MANDALİNA SUYU");
    r.keyInput(0, "H1", "4", "1");
    pressKey(r.grid("girdiler"), Qt::Key_F2);
    r.open(kOrderEditorClass, UGIsEmri_{false, {}, s("800"), s("MANDALİNA SUYU")});
    ASSERT_NE(r.window, nullptr);
    r.window->close();
    for (const char* table : {"uretimrecetesiana", "isemri_uretimrecetesiana"}) {
        SCOPED_TRACE(table);
        const auto rows = testDatabase().rows(
            QStringLiteral("SELECT BOLUM, ISYERI FROM %1").arg(QString::fromLatin1(table)));
        ASSERT_EQ(rows.size(), 1u);
        for (const char* column : {"BOLUM", "ISYERI"}) {
            EXPECT_FALSE(rows[0].value(column).isNull()) << column;
            EXPECT_EQ(rows[0].value(column).toDouble(), 0) << column;
        }
    }
    for (const char* className : {kRecipeReportClass, kOrderListClass}) {
        SCOPED_TRACE(className);
        auto* list = qobject_cast<zitra::report_form::ReportForm*>(
            r.run.context.forms().open(QString::fromLatin1(className)));
        ASSERT_NE(list, nullptr);
        std::unique_ptr<QWidget> owned(list);
        list->show();
        click(list, "Listele");
        EXPECT_FALSE(r.run.prompter.messageTexts().contains(s("Listelenecek Kayıt Bulunamadı")));
        ASSERT_EQ(shownRowCount(list->grid()), 1);
        EXPECT_TRUE(shownRows(list->grid()).front().contains(s("MANDALİNA SUYU")));
        list->hide();
    }
}

// Recipes and orders stored without a department or workplace (NULL) take the columns' 0 at the schema step,
// and a second run of it changes nothing.
TEST(RecipeWindowWhole, theSchemaStepGivesStoredRecipesAndOrdersWithoutADepartmentTheDefault) {
    clearRecipesAndOrders();
    testDatabase().exec(s("INSERT INTO uretimrecetesiana (SIRKOD, RECETE_KODU, RECETE_ADI, DONEM, DONEMKODU, "
                          "MALZEME_KODU, BOLUM, ISYERI) VALUES (?, '1', 'A', 1, 1, 'M1', NULL, NULL), "
                          "(?, '2', 'B', 1, 1, 'M1', 4, NULL)"),
                        {company(), company()});
    testDatabase().exec(s("INSERT INTO isemri_uretimrecetesiana (SIRKOD, PARTINO, DONEM, DONEMKODU, BOLUM, "
                          "ISYERI) VALUES (?, 1, 1, 1, NULL, 7)"),
                        {company()});
    for (int run = 0; run < 2; ++run) {
        zitra::schema::applySchemaFiles(testDatabase());
        EXPECT_EQ(testDatabase()
                      .scalar(s("SELECT GROUP_CONCAT(CONCAT(RECETE_KODU, ':', BOLUM, '/', ISYERI) ORDER BY "
                                "RECETE_KODU) FROM uretimrecetesiana"))
                      .toString(),
                  s("1:0/0,2:4/0"));
        EXPECT_EQ(testDatabase()
                      .scalar(s("SELECT CONCAT(BOLUM, '/', ISYERI) FROM isemri_uretimrecetesiana"))
                      .toString(),
                  s("0/7"));
    }
    clearRecipesAndOrders();
}

// F2, F3 and Esc, the keys of "Kaydet", "Sil" and "Çıkış", in the recipe's and the order's window, pressed
// in a header field, in the recipe's type list and in the inputs' grid: each runs its command (a recipe's
// window goes after its save, an order's stays).
TEST(RecipeWindowWhole, f2F3AndEscRunTheirCommandsFromTheHeaderAndFromTheGrid) {
    const struct {
        bool order;
        const char* focused;
    } places[] = {{false, "RECETE_ADI"}, {false, "RECETETURU"}, {false, "girdiler"},
                  {true, "ACIKLAMA"},    {true, "CARPAN"},      {true, "girdiler"}};
    for (const auto& place : places)
        for (const Qt::Key key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_Escape}) {
            SCOPED_TRACE(std::string(place.order ? "order " : "recipe ") + place.focused + " " +
                         QKeySequence(key).toString().toStdString());
            WholeRun r;
            storeOrangeRecipe();
            r.open(place.order ? kOrderEditorClass : kRecipeEditorClass,
                   UGIsEmri_{!place.order, {}, s("100"), s("PORTAKAL KOLI")});
            ASSERT_NE(r.window, nullptr);
            const QPointer<QWidget> window = r.window;
            replaceText(r.field("ACIKLAMA"), s("TUŞLA"));
            auto* target = widget<QWidget>(r.window, s(place.focused));
            target->setFocus(Qt::OtherFocusReason);
            ASSERT_TRUE(target->hasFocus());
            if (key == Qt::Key_F3)
                r.run.prompter.expectQuestion(s("Üretim Reçetesini silmek istediğinizden eminmisiniz ?"),
                                              Answer::No);
            if (key == Qt::Key_Escape)
                r.run.prompter.expectQuestion(s("KAYDETMEK"), Answer::No);
            pressKey(target, key);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            r.run.prompter.expectAllAnswered();
            const char* table = place.order ? "isemri_uretimrecetesiana" : "uretimrecetesiana";
            const QString stored =
                testDatabase()
                    .scalar(QStringLiteral("SELECT ACIKLAMA FROM %1").arg(QString::fromLatin1(table)))
                    .toString();
            if (key == Qt::Key_F2) {
                EXPECT_EQ(stored, s("TUŞLA"));
                EXPECT_EQ(window && window->isVisible(), place.order);
            } else {
                EXPECT_NE(stored, s("TUŞLA"));
                EXPECT_TRUE(!window || !window->isVisible());
            }
            if (key == Qt::Key_F3) {
                ASSERT_FALSE(r.run.prompter.questions().isEmpty());
                EXPECT_EQ(r.run.prompter.questions().last().title, s("Dikkat"));
            }
            if (window)
                window->hide();
        }
}

}  // namespace
