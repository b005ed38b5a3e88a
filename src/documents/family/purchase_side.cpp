/*
 * Builds the settings that purchase documents share and adapts the editor to them. One function
 * fills a profile from top to bottom, from posting rules through header fields and grid columns to
 * commands and their hand-offs, with the member's own words passed in as texts. A member can then
 * hide commands in that profile before moving it into the editor. The editor replaces two steps of
 * its base class: what a save writes to the header, and how a typed code finds its card.
 */
#include "documents/family/purchase_side.h"

#include <QHash>

#include "documents/family/bring_in_picker.h"
#include "documents/family/hand_offs.h"
#include "documents/family/line_cards.h"
#include "documents/family/line_entry.h"
#include "documents/family/member_columns.h"

namespace zitra::documents {

// The profile is returned by value, so a member changes its own copy afterwards. The order inside
// matters in two places: the header fields must be listed before the loop that adds their keys,
// and the shared hand-offs must be assigned before this side's are appended, since the assignment
// replaces the whole list.
DocumentProfile purchaseSideProfile(const PurchaseSideTexts& texts) {
    DocumentProfile p;
    p.printedNumber = PrintedNumberProposal::Highest;
    p.reservation = HeaderReservation::OnOpening;
    p.priceSet = PriceSet::Purchase;
    p.lineCalcRules.roundedDiscountAmounts = true;
    p.lineCalcRules.generalRateAfterShare = true;
    p.invoiceDiscountAsFifthRate = true;
    p.vatSplitOnlyWithoutRate = true;
    // A supplier's document names its own payment; nothing is proposed.
    p.defaultPaymentType.clear();
    p.stock = StockPolicy::Entry;
    p.ledgerDebit = false;
    p.riskCheck = false;
    p.firstSavePurchasePrices = true;
    p.noWarehouseMessage = QStringLiteral("Depo Belirtmediniz ");
    // Purchase dispatch notes, unless the list's order conversion asked for purchase orders (231).
    p.bringInSource = 220;
    // Kept equal to the list below, so that a source type a save marks is also one a delete
    // reopens.
    p.sourcesMarkedOnSave = {220, 231};
    p.sourcesReopenedOnDelete = {220, 231};
    // The first text of each slip is also a choice of the ODMTURU field below, letter for letter.
    // AÇIK ÖDEME is the one choice without a slip here; a choice renamed in one list must be
    // renamed in the other.
    p.paymentSlips = {
        {"NAKİT ÖDEME", "TodemeGirisi", 23, {}, {}, false},
        {"KAPALI FATURA", "Tborcdekont", 25, {}, " NOLU FATURA İÇİN KAPAMA İŞLEMİ", true},
        {"KREDİ KARTI", "Tkredikartiodeme", 51, {}, {}, false},
        {"SENETLİ ÖDEME", "Tsenetdetay", 28, {}, {}, false},
        {"ÇEKLE ÖDEME", "Tcekdetay", 26, {}, {}, false},
    };
    p.auditLineText = QStringLiteral("ALIŞ FATURASI ");
    p.auditDocumentText = QStringLiteral("ALIŞ FATURASI");
    p.invoicePrinter.clear();
    p.listClass = QStringLiteral("Tfaturalar");
    // A pointer to a member names the flag without tying the profile to a session object; whoever
    // uses it supplies the object.
    p.listRefreshFlag = &session::TSirketBilgileri::PurchaseInvoiceListRefresh;
    p.afterSave = AfterCommand::Close;
    p.afterDelete = AfterCommand::NewDocument;
    p.afterCancel = AfterCommand::NewDocument;
    using K = FieldKind;
    // The column name is the key by which the loop below finds a field's check step, keys and
    // focus colour, so a renamed column must be renamed in those tables too.
    p.headerFields = {
        {"FISNO", "İşlem No", K::Number, true},
        {"FATNO", texts.numberLabel, K::Number},
        {"MUHKODU", "Belgen No", K::Text},
        {"FISTAR", "Tarihi", K::Date},
        {"VADETAR", "Vade Tarihi", K::Date},
        {"FIRKOD", "Cari Kodu", K::Number},
        {"FIRMAADI", "Cari Ünvanı", K::Text, true},
        {"DEPOKODU", "Depo/Araç", K::Lookup, false, {}, "ambar"},
        {"SATICIKODU", "Müşteri Temsilcisi", K::Lookup, false, {}, "satici"},
        {"TGKODU", "Ticari İs.Grubu", K::Lookup, false, {}, "ticarigrup"},
        {"DOVIZTURU", "Döviz Türü", K::Text, true},
        {"DOVIZKUR", "Döviz Kuru", K::Number},
        {"IRSTAR", "irs.Tar", K::Date},
        {"IRSNO", "irs.No", K::Number},
        {"ODMTURU",
         "Ödeme Türü",
         K::Choice,
         false,
         {"AÇIK ÖDEME", "NAKİT ÖDEME", "KREDİ KARTI", "SENETLİ ÖDEME", "ÇEKLE ÖDEME", "KAPALI FATURA"}},
        {"Bankaadi", "KDV Durumu", K::Choice, false, {"Dahil", "Hariç"}},
        {"PLAKA", "Plaka ", K::Text},
        {"POZNO", "Pozisyon No", K::Text},
        {"ACIKLAMA", "Açıklama", K::Memo},
    };
    // Fields missing here get step 0, because QHash::value returns a default for an unknown key:
    // FATNO gets 5, FISTAR gets 0.
    const QHash<QString, int> steps{{"VADETAR", 3},  {"MUHKODU", 4},    {"FATNO", 5},      {"FIRMAADI", 7},
                                    {"DEPOKODU", 8}, {"SATICIKODU", 9}, {"DOVIZTURU", 12}, {"DOVIZKUR", 13}};
    // These two stand where a column name would in the key table: POZNO leaves for the grid on
    // Enter and Down, and Up in MUHKODU stays put.
    const QString grid = QString::fromLatin1(kToGrid);
    const QString stay = QString::fromLatin1(kStay);
    // Enter, Up and Down of each field; the number and account fields take no arrows (their key filter
    // drops them), and the choices keep theirs for the list.
    const QHash<QString, HeaderKeys> keys{
        {"FISNO", {"FATNO", {}, "FATNO"}},
        {"FATNO", {"MUHKODU", {}, {}, true}},
        {"MUHKODU", {"FISTAR", stay, "FISTAR"}},
        {"FISTAR", {"VADETAR", "MUHKODU", "VADETAR"}},
        {"VADETAR", {"FIRKOD", "FISTAR", "FIRKOD"}},
        {"FIRKOD", {"DEPOKODU"}},
        {"FIRMAADI", {"DEPOKODU", "FIRKOD", "DEPOKODU"}},
        {"DEPOKODU", {"SATICIKODU"}},
        {"SATICIKODU", {"TGKODU"}},
        {"TGKODU", {"DOVIZTURU"}},
        {"DOVIZTURU", {"DOVIZKUR"}},
        {"DOVIZKUR", {"IRSTAR", "DOVIZTURU", "IRSTAR"}},
        {"IRSTAR", {"IRSNO", stay, "IRSNO"}},
        {"IRSNO", {"ODMTURU", "IRSTAR", "ODMTURU"}},
        {"ODMTURU", {"PLAKA"}},
        {"Bankaadi", {"PLAKA"}},
        {"PLAKA", {"POZNO", "Bankaadi", "POZNO"}},
        {"POZNO", {grid, "PLAKA", grid}},
    };
    const QStringList navy{"FISNO", "FATNO", "MUHKODU", "FIRKOD", "FIRMAADI", "DOVIZTURU", "DOVIZKUR"};
    // Taken by reference, as the loop completes the fields in place. A column without an entry in
    // the key table, such as ACIKLAMA, gets default keys with no targets.
    for (HeaderField& field : p.headerFields) {
        field.checkStep = steps.value(field.column);
        field.keys = keys.value(field.column);
        field.navyFocus = navy.contains(field.column);
        if (field.column == QLatin1String("FIRKOD"))
            field.hint = QStringLiteral("[F11 ] Cari Listesi");
    }
    const QStringList kinds{"Malzeme", "Hizmet"};
    p.gridColumns = followedBy(
        {
            {"TIP", "Türü", false, kinds},
            {"MALKODU", "Stok Kodu", false, {}, true},
            {"MALADI", "Stok Adı"},
            {"ACIKLAMA", "Açıklama"},
            {"BIRIMI", "Birim", true},
            {"KDV", "KDV"},
            {"PALET", "Palet"},
            {"KASA", "Kasa"},
            {"BURUT", "Bürüt"},
            {"DARA", "Dara"},
            {"MIKTAR", "Miktar/Kğ"},
            {"FIYATI", "Fiyatı"},
            {"DOVIZFIYATI", "Döv. Fiyatı"},
            {"TUTAR", "Tutar"},
            {"DOVIZTURU", "Döviz", true},
            {"DOVIZKURU", "Döviz Kuru"},
        },
        discountAndTotalColumns());
    // Takes a QKeyCombination so that a plain key and one with modifiers go through the same
    // conversion; commands given empty braces carry an empty key sequence.
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    // command, caption, key, button, popup, visible
    p.actions = {
        {EditorCommand::Save, "Kaydet F2", key(Qt::Key_F2), true, false},
        {EditorCommand::Delete, texts.deleteButton, key(Qt::Key_F3), true, false},
        {EditorCommand::LineDelete, "Satır Sil F4", key(Qt::Key_F4), true, false},
        {EditorCommand::Print, "Yazdır  F8", key(Qt::Key_F8), true, false},
        {EditorCommand::Revert, "Vazgeç F10", key(Qt::Key_F10), true, false},
        {EditorCommand::SerialNumbers, "SeriNo Takibi", {}, true, false},
        {EditorCommand::Instalments, "Taksitlendir", {}, true, false, false},
        {EditorCommand::CancelDocument, texts.cancelButton, {}, true, false},
        {EditorCommand::SlipNew, "Temizle ve Yeni", {}, true, false, false},
        {EditorCommand::Close, "Çıkış Esc", key(Qt::Key_Escape), true, false},
        {EditorCommand::Save, "Kaydet", key(Qt::Key_F2)},
        {EditorCommand::Delete, "Kayıt Sil", key(Qt::Key_F3)},
        {EditorCommand::LineDelete, "Satır Sil", key(Qt::Key_F4)},
        {EditorCommand::DispatchNotes, "İrsaliyeleri Aktar", key(Qt::Key_F6)},
        {EditorCommand::StockMovements, "Stok Hareketleri", key(Qt::CTRL | Qt::Key_H)},
        {EditorCommand::Print, "Yazdır", key(Qt::Key_F8)},
        {EditorCommand::Revert, "Vazgeç", key(Qt::Key_F10)},
        {EditorCommand::CopyLines, "Kopyla"},
        {EditorCommand::PasteLines, "Yapıştır"},
        {EditorCommand::PriceChange, "Fiyat Değiştir", key(Qt::CTRL | Qt::Key_F)},
        {EditorCommand::NewStockCard, "Stok Kartı Ekle", key(Qt::CTRL | Qt::Key_S)},
        {EditorCommand::Payment, "Ödeme Çıkışı", key(Qt::CTRL | Qt::Key_O)},
        {EditorCommand::CardCollection, "Kredi Kartlı Tahsilat", key(Qt::CTRL | Qt::Key_K)},
        {EditorCommand::CardPayment, "Kredi Kartlı Ödeme", key(Qt::CTRL | Qt::ALT | Qt::Key_K)},
        {EditorCommand::CustomerCheque, "Müşteri Çek Girişi", key(Qt::CTRL | Qt::Key_M)},
        {EditorCommand::OwnCheque, "Firma Çek Çıkışı", key(Qt::CTRL | Qt::Key_F)},
        {EditorCommand::BarcodeLabels, "Barkod Yazdır", key(Qt::CTRL | Qt::Key_B)},
        {EditorCommand::ShelfLabels, "Etiket Yazdır", key(Qt::CTRL | Qt::Key_E)},
        {EditorCommand::TemplateDesign, texts.templateDesign, key(Qt::Key_F12)},
        {EditorCommand::ProductCost, "Ürün Maliyet", key(Qt::CTRL | Qt::Key_Z)},
        {EditorCommand::FileImport, "Perkon Fatura Oku", key(Qt::CTRL | Qt::Key_T)},
        {EditorCommand::EndorsedCheque, "Cirolu Müşteri  Çeki"},
        {EditorCommand::Orders, "Siparişleri Aktar"},
        {EditorCommand::Variant, "Variant Ekle", {}, false, true, false},
        {EditorCommand::Close, "Çıkış"},
    };
    using H = HandOffKind;
    using L = session::TSirketBilgileri;
    const QString labels = QStringLiteral("Tbarkod");
    // This assignment starts the list and the insert below extends it; swapped, the assignment
    // would discard the entries added here. The two label commands share the member's source flag
    // and differ in the kind flag beside it.
    p.handOffs = slipAndStockHandOffs();
    p.handOffs.insert(
        p.handOffs.end(),
        {
            {EditorCommand::BarcodeLabels, H::Labels, labels, 0, {texts.labelSource, &L::LabelKindBarcode}},
            {EditorCommand::ShelfLabels, H::Labels, labels, 0, {texts.labelSource, &L::LabelKindShelf}},
            {EditorCommand::DispatchNotes, H::BringIn, kDispatchNotePickerClass, 0, {}},
            {EditorCommand::Orders, H::BringIn, kOrderPickerClass, 0, {}},
            {EditorCommand::ProductCost, H::InvoiceCost, "Tfaturamaliyet", 0, {}},
            {EditorCommand::SerialNumbers, H::SerialNumbers, "TSerinoAlisCoklu", 0, {}},
        });
    return p;
}

// Runs through the whole list without stopping at the first match, because one command can have
// several entries: Save stands once as a button and once in the popup. The entries keep their
// place and only their visible flag changes; hand-offs are not touched.
void hideCommand(DocumentProfile& profile, EditorCommand command) {
    for (EditorAction& action : profile.actions)
        if (action.command == command)
            action.visible = false;
}

PurchaseSideEditor::PurchaseSideEditor(db::Database& db, DocumentProfile profile, EditorLogin login)
    : DocumentEditor(db, std::move(profile), std::move(login)) {}

void PurchaseSideEditor::saveHeader(DocRow& header, const DocRow& before, int lineCount) const {
    // The number is taken from the row as it was before, so a typed "ab12" is written as "AB12"
    // over whatever the header holds by now. An empty one leaves the header's value alone.
    if (!before.isEmpty("MUHKODU"))
        header.set("MUHKODU", before.text("MUHKODU").toUpper());
    // Despite its name, this column receives the number of lines: a document of 12 lines stores
    // 12.
    header.set("Bankakodu", double(lineCount));
}

// Finds a goods line's card in one statement of three or four branches. When several branches
// match, the lowest rank wins: a text that is one card's KODU and another card's BARKODU gives the
// first card, since 0 sorts before 1.
std::optional<Card> PurchaseSideEditor::findCard(const DocRow& line) const {
    // Service lines never reach the barcode search.
    if (line.text("TIP") == QLatin1String(kServiceLine))
        return DocumentEditor::findCard(line);
    // A scale label is reduced to its item code first, so every branch below searches for that:
    // "2700123004567" stands for "00123".
    const QString typed = scaleItemCode(line.text("MALKODU"));
    // Only BARKODU1 and BARKODU2 are compared with the trimmed text; KODU is compared with the
    // text untrimmed.
    const QString trimmed = typed.trimmed();
    // One round trip, each branch on its own index; the rank keeps the order code, barcode, barcode 1, 2.
    QStringList branches{
        QStringLiteral("(SELECT 0 AS zitra_rank, s.* FROM stok s WHERE SIRKOD = ? AND KODU = ? LIMIT 1)"),
        QStringLiteral("(SELECT 2 AS zitra_rank, s.* FROM stok s WHERE SIRKOD = ? AND BARKODU1 = ? LIMIT 1)"),
        QStringLiteral(
            "(SELECT 3 AS zitra_rank, s.* FROM stok s WHERE SIRKOD = ? AND BARKODU2 = ? LIMIT 1)")};
    // The placeholders are positional, so these pairs must follow the order in which the branches
    // are written, not their ranks.
    QVariantList params{login_.company, typed, login_.company, trimmed, login_.company, trimmed};
    // The first barcode is a number: only digits can name it.
    if (const std::optional<QString> digits = barcodeDigits(typed)) {
        // Appended last although its rank is 1: the outer ORDER BY settles precedence, and the
        // position only has to match the parameters added next.
        branches << QStringLiteral(
            "(SELECT 1 AS zitra_rank, s.* FROM stok s WHERE SIRKOD = ? AND BARKODU = ? LIMIT 1)");
        // Added in the same block as its branch, so the counts agree: six parameters for three
        // branches, eight for four.
        params << login_.company << digits->toDouble();
    }
    // The supplier is read with the card, as every lookup of the family reads the account: its discount is
    // the line's first.
    const std::optional<double> account =
        profile_.accountSource.isAccountCard() ? std::optional<double>(header().num("FIRKOD")) : std::nullopt;
    // The parentheses keep each LIMIT 1 inside its own branch, so at most four rows are sorted.
    // UNION ALL may return one card twice, when its code and a barcode are the same text, but the
    // last LIMIT 1 leaves a single row.
    return findCardWithAccount(
        db_, branches.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY zitra_rank LIMIT 1"),
        params, login_.company, account);
}

}  // namespace zitra::documents
