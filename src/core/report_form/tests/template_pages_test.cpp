// Every template the suite delivers, read as the engine reads it: its page comes out of a PDF as the template
// means it, nothing lies outside its printable area, and no two texts of one band lie over each other.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRectF>
#include <QTemporaryDir>

#include "pdf_pages.h"
#include "report/graphic_output.h"
#include "report/paginator.h"
#include "report/template_xml.h"
#include "testing/test_database.h"

using namespace zitra::report;

namespace {

// A millimetre's hundredth: what a template writes to one decimal never trips it.
constexpr double kEdgeSlack = 0.01;

struct ShippedLayout {
    QString name;  // as the source tree holds it, for the messages
    ReportTemplate layout;
};

// share/ (beside the programs) and the layouts built into the programs (src/<folder>/templates/); the label
// screen's layouts beside them (*.KLT) are settings, not templates.
std::vector<ShippedLayout> shippedLayouts() {
    const QDir source(zitra::testing::sourceDir());
    QStringList files;
    QDirIterator shared(source.filePath("share"), {"*.prt", "*.fr3", "*.frf"}, QDir::Files,
                        QDirIterator::Subdirectories);
    while (shared.hasNext()) files << shared.next();
    QDirIterator builtIn(source.filePath("src"), {"*.prt", "*.fr3", "*.frf"}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (builtIn.hasNext()) {
        const QString file = builtIn.next();
        if (file.contains("/templates/"))
            files << file;
    }
    files.sort();
    std::vector<ShippedLayout> delivered;
    for (const QString& file : files) {
        ShippedLayout d{source.relativeFilePath(file), {}};
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << d.name.toStdString();
        try {
            d.layout = parseTemplate(in.readAll());
        } catch (const TemplateError& error) {
            ADD_FAILURE() << d.name.toStdString() << ": " << error.what();
            continue;
        }
        delivered.push_back(std::move(d));
    }
    return delivered;
}

const std::vector<ShippedLayout>& allShipped() {
    static const std::vector<ShippedLayout> all = shippedLayouts();
    return all;
}

// The page as the template's words mean it: landscape puts the long side across, whichever order the
// sizes come in; portrait keeps them as written.
QSizeF meantPaperMm(const PageSetup& page) {
    if (page.orientation == Orientation::Landscape)
        return {std::max(page.widthMm, page.heightMm), std::min(page.widthMm, page.heightMm)};
    return {page.widthMm, page.heightMm};
}

// Where a band's objects may lie, from the band's top left: the page within its margins (a label column
// for the data of a label sheet), the character grid in text mode.
QSizeF printableArea(const ReportTemplate& t, const Band& band) {
    if (t.mode == ReportMode::Text)
        return {double(t.text.columns), t.text.linesPerPage > 0 ? double(t.text.linesPerPage) : 1e9};
    const QSizeF paper = meantPaperMm(t.page);
    double width = paper.width() - t.page.leftMm - t.page.rightMm;
    if (band.type == BandType::MasterData && t.page.columns > 1)
        width = (width - t.page.columnGapMm * (t.page.columns - 1)) / t.page.columns;
    return {width, paper.height() - t.page.topMm - t.page.bottomMm};
}

QRectF placeOf(const ReportObject& object) {
    return QRectF(object.x, object.y, object.width, object.height).normalized();
}

QString describe(const ReportObject& object) {
    const QRectF r = placeOf(object);
    return QStringLiteral("%1 \"%2\" at x %3..%4, y %5..%6")
        .arg(objectKindName(object.kind), object.content.left(40))
        .arg(r.left())
        .arg(r.right())
        .arg(r.top())
        .arg(r.bottom());
}

TEST(TemplatePages, everyTemplateIsReadAndLandscapeOnesAreAmongThem) {
    int landscape = 0;
    for (const ShippedLayout& d : allShipped())
        landscape += d.layout.page.orientation == Orientation::Landscape;
    EXPECT_GT(allShipped().size(), 200u);
    EXPECT_GT(landscape, 50);
}

// Prepared over empty datasets and written to PDF, each graphic template's page reads back as it means:
// its size, and landscape where it says so. (A text template's page is a character grid sent raw.)
TEST(TemplatePages, aPdfOfEachHasThePageItsTemplateMeans) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("sayfa.pdf");
    for (const ShippedLayout& d : allShipped()) {
        if (d.layout.mode == ReportMode::Text)
            continue;
        SCOPED_TRACE(d.name.toStdString());
        DataSources empty;
        for (const Band& band : d.layout.bands)
            if (!band.dataset.isEmpty() && !empty.find(band.dataset))
                empty.add(band.dataset, std::make_shared<MemoryDataset>(QStringList{}));
        const PreparedReport prepared = prepareReport(d.layout, empty);
        ASSERT_TRUE(writePdf(prepared, pdf));
        const auto read = zitra::report_form::testing::pdfPages(pdf);
        ASSERT_TRUE(read) << "pdfinfo (poppler-utils) could not read the PDF";
        const QSizeF meant = meantPaperMm(d.layout.page);
        // Within a millimetre: a paper written to the millimetre prints on the standard size it names.
        const double mm = zitra::report_form::testing::pointsOf(1);
        EXPECT_NEAR(read->sizePt.width(), zitra::report_form::testing::pointsOf(meant.width()), mm);
        EXPECT_NEAR(read->sizePt.height(), zitra::report_form::testing::pointsOf(meant.height()), mm);
        EXPECT_EQ(read->sizePt.width() > read->sizePt.height(), meant.width() > meant.height());
    }
}

TEST(TemplatePages, noObjectLiesOutsideThePrintableArea) {
    for (const ShippedLayout& d : allShipped()) {
        for (const Band& band : d.layout.bands) {
            const QSizeF area = printableArea(d.layout, band);
            for (const ReportObject& object : band.objects) {
                const QRectF r = placeOf(object);
                EXPECT_TRUE(r.left() >= -kEdgeSlack && r.top() >= -kEdgeSlack &&
                            r.right() <= area.width() + kEdgeSlack &&
                            r.bottom() <= area.height() + kEdgeSlack)
                    << d.name.toStdString() << ", band " << band.name.toStdString() << ": "
                    << describe(object).toStdString() << " beyond " << area.width() << " x " << area.height();
            }
        }
    }
}

TEST(TemplatePages, noTwoTextsOfABandLieOverEachOther) {
    for (const ShippedLayout& d : allShipped()) {
        for (const Band& band : d.layout.bands) {
            for (std::size_t i = 0; i < band.objects.size(); ++i) {
                for (std::size_t j = i + 1; j < band.objects.size(); ++j) {
                    const ReportObject& a = band.objects[i];
                    const ReportObject& b = band.objects[j];
                    if (a.kind != ObjectKind::Text || b.kind != ObjectKind::Text)
                        continue;
                    const QRectF common = placeOf(a).intersected(placeOf(b));
                    EXPECT_FALSE(common.width() > kEdgeSlack && common.height() > kEdgeSlack)
                        << d.name.toStdString() << ", band " << band.name.toStdString() << ": "
                        << describe(a).toStdString() << " and " << describe(b).toStdString();
                }
            }
        }
    }
}

}  // namespace

namespace {

const ReportTemplate& shipped(const QString& name) {
    for (const ShippedLayout& d : allShipped())
        if (d.name == name)
            return d.layout;
    ADD_FAILURE() << name.toStdString() << " is not delivered";
    static const ReportTemplate none;
    return none;
}

// A right-aligned figure that ends where a left-aligned text begins prints as one number with it ("723"
// and "2" read "7232"): the loading plan's two pallet slots keep 2 mm apart, whatever the font.
TEST(TemplatePages, theLoadingPlansPalletSlotsDoNotRunTogether) {
    constexpr double kGap = 2.0;
    for (const char* name : {"share/WRAPOR/yukleme.prt", "share/WRAPOR/yukleme2.prt"}) {
        SCOPED_TRACE(name);
        for (const Band& band : shipped(name).bands)
            for (const ReportObject& a : band.objects)
                for (const ReportObject& b : band.objects) {
                    if (&a == &b || a.kind != ObjectKind::Text || b.kind != ObjectKind::Text ||
                        a.hAlign != HAlign::Right || b.hAlign != HAlign::Left)
                        continue;
                    const QRectF left = placeOf(a), right = placeOf(b);
                    const bool oneLine = left.top() < right.bottom() && right.top() < left.bottom();
                    if (oneLine && left.right() <= right.left() + kEdgeSlack) {
                        EXPECT_GE(right.left() - left.right(), kGap - kEdgeSlack)
                            << band.name.toStdString() << ": " << describe(a).toStdString() << " / "
                            << describe(b).toStdString();
                    }
                }
    }
}

// Stock names hold up to 40 characters: the pallet label's product box wraps them onto two lines it has room
// for (judged at the font's size, not its letters, so no font matters).
TEST(TemplatePages, thePalletLabelTakesAWholeStockName) {
    const QString name = "MANDALİNA KOLİ 10 KG SATSUMA ERKENCİ AAA";
    ASSERT_EQ(name.size(), 40);
    const ReportTemplate& label = shipped("share/WRAPOR/hazirmal.fr3");
    auto rows = std::make_shared<MemoryDataset>(QStringList{"MALADI"});
    rows->addRow({name});
    DataSources data;
    data.add("hazirmal2", rows);
    const PreparedReport prepared = prepareReport(label, data);
    ASSERT_FALSE(prepared.pages.empty());
    const PlacedObject* placed = nullptr;
    for (const PlacedObject& object : prepared.pages.front().objects)
        if (object.text == name)
            placed = &object;
    ASSERT_TRUE(placed) << prepared.texts(0).join('|').toStdString();
    const ReportObject& box = prepared.source(*placed);
    EXPECT_TRUE(box.wordWrap);
    const double emMm = box.font.sizePt * 25.4 / 72;
    EXPECT_GE(box.height, 2 * 1.2 * emMm) << "two lines";
    EXPECT_GE(box.width, 20 * 0.7 * emMm) << "half the name on a line";
}

}  // namespace
