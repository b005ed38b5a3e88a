#pragma once

#include <QAbstractItemModel>
#include <QTableView>
#include <QWidget>

#include "report_form/report_declaration.h"
#include "session/form_context.h"
#include "session/picker_records.h"

namespace zitra::stock {

// A grid of the serial windows: one row selected at a time, no row numbers.
QTableView* serialGrid(QWidget* owner, const QString& name, QAbstractItemModel* model);

QWidget* makeSerialPurchaseWindow(session::FormContext& ctx, const session::UGFaturaSeriNo_& line);
QWidget* makeSerialSaleWindow(session::FormContext& ctx, const session::UGFaturaSeriNo_& line);
QWidget* makeSerialTrackingWindow(session::FormContext& ctx);
QWidget* makeMaterialSerialWindow(session::FormContext& ctx);
// The fitted material serials of a date range, listed and printed by date.
report_form::ReportDeclaration assemblyListDeclaration();
QWidget* makeAssemblyList(session::FormContext& ctx);

}  // namespace zitra::stock
