// The main program's pallet weighing, saved unchanged over a stored pallet, leaves the row byte for byte as
// it was but for the values it derives (tare, net, barcode). A new window of the folder adds its case here.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "session/open_requests.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/unchanged_save.h"
#include "testing/widget_helpers.h"
#include "weighing/packed_pallet_window.h"
#include "weighing/pallet_recipe_editor.h"
#include "weighing/pallet_record.h"
#include "weighing/pallet_windows.h"

namespace zitra::weighing {
namespace {

using zitra::testing::UnchangedSave;

class PalletUnchangedSave : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables(
            {"kantargirispalet", "firma", "stok", "paletreceteana", "paletrecetedetay"});
        run.logInAdministrator();
        registerMainProgramPalletWindows(run.context.forms());
    }
    zitra::testing::TestContext run;
};

TEST_F(PalletUnchangedSave, savingTheLoadedPalletUnchangedLeavesItsRowAsItWas) {
    const QString company = QString::fromUtf8(zitra::testing::kCompany);
    UnchangedSave pallet;
    pallet.name = kPalletEntryClass;
    pallet.table = QStringLiteral("kantargirispalet");
    pallet.key = {{"SIRKOD", company}, {"FISTUR", double(kPackedPallet)}, {"GIRISKODU", 5.0}};
    pallet.row = pallet.key;
    pallet.row.insert("YUKLEMEFISNO", 9.0);
    pallet.row.insert("YUKLEMETARIHI", QDate(2024, 1, 12));
    pallet.row.insert("NET2", 480.0);
    pallet.row.insert("ANAGIRISKODU", 17.0);
    // The names the pick lists fill are read-only fields.
    pallet.row.insert("MALADI", QStringLiteral("PORTAKAL"));
    pallet.row.insert("FIRMAADI", QStringLiteral("İHRACATÇI"));
    pallet.row.insert("CESIT", QStringLiteral("NAVEL"));
    pallet.row.insert("PMALADI", QStringLiteral("EURO PALET"));
    pallet.row.insert("KMALADI", QStringLiteral("KASA"));
    pallet.open = [this] { return run.context.forms().openKept(QString::fromLatin1(kPalletEntryClass)); };
    pallet.load = [](QWidget* window) {
        auto* number = zitra::testing::widget<QLineEdit>(window, QStringLiteral("GIRISKODU"));
        zitra::testing::replaceText(number, QStringLiteral("5"));
        zitra::testing::pressKey(number, Qt::Key_Return);
    };
    pallet.save = [this](QWidget* window) {
        run.dialogs.expectReject(QStringLiteral("zitra::report::ReportPreview"));
        zitra::testing::click(window, QStringLiteral("saveButton"));
    };
    // Tare and net follow the crate, pallet and gross fields under "Yeni Tartım"; the barcode is built from
    // the pallet's fields at every save.
    pallet.derive = [](QVariantMap& row) {
        const double tare =
            palletTare(numberOf(row, "KASADARA"), numberOf(row, "ADET"), numberOf(row, "PALETDARA"));
        row.insert("DARA", tare);
        row.insert("NET", palletNet(numberOf(row, "BURUT"), tare));
        row.insert("BARKODU", palletBarcode(textOf(row, "MALKODU"), textOf(row, "PALETNO"),
                                            textOf(row, "PARTNO"), numberOf(row, "GIRISKODU")));
    };
    // Shown only: the loading writes them.
    pallet.leftAlone = {"YUKLEMEFISNO", "YUKLEMETARIHI"};
    zitra::testing::expectUnchangedSaveKeepsRow(run, pallet);
}

// A stored pallet recipe opened from the list and saved as it stands: the header keeps every column but the
// change's user and day, which a save of a stored recipe sets.
UnchangedSave recipeCase(zitra::testing::TestContext& run) {
    const QString company = QString::fromUtf8(zitra::testing::kCompany);
    UnchangedSave recipe;
    recipe.name = kRecipeEntryClass;
    recipe.table = QStringLiteral("paletreceteana");
    recipe.key = {{"SIRKOD", company}, {"RECETEKODU", 3.0}};
    recipe.row = recipe.key;
    recipe.row.insert("KKULLANICI", QStringLiteral("KAYDEDEN"));
    recipe.row.insert("BIRIM", QStringLiteral("KOLİ"));
    recipe.open = [&run] {
        session::UGFatura_ request;
        request.OpenExisting = true;
        request.FISNO = 3;
        return run.context.forms().open(QString::fromLatin1(kRecipeEntryClass), request);
    };
    recipe.load = [](QWidget*) {};
    recipe.save = [](QWidget* window) { zitra::testing::click(window, QStringLiteral("Kaydet")); };
    recipe.derive = [&run](QVariantMap& row) {
        row.insert("DKULLANICI", run.session.SirketBilgileri.UserName);
        row.insert("DTARIH", run.clock.today());
    };
    return recipe;
}

TEST_F(PalletUnchangedSave, savingALoadedRecipeUnchangedLeavesItsHeaderAsItWas) {
    zitra::testing::expectUnchangedSaveKeepsRow(run, recipeCase(run));
}

}  // namespace
}  // namespace zitra::weighing
