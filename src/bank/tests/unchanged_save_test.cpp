// Every definition and card window of the bank, saved unchanged over a stored record, leaves the row byte for
// byte as it was. A new window of the folder adds its case here.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "bank/bank_definitions.h"
#include "bank/bank_forms.h"
#include "testing/test_database.h"
#include "testing/unchanged_save.h"
#include "testing/widget_helpers.h"

namespace zitra::bank::test {
namespace {

using zitra::testing::UnchangedSave;

QString company() {
    return QString::fromUtf8(zitra::testing::kCompany);
}

// Runs one test per window class name. The tables are emptied and refilled for each, so the record
// compared is the one that the case itself stored.
class UnchangedSaveTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"banka", "bankaana", "bhesapturu", "doviztur"});
        run.logInAdministrator();
        registerBankForms(run.context.forms());
        auto& db = zitra::testing::testDatabase();
        // Each lookup table gets two rows, so that a stored record can refer to the second. A
        // combo box that falls back to its first entry would then change the row and be noticed.
        db.exec("INSERT INTO doviztur (SIRKOD, KODU, ADI) VALUES (?, 1, 'TL'), (?, 2, 'USD')",
                {company(), company()});
        db.exec("INSERT INTO bhesapturu (SIRKOD, KODU, ADI) VALUES (?, 1, 'VADESİZ'), (?, 2, 'POS')",
                {company(), company()});
        db.exec("INSERT INTO bankaana (SIRKOD, GRUP, GRUPADI) VALUES (?, 5, 'ZİRAAT'), (?, 6, 'HALK')",
                {company(), company()});
    }

    // A bank account is called up by typing its code; the columns no field shows stay as they were.
    UnchangedSave bankAccount() {
        UnchangedSave save;
        save.name = "TBanka";
        save.table = QStringLiteral("banka");
        save.key = {{QStringLiteral("SIRKOD"), company()}, {QStringLiteral("KODU"), 8.0}};
        // Currency, account type and group all name the second lookup row: USD, 2 and 6. USER is
        // the one logged in, because a save stamps that user and any other value would count as a
        // change.
        save.row = {{"ADI", QString::fromUtf8("İHRACAT HESABI")},
                    {"HESAPNO", "TR12 0001"},
                    {"SUBEKODU", "0042"},
                    {"SUBEADI", QString::fromUtf8("ÇARŞI")},
                    {"DOVIZCINSI", "USD"},
                    {"HESAPTURU", 2.0},
                    {"FGRUP", 6.0},
                    {"SEHIR", "MERSİN"},
                    {"USER", run.context.sirketBilgileri().UserCode},
                    {"CALISMASEKLI", "POS HESABI"},
                    {"MUHKODU", 102.0},
                    {"MERKEZHESAP", 9.0},
                    {"12TAKSIT", 3}};
        // The lambda uses the fixture's own context, so the case must be run while the fixture is
        // alive, as the test below does.
        save.open = [this] { return run.context.forms().open(QStringLiteral("TBanka"), {}); };
        // The typed "8" is the KODU of the key above; Enter loads that account, and without it the
        // save would act on a blank card.
        save.load = [](QWidget* window) {
            auto* code = zitra::testing::widget<QLineEdit>(window, "Edit1");
            code->setFocus();
            zitra::testing::typeText(code, "8");
            zitra::testing::pressKey(code, Qt::Key_Return);
        };
        save.save = [](QWidget* window) { zitra::testing::click(window, QStringLiteral("dxButton2")); };
        return save;
    }

    zitra::testing::TestContext run;
};

TEST_P(UnchangedSaveTest, savingTheStoredRecordUnchangedLeavesItsRowAsItWas) {
    const QString name = QString::fromLatin1(GetParam());
    // The account card describes its case by hand, while the two plain definition windows have
    // theirs derived from their declarations.
    zitra::testing::expectUnchangedSaveKeepsRow(
        run, name == QLatin1String("TBanka")
                 ? bankAccount()
                 : zitra::testing::codeDefinitionCase(run, bankDefinitionWindows().definitions, name));
}

// Both the parameterised test and the coverage check read this list, so a window added here is
// tested and counted at once.
const char* const kWindows[] = {"Tbankalartanimi", "Tbankahesapturutanimi", "TBanka"};

INSTANTIATE_TEST_SUITE_P(BankWindows, UnchangedSaveTest, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param); });

// Fails when a declared definition window is absent from kWindows, so a new one cannot go untested
// unnoticed.
TEST(UnchangedSaveCases, coverEveryDefinitionWindow) {
    zitra::testing::expectEveryDefinitionCovered(bankDefinitionWindows().definitions,
                                                 QStringList(std::begin(kWindows), std::end(kWindows)));
}

}  // namespace
}  // namespace zitra::bank::test
