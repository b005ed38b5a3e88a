#pragma once

// The sales invoice window as the window tests drive it.
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "documents/sales-invoice/sales_invoice.h"

namespace zitra::documents::test {

// The sales invoice registered over emptied document tables.
class InvoiceWindowRun : public EditorWindowRun {
  public:
    InvoiceWindowRun()
        : EditorWindowRun(QStringLiteral("Tsatisfaturasi"), 20,
                          {"stkfis", "stkdet", "stok", "firma", "carihareket", "satici", "kur", "log",
                           "irsstkfis", "irsstkdet", "ambar", "ticarigrup"}) {
        registerSalesInvoice(run.context.forms());
    }
};

}  // namespace zitra::documents::test
