/*
 * Turns the description of a printed book into a report template: a page header, one header band
 * per group, the band of lines, the group footers and a closing band. bookTemplate drives the work
 * and places everything at running x and y positions, while the small builders make single texts
 * and rules. Column widths set both the width of the page body and the place of each heading, line
 * and total, so these stay aligned only while all of them walk the columns in the same order. Sums
 * are collected as named values in the template and printed by reference to those names.
 */
#include "accounting/book_layout.h"

#include <algorithm>

#include "text/source_text.h"

namespace zitra::accounting {

namespace {

using text::s;

// The height of one text row and also the step from one heading line to the next; the two must
// stay equal or rows would overlap or drift apart.
constexpr double kLine = 5;

report::ReportObject bookText(double x, double y, double width, const QString& content, bool bold = false,
                              bool right = false, bool ruleAbove = false, double size = 8) {
    report::ReportObject o;
    o.kind = report::ObjectKind::Text;
    o.x = x;
    o.y = y;
    o.width = width;
    o.height = kLine;
    o.content = content;
    o.font.sizePt = size;
    o.font.bold = bold;
    o.hAlign = right ? report::HAlign::Right : report::HAlign::Left;
    o.vAlign = report::VAlign::Center;
    o.frame.top = ruleAbove;
    return o;
}

// A column's heading, line or total keeps clear of its neighbours' (an amount set to the right would
// otherwise run into the text set to the left after it).
constexpr double kCellGap = 1;

// Half the gap is taken from each side: a column at 20 with width 28 prints from 20.5 to 47.5.
report::ReportObject cellText(double x, double y, double width, const QString& content, bool bold, bool right,
                              bool ruleAbove = false) {
    return bookText(x + kCellGap / 2, y, width - kCellGap, content, bold, right, ruleAbove);
}

report::ReportObject bookRule(double y, double width) {
    report::ReportObject o;
    o.kind = report::ObjectKind::Line;
    o.y = y;
    o.width = width;
    o.lineWidthMm = 0.3;
    return o;
}

// For the cash book this is 30 + 18 + 64 + 28 + 28 + 28 = 196, the width that its rules and
// heading lines then span.
double bodyWidth(const BookLayout& book) {
    double width = 0;
    for (const BookColumn& c : book.columns) width += c.width;
    return width;
}

// Steps through x just as the line band does, so every caption stands over its own column and
// takes the same alignment.
void addColumnHeads(const BookLayout& book, report::Band& band, double y) {
    double x = 0;
    for (const BookColumn& c : book.columns) {
        report::ReportObject head = cellText(x, y, c.width, c.caption, true, c.amount);
        head.frame.bottom = true;
        band.objects.push_back(head);
        x += c.width;
    }
}

// The scope keeps the sums of one field apart: "G1_BORC" for the outermost group, "G2_BORC" for
// the next and "R_BORC" for the closing line.
QString valueName(const QString& scope, const QString& field) {
    return s("%1_%2").arg(scope, field);
}

// A total line: its caption over the columns that print no total, then each column's total.
report::Band totalsBand(const BookLayout& book, report::BandType type, const QString& name,
                        const BookTotals& totals, const QString& scope, const QString& group,
                        std::vector<report::ReportValue>& values) {
    report::Band band;
    band.type = type;
    band.name = name;
    band.group = group;
    band.height = kLine + 2;
    double x = 0;
    double captionWidth = 0;
    bool captionPlaced = false;
    for (const BookColumn& c : book.columns) {
        // A column that the totals do not list prints nothing in this band.
        BookTotal kind = BookTotal::None;
        for (const auto& [field, total] : totals.columns)
            if (field == c.field)
                kind = total;
        // Widths of columns without a total add up until the first total is met, and the caption
        // gets that space. In the cash book's day total these are 30 + 18 + 64 = 112, so the
        // caption runs from 0 to 112. Later columns without a total stay blank.
        if (kind == BookTotal::None) {
            captionWidth += c.width;
        } else {
            if (!captionPlaced && captionWidth > 0)
                band.objects.push_back(
                    bookText(x - captionWidth, 1, captionWidth, totals.caption, true, false, true));
            captionPlaced = true;
            captionWidth = 0;
            // The totals' own mask wins, then the column's mask, then the common amount mask.
            const QString mask = !c.totalMask.isEmpty() ? c.totalMask
                                 : c.mask.isEmpty()     ? s("###,##0.#0")
                                                        : c.mask;
            QString content;
            // A sum needs a named value that adds up the line band and starts again with its
            // group, or runs over the whole report when no group is given. The last value needs no
            // such entry, because its cell refers straight to the dataset field.
            if (kind == BookTotal::Sum) {
                report::ReportValue value;
                value.name = valueName(scope, c.field);
                value.aggregate = report::Aggregate::Sum;
                value.expression = s("[%1.%2]").arg(book.dataset, c.field);
                value.dataBand = s("Satirlar");
                value.reset = group.isEmpty() ? report::ResetScope::Report : report::ResetScope::Group;
                value.group = group;
                values.push_back(value);
                content = s("[:<%1>%2]").arg(mask, value.name);
            } else {
                content = s("[:<%1>%2.%3]").arg(mask, book.dataset, c.field);
            }
            band.objects.push_back(cellText(x, 1, c.width, content, true, true, true));
        }
        x += c.width;
    }
    // No column prints a total, so the caption may take the full width; x has reached the end of
    // the columns here.
    if (!captionPlaced)
        band.objects.push_back(bookText(0, 1, x, totals.caption, true, false, true));
    return band;
}

}  // namespace

report::ReportTemplate bookTemplate(const BookLayout& book) {
    report::ReportTemplate t;
    t.title = book.title;
    t.page.paper = book.paper;
    // Only these two papers get their size in millimetres here; any other name, "A4" included,
    // keeps the page's default measures.
    if (book.paper == QLatin1String("Legal")) {
        t.page.widthMm = 216;
        t.page.heightMm = 356;
    } else if (book.paper == QLatin1String("Letter")) {
        t.page.widthMm = 216;
        t.page.heightMm = 279;
    }
    t.page.orientation = book.landscape ? report::Orientation::Landscape : report::Orientation::Portrait;
    const double width = bodyWidth(book);

    report::Band header;
    header.type = report::BandType::PageHeader;
    header.name = s("SayfaBasi");
    header.objects.push_back(bookText(0, 0, width, book.title, true, false, false, 14));
    header.objects.push_back(bookText(width - 60, 8, 60, s("Tarih: [DATE]"), false, true));
    header.objects.push_back(bookText(width - 60, 13, 60, s("Sayfa [PAGE]"), false, true));
    double y = 8;
    for (const QString& line : book.heading) {
        header.objects.push_back(bookText(0, y, width - 60, line, false, false, false, 9));
        y += kLine;
    }
    // The date and page texts on the right end at 13 + 5 = 18, so the rule must lie below that
    // even when the heading is short. One heading line ends at 13 and the rule goes to 19; four
    // lines end at 28 and it goes to 29.
    y = std::max(y, 18.0) + 1;
    header.objects.push_back(bookRule(y, width));
    y += 1;
    if (book.columnHeadsOnEveryPage) {
        addColumnHeads(book, header, y);
        y += kLine + 1;
    }
    header.height = y;
    t.bands.push_back(header);

    // Footers are built together with their headers but held back, since they have to follow the
    // line band.
    std::vector<report::Band> footers;
    for (size_t level = 0; level < book.groups.size(); ++level) {
        const BookGroup& g = book.groups[level];
        report::Band band;
        band.type = report::BandType::GroupHeader;
        band.name = s("Grup%1").arg(level + 1);
        band.master = s("Satirlar");
        // Several break fields become one expression, so "A B" gives "[ds.A] [ds.B]" and a change
        // in either one starts a new group.
        QStringList breaks;
        for (const QString& field : g.breakField.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            breaks << s("[%1.%2]").arg(book.dataset, field);
        band.breakExpression = breaks.join(QLatin1Char(' '));
        double gy = 1;
        if (g.heading.isEmpty()) {
            band.objects.push_back(bookRule(1, width));
            gy = 2;
        }
        for (const QString& line : g.heading) {
            band.objects.push_back(bookText(0, gy, width, line, true));
            gy += kLine;
        }
        if (g.columnHeads) {
            addColumnHeads(book, band, gy);
            gy += kLine + 1;
        }
        band.height = gy;
        t.bands.push_back(band);
        // The footer is given the header's band name as its group, which ties its sums to that
        // group.
        if (!g.footer.caption.isEmpty())
            footers.push_back(totalsBand(book, report::BandType::GroupFooter, s("GrupSonu%1").arg(level + 1),
                                         g.footer, s("G%1").arg(level + 1), band.name, t.values));
    }

    report::Band lines;
    lines.type = report::BandType::MasterData;
    lines.name = s("Satirlar");
    lines.dataset = book.dataset;
    lines.height = kLine;
    double x = 0;
    for (const BookColumn& c : book.columns) {
        // `plainLines` lifts the mask from the lines only; the alignment and the masks of the
        // totals stay as they are.
        const QString content =
            c.amount && !c.plainLines
                ? s("[:<%1>%2.%3]").arg(c.mask.isEmpty() ? s("###,##0.#0") : c.mask, book.dataset, c.field)
                : s("[%1.%2]").arg(book.dataset, c.field);
        lines.objects.push_back(cellText(x, 0, c.width, content, false, c.amount));
        x += c.width;
    }
    t.bands.push_back(lines);
    // Inner footers close before outer ones; the engine finds each by its group.
    for (auto it = footers.rbegin(); it != footers.rend(); ++it) t.bands.push_back(*it);
    // With no group given, totalsBand lets its sums run over the whole report.
    if (!book.closing.caption.isEmpty())
        t.bands.push_back(
            totalsBand(book, report::BandType::Summary, s("Toplam"), book.closing, s("R"), {}, t.values));
    return t;
}

}  // namespace zitra::accounting
