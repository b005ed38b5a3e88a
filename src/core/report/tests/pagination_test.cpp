/*
 * Lays small templates out over in-memory datasets and checks where the texts land. The templates
 * come from the fixture, often changed through a band's index, or are built in the test. Preparing
 * one gives pages of placed objects whose rectangles count from the page's corner, margins
 * included. The expected positions are therefore sums of margins and band heights, and a changed
 * height in the fixture moves the numbers here. Page indexes count from 0, the printed page
 * numbers from 1.
 */
#include "report/band_growth.h"
#include "report/paginator.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <utility>

#include "report_fixture.h"

using namespace zitra::report;

namespace {

// A fixed print time, so what the tests prepare does not depend on the clock.
const QDateTime kPrintTime(QDate(2024, 1, 15), QTime(10, 0));

PreparedReport prepare(const ReportTemplate& t, const DataSources& data = reporttest::sampleData()) {
    return prepareReport(t, data, {kPrintTime});
}

// The placed texts of a page with their top in mm, as "y:text".
QStringList placedLines(const PreparedReport& report, int page) {
    QStringList result;
    // An object at x = 0 stands at 5 mm behind the left margin and passes; the names of the lines
    // at 7 mm and the page number at 55 mm do not. The result keeps the order of the page's
    // objects, so the expected lists check that order as well.
    for (const PlacedObject& o : report.pages.at(page).objects)
        if (o.kind == ObjectKind::Text && !o.text.isEmpty() && o.rect.x() < 6)  // the first column only
            result << QStringLiteral("%1:%2").arg(o.rect.y()).arg(o.text);
    return result;
}

TEST(Pagination, masterDetailWithGroupsPageSumsAndPageNumbers) {
    const PreparedReport report = prepare(reporttest::graphicListing());
    // On page 0 the region header takes 15 to 21 mm, document 1 goes to 27 and its three 5 mm
    // lines to 42. Document 2 would end at 48, past the body's 47, so it opens page 1.
    ASSERT_EQ(report.pages.size(), 4u);
    EXPECT_TRUE(report.missingNames.isEmpty()) << report.missingNames.join(",").toStdString();

    // Body from 15 mm (below the 10 mm page header) to 47 mm (above the 8 mm footer and the 5 mm margin).
    EXPECT_EQ(placedLines(report, 0), (QStringList{
                                          "5:ÖRNEK LİSTE",
                                          "15:Bölge: Adana",
                                          "21:1",
                                          "47:Sayfa toplam: 1.370,75",
                                      }));
    // Document 2 with its two lines ends at 31, the region's footer at 37 and the header of Mersin
    // at 43. Document 3 would end at 49 and moves on, which leaves that header behind on this
    // page.
    EXPECT_EQ(placedLines(report, 1), (QStringList{
                                          "5:ÖRNEK LİSTE",
                                          "15:2",
                                          "31:Bölge toplamı: 1.716,25",
                                          "37:Bölge: Mersin",
                                          "47:Sayfa toplam: 345,50",
                                      }));
    // Four lines end at 41 and the region's footer at exactly 47: a band that just reaches the end
    // of the body still fits. The summary then finds no room and gets a page of its own.
    EXPECT_EQ(placedLines(report, 2), (QStringList{
                                          "5:ÖRNEK LİSTE",
                                          "15:3",
                                          "41:Bölge toplamı: 100,40",
                                          "47:Sayfa toplam: 100,40",
                                      }));
    // With no line on this page its sum has started again at 0,00, while the report's total holds
    // 1370.75 + 345.5 + 100.4 = 1816.65.
    EXPECT_EQ(placedLines(report, 3), (QStringList{
                                          "5:ÖRNEK LİSTE",
                                          "15:TOPLAM  : 1.816,65",
                                          "47:Sayfa toplam: 0,00",
                                      }));
    for (int page = 0; page < 4; ++page)
        EXPECT_TRUE(report.texts(page).contains(QStringLiteral("SAYFA: %1 / 4").arg(page + 1))) << page;

    // Lines follow their own document only: names at x = 5 + 2 mm, amounts right-aligned beside them.
    QStringList firstPage;
    // Comparing doubles with == works here because the positions are small whole numbers: 5 + 2
    // for the names and 5 + 2 + 30 for the amounts.
    for (const PlacedObject& o : report.pages[0].objects)
        if (o.rect.x() == 7 || o.rect.x() == 37)
            firstPage << QStringLiteral("%1,%2:%3").arg(o.rect.x()).arg(o.rect.y()).arg(o.text);
    EXPECT_EQ(firstPage, (QStringList{"7,27:Limon", "37,27:1.250,50", "7,32:Portakal", "37,32:100,00",
                                      "7,37:Mandalina", "37,37:20,25"}));
    // "Yetim" belongs to document 9, which does not exist, so it may not print, and its 999 is
    // missing from the totals above too. The amount given as the string "300.00" must come out
    // formatted like a number.
    const QStringList all = report.texts(0) + report.texts(1) + report.texts(2);
    EXPECT_FALSE(all.contains("Yetim"));
    EXPECT_TRUE(all.contains("GAMA ÇİFTLİK"));
    EXPECT_TRUE(all.contains("300,00"));
}

TEST(Pagination, theTitlePrintsAboveTheFirstPageHeaderOrBelowItWhenThePageSaysSo) {
    struct Case {
        bool below;
        QStringList firstLines;
    };
    // Both orders bring the body to the same place: 5 mm margin + 6 mm title + 10 mm page header =
    // 21. Just the two upper bands change places: header at 11 below the title, or title at 15
    // below the header.
    const Case cases[] = {
        {false, {"5:SAYIM RAPORU", "11:ÖRNEK LİSTE", "21:Bölge: Adana"}},
        {true, {"5:ÖRNEK LİSTE", "15:SAYIM RAPORU", "21:Bölge: Adana"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.below);
        ReportTemplate t = reporttest::graphicListing();
        Band title = reporttest::band(BandType::Title, "RaporBasligi", 6);
        title.objects.push_back(reporttest::text(0, 0, 60, 6, "SAYIM RAPORU"));
        t.bands.push_back(title);  // last in the template: the page order does not follow the band list
        t.page.titleBelowPageHeader = c.below;
        const PreparedReport report = prepare(t);
        ASSERT_GE(report.pages.size(), 2u);
        EXPECT_EQ(placedLines(report, 0).mid(0, 3), c.firstLines);
        // From the second page on the title is gone and the page header stands at the top margin,
        // whichever order the first page had.
        for (int page = 1; page < int(report.pages.size()); ++page) {
            EXPECT_FALSE(report.texts(page).contains("SAYIM RAPORU")) << page;
            EXPECT_EQ(placedLines(report, page).value(0), "5:ÖRNEK LİSTE") << page;
        }
    }
}

TEST(Pagination, aTextTitleAlsoPrintsAboveThePageHeader) {
    ReportTemplate t = reporttest::textListing(0);
    Band title = reporttest::band(BandType::Title, "RaporBasligi", 1);
    title.objects.push_back(reporttest::text(0, 0, 20, 1, "SAYIM RAPORU"));
    t.bands.insert(t.bands.begin(), title);
    const PreparedReport report = prepare(t);
    const QStringList texts = report.texts(0);
    const qsizetype titleAt = texts.indexOf("SAYIM RAPORU");
    ASSERT_GE(titleAt, 0) << texts.join('|').toStdString();
    const PlacedObject* header = nullptr;
    const PlacedObject* placedTitle = nullptr;
    // The band number of a placed object is its index in the template's band list. It is looked up
    // in the same `t` that was prepared, after the title was inserted at the front and moved the
    // others by one. The first object of the header is kept, as it has two.
    for (const PlacedObject& o : report.pages[0].objects) {
        if (t.bands[size_t(o.band)].type == BandType::PageHeader && !header)
            header = &o;
        if (t.bands[size_t(o.band)].type == BandType::Title)
            placedTitle = &o;
    }
    ASSERT_TRUE(header && placedTitle);
    EXPECT_EQ(placedTitle->rect.y(), 0);
    EXPECT_GE(header->rect.y(), 1);
}

TEST(Pagination, unknownDatasetsAndFieldsPrintEmptyAndAreListed) {
    ReportTemplate t = reporttest::graphicListing();
    // Index 2 is the documents' band. The angle brackets around the field make an empty value
    // visible: the text prints as "<>".
    t.bands[2].objects.push_back(reporttest::text(30, 0, 20, 6, "<[fis.YOKALAN]>"));
    Band orphan = reporttest::band(BandType::MasterData, "Kayip", 5);
    orphan.dataset = "yokveri";
    orphan.objects = {reporttest::text(0, 0, 20, 5, "[yokveri.KODU]")};
    t.bands.push_back(orphan);
    t.bands.back().objects.push_back(reporttest::text(0, 0, 10, 5, "[TANIMSIZ]"));
    t.bands[0].objects.push_back(reporttest::text(0, 5, 10, 5, "[TANIMSIZ]"));

    const PreparedReport report = prepare(t);
    // TANIMSIZ stands in the page header, which prints on four pages, and in the orphan band, yet
    // is listed once. The unknown dataset is listed by its own name, without the field asked of
    // it. Its band adds no page: the count stays at 4.
    EXPECT_EQ(report.missingNames, (QStringList{"TANIMSIZ", "fis.YOKALAN", "yokveri"}));
    EXPECT_TRUE(report.texts(0).contains("<>"));
    EXPECT_EQ(report.pages.size(), 4u);
}

TEST(Pagination, emptyDatasetsPrintHeadersAndSummaryOnly) {
    DataSources empty;
    // The datasets are there with their columns and lack just rows, so no name counts as missing.
    // Without rows there is no region either, hence no group header or footer, and the summary
    // moves up to 15 mm.
    empty.add("fis", std::make_shared<MemoryDataset>(QStringList{"FISNO", "FIRMAADI", "BOLGE"}));
    empty.add("det", std::make_shared<MemoryDataset>(QStringList{"FISNO", "MALADI", "TUTAR"}));
    const PreparedReport report = prepare(reporttest::graphicListing(), empty);
    ASSERT_EQ(report.pages.size(), 1u);
    EXPECT_TRUE(report.missingNames.isEmpty());
    EXPECT_EQ(placedLines(report, 0),
              (QStringList{"5:ÖRNEK LİSTE", "15:TOPLAM  : 0,00", "47:Sayfa toplam: 0,00"}));
}

TEST(Pagination, printConditionsSkipRowsAndTheirSums) {
    ReportTemplate t = reporttest::graphicListing();
    // Index 3 is the band of the lines. The limit takes in 100 itself and compares "300.00" as a
    // number; 45.5 and the smaller amounts are left out, and so are they from the sums.
    t.bands[3].printCondition = "[det.TUTAR] >= 100";
    const PreparedReport report = prepare(t);
    const QStringList all = report.texts(0) + report.texts(1) + report.texts(2) + report.texts(3);
    EXPECT_FALSE(all.contains("Mandalina"));
    EXPECT_TRUE(all.contains("Portakal"));
    EXPECT_TRUE(all.contains("TOPLAM  : 1.650,50"));  // 1250.5 + 100 + 300
}

TEST(Pagination, wrappingTextsGrowTheirBand) {
    ReportTemplate t = reporttest::graphicListing();
    // High enough for the whole listing, so no page break comes between the two lines compared
    // below.
    t.page.heightMm = 200;
    Band& lines = t.bands[3];
    lines.canGrow = true;
    lines.objects[0].wordWrap = true;
    lines.objects[0].width = 12;
    auto data = reporttest::sampleData();
    // These rows stand in for the sample lines under the same name "det"; both belong to document
    // 1 and so print one right after the other.
    auto longLines = std::make_shared<MemoryDataset>(QStringList{"FISNO", "MALADI", "TUTAR"});
    const QString longName = "Çok uzun bir malzeme adı ki bir satıra sığmaz";
    longLines->addRow({1, longName, 1});
    longLines->addRow({1, "Kısa", 2});
    data.add("det", longLines);

    const PreparedReport report = prepare(t, data);
    ASSERT_EQ(report.pages.size(), 1u);
    std::map<QString, QRectF> places;
    // A text that occurs twice keeps its last place; the two names looked up occur once each.
    for (const PlacedObject& o : report.pages[0].objects) places[o.text] = o.rect;
    ASSERT_TRUE(places.count(longName) && places.count("Kısa"));
    // The box of the text itself grows, here past twice the band's 5 mm, and the next row starts
    // exactly at its lower edge. A QRectF's bottom is y + height, without the one-off of the
    // integer QRect.
    EXPECT_GT(places[longName].height(), 10);
    EXPECT_DOUBLE_EQ(places["Kısa"].y(), places[longName].bottom());
    EXPECT_DOUBLE_EQ(places["Kısa"].height(), 5);  // a short text keeps the band's own height
}

// A name that wraps onto more lines pushes down what stands under it, so it never prints over the next
// line; what stands beside it stays, and the band grows by as much. Read from the boxes, not from pixels.
TEST(Pagination, aGrownTextPushesDownWhatStandsUnderIt) {
    ReportTemplate t;
    t.page.paper = "Custom";
    t.page.widthMm = 100;
    t.page.heightMm = 200;
    // The reference is used until the end of the test, so no band may be added to `t` after this:
    // that could move the bands and leave it dangling.
    Band& header = t.bands.emplace_back(reporttest::band(BandType::Title, "Baslik", 12));
    header.canGrow = true;
    // The name fills 0 to 5 mm, "Adres" starts right under it, "Yanında" starts at the same height
    // but 30 mm across, and the rule at 11 mm runs below all three. The title prints the field
    // although no data band reads the dataset.
    ReportObject name = reporttest::text(0, 0, 20, 5, "[fis.FIRMAADI]");
    name.wordWrap = true;
    header.objects.push_back(name);
    header.objects.push_back(reporttest::text(0, 5, 20, 5, "Adres"));
    header.objects.push_back(reporttest::text(30, 5, 20, 5, "Yanında"));
    ReportObject rule;
    rule.kind = ObjectKind::Line;
    rule.y = 11;
    rule.width = 90;
    header.objects.push_back(rule);
    auto documents = std::make_shared<MemoryDataset>(QStringList{"FIRMAADI"});
    const QString longName = "ALFA GIDA SANAYİ VE TİCARET LİMİTED ŞİRKETİ MERSİN ŞUBESİ";
    documents->addRow({longName});
    DataSources data;
    data.add("fis", documents);

    const PreparedReport report = prepareReport(t, data);
    ASSERT_EQ(report.pages.size(), 1u);
    const auto& placed = report.pages[0].objects;
    ASSERT_EQ(placed.size(), 4u);
    // How many lines the name wraps onto depends on the font, so the growth is measured and the
    // other positions are derived from it.
    const double growth = placed[0].rect.height() - 5;
    ASSERT_GT(growth, 0);
    EXPECT_DOUBLE_EQ(placed[1].rect.top(), placed[0].rect.bottom());  // "Adres" under the name
    EXPECT_DOUBLE_EQ(placed[2].rect.top(), t.page.topMm + 5);         // beside it: stays
    EXPECT_DOUBLE_EQ(placed[3].rect.top(), t.page.topMm + 11 + growth);
    // The same rule asked directly: one text per object in the band's order, empty for those that
    // do not matter. The 12 mm band grows by just what the name gained.
    const GrownBand grown = grownBand(header, {longName, {}, {}, {}}, ReportMode::Graphic);
    EXPECT_DOUBLE_EQ(grown.height, 12 + growth);
}

TEST(Pagination, labelColumnsFillLeftToRightThenDown) {
    ReportTemplate t;
    t.page.paper = "Custom";
    t.page.widthMm = 100;
    t.page.heightMm = 50;
    t.page.leftMm = t.page.topMm = t.page.rightMm = t.page.bottomMm = 0;
    t.page.columns = 3;
    t.page.columnGapMm = 5;  // columns 30 mm wide at 0, 35 and 70
    Band labels = reporttest::band(BandType::MasterData, "Etiket", 20);
    labels.dataset = "det";
    // The 1 mm offset shows in the places below: x = 0 + 1, 35 + 1, 70 + 1 and y = 0 + 1, 20 + 1.
    // A third row would end at 60 mm on a 50 mm page. The band has no master, so the line without
    // a document gets a label too.
    labels.objects = {reporttest::text(1, 1, 28, 5, "[det.MALADI]")};
    t.bands = {labels};

    const PreparedReport report = prepare(t);
    ASSERT_EQ(report.pages.size(), 2u);  // 10 labels, 3 across and 2 down a page
    QStringList places;
    for (const PlacedObject& o : report.pages[0].objects)
        places << QStringLiteral("%1,%2").arg(o.rect.x()).arg(o.rect.y());
    EXPECT_EQ(places, (QStringList{"1,1", "36,1", "71,1", "1,21", "36,21", "71,21"}));
    EXPECT_EQ(report.pages[1].objects.size(), 4u);
}

// Values over the lines' amounts, each reset at every region.
void addRegionValues(ReportTemplate& t, std::initializer_list<std::pair<const char*, Aggregate>> values) {
    // The group's name is left unset, unlike in the fixture's BOLGETOPLAM; the listing these are
    // added to has a single group.
    for (const auto& [name, aggregate] : values) {
        ReportValue v;
        v.name = name;
        v.aggregate = aggregate;
        v.expression = "[det.TUTAR]";
        v.dataBand = "Satir";
        v.reset = ResetScope::Group;
        t.values.push_back(v);
    }
}

TEST(Pagination, groupValuesResetAndCountMinMax) {
    ReportTemplate t = reporttest::graphicListing();
    addRegionValues(t, {{"ADET", Aggregate::Count}, {"ENAZ", Aggregate::Min}, {"ENCOK", Aggregate::Max}});
    // Index 4 is the footer of the region. Adana has five lines from 20.25 to 1250.5, Mersin four
    // from 10 to 40.4. Without a format the numbers print with a decimal comma but no thousands
    // separator.
    t.bands[4].objects.push_back(reporttest::text(60, 0, 30, 6, "[ADET]/[ENAZ]/[ENCOK]"));
    const PreparedReport report = prepare(t);
    EXPECT_TRUE(report.texts(1).contains("5/20,25/1250,5"));
    EXPECT_TRUE(report.texts(2).contains("4/10/40,4"));
}

// Averages of the lines of each region, over lines whose amount may be missing (nothing: a line without an
// amount is no 0) or wholly missing (no number at all: the average prints empty).
TEST(Pagination, anAverageTakesInOnlyTheRowsThatGiveANumber) {
    struct Case {
        const char* what;
        std::vector<std::vector<QVariant>> lines;
        QString adana;
        QString mersin;
    };
    // With one amount missing Adana gives (10 + 40) / 2 = 25, not 50 / 3, while the count still
    // takes in the line and says 3.
    const std::vector<Case> cases{
        {"every amount", {{1, "Limon", 10}, {2, "Greyfurt", "30.00"}, {3, "Ayva", 25.1}}, "2/20#", "1/25,1#"},
        {"one amount missing",
         {{1, "Limon", 10}, {1, "Bos", QVariant()}, {2, "Greyfurt", 40}, {3, "Ayva", 7}},
         "3/25#",
         "1/7#"},
        {"no amount", {{1, "Limon", QVariant()}, {3, "Ayva", QVariant()}}, "1/#", "1/#"},
    };
    for (const Case& c : cases) {
        ReportTemplate t = reporttest::graphicListing();
        addRegionValues(t, {{"ADET", Aggregate::Count}, {"ORTALAMA", Aggregate::Average}});
        // The leading # finds these footers among the page's texts; the closing one shows that an
        // empty average leaves nothing behind the slash.
        t.bands[4].objects.push_back(reporttest::text(60, 0, 30, 6, "#[ADET]/[ORTALAMA]#"));
        DataSources data;
        data.add("fis", reporttest::documents());
        auto lines = std::make_shared<MemoryDataset>(QStringList{"FISNO", "MALADI", "TUTAR"});
        for (const std::vector<QVariant>& line : c.lines) lines->addRow(line);
        data.add("det", lines);
        const PreparedReport report = prepare(t, data);
        QStringList footers;
        for (int page = 0; page < int(report.pages.size()); ++page)
            for (const QString& text : report.texts(page))
                if (text.startsWith(u'#'))
                    footers << text;
        EXPECT_EQ(footers, (QStringList{"#" + c.adana, "#" + c.mersin})) << c.what;
    }
}

TEST(Pagination, anAverageKeepsItsNameInTheTemplateFile) {
    // Both directions are checked, since a template that is written with one word and read with
    // another would lose the setting.
    EXPECT_EQ(aggregateName(Aggregate::Average), "average");
    EXPECT_EQ(aggregateFromName("average"), Aggregate::Average);
}

}  // namespace
