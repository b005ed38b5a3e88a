#pragma once

#include "session/form_context.h"
#include "session/form_registry.h"
#include "session/open_requests.h"

// "Yükleme Maliyetleri" and the sheet window "Yükleme Maliyet Hesaplama İşlemi" it opens.
namespace zitra::planning {

inline constexpr const char* kLoadingCostListClass = "TMALIYET";
inline constexpr const char* kLoadingCostEditorClass = "TMALIYETDETAY";
inline constexpr const char* kLoadingCostTemplate = "WRAPOR\\maliyet.prt";

void registerLoadingCostForms(session::FormRegistry& registry);
// A sheet window for the request: a new sheet, or the stored sheet FISNO.
QWidget* openLoadingCostEditor(session::FormContext& ctx, const session::UGFatura_& request);

}  // namespace zitra::planning
