/*
 * Works out footer figures (count, average, sum) over a list's rows and shows them in a widget,
 * with an optional table of the same figures per group. The figures come either from rows in
 * memory, or from the database through summaryStatement, whose results are named c0, c1 and so on
 * in cell order. summaryTextsOfFigures reads them back by those numbers, so both need the same
 * cells in the same order. In the widget, setRows fills the footer and then has showGroups rebuild
 * the table from the kept rows; a new choice in the group box rebuilds it too.
 */
#include "browse/grid_summary.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "browse/column_text.h"
#include "db/database.h"
#include "format/display_mask.h"
#include "ui/flow_layout.h"
#include "ui/guarded.h"

namespace zitra::browse {

namespace {

QString figureText(const std::vector<const QVariantMap*>& rows, const SummaryCell& cell) {
    // Rows whose flag is 1 are taken out, and the figure is worked out over the rest by a second
    // call; the cleared leftOutBy in the copy ends the recursion there. A null or missing flag
    // reads as 0, so its row counts.
    if (!cell.leftOutBy.isEmpty()) {
        std::vector<const QVariantMap*> counted;
        counted.reserve(rows.size());
        for (const QVariantMap* row : rows)
            if (row->value(cell.leftOutBy).toDouble() != 1)
                counted.push_back(row);
        SummaryCell every = cell;
        every.leftOutBy.clear();
        return figureText(counted, every);
    }
    // Counts the rows that have a value in the field, as COUNT does in SQL: 5, null, 7 gives 2.
    if (cell.kind == SummaryCell::Kind::Count) {
        qint64 count = 0;
        for (const QVariantMap* row : rows)
            if (!row->value(cell.field).isNull())
                ++count;
        return QString::number(count);
    }
    if (cell.kind == SummaryCell::Kind::Average) {
        // Rows without a value (a unit figure that could not be worked out) do not pull the average to 0.
        long double sum = 0;
        qint64 count = 0;
        for (const QVariantMap* row : rows) {
            const QVariant value = row->value(cell.field);
            if (value.isNull())
                continue;
            sum += value.toDouble();
            ++count;
        }
        // With no values there is nothing to divide by, and the text stays empty. Values 10, null
        // and 20 give 30 / 2 = 15.
        return count == 0 ? QString() : format::formatMask(static_cast<double>(sum / count), cell.mask);
    }
    // Summed wider than the stored doubles, so a long list does not drift in the last shown digit.
    long double sum = 0;
    // A null adds 0, so a sum over no rows is 0 shown through the mask, where an average would be
    // empty.
    for (const QVariantMap* row : rows) sum += row->value(cell.field).toDouble();
    return format::formatMask(static_cast<double>(sum), cell.mask);
}

QStringList textsOf(const std::vector<const QVariantMap*>& rows, const QList<SummaryCell>& cells) {
    QStringList texts;
    for (const SummaryCell& cell : cells) texts << figureText(rows, cell);
    return texts;
}

// Orders the values of one column as the column holds them: numbers as numbers, dates as dates, the rest as
// text; no value first.
bool valueBefore(const QVariant& a, const QVariant& b) {
    // Two nulls give false both ways and so count as equal, which a map key needs; a null against
    // a value is true only with the null on the left.
    if (a.isNull() || b.isNull())
        return a.isNull() && !b.isNull();
    const QPartialOrdering order = QVariant::compare(a, b);
    // Values QVariant cannot order against each other, such as those of unrelated types, are
    // compared by their text.
    if (order == QPartialOrdering::Unordered)
        return a.toString() < b.toString();
    return order == QPartialOrdering::Less;
}

// Key order for the map in groupSummaries. Keys of which neither comes before the other share a
// group, so an integer 1 and a double 1.0 fall together under whichever came first.
struct ValueLess {
    bool operator()(const QVariant& a, const QVariant& b) const { return valueBefore(a, b); }
};

}  // namespace

QStringList summaryTexts(const std::vector<QVariantMap>& rows, const QList<SummaryCell>& cells) {
    std::vector<const QVariantMap*> all;
    all.reserve(rows.size());
    // Pointers spare a copy of each row; they are used only during this call, while `rows` lives.
    for (const QVariantMap& row : rows) all.push_back(&row);
    return textsOf(all, cells);
}

Statement summaryStatement(const BrowseDeclaration& list, const QString& company, const ListQuery& query,
                           const std::optional<LocalFilter>& filter, const QList<SummaryCell>& cells) {
    // The rows' own statement, unordered and whole, is the derived table the figures are taken over, so they
    // count what the list would list, no more.
    const Statement rows = pageStatement(list, company, query, filter, 0, 0);
    QStringList figures;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const SummaryCell& cell = cells[i];
        const char* function = cell.kind == SummaryCell::Kind::Count     ? "COUNT"
                               : cell.kind == SummaryCell::Kind::Average ? "AVG"
                                                                         : "SUM";
        QString value = QStringLiteral("x.") + db::quoteIdentifier(cell.field);
        // A left-out row gets NULL from the CASE, which has no ELSE, and COUNT, AVG and SUM all
        // skip NULL. COALESCE keeps the rows whose flag is NULL, as figureText does in memory.
        if (!cell.leftOutBy.isEmpty())
            value = QStringLiteral("CASE WHEN COALESCE(x.%1, 0) <> 1 THEN %2 END")
                        .arg(db::quoteIdentifier(cell.leftOutBy), value);
        figures << QStringLiteral("%1(%2) AS c%3").arg(QString::fromLatin1(function), value).arg(i);
    }
    // A SELECT needs at least one column. With no cells, summaryTextsOfFigures does not read this
    // one.
    if (figures.isEmpty())
        figures << QStringLiteral("COUNT(*) AS c0");
    // One arg() call fills both places at once, so a %1 or %2 inside the rows' SQL is not taken
    // for a place to fill. The outer SELECT adds no parameters, so the rows' own are passed on
    // unchanged.
    return {QStringLiteral("SELECT %1 FROM (%2) x").arg(figures.join(QStringLiteral(", ")), rows.sql),
            rows.params};
}

// Gives the texts figureText would give for the same rows: AVG over no values is NULL and shows
// nothing, while a NULL from SUM reads as 0 and goes through the mask.
QStringList summaryTextsOfFigures(const QVariantMap& figures, const QList<SummaryCell>& cells) {
    QStringList texts;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const SummaryCell& cell = cells[i];
        const QVariant figure = figures.value(QStringLiteral("c%1").arg(i));
        if (cell.kind == SummaryCell::Kind::Count)
            texts << QString::number(figure.toLongLong());
        else if (cell.kind == SummaryCell::Kind::Average && figure.isNull())
            texts << QString();
        else
            texts << format::formatMask(figure.toDouble(), cell.mask);
    }
    return texts;
}

// Groups come out in the order of valueBefore, the one without a value first, and rows keep their
// list order within a group. Values B, null, A, B give no value (1 row), A (1 row), B (2 rows).
std::vector<GroupSummary> groupSummaries(const std::vector<QVariantMap>& rows, const QString& field,
                                         const QList<SummaryCell>& cells) {
    std::map<QVariant, std::vector<const QVariantMap*>, ValueLess> groups;
    for (const QVariantMap& row : rows) {
        QVariant value = row.value(field);
        // A NULL of the column's type and a missing field are one group: no value.
        if (value.isNull())
            value = QVariant();
        groups[value].push_back(&row);
    }
    std::vector<GroupSummary> summaries;
    summaries.reserve(groups.size());
    for (const auto& [value, members] : groups)
        summaries.push_back({value, static_cast<int>(members.size()), textsOf(members, cells)});
    return summaries;
}

GridSummary::GridSummary(QList<SummaryCell> cells, QList<BrowseColumn> columns, Grouping grouping,
                         QWidget* parent)
    : QWidget(parent), cells_(std::move(cells)), columns_(std::move(columns)) {
    auto* footerRow = new QHBoxLayout;
    footerRow->setContentsMargins(0, 0, 0, 0);
    groupBox_ = new QComboBox(this);
    groupBox_->setObjectName(QStringLiteral("groupBy"));
    groupBox_->addItem(QString::fromUtf8("Gruplama Yok"), QString());
    // The caption is for the user; the item's data holds the field name, which groupBy and
    // groupedBy work with. Hidden columns are not offered.
    for (const BrowseColumn& column : columns_)
        if (!column.hidden)
            groupBox_->addItem(QString::fromUtf8("Grupla: ") + column.caption, column.field);
    // setRows later asks isHidden() whether grouping is possible. Unlike isVisible(), that answer
    // does not depend on the window being on screen yet.
    groupBox_->setVisible(grouping == Grouping::ByColumn);
    footerRow->addWidget(groupBox_);
    // A footer of many figures wraps onto further rows (each caption beside its figure) instead of widening
    // the window past the screen; a short one sits at the right in one row.
    constexpr int kFiguresARow = 8;
    // Eight cells still stand in one row; the ninth makes the footer wrap.
    const bool wraps = cells_.size() > kFiguresARow;
    QWidget* wrapped = nullptr;
    if (wraps) {
        wrapped = new QWidget(this);
        wrapped->setObjectName(QStringLiteral("footerFigures"));
        new ui::FlowLayout(wrapped);
        footerRow->addWidget(wrapped, 1);
    } else {
        footerRow->addStretch();
    }
    for (const SummaryCell& cell : cells_) {
        auto* caption = new QLabel(captionOf(cell.field) + QLatin1Char(':'), this);
        auto* figure = new QLabel(this);
        figure->setObjectName(QStringLiteral("footer_") + cell.field);
        if (wraps) {
            auto* pair = new QWidget(wrapped);
            auto* pairRow = new QHBoxLayout(pair);
            pairRow->setContentsMargins(0, 0, 0, 0);
            pairRow->addWidget(caption);
            pairRow->addWidget(figure);
            wrapped->layout()->addWidget(pair);
        } else {
            footerRow->addWidget(caption);
            footerRow->addWidget(figure);
        }
        // Kept in the order of cells_, since setRows gives each label its text by index.
        figures_.push_back(figure);
    }

    groups_ = new QTableWidget(this);
    groups_->setObjectName(QStringLiteral("groupFooters"));
    groups_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    groups_->setSelectionBehavior(QAbstractItemView::SelectRows);
    groups_->verticalHeader()->hide();
    groups_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(groups_);
    layout->addLayout(footerRow);

    // Connected after the box is filled: its first entry already changes the current index, and
    // showGroups needs groups_ to exist.
    ui::connect(groupBox_, &QComboBox::currentIndexChanged, this, [this] { showGroups(); });
    // Gives the labels their texts for an empty list, so a sum starts as a masked 0. It uses the
    // box, the figures and the table, so it comes last.
    setRows({});
}

// A cell may name a field that is not among the columns; the field name itself is then its
// caption.
QString GridSummary::captionOf(const QString& field) const {
    for (const BrowseColumn& column : columns_)
        if (column.field == field)
            return column.caption;
    return field;
}

void GridSummary::setRows(const std::vector<QVariantMap>& rows) {
    // The rows are kept only where the user can regroup them later; a plain footer needs its figures alone.
    if (!groupBox_->isHidden())
        rows_ = rows;
    const QStringList texts = summaryTexts(rows, cells_);
    for (int i = 0; i < figures_.size(); ++i) figures_[i]->setText(texts.value(i));
    showGroups();
}

// For footer texts worked out elsewhere, as by summaryTextsOfFigures. The group table is still
// computed from `rows`, so groups cover only the rows handed in. value(i) gives an empty text
// where footerTexts is shorter than the cells.
void GridSummary::setRows(const std::vector<QVariantMap>& rows, const QStringList& footerTexts) {
    if (!groupBox_->isHidden())
        rows_ = rows;
    for (int i = 0; i < figures_.size(); ++i) figures_[i]->setText(footerTexts.value(i));
    showGroups();
}

// A field the box does not offer, such as a hidden column's, falls back to the first entry, no
// grouping. The table follows through the box's signal, which comes only when the index really
// changes.
void GridSummary::groupBy(const QString& field) {
    const int index = groupBox_->findData(field);
    groupBox_->setCurrentIndex(index < 0 ? 0 : index);
}

QString GridSummary::groupedBy() const {
    return groupBox_->currentData().toString();
}

void GridSummary::showGroups() {
    const QString field = groupedBy();
    if (field.isEmpty()) {
        groups_->hide();
        groups_->clear();
        return;
    }
    // The whole column is copied, as both its caption and its mask are needed below.
    BrowseColumn grouped;
    for (const BrowseColumn& column : columns_)
        if (column.field == field)
            grouped = column;
    QStringList headers{grouped.caption};
    for (const SummaryCell& cell : cells_) headers << captionOf(cell.field);
    const std::vector<GroupSummary> summaries = groupSummaries(rows_, field, cells_);
    // clear() deletes the old items and headers but keeps the table's size, so both counts are set
    // again for the new groups.
    groups_->clear();
    groups_->setColumnCount(static_cast<int>(headers.size()));
    groups_->setHorizontalHeaderLabels(headers);
    groups_->setRowCount(static_cast<int>(summaries.size()));
    for (int row = 0; row < static_cast<int>(summaries.size()); ++row) {
        const GroupSummary& group = summaries[static_cast<std::size_t>(row)];
        // Column 0 holds the group's value and figure i stands in column i + 1, matching the
        // headers. The group without a value has an empty first cell, as columnText gives no text
        // for a null.
        groups_->setItem(row, 0, new QTableWidgetItem(columnText(grouped, group.value)));
        for (int i = 0; i < group.texts.size(); ++i) {
            auto* item = new QTableWidgetItem(group.texts[i]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            groups_->setItem(row, i + 1, item);
        }
    }
    groups_->show();
}

}  // namespace zitra::browse
