#include "documents/purchase-return-invoice/purchase_return.h"

#include <QHash>

#include "documents/family/member_columns.h"
#include "documents/family/member_registration.h"
#include "documents/family/sales_side.h"
#include "documents/purchase-return-invoice/purchase_return_editor.h"
#include "documents/purchase-return-invoice/purchase_return_form.h"
#include "session/form_context.h"
#include "session/form_registry.h"

namespace zitra::documents {

namespace {

HeaderField* fieldOf(DocumentProfile& p, const char* column) {
    for (HeaderField& field : p.headerFields)
        if (field.column == QLatin1String(column))
            return &field;
    return nullptr;
}

EditorAction* actionOf(DocumentProfile& p, EditorCommand command, bool button) {
    for (EditorAction& action : p.actions)
        if (action.command == command && action.button == button)
            return &action;
    return nullptr;
}

// The sales side's header without its VAT mode and e-invoice fields, with the supplier's address, and the
// sale kind in place of the payment type.
void declareHeader(DocumentProfile& p) {
    using K = FieldKind;
    std::erase_if(p.headerFields, [](const HeaderField& field) {
        return QStringList{"Bankaadi", "E_FATURANO", "E_FATURA_DURUM"}.contains(field.column);
    });
    fieldOf(p, "VADETAR")->label = QStringLiteral("Vade Tarihi");
    HeaderField* kind = fieldOf(p, "ODMTURU");
    kind->label = QStringLiteral("Satış Türü");
    kind->items = {"VERESIYE", "PESIN"};
    const auto name =
        std::find_if(p.headerFields.begin(), p.headerFields.end(),
                     [](const HeaderField& field) { return field.column == QLatin1String("FIRMAADI"); });
    p.headerFields.insert(name + 1, {{"FIRMAADRESI", "Cari Adresi", K::Text},
                                     {"VERGIDAIRESI", "Vergi Dairesi", K::Text},
                                     {"VERGINUMARASI", "Vergi No", K::Text},
                                     {"SEHIR", "Şehir", K::Text}});
}

void declareGrid(DocumentProfile& p) {
    // The amount discount's share of each line stands among the discounts (the family's share column): the
    // line arithmetic keeps it through every later edit of the line.
    p.gridColumns = followedBy(
        {
            {"TIP", "Türü", false, {"Malzeme", "Hizmet"}},
            {"MALKODU", "Stok Kodu", false, {}, true},
            {"MIKTAR", "Miktar"},
            {"KDV", {}},
            {"Kasiyeradi", "KDV.D", false, {"Dahil", "Hariç"}},
            {"BIRIMI", "Birim", true},
            {"FIYATI", "Fiyatı"},
            {"TUTAR", "Tutar"},
            {"MALADI", "Stok Adı"},
            {"ACIKLAMA", "Açıklama"},
            {"ISK1", "İsk 1 %"},
            {"ISK1TUTARI", "İsk 1  Tutarı"},
            {"ISK2", "İsk 2 %"},
            {"ISK2TUTARI", "İsk 2 Tutarı"},
        },
        discountAndTotalColumns(true));
}

// The sales side's commands without its bring-in lists: of two entries with one key the first takes it
// (Ctrl+T the scale labels, Ctrl+F the price change, F7 the item's movements).
void declareCommands(DocumentProfile& p) {
    const auto bringIn = [](EditorCommand command) {
        return command == EditorCommand::DispatchNotes || command == EditorCommand::Orders;
    };
    std::erase_if(p.actions, [&](const EditorAction& action) { return bringIn(action.command); });
    std::erase_if(p.handOffs, [&](const HandOff& handOff) { return bringIn(handOff.command); });
    actionOf(p, EditorCommand::StockMovements, false)->key = QKeySequence(Qt::Key_F7);
    actionOf(p, EditorCommand::CopyLines, false)->key = {};
    const auto button = std::find_if(p.actions.begin(), p.actions.end(), [](const EditorAction& action) {
        return action.command == EditorCommand::Instalments && action.button;
    });
    p.actions.insert(button + 1, {EditorCommand::SerialNumbers, "SeriNo Takibi", {}, true, false, false});
    const auto design = std::find_if(p.actions.begin(), p.actions.end(), [](const EditorAction& action) {
        return action.command == EditorCommand::TemplateDesign;
    });
    p.actions.insert(design, {EditorCommand::Instalments, "Taksitlendir", QKeySequence(Qt::Key_F7)});
    // Serial numbers and instalments belong to the sales and purchase invoices: here they only answer.
    p.memberCommands = {EditorCommand::SerialNumbers, EditorCommand::Instalments};
}

}  // namespace

DocumentProfile purchaseReturnProfile() {
    // Goods go out and the supplier is debited as a customer is by a sale: the sales side's header, commands
    // and hand-offs, priced and posted as a purchase return.
    DocumentProfile p = salesSideProfile({QStringLiteral("Fatura No"), QStringLiteral("Faturayı Sil F3"),
                                          QStringLiteral("Fatura İptali"), QStringLiteral("Fatura Dizaynı"),
                                          &session::TSirketBilgileri::LabelFromSalesInvoice});
    p.type = 11;
    p.className = QString::fromLatin1(kPurchaseReturnClass);
    p.opening = session::Opening::Maximised;
    p.caption = QStringLiteral("ALIŞ İADE  FATURASI  GİRİŞİ");
    p.auditScreenName = QStringLiteral("ALIŞ İADE FATURASI");
    p.lineRemovalAudit = {QStringLiteral("ÜRÜN SATIR SİLİNDİ F4"), QStringLiteral("ALIŞ İADE FİŞİ")};
    p.documentWord = QStringLiteral("Fatura");
    p.reservation = HeaderReservation::OnOpeningAudited;
    p.priceSet = PriceSet::Purchase;
    p.campaigns = true;
    p.codeEntryGivesOneUnit = false;
    p.defaultVatMode = QStringLiteral("Hariç");
    p.defaultPaymentType = QStringLiteral("VERESİYE");
    p.wholeGeneralPercent = true;
    p.negativeEntriesToZero = true;
    p.movementText = QStringLiteral("11");
    p.cancelMovementText = QStringLiteral("45");
    p.riskCheck = false;
    // The supplier's card keeps its stored totals through the save, the delete, the cancel and its undo:
    // the ledger rows are what its balance is made of.
    p.ledger = LedgerPolicy::OneRowNamingDocument;
    p.sourcesMarkedOnSave.clear();
    // A line pasted from a purchase invoice keeps that invoice's source number: nothing is reopened by it.
    p.sourcesReopenedOnDelete.clear();
    p.paymentSlips.clear();
    p.cancelled = DocumentProfile::CancelledRefusals::ofInvoice();
    p.auditLineText = QStringLiteral("ALIŞ İADE FATURASI ");
    p.auditDocumentText = QStringLiteral("ALIŞ İADE FATURASI ");
    p.printTemplate = QStringLiteral("alisiadefaturasi.prt");
    p.invoicePrinter.clear();
    p.printCountNotice = true;
    p.electronicInvoice = false;
    p.listClass = QStringLiteral("Tfaturalar");
    p.listRefreshFlag = &session::TSirketBilgileri::PurchaseInvoiceListRefresh;
    p.deleteRefusalKeepsWindow = true;
    p.quantityColumn = QStringLiteral("MIKTAR");
    p.figuresAtTwoDecimals = false;
    p.audit = AuditRows::NoSavedHeaderRow;
    p.pasteKeepsKindAndBuffer = true;
    p.pastedMessage = QStringLiteral("Ürün Detayları Yapıştırıldı.");
    declareHeader(p);
    declareGrid(p);
    declareCommands(p);
    return p;
}

void registerPurchaseReturn(session::FormRegistry& registry) {
    registerDocumentEditor(
        registry, QString::fromLatin1(kPurchaseReturnClass), 11,
        [](db::Database& db, EditorLogin who) {
            return std::make_unique<PurchaseReturnEditor>(db, std::move(who));
        },
        [](session::FormContext& c, std::unique_ptr<DocumentEditor> editor, const session::UGFatura_& open) {
            return new PurchaseReturnForm(c, std::move(editor), open);
        });
}

}  // namespace zitra::documents
