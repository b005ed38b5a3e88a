// The listings of cheques and notes, one declaration each.
#include "cheques/paper_listing.h"
#include "text/source_text.h"

namespace zitra::cheques {

namespace {

using report_form::FooterCell;
using text::s;

// Space-separated names that fieldsOf splits into a list. They end without a space, so whatever is
// appended must bring its own.
const char* const kListedChequeColumns =
    "SIRKOD FISTUR FISNO MAKBUZNO SIRA CEKNO FISTAR FIRKOD FIRADI TUTAR KAYIT FIRMAGRUPKODU FIRMAOZELKODU "
    "ACIKLAMA SATICIKODU USER TIP VADETARIHI TAHSILTARIHI BANKAKODU BANKAADI ODEMEYERI OZELKOD HESAPTURU "
    "DOVIZTURU DOVIZTUTAR TLTEMP DOVTEMP FIRMAALTGRUPKODU FIRKODTEMP FIRADITEMP MERKEZHESAP "
    "FIRMAALTGRUPKODU1 "
    "FIRMAALTGRUPKODU2 DURUM DURUMTARIHI DURUMTARIHI1 IADETARIHI";
// The leading space is needed: without it IADETARIHI and EMANETBANKAKODU would join into one
// unknown field name.
const char* const kHandedColumns = " EMANETBANKAKODU EMANETBANKAADI EMANETTARIHI";
// The cheque's owner and the account it was endorsed to, which the grids show.
const char* const kOwnerColumns = " CEKSAHIBI VERILENCARI";
// KALAN, VADEGUN and VADEASIMI are filled by computeNoteFigures after the query, so a listing with
// these fields needs noteFigures set. BANKAKODU is absent here, in line with the note listings
// switching the bank range off.
const char* const kListedNoteColumns =
    "SIRKOD FISTUR FISNO MAKBUZNO SIRA SENETNO FISTAR FIRKOD FIRADI TUTAR KAYIT FIRMAGRUPKODU FIRMAOZELKODU "
    "ACIKLAMA SATICIKODU USER TIP VADETARIHI TAHSILTARIHI ODEMEYERI OZELKOD HESAPTURU DOVIZTURU DOVIZTUTAR "
    "TLTEMP DOVTEMP FIRMAALTGRUPKODU FIRKODTEMP FIRADITEMP MERKEZHESAP FIRMAALTGRUPKODU1 FIRMAALTGRUPKODU2 "
    "DURUM DURUMTARIHI DURUMTARIHI1 IADETARIHI ALINAN KALAN VADEGUN VADEASIMI DALINAN DKALAN KASAKODU";

// Empty parts are skipped, so doubled or leading spaces in the constants do no harm.
QStringList fieldsOf(const QString& words) {
    return words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The mask is the one paperColumn gives to amounts, so a footer sum reads like the column above
// it. Change both together.
FooterCell amountSum(const char* field) {
    return {QString::fromLatin1(field), FooterCell::Kind::Sum, s("###,##0.#0")};
}

// Shared by the bank and the endorsed listing. It is built during this file's static
// initialisation, so those two functions must not be called from a static initialiser in another
// source file, where this vector might still be empty. The position of an entry is the option
// index listPapers uses.
const std::vector<PaperCondition> kCollectedCheques{{"Tümü", "A", "z", "Tümü"},
                                                    {"Portföyde", "B", "B", "Portföyde Olan Çekler"},
                                                    {"Tahsil Edilen", "T", "T", "Tahsil Edilen Çekler"}};

// The count takes the first entries of one common list: 4 stops after "İade Edilenler", 7 keeps
// them all. An entry inserted near the top therefore changes what the shorter list offers; one
// added at the end needs a larger count from the caller that wants it.
std::vector<PaperCondition> noteConditions(std::size_t count) {
    std::vector<PaperCondition> all{
        {"Tümü", "A", "z", "Tümü"},
        {"Portföyde", "B", "B", "Portföyde Olan Senetler"},
        {"Tahsil Edilen", "T", "T", "Tahsil Edilen Senetler"},
        {"İade Edilenler", "I", "I", "İade Edilen Senetler"},
        {"Ciro Edilenler", "C", "C", "Ciro Edilen Senetler"},
        {"Banka Tahsilene Verilenler", "E", "E", "Banka Tahsilene Verilen Senetler"},
        {"Banka Teminata Verilenler", "F", "F", "Banka Teminata Verilen Senetler"}};
    // Resizing can also grow the vector. A count above the entries listed would append conditions
    // whose text pointers are null, so keep it within the list.
    all.resize(count);
    return all;
}

}  // namespace

// Kind 27 holds the portfolio cheques, whose TIP changes as slips hand them on, so this listing
// offers the later states C, E and F as well. The collection table is the same cekdetay: listing
// by collection date reads the same rows, narrowed to state T and bounded by TAHSILTARIHI. The
// object is static because paperListing's callback keeps a reference to it.
const PaperListing& customerChequeListing() {
    static const PaperListing listing{
        .className = "Tmustericeklistesigiristarihinegore",
        .caption = "Müşteri Çek  Dökümleri",
        .table = "cekdetay",
        .kinds = {27},
        .conditions = {{"Tümü", "A", "z", "Tümü"},
                       {"Portföyde", "B", "B", "Portföyde Olan Çekler"},
                       {"Tahsil Edilen", "T", "T", "Tahsil Edilen Çekler"},
                       {"Ciro Edilen", "C", "C", "Ciro Edilen Çekler"},
                       {"Banka Tahsil", "E", "E", "Bankaya Tahsile Verilen Çekler"},
                       {"İade Edilenler", "I", "I", "İade Edilen Çekler"},
                       {"Banka Teminat", "F", "F", "Banka Teminatına Verilen Çekler"}},
        .collectionTable = "cekdetay",
        .fields = fieldsOf(s(kListedChequeColumns) + s(kHandedColumns) + s(kOwnerColumns)),
        .columns = {paperColumn("FISTAR", "Tarih"), paperColumn("CEKNO", "Çek No"),
                    paperColumn("VADETARIHI", "Vade Tarihi"), paperColumn("MAKBUZNO", "Makbuz No"),
                    paperColumn("FIRKOD", "Cari Kodu"), paperColumn("FIRADI", "Cari Ünvanı"),
                    paperColumn("TUTAR", "Tutar", true), paperColumn("DOVIZTUTAR", "Döv.Tutar", true),
                    paperColumn("DOVIZTURU", "Döv.Türü"), paperColumn("DURUM", "Durum"),
                    paperColumn("TAHSILTARIHI", "Tahsil Tarihi"), paperColumn("BANKAKODU", "Banka Kodu"),
                    paperColumn("BANKAADI", "Banka Adı"), paperColumn("CEKSAHIBI", "Çekin  Sahibi"),
                    paperColumn("VERILENCARI", "Kime Verildi"), paperColumn("ACIKLAMA", "Açıklama")},
        .footer = {amountSum("TUTAR"), amountSum("DOVIZTUTAR")},
        .templateFile = "WRAPOR\\mustericekraporu.prt"};
    return listing;
}

// These rows are the lines of the bank slips, not the portfolio cheques they were taken from. On
// such a line takePortfolioPaper leaves TIP at B while the portfolio cheque moves to E or F, so
// "Portföyde" here means handed to the bank and not yet collected, and three conditions are
// enough. With no collection table the window offers two listing types.
const PaperListing& chequesAtBankListing() {
    static const PaperListing listing{
        .className = "Tmustericeklistesibankatahsilineverilenler",
        .caption = "Müşteri Çek Dökümleri Banka Tahsiline Verilenler",
        .table = "cekdetay",
        .kinds = {100, 101},
        .conditions = kCollectedCheques,
        .fields = fieldsOf(s(kListedChequeColumns) + s(kHandedColumns) + s(kOwnerColumns)),
        .columns = {paperColumn("FISTAR", "Tarih"), paperColumn("CEKNO", "Çek No"),
                    paperColumn("VADETARIHI", "Vade Tarihi"), paperColumn("FIRKOD", "Kodu"),
                    paperColumn("FIRADI", "Ünvanı"), paperColumn("TUTAR", "Tutar", true),
                    paperColumn("DURUM", "Durum"), paperColumn("TAHSILTARIHI", "Tahsil Tarihi"),
                    paperColumn("DOVIZTURU", "Döv.Türü"), paperColumn("DOVIZTUTAR", "Döviz Tutar", true),
                    paperColumn("CEKSAHIBI", "Cirolu Çekin Sahibi"), paperColumn("BANKAADI", "Banka Adı"),
                    paperColumn("ACIKLAMA", "Açıklama")},
        .footer = {amountSum("TUTAR"), amountSum("DOVIZTUTAR")},
        .templateFile = "WRAPOR\\mustericekraporubankatahsilineverilenler.prt"};
    return listing;
}

// State T is worded as paid, and TAHSILTARIHI is headed "Ödeme Tarihi", because kind 26 is the
// company's own cheque. The custody bank columns are left out of the fields, since cheques of this
// kind are not picked for a bank slip; papersSaved writes those columns on kind 27.
const PaperListing& ownChequeListing() {
    static const PaperListing listing{
        .className = "Tfirmaceklistesikendicekimiz",
        .caption = "Firma Çek Dökümleri  (Kendi Çekimiz)",
        .table = "cekdetay",
        .kinds = {26},
        .conditions = {{"Tümü Çekler", "A", "z", "Tümü"},
                       {"Portföydeki Çekler", "B", "B", "Portföyde Olan Çekler"},
                       {"Ödenen Çekler", "T", "T", "Ödenen Çekler"}},
        .fields = fieldsOf(s(kListedChequeColumns) + s(kOwnerColumns)),
        .columns = {paperColumn("FISTAR", "Tarih"), paperColumn("CEKNO", "Çek No"),
                    paperColumn("VADETARIHI", "Vade Tarihi"), paperColumn("FIRKOD", "Kodu"),
                    paperColumn("FIRADI", "Ünvanı"), paperColumn("TUTAR", "Tutar", true),
                    paperColumn("DURUM", "Durum"), paperColumn("TAHSILTARIHI", "Ödeme Tarihi"),
                    paperColumn("DOVIZTURU", "Döv.Türü"), paperColumn("DOVIZTUTAR", "Döviz Tutar", true),
                    paperColumn("CEKSAHIBI", "Cirolu Çekin Sahibi"), paperColumn("BANKAADI", "Banka Adı")},
        .footer = {amountSum("TUTAR"), amountSum("DOVIZTUTAR")},
        .templateFile = "WRAPOR\\firmacekraporukendicekimiz.prt"};
    return listing;
}

// By entry or due date the rows come from senetdetay, by collection date from musterisenetdetay.
// The same WHERE text runs on both, so musterisenetdetay needs SIRKOD, FISTUR, TIP, TAHSILTARIHI
// and the code range columns too. With sortsByDate off the rows are ordered by account and then by
// entry date, whichever date was chosen for the range.
const PaperListing& customerNoteListing() {
    static const PaperListing listing{
        .className = "Tmusterisenetraporlari",
        .caption = "Müşteri Senet  Raporları",
        .table = "senetdetay",
        .kinds = {29},
        .conditions = noteConditions(7),
        .collectionTable = "musterisenetdetay",
        .bankRange = false,
        .noteFigures = true,
        .sortsByDate = false,
        .fields = fieldsOf(s(kListedNoteColumns)),
        .columns = {paperColumn("FISTAR", "Tarih"), paperColumn("SENETNO", "Senet No"),
                    paperColumn("FIRKOD", "Kodu"), paperColumn("FIRADI", "Ünvanı"),
                    paperColumn("TUTAR", "Tutar", true), paperColumn("ALINAN", "Alınan", true),
                    paperColumn("KALAN", "Kalan", true), paperColumn("VADETARIHI", "Vade Tar."),
                    paperColumn("TAHSILTARIHI", "Tahsil Tar."), paperColumn("DURUM", "Durum"),
                    paperColumn("VADEGUN", "Vade Gün"), paperColumn("VADEASIMI", "Vade Aşımı")},
        .footer = {amountSum("TUTAR"), amountSum("ALINAN"), amountSum("KALAN")},
        .templateFile = "WRAPOR\\musterisenetlistesi.prt"};
    return listing;
}

// Four conditions, because the states C, E and F come from slips that take papers of kind 29, not
// of kind 28. ALINAN and KALAN are still among the fields and KALAN is still computed, but the
// grid shows neither and the footer adds up TUTAR alone.
const PaperListing& ownNoteListing() {
    static const PaperListing listing{
        .className = "Tfirmasenetraporlari",
        .caption = "Firma Senet  Raporları (Kendi Senedimiz)",
        .table = "senetdetay",
        .kinds = {28},
        .conditions = noteConditions(4),
        .collectionTable = "firmasenetdetay",
        .bankRange = false,
        .noteFigures = true,
        .sortsByDate = false,
        .fields = fieldsOf(s(kListedNoteColumns)),
        .columns = {paperColumn("FISTAR", "Tarih"), paperColumn("SENETNO", "Senet No"),
                    paperColumn("FIRKOD", "Kodu"), paperColumn("FIRADI", "Ünvanı"),
                    paperColumn("TUTAR", "Tutar", true), paperColumn("VADETARIHI", "Vade Tar."),
                    paperColumn("TAHSILTARIHI", "Tahsil Tar."), paperColumn("DURUM", "Durum"),
                    paperColumn("VADEGUN", "Vade Gün"), paperColumn("VADEASIMI", "Vade Aşımı")},
        .footer = {amountSum("TUTAR")},
        .templateFile = "WRAPOR\\firmasenetraporu.prt"};
    return listing;
}

// As with the bank slips, these are the slip's own lines: an endorsed cheque's line stays at B
// while its portfolio cheque goes to C. CEKSAHIBI and VERILENCARI are not among the fields here,
// so a column for either needs kOwnerColumns added first. This is the one listing that shows its
// currency totals in a grid.
const PaperListing& endorsedChequeListing() {
    static const PaperListing listing{
        .className = "Tmustericeklistesiciroolanlar",
        .caption = "Müşteri Çek Dökümleri Cirolu Çekler",
        .table = "cekdetay",
        .kinds = {80},
        .conditions = kCollectedCheques,
        .showsTotals = true,
        .fields = fieldsOf(s(kListedChequeColumns) + s(kHandedColumns)),
        .columns = {paperColumn("FISTAR", "Tarih"), paperColumn("CEKNO", "Çek No"),
                    paperColumn("MAKBUZNO", "Makbuz No"), paperColumn("FIRKOD", "Cari Kodu"),
                    paperColumn("FIRADI", "Cari Ünvanı"), paperColumn("TUTAR", "Tutar", true),
                    paperColumn("DOVIZTUTAR", "Döv.Tutar", true), paperColumn("DOVIZTURU", "Döv.Türü"),
                    paperColumn("DURUM", "Durum"), paperColumn("VADETARIHI", "Vade Tarihi"),
                    paperColumn("TAHSILTARIHI", "Tahsil Tarihi"), paperColumn("BANKAKODU", "Banka Kodu"),
                    paperColumn("BANKAADI", "Banka Adı")},
        .footer = {amountSum("TUTAR"), amountSum("DOVIZTUTAR")},
        .templateFile = "WRAPOR\\mustericekraporucirolucekler.prt"};
    return listing;
}

// The pointers stay valid until the program ends, because they lead to the static objects inside
// the functions above. A new listing has to be added here as well as declared in the header, or
// code that walks this list will miss it.
const std::vector<const PaperListing*>& paperListings() {
    static const std::vector<const PaperListing*> all{&customerChequeListing(), &chequesAtBankListing(),
                                                      &ownChequeListing(),      &customerNoteListing(),
                                                      &ownNoteListing(),        &endorsedChequeListing()};
    return all;
}

}  // namespace zitra::cheques
