#pragma once

#include <QString>

#include "accounting/book_layout.h"
#include "report_form/report_declaration.h"

namespace zitra::planning {

// A from/to range of the planning reports: an empty bound takes "0" and `highest`, written into the box; a
// numeric range must hold whole numbers before anything is read. `picker` (a class name, or none) writes the
// chosen row's `pickField` into the box.
report_form::CodeRangeFilter planningRange(const char* key, const QString& caption, bool numeric,
                                           const char* picker, const QString& highest,
                                           const char* pickField = "KODU");

// A bound of a numeric range as the whole number the frame checked it to be.
qint64 wholeBound(const report_form::FilterValues& filters, const char* key, bool upper);

// `count` times the letter "ş", which sorts after every code.
QString highestCode(int count);

// "Üretim Şekli": "NORMAL" (first), "FASON", "DIŞ FASON", compared with RECETETURU.
report_form::ChoiceFilter productionKindFilter();

// The rows of a listing that starts each of its groups (a recipe, an order) drawn on the planning
// reports' pink, in bold where `bold`.
browse::RowStyle firstRowStyle(bool first, bool bold = false);

// The fields a grid of these columns reads, after `first` (key columns), each once.
QStringList columnFields(const QList<browse::BrowseColumn>& columns, const QStringList& first = {});

// The printed layout of a planning report over its rows "DATA": landscape A4, the title, the heading lines
// under it and the column captions on every page; the caller adds the columns and the totals.
accounting::BookLayout planningBook(const QString& title, const QStringList& heading);

}  // namespace zitra::planning
