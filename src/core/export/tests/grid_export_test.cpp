/*
 * Exports small grids to .xlsx, text and HTML and reads the files back to check cells, types,
 * number formats and column widths. The fixture's grid covers plain lists, column order, widths
 * and failures; the small models add rows loaded in pieces, masked numbers and dates behind text.
 * Other checks cover what must survive an export: the current cell, the grid's repainting and,
 * when a write fails, the old file.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "export/cell_value.h"
#include "export/grid_export.h"
#include "files/whole_file.h"
#include "format/display_mask.h"
#include "xlsx_reader.h"

using zitra::exporting::ExportDBGridToExcel;
using zitra::exporting::ExportGridViewToExcel;
using zitra::exporting::testing::readFirstSheet;
using zitra::exporting::testing::readZipEntry;
using zitra::exporting::testing::Sheet;

namespace {

QVariant v(double d) {
    // Spells out that the value is a double, beside the whole number stored as an int in the rows
    // below.
    return QVariant(d);
}

class GridExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        model.setHorizontalHeaderLabels(
            {QStringLiteral("Kodu"), QStringLiteral("Şube Adı"), QStringLiteral("Miktarı (kğ)")});
        // The rows mix codes with leading zeros, an empty text, a fraction, an int, a negative
        // number and Turkish letters, so one export meets the main kinds of cell.
        const QList<QList<QVariant>> rows = {
            {QStringLiteral("001"), QStringLiteral("Çağlayan Işık"), v(12.5)},
            {QStringLiteral("002"), QString(), QVariant(3)},
            {QStringLiteral("0034"), QStringLiteral("İğdır ğüşiöç ÇĞİÖŞÜ"), v(-0.75)},
        };
        for (const auto& row : rows) {
            QList<QStandardItem*> items;
            for (const QVariant& value : row) {
                auto* item = new QStandardItem;
                // QStandardItem keeps one value for the display and edit roles, so the number set
                // here is also what the export reads under Qt::EditRole.
                item->setData(value, Qt::DisplayRole);
                items.append(item);
            }
            model.appendRow(items);
        }
        // The model comes first: the widths and the current cell below need its columns and rows.
        grid.setModel(&model);
        grid.setColumnWidth(0, 100);
        grid.setColumnWidth(1, 57);
        grid.setColumnWidth(2, 200);
        // A cell away from the top left corner, so a grid that lost its current cell or jumped to
        // the start would be noticed.
        grid.setCurrentIndex(model.index(1, 2));
    }

    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    QStandardItemModel model;
    QTableView grid;
};

// The width the user would see in the spreadsheet for a stored width: the stored one carries 5 pixels of
// padding at 7 pixels a character.
double shownWidth(double stored) {
    // For a grid column of 100 pixels 13.9 is wanted: a stored width of about 14.614 gives (14.614
    // * 7 - 5) / 7 = 13.9.
    return (stored * 7 - 5) / 7;
}

TEST_F(GridExportTest, writesCaptionsThenTheDisplayedValues) {
    // The blank and the Turkish letter also try the path of the file itself.
    const QString file = path("şube listesi.xlsx");
    ExportDBGridToExcel(grid, file);

    const Sheet sheet = readFirstSheet(file);
    const struct {
        const char* ref;
        bool isText;
        const char* value;
    } expected[] = {
        {"A1", true, "Kodu"},          {"B1", true, "Şube Adı"},
        {"C1", true, "Miktarı (kğ)"},  {"A2", true, "001"},  // a code keeps its leading zeros
        {"B2", true, "Çağlayan Işık"}, {"C2", false, "12.5"},
        {"A3", true, "002"},           {"C3", false, "3"},
        {"A4", true, "0034"},          {"B4", true, "İğdır ğüşiöç ÇĞİÖŞÜ"},
        {"C4", false, "-0.75"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.ref);
        // value() would return a default cell for a missing key, so the presence is asserted
        // first.
        ASSERT_TRUE(sheet.cells.contains(QString::fromLatin1(e.ref)));
        const auto& cell = sheet.cells.value(QString::fromLatin1(e.ref));
        EXPECT_EQ(cell.isText, e.isText);
        EXPECT_EQ(cell.value, QString::fromUtf8(e.value));
    }
    EXPECT_FALSE(sheet.cells.contains(QStringLiteral("B3")));  // the empty cell stays blank
    // Three captions and nine cells less the empty one make 11, so a cell beyond the listed ones
    // would show up here.
    EXPECT_EQ(sheet.cells.size(), int(std::size(expected)));
    EXPECT_TRUE(sheet.sharedStrings.contains(QStringLiteral("Çağlayan Işık")));
}

TEST_F(GridExportTest, sheetColumnsAreTheGridWidthsTimes0139) {
    const QString file = path("genislik.xlsx");
    ExportDBGridToExcel(grid, file);

    const Sheet sheet = readFirstSheet(file);
    // 57 pixels give 7.923 characters, or 55.46 sheet pixels, so rounding does happen; the
    // tolerance of 0.08 is just above 1/14 = 0.071.
    const struct {
        int column;
        double expected;
    } widths[] = {{0, 100 * 0.139}, {1, 57 * 0.139}, {2, 200 * 0.139}};
    ASSERT_EQ(sheet.columnWidths.size(), 3);
    for (const auto& w : widths) {
        SCOPED_TRACE(w.column);
        // The spreadsheet keeps whole pixels: within half a pixel (1/14 character).
        EXPECT_NEAR(shownWidth(sheet.columnWidths.value(w.column)), w.expected, 0.08);
    }
}

TEST_F(GridExportTest, followsTheColumnsAsTheUserSeesThem) {
    // moveSection takes visual positions. The order becomes 2, 0, 1, and hiding column 1 leaves
    // the quantity in A and the code in B.
    grid.horizontalHeader()->moveSection(2, 0);  // quantity first
    grid.setColumnHidden(1, true);
    const QString file = path("sirali.xlsx");
    ExportDBGridToExcel(grid, file);

    const Sheet sheet = readFirstSheet(file);
    EXPECT_EQ(sheet.cells.value(QStringLiteral("A1")).value, QStringLiteral("Miktarı (kğ)"));
    EXPECT_EQ(sheet.cells.value(QStringLiteral("B1")).value, QStringLiteral("Kodu"));
    EXPECT_EQ(sheet.cells.value(QStringLiteral("A2")).value, QStringLiteral("12.5"));
    EXPECT_EQ(sheet.cells.value(QStringLiteral("B4")).value, QStringLiteral("0034"));
    // A hidden column leaves no gap and no caption after the shown ones.
    EXPECT_FALSE(sheet.cells.contains(QStringLiteral("C1")));
    EXPECT_NEAR(shownWidth(sheet.columnWidths.value(0)), 200 * 0.139, 0.08);
    EXPECT_NEAR(shownWidth(sheet.columnWidths.value(1)), 100 * 0.139, 0.08);
}

TEST_F(GridExportTest, datesAndLongNumbersKeepTheirMeaning) {
    model.setItem(0, 1, new QStandardItem);
    model.item(0, 1)->setData(QDate(2024, 3, 1), Qt::DisplayRole);
    // Sixteen digits are one more than a spreadsheet keeps in a number, so this value must go out
    // as text to stay whole.
    model.item(1, 1)->setData(QVariant(qlonglong(8690000000012345)), Qt::DisplayRole);
    const QString file = path("tarih.xlsx");
    ExportDBGridToExcel(grid, file);

    const Sheet sheet = readFirstSheet(file);
    const auto date = sheet.cells.value(QStringLiteral("B2"));
    EXPECT_FALSE(date.isText);
    EXPECT_EQ(date.value.toDouble(), 45352.0);  // the spreadsheet's serial day of 01.03.2024
    // Without a style the sheet would show the bare number 45352 instead of a date.
    EXPECT_TRUE(date.hasStyle);
    const auto barcode = sheet.cells.value(QStringLiteral("B3"));
    EXPECT_TRUE(barcode.isText);  // a number the spreadsheet would round
    EXPECT_EQ(barcode.value, QStringLiteral("8690000000012345"));
}

TEST_F(GridExportTest, keepsTheCurrentRowAndTheDisplay) {
    ExportDBGridToExcel(grid, path("a.xlsx"));
    // The same cell the setup made current, so both its row and its column are checked.
    EXPECT_EQ(grid.currentIndex(), model.index(1, 2));
    EXPECT_TRUE(grid.updatesEnabled());
}

TEST_F(GridExportTest, aFailedWriteIsReportedAndLeavesTheGridAsItWas) {
    // Neither folder on the way exists, so the file cannot be created.
    const QString file = dir.filePath(QStringLiteral("yok/olmayan klasör/liste.xlsx"));
    bool opened = false;
    EXPECT_THROW(ExportGridViewToExcel(grid, file, [&](const QString&) { opened = true; }),
                 std::runtime_error);
    // The opener must not run for a file that was not written.
    EXPECT_FALSE(opened);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(grid.currentIndex(), model.index(1, 2));
    EXPECT_TRUE(grid.updatesEnabled());

    // A second try catches the exception itself, because EXPECT_THROW above checks its type but
    // not its message.
    try {
        ExportDBGridToExcel(grid, file);
        FAIL() << "writing into a missing folder succeeded";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(file));
    }
    // An empty file name must fail in the same way, not pass as an export to nowhere.
    EXPECT_THROW(ExportDBGridToExcel(grid, QString()), std::runtime_error);
}

TEST_F(GridExportTest, gridViewExportShowsTheWrittenFile) {
    const QString file = path("göster.xlsx");
    QString openedName;
    bool existedWhenOpened = false;
    ExportGridViewToExcel(grid, file, [&](const QString& name) {
        openedName = name;
        // Reading the sheet from inside the opener shows that the file is a complete workbook at
        // that moment, not merely present.
        existedWhenOpened = !readZipEntry(name, "xl/worksheets/sheet1.xml").isEmpty();
    });
    EXPECT_EQ(openedName, file);
    EXPECT_TRUE(existedWhenOpened);
    EXPECT_EQ(readFirstSheet(file).cells.value(QStringLiteral("B1")).value, QStringLiteral("Şube Adı"));
}

// A model that hands its rows out in pieces, as a query model does.
class PiecemealModel : public QAbstractTableModel {
  public:
    // With 256 rows at a time this takes two fetches after the first piece, 256 + 256 + 188, so a
    // single fetchMore would not be enough.
    static constexpr int kTotal = 700;
    // A table's cells have no children, so a valid parent has no rows; just the root reports the
    // loaded ones.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : loaded_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex& index, int role) const override {
        // The edit role gives nothing here, so the exported cell comes from the display value,
        // which is the row number counted from 1.
        return role == Qt::DisplayRole ? QVariant(index.row() + 1) : QVariant();
    }
    QVariant headerData(int, Qt::Orientation orientation, int role) const override {
        return orientation == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(QStringLiteral("Sıra"))
                                                                        : QVariant();
    }
    bool canFetchMore(const QModelIndex& parent) const override {
        return !parent.isValid() && loaded_ < kTotal;
    }
    void fetchMore(const QModelIndex& parent) override {
        // The last piece is short: with 512 rows loaded, min(256, 700 - 512) gives 188.
        const int more = std::min(256, kTotal - loaded_);
        // The last row is given inclusively, hence the - 1: the first fetch announces rows 256 to
        // 511. The count must change between begin and end for the view to follow.
        beginInsertRows(parent, loaded_, loaded_ + more - 1);
        loaded_ += more;
        endInsertRows();
    }

  private:
    int loaded_ = 256;
};

// A list as the windows' grids hold it: numbers displayed through a mask, the number itself behind the text.
class MaskedModel : public QAbstractTableModel {
  public:
    struct Row {
        // A variant, because the same column holds codes as text and one as a number.
        QVariant code;
        double quantity;
    };
    // The quantities try the mask's cases: a thousands separator, none, a negative, one decimal,
    // and a fraction too small for its two decimals.
    std::vector<Row> rows{{QStringLiteral("0012"), 1000},
                          {QStringLiteral("13"), 980},
                          {QVariant(14.0), -20},
                          {QStringLiteral("15"), 12.5},
                          {QStringLiteral("16"), 0.004}};
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        const Row& row = rows[size_t(index.row())];
        if (index.column() == 0)
            return role == Qt::DisplayRole || role == Qt::EditRole ? row.code : QVariant();
        // The display role gives the masked text and the edit role the number; the export must
        // take the number or the sheet could not calculate with it.
        if (role == Qt::DisplayRole)
            return zitra::format::formatMask(row.quantity, kMask);
        return role == Qt::EditRole ? QVariant(row.quantity) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal)
            return {};
        // The code column answers with an empty mask, so its numeric code is expected without a
        // number format.
        if (role == zitra::exporting::kDisplayMaskRole)
            return section == 1 ? kMask : QString();
        return role == Qt::DisplayRole
                   ? QVariant(section == 0 ? QStringLiteral("Kodu") : QStringLiteral("Fark"))
                   : QVariant();
    }
    inline static const QString kMask = QStringLiteral("###,##0.##");
};

// The sheet a grid over `model` exports, read back.
Sheet exportedSheet(QAbstractItemModel& model) {
    // The folder goes when this function returns; the sheet has been read into memory by then.
    QTemporaryDir dir;
    QTableView grid;
    grid.setModel(&model);
    const QString file = dir.filePath(QStringLiteral("liste.xlsx"));
    ExportDBGridToExcel(grid, file);
    return readFirstSheet(file);
}

TEST(GridExport, numbersGoOutAsNumbersShownThroughTheGridsMask) {
    MaskedModel model;
    const Sheet sheet = exportedSheet(model);
    // In a spreadsheet format the part after the semicolon is for negative numbers, which is why
    // -20 has two parts. 12.5 gets one decimal because the mask's second one is optional.
    const struct {
        const char* ref;
        bool isText;
        const char* value;
        const char* format;
    } expected[] = {
        {"B2", false, "1000", "#,##0"},  // the grid shows "1.000": a number, not a text
        {"B3", false, "980", "#,##0"},
        {"B4", false, "-20", "#,##0;-#,##0"},
        {"B5", false, "12.5", "#,##0.0"},
        {"B6", false, "0.004", "#,##0"},  // the grid shows 0: the sheet too, with the value kept
        {"A2", true, "0012", ""},         // a code stays text with its zeros
        {"A4", false, "14", ""},          // a numeric code is a number in the general form
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.ref);
        // A missing cell would come back as a default one and fail the value check, since each
        // expected value is non-empty.
        const auto cell = sheet.cells.value(QString::fromLatin1(e.ref));
        EXPECT_EQ(cell.isText, e.isText);
        EXPECT_EQ(cell.value, QString::fromUtf8(e.value));
        EXPECT_EQ(cell.numberFormat, QString::fromUtf8(e.format));
    }
}

// A list whose grid shows dates as text, the date itself behind the text, as the windows' lists hold them.
class DatedModel : public QAbstractTableModel {
  public:
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override {
        // A date, a moment and a text that only looks like a date. The display role gives text for
        // the three of them, so the edit role alone tells them apart.
        const QVariant values[] = {QDate(2025, 3, 1), QDateTime(QDate(2025, 3, 1), QTime(14, 5)),
                                   QStringLiteral("01.03.2025")};
        if (role == Qt::EditRole)
            return values[index.column()];
        if (role == Qt::DisplayRole)
            return index.column() == 1 ? QStringLiteral("01.03.2025 14:05:00") : QStringLiteral("01.03.2025");
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        return orientation == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(QString::number(section))
                                                                        : QVariant();
    }
};

TEST(GridExport, datesGoOutAsDatesShownAsTheGridShowsThem) {
    DatedModel model;
    const Sheet sheet = exportedSheet(model);
    // Counting from 30.12.1899 makes 01.03.2025 day 45717.
    const double day = QDate(1899, 12, 30).daysTo(QDate(2025, 3, 1));  // the spreadsheet's serial day
    const auto date = sheet.cells.value(QStringLiteral("A2"));
    EXPECT_FALSE(date.isText);
    EXPECT_EQ(date.value.toDouble(), day);
    EXPECT_EQ(date.numberFormat, QStringLiteral("dd.mm.yyyy"));
    const auto moment = sheet.cells.value(QStringLiteral("B2"));
    EXPECT_FALSE(moment.isText);
    // The time is a fraction of the day: 14:05 is 845 of 1440 minutes, about 0.587. It has no
    // exact binary form, hence the tolerance.
    EXPECT_NEAR(moment.value.toDouble(), day + (14 * 60 + 5) / 1440.0, 1e-9);
    EXPECT_EQ(moment.numberFormat, QStringLiteral("dd.mm.yyyy hh:mm:ss"));
    // A text that looks like a date stays the text it is.
    const auto text = sheet.cells.value(QStringLiteral("C2"));
    EXPECT_TRUE(text.isText);
    EXPECT_EQ(text.value, QStringLiteral("01.03.2025"));
}

// An editing grid's cells hold the typed text; the value behind it goes out, under the column's mask.
TEST(GridExport, anEditingGridsCellsGoOutAsTheValuesBehindTheirText) {
    QTableWidget grid(1, 3);
    grid.setHorizontalHeaderLabels({QStringLiteral("Tutar"), QStringLiteral("Vade"), QStringLiteral("Kodu")});
    // The header item's data is what the model's headerData returns for this role, which is where
    // the export looks for the mask.
    grid.horizontalHeaderItem(0)->setData(zitra::exporting::kDisplayMaskRole, QStringLiteral("###,##0.#0"));
    const QVariant values[] = {1250.5, QDate(2025, 4, 2), QStringLiteral("0012")};
    // The amount's text has a decimal comma and a trailing zero, unlike the value 1250.5, so
    // exporting the text by mistake would be seen.
    const QString texts[] = {QStringLiteral("1250,50"), QStringLiteral("02.04.2025"), QStringLiteral("0012")};
    for (int c = 0; c < 3; ++c) {
        auto* item = new QTableWidgetItem(texts[c]);
        // The item's own text stays in the edit role, so without this role the export would find
        // just strings.
        item->setData(zitra::exporting::kCellValueRole, values[c]);
        grid.setItem(0, c, item);
    }
    // The model is shown by a second view here; that works because the export reads the cells and
    // masks through the model, not from the widget.
    const Sheet sheet = exportedSheet(*grid.model());
    EXPECT_FALSE(sheet.cells.value(QStringLiteral("A2")).isText);
    EXPECT_EQ(sheet.cells.value(QStringLiteral("A2")).value, QStringLiteral("1250.5"));
    // The mask's final 0 demands the second decimal, so 1250.5 is shown with two, unlike the
    // optional decimals of MaskedModel.
    EXPECT_EQ(sheet.cells.value(QStringLiteral("A2")).numberFormat, QStringLiteral("#,##0.00"));
    EXPECT_EQ(sheet.cells.value(QStringLiteral("B2")).numberFormat, QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(sheet.cells.value(QStringLiteral("B2")).value.toDouble(),
              double(QDate(1899, 12, 30).daysTo(QDate(2025, 4, 2))));
    // The value behind the code is itself a string, so its leading zeros stay.
    EXPECT_TRUE(sheet.cells.value(QStringLiteral("C2")).isText);
    EXPECT_EQ(sheet.cells.value(QStringLiteral("C2")).value, QStringLiteral("0012"));
}

TEST(GridExport, writesEveryRowNotOnlyTheLoadedOnes) {
    QTemporaryDir dir;
    PiecemealModel model;
    QTableView grid;
    grid.setModel(&model);
    // Row 10 is among those loaded at the start, so it is a valid current cell before the export
    // fetches the others.
    grid.setCurrentIndex(model.index(10, 0));
    const QString file = dir.filePath(QStringLiteral("hepsi.xlsx"));
    ExportDBGridToExcel(grid, file);

    const Sheet sheet = readFirstSheet(file);
    // 700 rows and the caption make 701 cells in the single column.
    EXPECT_EQ(sheet.cells.size(), PiecemealModel::kTotal + 1);
    // The caption takes row 1, so the last model row, valued 700, stands in row 701.
    EXPECT_EQ(sheet.cells.value(QStringLiteral("A701")).value, QStringLiteral("700"));
    EXPECT_EQ(grid.currentIndex(), model.index(10, 0));
}

TEST_F(GridExportTest, textAndHtmlHoldTheCellsAsDisplayedInTheShownColumns) {
    // One cell with a tab, a line break and markup characters, which the two formats must treat
    // differently.
    model.item(1, 1)->setData(QStringLiteral("A\tB\nC & <D>"), Qt::DisplayRole);
    // The order becomes 2, 0, 1 and hiding column 0 leaves the quantity, then the name.
    grid.horizontalHeader()->moveSection(2, 0);
    grid.setColumnHidden(0, true);
    zitra::exporting::ExportGridToText(grid, path("liste.txt"));
    QFile text(path("liste.txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // The tab and the line break inside the cell have become blanks, so each line still has two
    // fields; "&" and "<" stay as they are in plain text.
    EXPECT_EQ(QString::fromUtf8(text.readAll()),
              QStringLiteral("Miktarı (kğ)\tŞube Adı\n12.5\tÇağlayan Işık\n3\tA B C & <D>\n"
                             "-0.75\tİğdır ğüşiöç ÇĞİÖŞÜ\n"));

    zitra::exporting::ExportGridToHtml(grid, path("liste.html"));
    QFile html(path("liste.html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(html.readAll());
    EXPECT_EQ(page.count(QStringLiteral("<table>")), 1);
    EXPECT_TRUE(page.contains(QStringLiteral("<tr><th>Miktarı (kğ)</th><th>Şube Adı</th></tr>")));
    // HTML keeps the tab and the line break, as the cell's bounds are its tags; the markup
    // characters are escaped.
    EXPECT_TRUE(page.contains(QStringLiteral("<tr><td>3</td><td>A\tB\nC &amp; &lt;D&gt;</td></tr>")));
    // One row of captions and three of cells.
    EXPECT_EQ(page.count(QStringLiteral("<tr>")), 4);
    EXPECT_EQ(grid.currentIndex(), model.index(1, 2));
}

TEST_F(GridExportTest, aTextFileThatCannotBeWrittenIsReported) {
    EXPECT_THROW(zitra::exporting::ExportGridToText(grid, dir.filePath("yok/liste.txt")), std::runtime_error);
    EXPECT_THROW(zitra::exporting::ExportGridToHtml(grid, dir.filePath("yok/liste.html")),
                 std::runtime_error);
}

// Runs three kinds of write fault against each export format. An export must throw, name the file
// and leave the earlier contents untouched.
TEST_F(GridExportTest, anExportTheDiskDoesNotTakeWholeLeavesTheOldFileAndNamesIt) {
    using zitra::files::WriteFault;
    const WriteFault faults[] = {{WriteFault::Kind::SilentCut, 60},
                                 {WriteFault::Kind::FailingFlush, 0},
                                 {WriteFault::Kind::FailingRename, 0}};
    // Plain function pointers suffice because the three exports share one signature.
    const std::pair<const char*, void (*)(QTableView&, const QString&)> exports[] = {
        {"liste.xlsx", &ExportDBGridToExcel},
        {"liste.txt", &zitra::exporting::ExportGridToText},
        {"liste.html", &zitra::exporting::ExportGridToHtml}};
    for (const auto& [name, write] : exports) {
        for (const WriteFault& fault : faults) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(int(fault.kind)));
            {
                // The inner block closes the old file before the export tries to replace it.
                QFile old(path(name));
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                old.write("ESKI");
            }
            zitra::files::setWriteFaultForTests(fault);
            QString message;
            try {
                write(grid, path(name));
            } catch (const std::runtime_error& e) {
                message = QString::fromUtf8(e.what());
            }
            // The fault is set outside the fixture and would otherwise stay in force for later
            // writes, so it is cleared before the checks.
            zitra::files::setWriteFaultForTests({});
            // An export that did not throw leaves the message empty and fails here.
            EXPECT_TRUE(message.startsWith(QStringLiteral("'%1' dosyası yazılamadı: ").arg(path(name))))
                << message.toStdString();
            QFile kept(path(name));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), QByteArray("ESKI"));
            // Hidden files are counted too, so a temporary file left beside the old one would be
            // found.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
                << QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
            // Removed so that the next format starts with an empty folder; otherwise the count of
            // one file would fail there.
            QFile::remove(path(name));
        }
    }
}

}  // namespace
