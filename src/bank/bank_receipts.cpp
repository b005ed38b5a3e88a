/*
 * Builds the four profiles that tell the receipt code how a bank receipt is stored, posted and
 * checked. bankReceipt() sets the rules shared by all, transfer() and card() add the checks of
 * their kind, and the public functions add tables, columns and the print template. Each public
 * function builds its profile on the first call and then returns the same constant object, so
 * callers may keep its address for the whole run.
 */
#include "bank/bank_receipts.h"

#include "text/source_text.h"

namespace zitra::bank {

namespace {

using receipt_slip::LedgerPosting;
using receipt_slip::LedgerSide;
using receipt_slip::ReceiptProfile;

using text::s;
using text::words;

// The pieces join into one string before words() splits it, so each piece but the last must end in
// a space. Without it TGKODU and ACIKLAMA would fuse into one unknown column name.
const char* const kBankCollectionHeader =
    "SIRKOD FISTUR FISNO MAKBUZNO FISTAR USER SIRKETADI SATICINO SATICIADI BANKAKODU BANKAADI TGKODU "
    "ACIKLAMA TUTAR DEPARTMAN KASAKODU DOVIZTURU DOVIZKUR Yaziile DOVIZTUTAR";
const char* const kBankPaymentHeader =
    "SIRKOD FISTUR FISNO MAKBUZNO FISTAR USER SIRKETADI TGKODU SATICINO SATICIADI BANKAKODU BANKAADI "
    "ACIKLAMA TUTAR KASAKODU KASAADI DOVIZTURU DOVIZKUR Yaziile DOVIZTUTAR";

// A bank receipt of the type: the account row on `accountSide`, the bank row on the other side under the
// line's bank account, named by its title, `bankText` and the description. The bank row carries neither a
// side marker, the users nor an approval, and is written anew by every save, so a changed bank account moves
// it; the account row changes in place. Neither row names a cash box, and no card total moves.
ReceiptProfile bankReceipt(double type, LedgerSide accountSide, const char* bankText) {
    // The type is a double, but a whole value prints without decimals, so 52 becomes "52". The
    // same text marks the account row, the bank row and the bin entry.
    const QString movement = QString::number(type);
    ReceiptProfile p;
    p.documentType = type;
    p.ledger.movementType = movement;
    p.ledger.side = accountSide;
    p.ledger.stockColumns = false;
    p.ledger.cashBoxColumn = false;
    LedgerPosting bank;
    bank.table = s("bankahareket");
    bank.accountColumn = s("BANKAKODU");
    bank.nameColumn = s("BANKAADI");
    bank.movementType = movement;
    // The bank row takes the opposite side. For type 52 the current account is credited and the
    // bank debited; for type 53 the account is debited and the bank credited.
    bank.side = accountSide == LedgerSide::Credit ? LedgerSide::Debit : LedgerSide::Credit;
    bank.stockColumns = false;
    bank.cashBoxColumn = false;
    bank.audited = false;
    bank.titledDescription = s(bankText);
    bank.rewrittenEachSave = true;
    p.alsoPosts.push_back(bank);
    p.binMovementType = movement;
    p.cashBoxRequired = false;
    p.amountMissingMessage = s("TL Tutarı Boş geçilemez!");
    p.bankCheck.enabled = true;
    // These three columns are in both header lists below, so the defaults suit collections and
    // payments alike. A default for a column found in only one list belongs in the branch, as
    // DEPARTMAN does.
    p.headerDefaults = {{s("SATICINO"), 1}, {s("DOVIZKUR"), 1}, {s("KASAKODU"), 1}};
    // Every collection's header keeps the department "HAVALE"; a payment's keeps the cash box's name instead.
    if (accountSide == LedgerSide::Credit) {
        p.headerColumns = words(kBankCollectionHeader);
        p.headerDefaults.insert(s("DEPARTMAN"), s("HAVALE"));
    } else {
        p.headerColumns = words(kBankPaymentHeader);
    }
    return p;
}

// The transfers keep the bank account each line was last posted under in MERKEZHESAP.
ReceiptProfile transfer(double type, LedgerSide accountSide) {
    ReceiptProfile p = bankReceipt(type, accountSide, " GELEN HAVALE ");
    // front() relies on bankReceipt() having added the bank posting; on an empty list the call
    // would be undefined. MERKEZHESAP must also stay among the lineColumns of both transfers,
    // since it holds the posted account.
    p.alsoPosts.front().postedColumn = s("MERKEZHESAP");
    p.bankCheck.missingNameMessage = s("Banka Seçmediniz!");
    return p;
}

// Cards set the message for a missing bank code, where transfers set the one for a missing bank
// name; bankReceipt() sets neither.
ReceiptProfile card(double type, LedgerSide accountSide, const char* bankText) {
    ReceiptProfile p = bankReceipt(type, accountSide, bankText);
    p.bankCheck.missingCodeMessage = s("Banka Belirtmediniz");
    return p;
}

}  // namespace

const ReceiptProfile& incomingTransfer() {
    // The lambda runs once, on the first call, and the language makes that initialisation
    // thread-safe. Window and list then share this one object.
    static const ReceiptProfile profile = [] {
        ReceiptProfile p = transfer(52, LedgerSide::Credit);
        p.headerTable = s("bankatahsilatana");
        p.lineTable = s("bankatahsilatdetay");
        // ONCEKIBAKIYE and YENIBAKIYE have to stay here because the incoming transfer's window
        // shows both as columns.
        p.lineColumns = words(
            "SIRKOD FISTUR FISNO MAKBUZNO SIRAARTAN SIRA FISTAR TGKODU FIRKOD FIRADI TUTAR Yaziile SIRKETADI "
            "KAYIT FIRMAGRUPKODU FIRMAOZELKODU ACIKLAMA SATICIKODU SATICIADI BELGENO USER HESAPTURU KASAKODU "
            "KASAADI DOVIZTURU DOVIZTUTAR TLTEMP DOVTEMP FIRKODTEMP FIRADITEMP ONCEKIBAKIYE YENIBAKIYE "
            "FIRMAALTGRUPKODU FIRMAALTGRUPKODU1 FIRMAALTGRUPKODU2 MERKEZHESAP BANKAKODU BANKAADI");
        p.templateFile = s("gelenhavale.prt");
        return p;
    }();
    return profile;
}

const ReceiptProfile& outgoingTransfer() {
    static const ReceiptProfile profile = [] {
        ReceiptProfile p = transfer(53, LedgerSide::Debit);
        p.headerTable = s("bankaodemeana");
        p.lineTable = s("bankaodemedetay");
        // Unlike the incoming transfer, this line table is given no ONCEKIBAKIYE or YENIBAKIYE, so
        // the outgoing window cannot simply take over the incoming window's columns.
        p.lineColumns = words(
            "SIRKOD FISTUR FISNO MAKBUZNO FISTAR SIRA TGKODU FIRKOD FIRADI TUTAR DOVIZTUTAR DOVIZTURU "
            "BANKAKODU "
            "BANKAADI BELGENO ACIKLAMA SATICIKODU SATICIADI USER HESAPTURU FIRMAGRUPKODU FIRMAALTGRUPKODU "
            "FIRMAALTGRUPKODU1 FIRMAALTGRUPKODU2 KASAKODU TLTEMP DOVTEMP FIRKODTEMP FIRADITEMP MERKEZHESAP "
            "KAYIT FIRMAOZELKODU Yaziile SIRKETADI KASAADI");
        p.templateFile = s("gonderilenhavale.prt");
        return p;
    }();
    return profile;
}

const ReceiptProfile& cardCollection() {
    static const ReceiptProfile profile = [] {
        // A collection credits the customer's current account, so the bank row is a debit and the
        // header gets the DEPARTMAN default.
        ReceiptProfile p = card(50, LedgerSide::Credit, "  K.K. TAHSİLAT ");
        p.headerTable = s("kreditahsilatana");
        p.lineTable = s("kreditahsilatdetay");
        p.lineColumns = words(
            "SIRKOD FISTUR FISNO MAKBUZNO FISTAR SIRAARTAN SIRA TGKODU FIRKOD FIRADI TUTAR DOVIZTUTAR "
            "DOVIZTURU "
            "BANKAKODU BANKAADI BELGENO ACIKLAMA SATICIKODU SATICIADI USER HESAPTURU FIRMAGRUPKODU "
            "FIRMAALTGRUPKODU FIRMAALTGRUPKODU1 FIRMAALTGRUPKODU2 MERKEZHESAP KASAKODU ONCEKIBAKIYE "
            "YENIBAKIYE "
            "TLTEMP DOVTEMP FIRKODTEMP FIRADITEMP KAYIT FIRMAOZELKODU Yaziile SIRKETADI KASAADI");
        p.templateFile = s("karttahsil.prt");
        return p;
    }();
    return profile;
}

const ReceiptProfile& cardPayment() {
    static const ReceiptProfile profile = [] {
        // A payment debits the current account, which selects the payment header with KASAADI and
        // without DEPARTMAN.
        ReceiptProfile p = card(51, LedgerSide::Debit, " K.K.ÖDEME ");
        p.headerTable = s("krediodemeana");
        p.lineTable = s("krediodemedetay");
        p.lineColumns = words(
            "SIRKOD FISTUR FISNO MAKBUZNO SIRA FISTAR TGKODU FIRKOD FIRADI TUTAR Yaziile SIRKETADI KAYIT "
            "FIRMAGRUPKODU FIRMAOZELKODU ACIKLAMA SATICIKODU SATICIADI BELGENO USER HESAPTURU KASAKODU "
            "KASAADI "
            "DOVIZTURU DOVIZTUTAR TLTEMP DOVTEMP FIRMAALTGRUPKODU FIRKODTEMP FIRADITEMP MERKEZHESAP "
            "BANKAKODU "
            "BANKAADI FIRMAALTGRUPKODU1 FIRMAALTGRUPKODU2");
        p.templateFile = s("kartodeme.prt");
        return p;
    }();
    return profile;
}

}  // namespace zitra::bank
