#pragma once

#include "browse/browse_list_form.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::accounting {

inline constexpr const char* kVoucherListClass = "TMuhasebeFisleri";
inline constexpr const char* kVoucherEditorClass = "Tmuhasebefisi";

// "Muhasebe Fişleri": the company's journal vouchers of the login's period, new vouchers of each kind, and
// the current one opened for change or inspection in the voucher editor.
browse::BrowseListDeclaration voucherList(const session::TSirketBilgileri& login);

void registerVoucherList(session::FormRegistry& registry);

}  // namespace zitra::accounting
