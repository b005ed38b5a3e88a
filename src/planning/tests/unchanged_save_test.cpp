// The sheet and quality windows, saved unchanged over a stored record, leave its header row byte for byte as
// it was (the change counter apart, which the save raises by one).
#include "testing/unchanged_save.h"
#include "planning/loading_cost_forms.h"
#include "planning/quality_forms.h"
#include "planning/tests/planning_test_support.h"
#include "session/open_requests.h"
#include "testing/widget_helpers.h"

namespace zitra::planning::test {
namespace {

using zitra::testing::UnchangedSave;

class UnchangedSaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables(
            {"maliyetana", "maliyetdetay", "malzemekaliteana", "malzemekalitedetay", "firma", "stok"});
        exec(
            QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU, DOVIZCINSI) VALUES (?, 120, "
                           "'ALICI MEYVE', 'Aktif', 'EURO')"),
            {kCompany});
        insertStockCard("M01", "PORTAKAL");
        logInForWindows(run);
        registerLoadingCostForms(run.context.forms());
        registerQualityForms(run.context.forms());
    }
    void TearDown() override { zitra::testing::deleteOwnerlessWindows(); }
    QWidget* openStored(const char* className, double number) {
        session::UGFatura_ request;
        request.OpenExisting = true;
        request.FISNO = number;
        return run.context.forms().open(QString::fromLatin1(className), request);
    }
    zitra::testing::TestContext run;
};

TEST_F(UnchangedSaveTest, aStoredSheetSavedUnchangedKeepsItsHeader) {
    UnchangedSave save;
    save.name = kLoadingCostEditorClass;
    save.table = QStringLiteral("maliyetana");
    save.key = {{"SIRKOD", kCompany}, {"FISNO", 3.0}};
    // The buyer is an account on file whose name and currency the code box brings; the save remembers the
    // buyer it was saved for.
    save.row = {{"TARIH", QDate(2026, 12, 1)},
                {"FIRKOD", 120.0},
                {"FIRKODTEMP", 120.0},
                {"FIRMAADI", "ALICI MEYVE"},
                {"FIRMAADITEMP", "ALICI MEYVE"},
                {"DOVIZTURU", "EURO"},
                {"SURUM", 0}};
    save.open = [this] {
        exec(QStringLiteral(
                 "INSERT IGNORE INTO maliyetdetay (SIRKOD, FISNO, SIRA, MALKODU, MALADI, NETMIKTAR) "
                 "VALUES (?, 3, 1, 'M01', 'PORTAKAL', 10)"),
             {kCompany});
        return openStored(kLoadingCostEditorClass, 3);
    };
    save.load = [](QWidget*) {};
    save.save = [](QWidget* window) { zitra::testing::click(window, QStringLiteral("dxButton1")); };
    zitra::testing::expectUnchangedSaveKeepsRow(run, save);
}

TEST_F(UnchangedSaveTest, aStoredDefinitionSavedUnchangedKeepsItsHeader) {
    UnchangedSave save;
    save.name = kDefinitionEditorClass;
    save.table = QStringLiteral("malzemekaliteana");
    save.key = {{"SIRKOD", kCompany}, {"FISNO", 2}, {"DONEM", 1.0}, {"DONEMKODU", 1.0}};
    // The save stamps the user who saves; workplace, section and department are lists of what is on file
    // (none here, so they hold nothing).
    save.row = {{"USER", "1"}, {"ISYERI", 0.0}, {"BOLUM", 0.0}, {"SURUM", 0}};
    save.leftAlone = {QStringLiteral("DEPARTMANADI")};  // a list of the departments on file, none here
    save.open = [this] {
        exec(QStringLiteral(
                 "INSERT IGNORE INTO malzemekalitedetay (SIRKOD, FISNO, DONEM, DONEMKODU, SIRA, SORU) "
                 "VALUES (?, 2, 1, 1, 1, 'RENK')"),
             {kCompany});
        return openStored(kDefinitionEditorClass, 2);
    };
    save.load = [](QWidget*) {};
    save.save = [](QWidget* window) { zitra::testing::click(window, QStringLiteral("dxButton1")); };
    zitra::testing::expectUnchangedSaveKeepsRow(run, save);
}

TEST_F(UnchangedSaveTest, aStoredProductionTestSavedUnchangedKeepsItsHeader) {
    exec(QStringLiteral("DELETE FROM kalitekontroltestana"));
    exec(QStringLiteral("DELETE FROM kalitekontroltestdetay"));
    UnchangedSave save;
    save.name = kProductionEditorClass;
    save.table = QStringLiteral("kalitekontroltestana");
    save.key = {{"SIRKOD", kCompany}, {"FISNO", 4}, {"TURU", "1"}, {"DONEM", 1.0}, {"DONEMKODU", 1.0}};
    // The save stamps the user and the work date it is saved on, and judges the test from its reading (one
    // reading inside its limits: "GEÇTİ"); workplace and section are lists of what is on file (none here).
    save.row = {{"USER", "1"},
                {"USERADI", QString::fromUtf8("Yönetici")},
                {"TARIH", QDate(2026, 12, 18)},
                {"SONUC", QString::fromUtf8("GEÇTİ")},
                {"MALZEMEKODU", "M01"},
                {"NUMUNEMIKTARI", 3.0},
                {"KALITEPUANI", 80},
                {"ISYERI", 0.0},
                {"BOLUM", 0.0},
                {"SURUM", 0}};
    save.open = [this] {
        exec(
            QStringLiteral("INSERT IGNORE INTO kalitekontroltestdetay (SIRKOD, FISNO, TURU, DONEM, "
                           "DONEMKODU, SIRA, SORU, "
                           "MINDEGER, MAXDEGER, NOMINALDEGER) VALUES (?, 4, '1', 1, 1, 1, 'RENK', 1, 10, 5)"),
            {kCompany});
        return openStored(kProductionEditorClass, 4);
    };
    save.load = [](QWidget*) {};
    save.save = [](QWidget* window) { zitra::testing::click(window, QStringLiteral("dxButton1")); };
    zitra::testing::expectUnchangedSaveKeepsRow(run, save);
}

}  // namespace
}  // namespace zitra::planning::test
