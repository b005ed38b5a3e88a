#include "invoicing/invoicing_form.h"

namespace zitra::invoicing {

QWidget* invoicingForm(session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
                       const session::UGFatura_& request) {
    return new InvoicingForm(ctx, std::move(editor), request);
}

}  // namespace zitra::invoicing
