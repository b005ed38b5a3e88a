#include "loading/loading_documents.h"

namespace zitra::loading {

using documents::EditorCommand;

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
        {EditorCommand::Save, "Kaydet F2", key(Qt::Key_F2), true, false},
        {EditorCommand::Delete, "Sil F3", key(Qt::Key_F3), true, false},
        {EditorCommand::LineDelete, "Satır Sil F4", key(Qt::Key_F4), true, false},
        {EditorCommand::Print, "Yazdır  F8", key(Qt::Key_F8), true, false},
        {EditorCommand::Revert, "Vazgeç F10", key(Qt::Key_F10), true, false},
        {EditorCommand::Close, "Çıkış Esc", key(Qt::Key_Escape), true, false},
        {EditorCommand::Save, "Kaydet ", key(Qt::Key_F2)},
        {EditorCommand::Delete, "Kayıt Sil", key(Qt::Key_F3)},
        {EditorCommand::LineDelete, "Satır Sil", key(Qt::Key_F4)},
        {EditorCommand::Print, "Yazdır", key(Qt::Key_F8)},
        {EditorCommand::Revert, "Vazgeç", key(Qt::Key_F10)},
    };
    for (documents::EditorAction& entry : ownEntries) actions.push_back(std::move(entry));
    actions.push_back({EditorCommand::TemplateDesign, "Fiş Dizaynı", key(Qt::Key_F12)});
    actions.push_back({EditorCommand::Close, "Çıkış"});
    return actions;
}

}  // namespace zitra::loading
