#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "report_form/report_form.h"
#include "session/open_requests.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"
#include "weighing/pallet_recipe_windows.h"
#include "weighing/pallet_recipes.h"
#include "weighing/pallet_windows.h"
#include "weighing/tests/pallet_fixture.h"

namespace zitra::weighing::test {
namespace {

using zitra::testing::click;
using zitra::testing::pressKey;
using zitra::testing::replaceText;
using zitra::testing::widget;

class PalletRecipes : public PalletFixture {
  protected:
    void SetUp() override {
        PalletFixture::SetUp();
        zitra::testing::clearTables({"paletreceteana", "paletrecetedetay"});
        run.logInAdministrator();
        registerMainProgramPalletWindows(run.context.forms());
        putStock("M01", "PORTAKAL 10KG");
        putStock("K1", "KARTON KUTU");
    }

    std::vector<QVariantMap> threeLines() {
        return {{{"MALKODU", "K1"}, {"MIKTAR", 48.0}, {"FIYAT", 2.5}, {"TUTAR", 120.0}},
                {{"MALKODU", "E1"}, {"MIKTAR", 1.0}},
                {{"MALKODU", "S1"}, {"MIKTAR", 4.0}, {"MIKTARDURUMU", "ADET"}}};
    }
    int lineCount(double number) {
        return count("SELECT COUNT(*) FROM paletrecetedetay WHERE SIRKOD = ? AND RECETEKODU = ?",
                     {kCompany, number});
    }

    QWidget* openEntry(bool existing, double number) {
        session::UGFatura_ request;
        request.OpenExisting = existing;
        request.FISNO = number;
        QWidget* entry = run.context.forms().open(QString::fromLatin1(kRecipeEntryClass), request);
        entry->activateWindow();
        (void)QTest::qWaitForWindowActive(entry);
        return entry;
    }

    zitra::testing::TestContext run;
};

TEST_F(PalletRecipes, twoEntriesOpenedTogetherGetTwoNumbers) {
    EXPECT_EQ(reserveRecipe(db(), kCompany, QDate(2024, 1, 15), "ADMIN"), 1);
    EXPECT_EQ(reserveRecipe(db(), kCompany, QDate(2024, 1, 15), "ADMIN"), 2);
    const auto first = loadRecipe(db(), kCompany, 1);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->header.value("KKULLANICI").toString(), "ADMIN");
    EXPECT_TRUE(first->header.value("MALKODU").isNull());
}

TEST_F(PalletRecipes, aSaveRewritesTheLinesWholeOrNotAtAll) {
    const double number = reserveRecipe(db(), kCompany, QDate(2024, 1, 15), "ADMIN");
    PalletRecipe recipe{{{"RECETEKODU", number}, {"TARIH", QDate(2024, 1, 16)}, {"MALKODU", "M01"}},
                        threeLines()};
    saveRecipe(db(), kCompany, recipe, false, "ADMIN", QDate(2024, 1, 16));
    EXPECT_EQ(lineCount(number), 3);
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM paletrecetedetay WHERE ANAMALKODU = 'M01' AND TARIH = '2024-01-16'"), 3);
    // A save failing at any of its statements leaves the three lines and the header as they were.
    PalletRecipe two = recipe;
    two.lines.pop_back();
    two.header.insert("MALKODU", "M02");
    db().failStatementAt(0);
    saveRecipe(db(), kCompany, two, true, "ADMIN", QDate(2024, 1, 17));
    const int statements = db().statementCount();
    db().failStatementAt(0);
    ASSERT_GT(statements, 3);
    for (int n = 1; n <= statements; ++n) {
        SCOPED_TRACE(n);
        saveRecipe(db(), kCompany, recipe, false, "ADMIN", QDate(2024, 1, 16));
        db().failStatementAt(n);
        EXPECT_ANY_THROW(saveRecipe(db(), kCompany, two, true, "ADMIN", QDate(2024, 1, 17)));
        db().failStatementAt(0);
        EXPECT_EQ(lineCount(number), 3);
        EXPECT_EQ(loadRecipe(db(), kCompany, number)->header.value("MALKODU").toString(), "M01");
    }
    saveRecipe(db(), kCompany, two, true, "ADMIN", QDate(2024, 1, 17));
    EXPECT_EQ(lineCount(number), 2);
    const auto stored = loadRecipe(db(), kCompany, number);
    EXPECT_EQ(stored->header.value("DKULLANICI").toString(), "ADMIN");
    EXPECT_EQ(stored->header.value("DTARIH").toDate(), QDate(2024, 1, 17));
    EXPECT_EQ(stored->lines[0].value("ANAMALKODU").toString(), "M02");
}

TEST_F(PalletRecipes, aNewRecipeTypedInTheEntryIsSavedAndListed) {
    QWidget* list = run.context.forms().open(QString::fromLatin1(kRecipeListClass));
    auto* grid = widget<QTableView>(list, "resultGrid");
    EXPECT_EQ(zitra::testing::shownRowCount(grid), 0);
    for (QAction* action : list->actions())
        if (action->objectName() == "Ekle")
            action->trigger();
    QWidget* entry = run.context.forms().latest(QString::fromLatin1(kRecipeEntryClass));
    ASSERT_NE(entry, nullptr);
    entry->activateWindow();
    (void)QTest::qWaitForWindowActive(entry);
    EXPECT_EQ(widget<QLineEdit>(entry, "RECETEKODU")->text(), "1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM paletreceteana"), 1);
    replaceText(widget<QLineEdit>(entry, "MALKODU"), "M01");
    pressKey(widget<QLineEdit>(entry, "MALKODU"), Qt::Key_Return);
    EXPECT_EQ(widget<QLineEdit>(entry, "MALADI")->text(), "PORTAKAL 10KG");
    replaceText(widget<QLineEdit>(entry, "PARTINO"), "P7");
    pressKey(widget<QLineEdit>(entry, "PARTINO"), Qt::Key_Return);
    auto* lines = widget<QTableWidget>(entry, "linesGrid");
    ASSERT_EQ(lines->rowCount(), 1);
    lines->item(0, 0)->setText("K1");
    EXPECT_EQ(lines->item(0, 1)->text(), "KARTON KUTU");
    lines->item(0, 3)->setText("48");
    lines->item(0, 5)->setText("abc");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Yalnızca sayısal değer girilebilir"});
    EXPECT_TRUE(lines->item(0, 5)->text().isEmpty());
    QPointer<QWidget> guard(entry);
    click(entry, "Kaydet");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    const auto stored = loadRecipe(db(), kCompany, 1);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->header.value("MALADI").toString(), "PORTAKAL 10KG");
    EXPECT_EQ(stored->header.value("PARTINO").toString(), "P7");
    EXPECT_TRUE(stored->header.value("DKULLANICI").isNull());
    ASSERT_EQ(stored->lines.size(), 1u);
    EXPECT_DOUBLE_EQ(stored->lines[0].value("MIKTAR").toDouble(), 48);
    // The list shows the saved recipe without being asked.
    EXPECT_EQ(zitra::testing::shownColumn(grid, 1), QStringList{"1"});
}

TEST_F(PalletRecipes, closingANewEntryUnsavedGivesItsNumberBack) {
    QWidget* first = openEntry(false, 0);
    QWidget* second = openEntry(false, 0);
    EXPECT_EQ(widget<QLineEdit>(second, "RECETEKODU")->text(), "2");
    first->close();
    EXPECT_EQ(count("SELECT COUNT(*) FROM paletreceteana"), 1);
    EXPECT_EQ(count("SELECT RECETEKODU FROM paletreceteana"), 2);
    // A stored recipe opened and closed stays.
    click(second, "Kaydet");
    QWidget* again = openEntry(true, 2);
    again->close();
    EXPECT_EQ(count("SELECT COUNT(*) FROM paletreceteana"), 1);
}

TEST_F(PalletRecipes, changeDeleteAndTheLineDelete) {
    const double number = reserveRecipe(db(), kCompany, QDate(2024, 1, 10), "ADMIN");
    saveRecipe(db(), kCompany,
               {{{"RECETEKODU", number}, {"TARIH", QDate(2024, 1, 10)}, {"MALKODU", "M01"}}, threeLines()},
               false, "ADMIN", QDate(2024, 1, 10));
    QWidget* entry = openEntry(true, number);
    auto* lines = widget<QTableWidget>(entry, "linesGrid");
    EXPECT_EQ(lines->rowCount(), 3);
    EXPECT_EQ(widget<QLineEdit>(entry, "MALKODU")->text(), "M01");
    lines->setCurrentCell(1, 0);
    run.prompter.expectQuestion("Satırı Silmek İstiyormusunuz ?", session::Answer::Yes);
    click(entry, "SatirSil");
    EXPECT_EQ(lines->rowCount(), 2);
    EXPECT_EQ(lines->item(1, 0)->text(), "S1");

    run.session.SirketBilgileri.YETKI = "N";
    click(entry, "Sil");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Kayıt Silme Yetkiniz Yok"});
    run.session.SirketBilgileri.YETKI = "S";
    run.prompter.expectQuestion("Fişi Silmek İstiyormusunuz ?", session::Answer::Yes);
    click(entry, "Sil");
    EXPECT_FALSE(loadRecipe(db(), kCompany, number).has_value());
    EXPECT_EQ(lineCount(number), 0);
    // The entry stays with the recipe: saving it stores it again under its number.
    EXPECT_TRUE(entry->isVisible());
    click(entry, "Kaydet");
    const auto stored = loadRecipe(db(), kCompany, number);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->lines.size(), 2u);
    EXPECT_EQ(stored->header.value("DTARIH").toDate(), run.clock.today());
}

TEST_F(PalletRecipes, aRecipeNoLongerStoredIsSaidAndNotSaved) {
    QWidget* entry = openEntry(true, 5);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Reçete Kaydı Bulunamadı !"});
    EXPECT_TRUE(widget<QLineEdit>(entry, "RECETEKODU")->text().isEmpty());
    click(entry, "Kaydet");
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM paletreceteana"), 0);
    entry->close();
}

}  // namespace
}  // namespace zitra::weighing::test
