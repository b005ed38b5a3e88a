#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <exception>
#include <optional>

#include "report/paginator.h"
#include "report/template_xml.h"
#include "report_designer/template_check.h"
#include "report_form/handed_datasets.h"
#include "report_form/report_form.h"
#include "zitra-app/testing/main_program_run.h"

using namespace zitra::report;

namespace {

// The cash receipts hand their header and lines.
QMap<QString, QStringList> receiptDatasets() {
    return {
        {"stkfist", {"SIRKETADI", "FISTAR", "MAKBUZNO", "FISNO", "KASAADI", "ACIKLAMA", "TUTAR", "Yaziile"}},
        {"stkdett", {"FIRKOD", "FIRADI", "ACIKLAMA", "TUTAR"}}};
}

QMap<QString, QStringList> bankReceiptDatasets() {
    return {{"stkfist", {"SIRKETADI", "FISTAR", "MAKBUZNO", "FISNO", "ACIKLAMA", "TUTAR", "Yaziile"}},
            {"stkdett", {"FIRADI", "TUTAR", "BANKAADI", "ACIKLAMA"}}};
}

QMap<QString, QStringList> chequeSlipDatasets() {
    return {
        {"stkfist", {"SIRKETADI", "FISTAR", "MAKBUZNO", "FISNO", "TURADI", "ACIKLAMA", "TUTAR", "Yaziile"}},
        {"stkdett", {"CEKNO", "FIRADI", "VADETARIHI", "BANKAADI", "TUTAR"}}};
}

// The header row of the account reports: the company and the name of each single code.
QStringList accountRangeSummary() {
    return {"SIRKET",    "HESAPTURU", "CARIGRUP",     "CARIGRUP1",
            "CARIGRUP2", "CARIGRUP3", "CARIHESAPADI", "MUSTERITEMSILCISI"};
}

// The sales and purchase lists of dispatch notes: the notes, the heading and their VAT summary.
QMap<QString, QStringList> dispatchNoteListDatasets() {
    return {
        {"Query1",
         {"FISNO", "IRSNO", "IRSTAR", "FISTAR", "FATNO", "FIRKOD", "FIRMAADI", "FISTUT", "ISKTUT", "KDVTUT",
          "OTVTOPLAMI", "GENTUT", "DOVIZTUTAR", "DOVIZTURU", "DOVIZKUR", "VADETAR", "Kalan", "FISTUR"}},
        {"raporozeti", accountRangeSummary() << "BASLANGICTARIHI"
                                             << "BITISTARIHI"
                                             << "RAPORTURU"
                                             << "RAPORKRITERI"},
        {"kdv", {"ACIKLAMA", "KDV", "KDVMAT", "KDVTUT"}}};
}

// What the debit and credit note reports hand their templates.
QMap<QString, QStringList> noteReportDatasets(const QString& lines) {
    return {{lines,
             {"SIRKOD",
              "FISTUR",
              "FISNO",
              "SIRA",
              "MAKBUZNO",
              "FISTAR",
              "FIRKOD",
              "FIRADI",
              "TUTAR",
              "DOVIZTURU",
              "DOVIZTUTAR",
              "BELGENO",
              "ACIKLAMA",
              "KAYIT",
              "FIRMAOZELKODU",
              "USER",
              "KASAKODU",
              "TLTEMP",
              "DOVTEMP",
              "FIRKODTEMP",
              "FIRADITEMP",
              "MERKEZHESAP",
              "HESAPTURU",
              "FIRMAGRUPKODU",
              "FIRMAALTGRUPKODU",
              "FIRMAALTGRUPKODU1",
              "FIRMAALTGRUPKODU2",
              "SATICIKODU"}},
            {"raporozeti", accountRangeSummary() << "BASLANGICTARIHI"
                                                 << "BITISTARIHI"},
            {"dovlist", {"DOVIZTURU", "DOVIZTUTAR"}}};
}

// What the account statement window hands its four templates.
QMap<QString, QStringList> accountStatementDatasets() {
    const QStringList items{"MALKODU", "MALADI", "PALET", "KASA",  "BURUT", "DARA",
                            "FIRE",    "NET",    "BIRIM", "FIYAT", "TUTAR"};
    return {{"DETAY", {"TARIH",      "BELGENO", "ISLEMTURU",  "TURU",  "FISTUR",   "FISNO",  "SIRA",
                       "BNO",        "DNO",     "VADETARIHI", "BORC",  "ALACAK",   "BAKIYE", "DURUM",
                       "DBORC",      "DALACAK", "DBAKIYE",    "DTURU", "ACIKLAMA", "USER",   "KKULLANICI",
                       "DKULLANICI", "ISARET",  "VADEFARKI",  "SAAT",  "PLAKA",    "CAVUS",  "SOFOR",
                       "MALADI",     "BOLGE",   "PALET",      "KASA",  "BURUT",    "DARA",   "NET",
                       "FIREORANI",  "FIRE",    "MIKTAR",     "FIYAT", "TUTAR",    "BIRIM"}},
            {"dovlist", {"DOVIZCINSI", "BORC", "ALACAK", "BAKIYE", "DURUM"}},
            {"firmabul", {"FIRKOD", "FIRMAADI", "DOVIZCINSI"}},
            {"raporozeti",
             {"SIRKET", "BASLANGICTARIHI", "BITISTARIHI", "CARIHESAPADI", "CARIKODU", "YETKILI", "TELEFONU",
              "TEKDOVIZ"}},
            {"ALISTOPLAM", items},
            {"SATISTOPLAM", items}};
}

// The one-row summary of the stock reports.
// The producer receipts and transport receipts as the orchard printouts hand them over.
QStringList producerReceiptFields() {
    return {"SIRKOD",      "MAKNO",        "TARIH",       "GIRISKODU",       "CARIIDNO",    "BAGKURNO",
            "TCNO",        "ADISOYADI",    "BABAADI",     "DOGUMTARIHIYERI", "ADRESI",      "BOLGESI",
            "MALADI",      "MIKTAR",       "FIYATI",      "TUTARI",          "STOPAJORANI", "STOPAJTUTARI",
            "BAGKURORANI", "BAGKURTUTARI", "TICBORORANI", "TICBORTUTARI",    "ODENEN",      "NETKESINTI",
            "YAZIILE",     "TGKODU",       "KKULLANICI",  "DKULLANICI"};
}

QStringList transportFields() {
    return {"SIRKOD",
            "FISNO",
            "GIRISTARIHI",
            "GIRISKODU",
            "IRSALIYENO",
            "IRSALIYETARIHI",
            "PLAKA",
            "SOFORUNADI",
            "MALKODU",
            "MALADI",
            "FIRKOD",
            "FIRMAADI",
            "HESAPTURU",
            "FIRMAGRUP",
            "FIRMAALTGRUP",
            "FIRMAALTGRUPKODU1",
            "FIRMAALTGRUPKODU2",
            "SATICIKODU",
            "BOLGE",
            "NETYUK",
            "NAKLIYEFIYATI",
            "NAKLIYETUTARI",
            "NAKKDV",
            "TOPLAMNAKLIYE",
            "ODENENNAKLIYE",
            "KALANNAKLIYE",
            "KONT",
            "ODEMETARIHI",
            "FATURATARIHI",
            "FATNO",
            "ACIKLAMA",
            "TGKODU",
            "NONAY",
            "AONAY",
            "ONAY",
            "ONAYTARIH",
            "ONAYKULLANICI",
            "ONAYSAAT",
            "KKULLANICI",
            "DKULLANICI"};
}

QStringList periodSummary() {
    return {"BASLATARIHI", "BITISTARIHI", "AY", "YIL"};
}

QStringList stockReportSummary() {
    return {"SIRKET",    "BASLANGISTARIHI", "BITISTARIHI", "STOKKODU",     "STOKADI", "STOKGRUP1",
            "STOKGRUP2", "STOKGRUP3",       "URETICI",     "CARIHESAPADI", "DEPOADI", "Birim"};
}

// The stock-slip lists' headers and summary.
QStringList slipListFields() {
    QStringList fields{"SIRKOD",   "FISTUR",  "FISNO",      "FATNO",     "FISTAR",     "FIRKOD",
                       "FIRMAADI", "FISTUT",  "ISKTUT",     "NETFISTUT", "OTVTOPLAMI", "KDVTUT",
                       "GENTUT",   "VADETAR", "SATICIKODU", "DOVIZTURU", "DOVIZTUTAR"};
    for (int i = 1; i <= 5; ++i)
        fields << QString("KDV%1").arg(i) << QString("KDV%1TOP").arg(i)
               << QString("KDV%1KDVSIZMATRAH").arg(i);
    return fields << "ACIKLAMA"
                  << "ISLEMTURU";
}
QStringList slipListSummary() {
    return {"SIRKET",       "HESAPTURU",         "CARIGRUP",        "CARIGRUP1",   "CARIGRUP2", "CARIGRUP3",
            "CARIHESAPADI", "MUSTERITEMSILCISI", "BASLANGICTARIHI", "BITISTARIHI", "RAPORTURU"};
}

// The stock card lists' cards and summary.
QStringList stockCardFields() {
    return {"SIRKOD",
            "KODU",
            "BARKODU",
            "ADI",
            "BIRIM",
            "KDV",
            "OTV",
            "DOVIZTURU",
            "GRUPKODU",
            "GRUPKODU1",
            "GRUPKODU2",
            "URETICIKODU",
            "GIRMIK",
            "CIKMIK",
            "MEVCUT",
            "KRITIKSTOK",
            "STOKBAKIYESITUTARI",
            "STOKBAKIYESITUTARIDVZ",
            "alternatifstok1"};
}
QStringList cardListSummary() {
    return {"SIRKET", "STOKGRUP1", "STOKGRUP2", "STOKGRUP3", "URETICI"};
}

// The stock costings' items and summary.
QStringList costingFields() {
    return {"KODU",      "ADI",        "GIRISLER",   "CIKISLAR",    "KALAN",      "BIRIM",
            "DOVIZTURU", "ALISFIYATI", "ALISTUTARI", "SATISFIYATI", "SATISTUTARI"};
}
QStringList costingSummary() {
    return {"SIRKET",    "BASLANGISTARIHI", "BITISTARIHI", "STOKKODU", "STOKADI",
            "STOKGRUP1", "STOKGRUP2",       "STOKGRUP3",   "URETICI",  "Birim",
            "DEPOADI",   "FIYATPARAMETRE",  "PARABIRIMI"};
}

// The stock item and warehouse statements' rows and header.
QStringList statementFields() {
    return {"TARIH",   "BELGENO", "ISLEMTURU", "BORC",      "ALACAK",   "BAKIYE", "DBORC",      "DALACAK",
            "DBAKIYE", "DURUM",   "DTURU",     "USER",      "ACIKLAMA", "TURU",   "VADETARIHI", "BNO",
            "DNO",     "ISARET",  "FISTUR",    "VADEFARKI", "SAAT",     "FISNO",  "FIRMA"};
}
QStringList statementSummary() {
    return {"SIRKET", "BASLANGICTARIHI", "BITISTARIHI", "CARIHESAPADI", "CARIKODU", "YETKILI", "TELEFONU"};
}

// The lines the cash and bank line reports hand, with the names they look up.
QStringList receiptLineFields() {
    return {"SIRKOD",
            "FISTUR",
            "FISNO",
            "MAKBUZNO",
            "SIRA",
            "FISTAR",
            "FIRKOD",
            "FIRADI",
            "TUTAR",
            "KAYIT",
            "FIRMAGRUPKODU",
            "FIRMAOZELKODU",
            "ACIKLAMA",
            "SATICIKODU",
            "BELGENO",
            "USER",
            "HESAPTURU",
            "KASAKODU",
            "DOVIZTURU",
            "DOVIZTUTAR",
            "TLTEMP",
            "DOVTEMP",
            "FIRMAALTGRUPKODU",
            "FIRKODTEMP",
            "FIRADITEMP",
            "MERKEZHESAP",
            "BANKAKODU",
            "FIRMAALTGRUPKODU1",
            "FIRMAALTGRUPKODU2",
            "KULADI",
            "SATICI",
            "BANKAADI"};
}

QMap<QString, QStringList> receiptLineReport(bool cashBox) {
    QStringList summary{"SIRKET",    "BASLANGICTARIHI", "BITISTARIHI",       "LISTETURU",
                        "HESAPTURU", "CARIGRUP",        "CARIGRUP1",         "CARIGRUP2",
                        "CARIGRUP3", "CARIHESAPADI",    "MUSTERITEMSILCISI", "BANKAADI"};
    if (cashBox)
        summary << "KASAADI";
    return {{"data", receiptLineFields()}, {"raporozeti", summary}, {"dovlist", {"DOVIZTURU", "DOVIZTUTAR"}}};
}

// A pallet weighing's columns, as the station's labels and pallet reports hand them.
QStringList palletFields() {
    return {"RECETEKODU",
            "GIRISKODU",
            "ANAGIRISKODU",
            "KKULLANICI",
            "DKULLANICI",
            "TGKODU",
            "SIRKOD",
            "FISTUR",
            "OZELKODU",
            "GIRISTARIHI",
            "GIRISSAATI",
            "PARTNO",
            "PALETNO",
            "BOY",
            "BARKODU",
            "MALKODU",
            "MALADI",
            "CESIT",
            "SERTIFIKA",
            "KESIMCAVUSU",
            "PLAKA",
            "BELGENO",
            "KALITE",
            "UFIRKOD",
            "UFIRMAADI",
            "SATICIKODU",
            "SATICIADI",
            "PMALKODU",
            "PMALADI",
            "PALETDARA",
            "KASADARA",
            "KMALKODU",
            "KMALADI",
            "VMALKODU",
            "VMALADI",
            "FMALKODU",
            "FMALADI",
            "ADET",
            "BURUT",
            "DARA",
            "NET",
            "NET2",
            "FARK",
            "FIYAT",
            "TUTAR",
            "MALIYET",
            "FIRKOD",
            "FIRMAADI",
            "DEPOKODU",
            "GIRISDEPOKODU",
            "DEPOADI",
            "DEPOGIRISTARIHI",
            "DEPOGIRISSAATI",
            "KALANGUN",
            "YUKLEMEFISNO",
            "YUKLEMETARIHI",
            "ACIKLAMA",
            "YUKFIRKOD",
            "YUKFIRMAADI"};
}

// The VAT-rate and special-tax buckets a printed stock document's header carries.
QStringList taxBucketFields() {
    QStringList fields;
    for (int i = 1; i <= 5; ++i)
        fields << QStringLiteral("KDV%1").arg(i) << QStringLiteral("KDV%1KDVSIZMATRAH").arg(i)
               << QStringLiteral("KDV%1TOP").arg(i);
    for (int i = 1; i <= 4; ++i)
        fields << QStringLiteral("OTV%1").arg(i) << QStringLiteral("OTV%1MATRAH").arg(i)
               << (i == 4 ? QStringLiteral("OTV4TOPLAMI") : QStringLiteral("OTV%1TOPLAM").arg(i));
    return fields;
}

QMap<QString, QStringList> salesInvoiceDatasets() {
    return {{"stkfist",
             QStringList{"ACIKLAMA", "DOVIZTURU",    "DOVIZTUTAR",    "ESKIBAKIYE", "FATNO",   "FIRKOD",
                         "FIRMAADI", "FIRMAADRESI",  "FISNO",         "FISTAR",     "FISTUT",  "GENTUT",
                         "IRSNO",    "IRSTAR",       "ISKTUT",        "KDVTUT",     "MASRAF1", "MASRAF2",
                         "MASRAF3",  "NETFISTUT",    "OTVTOPLAMI",    "SEHIR",      "SERI",    "SIRKETADI",
                         "VADETAR",  "VERGIDAIRESI", "VERGINUMARASI", "YENIBAKIYE", "Yaziile"} +
                 taxBucketFields()},
            {"stkdett",
             {"MALKODU", "MALADI", "MIKTAR", "BIRIMI", "FIYATI", "TOPLAMISKONTOTUTARI", "KDV", "TUTAR"}}};
}

// The service-fee invoices print their header with three VAT slots and their free-text lines.
QMap<QString, QStringList> serviceFeeInvoiceDatasets() {
    return {{"stkfist",
             {"VERGIDAIRESI",
              "VERGINUMARASI",
              "FISNO",
              "FISTAR",
              "FIRMAADI",
              "FIRMAADRESI",
              "SEHIR",
              "FIRKOD",
              "FISTUT",
              "ISKTUT",
              "NETFISTUT",
              "KDVTUT",
              "GENTUT",
              "KDV1",
              "KDV2",
              "KDV3",
              "KDV1KDVSIZMATRAH",
              "KDV2KDVSIZMATRAH",
              "KDV3KDVSIZMATRAH",
              "KDV1TOP",
              "KDV2TOP",
              "KDV3TOP",
              "Yaziile"}},
            {"stkdett", {"ACIKLAMA", "MIKTAR", "BIRIMI", "FIYATI", "KDV", "TUTAR"}}};
}

// The purchase invoice prints the supplier's document number and what is left instead of the series and the
// internal number.
QMap<QString, QStringList> purchaseInvoiceDatasets() {
    QMap<QString, QStringList> datasets = salesInvoiceDatasets();
    QStringList& header = datasets["stkfist"];
    header.removeAll("FISNO");
    header.removeAll("SERI");
    header << "MUHKODU"
           << "Kalan";
    return datasets;
}

// A dispatch note prints its own number and date (the invoice's stay empty until it is invoiced) and the
// account's balance taken when the account was entered.
QMap<QString, QStringList> dispatchNoteDatasets() {
    QMap<QString, QStringList> datasets = purchaseInvoiceDatasets();
    QStringList& header = datasets["stkfist"];
    for (const char* gone : {"FATNO", "FISTAR", "MUHKODU", "Kalan", "ESKIBAKIYE", "YENIBAKIYE"})
        header.removeAll(QString::fromLatin1(gone));
    header << "Alinan";
    return datasets;
}

// The purchase return prints the sales invoice's datasets with the representative in place of the balances.
QMap<QString, QStringList> purchaseReturnDatasets() {
    QMap<QString, QStringList> datasets = salesInvoiceDatasets();
    QStringList& header = datasets["stkfist"];
    header.removeAll("ESKIBAKIYE");
    header.removeAll("YENIBAKIYE");
    header << "SATICIADI";
    return datasets;
}

// The sales slip prints the sales invoice's datasets with its plate and position in place of the dispatch
// note.
QMap<QString, QStringList> salesSlipDatasets() {
    QMap<QString, QStringList> datasets = salesInvoiceDatasets();
    QStringList& header = datasets["stkfist"];
    header.removeAll("IRSNO");
    header.removeAll("IRSTAR");
    header << "PLAKA"
           << "POZNO";
    return datasets;
}

// The warehouse transfer's print: the columns its templates read of the header and the lines, and its two
// one-row tables.
QMap<QString, QStringList> transferDatasets() {
    return {{"stkfist", {"SIRKETADI", "ACIKLAMA", "FISNO", "FATNO", "FISTAR", "FISTUT", "Yaziile"}},
            {"stkdett", {"MALKODU", "MALADI", "MIKTAR", "BIRIMI", "FIYATI", "TUTAR"}},
            {"depolar", {"CIKISDEPO", "GIRISDEPO"}},
            {"firmabakiyetoplami", {"Bakiyetoplami"}}};
}

// A stock slip's print: the columns its templates read of the header and the lines.
QMap<QString, QStringList> stockSlipDatasets() {
    return {{"stkfist",
             {"SIRKETADI", "ACIKLAMA", "FISNO", "FATNO", "FISTAR", "FISTUT", "Yaziile", "DEPOKODU", "PLAKA"}},
            {"stkdett", {"MALKODU", "MALADI", "MIKTAR", "BIRIMI", "FIYATI", "TUTAR"}}};
}

// The recipe and the production order: their header and their input rows.
QMap<QString, QStringList> recipeDatasets() {
    return {{"recete",
             {"PARTINO", "RECETETURU", "RECETE_KODU", "RECETE_ADI", "MALZEME_KODU", "MALZEME_ADI", "BIRIM",
              "MIKTAR", "BIRIM_MALIYET", "TOPLAM", "TOPLAM_HAMMADE", "TOPLAM_MASRAF", "TOPLAM_FIRE"}},
            {"recetegirdiler",
             {"MALZEME_TURU", "MALZEME_KODU", "MALZEME_ADI", "KDV", "BURUTMIKTARI", "FIREMIKTARI", "MIKTAR",
              "FIREORANI", "BIRIM", "BIRIM_FIYAT", "TUTAR", "FIRETUTARI", "DEPO_KODU", "DEPO_ADI"}}};
}

// The till's receipt: the slip's number, time, total, tendered amount, change, payment and cashier.
QMap<QString, QStringList> retailReceiptDatasets() {
    return {
        {"stkfist", {"SIRKETADI", "FATNO", "FISTAR", "SAAT", "GENTUT", "Alinan", "Kalan", "TIP", "Kasiyer"}},
        {"stkdett", {"MALADI", "MIKTAR", "FIYATI", "TUTAR"}}};
}

// The labour report's rows as the report hands them, and its summary.
QMap<QString, QStringList> labourReportDatasets() {
    return {
        {"DATA",
         {"FIRMAADI", "YEVMIYETOPLAM", "MESAITOPLAM", "YEVMIYEFIYAT", "TOPLAM", "nakit", "havale", "kalan"}},
        {"raporozeti", {"PROJEADI", "CARIGRUP", "CARIGRUP1", "CARIGRUP2", "CARIGRUP3", "AY"}}};
}

// What the trial balances hand their templates: the rows and the heading with the period's own fields.
QMap<QString, QStringList> trialBalanceDatasets(const QStringList& period) {
    return {{"Hesapozeti",
             {"ANAHESAPKODU", "ANAHESAPADI", "BORC", "ALACAK", "BAKIYE", "DURUM", "DOVIZBORC", "DOVIZALACAK",
              "DOVIZBAKIYE", "DURUMB", "DOVIZTURU", "BORCMIKTAR", "ALACAKMIKTAR", "MIKTARBAKIYE"}},
            {"raporozeti",
             QStringList{"SIRKET", "DONEM", "BHESAPKODU", "SHESAPKODU", "ISYERI", "BOLUM"} + period}};
}

// The per-item sales and purchase totals.
QMap<QString, QStringList> salesTotalsDatasets() {
    return {{"data",
             {"KODU", "ADI", "GIRISLER", "CIKISLAR", "KALAN", "BIRIM", "GIRISLERINTUTARI",
              "GIRISLERINISKONTOSU", "CIKISLARINTUTARI", "CIKISLARINISKONTOSU"}},
            {"raporozeti",
             {"SIRKET", "BASLANGISTARIHI", "BITISTARIHI", "STOKKODU", "STOKADI", "STOKGRUP1", "STOKGRUP2",
              "STOKGRUP3", "URETICI", "CARIHESAPADI", "DEPOADI", "Birim"}}};
}

// The detailed sales and purchase figures.
QMap<QString, QStringList> detailedFiguresDatasets() {
    return {{"data",
             {"SIRKOD", "KODU", "ADI", "SATISMIKTARI", "IADEMIKTARI", "NETMIKTAR", "BIRIM", "SATISTUTARI",
              "IADETUTARI", "NETTUTAR"}},
            {"raporozeti",
             {"SIRKET", "BASLANGISTARIHI", "BITISTARIHI", "STOKKODU", "STOKADI", "STOKGRUP1", "STOKGRUP2",
              "STOKGRUP3", "URETICI", "CARIHESAPADI", "SATICI", "Birim", "SATISTURU"}}};
}

// The detailed sales between two dates: its item list, group totals and summary.
QMap<QString, QStringList> twoDateSalesDatasets() {
    return {{"Query1", {"MALKODU", "MALADI", "FISTAR", "STOKGRUPKODU", "ADET", "TOPLAM", "KARTOPLAM"}},
            {"Query21", {"STOKGRUPKODU", "GRUPADI", "ADET", "TOPLAM", "KARTOPLAM"}},
            {"raporozeti",
             {"SIRKET", "BASLANGISTARIHI", "BITISTARIHI", "STOKKODU", "STOKADI", "STOKGRUP1", "STOKGRUP2",
              "STOKGRUP3", "URETICI", "CARIHESAPADI", "kasiyer", "SATICIADI"}}};
}

// The templates delivered under share/ for windows that are not report windows (the document editors, the
// receipt slips, the other programs' windows...), with the datasets each window hands them, by name and
// field. A report window's templates and datasets are read from its own declaration instead
// (declaredTemplates()).
const QMap<QString, QMap<QString, QStringList>>& handListedTemplates() {
    static const QMap<QString, QMap<QString, QStringList>> templates{
        {"WRAPOR/sayimfisi.prt",
         {{"DATA", {"MALKODU", "MALADI", "BIRIMI", "MEVCUT", "SAYIM", "FARK", "TUTAR"}},
          {"raporozeti",
           {"SIRKET", "BASLANGISTARIHI", "BITISTARIHI", "STOKKODU", "STOKADI", "STOKGRUP1", "STOKGRUP2",
            "STOKGRUP3", "URETICI", "CARIHESAPADI", "DEPOADI", "Birim"}}}},
        {"WRAPOR/musterikabul.prt",
         {{"MUSTERIKABUL",
           {"IDNO",
            "SIRKOD",
            "FIRKOD",
            "FIRMAADI",
            "YETKILI",
            "SATIS",
            "ADRES1",
            "EMAIL",
            "WEB",
            "TELEFON1",
            "TELEFON2",
            "FAX",
            "SEMT",
            "ILCE",
            "SEHIR",
            "ULKE",
            "VERGIDAIRESI",
            "VERGINUMARASI",
            "PLAKA",
            "SASINO",
            "MODEL",
            "OPR",
            "MOTORNO",
            "BOYANO",
            "TRAFIKSIGORTATARIH",
            "EGSOZEMILTARIHI",
            "KASKO",
            "NOT"}},
          {"SERVISGIRIS",
           {"IDNO",
            "SIRKOD",
            "MUSTERIIDNO",
            "FIRKOD",
            "FIRMAADI",
            "YETKILI",
            "SATIS",
            "ADRES1",
            "EMAIL",
            "WEB",
            "TELEFON1",
            "TELEFON2",
            "FAX",
            "SEMT",
            "ILCE",
            "SEHIR",
            "ULKE",
            "VERGIDAIRESI",
            "VERGINUMARASI",
            "PLAKA",
            "SASINO",
            "MODEL",
            "OPR",
            "MOTORNO",
            "BOYANO",
            "TRAFIKSIGORTATARIH",
            "EGSOZEMILTARIHI",
            "KASKO",
            "SK_GIRISTARIHI",
            "SK_KM",
            "SK_SAAT",
            "SK_YAKIT",
            "SK_ARACIGETIREN",
            "SK_EMANET",
            "SK_TAHMINIBITISTARIHI",
            "SK_TAHMINIBITISSAATI",
            "SK_SONRAKIGELISKM",
            "SK_SIGORTATIPI",
            "SK_DOSYANO",
            "SK_SIGORTASIRKETI",
            "SK_HASARTURU",
            "SK_ACENTE",
            "SK_POLICENO",
            "SK_HASARTARIHI",
            "SK_IHBARTARIHI",
            "SK_TAHHASARTUTARI",
            "SK_ISLEMTURU",
            "SK_EKSPERADI",
            "SK_EKSPERTELEFONU",
            "SK_EKSPERCEPTEL",
            "SK_DOSYADURUMU",
            "SK_ISEMRIDURUMU",
            "SK_MKB_GENELBAKIM",
            "MKB_MOTOR",
            "MKB_SANSIMAN",
            "MKB_ONDUZEN",
            "MKB_ARKDADUZEN",
            "MKB_FRENLER",
            "MKB_ELEKTRIKSISTEMI",
            "MKB_KLIMAKALORIFER",
            "MKB_KAROSER",
            "MKB_GIDER",
            "MKB_NOT",
            "EKP_TAHMINITES_TARIHI",
            "EKP_TEKNISYENNO",
            "EKP_DANISMAN",
            "EKP_TRAFIGECIKISTARIHI",
            "EKP_AIRBAG",
            "EKP_CDCALAR",
            "EKP_MERKEZIKILIT",
            "EKP_TEL_TESISAT",
            "EKP_ALARM",
            "EKP_DERIDOSEME",
            "EKP_IMMB",
            "EKP_KURTARICI",
            "EKP_ISTETME",
            "EKP_ABS",
            "EKP_TRIPTONIK",
            "EKP_OTOVITES",
            "EKP_LPG",
            "EKP_KLIMA",
            "EKP_SONROF",
            "EKP_RADYOTEYP",
            "EKP_ENEGELDONANIM",
            "EKP_CAKMAK",
            "EKP_EKSPERGELISTARIHI",
            "EKP_NAKIT",
            "EKP_VISA",
            "EKP_CARI",
            "EKP_KASKO",
            "EKP_TARFIK",
            "EKP_OZEL",
            "EKP_SI_ARACHASARDURUMU",
            "EKP_SI_MUSTERISIKAYETI",
            "EKP_SI_OZELISTEK",
            "EKP_HE_YAPILACAKISLEMLER",
            "EKP_HE_DEGISEMYEDEKPARCALAR",
            "EKP_HE_NOTLAR",
            "EKP_HE_DOGRULTMA",
            "EKP_HE_BOYA",
            "EKP_HE_MEKANIK",
            "EKP_HE_DOSEME",
            "EKP_HE_CAM",
            "EKP_HE_KLIMAGAZI",
            "EKP_HE_ONDUZEN_BALANS",
            "EKP_HE_ELEKTRIK",
            "EKP_HE_KURTARICI",
            "EKP_HE_TOPLAMISCILIK"}}}},
        {"WRAPOR/isemriformu.prt",
         {{"MUSTERIKABUL",
           {"IDNO",
            "SIRKOD",
            "FIRKOD",
            "FIRMAADI",
            "YETKILI",
            "SATIS",
            "ADRES1",
            "EMAIL",
            "WEB",
            "TELEFON1",
            "TELEFON2",
            "FAX",
            "SEMT",
            "ILCE",
            "SEHIR",
            "ULKE",
            "VERGIDAIRESI",
            "VERGINUMARASI",
            "PLAKA",
            "SASINO",
            "MODEL",
            "OPR",
            "MOTORNO",
            "BOYANO",
            "TRAFIKSIGORTATARIH",
            "EGSOZEMILTARIHI",
            "KASKO",
            "NOT"}},
          {"SERVISGIRIS",
           {"IDNO",
            "SIRKOD",
            "MUSTERIIDNO",
            "FIRKOD",
            "FIRMAADI",
            "YETKILI",
            "SATIS",
            "ADRES1",
            "EMAIL",
            "WEB",
            "TELEFON1",
            "TELEFON2",
            "FAX",
            "SEMT",
            "ILCE",
            "SEHIR",
            "ULKE",
            "VERGIDAIRESI",
            "VERGINUMARASI",
            "PLAKA",
            "SASINO",
            "MODEL",
            "OPR",
            "MOTORNO",
            "BOYANO",
            "TRAFIKSIGORTATARIH",
            "EGSOZEMILTARIHI",
            "KASKO",
            "SK_GIRISTARIHI",
            "SK_KM",
            "SK_SAAT",
            "SK_YAKIT",
            "SK_ARACIGETIREN",
            "SK_EMANET",
            "SK_TAHMINIBITISTARIHI",
            "SK_TAHMINIBITISSAATI",
            "SK_SONRAKIGELISKM",
            "SK_SIGORTATIPI",
            "SK_DOSYANO",
            "SK_SIGORTASIRKETI",
            "SK_HASARTURU",
            "SK_ACENTE",
            "SK_POLICENO",
            "SK_HASARTARIHI",
            "SK_IHBARTARIHI",
            "SK_TAHHASARTUTARI",
            "SK_ISLEMTURU",
            "SK_EKSPERADI",
            "SK_EKSPERTELEFONU",
            "SK_EKSPERCEPTEL",
            "SK_DOSYADURUMU",
            "SK_ISEMRIDURUMU",
            "SK_MKB_GENELBAKIM",
            "MKB_MOTOR",
            "MKB_SANSIMAN",
            "MKB_ONDUZEN",
            "MKB_ARKDADUZEN",
            "MKB_FRENLER",
            "MKB_ELEKTRIKSISTEMI",
            "MKB_KLIMAKALORIFER",
            "MKB_KAROSER",
            "MKB_GIDER",
            "MKB_NOT",
            "EKP_TAHMINITES_TARIHI",
            "EKP_TEKNISYENNO",
            "EKP_DANISMAN",
            "EKP_TRAFIGECIKISTARIHI",
            "EKP_AIRBAG",
            "EKP_CDCALAR",
            "EKP_MERKEZIKILIT",
            "EKP_TEL_TESISAT",
            "EKP_ALARM",
            "EKP_DERIDOSEME",
            "EKP_IMMB",
            "EKP_KURTARICI",
            "EKP_ISTETME",
            "EKP_ABS",
            "EKP_TRIPTONIK",
            "EKP_OTOVITES",
            "EKP_LPG",
            "EKP_KLIMA",
            "EKP_SONROF",
            "EKP_RADYOTEYP",
            "EKP_ENEGELDONANIM",
            "EKP_CAKMAK",
            "EKP_EKSPERGELISTARIHI",
            "EKP_NAKIT",
            "EKP_VISA",
            "EKP_CARI",
            "EKP_KASKO",
            "EKP_TARFIK",
            "EKP_OZEL",
            "EKP_SI_ARACHASARDURUMU",
            "EKP_SI_MUSTERISIKAYETI",
            "EKP_SI_OZELISTEK",
            "EKP_HE_YAPILACAKISLEMLER",
            "EKP_HE_DEGISEMYEDEKPARCALAR",
            "EKP_HE_NOTLAR",
            "EKP_HE_DOGRULTMA",
            "EKP_HE_BOYA",
            "EKP_HE_MEKANIK",
            "EKP_HE_DOSEME",
            "EKP_HE_CAM",
            "EKP_HE_KLIMAGAZI",
            "EKP_HE_ONDUZEN_BALANS",
            "EKP_HE_ELEKTRIK",
            "EKP_HE_KURTARICI",
            "EKP_HE_TOPLAMISCILIK"}}}},
        {"WRAPOR/ekspertiz.prt",
         {{"MUSTERIKABUL",
           {"IDNO",
            "SIRKOD",
            "FIRKOD",
            "FIRMAADI",
            "YETKILI",
            "SATIS",
            "ADRES1",
            "EMAIL",
            "WEB",
            "TELEFON1",
            "TELEFON2",
            "FAX",
            "SEMT",
            "ILCE",
            "SEHIR",
            "ULKE",
            "VERGIDAIRESI",
            "VERGINUMARASI",
            "PLAKA",
            "SASINO",
            "MODEL",
            "OPR",
            "MOTORNO",
            "BOYANO",
            "TRAFIKSIGORTATARIH",
            "EGSOZEMILTARIHI",
            "KASKO",
            "NOT"}},
          {"SERVISGIRIS",
           {"IDNO",
            "SIRKOD",
            "MUSTERIIDNO",
            "FIRKOD",
            "FIRMAADI",
            "YETKILI",
            "SATIS",
            "ADRES1",
            "EMAIL",
            "WEB",
            "TELEFON1",
            "TELEFON2",
            "FAX",
            "SEMT",
            "ILCE",
            "SEHIR",
            "ULKE",
            "VERGIDAIRESI",
            "VERGINUMARASI",
            "PLAKA",
            "SASINO",
            "MODEL",
            "OPR",
            "MOTORNO",
            "BOYANO",
            "TRAFIKSIGORTATARIH",
            "EGSOZEMILTARIHI",
            "KASKO",
            "SK_GIRISTARIHI",
            "SK_KM",
            "SK_SAAT",
            "SK_YAKIT",
            "SK_ARACIGETIREN",
            "SK_EMANET",
            "SK_TAHMINIBITISTARIHI",
            "SK_TAHMINIBITISSAATI",
            "SK_SONRAKIGELISKM",
            "SK_SIGORTATIPI",
            "SK_DOSYANO",
            "SK_SIGORTASIRKETI",
            "SK_HASARTURU",
            "SK_ACENTE",
            "SK_POLICENO",
            "SK_HASARTARIHI",
            "SK_IHBARTARIHI",
            "SK_TAHHASARTUTARI",
            "SK_ISLEMTURU",
            "SK_EKSPERADI",
            "SK_EKSPERTELEFONU",
            "SK_EKSPERCEPTEL",
            "SK_DOSYADURUMU",
            "SK_ISEMRIDURUMU",
            "SK_MKB_GENELBAKIM",
            "MKB_MOTOR",
            "MKB_SANSIMAN",
            "MKB_ONDUZEN",
            "MKB_ARKDADUZEN",
            "MKB_FRENLER",
            "MKB_ELEKTRIKSISTEMI",
            "MKB_KLIMAKALORIFER",
            "MKB_KAROSER",
            "MKB_GIDER",
            "MKB_NOT",
            "EKP_TAHMINITES_TARIHI",
            "EKP_TEKNISYENNO",
            "EKP_DANISMAN",
            "EKP_TRAFIGECIKISTARIHI",
            "EKP_AIRBAG",
            "EKP_CDCALAR",
            "EKP_MERKEZIKILIT",
            "EKP_TEL_TESISAT",
            "EKP_ALARM",
            "EKP_DERIDOSEME",
            "EKP_IMMB",
            "EKP_KURTARICI",
            "EKP_ISTETME",
            "EKP_ABS",
            "EKP_TRIPTONIK",
            "EKP_OTOVITES",
            "EKP_LPG",
            "EKP_KLIMA",
            "EKP_SONROF",
            "EKP_RADYOTEYP",
            "EKP_ENEGELDONANIM",
            "EKP_CAKMAK",
            "EKP_EKSPERGELISTARIHI",
            "EKP_NAKIT",
            "EKP_VISA",
            "EKP_CARI",
            "EKP_KASKO",
            "EKP_TARFIK",
            "EKP_OZEL",
            "EKP_SI_ARACHASARDURUMU",
            "EKP_SI_MUSTERISIKAYETI",
            "EKP_SI_OZELISTEK",
            "EKP_HE_YAPILACAKISLEMLER",
            "EKP_HE_DEGISEMYEDEKPARCALAR",
            "EKP_HE_NOTLAR",
            "EKP_HE_DOGRULTMA",
            "EKP_HE_BOYA",
            "EKP_HE_MEKANIK",
            "EKP_HE_DOSEME",
            "EKP_HE_CAM",
            "EKP_HE_KLIMAGAZI",
            "EKP_HE_ONDUZEN_BALANS",
            "EKP_HE_ELEKTRIK",
            "EKP_HE_KURTARICI",
            "EKP_HE_TOPLAMISCILIK"}}}},
        // The request slip list and the fulfilment report hand their rows and their heading.
        {"WRAPOR/talepfislerilistesi.prt",
         {{"Fislistesi", {"FISTAR", "ZAMAN", "FISNO", "DEPARTMAN", "DURUMU", "ACIKLAMA"}},
          {"raporozeti", {"BASLANGICTARIHI", "BITISTARIHI", "DEPARTMAN", "SIRKETADI", "ISYERI", "BOLUM"}}}},
        {"WRAPOR/talepkarsilamaraporu.prt",
         {{"talepdetay",
           {"FISNO", "FISTAR", "MALKODU", "MALADI", "BIRIMI", "MIKTAR", "TEMINEDILEN_MIKTAR", "KALANMIKTAR",
            "SONUC", "KARSILAMASEKLI", "TEMINTARIHI"}},
          {"raporozeti", {"BASLANGICTARIHI", "BITISTARIHI", "DEPARTMAN", "SIRKETADI", "ISYERI", "BOLUM"}}}},
        // The material request and the production plan print their header and lines as text.
        {"RAPOR/acilis.prt",
         {{"stkfist",
           {"SIRKETADI", "DEPARTMAN", "DURUMU", "ACIKLAMA", "FISNO", "FISTAR", "FISTUT", "KDVTUT", "GENTUT",
            "Yaziile"}},
          {"stkdett", {"MALKODU", "MALADI", "MIKTAR", "BIRIMI", "FIYATI", "TUTAR"}}}},
        {"WRAPOR/URUNSERI.prt",
         {{"urunseri",
           {"SERINO", "TARIH", "ARACPLAKASI", "MODELI", "MARKASI", "RENGI", "MALKODU", "MALADI", "ACIKLAMA"}},
          {"raporozeti", {"SIRKET", "BASLANGISTARIHI", "BITISTARIHI"}}}},
        {"WRAPOR/fiyatlistesi.prt",
         {{"fiyatlistesi", {"KODU", "ADI", "BIRIM", "SFIYAT1", "SFIYAT2", "SFIYAT3"}},
          {"raporozeti", {"SIRKET", "STOKGRUP1", "STOKGRUP2", "STOKGRUP3", "URETICI"}}}},
        {"WRAPOR/stokgiris.fr3",
         {{"stokgiris1",
           {"SOZLESMENO",
            "GIRISKODU",
            "SIRKOD",
            "FISTUR",
            "BOLGEKODU",
            "BOLGEADI",
            "STOK",
            "GIRISTARIHI",
            "GIRISSAATI",
            "CIKISTARIHI",
            "CIKISSAATI",
            "IRSALIYETARIHI",
            "IRSALIYENO",
            "PLAKA",
            "ARKAPLAKA",
            "KONTERYNERNO",
            "MUHURNO",
            "VARILCINSI ADET",
            "ADISOYADI",
            "TELEFON",
            "BURUT",
            "STOKGRUPKODU",
            "STOKGRUPKODU1",
            "STOKGRUPKODU2",
            "DEPOKODU",
            "MALKODU",
            "MALADI",
            "BIRIM",
            "ADET",
            "DARA",
            "NET",
            "FIREORANI",
            "FIREKG",
            "FIRESIZ",
            "KASAKODU",
            "KASAADI",
            "KASAMIKTARI",
            "CIKANKASA",
            "KASADARA",
            "KASAKG",
            "HESAPTURU",
            "FIRMAGRUP",
            "FIRMAALTGRUP",
            "FIRMAALTGRUPKODU1",
            "FIRMAALTGRUPKODU2",
            "SATICIKODU",
            "SATICIADI",
            "FIRKOD",
            "FIRMAADI",
            "ACIKLAMA",
            "FIYAT",
            "NAKLIYE",
            "KOMISYON",
            "YUKLEME",
            "TUTAR"}},
          {"sirket", {"ADI", "ADRES", "TELEFON"}}}},
        {"WRAPOR/stokcikis.fr3",
         {{"stokcikis1",
           {"SOZLESMENO",
            "GIRISKODU",
            "SIRKOD",
            "FISTUR",
            "BOLGEKODU",
            "BOLGEADI",
            "STOK",
            "GIRISTARIHI",
            "GIRISSAATI",
            "CIKISTARIHI",
            "CIKISSAATI",
            "IRSALIYETARIHI",
            "IRSALIYENO",
            "PLAKA",
            "ARKAPLAKA",
            "KONTERYNERNO",
            "MUHURNO",
            "VARILCINSI ADET",
            "ADISOYADI",
            "TELEFON",
            "BURUT",
            "STOKGRUPKODU",
            "STOKGRUPKODU1",
            "STOKGRUPKODU2",
            "DEPOKODU",
            "MALKODU",
            "MALADI",
            "BIRIM",
            "ADET",
            "DARA",
            "NET",
            "FIREORANI",
            "FIREKG",
            "FIRESIZ",
            "KASAKODU",
            "KASAADI",
            "KASAMIKTARI",
            "CIKANKASA",
            "KASADARA",
            "KASAKG",
            "HESAPTURU",
            "FIRMAGRUP",
            "FIRMAALTGRUP",
            "FIRMAALTGRUPKODU1",
            "FIRMAALTGRUPKODU2",
            "SATICIKODU",
            "SATICIADI",
            "FIRKOD",
            "FIRMAADI",
            "ACIKLAMA",
            "FIYAT",
            "NAKLIYE",
            "KOMISYON",
            "YUKLEME",
            "TUTAR"}},
          {"sirket", {"ADI", "ADRES", "TELEFON"}}}},
        {"WRAPOR/Kantargiris.fr3",
         {{"kantargiris",
           {"SOZLESMENO",
            "GIRISKODU",
            "SIRKOD",
            "FISTUR",
            "BOLGEKODU",
            "BOLGEADI",
            "STOK",
            "GIRISTARIHI",
            "GIRISSAATI",
            "CIKISTARIHI",
            "CIKISSAATI",
            "IRSALIYETARIHI",
            "IRSALIYENO",
            "PLAKA",
            "ARKAPLAKA",
            "KONTERYNERNO",
            "MUHURNO",
            "VARILCINSI ADET",
            "ADISOYADI",
            "TELEFON",
            "BURUT",
            "STOKGRUPKODU",
            "STOKGRUPKODU1",
            "STOKGRUPKODU2",
            "DEPOKODU",
            "MALKODU",
            "MALADI",
            "BIRIM",
            "ADET",
            "DARA",
            "NET",
            "FIREORANI",
            "FIREKG",
            "FIRESIZ",
            "KASAKODU",
            "KASAADI",
            "KASAMIKTARI",
            "CIKANKASA",
            "KASADARA",
            "KASAKG",
            "HESAPTURU",
            "FIRMAGRUP",
            "FIRMAALTGRUP",
            "FIRMAALTGRUPKODU1",
            "FIRMAALTGRUPKODU2",
            "SATICIKODU",
            "SATICIADI",
            "FIRKOD",
            "FIRMAADI",
            "ACIKLAMA",
            "FIYAT",
            "NAKLIYE",
            "KOMISYON",
            "YUKLEME",
            "TUTAR"}},
          {"sirket", {"ADI", "ADRES", "TELEFON"}}}},
        {"WRAPOR/Kantarcikis.fr3",
         {{"frxDBDataset1",
           {"SOZLESMENO",
            "GIRISKODU",
            "SIRKOD",
            "FISTUR",
            "BOLGEKODU",
            "BOLGEADI",
            "STOK",
            "GIRISTARIHI",
            "GIRISSAATI",
            "CIKISTARIHI",
            "CIKISSAATI",
            "IRSALIYETARIHI",
            "IRSALIYENO",
            "PLAKA",
            "ARKAPLAKA",
            "KONTERYNERNO",
            "MUHURNO",
            "VARILCINSI ADET",
            "ADISOYADI",
            "TELEFON",
            "BURUT",
            "STOKGRUPKODU",
            "STOKGRUPKODU1",
            "STOKGRUPKODU2",
            "DEPOKODU",
            "MALKODU",
            "MALADI",
            "BIRIM",
            "ADET",
            "DARA",
            "NET",
            "FIREORANI",
            "FIREKG",
            "FIRESIZ",
            "KASAKODU",
            "KASAADI",
            "KASAMIKTARI",
            "CIKANKASA",
            "KASADARA",
            "KASAKG",
            "HESAPTURU",
            "FIRMAGRUP",
            "FIRMAALTGRUP",
            "FIRMAALTGRUPKODU1",
            "FIRMAALTGRUPKODU2",
            "SATICIKODU",
            "SATICIADI",
            "FIRKOD",
            "FIRMAADI",
            "ACIKLAMA",
            "FIYAT",
            "NAKLIYE",
            "KOMISYON",
            "YUKLEME",
            "TUTAR"}},
          {"kasalar", {"SIRA",       "SIRKOD",     "TARIH",        "GIRISKODU",         "PLAKA",
                       "GELENBOLGE", "GIDENBOLGE", "STOKGRUPKODU", "STOKGRUPKODU1",     "STOKGRUPKODU2",
                       "DEPOKODU",   "HESAPTURU",  "FIRMAGRUP",    "FIRMAALTGRUPKODU1", "FIRMAALTGRUPKODU2",
                       "SATICIKODU", "FIRKOD",     "FIRMAADI",     "MALKODU",           "MALADI",
                       "GELEN",      "GIDEN",      "IRSTAR",       "ACIKLAMA"}},
          {"sirket", {"ADI", "ADRES", "TELEFON"}}}},
        {"WRAPOR/giris.fr3",
         {{"eskifisler",
           {"SOZLESMENO",
            "GIRISKODU",
            "SIRKOD",
            "FISTUR",
            "BOLGEKODU",
            "BOLGEADI",
            "GIRISTARIHI",
            "GIRISSAATI",
            "CIKISTARIHI",
            "CIKISSAATI",
            "IRSALIYETARIHI",
            "IRSALIYENO",
            "PLAKA",
            "ARKAPLAKA",
            "KONTERYNERNO",
            "BURUT",
            "STOKGRUPKODU",
            "STOKGRUPKODU1",
            "STOKGRUPKODU2",
            "DEPOKODU",
            "MALKODU",
            "MALADI",
            "DARA",
            "NET",
            "FIREORANI",
            "FIREKG",
            "FIRESIZ",
            "KASAKODU",
            "KASAADI",
            "KASAMIKTARI",
            "CIKANKASA",
            "KASADARA",
            "KASAKG",
            "HESAPTURU",
            "FIRMAGRUP",
            "FIRMAALTGRUP",
            "FIRMAALTGRUPKODU1",
            "FIRMAALTGRUPKODU2",
            "SATICIKODU",
            "SATICIADI",
            "FIRKOD",
            "FIRMAADI",
            "ACIKLAMA",
            "FIYAT",
            "NAKLIYE",
            "KOMISYON",
            "YUKLEME",
            "TUTAR"}},
          {"sirket", {"ADI", "ADRES", "TELEFON"}}}},
        {"WRAPOR/cikis.fr3",
         {{"eskifisler",
           {"SOZLESMENO",
            "GIRISKODU",
            "SIRKOD",
            "FISTUR",
            "BOLGEKODU",
            "BOLGEADI",
            "GIRISTARIHI",
            "GIRISSAATI",
            "CIKISTARIHI",
            "CIKISSAATI",
            "IRSALIYETARIHI",
            "IRSALIYENO",
            "PLAKA",
            "ARKAPLAKA",
            "KONTERYNERNO",
            "BURUT",
            "STOKGRUPKODU",
            "STOKGRUPKODU1",
            "STOKGRUPKODU2",
            "DEPOKODU",
            "MALKODU",
            "MALADI",
            "DARA",
            "NET",
            "FIREORANI",
            "FIREKG",
            "FIRESIZ",
            "KASAKODU",
            "KASAADI",
            "KASAMIKTARI",
            "CIKANKASA",
            "KASADARA",
            "KASAKG",
            "HESAPTURU",
            "FIRMAGRUP",
            "FIRMAALTGRUP",
            "FIRMAALTGRUPKODU1",
            "FIRMAALTGRUPKODU2",
            "SATICIKODU",
            "SATICIADI",
            "FIRKOD",
            "FIRMAADI",
            "ACIKLAMA",
            "FIYAT",
            "NAKLIYE",
            "KOMISYON",
            "YUKLEME",
            "TUTAR"}},
          {"sirket", {"ADI", "ADRES", "TELEFON"}}}},
        {"WRAPOR/fiyatdegisim.prt",
         {{"stkfist", {"FISTAR"}}, {"stkdett", {"BARKODU", "MALADI", "ESFIYAT1TEMP", "YSFIYAT1TEMP"}}}},
        {"WRAPOR/tahsilatmakbuzu.prt", receiptDatasets()},
        {"WRAPOR/tahsilatmakbuzu.frf", receiptDatasets()},
        {"WRAPOR/odememakbuzu.prt", receiptDatasets()},
        // The bank receipts hand the receipt's header and lines with the bank account of each line.
        {"WRAPOR/gelenhavale.prt", bankReceiptDatasets()},
        {"WRAPOR/gonderilenhavale.prt", bankReceiptDatasets()},
        {"WRAPOR/karttahsil.prt", bankReceiptDatasets()},
        {"WRAPOR/kartodeme.prt", bankReceiptDatasets()},
        // The cheque slips hand their header with the kind's text and one line a cheque.
        {"WRAPOR/mustericeki.prt", chequeSlipDatasets()},
        {"WRAPOR/kendicekimiz.prt", chequeSlipDatasets()},
        {"WRAPOR/mustericekiciro.prt", chequeSlipDatasets()},
        {"WRAPOR/bankatakasceki.prt", chequeSlipDatasets()},
        {"WRAPOR/bankateminatceki.prt", chequeSlipDatasets()},
        // "Çek Yazdır" prints one cheque form a line; "Form Dizayn" of a cheque slip designs its report with
        // the slip total in words.
        {"WRAPOR/cekyazdir.prt",
         {{"stkfist", {"SIRKETADI"}},
          {"stkdett",
           {"VADETARIHI", "CEKNO", "BANKAADI", "ODEMEYERI", "FIRADI", "TUTAR", "DOVIZTURU", "YAZIILE",
            "CEKSAHIBI", "ACIKLAMA"}}}},
        {"WRAPOR/cekraporu.prt",
         {{"stkfist", {"SIRKETADI", "FISTAR", "MAKBUZNO", "FISNO", "TURADI", "ACIKLAMA", "TUTAR"}},
          {"stkdett", {"CEKNO", "FIRADI", "VADETARIHI", "BANKAADI", "TUTAR"}},
          {"CEKYAZI", {"ACIKLAMA"}}}},
        {"WRAPOR/mustericekraporucirolucekler.prt",
         {{"data", {"FISTAR", "CEKNO", "FIRADI", "VADETARIHI", "BANKAADI", "DURUM", "TUTAR"}},
          {"raporozeti",
           {"SIRKET", "RAPOR_TARIH_TURU", "BASLANGICTARIHI", "BITISTARIHI", "LISTETURU", "KOSUL",
            "CARIHESAPADI", "BANKAADI"}},
          {"dovlist", {"DOVIZTURU", "DOVIZTUTAR"}}}},
        // The cheque and note listings, collection lists, analyses and the payment report.
        {"WRAPOR/mustericekraporu.prt",
         {{"data",
           {"FISTAR", "CEKNO", "FISNO", "FIRKOD", "FIRADI", "TUTAR", "DOVIZTUTAR", "DOVIZTURU", "DURUM",
            "VADETARIHI", "TAHSILTARIHI", "BANKAADI"}},
          {"raporozeti",
           {"SIRKET", "BASLANGICTARIHI", "BITISTARIHI", "HESAPTURU", "CARIGRUP", "CARIGRUP1", "CARIGRUP2",
            "CARIGRUP3", "CARIHESAPADI", "MUSTERITEMSILCISI", "BANKAADI", "LISTETURU", "KOSUL"}}}},
        {"WRAPOR/mustericekraporubankatahsilineverilenler.prt",
         {{"data",
           {"FISTAR", "CEKNO", "FISNO", "FIRKOD", "FIRADI", "TUTAR", "DOVIZTUTAR", "DOVIZTURU", "DURUM",
            "VADETARIHI", "TAHSILTARIHI", "BANKAADI"}},
          {"raporozeti",
           {"SIRKET", "BASLANGICTARIHI", "BITISTARIHI", "HESAPTURU", "CARIGRUP", "CARIGRUP1", "CARIGRUP2",
            "CARIGRUP3", "CARIHESAPADI", "MUSTERITEMSILCISI", "BANKAADI", "LISTETURU", "KOSUL"}}}},
        {"WRAPOR/firmacekraporukendicekimiz.prt",
         {{"data",
           {"FISTAR", "CEKNO", "FISNO", "FIRKOD", "FIRADI", "TUTAR", "DURUM", "VADETARIHI", "TAHSILTARIHI",
            "BANKAADI"}},
          {"raporozeti",
           {"SIRKET", "BASLANGICTARIHI", "BITISTARIHI", "HESAPTURU", "CARIGRUP", "CARIGRUP1", "CARIGRUP2",
            "CARIGRUP3", "CARIHESAPADI", "MUSTERITEMSILCISI", "BANKAADI", "LISTETURU", "KOSUL"}}}},
        {"WRAPOR/musterisenetlistesi.prt",
         {{"data",
           {"FISTAR", "SENETNO", "FISNO", "FIRKOD", "FIRADI", "TUTAR", "ALINAN", "KALAN", "DOVIZTUTAR",
            "DOVIZTURU", "DURUM", "VADETARIHI", "TAHSILTARIHI"}},
          {"raporozeti",
           {"SIRKET", "BASLANGICTARIHI", "BITISTARIHI", "HESAPTURU", "CARIGRUP", "CARIGRUP1", "CARIGRUP2",
            "CARIGRUP3", "CARIHESAPADI", "MUSTERITEMSILCISI", "BANKAADI", "LISTETURU", "KOSUL"}}}},
        {"WRAPOR/firmasenetraporu.prt",
         {{"data",
           {"FISTAR", "SENETNO", "FISNO", "FIRKOD", "FIRADI", "TUTAR", "ALINAN", "KALAN", "DOVIZTUTAR",
            "DOVIZTURU", "DURUM", "VADETARIHI", "TAHSILTARIHI"}},
          {"raporozeti",
           {"SIRKET", "BASLANGICTARIHI", "BITISTARIHI", "HESAPTURU", "CARIGRUP", "CARIGRUP1", "CARIGRUP2",
            "CARIGRUP3", "CARIHESAPADI", "MUSTERITEMSILCISI", "BANKAADI", "LISTETURU", "KOSUL"}}}},
        {"WRAPOR/musterisenetleridokumu.prt",
         {{"data",
           {"SENETNO", "FISTAR", "TUTAR", "FIRADI", "VADETARIHI", "VADEGUN", "VADEASIMI", "ALINAN", "KALAN"}},
          {"raporozeti", {"SIRKET", "MUSTERITEMSILCISI"}}}},
        {"WRAPOR/musterisenettahsilatihareketleri.prt",
         {{"data", {"SENETNO", "FISTAR", "TUTAR", "FIRADI"}},
          {"raporozeti", {"SIRKET", "BASLANGICTARIHI", "BITISTARIHI", "MUSTERITEMSILCISI"}}}},
        {"WRAPOR/gunugecmissenettoplamlari.prt",
         {{"temsilciler", {"KODU", "ADI", "V", "V1", "V2", "V3", "VT"}},
          {"raporozeti", {"SIRKET", "MUSTERITEMSILCISI"}}}},
        {"WRAPOR/senetanalizraporu.prt",
         {{"rx",
           {"VADEGUN", "BAKIYETOPLAMI", "SAYISI", "YUZDE", "GGTOPLAM", "GGSAYISI", "GGAGIRLIKORTALAMASI",
            "GGYUZDESI", "TOPLAMVADE"}},
          {"raporozeti", {"SIRKET", "SATICI"}}}},
        {"WRAPOR/acikhesaplistesi.prt",
         {{"rx",
           {"SATICI", "GELMEMIS", "GELMIS", "HAFTA1", "HAFTA2", "HAFTA3", "HAFTA4", "HAFTA5", "HAFTA6",
            "HAFTA7", "HAFTA8", "HAFTA9", "USTU", "GUNUGECMIS", "TOPLAM", "ORTALAMAGUN"}},
          {"raporozeti", {"SIRKET"}}}},
        {"WRAPOR/odemelistesi.prt",
         {{"tahsilat", {"CEKSENETNO", "VADE", "CARIHESAP", "TUTAR", "BANKA", "ACIKLAMA"}},
          {"raporozeti", {"SIRKET", "BASLANGICTARIHI", "BITISTARIHI", "LISTETURU"}}}},
        {"WRAPOR/senetraporu.prt",
         {{"stkfist", {"SIRKETADI", "FISTAR", "MAKBUZNO", "FISNO", "TURADI", "ACIKLAMA", "TUTAR", "Yaziile"}},
          {"stkdett", {"SENETNO", "FIRADI", "VADETARIHI", "BANKAADI", "TUTAR"}}}},
        // The instalment statement, its receipts and the instalment lists.
        {"WRAPOR/taksitlistesi.prt",
         {{"raporozeti", {"SIRKET", "CARIHESAPADI", "CARIKODU", "KRITER", "ADRES", "TELEFON", "KULLANICI"}},
          {"rx", {"VADETAR", "TAHSILTARIHI", "SENETTUTARI", "ODENEN", "KALAN"}},
          {"bugun", {"FISTAR", "FIRKOD", "TUTAR"}}}},
        {"WRAPOR/dekont.prt",
         {{"raporozeti", {"SIRKET", "CARIHESAPADI", "CARIKODU", "ADRES", "TELEFON", "KULLANICI", "KALAN"}},
          {"TOPLAMTAH", {"FISTAR", "TUTAR", "ACIKLAMA"}}}},
        {"RAPOR/taksitmakbuzu.prt",
         {{"Taksit", {"FIRMAADI", "VADETAR", "SENETTUTARI"}}, {"Table1", {"FISTAR", "FISNO", "TUTAR"}}}},
        {"WRAPOR/aylıktahsilat.prt",
         {{"raporozeti", {"BASTARIH", "SONTARIH"}}, {"kredili", {"FIRKOD", "FIRMAADI", "TUTAR"}}}},
        {"WRAPOR/ayliktaksitlistesi.prt",
         {{"raporozeti", {"BASTARIH", "SONTARIH"}},
          {"kredi",
           {"FIRKOD", "FIRMAADI", "OCAK", "SUBAT", "MART", "NISAN", "MAYIS", "HAZIRAN", "TEMMUZ", "AGUSTOS",
            "EYLUL", "EKIM", "KASIM", "ARALIK", "TOPLAM"}}}},
        {"WRAPOR/aylaragoresatislistesi.prt",
         {{"raporozeti", {"BASTARIH", "SONTARIH"}},
          {"kredi",
           {"FIRKOD", "FIRMAADI", "OCAK", "SUBAT", "MART", "NISAN", "MAYIS", "HAZIRAN", "TEMMUZ", "AGUSTOS",
            "EYLUL", "EKIM", "KASIM", "ARALIK", "TOPLAM"}}}},
        {"WRAPOR/bankadabeklyentaksitler.prt",
         {{"raporozeti", {"BASTARIH", "SONTARIH"}},
          {"kredi",
           {"BANKAADI", "OCAK", "SUBAT", "MART", "NISAN", "MAYIS", "HAZIRAN", "TEMMUZ", "AGUSTOS", "EYLUL",
            "EKIM", "KASIM", "ARALIK", "TOPLAM"}}}},
        {"WRAPOR/aylaragorekredikartıtaksitlisatis.prt",
         {{"raporozeti", {"BASTARIH", "SONTARIH"}},
          {"kredi",
           {"BANKAADI", "OCAK", "SUBAT", "MART", "NISAN", "MAYIS", "HAZIRAN", "TEMMUZ", "AGUSTOS", "EYLUL",
            "EKIM", "KASIM", "ARALIK", "TOPLAM"}}}},
        // The payment plan hands its header and lines under the receipts' names.
        {"WRAPOR/alacakmakbuzu.prt",
         {{"stkfist", {"SIRKETADI", "FISTAR", "MAKBUZNO", "FISNO", "DOVIZTURU", "ACIKLAMA"}},
          {"stkdett",
           {"FIRKOD", "FIRADI", "VADETARIHI", "ACIKLAMA", "BORC", "ALACAK", "TUTAR", "DOVIZTUTAR"}}}},
        {"WRAPOR/odeme.frf", receiptDatasets()},
        // The two-sided vouchers hand their header with its four totals and the lines with their side.
        {"WRAPOR/kasaacilisfisi.frf",
         {{"stkfist",
           {"SIRKETADI", "FISTAR", "MAKBUZNO", "FISNO", "DOVIZTURU", "DOVIZKUR", "ACIKLAMA", "BORC",
            "BORCDVZ", "ALACAK", "ALACAKDVZ", "Yaziile"}},
          {"stkdett", {"FIRKOD", "FIRADI", "TIPI", "ACIKLAMA", "TUTAR", "DOVIZTUTAR"}}}},
        // The journal voucher hands its header with the four totals, the lines of chart accounts by side and
        // the heading values with the workplace and department as shown.
        {"WRAPOR/muhasebefisi.frf",
         {{"stkfist",
           {"RAPORADI", "SIRKETADI", "FISTAR", "FISNO", "YEVMIYENO", "BELGENO", "DOVIZTURU", "DOVIZKUR",
            "ACIKLAMA", "BORC", "BORCDVZ", "ALACAK", "ALACAKDVZ", "Yaziile"}},
          {"stkdett", {"HESAPKODU", "HESAPADI", "ACIKLAMA", "BORC", "ALACAK", "DOVIZTURU"}},
          {"raporozeti", {"SIRKETADI", "ISYERI", "BOLUM", "RAPORADI"}}}},
        {"WRAPOR/bankadevir.prt",
         {{"stkfist",
           {"SIRKETADI", "SATICIADI", "FISTAR", "MAKBUZNO", "FISNO", "DOVIZTURU", "DOVIZKUR", "ACIKLAMA",
            "BORC", "BORCDVZ", "ALACAK", "ALACAKDVZ"}},
          {"stkdett", {"FIRKOD", "FIRADI", "TIPI", "ACIKLAMA", "TUTAR", "DOVIZTUTAR"}}}},
        // The bank transfer and transaction slips print as the bank opening slip does.
        {"WRAPOR/bankavirman.prt",
         {{"stkfist",
           {"SIRKETADI", "SATICIADI", "FISTAR", "MAKBUZNO", "FISNO", "DOVIZTURU", "DOVIZKUR", "ACIKLAMA",
            "BORC", "BORCDVZ", "ALACAK", "ALACAKDVZ"}},
          {"stkdett", {"FIRKOD", "FIRADI", "TIPI", "ACIKLAMA", "TUTAR", "DOVIZTUTAR"}}}},
        {"WRAPOR/bankaislemfisi.prt",
         {{"stkfist",
           {"SIRKETADI", "SATICIADI", "FISTAR", "MAKBUZNO", "FISNO", "DOVIZTURU", "DOVIZKUR", "ACIKLAMA",
            "BORC", "BORCDVZ", "ALACAK", "ALACAKDVZ"}},
          {"stkdett", {"FIRKOD", "FIRADI", "TIPI", "ACIKLAMA", "TUTAR", "DOVIZTUTAR"}}}},
        // The deposit and withdrawal name each line's cash box, the loan its due date.
        {"WRAPOR/bankayatirilan.prt",
         {{"stkfist",
           {"SIRKETADI", "FISTAR", "MAKBUZNO", "FISNO", "DOVIZTURU", "DOVIZKUR", "ACIKLAMA", "TUTAR",
            "DOVIZTUTAR", "Yaziile"}},
          {"stkdett", {"FIRKOD", "FIRADI", "KASAADI", "ACIKLAMA", "TUTAR", "DOVIZTUTAR"}}}},
        {"WRAPOR/bankacekilen.prt",
         {{"stkfist",
           {"SIRKETADI", "FISTAR", "MAKBUZNO", "FISNO", "DOVIZTURU", "DOVIZKUR", "ACIKLAMA", "TUTAR",
            "DOVIZTUTAR", "Yaziile"}},
          {"stkdett", {"FIRKOD", "FIRADI", "KASAADI", "ACIKLAMA", "TUTAR", "DOVIZTUTAR"}}}},
        {"WRAPOR/bankacekilenkredi.prt",
         {{"stkfist",
           {"SIRKETADI", "FISTAR", "MAKBUZNO", "FISNO", "DOVIZTURU", "DOVIZKUR", "ACIKLAMA", "TUTAR",
            "DOVIZTUTAR", "Yaziile"}},
          {"stkdett", {"FIRKOD", "FIRADI", "VADETARIH", "ACIKLAMA", "TUTAR", "DOVIZTUTAR"}}}},
        {"WRAPOR/bankabakiyelistesi.prt",
         {{"bakiyelistesi", {"FIRKOD", "FIRMAADI", "BORC", "ALACAK", "BAKIYE", "DURUM"}},
          {"dovlist", {"DOVIZCINSI", "BORC", "ALACAK", "BAKIYE", "DURUM"}},
          {"raporozeti", {"SIRKET", "HESAPTURU", "BANKAADI", "BANKAHESAP", "FILTRE"}}}},
        {"WRAPOR/bankahesapekstresi.prt",
         {{"DETAY",
           {"TARIH", "BELGENO", "VADETARIHI", "ISLEMTURU", "ACIKLAMA", "BORC", "ALACAK", "BAKIYE", "DURUM"}},
          {"raporozeti", {"SIRKET", "CARIKODU", "CARIHESAPADI", "BASLANGICTARIHI", "BITISTARIHI"}}}},
        {"WRAPOR/virman.prt",
         {{"stkfist",
           {"SIRKETADI", "SATICIADI", "FISTAR", "MAKBUZNO", "FISNO", "DOVIZTURU", "DOVIZKUR", "ACIKLAMA",
            "BORC", "BORCDVZ", "ALACAK", "ALACAKDVZ"}},
          {"stkdett", {"FIRKOD", "FIRADI", "TIPI", "ACIKLAMA", "TUTAR", "DOVIZTUTAR"}}}},
        {"WRAPOR/devir.prt",
         {{"stkfist",
           {"SIRKETADI", "SATICIADI", "FISTAR", "MAKBUZNO", "FISNO", "DOVIZTURU", "DOVIZKUR", "ACIKLAMA",
            "BORC", "BORCDVZ", "ALACAK", "ALACAKDVZ"}},
          {"stkdett", {"FIRKOD", "FIRADI", "TIPI", "ACIKLAMA", "TUTAR", "DOVIZTUTAR"}}}},
        {"WRAPOR/borcdekontu.prt",
         {{"stkfist",
           {"SIRKETADI", "SATICIADI", "FISTAR", "MAKBUZNO", "FISNO", "DOVIZTURU", "DOVIZKUR", "ACIKLAMA",
            "TUTAR", "DOVIZTUTAR"}},
          {"stkdett", {"FIRKOD", "FIRADI", "ACIKLAMA", "TUTAR", "DOVIZTUTAR"}}}},
        {"WRAPOR/hazirmal.fr3", {{"hazirmal2", palletFields()}, {"kantargiris", palletFields()}}},
        {"WRAPOR/depoetiketi.fr3", {{"kantargiris", palletFields()}}},
        // The label screen's shelf labels and the shop-scale listing.
        {"WRAPOR/barkod.fr3",
         {{"frxDBDataset1", {"KODU", "ADI", "FIRMAADI", "FIYATI", "FIYATI2", "BARKODU"}}}},
        {"WRAPOR/terazi.prt",
         {{"DATA",
           {"pluno", "ADI", "ADI2", "SFIYAT1", "Rafomru", "Dara", "KODU", "Departmankodu", "ICERIK"}}}},
        {"WRAPOR/malzememaliyetlendirmeOBF.prt",
         {{"data", costingFields()}, {"raporozeti", costingSummary()}}},
        {"WRAPOR/stokdegerraporu.prt",
         {{"data", costingFields()},
          {"stokdeger",
           {"SIRKOD", "KODU", "ADI", "BIRIM", "ALISFIYAT", "SFIYAT1", "GIRMIK", "CIKMIK", "MEVCUT",
            "ALISTUTAR", "SATISTUTAR"}},
          {"raporozeti", costingSummary()}}},
        {"WRAPOR/StokDegerRaporuFIFO.prt", {{"data", costingFields()}, {"raporozeti", costingSummary()}}},
        {"WRAPOR/stokekstresi.prt", {{"DETAY", statementFields()}, {"raporozeti", statementSummary()}}},
        {"WRAPOR/depoekstresi.prt",
         {{"DETAY", statementFields() << "MALADI"}, {"raporozeti", statementSummary()}}},
        {"WRAPOR/hizmetekstresi.prt", {{"DETAY", statementFields()}, {"raporozeti", statementSummary()}}},
        // One file prints the service group statement and the bank's group service statement.
        {"WRAPOR/gruphizmetbakiye.prt",
         {{"DETAY", {"KODU", "ADI", "TUTAR"}},
          {"raporozeti", {"SIRKET", "BASLANGICTARIHI", "BITISTARIHI", "CARIHESAPADI", "CARIKODU"}}}},
        {"WRAPOR/hizmetbakiyelistesi.prt",
         {{"DETAY", {"KODU", "ADI", "TUTAR"}},
          {"raporozeti", {"SIRKET", "BASLANGICTARIHI", "BITISTARIHI", "CARIHESAPADI", "CARIKODU"}}}},
        {"WRAPOR/hizmetfaturalarılistesi.prt",
         {{"fatura",
           {"FISTAR", "FATNO", "FIRKOD", "FIRMAADI", "FISTUT", "ISKTUT", "NETFISTUT", "KDVTUT", "GENTUT",
            "DOVIZTUTAR", "DOVIZTURU", "VADETAR"}},
          {"kdv", {"ACIKLAMA", "KDV", "KDVMAT", "KDVTUT"}},
          {"raporozeti", accountRangeSummary() << "BASLANGICTARIHI"
                                               << "BITISTARIHI"
                                               << "RAPORTURU"}}},
        {"WRAPOR/ayrıntılısatisalisiaderaporu.prt",
         {{"data",
           {"SIRKOD", "KODU", "ADI", "SATISMIKTARI", "IADEMIKTARI", "NETMIKTAR", "BIRIM", "SATISTUTARI",
            "IADETUTARI", "NETTUTAR"}},
          {"raporozeti", stockReportSummary() << "SATICI"
                                              << "SATISTURU"}}},
        {"WRAPOR/stokhareketanalizraporu.prt",
         {{"genelrapor",
           {"SIRKOD", "KODU", "ADI", "ANAMIKTAR", "ANABIRIM", "MIKTAR2", "BIRIM2", "MIKTAR3", "BIRIM3",
            "KDVSIZTUTAR", "ISKONTOTUTARI", "KDVSIZISKDUSTUTAR", "KDV", "TOPLAMSATIRTUTARI", "OTVTOPLAMI"}},
          {"raporozeti",
           {"SIRKET",    "BASLANGISTARIHI", "BITISTARIHI",  "STOKKODU",          "STOKADI",  "STOKGRUP1",
            "STOKGRUP2", "STOKGRUP3",       "URETICI",      "HESAPTURU",         "CARIGRUP", "CARIGRUP1",
            "CARIGRUP2", "CARIGRUP3",       "CARIHESAPADI", "MUSTERITEMSILCISI", "anabirim", "2birim",
            "3birim",    "RAPORTURU"}}}},
        {"WRAPOR/malzemefislitesi.prt", {{"fatura", slipListFields()}, {"raporozeti", slipListSummary()}}},
        {"WRAPOR/malzemefislistesitumu.prt",
         {{"fatura", slipListFields()}, {"raporozeti", slipListSummary()}}},
        {"WRAPOR/kayitlisatoklistesi.prt",
         {{"stoklistesi", stockCardFields()}, {"raporozeti", cardListSummary()}}},
        {"WRAPOR/eksistoklar.prt", {{"stokraporu", stockCardFields()}, {"raporozeti", cardListSummary()}}},
        {"WRAPOR/kritikmalzemeler.prt",
         {{"stokraporu", stockCardFields()}, {"raporozeti", cardListSummary()}}},
        {"WRAPOR/kritikstokuyari.prt",
         {{"stokraporu", {"SIRKOD", "KODU", "ADI", "BIRIM", "MEVCUT", "KRITIKSTOK"}}, {"raporozeti", {}}}},
        {"WRAPOR/hareketgormeyenmalzemeler.prt",
         {{"data",
           {"SIRKOD", "BARKODU", "KODU", "BIRIM", "ADI", "MEVCUT", "TEDARIKCI", "DURUM", "ALISFIYAT",
            "ALISMALIYET", "SATIFIYAT", "SATISTUTAR"}},
          {"raporozeti", stockReportSummary() << "ISYERI"
                                              << "BOLUM"}}},
        {"WRAPOR/depobazindastokraporu.prt",
         {{"depobazindastok",
           {"SIRKOD", "KODU", "ADI", "ANABIRIM", "ANAMIKTAR", "BIRIM2", "MIKTAR2", "BIRIM3", "MIKTAR3",
            "FIYAT", "GIRMIK", "CIKMIK", "MEVCUT", "GIRENTUT", "CIKANTUT", "STOKTUTAR", "KAR"}},
          {"raporozeti", {"SIRKET", "STOKGRUP1", "STOKGRUP2", "STOKGRUP3", "URETICI", "DEPOADI"}}}},
        {"RAPOR/tasimairsaliyesi.prt",
         {{"depobazindastok", {"KODU", "ADI", "ANAMIKTAR", "ANABIRIM"}}, {"raporozeti", {"SIRKET"}}}},
        {"WRAPOR/stokraporuanabirimbazinda.prt",
         {{"stokraporu", stockCardFields()}, {"raporozeti", cardListSummary()}}},
        {"WRAPOR/stokbazindacarihareketler.prt",
         {{"anarapor",
           {"SIRKOD",
            "FISTUR",
            "FISNO",
            "FATNO",
            "FISTAR",
            "FIRKOD",
            "MALKODU",
            "MALADI",
            "BIRIMI",
            "KDV",
            "MIKTAR",
            "FIYATI",
            "DOVIZFIYATI",
            "TUTAR",
            "KDVTUT",
            "TOPLAMISKONTOTUTARI",
            "TOPLAMSATIRTUTARI",
            "SERI",
            "KDVSIZISKDUSTUTAR",
            "DOVIZTURU",
            "DOVIZKURU",
            "DOVIZTUTAR",
            "IRSNO",
            "IRSTAR",
            "OTV",
            "OTVTOPLAMI",
            "FIRMAADI"}},
          {"raporozeti", {"SIRKET", "BASLANGISTARIHI", "BITISTARIHI", "STOKADI", "RAPORTURU"}}}},
        {"WRAPOR/karraporu.prt",
         {{"data",
           {"KODU", "ADI", "GIRISLER", "CIKISLAR", "KALAN", "GIRISLERINTUTARI", "CIKISLARINTUTARI",
            "KARZARAR"}},
          {"raporozeti", stockReportSummary()}}},
        {"WRAPOR/stokgiriscikisraporu.prt",
         {{"data",
           {"SIRKOD",
            "KODU",
            "ADI",
            "GIRISLER",
            "CIKISLAR",
            "KALAN",
            "BIRIM",
            "GIRISLERINTUTARI",
            "GIRISLERINISKONTOSU",
            "CIKISLARINTUTARI",
            "CIKISLARINISKONTOSU",
            "SFIYAT",
            "SATISBEDELI",
            "AFIYAT",
            "ALISBEDELI",
            "GIRISPALET",
            "GIRISKASA",
            "CIKISPALET",
            "CIKISKASA",
            "KALANPALET",
            "KALANKASA"}},
          {"raporozeti", stockReportSummary() << "BASLIK"}}},
        {"WRAPOR/bahcegiristoplamlari.prt",
         {{"data",
           {"KODU", "ADI", "SATISMIKTARI", "IADEMIKTARI", "NETMIKTAR", "BIRIM", "SATISTUTARI", "IADETUTARI",
            "NETTUTAR"}},
          {"raporozeti", stockReportSummary() + QStringList{"SATICI", "SATISTURU"}}}},
        {"WRAPOR/satislistesi.prt",
         {{"data", {"KODU", "ADI", "KASA", "BURUT", "FIRE", "NET", "TUTAR"}},
          {"raporozeti", stockReportSummary() + QStringList{"BASLIK"}}}},
        // The weighbridge slip lists and the fruit account summary share this one.
        {"WRAPOR/malzemehesapozeti.prt",
         {{"CARIHART",
           {"GIRISKODU", "GIRISTARIHI", "PLAKA", "FIRMAADI", "MALADI", "BURUT", "DARA", "NET", "FIREKG",
            "FIRESIZ", "FIYAT", "TUTAR"}},
          {"TOPLAMLAR", {"MEYVETOPLAMI", "ODEMETOPLAM", "ODENENNAKLIYE", "KALANHESAP"}},
          {"raporozeti", {"SIRKET", "BASLANGICTARIHI", "BITISTARIHI", "CARIHESAPADI", "CARIKODU"}}}},
        {"WRAPOR/kasahareket.prt",
         {{"CARIHART",
           {"TARIH", "GIRISKODU", "IRSNO", "PLAKA", "GELENBOLGE", "GIDENBOLGE", "MEYVEADI", "MALADI", "GELEN",
            "GIDEN", "IRSTAR", "ACIKLAMA"}},
          {"raporozeti", {"SIRKET", "BASLANGICTARIHI", "BITISTARIHI", "CARIKODU", "CARIHESAPADI"}}}},
        {"WRAPOR/kasatoplamdokumu.prt",
         {{"KASA", {"FIRMAADI", "MEYVEADI", "GELENTOPLAM", "GIDENTOPLAM", "KALANTOPLAM"}},
          {"raporozeti", {"HESAPTURU", "BASLATARIHI", "BITISTARIHI"}}}},
        {"WRAPOR/malzemehesaptoplamlari.prt",
         {{"HESAPTOPLAMI",
           {"FIRKOD", "FIRMAADI", "GUNLUK", "NET", "MIKTAR", "MALBEDELI", "ODENEN", "ODENENNAKLIYE",
            "ODENMEYENNAKLIYE", "KALAN"}},
          {"raporozeti",
           {"HESAPTURU", "MALZEMEADI", "BASLATARIHI", "BITISTARIHI", "KG", "MEYVETOPLAMI", "ODENEN", "KALAN",
            "NAKLIYE", "GUNLUKKG", "NET", "ODENMEYENNAKLIYE", "GUNLUKORTALAMA", "GENELORTALAMA",
            "NAKLIYEORTALAMA"}}}},
        {"WRAPOR/malzemehesaptoplamlarimiktarli.prt",
         {{"HESAPTOPLAMI",
           {"FIRKOD", "FIRMAADI", "GUNLUK", "MIKTAR", "MALBEDELI", "ODENEN", "ODENENNAKLIYE", "KALAN"}},
          {"raporozeti",
           {"HESAPTURU", "MALZEMEADI", "BASLATARIHI", "BITISTARIHI", "KG", "MEYVETOPLAMI", "ODENEN", "KALAN",
            "NAKLIYE", "GUNLUKKG", "GUNLUKORTALAMA", "GENELORTALAMA"}}}},
        {"WRAPOR/malzemegiristoplamlari.prt",
         {{"DATA",
           {"GIRISTARIHI", "MALADI", "BURUTOPLAM", "DARATOPLAM", "KASAKG", "NETTOPLAM", "FIREKGTOPLAM",
            "FIRESIZTOPLAM"}},
          {"raporozeti", {"SIRKET", "BASLANGICTARIHI", "BITISTARIHI"}}}},
        {"WRAPOR/bolgetoplam.prt",
         {{"DATA",
           {"BOLGEADI", "GIRISKODU", "GIRISTARIHI", "PLAKA", "FIRMAADI", "MALADI", "BURUT", "DARA", "KASAKG",
            "NET", "FIREKG", "FIRESIZ"}},
          {"raporozeti", {"SIRKET", "BASLANGICTARIHI", "BITISTARIHI"}}}},
        {"WRAPOR/kantargirisraporu.prt",
         {{"RAPOR", palletFields()},
          {"raporozeti",
           {"SIRKET", "BASLANGICTARIHI", "BITISTARIHI", "CARIHESAPADI", "CARIKODU", "BSAAT", "SSAAT"}}}},
        // The orchard intake slip hands its whole header and lines; these are the columns its template
        // prints.
        {"wındowsrapor/bahce.prt",
         {{"stkfist",
           QStringList{"SIRKETADI",     "FIRKOD",    "FIRMAADI",   "FIRMAADRESI", "SEHIR",  "VERGIDAIRESI",
                       "VERGINUMARASI", "SATICIADI", "FATNO",      "FISTAR",      "IRSNO",  "IRSTAR",
                       "FISTUT",        "NETFISTUT", "OTVTOPLAMI", "KDVTUT",      "GENTUT", "ESKIBAKIYE",
                       "YENIBAKIYE",    "Yaziile",   "ACIKLAMA"} +
               taxBucketFields()},
          {"stkdett",
           {"MALKODU", "MALADI", "MIKTAR", "BIRIMI", "FIYATI", "ISK3", "ISK4", "ISK5", "OTV", "KDV", "TUTAR",
            "ISK1TUTARI", "ISK2TUTARI", "ISK3TUTARI", "ISK4TUTARI", "ISK5TUTARI"}}}},
        // The two labour slips hand their whole header and lines; these are the columns their templates
        // print.
        {"wındowsrapor/Yevmiye.prt",
         {{"stkfist",
           {"SIRKETADI", "FIRKOD", "FIRMAADI", "ACIKLAMA", "FATNO", "FISTAR", "GENTUT", "Yaziile"}},
          {"stkdett", {"MALADI", "MIKTAR", "FIYATI", "TUTAR", "ACIKLAMA"}}}},
        {"WRAPOR/yevmiyefisi.prt",
         {{"stkfist", {"SIRKETADI", "ACIKLAMA", "FATNO", "FISTAR", "GENTUT", "Yaziile"}},
          {"stkdett", {"FIRKOD", "FIRMAADI", "MALADI", "MIKTAR", "PARCASAYIS", "FIYATI", "TUTAR"}}}},
        {"WRAPOR/servisdokumu.prt",
         {{"DATA", {"GIRISTARIHI", "PLAKA", "FIRMAADI", "GIRISKODU", "BOLGE", "TOPLAMNAKLIYE"}},
          {"raporozeti", {"BASLATARIHI", "BITISTARIHI", "AY", "YIL"}}}},
        {"WRAPOR/yevmiyetoplami.prt",
         {{"DATA", {"FIRKOD", "FIRMAADI", "MALADI", "MIKTAR", "TUTAR"}},
          {"raporozeti", {"BASLANGICTARIHI", "BITISTARIHI"}}}},
        {"WRAPOR/yevmiyeraporu.prt", labourReportDatasets()},
        {"WRAPOR/yevmiyeraporugenel.prt", labourReportDatasets()},
        // The sales invoice hands its whole header and lines; these are the columns its templates print.
        {"WINRAPOR/SatisFaturasi.prt", salesInvoiceDatasets()},
        {"RAPOR/SatisFaturasi.prt", salesInvoiceDatasets()},
        {"WINRAPOR/AlisFaturasi.prt", purchaseInvoiceDatasets()},
        {"RAPOR/AlisFaturasi.prt", purchaseInvoiceDatasets()},
        // The invoicing editors' prints: the invoice of dispatch notes, orders and offers, and the purchase
        // invoice of purchase orders.
        {"WINRAPOR/SatisFaturasiIrsaliyeli.prt", salesInvoiceDatasets()},
        {"RAPOR/SatisFaturasiIrsaliyeli.prt", salesInvoiceDatasets()},
        {"RAPOR/AlisFaturasiIrsaliyeli.prt", purchaseInvoiceDatasets()},
        // The purchase slip prints the purchase invoice's datasets.
        {"WINRAPOR/alisfisi.prt", purchaseInvoiceDatasets()},
        {"RAPOR/alisfisi.prt", purchaseInvoiceDatasets()},
        // The sales return hands the same datasets as the sales invoice.
        {"WINRAPOR/satisiadefaturasi.prt", salesInvoiceDatasets()},
        {"RAPOR/satisiadefaturasi.prt", salesInvoiceDatasets()},
        {"WINRAPOR/AlisIrsaliyesi.prt", dispatchNoteDatasets()},
        {"RAPOR/AlisIrsaliyesi.prt", dispatchNoteDatasets()},
        {"WINRAPOR/AlisIadeIrsaliyesi.prt", dispatchNoteDatasets()},
        {"RAPOR/AlisIadeIrsaliyesi.prt", dispatchNoteDatasets()},
        {"WINRAPOR/SatisIrsaliyesi.prt", dispatchNoteDatasets()},
        {"RAPOR/SatisIrsaliyesi.prt", dispatchNoteDatasets()},
        {"WINRAPOR/SatisIadeIrsaliyesi.prt", dispatchNoteDatasets()},
        {"RAPOR/SatisIadeIrsaliyesi.prt", dispatchNoteDatasets()},
        {"WRAPOR/teklifler.prt",
         {{"Query1", {"IRSTAR", "IRSNO", "FATNO", "FIRMAADI", "GENTUT", "DOVIZTUTAR", "FISTAR", "DOVIZTURU"}},
          {"raporozeti",
           {"RAPORTURU", "SIRKET", "HESAPTURU", "CARIGRUP", "CARIGRUP1", "CARIGRUP2", "CARIGRUP3",
            "CARIHESAPADI", "MUSTERITEMSILCISI", "BASLANGICTARIHI", "BITISTARIHI", "RAPORKRITERI"}},
          {"kdv", {"ACIKLAMA", "KDV", "KDVMAT", "KDVTUT"}}}},
        {"WRAPOR/verilenteklifdokumu.prt",
         {{"Query1",
           {"FISNO", "IRSNO", "IRSTAR", "SATICIADI", "DOVIZTURU", "DOVIZKURU", "MALKODU", "MALADI", "MIKTAR",
            "BIRIMI", "FIYATI", "TUTAR", "TOPLAMISKONTOTUTARI", "KDVTUT", "TOPLAMSATIRTUTARI", "DOVIZTUTAR"}},
          {"raporozeti", {"BASLIK", "BASLANGICTARIHI", "BITISTARIHI"}}}},
        {"WRAPOR/siparislistesi.prt",
         {{"Query1", {"IRSTAR", "IRSNO", "FATNO", "FIRMAADI", "GENTUT", "DOVIZTUTAR", "FISTAR", "DOVIZTURU"}},
          {"raporozeti",
           {"RAPORTURU", "SIRKET", "HESAPTURU", "CARIGRUP", "CARIGRUP1", "CARIGRUP2", "CARIGRUP3",
            "CARIHESAPADI", "MUSTERITEMSILCISI", "BASLANGICTARIHI", "BITISTARIHI", "RAPORKRITERI"}},
          {"kdv", {"ACIKLAMA", "KDV", "KDVMAT", "KDVTUT"}}}},
        {"WRAPOR/siparistoplamlari.prt",
         {{"genelrapor",
           {"KODU", "ADI", "ANAMIKTAR", "ANABIRIM", "MIKTAR2", "BIRIM2", "MIKTAR3", "BIRIM3", "KDVSIZTUTAR",
            "ISKONTOTUTARI", "KDVSIZISKDUSTUTAR", "OTVTOPLAMI", "KDV", "TOPLAMSATIRTUTARI"}},
          {"raporozeti",
           {"SIRKET",    "BASLANGISTARIHI", "BITISTARIHI",  "STOKKODU",          "STOKADI",  "STOKGRUP1",
            "STOKGRUP2", "STOKGRUP3",       "URETICI",      "HESAPTURU",         "CARIGRUP", "CARIGRUP1",
            "CARIGRUP2", "CARIGRUP3",       "CARIHESAPADI", "MUSTERITEMSILCISI", "anabirim", "2birim",
            "3birim",    "RAPORTURU"}}}},
        // Orders and offers print as the dispatch notes do.
        {"WINRAPOR/AlinanSiparis.prt", dispatchNoteDatasets()},
        {"RAPOR/AlinanSiparis.prt", dispatchNoteDatasets()},
        {"WINRAPOR/VerilenSiparis.prt", dispatchNoteDatasets()},
        {"RAPOR/VerilenSiparis.prt", dispatchNoteDatasets()},
        {"WINRAPOR/VerilenTeklifler.prt", dispatchNoteDatasets()},
        {"RAPOR/VerilenTeklifler.prt", dispatchNoteDatasets()},
        {"WINRAPOR/alinanTeklifler.prt", dispatchNoteDatasets()},
        {"RAPOR/alinanTeklifler.prt", dispatchNoteDatasets()},
        {"WINRAPOR/irsaliye.prt", dispatchNoteDatasets()},
        {"RAPOR/irsaliye.prt", dispatchNoteDatasets()},
        {"WINRAPOR/alisiadefaturasi.prt", purchaseReturnDatasets()},
        {"RAPOR/alisiadefaturasi.prt", purchaseReturnDatasets()},
        {"WINRAPOR/Satisfisi.prt", salesSlipDatasets()},
        {"RAPOR/Satisfisi.prt", salesSlipDatasets()},
        // The warehouse transfer hands its header and lines, its two warehouses' names and its total.
        {"WINRAPOR/depotransfer.prt", transferDatasets()},
        {"RAPOR/depotransfer.prt", transferDatasets()},
        // The stock slips print their header and lines as graphics, one template a kind.
        {"WINRAPOR/acilis.prt", stockSlipDatasets()},
        {"WINRAPOR/stokgiris.prt", stockSlipDatasets()},
        {"WINRAPOR/stoksairgiris.prt", stockSlipDatasets()},
        {"WINRAPOR/uretimgiris.prt", stockSlipDatasets()},
        // The recipe and the production order: the header and the input rows.
        {"WRAPOR/uretimrecetesi.prt", recipeDatasets()},
        {"WRAPOR/uretimemri.prt", recipeDatasets()},
        // The production comparison and the waste analysis print on one template.
        {"WRAPOR/uretimkarsilastirma.prt",
         {{"data",
           {"KODU", "ADI", "BIRIM", "HEDEF", "SATIS", "KALAN", "GERCEKTUZDE", "KALANYUZDE", "HEDEFTUTAR",
            "SATISTUTAR", "KALANTUTAR"}},
          {"raporozeti",
           {"SIRKET", "BASLANGISTARIHI", "BITISTARIHI", "STOKKODU", "STOKADI", "STOKGRUP1", "Birim", "ISYERI",
            "BOLUM", "gercek", "kalanyuzde"}}}},
        {"WINRAPOR/stokcikis.prt", stockSlipDatasets()},
        {"WINRAPOR/stoksarf.prt", stockSlipDatasets()},
        {"WINRAPOR/stokfire.prt", stockSlipDatasets()},
        // The production slips print on text templates of their own, whatever the company's setting.
        {"RAPOR/uretimgiris.prt", stockSlipDatasets()},
        {"RAPOR/stoksarf.prt", stockSlipDatasets()},
        {"RAPOR/stokfire.prt", stockSlipDatasets()},
        {"WINRAPOR/stoksaircıkıs.prt", stockSlipDatasets()},
        {"WINRAPOR/perakendesatisfisi.prt", retailReceiptDatasets()},
        {"WINRAPOR/iade.prt",
         {{"stkfist", {"SIRKETADI", "FATNO", "FISTAR", "FIRMAADI", "FISTUT", "KDVTUT", "GENTUT"}},
          {"stkdett", {"MALADI", "MIKTAR", "FIYATI", "TUTAR"}},
          {"firmabakiyetoplami", {"oncekibakiye", "Bakiyetoplami"}}}},
        {"wındowsrapor/alisfisi.prt",
         {{"stkfist", {"SIRKETADI", "FATNO", "FISTAR", "FISTUT", "ISKTUT", "KDVTUT", "GENTUT", "Yaziile"}},
          {"stkdett", {"FATNO", "FIRMAADI", "MUSTADI", "MALADI", "MIKTAR", "FIYATI", "TUTAR"}},
          {"firmabakiyetoplami", {"oncekibakiye", "Bakiyetoplami"}}}},
        {"RAPOR/perankende.prt", retailReceiptDatasets()},
        {"RAPOR/hizmet.prt", serviceFeeInvoiceDatasets()},
        {"WRAPOR/kasahareketraporlari.prt", receiptLineReport(true)},
        {"WRAPOR/bankahavaleraporlari.prt", receiptLineReport(false)},
        // The trial balances: one row per main account and currency, the heading of the listing shown.
        {"WRAPOR/Genelmizan.prt", trialBalanceDatasets({"YIL"})},
        {"WRAPOR/aylikmizan.prt", trialBalanceDatasets({"AY", "YIL"})},
        {"WRAPOR/ikitariharasimizan.prt", trialBalanceDatasets({"BASLANGICTARIHI", "BITISTARIHI"})},
        {"WRAPOR/ozetfislistesi.prt",
         {{"Hesapozeti",
           {"FISNO", "YEVMIYENO", "FISTAR", "FISTUR", "BORC", "ALACAK", "BORCDVZ", "ALACAKDVZ", "DOVIZTURU",
            "DOVIZKUR"}},
          {"raporozeti", {"SIRKET", "DONEM", "BASLANGICTARIHI", "BITISTARIHI", "ISYERI", "BOLUM"}}}},
        {"WRAPOR/Hesapplanilistesi.prt",
         {{"HesapKarti", {"HesapKodu", "HesapKoduB", "Aciklama1", "DOVIZTURU"}},
          {"raporozeti", {"SIRKET", "DONEM"}}}},
        {"WRAPOR/muhasebehesapozeti.prt",
         {{"Hesapozeti",
           {"YIL_AY", "HESAPKODU", "HESAPADI", "BORC", "ALACAK", "BAKIYE", "DURUM", "DOVIZBORC",
            "DOVIZALACAK", "DOVIZBAKIYE", "DURUMB", "DOVIZTURU", "BORCMIKTAR", "ALACAKMIKTAR",
            "MIKTARBAKIYE"}},
          {"raporozeti", {"SIRKET", "DONEM", "BHESAPKODU", "SHESAPKODU", "ISYERI", "BOLUM", "AY", "YIL"}}}},
        // The statements: their lines, and the heading of the listing with the statement's titles.
        {"WRAPOR/Bilancotablosu.prt",
         {{"Bilanco",
           {"ACIKLAMA", "GECMIS_1", "GECMIS_2", "GECMIS_3", "CAR_DONEM1", "CAR_DONEM2", "CAR_DONEM3"}},
          {"raporozeti",
           {"RAPORBASLIGI", "RAPORALTBASLIGI", "SIRKET", "MALIDONEM", "DONEM", "BASLANGICAY", "BITISAY",
            "ISYERI", "BOLUM", "PARABIRIMI", "DOKUM", "CARPAN", "AKTIFGRUPBASLIKGI", "PASIFGRUPBASLIGI"}}}},
        {"WRAPOR/satislarinmaliyetitablosu.prt",
         {{"Bilanco", {"ACIKLAMA", "GECMIS_1", "GECMIS_2", "CAR_DONEM1", "CAR_DONEM2"}},
          {"raporozeti",
           {"RAPORBASLIGI", "RAPORALTBASLIGI", "SIRKET", "MALIDONEM", "DONEM", "BASLANGICAY", "BITISAY",
            "ISYERI", "BOLUM", "PARABIRIMI", "DOKUM", "AKTIFGRUPBASLIKGI"}}}},
        // The statutory statements and returns.
        {"WRAPOR/nakitakistablosu.prt",
         {{"Bilanco",
           {"ACIKLAMA", "GECMIS_1", "GECMIS_2", "GECMIS_3", "CAR_DONEM1", "CAR_DONEM2", "CAR_DONEM3"}},
          {"raporozeti",
           {"RAPORBASLIGI", "RAPORALTBASLIGI", "SIRKET", "MALIDONEM", "DONEM", "BASLANGICAY", "BITISAY",
            "ISYERI", "BOLUM", "PARABIRIMI", "DOKUM", "AKTIFGRUPBASLIKGI"}}}},
        {"WRAPOR/kardagitimdosyasi.prt",
         {{"Bilanco",
           {"ACIKLAMA", "GECMIS_1", "GECMIS_2", "GECMIS_3", "CAR_DONEM1", "CAR_DONEM2", "CAR_DONEM3"}},
          {"raporozeti",
           {"RAPORBASLIGI", "RAPORALTBASLIGI", "SIRKET", "MALIDONEM", "DONEM", "BASLANGICAY", "BITISAY",
            "ISYERI", "BOLUM", "PARABIRIMI", "DOKUM", "AKTIFGRUPBASLIKGI"}}}},
        {"WRAPOR/KDVBeyannamesi.prt",
         {{"Bilanco",
           {"ACIKLAMA", "GECMIS_1", "GECMIS_2", "GECMIS_3", "CAR_DONEM1", "CAR_DONEM2", "CAR_DONEM3"}},
          {"raporozeti",
           {"RAPORBASLIGI", "RAPORALTBASLIGI", "SIRKET", "MALIDONEM", "DONEM", "BASLANGICAY", "BITISAY",
            "ISYERI", "BOLUM", "PARABIRIMI", "DOKUM", "AKTIFGRUPBASLIKGI"}}}},
        {"WRAPOR/MuhtasarBeyannamesi.prt",
         {{"Bilanco",
           {"ACIKLAMA", "GECMIS_1", "GECMIS_2", "GECMIS_3", "CAR_DONEM1", "CAR_DONEM2", "CAR_DONEM3"}},
          {"raporozeti",
           {"RAPORBASLIGI", "RAPORALTBASLIGI", "SIRKET", "MALIDONEM", "DONEM", "BASLANGICAY", "BITISAY",
            "ISYERI", "BOLUM", "PARABIRIMI", "DOKUM", "AKTIFGRUPBASLIKGI"}}}},
        {"WRAPOR/GeciciVergiBeyannamesi.prt",
         {{"Bilanco",
           {"ACIKLAMA", "GECMIS_1", "GECMIS_2", "GECMIS_3", "CAR_DONEM1", "CAR_DONEM2", "CAR_DONEM3"}},
          {"raporozeti",
           {"RAPORBASLIGI", "RAPORALTBASLIGI", "SIRKET", "MALIDONEM", "DONEM", "BASLANGICAY", "BITISAY",
            "ISYERI", "BOLUM", "PARABIRIMI", "DOKUM", "AKTIFGRUPBASLIKGI"}}}},
        {"WRAPOR/karzarartablosu.prt",
         {{"Bilanco", {"ACIKLAMA", "GECMIS_1", "GECMIS_2", "CAR_DONEM1", "CAR_DONEM2"}},
          {"raporozeti",
           {"RAPORBASLIGI", "RAPORALTBASLIGI", "SIRKET", "MALIDONEM", "DONEM", "BASLANGICAY", "BITISAY",
            "ISYERI", "BOLUM", "PARABIRIMI", "DOKUM", "AKTIFGRUPBASLIKGI", "CARPAN"}}}},
        {"WRAPOR/Bankanakitgiriscikislistesi.prt",
         {{"data", receiptLineFields()},
          {"raporozeti", {"SIRKET", "BASLANGICTARIHI", "BITISTARIHI", "LISTETURU", "BANKAADI"}},
          {"dovlist", {"DOVIZTURU", "DOVIZTUTAR"}}}},
        {"WRAPOR/KasaHesapEkstresi.fr3",
         {{"frxDBEkstre",
           {"ACIKLAMA", "SERI", "NO", "FATNO", "VADE", "BORC", "ALACAK", "TARIH", "BAKIYE", "DURUM", "ISLEM",
            "CARI", "DBORC", "DALACAK", "DBAKIYE", "DOVIZTURU", "RN"}},
          {"frxDBRaporDegiskenleri", {"KasaKodu", "KasaAdi", "Tarih1", "Tarih2"}}}},
        {"WRAPOR/stokhareketleri.prt",
         {{"Query1",
           {"SIRKOD",
            "FISTUR",
            "FISNO",
            "FATNO",
            "FISTAR",
            "FIRKOD",
            "FIRMAADI",
            "MALKODU",
            "MALADI",
            "BIRIMI",
            "KDV",
            "MIKTAR",
            "FIYATI",
            "TUTAR",
            "KDVTUT",
            "TOPLAMISKONTOTUTARI",
            "TOPLAMSATIRTUTARI",
            "KDVSIZISKDUSTUTAR",
            "PARCASAYIS",
            "BMIKTAR",
            "FARK",
            "ISK2",
            "DOVIZFIYATI",
            "ACIKLAMA",
            "ISK1",
            "ISK1TUTARI",
            "ISK2TUTARI",
            "ISK3",
            "ISK3TUTARI",
            "SATIRISKONTOSU",
            "MUHKODU",
            "DARALI",
            "MUSTADI",
            "DOVIZTURU",
            "PALET"}},
          {"raporozeti", {"BASTARIH", "SONTARIH", "TURU"}}}},
        {"WRAPOR/stokhareketlericaribazinda.prt",
         {{"Query1",
           {"FISTAR", "FATNO", "FIRKOD", "FIRMAADI", "MALADI", "ISK2", "PARCASAYIS", "BMIKTAR", "FARK",
            "MIKTAR", "BIRIMI", "FIYATI", "TUTAR", "TOPLAMISKONTOTUTARI", "KDVSIZISKDUSTUTAR", "KDVTUT",
            "TOPLAMSATIRTUTARI", "KDV"}},
          {"raporozeti", {"BASTARIH", "SONTARIH", "TURU"}}}},
        {"WRAPOR/mustahsilmakbuzu.fr3",
         {{"mustahsil", {"SIRKOD",     "GIRISKODU",   "CARIIDNO",        "BAGKURNO",    "TCNO",
                         "ADISOYADI",  "BABAADI",     "DOGUMTARIHIYERI", "ADRESI",      "TARIH",
                         "BOLGESI",    "MAKNO",       "MALADI",          "MIKTAR",      "FIYATI",
                         "TUTARI",     "STOPAJORANI", "STOPAJTUTARI",    "BAGKURORANI", "BAGKURTUTARI",
                         "NETKESINTI", "YAZIILE",     "ODENEN",          "TICBORORANI", "TICBORTUTARI"}}}},
        {"WRAPOR/makbuzdokumu.prt",
         {{"makbuzlar", producerReceiptFields()}, {"raporozeti", periodSummary()}}},
        {"WRAPOR/bagkur.prt", {{"makbuzlar", producerReceiptFields()}, {"raporozeti", periodSummary()}}},
        {"WRAPOR/nakliye.fr3", {{"nakliye", transportFields()}}},
        {"WRAPOR/nakliyedokumu.prt", {{"makbuzlar", transportFields()}, {"raporozeti", periodSummary()}}},
        {"WRAPOR/carihesapekstresi.prt",
         {{"DETAY", {"TARIH",   "BELGENO", "ISLEMTURU", "BORC", "ALACAK",   "BAKIYE", "DBORC",      "DALACAK",
                     "DBAKIYE", "DURUM",   "DTURU",     "USER", "ACIKLAMA", "TURU",   "VADETARIHI", "BNO",
                     "DNO",     "ISARET",  "FISTUR",    "SAAT", "FISNO",    "SIRA"}},
          {"raporozeti",
           {"SIRKET", "BASLANGICTARIHI", "BITISTARIHI", "CARIHESAPADI", "CARIKODU", "YETKILI", "TELEFONU"}}}},
        {"WRAPOR/carihesapekstresigenel.prt", accountStatementDatasets()},
        {"WRAPOR/carihesapekstresigeneld.prt", accountStatementDatasets()},
        {"WRAPOR/carihesapekstresidetay.prt", accountStatementDatasets()},
        {"WRAPOR/carihesapekstresidetayd.prt", accountStatementDatasets()},
        {"WRAPOR/carilistesi.prt",
         {{"carilistesi",
           {"SIRKOD",       "FIRKOD",    "FIRMAADI", "DURUMU",       "ADRES1",        "SEHIR",
            "YETKILI",      "TELEFON1",  "TELEFON2", "FAX",          "VNO",           "VDAIRE",
            "ACILISTARIHI", "HESAPTURU", "FGRUP",    "FIRMAALTGRUP", "FIRMAALTGRUP1", "FIRMAALTGRUP2",
            "SATICIKODU",   "YERLESIM",  "BAKIYE",   "DBAKIYE",      "DOVIZCINSI"}},
          {"raporozeti", accountRangeSummary() << "BOLGE"}}},
        {"WRAPOR/carihesapborcalacaklistesi.prt",
         {{"bakiyelistesi",
           {"SIRKOD", "FIRKOD", "FIRMAADI", "BORC", "ALACAK", "BAKIYE", "DURUM", "DTURU", "DBORC", "DALACAK",
            "DBAKIYE", "IRSTOPLAM", "CEK", "SENET"}},
          {"raporozeti", accountRangeSummary() << "FiltreTuru"},
          {"dovlist", {"DOVIZCINSI", "BORC", "ALACAK", "BAKIYE", "DURUM", "IRSTOP"}}}},
        {"WRAPOR/Borcdekontulistesi.prt", noteReportDatasets("borcdekotulistesi")},
        {"WRAPOR/alacakdekontulistesi.prt", noteReportDatasets("alacakdekontulistesi")},
        {"WRAPOR/hareketgormeyencariler.prt",
         {{"data", {"FIRKOD", "FIRADI", "SATICIKODU", "SATICIADI", "YETKILI", "SEHIR", "TELEFON1", "DURUM"}},
          {"raporozeti", accountRangeSummary() << "TURU"
                                               << "FiltreTuru"
                                               << "BASLANGICTARIHI"
                                               << "BITISTARIHI"}}},
        {"WRAPOR/carihesapbazindastokhareketleri.prt",
         {{"anarapor",
           {"SIRKOD",
            "FISTUR",
            "FISNO",
            "FATNO",
            "FISTAR",
            "FIRKOD",
            "MALKODU",
            "MALADI",
            "BIRIMI",
            "KDV",
            "MIKTAR",
            "FIYATI",
            "DOVIZFIYATI",
            "TUTAR",
            "KDVTUT",
            "TOPLAMISKONTOTUTARI",
            "TOPLAMSATIRTUTARI",
            "SERI",
            "KDVSIZISKDUSTUTAR",
            "DOVIZTURU",
            "DOVIZKURU",
            "DOVIZTUTAR",
            "IRSNO",
            "IRSTAR",
            "OTV",
            "OTVTOPLAMI",
            "ISK2",
            "TIP",
            "FIRMAADI"}},
          {"raporozeti", {"SIRKET", "BASLANGISTARIHI", "BITISTARIHI", "CARIHESAPADI", "RAPORTURU"}}}},
        // The loading slips, the loading order and the slip list hand their whole rows; these are the
        // columns their templates print.
        {"WRAPOR/yukleme.prt",
         {{"stkdett",
           {"PARCASAYISI", "BURUTMIKTAR", "NETMIKTAR", "PARCASAYISI_1", "BURUTMIKTAR_1", "NETMIKTAR_1",
            "PALETNO", "MALADI", "BOY", "AMBADI", "PALETNO_1", "MALADI_1", "BOY_1", "AMBADI_1"}},
          {"ozetrx",
           {"PALETSAYISI", "BURUTKG", "PARACASAYISI", "TOPLAMDARA", "NETMIKTAR", "SATISTUTARI", "MALADI",
            "PALETDARASI", "KASADARASI", "SATISFIYATI"}},
          {"stkfist",
           {"FIRMAADI", "TARIH", "PARTINO", "IRSALIYENO", "NAKLIYECI", "PLAKA", "SOFOR", "SOFORTELEFON",
            "PALET", "KASA", "BURUTKG", "TOPLAMDARA", "NETKG"}},
          {"TOPLAM", {"ACIKLAMA", "BAKIYE", "DOVIZTURU", "DURUMU"}},
          {"URUN", {"KODU", "ADI", "MIKTAR", "DARA", "TOPLAMDARA"}}}},
        {"WRAPOR/yukleme2.prt",
         {{"stkdett",
           {"PARCASAYISI", "BURUTMIKTAR", "NETMIKTAR", "PARCASAYISI_1", "BURUTMIKTAR_1", "NETMIKTAR_1",
            "PALETNO", "MALADI", "BOY", "AMBADI", "PALETNO_1", "MALADI_1", "BOY_1", "AMBADI_1"}},
          {"ozetrx",
           {"PALETSAYISI", "BURUTKG", "PARACASAYISI", "TOPLAMDARA", "NETMIKTAR", "SATISTUTARI", "MALADI",
            "PALETDARASI", "KASADARASI", "SATISFIYATI"}},
          {"stkfist",
           {"FIRMAADI", "TARIH", "PARTINO", "IRSALIYENO", "NAKLIYECI", "PLAKA", "SOFOR", "SOFORTELEFON",
            "PALET", "KASA", "BURUTKG", "TOPLAMDARA", "NETKG"}},
          {"TOPLAM", {"ACIKLAMA", "BAKIYE", "DOVIZTURU", "DURUMU"}},
          {"URUN", {"KODU", "ADI", "MIKTAR", "DARA", "TOPLAMDARA"}}}},
        {"WRAPOR/yuklemeemri.prt",
         {{"stkdett",
           {"TUTARI", "NETKG", "MALKODU", "MALADI", "MALCINSI", "BOY", "AMBALAJ", "PALETSAYISI",
            "PARCASAYISI", "BURUTKG", "FIYATI"}},
          {"stkfist",
           {"FISNO", "FATNO", "TARIH", "PARTINO", "FIRMAADI", "SATISSEKLI", "ADRESI", "SEHIR", "ULKE",
            "DOVIZTURU", "NAKLIYECI", "ARACPLAKA", "SOFORADI", "SOFORTELEFON", "ACIKLAMA"}}}},
        {"WRAPOR/aracyuklemerapor.prt",
         {{"stkfist",
           {"FISNO", "TARIH", "PARTINO", "FIRMAADI", "PALET", "BURUTKG", "KASA", "NETKG", "SATISTUTARI",
            "DOVIZTURU", "PLAKA"}}}},
        {"wındowsrapor/satisirsaliyesi.prt",
         {{"detay", {"NETMIKTAR", "PARACASAYISI", "PARTINO", "MALKODU", "MALADI", "AMBADI", "PALETSAYISI"}},
          {"firmat", {"FIRMAADI", "ADRES1", "SEHIR", "VDAIRE", "VNO"}}}},
        // The sales and purchase reports.
        {"WRAPOR/satistoplamlari.prt", salesTotalsDatasets()},
        // The sales-target analysis and the target document.
        {"WRAPOR/satishedefanalizi.prt",
         {{"data",
           {"KODU", "ADI", "BIRIM", "HEDEF", "SATIS", "KALAN", "GERCEKTUZDE", "KALANYUZDE", "SATISTUTAR",
            "HEDEFTUTAR", "KALANTUTAR"}},
          {"raporozeti",
           {"SIRKET", "BASLANGISTARIHI", "BITISTARIHI", "STOKKODU", "STOKADI", "STOKGRUP1", "SATICI", "Birim",
            "ISYERI", "BOLUM"}}}},
        {"wındowsrapor/satishedef.prt",
         {{"stkfist",
           {"SIRKETADI", "SATICIADI", "ACIKLAMA", "FATNO", "FISTAR", "DOVIZTURU", "FISTUT", "KDVTUT",
            "GENTUT", "Yaziile"}},
          {"stkdett", {"MALKODU", "MALADI", "MIKTAR", "BIRIMI", "FIYATI", "TUTAR", "TOPLAMSATIRTUTARI"}}}},
        {"WRAPOR/alimtoplamlari.prt", salesTotalsDatasets()},
        {"WRAPOR/ayrintilisatisrakamlari.prt", detailedFiguresDatasets()},
        {"WRAPOR/ayrintilialimraporu.prt", detailedFiguresDatasets()},
        {"WRAPOR/saticidegerlendirme.prt",
         {{"rx",
           {"KODU", "ADI", "SATIS", "IADE", "PESINSATIS", "VERESIYESATIS", "SATISTAHSILAT", "BAKIYETAHSILAT",
            "ODEME", "SENETTAHSIL", "SENET", "CEK", "KALAN"}},
          {"ozet", {"BTARIH", "STARIH", "SATICI"}}}},
        {"WRAPOR/faturalistesi.prt",
         {{"fatura",
           {"FISTAR", "FATNO", "FIRKOD", "FIRMAADI", "FISTUT", "ISKTUT", "NETFISTUT", "OTVTOPLAMI", "KDVTUT",
            "GENTUT", "VADETAR", "ACIKLAMA", "KULADI"}},
          {"raporozeti", accountRangeSummary() << "BASLANGICTARIHI"
                                               << "BITISTARIHI"
                                               << "RAPORTURU"},
          {"kdv", {"ACIKLAMA", "KDV", "KDVMAT", "KDVTUT"}},
          {"OTV", {"ACIKLAMA", "OTV", "OTVMATRAHI", "OTVTUTARI"}}}},
        {"WRAPOR/satisziyaretraporu.prt",
         {{"data",
           {"FIRKOD", "FIRADI", "TUTAR", "ISKTUT", "NETTUTARKDVSIZ", "OTVTUTARI", "KDVTUT", "MASRAF1",
            "MASRAF2", "MASRAF3", "GENTUT", "doviztutari", "dovizcinsi"}},
          {"raporozeti", accountRangeSummary() << "TURU"
                                               << "FiltreTuru"
                                               << "BASLANGICTARIH"
                                               << "BITISTARIH"}}},
        {"WRAPOR/caridegerlendirmeraporu.prt",
         {{"data",
           {"FIRKOD", "FIRADI", "TUTAR", "ISKTUT", "NETTUTARKDVSIZ", "KDVTUT", "MASRAF1", "MASRAF2",
            "MASRAF3", "GENTUT"}},
          {"raporozeti", accountRangeSummary() << "TURU"
                                               << "FiltreTuru"
                                               << "BASLANGICTARIHI"
                                               << "BITISTARIHI"}}},
        {"WRAPOR/satisdagitimirsaliyelistesi.prt", dispatchNoteListDatasets()},
        {"WRAPOR/irsaliyelistesi.prt", dispatchNoteListDatasets()},
        {"WRAPOR/durumraporu.prt", {{"sonuc", {"ACIKLAMA", "BORC", "ALACAK"}}}},
        {"WRAPOR/ikitariharasindadetaylirapor.prt", twoDateSalesDatasets()},
        {"WRAPOR/ikitariharasistokgrupbazindakarraporu.prt", twoDateSalesDatasets()},
        // The loading cost sheet, the overhead-costing reports and the quality windows and reports.
        {"WRAPOR/maliyet.prt",
         {{"stkdett",
           {"MALADI", "PALETSAYISI", "PARACASAYISI", "BURUTKG", "TOPLAMDARA", "NETMIKTAR", "SATISFIYATI",
            "SATISTUTARI"}},
          {"Stkfist",
           {"TARIH", "PARTINO", "IRSALIYENO", "FIRMAADI", "PLAKA", "NAKLIYECI", "SOFOR", "SOFORTELEFON",
            "SATISTUTARI", "PALETMALYET", "KASAMALIYET", "KGMALYET"}}}},
        {"WRAPOR/Genelgiderkartlari.prt",
         {{"DATA",
           {"KODU", "ADI", "YASITMAMUHASEBEKODU", "BUTCEFARKIMUHASEBEKODU", "KAPASITEFARKIMUHASEBEKODU",
            "VERIMLILIKMUHASEBEKODU"}},
          {"raporozeti", {"SIRKET", "DONEM"}}}},
        {"WRAPOR/maliyerlerianalizraporu.prt",
         {{"maliyetyeri",
           {"KODU", "TUTARI", "DOVIZTUTAR", "ADI", "DONEMKODU", "DONEMADI", "DONENMBASLANGICTARIHI",
            "DONEMBITISTARIHI", "GIDERKODU", "GIDERADI", "Toplam", "DOVIZTURU", "DURUMU"}},
          {"raporozeti", {"SIRKET", "DONEM"}}}},
        {"WRAPOR/Maliyetanalizraporu.prt",
         {{"Maliyetanalizi",
           {"MALIYETTAKVIMIKODU", "GIDERTUTARI", "TOPLAM", "TOPLAMMALIYET", "URETILENMIKTAR", "NETMIKTAR",
            "FARK", "MALIYETTAKVIMIADI", "BASLANGICTARIHI", "BITISTARIHI", "GIDERKODU", "GENELGIDERADI",
            "TARIH", "KODU", "ADI", "PARTINO", "BIRIM", "BIRIMFIYAT", "BIRIMMALIYET"}},
          {"raporozeti", {"SIRKET", "DONEM", "BASLANGICTARIHI", "BITISTARIHI"}}}},
        {"WRAPOR/kalitekontroltesti.prt",
         {{"stkdett", {"SORU", "MINDEGER", "MAXDEGER", "ARTIDEGER", "EKSIDEGER"}},
          {"Stkfist", {"FISNO", "TESTADI", "MALZEMEKODU", "MALZEMEADI"}}}},
        {"WRAPOR/uretimkalitekontroltestsonuclari.prt",
         {{"stkdett", {"SORU", "MINDEGER", "MAXDEGER", "ARTIDEGER", "EKSIDEGER", "NOMINALDEGER", "CEVAP"}},
          {"Stkfist",
           {"FISNO", "TARIH", "PARTINO", "MALZEMEKODU", "MALZEMEADI", "TESTKODU", "TESTADI", "SONUC"}}}},
        {"WRAPOR/kalitekontroltestsonuclari.prt",
         {{"stkdett", {"SORU", "MINDEGER", "MAXDEGER", "ARTIDEGER", "EKSIDEGER", "NOMINALDEGER", "CEVAP"}},
          {"Stkfist",
           {"FISNO", "TARIH", "PARTINO", "MALZEMEKODU", "MALZEMEADI", "TESTKODU", "TESTADI", "SONUC"}}}},
        {"WRAPOR/kalitekontroltestlistesi.prt",
         {{"kalitesfisi", {"FISNO", "TESTADI", "MALZEMEKODU", "MALZEMEADI"}}}},
        {"WRAPOR/uretimkalitekontroltestraporları.prt",
         {{"kalitesfisi",
           {"FISNO", "TARIH", "PARTINO", "SONUC", "MALZEMEKODU", "MALZEMEADI", "NUMUNEMIKTARI", "TESTKODU",
            "TESTADI", "USERADI"}},
          {"raporozeti",
           {"SIRKET", "BASLAGICTARIHI", "BITISTARIHI", "ISYERI", "BOLUM", "MALZEMEADI", "PARTINO"}}}},
        {"WRAPOR/satinalamakalitekontroltestraporları.prt",
         {{"kalitesfisi",
           {"FISNO", "TARIH", "SONUC", "MALZEMEKODU", "MALZEMEADI", "NUMUNEMIKTARI", "TESTKODU", "TESTADI",
            "FISTAR", "IRSNO", "SIPARISNO", "FATURANO", "FIRKOD", "FIRMAADI"}},
          {"raporozeti",
           {"SIRKET", "BASLAGICTARIHI", "BITISTARIHI", "ISYERI", "BOLUM", "MALZEMEADI", "FIRMA"}}}},
    };
    return templates;
}

// A summary field whose value chooses the bands of a shared template, and the value the other window gives
// it.
struct Alternative {
    QString dataset;
    QString field;
    QString value;
};

const QHash<QString, QList<Alternative>>& alternatives() {
    static const QHash<QString, QList<Alternative>> found{
        {"WRAPOR/stokgiriscikisraporu.prt", {{"raporozeti", "Birim", ""}}},
        // The stock movements report leaves the kind empty; the contract movements report names it.
        {"WRAPOR/stokhareketleri.prt", {{"raporozeti", "TURU", ""}}},
        // The scale-file value report has no unit in its header; the costings always name theirs.
        {"WRAPOR/stokdegerraporu.prt", {{"raporozeti", "Birim", ""}}},
        // The credit note's lines have no due date.
        {"WRAPOR/alacakmakbuzu.prt", {{"stkdett", "VADETARIHI", ""}}},
        // A currency statement of rows in several currencies sums no currency column in its footer.
        {"WRAPOR/carihesapekstresigeneld.prt", {{"raporozeti", "TEKDOVIZ", ""}}},
        {"WRAPOR/carihesapekstresidetayd.prt", {{"raporozeti", "TEKDOVIZ", ""}}}};
    return found;
}

QString shareFolder() {
    return QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath("share");
}

// Where a template a window names ("WRAPOR\\sayimfisi.prt") is delivered: its path under share/, found
// whatever the case and the separators, as the programs find it; empty when it is not delivered.
QString deliveredPath(const QString& file) {
    static const QHash<QString, QString> byLowerCase = [] {
        QHash<QString, QString> found;
        QDirIterator it(shareFolder(), {"*.prt", "*.fr3", "*.frf"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = QDir(shareFolder()).relativeFilePath(it.next());
            found.insert(path.toLower(), path);
        }
        return found;
    }();
    QString path = file;
    path.replace(u'\\', u'/');
    return byLowerCase.value(path.toLower());
}

// The datasets one window hands a template, and which window it is.
struct Handing {
    QString window;
    QMap<QString, QStringList> datasets;
};

// A print dataset handed whole (every column of a card) comes without fields in its declaration: the columns
// of it that the templates read.
const QHash<QString, QStringList>& wholeRowDatasets() {
    static const QHash<QString, QStringList> fields{};
    return fields;
}

// Every report window of the main program, opened as its menu command opens it, with each delivered template
// its declaration prints and the datasets the declaration hands it.
const QMap<QString, QList<Handing>>& declaredTemplates() {
    static const QMap<QString, QList<Handing>> found = [] {
        using zitra::report_form::ReportForm;
        QMap<QString, QList<Handing>> templates;
        zitra::testing::MainProgramRun run;
        for (const QString& className : run.classes()) {
            try {
                run.show(className);
            } catch (const std::exception& failure) {
                ADD_FAILURE() << className.toStdString() << " did not open: " << failure.what();
                run.closeShown();
                continue;
            }
            QList<ReportForm*> forms;
            for (QWidget* window : run.shownWindows()) {
                if (auto* form = qobject_cast<ReportForm*>(window))
                    forms << form;
                forms << window->findChildren<ReportForm*>();
            }
            for (const ReportForm* form : forms) {
                const zitra::report_form::ReportDeclaration& declaration = form->declaration();
                Handing handing{className, {}};
                for (const zitra::report_form::HandedDataset& dataset :
                     zitra::report_form::handedDatasets(declaration))
                    handing.datasets.insert(dataset.name, dataset.fields.isEmpty()
                                                              ? wholeRowDatasets().value(dataset.name)
                                                              : dataset.fields);
                for (const QString& file : zitra::report_form::printedTemplates(declaration)) {
                    const QString path = deliveredPath(file);
                    if (path.isEmpty())
                        continue;  // not delivered: the window says so when it prints
                    QList<Handing>& handings = templates[path];
                    if (std::none_of(handings.begin(), handings.end(), [&](const Handing& other) {
                            return other.datasets == handing.datasets;
                        }))
                        handings << handing;
                }
            }
            run.closeShown();
        }
        return templates;
    }();
    return found;
}

// Every delivered template with the datasets each of its windows hands it: a report window's from its
// declaration, the others' as listed by hand.
const QMap<QString, QList<Handing>>& deliveredTemplates() {
    static const QMap<QString, QList<Handing>> all = [] {
        QMap<QString, QList<Handing>> templates = declaredTemplates();
        for (auto entry = handListedTemplates().begin(); entry != handListedTemplates().end(); ++entry)
            templates[entry.key()] << Handing{QStringLiteral("listed by hand"), entry.value()};
        return templates;
    }();
    return all;
}

TEST(DeliveredTemplates, everyTemplateFileIsListedWithItsWindowsDatasets) {
    QDirIterator it(shareFolder(), {"*.prt", "*.fr3", "*.frf"}, QDir::Files, QDirIterator::Subdirectories);
    QStringList found;
    while (it.hasNext()) found << QDir(shareFolder()).relativeFilePath(it.next());
    EXPECT_FALSE(found.isEmpty());
    for (const QString& file : found)
        EXPECT_TRUE(deliveredTemplates().contains(file))
            << file.toStdString() << " is delivered but no window prints it";
}

// A report window's datasets are read from its declaration, never listed again by hand beside it.
TEST(DeliveredTemplates, noTemplateOfAReportWindowIsListedByHand) {
    EXPECT_GT(declaredTemplates().size(), 100);
    for (auto entry = handListedTemplates().begin(); entry != handListedTemplates().end(); ++entry) {
        const QList<Handing> declared = declaredTemplates().value(entry.key());
        EXPECT_TRUE(declared.isEmpty())
            << entry.key().toStdString() << " is printed by " << declared.value(0).window.toStdString()
            << ", whose declaration hands its datasets";
    }
}

// What a sample row holds in a field: its dataset, field and row, so the page shows where each value went.
QString sampleValue(const QString& dataset, const QString& field, int row) {
    return QStringLiteral("%1.%2/%3").arg(dataset, field).arg(row + 1);
}

// Every [dataset.FIELD] the template's objects print, masked or not.
QList<QPair<QString, QString>> fieldReferences(const ReportTemplate& layout) {
    static const QRegularExpression reference(QStringLiteral(R"(\[(?::<[^>]*>)?(\w+)\.(\w+)\])"));
    QList<QPair<QString, QString>> found;
    for (const Band& band : layout.bands)
        for (const ReportObject& object : band.objects)
            for (auto match = reference.globalMatch(object.content); match.hasNext();) {
                const auto m = match.next();
                found.append({m.captured(1), m.captured(2)});
            }
    return found;
}

// Two sample rows of each dataset, each field holding its sampleValue() but the alternative's field, which
// holds the alternative's value.
DataSources sampleData(const QMap<QString, QStringList>& datasets, int rows,
                       const std::optional<Alternative>& alternative = std::nullopt) {
    DataSources data;
    for (auto dataset = datasets.begin(); dataset != datasets.end(); ++dataset) {
        auto sample = std::make_shared<MemoryDataset>(dataset.value());
        for (int row = 0; row < rows; ++row) {
            std::vector<QVariant> values;
            for (const QString& field : dataset.value())
                values.emplace_back(alternative && dataset.key() == alternative->dataset &&
                                            field == alternative->field
                                        ? alternative->value
                                        : sampleValue(dataset.key(), field, row));
            sample->addRow(values);
        }
        data.add(dataset.key(), sample);
    }
    return data;
}

TEST(DeliveredTemplates, eachPrintsEveryBandAndEveryValueItsWindowHandsIt) {
    constexpr int kRows = 2;
    for (auto entry = deliveredTemplates().begin(); entry != deliveredTemplates().end(); ++entry) {
        SCOPED_TRACE(entry.key().toStdString());
        ReportTemplate layout;
        const Outcome loaded = loadTemplateFile(QDir(shareFolder()).filePath(entry.key()), layout);
        ASSERT_TRUE(loaded) << loaded.message.toStdString();
        // What the template prints for any of its windows: a value one window's bands print is on the page.
        QStringList printed;
        QSet<QString> iterated;
        for (const Handing& handing : entry.value()) {
            SCOPED_TRACE(handing.window.toStdString());
            const DataSources data = sampleData(handing.datasets, kRows);
            const PreparedReport prepared = prepareReport(layout, data);
            EXPECT_EQ(prepared.missingNames, QStringList());
            EXPECT_EQ(zitra::report_designer::unknownNames(layout, data), QStringList());
            ASSERT_TRUE(prepared.hasContent());

            // Each band that prints whatever the data shows up, a data band once per row.
            QMap<int, int> placements;
            for (int page = 0; page < int(prepared.pages.size()); ++page) {
                for (const PlacedObject& object : prepared.pages[size_t(page)].objects)
                    if (object.object == 0)  // once each time its band prints
                        ++placements[object.band];
                printed += prepared.texts(page);
            }
            // A template two windows share prints each one's bands by a summary field; the other window's
            // value prints the bands the samples above leave out.
            for (const Alternative& alternative : alternatives().value(entry.key())) {
                const PreparedReport shown =
                    prepareReport(layout, sampleData(handing.datasets, kRows, alternative));
                EXPECT_EQ(shown.missingNames, QStringList());
                for (int page = 0; page < int(shown.pages.size()); ++page) printed += shown.texts(page);
            }
            for (int band = 0; band < int(layout.bands.size()); ++band) {
                const Band& b = layout.bands[size_t(band)];
                if (b.objects.empty() || !b.printCondition.isEmpty())
                    continue;
                SCOPED_TRACE(b.name.toStdString());
                EXPECT_GT(placements.value(band), 0) << "the band prints nothing";
                if (b.type == BandType::MasterData && !b.dataset.isEmpty()) {
                    EXPECT_EQ(placements.value(band), kRows);
                    iterated.insert(b.dataset.toLower());
                }
            }
            // No expression is left unread on the page.
            for (const QString& dataset : handing.datasets.keys())
                for (const QString& text : printed)
                    EXPECT_FALSE(text.contains("[" + dataset + ".", Qt::CaseInsensitive))
                        << text.toStdString();
        }
        // Sums and counts are the template's named values: a function call written into a text prints as
        // it stands.
        for (const QString& text : printed)
            EXPECT_FALSE(text.contains("SUM(") || text.contains("COUNT(")) << text.toStdString();
        // Each value the template names is on the page: every row of a listed dataset, the current row of
        // the others.
        for (const auto& [dataset, field] : fieldReferences(layout)) {
            const int rows = iterated.contains(dataset.toLower()) ? kRows : 1;
            for (int row = 0; row < rows; ++row) {
                const QString value = sampleValue(dataset, field, row);
                EXPECT_TRUE(std::any_of(
                    printed.begin(), printed.end(),
                    [&](const QString& text) { return text.contains(value, Qt::CaseInsensitive); }))
                    << value.toStdString() << " is not printed";
            }
        }
    }
}

}  // namespace

namespace {

// The templates that print quantities beside a unit: the dataset they list and its quantity fields.
struct QuantityColumns {
    QString file;
    QString dataset;
    QStringList fields;
};

const std::vector<QuantityColumns>& quantityTemplates() {
    static const QStringList sold{"SATISMIKTARI", "IADEMIKTARI", "NETMIKTAR"};
    static const QStringList target{"HEDEF", "SATIS", "KALAN"};
    static const std::vector<QuantityColumns> templates{
        {"WRAPOR/ayrintilisatisrakamlari.prt", "data", sold},
        {"WRAPOR/ayrintilialimraporu.prt", "data", sold},
        {"WRAPOR/ayrıntılısatisalisiaderaporu.prt", "data", sold},
        {"WRAPOR/satishedefanalizi.prt", "data", target},
        {"WRAPOR/uretimkarsilastirma.prt", "data", target},
        {"WRAPOR/carihesapbazindastokhareketleri.prt", "anarapor", {"MIKTAR"}},
        {"WRAPOR/stokbazindacarihareketler.prt", "anarapor", {"MIKTAR"}}};
    return templates;
}

// The template prepared over two sample rows of its window's datasets, the quantity field i holding i + 1.25
// in both.
PreparedReport preparedWithQuantities(const QuantityColumns& quantities) {
    ReportTemplate layout;
    const Outcome loaded = loadTemplateFile(QDir(shareFolder()).filePath(quantities.file), layout);
    EXPECT_TRUE(loaded) << loaded.message.toStdString();
    const QMap<QString, QStringList> datasets = deliveredTemplates().value(quantities.file).value(0).datasets;
    EXPECT_FALSE(datasets.isEmpty()) << quantities.file.toStdString();
    DataSources data;
    for (auto dataset = datasets.begin(); dataset != datasets.end(); ++dataset) {
        auto sample = std::make_shared<MemoryDataset>(dataset.value());
        for (int row = 0; row < 2; ++row) {
            std::vector<QVariant> values;
            for (const QString& field : dataset.value()) {
                const qsizetype quantity =
                    dataset.key() == quantities.dataset ? quantities.fields.indexOf(field) : -1;
                values.emplace_back(quantity < 0 ? QVariant(sampleValue(dataset.key(), field, row))
                                                 : QVariant(double(quantity) + 1.25));
            }
            sample->addRow(values);
        }
        data.add(dataset.key(), sample);
    }
    return prepareReport(layout, data);
}

TEST(DeliveredTemplates, quantitiesPrintWithTheirDecimalsOnTheLinesAndInTheTotals) {
    for (const QuantityColumns& quantities : quantityTemplates()) {
        SCOPED_TRACE(quantities.file.toStdString());
        const PreparedReport prepared = preparedWithQuantities(quantities);
        ASSERT_TRUE(prepared.hasContent());
        const QStringList texts = prepared.texts(0);
        for (int i = 0; i < quantities.fields.size(); ++i) {
            SCOPED_TRACE(quantities.fields[i].toStdString());
            EXPECT_EQ(texts.count(QStringLiteral("%1,25").arg(i + 1)), 2) << texts.join('|').toStdString();
            EXPECT_TRUE(texts.contains(QStringLiteral("%1,5").arg(2 * i + 2)))
                << texts.join('|').toStdString();
        }
    }
}

// Read from the boxes the page places (not from pixels, so no font matters): headings on one line never
// share room, and a right-aligned heading keeps 2 mm from a left-aligned one after it, so their texts do not
// run together whatever the font.
TEST(DeliveredTemplates, headingsOfTheQuantityTemplatesDoNotRunIntoEachOther) {
    constexpr double kGap = 2.0;
    constexpr double kSlack = 1e-6;
    for (const QuantityColumns& quantities : quantityTemplates()) {
        SCOPED_TRACE(quantities.file.toStdString());
        const PreparedReport prepared = preparedWithQuantities(quantities);
        ASSERT_FALSE(prepared.pages.empty());
        std::vector<const PlacedObject*> headings;
        for (const PlacedObject& placed : prepared.pages.front().objects) {
            const BandType band = prepared.layout.bands[size_t(placed.band)].type;
            if (placed.kind == ObjectKind::Text &&
                (band == BandType::PageHeader || band == BandType::ColumnHeader))
                headings.push_back(&placed);
        }
        EXPECT_GT(headings.size(), 5u);
        for (const PlacedObject* a : headings)
            for (const PlacedObject* b : headings) {
                if (a == b || a->rect.bottom() <= b->rect.top() + kSlack ||
                    b->rect.bottom() <= a->rect.top() + kSlack)
                    continue;  // not on one line
                const std::string pair = (a->text + " / " + b->text).toStdString();
                EXPECT_TRUE(a->rect.right() <= b->rect.left() + kSlack ||
                            b->rect.right() <= a->rect.left() + kSlack)
                    << pair << " overlap";
                if (a->rect.right() <= b->rect.left() + kSlack &&
                    prepared.source(*a).hAlign == HAlign::Right &&
                    prepared.source(*b).hAlign == HAlign::Left) {
                    EXPECT_GE(b->rect.left() - a->rect.right(), kGap - kSlack) << pair;
                }
            }
    }
}

}  // namespace
