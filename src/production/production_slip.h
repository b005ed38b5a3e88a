#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "documents/family/document_commands.h"
#include "production/hand_over.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "session/open_requests.h"
#include "session/prompter.h"
#include "stock-slips/stock_slip.h"

namespace zitra::production {

// The window classes of the production slips: the receipt (232), the consumption (226) and the waste (227).
inline constexpr const char* kReceiptSlipClass = "TUretimUretimdenGiris";
inline constexpr const char* kConsumptionSlipClass = "TUretimStokSarf";
inline constexpr const char* kWasteSlipClass = "TUretimStokFire";

// The window class of a production slip type; null for another type.
const char* productionSlipClass(double type);

// What the start of production hands a slip window it opens: the slip prepared, the order's batch, and what
// runs once the window closed (not when it is destroyed otherwise: a program that died ended no slip).
struct ProductionSlipRequest {
    ProductionSlip slip;
    double batch = 0;
    std::function<void()> ended;
};

// A production slip: the stock slip of its type (receipt 232, consumption 226, waste 227) under the slip's
// own window class and caption. Started with a hand-over it is a new slip with the hand-over's warehouses,
// description, batch number and lines; without one it is a blank slip into which a saved slip of its type is
// loaded by number. Its save moves the stock cards; a production receipt also sets each card's purchase price
// to the line's price.
class ProductionSlipEditor : public stock_slips::StockSlipEditor {
  public:
    ProductionSlipEditor(db::Database& db, double type, documents::EditorLogin login);
    ProductionSlipEditor(db::Database& db, const ProductionSlip& slip, double batch,
                         documents::EditorLogin login);

    // The window's "Çıkış" (the button, Esc and the menu's entry) runs this command of the member's own.
    static constexpr const char* kLeaveCommand = "leave";

    // "Çıkış": the slip is saved and closes; a slip without lines closes storing nothing. A refused or failed
    // save keeps it open (the result says why).
    documents::CommandResult leave(const documents::CommandServices& services);

    // The window's first opening shows the slip as handed over; every later new slip is an empty one.
    void slipNew(bool reserve = true) override;
    // A saved slip loaded by its number takes the place of the one handed over.
    bool openExisting(double documentNumber, double account) override;
    // A number typed that no saved slip of the type has is refused (told to `prompter`): the slip on screen
    // keeps its own.
    bool openByPrintedNumber(double printedNumber) override;
    void tellRefusalsTo(session::Prompter* prompter) { prompter_ = prompter; }
    // A code typed over a line's takes its card's item and prices; FARK stays the difference the order
    // handed over (the stock slips keep the card's on-hand quantity there).
    LineResult lineLookupCode(int row) override;
    // The slip handed over is recorded as saved with the order, in the save's transaction; refused when
    // another copy of it was saved.
    std::optional<Refusal> saveSideWrites(const documents::DocRow& header,
                                          const std::vector<documents::DocRow>& lines,
                                          const std::vector<documents::DocRow>& storedLines) override;
    // Whether a save found the slip handed over saved by another copy of it (another workstation took the
    // same start up): this copy is none of the order's to post any more.
    bool savedElsewhere() const { return savedElsewhere_; }

  protected:
    void stockHook(const std::vector<documents::DocRow>& lines, const std::vector<bool>& firstSave) override;

  private:
    void declareProductionSlip();

    bool held_ = false;
    double batch_ = 0;
    session::Prompter* prompter_ = nullptr;
    int preparation_ = 0;  // the handed-over slip's place in its order's sequence; 0 for any other slip
    bool savedElsewhere_ = false;
};

// The three slip windows, each opened with a ProductionSlipRequest (modal, as the start of production shows
// them) or with none (a blank slip).
void registerProductionSlips(session::FormRegistry& registry);

}  // namespace zitra::production
