/*
 * Lays a template's bands out over its data and records where each object lands on which page. The
 * paginator keeps a vertical position that moves down as bands are placed; data bands are walked
 * row by row, opening and closing groups and recursing into detail bands. Each band goes through
 * place, which checks its condition, breaks the page if needed and reads its texts. Texts are read
 * at the moment of placing, so the current row, page and line number must be set before that call.
 */
#include "report/paginator.h"

#include <functional>

#include "report/band_growth.h"
#include "report/binding.h"
#include "report/report_values.h"
#include "report/text_measure.h"
#include "report/value_text.h"

namespace zitra::report {

namespace {

class Paginator {
  public:
    // Lengths are in millimetres in graphic mode and in columns and lines in text mode, where the
    // margins stay 0. No lines per page means one continuous page that grows with its content.
    Paginator(PreparedReport& result, const DataSources& data, const PrepareOptions& options)
        : out_(result), t_(result.layout), binding_(data, options.printTime), values_(t_, binding_) {
        const bool text = t_.mode == ReportMode::Text;
        if (text) {
            pageSize_ = QSizeF(t_.text.columns, t_.text.linesPerPage);
            continuous_ = t_.text.linesPerPage <= 0;
        } else {
            pageSize_ = t_.page.sizeMm();
            left_ = t_.page.leftMm;
            top_ = t_.page.topMm;
            right_ = t_.page.rightMm;
            bottomMargin_ = t_.page.bottomMm;
        }
        // Space is kept for every page footer at its design height, even one whose condition turns
        // out false, so the body ends at the same place on each page.
        for (const Band& band : t_.bands)
            if (band.type == BandType::PageFooter)
                footerHeight_ += band.height;
    }

    void run() {
        startPage();
        if (t_.page.titleBelowPageHeader)
            printAll(BandType::Title);
        for (std::size_t i = 0; i < t_.bands.size(); ++i)
            if (t_.bands[i].type == BandType::MasterData)
                printDataBand(int(i), -1);
        printAll(BandType::Summary);
        finishPage();
        // The number of pages is known only now, so the texts carry a mark until this point and it
        // is replaced in every object.
        const QString count = QString::number(out_.pages.size());
        for (PreparedPage& page : out_.pages)
            for (PlacedObject& object : page.objects) object.text.replace(kPageCountMark, count);
        out_.missingNames = binding_.missingNames();
    }

  private:
    // ---- pages ----

    double bodyBottom() const {
        if (t_.mode == ReportMode::Text)
            return pageSize_.height() - footerHeight_;
        return pageSize_.height() - bottomMargin_ - footerHeight_;
    }

    // The small tolerance absorbs rounding: three bands of 0.1 add up to slightly more than 0.3
    // and would otherwise miss a body of exactly that height.
    bool fits(double height) const { return continuous_ || y_ + height <= bodyBottom() + 1e-9; }

    // The page is added first, because its number is the list's new size and placing writes to the
    // last page. The bands here are placed as unbreakable; a breakable one could start another
    // page from within this call.
    void startPage() {
        out_.pages.push_back(PreparedPage{pageSize_, {}});
        binding_.setPage(int(out_.pages.size()));
        values_.resetPage();
        y_ = top_;
        // The title opens the report: on the first page it comes before the page header, as report
        // designers expect, unless the template asks for it below.
        if (out_.pages.size() == 1 && !t_.page.titleBelowPageHeader)
            placeAll(BandType::Title);
        placeAll(BandType::PageHeader);
        // Data bands still being printed get their column headers again, the outer band's before
        // the inner one's.
        for (int dataBand : openDataBands_)
            for (std::size_t i = 0; i < t_.bands.size(); ++i)
                if (t_.bands[i].type == BandType::ColumnHeader && belongsTo(t_, t_.bands[i], dataBand))
                    place(int(i), false);
        // Marks where the body starts. A band that finds the position still here is not moved on,
        // so one taller than a page prints anyway instead of causing endless page breaks.
        bodyTop_ = y_;
    }

    // A half-filled row of columns is closed first, so that its height counts. Footers then go to
    // the bottom of the body, or on a continuous page right below the content, whose end becomes
    // the page height.
    void finishPage() {
        endColumnRow();
        if (!continuous_)
            y_ = bodyBottom();
        for (std::size_t i = 0; i < t_.bands.size(); ++i)
            if (t_.bands[i].type == BandType::PageFooter)
                place(int(i), false);
        if (continuous_)
            out_.pages.back().size.setHeight(y_);
    }

    void newPage() {
        finishPage();
        startPage();
    }

    // ---- bands ----

    // Bands that never move to another page.
    void placeAll(BandType type) {
        for (std::size_t i = 0; i < t_.bands.size(); ++i)
            if (t_.bands[i].type == type)
                place(int(i), false);
    }

    void printAll(BandType type) {
        for (std::size_t i = 0; i < t_.bands.size(); ++i)
            if (t_.bands[i].type == type)
                place(int(i), true);
    }

    // The height the band takes with its texts as they read now.
    double measure(const Band& band) {
        if (!band.canGrow)
            return band.height;
        return grownBand(band, wrappedTexts(band), t_.mode).height;
    }

    // The texts of the band's wrapping objects as they read now (the others are not needed to grow it).
    std::vector<QString> wrappedTexts(const Band& band) {
        std::vector<QString> texts(band.objects.size());
        for (std::size_t i = 0; i < band.objects.size(); ++i)
            if (band.objects[i].kind == ObjectKind::Text && band.objects[i].wordWrap)
                texts[i] = binding_.text(band.objects[i].content);
        return texts;
    }

    // Places a band at the current position; `breakable` bands move to a new page when they do not fit.
    // `takeRow` runs once the page is settled and before the texts are read, so a row counts on the
    // page it prints on and a running total includes it.
    void place(int index, bool breakable, const std::function<void()>& takeRow = {}) {
        const Band& band = t_.bands[index];
        // A band whose condition fails takes no space and does not run takeRow, so its row is left
        // out of the totals.
        if (!binding_.holds(band.printCondition))
            return;
        const bool columned =
            band.type == BandType::MasterData && t_.page.columns > 1 && t_.mode == ReportMode::Graphic;
        // A band of full width must start below the columns already filled, not beside them.
        if (!columned)
            endColumnRow();
        double height = measure(band);
        // The page breaks only before the first column, so a row of columns stays together.
        if (breakable && column_ == 0 && !fits(height) && y_ > bodyTop_ + 1e-9) {
            newPage();
            // Measured again, since a text may read differently on the new page, such as one
            // showing the page number.
            height = measure(band);
        }
        // Totals now include the row and may wrap onto more lines. The larger height is kept, so
        // the next band does not overlap this one.
        if (takeRow) {
            takeRow();
            height = std::max(height, measure(band));
        }
        // On a page 210 wide with margins of 10, three columns and a gap of 5, a column is (190 -
        // 10) / 3 = 60 wide and the third starts at 10 + 2 * 65 = 140.
        const double x = left_ + (columned ? column_ * (columnWidth() + t_.page.columnGapMm) : 0);
        emitObjects(index, x, y_);
        if (columned) {
            // The tallest cell sets the height of the row; the position moves down only once the
            // row is closed.
            rowHeight_ = std::max(rowHeight_, height);
            if (++column_ >= t_.page.columns)
                endColumnRow();
        } else {
            y_ += height;
        }
    }

    // Texts are read again here because takeRow may have changed them since the first measure. The
    // band and object indexes are stored with each placed object so that its template object can
    // be found when painting.
    void emitObjects(int index, double x, double y) {
        const Band& band = t_.bands[index];
        PreparedPage& page = out_.pages.back();
        std::vector<QString> texts(band.objects.size());
        for (std::size_t i = 0; i < band.objects.size(); ++i)
            if (band.objects[i].kind == ObjectKind::Text || band.objects[i].kind == ObjectKind::Barcode)
                texts[i] = binding_.text(band.objects[i].content);
        const GrownBand grown = band.canGrow ? grownBand(band, texts, t_.mode) : GrownBand{};
        for (std::size_t i = 0; i < band.objects.size(); ++i) {
            const ReportObject& object = band.objects[i];
            PlacedObject placed{
                object.kind, object.name, QRectF(x + object.x, y + object.y, object.width, object.height),
                texts[i],    index,       int(i)};
            if (band.canGrow) {
                // Growing moves an object down by its shift and stretches it; the band's objects
                // and the grown ones share their indexes.
                placed.rect.translate(0, grown.objects[i].shift);
                placed.rect.setHeight(grown.objects[i].height);
            }
            page.objects.push_back(placed);
        }
    }

    double columnWidth() const {
        const double width = pageSize_.width() - left_ - right_;
        const int columns = std::max(1, t_.page.columns);
        return (width - t_.page.columnGapMm * (columns - 1)) / columns;
    }

    // Does nothing when no row is open, so it may be called before any full-width band.
    void endColumnRow() {
        if (column_ == 0)
            return;
        y_ += rowHeight_;
        column_ = 0;
        rowHeight_ = 0;
    }

    // ---- data ----

    // The rows a data band walks: every row of its dataset, for a detail band only those that match the
    // master's current row; one row without data when the band names no dataset.
    std::vector<int> rowsOf(const Band& band, int masterIndex) {
        // The -1 stands for no row, which lets a band without a dataset print once.
        if (band.dataset.isEmpty())
            return {-1};
        const ReportDataset* ds = binding_.dataset(band.dataset);
        if (!ds)
            return {};
        std::vector<int> rows;
        // Without both link fields, a detail band prints all its rows under each master row.
        const bool linked = masterIndex >= 0 && !band.masterField.isEmpty() && !band.detailField.isEmpty();
        QVariant key;
        int detailField = -1;
        if (linked) {
            const Band& master = t_.bands[masterIndex];
            // The key is read from the master's current row, so that row must be set before its
            // details are printed. With key 7 and detail values 5, 7, 7, rows 1 and 2 are
            // returned.
            key = binding_.value(QStringLiteral("[%1.%2]").arg(master.dataset, band.masterField));
            detailField = ds->fieldIndex(band.detailField);
            // Without the link field no row can be matched, so the detail prints nothing.
            if (detailField < 0) {
                binding_.text(QStringLiteral("[%1.%2]").arg(band.dataset, band.detailField));
                return {};
            }
        }
        for (int row = 0; row < ds->rowCount(); ++row)
            if (!linked || compareValues(ds->value(row, detailField), key) == 0)
                rows.push_back(row);
        return rows;
    }

    std::vector<int> bandsOf(BandType type, int dataBand) const {
        std::vector<int> found;
        for (std::size_t i = 0; i < t_.bands.size(); ++i)
            if (t_.bands[i].type == type && belongsTo(t_, t_.bands[i], dataBand))
                found.push_back(int(i));
        return found;
    }

    int footerOf(int groupHeader) const {
        for (std::size_t i = 0; i < t_.bands.size(); ++i)
            if (t_.bands[i].type == BandType::GroupFooter &&
                t_.bands[i].group.compare(t_.bands[groupHeader].name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }

    // Inner groups close before outer ones: with three groups and from = 1, the footers of 2 and
    // then 1 are placed. When from equals the group count, none is.
    void printFooters(const std::vector<int>& groups, std::size_t from) {
        for (std::size_t g = groups.size(); g-- > from;)
            if (const int footer = footerOf(groups[g]); footer >= 0)
                place(footer, true);
    }

    void setRow(const Band& band, int row) {
        if (!band.dataset.isEmpty())
            binding_.setCurrentRow(band.dataset, row);
    }

    void printDataBand(int index, int masterIndex) {
        const Band& band = t_.bands[index];
        const std::vector<int> rows = rowsOf(band, masterIndex);
        // Without rows the band prints nothing at all, not even its column headers.
        if (rows.empty())
            return;
        const std::vector<int> groups = bandsOf(BandType::GroupHeader, index);
        const std::vector<int> details = bandsOf(BandType::DetailData, index);
        // Headers are placed before the band counts as open. Otherwise a page break at a header
        // would print it twice, once by startPage and once here.
        for (int header : bandsOf(BandType::ColumnHeader, index)) place(header, true);
        openDataBands_.push_back(index);
        std::vector<QString> keys(groups.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            setRow(band, rows[k]);
            std::vector<QString> next(groups.size());
            for (std::size_t g = 0; g < groups.size(); ++g)
                next[g] = binding_.text(t_.bands[groups[g]].breakExpression);
            // Finds the outermost group whose break value changed; that group and all inside it
            // restart. From (A, 1) to (B, 1) both do, although the inner value is equal, while (A,
            // 1) to (A, 2) restarts just the inner one. The first row opens every group.
            std::size_t from = 0;
            if (k > 0) {
                while (from < groups.size() && next[from] == keys[from]) ++from;
                // Footers belong to the group that just ended, so they must read its last row; the
                // new row is put back before the headers.
                setRow(band, rows[k - 1]);
                printFooters(groups, from);
                setRow(band, rows[k]);
            }
            keys = next;
            for (std::size_t g = from; g < groups.size(); ++g) {
                // Reset before the header is placed, so that its texts do not show totals of the
                // group before.
                values_.resetGroup(groups[g]);
                place(groups[g], true);
            }
            // The line number is the row's position in the walk, so rows skipped by the condition
            // still use up a number. They also take part in the group breaks above, but skip their
            // details.
            binding_.setLine(int(k) + 1);
            if (!binding_.holds(band.printCondition))
                continue;
            place(index, true, [&] { values_.addRow(index); });
            for (int detail : details) {
                printDataBand(detail, index);
                // The nested walk set line numbers of its own, so this row's number is restored.
                binding_.setLine(int(k) + 1);
            }
        }
        // The last row is still current here, as the closing footers need. The band stays open
        // until they are placed, so a page break among them repeats its column headers.
        printFooters(groups, 0);
        openDataBands_.pop_back();
    }

    PreparedReport& out_;
    const ReportTemplate& t_;
    // Members are initialised in declaration order, and values_ is built from t_ and binding_, so
    // it has to stay below both.
    Binding binding_;
    ReportValues values_;
    QSizeF pageSize_;
    bool continuous_ = false;
    double left_ = 0, top_ = 0, right_ = 0, bottomMargin_ = 0;
    double footerHeight_ = 0;
    double y_ = 0;
    double bodyTop_ = 0;
    // The next column to fill; 0 means that no row of columns is open.
    int column_ = 0;
    double rowHeight_ = 0;
    std::vector<int> openDataBands_;
};

}  // namespace

PreparedReport prepareReport(const ReportTemplate& report, const DataSources& data,
                             const PrepareOptions& options) {
    PreparedReport result;
    // The layout must be copied before the paginator is built, because the paginator reads the
    // template through a reference into the result.
    result.layout = report;
    Paginator(result, data, options).run();
    return result;
}

}  // namespace zitra::report
