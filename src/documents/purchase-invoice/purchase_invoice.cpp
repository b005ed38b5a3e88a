/*
 * Builds the purchase invoice's declaration on the shared purchase side profile and enters its
 * window in the form registry. The declaration holds data only: PurchaseInvoiceEditor hands it to
 * its base class when the registered factory creates a window. The class name and the type 10 are
 * used by both functions, so they have to be changed together.
 */
#include "documents/purchase-invoice/purchase_invoice.h"
#include "documents/purchase-invoice/purchase_invoice_editor.h"

#include "documents/family/bring_in_picker.h"
#include "documents/family/member_registration.h"
#include "documents/family/purchase_side.h"

namespace zitra::documents {

DocumentProfile purchaseInvoiceProfile() {
    DocumentProfile p = purchaseSideProfile(
        {QStringLiteral("Fatura No"), QStringLiteral("Faturayı Sil F3"), QStringLiteral("Fatura İptali"),
         QStringLiteral("Fatura Dizaynı"), &session::TSirketBilgileri::LabelFromPurchaseInvoice});
    p.type = 10;
    p.className = QString::fromLatin1(kPurchaseInvoiceClass);
    p.opening = session::Opening::Maximised;
    p.caption = QStringLiteral("ALIŞ FATURASI GİRİŞİ");
    p.auditScreenName = QStringLiteral("ALIŞ FATURASI");
    p.costFromPurchasePrice = true;
    p.namesChanger = true;
    p.lineRemovalAudit.state = QStringLiteral("ÜRÜN SATIR SİLİNDİ F4");
    p.documentWord = QStringLiteral("Fatura");
    p.defaultVatMode = QStringLiteral("Hariç");
    // A saved invoice books its ledger entry with 10 in ISLEMTURU, and a cancel adds an opposite
    // entry with 43, which is removed again when the cancel is taken back.
    p.movementText = QStringLiteral("10");
    p.cancelMovementText = QStringLiteral("43");
    p.cancelled = DocumentProfile::CancelledRefusals::ofInvoice();
    p.printTemplate = QStringLiteral("AlisFaturasi.prt");
    return p;
}

void registerPurchaseInvoice(session::FormRegistry& registry) {
    registerBringInPickers(registry);
    registerDocumentEditor(registry, QString::fromLatin1(kPurchaseInvoiceClass), 10,
                           [](db::Database& db, EditorLogin who) {
                               return std::make_unique<PurchaseInvoiceEditor>(db, std::move(who));
                           });
}

}  // namespace zitra::documents
