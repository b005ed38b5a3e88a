/*
 * Builds the profiles of two received service invoices, one from a supplier and one from a bank,
 * and registers an editor for each. A profile grows in layers: the purchase side's defaults, the
 * service invoice's changes, the settings both share, then what the supplier or the bank alone
 * needs. Later layers overwrite or trim earlier ones, so the order of the calls matters. The
 * supplier flag chooses header fields, key paths and commands along the way.
 */
#include "documents/service-invoice/received_service_invoices.h"

#include <QHash>

#include "documents/family/member_registration.h"
#include "documents/family/purchase_side.h"
#include "documents/service-invoice/received_service_form.h"
#include "documents/service-invoice/service_lines.h"
#include "shell/pick_list_classes.h"

namespace zitra::documents {

namespace {

using K = FieldKind;

// The header of both: numbers, dates, the account, the currency, the dispatch note; the supplier's invoice
// adds the account's address and tax office, the representative, the payment type and the orchard contract.
void declareReceivedHeader(DocumentProfile& p, bool supplier) {
    // FIRKOD and FIRMAADI keep their field names for both kinds and change only their captions.
    // The bank's profile relies on this when it maps the two names to the columns of its own
    // table.
    p.headerFields = {
        {"FISNO", "İşlem No", K::Number, true},
        {"FATNO", "Fatura No", K::Number},
        {"SERI", "Seri", K::Text},
        {"FISTAR", "Tarihi", K::Date},
        {"VADETAR", "Vade Tarihi", K::Date},
        {"FIRKOD", supplier ? "Cari Kodu" : "Banka Kodu", K::Number},
        {"FIRMAADI", supplier ? "Cari Ünvanı" : "Banka Ünvanı", K::Text},
    };
    // Each block is added at the end of the list, so this one lands between the account's name and
    // ACIKLAMA. Moving it below the next insert would change the order of the header fields.
    if (supplier)
        p.headerFields.insert(
            p.headerFields.end(),
            {
                {"FIRMAADRESI", "Cari Adresi", K::Text},
                {"VERGIDAIRESI", "Vergi Dairesi", K::Text},
                {"VERGINUMARASI", "Vergi No", K::Text},
                {"SEHIR", "Şehir", K::Text},
                {"SATICIKODU", "Müş.Temsil.", K::Lookup, false, {}, "satici"},
                {"ODMTURU",
                 "Ödeme Türü",
                 K::Choice,
                 false,
                 {"AÇIK ÖDEME", "NAKİT ÖDEME", "KREDİ KARTI", "SENETLİ ÖDEME", "ÇEKLE ÖDEME"}},
            });
    p.headerFields.insert(p.headerFields.end(), {
                                                    {"ACIKLAMA", "Açıklama", K::Memo},
                                                    {"DOVIZTURU", "Döviz Türü", K::Text, true},
                                                    {"DOVIZKUR", "Döviz Kuru", K::Number},
                                                    {"IRSTAR", "İrs.Tar", K::Date},
                                                    {"IRSNO", "İrs.No", K::Number},
                                                });
    // Added last and for the supplier alone; ReceivedServiceForm finds its contract number under
    // this name.
    if (supplier)
        p.headerFields.push_back({"SOZLESMENO", "Bah.Söz.No", K::Number});
    const QHash<QString, int> steps{{"VADETAR", 3},    {"SERI", 4},       {"FATNO", 5},    {"FIRMAADI", 7},
                                    {"SATICIKODU", 9}, {"DOVIZTURU", 12}, {"DOVIZKUR", 13}};
    // These two constants stand in the key table where a field name would otherwise be: one leads
    // to the grid, the other keeps the focus where it is.
    const QString grid = QString::fromLatin1(kToGrid);
    const QString stay = QString::fromLatin1(kStay);
    // One key table serves both kinds, and the supplier flag bends it at two places. From FIRKOD,
    // Enter goes to SATICIKODU and then DOVIZTURU for a supplier, but straight to DOVIZTURU for a
    // bank. From IRSNO it goes through ODMTURU and SOZLESMENO to the grid for a supplier, but
    // straight to the grid for a bank. The entries for SATICIKODU, ODMTURU and SOZLESMENO are
    // present for the bank too, yet no path from its own fields leads there.
    const QString afterAccount = supplier ? QStringLiteral("SATICIKODU") : QStringLiteral("DOVIZTURU");
    // Enter, Up and Down of each field; the number and account fields take no arrows (their key filter drops
    // them), and the lookup and the choice keep theirs for their lists.
    const QHash<QString, HeaderKeys> keys{
        {"FISNO", {"FATNO", {}, "FATNO"}},
        {"FATNO", {"SERI", {}, {}, true}},
        {"SERI", {"FISTAR", stay, "FISTAR"}},
        {"FISTAR", {"VADETAR", "SERI", "VADETAR"}},
        {"VADETAR", {"FIRKOD", "FISTAR", "FIRKOD"}},
        {"FIRKOD", {afterAccount}},
        {"FIRMAADI", {afterAccount, "FIRKOD", afterAccount}},
        {"SATICIKODU", {"DOVIZTURU"}},
        {"DOVIZTURU", {"DOVIZKUR"}},
        {"DOVIZKUR", {"IRSTAR", "DOVIZTURU", "IRSTAR"}},
        {"IRSTAR", {"IRSNO", stay, "IRSNO"}},
        {"IRSNO", supplier ? HeaderKeys{"ODMTURU", "IRSTAR", "ODMTURU"} : HeaderKeys{grid, "IRSTAR", grid}},
        {"ODMTURU", {"SOZLESMENO"}},
        {"SOZLESMENO", {grid, "IRSNO", grid}},
    };
    const QStringList navy{"FISNO", "FATNO", "SERI", "FIRKOD", "FIRMAADI", "DOVIZTURU", "DOVIZKUR"};
    arrangeHeader(
        p, {steps, keys, navy,
            supplier ? QStringLiteral("[F11 ] Cari Listesi") : QStringLiteral("[F11 ] Banka Listesi")});
}

// The purchase side's commands without those that serve goods only; F7 is the service's movements, Ctrl+C
// and Ctrl+Y copy and paste lines. The supplier's invoice also pastes the lines of a purchase invoice.
void declareReceivedCommands(DocumentProfile& p, bool supplier) {
    QStringList dropped{"dispatchNotes", "orders",      "priceChange", "barcodeLabels",
                        "shelfLabels",   "instalments", "slipNew",     "variant",
                        "serialNumbers", "productCost", "fileImport"};
    // The bank's invoice gives up the movements command as well, so the F7 assignment below
    // concerns the supplier's invoice.
    if (!supplier)
        dropped << QStringLiteral("stockMovements");
    dropCommands(p, dropped);
    // Commands are matched by name, so a command that is absent from the profile is simply passed
    // over. The actions are changed in place, hence the loop by reference.
    for (EditorAction& action : p.actions) {
        if (action.command == QLatin1String("stockMovements"))
            action.key = QKeySequence(Qt::Key_F7);
        if (action.command == QLatin1String("copyLines")) {
            action.caption = QStringLiteral("Kopyala");
            action.key = QKeySequence(Qt::CTRL | Qt::Key_C);
        }
        if (action.command == QLatin1String("pasteLines"))
            action.key = QKeySequence(Qt::CTRL | Qt::Key_Y);
    }
    if (supplier) {
        // Finds the first close action that is not a button, so the new command stands just before
        // it. Without such an entry the search gives end() and the command is appended. The insert
        // comes after the loop because it may move the vector's elements, and the iterator is not
        // used again afterwards.
        const auto close = std::find_if(p.actions.begin(), p.actions.end(), [](const EditorAction& a) {
            return a.command == QLatin1String("close") && !a.button;
        });
        p.actions.insert(close, EditorAction{"pasteFromPurchase", "Alış Faturasından Yapıştır",
                                             QKeySequence(Qt::CTRL | Qt::Key_A)});
    }
}

// What both share: the purchase side with service lines on the entry side of their cards, a credit row, a
// cancel that is undone, no risk question and no audit rows.
DocumentProfile receivedBase(bool supplier, double type, const char* className, const QString& caption,
                             const QString& name) {
    // The purchase side's profile comes first because the rest edits it: declareReceivedCommands,
    // for one, drops and rekeys actions that must already be in the list. An assignment moved
    // above makeServiceInvoice could be overwritten by it.
    DocumentProfile p = purchaseSideProfile(
        {QStringLiteral("Fatura No"), QStringLiteral("Faturayı Sil F3"), QStringLiteral("Fatura İptali"),
         QStringLiteral("Fatura Dizaynı"), &session::TSirketBilgileri::LabelFromPurchaseInvoice});
    makeServiceInvoice(p);
    p.stockSide = StockSide::Entry;
    p.cancelMovementText = QStringLiteral("43");
    // Makes the ledger row a credit, as the firm owes the amount to the supplier or the bank.
    p.ledgerDebit = false;
    p.firstSavePurchasePrices = false;
    p.noWarehouseMessage.clear();
    p.bringInSource = 0;
    p.cancelUndoes = true;
    p.afterSave = AfterCommand::Close;
    p.afterDelete = AfterCommand::Close;
    p.afterCancel = AfterCommand::NewDocument;
    p.negativeEntriesToZero = true;
    // The header names no supplier's document number: the save keeps its time of day elsewhere.
    p.saveTimeColumn.clear();
    p.printCountNotice = true;
    p.accountSource.withoutCurrencyInLocal = true;
    p.type = type;
    p.className = QString::fromLatin1(className);
    p.opening = session::Opening::Maximised;
    // The caption and the name are separate parameters because their texts differ in spacing: the
    // captions carry double spaces and a trailing one, while the audit texts are made from the
    // evenly spaced name.
    p.caption = caption;
    // The recycle row and the deleted-lines rows name the invoice.
    p.auditScreenName = name;
    p.auditLineText = name + QLatin1Char(' ');
    p.auditDocumentText = name;
    declareReceivedHeader(p, supplier);
    declareReceivedCommands(p, supplier);
    return p;
}

}  // namespace

// Completes the shared base for the supplier's invoice, the kind that moves the account's totals
// and takes a payment type.
DocumentProfile receivedServiceInvoice() {
    DocumentProfile p =
        receivedBase(true, kReceivedServiceInvoiceType, kReceivedServiceInvoiceClass,
                     QStringLiteral("ALINAN  HİZMET  FATURASI "), QStringLiteral("ALINAN HİZMET FATURASI"));
    // The movement text repeats the document type as digits, 110 here and 125 for the bank.
    // service_balances.cpp selects stock lines by the same two numbers, so a change here has to be
    // matched there.
    p.movementText = QStringLiteral("110");
    p.ledgerNamesDocument = true;
    p.movesAccountTotals = true;
    p.defaultPaymentType = QStringLiteral("VERESİYE");
    // Takes out the slips of this one payment type and leaves the other slips of the purchase side
    // in place.
    std::erase_if(p.paymentSlips,
                  [](const PaymentSlip& slip) { return slip.paymentType == QLatin1String("KAPALI FATURA"); });
    p.noGoodsMessage = QStringLiteral("Faturada İşlem Hareketi Yapılmamış Faturayı Kayıt Edemezsiniz");
    p.unknownLineCardMessage =
        QStringLiteral("Girilen Hizmet Kaydında Bulunmamakta! Lütfen Stoğunuzu Kontrol Ediniz.");
    return p;
}

// Completes the shared base for the bank's invoice, mostly by pointing the account's settings at
// the bank's table, list and ledger and by emptying those for payment.
DocumentProfile bankServiceInvoice() {
    DocumentProfile p = receivedBase(false, kBankServiceInvoiceType, kBankServiceInvoiceClass,
                                     QStringLiteral("BANKADAN ALINAN  HİZMET  FATURASI "),
                                     QStringLiteral("BANKADAN ALINAN HİZMET FATURASI"));
    p.movementText = QStringLiteral("125");
    // The bank account is the account: its card, list and ledger; it keeps no totals of its own.
    p.accountSource.table = QStringLiteral("banka");
    p.accountSource.keyColumn = QStringLiteral("KODU");
    // Pairs the header's field with the bank table's column: FIRKOD is read from KODU and FIRMAADI
    // from ADI.
    p.accountSource.renamed = {{QStringLiteral("FIRKOD"), QStringLiteral("KODU")},
                               {QStringLiteral("FIRMAADI"), QStringLiteral("ADI")}};
    p.accountSource.cardClass = QStringLiteral("TBanka");
    p.accountPickClass = QString::fromLatin1(shell::kBankListClass);
    p.ledgerTable = QStringLiteral("bankahareket");
    p.ledgerKeepsHeaderText = true;
    p.movesAccountTotals = false;
    // The bank's header has no ODMTURU field to choose a payment type in, so neither a default nor
    // any slips remain.
    p.defaultPaymentType.clear();
    p.paymentSlips.clear();
    // The bank account is picked with F11 alone.
    p.accountListButton = false;
    // Appended to the list, so whatever the shared base already hides stays hidden.
    p.hiddenFooter << QStringLiteral("RiskLimiti") << QStringLiteral("CariBakiyesi")
                   << QStringLiteral("SenetBakiye") << QStringLiteral("CekBakiyesi")
                   << QStringLiteral("RiskBakiyesi");
    p.unknownLineCardMessage =
        QStringLiteral("Girilen Ürün Stok Kaydında Bulunmamakta! Lütfen Stoğunuzu Kontrol Ediniz.");
    return p;
}

// Ties each class name and type to a factory for its editor. The same constants fill className and
// type in the profiles, so the registry and the profile agree as long as both use them.
void registerReceivedServiceInvoices(session::FormRegistry& registry) {
    registerDocumentEditor(
        registry, QString::fromLatin1(kReceivedServiceInvoiceClass), kReceivedServiceInvoiceType,
        [](db::Database& db, EditorLogin who) {
            // The profile is built afresh for each editor, so a change one editor makes to its
            // profile does not reach another.
            return std::make_unique<DocumentEditor>(db, receivedServiceInvoice(), std::move(who));
        },
        [](session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
           const session::UGFatura_& request) -> QWidget* {
            // The supplier's invoice needs its own window for the contract's names. The raw
            // pointer is handed to the caller, and the editor moves into the window.
            return new ReceivedServiceForm(ctx, std::move(editor), request);
        });
    // No window factory is passed here: the bank's header has no contract field, so it has no use
    // for ReceivedServiceForm.
    registerDocumentEditor(registry, QString::fromLatin1(kBankServiceInvoiceClass), kBankServiceInvoiceType,
                           [](db::Database& db, EditorLogin who) {
                               return std::make_unique<DocumentEditor>(db, bankServiceInvoice(),
                                                                       std::move(who));
                           });
}

}  // namespace zitra::documents
