/*
 * Stores pallets straight through the pallet store and checks which of them the packed and raw
 * lists show, delete and export. Rows are compared by pallet number in the order the form holds
 * them, so each test writes its pallets before the form lists them. A loading slip number of 0
 * marks a pallet as still in store; another number marks it as loaded, which also bars its
 * deletion. The deletion tests open their lists by name, so registerPalletLists has to run first.
 * The last test only parses the delivered print templates.
 */
#include <QFile>
#include <QRadioButton>
#include <QTableView>
#include <memory>

#include "db/change_counter.h"
#include "export/tests/xlsx_reader.h"
#include "report/template_xml.h"
#include "report_form/report_form.h"
#include "weighing-station/pallet_lists.h"
#include "weighing-station/tests/station_fixture.h"
#include "weighing/pallet_store.h"

namespace zitra::station::test {
namespace {

using zitra::testing::widget;

class PalletLists : public StationFixture {
  protected:
    // Writes one pallet, kind 20 for packed and 10 for raw. Batch and product are variants so that
    // a test can leave them empty with QVariant(). The gross follows from the number: pallet 7
    // weighs 700.
    void putPallet(int kind, double number, const QDate& date, const QVariant& batch, double loading,
                   const QVariant& product = QStringLiteral("12")) {
        weighing::PalletRecord row;
        row.insert("SIRKOD", kCompany);
        row.insert("FISTUR", kind);
        row.insert("GIRISKODU", number);
        row.insert("GIRISTARIHI", date);
        row.insert("PARTNO", batch);
        row.insert("MALKODU", product);
        row.insert("FIRKOD", 5.0);
        row.insert("BURUT", 100.0 * number);
        row.insert("YUKLEMEFISNO", loading);
        weighing::insertPallet(db(), row, zitra::db::saveMark());
    }
    // Gives the numbers in row order, so comparing the result checks the sorting as well as the
    // selection.
    QList<double> listed(report_form::ReportForm& form) {
        QList<double> numbers;
        for (const QVariantMap& row : form.rows()) numbers << weighing::numberOf(row, "GIRISKODU");
        return numbers;
    }
    const QDate day{2026, 12, 17};
};

// Pallet 1 has no batch and pallet 2 no product, yet both must be listed while the bounds are
// untouched; a plain SQL range test would drop them, as NULL lies in no range. Pallet 3 falls out
// by its date and pallet 4 by its kind.
TEST_F(PalletLists, aReportOfDatesOnlyListsPalletsWithEmptyBatchesAndShowsTheBounds) {
    putPallet(20, 1, day, QVariant(), 0);
    putPallet(20, 2, day, "B7", 0, QVariant());
    putPallet(20, 3, day.addDays(1), "B7", 0);
    putPallet(10, 4, day, "B7", 0);
    // The clock is set before the form is built, since the form takes its starting dates from it.
    run.clock.setToday(day);  // the dates start at today
    report_form::ReportForm form(run.context, packedPalletReport());
    showActive(&form);
    form.list();
    EXPECT_EQ(listed(form), (QList<double>{1, 2}));
    // An untouched upper text bound shows as a run of ş and an untouched lower firm bound as 0.
    EXPECT_EQ(widget<QLineEdit>(&form, "stokTo")->text(), "şşşşşşşşşşşşşşşşşşşş");
    EXPECT_EQ(widget<QLineEdit>(&form, "cariFrom")->text(), "0");
    EXPECT_EQ(widget<QLineEdit>(&form, "partiTo")->text(), "şşşşşşşşşşşşşş");
    // A bound typed narrows the list.
    zitra::testing::replaceText(widget<QLineEdit>(&form, "partiFrom"), "B7");
    // With both ends at B7, pallet 1 drops out for its empty batch. Pallet 3 has the batch B7 but
    // stays out by its date.
    zitra::testing::replaceText(widget<QLineEdit>(&form, "partiTo"), "B7");
    form.list();
    EXPECT_EQ(listed(form), (QList<double>{2}));
}

TEST_F(PalletLists, remainingAndLoadedPallets) {
    putPallet(20, 1, day, "1", 0);
    putPallet(20, 2, day, "1", 6);
    putPallet(20, 3, day, "1", 0);
    report_form::ReportForm form(run.context, packedPalletList());
    showActive(&form);
    struct Case {
        const char* option;
        QList<double> numbers;
    };
    // The same form is listed again for each option: durum2 gives the pallets in store, durum1 the
    // loaded one, durum0 both kinds together.
    for (const Case& c : {Case{"durum2", {1, 3}}, Case{"durum1", {2}}, Case{"durum0", {1, 2, 3}}}) {
        SCOPED_TRACE(c.option);
        widget<QRadioButton>(&form, c.option)->setChecked(true);
        form.list();
        EXPECT_EQ(listed(form), c.numbers);
    }
}

TEST_F(PalletLists, deletingFromThePackedListTakesTheVoucherAndRefusesALoadedPallet) {
    putPallet(20, 1, day, "1", 0);
    putPallet(20, 2, day, "1", 6);
    // The consumption voucher of pallet 1, which has to disappear together with that pallet.
    db().exec(
        "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, ACIKLAMA) VALUES (?, 226, 1, 1, "
        "'T.Kodu:1/Barkod:X')",
        {kCompany});
    report_form::ReportForm* form = nullptr;
    registerPalletLists(run.context);
    run.context.forms().open(QString::fromLatin1("Thazirmalefisleri"));
    form = static_cast<report_form::ReportForm*>(run.context.forms().latest("Thazirmalefisleri"));
    ASSERT_NE(form, nullptr);
    // With durum0 the loaded pallet is listed too, so row 0 is pallet 1 and row 1 is pallet 2.
    widget<QRadioButton>(form, "durum0")->setChecked(true);
    form->list();
    form->grid()->setCurrentIndex(form->grid()->model()->index(1, 0));
    // The answer is queued before the action asks. The question comes even for a loaded pallet;
    // the refusal follows the Yes.
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz  ? ", session::Answer::Yes);
    form->findChild<QAction*>("deleteAction")->trigger();
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{weighing::kPalletOnLoadingSlip});
    form->grid()->setCurrentIndex(form->grid()->model()->index(0, 0));
    run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz  ? ", session::Answer::Yes);
    form->findChild<QAction*>("deleteAction")->trigger();
    // The test does not call list() again, so the form itself must have refreshed its rows after
    // deleting.
    EXPECT_EQ(listed(*form), QList<double>{2});
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM stkfis").toInt(), 0);
    delete form;
}

// The raw list deletes the raw pallet alone (no packed pallet's voucher goes with it) and refuses a loaded
// one.
TEST_F(PalletLists, deletingFromTheRawListRefusesALoadedPalletAndLeavesThePackedVouchers) {
    // The raw pallet deleted below and the packed voucher both carry the number 1, so a deletion
    // that matched by number without regard to the kind would take the voucher too.
    putPallet(10, 1, day, "1", 0);
    putPallet(10, 2, day, "1", 6);
    db().exec(
        "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, ACIKLAMA) VALUES (?, 226, 1, 1, "
        "'T.Kodu:1/Barkod:X')",
        {kCompany});
    registerPalletLists(run.context);
    run.context.forms().open(QString::fromLatin1("Ttartifisleri"));
    auto* form = static_cast<report_form::ReportForm*>(run.context.forms().latest("Ttartifisleri"));
    ASSERT_NE(form, nullptr);
    // This list is filled on opening, without a call to list(), and shows loaded and unloaded
    // pallets together.
    ASSERT_EQ(listed(*form), (QList<double>{1, 2}));
    // The row is looked up afresh on each call because positions shift after a deletion. The
    // number must be listed: otherwise indexOf gives -1 and no row is selected.
    auto deleteRow = [&](double number) {
        form->grid()->setCurrentIndex(form->grid()->model()->index(int(listed(*form).indexOf(number)), 0));
        run.prompter.expectQuestion("Kaydı Silmek İstiyormusunuz  ? ", session::Answer::Yes);
        form->findChild<QAction*>("deleteAction")->trigger();
    };
    deleteRow(2);
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{weighing::kPalletOnLoadingSlip});
    deleteRow(1);
    EXPECT_EQ(listed(*form), QList<double>{2});
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM kantargirispalet WHERE FISTUR = 10").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM stkfis").toInt(), 1);
    delete form;
}

TEST_F(PalletLists, theExportReadsBack) {
    putPallet(10, 7, day, "3", 0);
    report_form::ReportForm form(run.context, rawPalletList());
    showActive(&form);
    form.list();
    const QString file = folder.filePath("paletler.xlsx");
    // The file name is queued first, as the export asks for it while it runs.
    run.fileDialogs.queueSaveName(file);
    form.exportToSpreadsheet();
    ASSERT_EQ(run.fileDialogs.requests().size(), 1);
    EXPECT_EQ(run.fileDialogs.requests()[0].suggested, "islenmemitartilmispaletler.xlsx");
    const auto sheet = zitra::exporting::testing::readFirstSheet(file);
    QStringList texts;
    for (const auto& cell : sheet.cells) texts << cell.value;
    EXPECT_TRUE(texts.contains("Rizuv Kodu"));
    // A string list matches whole cells, so the gross of 700 cannot stand in for the pallet number
    // 7.
    EXPECT_TRUE(texts.contains("7"));
}

TEST_F(PalletLists, theDeliveredTemplatesAreReadable) {
    for (const char* name : {"kantargirisraporu.prt", "hazirmal.fr3", "depoetiketi.fr3"}) {
        SCOPED_TRACE(name);
        QFile file(zitra::testing::sourceDir() + "/share/WRAPOR/" + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Parsing must not throw for either format, .prt or .fr3; what the templates print is not
        // checked.
        EXPECT_NO_THROW(report::parseTemplate(file.readAll()));
    }
}

}  // namespace
}  // namespace zitra::station::test
