/*
 * Builds the fixed profiles that tell the receipt-slip code which tables, columns, checks and
 * ledger types each account slip uses. The shared values are set first, then those of a two-sided
 * or one-sided slip, and last what is particular to one slip. Each profile is built on the first
 * call of its function, kept until the program ends and handed out by const reference, so every
 * caller reads the same object.
 */
#include "account-slips/account_slips.h"
#include "text/source_text.h"

namespace zitra::account_slips {

namespace {

using receipt_slip::LedgerSide;
using receipt_slip::ReceiptProfile;

// Splits a blank-separated list of column names. Each literal but the last ends in a blank,
// because adjacent literals are joined as they stand: without it "ALACAK" and "BORCDVZ" would
// become one name. Doubled blanks do no harm, as empty parts are dropped.
QStringList words(const char* text) {
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

using text::s;

// What every account slip shares: numbered and stored when it opens, no cash box, the two amounts of a line
// tied by the slip's rate, its ledger rows without stock items.
ReceiptProfile accountSlip(const char* header, const char* lines, double type) {
    ReceiptProfile p;
    p.headerTable = s(header);
    p.lineTable = s(lines);
    p.documentType = type;
    p.ledger.stockColumns = false;
    p.cashBoxRequired = false;
    p.amountMissingMessage = s("TL Tutarı Boş geçilemez!");
    p.rateAgreement = true;
    p.linesRequired = true;
    p.negativeAmountMessage = s("Tutar Sıfırdan Küçük Olamaz");
    p.headerDefaults = {{s("SATICINO"), 1}, {s("DOVIZKUR"), 1}};
    return p;
}

// Both two-sided slips carry document type 30, so only their tables and movement types tell them
// apart.
ReceiptProfile twoSided(const char* header, const char* lines, const char* credit, const char* debit) {
    ReceiptProfile p = accountSlip(header, lines, 30);
    p.headerColumns = words(
        "SIRKOD FISTUR FISNO MAKBUZNO FISTAR USER TGKODU SATICINO SATICIADI SIRKETADI ACIKLAMA BORC ALACAK "
        "BORCDVZ ALACAKDVZ TUTAR KASAKODU KASAADI DOVIZTURU Yaziile DOVIZKUR");
    p.lineColumns = words(
        "SIRKOD FISTUR FISNO MAKBUZNO SIRA FISTAR FIRKOD FIRADI TUTAR KAYIT FIRMAGRUPKODU FIRMAOZELKODU "
        "ACIKLAMA TGKODU SATICIKODU SATICIADI BELGENO USER HESAPTURU KASAKODU KASAADI DOVIZTURU DOVIZTUTAR "
        "SIRKETADI Yaziile TLTEMP DOVTEMP FIRMAALTGRUPKODU FIRKODTEMP FIRADITEMP MERKEZHESAP "
        "FIRMAALTGRUPKODU1 TIPI FIRMAALTGRUPKODU2");
    p.ledger.creditMovementType = s(credit);
    p.ledger.debitMovementType = s(debit);
    p.sides.enabled = true;
    p.sides.sideRequired = true;
    // The bin gets the same pair of types as the ledger above; a change to one pair belongs in the
    // other too.
    p.sides.binCreditType = s(credit);
    p.sides.binDebitType = s(debit);
    return p;
}

// The side is fixed for the whole slip, so one movement type serves both the ledger and the bin.
// The header columns are left empty here, and the caller has to fill them in.
ReceiptProfile oneSided(const char* header, const char* lines, double type, LedgerSide side,
                        const char* movement) {
    ReceiptProfile p = accountSlip(header, lines, type);
    p.lineColumns = words(
        "SIRKOD FISTUR FISNO MAKBUZNO SIRA FISTAR FIRKOD FIRADI TUTAR KAYIT FIRMAGRUPKODU FIRMAOZELKODU "
        "ACIKLAMA TGKODU SATICIKODU SATICIADI BELGENO USER HESAPTURU KASAKODU KASAADI DOVIZTURU "
        "DOVIZTUTAR SIRKETADI Yaziile TLTEMP DOVTEMP FIRMAALTGRUPKODU FIRKODTEMP FIRADITEMP MERKEZHESAP "
        "FIRMAALTGRUPKODU1 FIRMAALTGRUPKODU2");
    p.ledger.movementType = s(movement);
    p.ledger.side = side;
    p.binMovementType = s(movement);
    return p;
}

}  // namespace

const ReceiptProfile& transferSlip() {
    static const ReceiptProfile profile = [] {
        ReceiptProfile p = twoSided("carivirmanana", "carivirmandetay", "3", "4");
        p.sides.mustBalance = true;
        // A saved line's deletion lands at once, as every account slip's does; the next save checks the
        // balance again.
        p.sides.deletesAtOnce = true;
        p.templateFile = s("virman.prt");
        return p;
    }();
    return profile;
}

const ReceiptProfile& openingSlip() {
    static const ReceiptProfile profile = [] {
        ReceiptProfile p = twoSided("cariacilisana", "cariacilisdetay", "1", "2");
        p.templateFile = s("devir.prt");
        return p;
    }();
    return profile;
}

const ReceiptProfile& debitNote() {
    static const ReceiptProfile profile = [] {
        ReceiptProfile p = oneSided("borcdekontana", "borcdekontdetay", 25, LedgerSide::Debit, "25");
        p.headerColumns = words(
            "SIRKOD FISTUR FISNO MAKBUZNO FISTAR USER SATICINO SATICIADI ACIKLAMA TUTAR SIRKETADI TGKODU "
            "KASAKODU KASAADI DOVIZTURU DOVIZKUR DOVIZTUTAR");
        p.templateFile = s("borcdekontu.prt");
        return p;
    }();
    return profile;
}

// The words column is renamed in place, which keeps its position in the list. The search is
// case-sensitive and must find "Yaziile" in the columns oneSided set, so a change of spelling
// there has to be followed here.
const ReceiptProfile& creditNote() {
    static const ReceiptProfile profile = [] {
        ReceiptProfile p = oneSided("alacakdekontana", "alacakdekontdetay", 24, LedgerSide::Credit, "24");
        // Yaziile stays empty: the credit note prints no amount in words.
        p.headerColumns = words(
            "SIRKOD FISTUR FISNO MAKBUZNO FISTAR USER TGKODU SATICINO SATICIADI ACIKLAMA TUTAR KASAKODU "
            "SIRKETADI DOVIZTURU DOVIZKUR DOVIZTUTAR");
        // The credit note's lines spell their words column in lower case.
        p.lineColumns.replace(p.lineColumns.indexOf(s("Yaziile")), s("yaziile"));
        p.templateFile = s("alacakmakbuzu.prt");
        return p;
    }();
    return profile;
}

}  // namespace zitra::account_slips
