/*
 * Builds the profile that turns the shared document editor and window into the sales-return
 * invoice, and registers that window. salesReturnProfile sets the plain rules first, then has
 * three helpers fill in the header fields, the grid columns and the commands with their hand-offs.
 * The profile reaches a window through the SalesReturnEditor constructor, which builds a new one
 * for itself; the registered factories then pass that editor on to a SalesReturnForm. Column names
 * are the link between the tables here and the editor's calculations, so a renamed column has to
 * change in both.
 */
#include "documents/sales-return/sales_return.h"

#include "documents/family/member_columns.h"
#include "documents/family/member_registration.h"

#include <QHash>

#include "documents/family/document_editor_form.h"
#include "documents/family/member_registration.h"
#include "documents/sales-return/sales_return_editor.h"
#include "documents/sales-return/sales_return_form.h"
#include "format/date_text.h"
#include "session/form_context.h"
#include "session/form_registry.h"

namespace zitra::documents {

namespace {

// Fills the header in two passes: the table gives what a field is, and the loop at the end adds
// check step, keys and focus colour by column name. A name misspelt in one of the lookup tables
// raises no error; the field just gets the default.
void declareHeader(DocumentProfile& p) {
    using K = FieldKind;
    // The ODMTURU choices are matched in wording by the payment slips of salesReturnProfile, which
    // cover four of the five; "AÇIK ÖDEME" has no slip there. A choice reworded here must be
    // reworded there too.
    p.headerFields = {
        {"FISNO", "İşleem No", K::Number, true},
        {"FATNO", "Fatura No", K::Number},
        {"SERI", "Seri", K::Text},
        {"FISTAR", "Tarihi", K::Date},
        {"VADETAR", "Vade Tarihi", K::Date},
        {"FIRKOD", "Cari Kodu", K::Number},
        {"FIRMAADI", "Cari Ünvanı", K::Text, true},
        {"DEPOKODU", "Depo/Araç", K::Lookup, false, {}, "ambar"},
        {"SATICIKODU", "Müşteri Temsilcisi", K::Lookup, false, {}, "satici"},
        {"ACIKLAMA", "Açıklama", K::Text},
        {"TGKODU", "Ticari İs.Grubu", K::Lookup, false, {}, "ticarigrup"},
        {"DOVIZTURU", "Döviz Türü", K::Text, true},
        {"DOVIZKUR", "Döviz Kuru", K::Number},
        {"IRSTAR", "irs.Tar", K::Date},
        {"IRSNO", "irs.No", K::Number},
        {"ODMTURU",
         "Ödeme Türü",
         K::Choice,
         false,
         {"AÇIK ÖDEME", "NAKİT ÖDEME", "KREDİ KARTI", "SENETLİ ÖDEME", "ÇEKLE ÖDEME"}},
    };
    // Columns missing here, such as FISNO or FIRKOD, get step 0 from the hash's default. The
    // numbers have gaps and are not unique: SATICIKODU and TGKODU share 9, so a step does not
    // identify one field.
    const QHash<QString, int> steps{{"VADETAR", 3},    {"SERI", 4},       {"FATNO", 5},  {"FIRMAADI", 7},
                                    {"DEPOKODU", 8},   {"SATICIKODU", 9}, {"TGKODU", 9}, {"ACIKLAMA", 10},
                                    {"DOVIZTURU", 12}, {"DOVIZKUR", 13}};
    // Enter walks the header in its own order, which is not quite that of the field table:
    // ACIKLAMA comes before TGKODU, and FIRKOD goes straight to DEPOKODU, past the name in
    // FIRMAADI. The walk ends at ODMTURU, whose Enter leads into the grid.
    const QString grid = QString::fromLatin1(kToGrid);
    const QString stay = QString::fromLatin1(kStay);
    // Enter, Up and Down of each field; the number and account fields take no arrows (their key filter
    // drops them), and the choices and lookups keep theirs for the list.
    const QHash<QString, HeaderKeys> keys{
        {"FISNO", {"FATNO", {}, "FATNO"}},
        {"FATNO", {"SERI", {}, {}, true}},
        {"SERI", {"FISTAR", stay, "FISTAR"}},
        {"FISTAR", {"VADETAR", "SERI", "VADETAR"}},
        {"VADETAR", {"FIRKOD", "FISTAR", "FIRKOD"}},
        {"FIRKOD", {"DEPOKODU"}},
        {"FIRMAADI", {"DEPOKODU", "FIRKOD", "DEPOKODU"}},
        {"DEPOKODU", {"SATICIKODU"}},
        {"SATICIKODU", {"ACIKLAMA"}},
        {"ACIKLAMA", {"TGKODU", "SATICIKODU", "TGKODU"}},
        {"TGKODU", {"DOVIZTURU"}},
        {"DOVIZTURU", {"DOVIZKUR"}},
        {"DOVIZKUR", {"IRSTAR", "DOVIZTURU", "IRSTAR"}},
        {"IRSTAR", {"IRSNO", stay, "IRSNO"}},
        {"IRSNO", {"ODMTURU", "IRSTAR", "ODMTURU"}},
        {"ODMTURU", {grid}},
    };
    const QStringList navy{"FATNO", "SERI", "FIRKOD", "FIRMAADI", "ACIKLAMA", "DOVIZTURU", "DOVIZKUR"};
    // The loop takes the fields by reference, so the additions land in the profile itself; it must
    // come after the table is assigned, or there would be nothing to fill.
    for (HeaderField& field : p.headerFields) {
        field.checkStep = steps.value(field.column);
        field.keys = keys.value(field.column);
        field.navyFocus = navy.contains(field.column);
        field.latinCapitals = field.column == QLatin1String("ACIKLAMA");
        if (field.column == QLatin1String("FIRKOD"))
            field.hint = QStringLiteral("[F11 ] Cari Listesi");
    }
}

// Joins three runs of columns in display order: the return's own, the shared discount and total
// columns, and SIRA at the end. The field names are also the keys by which the editor reads a
// line, for instance MIKTAR and FIYATI when it refuses negative figures.
void declareGrid(DocumentProfile& p) {
    p.gridColumns = followedBy(followedBy(
                                   {
                                       {"TIP", "Türü", false, {"Malzeme", "Hizmet"}},
                                       {"MALKODU", "Stok Kodu", false, {}, true},
                                       {"BARKODU", "Barkodu", true},
                                       {"MALADI", "Stok Adı"},
                                       {"KDV", {}},
                                       {"MIKTAR", "Miktar"},
                                       {"BIRIMI", "Birim", true},
                                       {"FIYATI", "Fiyatı"},
                                       {"TUTAR", "Tutar"},
                                       {"ACIKLAMA", "Açıklama"},
                                       {"DOVIZTURU", "Döviz", true},
                                       {"DOVIZFIYATI", "Döv. Fiyatı"},
                                       {"DOVIZKURU", "Döviz Kuru"},
                                       {"ISK1", "İsk1 %"},
                                       {"ISK1TUTARI", "İsk 1  Tutarı", true},
                                       {"ISK2", "İsk 2 %"},
                                       {"ISK2TUTARI", "İsk 2   Tutarı", true},
                                   },
                                   discountAndTotalColumns(true)),
                               {{"SIRA", {}}});
    // The three profit-box columns are not in the return's own list above, so the marking has to
    // wait until the lists are joined. Matching goes by field name, which keeps it independent of
    // the columns' positions.
    for (GridColumn& column : p.gridColumns) {
        column.followsProfitBox = column.field == QLatin1String("KDVSIZISKDUSTUTAR") ||
                                  column.field == QLatin1String("KDVTUT") ||
                                  column.field == QLatin1String("TOPLAMSATIRTUTARI");
        // A card without a numeric barcode keeps 0 there.
        column.zeroShownEmpty = column.field == QLatin1String("BARKODU");
    }
}

// Several commands stand twice: once as a button with the key in its caption, and once as a plain
// entry, mostly with the same key. Save, for example, is "Kaydet F2" and then "Kaydet", both on
// F2. To move a shortcut, change both entries and the button's caption. Close carries Esc on its
// button only, and SlipNew has F1 on its plain entry only, its button being declared not visible.
void declareCommands(DocumentProfile& p) {
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    // command, caption, key, button, popup, visible
    p.actions = {
        {EditorCommand::Save, "Kaydet F2", key(Qt::Key_F2), true, false},
        {EditorCommand::Delete, "Faturayı Sil F3", key(Qt::Key_F3), true, false},
        {EditorCommand::LineDelete, "Satır Sil F4", key(Qt::Key_F4), true, false},
        {EditorCommand::Print, "Yazdır  F8", key(Qt::Key_F8), true, false},
        {EditorCommand::Revert, "Vazgeç F10", key(Qt::Key_F10), true, false},
        {EditorCommand::Close, "Çıkış Esc", key(Qt::Key_Escape), true, false},
        {EditorCommand::CancelDocument, "Fatura İptali", {}, true, false},
        {EditorCommand::SlipNew, "Temizle ve Yeni", {}, true, false, false},
        {EditorCommand::SerialNumbers, "SeriNo Takibi", {}, true, false, false},
        {EditorCommand::Save, "Kaydet", key(Qt::Key_F2)},
        {EditorCommand::Delete, "Kayıt Sil", key(Qt::Key_F3)},
        {EditorCommand::LineDelete, "Satır Sil", key(Qt::Key_F4)},
        {EditorCommand::Print, "Yazdır", key(Qt::Key_F8)},
        {EditorCommand::Revert, "Vazgeç", key(Qt::Key_F10)},
        {EditorCommand::Close, "Çıkış"},
        {EditorCommand::SlipNew, "Yeni", key(Qt::Key_F1)},
        {EditorCommand::StockMovements, "Stok Hareketleri", key(Qt::Key_F7)},
        {EditorCommand::PriceChange, "Fiyat Değiştir", key(Qt::CTRL | Qt::Key_F)},
        {EditorCommand::NewStockCard, "Stok Kartı Ekle", key(Qt::CTRL | Qt::Key_S)},
        {EditorCommand::Payment, "Ödeme Çıkışı", key(Qt::CTRL | Qt::Key_O)},
        {EditorCommand::CardCollection, "Kredi Kartlı Tahsilat", key(Qt::CTRL | Qt::Key_K)},
        {EditorCommand::CardPayment, "Kredi Kartlı Ödeme", key(Qt::CTRL | Qt::ALT | Qt::Key_K)},
        {EditorCommand::CustomerCheque, "Müşteri Çek Girişi", key(Qt::CTRL | Qt::Key_M)},
        {EditorCommand::OwnCheque, "Firma Çek Çıkışı", key(Qt::CTRL | Qt::Key_F)},
        {EditorCommand::EndorsedCheque, "Cirolu Müşteri  Çeki", key(Qt::CTRL | Qt::Key_C)},
        {EditorCommand::BarcodeLabels, "Barkod Yazdır", key(Qt::CTRL | Qt::Key_B)},
        {EditorCommand::ShelfLabels, "Etiket Yazdır", key(Qt::CTRL | Qt::Key_E)},
        {EditorCommand::ScaleLabels, "Rizuv Barkodu Yazdır", key(Qt::CTRL | Qt::Key_T)},
        {EditorCommand::TemplateDesign, "Fatura Dizaynı", key(Qt::Key_F12)},
        {EditorCommand::Variant, "Variant Ekle", {}, false, true, false},
    };
    using H = HandOffKind;
    using L = session::TSirketBilgileri;
    const QString labels = QStringLiteral("Tbarkod");
    // The shared hand-offs are assigned first and the label ones appended; an assignment after the
    // insert would drop the labels. The three label commands open the same screen and differ only
    // in their pair of session flags.
    p.handOffs = slipAndStockHandOffs();
    p.handOffs.insert(p.handOffs.end(),
                      {
                          // The label screen lists this window's lines whatever source flag it is given.
                          {EditorCommand::BarcodeLabels,
                           H::Labels,
                           labels,
                           0,
                           {&L::LabelFromPurchaseInvoice, &L::LabelKindBarcode}},
                          {EditorCommand::ShelfLabels,
                           H::Labels,
                           labels,
                           0,
                           {&L::LabelFromPurchaseInvoice, &L::LabelKindShelf}},
                          {EditorCommand::ScaleLabels,
                           H::Labels,
                           labels,
                           0,
                           {&L::LabelScaleFromSalesReturn, &L::LabelKindScale}},
                      });
}

}  // namespace

// Builds a fresh profile on every call and reads neither the database nor the session, so a change
// made to one copy does not reach another window's editor.
DocumentProfile salesReturnProfile() {
    DocumentProfile p;
    // The same number is passed to registerDocumentEditor below and stands as text in
    // movementText; the three have to agree.
    p.type = 21;
    p.className = QString::fromLatin1(kSalesReturnClass);
    p.opening = session::Opening::Maximised;
    p.caption = QStringLiteral("SATIŞ İADE FATURASI GİRİŞİ");
    p.auditScreenName = QStringLiteral("SATIŞ İADE FATURASI");
    p.lineRemovalAudit.state = QStringLiteral("ÜRÜN SATIR SİLİNDİ F4");
    p.documentWord = QStringLiteral("Fatura");
    p.printedNumber = PrintedNumberProposal::Highest;
    p.reservation = HeaderReservation::OnOpeningAudited;
    p.priceSet = PriceSet::Sales;
    // A returned item is priced as a sale to the customer; no VAT-included price is carried.
    p.levelPrices.vatIncluded = {};
    p.priceFallbackBelow = 1;
    p.campaigns = false;
    p.defaultVatMode = QStringLiteral("Hariç");
    // The customer's return names its own payment; nothing is proposed.
    p.defaultPaymentType.clear();
    p.lineCalcRules.roundedDiscountAmounts = true;
    p.lineCalcRules.generalRateAfterShare = true;
    p.wholeGeneralPercent = true;
    p.profitBySetting = true;
    // This is one of the columns declareGrid marks as following the profit box, and the editor's
    // cardPrices divides it by the quantity to get the purchase price per unit.
    p.footerProfitColumn = QStringLiteral("TOPLAMSATIRTUTARI");
    p.stock = StockPolicy::Entry;
    // The editor uses this text to find the return's own ledger row and leave it out of the
    // balance before. With another text, a return saved again would count its own earlier total in
    // that balance.
    p.movementText = QStringLiteral("21");
    // The return is a credit, and the editor's creditBalances subtracts the total to match: a
    // balance of 500 before and a return of 118 leave 382. Turning this flag alone would make the
    // printed balances disagree with the ledger.
    p.ledgerDebit = false;
    p.ledger = LedgerPolicy::OneRowNamingDocument;
    p.cancelMovementText = QStringLiteral("44");
    p.riskCheck = false;
    p.dropsUnnamedLines = true;
    p.cancelled = DocumentProfile::CancelledRefusals::ofInvoice();
    // A settling payment opens its slip with the account, its name and the total only, on every save.
    p.paymentSlips = {
        {"NAKİT ÖDEME", "TodemeGirisi", 23, {}, {}, false, false, false},
        {"KREDİ KARTI", "Tkredikartiodeme", 51, {}, {}, false, false, false},
        {"SENETLİ ÖDEME", "Tsenetdetay", 28, {}, {}, false, false, false},
        {"ÇEKLE ÖDEME", "Tcekdetay", 26, {}, {}, false, false, false},
    };
    p.auditLineText = QStringLiteral("SATIŞ İADE FATURASI");
    p.auditDocumentText = QStringLiteral("SATIŞ İADE FATURASI");
    p.printTemplate = QStringLiteral("satisiadefaturasi.prt");
    p.invoicePrinter.clear();
    p.printCountNotice = true;
    // The list named here is the one for sales invoices, and the refresh flag below belongs to
    // that same list, so the two go together.
    p.listClass = QStringLiteral("Tsatisfaturalari");
    p.listRefreshFlag = &session::TSirketBilgileri::SalesInvoiceListRefresh;
    // Saving and deleting both end with the window closed, while cancelling goes on to a new
    // document.
    p.afterSave = AfterCommand::Close;
    p.afterDelete = AfterCommand::Close;
    p.deleteRefusalKeepsWindow = true;
    p.afterCancel = AfterCommand::NewDocument;
    // Must name a field of the grid; it is the MIKTAR column declared in declareGrid.
    p.quantityColumn = QStringLiteral("MIKTAR");
    // The customer's balance is all the footer tells of the account.
    p.hiddenFooter = {"RiskLimiti", "SenetBakiye", "CekBakiyesi", "RiskBakiyesi"};
    // Each helper assigns its tables whole, so header, grid or command entries set before these
    // calls would be lost. The helpers do not read one another's tables, and their own order is
    // free.
    declareHeader(p);
    declareGrid(p);
    declareCommands(p);
    return p;
}

// Gives the registry two factories under the window's class name. The first makes the editor from
// the database and the login, the second wraps it in the form. The class name is the same constant
// the profile carries, so the two cannot drift apart.
void registerSalesReturn(session::FormRegistry& registry) {
    registerDocumentEditor(
        registry, QString::fromLatin1(kSalesReturnClass), 21,
        [](db::Database& db, EditorLogin who) {
            // The login is moved, not copied, into the editor, so it must not be used here
            // afterwards.
            return std::make_unique<SalesReturnEditor>(db, std::move(who));
        },
        [](session::FormContext& c, std::unique_ptr<DocumentEditor> editor, const session::UGFatura_& open) {
            // The form takes over the editor; the pointer given to this factory is empty after the
            // move.
            return new SalesReturnForm(c, std::move(editor), open);
        });
}

}  // namespace zitra::documents
