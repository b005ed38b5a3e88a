// The main menu as designed, item by item in menu order. Component names are the keys of every user's rights
// rows, so they stay exactly as they are, odd ones included. Hidden items never show (rights only hide
// visible items), so they carry no action; the comment names the window each would open.
#include "shell/command_menu.h"

namespace zitra::shell {
namespace {

// Marks a window with ActionKind::OneWindow, which its class name alone would not tell. In kMenu
// it serves the two entry screens Tnakliyegirisi and Tmustahsilmakbuzugirisi, while the lists
// beside them, such as Tnakliyedokumu and Tmustahsilmakbuzlari, go through open().
constexpr CommandAction oneWindow(const char* className) {
    // The fields after the class name are left out and take their defaults, so the action carries
    // no number and no filter text from here.
    return {ActionKind::OneWindow, className};
}
// Takes no argument because kind and class belong together: StockCardNew goes with Tstokf. The row
// StokTanm1 uses it. The side-bar button stok1 carries the same pair written out by hand in
// command_buttons.cpp, so a change to the pair has to be made in both places.
constexpr CommandAction stockCard() {
    return {ActionKind::StockCardNew, "Tstokf"};
}
// Both label rows name the same class, Tbarkod, and differ in this number alone: BarkodYazdr1
// passes kBarcodeLabels and RafEtiketiYazdr1 passes kShelfLabels.
constexpr CommandAction labels(int kind) {
    // The label kind goes into the third field, where newSlip in command_buttons.cpp puts the
    // document type. What that number means therefore depends on the ActionKind in front of it.
    return {ActionKind::LabelScreen, "Tbarkod", kind};
}
// The balance list with a preset filter: BorluHesaplar1 passes "Borc" and AlacaklHesaplar1 passes
// "Alacak", while the row rap1 opens the same class through open() without one. The filter is a
// value of its own and not a caption, hence "Borc" beside the caption "Borçlu Cari Hesaplar".
constexpr CommandAction balance(const char* filter) {
    // The initialiser goes by position: the two zeros fill the third and fourth fields so that the
    // text lands in the fifth. With one zero fewer the text would move to the field before it.
    return {ActionKind::BalanceFilter, "Tcarihesapbakiyelistesi", 0, 0, filter};
}
// The last column of a kMenu row takes either a CommandAction or a MenuItemDecl::Kind; this
// helper, hidden() and separator() supply the Kind, for rows without an action. A group row is a
// heading whose entries follow it one level deeper. The group anmlar1 at depth 0 thus heads the
// depth-1 rows from DvizTrTanmlama2 to BaheSzlemesiTanm1, and YklemeMaliyet1, again at depth 0,
// begins the next group.
constexpr MenuItemDecl::Kind group() {
    // Groups nest: Rapor1 (depth 0) holds Sat3 (1), which holds AnalizRaporlar2 (2), whose
    // entries, such as MteriSatZiyaretRaporu1, stand at depth 3.
    return MenuItemDecl::Group;
}
// Keeps an item's key, caption and place in the declaration. It can stand for a single entry, as
// HzlStokGirii1 does, or for a heading with rows below it, as zelSipari1 does for SipariFormu1 and
// SipariListesi1. Those lower rows carry none(), so making the heading a group again would still
// leave them without a window to open.
constexpr MenuItemDecl::Kind hidden() {
    // No class name is kept in the data, so showing such an item means replacing hidden() by a
    // full action. SatElemanRotAtama1 and SipariBalantAnalizi1 have no window noted beside them
    // either.
    return MenuItemDecl::Hidden;
}
// A separator is a row like the others, with a key of its own and the caption "-". Its depth
// decides which list it divides: N5 at depth 2 stands among the entries of lemler4, while N1 at
// depth 1 comes after the depth-2 rows of lemler3, so it ends that group and divides the entries
// of Faturalemleri1.
constexpr MenuItemDecl::Kind separator() {
    return MenuItemDecl::Separator;
}
// An action left at its defaults, with no window named. Unlike hidden() it gives the row an
// action, if an empty one, and no Kind. EFaturaGnderme1 uses it inside the group lemler3; the
// other rows that use it stand below the hidden headings zelSipari1, VerilenTeklifRaporlar1 and
// eklifRaporlar1.
constexpr CommandAction none() {
    return {};
}

// A row gives depth, key, caption and an action or a Kind. No parent is written: a row belongs to
// the nearest row above it with a smaller depth, so MalzemeMaliyelendirme1 (3) belongs to
// MalzemeMaliyetlendirme1 (2), and that to ListeveRaporlar1 (1). Moving a heading without its
// entries therefore hands them to another heading. From one row to the next the depth rises by at
// most one but may fall further, as from HizmetKartlarBakiyeListesi1 (2) to CariHesaplemleri1 (0).
// Captions repeat, "Fatura Raporları" for one, so a row is told by its key.
const MenuItemDecl kMenu[] = {
    {0, "anmlar1", "Tanımlar", group()},
    {1, "DvizTrTanmlama2", "Döviz Türü Tanımlama", open("Tdovizturtanimi")},
    {1, "DvizKurGirii1", "Döviz  Kur Girişi", open("Tkurtakip")},
    {1, "KampanyaTanm1", "Kampanya Tanımı", open("TKampanya")},
    {1, "DepartmanTanm2", "Departman Tanımı", open("Tdepartman")},
    {1, "EtiketTuListesiOlutur1", "Yevmiye Kartı", open("Tyevmiyekarti")},
    {1, "HizmetKartlar1", "Hizmet Kartları", open("Thizmetkartlari")},
    {1, "HizmetGrupTanm1", "Hizmet Grup Tanımı", open("Thizmetgrup")},
    {1, "icarilemGu1", "Ticari İşlem Grup Tanımı", open("Tticarigrup")},
    {1, "irketParametreBilgileri1", "Şirket Parametre Bilgileri", hidden()},  // Tsirketf
    {1, "BlgeTanm1", "Bölge Tanımı", open("Tbolge")},
    {1, "BaheSzlemesiTanm1", "Bahçe Sözleşmesi Tanımı", open("Tsozlesme")},
    {0, "YklemeMaliyet1", "Yükleme", group()},
    {1, "AraYklemePlan1", "Araç Yükleme  Planı", open("TARACYUKLEME")},
    {1, "PaketlemeMaliyet1", "Paketleme Maliyet", open("TMALIYET")},
    {1, "AraYklemeEmri1", "Araç Yükleme Emri", hidden()},  // TYUKLEMEEMRI
    {1, "Raporlar1", "Raporlar", group()},
    {2, "BaheAnalizRaporu1", "Bahçe Analiz Raporu", open("Tanalizraporumustasilbazinda")},
    {2, "BaheGirilerinToplamMaliyeti1", "Bahçe Girişlerin Toplam Maliyeti", open("Ttoplammaliye")},
    {2, "BaheGiriToplamlar1", "Bahçe Giriş Toplamları", open("Tbahcetoplamlari")},
    {2, "StokHareketToplamlar1", "Stok Hareket Toplamları", open("Tsatislistesi")},
    {2, "BlgeBazndaToplamlar1", "Bölge Bazında Mal Girişleri", open("Tbolgetoplam")},
    {2, "CariHesapBazndaGirikRaporu1", "Cari Hesap Bazında Giriş Çıkış Raporu", open("Turetcicigiriscikis")},
    {2, "SzlemeBazndaStokHareketleri1", "Sözleşme Bazında Stok Hareketleri", open("Tsozlesmehrk")},
    {2, "BaheSzlemeListesi1", "Bahçe Sözleşme Listesi", open("Tbahcesozlesmelistesi")},
    {2, "HazrMeyveTartmListesi1", "Hazır Meyve Tartım Listesi", open("Thazirmalefisleri")},
    {0, "MalzemeYnetimi1", "Stok Yönetimi", group()},
    {1, "anmlar4", "Stok Tanımları", group()},
    {2, "Malzemeler1", "Stok Kartları", open("TMalzemelistesi")},
    {2, "HzlStokGirii1", "Hızlı Stok Girişi", hidden()},  // Thizlistok
    {2, "StokTanm1", "Stok Tanımı", stockCard()},
    {2, "MarkaCinsTanm1", "Marka Cins Tanımı", open("Tmarkatanimi")},
    {2, "AmbalajTrTanm1", "Ambalaj Tür Tanımı", open("Tmodeltanimi")},
    {2, "StokBirimTanm1", "Stok Birim Tanımı", open("TBIRIM")},
    {2, "AmbarTanm1", "Depo / Ambar Tanımı", open("TDEPO")},
    {2, "rnGruplarTantma1", "Ana Stok Grup Tanımı", open("Tstokgrup")},
    {2, "AltStokGrupTanm1", "Alt Stok Grup Tanımı", open("Tstokgrupalt")},
    {2, "DetayStokGrupTanm1", "Detay Stok Grup Tanımı", open("Tstokgrupdetay")},
    {2, "DepartmanTanm1", "Departman Tanımı", hidden()},  // Tdepartman
    {1, "lemler4", "Stok İşlemleri", group()},
    {2, "MalzemeHareketFileri1", "Stok Hareket Fişleri", open("Tstokislemlistesi")},
    {2, "MalzemeSeriNoTakibi1", "Malzeme Seri No Takibi", hidden()},  // TSeriNoTakip
    {2, "applicationCreateFormTstokeksistokeksi1", "Stok Çıkış  Fişi", newDocument("TSTOKHAREKETFORMU", 225)},
    {2, "StokGiriFii1", "Stok Giriş Fişi", newDocument("TSTOKHAREKETFORMU", 224)},
    {2, "ubeTransferFii1", "Şube Transfer Fişi", hidden()},  // TSUBETRANSFER
    {2, "DepoTransferFii1", "Depo Transfer Fişi", newDocument("TDEPOTRANSFER", 233)},
    {2, "N5", "-", separator()},
    {2, "StokVeriAktarm1", "Stok Veri Aktarımı", hidden()},  // Taktarim
    {2, "N6", "-", separator()},
    {2, "opluFiyatDeitirme1", "Fiyat Değiştirme Belgeleri", open("Tfiyatana")},
    {2, "opluFiyatDeitirme2", "Toplu  Fiyat Değiştirme", open("Ttoplufiyatdegistirme")},
    {2, "FiyatDeienStoklar1", "Fiyatı Değişen Stoklar", open("Tdegisenfiyatlar")},
    {1, "ListeveRaporlar1", "Stok Raporları", group()},
    {2, "FiyatListesi1", "Stok Fiyat Listesi", open("Tfiyatliste")},
    {2, "KaytlStoklarnListesi1", "Kayıtlı Stok  Listesi", open("Tkayitlimallarlistesi")},
    {2, "EksiSevyeyeDenMalzemeler1", "Eksi Seviyeye Düşen Stoklar", open("Teksistoklar")},
    {2, "KritikSeviyeAltndakiMalzemeler1", "Kritik Seviye Altındaki Stoklar", open("Tkritikstoklar")},
    {2, "GenelRapor1", "Stok  Hareket Analiz Raporları", open("Tgenelrapor")},
    {2, "MalzemeFiListesiFiBaznda1", "Stok Fiş Listesi", open("Tmalzemefislistesi")},
    {2, "FiListesi1", "Hareket Görmeyen Stoklar", open("Thareketgormeyenstoklar")},
    {2, "StokGirikRaporu1", "Stok  Giriş Çıkış Raporu", open("Tstokrapgircik")},
    {2, "StokhtiyaListesi1", "Stok Sipariş İhtiyaç Listesi", open("Tsipariskarsilama")},
    {2, "StokEkstresi1", "Stok Ekstresi", open("Tstokekstresi")},
    {2, "DepoEkstresi1", "Depo Ekstresi", open("Tdepoekstresi")},
    {2, "StokAlSatRaporu1", "Ayrıntılı Satış / Alış /  İade Raporu", open("Tstokrapalsat")},
    {2, "StokBazndaSatRaporu1", "Cari Hesap Bazında Stok  Hareketleri", open("Tsatishrk")},
    {2, "StokKodunaGreSatHareketleri1", "Stok  Bazında Cari Hareketler", open("Tstokharekeleri")},
    {2, "StokDeerRaporu1", "Stok  Değer Raporu", hidden()},  // Tstokdeger
    {2, "MalzemeHareketleri1", "Stok Hareketleri", open("Tstoksatislis")},
    {2, "MalzemeMaliyetlendirme1", "Stok Maliyetlendirme", group()},
    {3, "MalzemeMaliyelendirme1", "Stok Maliyetlendirme OBF", open("Tstokmaliyetlendirme")},
    {3, "MalzemeMaliyetlendirmeFFO1", "Stok Maliyetlendirme FİFO", open("TStokMaliyetlendirmeFifo")},
    {2, "StokSipariDeerlendirme1", "Stok Sipariş Değerlendirme", open("Tstoksiparisdurumu")},
    {2, "KarllkRaporu1", "Satış Karlılık Raporu", open("Tkarzar")},
    {2, "SaymRaporu1", "Sayım Raporu", open("Tsayim")},
    {2, "MalzemeDeerRaporu1", "Malzeme  Değer Raporu", hidden()},  // Tstokrapdeg
    {2, "StokGirikRaporuDepoBaznda1", "Stok  Giriş Çıkış Raporu Depo Bazında",
     open("Tdepobazindastokraporu2")},
    {1, "HizmetRaporlar2", "Hizmet Raporları", group()},
    {2, "HizmetKartEkstresi2", "Hizmet Kartı Ekstresi", open("Thizmetekstresi")},
    {2, "DetaylHizmetBakiyeListesi2", "Detaylı Hizmet Bakiye Listesi", open("Tdetayhizmetbakiye")},
    {2, "GrupHizmetKartEkstresi2", "Grup Hizmet Kartı Ekstresi", open("Tgruphizmetekstresi")},
    {2, "HizmetKartlarBakiyeListesi1", "Grup Hizmet Bakiye Listesi", open("Thizmetbakiye")},
    {0, "CariHesaplemleri1", "Cari Hesap Yönetimi", group()},
    {1, "CariHesapKartlar1", "Cari Hesap Kartları", open("Tcarihesaplar")},
    {1, "FirmalarnTantm1", "Cari Hesap  Kartı Tanımı", open("Tfirmaf")},
    {1, "HzlCariHesapTanm1", "Hızlı Cari Hesap Tanımı", open("Thizlicari")},
    {1, "CariHesapTakip1", "Cari Hesap Takip", open("Ttaksitkart")},
    {1, "anmlar3", "Cari Hesap Paremetre Tanımları", group()},
    {2, "SatcTanm1", "Müşteri Temsilcileri / Satış Elemanı Tanımı", open("Tstctnm")},
    {2, "CariHesapHesapTrTanm1", "Cari Hesap Hesap Türü Tanımı", open("Tcarihesaturutanimi")},
    {2, "FirmaGruplarTantma1", "Cari  Hesap Grupları Tanımı", open("Tfirmagrup")},
    {2, "MahalleTanm1", "Mahalle Tanımı", open("Tmahaletanimlari")},
    {2, "SatElemanRotAtama1", "Müşteri Temsilcisi Bazında  Rota  Tanımı", hidden()},
    {1, "CariHesaplemleri2", "Cari Hesap İşlemleri", group()},
    {2, "CariHesapAllemleri1", "Cari Hesap Açılış İşlemleri  /Devir İşlemleri", open("Tcaridevir")},
    {2, "CariHesapVirmanFii1", "Cari Hesap Virman Fişi", open("Tvirmandekontlistesi")},
    {2, "BorDekontu1", "Borç Dekontu", open("Tborcdekontlistesi")},
    {2, "AlacakDekontu1", "Alacak Dekontu", open("Talacakdekontlistesi")},
    {2, "demeveTahsilatPlan1", "Ödeme ve Tahsilat Planı", open("Todemeplanilistesi")},
    {1, "CariHesapRaporlar1", "Cari Hesap Raporları", group()},
    {2, "FirmalarnListesi1", "Kayıtlı Cari Hesap Listesi", open("TFirmalistesi")},
    {2, "CariHesapEkstresi1", "Cari Hesap Ekstresi", open("TCarihesapesktresi")},
    {2, "rap1", "Cari Hesap Borc / Alacak  Listesi", open("Tcarihesapbakiyelistesi")},
    {2, "DnemBazndaHareketGrmeyenMteriListesi1", "Hareket Görmeyen Cari Hesaplar", open("Tpasifmusteri")},
    {2, "N7", "-", separator()},
    {2, "BorluHesaplar1", "Borçlu Cari Hesaplar", balance("Borc")},
    {2, "AlacaklHesaplar1", "Alacaklı Cari Hesaplar", balance("Alacak")},
    {2, "N8", "-", separator()},
    {2, "BorDekontlarListesi1", "Borç Dekontları Listesi", open("TBordekonturaporu")},
    {2, "AlacakDekontListesi1", "Alacak Dekont Listesi", open("TAlacakdekonturaporu")},
    {2, "BorYalandrma1", "Borç Yaşlandırma Listesi", open("Tcarihesaptahsilatlistesi")},
    {2, "AlacakYalandrma1", "Alacak Yaşlandırma Listesi", open("Tcarihesapodemelistesi")},
    {2, "ilemListesi1", "Cari Hesap İşlem Listesi", open("Tcarihaesapislemlistesi")},
    {2, "YevmiyeToplamlar1", "Yevmiye Toplamları", open("Tyevmiyetoplami")},
    {1, "HizmetRaporlar1", "Hizmet Raporları", group()},
    {2, "HizmetKartEkstresi1", "Hizmet Kartı Ekstresi", open("Thizmetekstresi")},
    {2, "GrupHizmetKartEkstresi1", "Grup Hizmet Kartı Ekstresi", open("Tgruphizmetekstresi")},
    {2, "HizmetBakiyeListesi1", "Hizmet Bakiye Listesi", open("Thizmetbakiye")},
    {2, "DetaylHizmetBakiyeListesi1", "Detaylı Hizmet Bakiye Listesi", open("Tdetayhizmetbakiye")},
    {1, "Nakliyelemleri1", "Nakliye İşlemleri", group()},
    {2, "NakliyeGirii1", "Nakliye Girişi", oneWindow("Tnakliyegirisi")},
    {2, "NakliyeFileriDkm1", "Nakliye Fişleri Dökümü", open("Tnakliyedokumu")},
    {1, "Mstahsillemleri1", "Müstahsil İşlemleri", group()},
    {2, "MstahsilTanm1", "Müstahsil Tanımı", open("Tmustahsiltanimi")},
    {2, "MstahsilMakbuzuGirii1", "Müstahsil Makbuzu Girişi", oneWindow("Tmustahsilmakbuzugirisi")},
    {2, "MstahsilMakbuzlar1", "Müstahsil Makbuzları", open("Tmustahsilmakbuzlari")},
    {2, "MstahsilMakbuzuDkm1", "Müstahsil Makbuzu Dökümü", open("Tmustahsilmakbuzudokumu")},
    {2, "BakurifiPrimiDkm1", "Bağkur Çiftçi Primi Dökümü", open("Tbagkurciftci")},
    {1, "Yevmiyelemleri1", "Yevmiye İşlemleri", group()},
    {2, "YevmiyeFileri1", "Yevmiye Fişleri", open("Tyevmiyefisleri_listesi")},
    {2, "YevmiyeRaporu1", "Yevmiye Raporu", open("Tfabrikarpuantajraporu")},
    {0, "Faturalemleri1", "Fatura İşlemleri", group()},
    {1, "lemler3", "Satış İşlemleri", group()},
    {2, "SatFaturlar1", "Satış Faturalar", open("Tsatisfaturalari")},
    {2, "KesilenHizmetFaturalar1", "Kesilen Hizmet Faturaları", hidden()},  // THizmetFaturalari
    {2, "PosKasaSatlar1", "Pos Kasa Satışları", open("TPOSSATIS")},
    {2, "EFaturaGnderme1", "E-Fatura Gönderme", none()},
    {1, "opluSatGirii1", "Toplu Satış Girişi", open("TALISISLEMFISLERI")},
    {1, "N1", "-", separator()},
    {1, "SatFaturas1", "Satış Faturası", newDocument("Tsatisfaturasi", 20)},
    {1, "SatadeFaturas1", "Satış İade Faturası", newDocument("TSATISIADEFATURASI", 21)},
    {1, "SatrsaliyesiFaturalatr1", "Satış İrsaliyesi Faturalaştır", newDocument("Tsatisfaturasi", 20, 222)},
    {1, "PerakendeSat1", "Perakende Satış Fişi", open("TPERAKENDESATIS")},
    {1, "PerakendeSatadeFii1", "Perakende Satış İade Fişi", open("TIADE")},
    {1, "SatadersaliyesiFaturalatr1", "Satış İade  İrsaliyesi Faturalaştır",
     newDocument("TIrsaliyeFaturalastir", 21, 223)},
    {1, "opluFaturaYazdrma1", "Toplu Fatura Yazdırma", open("TSeriFaturaYazdirma")},
    {1, "SatHedefleri1", "Satış Hedefleri", open("Tsatishedefleri")},
    {1, "N4", "-", separator()},
    {1, "lemler1", "Alış İşlemleri", group()},
    {2, "AlFaturalar1", "Alış Faturaları", open("Tfaturalar")},
    {2, "AlnanHizmetFaturalar1", "Alınan Hizmet Faturaları", hidden()},  // Talimhizmetfaturalari
    {1, "N3", "-", separator()},
    {1, "opluAlGirii1", "Toplu Alış Girişi", open("TTOPLUGIRIS")},
    {1, "AlmFaturas1", "Alım Faturası", newDocument("TALISFATURASI", 10, 220)},
    {1, "AlmadeFaturas1", "Alım İade  Faturası", newDocument("TALISIADEFATURASIYEN", 11)},
    {1, "AlmrsaliyesiFaturalatr1", "Alım İrsaliyesi Faturalaştır", newDocument("TALISFATURASI", 10, 220)},
    {1, "AlmadersaliyesiFaturalatr1", "Alım İade İrsaliyesi Faturalaştır",
     newDocument("TIrsaliyeFaturalastir", 11, 221)},
    {1, "N2", "-", separator()},
    {1, "YevmiyeGiri1", "Yevmiye Giriş Fişi", newDocument("Tyevmiyegirisi", 300)},
    {1, "BahedenGiri1", "Bahçeden Giriş", newDocument("Tbahcedengirisler", 200)},
    {0, "rsaliyelemleri1", "İrsaliye İşlemleri", group()},
    {1, "amarsaliyesi1", "Taşıma İrsaliyesi", hidden()},  // Ttasimairsaliyeliste
    {1, "Almrsaliyeleri1", "Alım İrsaliyeleri", open("Talimirsaliyeislemlistesi")},
    {1, "Satrsaliyeleri1", "Satış İrsaliyeleri", open("Tirsaliyeislemlistesi")},
    {0, "Siparilemleri1", "Sipariş İşlemleri", group()},
    {1, "VerilenSipariler1", "Satınalma Siparişleri", open("Tsiparisislemlistesi")},
    {1, "AlnanSipari1", "Satış Siparişleri", open("Talinansiparisislemlistesi")},
    {1, "SipariRaporlaro1", "Alınan Sipariş Raporları", group()},
    {2, "SipariFiListeleri1", "Sipariş Toplamları", open("Tsiparistoplamlari")},
    {2, "SipariKarlama1", "Sipariş Dökümü", open("Tsiparisdokumu")},
    {2, "DetaylSipariDkm1", "Sipariş Fişleri Listesi", open("Tsiparislisteleridokumu")},
    {2, "SipariKarlma1", "Sipariş Stok İhtiyaç Listesi", open("Tsipariskarsilama")},
    {1, "SipariRaporlar1", "Verilen Sipariş Raporları", group()},
    {2, "SipariToplamlar1", "Verilen Sipariş Toplamları", open("Tsiparistoplamlarisatinalma")},
    {2, "SipariDkm1", "Verilen Sipariş Dökümü", open("Tsiparisdokumusatinalma")},
    {2, "SipariFileriListesi1", "Verilen Sipariş Fişleri Listesi", open("Tsiparislisteleridokumusatinalma")},
    {1, "SipariBalantAnalizi1", "Sipariş Bağlantı Analizi", hidden()},
    {1, "zelSipari1", "Özel Sipariş", hidden()},
    {2, "SipariFormu1", "Sipariş Formu", none()},      // Tseritakip
    {2, "SipariListesi1", "Sipariş Listesi", none()},  // Tmontajlistesi
    {0, "Bankalemleri1", "Banka İşlemleri", group()},
    {1, "BankaTanm1", "Banka Tanımı", open("Tbankalartanimi")},
    {1, "BankaHesapTrTanm1", "Banka Hesap Türü Tanımı", open("Tbankahesapturutanimi")},
    {1, "BankaHesapTanm1", "Banka Hesap Tanımı", open("TBanka")},
    {1, "Bankalemleri2", "Banka İşlemleri", group()},
    {2, "BankaAl1", "Banka Açılış İşlemleri", open("Tbankaacilisfislistesi")},
    {2, "BankaVirma1", "Banka Virman Fişi", open("Tbankavirmanfislistesi")},
    {2, "BankalemFii1", "Banka İşlem Fişi", open("Tbankaislemfisleri")},
    {2, "aksitliticarikredi1", "Taksitli Ticari Kredi  Girişi", open("Ttaksitlikredigirisi")},
    {2, "Yatrlan1", "Bankaya Yatırılan", open("Tbankayayatanliste")},
    {2, "ekilen1", "Bankadan Çekilen", open("Tbankadancekilenler")},
    {2, "GelenHavale1", "Gelen Havale", open("Tgelenhavaleler")},
    {2, "GidenHavale1", "Gönderilen  Havale", open("Tgonderilenhavaleler")},
    {2, "KrediKartTahsilat2", "Kredi Kartlı Tahsilat Girişi", open("Tkredikartlitahsilatliste")},
    {2, "KrediKartldemek1", "Kredi Kartlı Ödeme Çıkışı", open("Tkredikartiodemelistesi")},
    {2, "BankadaBekleyenekleriTahsilET1", "Bankada Bekleyen Müşteri Çek Tahsilatı",
     open("TBankadancektahsilati")},
    {2, "deneneklerinGirii1", "Firma  Çek Ödeme", open("Tfirmacektahsilgirisi")},
    {2, "CariHesabaCiroCekOdeme1", "Cari Hesaba Çıkılan Çeklerin Ödemesi",
     open("Tciroedilenceklerinodemesi")},
    {1, "BankaRaporlar1", "Banka Raporları", group()},
    {2, "BankaGelenhavaleGidenHavaleListesi1", "Banka Havale Listesi",
     open("Tbankahavecekilenparahareketleri")},
    {2, "BankaNakitGirikRaporu1", "Banka Nakit Giriş Çıkış Raporu", open("Tbankayatirilancekilenlistesi")},
    {2, "BankaHesap1", "Banka Hesap Ekstresi", open("Tbankahesapekstresi")},
    {2, "BankaBakiyeListesi1", "Banka Bakiye Listesi", open("Tbankabakiye")},
    {2, "BankaBazndaGrupEkstresi1", "Banka Bazında Grup Ekstresi", open("Tbankagruphizmet")},
    {0, "eklemleri1", "Çek / Senet İşlemleri", group()},
    {1, "FirmaekleriGirii1", "Çek İşlemleri", open("Tcekler")},
    {1, "N17", "-", separator()},
    {1, "SenetGiri1", "Senet İşlemleri", open("Tsenetler")},
    {1, "N21", "-", separator()},
    {1, "ekSenetRaporlar1", "Çek  Raporları", group()},
    {2, "TahsilEdilecekekListesi1", "Müşteri Çek Dökümleri", open("Tmustericeklistesigiristarihinegore")},
    {2, "MteriekRaporlarCiroEdilenler1", "Müşteri Çek Dökümleri Cirolu Çekler",
     open("Tmustericeklistesiciroolanlar")},
    {2, "MteriekRaporlarBankaTahsilineVerilenler1", "Müşteri Çek Dökümleri Banka Tahsiline Verilenler",
     open("Tmustericeklistesibankatahsilineverilenler")},
    {2, "denecekeklerinListesi1", "Firma Çek Dökümleri  (Kendi Çekimiz)",
     open("Tfirmaceklistesikendicekimiz")},
    {1, "SenetRaporlar1", "Senet Raporları", group()},
    {2, "ahsilEdilecekSenetlerinListesi1", "Müşteri Senet Raporları", open("Tmusterisenetraporlari")},
    {2, "ahsilatListesiMteriSenetListesiPortfyde1", "Müşteri Senet Raporu (Detaylı)",
     open("Tmusterisenetlistesivadetarihinegoreportfoydeolanlar")},
    {2, "SatElemanBazndaGnGemiSenetRaporu1", "Müşteri Temsilcisi Bazında Günü Geçmiş Senet Toplamları",
     open("Tgunugecmis")},
    {2, "SatcBazndaSenetValueHesab1", "Müşteri Temsilcisi Bazında  Senet Analizi",
     hidden()},                                                               // Tsenetvadegun
    {2, "SatcBazndaSenetAnalizi1", "Müşteri Senet Analiz Raporu", hidden()},  // Tsenetanalizi
    {2, "VadeAmnHesapla1", "Vade Aşımını Hesapla", open("TRP")},
    {2, "ParalSenetTahsilatDetaylar1", "Müşteri Senet Tahilatı Hareketleri", open("Tsenettahsilatdeyi")},
    {2, "N22", "-", separator()},
    {2, "FirmaSenetRaporlar1", "Firma Senet (Kendi Senetimiz) Raporları", open("Tfirmasenetraporlari")},
    {0, "Kasalemleri1", "Kasa Yönetimi", group()},
    {1, "KasaTanm1", "Kasa Tanımı", open("TKasatanimi")},
    {1, "KasaFileri1", "Kasa İşlemleri", group()},
    {2, "KasalemFii1", "Kasa İşlem Fişi", open("Tkasaislem")},
    {2, "KasaAl1", "Kasa Açılış İşlemleri", open("Tkasaacilis")},
    {2, "KasaVirmanFii1", "Kasa Virman Fişi", open("Tkasavirman")},
    {2, "Tahsilatlarnlenmesi1", "Tahsilat Fişi", open("Ttahsilatmakbuzlistesi")},
    {2, "demelerinlenmesi1", "Tediye Fişi", open("Todememakbuzlistesi")},
    {2, "HzlTahsilatGirii1", "Hızlı Tahsilat  Girişi", open("TTahsilatGirisiHizli")},
    {2, "HzlTediyeGirii1", "Hızlı Tediye  Girişi", open("TtediyeHizli")},
    {2, "SenetTahsili1", "Müşteri Senet Tahsilatı Girişi", open("TMusteriSenettahsilgirisi")},
    {2, "SenetdemeGirii1", "Firma  Senet Ödeme", open("Tfirmasenetodemeparca")},
    {2, "TahsilEdileneklerinGirii1", "Müşteri Çek Tahsili", open("TMustericektahsilgirisi")},
    {1, "KasaRaporlar1", "Kasa Raporları", group()},
    {2, "KasaHareketRaporlar1", "Kasa  Hareket Raporları", open("Tkasahareketraporlari")},
    {2, "KasaEkstresi1", "Kasa  Hesap Ekstresi", open("Tkasahesapeks")},
    {0, "Rapor1", "Raporlar", group()},
    {1, "AylaraGreSatRakamlar1", "Aylık Satış Toplamları", open("Tayliksatisbeyannamesi")},
    {1, "Sat3", "Satış Raporları", group()},
    {2, "AnalizRaporlar2", "Analiz Raporları", group()},
    {3, "MteriSatZiyaretRaporu1", "Cari Satış Ziyaret Raporu", open("Tziyaretraporu")},
    {3, "arihAralndademeYapmayanCariler1", "Tarih Aralığında Ödeme Yapmayan  Cari Hesaplar",
     open("Tpasiftahsilat")},
    {3, "SatElemanBazndaDeerlendirmeRaporu1", "Müşteri Temsilcisi Değerlendirme Raporu",
     open("Tsaticidegerlendirme")},
    {3, "SatRaporuFirmayaGreSatcyaGre1", "Cari Değerlendirme Raporu", open("Tcaridegerlendirmeraporu")},
    {3, "kiTarihArasSatBilgisiRapuru1", "İki Tarih Arası Satış Bilgisi Raporu", open("Tgunluksatis")},
    {3, "kiTarihArasSatzeti1", "İki Tarih Arası Satış Özeti", open("Tsatisturlufisdokumu")},
    {3, "SatHedefAnalizi1", "Satış Hedef  Analizi", open("Tsatishedefanalizi")},
    {2, "MalzemeRaporlar2", "Stok Raporları", group()},
    {3, "oplamSatRakamlar1", "Toplam Satış Rakamları", open("Tsatistoplamlari")},
    {3, "AyrntlSatRakamlar1", "Ayrıntılı  Satış Rakamları", open("Tayrintilisatislistesi")},
    {2, "FaturaRaporlar2", "Fatura Raporları", group()},
    {3, "FaturalanmamSatlar1", "Faturalanmamış Satışlar", open("Tsatisirsaliyelistesi")},
    {3, "FaturaListesiKDVRaporu1", "Fatura Listesi / KDV Raporu", open("Tstokgirpt")},
    {2, "VerilenTeklifRaporlar1", "Verilen Teklif Raporları", hidden()},
    {3, "eklifDkm1", "Teklif Dökümü", none()},
    {3, "eklifFiListesi1", "Teklif Fiş Listesi", none()},
    {1, "SatnAlma1", "Satınalma Raporları", group()},
    {2, "MalzemeRaporlar1", "Stok Raporları", group()},
    {3, "oplamAlmRakamlar1", "Alım Toplamları", open("Talimtoplamlari")},
    {3, "DetaylAlmRaporu1", "Ayrıntılı  Alım Raporu", open("Tayrintilialimraporu")},
    {2, "FaturaRaporlar1", "Fatura Raporları", group()},
    {3, "FaturalanmamAlmlar1", "Faturalanmamış Alımlar", open("Tirsaliyelistesi")},
    {3, "AlmFaturalarDkm1", "Alım  Faturaları Dökümü", open("Tstokgirpt")},
    {2, "Analiz1", "Analiz Raporları", group()},
    {3, "CariHesazndaDeerlendirmeRaporu1", "Cari Hesap Bazında  Değerlendirme Raporu",
     open("Tsatinalmacaridegerlendirmeraporu")},
    {3, "HareketGrmeyenCariHesaplar1", "Hareket Görmeyen Cari Hesaplar", open("Thareketgormeyencariler")},
    {2, "eklifRaporlar1", "Teklif Raporları", hidden()},
    {3, "AlnanTeklifDkm1", "Alınan Teklif Dökümü", none()},
    {3, "AlnanTeklifFiListesi1", "Alınan Teklif Fiş Listesi", none()},
    {1, "AylkRaporlar1", "Aylık Raporlar", open("Taylikanalizler")},
    {1, "letmeDurumuRaporu1", "İşletme Durumu Raporu", open("Tdurumraporu")},
    {1, "GenelAnazlizRaporla1", "Genel Analiz Raporları", open("Tgenelanaliz")},
    {1, "GnSonuRaporu1", "Gün Sonu Raporu", open("TTaksatisturlufisdokumu")},
    {1, "demeRaporu1", "Ödeme Raporu", open("Tcekvesenet", "A")},
    {0, "BarkodEtiket1", "Barkod Etiket", group()},
    {1, "BarkodYazdr1", "Barkod Yazdır", labels(kBarcodeLabels)},
    {1, "RafEtiketiYazdr1", "Raf Etiketi Yazdır", labels(kShelfLabels)},
    {1, "PerkonFG1200rnAktarm1", "Perkon FG1200 Ürün Aktarımı", open("TPERFG1200")},
    {1, "eraziinVeriAktarmDosyasOlutur1", "Terazi İçin  Veri  Aktarım  Dosyası Oluştur", open("Tcasaktarim")},
    {0, "Servislemleri1", "Servis İşlemleri", group()},
    {1, "StokKontol1", "Stok Servis Kontrol", open("Tstokenteg")},
    {1, "CariServisKontrol1", "Cari Servis Kontrol", open("Tborcalacaklistesi")},
    {1, "SilinenKaytlar1", "Silinen Kayıtlar", open("Tsilinendosyalar")},
    {1, "FirmalarArasBilgiKopyalama1", "Firmalar Arası Bilgi Kopyalama", open("Tdatacopy")},
    {1, "KaytLogBilgis1", "Kayıt Log Bilgisi", open("Tlog")},
    {1, "SatlarXMLOlarakAktar1", "Satışları XML Olarak Aktar", open("Txmlaktarim")},
    {1, "DeitirmelemiinOnayBekleyenFiler1", "Değiştirme İşlemi İçin Onay Bekleyen Fişler",
     hidden()},                                             // TDEGONAY
    {1, "Onaylemleri1", "Hesap Onay İşlemleri", hidden()},  // THAREKETONAY
    // Production master data, planning and cost analyses; the recipe update for role "A" only.
    {0, "retimPlanlamaMaliyet1", "Üretim Planlama", group()},
    {1, "sstasyonlar1", "İş İstasyonları", open("Turetimyerleri")},
    {1, "retimAralarTanm1", "Üretim Araçları Tanımı", open("Turetimaraclaritanimi")},
    {1, "RotaTanm1", "Rota Tanımı", open("Turetim_rotalari")},
    {1, "retimrnYaps1", "Üretim Ürün Yapısı (BOM)", open("Turetimurunyapisi")},
    {1, "AnaretimPlanMPS1", "Ana Üretim Planı (MPS)", open("Tkapasiteplanlamauretim")},
    {1, "retimMasrafAnalizi1", "Üretim Masraf Analizi", open("Tmasrafanalizraporu")},
    {1, "retimRotaMaliyetAnalizi1", "Üretim  Rota Maliyet Analizi", open("Turetimrotamaliyetanalizi")},
    {1, "ReeteGncelletir1", "Reçete Güncelleştir", open("Treceteguncel", "A")},
};

// Where a node of the navigation tree does something else than the menu item of the same caption.
const TreeDifference kTreeDifferences[] = {
    {"SatFaturlar1", {ActionKind::SalesDocumentList, "Tsatisfaturalari"}},
    {"SatrsaliyesiFaturalatr1", newDocument("TIrsaliyeFaturalastir", 20, 222)},
    {"AlmFaturas1", newDocument("TALISFATURASI", 10)},
    {"HareketGrmeyenCariHesaplar1", open("Tpasifmusteri")},
    {"demeRaporu1", open("Tcekvesenet", "AS")},
};

// Nodes the tree offers without a menu item of their own.
const TreeOnlyDecl kTreeOnlyNodes[] = {
    {"MalzemeMaliyetlendirme1", "Stok Maliyetlendirme LIFO-FIFO-OBF",
     open("TStokMaliyetlendirmeLifoFifoObf")},
    {"ListeveRaporlar1", "Stok Fiş Listesi Fiş Bazında", open("Tstokfislistesi")},
    {"ListeveRaporlar1", "Genel Malzeme  Raporu (Ana Birim Bazında)", open("Tstokraporuanabirimcinsinde")},
    {"YklemeMaliyet1", "Araç İşlemleri", open("Taracservisislemleri")},
    // Instalment sales, their collection, the customer statement and the lists of open instalments.
    {"CariHesaplemleri1", "Taksitli Satış", open("TKREDIGIRIS")},
    {"CariHesaplemleri1", "Taksit Tahsilat Girişi", open("TTAKSITTAHSIL")},
    {"CariHesaplemleri1", "Müşteri Taksit Ekstresi", open("Ttaksitvadetarihinegore")},
    {"CariHesaplemleri1", "Müşteri  Bakiye  Listesi", open("Ttaksitmusteribakiyelistesi")},
    {"CariHesaplemleri1", "İki Tarih Arası Günü Gelen Taksit Listesi", open("Taylik_tahsilat")},
    {"CariHesaplemleri1", "Aylara Göre Taksit Listesi", open("Taylaragoretahsilat")},
    {"CariHesaplemleri1", "Banka Bazında K.Kartlı Taksit Listesi", open("Tbankadabeklyentaksilar")},
    {"CariHesaplemleri1", "Aylara Göre Taksitli Satış Listesi", open("Taylaragoresatislistesi")},
    {"CariHesaplemleri1", "Aylara Göre  K.Kartlı Taksitli Satış Listesi",
     open("Taylaragorebanksatislistesi")},
};

}  // namespace

// Extra nodes for the navigation tree. The first field of an entry is the key of the kMenu group
// it goes under: MalzemeMaliyetlendirme1 and YklemeMaliyet1 get one node each, ListeveRaporlar1
// two and CariHesaplemleri1 nine. The keys are plain text that the compiler does not compare with
// kMenu, so a key changed there has to be changed here too. Close spellings are different rows:
// CariHesaplemleri1 is the heading at depth 0, CariHesaplemleri2 a group at depth 1 inside it.
std::span<const TreeOnlyDecl> treeOnlyNodes() {
    // An entry has a caption and an action but no component name of its own, and component names
    // are what the rights rows are keyed by. The key it does carry is that of the group above it.
    return kTreeOnlyNodes;
}

// Hands out the menu as declared, before any user's rights: hidden rows, separators and empty
// actions are included. Several rows may open one window, and each has its own key: Tstokgirpt is
// reached from FaturaListesiKDVRaporu1 and from AlmFaturalarDkm1, so a rights row for one key does
// not name the other. In the same way one class can serve different documents by its number, as
// TSTOKHAREKETFORMU does with 224 for StokGiriFii1 and 225 for
// applicationCreateFormTstokeksistokeksi1.
std::span<const MenuItemDecl> menuDeclaration() {
    // The span takes its length from the array, so a new row needs no count to be updated. It
    // points at static storage: no row is copied, and the view stays valid until the program ends.
    return kMenu;
}

// Gives the action the tree uses in place of the menu's for the same key. SatrsaliyesiFaturalatr1
// creates a Tsatisfaturasi with 20 and 222 from the menu, but a TIrsaliyeFaturalastir with the
// same numbers from the tree. AlmFaturas1 keeps its class and type 10 and drops the second number,
// 220. HareketGrmeyenCariHesaplar1 opens Tpasifmusteri instead of Thareketgormeyencariler. For
// these keys a change to the menu's action does not change the entry here, so both have to be
// looked at.
std::span<const TreeDifference> treeDifferences() {
    // An entry holds a whole action, not just the part that differs: SatFaturlar1 repeats the
    // class Tsatisfaturalari to change the kind to SalesDocumentList, and demeRaporu1 repeats
    // Tcekvesenet to pass "AS" where the menu passes "A".
    return kTreeDifferences;
}

}  // namespace zitra::shell
