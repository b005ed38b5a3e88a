/*
 * Holds the settings and the screen commands that two loading documents share.
 * declareLoadingDocument writes into a profile the caller owns, so a value the caller sets
 * afterwards replaces the one given here. loadingActions returns a new list each time.
 */
#include "loading/loading_documents.h"
#include "documents/family/slip_actions.h"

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
    // The order of the appends is the order of the list: bar buttons, popup entries, the
    // document's own entries, then design and close. With the default empty ownEntries nothing
    // comes between the popup entries and the design command.
    std::vector<documents::EditorAction> actions = documents::slipBarButtons();
    documents::appendActions(actions, documents::slipPopupEntries(QStringLiteral("Kaydet ")));
    documents::appendActions(actions, std::move(ownEntries));
    actions.push_back({EditorCommand::TemplateDesign, "Fiş Dizaynı", key(Qt::Key_F12)});
    actions.push_back({EditorCommand::Close, "Çıkış"});
    return actions;
}

}  // namespace zitra::loading
