// The whole schema as the windows expect it: every table there, the tables copied by position in their
// order, every document table keyed by company, and strict widths.
#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>
#include <vector>

#include "db/change_counter.h"
#include "db/database.h"
#include "testing/test_database.h"

namespace {

using zitra::testing::testDatabase;

// clang-format off
const QStringList kTables = {
    "alacakdekontana", "alacakdekontdetay", "altgrup", "ambar", "aralik", "banka", "bankaacilisana",
    "bankaacilisdetay", "bankaana", "bankacarihesabacekdetay", "bankacekilenana", "bankacekilendetay",
    "bankacekilenkrediana", "bankacekilenkredidetay", "bankahareket", "bankaislemana", "bankaislemdetay",
    "bankaodemeana", "bankaodemedetay", "bankatahsilatana", "bankatahsilatdetay", "bankavirmanana",
    "bankavirmandetay", "bankayatanana", "bankayatandetay", "barkodetiket", "beden_detay", "bhesapturu",
    "bilancotablosu", "bilancotablosuaktifler", "bilancotablosupasifler", "biloncoraporbasligi", "birim",
    "bolgetanimi", "bolumtanimi", "borcalacak", "borcdekontana", "borcdekontdetay", "cariacilisana",
    "cariacilisdetay", "carihareket", "carihesabacekdetay", "carihesapislem", "carivirmanana",
    "carivirmandetay", "cavusservis", "cekana", "cekdetay", "cks", "cop", "deprtman", "detaygrup", "doviztur",
    "etiket", "etiketlituslar", "fgrup", "firma", "firmacekana", "firmacekdetay", "firmasenetana",
    "firmasenetdetay", "firmasenetdetayhareketleri", "firmasevk", "fishareket", "fistur", "fiyatana",
    "fiyatdetay", "gecici_vergi_beyanamesi_tablosu", "gecici_vergi_beyanamesi_tablosugrupla",
    "genelgiderkarti", "grup", "gruphizmet", "hesapplani", "hesapplanimaster", "hesapturu", "hfistur",
    "hizmetkarti", "ilcetanimi", "iltanimi", "irsstkdet", "irsstkfis",
    "isemri_uretim_recetesi_arackullanim_detayi", "isemri_uretim_recetesi_ciktidetay",
    "isemri_uretim_recetesi_ciktidetaykirilim", "isemri_uretim_recetesi_rotahareketleri",
    "isemri_uretimrecetesi_girdi_detay", "isemri_uretimrecetesi_masraf_detay", "isemri_uretimrecetesiana",
    "islemtur", "islemturu", "isrfistur", "isyeritanimi", "kabtanimi", "kalitekontroltestana",
    "kalitekontroltestdetay", "kampanya", "kantargiris", "kantargirispalet", "kantarlistesi",
    "kar_dagitim_tablosu", "kar_dagitim_tablosugruplar", "kar_zarar_tablosu", "karzararaporbasligi",
    "karzarartablosugruplar", "kasaacilisana", "kasaacilisdetay", "kasagiriscikis", "kasahrk", "kasaislem",
    "kasatnm", "kasavirmanana", "kasavirmandetay", "kdv_beyanamesi_tablosu", "kdv_beyanamesi_tablosugruplar",
    "kirilimfatura", "kirilimirsaliye", "krediodemeana", "krediodemedetay", "kredistkdet", "kredistkfis",
    "kreditahsilatana", "kreditahsilatdetay", "kur", "log", "maas", "mahaletanimi", "malidonem", "maliyetana",
    "maliyetdetay", "maliyettakivimidetay", "maliyettakvimi", "maliyetyerleri", "malzemekaliteana",
    "malzemekalitedetay", "malzemetip", "marka", "model", "muhasebefis", "muhasebefisdetay", "muhasebekodlari",
    "muhatasar_beyanamesi_tablosu", "muhatasar_beyanamesi_tablosugruplar", "mustahsilmakbuzu",
    "mustahsiltanimi", "mustericekana", "mustericekdetay", "musterikarti", "musterisenetana",
    "musterisenetdetay", "musterisenetdetayhareketleri", "n_umemridetay", "n_umemrifis", "nakit_akis_tablosu",
    "nakit_akis_tablosugruplar", "nakliye", "odemeana", "odemedetay", "odemeplaniana", "odemeplanidetay",
    "odmtur", "olcubirimler", "paletreceteana", "paletrecetedetay", "parametreler", "port", "renk_detay",
    "rotatanimi", "satici", "satis_maliyet_tablosu", "satis_maliyet_tablosugruplar",
    "satiselemanibazindarotatanimi", "senetana", "senetdetay", "serinotakip", "serviskarti", "silinenurunler",
    "sipfistur", "sirket", "sozlesme", "sozlesmebahce", "stkdet", "stkdethedef", "stkdethizmet", "stkfis",
    "stkfishedef", "stkfishizmet", "stok", "stokfistakipfat", "stokfistakipirs", "tahsilatana",
    "tahsilatdetay", "talepdetay", "talepfis", "teslimat", "ticarigrup", "uretim_aractanimi",
    "uretim_masraftanimi", "uretim_recetesi_arackullanim_detayi", "uretim_recetesi_ciktidetay",
    "uretim_recetesi_ciktidetaykirilim", "uretimplanlamadetay", "uretimplanlamafis",
    "uretimrecetesi_girdi_detay", "uretimrecetesi_masraf_detay", "uretimrecetesiana", "uretimyerleri",
    "urunseri", "user", "yerlesim", "yet", "yetkalip", "yevmiye", "yuklemeana", "yuklemedetay",
    "yuklemetoplam", "yuklenenpaletler",
};

// Document tables: each carries the company code and a key of its own (the weighbridge queue `kantarlistesi`
// is shared by all companies and is left out).
const QStringList kDocumentTables = {
    "alacakdekontana", "alacakdekontdetay", "bankaacilisana", "bankaacilisdetay", "bankacarihesabacekdetay",
    "bankacekilenana", "bankacekilendetay", "bankacekilenkrediana", "bankacekilenkredidetay", "bankaislemana",
    "bankaislemdetay", "bankaodemeana", "bankaodemedetay", "bankatahsilatana", "bankatahsilatdetay",
    "bankavirmanana", "bankavirmandetay", "bankayatanana", "bankayatandetay", "barkodetiket", "borcdekontana",
    "borcdekontdetay", "cariacilisana", "cariacilisdetay", "carihesabacekdetay", "carihesapislem",
    "carivirmanana", "carivirmandetay", "cavusservis", "cekana", "cekdetay", "firmacekana", "firmacekdetay",
    "firmasenetana", "firmasenetdetay", "firmasenetdetayhareketleri", "fiyatana", "fiyatdetay", "irsstkdet",
    "irsstkfis", "isemri_uretim_recetesi_arackullanim_detayi", "isemri_uretim_recetesi_ciktidetay",
    "isemri_uretim_recetesi_ciktidetaykirilim", "isemri_uretim_recetesi_rotahareketleri",
    "isemri_uretimrecetesi_girdi_detay", "isemri_uretimrecetesi_masraf_detay", "isemri_uretimrecetesiana",
    "kalitekontroltestana", "kalitekontroltestdetay", "kantargiris", "kantargirispalet", "kasaacilisana",
    "kasaacilisdetay", "kasagiriscikis", "kasaislem", "kasavirmanana", "kasavirmandetay", "kirilimfatura",
    "kirilimirsaliye", "krediodemeana", "krediodemedetay", "kredistkdet", "kredistkfis", "kreditahsilatana",
    "kreditahsilatdetay", "kur", "maliyetana", "maliyetdetay", "maliyettakivimidetay", "muhasebefis",
    "muhasebefisdetay", "mustahsilmakbuzu", "mustericekana", "mustericekdetay", "musterisenetana",
    "musterisenetdetay", "musterisenetdetayhareketleri", "n_umemridetay", "n_umemrifis", "nakliye", "odemeana",
    "odemedetay", "odemeplaniana", "odemeplanidetay", "senetana", "senetdetay", "serviskarti", "stkdet",
    "stkdethedef", "stkdethizmet", "stkfis", "stkfishedef", "stkfishizmet", "tahsilatana", "tahsilatdetay",
    "talepdetay", "talepfis", "teslimat", "uretimplanlamadetay", "uretimplanlamafis", "yuklemeana",
    "yuklemedetay", "yuklemetoplam", "yuklenenpaletler",
};

// Several windows copy these rows column by column in stored order.
const QStringList kStokColumns = {
    "SIRA", "SIRKOD", "KODU", "ADI", "BIRIM", "GRUPKODU", "GRUPKODU1", "GRUPKODU2", "KDV", "ISKONTO", "DOVKOD",
    "ALISFIYAT", "SFIYAT1", "SFIYAT2", "SFIYAT3", "SFIYAT1TEMP", "SFIYAT2TEMP", "SFIYAT3TEMP", "KRITIKSTOK",
    "GIRMIK", "CIKMIK", "MEVCUT", "SIPARIS", "KDVD", "URUNADI", "PLUTUS", "SATIS", "STOKONAY", "FTARIH",
    "USDALIS", "USDSATIS", "USDSATIS2", "USDSATIS3", "USER", "ALISISKONTO", "MUHKODU", "2BIRIM",
    "2BIRIMMIKTAR", "3BIRIM", "3BIRIMMIKTAR", "URETICIKODU", "BARKODU", "BARKODU1", "BARKODU2", "BARKODU3",
    "BARKODU4", "BARKODU5", "BARKODU6", "BARKODU7", "BARKODU8", "BARKODU9", "BARKODU10", "OZELKODU", "RESIM",
    "DEVREDEN", "DOVIZTURU", "DEVREDENTUTAR", "GIRISLERINTUTARI", "CIKISLARINTUTARI", "STOKBAKIYESITUTARI",
    "DEVREDENTUTARDVZ", "GIRISLERINTUTARIDVZ", "CIKISLARINTUTARIDVZ", "STOKBAKIYESITUTARIDVZ",
    "ORTSATISFIYATI", "ORTALISFIYATI", "ORTSATISFIYATIDVZ", "ORTALISFIYATIDVZ", "SONALISFIYATI",
    "SONNETALISFIYATI", "SONSATISFIYATI", "SONNETSATISFIYATI", "DONEM", "DONEMKODU", "Pluno", "Rafomru",
    "Dara", "Departmankodu", "ADI2", "ICERIK", "alternatifstok1", "alternatifstok2", "alternatifstok3",
    "alternatifstok4", "REZERV", "STOKOZELIK", "RAFKODU", "OTV", "EN", "EN_OLCU", "BOY", "BOY_OLCU",
    "YUKSEKLIK", "YUKSEKLIK_OLCU", "ALAN", "ALAN_OLCU", "NETHACIM", "NETHACIM_OLCU", "BURUTHACIM",
    "BURUTHACIM_OLCU", "NETAGIRLIK", "NETAGIRLIK_OLCU", "BURUTAGIRLIK", "BURUTAGIRLIK_OLCU",
    "STOKGIRISMUHKODU", "STOKCIKISMUHKODU", "STOKIADEGIRISMUHKODU", "STOKIADECIKISMUHKODU",
    "ALISKALEMISKONTOSUMUHKODY", "ALISALTISKONTOSUMUHKODU", "SATISKALEMISKONTOSUMUHKODU",
    "SATISALTISKONTOSUMUHKODU", "SATILANMALMALIYETIMUHKODU", "MASRAFMUHKODU", "STOKTIPKODU", "STOKTIP_ADI",
    "BEDEN_DETAYLI", "BEDEN_KODU", "RENK_DETAYLI", "KALITEPUANI", "FDTARIH", "EKODU", "RENK_KODU",
    "ALISKALEMISKONTOSUMUHKODU", "INDIRIMLIGIRISLERTUTARI", "INDIRIMLICIKISLARTUTARI",
    // Ours, after every column of the stored format: the change counter.
    "SURUM",
};
// The order is the table's own and follows no pattern that could be tidied: KDV1TOP to KDV3TOP
// stand before KDV1 to KDV3, but KDV4 and KDV5 stand before KDV4TOP and KDV5TOP. The comparison is
// case-sensitive too, so "Alinan" and "Yaziile" must keep their small letters. Sorting or
// regrouping the entries makes the test fail although the table is unchanged.
const QStringList kStkfisColumns = {
    "SIRKOD", "FISTUR", "FISNO", "FATNO", "FISTAR", "TGKODU", "FIRKOD", "TOPLAMPALET", "TOPLAMKASA",
    "TOPLAMMIKTAR", "TOPLAMFIRE", "KDVTUT", "ISKTUT", "FISTUT", "GENTUT", "USER", "SATTIP", "VADETAR", "VGUN",
    "FAIZTUT", "OTV1", "OTV1TOPLAM", "OTV2", "OTV2TOPLAM", "OTV3", "OTV3TOPLAM", "OTV4", "OTV4TOPLAMI",
    "OTV1MATRAH", "OTV2MATRAH", "OTV3MATRAH", "OTV4MATRAH", "KDV1TOP", "KDV1", "KDV2TOP", "KDV2", "KDV3TOP",
    "KDV3", "KDV4", "KDV4TOP", "KDV5", "KDV5TOP", "MASRAF1", "MASRAF2", "MASRAF3", "SATICIKODU", "MUHKODU",
    "DEPOKODU", "GIRISDEPOKODU", "OZELKOD", "ISKORN", "GENISKTUT", "SERI", "ACIKLAMA", "NETFISTUT",
    "KDV1KDVSIZMATRAH", "KDV2KDVSIZMATRAH", "KDV3KDVSIZMATRAH", "KDV4KDVSIZMATRAH", "KDV5KDVSIZMATRAH",
    "POSZISYON", "TIP", "VASIMI", "KAPANDI", "ODM", "HESAPTURU", "MERKEZHESAP", "FIRMAGRUPKODU",
    "FIRMAALTGRUPKODU", "FIRMAALTGRUPKODU1", "FIRMAALTGRUPKODU2", "DOVIZTURU", "DOVIZTUTAR", "TLTEMP",
    "DOVTEMP", "DOVIZKUR", "FIRMAADI", "FIRMAADRESI", "VERGIDAIRESI", "VERGINUMARASI", "SEHIR", "FIRKODTEMP",
    "Alinan", "Kalan", "Kasiyer", "Kasiyeradi", "Bankakodu", "Bankaadi", "KASAKODU", "IRSTAR", "IRSNO",
    "TOPLAMKAR", "KARORANI", "ODMTURU", "SAAT", "OTVTOPLAMI", "Yaziile", "KKULLANICI", "DKULLANICI",
    "SATICIADI", "DEPOADI", "SIRKETADI", "CARIDENSORUMLU", "SATICIDOLASIMPLANI", "ODEMETIPI", "SOZLESMENO",
    "ESKIBAKIYE", "YENIBAKIYE", "E_KAGIT", "E_FATURANO", "E_FATURA_DURUM", "NAKIT", "KREDI", "IPTAL", "DONEM",
    "DONEMKODU", "POZNO", "PLAKA",
    // Ours, after every column of the stored format: the change counter.
    "SURUM",
};
// Starts like stkfis with SIRKOD, FISTUR, FISNO and FATNO, but the fifth column is SIRA here and
// FISTAR there, so positions cannot be carried over from one list to the other. There is no SURUM
// at the end: these lines are saved under the counter of their header, and kWithoutCounter names
// the table for that reason. Giving it a counter would mean changing this list and taking its name
// out of that one.
const QStringList kStkdetColumns = {
    "SIRKOD", "FISTUR", "FISNO", "FATNO", "SIRA", "FISTAR", "TGKODU", "FIRKOD", "FIRKODTEMP", "BARKODU",
    "BARKODUTEMP", "MALKODU", "MALADI", "BIRIMI", "KDV", "PALET", "KASA", "BURUT", "DARA", "FIREORANI",
    "FIRETOPLAMI", "MIKTAR", "FIYATI", "DOVIZFIYATI", "TUTAR", "KAYIT", "ACIKLAMA", "BMIKTAR", "FARK", "USER",
    "YAZI", "KDVTUT", "ISK1", "ISK1TUTARI", "ISK2", "ISK2TUTARI", "ISK3", "ISK3TUTARI", "ISK4", "ISK4TUTARI",
    "ISK5", "ISK5TUTARI", "SATIRISKONTOSU", "TOPLAMISKONTOTUTARI", "TOPLAMSATIRTUTARI", "SATICIKODU",
    "DEPOKODU", "MUHKODU", "GIRISDEPOKODU", "OZELKODU", "SERI", "KDVSIZISKDUSTUTAR", "POZISYON",
    "STOKOZELKODU", "STOKGRUPKODU", "STOKGRUPKODU1", "STOKGRUPKODU2", "DOVIZTURU", "DOVIZKURU", "DOVIZTUTAR",
    "HESAPTURU", "MERKEZHESAP", "FIRMAGRUPKODU", "FIRMAALTGRUPKODU", "FIRMAALTGRUPKODU1", "FIRMAALTGRUPKODU2",
    "MIKTARTEMP", "MALKODUTEMP", "MALADITEMP", "TLTEMP", "DOVIZFIYATITEMP", "BIRIMMIKTARTEMP", "TIP",
    "Kasiyer", "Kasiyeradi", "Uretici", "IRSNO", "IRSTAR", "ALISFIYATI", "KAR", "KARORANI", "SANDIKKODU",
    "SANDIKADI", "SANDIKDARA", "TOPLAMSANDIKDARA", "PALETKODU", "PALETADI", "PALETDARA", "TOPLAMPALETDARA",
    "PARCASAYIS", "DARALI", "MUSTKODU", "MUSTADI", "OTV", "OTVTOPLAMI", "ODMTURU", "SATICIADI", "DEPOADI",
    "SIRKETADI", "CARIDENSORUMLU", "FIRMAADI", "ODEMETIPI", "SOZLESMENO", "SATICIDOLASIMPLANI", "IPTAL",
    "DONEM", "DONEMKODU", "POZNO", "PLAKA", "GENISKPAYI", "KARTMIKTAR", "KARTTUTAR", "KARTTUTARDVZ", "BOLUM", "ISYERI",
};
// Related columns are not always neighbours: ADRES1 is the seventeenth column, while ADRES2 comes
// far behind it, after UNVAN. Each entry has to stay where the table has it, because a copy by
// position looks at the place and not at the name. SURUM is last, so the positions of the columns
// before it are the same with or without the counter.
const QStringList kFirmaColumns = {
    "SIRKOD", "FIRKOD", "FIRMAADI", "HESAPTURU", "HESAPTURADI", "DURUMU", "ACILISTARIHI", "CIKISTARIHI",
    "DOVIZCINSI", "CEKBAKIYE", "ACIKLAMA", "DOSYALAR", "AFIRKOD", "HESAPTUR", "USER", "RESIM", "ADRES1",
    "SEMT", "ILCE", "SEHIR", "ULKE", "POSTAKODU", "YETKILI", "TELEFON1", "FAX", "TELEFON2", "ABONESTATU",
    "MAGAZAKARTI", "WEB", "EMAIL", "VDAIRE", "VNO", "ISKONTO", "VADESURESI", "FAIZORANI", "BANKAADI1",
    "BANKAADI2", "BANKAADI3", "BANKAADI4", "BANKASHESAP1", "BANKASHESAP2", "BANKASHESAP3", "BANKASHESAP4",
    "BANKAIBAN1", "BANKAIBAN2", "BANKAIBAN3", "BANKAIBAN4", "BANKAKODU1", "BANKAKODU2", "BANKAKODU3",
    "BANKAKODU4", "MERKEZHESAP", "SATIS", "SATICIKODU", "SATICIDOLASIMPLANI", "FGRUP", "FIRMAALTGRUP",
    "FIRMAALTGRUP1", "FIRMAALTGRUP2", "YERLESIM", "MUTABAKATTIPI", "SIPARISGUNU", "MUHKODU", "RISKLIMITI",
    "DOVIZRISKLIMITI", "TEMINATI", "DOVIZTEMINATI", "TEMINATBASLANGICTARIHI", "TEMINATBITISTARIHI",
    "TEMINATBANKA", "KARSILIKSIZCEKTOPLAMI", "KARSILIKSIZCEKADETI", "KARSILIKSENETTOPLAMI",
    "KARSILIKSIZSENETADETI", "KEFILUNVANI", "KEFILADRESI", "KEFILSEHIR", "KEFILTELEFON", "KEFILTELEFON1",
    "KEFILKODU", "DEVREDENBORC", "DEVREDENALACAK", "DOVDEVREDENBORC", "EFATURAM_KULLANICISIMI", "E_A_TURU",
    "E_PKUTUSUETIKETI", "E_GKUTUSUETIKETI", "SENARYO", "E_A_PERAKENDECARI", "E_A_POSTA1", "E_A_POSTA2",
    "E_A_POSTA3", "E_A_POSTA4", "E_TIP", "ARACIKURUM", "EA_GONDERIMSEKLI", "BORC", "ALACAK", "BAKIYE", "DBORC",
    "DALACAK", "DBAKIYE", "DEVREDEN", "DOVDEVREDEN", "DOVDEVREDENALACAK", "CEKALACAK", "CEKNBORC",
    "SENETALACAK", "SENETBORC", "SENETBAKIYE", "KAPANANRISK", "IRSALIYERISKI", "SIPARISSEVKEDILIBILIR",
    "SIPARISRISKASIMINDA", "IRSALIYERISKASIMINDA", "DIGERRISKASIMINDA", "RISKUYARI", "SIPUYARI", "IRSUYARI",
    "ODEMETIPI", "OTOBANKAODEMEKODU", "OTOBANKAODEMEKADI", "RUT", "RUTTIPI", "ZIYARETGUNU", "MUTABAKATTARIHI",
    "SATISSORUMLUSU", "VADEKODU", "VADESEKLI", "OZELKOD", "ODEMESEKLI", "DONEM", "DONEMKODU", "BOLUM",
    "ISYERI", "MASRAFMERKEZI", "UNVAN", "ADRES2", "BABAADI", "DOGUMYERI", "DOGUMYILI", "BAGKUR", "BAGKURNO",
    "BELDE", "BELDEKODU", "ILCEKODU", "SEHIRKODU", "GIDECEGIYER", "MARKAKODU", "MARKAADI", "KDV", "TKDV1",
    "TKDV8", "STOPAJ", "SSDFONU", "RUSUM", "RUSUM2", "KOMISYON",
    // Ours, after every column of the stored format: the change counter.
    "SURUM",
};
// clang-format on

// The change counter: every row a window loads and writes back is written only while it is unchanged since it
// was loaded. A table without the counter is named here under the reason it needs none, or the reason it
// has none yet; a table that gets one leaves its line.
struct WithoutCounter {
    // Read by people only: the tests go through the tables and neither compare nor print this
    // text. It tells whoever adds a table which group fits, so the group should be chosen by how
    // the table's rows are written, not by its subject.
    const char* reason;
    // Names are in small letters, since they are looked up, case-sensitively, among keys that
    // tablesAndCounters has lowered. A table belongs to one group only, and it must exist in the
    // database. It need not be in kTables: yevmiyekilidi and hakdepo are named here but not there.
    QStringList tables;
};
// clang-format off
const std::vector<WithoutCounter> kWithoutCounter = {
    {"lines written by their receipt's or voucher's save, under the header's counter",
     {"alacakdekontdetay", "bankaacilisdetay", "bankacekilendetay", "bankacekilenkredidetay", "bankaislemdetay",
      "bankaodemedetay", "bankatahsilatdetay", "bankavirmandetay", "bankayatandetay", "borcdekontdetay",
      "cariacilisdetay", "carivirmandetay", "kasaacilisdetay", "kasavirmandetay", "krediodemedetay",
      "kreditahsilatdetay", "muhasebefisdetay", "odemedetay", "tahsilatdetay"}},
    {"lines written by their document's save, under the header's counter (a costing run or the invoicing "
     "moves figures and marks of theirs by statements of its own, never from a window's copy)",
     {"irsstkdet", "isemri_uretim_recetesi_arackullanim_detayi", "isemri_uretim_recetesi_ciktidetay",
      "isemri_uretim_recetesi_ciktidetaykirilim", "isemri_uretimrecetesi_girdi_detay",
      "isemri_uretimrecetesi_masraf_detay", "kalitekontroltestdetay", "kasagiriscikis", "maliyetdetay",
      "maliyettakivimidetay",
      "malzemekalitedetay", "n_umemridetay", "paletrecetedetay", "stkdet", "stkdethedef", "stkdethizmet",
      "talepdetay", "uretim_recetesi_arackullanim_detayi", "uretim_recetesi_ciktidetay",
      "uretim_recetesi_ciktidetaykirilim", "uretimplanlamadetay", "uretimrecetesi_girdi_detay",
      "uretimrecetesi_masraf_detay", "yuklemedetay", "yuklemetoplam", "yuklenenpaletler"}},
    {"postings a document's save writes under its header's counter, never loaded by a window",
     {"bankahareket", "beden_detay", "carihareket", "firmasenetdetayhareketleri", "fishareket", "kirilimfatura",
      "kirilimirsaliye", "musterisenetdetayhareketleri", "renk_detay"}},
    {"registers set by statements of their own (a number taken, a serial sold, a target met), never from a "
     "window's copy",
     {"serinotakip", "stokfistakipfat", "stokfistakipirs", "urunseri", "yevmiyekilidi"}},
    {"rows an in-place grid writes cell by cell: only the cells typed, never a copy of the rest",
     {"etiketlituslar"}},
    {"a log or a queue: rows inserted and taken away whole, never written back",
     {"barkodetiket", "cop", "log", "maas", "mahaletanimi", "silinenurunler"}},
    {"code and reference rows no window writes (the schema step delivers them, or the year-end tool "
     "carries them in)",
     {"aralik", "bilancotablosu", "bilancotablosuaktifler", "bilancotablosupasifler", "biloncoraporbasligi",
      "bolumtanimi", "borcalacak", "etiket", "firmacekana", "firmacekdetay", "firmasenetana", "fistur",
      "gecici_vergi_beyanamesi_tablosu", "gecici_vergi_beyanamesi_tablosugrupla", "hakdepo",
      "hesapplanimaster", "hfistur", "ilcetanimi", "iltanimi", "isemri_uretim_recetesi_rotahareketleri",
      "islemtur", "islemturu", "isrfistur", "isyeritanimi", "kabtanimi", "kar_dagitim_tablosu",
      "kar_dagitim_tablosugruplar", "kar_zarar_tablosu", "karzararaporbasligi", "karzarartablosugruplar",
      "kasahrk", "kdv_beyanamesi_tablosu", "kdv_beyanamesi_tablosugruplar", "malidonem", "malzemetip",
      "muhasebekodlari", "muhatasar_beyanamesi_tablosu", "muhatasar_beyanamesi_tablosugruplar",
      "mustericekana", "mustericekdetay", "musterisenetana", "musterisenetdetay", "nakit_akis_tablosu",
      "nakit_akis_tablosugruplar", "odmtur", "olcubirimler", "parametreler", "satis_maliyet_tablosu",
      "satis_maliyet_tablosugruplar", "satiselemanibazindarotatanimi", "sipfistur", "sozlesme", "yerlesim",
      "yetkalip"}},
    {"rows the cheque and note screens and the note collections write only while the locked row's values "
     "are still those the window loaded (their slips write them too, and compare no counter)",
     {"bankacarihesabacekdetay", "carihesabacekdetay", "cekdetay", "firmasenetdetay", "senetdetay"}},
    {"lines under a header that carries the change counter: written by its save, under that counter",
     {"fiyatdetay", "kredistkdet", "odemeplanidetay", "teslimat"}},
    {"code-and-name rows the definition windows write back or delete only while the locked row still holds "
     "what the window loaded (the other programs keep them too, and raise no counter)",
     {"altgrup", "ambar", "bankaana", "bhesapturu", "birim", "bolgetanimi", "deprtman", "detaygrup", "doviztur",
      "fgrup", "grup", "gruphizmet", "hesapturu", "kasatnm", "marka", "model", "satici", "ticarigrup"}},
};
// clang-format on

// The tables of the database (its views left out) and whether each carries the change counter.
QMap<QString, bool> tablesAndCounters() {
    // Filled in two passes: the first enters every base table with false, the second turns the
    // entry to true where the counter column is found. A table without the counter therefore still
    // has an entry, which lets the tests tell "no counter" from "no such table".
    QMap<QString, bool> tables;
    for (const auto& row : testDatabase().rows(QStringLiteral(
             "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
             "TABLE_TYPE = 'BASE TABLE'")))
        tables.insert(row.value(QStringLiteral("TABLE_NAME")).toString().toLower(), false);
    // information_schema.COLUMNS also describes the columns of views, and a view that passes the
    // counter on would turn up here. The check that the table is already in the map keeps such a
    // view out; without it, insert would add the view as if it were a table. For a table that is
    // there, insert overwrites the false from the first pass.
    for (const auto& row : testDatabase().rows(
             QStringLiteral(
                 "SELECT TABLE_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                 "COLUMN_NAME = ?"),
             {QString::fromLatin1(zitra::db::kChangeCounterColumn)}))
        if (const QString table = row.value(QStringLiteral("TABLE_NAME")).toString().toLower();
            tables.contains(table))
            tables.insert(table, true);
    // With the schema as the lists describe it, stok, stkfis and firma come out true, while stkdet
    // and birim come out false.
    return tables;
}

// Each table needs one of two things: the counter, or a line in kWithoutCounter. stok passes by
// its SURUM column and stkdet by its line; a new table with neither fails here until its author
// decides how its rows are protected. The tables come from the database and not from kTables, so
// one that nobody listed is caught as well. The opposite direction, a line that no longer fits its
// table, is left to the next test.
TEST(SchemaCatalogue, everyTableCarriesTheChangeCounterUnlessItsReasonIsNamed) {
    const QMap<QString, bool> tables = tablesAndCounters();
    QStringList named;
    // The groups are flattened into one list, since only whether a table is named matters here and
    // not under which reason.
    for (const WithoutCounter& group : kWithoutCounter) named += group.tables;
    // Iterators are used because a range-for over a QMap gives the values alone, and the table's
    // name is needed for the lookup and the message. EXPECT_TRUE lets the loop go on, so one run
    // reports every table that lacks both.
    for (auto it = tables.cbegin(); it != tables.cend(); ++it)
        EXPECT_TRUE(it.value() || named.contains(it.key()))
            << it.key().toStdString() << " has no change counter and no reason named for it";
}

// Keeps kWithoutCounter honest from the other side: each name must be new to the list, must be a
// table of the database and must have no counter. Without this test a line could stay behind after
// its table was dropped or had gained the counter, and the test above would go on accepting it.
TEST(SchemaCatalogue, aTableNamedWithoutTheCounterIsThereOnceAndHasNone) {
    const QMap<QString, bool> tables = tablesAndCounters();
    // Lives outside both loops, so it collects the names of all groups seen so far. A table placed
    // under two different reasons is found just like one written twice under the same reason.
    QStringList named;
    for (const WithoutCounter& group : kWithoutCounter) {
        for (const QString& table : group.tables) {
            // The lookup has to come before the name is added; the other way round each name would
            // find itself and be reported as a duplicate.
            EXPECT_FALSE(named.contains(table)) << table.toStdString() << " is named twice";
            named << table;
            // Has to come before the counter check: QMap::value gives false for a key it does not
            // hold, so a misspelt or dropped table would pass as one without a counter. Unlike the
            // EXPECT checks around it, ASSERT_TRUE leaves the whole test at the first such name,
            // and the names after it are not looked at until that one is put right.
            ASSERT_TRUE(tables.contains(table)) << table.toStdString() << " is no table";
            // A table that got its counter leaves the list.
            EXPECT_FALSE(tables.value(table))
                << table.toStdString() << " carries the counter: take its line out";
        }
    }
}

// The columns as SELECT * gives them (a search key is invisible there).
QStringList columnsOf(const QString& table) {
    // Stays empty for a table that does not exist, because the query then finds no rows and raises
    // no error. The callers rely on that: an empty list differs from each expected column list and
    // does not contain SIRKOD, so a missing table shows up as a failed check.
    QStringList columns;
    // The order has to be asked for, since rows of information_schema come in no promised order
    // and the callers compare positions. EXTRA can hold several attributes in one text, so
    // INVISIBLE is searched for anywhere in it. Column names are returned in the case the database
    // stores, unlike the table names in tablesAndCounters.
    for (const auto& row : testDatabase().rows(
             QStringLiteral(
                 "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                 "TABLE_NAME = ? AND EXTRA NOT LIKE '%INVISIBLE%' ORDER BY ORDINAL_POSITION"),
             {table}))
        columns << row.value(QStringLiteral("COLUMN_NAME")).toString();
    return columns;
}

// Checks one direction only: each name in kTables must be present, while a table beyond the list,
// such as hakdepo, does no harm. Adding a table to the schema therefore does not fail here, and it
// is guarded against being dropped only once its name is in kTables.
TEST(SchemaCatalogue, everyTableExists) {
    QStringList present;
    // There is no filter on the table type, so a view of the right name counts as present too. The
    // names are not lowered either: the database must report them in the small letters kTables
    // uses.
    for (const auto& row : testDatabase().rows(QStringLiteral(
             "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()")))
        present << row.value(QStringLiteral("TABLE_NAME")).toString();
    // An EXPECT and not an ASSERT, so a schema file that was left out shows all its missing tables
    // in one run.
    for (const QString& table : kTables) EXPECT_TRUE(present.contains(table)) << table.toStdString();
}

// The lists are compared whole: a column added, dropped, renamed or moved in one of these four
// tables fails, even at the very end. Order matters because a copy by position takes no notice of
// names. If SFIYAT1 and SFIYAT2 changed places in stok, such a copy would still run but would put
// each price into the other's column. Change the schema and the list together, and only after
// looking at the code that copies the rows.
TEST(SchemaCatalogue, tablesCopiedByPositionKeepTheirColumnOrder) {
    EXPECT_EQ(columnsOf(QStringLiteral("stok")), kStokColumns);
    EXPECT_EQ(columnsOf(QStringLiteral("stkfis")), kStkfisColumns);
    EXPECT_EQ(columnsOf(QStringLiteral("stkdet")), kStkdetColumns);
    EXPECT_EQ(columnsOf(QStringLiteral("firma")), kFirmaColumns);
}

// Two separate checks for each table, both going on after a failure, so one run lists everything
// that is wrong. A table that does not exist fails both, with no columns and no index rows, and
// needs no check of its own. A new document table is covered only once it is added to
// kDocumentTables.
TEST(SchemaCatalogue, documentTablesCarryTheCompanyAndAKey) {
    for (const QString& table : kDocumentTables) {
        // The search is case-sensitive and sees visible columns only, so the company column must
        // be spelt SIRKOD and must be part of what SELECT * returns.
        EXPECT_TRUE(columnsOf(table).contains(QStringLiteral("SIRKOD"))) << table.toStdString();
        // STATISTICS has one row for each column of each index, so this is not the number of keys:
        // a single key over three columns counts 3. Only zero has a clear meaning, namely that the
        // table has no index at all. Indexes that allow duplicates are counted as well.
        const int keys =
            testDatabase()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE "
                                       "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
                        {table})
                .toInt();
        EXPECT_GT(keys, 0) << table.toStdString();
    }
}

// Depends on the server's strict mode, in which a text too long for its column is an error.
// Without it the server would shorten the text, store the row and give only a warning, and the
// user would lose the end of what was typed without noticing. Two tables are tried: a document
// header with a very long text and a code table with a word of ordinary length.
TEST(SchemaCatalogue, aTextLongerThanItsColumnIsRefusedNotCut) {
    auto& db = testDatabase();
    // The 5000 letters only have to exceed the width of ACIKLAMA. The other values must stay
    // acceptable to the table, because any DbError satisfies this check, and an error about
    // another column would hide whether the width is enforced. EXPECT_THROW catches the exception,
    // so the test goes on to the next insert.
    EXPECT_THROW(
        db.exec(QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, ACIKLAMA) VALUES (?, 20, 1, ?)"),
                {QStringLiteral("001"), QString(5000, QLatin1Char('x'))}),
        zitra::db::DbError);
    // KILOGRAM has 8 letters, so this holds only while ADI in birim is narrower than that. If the
    // column is widened to 8 or more, the insert succeeds and the check fails; the word then has
    // to grow with the column.
    EXPECT_THROW(db.exec(QStringLiteral("INSERT INTO birim (SIRKOD, KODU, ADI) VALUES (?, 1, ?)"),
                         {QStringLiteral("001"), QStringLiteral("KILOGRAM")}),
                 zitra::db::DbError);
    // Confirms that the refused insert left nothing behind; a shortened row would make the count
    // 1. The whole table is counted, not just fiche 1 of company 001, so stkfis must be empty when
    // the test starts, and a test that adds rows there has to take them away again.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis")).toInt(), 0);
}

}  // namespace
