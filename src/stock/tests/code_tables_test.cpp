/*
 * Runs the code table pick lists and definition windows against one known row per table. The
 * fixture fills the tables after the base class has emptied them. A pick runs modally: its
 * callback presses keys in the list's grid, and what the pick returns is then checked. Because the
 * list blocks until it closes, the callback has to end with a key that closes it. Other tests open
 * a definition window instead and check its caption, the row it saved or the file it exported.
 */
#include <gtest/gtest.h>

#include "code_tables_test_support.h"
#include "testing/widget_helpers.h"

namespace zitra::stock::test {
namespace {

class PickListsTest : public CodeTablesTest {
  protected:
    void SetUp() override {
        // The base class empties these tables, so it has to run before the inserts; afterwards it
        // would remove them.
        CodeTablesTest::SetUp();
        // A table name cannot be a bound parameter, so it goes into the text and only the company
        // is bound.
        for (const char* table : {"grup", "marka", "model", "ambar", "birim", "deprtman"})
            insert(QStringLiteral("INSERT INTO %1 (SIRKOD, KODU, ADI) VALUES (?, 4, 'KASA')")
                       .arg(QLatin1String(table)),
                   {company()});
        insert(QStringLiteral("INSERT INTO altgrup (SIRKOD, KODU, ANAGRUPKODU, ANAGRUPADI, ADI) "
                              "VALUES (?, 4, 1, 'ELMA', 'KASA')"),
               {company()});
        // The parents 1 and 2 differ from each other and from the row's own code 4, so a list that
        // returned the wrong column would be noticed.
        insert(QStringLiteral("INSERT INTO detaygrup (SIRKOD, KODU, ANAGRUPKODU, ALTGRUPKODU, ADI) "
                              "VALUES (?, 4, 1, 2, 'KASA')"),
               {company()});
    }
};

// The key the user presses in the list's grid, whatever widget has the focus when it comes up.
void pressInGrid(QWidget* list, Qt::Key key) {
    pressKey(widget<QTableView>(list, QStringLiteral("liste")), key);
}

TEST_F(PickListsTest, everyPickListReturnsCodeAndNameAndEscReturnsNothing) {
    for (const char* list : {"Tgrupl", "Taltgrupl", "Tdetaygrupl", "Tmarkalistesi", "Tmodellistesi",
                             "Tdepolist", "Tbirim_listesi", "Tdeplist"}) {
        const auto row = pick(list, [](QWidget* shown) { pressInGrid(shown, Qt::Key_Return); });
        ASSERT_TRUE(row) << list;
        EXPECT_EQ(row->value(QStringLiteral("KODU")).toDouble(), 4) << list;
        EXPECT_EQ(row->value(QStringLiteral("ADI")).toString(), QStringLiteral("KASA")) << list;

        // Escape makes the pick return an empty optional, although a row was there to choose.
        EXPECT_FALSE(pick(list, [](QWidget* shown) { pressInGrid(shown, Qt::Key_Escape); })) << list;
    }
}

TEST_F(PickListsTest, groupListsAlsoReturnTheParentCodes) {
    const auto detail = pick("Tdetaygrupl", [](QWidget* shown) { pressInGrid(shown, Qt::Key_Return); });
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->value(QStringLiteral("ANAGRUPKODU")).toDouble(), 1);
    EXPECT_EQ(detail->value(QStringLiteral("ALTGRUPKODU")).toDouble(), 2);
}

TEST_F(PickListsTest, aUnitDefinedFromTheUnitListIsInTheListOnceItsWindowCloses) {
    const auto row = pick("Tbirim_listesi", [this](QWidget* shown) {
        pressInGrid(shown, Qt::Key_Insert);
        QWidget* unitWindow = shown->findChild<QWidget*>(QStringLiteral("TBIRIM"));
        if (!unitWindow) {
            ADD_FAILURE() << "Insert opened no unit window";
            // An ASSERT would leave the callback with the list still open; Escape closes it so
            // that pick can return.
            pressInGrid(shown, Qt::Key_Escape);
            return;
        }
        EXPECT_TRUE(unitWindow->isVisible());
        EXPECT_TRUE(shown->isVisible());
        unitWindow->activateWindow();
        (void)QTest::qWaitForWindowActive(unitWindow);
        typeText(field(unitWindow, "kodu"), QStringLiteral("9"));
        typeText(field(unitWindow, "adi"), QStringLiteral("KOLİ"));
        zitra::testing::click(unitWindow, QStringLiteral("kaydet"));
        EXPECT_EQ(count("birim"), 2);
        unitWindow->close();
        QTableView* list = widget<QTableView>(shown, QStringLiteral("liste"));
        EXPECT_EQ(testing::shownRowCount(list), 2);
        // KASA with code 4 comes before KOLİ with code 9 both by code and by name, so the new unit
        // is in the last row, 2 - 1 = 1.
        list->setCurrentIndex(list->model()->index(testing::shownRowCount(list) - 1, 0));
        pressInGrid(shown, Qt::Key_Return);
    });
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("ADI")).toString(), QStringLiteral("KOLİ"));
}

TEST_F(PickListsTest, everyDefinitionWindowIsRegisteredWithItsCaption) {
    const std::pair<const char*, const char*> windows[] = {
        {"Tstokgrup", "Ana Stok Grup Tanımı"},        {"Tstokgrupalt", "Alt Stok Grup Tanımı"},
        {"Tstokgrupdetay", "Detay Stok Grup Tanımı"}, {"TDEPO", "Depo / Ambar Tanımı"},
        {"Tdepartman", "Departman Tanımı"},           {"TBIRIM", "Stok Birim Tanımı"},
        {"Tmarkatanimi", "Marka / Cins  Tanımı"},     {"Tmodeltanimi", "Ambalaj Tür Tanımı"},
    };
    for (const auto& [className, caption] : windows)
        EXPECT_EQ(open(className)->windowTitle(), QString::fromUtf8(caption)) << className;
}

TEST_F(PickListsTest, aBrandSavedInItsWindowGetsTheNextCodeAndExportsToASpreadsheet) {
    QWidget* window = open("Tmarkatanimi");
    zitra::testing::typeText(field(window, "adi"), QStringLiteral("navel"));
    press(window, Qt::Key_F2);
    // The fixture's brand has code 4, so the next one is 5, and the typed navel is stored in
    // capitals.
    EXPECT_EQ(value(QStringLiteral("SELECT ADI FROM marka WHERE SIRKOD = ? AND KODU = 5"), {company()}),
              QStringLiteral("NAVEL"));

    QTemporaryDir folder;
    // The answer has to be queued before the action runs. It has no extension, and the file is
    // expected with .xlsx added.
    run.fileDialogs.queueSaveName(folder.filePath(QStringLiteral("markalar")));
    for (QAction* action : window->actions()) {
        if (action->text() == QStringLiteral("Excele Aktar"))
            action->trigger();
    }
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("markalar.xlsx"))));
    EXPECT_EQ(run.fileDialogs.requests().first().suggested, QStringLiteral("ANA STOK GRUP  TANIMI.xlsx"));
}

}  // namespace
}  // namespace zitra::stock::test
