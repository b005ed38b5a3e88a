/*
 * Resolves column names to places in a list of values, so that the rows of one table share a
 * layout and hold only their values. Reading by name is lenient: an unknown column gives null, 0
 * or an empty text, while set throws. Copies between rows of different layouts match by name and
 * pass over what the target lacks. ColumnPlaces keeps the places it found for loops over many
 * rows.
 */
#include "documents/family/doc_row.h"

#include <stdexcept>

namespace zitra::documents {

RowLayout::RowLayout(QStringList columns) : columns_(std::move(columns)) {
    // Names are folded to capitals, so of two columns that differ only in case the later place
    // would win.
    for (int i = 0; i < columns_.size(); ++i) index_.insert(columns_[i].toUpper(), i);
}

int RowLayout::indexOf(const QString& column) const {
    // The code names nearly every column as the table spells it, in capitals: found without a folded copy.
    const auto exact = index_.constFind(column);
    if (exact != index_.cend())
        return exact.value();
    return index_.value(column.toUpper(), -1);
}

DocRow::DocRow(std::shared_ptr<const RowLayout> layout)
    : layout_(std::move(layout)), values_(layout_->size()) {}

int DocRow::indexOrThrow(const QString& column) const {
    const int index = layout_ ? layout_->indexOf(column) : -1;
    if (index < 0)
        throw std::out_of_range("document row has no column " + column.toStdString());
    return index;
}

const QVariant* DocRow::find(const QString& column) const {
    const int index = layout_ ? layout_->indexOf(column) : -1;
    // The pointer reaches into values_ and holds only until the row changes.
    return index < 0 ? nullptr : &values_.at(index);
}

QVariant DocRow::value(const QString& column) const {
    const QVariant* v = find(column);
    return v ? *v : QVariant();
}

bool DocRow::isEmpty(const QString& column) const {
    const QVariant* v = find(column);
    // A number 0 and a text of blanks both count as filled.
    return !v || v->isNull() ||
           (v->typeId() == QMetaType::QString && static_cast<const QString*>(v->constData())->isEmpty());
}

const std::vector<int>& ColumnPlaces::of(const DocRow& row) {
    // Layouts are compared by pointer. Without found_, a first row that has no layout would match
    // the null layout_ and get an empty list instead of a -1 for each column.
    if (found_ && row.layoutPtr() == layout_)
        return places_;
    found_ = true;
    layout_ = row.layoutPtr();
    places_.clear();
    for (const QString& column : columns_) places_.push_back(layout_ ? layout_->indexOf(column) : -1);
    return places_;
}

double DocRow::num(const QString& column) const {
    const QVariant* v = find(column);
    return v ? v->toDouble() : 0.0;
}

QString DocRow::text(const QString& column) const {
    const QVariant* v = find(column);
    return v ? v->toString() : QString();
}

void DocRow::set(const QString& column, const QVariant& value) {
    values_[indexOrThrow(column)] = value;
}

void DocRow::copyFrom(const QVariantMap& source) {
    for (auto it = source.cbegin(); it != source.cend(); ++it) {
        const int index = layout_->indexOf(it.key());
        if (index >= 0)
            values_[index] = it.value();
    }
}

void DocRow::copyFrom(const DocRow& source) {
    // The same layout means the same places, so the list is taken whole. Two rows without a layout
    // also end here, before layout() would dereference null.
    if (source.layout_ == layout_) {
        values_ = source.values_;
        return;
    }
    const QStringList& names = source.layout().columns();
    for (int i = 0; i < names.size(); ++i) {
        const int index = layout_->indexOf(names[i]);
        if (index >= 0)
            values_[index] = source.values_.at(i);
    }
}

QVariantMap DocRow::toMap() const {
    QVariantMap map;
    const QStringList& names = layout_->columns();
    for (int i = 0; i < names.size(); ++i) map.insert(names[i], values_.at(i));
    return map;
}

void setIfPresent(DocRow& row, const char* column, const QVariant& value) {
    if (!row.isValid())
        return;
    const int index = row.layout().indexOf(QString::fromLatin1(column));
    if (index >= 0)
        row.setAt(index, value);
}

}  // namespace zitra::documents
