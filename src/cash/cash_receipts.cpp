/*
 * Describes four cash slips as data: each public function returns a filled ReceiptProfile naming
 * the tables, columns, document type, ledger side and print template of one slip. Two base
 * builders hold what a pair of slips shares, one on the credit side and one on the debit side; the
 * public functions take a base and add or replace what differs. A profile is built on the first
 * call and is const from then on, so callers can keep the reference.
 */
#include "cash/cash_receipts.h"

#include "text/source_text.h"

namespace zitra::cash {

namespace {

using receipt_slip::CardEffect;
using receipt_slip::LedgerSide;
using receipt_slip::ReceiptProfile;

using text::s;
using text::words;

// The full and the quick collection both start from this, so a change here reaches both. Each call
// returns a new object that the caller may alter without touching the other slip.
ReceiptProfile collectionBase() {
    ReceiptProfile p;
    p.headerTable = s("tahsilatana");
    p.lineTable = s("tahsilatdetay");
    p.documentType = 22;
    p.headerColumns = words(
        "SIRKOD FISTUR FISNO MAKBUZNO FISTAR USER SIRKETADI SATICINO SATICIADI TGKODU ACIKLAMA TUTAR "
        "DEPARTMAN "
        "KASAKODU DOVIZTURU DOVIZKUR Yaziile DOVIZTUTAR");
    p.lineColumns = words(
        "TGKODU SIRKOD FISTUR FISNO MAKBUZNO SIRAARTAN SIRA FISTAR FIRKOD FIRADI TUTAR Yaziile SIRKETADI "
        "KAYIT "
        "FIRMAGRUPKODU FIRMAOZELKODU ACIKLAMA SATICIKODU SATICIADI BELGENO USER HESAPTURU KASAKODU KASAADI "
        "DOVIZTURU DOVIZTUTAR ONCEKIBAKIYE YENIBAKIYE TLTEMP DOVTEMP FIRMAALTGRUPKODU FIRKODTEMP FIRADITEMP "
        "MERKEZHESAP BANKAKODU BANKAADI FIRMAALTGRUPKODU1 FIRMAALTGRUPKODU2 MALKODU MALADI");
    p.ledger.movementType = s("22");
    p.ledger.side = LedgerSide::Credit;
    p.binMovementType = s("22");
    p.headerDefaults = {{s("SATICINO"), 1}, {s("DOVIZKUR"), 1}, {s("KASAKODU"), 1}};
    return p;
}

ReceiptProfile paymentBase() {
    ReceiptProfile p;
    p.headerTable = s("odemeana");
    p.lineTable = s("odemedetay");
    p.documentType = 23;
    p.headerColumns = words(
        "SIRKOD FISTUR FISNO MAKBUZNO FISTAR USER SIRKETADI TGKODU SATICINO SATICIADI ACIKLAMA TUTAR "
        "KASAKODU "
        "TURU KASAADI DOVIZTURU DOVIZKUR Yaziile DOVIZTUTAR");
    p.lineColumns = words(
        "SIRKOD FISTUR FISNO MAKBUZNO SIRA FISTAR TGKODU FIRKOD FIRADI TUTAR Yaziile SIRKETADI KAYIT "
        "FIRMAGRUPKODU FIRMAOZELKODU ACIKLAMA SATICIKODU SATICIADI BELGENO USER HESAPTURU KASAKODU KASAADI "
        "DOVIZTURU DOVIZTUTAR TLTEMP DOVTEMP FIRMAALTGRUPKODU FIRKODTEMP FIRADITEMP MERKEZHESAP BANKAKODU "
        "BANKAADI FIRMAALTGRUPKODU1 FIRMAALTGRUPKODU2 TURU MALKODU MALADI ONCEKIBAKIYE YENIBAKIYE");
    p.ledger.movementType = s("23");
    p.ledger.side = LedgerSide::Debit;
    p.binMovementType = s("23");
    p.headerDefaults = {{s("SATICINO"), 1}, {s("DOVIZKUR"), 1}, {s("KASAKODU"), 1}};
    return p;
}

}  // namespace

const ReceiptProfile& collectionReceipt() {
    // The lambda runs once, on the first call; the language makes concurrent callers wait until
    // the object is finished. Building it here rather than at namespace scope avoids depending on
    // the initialisation order of other files.
    static const ReceiptProfile profile = [] {
        ReceiptProfile p = collectionBase();
        p.kindColumn = s("DEPARTMAN");
        p.kindMissingMessage = s("Tahsilat Türünü Giriniz ");
        p.kindLineColumn = s("BANKAADI");
        p.amountMissingMessage = s("TL Tutarı Boş geçilemez!");
        // Adds a fourth default beside the SATICINO, DOVIZKUR and KASAKODU set by the base;
        // assigning headerDefaults anew here would lose those three.
        p.headerDefaults.insert(s("DEPARTMAN"), s("SATIŞLARDAN"));
        p.templateFile = s("tahsilatmakbuzu.prt");
        return p;
    }();
    return profile;
}

const ReceiptProfile& paymentReceipt() {
    static const ReceiptProfile profile = [] {
        ReceiptProfile p = paymentBase();
        p.kindColumn = s("TURU");
        p.kindLineColumn = s("TURU");
        p.amountMissingMessage = s("TL  Tutarı Boş geçilemez!");
        p.headerDefaults.insert(s("TURU"), s("ÖDEME"));
        p.templateFile = s("odememakbuzu.prt");
        return p;
    }();
    return profile;
}

const ReceiptProfile& quickCollection() {
    static const ReceiptProfile profile = [] {
        ReceiptProfile p = collectionBase();
        p.ledger.sideMarker = s("A");
        p.ledger.shortRow = true;
        p.cardEffect = CardEffect::CreditTotals;
        p.amountMissingMessage = s(" Tutarı Boş geçilemez!");
        p.localCurrencyOnly = true;
        p.headerDefaults.insert(s("DOVIZTURU"), s("TL"));
        p.templateFile = s("tahsilatmakbuzu.frf");
        return p;
    }();
    return profile;
}

const ReceiptProfile& quickPayment() {
    static const ReceiptProfile profile = [] {
        ReceiptProfile p = paymentBase();
        // Replaces the 23 of the base for the document type alone. The ledger and bin movement
        // types stay "23", so documentType and movementType must not be assumed equal.
        p.documentType = 30;
        p.ledger.sideMarker = s("B");
        p.ledger.shortRow = true;
        p.amountMissingMessage = s(" Tutarı Boş geçilemez!");
        p.localCurrencyOnly = true;
        p.headerDefaults.insert(s("DOVIZTURU"), s("TL"));
        p.templateFile = s("odeme.frf");
        return p;
    }();
    return profile;
}

}  // namespace zitra::cash
