// Every window of the main menu and of the navigation tree, chosen as a user chooses it in the program as it
// is put together: a user who has every right picks each visible item in turn, and each one with a window
// brings up exactly one window of its class with its caption.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "admin/admin_forms.h"
#include "report/report.h"
#include "serial/fake_serial_line.h"
#include "shell/main_window.h"
#include "shell/menu_api.h"
#include "shell/tests/login_fixture.h"
#include "testing/focus_styles.h"
#include "testing/program_home.h"
#include "testing/screen_fit.h"
#include "testing/test_context.h"
#include "weighbridge-app/weighbridge_forms.h"
#include "weighing-station/station_forms.h"
#include "zitra-app/main_program_windows.h"

namespace zitra::app {
namespace {

using shell::menuCommands;

// What choosing an item shows: the caption of its window, or null when it opens nothing. `treeCaption` is
// the caption of the node's window where the tree opens another one.
struct Opening {
    // Matches the `name` of a menu command, not the text a user reads. It is read as Latin-1 when
    // the lookup is built, so it must stay plain ASCII. The captions beside it are read as UTF-8
    // and may hold Turkish letters.
    const char* name;
    // Compared with the window title character by character, so doubled and trailing blanks count:
    // "Döviz Kur  Girişi" has two blanks in the middle and "Maliyet Analiz Raporu " ends with one.
    // Null makes the walk demand that no window appears at all.
    const char* caption;
    // Null, as in a row that gives only two values, means that the tree is expected to show
    // `caption` too. So a null here does not say that the node opens nothing.
    const char* treeCaption = nullptr;
};

// One row for each item the walks may choose, in any order, since rows are found by name. A menu
// item or tree node that is reached without a row here fails its test, so a new command needs a
// row, with a null caption if it opens no window. Names must not repeat: the lookup keeps one row
// for a name, and a second row would replace the first.
const Opening kOpenings[] = {
    {"DvizTrTanmlama2", "Döviz Tür Tanımı"},
    {"DvizKurGirii1", "Döviz Kur  Girişi"},
    {"KampanyaTanm1", "KAMPANYA TANITIM KARTI"},
    {"DepartmanTanm2", "Departman Tanımı"},
    {"EtiketTuListesiOlutur1", "Yevmiye Kartı- Fiyat Girişi"},
    {"HizmetKartlar1", "Hizmet Kartlari"},
    {"HizmetGrupTanm1", "Hizmet Grup Tanımı"},
    {"icarilemGu1", "Ticari İşlem Grup Tanımı"},
    {"BlgeTanm1", "Bölge Tanımı"},
    {"BaheSzlemesiTanm1", "Bahçe Sözleşme Tanımı"},
    {"AraYklemePlan1", "Araç  Yükleme Fişleri"},
    {"PaketlemeMaliyet1", "Yükleme Maliyetleri"},
    {"Aralemleri1", "ARAÇ SERVİS KART BİLGİLERİ"},
    {"AraYklemeEmri1", "Araç Yükleme Emri"},
    {"BaheAnalizRaporu1", "Bahçe Analiz Raporu"},
    {"BaheGirilerinToplamMaliyeti1", "Bahçe Girişlerin Toplam Maliyeti"},
    {"BaheGiriToplamlar1", "Bahçe Giriş Toplamları"},
    {"StokHareketToplamlar1", "Stok Hareket Toplamları"},
    {"BlgeBazndaToplamlar1", "Bölge Bazında Mal Girişleri"},
    {"CariHesapBazndaGirikRaporu1", "Cari Hesap Bazında Giriş Çıkış Raporu"},
    {"SzlemeBazndaStokHareketleri1", "Sözleşme Bazında Stok Hareketleri"},
    {"BaheSzlemeListesi1", "Bahçe Sözleşme Listesi"},
    {"HazrMeyveTartmListesi1", "Hazır Meyve Tartım Listesi"},
    {"Malzemeler1", "Stok Kartları"},
    {"StokTanm1", "Stok Kartı"},
    {"MarkaCinsTanm1", "Marka / Cins  Tanımı"},
    {"AmbalajTrTanm1", "Ambalaj Tür Tanımı"},
    {"StokBirimTanm1", "Stok Birim Tanımı"},
    {"AmbarTanm1", "Depo / Ambar Tanımı"},
    {"rnGruplarTantma1", "Ana Stok Grup Tanımı"},
    {"AltStokGrupTanm1", "Alt Stok Grup Tanımı"},
    {"DetayStokGrupTanm1", "Detay Stok Grup Tanımı"},
    {"ETKETLTUTANIMI1", "ETİKETLİ TUŞ TANIMI"},
    {"MalzemeHareketFileri1", "Stok Hareket Fişleri"},
    {"applicationCreateFormTstokeksistokeksi1", "STOK ÇIKIŞ FİŞİ"},
    {"StokGiriFii1", "STOK GİRİŞ FİŞİ"},
    {"ubeTransferFii1", "Ambar Transfer Fişi"},
    {"DepoTransferFii1", "Ambar Transfer Fişi"},
    {"opluFiyatDeitirme1", "Fiyat Değiştirme Belgeleri"},
    {"opluFiyatDeitirme2", "Toplu  Fiyat Değiştirme"},
    {"FiyatDeienStoklar1", "Stok Kartları"},
    {"FiyatListesi1", "Stok  Fiyat Listesi"},
    {"KaytlStoklarnListesi1", "Kayıtlı Stok Listesi"},
    {"EksiSevyeyeDenMalzemeler1", "Eksi Seviyeye Düşen Stoklar"},
    {"KritikSeviyeAltndakiMalzemeler1", "Krıtik Seviye Altındaki Stoklar"},
    {"GenelRapor1", "Stok Hareket Analiz Raporları"},
    {"MalzemeFiListesiFiBaznda1", "Stok Fiş Listesi"},
    {"StokFiListesiFiBaznda1", "Malzeme Fiş Listesi Fiş Bazında"},
    {"FiListesi1", "Hareket Görmeyen Stoklar (Satılmıyan Ürünler)"},
    {"StokGirikRaporu1", "Stok Giriş Çıkış Raporu"},
    {"StokhtiyaListesi1", "Stok Sipariş İhtiyaç Listesi"},
    {"StokEkstresi1", "Stok Ekstresi"},
    {"DepoEkstresi1", "Depo Ekstresi"},
    {"StokAlSatRaporu1", "Ayrıntılı Satış / Alış /  İade Raporu"},
    {"StokBazndaSatRaporu1", "Cari Hesap  Bazında Stok Hareketleri"},
    {"StokKodunaGreSatHareketleri1", "Stok Bazında Cari Hareketler"},
    {"StokDeerRaporu1", "Stok Değer Raporu"},
    {"MalzemeHareketleri1", "Stok Hareketleri"},
    {"GenelMalzemeRaporuAnaBirimBaznda1", "Genel Malzeme  Raporu (Ana Birim Bazında)"},
    {"MalzemeMaliyelendirme1", "Stok Maliyetlendirme OBF"},
    {"MalzemeMaliyetlendirmeFFO1", "Stok Maliyetlendirme FIFO"},
    {"StokMaliyetlendirmeLIFOFIFOOBF1", "Malzeme Maliyetlendirme LIFO-FIFO-OBF"},
    {"StokSipariDeerlendirme1", "Stok Sipariş Değerlendirme"},
    {"KarllkRaporu1", "İki Tarih Stok Kar-Zarar Raporu"},
    {"SaymRaporu1", "Sayım Raporu"},
    {"MalzemeDeerRaporu1", "Stok  Değer Raporu"},
    {"StokGirikRaporuDepoBaznda1", "Stok  Giriş Çıkış Raporu Depo Bazında"},
    {"DepoBazndaStokRaporu1", "Depo Bazında Stok Raporu"},
    {"HizmetKartEkstresi2", "Hizmet Kartı Ekstresi"},
    {"DetaylHizmetBakiyeListesi2", "Detaylı Hizmet Bakiye Listesi"},
    {"GrupHizmetKartEkstresi2", "Grup Hizmet Kartı Ekstresi"},
    {"HizmetKartlarBakiyeListesi1", "Grup Hizmet Bakiye Listesi"},
    {"HizmetFaturaListesi1", "Hizmet Fatura  Listesi / KDV Raporu"},
    {"retimReeteleri1", "Üretim Reçeteleri"},
    {"ReeteListesi1", "Reçete Listesi"},
    {"MasrafTanm1", "Masraf  Tanımı"},
    {"retimzleme1", "Üretim İzleme"},
    {"retimEmirleriListesi1", "Üretim Emirleri Listesi"},
    {"retimKarlatrmaRaporu1", "Üretim Karşılaştırma Raporu"},
    {"retimFireAnalizRaporu1", "Üretim Fire Analiz Raporu"},
    {"retimMaliyetRaporu1", "Üretim  Maliyet Raporu"},
    {"retimPlanlama1", "Üretim Planlama Fişleri"},
    {"retimMalzemeFileri1", "Üretim Malzeme Fişleri"},
    {"GenelGiderKartlar1", "Genel  Gider Kartı Tanımları"},
    {"MaliyetYerleri1", "Maliyet Yerleri"},
    {"MaliyetTakvimi1", "Maliyet Takvimi"},
    {"MaliyetOluturma1", "Giderlerin Malzemelere Yansıtma işlemi(Maliyet Oluşturma)"},
    {"GenelGiderKartListesi1", "Genel Gider Kartları Listesi"},
    {"MaliyetYerleriAnalizRaporu1", "Maliyet Yerleri Analiz Raporu"},
    {"MaliyetAnalizRaporu1", "Maliyet Analiz Raporu "},
    {"TalepGirii1", "Talep Fişleri"},
    {"TopluTalepKarlama1", "Talep Karşılama"},
    {"TalepFileriListesi1", "Talep Fişleri Listesi"},
    {"TalepKarlamaRaporu1", "Talep Karşılama Raporu"},
    {"CariHesapKartlar1", "Cari Hesap  Kartları"},
    {"FirmalarnTantm1", "Cari Hesap  Kartı Tanımı"},
    {"HzlCariHesapTanm1", "Hızlı Cari Hesap Tanımı"},
    {"CariHesapTakip1", "Cari Hesap Takip"},
    {"SatcTanm1", "Müşteri Temsilcileri / Satış Elamanı Tanımı"},
    {"CariHesapHesapTrTanm1", "Cari   Hesap Türü Tanımı"},
    {"FirmaGruplarTantma1", "Cari  Hesap Grup Tanımı"},
    {"MahalleTanm1", "Mahalle Tanımı"},
    {"CariHesapAllemleri1", "Cari Hesap Açılış İşlemleri  /Devir İşlemleri"},
    {"CariHesapVirmanFii1", "Cari Hesap Virman Dekont Listesi"},
    {"BorDekontu1", "Borç  Dekontu  Girişi"},
    {"AlacakDekontu1", "Alacak  Dekontu  Girişi"},
    {"demeveTahsilatPlan1", "Ödeme ve Tahsilat Planı  Listesi"},
    {"FirmalarnListesi1", "Kayıtlı  Cari Hesaplar"},
    {"CariHesapEkstresi1", "Cari Hesap Ekstresi"},
    {"rap1", "Cari Hesap Borç / Alacak Listesi"},
    {"CariHesapRiskBakiyesi1", "Cari Hesap Risk  Bakiye Listesi"},
    {"DnemBazndaHareketGrmeyenMteriListesi1", "Hareket Görmeyen Cari Hesaplar"},
    {"BorluHesaplar1", "BORÇLU CARİ HESAPLAR"},
    {"AlacaklHesaplar1", "ALACAKLI CARİ HESAPLAR"},
    {"BorDekontlarListesi1", "Borc Dekontu  Listesi"},
    {"AlacakDekontListesi1", "Alacak  Dekontu  Listesi"},
    {"BorYalandrma1", "Cari Hesap Borç Yaşlandırma (TAHSİLAT LİSTESİ) Listesi"},
    {"AlacakYalandrma1", "Cari Hesap Alacak Yaşlandırma (ÖDEME LİSTESİ) Listesi"},
    {"ilemListesi1", "Cari Hesap  İşlem Listesi"},
    {"YevmiyeToplamlar1", "Çavuş Yevmiye Toplamları"},
    {"HizmetKartEkstresi1", "Hizmet Kartı Ekstresi"},
    {"GrupHizmetKartEkstresi1", "Grup Hizmet Kartı Ekstresi"},
    {"HizmetBakiyeListesi1", "Grup Hizmet Bakiye Listesi"},
    {"DetaylHizmetBakiyeListesi1", "Detaylı Hizmet Bakiye Listesi"},
    {"NakliyeGirii1", "Nakliye Girişi"},
    {"NakliyeFileriDkm1", "Nakliye Makbuzlar Dökümü"},
    {"MstahsilTanm1", "Müstahsil Tanımı"},
    {"MstahsilMakbuzuGirii1", "Müstahsil Makbuzu Girişi"},
    {"MstahsilMakbuzlar1", "Müstahsil Makbuzları"},
    {"MstahsilMakbuzuDkm1", "Müstahsil Makbuzu Dökümü"},
    {"BakurifiPrimiDkm1", "Bağ-Kur Çiftçi Primleri Tevkifat Bildirimi"},
    {"YevmiyeFileri1", "Yevmiye Fişleri"},
    {"YevmiyeRaporu1", "Puantaj Rapuru"},
    {"avuServisGiriOnay1", "Çavuş Servis  Giriş Onay"},
    {"avuServisRapuru1", "Çavuş Servis Rapuru"},
    {"TaksitliSat1", "Taksitli Satış"},
    {"TaksitTahsilatGirii1", "TAHSİLAT GİRİŞİ"},
    {"MteriTaksitEkstresi1", "MÜŞTERİ TAKSİT EKSTRESİ"},
    {"MteriBakiyeListesi1", "MÜŞTERİ  BAKİYE LİSTESİ"},
    {"kiTarihArasGnGelenTaksitListesi1", "İki Tarih Arası Günü Gelen Taksit Listesi"},
    {"AylaraGreTaksitListesi1", "Aylara Göre Taksit Listesi"},
    {"BankaBazndaKKartlTaksitListesi1", "Banka  Bazında K.Kartlı Taksit Listesi"},
    {"AylaraGreTaksitliSatListesi1", "Aylara Göre Taksitli Satış Listesi"},
    {"AylaraGreKKartlTaksitliSatListesi1", "Aylara Göre  K.Kartlı Taksitli Satış Listesi"},
    {"SatFaturlar1", "Satış  İşlemleri"},
    {"KesilenHizmetFaturalar1", "Kesilen Hizmet Faturaları"},
    {"PosKasaSatlar1", "POS KASA SATIŞLARI"},
    {"EFaturaGnderme1", nullptr},  // a command without a window
    {"opluSatGirii1", "TOPLU SATIŞ GİRİŞİ"},
    {"SatFaturas1", "SATIŞ  FATURASI  GİRİŞİ"},
    {"SatadeFaturas1", "SATIŞ İADE FATURASI GİRİŞİ"},
    {"SatrsaliyesiFaturalatr1", "SATIŞ  FATURASI  GİRİŞİ",
     "Satış irsaliyesi Faturalaştır"},  // the tree brings in sales dispatch notes
    {"PerakendeSat1", "PERAKENDE SATIŞ  FİŞİ"},
    {"PerakendeSatadeFii1", "SATIŞ İADE GİRİŞİ"},
    {"DokunmatikPerakendeSatFii1", "PERAKENDE SATIŞ  FİŞİ"},
    {"FiyatGr1", "Price Preview"},
    {"SatadersaliyesiFaturalatr1", "Satış İade İrsaliyesi Faturalaştır"},
    {"opluFaturaYazdrma1", "Toplu Fatura Yazdırma"},
    {"SatHedefleri1", "Satış Hedefleri"},
    {"AlFaturalar1", "Alım  Faturaları"},
    {"AlnanHizmetFaturalar1", "Alınan Hizmet Faturaları"},
    {"opluAlGirii1", "TOPLU  MAL ALIŞ GİRİŞİ"},
    {"AlmFaturas1", "ALIŞ FATURASI GİRİŞİ"},
    {"AlmadeFaturas1", "ALIŞ İADE  FATURASI  GİRİŞİ"},
    {"AlmrsaliyesiFaturalatr1", "ALIŞ FATURASI GİRİŞİ"},
    {"AlmadersaliyesiFaturalatr1", "Alış İade İrsaliyesi Faturalaştır"},
    {"YevmiyeGiri1", "Çavuş Yevmiye Girişi"},
    {"BahedenGiri1", "Bahçeden Giriş"},
    {"amarsaliyesi1", "Taşıma İrsaliyesi "},
    {"Almrsaliyeleri1", "Alım İrsaliyeleri"},
    {"Satrsaliyeleri1", "Satış İrsaliyeleri"},
    {"VerilenSipariler1", "Satınalma Siparişleri"},
    {"AlnanSipari1", "Satış Siparişleri"},
    {"SatTeklifleri1", "Satış Teklifleri"},
    {"SipariFiListeleri1", "Satış Sipariş Toplamları"},
    {"SipariKarlama1", "Satış Sipariş Dökümü"},
    {"DetaylSipariDkm1", "Satış Sipariş Listesi"},
    {"SipariKarlma1", "Stok Sipariş İhtiyaç Listesi"},
    {"SipariToplamlar1", "Satınalma Sipariş Toplamları"},
    {"SipariDkm1", "Satınalma Sipariş Dökümü"},
    {"SipariFileriListesi1", "Satınalma Sipariş Fişleri Listesi"},
    {"BankaTanm1", "Banka Tanımı"},
    {"BankaHesapTrTanm1", "Banka Hesap Türü Tanımı"},
    {"BankaHesapTanm1", "Banka Hesap Tanımı"},
    {"BankaAl1", "Banka Açılış İşlemleri  /Devir İşlemleri"},
    {"BankaVirma1", "Banka Virman  Fişleri"},
    {"BankalemFii1", "Banka İşlem Fişi"},
    {"aksitliticarikredi1", "Taksitli Ticari Kredi  Girişi"},
    {"Yatrlan1", "Banka Yatırılan "},
    {"ekilen1", "Bankadan Çekilen"},
    {"GelenHavale1", "Gelen Havale"},
    {"GidenHavale1", "Gönderilen  Havale"},
    {"KrediKartTahsilat2", "Kredi Kartlı Tahsilat"},
    {"KrediKartldemek1", "Kredi Kartılı Ödeme "},
    {"BankadaBekleyenekleriTahsilET1", "Bankada Bekleyen Müşteri Çek Tahsilatı"},
    {"deneneklerinGirii1", "Çek Ödeme Çıkışı"},
    {"CariHesabaCiroCekOdeme1", "Cari Hesaba Çıkılan Çeklerin Ödemesi"},
    {"BankaGelenhavaleGidenHavaleListesi1", "Banka Havale Listesi"},
    {"BankaNakitGirikRaporu1", "Banka Nakit Giriş Çıkış Raporları"},
    {"BankaHesap1", "Banka Hesap Ekstresi"},
    {"BankaBakiyeListesi1", "Banka Bakiye Listesi"},
    {"BankaBazndaGrupEkstresi1", "Banka Grup Hizmet Kartı Ekstresi"},
    {"FirmaekleriGirii1", "Çek İşlemleri"},
    {"SenetGiri1", "Senet İşlemleri"},
    {"TahsilEdilecekekListesi1", "Müşteri Çek  Dökümleri"},
    {"MteriekRaporlarCiroEdilenler1", "Müşteri Çek Dökümleri Cirolu Çekler"},
    {"MteriekRaporlarBankaTahsilineVerilenler1", "Müşteri Çek Dökümleri Banka Tahsiline Verilenler"},
    {"denecekeklerinListesi1", "Firma Çek Dökümleri  (Kendi Çekimiz)"},
    {"ahsilEdilecekSenetlerinListesi1", "Müşteri Senet  Raporları"},
    {"ahsilatListesiMteriSenetListesiPortfyde1",
     "Tahsilat Listesi (Müşteri Senet Listesi  Portföyde Olanlar)"},
    {"SatElemanBazndaGnGemiSenetRaporu1", "Müşteri Temsilcisi Bazında Günü Geçmiş Senet Toplamları"},
    {"SatcBazndaSenetValueHesab1", "Müşteri Temsilcisi Bazında  Senet Analizi"},
    {"SatcBazndaSenetAnalizi1", "Müşteri Senet Analiz Raporu"},
    {"VadeAmnHesapla1", "Rapor Hazırla"},
    {"ParalSenetTahsilatDetaylar1", "Müşteri Senet Tahsilatı Hareketleri"},
    {"FirmaSenetRaporlar1", "Firma Senet  Raporları (Kendi Senedimiz)"},
    {"KasaTanm1", "Kasa Tanımı"},
    {"KasalemFii1", "Kasa Devir  -  Giriş Çıkış İşlemi"},
    {"KasaAl1", "Kasa Açılış İşlemleri"},
    {"KasaVirmanFii1", "Kasa Virman Fişi"},
    {"Tahsilatlarnlenmesi1", "Tahsilat Girişi "},
    {"demelerinlenmesi1", "Ödeme / Tediye  Fişleri"},
    {"HzlTahsilatGirii1", "Hızlı Tahsilat  Girişi"},
    {"HzlTediyeGirii1", "Hızlı Tediye  Girişi"},
    {"SenetTahsili1", "Müsteri Senet  Tahsilatı  Girişi"},
    {"SenetdemeGirii1", "Firma Senet Ödeme"},
    {"TahsilEdileneklerinGirii1", "Müsteri Çek Tahsilatı  Girişi"},
    {"KasaHareketRaporlar1", "Kasa  Hareket Raporları"},
    {"KasaEkstresi1", "Kasa Hesap Ekstresi"},
    {"AylaraGreSatRakamlar1", "Aylık Satış Toplamları"},
    {"AylkAlmToplamlar1", "Aylık Alım Toplamları"},
    {"MteriSatZiyaretRaporu1", "Cari Satış Ziyaret Raporu"},
    {"arihAralndademeYapmayanCariler1", "Tarih Aralığında Ödeme Yapmayan  Cari Hesaplar"},
    {"SatElemanBazndaDeerlendirmeRaporu1", "Müşteri Temsilcisi Değerlendirme Raporu"},
    {"SatRaporuFirmayaGreSatcyaGre1", "Cari Değerlendirme Raporu"},
    {"kiTarihArasSatBilgisiRapuru1", "İki Tarih Arası Detaylı Satış Raporu"},
    {"kiTarihArasSatzeti1", "İki Tarih Arası Satış Özeti"},
    {"SatHedefAnalizi1", "Satış Hedef Analizi "},
    {"oplamSatRakamlar1", "Satış Toplamları"},
    {"AyrntlSatRakamlar1", "Ayrıntılı Satış  Rakamları"},
    {"FaturalanmamSatlar1", "Faturalanmamış Satışlar"},
    {"FaturaListesiKDVRaporu1", "Fatura  Listesi / KDV Raporu"},
    {"eklifDkm1", "Satış Teklif Dökümleri"},
    {"eklifFiListesi1", "Satış Teklif Fiş Listesi"},
    {"oplamAlmRakamlar1", "Alım  Toplamları"},
    {"DetaylAlmRaporu1", "Ayrıntılı Alım  Raporu"},
    {"FaturalanmamAlmlar1", "Faturalaşmamış Alımlar-İrsaliyeler"},
    {"AlmFaturalarDkm1", "Fatura  Listesi / KDV Raporu"},
    {"CariHesazndaDeerlendirmeRaporu1", "Cari Değerlendirme Raporu"},
    {"HareketGrmeyenCariHesaplar1", "Hareket Görmeyen Cari Hesaplar"},
    {"AylkRaporlar1", "Aylık Analizler"},
    {"letmeDurumuRaporu1", "İşletme Durum Raporu"},
    {"GenelAnazlizRaporla1", "Genel Analiz Raporları"},
    {"GnSonuRaporu1", "Gün Sonu Raporu"},
    {"demeRaporu1", "Ödeme Raporu"},
    {"BarkodYazdr1", "Barkod Yazdır"},
    {"RafEtiketiYazdr1", "Barkod Yazdır"},
    {"PerkonFG1200rnAktarm1", "PERKON FG 1200 ÜRÜN AKTARIMI"},
    {"eraziinVeriAktarmDosyasOlutur1", "Terazi  Aktarım Dosyası Oluştur"},
    {"StokKontol1", "Stok Servis İşlemleri"},
    {"CariServisKontrol1", "Cari Servis Kontrol"},
    {"SilinenKaytlar1", "Silinen Kayitlar"},
    {"FirmalarArasBilgiKopyalama1", "Firmalar Arası Bilgi Kopyalama"},
    {"KaytLogBilgis1", "Stok Kartı ve Alış Faturası Log Bilgisi"},
    {"SatlarXMLOlarakAktar1", "İki Tarih Arası Detaylı Satış Raporu"},
    {"sstasyonlar1", "İş İstasyonları"},
    {"retimAralarTanm1", "Üretim Araçları Tanımı "},
    {"RotaTanm1", "Üretim Rotaları "},
    {"retimrnYaps1", "Üretim Ürün Yapısı (BOM)"},
    {"AnaretimPlanMPS1", "Ana Üretim Planı (MPS)"},
    {"retimMasrafAnalizi1", "Üretim  Masraf Analizi"},
    {"retimRotaMaliyetAnalizi1", "Üretim  Rota Maliyet Analizi"},
    {"ReeteGncelletir1", "Reçete Günceleştirme İşlemi"},
    {"MuhasebeFileri1", "Muhasebe Fişleri"},
    {"HesapPlan1", "Hesap Planı"},
    {"MuhasebeBalantAyarlar1", "Muhasebe Bağlantı Ayarları"},
    {"MuhasebeHesapListesi1", "Muhasebe Hesap Listesi"},
    {"MuhasebeHesapzeti1", "Muhasebe Hesap Özeti "},
    {"zetFiListesi1", "Özet Fiş Listesi "},
    {"AyrntlFiListesi1", "Ayrıntılı Fiş Listesi "},
    {"MuavinDefteri1", "Muavin Defteri"},
    {"DefteriKebir1", "Defter-i Kebir"},
    {"YevmiyeDefteri1", "Yevmiye Derteri"},
    {"KasaDefteri1", "Kasa Defteri"},
    {"GenelMizan1", "Genel Mizan "},
    {"AylkMizan1", "Aylık Mizan "},
    {"kiTarihArasMizan1", "İki Tarih Arası Mizan "},
    {"BilanoTablosu1", "Bilanço Tablosu"},
    {"SatMaliyetTablosu1", "Satışların Maliyeti Tablosu"},
    {"KarZararTablosu1", "Kar- Zarar Tablosu"},
    {"NakitAkTablosu1", "Nakit Akış Tablosu"},
    {"KarDatmTablosu1", "Kar Dağıtım Tablosu"},
    {"KDVBeyannamesi1", "KDV Beyannamesi"},
    {"MuhtasarBeyannamesi1", "Muhtasar Beyannamesi"},
    {"GeiciVergiBeyannamesi1", "Geçici Vergi Beyannamesi"},
    {"KantarOnay1", "Onay Bekleyen Kantar  Fişler"},
    {"GenelMeyveGiriFiyatlandrma1", "Genel Meyve Giriş  Fiyatlandırma"},
    {"GenelMeyveGiriTablosu1", "Genel Meyve Giriş Tablosu"},
    {"GenelMeyvekTablosu1", "GENEL MEYVE ÇIKIŞ TABLOSU"},
    {"MalzemeGirileri1", "Malzeme Girişleri"},
    {"KantarListesi1", "kantarlistesi"},
    {"KasaGirikFii1", "KASA GİRİŞ ÇIKIŞ FİŞİ"},
    {"CariBazndaKasaGirikDkm1", "Cari Bazında Kasa Giriş Çıkış Dökümü"},
    {"CariBazndaKasaGirikToplamlar1", "Cari Bazında Kasa Giriş Çıkış Toplamları"},
    {"MeyveHesapzeti1", "Meyve Hesap Özeti"},
    {"MeyveKmlatifi1", "Meyve Kümülatifi"},
    {"MeyveGiriToplamlar1", "Meyve Giriş Toplamları"},
    {"CariHesapBazndaMeyveToplamlar1", "Cari Hesap Bazında Meyve Toplamları"},
    {"KantarGiriRaporu1", "Kantar Giriş  Raporu"},
    {"lenmemiMalRaporu1", "İŞLENMEMİŞ TARTIM RAPORU"},
    {"PaletSorgula1", "BARKOD SORGULAMA"},
    {"rnPaletReeteleri1", "Ürün Palet Reçeteleri"},
    {"KaliteKontrolTestTanmlar1", "Kalite Kontrol Test Tanımları"},
    {"SatnalamaKaliteKontrolTesti1", "Satınalama Kalite Kontrol Testleri"},
    {"retimKaliteKontrolTesti1", "Üretim Kalite Kontrol Testleri"},
    {"KaliteKontrolTestListesi1", "Kalite Kontrol  Test  Listesi"},
    {"retimKaliteKontrolTestSonuRaporu1", "Üretim  Kalite Kontrol Test   Sonuç Raporu"},
    {"SatnalmaKaliteKontrolTestSonuRaporu1", "Satınalma Kalite Kontrol Test   Sonuç Raporu"},
};

// Finds the row of a command by its name, or gives null when the table has none. A missing row is
// not the same as a row with a null caption: the first is reported as a gap in the table, the
// second is a command that is expected to open nothing. The pointer leads into the static table,
// so it stays valid for the whole run and nobody has to free it.
const Opening* opening(const QString& name) {
    // Built at the first call and kept for the later ones, so the walks with their hundreds of
    // lookups read the table only once.
    static const QHash<QString, const Opening*> byName = [] {
        QHash<QString, const Opening*> names;
        // The loop variable has to be a reference: the address stored is that of the table's own
        // element. With a copy as loop variable, each stored pointer would dangle as soon as its
        // turn of the loop ended.
        for (const Opening& row : kOpenings) names.insert(QString::fromLatin1(row.name), &row);
        return names;
    }();
    // The second argument is what a name without a row yields, and the callers test for exactly
    // that null.
    return byName.value(name, nullptr);
}

// Takes a snapshot of the windows on show at this moment. The walks take one before and one after
// an action and treat the difference as what the action opened, so the main window and whatever
// else was already up is left out without being named.
QList<QWidget*> shownWindows() {
    QList<QWidget*> windows;
    // Qt lists hidden top-level widgets here too, which is why visibility is tested. A window that
    // closing merely hides, like that of NakliyeGirii1, is thus absent from the snapshot before a
    // choice and counts as opened when it is shown again.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->isWindow())
            windows << widget;
    }
    return windows;
}

// Adds to the login fixture what a walk needs: the main program's windows registered, a right for
// every menu command, a timer that ends stray modal loops, and the two helpers that open windows,
// check them and close them again. No main window is started by SetUp, so each test can still
// change the user's data before it calls startedWindow().
class MenuWalkTest : public shell::test::LoginFixture {
  protected:
    // Everything here is done before a test makes its main window, so the rows of rights are
    // already in the database when the window is started.
    void SetUp() override {
        // Has to come first: the steps below use the run and the test database together with what
        // the base fixture prepares.
        LoginFixture::SetUp();
        registerMainProgramWindows(run.context);
        // The administrator holds every right.
        for (const shell::MenuCommand& item : menuCommands())
            zitra::testing::testDatabase().exec(
                QStringLiteral(
                    "INSERT INTO yet (SIRKOD, KULLANICI, MENUADI, DURUM, VIS) VALUES (?, 1, ?, 2, 1)"),
                {QString::fromUtf8(zitra::testing::kCompany), item.name});
        // A window that runs a modal loop of its own would stop the walk: it is ended and named.
        QObject::connect(&modalCloser_, &QTimer::timeout, [this] {
            // The timer needs a running event loop to fire, and a modal loop is one: when a choice
            // blocks inside such a loop, this slot runs within it and ends it, and the choice then
            // returns to the walk. Without it the test would hang at that item. One call ends one
            // modal window, the active one, so windows stacked on each other are ended one after
            // the other by later ticks.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                // The title is noted before the window is ended, since it is what names the
                // culprit in the failure that check() reports.
                strayModals_ << modal->windowTitle();
                // done() makes the loop of QDialog::exec() return, with the same result as a
                // cancelled dialog, so code waiting for an answer goes on as if the user had
                // declined. A modal widget that is no QDialog has no such call and is closed
                // instead.
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->done(QDialog::Rejected);
                else
                    modal->close();
            }
        });
        // The timer repeats every 200 ms for as long as the fixture lives. A stray modal window
        // therefore holds up the walk for about a fifth of a second, not for ever.
        modalCloser_.start(200);
    }

    // The caller owns the window and with it the menu and the tree, so pointers to actions and
    // nodes hold only as long as the returned pointer does. Rights and role have to be in the
    // database before the call.
    std::unique_ptr<shell::Tanaform> startedWindow() { return startedAsAdministrator(); }

    // Chooses one item (`choose` does what the user does), checks what it shows and closes it again.
    void check(const shell::MenuCommand& item, const shell::CommandAction& action, const char* expected,
               const std::function<void()>& choose, const char* where) {
        // Puts the way taken ("menu" or "tree") and the item's name in front of every failure
        // below. The walks call this function for hundreds of items, so the position of a failing
        // line alone would not tell which one it was.
        SCOPED_TRACE(std::string(where) + " " + item.name.toStdString());
        // Has to be taken before the choice, since any visible window missing from this list is
        // later taken as opened by it.
        const QList<QWidget*> before = shownWindows();
        // Drops titles noted earlier, for example while the main window was started, so that a
        // stray modal window is charged to the item that brought it up.
        strayModals_.clear();
        // Runs the user's action directly, without posting it. If the action enters a modal loop,
        // this call returns only after the timer has ended that loop.
        choose();
        // Handles the events the choice has left in the queue, so that a window shown by a posted
        // event is up before the second snapshot is taken.
        QApplication::processEvents();
        QList<QWidget*> opened;
        // Goes by visible windows and not by the form registry, so a second window or a message
        // box left open beside the right one is noticed as well.
        for (QWidget* window : shownWindows()) {
            if (!before.contains(window))
                opened << window;
        }
        // Judged apart from the windows: an item fails here if it ran a modal loop on the way,
        // even when the right window is up at the end. The titles noted by the timer are printed,
        // as those windows are gone by now.
        EXPECT_TRUE(strayModals_.isEmpty()) << strayModals_.join(QStringLiteral(", ")).toStdString();
        // Two kinds of choice arrive with a null caption: a command without a window, such as
        // EFaturaGnderme1, and an item refused to the role being tested. In both cases one visible
        // new window is enough to fail.
        if (!expected) {
            EXPECT_TRUE(opened.isEmpty()) << item.name.toStdString() << " opens nothing";
        } else if (opened.size() != 1) {
            // Covers none as well as two or more. The failure is added without leaving the
            // function, because the windows still have to be closed below; an early return would
            // leave them on the screen for the next items.
            ADD_FAILURE() << item.name.toStdString() << " showed " << opened.size() << " windows, not one "
                          << QString::fromLatin1(action.className).toStdString();
        } else {
            // Sound only because the branch above has dealt with every size but one, so the list
            // is not empty here.
            QWidget* window = opened.front();
            // Compares the window itself, not just a class name: the one on the screen must be the
            // one the registry gives as the latest of the class the action names. A window of
            // another class with the same caption fails here, which matters because captions
            // repeat, as "Ambar Transfer Fişi" does for two items.
            EXPECT_EQ(run.context.forms().latest(QString::fromLatin1(action.className)), window)
                << item.name.toStdString() << " did not open a window of "
                << QString::fromLatin1(action.className).toStdString();
            // The caption is the second half of the proof. Several items can share a class and
            // differ only in what the window is told to show, and then the title is what tells
            // them apart.
            EXPECT_EQ(window->windowTitle(), QString::fromUtf8(expected)) << item.name.toStdString();
        }
        // Closes everything that came up, right or wrong, so the next item starts from the same
        // screen. A window left open would be part of its first snapshot, and an item that only
        // raised that window again would seem to open nothing.
        for (QWidget* window : opened) window->close();
        // Lets the closing run its course first, as it may post further events, among them the
        // request to delete the window.
        QApplication::processEvents();
        // A plain processEvents() leaves objects marked by deleteLater() alive, since their
        // deletion waits for control to return to an event loop. Sending these events by hand,
        // with null for every receiver, destroys the closed windows now; otherwise they would pile
        // up over the whole walk.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The order of these two lines matters: the texts are kept for the caller first, and then
        // the prompter's record is emptied. Swapped, `messages_` would be empty after each choice
        // and the role test could not see a refusal. Clearing also keeps one item's messages from
        // showing up with the next.
        messages_ = run.prompter.messageTexts();
        run.prompter.clearRecorded();
    }

    // Opens every window `context` registers (`open` does it as the program does) and checks each window
    // shown on the screen: its state against the maximised list, its size, its buttons and fields and its
    // captions, and that every field keeps its style when it takes and loses the focus. Gives the number of
    // windows checked.
    int walkFitting(session::FormContext& context, const std::function<void(const QString&)>& open,
                    const QSet<QString>& maximised) {
        // Counts windows, not classes: a class that shows nothing adds 0 and one that shows two
        // windows adds 2. The function does not fail for a class without a visible window, so the
        // caller compares the total with a minimum; without that, a walk that opened nothing would
        // pass.
        int walked = 0;
        for (const QString& className : context.forms().registeredWindows()) {
            SCOPED_TRACE(className.toStdString());
            // The same comparison of two snapshots as in check(), but here any number of new
            // windows is accepted and each one is examined.
            const QList<QWidget*> before = shownWindows();
            strayModals_.clear();
            // Opening is left to the caller because the programs differ in it: some go through the
            // registry's open(), others through a function of their own. The timer from SetUp
            // works here too, so a form that runs a modal loop still returns.
            open(className);
            QApplication::processEvents();
            // The loop runs over a list made once, so closing a window inside it does not disturb
            // the iteration. A modal window the timer has already ended is no longer visible and
            // is not counted.
            for (QWidget* window : shownWindows()) {
                if (before.contains(window))
                    continue;
                ++walked;
                // The list of maximised windows speaks only for the window of the class being
                // opened. For another window that came up with it, the state it has now is taken
                // as the declared one, so its size and its fields are still examined while its
                // state cannot be objected to. The cast gives both branches the type bool, as the
                // test of the flag yields a set of flags.
                const bool declared = window == context.forms().latest(className)
                                          ? maximised.contains(className)
                                          : bool(window->windowState() & Qt::WindowMaximized);
                // Gives the faults as texts, an empty list meaning none, so one failure can name
                // all that is wrong with a window at once and the walk goes on to the next.
                const QStringList faults = testing::screenFitFaults(window, declared);
                EXPECT_TRUE(faults.isEmpty())
                    << className.toStdString() << " \"" << window->windowTitle().toStdString()
                    << "\": " << faults.join(QStringLiteral("; ")).toStdString();
                // Done while the window is still open, since the fields are given the focus and
                // lose it again. It comes after the check of the layout, so that one sees the
                // window as it was opened.
                const QStringList styleFaults = testing::focusStyleFaults(window);
                EXPECT_TRUE(styleFaults.isEmpty())
                    << className.toStdString() << " \"" << window->windowTitle().toStdString()
                    << "\": " << styleFaults.join(QStringLiteral("; ")).toStdString();
                // Closed within the loop, after both checks have run, so no window stays open to
                // be taken for part of the next class's starting point.
                window->close();
            }
            QApplication::processEvents();
            // Destroys the closed windows before the next class is opened, for the same reason as
            // in check(): processEvents() alone would keep those marked for deletion.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            run.prompter.clearRecorded();
        }
        return walked;
    }

    // Works in every test of the fixture, including those that never look at the titles it notes.
    QTimer modalCloser_;
    // Titles of the modal windows the timer has ended since the list was last cleared. Both
    // helpers clear it before they open something, so it never mixes two choices.
    QStringList strayModals_;
    QStringList messages_;  // what the last choice showed
};

// Goes through the command list and not through the menu's widgets, picks the items without
// children that a user can see, and triggers the action of each. What is left out are submenus,
// separators and items hidden by themselves or by a menu above them.
TEST_F(MenuWalkTest, everyVisibleItemOfTheMenuOpensItsWindow) {
    auto main = startedWindow();
    // An assertion that ends the test, since every step below goes through the menu.
    ASSERT_NE(main->mainMenu(), nullptr);
    const auto& menu = menuCommands();
    // Runs parallel to the command list: the entry at an index belongs to the command at the same
    // index.
    const auto& visible = main->mainMenu()->visibility();
    int chosen = 0;
    for (int index = 0; index < int(menu.size()); ++index) {
        const shell::MenuCommand& item = menu[index];
        // An item with children only unfolds a submenu and a separator cannot be chosen, so
        // neither has a window to check.
        if (!item.children.empty() || item.isSeparator())
            continue;
        bool shown = true;
        // An item can be seen only if each menu above it can. The loop starts at the item and
        // climbs through `parent` until that is negative: for an item at 12 with parent 4, whose
        // own parent is -1, it tests the entries 12 and 4. Testing the item's own entry alone
        // would also choose items inside a hidden submenu.
        for (int up = index; up >= 0; up = menu[up].parent) shown = shown && visible[up];
        if (!shown)
            continue;
        const Opening* row = opening(item.name);
        if (!row) {
            // The walk goes on, so one run names all the items that lack a row. Such an item is
            // not counted either, and the total at the end is then short as well.
            ADD_FAILURE() << item.name.toStdString() << " is not in the table";
            continue;
        }
        QAction* action = main->mainMenu()->action(item.name);
        // Ends the test on null, because the next line and the choice itself use the pointer.
        ASSERT_NE(action, nullptr) << item.name.toStdString();
        // A disabled QAction ignores trigger(). Without this line such an item would only be
        // reported as having shown no window, which hides the reason.
        EXPECT_TRUE(action->isEnabled()) << item.name.toStdString();
        // Triggering the action sends the same signal as a click on the item, so the program's own
        // connection from the menu to the window is part of what is tested.
        check(
            item, item.action, row->caption, [action] { action->trigger(); }, "menu");
        ++chosen;
    }
    // Holds the number of items chosen, so that items which vanish from the menu or become hidden
    // do not shorten the walk unnoticed. The command without a window counts too. Adding, hiding
    // or removing an item means changing this number and, for a new item, the table.
    EXPECT_EQ(chosen, 318);
}

// Collects the nodes without children below `item`, depth first and in the order the tree shows
// them. An item that has no children itself is the only result. The nodes still belong to the
// tree, so the pointers must not be used after the main window is gone. The list is added to, not
// cleared.
void treeLeaves(QTreeWidgetItem* item, std::vector<QTreeWidgetItem*>& leaves) {
    if (item->childCount() == 0)
        leaves.push_back(item);
    // Needs no `else`: for a leaf the loop runs zero times.
    for (int i = 0; i < item->childCount(); ++i) treeLeaves(item->child(i), leaves);
}

// The counterpart of the menu walk for the navigation tree. It starts from the nodes on display,
// takes each leaf back to its command through the index stored in it, and expects the window of
// the command's `treeAction`, which may differ from the one the menu opens.
TEST_F(MenuWalkTest, everyNodeOfTheTreeOpensItsWindow) {
    auto main = startedWindow();
    QTreeWidget* tree = main->navigationWindow()->tree();
    std::vector<QTreeWidgetItem*> leaves;
    // The walk covers what hangs below the first top-level item. A branch placed beside it would
    // not be reached, and the count at the end would not show it.
    treeLeaves(tree->topLevelItem(0), leaves);
    int chosen = 0;
    for (QTreeWidgetItem* node : leaves) {
        // Each node carries the index of its command in menuCommands() as user data. This link,
        // not the text of the node, decides which row of the table applies.
        const int index = node->data(0, Qt::UserRole).toInt();
        // Ends the test, because the index is used as a subscript in the next line and a negative
        // one would read outside the list.
        ASSERT_GE(index, 0) << node->text(0).toStdString() << ": a node without a menu item";
        const shell::MenuCommand& item = menuCommands()[index];
        const Opening* row = opening(item.name);
        if (!row) {
            ADD_FAILURE() << item.name.toStdString() << " is not in the table";
            continue;
        }
        // Every right was given in SetUp, so a node that is still disabled points to a fault in
        // how rights are applied to the tree.
        EXPECT_FALSE(node->isDisabled()) << item.name.toStdString();
        // Falls back to the menu's caption unless the row has one for the tree. For
        // SatrsaliyesiFaturalatr1 the menu must show "SATIŞ  FATURASI  GİRİŞİ" and the tree "Satış
        // irsaliyesi Faturalaştır"; for BankaTanm1 both must show "Banka Tanımı".
        check(
            item, item.treeAction, row->treeCaption ? row->treeCaption : row->caption,
            [tree, node] {
                // The key press goes to the tree and not to a node, so the node has to be made the
                // current one first; otherwise Return would open whatever was chosen before.
                tree->setCurrentItem(node);
                zitra::testing::pressKey(tree, Qt::Key_Return);
            },
            "tree");
        ++chosen;
    }
    // The same number as in the walk of the menu: the tree offers as many leaves as the menu has
    // visible items. A change to one side alone shows up as a difference between the two tests.
    EXPECT_EQ(chosen, 318);
}

// Every window the program registers, opened as its menu item opens it, on the test's screen of 1024 x 768:
// in the state it declares (maximised where the list beside the registry says so), within the screen, every
// button and field in reach and every caption whole.
TEST_F(MenuWalkTest, everyRegisteredWindowOpensAsDeclaredAndFitsA1024By768Screen) {
    auto main = startedWindow();
    // Ends the test on any other screen, since every result below is measured against this size: a
    // window that fits a larger screen proves nothing about this one, and the reverse holds for a
    // smaller one.
    ASSERT_EQ(main->screen()->availableGeometry().size(), QSize(1024, 768))
        << "the walk runs on the screen its test declares (run it through ctest)";
    // Names the classes that must open maximised. A class missing from the list must open in its
    // normal state, so the list is binding in both directions.
    const QSet<QString> maximised = testing::maximisedWindows();
    ASSERT_FALSE(maximised.isEmpty());
    // The main window, its quick buttons whole.
    const QStringList mainFaults = testing::screenFitFaults(main.get(), true);
    // The main window is measured first, while no other window has been opened over it, and as one
    // that is declared maximised.
    EXPECT_TRUE(mainFaults.isEmpty()) << mainFaults.join(QStringLiteral("; ")).toStdString();
    // A reference to the registry of this run. The gate is taken off it below, so forms.open() in
    // the walk is not stopped by a check of rights.
    auto& forms = run.context.forms();
    // Every window is walked, whatever the rights of the user logged in give him.
    forms.setOpenGate({});
    // Gathers the names in the list that the registry does not know. A misspelt class, or one
    // renamed on one side only, would otherwise just lose its check of the maximised state.
    QStringList unknown;
    for (const QString& listed : maximised)
        if (!forms.isRegistered(listed))
            unknown << listed;
    // A QSet gives its elements in no fixed order, so the names are sorted before they are
    // compared with the expected list, which is written in sorted order.
    unknown.sort();
    // The main windows of this program and of the weighing station, and the tree's window, are no registered
    // classes.
    EXPECT_EQ(unknown,
              (QStringList{QStringLiteral("Tagac"), QStringLiteral("Tanaform"), QStringLiteral("Tanamenu")}));
    // Opens each window by its class alone, without a menu item, so registered forms that no item
    // leads to are walked as well.
    const int walked = walkFitting(
        run.context, [&forms](const QString& className) { forms.open(className); }, maximised);
    // Not every class has to show a window when it is opened this way, so the total is only held
    // against half the registry. The division drops the remainder: with 301 classes more than 150
    // windows are needed, that is at least 151.
    EXPECT_GT(walked, forms.registeredWindows().size() / 2);
}

// The weighbridge's, the station's and the administration's windows, each program's registry in a run of its
// own, walked the same way. The list of maximised windows is the main program's (some of its classes share a
// name with another program's window); these programs maximise only the station's main window, which is not a
// registered one.
TEST_F(MenuWalkTest, theOtherProgramsWindowsOpenAsDeclaredAndFitA1024By768Screen) {
    // Has to outlive the loop, because the directory is removed together with this object. It
    // gives the programs an empty home of their own for the length of the test.
    QTemporaryDir home;
    // Changes the environment of the whole process and not just of this test, which is why the
    // program home is restored at the end.
    qputenv("ZITRA_HOME", home.path().toUtf8());
    // With an empty list every registered window is held to be declared as not maximised, so one
    // that opens maximised fails.
    const QSet<QString> noneMaximised;
    using Context = session::FormContext;
    // What differs between the programs: how the windows are registered, how one is opened, and
    // how many are expected. The loop below is the same for all of them, so another program needs
    // only a further entry.
    struct Program {
        // Only used to label failures, since the same class name can occur in more than one
        // program.
        const char* name;
        // Fills the registry of the context it is given. It runs before the walk, which asks that
        // registry for its classes.
        std::function<void(Context&)> registerWindows;
        // Opens one class the way the program itself does it, so whatever that program's opening
        // function adds is part of the test.
        std::function<void(Context&, const QString&)> open;
        // Compared with "greater than": for the weighbridge's 5, a walk of six windows passes and
        // one of five fails.
        int least;  // windows the walk reaches at least
    };
    // The weighbridge's forms are the ones that need equipment here: a maker of serial lines and a
    // way to print a report. Both are replaced, so the walk needs neither a serial port nor a
    // printer.
    const Program programs[] = {
        {"weighbridge",
         [](Context& context) {
             // The cast makes the lambda return a pointer to the base class, as the factory is
             // asked for a line of any kind. The second lambda takes a report, does nothing with
             // it and answers that it succeeded, so a window that prints on opening goes on as
             // after a good print.
             weighbridge::registerWeighbridgeForms(
                 context, [] { return static_cast<serial::SerialLine*>(new serial::FakeSerialLine); },
                 [](report::Report&) { return report::Outcome::success(); });
         },
         [](Context& context, const QString& className) {
             // Goes through the weighbridge's own function instead of forms().open(), as the
             // station does too; the administration's windows are opened straight from the
             // registry.
             weighbridge::openWeighbridgeForm(context, className);
         },
         5},
        {"station", [](Context& context) { station::registerStationForms(context); },
         [](Context& context, const QString& className) { station::openStationForm(context, className); }, 3},
        {"administration", [](Context& context) { admin::registerAdminForms(context); },
         [](Context& context, const QString& className) { context.forms().open(className); }, 2},
    };
    // Each turn builds its context anew and drops it at the end, so no registration of one program
    // is seen by the next.
    for (const Program& program : programs) {
        SCOPED_TRACE(program.name);
        // A context apart from the fixture's `run`, in which the main program's windows are
        // registered. Since some class names occur in both, one shared registry could open the
        // wrong program's window.
        testing::TestContext other;
        // The test database is shared by all the contexts; only its address is handed over, and
        // the context does not make one of its own.
        other.context.setDatabase(&zitra::testing::testDatabase());
        // The new context has not been through a login, so the company code is set by hand.
        other.context.sirketBilgileri().SIRKOD = QString::fromUtf8(zitra::testing::kCompany);
        // No answers are scripted for these windows. With this, a question asked while one opens
        // is answered by its default.
        other.prompter.answerUnscriptedByDefault();
        // Must come before the walk, as walkFitting() goes through the classes registered in this
        // context and would find none.
        program.registerWindows(other.context);
        // The lambda takes `program` and `other` by reference. That holds because walkFitting()
        // uses it only during the call, while both are alive.
        EXPECT_GT(
            walkFitting(
                other.context, [&](const QString& className) { program.open(other.context, className); },
                noneMaximised),
            program.least);
    }
    // Undoes the change to the program home while the temporary directory still exists, so later
    // tests in this process do not look for their files in a directory that has been removed.
    zitra::testing::restoreProgramHome();
}

// Every window class that the main menu, the tree, the side bar or a quick button opens.
const char* const kMenuClasses[] = {"TALISFATURASI",
                                    "TALISIADEFATURASIYEN",
                                    "TALISISLEMFISLERI",
                                    "TARACYUKLEME",
                                    "TAlacakdekonturaporu",
                                    "TAylikmizan",
                                    "TBIRIM",
                                    "TBanka",
                                    "TBankadancektahsilati",
                                    "TBilancotablosu",
                                    "TBordekonturaporu",
                                    "TCarihesapesktresi",
                                    "TDEPO",
                                    "TDEPOTRANSFER",
                                    "TFirmalistesi",
                                    "TGecicivergibeyannamesi",
                                    "TGenelmizan",
                                    "THesapPlani",
                                    "THesapplaniraporu",
                                    "THizmetFaturalari",
                                    "TIADE",
                                    "TIrsaliyeFaturalastir",
                                    "TIsEmirleriListesi",
                                    "TKREDIGIRIS",
                                    "TKampanya",
                                    "TKarzarar",
                                    "TKasatanimi",
                                    "TMALIYET",
                                    "TMalzemelistesi",
                                    "TMuhasebeFisleri",
                                    "TMuhtasarbeyannamesi",
                                    "TMusteriSenettahsilgirisi",
                                    "TMustericektahsilgirisi",
                                    "TPERAKENDESATIS",
                                    "TPERAKENDESATISYENI",
                                    "TPERFG1200",
                                    "TPOSSATIS",
                                    "TRP",
                                    "TRecetelistesi",
                                    "TSATISIADEFATURASI",
                                    "TSTOKHAREKETFORMU",
                                    "TSUBETRANSFER",
                                    "TSeriFaturaYazdirma",
                                    "TStokMaliyetlendirmeFifo",
                                    "TStokMaliyetlendirmeLifoFifoObf",
                                    "TTAKSITTAHSIL",
                                    "TTOPLUGIRIS",
                                    "TTahsilatGirisiHizli",
                                    "TTaksatisturlufisdokumu",
                                    "TUretimEmirleriListesi",
                                    "TUretimEmirleriMaliyetRaporu",
                                    "TUretimMalzemeListesi",
                                    "TYUKLEMEEMRI",
                                    "Talacakdekontlistesi",
                                    "Talimhizmetfaturalari",
                                    "Talimirsaliyeislemlistesi",
                                    "Talimtoplamlari",
                                    "Talinansiparisislemlistesi",
                                    "Tanalizraporumustasilbazinda",
                                    "Taracservisislemleri",
                                    "Taylaragorebanksatislistesi",
                                    "Taylaragoresatislistesi",
                                    "Taylaragoretahsilat",
                                    "Taylik_tahsilat",
                                    "Taylikalimtoplamlari",
                                    "Taylikanalizler",
                                    "Tayliksatisbeyannamesi",
                                    "Tayrintilialimraporu",
                                    "Tayrintilifislistesi",
                                    "Tayrintilisatislistesi",
                                    "Tbagkurciftci",
                                    "Tbahcedengirisler",
                                    "Tbahcesozlesmelistesi",
                                    "Tbahcetoplamlari",
                                    "Tbankaacilisfislistesi",
                                    "Tbankabakiye",
                                    "Tbankadabeklyentaksilar",
                                    "Tbankadancekilenler",
                                    "Tbankagruphizmet",
                                    "Tbankahavecekilenparahareketleri",
                                    "Tbankahesapekstresi",
                                    "Tbankahesapturutanimi",
                                    "Tbankaislemfisleri",
                                    "Tbankalartanimi",
                                    "Tbankavirmanfislistesi",
                                    "Tbankayatirilancekilenlistesi",
                                    "Tbankayayatanliste",
                                    "Tbarkod",
                                    "Tbarkodsorgu",
                                    "Tbolge",
                                    "Tbolgetoplam",
                                    "Tborcalacaklistesi",
                                    "Tborcdekontlistesi",
                                    "Tbos_kasagiriscikis",
                                    "Tboskasatoplamlari",
                                    "Tcaridegerlendirmeraporu",
                                    "Tcaridevir",
                                    "Tcarigiris_cikis",
                                    "Tcarihaesapislemlistesi",
                                    "Tcarihesapbakiyelistesi",
                                    "Tcarihesaplar",
                                    "Tcarihesapodemelistesi",
                                    "Tcarihesapriskbakiyesi",
                                    "Tcarihesaptahsilatlistesi",
                                    "Tcarihesaturutanimi",
                                    "Tcasaktarim",
                                    "Tcavusservis",
                                    "Tcekdetay",
                                    "Tcekler",
                                    "Tcekvesenet",
                                    "Tciroedilenceklerinodemesi",
                                    "Tdatacopy",
                                    "Tdefterikebir",
                                    "Tdegisenfiyatlar",
                                    "Tdepartman",
                                    "Tdepobazindastokraporu2",
                                    "Tdepoekstresi",
                                    "Tdetayhizmetbakiye",
                                    "Tdovizturtanimi",
                                    "Tdurumraporu",
                                    "Teksistoklar",
                                    "Tetikettustanimi",
                                    "Tfabrikarpuantajraporu",
                                    "Tfaturalar",
                                    "Tfirmaceklistesikendicekimiz",
                                    "Tfirmacektahsilgirisi",
                                    "Tfirmaf",
                                    "Tfirmagrup",
                                    "Tfirmasenetodemeparca",
                                    "Tfirmasenetraporlari",
                                    "Tfiyatana",
                                    "Tfiyatgor",
                                    "Tfiyatgor1",
                                    "Tfiyatliste",
                                    "Tfiyatonay",
                                    "Tgelenhavaleler",
                                    "Tgenelanaliz",
                                    "Tgenelgiderkarti",
                                    "Tgenelgiderkartraporu",
                                    "Tgenelgiris_tablosu",
                                    "Tgenelgiris_tablosucikislar",
                                    "Tgenelrapor",
                                    "Tgiristoplamlari",
                                    "Tgonderilenhavaleler",
                                    "Tgruphizmetekstresi",
                                    "Tgunluksatis",
                                    "Tgunugecmis",
                                    "Thareketgormeyencariler",
                                    "Thareketgormeyenstoklar",
                                    "Thazirmalefisleri",
                                    "Thazirmalraporu",
                                    "Thizlicari",
                                    "Thizmetbakiye",
                                    "Thizmetekstresi",
                                    "Thizmetfaturasilistesi",
                                    "Thizmetgrup",
                                    "Thizmetkartlari",
                                    "Tikitariharasimizan",
                                    "Tirsaliyeislemlistesi",
                                    "Tirsaliyelistesi",
                                    "Tislenmemisstok",
                                    "Tkalitekontroltestleri",
                                    "Tkalitekontroltestsonuclarilistesi",
                                    "Tkalitetesti",
                                    "Tkalitetestlisteleri",
                                    "Tkantarlistesi",
                                    "Tkantaronaymenu",
                                    "Tkantarstokgiris",
                                    "Tkapasiteplanlamauretim",
                                    "Tkardagitimtablosu",
                                    "Tkarzar",
                                    "Tkasaacilis",
                                    "Tkasadefteri",
                                    "Tkasahareketraporlari",
                                    "Tkasahareketraporu",
                                    "Tkasahesapeks",
                                    "Tkasaislem",
                                    "Tkasavirman",
                                    "Tkayitlimallarlistesi",
                                    "Tkdvbeyannamesi",
                                    "Tkredikartiodemelistesi",
                                    "Tkredikartlitahsilatliste",
                                    "Tkritikstoklar",
                                    "Tkurtakip",
                                    "Tlog",
                                    "Tmahaletanimlari",
                                    "Tmaliyetanalizraporu",
                                    "Tmaliyetolustuma",
                                    "Tmaliyettakvimi",
                                    "Tmaliyetyerlerilistesi",
                                    "Tmaliyetyerleriraporu",
                                    "Tmalzemefislistesi",
                                    "Tmalzemegiristoplamlari",
                                    "Tmalzemehesapozeti",
                                    "Tmarkatanimi",
                                    "Tmasrafanalizraporu",
                                    "Tmasraftanimlari",
                                    "Tmeyvehesabitoplam",
                                    "Tmeyvekalite",
                                    "Tmodeltanimi",
                                    "Tmuavindefter",
                                    "Tmuhasebehesapozeti",
                                    "Tmuhbaglati",
                                    "Tmustahsilmakbuzlari",
                                    "Tmustahsilmakbuzudokumu",
                                    "Tmustahsilmakbuzugirisi",
                                    "Tmustahsiltanimi",
                                    "Tmustericeklistesibankatahsilineverilenler",
                                    "Tmustericeklistesiciroolanlar",
                                    "Tmustericeklistesigiristarihinegore",
                                    "Tmusterisenetlistesivadetarihinegoreportfoydeolanlar",
                                    "Tmusterisenetraporlari",
                                    "Tnakitakistablosu",
                                    "Tnakliyedokumu",
                                    "Tnakliyegirisi",
                                    "Todememakbuzlistesi",
                                    "Todemeplanilistesi",
                                    "Tozefislitesi",
                                    "Tpaletrecete",
                                    "Tpasifmusteri",
                                    "Tpasiftahsilat",
                                    "Treceteguncel",
                                    "Tsaticidegerlendirme",
                                    "Tsatinalamakalitekontroltestsonuclarilistesi",
                                    "Tsatinalmacaridegerlendirmeraporu",
                                    "Tsatisfaturalari",
                                    "Tsatisfaturasi",
                                    "Tsatishedefanalizi",
                                    "Tsatishedefleri",
                                    "Tsatishrk",
                                    "Tsatisirsaliyelistesi",
                                    "Tsatislarinmaliyettablosu",
                                    "Tsatislistesi",
                                    "Tsatistoplamlari",
                                    "Tsatisturlufisdokumu",
                                    "Tsayim",
                                    "Tsenetanalizi",
                                    "Tsenetdetay",
                                    "Tsenetler",
                                    "Tsenettahsilatdeyi",
                                    "Tsenetvadegun",
                                    "Tservisdokumu",
                                    "Tsilinendosyalar",
                                    "Tsiparisdokumu",
                                    "Tsiparisdokumusatinalma",
                                    "Tsiparisislemlistesi",
                                    "Tsipariskarsilama",
                                    "Tsiparislisteleridokumu",
                                    "Tsiparislisteleridokumusatinalma",
                                    "Tsiparistoplamlari",
                                    "Tsiparistoplamlarisatinalma",
                                    "Tsozlesme",
                                    "Tsozlesmehrk",
                                    "Tstctnm",
                                    "Tstokdeger",
                                    "Tstokekstresi",
                                    "Tstokenteg",
                                    "Tstokf",
                                    "Tstokfislistesi",
                                    "Tstokgirpt",
                                    "Tstokgrup",
                                    "Tstokgrupalt",
                                    "Tstokgrupdetay",
                                    "Tstokharekeleri",
                                    "Tstokislemlistesi",
                                    "Tstokmaliyetlendirme",
                                    "Tstokrap",
                                    "Tstokrapalsat",
                                    "Tstokrapdeg",
                                    "Tstokrapgircik",
                                    "Tstokraporuanabirimcinsinde",
                                    "Tstoksatislis",
                                    "Tstoksiparisdurumu",
                                    "Ttahsilatmakbuzlistesi",
                                    "Ttaksitkart",
                                    "Ttaksitlikredigirisi",
                                    "Ttaksitmusteribakiyelistesi",
                                    "Ttaksitvadetarihinegore",
                                    "Ttalepfislerilistesi",
                                    "Ttalepkarsilama",
                                    "Ttalepkasilamaraporu",
                                    "Ttaleplistesi",
                                    "Ttasimairsaliyeliste",
                                    "TtediyeHizli",
                                    "Tticarigrup",
                                    "Ttoplammaliye",
                                    "Ttoplufiyatdegistirme",
                                    "Turetcicigiriscikis",
                                    "Turetim_rotalari",
                                    "Turetimaraclaritanimi",
                                    "Turetimfirekarsilatirma",
                                    "Turetimkalitetesti",
                                    "Turetimkarsilastirma",
                                    "Turetimplanlama",
                                    "Turetimrecelerilisteleri",
                                    "Turetimrotamaliyetanalizi",
                                    "Turetimurunyapisi",
                                    "Turetimyerleri",
                                    "Tverilenteklifdokumu",
                                    "Tverilentekliffislistesi",
                                    "Tverilenteklifler",
                                    "Tvirmandekontlistesi",
                                    "Txmlaktarim",
                                    "Tyevmiyedefteri",
                                    "Tyevmiyefisleri_listesi",
                                    "Tyevmiyegirisi",
                                    "Tyevmiyekarti",
                                    "Tyevmiyetoplami",
                                    "Tziyaretraporu"};

// Works on the data alone and opens no window: each class in the list above must be registered and
// must have a way for the user to reach it. The walks start from the items and ask for their
// windows; this test starts from the classes and asks for an item or a button.
TEST_F(MenuWalkTest, everyClassTheMenuOpensIsRegisteredAndHasAVisibleItemOrButton) {
    // Works out what is visible from the rights in the database, for the company and the user
    // number 1 under which SetUp stored its rows. No main window is needed for that.
    const shell::MenuVisibility visible = shell::applyRights(shell::readRightsRows(
        zitra::testing::testDatabase(), QString::fromUtf8(zitra::testing::kCompany), 1));
    for (const char* name : kMenuClasses) {
        const QString className = QString::fromLatin1(name);
        // Does not end the test, so one run names every class that fails, and a class missing from
        // the registry is still checked for an item or a button.
        EXPECT_TRUE(run.context.forms().isRegistered(className)) << name << " is not registered";
        // Asks for role "A", so items kept for certain roles count as far as that role may use
        // them.
        bool reached = shell::menuOpens(visible, QStringLiteral("A"), className);
        // A class without a visible item may still be opened by a quick button. The null check
        // comes before the comparison, so a button that names no class matches nothing, and
        // `reached` never falls back to false once it is true.
        for (const shell::QuickButton& button : shell::quickButtons())
            reached =
                reached || (button.action.className && className == QLatin1String(button.action.className));
        // Fails for a window that is registered but can no longer be chosen, for instance after
        // its item was hidden, which the walk through the visible items cannot notice by itself.
        EXPECT_TRUE(reached) << name << " is opened by no visible item or button";
    }
}

// The items kept for some roles open their window for those roles and tell every other one "Yetkiniz Yok",
// in the menu and in the tree alike (the tree's "Ödeme Raporu" lets role "S" in too).
TEST_F(MenuWalkTest, theItemsOfSomeRolesRefuseTheOthers) {
    // Runs the whole check once for each role, with a new main window each time. A role is a
    // single letter.
    for (const char* role : {"A", "S", "N"}) {
        SCOPED_TRACE(role);
        // The role is written to the user's row before the main window is started, so the window
        // is made for a user who already has it. The rights from SetUp stay complete, which means
        // that a refusal below comes from the role and not from a missing right.
        zitra::testing::testDatabase().exec(
            QStringLiteral("UPDATE user SET YETKI = ? WHERE KODU = ?"),
            {QString::fromLatin1(role), QString::fromUtf8(zitra::testing::kAdminCode)});
        auto main = startedWindow();
        QTreeWidget* tree = main->navigationWindow()->tree();
        std::vector<QTreeWidgetItem*> leaves;
        // Gathered once for each role, since the nodes belong to the main window of that turn.
        treeLeaves(tree->topLevelItem(0), leaves);
        // Counts the items with a rule on roles, not the ones refused, so the total must be the
        // same for each role.
        int gated = 0;
        for (int index = 0; index < int(menuCommands().size()); ++index) {
            const shell::MenuCommand& item = menuCommands()[index];
            // An item is of interest if either way of choosing it is restricted. The two are kept
            // apart because the menu and the tree can have different rules for the same item.
            if (!item.action.roles && !item.treeAction.roles)
                continue;
            ++gated;
            const Opening* row = opening(item.name);
            // Ends the test on null, since the caption is read from the row just below.
            ASSERT_NE(row, nullptr) << item.name.toStdString();
            // `roles` is a string of role letters and null stands for no restriction. With "AS",
            // for example, "A" and "S" pass and "N" is refused.
            auto allowed = [&](const shell::CommandAction& action) {
                return !action.roles || QString::fromLatin1(action.roles).contains(QLatin1String(role));
            };
            // Exactly this one message is expected. A refusal that is silent, or that shows a
            // second message, fails as well.
            const QStringList refused{shell::kNoRightMessage};
            QAction* action = main->mainMenu()->action(item.name);
            // For a role that is refused the expected caption becomes null, and check() then
            // demands that nothing opens.
            check(
                item, item.action, allowed(item.action) ? row->caption : nullptr,
                [action] { action->trigger(); }, "menu");
            // `messages_` was filled by the check() just before and describes only that choice.
            // Where the role is allowed it must be empty: the window has to open without any
            // message.
            EXPECT_EQ(messages_, allowed(item.action) ? QStringList() : refused) << item.name.toStdString();
            for (QTreeWidgetItem* node : leaves) {
                // Picks the nodes that stand for this command. The index is compared and not the
                // text, and every matching node is tested if the item stands in the tree more than
                // once.
                if (node->data(0, Qt::UserRole).toInt() != index)
                    continue;
                // Judged by the rule of the tree's own action, so the same item may open here and
                // be refused in the menu, or the other way round.
                check(
                    item, item.treeAction, allowed(item.treeAction) ? row->caption : nullptr,
                    [tree, node] {
                        tree->setCurrentItem(node);
                        zitra::testing::pressKey(tree, Qt::Key_Return);
                    },
                    "tree");
                // Must follow the tree's check() directly, because each call replaces the messages
                // of the one before.
                EXPECT_EQ(messages_, allowed(item.treeAction) ? QStringList() : refused)
                    << item.name.toStdString();
            }
        }
        // Makes sure the rules were really met: if the roles were lost from the command list, the
        // loop would skip every item and the test would pass without checking anything.
        EXPECT_EQ(gated, 5) << "the payment report, the recipe update and the three weighbridge tables";
        // Destroys this role's main window before the next turn changes the role and starts
        // another, so two of them never stand side by side. The pointers to the tree and its nodes
        // are invalid from here on; they are made anew in the next turn.
        main.reset();
        // Deletes what the closing window has left to deleteLater(), so that nothing of this login
        // is still alive when the next begins.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Covers a window that is kept and not destroyed when it is closed: opened from the menu, closed,
// then asked for again through the tree, it has to be the same object. The walks cannot tell, as
// they accept any window of the right class.
TEST_F(MenuWalkTest, nakliyeGirisiShowsItsOneWindowAgainFromTheMenuAndTheTree) {
    auto main = startedWindow();
    // Triggered directly and not through check(), which would close the window again before the
    // test could take hold of it.
    main->mainMenu()->action(QStringLiteral("NakliyeGirii1"))->trigger();
    // A QPointer turns null by itself when its object is deleted. A plain pointer would keep its
    // old value and could not show whether the window has survived.
    QPointer<QWidget> first = run.context.forms().latest(QStringLiteral("Tnakliyegirisi"));
    // Tested before close() is called through the pointer.
    ASSERT_NE(first, nullptr);
    first->close();
    QApplication::processEvents();
    // Carries out deletions that are waiting. Only after this does a pointer that is not null
    // prove that closing has kept the window; before it, a window marked for deletion would still
    // look alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Ends the test if the window is gone, since the lines below call it through the pointer.
    ASSERT_NE(first, nullptr) << "closing only hides it";

    QTreeWidget* tree = main->navigationWindow()->tree();
    std::vector<QTreeWidgetItem*> leaves;
    treeLeaves(tree->topLevelItem(0), leaves);
    for (QTreeWidgetItem* node : leaves) {
        // Finds the node by the command's index, as the nodes hold that and not the name. The loop
        // only moves the selection; nothing opens until the key is pressed.
        if (node->data(0, Qt::UserRole).toInt() == shell::commandIndex(QStringLiteral("NakliyeGirii1")))
            tree->setCurrentItem(node);
    }
    zitra::testing::pressKey(tree, Qt::Key_Return);
    // Compares addresses: a second window of the class would be the latest one and would differ
    // from the first.
    EXPECT_EQ(run.context.forms().latest(QStringLiteral("Tnakliyegirisi")), first.data());
    // Needed beside the comparison above, which would also hold if the key press had done nothing
    // and the hidden window were still the latest.
    EXPECT_TRUE(first->isVisible());
    // Hides the window again, so it is not left on the screen when the main window is destroyed.
    first->close();
}

}  // namespace
}  // namespace zitra::app
