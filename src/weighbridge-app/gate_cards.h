#pragma once

#include "code_forms/code_definition.h"

namespace zitra::session {
class FormContext;
}

namespace zitra::weighbridge {

// The gate's definition windows over the shared tables: regions (`bolgetanimi`) and sellers (`satici`).
code_forms::CodeDefinition regionDefinition();
code_forms::CodeDefinition sellerDefinition();

// Registers the regions, the sellers, the account card and the stock card of the menu "Tanımlar".
void registerGateCards(session::FormContext& context);

}  // namespace zitra::weighbridge
