// Every card and definition window of the stock, saved unchanged over a stored record, leaves the row byte
// for byte as it was. A new window of the folder adds its case here.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "code_forms/code_windows.h"
#include "stock/campaign_form.h"
#include "stock/code_tables_windows.h"
#include "stock/stock_card_form.h"
#include "stock_test_support.h"
#include "testing/unchanged_save.h"
#include "testing/widget_helpers.h"

namespace zitra::stock::test {
namespace {

using zitra::testing::UnchangedSave;

// Both the parameterised cases and the coverage check at the end draw on this one list, so a
// definition added to one of these groups is noticed by the check.
QList<code_forms::CodeDefinition> definitionWindows() {
    QList<code_forms::CodeDefinition> all;
    for (const code_forms::CodeWindows& windows :
         {code_tables::groupWindows(), code_tables::warehouseWindows(), code_tables::unitWindows(),
          code_tables::brandWindows(), code_tables::packagingWindows()})
        all += windows.definitions;
    return all;
}

// The parameter is the class name of a window; caseNamed turns it into the steps to open, load and
// save that window.
class UnchangedSaveTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        run = makeContext();
        run->logInAdministrator();
        // makeContext has already emptied the stock and its lines. These are the further tables
        // from which the windows under test read their records and lists.
        zitra::testing::clearTables({"kampanya", "birim", "grup", "altgrup", "detaygrup", "deprtman"});
        // The windows have to be registered before a case opens one by its class name.
        code_forms::registerCodeWindows(run->context.forms(), {definitionWindows(), {}, {}});
        registerCampaignForm(run->context.forms());
    }
    void exec(const QString& sql, const QVariantList& params = {}) {
        zitra::testing::testDatabase().exec(sql, params);
    }

    // Two units and two departments, so every list of the card has a later item to stand on.
    UnchangedSave stockCard() {
        const std::pair<double, const char*> units[] = {{1, "ADET"}, {2, "KG"}, {3, "KOLİ"}};
        for (const auto& [code, unit] : units)
            exec(QStringLiteral("INSERT INTO birim (SIRKOD, KODU, ADI) VALUES (?, ?, ?)"),
                 {company(), code, QString::fromUtf8(unit)});
        // The department codes are bound as doubles, while the name is formatted without decimals,
        // as in DEPARTMAN 1.
        for (double department : {1, 2})
            exec(QStringLiteral("INSERT INTO deprtman (SIRKOD, KODU, ADI) VALUES (?, ?, ?)"),
                 {company(), department, QStringLiteral("DEPARTMAN %1").arg(department)});
        // A case says which table and key identify the stored row, which columns need particular
        // values, and how to open the window, load the record and save it.
        UnchangedSave save;
        save.name = "Tstokf";
        save.table = QStringLiteral("stok");
        // The code here must be the one the load step types, or the window would show a different
        // card from the stored row.
        save.key = {{QStringLiteral("SIRKOD"), company()}, {QStringLiteral("KODU"), QStringLiteral("K5")}};
        // These columns are given the values the save itself would write, since any other stored
        // value would change even though the user edited nothing. The user and the date therefore
        // come from the same login and clock that the window uses. With KDVD on Haric each price
        // equals its TEMP partner, for example 27.5 in both SFIYAT1TEMP and SFIYAT1.
        save.row = {{QStringLiteral("SIRA"), 55.0},
                    {QStringLiteral("USER"), run->context.sirketBilgileri().UserName},
                    {QStringLiteral("FDTARIH"), run->clock.today()},
                    {QStringLiteral("DOVIZTURU"), QStringLiteral("USD")},
                    {QStringLiteral("DONEM"), 1.0},
                    {QStringLiteral("DONEMKODU"), 1.0},
                    // The prices without VAT the save derives from the typed ones.
                    {QStringLiteral("KDVD"), QStringLiteral("Haric")},
                    {QStringLiteral("SFIYAT1TEMP"), 27.5},
                    {QStringLiteral("SFIYAT1"), 27.5},
                    {QStringLiteral("SFIYAT2TEMP"), 28.5},
                    {QStringLiteral("SFIYAT2"), 28.5},
                    {QStringLiteral("SFIYAT3TEMP"), 29.5},
                    {QStringLiteral("SFIYAT3"), 29.5},
                    // Three different units: the card refuses one unit twice.
                    {QStringLiteral("BIRIM"), QStringLiteral("ADET")},
                    {QStringLiteral("2BIRIM"), QStringLiteral("KG")},
                    {QStringLiteral("3BIRIM"), QStringLiteral("KOLİ")}};
        // SetUp registers only the code windows and the campaign form, so the stock card is
        // constructed directly.
        save.open = [this] { return new StockCardForm(run->context); };
        // Return in the code box is what makes the card fetch the record; typing the code alone is
        // not enough for this step.
        save.load = [](QWidget* window) {
            auto* code = zitra::testing::widget<QLineEdit>(window, QStringLiteral("Edit1"));
            zitra::testing::typeText(code, QStringLiteral("K5"));
            zitra::testing::pressKey(code, Qt::Key_Return);
        };
        save.save = [](QWidget* window) { zitra::testing::click(window, QStringLiteral("Kaydet")); };
        return save;
    }

    UnchangedSave campaignCard() {
        UnchangedSave save;
        save.name = "TKampanya";
        save.table = QStringLiteral("kampanya");
        // The code is numeric in this table, unlike the text code of a stock card.
        save.key = {{QStringLiteral("SIRKOD"), company()}, {QStringLiteral("KODU"), 9.0}};
        // The item's and the account's names are shown read-only, taken from their cards.
        save.row = {{QStringLiteral("MALADI"), QStringLiteral("ÇİĞ KÖFTE")},
                    {QStringLiteral("FIRMAADI"), QStringLiteral("ŞİŞECİ LTD")},
                    {QStringLiteral("BSAAT"), QStringLiteral("08:30:00")},
                    {QStringLiteral("SSAAT"), QStringLiteral("18:45:00")}};
        // The window is opened with an empty request, so the record has to be picked from its own
        // grid afterwards.
        save.open = [this] { return run->context.forms().open(QString::fromLatin1(kCampaignCardClass), {}); };
        save.load = [](QWidget* window) {
            auto* grid = zitra::testing::widget<QTableView>(window, QStringLiteral("DBGrid1"));
            // Exactly one row proves that the stored campaign is the one being clicked. A failed
            // assertion leaves only this lambda, so the steps after loading are not stopped by it.
            ASSERT_EQ(grid->model()->rowCount(), 1);
            const QModelIndex first = grid->model()->index(0, 0);
            // visualRect gives viewport coordinates, which is why the mouse events go to the
            // viewport and not to the view itself.
            const QPoint centre = grid->visualRect(first).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
        };
        save.save = [](QWidget* window) { zitra::testing::click(window, QStringLiteral("Kaydet")); };
        return save;
    }

    // The two card windows have cases written by hand. Any other name is looked up among the
    // definitions, so a new card window needs its own branch here.
    UnchangedSave caseNamed(const QString& name) {
        if (name == QLatin1String("Tstokf"))
            return stockCard();
        if (name == QLatin1String("TKampanya"))
            return campaignCard();
        return zitra::testing::codeDefinitionCase(*run, definitionWindows(), name);
    }

    std::unique_ptr<zitra::testing::TestContext> run;
};

// Runs once for each entry of kWindows; the parameter is a plain C string that becomes a QString
// before the lookup.
TEST_P(UnchangedSaveTest, savingTheStoredRecordUnchangedLeavesItsRowAsItWas) {
    zitra::testing::expectUnchangedSaveKeepsRow(*run, caseNamed(QString::fromLatin1(GetParam())));
}

// The entries also serve as test names, so each must be unique and made of letters, digits or
// underscores.
const char* const kWindows[] = {"Tstokf", "TKampanya", "Tstokgrup",    "Tstokgrupalt", "Tstokgrupdetay",
                                "TDEPO",  "TBIRIM",    "Tmarkatanimi", "Tmodeltanimi"};

// Naming the cases after the window makes a failure point to the class instead of to an index.
INSTANTIATE_TEST_SUITE_P(StockWindows, UnchangedSaveTest, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param); });

// The card windows write their whole row: a second window on the same card may not write over the first.
class StaleCardTest : public UnchangedSaveTest {};

// Uses the same cases as the unchanged save, so a card's key, row and steps are described once for
// both checks.
TEST_P(StaleCardTest, aSecondWindowsSaveAndDeleteAreRefusedOnceTheFirstSaved) {
    zitra::testing::expectSecondWindowRefused(*run, caseNamed(QString::fromLatin1(GetParam())));
}

// Only the two hand-written cards run here; the definition windows are left to the suite above.
INSTANTIATE_TEST_SUITE_P(StockCards, StaleCardTest, ::testing::Values("Tstokf", "TKampanya"),
                         [](const auto& info) { return std::string(info.param); });

// A plain test without the fixture: it compares two lists and stores no record. A definition
// window left out of kWindows is reported here, where it would otherwise just go untested.
TEST(UnchangedSaveCases, coverEveryDefinitionWindow) {
    zitra::testing::expectEveryDefinitionCovered(definitionWindows(),
                                                 QStringList(std::begin(kWindows), std::end(kWindows)));
}

}  // namespace
}  // namespace zitra::stock::test
