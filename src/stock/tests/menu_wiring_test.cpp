// The stock windows the main program registers are the ones its menu opens: a class name spelt differently
// on either side would leave the menu item disabled for good.
#include <gtest/gtest.h>

#include <QSet>

#include "shell/command_registry.h"
#include "stock/code_tables.h"
#include "stock/stock_card_form.h"
#include "stock/stock_count_report_form.h"
#include "testing/test_context.h"

namespace {

// Compares two independent lists, the classes the register functions announce and the classes the
// menu commands name, against one list of expected windows. A name missing on either side gets its
// own message, so a failure tells which side to correct.
TEST(StockMenuWiring, everyStockWindowTheMenuOpensIsRegistered) {
    zitra::testing::TestContext run;
    zitra::stock::registerCodeTableForms(run.context.forms());
    zitra::stock::registerStockCardForms(run.context.forms());
    zitra::stock::registerStockReportForms(run.context.forms());
    // The list is read after the three register calls; asking for it earlier would miss the
    // classes added later.
    const QStringList registered = run.context.forms().registeredClasses();

    // Commands that open no window are skipped, because their class name has no meaning for this
    // comparison. A set is enough, as it does not matter how many items open the same window.
    QSet<QString> opened;
    for (const auto& command : zitra::shell::menuCommands())
        if (command.action.opensWindow())
            opened.insert(QString::fromLatin1(command.action.className));

    // The windows of the stock master data that the main menu opens.
    for (const char* window : {"Tstokf",
                               "TMalzemelistesi",
                               "Tstokgrup",
                               "Tstokgrupalt",
                               "Tstokgrupdetay",
                               "TDEPO",
                               "Tdepartman",
                               "TBIRIM",
                               "Tmarkatanimi",
                               "Tmodeltanimi",
                               "Tsayim",
                               "Tfiyatana",
                               "Tdegisenfiyatlar",
                               "Tfiyatliste",
                               "Ttoplufiyatdegistirme",
                               "Tstokenteg",
                               "TKampanya",
                               "Tstoksiparisdurumu",
                               "Tkarzar",
                               "Tdepobazindastokraporu2"}) {
        // EXPECT and not ASSERT, so one run reports each window that is wrong instead of stopping
        // at the first.
        EXPECT_TRUE(opened.contains(QString::fromLatin1(window))) << "no menu item opens " << window;
        EXPECT_TRUE(registered.contains(QString::fromLatin1(window))) << window << " is not registered";
    }
}

// A command fails this check only when it opens a window and names one of these classes, so the
// class name of a command without a window is ignored.
TEST(StockMenuWiring, noMenuItemOpensTheSerialWindows) {
    for (const auto& command : zitra::shell::menuCommands())
        for (const char* window :
             {"TSerinoAlisCoklu", "TSeriNoCikisSatis", "TSeriNoTakip", "Tseritakip", "Tmontajlistesi"})
            EXPECT_FALSE(command.action.opensWindow() &&
                         QString::fromLatin1(command.action.className) == QLatin1String(window))
                << window;
}

// Both halves are needed: without the registration check, a form that had disappeared would also
// pass as having no menu item.
TEST(StockMenuWiring, theImportIsRegisteredButNoMenuItemOpensIt) {
    zitra::testing::TestContext run;
    zitra::stock::registerStockCardForms(run.context.forms());
    EXPECT_TRUE(run.context.forms().isRegistered("Taktarim"));
    for (const auto& command : zitra::shell::menuCommands())
        EXPECT_FALSE(command.action.opensWindow() &&
                     QString::fromLatin1(command.action.className) == QLatin1String("Taktarim"));
}

// No menu lookup here, because these windows are reached from the stock card list; Tfiyatana is in
// the menu list above as well.
TEST(StockMenuWiring, theStockCardListsBulkCommandsOpenTheirWindows) {
    zitra::testing::TestContext run;
    zitra::stock::registerStockCardForms(run.context.forms());
    for (const char* window : {"Tgrupekle", "Tfiyatana"})
        EXPECT_TRUE(run.context.forms().isRegistered(QString::fromLatin1(window))) << window;
}

// Tmontajlistesi, Tseritakip and TSeriNoTakip are also in the list that no menu item may open, so
// registration alone is checked for them.
TEST(StockMenuWiring, theWindowsWithoutAMenuItemAreRegisteredByClassName) {
    zitra::testing::TestContext run;
    zitra::stock::registerStockCardForms(run.context.forms());
    for (const char* window : {"Tetikettustanimi", "Tmontajlistesi", "Tseritakip", "TSeriNoTakip"})
        EXPECT_TRUE(run.context.forms().isRegistered(QString::fromLatin1(window))) << window;
}

}  // namespace
