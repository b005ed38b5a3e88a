#pragma once

#include <functional>

#include "documents/retail-slip/retail_slip_form.h"
#include "report/outcome.h"

namespace zitra::documents {

// The till's windows print at once, without a preview: on the printer their template or mode names, or on
// the one the user picks in the print settings dialog when the window asks for the choice.
class TillPrintForm : public RetailSlipForm {
  public:
    using RetailSlipForm::RetailSlipForm;

    // How the prepared slip reaches the printer; tests record it here.
    using Printer = std::function<report::Outcome(report::Report&)>;
    void setPrinter(Printer printer) { printer_ = std::move(printer); }

  protected:
    // Whether the print settings dialog picks the printer first.
    virtual bool choosesPrinter() const { return false; }
    void printPreparedInvoice(report::Report& report) override;

  private:
    Printer printer_;
};

}  // namespace zitra::documents
