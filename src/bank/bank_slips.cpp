/*
 * Builds the settings the receipt-slip code works from for bank transfers, transactions, deposits,
 * withdrawals and loans. Slips whose lines carry a debit or credit side start from
 * twoSidedBankSlip; the others start from oneSidedBankSlip, with departmentSlip as a further layer
 * for withdrawal and loan. Each accessor without parameters takes such a base, overrides what
 * differs and keeps the result in a function-local static, so it is built on the first call and
 * the returned reference stays valid afterwards. A window from twoSidedBankWindow points at a
 * profile and does not own it.
 */
#include "bank/bank_slips.h"

#include "text/source_text.h"

namespace zitra::bank {

namespace {

using receipt_slip::LedgerSide;
using receipt_slip::ReceiptProfile;

using text::s;
using text::words;

// Adjacent literals are joined before words() splits them, so the space ending each piece matters:
// without it BORCDVZ and ALACAKDVZ would fuse into one name. KASAKODU is absent here, in step with
// cashBoxRequired being false for these slips.
const char* const kTwoSidedHeader =
    "SIRKOD FISTUR FISNO MAKBUZNO FISTAR USER TGKODU SATICINO SATICIADI SIRKETADI ACIKLAMA BORC ALACAK "
    "BORCDVZ "
    "ALACAKDVZ DOVIZTURU DOVIZKUR";
// TIPI is the column the window captions "B/A", so it holds the line's side.
const char* const kTwoSidedLines =
    "SIRKOD FISTUR FISNO MAKBUZNO SIRA FISTAR FIRKOD FIRADI TIPI TUTAR DOVIZTUTAR DOVIZTURU ACIKLAMA BELGENO "
    "TGKODU SATICIKODU SATICIADI KASAKODU USER HESAPTURU FIRMAGRUPKODU FIRMAALTGRUPKODU FIRMAALTGRUPKODU1 "
    "FIRMAALTGRUPKODU2 MERKEZHESAP TLTEMP DOVTEMP FIRKODTEMP FIRADITEMP";

// A slip that moves cash between a cash box and the banks, or books a loan's instalments: one side per slip,
// each line's bank row under the slip's movement code, the cash box of the header on it.
ReceiptProfile oneSidedBankSlip(double type, LedgerSide side) {
    ReceiptProfile p;
    p.documentType = type;
    p.ledger.table = s("bankahareket");
    // QString::number writes a whole double without a decimal point, so 23 becomes "23". The
    // ledger and the recycle bin get the same code and must stay in step.
    p.ledger.movementType = QString::number(type);
    p.ledger.side = side;
    p.ledger.stockColumns = false;
    p.binMovementType = QString::number(type);
    // Defaults are keyed by header column, so a key added here should also be in the headerColumns
    // of the slips built on this base.
    p.headerDefaults = {{s("SATICINO"), 1}, {s("DOVIZKUR"), 1}, {s("KASAKODU"), 1}};
    return p;
}

// The withdrawal and the loan credit the bank and carry the header's department "SATIŞLARDAN" into every
// line's BANKAADI.
ReceiptProfile departmentSlip(double type, const char* header, const char* lines) {
    ReceiptProfile p = oneSidedBankSlip(type, LedgerSide::Credit);
    p.headerTable = s(header);
    p.lineTable = s(lines);
    p.headerColumns = words(
        "SIRKOD FISTUR FISNO MAKBUZNO FISTAR USER SIRKETADI SATICINO SATICIADI TGKODU ACIKLAMA TUTAR "
        "DEPARTMAN "
        "KASAKODU DOVIZTURU DOVIZKUR Yaziile DOVIZTUTAR");
    // Inserted into the map the base has already filled; assigning a new map here would drop the
    // defaults for SATICINO, DOVIZKUR and KASAKODU.
    p.headerDefaults.insert(s("DEPARTMAN"), s("SATIŞLARDAN"));
    p.kindColumn = s("DEPARTMAN");
    p.kindLineColumn = s("BANKAADI");
    p.amountMissingMessage = s("TL Tutarı Boş geçilemez!");
    return p;
}

}  // namespace

ReceiptProfile twoSidedBankSlip(const TwoSidedBankSlip& slip) {
    ReceiptProfile p;
    p.headerTable = s(slip.headerTable);
    p.lineTable = s(slip.lineTable);
    // Transfer and transaction share document type 30, so the type alone does not tell them apart.
    // The movement codes do: 3 and 4 against 5 and 6.
    p.documentType = 30;
    p.headerColumns = words(kTwoSidedHeader);
    p.lineColumns = words(kTwoSidedLines);
    p.ledger.table = s("bankahareket");
    // One code per side takes the place of the single movementType of the one-sided slips, because
    // a line's side is known only once it is entered.
    p.ledger.debitMovementType = s(slip.debitType);
    p.ledger.creditMovementType = s(slip.creditType);
    p.ledger.stockColumns = false;
    p.cashBoxRequired = false;
    p.titleMissingMessage = s("Banka Ünvanı Boş geçemezsiniz!");
    p.amountMissingMessage = s("TL Tutarı Boş geçilemez!");
    p.rateAgreement = true;
    p.sides.enabled = true;
    // The bin repeats the ledger's pair of codes, so a deleted line is filed under the code its
    // side had in the ledger.
    p.sides.binDebitType = s(slip.debitType);
    p.sides.binCreditType = s(slip.creditType);
    p.headerDefaults = {{s("SATICINO"), 1}, {s("DOVIZKUR"), 1}};
    p.binLinePrefix = s(slip.binLinePrefix);
    p.templateFile = s(slip.templateFile);
    return p;
}

receipt_slip::SlipWindow twoSidedBankWindow(const ReceiptProfile& profile, const char* className,
                                            const char* caption, const char* list) {
    receipt_slip::SlipWindow window;
    // The window keeps the address, so the profile must outlive it. The accessors' statics do; the
    // value twoSidedBankSlip returns must first be stored somewhere lasting, as a temporary would
    // leave the pointer dangling.
    window.profile = &profile;
    window.className = s(className);
    window.caption = s(caption);
    window.refreshFlag = &session::TSirketBilgileri::OpeningListRefresh;
    window.listClass = s(list);
    window.enterRuns = {{s("DBEdit2"), s("DBEdit1"), s("DBGrid1")}};
    window.lineSource = receipt_slip::LineSource::BankAccount;
    window.datedByWorkDate = true;
    // Columns and captions are matched by position, nine of each: TIPI is third and so is "B/A".
    // Insert or remove in both lists at the same place.
    window.columns = words("FIRKOD FIRADI TIPI TUTAR DOVIZTUTAR DOVIZTURU ACIKLAMA BELGENO KULADI");
    window.captions = {s("Banka Kodu"), s("Banka Ünvanı"), s("B/A"),      s("Tutar"),        s("Döviz Tutar"),
                       s("Döviz Türü"), s("Açıklama"),     s("Belge No"), s("Kullanıcı Adı")};
    window.hiddenFields = {s("DBLookupComboBox1"), s("DBComboBox1")};
    window.receiptNumberFixed = true;
    return window;
}

const ReceiptProfile& bankTransfer() {
    static const ReceiptProfile profile = [] {
        // The fields are filled by position and the debit code comes before the credit code: "4"
        // is debit, "3" credit. All six are plain strings, so the compiler would accept them
        // swapped.
        ReceiptProfile p = twoSidedBankSlip(
            {"bankavirmanana", "bankavirmandetay", "4", "3", "BANKA VİRMAN FİŞİ ", "bankavirman.prt"});
        // The transfer's rows carry no cash box.
        p.ledger.cashBoxColumn = false;
        // Set for the transfer and not for the transaction, whose debit and credit lines may
        // differ in sum.
        p.sides.mustBalance = true;
        return p;
    }();
    return profile;
}

const ReceiptProfile& bankTransaction() {
    static const ReceiptProfile profile = [] {
        ReceiptProfile p = twoSidedBankSlip(
            {"bankaislemana", "bankaislemdetay", "6", "5", "BANKA İŞLEM FİŞİ ", "bankaislemfisi.prt"});
        p.ledger.cashBoxColumn = false;
        return p;
    }();
    return profile;
}

const ReceiptProfile& bankDeposit() {
    static const ReceiptProfile profile = [] {
        // Debit because the money enters the bank account: the statement lists code 23 on the
        // debit side too, and the two must agree.
        ReceiptProfile p = oneSidedBankSlip(23, LedgerSide::Debit);
        p.headerTable = s("bankayatanana");
        p.lineTable = s("bankayatandetay");
        // KASAADI of the header stays empty: the lines carry the cash box's name.
        p.headerColumns = words(
            "SIRKOD FISTUR FISNO MAKBUZNO FISTAR USER SIRKETADI TGKODU SATICINO SATICIADI ACIKLAMA TUTAR "
            "KASAKODU DOVIZTURU DOVIZKUR Yaziile DOVIZTUTAR");
        p.lineColumns = words(
            "SIRKOD FISTUR FISNO MAKBUZNO SIRA FISTAR TGKODU FIRKOD FIRADI TUTAR FIRMAGRUPKODU ACIKLAMA "
            "SATICIKODU SATICIADI BELGENO USER HESAPTURU KASAKODU KASAADI DOVIZTURU DOVIZTUTAR TLTEMP "
            "DOVTEMP "
            "FIRKODTEMP FIRADITEMP FIRMAALTGRUPKODU FIRMAALTGRUPKODU1 FIRMAALTGRUPKODU2 MERKEZHESAP");
        p.titleMissingMessage = s("Banka Ünvanını Boş geçemezsiniz!");
        p.amountMissingMessage = s("TL  Tutarı Boş geçilemez!");
        p.templateFile = s("bankayatirilan.prt");
        return p;
    }();
    return profile;
}

const ReceiptProfile& bankWithdrawal() {
    static const ReceiptProfile profile = [] {
        // The shared layer sets the header, the credit side and the department; what remains here
        // is the line table's columns and the template.
        ReceiptProfile p = departmentSlip(22, "bankacekilenana", "bankacekilendetay");
        p.lineColumns = words(
            "SIRKOD FISTUR FISNO MAKBUZNO SIRAARTAN SIRA FISTAR TGKODU FIRKOD FIRADI TUTAR FIRMAGRUPKODU "
            "ACIKLAMA SATICIKODU SATICIADI BELGENO USER HESAPTURU KASAKODU KASAADI DOVIZTURU DOVIZTUTAR "
            "TLTEMP "
            "DOVTEMP ONCEKIBAKIYE YENIBAKIYE FIRMAALTGRUPKODU FIRKODTEMP FIRADITEMP MERKEZHESAP BANKAADI "
            "FIRMAALTGRUPKODU1 FIRMAALTGRUPKODU2");
        p.templateFile = s("bankacekilen.prt");
        return p;
    }();
    return profile;
}

const ReceiptProfile& bankLoan() {
    static const ReceiptProfile profile = [] {
        ReceiptProfile p = departmentSlip(24, "bankacekilenkrediana", "bankacekilenkredidetay");
        p.lineColumns = words(
            "VADETARIH TGKODU SIRKOD FISTUR FISNO MAKBUZNO SIRAARTAN SIRA FISTAR FIRKOD FIRADI TUTAR "
            "FIRMAGRUPKODU ACIKLAMA SATICIKODU BELGENO USER HESAPTURU KASAKODU DOVIZTURU DOVIZTUTAR "
            "ONCEKIBAKIYE YENIBAKIYE TLTEMP DOVTEMP FIRKODTEMP FIRADITEMP FIRMAALTGRUPKODU MERKEZHESAP "
            "BANKAADI "
            "FIRMAALTGRUPKODU1 FIRMAALTGRUPKODU2");
        // Instalments fall due on different days, so the date is a line column, listed first in
        // lineColumns above, and is passed on to the ledger row.
        p.ledger.dueDateColumn = s("VADETARIH");
        // The loan names no cash box of its own: the header keeps 1.
        p.cashBoxRequired = false;
        p.binCentralAccount = false;
        p.templateFile = s("bankacekilenkredi.prt");
        return p;
    }();
    return profile;
}

}  // namespace zitra::bank
