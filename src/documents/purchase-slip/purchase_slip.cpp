/*
 * Turns the general purchase-side profile into that of the purchase slip, document type 224, and
 * registers its editor window. The profile starts as the shared one and is then overwritten field
 * by field, so whatever is not set here keeps its purchase-side value.
 */
#include "documents/purchase-slip/purchase_slip.h"

#include "documents/family/bring_in_picker.h"
#include "documents/family/member_registration.h"
#include "documents/family/purchase_side.h"

namespace zitra::documents {

DocumentProfile purchaseSlipProfile() {
    DocumentProfile p = purchaseSideProfile({QStringLiteral("Fiş No"), QStringLiteral("Fiş Sil F3"),
                                             QStringLiteral("Fiş İptali"), QStringLiteral("Fiş Dizaynı"),
                                             &session::TSirketBilgileri::LabelFromPurchaseSlip});
    // The number appears again as text in movementText and in the registration below; the three
    // belong together.
    p.type = 224;
    p.className = QString::fromLatin1(kPurchaseSlipClass);
    p.opening = session::Opening::Maximised;
    p.caption = QStringLiteral("ALIŞ  FİŞİ");
    p.auditScreenName = QStringLiteral("ALIŞ FİŞİ");
    p.lineRemovalAudit.state = QStringLiteral("ÜRÜN SATIR SİLİNDİ F4");
    p.documentWord = QStringLiteral("Fiş");
    // A slip is entered at the prices the supplier wrote on it, VAT included.
    p.defaultVatMode = QStringLiteral("Dahil");
    p.priceSet = PriceSet::PurchaseVatIncluded;
    p.movementText = QStringLiteral("224");
    // A slip is changed or deleted, never cancelled: it has no cancel code and no cancel command.
    p.cancelMovementText.clear();
    // In order: the refusal to change, to delete and to print.
    p.cancelled = {QStringLiteral("İptal edilmiş Fiş üzerinde değişiklik yapamazsınız!"),
                   QStringLiteral("İptal edilmiş Fiş üzerinde silme işlemi yapamazsınız!"),
                   QStringLiteral("İptal edilmiş Fişi yazdıramazsınız!")};
    p.printTemplate = QStringLiteral("alisfisi.prt");
    p.emptyDocumentMessage = QStringLiteral("Fiş Tutarı Boş Kayıt Yapamazsınız....");
    p.noGoodsMessage = QStringLiteral("Fişte Ürün Hareketi Yapılmamış Faturayı Kayıt Edemezsiniz");
    p.deleteQuestion = QStringLiteral("Fişi Silmek İstiyormusunuz ?");
    // CancelDocument goes together with the empty cancel code above: with the command shown, a
    // cancel would have no code to write.
    for (const EditorCommand command : {EditorCommand::CancelDocument, EditorCommand::SlipNew,
                                        EditorCommand::SerialNumbers, EditorCommand::Instalments})
        hideCommand(p, command);
    // Adjusted in place and found by column name; if the shared profile has no such column,
    // nothing changes and nothing is reported.
    for (HeaderField& field : p.headerFields) {
        if (field.column == QLatin1String("POZNO"))
            field.label = QStringLiteral("Pozisyon  No");
        // The VAT mode is the last field before the lines.
        if (field.column == QLatin1String("Bankaadi"))
            field.keys.enter = QString::fromLatin1(kToGrid);
    }
    return p;
}

void registerPurchaseSlip(session::FormRegistry& registry) {
    registerBringInPickers(registry);
    registerDocumentEditor(
        registry, QString::fromLatin1(kPurchaseSlipClass), 224, [](db::Database& db, EditorLogin who) {
            // Each editor gets a profile of its own, and the login is moved into it.
            return std::make_unique<PurchaseSideEditor>(db, purchaseSlipProfile(), std::move(who));
        });
}

}  // namespace zitra::documents
