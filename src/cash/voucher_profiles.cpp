#include "cash/voucher_profiles.h"

#include "text/source_text.h"

namespace zitra::cash {

namespace {

using receipt_slip::ReceiptProfile;

using text::s;
using text::words;

// The cash vouchers: edited in memory, stored whole by the save, numbered over all the company's vouchers,
// posting nothing but their own rows.
ReceiptProfile cashVoucher(const char* header, const char* lines) {
    ReceiptProfile p;
    p.headerTable = s(header);
    p.lineTable = s(lines);
    p.documentType = 30;
    p.lineColumns = words(
        "SIRKOD FISTUR FISNO MAKBUZNO SIRA FISTAR FIRKOD FIRADI TUTAR ACIKLAMA SATICIKODU BELGENO USER "
        "KASAKODU DOVIZTURU DOVIZTUTAR TLTEMP DOVTEMP FIRKODTEMP FIRADITEMP TIPI");
    p.ledger.table.clear();
    p.cashBoxRequired = false;
    p.amountMissingMessage = s("TL ve Döviz Tutarı Boş geçilemez!");
    p.rateAgreement = true;
    p.sides.enabled = true;
    p.sides.sideRequired = true;
    p.reserveHeader = false;
    p.numberOverCompany = true;
    p.headerDefaults = {{s("SATICINO"), 1}, {s("DOVIZKUR"), 1}};
    return p;
}

}  // namespace

const ReceiptProfile& openingVoucher() {
    static const ReceiptProfile profile = [] {
        ReceiptProfile p = cashVoucher("kasaacilisana", "kasaacilisdetay");
        p.headerColumns = words(
            "SIRKOD FISTUR FISNO MAKBUZNO FISTAR USER SATICINO SIRKETADI ACIKLAMA BORC BORCDVZ ALACAK "
            "ALACAKDVZ DOVIZTURU DOVIZKUR");
        p.titleMissingMessage = s("Kasa Adı Boş geçemezsiniz!");
        p.sides.emptyMessage = s("Fişteki Tutar Alanı Boş ..!");
        p.sides.binDebitType = s("161");
        p.sides.binCreditType = s("160");
        p.templateFile = s("kasaacilisfisi.frf");
        return p;
    }();
    return profile;
}

const ReceiptProfile& transferVoucher() {
    static const ReceiptProfile profile = [] {
        ReceiptProfile p = cashVoucher("kasavirmanana", "kasavirmandetay");
        p.headerColumns = words(
            "SIRKOD FISTUR FISNO MAKBUZNO FISTAR USER SATICINO BORC BORCDVZ ALACAK ALACAKDVZ ACIKLAMA "
            "DOVIZTURU DOVIZKUR");
        p.sides.mustBalance = true;
        p.sides.binDebitType = s("163");
        p.sides.binCreditType = s("162");
        return p;
    }();
    return profile;
}

const ReceiptProfile& bankOpeningSlip() {
    static const ReceiptProfile profile = [] {
        ReceiptProfile p;
        p.headerTable = s("bankaacilisana");
        p.lineTable = s("bankaacilisdetay");
        p.documentType = 30;
        p.headerColumns = words(
            "SIRKOD FISTUR FISNO MAKBUZNO FISTAR USER TGKODU SATICINO SATICIADI SIRKETADI ACIKLAMA BORC "
            "ALACAK BORCDVZ ALACAKDVZ DOVIZTURU DOVIZKUR");
        p.lineColumns = words(
            "SIRKOD FISTUR FISNO MAKBUZNO SIRA FISTAR FIRKOD FIRADI TUTAR FIRMAGRUPKODU ACIKLAMA TGKODU "
            "SATICIKODU SATICIADI BELGENO USER HESAPTURU KASAKODU DOVIZTURU DOVIZTUTAR TLTEMP DOVTEMP "
            "FIRKODTEMP FIRADITEMP FIRMAALTGRUPKODU MERKEZHESAP FIRMAALTGRUPKODU1 FIRMAALTGRUPKODU2 TIPI");
        p.ledger.table = s("bankahareket");
        p.ledger.debitMovementType = s("2");
        p.ledger.creditMovementType = s("1");
        p.ledger.stockColumns = false;
        p.cashBoxRequired = false;
        p.titleMissingMessage = s("Banka Ünvanı Boş geçemezsiniz!");
        p.amountMissingMessage = s("TL Tutarı Boş geçilemez!");
        p.rateAgreement = true;
        p.sides.enabled = true;
        p.sides.binDebitType = s("2");
        p.sides.binCreditType = s("1");
        p.headerDefaults = {{s("SATICINO"), 1}, {s("DOVIZKUR"), 1}};
        p.binLinePrefix = s("BANKA AÇILIŞ FİŞİ ");
        p.templateFile = s("bankadevir.prt");
        return p;
    }();
    return profile;
}

}  // namespace zitra::cash
