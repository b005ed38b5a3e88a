#include "loading/loading_documents.h"

namespace zitra::loading {

void declareLoadingDocument(documents::DocumentProfile& p) {
    using namespace documents;
    movesNothing(p);
    p.deleteNeedsRole = false;
    p.lineDeleteNeedsRole = false;
    p.lineCards = LineCardSource::OwnTable;
    p.lineCardTable = QStringLiteral("stok");
    p.unknownLineCardMessage =
        QStringLiteral("Girilen Ürün Stok Kaydında Bulunmamakta! Lütfen Stoğunuzu Kontrol Ediniz.");
    p.noAccountMessage = QStringLiteral("Alıcı Bilgisi Girmediniz");
    p.emptyDocumentMessage = QStringLiteral("Fiş Tutarı Boş Kayıt Yapamazsınız....");
    p.noGoodsMessage = QStringLiteral("Fiş te Ürün Hareketi Yapılmamış Kayıt Edemezsiniz");
    p.deleteQuestion = QStringLiteral("Bodroyu Silmek İstiyormusunuz ?");
}

std::vector<documents::EditorAction> loadingActions(std::vector<documents::EditorAction> ownEntries) {
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    std::vector<documents::EditorAction> actions = {
        {"save", "Kaydet F2", key(Qt::Key_F2), true, false},
        {"delete", "Sil F3", key(Qt::Key_F3), true, false},
        {"lineDelete", "Satır Sil F4", key(Qt::Key_F4), true, false},
        {"print", "Yazdır  F8", key(Qt::Key_F8), true, false},
        {"revert", "Vazgeç F10", key(Qt::Key_F10), true, false},
        {"close", "Çıkış Esc", key(Qt::Key_Escape), true, false},
        {"save", "Kaydet ", key(Qt::Key_F2)},
        {"delete", "Kayıt Sil", key(Qt::Key_F3)},
        {"lineDelete", "Satır Sil", key(Qt::Key_F4)},
        {"print", "Yazdır", key(Qt::Key_F8)},
        {"revert", "Vazgeç", key(Qt::Key_F10)},
    };
    for (documents::EditorAction& entry : ownEntries) actions.push_back(std::move(entry));
    actions.push_back({"templateDesign", "Fiş Dizaynı", key(Qt::Key_F12)});
    actions.push_back({"close", "Çıkış"});
    return actions;
}

}  // namespace zitra::loading
