// The overhead card, cost calendar and cost-centre windows saved unchanged over a stored record leave its row
// byte for byte as it was, and a second window left open while the first saved is refused.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "costing_fixture.h"
#include "planning/calendar_window.h"
#include "planning/cost_centre_form.h"
#include "planning/overhead_card_window.h"
#include "testing/unchanged_save.h"
#include "testing/widget_helpers.h"

namespace zitra::planning::test {
namespace {

using zitra::testing::UnchangedSave;

struct CostingCards {
    CostingCards() {
        clearCostingTables();
        run.logInAdministrator();
        run.context.sirketBilgileri().DONEM = 1;
        run.context.sirketBilgileri().DONEMKODU = 1;
        registerOverheadCardWindows(run.context.forms());
        registerCalendarWindows(run.context.forms());
        registerCostCentreWindow(run.context.forms());
    }
    UnchangedSave card(const char* className, const QString& table, double code) {
        UnchangedSave c;
        c.name = className;
        c.table = table;
        c.key = {{"SIRKOD", costingCompany()}, {"DONEM", 1.0}, {"DONEMKODU", 1.0}, {"KODU", code}};
        c.row = c.key;
        c.open = [this, className] { return run.context.forms().open(QString::fromLatin1(className), {}); };
        c.load = [code](QWidget* window) {
            auto* box = zitra::testing::widget<QLineEdit>(window, "KODU");
            box->setFocus();
            zitra::testing::typeText(box, QString::number(code));
            zitra::testing::pressKey(box, Qt::Key_Return);
        };
        c.save = [](QWidget* window) { zitra::testing::click(window, "Kaydet"); };
        return c;
    }
    zitra::testing::TestContext run;
};

TEST(CostingCards, theOverheadCardSavedUnchangedLeavesItsRowAsItWas) {
    CostingCards r;
    const UnchangedSave c = r.card(kOverheadCardClass, "genelgiderkarti", 7);
    zitra::testing::expectUnchangedSaveKeepsRow(r.run, c);
    clearCostingTables();
    zitra::testing::expectSecondWindowRefused(r.run, c);
}

TEST(CostingCards, theCalendarSavedUnchangedLeavesItsRowAsItWas) {
    CostingCards r;
    UnchangedSave c = r.card(kCalendarClass, "maliyettakvimi", 3);
    // ONAY is never the window's to write; a closed calendar is not saved at all.
    c.row.insert("ONAY", 2);
    c.leftAlone = {"ONAY"};
    zitra::testing::expectUnchangedSaveKeepsRow(r.run, c);
    clearCostingTables();
    zitra::testing::expectSecondWindowRefused(r.run, c);
}

TEST(CostingCards, theCostCentreSavedUnchangedLeavesItsHeaderAsItWas) {
    CostingCards r;
    storeCalendar(1, QDate(2026, 3, 1), QDate(2026, 3, 31));
    UnchangedSave c = r.card(kCostCentreClass, "maliyetyerleri", 4);
    // The calendar's name and dates are shown from the calendar chosen; the unit is not the window's.
    c.row.insert("MALIYETTAKVIMIKODU", 1.0);
    c.row.insert("MALIYETTAKVIMIADI", "MART");
    c.row.insert("BASLANGICTARIHI", QDate(2026, 3, 1));
    c.row.insert("BITISTARIHI", QDate(2026, 3, 31));
    c.row.insert("BIRIMI", "KG");
    c.leftAlone = {"MALIYETTAKVIMIKODU", "MALIYETTAKVIMIADI", "BASLANGICTARIHI", "BITISTARIHI", "BIRIMI"};
    zitra::testing::expectUnchangedSaveKeepsRow(r.run, c);
}

}  // namespace
}  // namespace zitra::planning::test
