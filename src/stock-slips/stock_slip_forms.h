#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::stock_slips {

// Registers the stock slip list ("Tstokislemlistesi"), the stock slip editor ("TSTOKHAREKETFORMU", of the
// kind its request names), the warehouse transfer ("TDEPOTRANSFER") and the branch transfer ("TSUBETRANSFER")
// windows.
void registerStockSlipForms(session::FormRegistry& registry);

}  // namespace zitra::stock_slips
