// The XML export of the company's stock documents: its two files, its cell texts and its selection.
#include "reports/xml_export.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "files/whole_file.h"
#include "reports/reports_forms.h"
#include "reports/xml_export_form.h"
#include "stock-reports/tests/report_window_fixture.h"
#include "ui/date_box.h"

namespace zitra::reports {
namespace {

using zitra::testing::click;
using zitra::testing::widget;

// The chosen extension is replaced or added, and the stylesheet takes the base name plus _xml. In
// that name the letters ı and ş each become an underscore, so aylık satış-1 turns into ayl_k
// sat__-1_xml, while space, hyphen and digit stay. The directory and the XML name itself are not
// altered.
TEST(XmlExportFilesTest, theStylesheetIsNamedAfterThePlainLettersOfTheXmlFile) {
    const struct {
        const char* chosen;
        const char* xml;
        const char* xsl;
        const char* title;
    } cases[] = {{"/tmp/a/satislar", "/tmp/a/satislar.xml", "/tmp/a/satislar_xml.xsl", "satislar_xml"},
                 {"/tmp/a/satislar.txt", "/tmp/a/satislar.xml", "/tmp/a/satislar_xml.xsl", "satislar_xml"},
                 {"/tmp/a/aylık satış-1.xml", "/tmp/a/aylık satış-1.xml", "/tmp/a/ayl_k sat__-1_xml.xsl",
                  "ayl_k sat__-1_xml"}};
    for (const auto& c : cases) {
        const XmlExportFiles files = xmlExportFiles(QString::fromUtf8(c.chosen));
        EXPECT_EQ(files.xml, QString::fromUtf8(c.xml));
        EXPECT_EQ(files.xsl, QString::fromUtf8(c.xsl));
        EXPECT_EQ(files.title, QString::fromUtf8(c.title));
    }
}

// The choice is made for the whole text, not for each character: one character outside the plain
// set turns its plain neighbours into references too. In aş the ş forces the a to be written as 97
// beside 351. An empty text becomes a single dot.
TEST(XmlCellTextTest, plainTextStaysAndAnyOtherIsWrittenWhollyAsReferences) {
    const struct {
        const char* text;
        const char* written;
    } cases[] = {{"", "."},
                 {"12345", "12345"},
                 {"ABC (1/2) 3,5-x_y.z:;!*+", "ABC (1/2) 3,5-x_y.z:;!*+"},
                 {"aş", "&#97;&#351;"},
                 {"A&B", "&#65;&#38;&#66;"},
                 {"<", "&#60;"},
                 {"\"", "&#34;"}};
    for (const auto& c : cases)
        EXPECT_EQ(xmlCellText(QString::fromUtf8(c.text)), QString::fromUtf8(c.written));
}

TEST(XmlExportWriteTest, thePageAndItsStylesheetAreReplacedTogetherOrNotAtAll) {
    QTemporaryDir dir;
    const XmlExportFiles files = xmlExportFiles(dir.filePath("satislar.xml"));
    // The file closes when the lambda returns, so the old bytes are on disk before the export
    // starts. ASSERT_TRUE returns without a value, which is why this lambda may not return one.
    const auto put = [](const QString& name, const QByteArray& bytes) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const auto read = [](const QString& name) {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    using zitra::files::WriteFault;
    // Each round starts from known old contents and makes the write fail in another way, the
    // silent cut included, which the writer has to notice by itself. Afterwards both old files
    // must be intact, because a new page beside an old stylesheet would not match.
    for (const WriteFault fault :
         {WriteFault{WriteFault::Kind::SilentCut, 60}, WriteFault{WriteFault::Kind::FailingFlush, 0},
          WriteFault{WriteFault::Kind::FailingRename, 0}}) {
        put(files.xml, "ESKI XML");
        put(files.xsl, "ESKI XSL");
        zitra::files::setWriteFaultForTests(fault);
        const QString failure = writeXmlExport({}, dir.filePath("satislar.xml"));
        // The fault is a setting outside this loop, so it is cleared at once; otherwise it could
        // reach the write below that must succeed.
        zitra::files::setWriteFaultForTests({});
        EXPECT_TRUE(failure.contains(QStringLiteral("dosyası yazılamadı: "))) << failure.toStdString();
        EXPECT_EQ(read(files.xml), "ESKI XML");
        EXPECT_EQ(read(files.xsl), "ESKI XSL");
        // Hidden files are counted as well, so a temporary file left behind by a failed write
        // would show up as a third entry.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
    // An empty string means success; a failure returns the message to show.
    EXPECT_EQ(writeXmlExport({}, dir.filePath("satislar.xml")), QString());
    EXPECT_EQ(read(files.xsl), xmlExportStylesheet());
}

TEST(XmlExportTextTest, theFileIsSevenBitWithItsStylesheetTitleAndAnEmptyCellInItsBackground) {
    ExportedDocument document;
    document.header = {{"SIRKOD", "001"},  {"FISTUR", 20.0},
                       {"FISNO", 5.0},     {"FIRMAADI", QString::fromUtf8("ŞİRİN")},
                       {"GENTUT", 1250.5}, {"FISTAR", QDate(2025, 6, 20)}};
    document.lines = {{{"MALKODU", "M1"}, {"MIKTAR", 2.0}}};
    const QByteArray text = xmlExportText({document}, "satislar_xml", "satislar_xml.xsl");
    // The cast matters where char is signed: a byte above 127 would then be negative and pass the
    // comparison.
    for (const char c : text) EXPECT_LT(static_cast<unsigned char>(c), 128u);
    EXPECT_TRUE(
        text.startsWith("<?xml version=\"1.0\"?>\r\n<?xml:stylesheet type=\"text/xsl\" "
                        "href=\"satislar_xml.xsl\"?>\r\n<CACHE>\r\n<TITLE>satislar_xml</TITLE>\r\n"));
    EXPECT_TRUE(text.endsWith("</LINE></LINES>\r\n</CELL>\r\n</LINE></LINES></CACHE>"));
    // R and N are plain letters but stand beside Ş and İ, so the whole name is written as
    // references.
    EXPECT_TRUE(text.contains(">&#350;&#304;&#82;&#304;&#78;</CELL>"));
    // Numbers use a decimal comma and no thousands separator, and dates are written as day, month
    // and year.
    EXPECT_TRUE(text.contains(">1250,5</CELL>"));
    EXPECT_TRUE(text.contains(">20.06.2025</CELL>"));
    // One document with one line gives 3 rows in the outer table of 105 columns and 2 rows in the
    // nested table of 92. The cell that spans 105 columns takes the full width of the outer table.
    EXPECT_TRUE(text.contains("<LINES ColCount=\"105\" RowCount=\"3\">"));
    EXPECT_TRUE(text.contains("<LINES ColCount=\"92\" RowCount=\"2\">"));
    EXPECT_TRUE(text.contains("ColSpan=\"105\""));
    // An empty cell is "." in the style whose text colour is its background.
    EXPECT_TRUE(text.contains("StyleClass=\"2\">.</CELL>"));
    EXPECT_TRUE(text.contains(
        "<STYLE Id=\"2\" AlignText=\"Left\" FontName=\"Tahoma\" FontCharset=\"162\" Bold=\"False\" "
        "Italic=\"False\" Underline=\"False\" StrikeOut=\"False\" FontColor=\"rgb(255,255,255)\" "
        "FontSize=\"8\" BrushStyle=\"Solid\" BrushBkColor=\"rgb(255,255,255)\""));
    EXPECT_TRUE(
        xmlExportStylesheet().startsWith("<?xml version=\"1.0\"?>\r\n\r\n<xsl:stylesheet version=\"1.0\""));
}

class XmlExportWindowTest : public stock_reports::ReportWindowTest {
  public:
    void SetUp() override {
        prepare({}, {"stkfis", "stkdet"});
        registerReportsForms(run.context.forms());
    }
    // Stores a document with one line whose item code spells out its key, such as K001-20-5, so a
    // line attached to the wrong document can be recognised by its text.
    void document(const QString& owner, int type, double number, double account, const QDate& date = kToday) {
        db.exec(
            "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FISTAR, FIRKOD, FIRMAADI) VALUES (?, ?, ?, ?, ?, "
            "'ALICI')",
            {owner, type, number, date, account});
        db.exec("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU) VALUES (?, ?, ?, 1, ?, ?)",
                {owner, type, number, date, QStringLiteral("K%1-%2-%3").arg(owner).arg(type).arg(number)});
    }
};

TEST_F(XmlExportWindowTest, exportsTheCompanysDocumentsOfTheRangeEachWithItsOwnLines) {
    document(company(), 20, 5, 100);
    document(company(), 21, 5, 100);                      // same number, another type
    document("002", 20, 5, 100);                          // same number, another company
    document(company(), 20, 6, 300);                      // outside the account range
    document(company(), 20, 7, 100, kToday.addDays(-1));  // outside the dates
    // Documents 20-5 and 21-5 remain. They share a number, so lines joined by FISNO alone would
    // mix; the company and the type must be matched too.
    std::vector<ExportedDocument> found =
        exportedDocuments(db, {company(), kToday, kToday, QStringLiteral("100"), QStringLiteral("200")});
    ASSERT_EQ(found.size(), 2u);
    ASSERT_EQ(found[0].lines.size(), 1u);
    EXPECT_EQ(found[0].lines[0]["MALKODU"].toString(), "K001-20-5");
    EXPECT_EQ(found[1].lines[0]["MALKODU"].toString(), "K001-21-5");
    // Without account bounds the document of account 300 comes in as the third, while the other
    // company and yesterday's document stay out.
    EXPECT_EQ(exportedDocuments(db, {company(), kToday, kToday, {}, {}}).size(), 3u);

    auto* window =
        dynamic_cast<XmlExportForm*>(run.context.forms().open(QString::fromLatin1(kXmlExportClass)));
    ASSERT_TRUE(window);
    // The guard becomes null if the window is destroyed earlier, and deleting a null pointer does
    // nothing, so the delete at the end cannot free the window twice.
    QPointer<QWidget> guard(window);
    window->show();
    EXPECT_EQ(widget<zitra::ui::DateBox>(window, "fromDate")->date(), kToday);
    // F11 in an account box opens the account list; the chosen code replaces the text.
    run.pickers.expectPick("Tfirmag", QVariantMap{{"FIRKOD", 100.0}});
    QTest::keyClick(widget<QLineEdit>(window, "Edit6"), Qt::Key_F11);
    EXPECT_EQ(widget<QLineEdit>(window, "Edit6")->text(), "100");
    // The account boxes take digits only, whatever is typed.
    zitra::testing::typeText(widget<QLineEdit>(window, "Edit7"), "2a0x0");
    EXPECT_EQ(widget<QLineEdit>(window, "Edit7")->text(), "200");
    click(window, "Listele");
    auto* documents = widget<QTableWidget>(window, "documents");
    ASSERT_EQ(documents->rowCount(), 2);
    EXPECT_EQ(documents->horizontalHeaderItem(2)->text(), "FISNO");
    EXPECT_EQ(documents->item(1, 1)->text(), "21");
    // Moving to the second document must refill the lines table with the lines of that document.
    documents->setCurrentCell(1, 0);
    EXPECT_EQ(widget<QTableWidget>(window, "lines")->item(0, 10)->text(), "K001-21-5");

    const QString folder = home.path();
    // The name is given without an extension, so this also covers the naming of both files through
    // the window.
    run.fileDialogs.queueSaveName(folder + "/satislar");
    click(window, "XMLAktar");
    QFile xml(folder + "/satislar.xml");
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray text = xml.readAll();
    EXPECT_TRUE(text.contains("href=\"satislar_xml.xsl\""));
    EXPECT_TRUE(text.contains(">K001-21-5</CELL>"));
    EXPECT_FALSE(text.contains("K002"));
    EXPECT_FALSE(text.contains("K001-20-6"));
    EXPECT_TRUE(QFile::exists(folder + "/satislar_xml.xsl"));
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());

    // Cancelling the file dialog writes nothing.
    QFile::remove(folder + "/satislar.xml");
    run.fileDialogs.queueSaveName(QString());
    click(window, "XMLAktar");
    EXPECT_FALSE(QFile::exists(folder + "/satislar.xml"));
    delete guard.data();
}

TEST_F(XmlExportWindowTest, anAccountBoxShowsSkyBlueWhileItHasTheFocusAndWhiteOtherwise) {
    auto* window =
        dynamic_cast<XmlExportForm*>(run.context.forms().open(QString::fromLatin1(kXmlExportClass)));
    ASSERT_TRUE(window);
    QPointer<QWidget> guard(window);
    window->show();
    // Qt gives the keyboard focus to a widget only in the active window, so the test waits for
    // activation before it reads colours or moves the focus.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* from = widget<QLineEdit>(window, "Edit6");
    auto* to = widget<QLineEdit>(window, "Edit7");
    // What the box draws inside its frame.
    const auto shown = [](QLineEdit* box) {
        // The pixel lies 6 from the right edge at half height, away from the frame and from the
        // left end, where text and cursor of an empty box are.
        return box->grab().toImage().pixelColor(box->width() - 6, box->height() / 2);
    };
    const QColor sky(0x87, 0xce, 0xeb), white(Qt::white);
    EXPECT_EQ(shown(from), white);
    EXPECT_EQ(shown(to), white);
    struct Step {
        QWidget* focused;
        QColor from, to;
    };
    // The last step moves the focus to the date box, which shows that an account box turns white
    // again even when the other one is not entered.
    for (const Step& step : {Step{from, sky, white}, Step{to, white, sky},
                             Step{widget<zitra::ui::DateBox>(window, "fromDate"), white, white}}) {
        // The focus change is followed by a pass of the event loop, so pending events are handled
        // before the boxes are drawn.
        step.focused->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(shown(from), step.from) << step.focused->objectName().toStdString();
        EXPECT_EQ(shown(to), step.to) << step.focused->objectName().toStdString();
    }
    delete guard.data();
}

}  // namespace
}  // namespace zitra::reports
