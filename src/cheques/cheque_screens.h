#pragma once

#include <QString>

namespace zitra::session {
class FormRegistry;
}

namespace zitra::cash {

// A cheque picker opened on the cheques of one number, every state: a typed number that several rows carry.
struct ChequePickRequest {
    QString chequeNo;
};

// "Cari Hesaba Çıkılan Çeklerin Ödemesi", "Bankada Bekleyen Müşteri Çek Tahsilatı" and "Çek Ödeme Çıkışı",
// with their cheque pickers.
void registerChequeScreens(session::FormRegistry& registry);

}  // namespace zitra::cash
