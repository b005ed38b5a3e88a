/*
 * Fills a document profile with the settings the labour slips share, overwriting whatever the
 * profile held in those fields. A caller's own deviations therefore have to be set after the call,
 * apart from extra menu entries, which are passed in.
 */
#include "labour/labour_profile.h"

#include "documents/family/member_columns.h"

namespace zitra::labour {

using documents::EditorCommand;

void labourSlipDefaults(documents::DocumentProfile& p,
                        const std::vector<documents::EditorAction>& extraEntries, bool accountBox) {
    using namespace documents;
    p.documentWord = QStringLiteral("Fiş");
    p.printedNumber = PrintedNumberProposal::Highest;
    p.priceSet = PriceSet::None;
    p.stock = StockPolicy::NoneKeepingUnits;
    p.defaultPaymentType = QString();
    p.ledgerDebit = false;
    p.quantityRequired = false;
    p.emptyDocumentMessage = QStringLiteral("Fiş Tutarı Boş Kayıt Yapamazsınız....");
    p.noGoodsMessage = QStringLiteral("Fiş te Hareket Yapılmamış Kayıt Edemezsiniz");
    p.noDeleteRightMessage = QStringLiteral("Silme Yetkiniz Yok");
    p.quantityColumn = QStringLiteral("MIKTAR");
    p.lineEndColumn = QStringLiteral("ACIKLAMA");
    p.hiddenFooter = footerWithTotalsOnly(accountBox);
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    // This assignment discards actions added earlier. Several commands appear twice with the same
    // shortcut, so a changed key has to be changed in both entries.
    p.actions = {
        {EditorCommand::Save, "Kaydet F2", key(Qt::Key_F2), true, false},
        {EditorCommand::Delete, "Sil F3", key(Qt::Key_F3), true, false},
        {EditorCommand::LineDelete, "Satır Sil F4", key(Qt::Key_F4), true, false},
        {EditorCommand::Print, "Yazdır  F8", key(Qt::Key_F8), true, false},
        {EditorCommand::Close, "Çıkış Esc", key(Qt::Key_Escape), true, false},
        {EditorCommand::Save, "Kaydet ", key(Qt::Key_F2)},
        {EditorCommand::Delete, "Kayıt Sil", key(Qt::Key_F3)},
        {EditorCommand::LineDelete, "Satır Sil", key(Qt::Key_F4)},
        {EditorCommand::Print, "Yazdır", key(Qt::Key_F8)},
        {EditorCommand::TemplateDesign, "Fiş Dizaynı", key(Qt::Key_F12)},
    };
    // Extras keep the caller's order and land after the ten entries above, with "Çıkış" closing
    // the list: two extras give thirteen actions, none gives eleven.
    for (const EditorAction& entry : extraEntries) p.actions.push_back(entry);
    p.actions.push_back({EditorCommand::Close, "Çıkış"});
}

}  // namespace zitra::labour
