#pragma once

#include <QDialog>
#include <optional>

#include "browse/browse_list_form.h"

namespace zitra::session {
class FormContext;
}

namespace zitra::documents {

inline constexpr const char* kRetailSalesListClass = "Tmarketsatislistesi";

// "Satış Listesi": the retail slips of a date range (with a total, not turned into an invoice), one row per
// slip by number, the sum of their totals and their count below.
browse::BrowseListDeclaration retailSalesList();

// The list run modally for the slip: Enter or a double-click on a row picks its "Belge No"; Esc and "Çıkış"
// pick nothing.
class RetailSalesListDialog : public QDialog {
    Q_OBJECT

  public:
    // `declaration`: another till list of the same shape (the return slips'); none: the sales list.
    explicit RetailSalesListDialog(session::FormContext& ctx, QWidget* parent = nullptr,
                                   std::optional<browse::BrowseListDeclaration> declaration = std::nullopt);

    browse::BrowseListForm& list() const { return *list_; }
    std::optional<double> picked() const { return picked_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    browse::BrowseListForm* list_ = nullptr;
    std::optional<double> picked_;
};

// The printed number of the slip the user picked; none when the list closed without one.
std::optional<double> pickRetailSlip(session::FormContext& ctx, QWidget* parent,
                                     std::optional<browse::BrowseListDeclaration> declaration = std::nullopt);

}  // namespace zitra::documents
