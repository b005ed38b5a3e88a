/*
 * Turns a table view into an .xlsx, text or HTML file. An export first fetches the model's
 * remaining rows, then reads the cells column by column in on-screen order: displayedCells
 * collects the texts for text and HTML, while writeGrid chooses number, date or text for each
 * sheet cell. A GridStateGuard keeps the view still while its model is read. Failures travel as
 * std::runtime_error, and the opener runs after the file has been written.
 */
#include "export/grid_export.h"

#include <QDesktopServices>
#include <QFile>
#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QTableView>
#include <QUrl>

#include <stdexcept>
#include <vector>

#include "export/cell_value.h"
#include "export/xlsx_writer.h"
#include "files/whole_file.h"
#include "format/display_mask.h"

namespace zitra::exporting {

namespace {

// A grid column of 100 pixels becomes 13.9 units wide.
const double kSheetUnitsPerPixel = 0.139;

// Whatever happens while exporting, the grid is left showing the row it showed, and repainting again.
class GridStateGuard {
  public:
    explicit GridStateGuard(QTableView& grid)
        : grid_(grid), current_(grid.currentIndex()), updatesWereEnabled_(grid.updatesEnabled()) {
        grid_.setUpdatesEnabled(false);
    }
    ~GridStateGuard() {
        // If the current row was removed meanwhile, the persistent index is invalid and nothing is
        // moved. NoUpdate sets the current cell without touching the selection.
        if (current_.isValid() && grid_.currentIndex() != QModelIndex(current_) && grid_.selectionModel()) {
            grid_.selectionModel()->setCurrentIndex(current_, QItemSelectionModel::NoUpdate);
        }
        // The earlier state is put back, not simply true: a grid whose updates the caller had
        // switched off stays that way.
        grid_.setUpdatesEnabled(updatesWereEnabled_);
    }
    GridStateGuard(const GridStateGuard&) = delete;
    GridStateGuard& operator=(const GridStateGuard&) = delete;

  private:
    QTableView& grid_;
    // Persistent because fetching inserts rows, and a plain QModelIndex must not be kept across
    // changes of the model.
    QPersistentModelIndex current_;
    bool updatesWereEnabled_;
};

// Walks the header by visual position and maps each one to its model column. With columns 0, 1, 2
// and the last dragged to the front the result is 2, 0, 1; hiding column 1 leaves 2, 0 unless
// hiddenToo is set.
std::vector<int> shownColumnsInOrder(const QTableView& grid, bool hiddenToo = false) {
    const QHeaderView* header = grid.horizontalHeader();
    std::vector<int> columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical >= 0 && (hiddenToo || !grid.isColumnHidden(logical))) {
            columns.push_back(logical);
        }
    }
    return columns;
}

// The shown cells of every row as the grid displays them, after the captions row; every row is fetched.
std::vector<QStringList> displayedCells(QTableView& grid) {
    QAbstractItemModel* model = grid.model();
    if (model == nullptr) {
        throw std::runtime_error("Dosya yazılamadı: tabloda veri yok.");
    }
    GridStateGuard guard(grid);
    const QModelIndex root = grid.rootIndex();
    // A model may load in batches, so it is asked again after each fetch; the row count is read
    // only after this loop.
    while (model->canFetchMore(root)) {
        model->fetchMore(root);
    }
    const std::vector<int> columns = shownColumnsInOrder(grid);
    std::vector<QStringList> cells;
    QStringList captions;
    for (const int column : columns) {
        captions << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    // Pushed even when there are no rows, so index 0 is the captions line; ExportGridToHtml relies
    // on that for its header cells.
    cells.push_back(captions);
    const int rows = model->rowCount(root);
    for (int r = 0; r < rows; ++r) {
        QStringList line;
        for (const int column : columns) {
            line << model->index(r, column, root).data(Qt::DisplayRole).toString();
        }
        cells.push_back(line);
    }
    return cells;
}

void writeFile(const QString& fileName, const QString& text) {
    // The error comes back as a value and is turned here into the exception the callers expect.
    if (const auto error = files::replaceFileWhole(fileName, text.toUtf8())) {
        throw std::runtime_error(error->toStdString());
    }
}

void writeGrid(QTableView& grid, const QString& fileName, bool hiddenToo = false) {
    QAbstractItemModel* model = grid.model();
    if (model == nullptr) {
        throw std::runtime_error("Excel dosyası yazılamadı: tabloda veri yok.");
    }
    // Stands before the fetching and the writing, so its destructor restores the grid also when a
    // later step throws.
    GridStateGuard guard(grid);
    const QModelIndex root = grid.rootIndex();
    while (model->canFetchMore(root)) {
        model->fetchMore(root);
    }

    XlsxWriter sheet(fileName);
    const std::vector<int> columns = shownColumnsInOrder(grid, hiddenToo);
    for (int c = 0; c < int(columns.size()); ++c) {
        sheet.write(0, c, model->headerData(columns[c], Qt::Horizontal, Qt::DisplayRole));
        // A hidden column has no width of its own on screen: it takes the grid's usual one.
        const int width = grid.isColumnHidden(columns[c]) ? grid.horizontalHeader()->defaultSectionSize()
                                                          : grid.columnWidth(columns[c]);
        sheet.setColumnWidth(c, width * kSheetUnitsPerPixel);
    }
    QStringList masks;
    // Kept by sheet position, so masks[c] belongs to columns[c]; a column without a mask adds an
    // empty string to keep the two aligned.
    for (const int column : columns) {
        masks << model->headerData(column, Qt::Horizontal, kDisplayMaskRole).toString();
    }
    const int rows = model->rowCount(root);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < int(columns.size()); ++c) {
            const QModelIndex cell = model->index(r, columns[c], root);
            // An editing grid's cell holds the typed text; the value behind it is what the sheet takes.
            const QVariant behind = cell.data(kCellValueRole);
            const QVariant value = behind.isValid() ? behind : cell.data(Qt::EditRole);
            if (XlsxWriter::writesAsNumber(value)) {
                // Sheet row 0 holds the captions, hence r + 1. The format is worked out for each
                // value, not once per column: under the mask "###,##0.##" 1000 gets "#,##0" and
                // 12.5 gets "#,##0.0".
                sheet.write(r + 1, c, value, format::spreadsheetNumberFormat(value.toDouble(), masks[c]));
            } else if (XlsxWriter::writesAsDate(value)) {
                sheet.write(r + 1, c, value);
            } else {
                // The displayed text is written, not the value tested above, so a number the
                // writer declines, such as a 16-digit barcode, keeps its digits.
                sheet.write(r + 1, c, cell.data(Qt::DisplayRole));
            }
        }
    }
    sheet.close();
}

}  // namespace

void openWithDesktop(const QString& fileName) {
    // fromLocalFile treats the name as a path, so a "#" or "%" in it is not read as part of a URL.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(fileName))) {
        throw std::runtime_error(QStringLiteral("%1 açılamadı: bu dosya türü için bir program bulunamadı.")
                                     .arg(fileName)
                                     .toStdString());
    }
}

void ExportGridToText(QTableView& grid, const QString& fileName) {
    QString text;
    for (QStringList line : displayedCells(grid)) {
        // A tab or line break inside a cell would move the cells after it.
        for (QString& cell : line) {
            cell.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            // Dropping the carriage return after the line feed became a blank turns "a\r\nb" into
            // "a b" with a single blank.
            cell.remove(QLatin1Char('\r'));
        }
        text += line.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    writeFile(fileName, text);
}

void ExportGridToHtml(QTableView& grid, const QString& fileName) {
    const std::vector<QStringList> cells = displayedCells(grid);
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>\n<table>\n");
    for (std::size_t r = 0; r < cells.size(); ++r) {
        const QString tag = r == 0 ? QStringLiteral("th") : QStringLiteral("td");
        html += QStringLiteral("<tr>");
        for (const QString& cell : cells[r]) {
            // The two-argument arg() fills both places in one pass, so a cell text that itself
            // holds "%1" is left as it is.
            html += QStringLiteral("<%1>%2</%1>").arg(tag, cell.toHtmlEscaped());
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n</body></html>\n");
    writeFile(fileName, html);
}

void ExportDBGridToExcel(QTableView& grid, const QString& fileName) {
    writeGrid(grid, fileName);
}

void ExportGridViewToExcel(QTableView& grid, const QString& fileName, const FileOpener& open,
                           ExportedColumns columns) {
    writeGrid(grid, fileName, columns == ExportedColumns::All);
    // By now the file is complete; if the opener throws, the exception reaches the caller and the
    // file stays on disk.
    if (open) {
        open(fileName);
    }
}

}  // namespace zitra::exporting
