// Every card and definition window of the gate, saved unchanged over a stored record, leaves the row byte for
// byte as it was. A new window of the folder adds its case here.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/unchanged_save.h"
#include "testing/widget_helpers.h"
#include "weighbridge-app/gate_cards.h"
#include "weighbridge-app/gate_pick_lists.h"
#include "weighbridge-app/weighbridge_forms.h"

namespace zitra::weighbridge {
namespace {

using zitra::testing::UnchangedSave;

// Goes into the session in SetUp() and into the keys of the card cases. The two have to agree, or
// a card would look for its record under another company.
const QString kCompany = QStringLiteral("1");

// The parameter is a window's class name, which caseNamed() turns into the steps for that window.
// A test gets a fixture of its own, with the tables cleared and the windows registered anew.
class UnchangedSaveTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"firma", "stok", "hesapturu", "bolgetanimi", "satici"});
        db().exec(
            "INSERT INTO hesapturu (SIRKOD, KODU, ADI) VALUES ('1', 3, 'ÜRETİCİ'), ('1', 4, 'NAKLİYECİ')");
        run.context.setDatabase(&db());
        run.session.SirketBilgileri.SIRKOD = kCompany;
        registerGateCards(run.context);
        registerGatePickLists(run.context);
    }
    static db::Database& db() { return zitra::testing::testDatabase(); }

    // Builds the case of a card that is loaded by typing `code` into Edit1 and stored with Kaydet.
    // `key` finds the record and `row` holds further values it is stored with. Nothing is opened
    // here: the three functions are run later by the shared check.
    UnchangedSave card(const char* className, const QString& table, const QVariantMap& key,
                       const QString& code, const QVariantMap& row) {
        UnchangedSave save;
        save.name = className;
        save.table = table;
        save.key = key;
        save.row = row;
        // Captures the fixture, so the case must not outlive it. `className` is kept as a bare
        // pointer and has to point to text that lives on.
        save.open = [this, className] {
            return run.context.forms().open(QString::fromLatin1(className), {});
        };
        // The code is copied, because the caller passes a temporary that is gone when this runs.
        save.load = [code](QWidget* window) {
            auto* field = zitra::testing::widget<QLineEdit>(window, QStringLiteral("Edit1"));
            zitra::testing::typeText(field, code);
            zitra::testing::pressKey(field, Qt::Key_Return);
        };
        save.save = [](QWidget* window) { zitra::testing::click(window, QStringLiteral("Kaydet")); };
        return save;
    }

    // The two cards spell out their record here; the definition windows leave that to
    // codeDefinitionCase().
    UnchangedSave caseNamed(const QString& name) {
        if (name == QLatin1String(forms::kAccountCard))
            return card(forms::kAccountCard, QStringLiteral("firma"),
                        {{QStringLiteral("SIRKOD"), kCompany}, {QStringLiteral("FIRKOD"), 6.0}},
                        QStringLiteral("6"),
                        {{QStringLiteral("DURUMU"), QStringLiteral("Pasif")},
                         {QStringLiteral("DOVIZCINSI"), QStringLiteral("USD")}});
        // The code is the item's barcode and special code as well.
        if (name == QLatin1String(forms::kStockCard))
            return card(
                forms::kStockCard, QStringLiteral("stok"),
                {{QStringLiteral("SIRKOD"), kCompany}, {QStringLiteral("KODU"), QStringLiteral("77")}},
                QStringLiteral("77"),
                {{QStringLiteral("BARKODU"), 77.0},
                 {QStringLiteral("OZELKODU"), 77.0},
                 {QStringLiteral("STOKTIP_ADI"), QStringLiteral("MEYVE")}});
        if (name == QLatin1String(forms::kRegions))
            return zitra::testing::codeDefinitionCase(run, regionDefinition());
        if (name == QLatin1String(forms::kSellers))
            return zitra::testing::codeDefinitionCase(run, sellerDefinition());
        // ADD_FAILURE() records the failure and goes on, as a function that returns a value needs;
        // an ASSERT would not compile here.
        ADD_FAILURE() << "no window " << name.toStdString();
        return {};
    }

    zitra::testing::TestContext run;
};

TEST_P(UnchangedSaveTest, savingTheStoredRecordUnchangedLeavesItsRowAsItWas) {
    zitra::testing::expectUnchangedSaveKeepsRow(run, caseNamed(QString::fromLatin1(GetParam())));
}

// A new window needs its constant in this list and a branch in caseNamed(); with the constant
// alone its test fails at "no window". The lambda makes the class name the end of the test's name,
// so it must be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(GateWindows, UnchangedSaveTest,
                         ::testing::Values(forms::kAccountCard, forms::kStockCard, forms::kRegions,
                                           forms::kSellers),
                         [](const auto& info) { return std::string(info.param); });

// The short cards write their columns of the card row: a second window on the same card may not write over
// the first.
class StaleCardTest : public UnchangedSaveTest {};

// The suite is separate so that it can be given the two cards alone; under UnchangedSaveTest this
// would run for the regions and sellers too.
TEST_P(StaleCardTest, aSecondWindowsSaveAndDeleteAreRefusedOnceTheFirstSaved) {
    zitra::testing::expectSecondWindowRefused(run, caseNamed(QString::fromLatin1(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(GateCards, StaleCardTest, ::testing::Values(forms::kAccountCard, forms::kStockCard),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace zitra::weighbridge
