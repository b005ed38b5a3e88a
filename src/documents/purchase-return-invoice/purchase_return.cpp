#include "documents/purchase-return-invoice/purchase_return.h"

#include <QHash>

#include "documents/family/member_columns.h"
#include "documents/family/member_registration.h"
#include "documents/purchase-return-invoice/purchase_return_editor.h"
#include "documents/purchase-return-invoice/purchase_return_form.h"
#include "session/form_context.h"
#include "session/form_registry.h"

namespace zitra::documents {

namespace {

void declareHeader(DocumentProfile& p) {
    using K = FieldKind;
    p.headerFields = {
        {"FISNO", "İşlem No", K::Number, true},
        {"FATNO", "Fatura No", K::Number},
        {"SERI", "Seri", K::Text},
        {"FISTAR", "Tarihi", K::Date},
        {"VADETAR", "Vade Tarihi", K::Date},
        {"FIRKOD", "Cari Kodu", K::Number},
        {"FIRMAADI", "Cari Ünvanı", K::Text},
        {"FIRMAADRESI", "Cari Adresi", K::Text},
        {"VERGIDAIRESI", "Vergi Dairesi", K::Text},
        {"VERGINUMARASI", "Vergi No", K::Text},
        {"SEHIR", "Şehir", K::Text},
        {"DEPOKODU", "Depo/Araç", K::Lookup, false, {}, "ambar"},
        {"SATICIKODU", "Müş.Temsil.", K::Lookup, false, {}, "satici"},
        {"TGKODU", "Ticari İs.Grubu", K::Lookup, false, {}, "ticarigrup"},
        {"ODMTURU", "Satış Türü", K::Choice, false, {"VERESIYE", "PESIN"}},
        {"DOVIZTURU", "Döviz Türü", K::Text, true},
        {"DOVIZKUR", "Döviz Kuru", K::Number},
        {"IRSTAR", "İrs.Tar", K::Date},
        {"IRSNO", "İrs.No", K::Number},
        {"ACIKLAMA", "Açıklama", K::Memo},
    };
    const QHash<QString, int> steps{{"VADETAR", 3},  {"SERI", 4},       {"FATNO", 5},
                                    {"FIRMAADI", 7}, {"DEPOKODU", 8},   {"SATICIKODU", 9},
                                    {"TGKODU", 9},   {"DOVIZTURU", 12}, {"DOVIZKUR", 13}};
    const QString grid = QString::fromLatin1(kToGrid);
    const QString stay = QString::fromLatin1(kStay);
    // Enter, Up and Down of each field; the number and account fields take no arrows (their key filter
    // drops them), and the choices and lookups keep theirs for the list.
    const QHash<QString, HeaderKeys> keys{
        {"FISNO", {"FATNO", {}, "FATNO"}},
        {"FATNO", {"SERI", {}, {}, true}},
        {"SERI", {"FISTAR", stay, "FISTAR"}},
        {"FISTAR", {"VADETAR", "SERI", "VADETAR"}},
        {"VADETAR", {"FIRKOD", "FISTAR", "FIRKOD"}},
        {"FIRKOD", {"DEPOKODU"}},
        {"FIRMAADI", {"DEPOKODU", "FIRKOD", "DEPOKODU"}},
        {"DEPOKODU", {"SATICIKODU"}},
        {"SATICIKODU", {"TGKODU"}},
        {"TGKODU", {"ODMTURU"}},
        {"ODMTURU", {"DOVIZTURU", "SATICIKODU", "DOVIZTURU"}},
        {"DOVIZTURU", {"DOVIZKUR"}},
        {"DOVIZKUR", {"IRSTAR", "DOVIZTURU", "IRSTAR"}},
        {"IRSTAR", {"IRSNO", stay, "IRSNO"}},
        {"IRSNO", {grid, "IRSTAR", grid}},
    };
    const QStringList navy{"FATNO", "SERI", "FIRKOD", "FIRMAADI", "DOVIZTURU", "DOVIZKUR"};
    for (HeaderField& field : p.headerFields) {
        field.checkStep = steps.value(field.column);
        field.keys = keys.value(field.column);
        field.navyFocus = navy.contains(field.column);
        if (field.column == QLatin1String("FIRKOD"))
            field.hint = QStringLiteral("[F11 ] Cari Listesi");
    }
}

void declareGrid(DocumentProfile& p) {
    // The amount discount's share of each line stands among the discounts (the family's share column): the
    // line arithmetic keeps it through every later edit of the line.
    p.gridColumns = followedBy(
        {
            {"TIP", "Türü", false, {"Malzeme", "Hizmet"}},
            {"MALKODU", "Stok Kodu", false, {}, true},
            {"MIKTAR", "Miktar"},
            {"KDV", {}},
            {"Kasiyeradi", "KDV.D", false, {"Dahil", "Hariç"}},
            {"BIRIMI", "Birim", true},
            {"FIYATI", "Fiyatı"},
            {"TUTAR", "Tutar"},
            {"MALADI", "Stok Adı"},
            {"ACIKLAMA", "Açıklama"},
            {"ISK1", "İsk 1 %"},
            {"ISK1TUTARI", "İsk 1  Tutarı"},
            {"ISK2", "İsk 2 %"},
            {"ISK2TUTARI", "İsk 2 Tutarı"},
        },
        discountAndTotalColumns(true));
}

void declareCommands(DocumentProfile& p) {
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    // command, caption, key, button, popup, visible. Of two entries with one key the first takes it:
    // Ctrl+T the scale labels, Ctrl+F the price change, F7 the item's movements.
    p.actions = {
        {"save", "Kaydet F2", key(Qt::Key_F2), true, false},
        {"delete", "Faturayı Sil F3", key(Qt::Key_F3), true, false},
        {"lineDelete", "Satır Sil F4", key(Qt::Key_F4), true, false},
        {"print", "Yazdır  F8", key(Qt::Key_F8), true, false},
        {"revert", "Vazgeç F10", key(Qt::Key_F10), true, false},
        {"cancelDocument", "Fatura İptali", {}, true, false},
        {"close", "Çıkış Esc", key(Qt::Key_Escape), true, false},
        {"slipNew", "Temizle ve Yeni", {}, true, false, false},
        {"serialNumbers", "SeriNo Takibi", {}, true, false, false},
        {"instalments", "Taksitlendir", {}, true, false, false},
        {"save", "Kaydet", key(Qt::Key_F2)},
        {"delete", "Kayıt Sil", key(Qt::Key_F3)},
        {"lineDelete", "Satır Sil", key(Qt::Key_F4)},
        {"stockMovements", "Stok Hareketleri", key(Qt::Key_F7)},
        {"print", "Yazdır", key(Qt::Key_F8)},
        {"revert", "Vazgeç", key(Qt::Key_F10)},
        {"priceChange", "Fiyat Değiştir", key(Qt::CTRL | Qt::Key_F)},
        {"barcodeLabels", "Barkod Yazdır", key(Qt::CTRL | Qt::Key_B)},
        {"shelfLabels", "Etiket Yazdır", key(Qt::CTRL | Qt::Key_E)},
        {"scaleLabels", "Rizuv Barkodu Yazdır", key(Qt::CTRL | Qt::Key_T)},
        {"copyLines", "Kopyala"},
        {"pasteLines", "Yapıştır", key(Qt::CTRL | Qt::Key_Y)},
        {"newStockCard", "Stok Kartı Ekle", key(Qt::CTRL | Qt::Key_S)},
        {"collection", "Tahsilat  Girişi", key(Qt::CTRL | Qt::Key_T)},
        {"payment", "Ödeme  Çıkışı", key(Qt::CTRL | Qt::Key_O)},
        {"cardCollection", "Kredi Kartlı Tahsilat", key(Qt::CTRL | Qt::Key_K)},
        {"cardPayment", "Kredi Kartlı Ödeme", key(Qt::CTRL | Qt::ALT | Qt::Key_K)},
        {"customerCheque", "Müşteri Çek Girişi", key(Qt::CTRL | Qt::Key_M)},
        {"ownCheque", "Firma Çek Çıkışı", key(Qt::CTRL | Qt::Key_F)},
        {"endorsedCheque", "Cirolu Müşteri  Çeki", key(Qt::CTRL | Qt::ALT | Qt::Key_M)},
        {"pasteFromPurchase", "Alış Faturasından Yapıştır", key(Qt::CTRL | Qt::Key_A)},
        {"instalments", "Taksitlendir", key(Qt::Key_F7)},
        {"templateDesign", "Fatura Dizaynı", key(Qt::Key_F12)},
        {"variant", "Variant Ekle", {}, false, true, false},
        {"close", "Çıkış"},
    };
    // Serial numbers and instalments belong to the sales and purchase invoices: here they only answer.
    p.memberCommands = {"serialNumbers", "instalments"};
    using H = HandOffKind;
    using L = session::TSirketBilgileri;
    const QString labels = QStringLiteral("Tbarkod");
    p.handOffs = slipAndStockHandOffs();
    p.handOffs.insert(
        p.handOffs.end(),
        {
            {"collection", H::Slip, "TTahsilatGirisi", 22, {}},
            // The label screen lists this window's lines whatever source flag it is given.
            {"barcodeLabels", H::Labels, labels, 0, {&L::LabelFromSalesInvoice, &L::LabelKindBarcode}},
            {"shelfLabels", H::Labels, labels, 0, {&L::LabelFromSalesInvoice, &L::LabelKindShelf}},
            {"scaleLabels", H::Labels, labels, 0, {&L::LabelScaleFromInvoices, &L::LabelKindShelf}},
        });
}

}  // namespace

DocumentProfile purchaseReturnProfile() {
    DocumentProfile p;
    p.type = 11;
    p.className = QString::fromLatin1(kPurchaseReturnClass);
    p.caption = QStringLiteral("ALIŞ İADE  FATURASI  GİRİŞİ");
    p.auditScreenName = QStringLiteral("ALIŞ İADE FATURASI");
    p.documentWord = QStringLiteral("Fatura");
    p.printedNumber = PrintedNumberProposal::LatestByDate;
    p.reservation = HeaderReservation::OnOpening;
    p.auditsReservation = true;
    p.priceSet = PriceSet::Purchase;
    p.campaigns = true;
    p.codeEntryGivesOneUnit = false;
    p.defaultVatMode = QStringLiteral("Hariç");
    p.defaultPaymentType = QStringLiteral("VERESİYE");
    p.wholeGeneralPercent = true;
    p.negativeEntriesToZero = true;
    p.stockSide = StockSide::Exit;
    p.movementText = QStringLiteral("11");
    p.ledgerDebit = true;
    p.ledgerNamesDocument = true;
    p.cancelMovementText = QStringLiteral("45");
    p.riskCheck = false;
    // The supplier's card keeps its stored totals through the save, the delete, the cancel and its undo:
    // the ledger rows are what its balance is made of.
    p.movesAccountTotals = false;
    p.sourcesMarkedOnSave.clear();
    // A line pasted from a purchase invoice keeps that invoice's source number: nothing is reopened by it.
    p.sourcesReopenedOnDelete.clear();
    p.paymentSlips.clear();
    p.cancelled = {QStringLiteral("İptal edilmiş Fatura üzerinde değişiklik yapamazsınız!"),
                   QStringLiteral("İptal edilmiş Fatura üzerinde silme işlemi yapamazsınız!"),
                   QStringLiteral("İptal edilmiş Faturayı yazdıramazsınız!")};
    p.auditLineText = QStringLiteral("ALIŞ İADE FATURASI ");
    p.auditDocumentText = QStringLiteral("ALIŞ İADE FATURASI ");
    p.printTemplate = QStringLiteral("alisiadefaturasi.prt");
    p.invoicePrinter.clear();
    p.printCountNotice = true;
    p.electronicInvoice = false;
    p.listClass = QStringLiteral("Tfaturalar");
    p.listRefreshFlag = &session::TSirketBilgileri::PurchaseInvoiceListRefresh;
    p.afterSave = AfterCommand::Close;
    p.afterDelete = AfterCommand::Close;
    p.deleteRefusalKeepsWindow = true;
    p.afterCancel = AfterCommand::NewDocument;
    p.quantityColumn = QStringLiteral("MIKTAR");
    p.lineAmountsAtTwoDecimals = false;
    p.figuresAtTwoDecimals = false;
    p.auditsHeaderOnSave = false;
    p.pasteKeepsKindAndBuffer = true;
    p.pastedMessage = QStringLiteral("Ürün Detayları Yapıştırıldı.");
    declareHeader(p);
    declareGrid(p);
    declareCommands(p);
    return p;
}

void registerPurchaseReturn(session::FormRegistry& registry) {
    registerDocumentEditor(
        registry, QString::fromLatin1(kPurchaseReturnClass), 11,
        [](db::Database& db, EditorLogin who) {
            return std::make_unique<PurchaseReturnEditor>(db, std::move(who));
        },
        [](session::FormContext& c, std::unique_ptr<DocumentEditor> editor, const session::UGFatura_& open) {
            return new PurchaseReturnForm(c, std::move(editor), open);
        });
}

}  // namespace zitra::documents
