// Every card and definition window of the orchard work, saved unchanged over a stored record, leaves the row
// byte for byte as it was. A new window of the folder adds its case here.
#include <gtest/gtest.h>

#include <QTableView>
#include <QTest>

#include "contract_test_support.h"
#include "orchard/contract_form.h"
#include "orchard/orchard_forms.h"
#include "orchard/producer_receipt_form.h"
#include "orchard/producer_receipts.h"
#include "orchard/producer_register_form.h"
#include "orchard/regions.h"
#include "orchard/transport_receipt_form.h"
#include "session/open_requests.h"
#include "testing/unchanged_save.h"
#include "testing/widget_helpers.h"

namespace zitra::orchard::test {
namespace {

using zitra::testing::UnchangedSave;

// The stored record is the list's one row, taken by a double-click after the click a user's starts with.
void doubleClickFirstRow(QWidget* window, const QString& gridName) {
    auto* grid = zitra::testing::widget<QTableView>(window, gridName);
    ASSERT_EQ(grid->model()->rowCount(), 1);
    const QPoint centre = grid->visualRect(grid->model()->index(0, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
}

class UnchangedSaveTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        run = makeContractContext();
        zitra::testing::clearTables({"mustahsiltanimi", "mustahsilmakbuzu", "nakliye", "ticarigrup"});
        for (double group : {1, 2})
            database().exec(QStringLiteral("INSERT INTO ticarigrup (SIRKOD, KODU, ADI) VALUES (?, ?, ?)"),
                            {company(), group, QStringLiteral("TİCARİ GRUP %1").arg(group)});
        registerOrchardForms(run->context.forms());
    }

    // Producers are taken from the register's list by a double-click.
    UnchangedSave producerRegister() {
        UnchangedSave save;
        save.name = kProducerRegisterClass;
        save.table = QStringLiteral("mustahsiltanimi");
        save.key = {{QStringLiteral("SIRKOD"), company()}, {QStringLiteral("IDNO"), 4.0}};
        save.row = {{QStringLiteral("KKULLANICI"), QStringLiteral("KAYDEDEN")},
                    {QStringLiteral("DKULLANICI"), run->context.sirketBilgileri().UserName}};
        save.open = [this] {
            return run->context.forms().open(QString::fromLatin1(kProducerRegisterClass), {});
        };
        save.load = [](QWidget* window) { doubleClickFirstRow(window, QStringLiteral("cxGrid1")); };
        save.save = [](QWidget* window) { zitra::testing::click(window, QStringLiteral("Kaydet")); };
        return save;
    }

    // A receipt is changed from the receipt list, which opens the editor on the stored number.
    UnchangedSave producerReceipt() {
        UnchangedSave save;
        save.name = kProducerReceiptClass;
        save.table = QStringLiteral("mustahsilmakbuzu");
        save.key = {{QStringLiteral("SIRKOD"), company()}, {QStringLiteral("MAKNO"), 3.0}};
        // The producer's name comes from the register's list, the field only shows it.
        save.row = {{QStringLiteral("ADISOYADI"), QStringLiteral("ÇİĞDEM ŞAHİN")},
                    {QStringLiteral("TCNO"), QStringLiteral("12345678901")},
                    {QStringLiteral("BAGKURNO"), QStringLiteral("998877")},
                    {QStringLiteral("KKULLANICI"), QStringLiteral("KAYDEDEN")},
                    {QStringLiteral("DKULLANICI"), run->context.sirketBilgileri().UserName}};
        save.open = [this] {
            session::UGMustahsil_ request;
            request.OpenExisting = true;
            request.FISNO = 3;
            return run->context.forms().open(QString::fromLatin1(kProducerReceiptClass), std::any(request));
        };
        save.derive = [](QVariantMap& receipt) { recomputeProducerReceipt(receipt); };
        save.load = [](QWidget*) {};
        save.save = [](QWidget* window) { zitra::testing::click(window, QStringLiteral("Kaydet")); };
        return save;
    }

    // A contract is taken from the editor's list with the arrow keys; its account and item are on file.
    UnchangedSave contract() {
        UnchangedSave save;
        save.name = kContractEditorClass;
        save.table = QStringLiteral("sozlesmebahce");
        save.key = {{QStringLiteral("SIRKOD"), company()}, {QStringLiteral("SOZLESMENO"), 4.0}};
        // The trade group list keeps a stored group it does not offer; the save remembers the account it
        // credited last.
        save.row = {{QStringLiteral("FIRKOD"), 2.0},
                    {QStringLiteral("FIRKODTEMP"), 2.0},
                    {QStringLiteral("TGKODU"), 2.0},
                    {QStringLiteral("FIRMAADI"), QStringLiteral("VELİ BAHÇE")},
                    {QStringLiteral("MALKODU"), QStringLiteral("LIMON")},
                    {QStringLiteral("MALADI"), QStringLiteral("LİMON")},
                    {QStringLiteral("BIRIM"), QStringLiteral("KG")},
                    {QStringLiteral("KKULLANICI"), QStringLiteral("KAYDEDEN")},
                    {QStringLiteral("DKULLANICI"), run->context.sirketBilgileri().UserName}};
        save.open = [this] {
            return run->context.forms().open(QString::fromLatin1(kContractEditorClass), {});
        };
        save.load = [](QWidget* window) {
            auto* list = zitra::testing::widget<QTableView>(window, QStringLiteral("DBGrid1"));
            ASSERT_EQ(list->model()->rowCount(), 1);
            list->setFocus();
            list->setCurrentIndex(list->model()->index(0, 0));
            QTest::keyClick(list, Qt::Key_Up);  // the row is taken when the arrow is let go
        };
        save.save = [](QWidget* window) { zitra::testing::click(window, QStringLiteral("Kaydet")); };
        return save;
    }

    // A transport receipt is taken from the window's list of receipts by a double-click; its carrier is on
    // file.
    UnchangedSave transportReceipt() {
        UnchangedSave save;
        save.name = kTransportReceiptClass;
        save.table = QStringLiteral("nakliye");
        save.key = {{QStringLiteral("SIRKOD"), company()}, {QStringLiteral("FISNO"), 5.0}};
        save.row = {{QStringLiteral("FIRKOD"), 3.0},
                    {QStringLiteral("FIRMAADI"), QStringLiteral("AYŞE TARIM")},
                    {QStringLiteral("KKULLANICI"), QStringLiteral("KAYDEDEN")},
                    {QStringLiteral("DKULLANICI"), run->context.sirketBilgileri().UserName}};
        save.open = [this] {
            return run->context.forms().open(QString::fromLatin1(kTransportReceiptClass), {});
        };
        save.load = [](QWidget* window) { doubleClickFirstRow(window, QStringLiteral("receiptGrid")); };
        save.save = [](QWidget* window) { zitra::testing::click(window, QStringLiteral("Kaydet")); };
        return save;
    }

    UnchangedSave caseNamed(const QString& name) {
        if (name == QLatin1String(kTransportReceiptClass))
            return transportReceipt();
        if (name == QLatin1String(kProducerRegisterClass))
            return producerRegister();
        if (name == QLatin1String(kProducerReceiptClass))
            return producerReceipt();
        if (name == QLatin1String(kContractEditorClass))
            return contract();
        return zitra::testing::codeDefinitionCase(*run, regionWindows().definitions, name);
    }

    std::unique_ptr<zitra::testing::TestContext> run;
};

TEST_P(UnchangedSaveTest, savingTheStoredRecordUnchangedLeavesItsRowAsItWas) {
    zitra::testing::expectUnchangedSaveKeepsRow(*run, caseNamed(QString::fromLatin1(GetParam())));
}

const char* const kWindows[] = {kRegionDefinitionClass, kProducerRegisterClass, kProducerReceiptClass,
                                kContractEditorClass, kTransportReceiptClass};

INSTANTIATE_TEST_SUITE_P(OrchardWindows, UnchangedSaveTest, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param); });

// The card windows write their whole row: a second window on the same record may not write over the first.
class StaleCardTest : public UnchangedSaveTest {};

TEST_P(StaleCardTest, aSecondWindowsSaveAndDeleteAreRefusedOnceTheFirstSaved) {
    zitra::testing::expectSecondWindowRefused(*run, caseNamed(QString::fromLatin1(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(OrchardCards, StaleCardTest,
                         ::testing::Values(kProducerRegisterClass, kProducerReceiptClass,
                                           kContractEditorClass, kTransportReceiptClass),
                         [](const auto& info) { return std::string(info.param); });

TEST(UnchangedSaveCases, coverEveryDefinitionWindow) {
    zitra::testing::expectEveryDefinitionCovered(regionWindows().definitions,
                                                 QStringList(std::begin(kWindows), std::end(kWindows)));
}

}  // namespace
}  // namespace zitra::orchard::test
