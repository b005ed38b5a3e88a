#pragma once

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "report/dataset.h"
#include "report/expression.h"

// Reads a template's expressions against the print's datasets, report values and system values. A name
// that is not there reads empty and is remembered, so a misspelt field never stops a print.
namespace zitra::report {

// Stands in for [PAGES] until the last page is known (the paginator replaces it).
inline const QString kPageCountMark = QStringLiteral("\x01PAGES\x01");

class Binding {
  public:
    Binding(const DataSources& data, QDateTime printTime);

    // The row the data band of `dataset` is on; a dataset no band walks reads its first row.
    void setCurrentRow(const QString& dataset, int row);
    int currentRow(const QString& dataset) const;
    void setPage(int page) { page_ = page; }
    void setLine(int line) { line_ = line; }

    // A report value's name is known from the start; until rows reach it, it reads empty.
    void declareValue(const QString& name);
    void setValue(const QString& name, const QVariant& value);

    // The dataset by name; a missing one is remembered.
    const ReportDataset* dataset(const QString& name);

    QString text(const QString& content);
    // The value itself when the content is one reference without a mask, so numbers and dates keep their
    // type for sums and comparisons; otherwise the text.
    QVariant value(const QString& content);
    // Empty conditions hold. One content holds when it is not empty and not "0"; two contents compare as
    // numbers when both are numbers, else as texts.
    bool holds(const QString& condition);

    // Every dataset, "dataset.FIELD" and name that was asked for and is not there, sorted, each once.
    QStringList missingNames() const;

  private:
    QVariant referenceValue(const Segment& segment);
    QString segmentText(const Segment& segment);
    void remember(const QString& name) { missing_.insert(name); }

    const DataSources& data_;
    QDateTime printTime_;
    QHash<QString, int> rows_;  // by lower-case dataset name
    QHash<QString, QVariant> values_;
    int page_ = 1;
    int line_ = 0;
    QSet<QString> missing_;
};

}  // namespace zitra::report
