#include "admin/user_flags.h"

namespace zitra::admin {

const std::vector<UserFlag>& userFlags() {
    static const std::vector<UserFlag> flags = {
        {"cari", "Cari Hesap Kartı Tanımı"},
        {"stok", "Stok Kartı Tanımı"},
        {"alis", "Alış Faturası"},
        {"satis", "Satış Faturası"},
        {"perakendeiade", "Perakende Satış İade"},
        {"perakende", "Perakende Satış"},
        {"fis", "Cari Hesap Hareket Fişi"},
        {"ekstre", "Cari Hesap Ekstresi"},
        {"borcalacak", "Borç Alacak Listesi"},
        {"kasa", "Kasa Ekstresi"},
        {"alisiade", "Alış İade Faturası"},
        {"satisiade", "Satış İade Faturası"},
        {"tahsilatgirisi", "Tahsilat Girişi"},
        {"odemegirisi", "Ödeme Çıkışı"},
        {"mustericekgirisi", "Müşteri Çek Girişi"},
        {"musterisenetgirisi", "Müşteri Senet Girişi"},
        {"firmacekcikisi", "Firma Çek Çıkışı "},
        {"borcdekontugirisi", "Borç Dekontu"},
        {"alacakdekonturgirisi", "Alacak Dekontu"},
        {"bakiyegorgirisi", "Bakiye Gör"},
        {"fiyatgorgiris", "Fiyat Gör"},
        {"bakiyegoster", "Bakiye Göster"},
        {"gunsonuraporu", "Gün Sonu Raporu"},
        {"isletmedurumraporu", "İşletme Durum Raporu"},
        {"satisozeti", "Satış Özeti"},
        {"satiskarlilik", "Satış Karlılık Raporu"},
        {"senetraporu", "Müşteri Senet Raporu"},
        {"mustericekraporu", "Müşteri Çek Raporu"},
        {"firmacekraporu", "Firma Çek Raporu"},
        {"depobazindastokraporu", "Depo Bazında Stok  Raporu"},
        {"stokgiriscikisrapuru", "Stok  Giriş Çıkış Raporu"},
        {"aylikanaliz", "Aylık Analiz Raporları"},
    };
    return flags;
}

}  // namespace zitra::admin
