/*
 * Checks the stock count report window from its filters to the printed page, against two count
 * lines in the test database. The fixture's set-up copies the delivered template into a temporary
 * program home, fills the context and opens the window; each test then drives it through its
 * buttons. Listing fills the rows and the summary, and printing or designing works on those
 * together with the template file on disk. Tests may rewrite or delete that file, because each one
 * gets its own copy. What was printed is judged by the text of the saved PDF, or byte for byte for
 * a text mode template.
 */
#include "stock/stock_count_report_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include "report/preview_window.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "report_form/report_form.h"
#include "session/lookup_models.h"
#include "testing/program_home.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::stock {
namespace {

using zitra::testing::click;
using zitra::testing::widget;

// The data module's warehouses as the window reads them.
class Warehouses : public session::LookupModels {
  public:
    Warehouses() {
        model.setHorizontalHeaderLabels({"SIRKOD", "KODU", "ADI"});
        model.appendRow({new QStandardItem("001"), new QStandardItem("1"), new QStandardItem("MERKEZ")});
        model.appendRow({new QStandardItem("001"), new QStandardItem("2"), new QStandardItem("SOĞUK HAVA")});
    }
    QAbstractItemModel* lookup(const QString& name) override { return name == "DepoT" ? &model : nullptr; }
    void reopen(const QString&) override {}
    QStandardItemModel model;
};

QString templateFile(const QString& home) {
    return QDir(home).filePath("WRAPOR/sayimfisi.prt");
}

// The delivered template beside a program of its own, a few count lines, the window opened by its class.
class StockCountFormTest : public ::testing::Test {
  protected:
    // The order matters: the home and its template come first, then the context, then the count
    // lines, and the window last, so that it opens on a complete setting.
    void SetUp() override {
        qputenv("ZITRA_HOME", home.path().toUtf8());
        QDir(home.path()).mkpath("WRAPOR");
        const QString delivered =
            QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath("share/WRAPOR/sayimfisi.prt");
        ASSERT_TRUE(QFile::copy(delivered, templateFile(home.path())));
        // QFile::copy carries over the permissions of the source, so a read-only template would
        // give a copy that the tests could not rewrite.
        QFile::setPermissions(templateFile(home.path()), QFile::ReadOwner | QFile::WriteOwner);

        db::Database& db = zitra::testing::testDatabase();
        run.context.setDatabase(&db);
        run.context.setLookups(&warehouses);
        run.context.sirketBilgileri().SIRKOD = zitra::testing::kCompany;
        run.context.sirketBilgileri().CompanyName = zitra::testing::kCompanyName;
        // The window's default range follows from this day: with 31 January 2024 it runs from 1 to
        // 31 January, which takes in the count lines dated the 10th.
        run.clock.setToday(QDate(2024, 1, 31));
        // Rows left by other tests would otherwise appear in the list and change the totals.
        zitra::testing::clearTables({"stkdet"});
        // The column names mislead here: FARK is printed as the stock on hand (Mevcut), PARCASAYIS
        // as the count (Sayım) and MIKTAR as the difference (Fark). For A1 that is 1200.5, 1250
        // and 49.5, and the amount is the difference times FIYATI: 49.5 x 2 = 99.
        const QString sql =
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, FARK, "
            "PARCASAYIS, MIKTAR, FIYATI, TIP, DEPOKODU) VALUES (?, 224, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "'Malzeme', ?)";
        const QDate date(2024, 1, 10);
        db.exec(sql, {zitra::testing::kCompany, 1, date, "A1", "ELMA", "KG", 1200.5, 1250, 49.5, 2, 1});
        db.exec(sql, {zitra::testing::kCompany, 2, date, "B1", "PORTAKAL", "KASA", 10, 8, -2, 12.25, 2});

        registerStockReportForms(run.context.forms());
        form = qobject_cast<report_form::ReportForm*>(run.context.forms().open(kStockCountReportClass));
        ASSERT_TRUE(form);
    }
    void TearDown() override {
        // A test that stops at a failed assertion can leave a designer open with edits, so the
        // modified mark is cleared before the window is deleted.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* designer = qobject_cast<report_designer::ReportDesigner*>(w))
                designer->document().setModified(false);
        delete form.data();
        zitra::testing::restoreProgramHome();
    }

    // Lists, prints to the preview and saves the PDF from it; the PDF's text with its blanks run together.
    QString printedText() {
        // Listing comes first because printing needs rows; without them it gives a message and no
        // preview.
        click(form, "Listele");
        click(form, "Yazdir");
        report::ReportPreview* preview = form->preview();
        if (!preview) {
            ADD_FAILURE() << "no preview";
            return {};
        }
        const QString pdf = QDir(home.path()).filePath("sayim.pdf");
        // A PDF from an earlier call must not be read as the result of this one.
        QFile::remove(pdf);
        // The name has to be queued before the click, since the click is what asks for it.
        run.fileDialogs.queueSaveName(pdf);
        click(preview, "pdfButton");
        preview->close();
        QProcess text;
        // The dash sends the text to standard output, and -layout keeps the cells of one line
        // together, so a row can be matched as a single string. The pdftotext program must be on
        // the path.
        text.start("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(text.waitForFinished());
        return QString::fromUtf8(text.readAllStandardOutput()).simplified();
    }

    QTemporaryDir home;
    zitra::testing::TestContext run;
    Warehouses warehouses;
    // Turns null by itself if the window is destroyed earlier, and deleting null in TearDown does
    // nothing.
    QPointer<report_form::ReportForm> form;
};

TEST_F(StockCountFormTest, theWindowOffersEveryWarehouseAfterAllWarehouses) {
    auto* box = widget<QComboBox>(form, "warehouse");
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0), "TÜM DEPOLAR");
    EXPECT_EQ(box->itemText(2), "SOĞUK HAVA");
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "fromDate")->date(), QDate(2024, 1, 1));
    EXPECT_EQ(widget<zitra::ui::DateBox>(form, "toDate")->date(), QDate(2024, 1, 31));

    // Index 0 is the entry for all warehouses, so index 2 is the second warehouse, which holds
    // just the B1 line.
    box->setCurrentIndex(2);
    click(form, "Listele");
    ASSERT_EQ(form->rows().size(), 1u);
    EXPECT_EQ(form->rows()[0]["MALKODU"].toString(), "B1");
    EXPECT_EQ(form->summary()["DEPOADI"].toString(), "SOĞUK HAVA");
}

TEST_F(StockCountFormTest, theDeliveredTemplatePrintsTheListedValues) {
    const QString printed = printedText();
    for (const char* expected :
         {"SAYIM RAPORU", "Test Narenciye A.Ş.", "Tarih Aralığı: 01.01.2024 - 31.01.2024",
          "Depo: TÜM DEPOLAR", "SAYFA: 1 / 1", "Malzeme Kodu Malzeme Adı Birim Mevcut Sayım Fark Tutar",
          "A1 ELMA KG 1.200,5 1.250 49,5 99,00", "B1 PORTAKAL KASA 10 8 -2 -24,50", "TOPLAM : 47,5 74,50"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << printed.toStdString();
}

TEST_F(StockCountFormTest, aTextTemplateOverTheSameDataGivesTheExactPrinterBytes) {
    click(form, "Listele");
    report::ReportTemplate layout;
    layout.mode = report::ReportMode::Text;
    layout.text.columns = 40;
    layout.text.linesPerPage = 12;
    // Positions and widths count characters here, and each object is one line high.
    const auto text = [](double x, double width, const QString& content, bool right = false,
                         bool bold = false) {
        report::ReportObject object;
        object.x = x;
        object.width = width;
        object.height = 1;
        object.content = content;
        object.hAlign = right ? report::HAlign::Right : report::HAlign::Left;
        object.font.bold = bold;
        return object;
    };
    report::Band header{report::BandType::PageHeader, "Baslik", 2};
    // The right-aligned name has 11 characters and ends at column 40, so it starts at 29. The
    // title ends at 12, which leaves the 17 blanks expected below.
    header.objects = {text(0, 14, "SAYIM RAPORU", false, true), text(20, 20, "[raporozeti.DEPOADI]", true)};
    report::Band rows{report::BandType::MasterData, "Veri", 1};
    rows.dataset = "DATA";
    rows.objects = {text(0, 4, "[DATA.MALKODU]"), text(4, 10, "[DATA.MALADI]"),
                    text(14, 9, "[:<###,##0.##>DATA.MEVCUT]", true),
                    text(23, 7, "[:<###,##0.##>DATA.SAYIM]", true),
                    text(30, 10, "[:<###,##0.#0>DATA.TUTAR]", true)};
    report::Band total{report::BandType::Summary, "Toplam", 1};
    total.objects = {text(0, 10, "TOPLAM  :"), text(30, 10, "[:<###,##0.#0>TUTAR]", true)};
    layout.bands = {header, rows, total};
    // The summary band reads this sum by its bare name, TUTAR, while DATA.TUTAR is the amount of
    // one row.
    layout.values.push_back({"TUTAR", report::Aggregate::Sum, "[DATA.TUTAR]"});

    report::Report report;
    report.setTemplate(layout);
    const report::DataSources data = form->datasets();
    // The data sets keep the names the window gives them, because the expressions in the template
    // look them up by name.
    for (const QString& name : data.names()) report.setDataset(name, *data.find(name));
    ASSERT_TRUE(report.prepare());
    // Ş is 9E and Ü 9A in code page 857.
    const QByteArray expected = QByteArray(
                                    "\x1B@\x1B"
                                    "C\x0C") +
                                "\x1B"
                                "ESAYIM RAPORU\x1B"
                                "F" +
                                QByteArray(17, ' ') +
                                "T\x9A"
                                "M DEPOLAR\r\n" +
                                "\r\n" + "A1  ELMA        1.200,5  1.250     99,00\r\n" +
                                "B1  PORTAKAL         10      8    -24,50\r\n" +
                                "TOPLAM  :                          74,50\r\n" + "\x0C";
    // In the expected bytes, ESC @ resets the printer, ESC C with 0C sets a page of 12 lines, ESC
    // E and ESC F switch bold on and off, and the last 0C ejects the page. The literals are split
    // after \x1B because C, E and F are hex digits and would be read as part of the escape.
    // Comparing as hex keeps control bytes readable in a failure.
    EXPECT_EQ(report.textJob().toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}

TEST_F(StockCountFormTest, aTextAddedAndSavedInTheDesignerIsOnTheNextPrint) {
    click(form, "Listele");
    form->design();
    auto* designer = qobject_cast<report_designer::ReportDesigner*>(form->designer());
    ASSERT_TRUE(designer);
    designer->select(0);
    click(designer, "addText");
    widget<QPlainTextEdit>(designer, "objectContent")->setPlainText("DEĞİŞTİ [raporozeti.DEPOADI]");
    click(designer, "saveButton");
    designer->close();

    // This lists and prints again, so the added text can come only from the saved template. Its
    // bracketed part must be evaluated and the rest printed as typed.
    EXPECT_TRUE(printedText().contains("DEĞİŞTİ TÜM DEPOLAR"));
}

TEST_F(StockCountFormTest, aTemplateNamingAMissingFieldPrintsAndTheDesignerNamesIt) {
    QFile file(templateFile(home.path()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray xml = file.readAll();
    file.close();
    // One changed letter makes the name unknown to the data set. The cell then prints blank, so A1
    // and KG become neighbours once the blanks are run together.
    xml.replace("[DATA.MALADI]", "[DATA.MALADY]");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xml);
    file.close();

    const QString printed = printedText();
    EXPECT_TRUE(printed.contains("A1 KG 1.200,5 1.250 49,5 99,00")) << printed.toStdString();
    form->design();
    auto* designer = qobject_cast<report_designer::ReportDesigner*>(form->designer());
    ASSERT_TRUE(designer);
    EXPECT_EQ(designer->missingNames(), QStringList{"DATA.MALADY"});
    designer->close();
}

TEST_F(StockCountFormTest, printingAnEmptyResultOnlySaysSo) {
    widget<zitra::ui::DateBox>(form, "fromDate")->setDate(QDate(2023, 1, 1));
    widget<zitra::ui::DateBox>(form, "toDate")->setDate(QDate(2023, 12, 31));
    click(form, "Listele");
    EXPECT_TRUE(form->rows().empty());
    // An empty list is silent; the message comes only with the attempt to print.
    EXPECT_TRUE(run.prompter.messages().isEmpty());
    click(form, "Yazdir");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Ekranda Yazdırılacak Bilgi Yok"});
    EXPECT_FALSE(form->preview());
}

TEST_F(StockCountFormTest, aMissingTemplateFileIsReportedAndNothingOpens) {
    ASSERT_TRUE(QFile::remove(templateFile(home.path())));
    click(form, "Listele");
    click(form, "Yazdir");
    form->design();
    // One message comes from printing and one from designing, while listing needs no template. The
    // assertion stops the test here, since the next line reads the first message.
    ASSERT_EQ(run.prompter.messages().size(), 2);
    EXPECT_TRUE(run.prompter.messages()[0].text.contains("sayimfisi.prt"));
    EXPECT_FALSE(form->preview());
    EXPECT_FALSE(form->designer());
}

TEST_F(StockCountFormTest, everyFilterBoxHasItsNaturalSize) {
    form->show();
    // Sizes are final only after the layout has run, which needs the window shown and its events
    // handled.
    QApplication::processEvents();
    for (const char* name :
         {"fromDate", "toDate", "stockFrom", "stockTo", "mainGroupFrom", "mainGroupTo", "subGroupFrom",
          "subGroupTo", "detailGroupFrom", "detailGroupTo", "accountFrom", "accountTo", "warehouse"}) {
        SCOPED_TRACE(name);
        auto* box = widget<QWidget>(form, name);
        EXPECT_GE(box->width(), box->sizeHint().width());
        EXPECT_GE(box->height(), box->sizeHint().height());
        // Wholly inside the line that holds it, so nothing of it is cut off.
        EXPECT_TRUE(box->parentWidget()->rect().contains(box->geometry())) << box->geometry().height();
    }
    // The warehouse names fit their box.
    auto* warehouse = widget<QComboBox>(form, "warehouse");
    // This compares the text width alone, without the frame and arrow of the box.
    EXPECT_GE(warehouse->width(), warehouse->fontMetrics().horizontalAdvance("SOĞUK HAVA"));
}

}  // namespace
}  // namespace zitra::stock
