// Every card window of the field-labour work, saved unchanged over a stored record, leaves the row byte for
// byte as it was; a second window on the same record is refused once the first saved. A new window of the
// folder adds its case here.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "labour/foreman_services.h"
#include "labour/labour_forms.h"
#include "labour/tests/labour_test_support.h"
#include "labour/wage_cards.h"
#include "testing/unchanged_save.h"
#include "testing/widget_helpers.h"

namespace {

using zitra::testing::UnchangedSave;
using namespace zitra::labour;
using zitra::labour::support::company;

class LabourCards : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        zitra::labour::support::clearLabour();
        run.logInAdministrator();
        registerLabourForms(run.context.forms());
    }

    // A wage card is called up by typing its code.
    UnchangedSave wageCard() {
        UnchangedSave save;
        save.name = kWageCardClass;
        save.table = QStringLiteral("yevmiye");
        save.key = {{QStringLiteral("SIRKOD"), company()}, {QStringLiteral("KODU"), QStringLiteral("4")}};
        // The card's numbers repeat its code.
        save.row = {{QStringLiteral("BARKODU"), 4.0}, {QStringLiteral("OZELKODU"), 4.0}};
        save.open = [this] { return run.context.forms().open(QString::fromLatin1(kWageCardClass), {}); };
        save.load = [](QWidget* window) {
            auto* code = zitra::testing::widget<QLineEdit>(window, "Edit1");
            code->setFocus();
            zitra::testing::typeText(code, "4");
            zitra::testing::pressKey(code, Qt::Key_Return);
        };
        save.save = [](QWidget* window) { zitra::testing::click(window, QStringLiteral("Kaydet")); };
        return save;
    }

    // A service is taken from the window's list by a double-click; its dates are typed as dates.
    UnchangedSave foremanService() {
        UnchangedSave save;
        save.name = kForemanServiceClass;
        save.table = QStringLiteral("cavusservis");
        save.key = {{QStringLiteral("SIRKOD"), company()}, {QStringLiteral("FISNO"), 3.0}};
        save.row = {{QStringLiteral("GIRISTARIHI"), QDate(2026, 3, 17)},
                    {QStringLiteral("IRSALIYETARIHI"), QDate(2026, 3, 16)},
                    {QStringLiteral("TOPLAMNAKLIYE"), 250.0},
                    {QStringLiteral("AONAY"), 0.0},
                    {QStringLiteral("KKULLANICI"), QStringLiteral("KAYDEDEN")},
                    {QStringLiteral("DKULLANICI"), run.context.sirketBilgileri().UserName}};
        save.open = [this] {
            return run.context.forms().open(QString::fromLatin1(kForemanServiceClass), {});
        };
        save.load = [](QWidget* window) {
            zitra::testing::doubleClickCell(zitra::testing::widget<QTableView>(window, "cxGrid1"), 0);
        };
        save.save = [](QWidget* window) { zitra::testing::click(window, QStringLiteral("Kaydet")); };
        // The two dates are typed as dates; made-up text would not read as one.
        save.leftAlone = {QStringLiteral("GIRISTARIHI"), QStringLiteral("IRSALIYETARIHI")};
        return save;
    }

    UnchangedSave caseNamed(const QString& name) {
        if (name == QLatin1String(kWageCardClass))
            return wageCard();
        return foremanService();
    }

    zitra::testing::TestContext run;
};

const char* const kCards[] = {kWageCardClass, kForemanServiceClass};

TEST_P(LabourCards, savingTheStoredRecordUnchangedLeavesItsRowAsItWas) {
    zitra::testing::expectUnchangedSaveKeepsRow(run, caseNamed(QString::fromLatin1(GetParam())));
}

TEST_P(LabourCards, aSecondWindowsSaveAndDeleteAreRefusedOnceTheFirstSaved) {
    zitra::testing::expectSecondWindowRefused(run, caseNamed(QString::fromLatin1(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(LabourWindows, LabourCards, ::testing::ValuesIn(kCards),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
