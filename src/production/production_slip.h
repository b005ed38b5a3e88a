#pragma once

#include <QWidget>
#include <memory>

#include "documents/family/document_commands.h"
#include "production/hand_over.h"
#include "session/form_context.h"
#include "session/open_requests.h"
#include "stock-slips/stock_slip.h"

namespace zitra::production {

// A production slip the start of production opens: the stock slip of its type (receipt 232, consumption 226,
// waste 227), started new with the hand-over's warehouses, description, batch number and lines. Its save
// moves the stock cards; a production receipt also sets each card's purchase price to the line's price.
class ProductionSlipEditor : public stock_slips::StockSlipEditor {
  public:
    ProductionSlipEditor(db::Database& db, const ProductionSlip& slip, double batch,
                         documents::EditorLogin login);

    // The window's "Çıkış" (the button, Esc and the menu's entry) runs this command of the member's own.
    static constexpr const char* kLeaveCommand = "leave";

    // "Çıkış": the slip is saved and closes; a slip without lines closes storing nothing. A refused or failed
    // save keeps it open (the result says why).
    documents::CommandResult leave(const documents::CommandServices& services);

    // The window's first opening shows the slip as handed over; every later new slip is an empty one.
    void slipNew(bool reserve = true) override;

  protected:
    void stockHook(const std::vector<documents::DocRow>& lines, const std::vector<bool>& firstSave) override;

  private:
    bool held_ = false;
};

// The window of a production slip: "Çıkış" saves the slip and closes without a question; closing the window
// otherwise asks the family's close question.
QWidget* productionSlipWindow(session::FormContext& ctx, std::unique_ptr<ProductionSlipEditor> editor,
                              const session::UGFatura_& request);

}  // namespace zitra::production
