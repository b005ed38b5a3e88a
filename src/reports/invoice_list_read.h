#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "reports/invoice_list.h"

namespace zitra::reports {

// The list's fields, in their order. `IPTAL` is the stored cancellation mark, `IPTALDURUMU` the mark the
// list shows: cancelledMark() on a cancelled document, empty on the others.
const QStringList& invoiceFields();
const QString& cancelledMark();
// The shown mark as a column of the statement over `stkfis` named `alias`.
QString cancelledMarkColumn(const QString& alias);

// What narrows the list: the conditions from `FROM` on with their values, and the values of the company,
// kind and period alone (the first four of them).
struct InvoiceStatement {
    QString conditions;
    QVariantList params;
    QVariantList period;
};

// The documents the conditions find, by date and number, with their VAT and special tax summaries.
InvoiceList readInvoices(db::Database& db, const InvoiceStatement& statement,
                         const report_form::Advance& advance, const InvoiceReadSplit& split);

}  // namespace zitra::reports
