#include "invoicing/invoicing.h"

#include "documents/family/bring_in_picker.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/purchase_side.h"
#include "documents/family/sales_side.h"
#include "invoicing/invoicing_editor.h"
#include "invoicing/invoicing_form.h"
#include "invoicing/invoicing_header.h"
#include "invoicing/invoicing_lines.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "text/source_text.h"

namespace zitra::invoicing {

using documents::DocumentProfile;
using text::s;

namespace {

const documents::SalesSideTexts& invoicingTexts() {
    static const documents::SalesSideTexts texts{
        s("Fatura No"), s("Sil F3"), {}, s("Fatura Dizayn"), nullptr};
    return texts;
}

QKeySequence key(QKeyCombination combination) {
    return QKeySequence(combination);
}

// What the invoicing editors share on either side: the invoice's own ledger row named by its FISNO, no
// payment slip, no cancel, no audit rows, no right asked for the delete, the card prices and the account card
// left alone, the plain invoicing messages.
void invoicingDefaults(DocumentProfile& p, double type) {
    p.type = type;
    p.movementText = documents::numberText(type);
    p.cancelMovementText.clear();
    p.ledgerNamesDocument = true;
    p.deletedTraceText = s("Fisno No:=");
    p.paymentSlips.clear();
    p.audited = false;
    p.deleteNeedsRole = false;
    p.movesAccountTotals = false;
    p.firstSavePurchasePrices = false;
    p.noWarehouseMessage.clear();
    p.printCountNotice = true;
    p.documentWord = s("Fatura");
    p.emptyDocumentMessage = s("Fatura Tutarı Boş, Kayıt Yapamazsınız....");
    // The colour and size rows of a brought line come with it and are kept, and deleted, with the invoice.
    p.variantRows = true;
    p.sourceVariantTable = s("kirilimirsaliye");
}

// The buttons and popup entries of both editors around their bring-in entries.
std::vector<documents::EditorAction> invoicingActions(std::vector<documents::EditorAction> bringIns,
                                                      const QString& designCaption) {
    // command, caption, key, button, popup, visible
    std::vector<documents::EditorAction> actions{
        {"save", s("Kaydet F2"), key(Qt::Key_F2), true, false},
        {"delete", s("Sil F3"), key(Qt::Key_F3), true, false},
        {"print", s("Yazdır  F8"), key(Qt::Key_F8), true, false},
        {"close", s("Çıkış Esc"), key(Qt::Key_Escape), true, false},
        {"save", s("Kaydet"), key(Qt::Key_F2)},
        {"delete", s("Kayıt Sil"), key(Qt::Key_F3)},
    };
    actions.insert(actions.end(), bringIns.begin(), bringIns.end());
    actions.insert(actions.end(), {{"print", s("Yazdır"), key(Qt::Key_F8)},
                                   {"templateDesign", designCaption, key(Qt::Key_F12)},
                                   {"close", s("Çıkış")}});
    return actions;
}

}  // namespace

InvoicingMode invoicingMode(double type, double requestSourceType) {
    if (type == 10)
        return {10, 220};
    if (type == 11)
        return {11, 221};
    if (type == 21)
        return {21, 223};
    return {20, requestSourceType == 0 ? 222.0 : requestSourceType};
}

DocumentProfile invoicingProfile(const InvoicingMode& mode) {
    const double t = mode.type;
    const double source = mode.sourceType;
    const bool sales = t == 20 || t == 21;
    DocumentProfile p = sales ? documents::salesSideProfile(invoicingTexts())
                              : documents::purchaseSideProfile(invoicingTexts());
    invoicingDefaults(p, t);
    p.className = QString::fromLatin1(kInvoicingClass);
    p.gridColumns = invoicingColumns(false);
    p.headerFields = invoicingHeaderFields(p.headerFields, false);
    p.auditScreenName = s("İRSALİYE FATURALAŞTIR");
    // 20 and 11 post to the debit side, 10 and 21 to the credit side; the goods go out with 20 and 11.
    p.ledgerDebit = t == 20 || t == 11;
    p.stockSide = p.ledgerDebit ? documents::StockSide::Exit : documents::StockSide::Entry;
    p.riskCheck = t == 20;
    p.riskQuestion = s("Cari YTL Risk Limitini Aşıyor, İşleme Devametmek İstermisiniz ?");
    p.bringInSource = source;
    // An invoice of sales notes or orders also takes orders (F7): each line marks the type it came from.
    p.sourcesMarkedOnSave = {source};
    if (t == 20 && (source == 222 || source == 230))
        p.sourcesMarkedOnSave = {222, 230};
    p.sourcesReopenedOnDelete = p.sourcesMarkedOnSave;
    p.afterSave = documents::AfterCommand::Close;
    p.afterDelete = documents::AfterCommand::Close;

    if (t == 10)
        p.caption = s("Alış  İrsaliyesi Faturalaştır");
    else if (t == 11)
        p.caption = s("Alış İade İrsaliyesi Faturalaştır");
    else if (t == 21)
        p.caption = s("Satış İade İrsaliyesi Faturalaştır");
    else if (source == 230)
        p.caption = s("Satış Siparişleri Faturalaştır");
    else if (source == 222)
        p.caption = s("Satış irsaliyesi Faturalaştır");
    else if (source == 232)
        p.caption = s("Verilen Teklifleri Faturalaştır");
    else
        p.caption = s("Satış İrsaliyesi Faturalaştır");
    p.printTemplate = t == 11   ? s("alisiadefaturasi.prt")
                      : t == 20 ? s("SatisFaturasiIrsaliyeli.prt")
                                : s("SatisFaturasi.prt");
    p.textPrintTemplate.clear();
    // The design of a sales invoice opens the plain invoice's template, a return's the return's own.
    if (t == 20)
        p.designTemplate = s("SatisFaturasi.prt");
    else if (t == 21)
        p.designTemplate = s("satisiadefaturasi.prt");

    p.actions = invoicingActions(
        {{"dispatchNotes", source == 232 ? s("Teklifleri Aktar") : s("İrsaliyeleri Aktar"), key(Qt::Key_F6)},
         {"orders", s("Siparişleri Aktar"), source == 230 ? key(Qt::Key_F7) : QKeySequence(), false, true,
          t == 20 && source == 230}},
        s("Fatura Dizayn"));
    using H = documents::HandOffKind;
    p.handOffs = {{"dispatchNotes", H::BringIn, documents::kDispatchNotePickerClass, 0, {}}};
    // Orders come in by the menu in an invoice of orders; in an invoice of dispatch notes by F7 in the grid
    // alone, each brought line marking the order it came from.
    if (t == 20 && (source == 230 || source == 222))
        p.handOffs.push_back({"orders", H::BringIn, documents::kOrderPickerClass, 0, {}});
    if (t == 20 && source == 222)
        p.gridCommandKeys = {{key(Qt::Key_F7), s("orders")}};
    return p;
}

DocumentProfile purchaseOrderInvoicingProfile(double sourceType) {
    const double source = sourceType == 233 ? 233.0 : 231.0;
    DocumentProfile p = documents::purchaseSideProfile(invoicingTexts());
    invoicingDefaults(p, 10);
    p.className = QString::fromLatin1(kPurchaseOrderInvoicingClass);
    p.gridColumns = invoicingColumns(true);
    p.headerFields = invoicingHeaderFields(p.headerFields, true);
    p.caption =
        source == 233 ? s("Satınalma Tekliflerini Faturalaştır") : s("Satınalma Siparişleri Faturalaştır");
    p.auditScreenName = s("SATINALMA SİPARİŞLERİ FATURALAŞTIR");
    p.ledgerDebit = false;
    p.stockSide = documents::StockSide::Entry;
    p.riskCheck = false;
    p.bringInSource = source;
    p.sourcesMarkedOnSave = {231, 233};
    p.sourcesReopenedOnDelete = {231, 233};
    p.noGoodsMessage = s("Faturada Boş Faturayı Kayıt Edemezsiniz");
    // The window stays on a fresh invoice after each save and delete.
    p.afterSave = documents::AfterCommand::NewDocument;
    p.afterDelete = documents::AfterCommand::NewDocument;
    p.printTemplate = s("AlisFaturasiIrsaliyeli.prt");
    p.textPrintTemplate = p.printTemplate;
    p.printsTextOnly = true;
    p.printCountColumn = s("POSZISYON");

    p.actions = invoicingActions(
        {{"orders", s("Siparişleri Aktar"), key(Qt::Key_F6), false, true, false},
         {"purchaseOrders",
          source == 233 ? s("Satınalma Tekliflerini Aktar") : s("Satınalma Siparişlerini Aktar"),
          key(Qt::Key_F7)}},
        s("Form Dizayn"));
    using H = documents::HandOffKind;
    p.handOffs = {
        {"orders", H::BringIn, documents::kPurchaseOrderPickerClass, 0, {}},
        {"purchaseOrders", H::BringIn, documents::kPurchaseOfferPickerClass, 0, {}},
    };
    return p;
}

std::unique_ptr<documents::DocumentEditor> makeInvoicingEditor(db::Database& db, const InvoicingMode& mode,
                                                               documents::EditorLogin who) {
    if (mode.type == 10 || mode.type == 11)
        return std::make_unique<PurchaseInvoicingEditor>(db, invoicingProfile(mode), std::move(who));
    return std::make_unique<SalesInvoicingEditor>(db, invoicingProfile(mode), std::move(who));
}

std::unique_ptr<documents::DocumentEditor> makePurchaseOrderInvoicingEditor(db::Database& db,
                                                                            double sourceType,
                                                                            documents::EditorLogin who) {
    return std::make_unique<PurchaseOrderInvoicingEditor>(db, purchaseOrderInvoicingProfile(sourceType),
                                                          std::move(who));
}

void registerInvoicing(session::FormRegistry& registry) {
    documents::registerBringInPickers(registry);
    documents::registerPurchaseOrderPickers(registry);
    registry.registerForm<session::UGFatura_>(
        QString::fromLatin1(kInvoicingClass),
        [](session::FormContext& ctx, const session::UGFatura_* request) -> QWidget* {
            session::UGFatura_ open = session::orEmpty(request);
            const InvoicingMode mode = invoicingMode(open.FISTUR, open.SourceFISTUR);
            // The pickers list the documents of the mode whatever the caller put there.
            open.SourceFISTUR = mode.sourceType;
            return documents::openMemberWindow(
                ctx, &open, mode.type,
                [mode](db::Database& db, documents::EditorLogin who) {
                    return makeInvoicingEditor(db, mode, std::move(who));
                },
                invoicingForm);
        });
    registry.registerForm<session::UGFatura_>(
        QString::fromLatin1(kPurchaseOrderInvoicingClass),
        [](session::FormContext& ctx, const session::UGFatura_* request) -> QWidget* {
            session::UGFatura_ open = session::orEmpty(request);
            open.SourceFISTUR = open.SourceFISTUR == 233 ? 233.0 : 231.0;
            const double source = open.SourceFISTUR;
            return documents::openMemberWindow(
                ctx, &open, 10,
                [source](db::Database& db, documents::EditorLogin who) {
                    return makePurchaseOrderInvoicingEditor(db, source, std::move(who));
                },
                invoicingForm);
        });
}

}  // namespace zitra::invoicing
