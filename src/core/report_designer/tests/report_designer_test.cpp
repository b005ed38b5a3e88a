/*
 * Drives the real designer window through its named widgets, the mouse and the keyboard, and
 * judges the result by the saved file or by a report printed from it. DesignerTest supplies a
 * temporary template path, a two-row dataset and a TestContext whose prompter and dialog runner
 * answer in place of a user. A typical test writes a template, calls open(), edits, clicks
 * "saveButton" and reads the file back with saved(). DeliveredDesignTest swaps the small template
 * for a delivered one, to check what a save leaves untouched.
 */
#include "report_designer/report_designer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QXmlStreamReader>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGraphicsView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <tuple>

#include "report/report.h"
#include "report/template_xml.h"
#include "report_designer/design_canvas.h"
#include "report_designer/design_items.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

using namespace zitra::report;
using namespace zitra::report_designer;
using zitra::session::Answer;
using zitra::testing::click;
using zitra::testing::widget;

namespace {

// Sizes follow the mode: whole character cells for text, millimetres for graphic. Band 0 is the
// header and band 1 the data band, with one object each, so the first object a test adds to either
// gets index 1.
ReportTemplate countListing(ReportMode mode = ReportMode::Graphic) {
    ReportTemplate layout;
    layout.mode = mode;
    layout.title = "SAYIM";
    Band header;
    header.type = BandType::PageHeader;
    header.name = "Baslik";
    header.height = mode == ReportMode::Text ? 1 : 10;
    header.objects.push_back({});
    header.objects[0].content = "SAYIM RAPORU";
    header.objects[0].width = mode == ReportMode::Text ? 20 : 60;
    header.objects[0].height = mode == ReportMode::Text ? 1 : 6;
    Band data;
    data.type = BandType::MasterData;
    data.name = "Veri";
    data.dataset = "DATA";
    data.height = mode == ReportMode::Text ? 1 : 5;
    data.objects.push_back({});
    data.objects[0].content = "[DATA.MALKODU]";
    data.objects[0].width = mode == ReportMode::Text ? 10 : 30;
    data.objects[0].height = mode == ReportMode::Text ? 1 : 5;
    layout.bands = {header, data};
    return layout;
}

class DesignerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rows->addRow({"ELMA", "Elma"}).addRow({"LIMON", "Limon"});
        data.add("DATA", rows);
        // Only the path is set here; the file exists once a test calls writeTemplate() or saves.
        fileName = dir.filePath("WRAPOR/sayim.prt");
    }
    void TearDown() override {
        if (designer) {
            // Clearing the flag first keeps close() from asking whether to save, a question the
            // test has not announced to the prompter.
            designer->document().setModified(false);
            designer->close();
        }
    }

    void writeTemplate(const ReportTemplate& layout) { ASSERT_TRUE(saveTemplateFile(fileName, layout)); }
    // Gives null when the file is missing and the caller chose ReportError; tests that need the
    // window therefore assert on the result.
    ReportDesigner* open(MissingTemplate missing = MissingTemplate::ReportError) {
        designer = openReportDesigner(run.context, fileName, data, nullptr, DesignerMode::Modeless, missing);
        return designer;
    }
    // Reads from disk and not from the open document, so an edit that was never written shows as a
    // failure.
    ReportTemplate saved() {
        ReportTemplate layout;
        EXPECT_TRUE(loadTemplateFile(fileName, layout));
        return layout;
    }

    QTemporaryDir dir;
    QString fileName;
    zitra::testing::TestContext run;
    // Shared with the reports the tests print, so designer and print see the same two rows.
    std::shared_ptr<MemoryDataset> rows = std::make_shared<MemoryDataset>(QStringList{"MALKODU", "MALADI"});
    DataSources data;
    // A QPointer turns null when the window is destroyed, so TearDown() does not touch a designer
    // that is already gone.
    QPointer<ReportDesigner> designer;
};

TEST_F(DesignerTest, aTextAddedAndSavedIsWhatTheNextPrintShows) {
    writeTemplate(countListing());
    ASSERT_TRUE(open());
    designer->select(1);
    click(designer, "addText");
    // The added text follows the one from countListing() and becomes the current object, which is
    // why "objectContent" below edits it.
    ASSERT_EQ(designer->currentObject(), 1);
    auto* content = widget<QPlainTextEdit>(designer, "objectContent");
    content->setPlainText("Ad: [DATA.MALADI]");
    click(designer, "saveButton");
    EXPECT_FALSE(designer->document().isModified());

    // A separate Report loads the file, so the text has to survive the save to be printed. The
    // data band runs once per row, giving one line for Elma and one for Limon.
    Report report;
    ASSERT_TRUE(report.load(fileName));
    report.setDataset("DATA", rows);
    ASSERT_TRUE(report.prepare());
    const QStringList texts = report.prepared().texts(0);
    EXPECT_TRUE(texts.contains("Ad: Elma")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("Ad: Limon"));
}

TEST_F(DesignerTest, thePageSetupPutsTheTitleBelowThePageHeader) {
    ReportTemplate layout = countListing();
    Band title;
    title.type = BandType::Title;
    title.name = "RaporBasligi";
    title.height = 8;
    title.objects.push_back({});
    title.objects[0].content = "DEPO SAYIMI";
    title.objects[0].width = 60;
    title.objects[0].height = 8;
    // The title stands last in the list of bands, so its place in the print comes from its type
    // and the page setup, not from the list order.
    layout.bands.push_back(title);
    writeTemplate(layout);
    ASSERT_TRUE(open());
    auto* below = widget<QCheckBox>(designer, "titleBelowPageHeader");
    EXPECT_FALSE(below->isChecked());
    below->setChecked(true);
    click(designer, "saveButton");
    EXPECT_TRUE(saved().page.titleBelowPageHeader);

    Report report;
    ASSERT_TRUE(report.load(fileName));
    report.setDataset("DATA", rows);
    ASSERT_TRUE(report.prepare());
    const QStringList texts = report.prepared().texts(0);
    ASSERT_GE(texts.size(), 2);
    // The first two texts of the first page show the order: page header, then title.
    EXPECT_EQ(texts.mid(0, 2), (QStringList{"SAYIM RAPORU", "DEPO SAYIMI"}));
}

// A page edited in the designer keeps the sizes its template writes, in their order, and so its meaning: a
// landscape A3 stays 420 x 297 as written, a paper the list does not name stays that paper.
TEST_F(DesignerTest, aPageEditedInTheDesignerKeepsItsPaperAndSizesAsWritten) {
    // The three cases differ in how width and height relate to the orientation. A3 and B4 are
    // written wide side first; A4 is written upright although the page is landscape.
    for (const auto& [paper, width, height] :
         {std::tuple{"A3", 420.0, 297.0}, std::tuple{"A4", 210.0, 297.0}, std::tuple{"B4", 353.0, 250.0}}) {
        SCOPED_TRACE(paper);
        ReportTemplate layout = countListing();
        layout.page.paper = paper;
        layout.page.widthMm = width;
        layout.page.heightMm = height;
        layout.page.orientation = Orientation::Landscape;
        writeTemplate(layout);
        ASSERT_TRUE(open());
        auto* left = widget<QDoubleSpinBox>(designer, "marginLeft");
        left->setFocus();
        // Select all, type over and press Return, as a user would, so the value passes through the
        // spin box's own editing and not through setValue().
        QTest::keyClick(left, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(left, "15");
        QTest::keyClick(left, Qt::Key_Return);
        click(designer, "saveButton");
        const ReportTemplate stored = saved();
        EXPECT_EQ(stored.page.leftMm, 15);
        EXPECT_EQ(stored.page.paper, paper);
        EXPECT_EQ(stored.page.widthMm, width);
        EXPECT_EQ(stored.page.heightMm, height);
        // sizeMm() applies the orientation while the stored numbers stay as written: A4 keeps 210
        // and 297 but measures 297 x 210.
        EXPECT_EQ(stored.page.sizeMm(), QSizeF(std::max(width, height), std::min(width, height)));
        // The next round writes and opens the same file name, so this window is closed first;
        // after the save it has no changes to ask about.
        designer->close();
    }
    // Another paper chosen brings its own size.
    ASSERT_TRUE(open());
    auto* paper = widget<QComboBox>(designer, "paper");
    paper->setFocus();
    // Home picks the first paper in the list. The file still holds B4 from the last round, so A4
    // afterwards proves the choice took effect, and the kept landscape orientation makes it 297 x
    // 210.
    QTest::keyClick(paper, Qt::Key_Home);
    click(designer, "saveButton");
    EXPECT_EQ(saved().page.paper, "A4");
    EXPECT_EQ(saved().page.sizeMm(), QSizeF(297, 210));
}

TEST_F(DesignerTest, aMisspeltFieldIsListedAndStillPrintsEmpty) {
    ReportTemplate layout = countListing();
    layout.bands[1].objects[0].content = "[DATA.MALKDU]";
    writeTemplate(layout);
    ASSERT_TRUE(open());
    EXPECT_EQ(designer->missingNames(), QStringList{"DATA.MALKDU"});

    designer->select(1, 0);
    // The list of missing names follows the edit at once, without a save.
    widget<QPlainTextEdit>(designer, "objectContent")->setPlainText("[DATA.MALKODU]");
    EXPECT_TRUE(designer->missingNames().isEmpty());

    Report report;
    // Uses the local layout, which still has the misspelling, and not the document just corrected.
    // Preparation succeeds all the same and only reports the name.
    report.setTemplate(layout);
    report.setDataset("DATA", rows);
    EXPECT_TRUE(report.prepare());
    EXPECT_EQ(report.missingNames(), QStringList{"DATA.MALKDU"});
}

TEST_F(DesignerTest, aFieldChosenInTheTreeIsWrittenIntoTheChosenObjectOrAsANewText) {
    writeTemplate(countListing());
    ASSERT_TRUE(open());
    auto* tree = widget<QTreeWidget>(designer, "datasetTree");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    // Children of a dataset are its fields in column order, so child 1 is the second column.
    QTreeWidgetItem* name = tree->topLevelItem(0)->child(1);
    ASSERT_EQ(name->text(0), "MALADI");

    // With an object selected, the field is appended to its content, directly after what is there.
    designer->select(1, 0);
    tree->setCurrentItem(name);
    click(designer, "insertField");
    EXPECT_EQ(designer->document().layout().bands[1].objects[0].content, "[DATA.MALKODU][DATA.MALADI]");

    // With only a band selected there is no object to append to, so the field becomes a new text,
    // which is then the current object.
    designer->select(0);
    // Emitting the signal stands in for a double click, with no need for the item to be visible at
    // some position.
    emit tree->itemDoubleClicked(name, 0);
    ASSERT_EQ(designer->document().layout().bands[0].objects.size(), 2u);
    EXPECT_EQ(designer->document().layout().bands[0].objects[1].content, "[DATA.MALADI]");
    EXPECT_EQ(designer->currentObject(), 1);
}

// Drags with the mouse on the canvas: the object's body moves it, the corner square resizes it.
void drag(QGraphicsView* view, QPointF fromScene, QPointF toScene) {
    QWidget* port = view->viewport();
    // Mouse events take viewport pixels, while the callers reckon in scene coordinates.
    const QPoint from = view->mapFromScene(fromScene);
    const QPoint to = view->mapFromScene(toScene);
    QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, from);
    // Stops halfway, so the canvas sees a movement in steps between press and release and not a
    // single jump.
    QTest::mouseMove(port, (from + to) / 2);
    QTest::mouseMove(port, to);
    QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, to);
    QCoreApplication::processEvents();
}

TEST_F(DesignerTest, theMouseMovesAndResizesObjectsInMillimetres) {
    writeTemplate(countListing());
    ASSERT_TRUE(open());
    designer->resize(1400, 900);
    // Lets the resize and the layout settle before scale and scene positions are read; values
    // taken earlier could belong to the old size.
    QTest::qWait(0);
    DesignCanvas* canvas = designer->canvas();
    // Scene units per millimetre, across and down; multiplying by it turns a distance in the
    // template into a drag on the canvas.
    const QPointF k = canvas->scale();

    ObjectItem* item = canvas->objectItem(1, 0);
    ASSERT_TRUE(item);
    // A point inside the object and away from the corner square, so the drag moves it and does not
    // resize it.
    const QPointF body = item->scenePos() + QPointF(10, 5);
    drag(canvas, body, body + QPointF(20 * k.x(), 2 * k.y()));
    const ReportObject& moved = designer->document().layout().bands[1].objects[0];
    // Mouse positions are whole pixels, so the result may differ by a fraction of a millimetre;
    // the width, which a move must not touch, gets a much tighter bound.
    EXPECT_NEAR(moved.x, 20, 0.3);
    EXPECT_NEAR(moved.y, 2, 0.3);
    EXPECT_NEAR(moved.width, 30, 0.01);

    // Looked up afresh, so the test does not depend on the earlier item outliving the edit.
    item = canvas->objectItem(1, 0);
    ASSERT_TRUE(item);
    const QPointF corner = item->scenePos() + QPointF(item->size().width(), item->size().height());
    drag(canvas, corner, corner + QPointF(10 * k.x(), 3 * k.y()));
    const ReportObject& resized = designer->document().layout().bands[1].objects[0];
    EXPECT_NEAR(resized.x, moved.x, 0.01);
    // From 30 x 5, a drag of 10 and 3 millimetres gives 40 x 8, while the left edge stays in
    // place.
    EXPECT_NEAR(resized.width, 40, 0.3);
    EXPECT_NEAR(resized.height, 8, 0.3);
}

TEST_F(DesignerTest, aTextReportIsDrawnAsItsCharacterGridAndKeepsWholeCells) {
    writeTemplate(countListing(ReportMode::Text));
    ASSERT_TRUE(open());
    designer->resize(1400, 900);
    QTest::qWait(0);
    DesignCanvas* canvas = designer->canvas();
    const QPointF k = canvas->scale();
    // The band is 80 character cells wide, with k.x() as the width of one cell.
    EXPECT_EQ(canvas->bandItem(1)->rect().width(), 80 * k.x());
    ObjectItem* item = canvas->objectItem(1, 0);
    ASSERT_TRUE(item);
    const QPointF body = item->scenePos() + QPointF(4, 4);
    // 5.4 cells to the right must end on a whole cell, so x becomes 5.
    drag(canvas, body, body + QPointF(5.4 * k.x(), 0));
    const ReportObject& moved = designer->document().layout().bands[1].objects[0];
    EXPECT_EQ(moved.x, 5);
    EXPECT_EQ(moved.y, 0);
}

TEST_F(DesignerTest, aMissingFileIsAnErrorOrAnEmptyReportAsTheCallerSays) {
    // No template was written, so the open fails with one message that names the file.
    EXPECT_FALSE(open(MissingTemplate::ReportError));
    ASSERT_EQ(run.prompter.messages().size(), 1);
    EXPECT_TRUE(run.prompter.messages()[0].text.contains("sayim.prt"));

    ASSERT_TRUE(open(MissingTemplate::OpenEmpty));
    EXPECT_TRUE(designer->document().layout().bands.empty());
    designer->addBand(BandType::MasterData);
    // Nothing in the fixture makes the WRAPOR folder, so reading the file back also shows that the
    // folder was made on the way.
    click(designer, "saveButton");
    EXPECT_EQ(saved().bands.size(), 1u);
}

TEST_F(DesignerTest, closingWithChangesAsksWhetherToSave) {
    writeTemplate(countListing());
    ASSERT_TRUE(open());
    designer->select(0);
    click(designer, "addLine");
    // The answer has to be queued before the click, since the question comes up during it. Cancel
    // leaves the window open with its changes.
    run.prompter.expectQuestion("Kaydedilsin mi?", Answer::Cancel);
    click(designer, "closeButton");
    EXPECT_TRUE(designer->isVisible());
    // Yes to the same question saves on closing: band 0 then holds its text and the added line.
    run.prompter.expectQuestion("Kaydedilsin mi?", Answer::Yes);
    click(designer, "closeButton");
    QCoreApplication::processEvents();
    EXPECT_EQ(saved().bands[0].objects.size(), 2u);
}

// Every attribute of every element in document order, as "element#n name" -> value.
QMap<QString, QString> attributesOf(const QByteArray& xml) {
    QMap<QString, QString> found;
    QXmlStreamReader reader(xml);
    int element = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // One counter runs over all elements, whatever their name, starting at 0. "page#1" is thus
        // the second element of the file, and inserting or dropping an element shifts the keys of
        // those after it.
        const QString at = QStringLiteral("%1#%2 ").arg(reader.name().toString()).arg(element++);
        for (const QXmlStreamAttribute& attribute : reader.attributes())
            found.insert(at + attribute.qualifiedName().toString(), attribute.value().toString());
    }
    return found;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives an empty array, which SetUp() below tests for.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The trial balance's template as delivered, with an attribute this version does not read on its first text.
class DeliveredDesignTest : public DesignerTest {
  protected:
    void SetUp() override {
        // The base has to run first: it sets fileName, which the rest of this method writes to.
        DesignerTest::SetUp();
        // ZITRA_SOURCE_DIR has to name the source tree; otherwise nothing is read and the next
        // assertion stops the setup.
        QByteArray xml = fileBytes(QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath("share/WRAPOR/Genelmizan.prt"));
        ASSERT_FALSE(xml.isEmpty());
        xml.replace("<text x=\"0\" y=\"0\" width=\"400\"", "<text x=\"0\" y=\"0\" shadow=\"2\" width=\"400\"");
        // replace() says nothing when its pattern is not found, so the result is checked; without
        // the extra attribute the tests would prove less than they claim.
        ASSERT_TRUE(xml.contains("shadow="));
        original = xml;
        // QFile does not create folders, so the one for the template is made first.
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
        // Closed before the time is set, since writing the contents afterwards would replace the
        // old time.
        file.close();
        // An old time on the file shows whether anything wrote it.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(kOld, QFileDevice::FileModificationTime));
    }
    QDateTime modified() const { return QFileInfo(fileName).lastModified(); }

    // Whole seconds, so the time can be compared exactly with what the file system returns.
    const QDateTime kOld = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5));
    QByteArray original;
};

TEST_F(DeliveredDesignTest, aSaveWithNoChangeWritesNothing) {
    ASSERT_TRUE(open());
    // Looking around changes nothing: choosing objects and bands, and leaving their fields by Tab.
    designer->select(1, 2);
    auto* width = widget<QDoubleSpinBox>(designer, "objectWidth");
    // Giving the field focus and leaving it by Tab ends an edit in which nothing was typed; that
    // must not count as a change.
    width->setFocus();
    QTest::keyClick(width, Qt::Key_Tab);
    QTest::keyClick(widget<QPlainTextEdit>(designer, "objectContent"), Qt::Key_Tab);
    designer->select(2, 0);
    designer->select(2);
    click(designer, "saveButton");
    EXPECT_TRUE(run.prompter.messages().empty());
    // Time and bytes are both compared: the bytes alone would not reveal a rewrite with the same
    // contents.
    EXPECT_EQ(modified(), kOld);
    EXPECT_EQ(fileBytes(fileName), original);
    designer->close();
    EXPECT_TRUE(run.prompter.messages().empty());  // nothing to ask on closing either
}

TEST_F(DeliveredDesignTest, aChangedSaveWritesBackEveryAttributeItRead) {
    ASSERT_TRUE(open());
    designer->select(1, 2);  // "Borç" of the column headings
    auto* width = widget<QDoubleSpinBox>(designer, "objectWidth");
    width->setFocus();
    QTest::keyClick(width, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(width, "28");
    // Return commits the typed width; the document has to be modified before the save, or nothing
    // would be written.
    QTest::keyClick(width, Qt::Key_Return);
    ASSERT_TRUE(designer->document().isModified());
    click(designer, "saveButton");
    EXPECT_NE(modified(), kOld);

    const QMap<QString, QString> before = attributesOf(original);
    const QMap<QString, QString> after = attributesOf(fileBytes(fileName));
    QStringList changed;
    // Goes through the attributes of the original, so one that the save dropped shows up as
    // "(missing)". Attributes found only in the new file are not counted.
    for (auto it = before.begin(); it != before.end(); ++it)
        if (after.value(it.key(), QStringLiteral("(missing)")) != it.value())
            changed << it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" -> ") +
                           after.value(it.key(), QStringLiteral("(missing)"));
    // Just the width may differ; on failure the message lists each difference with its old and new
    // value.
    ASSERT_EQ(changed.size(), 1) << changed.join('\n').toStdString();
    EXPECT_TRUE(changed[0].startsWith("text#") && changed[0].contains(" width: ") && changed[0].endsWith("-> 28"))
        << changed[0].toStdString();
    for (const char* kept : {"page#1 left", "page#1 right", "page#1 top", "page#1 bottom", "value#3 reset"})
        EXPECT_EQ(after.value(QString::fromLatin1(kept)), before.value(QString::fromLatin1(kept))) << kept;
    // The attribute added in SetUp() comes back under its old key, so it also stayed on the same
    // element.
    EXPECT_EQ(after.value("text#5 shadow"), "2");
}

// Tab in "İçerik" goes on to the next field and types no tab into the saved text.
TEST_F(DesignerTest, tabInTheContentMovesOnAndTypesNoTab) {
    writeTemplate(countListing());
    ASSERT_TRUE(open());
    designer->show();
    // Keyboard focus belongs to the active window, and the test reads QApplication::focusWidget()
    // after the Tab.
    designer->activateWindow();
    designer->select(1, 0);
    auto* content = widget<QPlainTextEdit>(designer, "objectContent");
    content->setFocus();
    // Moves the cursor to the end of the text, so the typed " Ad" is appended to the field.
    QTest::keyClick(content, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(content, " Ad");
    QTest::keyClick(content, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), content);
    EXPECT_EQ(content->toPlainText(), "[DATA.MALKODU] Ad");
    click(designer, "saveButton");
    EXPECT_EQ(saved().bands[1].objects[0].content, "[DATA.MALKODU] Ad");
}

TEST_F(DesignerTest, aModalDesignerAndItsPreviewRunThroughTheDialogRunner) {
    writeTemplate(countListing());
    run.dialogs.expect("ReportDesigner", [this](QDialog& dialog) {
        auto& opened = static_cast<ReportDesigner&>(dialog);
        // Registered inside the outer handler and before the click, because the preview opens
        // while that click is still being handled.
        run.dialogs.expect("ReportPreview", [](QDialog& preview) {
            EXPECT_TRUE(preview.isVisible());
            return int(QDialog::Accepted);
        });
        click(&opened, "previewButton");
        return int(QDialog::Accepted);
    });
    // A modal call returns only after the dialog has ended, so there is no window to hand back.
    EXPECT_EQ(openReportDesigner(run.context, fileName, data, nullptr, DesignerMode::Modal), nullptr);
    // Listed in the order shown: the designer first, then the preview opened from within it.
    const std::vector<QString> shown{"zitra::report_designer::ReportDesigner",
                                     "zitra::report::ReportPreview"};
    EXPECT_EQ(run.dialogs.shown(), shown);
}

}  // namespace
