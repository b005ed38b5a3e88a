/*
 * Checks templates as XML and as files: a model survives writing and reading, sizes and defaults
 * are read as meant, and faults are reported with their place. The file tests run on a temporary
 * ZITRA_HOME and cover how a path is found without regard to case or separator, which of two
 * folders is used, and that a failed save or load leaves the old state alone. Comparison goes
 * through the model's own equality, and for the round trip through the written bytes too.
 */
#include "report/template_xml.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "files/whole_file.h"
#include "report/report.h"
#include "report_fixture.h"
#include "testing/program_home.h"

using namespace zitra::report;

namespace {

// Every kind of object and most non-default settings, so a field the reader or writer forgets shows.
ReportTemplate richTemplate() {
    // Starts from the listing so that groups, detail bands and values are covered as well. A new
    // setting of the model belongs in here with a value other than its default, or its loss in the
    // file would go unnoticed.
    ReportTemplate t = reporttest::graphicListing();
    t.page.orientation = Orientation::Landscape;
    t.page.columns = 3;
    t.page.columnGapMm = 2.5;
    t.page.printerName = "FATURA";
    t.page.copies = 2;
    t.page.titleBelowPageHeader = true;
    t.text.condensed = true;
    t.text.linesPerPage = 0;
    ReportValue count;
    count.name = "SAYI";
    count.aggregate = Aggregate::Count;
    count.reset = ResetScope::Group;
    t.values.push_back(count);

    // Objects go into the band through this reference, so no further band may be added to `t`
    // below; that could move the bands.
    Band& title = t.bands.emplace_back(reporttest::band(BandType::Title, "Baslik", 12.75));
    title.canGrow = true;
    title.printCondition = "[fis.FISNO] <> 0";
    // Doubled spaces at both ends and the characters < & > and " are what XML readers and writers
    // tend to trim or need to escape.
    ReportObject styled =
        reporttest::text(1.1, 2.2, 33.3, 4.4, "  Tarih: [DATE]  <&> \"x\"  ", HAlign::Center, true);
    styled.font = {"DejaVu Serif", 11.5, true, true, true};
    styled.vAlign = VAlign::Bottom;
    styled.wordWrap = true;
    // One side is off and the others on, so a side that is lost or mixed up with it shows in the
    // comparison.
    styled.frame = {true, false, true, true, 0.35};
    styled.color = QColor("#123456");
    title.objects.push_back(styled);

    ReportObject line;
    line.kind = ObjectKind::Line;
    line.width = 90;
    line.lineWidthMm = 0.5;
    title.objects.push_back(line);

    ReportObject box;
    box.kind = ObjectKind::Rectangle;
    box.x = 3;
    box.width = 20;
    box.height = 8;
    // Half transparent: a colour written without its alpha would come back opaque.
    box.fillColor = QColor(200, 220, 240, 128);
    title.objects.push_back(box);

    ReportObject picture;
    picture.kind = ObjectKind::Image;
    picture.width = picture.height = 10;
    picture.keepAspect = false;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The PNG is written straight into the object's bytes, so this has to happen before the object
    // is copied into the band.
    QBuffer buffer(&picture.imageData);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    title.objects.push_back(picture);

    ReportObject code;
    code.kind = ObjectKind::Barcode;
    code.barcodeType = BarcodeType::Code128;
    code.showText = false;
    code.content = "[fis.FISNO]";
    code.width = 40;
    code.height = 12;
    title.objects.push_back(code);
    return t;
}

TEST(TemplateXml, loadSaveLoadGivesTheSameModel) {
    // An empty template is among them, to show that plain defaults survive as well.
    for (const ReportTemplate& original :
         {richTemplate(), reporttest::graphicListing(), reporttest::textListing(66), ReportTemplate{}}) {
        const QByteArray written = writeTemplate(original);
        const ReportTemplate loaded = parseTemplate(written);
        EXPECT_EQ(loaded, original) << written.constData();
        // The second writing must give the same bytes, so saving an unchanged template does not
        // alter its file.
        EXPECT_EQ(writeTemplate(loaded), written);
    }
}

TEST(TemplateXml, attributesLeftOutTakeTheDefaults) {
    const ReportTemplate t = parseTemplate(R"(<report>
        <page paper="A5"/>
        <band type="masterData" name="Veri" dataset="DATA" height="5"><text x="1" y="0" width="20" height="5">[DATA.KODU]</text></band>
      </report>)");
    // No mode means a graphic report, and a paper name alone brings its sizes: A5 gives 148 x 210.
    // The text's content is the element's own text, and a font not mentioned equals the default
    // one.
    EXPECT_EQ(t.mode, ReportMode::Graphic);
    EXPECT_EQ(t.page.widthMm, 148);
    EXPECT_EQ(t.page.heightMm, 210);
    ASSERT_EQ(t.bands.size(), 1u);
    EXPECT_EQ(t.bands[0].objects.at(0).content, "[DATA.KODU]");
    EXPECT_EQ(t.bands[0].objects.at(0).font, FontSpec{});
}

// The page as printed, whichever way a template writes it: a landscape page has its long side across in
// whichever order its sizes come; a page saved again keeps its sizes as they were written.
TEST(TemplateXml, aPageMeansOneThingWhicheverOrderItsSizesComeIn) {
    struct Case {
        const char* page;
        double width, height;
    };
    for (const Case& c : std::initializer_list<Case>{
             {R"(paper="A3" width="420" height="297" orientation="landscape")", 420, 297},
             {R"(paper="A3" width="297" height="420" orientation="landscape")", 420, 297},
             {R"(paper="A4" width="297" height="210" orientation="landscape")", 297, 210},
             {R"(paper="A4" width="210" height="297" orientation="landscape")", 297, 210},
             {R"(paper="A4" orientation="landscape")", 297, 210},
             {R"(paper="A4" orientation="portrait")", 210, 297},
             {R"(paper="A5" width="148" height="210" orientation="landscape")", 210, 148},
             {R"(paper="B4" width="353" height="250" orientation="landscape")", 353, 250},
             {R"(paper="Custom" width="100" height="150" orientation="portrait")", 100, 150},
             // A label wider than tall stays so.
             {R"(paper="Custom" width="100" height="50" orientation="portrait")", 100, 50},
             {R"(paper="Custom" width="50" height="100" orientation="landscape")", 100, 50},
         }) {
        SCOPED_TRACE(c.page);
        const QByteArray xml = QByteArray("<report><page ") + c.page + "/></report>";
        const ReportTemplate t = parseTemplate(xml);
        // sizeMm() gives the page as it lies. Landscape puts the longer side across, so 297 x 420
        // reads as 420 x 297; portrait turns nothing, and the 100 x 50 label stays wide.
        EXPECT_EQ(t.page.sizeMm(), QSizeF(c.width, c.height));
        EXPECT_EQ(parseTemplate(writeTemplate(t)), t);
        const QByteArray again = writeTemplate(t);
        // Takes the first match in the text, which is enough as the templates here have a page and
        // no bands.
        const auto attribute = [](const QByteArray& text, const char* name) {
            const QRegularExpression re(QStringLiteral("%1=\"([^\"]*)\"").arg(QLatin1String(name)));
            return re.match(QString::fromUtf8(text)).captured(1);
        };
        for (const char* name : {"width", "height"}) {
            // Sizes the source did not give are not compared; those it gave must come back in
            // their own order, such as 297 by 420 for a landscape A3, although the page prints the
            // other way round.
            if (!attribute(xml, name).isEmpty()) {
                EXPECT_EQ(attribute(again, name), attribute(xml, name)) << name;
            }
        }
    }
}

TEST(TemplateXml, faultsNameTheirLine) {
    const struct {
        const char* xml;
        const char* expected;
    } cases[] = {
        {"<report>\n<band type=\"bogus\" name=\"x\"/></report>", "satır 2"},
        {"<report>\n<page width=\"abc\"/></report>", "width"},
        {"<rapor/>", "<report>"},
        {"<report><band type=\"title\" name=\"x\">", "satır 1"},
    };
    for (const auto& c : cases) {
        try {
            parseTemplate(c.xml);
            // Reached only when the parser took the faulty text without throwing.
            ADD_FAILURE() << "accepted: " << c.xml;
        } catch (const TemplateError& error) {
            EXPECT_TRUE(QString::fromStdString(error.what()).contains(QString::fromUtf8(c.expected)))
                << error.what();
        }
    }
}

// Gives each test an empty home folder of its own and puts the program's usual one back
// afterwards, so nothing is left for tests that follow. Template paths in these tests are relative
// to that folder unless stated otherwise.
class ProgramFolderTest : public ::testing::Test {
  protected:
    void SetUp() override { qputenv("ZITRA_HOME", home.path().toUtf8()); }
    void TearDown() override { zitra::testing::restoreProgramHome(); }
    QTemporaryDir home;
};

TEST_F(ProgramFolderTest, filesAreFoundWithoutRegardToCaseOrSeparator) {
    QDir(home.path()).mkpath("WRAPOR");
    ASSERT_TRUE(saveTemplateFile("WRAPOR/SayimFisi.prt", richTemplate()));
    EXPECT_TRUE(QFile::exists(home.filePath("WRAPOR/SayimFisi.prt")));
    ReportTemplate loaded;
    // Saved as "WRAPOR/SayimFisi.prt" and asked for in other case with a backslash: the lookup
    // must lead to the same file on a file system that tells case apart.
    ASSERT_TRUE(loadTemplateFile("wrapor\\SAYIMFISI.PRT", loaded));
    EXPECT_EQ(loaded, richTemplate());
}

TEST_F(ProgramFolderTest, aLayoutTheDiskDoesNotTakeWholeLeavesTheOldOneAndSaysSo) {
    QDir(home.path()).mkpath("WRAPOR");
    ASSERT_TRUE(saveTemplateFile("WRAPOR/SayimFisi.prt", reporttest::textListing(66)));
    QFile stored(home.filePath("WRAPOR/SayimFisi.prt"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // The bytes on the disk are the measure, not the model, so a file that was partly overwritten
    // shows. The file is closed again before the saves that try to replace it.
    const QByteArray old = stored.readAll();
    stored.close();
    using zitra::files::WriteFault;
    for (const WriteFault fault :
         {WriteFault{WriteFault::Kind::SilentCut, 60}, WriteFault{WriteFault::Kind::FailingFlush, 0},
          WriteFault{WriteFault::Kind::FailingRename, 0}}) {
        zitra::files::setWriteFaultForTests(fault);
        const Outcome saved = saveTemplateFile("WRAPOR/SayimFisi.prt", richTemplate());
        // Taken back before the checks: an ASSERT that fails leaves the test at once, and the
        // fault would stay set for the tests after it.
        zitra::files::setWriteFaultForTests({});
        EXPECT_FALSE(saved);
        // The Turkish text says that the file could not be written; the reason follows the colon.
        EXPECT_TRUE(saved.message.contains("dosyası yazılamadı: ")) << saved.message.toStdString();
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        EXPECT_EQ(stored.readAll(), old);
        stored.close();
        // Hidden files are counted too, so a half-written helper file left beside the template
        // would fail this.
        EXPECT_EQ(QDir(home.filePath("WRAPOR")).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

TEST_F(ProgramFolderTest, aMissingFileFailsWithItsNameAndLeavesTheReportAsItWas) {
    Report report;
    report.setTemplate(reporttest::graphicListing());
    const Outcome loaded = report.load("WRAPOR\\yok.prt");
    EXPECT_FALSE(loaded);
    // The path appears as it was given, backslash included.
    EXPECT_TRUE(loaded.message.contains("WRAPOR\\yok.prt")) << loaded.message.toStdString();
    EXPECT_EQ(report.layout(), reporttest::graphicListing());
}

// ZITRA_HOME holds what a company changed; the rest is read beside the programs, and saved back there.
TEST_F(ProgramFolderTest, aTemplateNotInTheHomeFolderIsReadAndSavedBesideThePrograms) {
    // The process id keeps test runs that share the program folder at the same time out of each
    // other's way.
    const QString folder = QStringLiteral("zitra-test-templates-%1").arg(QCoreApplication::applicationPid());
    QDir programs(QCoreApplication::applicationDirPath());
    ASSERT_TRUE(programs.mkpath(folder));
    // Removes the folder when the test ends in whatever way, also when an ASSERT leaves it early.
    // It has to be destroyed here because this folder lies outside the temporary home.
    struct Cleanup {
        QString path;
        ~Cleanup() { QDir(path).removeRecursively(); }
    } cleanup{programs.filePath(folder)};
    const QString beside = programs.filePath(folder + "/liste.prt");
    // Without ZITRA_HOME a template is saved beside the programs: the delivered one this test reads.
    qunsetenv("ZITRA_HOME");
    ASSERT_TRUE(saveTemplateFile(folder + "\\liste.prt", reporttest::graphicListing()));
    qputenv("ZITRA_HOME", home.path().toUtf8());
    // The home folder has no such file, so the path leads beside the programs, again without
    // regard to case.
    EXPECT_EQ(templatePath(folder + "\\LISTE.prt"), beside);

    Report report;
    ASSERT_TRUE(report.load(folder + "\\liste.prt"));
    report.layout().title = "Yeni başlık";
    // Saving without a path writes to where the template was found. The next checks show that no
    // copy arose in the home folder and that the file beside the programs has the new title.
    ASSERT_TRUE(report.save());
    EXPECT_FALSE(QFile::exists(home.filePath(folder + "/liste.prt")));
    ReportTemplate stored;
    ASSERT_TRUE(loadTemplateFile(beside, stored));
    EXPECT_EQ(stored.title, "Yeni başlık");

    // The home folder's own copy comes first.
    QDir(home.path()).mkpath(folder);
    ReportTemplate own = reporttest::textListing(66);
    own.title = "Şirketin";
    // A full path is used as it stands, which puts this copy into the home folder; the same
    // relative name then loads it and not the one beside the programs.
    ASSERT_TRUE(saveTemplateFile(home.filePath(folder + "/liste.prt"), own));
    ASSERT_TRUE(report.load(folder + "/liste.prt"));
    EXPECT_EQ(report.layout().title, "Şirketin");
    // A file in neither place goes where ZITRA_HOME names.
    EXPECT_EQ(templatePath(folder + "/yeni.prt"), home.filePath(folder + "/yeni.prt"));
}

TEST_F(ProgramFolderTest, aReportSavesBackToTheFileItCameFrom) {
    // The folder RAPOR does not exist yet, so saving has to create it.
    ASSERT_TRUE(saveTemplateFile("RAPOR\\fis.prt", reporttest::textListing(66)));
    Report report;
    ASSERT_TRUE(report.load("rapor/FIS.prt"));
    report.layout().title = "Yeni başlık";
    // The report was loaded under another spelling. Had save() made a second file under that
    // spelling, the old title could still turn up under the first name.
    ASSERT_TRUE(report.save());
    Report again;
    ASSERT_TRUE(again.load("RAPOR\\fis.prt"));
    EXPECT_EQ(again.layout().title, "Yeni başlık");
}

}  // namespace
