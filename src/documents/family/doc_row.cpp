#include "documents/family/doc_row.h"

#include <stdexcept>

namespace zitra::documents {

RowLayout::RowLayout(QStringList columns) : columns_(std::move(columns)) {
    for (int i = 0; i < columns_.size(); ++i) index_.insert(columns_[i].toUpper(), i);
}

DocRow::DocRow(std::shared_ptr<const RowLayout> layout)
    : layout_(std::move(layout)), values_(std::size_t(layout_->size())) {}

int DocRow::indexOrThrow(const QString& column) const {
    const int index = layout_ ? layout_->indexOf(column) : -1;
    if (index < 0)
        throw std::out_of_range("document row has no column " + column.toStdString());
    return index;
}

QVariant DocRow::value(const QString& column) const {
    const int index = layout_ ? layout_->indexOf(column) : -1;
    return index < 0 ? QVariant() : values_[std::size_t(index)];
}

bool DocRow::isEmpty(const QString& column) const {
    const QVariant v = value(column);
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

double DocRow::num(const QString& column) const {
    return value(column).toDouble();
}

QString DocRow::text(const QString& column) const {
    return value(column).toString();
}

void DocRow::set(const QString& column, const QVariant& value) {
    values_[std::size_t(indexOrThrow(column))] = value;
}

void DocRow::copyFrom(const QVariantMap& source) {
    for (auto it = source.cbegin(); it != source.cend(); ++it) {
        const int index = layout_->indexOf(it.key());
        if (index >= 0)
            values_[std::size_t(index)] = it.value();
    }
}

void DocRow::copyFrom(const DocRow& source) {
    if (source.layout_ == layout_) {
        values_ = source.values_;
        return;
    }
    const QStringList& names = source.layout().columns();
    for (int i = 0; i < names.size(); ++i) {
        const int index = layout_->indexOf(names[i]);
        if (index >= 0)
            values_[std::size_t(index)] = source.values_[std::size_t(i)];
    }
}

QVariantMap DocRow::toMap() const {
    QVariantMap map;
    const QStringList& names = layout_->columns();
    for (int i = 0; i < names.size(); ++i) map.insert(names[i], values_[std::size_t(i)]);
    return map;
}

void setIfPresent(DocRow& row, const char* column, const QVariant& value) {
    if (row.has(QString::fromLatin1(column)))
        row.set(QString::fromLatin1(column), value);
}

}  // namespace zitra::documents
