#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "reports/invoice_list.h"

namespace zitra::reports {

// The list's fields, in their order.
const QStringList& invoiceFields();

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
