/*
 * Builds the data and the two listings that the report tests share. Bands, datasets and values
 * refer to one another by name: "fis" and "det" tie the bands to their data, "Fis" and "Satir" tie
 * the lines to their documents and the sums to the lines. A name changed in one place has to be
 * changed in the others. Tests rely on the exact sizes, amounts and band order.
 */
#include "report_fixture.h"

using namespace zitra::report;

namespace reporttest {

// A new dataset for each call. The two Adana rows stand next to each other, because the region is
// grouped by a change of value from row to row.
std::shared_ptr<MemoryDataset> documents() {
    auto ds = std::make_shared<MemoryDataset>(QStringList{"FISNO", "FIRMAADI", "BOLGE"});
    ds->addRow({1, "ALFA GIDA", "Adana"});
    ds->addRow({2, QString::fromUtf8("BETA ŞEKER"), "Adana"});
    ds->addRow({3, QString::fromUtf8("GAMA ÇİFTLİK"), "Mersin"});
    return ds;
}

std::shared_ptr<MemoryDataset> lines() {
    auto ds = std::make_shared<MemoryDataset>(QStringList{"FISNO", "MALADI", "TUTAR"});
    ds->addRow({1, "Limon", 1250.5});
    ds->addRow({1, "Portakal", 100});
    ds->addRow({1, "Mandalina", 20.25});
    // Stands between the lines of documents 1 and 2, so a detail band that did not compare the
    // document number would print it.
    ds->addRow({9, "Yetim", 999});
    ds->addRow({2, "Greyfurt", "300.00"});  // as a statement hands decimals over
    ds->addRow({2, QString::fromUtf8("Çilek"), 45.5});
    ds->addRow({3, QString::fromUtf8("Şeftali"), 10});
    ds->addRow({3, "Ayva", 20});
    ds->addRow({3, QString::fromUtf8("Üzüm"), 30});
    ds->addRow({3, QString::fromUtf8("Ölçek"), 40.4});
    return ds;
}

DataSources sampleData() {
    DataSources data;
    data.add("fis", documents());
    data.add("det", lines());
    return data;
}

// Settings that are not parameters, such as wrapping, frame and colours, keep the defaults of
// ReportObject; a test changes them on the result.
ReportObject text(double x, double y, double width, double height, const QString& content, HAlign align,
                  bool bold) {
    ReportObject o;
    o.kind = ObjectKind::Text;
    o.x = x;
    o.y = y;
    o.width = width;
    o.height = height;
    o.content = content;
    o.hAlign = align;
    o.font.bold = bold;
    return o;
}

Band band(BandType type, const QString& name, double height) {
    Band b;
    b.type = type;
    b.name = name;
    b.height = height;
    return b;
}

namespace {

Band documentsBand(double height, double nameX, double nameWidth) {
    // The band's name "Fis" is what the lines and the region group give as their master.
    Band b = band(BandType::MasterData, "Fis", height);
    b.dataset = "fis";
    b.objects = {text(0, 0, 3, height, "[fis.FISNO]", HAlign::Right),
                 text(nameX, 0, nameWidth, height, "[fis.FIRMAADI]")};
    return b;
}

// Names from x = 2 in `nameWidth`, amounts right-aligned after them in `amountWidth`.
Band linesBand(double height, double nameWidth, double amountWidth) {
    Band b = band(BandType::DetailData, "Satir", height);
    // Lines print under the document with the same FISNO. With a name width of 30 and an amount
    // width of 25, names run from 2 to 32 and amounts end at 57.
    b.dataset = "det";
    b.master = "Fis";
    b.masterField = "FISNO";
    b.detailField = "FISNO";
    b.objects = {text(2, 0, nameWidth, height, "[det.MALADI]"),
                 text(2 + nameWidth, 0, amountWidth, height, "[:<###,##0.00>det.TUTAR]", HAlign::Right)};
    return b;
}

// `group` is given just for sums that reset at a group; the sums of a page and of the report leave
// it empty.
ReportValue sumOfLines(const QString& name, ResetScope reset, const QString& group = {}) {
    ReportValue v;
    v.name = name;
    v.aggregate = Aggregate::Sum;
    v.expression = "[det.TUTAR]";
    v.dataBand = "Satir";
    v.reset = reset;
    v.group = group;
    return v;
}

}  // namespace

ReportTemplate graphicListing() {
    ReportTemplate t;
    t.title = "ÖRNEK LİSTE";
    t.page.paper = "Custom";
    t.page.widthMm = 100;
    t.page.heightMm = 60;
    // Of the 60 mm, the margins leave 50 and the page header and footer take 10 and 8, so 32 mm
    // remain for the body. That is little enough to spread three documents over four pages.
    t.page.leftMm = t.page.topMm = t.page.rightMm = t.page.bottomMm = 5;
    t.values = {sumOfLines("SAYFATOPLAM", ResetScope::Page),
                sumOfLines("BOLGETOPLAM", ResetScope::Group, "Bolge"),
                sumOfLines("GENELTOPLAM", ResetScope::Report)};

    Band header = band(BandType::PageHeader, "SayfaBasi", 10);
    header.objects = {text(0, 0, 50, 5, QString::fromUtf8("ÖRNEK LİSTE"), HAlign::Left, true),
                      text(50, 0, 40, 5, "SAYFA: [PAGE] / [PAGES]", HAlign::Right)};
    Band group = band(BandType::GroupHeader, "Bolge", 6);
    // The group wraps the documents' band and starts anew when the region changes; its footer
    // finds it by the name "Bolge".
    group.master = "Fis";
    group.breakExpression = "[fis.BOLGE]";
    group.objects = {text(0, 0, 60, 6, QString::fromUtf8("Bölge: [fis.BOLGE]"))};
    Band groupFooter = band(BandType::GroupFooter, "BolgeSonu", 6);
    groupFooter.group = "Bolge";
    groupFooter.objects = {text(0, 0, 60, 6, QString::fromUtf8("Bölge toplamı: [:<###,##0.00>BOLGETOPLAM]"))};
    Band summary = band(BandType::Summary, "Ozet", 6);
    summary.objects = {text(0, 0, 60, 6, "TOPLAM  : [:<###,##0.00>GENELTOPLAM]")};
    Band footer = band(BandType::PageFooter, "SayfaSonu", 8);
    footer.objects = {text(0, 0, 60, 5, "Sayfa toplam: [:<###,##0.00>SAYFATOPLAM]")};

    // Tests reach bands by index in this order: 0 page header, 1 region header, 2 documents, 3
    // lines, 4 region footer, 5 summary, 6 page footer. Put a new band at the end, or adapt them.
    t.bands = {header, group, documentsBand(6, 10, 50), linesBand(5, 30, 25), groupFooter, summary, footer};
    return t;
}

ReportTemplate textListing(int linesPerPage) {
    ReportTemplate t;
    t.mode = ReportMode::Text;
    t.title = "FİŞ LİSTESİ";
    // In this mode sizes count in characters and lines. The amounts of the lines start at 2 + 14 =
    // 16 and are 12 wide, and the sums below use the same 16 and 12 to stand under them.
    t.text.columns = 32;
    t.text.linesPerPage = linesPerPage;
    t.values = {sumOfLines("SAYFA", ResetScope::Page), sumOfLines("GENEL", ResetScope::Report)};

    Band header = band(BandType::PageHeader, "SayfaBasi", 1);
    header.objects = {text(0, 0, 20, 1, QString::fromUtf8("FİŞ LİSTESİ"), HAlign::Left, true),
                      text(20, 0, 12, 1, "SAYFA:[PAGE]/[PAGES]", HAlign::Right)};
    Band summary = band(BandType::Summary, "Ozet", 1);
    summary.objects = {text(2, 0, 10, 1, "TOPLAM"),
                       text(16, 0, 12, 1, "[:<###,##0.00>GENEL]", HAlign::Right, true)};
    Band footer = band(BandType::PageFooter, "SayfaSonu", 1);
    footer.objects = {text(2, 0, 12, 1, "Ara toplam"),
                      text(16, 0, 12, 1, "[:<###,##0.00>SAYFA]", HAlign::Right)};

    // No region bands here, so the indexes differ from the graphic listing: the lines are at 2 and
    // the summary at 3.
    t.bands = {header, documentsBand(1, 4, 20), linesBand(1, 14, 12), summary, footer};
    return t;
}

}  // namespace reporttest
