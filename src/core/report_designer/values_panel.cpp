/*
 * Edits a template's named values in a table and hands out the complete list after a change.
 * load() fills the rows; a changed cell, an added row or a removed row leads to emitEdit(), which
 * rebuilds all values from the cells and emits edited(). While loading_ is set, emitEdit() does
 * nothing, so filling the table from code does not come back as a user's edit. sources_ runs
 * parallel to the rows and carries the part of a value the table does not show.
 */
#include "report_designer/values_panel.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::report_designer {

namespace {

// The order must match the header labels in the constructor and the cell list in load();
// ColumnCount comes last so that it equals the number of columns.
enum ValueColumn { Name, Kind, Expression, DataBand, Reset, Group, ColumnCount };

QString cell(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    // A cell that was never filled has no item and reads as empty.
    return item ? item->text().trimmed() : QString();
}

}  // namespace

ValuesPanel::ValuesPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("valuesPanel"));
    table_ = new QTableWidget(0, ColumnCount, this);
    table_->setObjectName(QStringLiteral("valuesTable"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Adı"), QStringLiteral("Tür (sum/count/min/max)"),
                                       QStringLiteral("İfade"), QStringLiteral("Veri Bandı"),
                                       QStringLiteral("Sıfırlama (report/page/group)"),
                                       QStringLiteral("Grup")});
    table_->horizontalHeader()->setStretchLastSection(true);
    ui::connect(table_, &QTableWidget::itemChanged, this, [this] { emitEdit(); });
    auto* add = new QPushButton(QStringLiteral("Değer Ekle"), this);
    add->setObjectName(QStringLiteral("addValue"));
    auto* remove = new QPushButton(QStringLiteral("Değer Sil"), this);
    remove->setObjectName(QStringLiteral("removeValue"));
    ui::connect(add, &QPushButton::clicked, this, [this] {
        // Each setItem() below raises itemChanged; held back, they lead to one edit with the
        // finished row and not to several with half of it.
        loading_ = true;
        const int row = table_->rowCount();
        table_->insertRow(row);
        // Brings sources_ to exactly the old row count, so the empty entry added next gets the new
        // row's index.
        sources_.resize(std::size_t(row));
        sources_.emplace_back();
        table_->setItem(row, Name, new QTableWidgetItem(QStringLiteral("DEGER%1").arg(row + 1)));
        table_->setItem(row, Kind, new QTableWidgetItem(report::aggregateName(report::Aggregate::Sum)));
        table_->setItem(row, Reset, new QTableWidgetItem(report::resetScopeName(report::ResetScope::Report)));
        loading_ = false;
        emitEdit();
    });
    ui::connect(remove, &QPushButton::clicked, this, [this] {
        const int row = table_->currentRow();
        // No current row, so there is nothing to remove.
        if (row < 0)
            return;
        // Must go together with the table row; otherwise the rows below would be saved with their
        // neighbour's source.
        if (row < int(sources_.size()))
            sources_.erase(sources_.begin() + row);
        table_->removeRow(row);
        emitEdit();
    });
    ui::Column{table_, ui::Row{add, remove, ui::st}}.attachTo(this);
    loading_ = false;
}

void ValuesPanel::load(const std::vector<report::ReportValue>& values) {
    loading_ = true;
    table_->setRowCount(int(values.size()));
    sources_.clear();
    for (const report::ReportValue& value : values) sources_.push_back(value.source);
    for (int row = 0; row < int(values.size()); ++row) {
        const report::ReportValue& value = values[row];
        const QStringList cells{value.name,     report::aggregateName(value.aggregate), value.expression,
                                value.dataBand, report::resetScopeName(value.reset),    value.group};
        for (int column = 0; column < ColumnCount; ++column) {
            // Cells that already show the right text keep their item, so loading back an edit just
            // emitted leaves them undisturbed.
            if (cell(table_, row, column) != cells[column])
                table_->setItem(row, column, new QTableWidgetItem(cells[column]));
        }
    }
    loading_ = false;
}

void ValuesPanel::emitEdit() {
    if (loading_)
        return;
    std::vector<report::ReportValue> values;
    for (int row = 0; row < table_->rowCount(); ++row) {
        report::ReportValue value;
        if (row < int(sources_.size()))
            value.source = sources_[std::size_t(row)];
        value.name = cell(table_, row, Name);
        // Text that names no known aggregate counts as Sum, and an unknown reset below as Report,
        // so a half-typed word still gives a valid value.
        value.aggregate = report::aggregateFromName(cell(table_, row, Kind)).value_or(report::Aggregate::Sum);
        value.expression = cell(table_, row, Expression);
        value.dataBand = cell(table_, row, DataBand);
        value.reset =
            report::resetScopeFromName(cell(table_, row, Reset)).value_or(report::ResetScope::Report);
        value.group = cell(table_, row, Group);
        values.push_back(value);
    }
    emit edited(values);
}

}  // namespace zitra::report_designer
