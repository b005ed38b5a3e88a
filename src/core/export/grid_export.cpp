#include "export/grid_export.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QTableView>
#include <QUrl>

#include <stdexcept>
#include <vector>

#include "export/xlsx_writer.h"
#include "format/display_mask.h"

namespace zitra::exporting {

namespace {

const double kSheetUnitsPerPixel = 0.139;

// Whatever happens while exporting, the grid is left showing the row it showed, and repainting again.
class GridStateGuard {
  public:
    explicit GridStateGuard(QTableView& grid)
        : grid_(grid), current_(grid.currentIndex()), updatesWereEnabled_(grid.updatesEnabled()) {
        grid_.setUpdatesEnabled(false);
    }
    ~GridStateGuard() {
        if (current_.isValid() && grid_.currentIndex() != QModelIndex(current_) && grid_.selectionModel()) {
            grid_.selectionModel()->setCurrentIndex(current_, QItemSelectionModel::NoUpdate);
        }
        grid_.setUpdatesEnabled(updatesWereEnabled_);
    }
    GridStateGuard(const GridStateGuard&) = delete;
    GridStateGuard& operator=(const GridStateGuard&) = delete;

  private:
    QTableView& grid_;
    QPersistentModelIndex current_;
    bool updatesWereEnabled_;
};

std::vector<int> shownColumnsInOrder(const QTableView& grid) {
    const QHeaderView* header = grid.horizontalHeader();
    std::vector<int> columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical >= 0 && !grid.isColumnHidden(logical)) {
            columns.push_back(logical);
        }
    }
    return columns;
}

void writeGrid(QTableView& grid, const QString& fileName) {
    QAbstractItemModel* model = grid.model();
    if (model == nullptr) {
        throw std::runtime_error("Excel dosyası yazılamadı: tabloda veri yok.");
    }
    GridStateGuard guard(grid);
    const QModelIndex root = grid.rootIndex();
    while (model->canFetchMore(root)) {
        model->fetchMore(root);
    }

    XlsxWriter sheet(fileName);
    const std::vector<int> columns = shownColumnsInOrder(grid);
    for (int c = 0; c < int(columns.size()); ++c) {
        sheet.write(0, c, model->headerData(columns[c], Qt::Horizontal, Qt::DisplayRole));
        sheet.setColumnWidth(c, grid.columnWidth(columns[c]) * kSheetUnitsPerPixel);
    }
    QStringList masks;
    for (const int column : columns) {
        masks << model->headerData(column, Qt::Horizontal, kDisplayMaskRole).toString();
    }
    const int rows = model->rowCount(root);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < int(columns.size()); ++c) {
            const QModelIndex cell = model->index(r, columns[c], root);
            const QVariant value = cell.data(Qt::EditRole);
            if (XlsxWriter::writesAsNumber(value)) {
                sheet.write(r + 1, c, value, format::spreadsheetNumberFormat(value.toDouble(), masks[c]));
            } else {
                sheet.write(r + 1, c, cell.data(Qt::DisplayRole));
            }
        }
    }
    sheet.close();
}

}  // namespace

void openWithDesktop(const QString& fileName) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(fileName))) {
        throw std::runtime_error(QStringLiteral("%1 açılamadı: bu dosya türü için bir program bulunamadı.")
                                     .arg(fileName)
                                     .toStdString());
    }
}

void ExportDBGridToExcel(QTableView& grid, const QString& fileName) {
    writeGrid(grid, fileName);
}

void ExportGridViewToExcel(QTableView& grid, const QString& fileName, const FileOpener& open) {
    writeGrid(grid, fileName);
    if (open) {
        open(fileName);
    }
}

}  // namespace zitra::exporting
