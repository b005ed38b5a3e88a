// Every card window of the weighing station, saved unchanged over a stored record, leaves the row byte for
// byte as it was. A new window of the folder adds its case here.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/unchanged_save.h"
#include "testing/widget_helpers.h"
#include "weighing-station/station_forms.h"

namespace zitra::station {
namespace {

using zitra::testing::UnchangedSave;

// The session and the row keys both take the company from here; if they differed, the card would
// not find the stored row.
QString company() {
    return QString::fromUtf8(zitra::testing::kCompany);
}

// The parameter is the class name of a card window. Both suites below run on this fixture, so each
// case serves the unchanged save and the second window alike.
class UnchangedSaveTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"firma", "stok"});
        run.context.setDatabase(&zitra::testing::testDatabase());
        run.session.SirketBilgileri.SIRKOD = company();
        registerStationForms(run.context);
    }

    // Packs what differs between the cards (window, table, key, code, extra columns) with the
    // steps they share. The open step captures this, so the result must not outlive the test.
    UnchangedSave card(const char* className, const QString& table, const QVariantMap& key,
                       const QString& code, const QVariantMap& row) {
        UnchangedSave save;
        save.name = className;
        save.table = table;
        save.key = key;
        save.row = row;
        save.open = [this, className] {
            return openStationForm(run.context, QString::fromLatin1(className));
        };
        // Loading is what a user does: type the code and press Return. The code is captured by
        // value because the step runs after card() has returned.
        save.load = [code](QWidget* window) {
            auto* field = zitra::testing::widget<QLineEdit>(window, QStringLiteral("Edit1"));
            zitra::testing::typeText(field, code);
            zitra::testing::pressKey(field, Qt::Key_Return);
        };
        save.save = [](QWidget* window) { zitra::testing::click(window, QStringLiteral("Kaydet")); };
        return save;
    }

    // Chooses the stored row for a window. The values are ones a careless save would lose: the
    // account card has no HESAPTURU field, for example, so the 4 must survive a save that never
    // shows it. The key is the number 6.0 where the column is numeric, while the code typed is the
    // text "6".
    UnchangedSave caseNamed(const QString& name) {
        if (name == QLatin1String(forms::kAccountCard))
            return card(forms::kAccountCard, QStringLiteral("firma"),
                        {{QStringLiteral("SIRKOD"), company()}, {QStringLiteral("FIRKOD"), 6.0}},
                        QStringLiteral("6"),
                        {{QStringLiteral("DURUMU"), QStringLiteral("Pasif")},
                         {QStringLiteral("DOVIZCINSI"), QStringLiteral("USD")},
                         {QStringLiteral("HESAPTURU"), 4.0}});
        // The code is the item's barcode and special code as well.
        if (name == QLatin1String(forms::kStockCard))
            return card(
                forms::kStockCard, QStringLiteral("stok"),
                {{QStringLiteral("SIRKOD"), company()}, {QStringLiteral("KODU"), QStringLiteral("77")}},
                QStringLiteral("77"),
                {{QStringLiteral("BARKODU"), 77.0},
                 {QStringLiteral("OZELKODU"), 77.0},
                 {QStringLiteral("STOKTIP_ADI"), QStringLiteral("MEYVE")}});
        // A window listed in a suite but not described above fails here by name, and an empty case
        // is returned.
        ADD_FAILURE() << "no window " << name.toStdString();
        return {};
    }

    zitra::testing::TestContext run;
};

TEST_P(UnchangedSaveTest, savingTheStoredRecordUnchangedLeavesItsRowAsItWas) {
    zitra::testing::expectUnchangedSaveKeepsRow(run, caseNamed(QString::fromLatin1(GetParam())));
}

// The class name becomes the end of the test's name, so it has to be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(StationWindows, UnchangedSaveTest,
                         ::testing::Values(forms::kAccountCard, forms::kStockCard),
                         [](const auto& info) { return std::string(info.param); });

// The short cards write their columns of the card row: a second window on the same card may not write over
// the first.
class StaleCardTest : public UnchangedSaveTest {};

// Runs the same case with two windows on one record: once the first has saved, the second holds
// old values and may neither save nor delete.
TEST_P(StaleCardTest, aSecondWindowsSaveAndDeleteAreRefusedOnceTheFirstSaved) {
    zitra::testing::expectSecondWindowRefused(run, caseNamed(QString::fromLatin1(GetParam())));
}

// This list is separate from the one above, so a new card must be added to both and to
// caseNamed().
INSTANTIATE_TEST_SUITE_P(StationCards, StaleCardTest,
                         ::testing::Values(forms::kAccountCard, forms::kStockCard),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace zitra::station
