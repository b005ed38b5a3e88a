// The service card window, saved unchanged over a stored card, leaves the row byte for byte as it was; a
// second window on the same card is refused once the first saved. A new card window of the folder adds its
// case here.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "documents/family/tests/documents_test_support.h"
#include "documents/service-invoice/service_card_form.h"
#include "documents/service-invoice/service_invoice.h"
#include "testing/test_database.h"
#include "testing/unchanged_save.h"
#include "testing/widget_helpers.h"

namespace {

using zitra::documents::test::company;
using zitra::testing::testDatabase;
using zitra::testing::UnchangedSave;

class ServiceCardUnchangedSave : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"hizmetkarti", "gruphizmet", "birim", "log", "stkdet"});
        testDatabase().exec("INSERT INTO birim (SIRKOD, KODU, ADI) VALUES (?, 1, 'ADET'), (?, 2, 'SEFER')",
                            {company(), company()});
        testDatabase().exec(
            "INSERT INTO gruphizmet (SIRKOD, KODU, ADI) VALUES (?, 3, 'TAŞIMA'), (?, 4, 'YÜKLEME')",
            {company(), company()});
        run.logInAdministrator();
        zitra::documents::registerServiceInvoices(run.context.forms());
    }

    // A card is called up by typing its code; the values the save sets itself are stored as it sets them.
    UnchangedSave serviceCard() {
        UnchangedSave save;
        save.name = zitra::documents::kServiceCardClass;
        save.table = QStringLiteral("hizmetkarti");
        save.key = {{QStringLiteral("SIRKOD"), company()}, {QStringLiteral("KODU"), QStringLiteral("7")}};
        save.row = {{QStringLiteral("OZELKODU"), 7.0},
                    {QStringLiteral("RENK_KODU"), QStringLiteral("Aktif")},
                    {QStringLiteral("DOVIZTURU"), run.context.sirketBilgileri().PARA},
                    {QStringLiteral("STOKTIP_ADI"), QStringLiteral("MAMUL")},
                    {QStringLiteral("REZERV"), 25.0},
                    {QStringLiteral("STOKBAKIYESITUTARI"), 0.0},
                    {QStringLiteral("STOKBAKIYESITUTARIDVZ"), 0.0}};
        save.open = [this] {
            return run.context.forms().open(QString::fromLatin1(zitra::documents::kServiceCardClass), {});
        };
        save.load = [](QWidget* window) {
            auto* code = zitra::testing::widget<QLineEdit>(window, "KODU");
            code->setFocus();
            zitra::testing::typeText(code, "7");
            zitra::testing::pressKey(code, Qt::Key_Return);
        };
        save.save = [](QWidget* window) { zitra::testing::click(window, QStringLiteral("Kaydet")); };
        return save;
    }

    zitra::testing::TestContext run;
};

TEST_F(ServiceCardUnchangedSave, savingTheStoredCardUnchangedLeavesItsRowAsItWas) {
    zitra::testing::expectUnchangedSaveKeepsRow(run, serviceCard());
}

TEST_F(ServiceCardUnchangedSave, aSecondWindowsSaveAndDeleteAreRefusedOnceTheFirstSaved) {
    zitra::testing::expectSecondWindowRefused(run, serviceCard());
}

}  // namespace
