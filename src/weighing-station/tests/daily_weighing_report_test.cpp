// "Günlük Tartım  Raporu": the raw-fruit pallets of a date range, narrowed by product, exporter, producer
// and batch, printed through the station's report template.
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>

#include "db/change_counter.h"
#include "report/preview_window.h"
#include "report_form/report_form.h"
#include "testing/program_home.h"
#include "ui/date_box.h"
#include "weighing-station/pallet_lists.h"
#include "weighing-station/station_forms.h"
#include "weighing-station/tests/station_fixture.h"
#include "weighing/pallet_record.h"
#include "weighing/pallet_store.h"

namespace zitra::station::test {
namespace {

using zitra::testing::click;
using zitra::testing::replaceText;
using zitra::testing::widget;

// The fixture's clock is set to this day, so the report's default dates and the printed range do
// not hang on the day of the run.
const QDate kDay(2026, 12, 17);

// Gives the tests a program home of their own with the report's template in it, writes pallets
// straight through the store and opens the report by its class name as the station does.
class DailyWeighingReport : public StationFixture {
  protected:
    void SetUp() override {
        StationFixture::SetUp();
        qputenv("ZITRA_HOME", home.path().toUtf8());
        QDir(home.path()).mkpath("WRAPOR");
        // A failed copy ends SetUp here and the test body is skipped, but TearDown still runs,
        // with form still null.
        ASSERT_TRUE(QFile::copy(zitra::testing::sourceDir() + "/share/WRAPOR/kantargirisraporu.prt",
                                home.filePath("WRAPOR/kantargirisraporu.prt")));
        run.clock.setToday(kDay);
        registerPalletLists(run.context);
    }
    void TearDown() override {
        delete form.data();
        zitra::testing::restoreProgramHome();
        StationFixture::TearDown();
    }

    // A raw-fruit pallet as the intake window writes it; a null leaves the column empty.
    void pallet(double number, const QDate& date, const QVariant& producer, const QVariant& batch,
                const QVariant& product = QStringLiteral("12"), double kind = 10,
                const QString& company = kCompany) {
        // Gross and net carry the pallet's number, so a sum tells which pallets were counted:
        // pallet 2 has 502 gross, 60 tare and 442 net.
        weighing::PalletRecord row{{"SIRKOD", company},   {"FISTUR", kind},       {"GIRISKODU", number},
                                   {"GIRISTARIHI", date}, {"UFIRKOD", producer},  {"PARTNO", batch},
                                   {"MALKODU", product},  {"MALADI", "LİMON"},    {"FIRKOD", 5.0},
                                   {"PALETNO", number},   {"ADET", 40.0},         {"BURUT", 500.0 + number},
                                   {"DARA", 60.0},        {"NET", 440.0 + number}};
        weighing::insertPallet(db(), row, zitra::db::saveMark());
    }
    report_form::ReportForm* open() {
        form = qobject_cast<report_form::ReportForm*>(openStationForm(run.context, forms::kRawReport));
        EXPECT_TRUE(form);
        return form;
    }
    // The entry numbers in the order of the form's rows, so comparisons check the order as well as
    // the choice.
    QList<double> listed() {
        QList<double> numbers;
        for (const QVariantMap& row : form->rows()) numbers << weighing::numberOf(row, "GIRISKODU");
        return numbers;
    }

    QTemporaryDir home;
    QPointer<report_form::ReportForm> form;
};

// Of the five pallets just 1 and 2 fit the day, the kind 10 and the company. Pallet 2 has no
// producer, batch or product and must still be listed, although the form fills in bounds for them.
TEST_F(DailyWeighingReport, listsTheDaysRawPalletsAndShowsTheBoundsItFilledIn) {
    pallet(1, kDay, 7.0, "P1");
    pallet(2, kDay, QVariant(QMetaType(QMetaType::Double)), QVariant(), QVariant());  // nothing filled in
    pallet(3, kDay.addDays(-1), 7.0, "P1");
    pallet(4, kDay, 7.0, "P1", "12", 20);         // a packed pallet
    pallet(5, kDay, 7.0, "P1", "12", 10, "002");  // another company's
    open();
    EXPECT_EQ(form->windowTitle(), "İŞLENMEMİŞ MAL PALET TARTIM RAPORU");
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "fromDate")->date(), kDay);
    click(form, "Listele");
    EXPECT_EQ(listed(), (QList<double>{1, 2}));
    for (const auto& [box, bound] :
         {std::pair{"stokTo", "şşşşşşşşşşşşşşşşşşşş"}, std::pair{"cariFrom", "0"},
          std::pair{"cariTo", "99999999999999"}, std::pair{"saticiFrom", "0"},
          std::pair{"saticiTo", "99999999999999"}, std::pair{"partiTo", "şşşşşşşşşşşşşş"}})
        EXPECT_EQ(widget<QLineEdit>(form, box)->text(), QString::fromUtf8(bound)) << box;
    EXPECT_TRUE(widget<QLineEdit>(form, "stokFrom")->text().isEmpty());
    EXPECT_EQ(form->summary()["BASLANGICTARIHI"].toDate(), kDay);
    EXPECT_EQ(widget<QLabel>(form, "footer_ANAGIRISKODU")->text(), "2");
    // Gross 501 of pallet 1 plus 502 of pallet 2 gives 1003, shown with Turkish separators.
    EXPECT_EQ(widget<QLabel>(form, "footer_BURUT")->text(), "1.003,00");

    // The dates include both ends; a typed producer narrows the list to its pallets.
    widget<zitra::ui::DateBox>(form, "fromDate")->setDate(kDay.addDays(-1));
    replaceText(widget<QLineEdit>(form, "saticiFrom"), "7");
    replaceText(widget<QLineEdit>(form, "saticiTo"), "7");
    click(form, "Listele");
    // Pallet 3 comes in with the earlier start date, while pallet 2, which has no producer, falls
    // out once the bounds are 7 to 7.
    EXPECT_EQ(listed(), (QList<double>{1, 3}));
}

TEST_F(DailyWeighingReport, itsGridHeadsThePalletsDateAsThePackingDate) {
    open();
    const auto* model = form->grid()->model();
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column)
        headers << model->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headers.mid(0, 4),
              (QStringList{"Kantar Giriş Kodu", "Rizuv Kodu", "Paketleme Tarihi", "Depo Kodu"}));
    EXPECT_TRUE(headers.contains("Fire "));
}

TEST_F(DailyWeighingReport, printsTheListedPalletsThroughTheStationsTemplate) {
    open();
    // Nothing has been listed yet, so printing answers with a message and makes no preview.
    click(form, "Yazdir");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Ekranda Yazdırılacak Bilgi Yok"});
    EXPECT_FALSE(form->preview());

    pallet(1, kDay, 7.0, "P1");
    pallet(2, kDay, 7.0, "P2");
    click(form, "Listele");
    click(form, "Yazdir");
    report::ReportPreview* preview = form->preview();
    ASSERT_TRUE(preview);
    const QString pdf = home.filePath("gunluk.pdf");
    // The file name must be waiting before the click, because the PDF button asks for it.
    run.fileDialogs.queueSaveName(pdf);
    click(preview, "pdfButton");
    preview->close();
    QProcess text;
    // pdftotext must be installed for this test; the lone dash sends its text to standard output.
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished());
    // simplified() folds the runs of blanks that -layout puts between columns into one, so a text
    // of several words can be found.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (const char* expected :
         {"KANTAR TARTIM RAPORU", "17.12.2026 - 17.12.2026", "P1", "P2", "LİMON", "1.003,00"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << printed.toStdString();
}

}  // namespace
}  // namespace zitra::station::test
