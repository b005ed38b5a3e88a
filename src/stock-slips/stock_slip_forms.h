#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::stock_slips {

// Registers the warehouse transfer ("TDEPOTRANSFER") and the branch transfer ("TSUBETRANSFER") windows.
void registerTransferForms(session::FormRegistry& registry);

}  // namespace zitra::stock_slips
