// The header strip and the two side-bar pages, in their order on screen, each with the login-state right
// field whose exact "EVET" shows it. Side-bar captions need not match the window they open.
#include "shell/command_registry.h"

namespace zitra::shell {
namespace {

using session::TSirketBilgileri;
using Right = QString TSirketBilgileri::*;

// The type tells two slips of one class apart: Tcekdetay is opened with 27 for the customer's
// cheque and with 26 for the firm's own.
CommandAction newSlip(const char* className, int type) {
    return {ActionKind::NewSlip, className, type};
}

// Common path of the header, operation and report helpers. It fixes ButtonSpecial::None, so the
// calculator and close buttons, which have a special and an empty action, are written out as whole
// rows in buildButtons.
QuickButton button(const char* name, const char* caption, ButtonPlace place, Right right,
                   CommandAction action) {
    // The names are plain ASCII, but the captions hold Turkish letters in UTF-8: read as Latin-1,
    // the two bytes of "ş" would become two wrong characters.
    return {QString::fromLatin1(name), QString::fromUtf8(caption), place, right, action, ButtonSpecial::None};
}
// The text is called a hint here but lands in the same caption field as the side-bar texts.
QuickButton header(const char* name, const char* hint, Right right, CommandAction action) {
    return button(name, hint, ButtonPlace::Header, right, action);
}
QuickButton operation(const char* name, const char* caption, Right right, CommandAction action) {
    return button(name, caption, ButtonPlace::Operations, right, action);
}
QuickButton report(const char* name, const char* caption, Right right, CommandAction action) {
    return button(name, caption, ButtonPlace::Reports, right, action);
}

// A row's right is a pointer to a member of the login state, so the table holds no user's data and
// one copy serves every login. Rows may share a right: cari and cari1 both follow T::cari. The
// same window does not imply the same right: dokunmatik follows odemegirisi and the side-bar
// button odemegirisi follows odemegirisi2, though both open Todememakbuzlistesi.
std::vector<QuickButton> buildButtons() {
    using T = TSirketBilgileri;
    // Shared by the header button satis and its side-bar twin satis1, as purchaseInvoice is by
    // alis and alis1, so a changed class or type reaches both.
    const CommandAction salesInvoice = newDocument("Tsatisfaturasi", 20, 222);
    const CommandAction purchaseInvoice = newDocument("TALISFATURASI", 10, 220);
    // Twins do not always share an action: stok uses open() on Tstokf, while stok1 names the same
    // class with StockCardNew. A change to one of them leaves the other as it was.
    std::vector<QuickButton> buttons = {
        header("cari", "Cari Hesap Kartı Tanımı", &T::cari, open("Tfirmaf")),
        header("stok", "Stok Kartı Tanımı", &T::stok, open("Tstokf")),
        header("satis", "Satış Faturası", &T::satis, salesInvoice),
        header("alis", "Alış Faturası", &T::alis, purchaseInvoice),
        header("dokunmatik", "Ödeme Makbuz Listesi", &T::odemegirisi, open("Todememakbuzlistesi")),
        header("fis", "Tahsilat Giriş Fişi", &T::fis, open("Ttahsilatmakbuzlistesi")),
        header("ekstre", "Cari Hesap Ekstresi", &T::ekstre, open("TCarihesapesktresi")),
        header("borcalacak", "Borç Alacak Listesi", &T::borcalacak, open("Tcarihesapbakiyelistesi")),
        header("kasa", "Kasa Ekstresi", &T::kasa, open("Tkasahesapeks")),
        {QStringLiteral("dxButton34"), {}, ButtonPlace::Header, nullptr, {}, ButtonSpecial::Calculator},
        {QStringLiteral("dxButton1"),
         QStringLiteral("Kapat"),
         ButtonPlace::Header,
         nullptr,
         {},
         ButtonSpecial::Close},

        operation("stok1", " Stok Kartı Tanımı", &T::stok, {ActionKind::StockCardNew, "Tstokf"}),
        operation("cari1", "Cari Hesap Tanımı", &T::cari, open("Tfirmaf")),
        operation("fiyatgorgiris", "Araç Yükleme Planı", &T::fiyatgorgiris, open("TARACYUKLEME")),
        operation("alisfisi", "Bahçeden Giriş Fişi", &T::alis, newDocument("Tbahcedengirisler", 200)),
        operation("satisfisigiris", "Yevmiye Fişi", &T::satis, newDocument("Tyevmiyegirisi", 300)),
        operation("alis1", "Alış Faturası", &T::alis, purchaseInvoice),
        operation("alisiade", "Alış İade Faturası", &T::alisiade, newDocument("TALISIADEFATURASIYEN", 11)),
        operation("satis1", "Satış Faturası", &T::satis, salesInvoice),
        operation("satisiade", " Satış İade Faturası", &T::satisiade, newDocument("TSATISIADEFATURASI", 21)),
        operation("tahsilatgirisi", " Tahsilat Girişi", &T::tahsilatgirisi, open("Ttahsilatmakbuzlistesi")),
        operation("odemegirisi", "  Ödeme Çıkışı", &T::odemegirisi2, open("Todememakbuzlistesi")),
        operation("fis1", "Cari Hesap Hareket Fişi", &T::fis, open("Tcarigiris_cikis")),
        operation("mustericekgirisi", " Müşteri Çek Girişi", &T::mustericekgirisi, newSlip("Tcekdetay", 27)),
        operation("musterisenetgirisi", "Müşteri Senet Girişi", &T::musterisenetgirisi,
                  newSlip("Tsenetdetay", 29)),
        operation("firmacekcikisi", "Firma Çek Çıkışı", &T::firmacekcikisi, newSlip("Tcekdetay", 26)),
        operation("borcdekontugirisi", "Borç Dekontu", &T::borcdekontugirisi, open("Tborcdekontlistesi")),
        operation("alacakdekonturgirisi", "Alacak Dekontu", &T::alacakdekonturgirisi,
                  open("Talacakdekontlistesi")),
        operation("bakiyegorgirisi", "Bakiye Gör", &T::bakiyegorgirisi, open("Tfiyatgor1")),

        report("ekstre1", "  Cari Hesap Ekstresi", &T::ekstre, open("TCarihesapesktresi")),
        report("kasa1", "  Kasa Ekstresi", &T::kasa, open("Tkasahesapeks")),
        report("borcalacak1", "Borç Alacak Listesi", &T::borcalacak, open("Tcarihesapbakiyelistesi")),
        report("gunsonuraporu", "Gün Sonu Raporu", &T::gunsonuraporu, open("TTaksatisturlufisdokumu")),
        report("satisozeti", "Tarla  Analiz Raporu", &T::satisozeti, open("Tanalizraporumustasilbazinda")),
        report("satiskarlilik", "Satış Karlılık Raporu", &T::satiskarlilik, open("Tgunluksatis")),
        report("senetraporu", "Müşteri Senet Raporu", &T::senetraporu, open("Tmusterisenetraporlari")),
        report("mustericekraporu", "Müşteri Çek Raporu", &T::mustericekraporu,
               open("Tmustericeklistesigiristarihinegore")),
        report("firmacekraporu", "Firma Çek Raporu", &T::firmacekraporu,
               open("Tfirmaceklistesikendicekimiz")),
        report("depobazindastokraporu", "Paketlenmiş Mal  Raporu", &T::depobazindastokraporu,
               open("Thazirmalraporu")),
        report("stokgiriscikisrapuru", "Stok  Giriş Çıkış Raporu", &T::stokgiriscikisrapuru,
               open("Tstokrapgircik")),
        report("aylikanaliz", "Aylık Analiz Raporları", &T::aylikanaliz, open("Taylikanalizler")),
        report("isletmedurumraporu", "Bahçe Sözleşme Listesi", &T::isletmedurumraporu,
               open("Tbahcesozlesmelistesi")),
        report("bakiyegoster", "Bakiye Göster", &T::bakiyegoster, open("Tfiyatgor1")),
    };
    return buttons;
}

}  // namespace

// Built on the first call and kept until the program ends; C++ runs the initialiser once even when
// several threads arrive together. The list holds the buttons of all rights alike, and
// quickButtonShown decides for a given login.
const std::vector<QuickButton>& quickButtons() {
    static const std::vector<QuickButton> buttons = buildButtons();
    return buttons;
}

// The comparison is exact, so a field holding "Evet", "EVET " or nothing hides the button.
bool quickButtonShown(const QuickButton& button, const TSirketBilgileri& login) {
    // Has to come first: the calculator and close buttons have a null right, and applying a null
    // member pointer is undefined behaviour.
    if (!button.right)
        return true;
    // Parsed as login.*(button.right), because the plain dot binds tighter than .*, which in turn
    // binds tighter than ==. For cari1 this reads login.cari.
    return login.*button.right == QLatin1String("EVET");
}

}  // namespace zitra::shell
