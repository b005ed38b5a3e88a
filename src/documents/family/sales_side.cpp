/*
 * Builds the profile shared by the sales documents as plain data: policies first, then payment
 * slips, header fields, grid columns, commands and hand-offs. The header fields are listed first
 * and completed by a loop that looks up step, keys and flags by column name, so the lookup tables
 * must use the same spelling. Commands are tied to their target windows by the EditorCommand value
 * in the hand-off list. The captions and the label source that differ between members come from
 * the texts argument; the tables are not set here.
 */
#include "documents/family/sales_side.h"

#include <QHash>

#include "documents/family/bring_in_picker.h"
#include "documents/family/hand_offs.h"
#include "documents/family/member_columns.h"

namespace zitra::documents {

DocumentProfile salesSideProfile(const SalesSideTexts& texts) {
    DocumentProfile p;
    p.printedNumber = PrintedNumberProposal::LatestByDate;
    // By the reservation policy the header is written as the window opens, without an audit row,
    // and a header no save wrote goes with the window.
    p.reservation = HeaderReservation::OnOpening;
    p.priceSet = PriceSet::Sales;
    p.campaigns = false;
    p.stock = StockPolicy::Exit;
    p.ledgerDebit = true;
    p.riskCheck = true;
    // The two source lists are separate: 232 stands only in the reopening list, so a type added to
    // one has to be considered for the other.
    p.sourcesMarkedOnSave = {222, 230};
    p.sourcesReopenedOnDelete = {222, 230, 232};
    // The first text of each slip is spelled like a choice of the ODMTURU field below, so a change
    // of wording has to be made in both. The choice AÇIK HESAP has no slip here.
    p.paymentSlips = {
        {"NAKİT TAHSİLAT", "TTahsilatGirisi", 22, "Fiş No", {}, true},
        {"KAPALI FATURA", "Talacakdekont", 24, {}, " NOLU FATURA İÇİN KAPAMA İŞLEMİ", true},
        {"KREDİ KARTI", "Tkredikartitahsilat", 50, {}, {}, false},
        {"SENETLİ TAHSİLAT", "Tsenetdetay", 29, {}, {}, false},
        {"ÇEKLE TAHSİLAT", "Tcekdetay", 27, {}, {}, false},
    };
    p.auditLineText = QStringLiteral("SATIŞ FATURASI ");
    p.listClass = QStringLiteral("Tsatisfaturalari");
    p.listRefreshFlag = &session::TSirketBilgileri::SalesInvoiceListRefresh;
    p.afterSave = AfterCommand::Close;
    p.afterDelete = AfterCommand::Close;
    p.afterCancel = AfterCommand::NewDocument;
    using K = FieldKind;
    // Check step, keys, navy focus, footer place and hint are not given here; the loop after the
    // lists fills them in by column name.
    p.headerFields = {
        {"FISNO", "İşlem No", K::Number, true},
        {"FATNO", texts.numberLabel, K::Number},
        {"SERI", "Seri", K::Text},
        {"FISTAR", "Tarihi", K::Date},
        {"VADETAR", "Vade", K::Date},
        {"FIRKOD", "Cari Kodu", K::Number},
        {"FIRMAADI", "Cari Ünvanı", K::Text},
        {"DEPOKODU", "Depo/Araç", K::Lookup, false, {}, "ambar"},
        {"SATICIKODU", "Müş.Temsil.", K::Lookup, false, {}, "satici"},
        {"TGKODU", "Ticari İs.Grubu", K::Lookup, false, {}, "ticarigrup"},
        {"ODMTURU",
         "Ödeme Türü",
         K::Choice,
         false,
         {"AÇIK HESAP", "NAKİT TAHSİLAT", "KREDİ KARTI", "SENETLİ TAHSİLAT", "ÇEKLE TAHSİLAT",
          "KAPALI FATURA"}},
        {"DOVIZTURU", "Döviz Türü", K::Text, true},
        {"DOVIZKUR", "Döviz Kuru", K::Number},
        {"IRSTAR", "İrs.Tar", K::Date},
        {"IRSNO", "İrs.No", K::Number},
        {"ACIKLAMA", "Açıklama", K::Memo},
        {"Bankaadi", "KDV Durumu", K::Choice, false, {"Dahil", "Hariç"}},
        {"E_FATURANO", "E-Fatura No", K::Text},
        {"E_FATURA_DURUM", "E-Fatura Durum", K::Text},
    };
    // A column without an entry gets step 0, as FISTAR and FIRKOD do. SATICIKODU and TGKODU share
    // step 9, so a step does not identify one field.
    const QHash<QString, int> steps{{"VADETAR", 3},  {"SERI", 4},       {"FATNO", 5},
                                    {"FIRMAADI", 7}, {"DEPOKODU", 8},   {"SATICIKODU", 9},
                                    {"TGKODU", 9},   {"DOVIZTURU", 12}, {"DOVIZKUR", 13}};
    // Enter, Up and Down of each field; the number and account fields take no arrows (their key filter
    // drops them), and the choices keep theirs for the list.
    const QString grid = QString::fromLatin1(kToGrid);
    // Used for Up in SERI and IRSTAR, where it is a value of its own, distinct from the empty text
    // of a field that takes no arrow.
    const QString stay = QString::fromLatin1(kStay);
    // Read in the order Enter, Up, Down: from VADETAR, Enter and Down go to FIRKOD and Up goes
    // back to FISTAR. Targets are column names or one of the two special values, so renaming a
    // column means changing its own entry and the entries that lead to it.
    const QHash<QString, HeaderKeys> keys{
        {"FISNO", {"FATNO", {}, "FATNO"}},
        {"FATNO", {"SERI", {}, {}, true}},
        {"SERI", {"FISTAR", stay, "FISTAR"}},
        {"FISTAR", {"VADETAR", "SERI", "VADETAR"}},
        {"VADETAR", {"FIRKOD", "FISTAR", "FIRKOD"}},
        {"FIRKOD", {"DEPOKODU"}},
        {"FIRMAADI", {"DEPOKODU", "FIRKOD", "DEPOKODU"}},
        {"DEPOKODU", {"SATICIKODU"}},
        {"SATICIKODU", {"TGKODU"}},
        {"TGKODU", {"ODMTURU"}},
        {"ODMTURU", {"DOVIZTURU", "SATICIKODU", "DOVIZTURU"}},
        {"DOVIZTURU", {"DOVIZKUR"}},
        {"DOVIZKUR", {"IRSTAR", "DOVIZTURU", "IRSTAR"}},
        {"IRSTAR", {"IRSNO", stay, "IRSNO"}},
        {"IRSNO", {grid, "IRSTAR", grid}},
        {"Bankaadi", {grid}},
    };
    const QStringList navy{"FISNO", "FATNO", "SERI", "FIRKOD", "FIRMAADI", "DOVIZTURU", "DOVIZKUR"};
    const QStringList eInvoice{"E_FATURANO", "E_FATURA_DURUM"};
    // Taken by reference, as the loop writes into the profile's own fields. A name missing from a
    // table raises no error but gives the default: FATNO gets step 5, its keys and navy focus,
    // while E_FATURANO gets step 0, default keys and a place in the footer.
    for (HeaderField& field : p.headerFields) {
        field.checkStep = steps.value(field.column);
        field.keys = keys.value(field.column);
        field.navyFocus = navy.contains(field.column);
        field.inFooter = eInvoice.contains(field.column);
        if (field.column == QLatin1String("FIRKOD"))
            field.hint = QStringLiteral("[F11 ] Cari Listesi");
    }
    const QStringList kinds{"Malzeme", "Hizmet"};
    // The same two words as the choices of the header's Bankaadi field, repeated here for the line
    // column Kasiyeradi.
    const QStringList vatModes{"Dahil", "Hariç"};
    // The columns written here come first and the shared discount and total columns after them.
    p.gridColumns = followedBy(
        {
            {"TIP", "Türü", false, kinds},
            {"MALKODU", "Stok Kodu", false, {}, true},
            {"MALADI", "Stok Adı"},
            {"BIRIMI", "Birim", true},
            {"KDV", ""},
            {"PALET", "Palet"},
            {"KASA", "Kasa"},
            {"BURUT", "Bürüt"},
            {"DARA", "Dara"},
            {"MIKTAR", "Miktar/Kğ"},
            {"Kasiyeradi", "KDV D", false, vatModes},
            {"FARK", "KDV'li Fiyat"},
            {"FIYATI", "Fiyatı"},
            {"DOVIZFIYATI", "Döv. Fiyatı"},
            {"TUTAR", "Tutar"},
            {"ACIKLAMA", "Açıklama"},
            {"DOVIZTURU", "Döviz", true},
            {"DOVIZKURU", "Döviz Kuru"},
        },
        discountAndTotalColumns());
    // Accepts a bare key as well as one with modifiers, since both convert to QKeyCombination.
    // Commands such as Save are listed twice: once with the popup flag false for the button, once
    // ending after the key, where the defaults of EditorAction apply. Entries whose last flag is
    // false, such as Instalments, are listed but not visible.
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    // command, caption, key, button, popup, visible
    p.actions = {
        {EditorCommand::Save, "Kaydet F2", key(Qt::Key_F2), true, false},
        {EditorCommand::Delete, texts.deleteButton, key(Qt::Key_F3), true, false},
        {EditorCommand::LineDelete, "Satır Sil F4", key(Qt::Key_F4), true, false},
        {EditorCommand::Print, "Yazdır  F8", key(Qt::Key_F8), true, false},
        {EditorCommand::Revert, "Vazgeç F10", key(Qt::Key_F10), true, false},
        {EditorCommand::CancelDocument, texts.cancelButton, {}, true, false},
        {EditorCommand::SlipNew, "Temizle ve Yeni", {}, true, false, false},
        {EditorCommand::Instalments, "Taksitlendir", {}, true, false, false},
        {EditorCommand::Close, "Çıkış Esc", key(Qt::Key_Escape), true, false},
        {EditorCommand::Save, "Kaydet", key(Qt::Key_F2)},
        {EditorCommand::Delete, "Kayıt Sil", key(Qt::Key_F3)},
        {EditorCommand::LineDelete, "Satır Sil", key(Qt::Key_F4)},
        {EditorCommand::DispatchNotes, "İrsaliyeleri Aktar", key(Qt::Key_F6)},
        {EditorCommand::Orders, "Siparişleri Aktar", key(Qt::Key_F7)},
        {EditorCommand::StockMovements, "Stok Hareketleri"},
        {EditorCommand::Print, "Yazdır", key(Qt::Key_F8)},
        {EditorCommand::Revert, "Vazgeç", key(Qt::Key_F10)},
        {EditorCommand::PriceChange, "Fiyat Değiştir", key(Qt::CTRL | Qt::Key_F)},
        {EditorCommand::BarcodeLabels, "Barkod Yazdır", key(Qt::CTRL | Qt::Key_B)},
        {EditorCommand::ShelfLabels, "Etiket Yazdır", key(Qt::CTRL | Qt::Key_E)},
        {EditorCommand::ScaleLabels, "Rizuv Barkodu Yazdır", key(Qt::CTRL | Qt::Key_T)},
        {EditorCommand::CopyLines, "Kopyala", key(Qt::CTRL | Qt::Key_C)},
        {EditorCommand::PasteLines, "Yapıştır", key(Qt::CTRL | Qt::Key_Y)},
        {EditorCommand::NewStockCard, "Stok Kartı Ekle", key(Qt::CTRL | Qt::Key_S)},
        {EditorCommand::Collection, "Tahsilat  Girişi", key(Qt::CTRL | Qt::Key_T)},
        {EditorCommand::Payment, "Ödeme  Çıkışı", key(Qt::CTRL | Qt::Key_O)},
        {EditorCommand::CardCollection, "Kredi Kartlı Tahsilat", key(Qt::CTRL | Qt::Key_K)},
        {EditorCommand::CardPayment, "Kredi Kartlı Ödeme", key(Qt::CTRL | Qt::ALT | Qt::Key_K)},
        {EditorCommand::CustomerCheque, "Müşteri Çek Girişi", key(Qt::CTRL | Qt::Key_M)},
        {EditorCommand::OwnCheque, "Firma Çek Çıkışı", key(Qt::CTRL | Qt::Key_F)},
        {EditorCommand::EndorsedCheque, "Cirolu Müşteri  Çeki", key(Qt::CTRL | Qt::ALT | Qt::Key_M)},
        {EditorCommand::PasteFromPurchase, "Alış Faturasından Yapıştır", key(Qt::CTRL | Qt::Key_A)},
        {EditorCommand::TemplateDesign, texts.templateDesign, key(Qt::Key_F12)},
        {EditorCommand::Variant, "Variant Ekle", {}, false, true, false},
        {EditorCommand::Close, "Çıkış"},
    };
    using H = HandOffKind;
    using L = session::TSirketBilgileri;
    const QString labels = QStringLiteral("Tbarkod");
    // The same window class and number 22 as the NAKİT TAHSİLAT payment slip above, so the command
    // and the payment choice lead to the same kind of slip.
    p.handOffs = {{EditorCommand::Collection, H::Slip, "TTahsilatGirisi", 22, {}}};
    // Held in a local so that begin and end below belong to one vector; a separate call for each
    // could give iterators of two different ones.
    const std::vector<HandOff> shared = slipAndStockHandOffs();
    p.handOffs.insert(p.handOffs.end(), shared.begin(), shared.end());
    // The three label commands open one class and differ only in the pair at the end: for barcode
    // and shelf labels the source comes from the member's texts, for scale labels it is fixed.
    p.handOffs.insert(
        p.handOffs.end(),
        {
            {EditorCommand::BarcodeLabels, H::Labels, labels, 0, {texts.labelSource, &L::LabelKindBarcode}},
            {EditorCommand::ShelfLabels, H::Labels, labels, 0, {texts.labelSource, &L::LabelKindShelf}},
            {EditorCommand::ScaleLabels,
             H::Labels,
             labels,
             0,
             {&L::LabelScaleFromInvoices, &L::LabelKindShelf}},
            {EditorCommand::DispatchNotes, H::BringIn, kDispatchNotePickerClass, 0, {}},
            {EditorCommand::Orders, H::BringIn, kOrderPickerClass, 0, {}},
        });
    return p;
}

}  // namespace zitra::documents
