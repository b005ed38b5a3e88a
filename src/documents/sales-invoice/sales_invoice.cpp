#include "documents/sales-invoice/sales_invoice.h"

#include "documents/family/bring_in_picker.h"
#include "documents/family/member_registration.h"
#include "documents/family/sales_side.h"

namespace zitra::documents {

DocumentProfile salesInvoiceProfile() {
    DocumentProfile p = salesSideProfile({QStringLiteral("Fatura No"), QStringLiteral("Faturayı Sil F3"),
                                          QStringLiteral("Fatura İptali"), QStringLiteral("Fatura Dizaynı"),
                                          &session::TSirketBilgileri::LabelFromSalesInvoice});
    p.type = 20;
    p.className = QString::fromLatin1(kSalesInvoiceClass);
    p.caption = QStringLiteral("SATIŞ  FATURASI  GİRİŞİ");
    p.auditScreenName = QStringLiteral("SATIŞ FATURASI");
    p.documentWord = QStringLiteral("Fatura");
    p.movementText = QStringLiteral("20");
    p.cancelMovementText = QStringLiteral("42");
    p.printTemplate = QStringLiteral("SatisFaturasi.prt");
    return p;
}

void registerSalesInvoice(session::FormRegistry& registry) {
    registerBringInPickers(registry);
    registerDocumentEditor(
        registry, QString::fromLatin1(kSalesInvoiceClass), 20, [](db::Database& db, EditorLogin who) {
            return std::make_unique<DocumentEditor>(db, salesInvoiceProfile(), std::move(who));
        });
}

}  // namespace zitra::documents
