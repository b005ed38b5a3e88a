/*
 * Checks the document behind the designer and the template check without opening a window. The
 * document tests start from listing(), edit through DesignDocument's methods and read the outcome
 * back from layout(), addressing bands and objects by index. The last test builds a template with
 * known misspellings and compares the complete list of names reported.
 */
#include "report_designer/design_document.h"

#include <gtest/gtest.h>

#include "report/dataset.h"
#include "report_designer/template_check.h"

using namespace zitra::report;
using zitra::report_designer::DesignDocument;

namespace {

// Band 0 is the page header and band 1 the data band over "DATA"; the tests rely on these indexes.
ReportTemplate listing(ReportMode mode = ReportMode::Graphic) {
    ReportTemplate layout;
    layout.mode = mode;
    Band header;
    header.type = BandType::PageHeader;
    header.name = "Baslik";
    header.height = 10;
    Band data;
    data.type = BandType::MasterData;
    data.name = "Veri";
    data.dataset = "DATA";
    data.height = 5;
    layout.bands = {header, data};
    return layout;
}

TEST(DesignDocument, newBandsGoWhereTheyPrintAndGetUniqueNames) {
    DesignDocument document(listing());
    int changes = 0;
    QObject::connect(&document, &DesignDocument::changed, [&] { ++changes; });
    // addBand() returns the index the band got. Summary goes after the two bands (2), the column
    // header between them (1), the title in front (0), and the second summary after the five now
    // there (5). "Veri" thereby moves from 1 to 3.
    EXPECT_EQ(document.addBand(BandType::Summary), 2);
    EXPECT_EQ(document.addBand(BandType::ColumnHeader), 1);
    EXPECT_EQ(document.addBand(BandType::Title), 0);
    EXPECT_EQ(document.addBand(BandType::Summary), 5);
    const auto& bands = document.layout().bands;
    ASSERT_EQ(bands.size(), 6u);
    EXPECT_EQ(bands[3].name, "Veri");
    EXPECT_EQ(bands[4].name, "summary1");
    EXPECT_EQ(bands[5].name, "summary2");
    // One changed signal for each of the four additions.
    EXPECT_EQ(changes, 4);
    EXPECT_TRUE(document.isModified());
}

TEST(DesignDocument, geometryKeepsWholeCellsInTextModeAndTenthsOfAMillimetreInGraphicMode) {
    struct Case {
        ReportMode mode;
        QRectF dragged;
        QRectF kept;
    };
    // Graphic mode rounds to tenths (12.34 to 12.3, 3.96 to 4.0), text mode to whole cells (12.4
    // to 12, 9.5 to 10). Negative positions become 0, and a size cannot fall below 0.5 in graphic
    // mode or 1 cell in text mode.
    const Case cases[] = {
        {ReportMode::Graphic, {12.34, 3.96, 40.04, 4.95}, {12.3, 4.0, 40.0, 5.0}},
        {ReportMode::Graphic, {-3, -1, 0.1, 0.2}, {0, 0, 0.5, 0.5}},
        {ReportMode::Text, {12.4, 0.6, 9.5, 0.2}, {12, 1, 10, 1}},
    };
    for (const Case& c : cases) {
        DesignDocument document(listing(c.mode));
        const int object = document.addObject(1, ObjectKind::Text);
        document.setGeometry(1, object, c.dragged);
        const ReportObject& value = document.layout().bands[1].objects[object];
        EXPECT_EQ(QRectF(value.x, value.y, value.width, value.height), c.kept) << int(c.mode);
    }
}

TEST(DesignDocument, objectsAreAddedFilledAndRemoved) {
    DesignDocument document(listing());
    const int text = document.addObject(1, ObjectKind::Text, {5, 1}, "[DATA.MALKODU]");
    document.appendToContent(1, text, " [DATA.MALADI]");
    const int line = document.addObject(1, ObjectKind::Line);
    EXPECT_EQ(document.layout().bands[1].objects[text].content, "[DATA.MALKODU] [DATA.MALADI]");
    EXPECT_EQ(document.layout().bands[1].objects[line].height, 0);
    // Removing object 0 moves the line from index 1 to 0, so indexes taken earlier no longer hold.
    document.removeObject(1, text);
    ASSERT_EQ(document.layout().bands[1].objects.size(), 1u);
    EXPECT_EQ(document.layout().bands[1].objects[0].kind, ObjectKind::Line);
    // There is no band 7; the answer is -1 and not an index.
    EXPECT_EQ(document.addObject(7, ObjectKind::Text), -1);
}

TEST(TemplateCheck, namesNoRowReachesAreStillChecked) {
    ReportTemplate layout = listing();
    layout.bands[0].objects.push_back({});
    // PAGE and PAGES are system names and TOPLAM is a value of the template, so only BILINMEYEN is
    // a miss here.
    layout.bands[0].objects[0].content = "[raporozeti.SIRKET] [PAGE]/[PAGES] [TOPLAM] [BILINMEYEN]";
    layout.bands[1].objects.push_back({});
    // The last reference carries a number format in front of its name; FARK must still be
    // recognised as a field.
    layout.bands[1].objects[0].content = "[DATA.MALKODU] [DATA.MALKDU] [:<###,##0.##>DATA.FARK]";
    layout.bands[1].printCondition = "[DATA.TIPI] = 'Malzeme'";
    Band other;
    other.type = BandType::MasterData;
    other.name = "Diger";
    other.dataset = "YOK";
    layout.bands.push_back(other);
    ReportValue total;
    total.name = "TOPLAM";
    total.expression = "[DATA.TUTAR]";
    layout.values.push_back(total);

    DataSources data;
    // Neither dataset gets a row, so the field names alone decide what is known.
    MemoryDataset rows({"MALKODU", "FARK", "TUTAR"});
    MemoryDataset summary({"SIRKET"});
    data.add("DATA", rows);
    data.add("raporozeti", summary);
    const QStringList expected{"BILINMEYEN", "DATA.MALKDU", "DATA.TIPI", "YOK"};
    EXPECT_EQ(zitra::report_designer::unknownNames(layout, data), expected);
    // The preparation may find some of the same names again; the merged list must still hold each
    // once.
    EXPECT_EQ(zitra::report_designer::missingNames(layout, data), expected);
}

}  // namespace
