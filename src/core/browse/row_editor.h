#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

class QAbstractItemDelegate;
class QTableView;
class QModelIndex;

namespace zitra::browse {

class EditingRowsProxy;

// What a cell of an in-place grid takes.
enum class CellKind {
    Text,     // up to the column's width (0: any length)
    Whole,    // a whole figure; an emptied cell holds nothing (a code that is not there)
    Decimal,  // a figure as the numeric fields read it
};

struct EditColumn {
    QString field;
    CellKind kind = CellKind::Text;
    int width = 0;  // text cells: the stored column's width
    bool readOnly = false;
    // A text cell that offers only these values in a drop-down (object name "secim"); the row is written as
    // soon as one is chosen, not when the cursor leaves it.
    QStringList choices;
    // A number cell that takes a minus typed before its figure (a negative figure); others take none.
    bool takesMinus = false;
};

// The rows of a grid edited in place and written one row at a time: a row is written when the cursor leaves
// it, when the window asks (a save command, closing) and before the grid lists other rows. The grid's own
// model gives the rows; the editor keeps the typed values of the row being edited on top of it. Columns are
// those of the grid's model, in its order.
struct RowEditDeclaration {
    QList<EditColumn> columns;
    // The stored row as the grid's model holds it.
    std::function<QVariantMap(int row)> storedRow;
    // Writes the typed values (only the changed columns) of the row; a refusal message keeps the row in
    // editing. Errors thrown (database errors) are shown by `tell` and keep the row too.
    std::function<std::optional<QString>(const QVariantMap& stored, const QVariantMap& typed)> write;
    // After a write: the grid's model takes the row as now stored (stored + typed).
    std::function<void(int row, const QVariantMap& written)> written;
    // A cell's pick list, opened by one of `pickKeys` in that cell: the value picked, or nothing.
    std::function<std::optional<QVariant>(const QString& field, const QVariantMap& row)> pick;
    QList<int> pickKeys = {Qt::Key_F11};
    QStringList pickColumns;  // the fields that have a pick list; empty: every field
    // Whether the cell editors of those fields show a "..." button that opens the pick list as the keys do.
    bool pickButtons = false;
    // A typed cell, after the value went into the row (for windows that fill other cells from it).
    std::function<void(int row, const QString& field, const QVariant& value)> cellChanged;
    // Shows a refusal of `write`; `failed` shows an error of the store (tell when not given).
    std::function<void(const QString& message)> tell;
    std::function<void(const QString& message)> failed;
    // Rows that take no typing (a grid's new-item line); empty: every row.
    std::function<bool(int row)> rowEditable;
    // Esc in a cell being typed: the typing ends as Enter ends it, then this runs (the window's own Esc);
    // none: Esc drops what the cell's typing brought.
    std::function<void()> escape;
};

class InPlaceRowEditor : public QObject {
  public:
    // Puts the editing layer between `grid` and its model; the grid's row numbers stay those of the model.
    InPlaceRowEditor(QTableView* grid, RowEditDeclaration declaration);
    ~InPlaceRowEditor() override;

    // Ends the typing of an open cell, as Enter would.
    void commitOpenEditor();
    bool hasPendingRow() const;
    // Writes the row with typed values, if any; false when it was refused or failed (it stays typed).
    bool postPending();
    // Drops what was typed in the pending row.
    void discardPending();
    // The row with its typed values on top.
    QVariantMap rowAt(int row) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void rowLeft(int previous);
    bool pickInto(const QModelIndex& index);

    QTableView* grid_;
    RowEditDeclaration declaration_;
    EditingRowsProxy* proxy_ = nullptr;
    bool posting_ = false;
};

// The "..." button (object name "ellipsis") a cell editor of these fields shows, and what it runs.
struct CellPickButton {
    QStringList fields;
    std::function<void()> run;
};

// The cell editors of an in-place grid (object name "hucre"): text up to the column's width, numbers through
// the numeric fields' key rules. `keyWatcher` (may be null) sees the editors' keys first. A paste into a
// number cell of anything but a figure's digits and marks (letters, a unit, a minus) is refused whole and
// told through `tell`, named by the column's heading, once the key press is over. `escape`, when given, is
// what Esc in an open editor does once the typing ended as Enter ends it (RowEditDeclaration::escape).
QAbstractItemDelegate* makeCellDelegate(QList<EditColumn> columns, QObject* keyWatcher, QObject* parent,
                                        CellPickButton pickButton = {},
                                        std::function<void(const QString& message)> tell = {},
                                        std::function<void()> escape = {});
// Ends the typing of the grid's open cell, its text kept, as Enter would (for a save or a close that comes
// while a cell is being typed).
void commitOpenCellEditor(QTableView* grid);
// Whether a cell of the grid is being typed into (one of its cell editors is open).
bool isTyping(const QTableView* grid);
// The number a cell without a mask shows, and its editor starts from: 12,5, not 12.500000.
QString cellNumberText(double value);

// Reads a typed number cell: empty text is 0, anything else as format::parseNumber reads it.
std::optional<double> typedNumber(const QString& text);

}  // namespace zitra::browse
