#include "documents/service-invoice/service_invoice.h"

#include <QHash>

#include "documents/family/line_entry.h"
#include "documents/family/member_columns.h"
#include "documents/family/member_registration.h"
#include "documents/family/sales_side.h"
#include "documents/service-invoice/service_card_form.h"
#include "documents/service-invoice/service_card_list.h"
#include "documents/service-invoice/service_code_windows.h"
#include "documents/service-invoice/service_reports.h"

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
        {"SATICIKODU", "Müş.Temsil.", K::Lookup, false, {}, "satici"},
        {"ACIKLAMA", "Açıklama", K::Memo},
        {"DOVIZTURU", "Döviz Türü", K::Text, true},
        {"DOVIZKUR", "Döviz Kuru", K::Number},
        {"IRSTAR", "İrs.Tar", K::Date},
        {"IRSNO", "İrs.No", K::Number},
    };
    const QHash<QString, int> steps{{"VADETAR", 3},    {"SERI", 4},       {"FATNO", 5},    {"FIRMAADI", 7},
                                    {"SATICIKODU", 9}, {"DOVIZTURU", 12}, {"DOVIZKUR", 13}};
    const QString grid = QString::fromLatin1(kToGrid);
    const QString stay = QString::fromLatin1(kStay);
    // Enter, Up and Down of each field; the number and account fields take no arrows (their key filter drops
    // them), and the lookup keeps its own for the list.
    const QHash<QString, HeaderKeys> keys{
        {"FISNO", {"FATNO", {}, "FATNO"}},
        {"FATNO", {"SERI", {}, {}, true}},
        {"SERI", {"FISTAR", stay, "FISTAR"}},
        {"FISTAR", {"VADETAR", "SERI", "VADETAR"}},
        {"VADETAR", {"FIRKOD", "FISTAR", "FIRKOD"}},
        {"FIRKOD", {"SATICIKODU"}},
        {"FIRMAADI", {"SATICIKODU", "FIRKOD", "SATICIKODU"}},
        {"SATICIKODU", {"DOVIZTURU"}},
        {"DOVIZTURU", {"DOVIZKUR"}},
        {"DOVIZKUR", {"IRSTAR", "DOVIZTURU", "IRSTAR"}},
        {"IRSTAR", {"IRSNO", stay, "IRSNO"}},
        {"IRSNO", {grid, "IRSTAR", grid}},
    };
    const QStringList navy{"FISNO", "FATNO", "SERI", "FIRKOD", "FIRMAADI", "DOVIZTURU", "DOVIZKUR"};
    for (HeaderField& field : p.headerFields) {
        field.checkStep = steps.value(field.column);
        field.keys = keys.value(field.column);
        field.navyFocus = navy.contains(field.column);
        field.latinCapitals = field.column == QLatin1String("SERI");
        if (field.column == QLatin1String("FIRKOD"))
            field.hint = QStringLiteral("[F11 ] Cari Listesi");
    }
}

void declareGrid(DocumentProfile& p) {
    p.gridColumns = followedBy(
        {
            {"MALKODU", "Hizmet Kodu", false, {}, true},
            {"MALADI", "Hizmet Adı"},
            {"KDV", ""},
            {"MIKTAR", "Miktar"},
            {"BIRIMI", "Birim", true},
            {"FIYATI", "Fiyatı"},
            {"TUTAR", "Tutar"},
            {"ACIKLAMA", "Açıklama"},
            {"DOVIZTURU", "Döviz", true},
            {"DOVIZFIYATI", "Döv. Fiyatı"},
            {"DOVIZKURU", "Döviz Kuru"},
            {"ISK1", "İsk1 %", true},
            {"ISK1TUTARI", "İsk 1  Tutarı", true},
            {"ISK2", "İsk 2 %", true},
            {"ISK2TUTARI", "İsk 2   Tutarı", true},
        },
        discountAndTotalColumns());
}

void declareCommands(DocumentProfile& p) {
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    // command, caption, key, button, popup, visible. Serial numbers, instalments and labels are not offered:
    // the lines are services, which none of them serves.
    p.actions = {
        {"save", "Kaydet F2", key(Qt::Key_F2), true, false},
        {"delete", "Faturayı Sil F3", key(Qt::Key_F3), true, false},
        {"lineDelete", "Satır Sil F4", key(Qt::Key_F4), true, false},
        {"print", "Yazdır  F8", key(Qt::Key_F8), true, false},
        {"revert", "Vazgeç F10", key(Qt::Key_F10), true, false},
        {"cancelDocument", "Fatura İptali", {}, true, false},
        {"close", "Çıkış Esc", key(Qt::Key_Escape), true, false},
        {"save", "Kaydet", key(Qt::Key_F2)},
        {"delete", "Kayıt Sil", key(Qt::Key_F3)},
        {"lineDelete", "Satır Sil", key(Qt::Key_F4)},
        {"stockMovements", "Stok Hareketleri", key(Qt::Key_F7)},
        {"print", "Yazdır", key(Qt::Key_F8)},
        {"revert", "Vazgeç", key(Qt::Key_F10)},
        {"copyLines", "Kopyala", key(Qt::CTRL | Qt::Key_C)},
        {"pasteLines", "Yapıştır", key(Qt::CTRL | Qt::Key_Y)},
        {"newStockCard", "Stok Kartı Ekle", key(Qt::CTRL | Qt::Key_S)},
        {"collection", "Tahsilat  Girişi"},
        {"payment", "Ödeme  Çıkışı", key(Qt::CTRL | Qt::Key_O)},
        {"cardCollection", "Kredi Kartlı Tahsilat", key(Qt::CTRL | Qt::Key_K)},
        {"cardPayment", "Kredi Kartlı Ödeme", key(Qt::CTRL | Qt::ALT | Qt::Key_K)},
        {"customerCheque", "Müşteri Çek Girişi", key(Qt::CTRL | Qt::Key_M)},
        {"ownCheque", "Firma Çek Çıkışı", key(Qt::CTRL | Qt::Key_F)},
        {"endorsedCheque", "Cirolu Müşteri  Çeki", key(Qt::CTRL | Qt::ALT | Qt::Key_M)},
        {"pasteFromPurchase", "Alış Faturasından Yapıştır", key(Qt::CTRL | Qt::Key_A)},
        {"templateDesign", "Fatura Dizaynı", key(Qt::Key_F12)},
        {"close", "Çıkış"},
    };
    // The receipt slips open through the registry, as every invoice's do; nothing of the invoice goes along.
    p.handOffs = {{"collection", HandOffKind::Slip, "TTahsilatGirisi", 22, {}}};
    const std::vector<HandOff> shared = slipAndStockHandOffs();
    p.handOffs.insert(p.handOffs.end(), shared.begin(), shared.end());
}

// The issued service invoice: sold to a customer on the exit side of the service cards, at their purchase
// prices, one "120" debit, the customer's card totals following the invoice.
DocumentProfile issuedServiceInvoice() {
    DocumentProfile p = salesSideProfile({QStringLiteral("Fatura No"), QStringLiteral("Faturayı Sil F3"),
                                          QStringLiteral("Fatura İptali"), QStringLiteral("Fatura Dizaynı"),
                                          &session::TSirketBilgileri::LabelFromSalesInvoice});
    p.type = kIssuedServiceInvoiceType;
    p.className = QString::fromLatin1(kIssuedServiceInvoiceClass);
    p.caption = QStringLiteral("KESİLEN  HİZMET  FATURASI ");
    // The recycle row of a deleted invoice carries this text.
    p.auditScreenName = QStringLiteral("KESİLEN HİZMET FATURASI");
    p.documentWord = QStringLiteral("Fatura");
    p.lineKind = QString::fromLatin1(kServiceLine);
    p.serviceCardsMove = true;
    // The copy buffer stays for the next invoice.
    p.pasteKeepsKindAndBuffer = true;
    p.stockSide = StockSide::Exit;
    // The card's purchase prices and purchase discount; the account's price level is not applied.
    p.priceSet = PriceSet::Purchase;
    p.wholeGeneralPercent = true;
    p.movementText = QStringLiteral("120");
    p.cancelMovementText = QStringLiteral("42");
    p.ledgerDebit = true;
    p.movesAccountTotals = true;
    p.riskCheck = false;
    p.audited = false;
    p.auditsHeaderOnSave = false;
    p.paymentSlips.clear();
    p.sourcesMarkedOnSave.clear();
    p.sourcesReopenedOnDelete.clear();
    // A cancelled invoice takes no change; it may still be printed and deleted.
    p.cancelled = {DocumentProfile::CancelledRefusals::ofInvoice().save, {}, {}};
    p.cancelUndoes = false;
    p.auditLineText = QStringLiteral("KESİLEN HİZMET FATURASI ");
    p.auditDocumentText = QStringLiteral("KESİLEN HİZMET FATURASI FATURASI ");
    p.printTemplate = QStringLiteral("SatisFaturasi.prt");
    p.electronicInvoice = false;
    p.quantityColumn = QStringLiteral("MIKTAR");
    p.hiddenFooter = {"DBEdit5"};
    declareHeader(p);
    declareGrid(p);
    declareCommands(p);
    return p;
}

}  // namespace

DocumentProfile serviceInvoiceProfile(double type) {
    (void)type;
    return issuedServiceInvoice();
}

void registerServiceInvoices(session::FormRegistry& registry) {
    registerServiceCardForm(registry);
    registerServiceCardList(registry);
    code_forms::registerCodeWindows(registry, serviceCodeWindows());
    registerServiceReports(registry);
    registerDocumentEditor(registry, QString::fromLatin1(kIssuedServiceInvoiceClass),
                           kIssuedServiceInvoiceType, [](db::Database& db, EditorLogin who) {
                               return std::make_unique<DocumentEditor>(
                                   db, serviceInvoiceProfile(kIssuedServiceInvoiceType), std::move(who));
                           });
}

}  // namespace zitra::documents
