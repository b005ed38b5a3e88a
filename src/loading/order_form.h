#pragma once

#include "session/form_context.h"
#include "session/form_registry.h"
#include "session/open_requests.h"

// "Araç Yükleme Emri Girişi" and its list "Araç Yükleme Emri".
namespace zitra::loading {

inline constexpr const char* kOrderEditorClass = "TYUKLEMEEMRIGIRISI";
inline constexpr const char* kOrderListClass = "TYUKLEMEEMRI";

void registerLoadingOrders(session::FormRegistry& registry);
// A new order window for the request (a new order, or the stored order FISNO).
QWidget* openOrderEditor(session::FormContext& ctx, const session::UGFatura_& request);
// The list lists again, when it is there (after an order window saved or deleted).
void refreshOrderList(session::FormContext& ctx);

}  // namespace zitra::loading
