#pragma once

#include "cheques/cheque_payments.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::cash {

const cheques::ChequeProfile& endorsedCheques();  // carihesabacekdetay
const cheques::ChequeProfile& bankCheques();      // cekdetay 100 and 101, collected by the bank
const cheques::ChequeProfile& ownCheques();       // cekdetay 26, paid from the bank

// "Cari Hesaba Çıkılan Çeklerin Ödemesi", "Bankada Bekleyen Müşteri Çek Tahsilatı" and "Çek Ödeme Çıkışı",
// with their cheque pickers.
void registerChequeScreens(session::FormRegistry& registry);

}  // namespace zitra::cash
