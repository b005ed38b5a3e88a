#include "documents/service-invoice/service_invoice.h"

#include <QHash>

#include "documents/family/member_registration.h"
#include "documents/family/sales_side.h"
#include "documents/service-invoice/received_service_invoices.h"
#include "documents/service-invoice/service_card_form.h"
#include "documents/service-invoice/service_card_list.h"
#include "documents/service-invoice/service_code_windows.h"
#include "documents/service-invoice/service_fee_invoice.h"
#include "documents/service-invoice/service_lines.h"
#include "documents/service-invoice/service_reports.h"

namespace zitra::documents {

namespace {

void declareIssuedHeader(DocumentProfile& p) {
    using K = FieldKind;
    p.headerFields = {
        {"FISNO", "İşlem No", K::Number, true},
        {"FATNO", "Fatura No", K::Number},
        {"SERI", "Seri", K::Text},
        {"FISTAR", "Tarihi", K::Date},
        {"VADETAR", "Vade Tarihi", K::Date},
        {"FIRKOD", "Cari Kodu", K::Number},
        {"FIRMAADI", "Cari Ünvanı", K::Text},
        {"FIRMAADRESI", "Cari Adresi", K::Text},
        {"VERGIDAIRESI", "Vergi Dairesi", K::Text},
        {"VERGINUMARASI", "Vergi No", K::Text},
        {"SEHIR", "Şehir", K::Text},
        {"SATICIKODU", "Müş.Temsil.", K::Lookup, false, {}, "satici"},
        {"ACIKLAMA", "Açıklama", K::Memo},
        {"DOVIZTURU", "Döviz Türü", K::Text, true},
        {"DOVIZKUR", "Döviz Kuru", K::Number},
        {"IRSTAR", "İrs.Tar", K::Date},
        {"IRSNO", "İrs.No", K::Number},
    };
    const QHash<QString, int> steps{{"VADETAR", 3},    {"SERI", 4},       {"FATNO", 5},    {"FIRMAADI", 7},
                                    {"SATICIKODU", 9}, {"DOVIZTURU", 12}, {"DOVIZKUR", 13}};
    const QString grid = QString::fromLatin1(kToGrid);
    const QString stay = QString::fromLatin1(kStay);
    // Enter, Up and Down of each field; the number and account fields take no arrows (their key filter drops
    // them), and the lookup keeps its own for the list.
    const QHash<QString, HeaderKeys> keys{
        {"FISNO", {"FATNO", {}, "FATNO"}},
        {"FATNO", {"SERI", {}, {}, true}},
        {"SERI", {"FISTAR", stay, "FISTAR"}},
        {"FISTAR", {"VADETAR", "SERI", "VADETAR"}},
        {"VADETAR", {"FIRKOD", "FISTAR", "FIRKOD"}},
        {"FIRKOD", {"SATICIKODU"}},
        {"FIRMAADI", {"SATICIKODU", "FIRKOD", "SATICIKODU"}},
        {"SATICIKODU", {"DOVIZTURU"}},
        {"DOVIZTURU", {"DOVIZKUR"}},
        {"DOVIZKUR", {"IRSTAR", "DOVIZTURU", "IRSTAR"}},
        {"IRSTAR", {"IRSNO", stay, "IRSNO"}},
        {"IRSNO", {grid, "IRSTAR", grid}},
    };
    const QStringList navy{"FISNO", "FATNO", "SERI", "FIRKOD", "FIRMAADI", "DOVIZTURU", "DOVIZKUR"};
    arrangeHeader(p, {steps, keys, navy, QStringLiteral("[F11 ] Cari Listesi"), false});
}

// The sales side's commands without those that serve goods only: the bring-ins, the price change, the labels
// and the instalments (they do nothing for service lines). F7 is the service's movements here.
void declareIssuedCommands(DocumentProfile& p) {
    dropCommands(p, {EditorCommand::DispatchNotes, EditorCommand::Orders, EditorCommand::PriceChange,
                     EditorCommand::BarcodeLabels, EditorCommand::ShelfLabels, EditorCommand::ScaleLabels,
                     EditorCommand::Instalments, EditorCommand::SlipNew, EditorCommand::Variant});
    for (EditorAction& action : p.actions) {
        if (action.command == EditorCommand::StockMovements)
            action.key = QKeySequence(Qt::Key_F7);
        // Ctrl+T belonged to the scale labels; the collection slip is reached by the mouse.
        if (action.command == EditorCommand::Collection)
            action.key = QKeySequence();
    }
}

// The issued service invoice: sold to a customer on the exit side of the service cards, at their purchase
// prices, one "120" debit, the customer's card totals following the invoice.
DocumentProfile issuedServiceInvoice() {
    DocumentProfile p = salesSideProfile({QStringLiteral("Fatura No"), QStringLiteral("Faturayı Sil F3"),
                                          QStringLiteral("Fatura İptali"), QStringLiteral("Fatura Dizaynı"),
                                          &session::TSirketBilgileri::LabelFromSalesInvoice});
    p.type = kIssuedServiceInvoiceType;
    p.className = QString::fromLatin1(kIssuedServiceInvoiceClass);
    p.opening = session::Opening::Maximised;
    p.caption = QStringLiteral("KESİLEN  HİZMET  FATURASI ");
    // The recycle row of a deleted invoice carries this text.
    p.auditScreenName = QStringLiteral("KESİLEN HİZMET FATURASI");
    makeServiceInvoice(p);
    p.stock = StockPolicy::ExitWithServices;
    p.movementText = QStringLiteral("120");
    p.ledger = LedgerPolicy::OneRowNamingDocumentMovingTotals;
    p.cancelMovementText = QStringLiteral("42");
    p.ledgerDebit = true;
    p.paymentSlips.clear();
    p.cancelUndoes = false;
    p.auditLineText = QStringLiteral("KESİLEN HİZMET FATURASI ");
    p.auditDocumentText = QStringLiteral("KESİLEN HİZMET FATURASI FATURASI ");
    declareIssuedHeader(p);
    declareIssuedCommands(p);
    return p;
}

}  // namespace

DocumentProfile serviceInvoiceProfile(double type) {
    if (type == kReceivedServiceInvoiceType)
        return receivedServiceInvoice();
    if (type == kBankServiceInvoiceType)
        return bankServiceInvoice();
    return issuedServiceInvoice();
}

void registerServiceInvoices(session::FormRegistry& registry) {
    registerServiceCardForm(registry);
    registerServiceCardList(registry);
    code_forms::registerCodeWindows(registry, serviceCodeWindows());
    registerServiceReports(registry);
    registerDocumentEditor(registry, QString::fromLatin1(kIssuedServiceInvoiceClass),
                           kIssuedServiceInvoiceType, [](db::Database& db, EditorLogin who) {
                               return std::make_unique<DocumentEditor>(
                                   db, serviceInvoiceProfile(kIssuedServiceInvoiceType), std::move(who));
                           });
    registerReceivedServiceInvoices(registry);
    registerServiceFeeInvoices(registry);
}

}  // namespace zitra::documents
