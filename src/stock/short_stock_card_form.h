#pragma once

#include <QString>
#include <QWidget>

#include "code_forms/code_pick_list.h"
#include "session/form_context.h"

namespace zitra::stock {

// What one program's five-column stock card is called, and whether it proposes a code: the station shows the
// next in-house barcode beside the code and takes it for a code left empty; the weighbridge does not.
struct ShortStockCardDeclaration {
    QString className;
    QString caption;
    bool proposeCode{};
};

QWidget* createShortStockCard(session::FormContext& ctx, const ShortStockCardDeclaration& declaration);
void registerShortStockCard(session::FormRegistry& registry, const ShortStockCardDeclaration& declaration);

// The stock list the card's F11 opens, in both programs: every card of the company by name, searched by name;
// Ok gives KODU, ADI and NETAGIRLIK.
inline constexpr const char* kShortStockPickListClass = "Tstoklar";
code_forms::PickListDefinition shortStockPickList();

}  // namespace zitra::stock
