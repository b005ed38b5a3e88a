// The loading prints on their delivered templates, and the slip window's print as the user starts it.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QTest>

#include "loading/slip_form.h"
#include "loading/slip_print.h"
#include "loading/tests/loading_fixture.h"
#include "report/preview_window.h"
#include "report/report.h"
#include "session/open_requests.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

namespace zitra::loading::test {
namespace {

// Builds the path of a template below share/ in the source tree named by ZITRA_SOURCE_DIR, so the
// tests run on the real template files and not on copies. The argument keeps its subfolder, as in
// WRAPOR/yukleme.prt.
QString delivered(const QString& file) {
    return QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath(QStringLiteral("share/") + file);
}

// Two pallet types and three summary rows give five lines. A pallet line multiplies tare by count,
// while a packaging line divides the row's total crate tare by its crate count. The summary keeps
// its order, so K1, K2 and K3 land at indexes 2, 3 and 4.
TEST(SlipPrint, thePalletMaterialsComeFirstThenEachSummaryRowsPackaging) {
    const std::vector<PalletType> pallets{{"P1", "PALET 1", 22, 4}, {"P2", "PALET 2", 18, 1}};
    const std::vector<SlipRow> summary{
        SlipRow{{"AMBKODU", "K1"}, {"AMBADI", "KASA 1"}, {"KASADARASI", 192.0}, {"PARACASAYISI", 240.0}},
        SlipRow{{"AMBKODU", "K2"}, {"AMBADI", "KASA 2"}, {"KASADARASI", 0.0}, {"PARACASAYISI", 10.0}},
        SlipRow{{"AMBKODU", "K3"}, {"AMBADI", "KASA 3"}, {"KASADARASI", 30.0}, {"PARACASAYISI", 60.0}}};
    const auto list = packagingList(pallets, summary);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(text(list[0], "KODU"), "P1");
    // PalletType lists the tare before the count: 22 times 4 pallets makes 88, and MIKTAR is the
    // 4.
    EXPECT_EQ(num(list[0], "TOPLAMDARA"), 88);
    EXPECT_EQ(num(list[0], "MIKTAR"), 4);
    EXPECT_EQ(text(list[2], "KODU"), "K1");
    // 192 / 240 = 0.8 for one crate; K3 below works out the same way as 30 / 60 = 0.5.
    EXPECT_DOUBLE_EQ(num(list[2], "DARA"), 0.8);
    EXPECT_TRUE(list[3].value("DARA").isNull());  // no crate tare, no unit tare
    EXPECT_DOUBLE_EQ(num(list[4], "DARA"), 0.5);
}

class LoadingPrints : public LoadingWindowFixture {
  protected:
    // The base set-up has to run first, because putPallet() stores into what it prepares. Each
    // test then starts with pallets 1 to 5, the ones batchSlip() lays out.
    void SetUp() override {
        LoadingWindowFixture::SetUp();
        for (double n = 1; n <= 5; ++n) putPallet(n);
    }
    // Prepares the report and returns the texts of its pages as one string to search. The checks
    // are EXPECT because gtest's ASSERT needs a function returning void, so a failed prepare is
    // reported and the caller still gets whatever text there is.
    QString prepared(report::Report& report) {
        EXPECT_TRUE(report.prepare());
        EXPECT_TRUE(report.missingNames().isEmpty()) << report.missingNames().join(", ").toStdString();
        QStringList texts;
        for (int page = 0; page < int(report.prepared().pages.size()); ++page)
            texts << report.prepared().texts(page);
        // The separator keeps an expected text from matching across the end of one page and the
        // start of the next.
        return texts.join('|');
    }
};

TEST_F(LoadingPrints, theLoadingPlanShowsTheHeaderRowsSummaryAndPackaging) {
    SlipDocument slip = batchSlip();
    ASSERT_TRUE(storeSlip(slip));
    // Both plan templates get the same datasets and must show the same texts; the file name in
    // each message tells which one failed.
    for (const char* file : {"WRAPOR/yukleme.prt", "WRAPOR/yukleme2.prt"}) {
        report::Report report;
        ASSERT_TRUE(report.load(delivered(file))) << file;
        SlipPrint print;
        print.header = slip.header;
        print.rows = slip.rows;
        print.summary = slip.summary;
        // The totals line is written out here instead of being calculated, so this checks that the
        // template shows it, not how openingTotals() arrives at it.
        print.totals = {SlipRow{{"ACIKLAMA", "YÜKLEME TOPLAMI"}, {"BAKIYE", 8320.5}, {"DURUMU", "B"}}};
        // The selection carries slip number 1 because the pallets are already loaded on that slip;
        // under another number they would count as taken.
        print.pallets = palletTypes(db(), selection(1));
        print.packaging = packagingList(print.pallets, slip.summary);
        addSlipDatasets(db(), report, print);
        const QString texts = prepared(report);
        // Numbers are expected in Turkish form, with a dot for thousands and a comma for decimals:
        // 8320.5 prints as 8.320,50 and the net 3698 as 3.698. The 0,8 is the crate tare from
        // packagingList(), 192 / 240.
        for (const char* expected :
             {"YÜKLEME PLANI", "ALICI MEYVE", "07 ABC 123", "PALET ADEDİ / NUMBUR OF PALLETTES", "8.320,50",
              "3.698", "YÜKLEME TOPLAMI", "PALET 1", "KASA 1", "0,8"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << file << ": " << expected;
    }
}

TEST_F(LoadingPrints, theOrderAndTheDispatchNotePrintTheirRows) {
    report::Report order;
    ASSERT_TRUE(order.load(delivered("WRAPOR/yuklemeemri.prt")));
    addOrderDatasets(db(), order, {{"FISNO", 4.0}, {"FIRMAADI", "ALICI MEYVE"}, {"TARIH", kSlipDate}},
                     {SlipRow{{"MALKODU", "M01"},
                              {"MALADI", "PORTAKAL"},
                              {"NETKG", 1000.0},
                              {"FIYATI", 2.35},
                              {"TUTARI", 2350.0}}});
    const QString orderTexts = prepared(order);
    for (const char* expected : {"ARAÇ YÜKLEME EMRİ", "ALICI MEYVE", "PORTAKAL", "2.350,00"})
        EXPECT_TRUE(orderTexts.contains(QString::fromUtf8(expected))) << expected;

    SlipDocument slip = batchSlip();
    ASSERT_TRUE(storeSlip(slip));
    report::Report note;
    // The folder name is spelled with a dotless ı, so the literal must stay UTF-8, which is how
    // QString reads a plain char string.
    ASSERT_TRUE(note.load(delivered("wındowsrapor/satisirsaliyesi.prt")));
    // The note is fed from the stored slip, not from the one in memory: 1 is the slip number and 2
    // the pallets to a row.
    addDispatchNoteDatasets(db(), note, loadSlip(db(), kCompany, 1, 2)->summary,
                            accountCard(db(), kCompany, kBuyer));
    const QString noteTexts = prepared(note);
    for (const char* expected : {"ALICI MEYVE", "PORTAKAL", "3.698", "240"})
        EXPECT_TRUE(noteTexts.contains(QString::fromUtf8(expected))) << expected;
}

namespace {

// Keyed by dataset name, so the order in which datasets are declared does not matter to the
// comparison. The order of the fields within a dataset does, since QStringList compares element by
// element.
QMap<QString, QStringList> declared(const report::TemplateHanding& handing) {
    QMap<QString, QStringList> datasets;
    for (const auto& [name, fields] : handing.datasets) datasets.insert(name, fields);
    return datasets;
}

// The counterpart of declared(), read from the datasets a report really holds, in the same shape
// so that the two maps compare directly.
QMap<QString, QStringList> handed(const report::Report& report) {
    QMap<QString, QStringList> datasets;
    for (const QString& name : report.datasets().names())
        datasets.insert(name, report.datasets().find(name)->fieldNames());
    return datasets;
}

}  // namespace

// What the windows say each print hands its template is what the print hands it over a stored slip, name by
// name and field by field: the check of the delivered templates reads the declaration.
TEST_F(LoadingPrints, eachPrintHandsWhatItsWindowsDeclare) {
    SlipDocument slip = batchSlip();
    ASSERT_TRUE(storeSlip(slip));
    const std::optional<StoredSlip> stored = loadSlip(db(), kCompany, 1, 2);
    ASSERT_TRUE(stored);
    for (const int perRow : {2, 3}) {
        SCOPED_TRACE(perRow);
        report::Report report;
        SlipPrint print;
        print.header = stored->header;
        print.rows = stored->rows;
        print.summary = stored->summary;
        print.pallets = palletTypes(db(), selection(1));
        print.packaging = packagingList(print.pallets, stored->summary);
        addSlipDatasets(db(), report, print);
        EXPECT_EQ(slipHanding(db(), perRow).file, slipTemplate(perRow));
        EXPECT_EQ(declared(slipHanding(db(), perRow)), handed(report));
    }
    report::Report order;
    // The order is given two header values and a single row column, yet its fields must equal the
    // declaration, which includes SOFORTELEFON. The field lists therefore have to come from
    // addOrderDatasets() and not from the keys passed in.
    addOrderDatasets(db(), order, {{"FISNO", 4.0}, {"FIRMAADI", "ALICI MEYVE"}},
                     {SlipRow{{"MALKODU", "M01"}}});
    EXPECT_EQ(declared(orderHanding(db())), handed(order));
    EXPECT_TRUE(declared(orderHanding(db())).value("stkfist").contains("SOFORTELEFON"));
    // The dispatch note hands the buyer's card with every column it is read with.
    report::Report note;
    const std::optional<QVariantMap> buyer = accountCard(db(), kCompany, kBuyer);
    ASSERT_TRUE(buyer);
    addDispatchNoteDatasets(db(), note, stored->summary, buyer);
    QStringList cardFields = handed(note).value("firmat");
    // QVariantMap returns its keys in ascending order, so the handed fields are sorted before the
    // two lists are compared.
    cardFields.sort();
    EXPECT_EQ(QStringList(buyer->keys()), cardFields);
}

TEST_F(LoadingPrints, theSlipWindowCompletesTheSlipAndPreviewsItsPlan) {
    SlipDocument slip = batchSlip();
    ASSERT_TRUE(storeSlip(slip));
    // The window looks up its templates by itself, so the program home points at share/ until the
    // preview has been made. It is restored before the checks, so that later tests do not inherit
    // it.
    qputenv("ZITRA_HOME", QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath("share").toUtf8());
    session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISNO = 1;
    // A QPointer turns null if the window is deleted while its events are handled, instead of
    // dangling.
    QPointer<QWidget> window = run.context.forms().open(QString::fromLatin1(kTwoPalletSlipClass), request);
    window->show();
    zitra::testing::click(window, "dxButton5");
    QApplication::processEvents();
    zitra::testing::restoreProgramHome();
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join(";").toStdString();
    // The preview is a window of its own that the test gets no handle to, so it is searched for
    // among the visible top-level widgets.
    report::ReportPreview* preview = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* shown = dynamic_cast<report::ReportPreview*>(top); shown && shown->isVisible())
            preview = shown;
    EXPECT_NE(preview, nullptr);
    // The account totals now hold the load alone.
    EXPECT_EQ(zitra::testing::shownRows(zitra::testing::widget<QTableView>(window, "DBGrid3")).size(), 1);
}

}  // namespace
}  // namespace zitra::loading::test
