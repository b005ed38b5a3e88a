#include "labour/labour_profile.h"

#include "documents/family/member_columns.h"

namespace zitra::labour {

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
    p.actions = {
        {"save", "Kaydet F2", key(Qt::Key_F2), true, false},
        {"delete", "Sil F3", key(Qt::Key_F3), true, false},
        {"lineDelete", "Satır Sil F4", key(Qt::Key_F4), true, false},
        {"print", "Yazdır  F8", key(Qt::Key_F8), true, false},
        {"close", "Çıkış Esc", key(Qt::Key_Escape), true, false},
        {"save", "Kaydet ", key(Qt::Key_F2)},
        {"delete", "Kayıt Sil", key(Qt::Key_F3)},
        {"lineDelete", "Satır Sil", key(Qt::Key_F4)},
        {"print", "Yazdır", key(Qt::Key_F8)},
        {"templateDesign", "Fiş Dizaynı", key(Qt::Key_F12)},
    };
    for (const EditorAction& entry : extraEntries) p.actions.push_back(entry);
    p.actions.push_back({"close", "Çıkış"});
}

}  // namespace zitra::labour
