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

}  // namespace zitra::loading
