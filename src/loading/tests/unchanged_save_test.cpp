// The slip and order windows, saved unchanged over a stored document, leave its header row byte for byte as
// it was (the change counter apart, which the save raises by one).
#include "testing/unchanged_save.h"
#include "loading/order_form.h"
#include "loading/slip_form.h"
#include "loading/tests/loading_fixture.h"
#include "session/open_requests.h"
#include "testing/widget_helpers.h"

namespace zitra::loading::test {
namespace {

using zitra::testing::UnchangedSave;

class UnchangedSaveTest : public LoadingWindowFixture {
  protected:
    void SetUp() override {
        LoadingWindowFixture::SetUp();
        zitra::testing::clearTables({"n_umemrifis", "n_umemridetay"});
    }
    QWidget* openStored(const char* className, double number) {
        session::UGFatura_ request;
        request.OpenExisting = true;
        request.FISNO = number;
        return run.context.forms().open(QString::fromLatin1(className), request);
    }
};

TEST_F(UnchangedSaveTest, aStoredSlipSavedUnchangedKeepsItsHeader) {
    UnchangedSave save;
    save.name = kTwoPalletSlipClass;
    save.table = QStringLiteral("yuklemeana");
    save.key = {{"SIRKOD", kCompany}, {"FISNO", 4.0}};
    // The save takes the totals from the summary (none here), remembers the buyer it posted to, stamps the
    // user and the window's pallets a row; the buyer is an account on file, its currency the card's.
    save.row = {{"TARIH", kSlipDate},
                {"FIRKOD", kBuyer},
                {"FIRKODTEMP", kBuyer},
                {"FIRMAADI", "ALICI MEYVE"},
                {"FIRMAADITEMP", "ALICI MEYVE"},
                {"DOVIZTURU", "TL"},
                {"GUMRUKFIRKOD", 2.0},
                {"DKULLANICI", "Yönetici"},
                {"KKULLANICI", "KAYDEDEN"},
                {"PALET", 0.0},
                {"BURUTKG", 0.0},
                {"KASA", 0.0},
                {"TOPLAMDARA", 0.0},
                {"SATISTUTARI", 0.0},
                {"NETKG", 0.0},
                {"SURUM", 0}};
    save.open = [this] {
        db().exec(
            "INSERT IGNORE INTO yuklemedetay (SIRKOD, FISNO, SIRA, MALKODU, MALADI) VALUES (?, 4, 1, 'M01', "
            "'PORTAKAL')",
            {kCompany});
        return openStored(kTwoPalletSlipClass, 4);
    };
    save.load = [](QWidget*) {};
    save.save = [](QWidget* window) { zitra::testing::click(window, QStringLiteral("dxButton1")); };
    zitra::testing::expectUnchangedSaveKeepsRow(run, save);
}

TEST_F(UnchangedSaveTest, aStoredOrderSavedUnchangedKeepsItsHeader) {
    UnchangedSave save;
    save.name = kOrderEditorClass;
    save.table = QStringLiteral("n_umemrifis");
    save.key = {{"SIRKOD", kCompany}, {"FISNO", 3.0}};
    // The buyer is an account on file; the currency box only shows the card's; the dates are the window's
    // date boxes.
    save.row = {{"FIRKOD", "120"},
                {"DOVIZTURU", "EURO"},
                {"TARIH", kSlipDate},
                {"BASLAMATARIHI", kSlipDate.addDays(1)},
                {"BITISTARIHI", kSlipDate.addDays(2)},
                {"SURUM", 0}};
    save.open = [this] {
        db().exec(
            "INSERT IGNORE INTO n_umemridetay (SIRKOD, FISNO, IDNO, MALKODU, MALADI, NETKG) VALUES (?, 3, 1, "
            "'M01', 'PORTAKAL', 10)",
            {kCompany});
        return openStored(kOrderEditorClass, 3);
    };
    save.load = [](QWidget*) {};
    save.save = [](QWidget* window) { zitra::testing::click(window, QStringLiteral("dxButton1")); };
    zitra::testing::expectUnchangedSaveKeepsRow(run, save);
}

}  // namespace
}  // namespace zitra::loading::test
