/*
 * Builds the document profile of the two transfer screens, which differ by choices made on one
 * TransferScreen value. transferProfile takes the base from noAccountProfile, overrides what a
 * transfer needs differently, then passes the same object to the header, grid and command helpers,
 * which fill in their own parts. Nothing is kept between calls and no database is read: the result
 * holds settings, texts and column names for the editor to act on.
 */
#include "documents/family/member_columns.h"
#include "stock-slips/no_account_profile.h"
#include "stock-slips/transfer_editor.h"

namespace zitra::stock_slips {

using documents::EditorCommand;

using namespace documents;

namespace {

// Sets the whole column list at once, so columns the base profile may carry are dropped. The
// warehouse screen takes the shared eight as they are; the branch screen widens a copy of them.
void declareTransferGrid(DocumentProfile& p, TransferScreen screen) {
    const std::vector<GridColumn> common{
        {"MALKODU", "Stok Kodu", false, {}, true},
        {"MALADI", "Stok Adı"},
        {"KDV", {}},
        {"MIKTAR", "Miktar"},
        {"BIRIMI", "Birim", true},
        {"FIYATI", "Fiyatı"},
        {"TUTAR", "Tutar"},
        {"ACIKLAMA", "Açıklama"},
    };
    if (screen == TransferScreen::Warehouse) {
        p.gridColumns = common;
        return;
    }
    std::vector<GridColumn> wide = common;
    // Position 1 is right after the stock code, so the branch grid runs MALKODU, BARKODU, MALADI
    // and on. A column added in front of MALKODU in the shared list would put the barcode ahead of
    // the code.
    wide.insert(wide.begin() + 1, GridColumn{"BARKODU", "Barkodu"});
    p.gridColumns = followedBy(followedBy(wide,
                                          {
                                              {"DOVIZTURU", "Döviz", true},
                                              {"DOVIZFIYATI", "Döv. Fiyatı"},
                                              {"DOVIZKURU", "Döviz Kuru"},
                                              {"ISK1", "İsk1 %", true},
                                              {"ISK1TUTARI", "İsk 1  Tutarı", true},
                                              {"ISK2", "İsk 2 %", true},
                                              {"ISK2TUTARI", "İsk 2   Tutarı", true},
                                          }),
                               discountAndTotalColumns());
}

// Fills the actions in two runs: the entries flagged as buttons, then a second set that repeats
// those commands, adds further ones and leaves the flags at their defaults. The screens differ at
// two points of the list, so the order of the insertions matters.
void declareTransferCommands(DocumentProfile& p, TransferScreen screen) {
    const bool warehouse = screen == TransferScreen::Warehouse;
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    // command, caption, key, button, popup, visible
    p.actions = {
        {EditorCommand::Save, "Kaydet F2", key(Qt::Key_F2), true, false},
        {EditorCommand::Delete, "Sil F3", key(Qt::Key_F3), true, false},
        {EditorCommand::LineDelete, "Satır Sil F4", key(Qt::Key_F4), true, false},
        {EditorCommand::Print, "Yazdır  F8", key(Qt::Key_F8), true, false},
        {EditorCommand::Revert, "Vazgeç F10", key(Qt::Key_F10), true, false},
    };
    // Appended before the next run is inserted, so on the branch screen it lands between Revert
    // and Close. It has no key here; F1 goes with the second entry of the command.
    if (!warehouse)
        p.actions.push_back({EditorCommand::ClearAndNew, "Temizle ve Yeni", {}, true, false});
    p.actions.insert(p.actions.end(),
                     {
                         {EditorCommand::Close, "Çıkış Esc", key(Qt::Key_Escape), true, false},
                         {EditorCommand::Save, "Kaydet", key(Qt::Key_F2)},
                         {EditorCommand::Delete, "Kayıt Sil", key(Qt::Key_F3)},
                         {EditorCommand::LineDelete, "Satır Sil", key(Qt::Key_F4)},
                         {EditorCommand::Print, "Yazdır", key(Qt::Key_F8)},
                         {EditorCommand::Revert, "Vazgeç", key(Qt::Key_F10)},
                         {EditorCommand::TemplateDesign, "Form Dizaynı", key(Qt::Key_F12)},
                         {EditorCommand::NewStockCard, "Stok Kartı Ekle"},
                         {EditorCommand::BarcodeLabels, "Barkod Yazdır"},
                     });
    if (warehouse)
        p.actions.push_back({EditorCommand::CountLines, "Transfer Fişi Oluştur"});
    else
        p.actions.push_back({EditorCommand::ClearAndNew, "Yeni", key(Qt::Key_F1)});
    p.actions.push_back({EditorCommand::Close, "Çıkış"});
    using H = HandOffKind;
    using L = session::TSirketBilgileri;
    // The label screen takes this window's lines; it is refused while another one is open.
    std::vector<double L::*> labelFlags{&L::LabelKindBarcode};
    // The flags are pointers to members, so no company record is needed while the profile is
    // built. The vector has to be complete before handOffs copies it.
    if (!warehouse)
        labelFlags.push_back(&L::LabelFromBranchTransfer);
    p.handOffs = {{EditorCommand::NewStockCard, H::StockCard, "Tstokf", 0, {}},
                  {EditorCommand::BarcodeLabels, H::Labels, "Tbarkod", 0, labelFlags}};
    // Names the command that the choice above added for the same screen, CountLines or
    // ClearAndNew; change both places together.
    p.memberCommands = {warehouse ? EditorCommand::CountLines : EditorCommand::ClearAndNew};
}

}  // namespace

DocumentProfile transferProfile(TransferScreen screen) {
    const bool warehouse = screen == TransferScreen::Warehouse;
    DocumentProfile p = noAccountProfile(
        kTransferType, QString::fromLatin1(warehouse ? kWarehouseTransferClass : kBranchTransferClass),
        QStringLiteral("Ambar Transfer Fişi"));
    p.reservation = warehouse ? HeaderReservation::OnLeavingNumber : HeaderReservation::Never;
    // The branch transfer opens maximised; the warehouse transfer keeps its design size, centred.
    p.opening = warehouse ? session::Opening::AsDesigned : session::Opening::Maximised;
    // Priced at the first sale price; a price under one unit falls back to it.
    p.priceSet = PriceSet::Sales;
    p.priceFallbackBelow = 1;
    // The lines record the move: no stock card moves.
    p.stock = StockPolicy::NoneKeepingUnits;
    p.quantityRequired = warehouse;
    p.variantRows = true;
    p.twoWarehouses = true;
    p.numberOpensDocument = true;
    // The same two names are declared as header fields further down; a rename has to reach both,
    // or the lines would lose their exit or entry warehouse.
    p.lineColumnsFromHeader = {QStringLiteral("DEPOKODU"), QStringLiteral("GIRISDEPOKODU")};
    p.cancelledLineDeleteMessage = QStringLiteral("İptal edilmiş Fatura üzerinde silme işlemi yapamazsınız!");
    p.invoicedLineDeleteMessage =
        QStringLiteral("Faturalaştırılmış İrsaliye/Sipariş Üzerinde Değişiklik Yapamazsınız !");
    // The branch transfer deletes a stored slip, and a stored line of it, for any user.
    p.deleteNeedsRole = warehouse;
    p.lineDeleteNeedsRole = warehouse;
    p.printCountNotice = true;
    p.printTemplate = QStringLiteral("depotransfer.prt");
    p.invoicePrinter.clear();
    p.emptyDocumentMessage = QStringLiteral("Fiş Tutarı Boş Kayıt Yapamazsınız....");
    p.noGoodsMessage = warehouse
                           ? QStringLiteral("Faturada Ürün Hareketi Yapılmamış Faturayı Kayıt Edemezsiniz")
                           : QStringLiteral("Fişte Ürün Hareketi Yapılmamış Fişi Kayıt Edemezsiniz");
    // The two texts differ in spacing alone, two blanks against three before KAYDETMEK, so merging
    // them would change what one screen shows.
    p.unsavedCloseQuestion = warehouse ? QStringLiteral("EKRANDAKİ BİLGİYİ  KAYDETMEK İSTEMİSİNİZ ")
                                       : QStringLiteral("EKRANDAKİ BİLGİYİ   KAYDETMEK İSTEMİSİNİZ ");
    // The warehouse transfer shows its gross total only; the branch transfer also its net, VAT and total.
    p.hiddenFooter = footerHiddenBut(warehouse ? QStringList{}
                                               : QStringList{"Moneyedit3", "Moneyedit4", "Moneyedit5", "t2"});
    // Enter in "Belge No" opens the slip of the number (numberOpensDocument).
    declareSlipHeader(p,
                      {{"DEPOKODU", "Çıkış Depo", FieldKind::Lookup, false, {}, "ambar"},
                       {"GIRISDEPOKODU", "Giriş Depo", FieldKind::Lookup, false, {}, "ambar"}},
                      false);
    // The two helpers replace gridColumns and actions outright, so a change made to either list
    // before this point would be lost.
    declareTransferGrid(p, screen);
    declareTransferCommands(p, screen);
    return p;
}

}  // namespace zitra::stock_slips
