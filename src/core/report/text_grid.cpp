/*
 * Draws one prepared page into rows of characters with a bold flag for each. buildTextGrid rounds
 * every object's rectangle to whole cells and draws the objects in page order through Grid, so a
 * later object overwrites the cells it shares with an earlier one. Grid does all the clipping,
 * which lets the drawing code ignore the page's edges.
 */
#include "report/text_grid.h"

#include <cmath>

#include "report/text_measure.h"

namespace zitra::report {

namespace {

// Lines and bold flags always have the same dimensions, so one index pair fits both. Negative
// sizes become an empty grid.
class Grid {
  public:
    Grid(int columns, int lines) : grid_{} {
        grid_.lines.assign(std::max(0, lines), QString(std::max(0, columns), QLatin1Char(' ')));
        grid_.bold.assign(grid_.lines.size(), std::vector<bool>(std::max(0, columns), false));
    }

    // The single place where cells change. Positions off the page are dropped one by one, so a
    // text that runs over the edge keeps its visible part.
    void put(int column, int line, QChar c, bool bold) {
        if (line < 0 || line >= int(grid_.lines.size()) || column < 0 || column >= grid_.lines[line].size())
            return;
        grid_.lines[line][column] = c;
        grid_.bold[line][column] = bold;
    }

    void write(int column, int line, const QString& text, bool bold) {
        for (qsizetype i = 0; i < text.size(); ++i) put(column + int(i), line, text[i], bold);
    }

    // Moves the grid out, so it has to be the last call on the object.
    TextGrid take() { return std::move(grid_); }

  private:
    TextGrid grid_;
};

// Where a text starts in its width: blanks before it are not part of the text (nor bold).
int indent(const QString& cut, int width, HAlign align) {
    // The text is already cut to the width, so room does not go below 0. When centring, an odd
    // blank ends up on the right: a room of 3 gives an indent of 1.
    const int room = width - int(cut.size());
    return align == HAlign::Right ? room : align == HAlign::Center ? room / 2 : 0;
}

// Rounds to the nearest cell, halves away from zero: 2.4 becomes 2 and 2.5 becomes 3.
int cell(double value) {
    return int(std::lround(value));
}

}  // namespace

TextGrid buildTextGrid(const PreparedReport& report, int pageIndex) {
    const PreparedPage& page = report.pages.at(pageIndex);
    Grid grid(cell(page.size.width()), cell(page.size.height()));
    for (const PlacedObject& placed : page.objects) {
        const ReportObject& source = report.source(placed);
        const int x = cell(placed.rect.x()), y = cell(placed.rect.y());
        const int width = cell(placed.rect.width()), height = cell(placed.rect.height());
        switch (placed.kind) {
            case ObjectKind::Text: {
                QStringList lines = source.wordWrap ? wrapText(placed.text, width) : placed.text.split('\n');
                // An object lower than one line still shows its first line.
                const int shown = std::max(1, height);
                for (int row = 0; row < shown && row < lines.size(); ++row) {
                    QString line = lines[row];
                    line.remove(QLatin1Char('\r'));
                    const QString cut = line.left(width);
                    grid.write(x + indent(cut, width, source.hAlign), y + row, cut, source.font.bold);
                }
                break;
            }
            case ObjectKind::Line:
                // Direction is decided after rounding, so a height of 0.4 still draws across. A
                // line with height draws down at x, and its width plays no part.
                if (height == 0)
                    grid.write(x, y, QString(width, QLatin1Char('-')), false);
                else
                    for (int row = 0; row < height; ++row) grid.put(x, y + row, QLatin1Char('|'), false);
                break;
            case ObjectKind::Rectangle: {
                // Two opposite edges need at least two cells each way; anything smaller draws
                // nothing.
                if (width < 2 || height < 2)
                    break;
                const QString edge =
                    QLatin1Char('+') + QString(width - 2, QLatin1Char('-')) + QLatin1Char('+');
                grid.write(x, y, edge, false);
                grid.write(x, y + height - 1, edge, false);
                // The corner rows are already drawn, so a height of 4 leaves rows 1 and 2 for the
                // sides. The inside is left as it was, and earlier texts there survive.
                for (int row = 1; row < height - 1; ++row) {
                    grid.put(x, y + row, QLatin1Char('|'), false);
                    grid.put(x + width - 1, y + row, QLatin1Char('|'), false);
                }
                break;
            }
            case ObjectKind::Image:
            case ObjectKind::Barcode:
                break;  // a dot-matrix text job has no pictures
        }
    }
    return grid.take();
}

}  // namespace zitra::report
