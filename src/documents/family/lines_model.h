#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <optional>

#include "documents/family/document_editor.h"

namespace zitra::documents {

// The editor's lines as the grid shows them: one column per declared grid column, edited by name. A finished
// cell goes through the editor's line lookup; text typed into a number cell is refused with a message. Given
// a further line table's grid, the model shows that table's rows in its columns the same way, a finished cell
// going to the editor's extraLineCell.
class LinesModel : public QAbstractTableModel {
  public:
    LinesModel(DocumentEditor& editor, QObject* parent = nullptr);
    LinesModel(DocumentEditor& editor, const ExtraLineGrid& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    const GridColumn& column(int index) const;
    int columnOf(const QString& field) const;
    // How many characters a text cell of the column takes: the width of the table column it is stored in;
    // 0 (no limit) for a number or date cell and a column the table lacks.
    int textWidth(int column) const;
    void reload();
    // Adds a line at the end of the document (the lines grid's own) and shows it as one inserted row: the
    // rows above keep their place, and a scan into a long document lays out one row, not the whole grid.
    // The new line's row.
    int appendLine();
    void rowChanged(int row);
    // A document shown for reading only: no cell takes a value.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }

    // Called for a cell whose text is no number (the window tells the user), for a code that is on no card,
    // and after every finished line (the window shows the footer again).
    std::function<void(const QString& caption, const QString& text)> onInvalidNumber;
    std::function<void(int row)> onNoCard;
    // A line's own account code that names no account card.
    std::function<void(int row)> onNoAccount;
    // A column's own message for a refused value, and a line whose code the member refused.
    std::function<void(const QString& message)> onRefusedValue;
    std::function<void(int row)> onRefused;
    std::function<void()> onLineFinished;
    // Runs what follows a typed cell (its refusal, the line's lookup and what that asks) once the commit of
    // the cell's editor has returned; the work answers whether the cell was taken. Without it, at once.
    std::function<void(std::function<bool()> work)> afterCommit;

  private:
    void later(std::function<bool()> work);
    // The line's lookup for its finished cell; false when the member refused it.
    bool finishCell(int row, const QString& field, const DocRow& kept);
    // A line of the editor's own the member keeps from typing.
    bool lineTakesNoChange(int row) const;
    // The column takes figures: its stored column is of a number type (not text), and it is declared neither
    // as text cells nor as dates. Read from the schema once per grid.
    bool isNumberColumn(int index) const;
    std::vector<DocRow>& rows() const;
    const std::vector<GridColumn>& columns() const;

    DocumentEditor& editor_;
    // The further line table shown and its grid; none for the lines.
    std::optional<std::size_t> extraTable_;
    const ExtraLineGrid* extraGrid_ = nullptr;
    // A view-only grid: its index among the profile's grids and the rows the editor gave it last.
    std::optional<std::size_t> viewGrid_;
    mutable std::vector<DocRow> viewRows_;
    mutable std::vector<bool> numberColumns_;
    bool readOnly_ = false;
};

}  // namespace zitra::documents
