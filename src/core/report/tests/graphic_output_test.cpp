/*
 * Runs a whole report through its outputs. The PDF is written to a temporary folder and read back
 * as text with the pdftotext program, so the checks see what a reader of the file would. The
 * printing cases stay on the failure paths, where no paper is used, and compare the message meant
 * for the user.
 */
#include "report/graphic_output.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "report/report.h"
#include "report_fixture.h"

using namespace zitra::report;

namespace {

// The final "-" sends the text to standard output, and -layout keeps words of one printed row on
// one line. A program that does not start, takes over 30 seconds or exits with an error gives an
// empty string, which then shows up as a wrong page count.
QString pdfText(const QString& fileName) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", "-enc", "UTF-8", fileName, "-"});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// Each call builds a new report, so a test may change the layout or the printer name without
// touching the others.
Report listing() {
    Report report;
    report.setTemplate(reporttest::graphicListing());
    report.setDataset("fis", reporttest::documents());
    report.setDataset("det", reporttest::lines());
    return report;
}

TEST(GraphicOutput, pdfHoldsTheListedValuesOnTheirPages) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString fileName = dir.filePath("liste.pdf");
    Report report = listing();
    // Added to the layout before prepare(), which is what turns the layout into pages. The content
    // has twelve digits; the check digit 7 is worked out on encoding, hence the thirteen digits
    // looked for on the first page.
    ReportObject code;
    code.kind = ObjectKind::Barcode;
    code.x = 60;
    code.width = 30;
    code.height = 6;
    code.content = "590123412345";
    report.layout().bands[0].objects.push_back(code);
    ASSERT_TRUE(report.prepare());
    ASSERT_TRUE(report.exportPdf(fileName));

    const QString text = pdfText(fileName);
    // pdftotext ends each page with a form feed, the last one too, so four pages would split into
    // five parts if the empty one were kept.
    const QStringList pages = text.split(QChar('\f'), Qt::SkipEmptyParts);
    // An assertion that stops the test, as pages[0] to pages[3] are read below.
    ASSERT_EQ(pages.size(), 4) << text.toStdString();
    for (const char* expected : {"ÖRNEK LİSTE", "SAYFA: 1 / 4", "Bölge: Adana", "ALFA GIDA", "Limon",
                                 "1.250,50", "Mandalina", "20,25", "Sayfa toplam: 1.370,75"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                    << pages[0].toStdString();
    for (const char* expected : {"BETA ŞEKER", "Çilek", "Bölge toplamı: 1.716,25", "Bölge: Mersin"})
        EXPECT_TRUE(pages[1].contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                    << pages[1].toStdString();
    EXPECT_TRUE(pages[2].contains(QString::fromUtf8("GAMA ÇİFTLİK")));
    // The number of blanks before the colon depends on how the layout is turned into text, so the
    // pattern accepts one or more.
    EXPECT_TRUE(pages[3].contains(QRegularExpression("TOPLAM +: 1\\.816,65"))) << pages[3].toStdString();
    EXPECT_TRUE(pages[0].contains("5901234123457"));  // the barcode's human-readable line
}

// An unknown name must fail and be quoted in the message, not fall back to the default printer.
TEST(GraphicOutput, aPrinterTheSystemDoesNotKnowGivesAMessage) {
    Report report = listing();
    report.setPrinterName("YOK_BOYLE_YAZICI");
    const Outcome printed = report.print();
    EXPECT_FALSE(printed);
    EXPECT_EQ(printed.message, QString::fromUtf8("\"YOK_BOYLE_YAZICI\" adlı yazıcı bulunamadı."));
}

// No printer name is set here, so the outcome depends on the machine: the message can be checked
// only where there is no default printer.
TEST(GraphicOutput, anEmptyPrinterNameTakesTheDefaultPrinter) {
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer; printing to it is not a test's business";
    const Outcome printed = listing().print();
    EXPECT_FALSE(printed);
    EXPECT_EQ(printed.message, QString::fromUtf8("Varsayılan yazıcı bulunamadı."));
}

// The folder does not exist, so the file cannot be created, and the failure has to reach the
// caller as a false outcome.
TEST(GraphicOutput, aPdfThatCannotBeWrittenFails) {
    Report report = listing();
    EXPECT_FALSE(report.exportPdf("/nonexistent-folder/x.pdf"));
}

}  // namespace
