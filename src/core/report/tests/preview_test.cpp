/*
 * Drives the preview window the way a user does, through its named buttons and keys, and reads
 * back labels, page index, files and messages. The fixture prepares a report over the sample data
 * and opens it modeless, so that the test goes on while the window is open. What would reach the
 * outside is caught: raw print jobs by a sender that collects them, the file dialog and the
 * messages by the test context.
 */
#include "report/preview_window.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include "report/report.h"
#include "report_fixture.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

using namespace zitra::report;
using zitra::testing::click;
using zitra::testing::widget;

namespace {

// Stands in for the printer: it keeps the bytes of a job in order of arrival and reports success,
// whatever printer is named.
class CapturingSender : public RawPrintSender {
  public:
    Outcome send(const QString&, const QByteArray& bytes) override {
        jobs.push_back(bytes);
        return Outcome::success();
    }
    std::vector<QByteArray> jobs;
};

class PreviewTest : public ::testing::Test {
  protected:
    // Makes a new report on the shared sender; datasets and template have to be set before
    // prepare(). The report stays a member so that a test can compare its output with what was
    // sent.
    ReportPreview* open(const ReportTemplate& layout) {
        report = std::make_unique<Report>(sender);
        report->setTemplate(layout);
        report->setDataset("fis", reporttest::documents());
        report->setDataset("det", reporttest::lines());
        EXPECT_TRUE(report->prepare());
        return report->showPreview(run.context, nullptr, Report::PreviewMode::Modeless);
    }
    // The window is closed while the context it was opened with still exists. The pointer is null
    // if opening failed or the window has already been destroyed.
    void TearDown() override {
        if (preview)
            preview->close();
    }

    zitra::testing::TestContext run;
    std::shared_ptr<CapturingSender> sender = std::make_shared<CapturingSender>();
    std::unique_ptr<Report> report;
    QPointer<ReportPreview> preview;
};

TEST_F(PreviewTest, pagesAreBrowsedWithButtonsAndKeys) {
    preview = open(reporttest::graphicListing());
    ASSERT_TRUE(preview);
    auto* label = widget<QLabel>(preview, "pageLabel");
    EXPECT_EQ(preview->pageCount(), 4);
    EXPECT_EQ(label->text(), "1 / 4");
    click(preview, "nextPageButton");
    EXPECT_EQ(label->text(), "2 / 4");
    // currentPage() counts from 0 and the label from 1. "Next" on the last page stays at index 3,
    // and "previous" on the first one stays at "1 / 4".
    click(preview, "lastPageButton");
    click(preview, "nextPageButton");
    EXPECT_EQ(preview->currentPage(), 3);
    zitra::testing::pressKey(preview, Qt::Key_PageUp);
    EXPECT_EQ(preview->currentPage(), 2);
    click(preview, "firstPageButton");
    click(preview, "previousPageButton");
    EXPECT_EQ(label->text(), "1 / 4");

    auto* page = widget<QWidget>(preview, "previewPage");
    const int width = page->width();
    click(preview, "zoomInButton");
    EXPECT_GT(preview->zoom(), 1.0);
    EXPECT_GT(page->width(), width);
}

// The preview is as tall as the screen leaves once a window manager has put its title bar and borders around
// it: its bottom and its scroll bar stay on the screen.
TEST_F(PreviewTest, opensAsTallAsTheScreenLeavesItsFrame) {
    preview = open(reporttest::graphicListing());
    ASSERT_TRUE(preview);
    const QSize screen = preview->screen()->availableGeometry().size();
    // The bounds below are about a window limited by the screen, so the test asks for a low one.
    // With 800 pixels available, heights from 740 to 770 pass.
    ASSERT_LT(screen.height(), 1000);
    EXPECT_LE(preview->height(), screen.height() - 30);
    EXPECT_GE(preview->height(), screen.height() - 60);
}

TEST_F(PreviewTest, pdfButtonAsksForAFileAndWritesIt) {
    preview = open(reporttest::graphicListing());
    QTemporaryDir dir;
    // Queued before the click, since the click itself asks for the name.
    run.fileDialogs.queueSaveName(dir.filePath("onizleme.pdf"));
    click(preview, "pdfButton");
    ASSERT_TRUE(QFile::exists(dir.filePath("onizleme.pdf")));
    QFile file(dir.filePath("onizleme.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The signature a PDF file starts with; an empty or foreign file would not pass.
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

TEST_F(PreviewTest, printButtonSendsATextReportAsItsRawJob) {
    preview = open(reporttest::textListing(8));
    click(preview, "printButton");
    // One click makes one job, byte for byte what the report gives as its text job.
    ASSERT_EQ(sender->jobs.size(), 1u);
    EXPECT_EQ(sender->jobs[0], report->textJob());
}

TEST_F(PreviewTest, aPrinterThatIsNotThereIsReportedToTheUser) {
    ReportTemplate layout = reporttest::graphicListing();
    layout.page.printerName = "YOK_BOYLE_YAZICI";
    preview = open(layout);
    click(preview, "printButton");
    // The failure has to reach the user as exactly one message, with the printer's name in it.
    ASSERT_EQ(run.prompter.messages().size(), 1);
    EXPECT_TRUE(run.prompter.messages()[0].text.contains("YOK_BOYLE_YAZICI"));
}

}  // namespace
