/*
 * Builds the declaration of a stock slip from a table of kinds and adapts the shared document
 * editor to it. The constructor turns the type number into a profile, whose caption, price set,
 * stock side and print template follow the table row, and hands it to the base class. The
 * overrides then cover what the profile doesn't settle: a header and lines without an account, a
 * printed number found taken once the slip is open, and the on-hand figure kept on a line. That
 * figure travels from findCard to lineLookupCode through a mutable member, so those two methods
 * must be changed together.
 */
#include "stock-slips/stock_slip.h"

#include "documents/family/document_store.h"
#include "documents/family/line_cards.h"
#include "documents/family/slip_actions.h"
#include "stock-slips/no_account_profile.h"
#include "stock-slips/transfer_editor.h"

namespace zitra::stock_slips {

using documents::EditorCommand;

using namespace documents;

const std::vector<StockSlipKind>& stockSlipKinds() {
    // Built on the first call and constant afterwards, so the pointers stockSlipKind hands out
    // stay valid for the rest of the program.
    static const std::vector<StockSlipKind> kinds{
        {219, "STOK AÇILIŞ FİŞİ / DEVİR FİŞİ", "Açılış Fişi", true, "acilis.prt"},
        {224, "STOK GİRİŞ FİŞİ", "Stok Giriş", true, "stokgiris.prt"},
        {229, "STOK SAİR GİRİŞ FİŞİ", "Stok Sair Giriş", true, "stoksairgiris.prt"},
        {232, "ÜRETİMDEN GİRİŞ FİŞİ", "Üretimden Giriş", true, "uretimgiris.prt"},
        {225, "STOK ÇIKIŞ FİŞİ", "Stok Çıkış", false, "stokcikis.prt"},
        {226, "STOK SARF  ÇIKIŞ FİŞİ", "Stok Sarf Fişi Çıkış", false, "stoksarf.prt"},
        {227, "STOK FİRE FİŞİ", "Stok Fire Fişi", false, "stokfire.prt"},
        {228, "STOK SAİR ÇIKIŞ FİŞİ", "Stok Sair Çıkış", false, "stoksaircıkıs.prt"},
    };
    return kinds;
}

// Comparing doubles exactly works here because the types are small whole numbers, which a double
// holds without rounding.
const StockSlipKind* stockSlipKind(double type) {
    for (const StockSlipKind& kind : stockSlipKinds())
        if (kind.type == type)
            return &kind;
    return nullptr;
}

namespace {

// The slip's own entries go after the shared buttons and popup entries. The commands put in
// memberCommands are carried out by StockSlipsForm::memberCommandStep, so one added here needs a
// branch there: that method returns without doing anything for a command it doesn't name.
void declareSlipCommands(DocumentProfile& p) {
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    // command, caption, key, button, popup, visible
    p.actions = documents::slipBarButtons();
    documents::appendActions(p.actions, documents::slipPopupEntries(QStringLiteral("Kaydet")));
    documents::appendActions(p.actions,
                             {
                                 {EditorCommand::TemplateDesign, "Form Dizayn", key(Qt::Key_F12)},
                                 {EditorCommand::CopyLines, "Kopyala"},
                                 {EditorCommand::PasteLines, "Yapıştır"},
                                 {EditorCommand::TakeStocks, "Stokları Al"},
                                 {EditorCommand::ZeroStocks, "Bütün Stokları Sıfırla"},
                                 {EditorCommand::CarryOver, "Devir Fişi Oluştur"},
                                 {EditorCommand::NewStockCard, "Stok Kartı Ekle"},
                                 {EditorCommand::EmptyLabels, "Barkod Yazdır"},
                                 // Present in the menu without an action.
                                 {EditorCommand::StockMovements, "Stok Hareketleri", key(Qt::Key_F7)},
                                 {EditorCommand::CountSlip, "Sayım Fişi Aktar"},
                                 {EditorCommand::Close, "Çıkış"},
                             });
    p.handOffs = {{EditorCommand::NewStockCard, HandOffKind::StockCard, "Tstokf", 0, {}}};
    // "Barkod Yazdır" opens the label screen empty: it is handed no lines.
    p.memberCommands = {EditorCommand::TakeStocks, EditorCommand::ZeroStocks, EditorCommand::CarryOver,
                        EditorCommand::EmptyLabels};
}

}  // namespace

DocumentProfile stockSlipProfile(double type) {
    // Null for a type outside the table. Such a slip still opens, with a general caption, on the
    // entry side and with the template of 224.
    const StockSlipKind* kind = stockSlipKind(type);
    DocumentProfile p =
        noAccountProfile(type, QString::fromLatin1(kStockSlipClass),
                         kind ? QString::fromUtf8(kind->caption) : QStringLiteral("STOK  FİŞİ"));
    // The header row is stored as the slip opens, which is how a second window of the same kind
    // sees the number as used and moves on to the next.
    p.reservation = HeaderReservation::OnOpening;
    const bool entry = !kind || kind->entry;
    // Entry kinds take the purchase price (ALISFIYAT, USDALIS) and discount, exit kinds the first sale price.
    p.priceSet = entry ? PriceSet::PurchaseVatIncluded : PriceSet::Sales;
    // Decides which card totals a save moves: 100 on a 224 raise GIRMIK and MEVCUT by 100, while 5
    // on a 225 raise CIKMIK by 5 and lower MEVCUT by 5.
    p.stock = entry ? StockPolicy::Entry : StockPolicy::Exit;
    p.noWarehouseMessage = QStringLiteral("Depo Adını Giriniz");
    p.lineColumnsFromHeader = {QStringLiteral("TGKODU"), QStringLiteral("POZNO"), QStringLiteral("PLAKA")};
    // Printed as graphics from WINRAPOR whatever the company prints its invoices with.
    p.fixedPrintTemplate =
        QStringLiteral("WINRAPOR\\") + QString::fromUtf8(kind ? kind->templateName : "stokgiris.prt");
    p.emptyDocumentMessage = QStringLiteral(" Fiş  Boş Kayıt Yapamazsınız....");
    p.noGoodsMessage = QStringLiteral("Fişte Ürün Hareketi Yapılmamış Fişi Kayıt Edemezsiniz");
    p.unsavedCloseQuestion = QStringLiteral("EKRANDAKİ BİLGİYİ  KAYDETMEK İSTEMİSİNİZ ");
    p.hiddenFooter = footerHiddenBut({});
    // "Toplam Tutar" shows its figure to three decimals.
    p.footerMasks = {{QStringLiteral("Moneyedit1"), QStringLiteral("###,##0.##0")}};
    using K = FieldKind;
    declareSlipHeader(p,
                      {{"DEPOKODU", "Depo Adı", K::Lookup, false, {}, "ambar"},
                       {"TGKODU", "Ticari İs.Grubu", K::Lookup, false, {}, "ticarigrup"},
                       {"POZNO", "Pozisyon No", K::Text, true},
                       {"PLAKA", "Plaka", K::Text, true}},
                      true);
    // The warehouse transfer's grid: code, name, VAT, quantity, unit, price, amount, description.
    p.gridColumns = transferProfile(TransferScreen::Warehouse).gridColumns;
    declareSlipCommands(p);
    return p;
}

StockSlipEditor::StockSlipEditor(db::Database& db, double type, EditorLogin login)
    : DocumentEditor(db, stockSlipProfile(type), std::move(login)) {
    // A virtual call made while the base class is being constructed can't reach this class's
    // override, so the slip's own defaults are applied here, once the base part is complete.
    headerDefaults(header());
}

void StockSlipEditor::headerDefaults(DocRow& header) const {
    // The base goes first so that the values below win over its own. The zero FIRKOD also matters
    // to the slip list, whose query takes only documents with a FIRKOD below 1.
    DocumentEditor::headerDefaults(header);
    header.set("DOVIZTURU", login_.localCurrency);
    header.set("DOVIZKUR", 1.0);
    header.set("FIRKOD", 0.0);
    header.set("TGKODU", 0.0);
}

void StockSlipEditor::lineDefaults(DocRow& line) const {
    DocumentEditor::lineDefaults(line);
    line.set("FIRKOD", 0.0);
}

void StockSlipEditor::slipNew(bool reserve) {
    DocumentEditor::slipNew(reserve);
    // Checked after the base has opened the slip, because another window may have taken the same
    // printed number in the meantime. Without a held row there is no stored number to correct.
    if (!holdsRow() || !printedNumberTaken(db_, profile_.tables, login_.company, profile_.type,
                                           header().num("FATNO"), header().num("FISNO")))
        return;
    header().set("FATNO", proposedPrintedNumber(db_, profile_.tables, login_.company, profile_.type,
                                                profile_.printedNumber));
    // Names the base version on purpose: the corrected number goes to the reserved row without
    // passing the isLoaded check of the override below.
    DocumentEditor::headerUpsert();
}

void StockSlipEditor::headerUpsert() {
    // A saved slip's header is the save's to write (with its totals, under its change counter).
    if (isLoaded())
        return;
    DocumentEditor::headerUpsert();
}

void StockSlipEditor::printBalances(DocRow&, double) const {
    // No account: nothing to show, and `Kalan` keeps its lock state.
}

std::vector<std::pair<QString, QVariantMap>> StockSlipEditor::printTables() const {
    // No account: the balance a template prints is the slip's own total.
    return {
        {QStringLiteral("firmabakiyetoplami"), {{QStringLiteral("Bakiyetoplami"), header().num("GENTUT")}}}};
}

std::optional<Card> StockSlipEditor::findCard(const DocRow& line) const {
    std::optional<Card> card = findStockCard(db_, login_.company, line.text("MALKODU"));
    // Keeps the quantity from the row just read, which saves a second query, and clears it on a
    // miss so that an earlier card's figure can't end up on this line. A NULL in MEVCUT reads as
    // 0.
    foundOnHand_ =
        card ? std::optional<double>(card->value(QStringLiteral("MEVCUT")).toDouble()) : std::nullopt;
    return card;
}

DocumentEditor::LineResult StockSlipEditor::lineLookupCode(int row) {
    // Emptied before the base runs, since the base may return without calling findCard and an old
    // figure would then look like a new one.
    foundOnHand_.reset();
    const LineResult result = DocumentEditor::lineLookupCode(row);
    if (result != LineResult::Updated || !foundOnHand_)
        return result;
    // Reached only when a card was found and entered. A card with 42.5 on hand gives FARK 42.5,
    // whereas an unknown code leaves the FARK of the line untouched.
    lines()[std::size_t(row)].set("FARK", *foundOnHand_);
    // FARK is set after the base has finished with the line, so the line is mirrored once more to
    // include it.
    mirrorLineSync(row);
    return result;
}

}  // namespace zitra::stock_slips
