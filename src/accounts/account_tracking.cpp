/*
 * Holds the table that gives each movement code its names, its side and its flags, and looks up
 * stored codes in it. Both lookups go through kindOf and differ only in which of the two names a
 * code must have, so a code can be known to one and unknown to the other. The tracking listing
 * itself is built by the statement code, which this passes on to.
 */
#include "accounts/account_tracking.h"

#include "accounts/account_statement.h"

namespace zitra::accounts {

namespace {

using Side = MovementSide;

}  // namespace

// One row per code. kindOf takes the first match, so a second row with the same code would never
// be reached. Names are no key: 1 and 2 are both "Devir" and differ only in side, as do 3 and 4. A
// nullptr name hides the code from the lookup that asks for that name, while the row still records
// its side. The table is built at the first call and shared afterwards, so references to it stay
// valid.
const std::vector<MovementKind>& movementKinds() {
    // A readable `true` for the fifth place of a row. Members are filled by position, and a row
    // that stops early leaves the rest at their defaults, so a flag further along needs the ones
    // before it written out, as in the rows for 10 and 100.
    constexpr bool makno = true;
    // clang-format off
    static const std::vector<MovementKind> kinds{
        {1, "Devir", "DEVİR", Side::Credit, makno},
        {2, "Devir", "DEVİR", Side::Debit, makno},
        {3, "Virman", "VİRMAN", Side::Credit, makno},
        {4, "Virman", "VİRMAN", Side::Debit, makno},
        {10, "Alış Fat.", "ALIŞ FATURASI", Side::Credit, false, false, false, true},
        {11, "Alış İade.Fat", "ALIŞ İADE FATURASI", Side::Debit, false, false, false, true},
        {20, "Satış Fat.", "SATIŞ FATURASI", Side::Debit, false, false, false, true},
        {21, "Satış İade Fat.", "SATIŞ İADE FATURASI", Side::Credit, false, false, false, true},
        {22, "Tahsilat", "TAHSİLAT GİRİŞİ ", Side::Credit, makno},
        {23, "Tediye", "TEDİYE GİRİŞİ /ÖDEME GİRİŞİ", Side::Debit, makno},
        {24, "Alacak Dekontu", "ALACAK DEKONTU GİRİŞİ", Side::Credit, makno},
        {25, "Borç Dekontu", "BORÇ DEKONTU GİRİŞİ", Side::Debit, makno},
        {26, "Çek Çıkışı", "CARİ HESABA ÇEK ÇIKIŞI", Side::Debit, makno},
        {27, "Çek Girişi", "ÇEK GİRİŞİ", Side::Credit, makno},
        {28, "Senet Çıkışı", "CARİ HESABA SENET ÇIKIŞI", Side::Debit, makno},
        {29, "Senet Girişi", "SENET GİRİŞİ", Side::Credit, makno},
        {30, nullptr, nullptr, Side::Debit},
        {40, "Çek İptal", "ÇEK İPTALİ", Side::Debit, makno},
        {41, "Çek İptal", "ÇEK İPTALİ", Side::Credit, makno},
        {42, "Satış Fat.İptal", "SATIŞ FATURA İPTALİ", Side::Credit},
        {43, "ALIŞ FATURA İPTALİ", "ALIŞ FATURA İPTALİ", Side::Debit},
        {44, "SATIŞ İADE FATURA İPTALİ", "SATIŞ İADE FATURA İPTALİ", Side::Debit},
        {45, "ALIŞ İADE FATURA İPTALİ", "ALIŞ İADE FATURA İPTALİ", Side::Credit},
        {46, "SENET İPTAL", "SENET İPTAL", Side::Debit, makno},
        {47, "SENET İPTAL", "SENET İPTAL", Side::Credit, makno},
        {50, "K.K.Tahsilat", "KREDİ KARTI TAHSİLATI", Side::Credit, makno},
        {51, "K.K.Ödeme", "KREDİ KARTI İLE ÖDEME", Side::Debit, makno},
        {52, "Gelen Havale", "GELEN HAVALE", Side::Credit, makno},
        {53, "Giden Havale", "GÖNDERİLEN HAVALE", Side::Debit, makno},
        {70, "Hizmet Fat.", "KESİLEN HİZMET FATURASI", Side::Debit},
        {71, "Hizmet Fat", "ALINAN HİZMET FATURASI", Side::Credit},
        {72, "Borç Dekontu", "BORC DEKONTU", Side::Debit, makno, true},
        {73, "Alacak Dekontu", "ALACAK DEKONTU", Side::Credit, makno, true},
        {80, "Çek Çıkışı", "ÇEK ÇIKIŞI", Side::Debit, makno},
        {100, "Perakende Satış", "PERAKENDE SATIŞ FİŞİ", Side::Debit, false, false, true, true},
        {110, nullptr, nullptr, Side::Credit},
        {120, nullptr, nullptr, Side::Debit},
        {150, nullptr, nullptr, Side::Credit},
        {200, "Bahçeden Giriş", "BAHÇEDEN GİRİŞ", Side::Credit, false, false, false, true},
        {224, "Alış Fişi", "ALIŞ FİŞİ", Side::Credit, false, false, false, true},
        {225, "Satış Fişi", "SATIŞ FİŞİ", Side::Debit, false, false, false, true},
        {300, "Yevmiye Fişi", "YEVMİYE FİŞİ", Side::Credit, false, false, false, true},
        {350, nullptr, "YEVMİYE FİŞİ", Side::Credit},
        {400, nullptr, "YÜKLME SATIŞ", Side::Debit},
        {401, nullptr, "MEYVE GİRİŞİ", Side::Credit},
        {402, nullptr, "NAKLİYE", Side::Credit},
        {403, nullptr, "SERVİS", Side::Credit},
        {404, nullptr, "SÖZLEŞME", Side::Credit},
    };
    // clang-format on
    return kinds;
}

namespace {

// `name` is a pointer to a member and selects which name the code must have. With
// MovementKind::name, " 20 " is trimmed and finds "Satış Fat.", while "350" finds its row but no
// name there and gives nothing; with MovementKind::longName the same "350" is found.
std::optional<MovementKind> kindOf(const QString& storedCode, const char* MovementKind::*name) {
    bool whole = false;
    const int code = storedCode.trimmed().toInt(&whole);
    // Empty text, letters and fractions such as "20,5" are no codes and give nothing, rather than
    // being taken for 0.
    if (!whole)
        return std::nullopt;
    for (const MovementKind& kind : movementKinds()) {
        // A code without the wanted name ends the search with the same answer as a code that is
        // not in the table, so callers cannot tell the two apart. What is returned is a copy, but
        // its names point at string literals and stay valid.
        if (kind.code == code)
            return kind.*name ? std::optional<MovementKind>(kind) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

// Finds nothing for 350 and 400 to 404, which have only a long name.
std::optional<MovementKind> movementKind(const QString& storedCode) {
    return kindOf(storedCode, &MovementKind::name);
}

// Finds 350 and 400 to 404 as well. The codes 30, 110, 120 and 150 have neither name, so both
// lookups give nothing for them.
std::optional<MovementKind> listedMovementKind(const QString& storedCode) {
    return kindOf(storedCode, &MovementKind::longName);
}

// Each of these names is also in statementFields(); the columns of goods and weights, such as
// MALADI, NET and FIYAT, are left out here.
const QStringList& trackingFields() {
    static const QStringList fields{"TARIH",    "BELGENO", "ISLEMTURU",  "BORC",  "ALACAK", "BAKIYE",
                                    "DBORC",    "DALACAK", "DBAKIYE",    "DURUM", "DTURU",  "USER",
                                    "ACIKLAMA", "TURU",    "VADETARIHI", "BNO",   "DNO",    "ISARET",
                                    "FISTUR",   "SAAT",    "FISNO",      "SIRA"};
    return fields;
}

// Takes no dates: the listing covers the account's whole ledger, so its cost grows with the
// account's history.
std::vector<QVariantMap> trackingListing(db::Database& db, const QString& company, double account) {
    return wholeLedgerListing(db, company, account);
}

}  // namespace zitra::accounts
