/*
 * Describes three two-sided slips as data for the receipt-slip code: tables, columns, messages and
 * rules, with no behaviour of its own. The opening and transfer vouchers start from the settings
 * of cashVoucher and add what differs, while the bank opening slip is built by the bank's own
 * maker. Each profile is a function-local static, made on first call and kept until the program
 * ends, so callers may hold its address.
 */
#include "cash/voucher_profiles.h"

#include "bank/bank_slips.h"
#include "text/source_text.h"

namespace zitra::cash {

namespace {

using receipt_slip::ReceiptProfile;

using text::s;
using text::words;

// The cash vouchers: edited in memory, stored whole by the save, numbered over all the company's vouchers,
// posting nothing but their own rows.
ReceiptProfile cashVoucher(const char* header, const char* lines) {
    // Leaves headerColumns and the two bin types unset, as they differ by voucher; a caller has to
    // fill them in before the profile is used.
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
        // Only the transfer asks for equal sides, since money leaving one cash box enters another;
        // an opening balance has no such counterpart.
        p.sides.mustBalance = true;
        p.sides.binDebitType = s("163");
        p.sides.binCreditType = s("162");
        return p;
    }();
    return profile;
}

const ReceiptProfile& bankOpeningSlip() {
    static const ReceiptProfile profile = bank::twoSidedBankSlip(
        {"bankaacilisana", "bankaacilisdetay", "2", "1", "BANKA AÇILIŞ FİŞİ ", "bankadevir.prt"});
    return profile;
}

}  // namespace zitra::cash
