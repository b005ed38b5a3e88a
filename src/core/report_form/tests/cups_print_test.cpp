// A report printed as the windows print it, through a real CUPS queue of the test's own: a private scheduler
// in a temporary folder with a cups-pdf queue, whose file tells what the printer was sent. A page the queue
// has no sheet for comes out fitted to the sheet it has, never cut.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include "pdf_pages.h"
#include "report/graphic_output.h"
#include "report/report.h"
#include "report/template_xml.h"
#include "testing/test_database.h"

using namespace zitra::report;
using zitra::report_form::testing::pointsOf;

namespace {

const char* const kBackend = "/usr/lib/cups/backend/cups-pdf";
const char* const kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
// cups-pdf reads the settings of a queue whose device is cups-pdf:/NAME from here.
const char* const kCupsPdfSettings = "/etc/cups/cups-pdf-%1.conf";

bool writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The scheduler of this test alone: its own folder, socket and queue; the machine's CUPS is not touched.
class PrivateCups {
  public:
    // Empty when the scheduler runs; otherwise why it does not. `ppd`: the queue's printer description (none:
    // cups-pdf's own, every sheet and any size).
    QString start(const QByteArray& ppd = {}) {
        const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/sbin"});
        const QString lpadmin = QStandardPaths::findExecutable("lpadmin", {"/usr/sbin", "/usr/bin"});
        if (cupsd.isEmpty() || lpadmin.isEmpty() || !QFileInfo::exists(kBackend) || !QFileInfo::exists(kPpd))
            return "CUPS with cups-pdf is not installed (cupsd, lpadmin, the cups-pdf backend and its PPD)";
        if (geteuid() != 0)
            return "adding a cups-pdf queue needs root: cups-pdf runs only as root and reads its settings "
                   "from /etc/cups";
        if (!dir_.isValid())
            return "no temporary folder";
        setServer_ = reinterpret_cast<void (*)(const char*)>(QLibrary("cups", 2).resolve("cupsSetServer"));
        if (!setServer_)
            return "the CUPS client library cannot be loaded";
        const QDir root(dir_.path());
        // The filters run as the scheduler's user "lp": the folders must be open to it.
        const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QFile::setPermissions(dir_.path(), open);
        for (const char* sub : {"etc", "etc/ppd", "spool", "spool/tmp", "run", "cache", "log", "out"}) {
            root.mkpath(sub);
            QFile::setPermissions(root.filePath(sub), open);
        }
        socket_ = root.filePath("cups.sock");
        const QString p = dir_.path();
        writeFile(
            root.filePath("etc/cups-files.conf"),
            QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nStateDir %1/run\n"
                           "CacheDir %1/cache\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                           "PageLog %1/log/page_log\nPrintcap %1/printcap\nSystemGroup root\n")
                .arg(p)
                .toUtf8());
        writeFile(root.filePath("etc/cupsd.conf"),
                  QStringLiteral("Listen %1\nBrowsing Off\nWebInterface No\nLogLevel warn\n"
                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n")
                      .arg(socket_)
                      .toUtf8());
        queue_ = QStringLiteral("zitratest%1").arg(QCoreApplication::applicationPid());
        settings_ = QString::fromLatin1(kCupsPdfSettings).arg(queue_);
        if (!writeFile(settings_,
                       QStringLiteral("Out %1/out\nAnonDirName %1/out\nSpool %1/spool/pdf\nLog %1/log\n")
                           .arg(p)
                           .toUtf8()))
            return "no right to add a queue: " + settings_ + " cannot be written";
        cupsd_.setProgram(cupsd);
        cupsd_.setArguments(
            {"-f", "-c", root.filePath("etc/cupsd.conf"), "-s", root.filePath("etc/cups-files.conf")});
        cupsd_.setProcessChannelMode(QProcess::MergedChannels);
        cupsd_.start();
        if (!cupsd_.waitForStarted())
            return "cupsd did not start";
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(socket_) && waited.elapsed() < 10000) QThread::msleep(20);
        if (!QFileInfo::exists(socket_))
            return "cupsd did not open its socket: " + QString::fromLocal8Bit(cupsd_.readAll());
        QProcess add;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CUPS_SERVER", socket_);
        add.setProcessEnvironment(env);
        add.setProcessChannelMode(QProcess::MergedChannels);
        QString description = kPpd;
        if (!ppd.isEmpty()) {
            description = root.filePath("etc/queue.ppd");
            if (!writeFile(description, ppd))
                return "the queue's printer description cannot be written";
        }
        add.start(lpadmin, {"-p", queue_, "-E", "-v", "cups-pdf:/" + queue_, "-P", description});
        if (!add.waitForFinished(30000) || add.exitCode() != 0)
            return "no right to add a queue: " + QString::fromLocal8Bit(add.readAll());
        // Qt's printing reaches CUPS through its client library, which takes the server from here.
        setServer_(QFile::encodeName(socket_).constData());
        return {};
    }

    ~PrivateCups() {
        if (setServer_)
            setServer_(nullptr);
        if (cupsd_.state() != QProcess::NotRunning) {
            cupsd_.terminate();
            if (!cupsd_.waitForFinished(5000))
                cupsd_.kill();
            cupsd_.waitForFinished(5000);
        }
        if (!settings_.isEmpty())
            QFile::remove(settings_);
    }

    const QString& queue() const { return queue_; }

    // The file the queue wrote, once it is whole; empty after `timeoutMs`.
    QString waitForOutput(int timeoutMs) {
        const QDir out(QDir(dir_.path()).filePath("out"));
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs) {
            const QStringList files = out.entryList({"*.pdf"}, QDir::Files);
            if (!files.isEmpty()) {
                const QString file = out.filePath(files.first());
                if (zitra::report_form::testing::pdfPages(file))
                    return file;
            }
            QThread::msleep(50);
        }
        return {};
    }

    QString log() const {
        QFile file(QDir(dir_.path()).filePath("log/error_log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }

  private:
    QTemporaryDir dir_{QDir::tempPath() + "/zitra-cups-XXXXXX"};
    QProcess cupsd_;
    QString socket_, queue_, settings_;
    void (*setServer_)(const char*) = nullptr;
};

// Prints the report to the queue: the file the queue wrote, of one page, and its size as shown; none when
// it wrote none (said).
std::optional<std::pair<QString, QSizeF>> printedOnePage(PrivateCups& cups, Report& report) {
    report.setPrinterName(cups.queue());
    if (const Outcome printed = report.print(); !printed) {
        ADD_FAILURE() << printed.message.toStdString();
        return std::nullopt;
    }
    const QString file = cups.waitForOutput(60000);
    if (file.isEmpty()) {
        ADD_FAILURE() << "the queue wrote no file\n" << cups.log().toStdString();
        return std::nullopt;
    }
    const auto read = zitra::report_form::testing::pdfPages(file);
    if (!read) {
        ADD_FAILURE() << "pdfinfo cannot read " << file.toStdString();
        return std::nullopt;
    }
    EXPECT_EQ(read->pages, 1);
    return std::pair{file, read->sizePt};
}

// cups-pdf's description narrowed to the A4 and Letter sheets of an office laser printer: no other size, no
// custom ones.
QByteArray a4AndLetterOnly() {
    QFile file(QString::fromLatin1(kPpd));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray kept;
    bool inCustomSize = false;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (inCustomSize) {
            inCustomSize = !line.startsWith("*End");
            continue;
        }
        if (line.startsWith("*CustomPageSize")) {
            inCustomSize = line.count('"') == 1;
            continue;
        }
        if (line.startsWith("*ParamCustomPageSize") || line.startsWith("*VariablePaperSize") ||
            line.startsWith("*MaxMedia") || line.contains("AnySetup *CustomPageSize"))
            continue;
        bool otherSheet = false;
        for (const char* keyword : {"*PageSize ", "*PageRegion ", "*ImageableArea ", "*PaperDimension "})
            if (line.startsWith(keyword) && !line.startsWith(QByteArray(keyword) + "A4/") &&
                !line.startsWith(QByteArray(keyword) + "Letter/"))
                otherSheet = true;
        if (!otherSheet)
            kept += line + '\n';
    }
    return kept;
}

// The trial balance as its delivered template lays it out (A3 landscape), one row of the largest figures a
// field takes.
Report largestTrialBalance() {
    ReportTemplate layout;
    EXPECT_TRUE(loadTemplateFile(zitra::testing::sourceDir() + "/share/WRAPOR/Genelmizan.prt", layout));
    Report report;
    report.setTemplate(layout);
    const QStringList fields{"ANAHESAPKODU", "ANAHESAPADI", "BORC",         "ALACAK",      "BAKIYE",
                             "DURUM",        "DOVIZBORC",   "DOVIZALACAK",  "DOVIZBAKIYE", "DURUMB",
                             "DOVIZTURU",    "BORCMIKTAR",  "ALACAKMIKTAR", "MIKTARBAKIYE"};
    auto rows = std::make_shared<MemoryDataset>(fields);
    const double largest = 99999999999999;
    rows->addRow({"120.01.001", "ALICILAR", largest, largest, largest, "(B)", largest, largest, largest,
                  "(A)", "USD", largest, largest, largest});
    report.setDataset("Hesapozeti", rows);
    report.setDataset("raporozeti", std::make_shared<MemoryDataset>(QStringList{"SIRKET"}));
    EXPECT_TRUE(report.prepare());
    return report;
}

// Every word of the page lies on it, the title and every column's heading and figure among them, whole.
void expectWholeTrialBalance(const zitra::report_form::testing::PdfPageWords& page) {
    QStringList words;
    for (const auto& word : page.words) {
        words << word.text;
        EXPECT_TRUE(QRectF(QPointF(0, 0), page.sizePt).adjusted(-0.5, -0.5, 0.5, 0.5).contains(word.box))
            << word.text.toStdString() << " lies off the page";
    }
    for (const char* expected : {"GENEL", "MİZAN", "Hesap", "Borç", "Döv.Bakiye", "Giren", "Çıkan", "Kalan",
                                 "ALICILAR", "(A)", "USD"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                 << words.join(u' ').toStdString();
    EXPECT_EQ(words.count(QStringLiteral("99.999.999.999.999,00")), 9) << words.join(u' ').toStdString();
}

// The sheets handed to the fitting: only A4 and Letter. One A4 page with its long side across, the A3 page on
// it shrunk whole, its right edge where the template's is, scaled.
TEST(FittedPages, anA3LandscapeTrialBalanceOnAPrinterOfA4AndLetterKeepsEveryColumn) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    Report report = largestTrialBalance();
    QTemporaryDir dir;
    const QString file = dir.filePath("mizan.pdf");
    {
        QPdfWriter device(file);
        device.setResolution(600);
        PrinterPapers papers;
        papers.sizes << QPageSize(QPageSize::A4) << QPageSize(QPageSize::Letter);
        ASSERT_TRUE(paintOnPapers(report.prepared(), device, papers));
    }
    const auto page = zitra::report_form::testing::firstPageWords(file);
    ASSERT_TRUE(page);
    EXPECT_NEAR(page->sizePt.width(), pointsOf(297), 1.0);
    EXPECT_NEAR(page->sizePt.height(), pointsOf(210), 1.0);
    expectWholeTrialBalance(*page);
    double right = 0;
    for (const auto& word : page->words) right = std::max(right, word.box.right());
    EXPECT_NEAR(right, pointsOf(410 * 297.0 / 420), pointsOf(3));
}

// The same through a queue that offers only A4 and Letter: the printer's own word on its sheets, one A4 sheet
// with the page on it turned and whole.
TEST(CupsPrint, anA3LandscapeReportOnAQueueOfA4AndLetterComesOutWholeOnA4) {
    const QByteArray ppd = a4AndLetterOnly();
    if (ppd.isEmpty())
        GTEST_SKIP() << "cups-pdf's printer description is not installed";
    PrivateCups cups;
    if (const QString why = cups.start(ppd); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    Report report = largestTrialBalance();
    const auto printed = printedOnePage(cups, report);
    ASSERT_TRUE(printed);
    const auto& [file, size] = *printed;
    EXPECT_NEAR(std::max(size.width(), size.height()), pointsOf(297), 2.0);
    EXPECT_NEAR(std::min(size.width(), size.height()), pointsOf(210), 2.0);
    const auto page = zitra::report_form::testing::firstPageWords(file);
    ASSERT_TRUE(page);
    // The queue's file draws its text as pictures of characters: what it tells is where each one lies. The
    // prepared page's characters are there (the reading merges the odd one drawn over another: a cut page
    // loses hundreds), and on the sheet.
    int characters = 0;
    for (const QString& text : report.prepared().texts(0))
        for (const QChar c : text) characters += c.isSpace() ? 0 : 1;
    EXPECT_GE(int(page->words.size()), characters * 99 / 100);
    const QRectF sheet = QRectF(QPointF(0, 0), page->sizePt).adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const auto& glyph : page->words)
        EXPECT_TRUE(sheet.contains(glyph.box.topLeft()) && sheet.contains(glyph.box.bottomRight()))
            << "a character lies off the sheet at " << glyph.box.x() << ", " << glyph.box.y();
}

// A3 landscape, as the trial balance prints: the queue's file holds one page with the long side across.
TEST(CupsPrint, aLandscapeReportPrintedToAQueueComesOutOnItsPaperAndPageCount) {
    PrivateCups cups;
    if (const QString why = cups.start(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    ReportTemplate layout;
    ASSERT_TRUE(loadTemplateFile(zitra::testing::sourceDir() + "/share/WRAPOR/Genelmizan.prt", layout));
    ASSERT_EQ(layout.page.paper, "A3");
    Report report;
    report.setTemplate(layout);
    report.setDataset("Hesapozeti", std::make_shared<MemoryDataset>(QStringList{}));
    ASSERT_TRUE(report.prepare());
    ASSERT_EQ(report.prepared().pages.size(), 1u);
    const auto printed = printedOnePage(cups, report);
    ASSERT_TRUE(printed);
    const auto& [file, sheet] = *printed;
    // An A3 sheet, which the printer takes upright: the landscape page comes on it turned, its lines of text
    // along the sheet's long side.
    EXPECT_NEAR(std::max(sheet.width(), sheet.height()), pointsOf(420), 2.0);
    EXPECT_NEAR(std::min(sheet.width(), sheet.height()), pointsOf(297), 2.0);
    EXPECT_EQ(zitra::report_form::testing::textRunsDown(file), sheet.width() < sheet.height());
}

}  // namespace
