#pragma once

#include "browse/browse_list_form.h"
#include "documents/touch-retail/till_print_form.h"

namespace zitra::documents {

inline constexpr const char* kRetailReturnListClass = "TIADELISTESI";

// "Satış İade Listesi": the company's type-21 slips with a net total, by number, searched by "Fatura No".
browse::BrowseListDeclaration retailReturnList();

// "SATIŞ İADE GİRİŞİ": the till's window for returns; its F9 list is the return slips'. It prints its own
// template at once.
class RetailReturnForm : public TillPrintForm {
  public:
    using TillPrintForm::TillPrintForm;

  protected:
    std::optional<double> pickListedSlip() override;
};

}  // namespace zitra::documents
