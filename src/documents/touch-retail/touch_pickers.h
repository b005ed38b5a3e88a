#pragma once

#include "code_forms/code_pick_list.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

inline constexpr const char* kTouchStockPickerClass = "Tstoklistesiyeni";
inline constexpr const char* kTouchCustomerPickerClass = "Tmusterilistesi";

// "Stok Listesi": the company's stock cards searched by name, code or main barcode (the active ones as it
// opens), handing the slip the code, name, barcode, unit, maker and VAT rate.
code_forms::PickListDefinition touchStockPicker();

// "Cari Hesap Listesi": the company's accounts of type 1 as it opens, searched by name, code, address, city,
// contact or telephone, by state and by account type.
code_forms::PickListDefinition touchCustomerPicker();

void registerTouchPickers(session::FormRegistry& registry);

}  // namespace zitra::documents
