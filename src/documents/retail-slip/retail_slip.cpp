#include "documents/retail-slip/retail_slip.h"

#include <QHash>

#include "documents/family/member_registration.h"
#include "documents/retail-slip/retail_slip_editor.h"
#include "documents/retail-slip/retail_slip_form.h"
#include "session/form_context.h"

namespace zitra::documents {

namespace {

void declareHeader(DocumentProfile& p) {
    using K = FieldKind;
    p.headerFields = {
        {"FISNO", "İşlem No", K::Number, true},
        {"FATNO", "Belge No", K::Number, true},
        {"FISTAR", "Tarih", K::Date},
        {"DEPOKODU", "Depo", K::Lookup, false, {}, "ambar"},
        {"FIRKOD", "Müşteri Kodu", K::Number},
        {"FIRMAADI", "Müşteri Ünvanı", K::Text},
        {"FIRMAADRESI", "Müşteri Adresi", K::Text},
        {"VERGIDAIRESI", "Vergi Dairesi", K::Text},
        {"VERGINUMARASI", "Vergi No", K::Text},
        {"SEHIR", "Şehir", K::Text},
        {"ACIKLAMA", "Açıklama", K::Text},
        {"SATICIKODU", "Satıcı", K::Lookup, false, {}, "satici"},
        // The till's payment: what the customer hands over, the change, how he pays and on which bank.
        {"Alinan", "ALINAN", K::Number},
        {"Kalan", "P.ÜSTÜ", K::Number, true},
        // The payment types (odmtur, stored by name) are offered by the window.
        {"TIP", "ÖDEME TÜRÜ", K::Lookup},
        {"Bankakodu", "BANKA ADI", K::Lookup, false, {}, "banka"},
    };
    const QHash<QString, int> steps{{"FATNO", 5}, {"FIRMAADI", 7}, {"ACIKLAMA", 10}};
    const QString grid = QString::fromLatin1(kToGrid);
    const QHash<QString, HeaderKeys> keys{
        {"FISNO", {"FATNO", {}, "FATNO"}},
        {"FISTAR", {"FIRKOD", "FATNO", "FIRKOD"}},
        {"FIRKOD", {"ACIKLAMA"}},
        {"FIRMAADI", {grid, "FIRKOD", grid}},
        {"ACIKLAMA", {grid, "FIRKOD", grid}},
    };
    for (HeaderField& field : p.headerFields) {
        field.checkStep = steps.value(field.column);
        field.keys = keys.value(field.column);
        field.navyFocus =
            field.column == QLatin1String("FIRMAADI") || field.column == QLatin1String("ACIKLAMA");
        field.inFooter = field.column == QLatin1String("Alinan") || field.column == QLatin1String("Kalan") ||
                         field.column == QLatin1String("TIP") || field.column == QLatin1String("Bankakodu");
        if (field.column == QLatin1String("FIRKOD"))
            field.hint = QStringLiteral("[F11 ] Cari Listesi");
    }
}

void declareGrid(DocumentProfile& p) {
    p.gridColumns = {
        {"MALKODU", "Kodu/Barkodu", false, {}, true},
        {"BARKODU", "Barkodu", true},
        {"MALADI", "Malzeme Adı"},
        {"MIKTAR", "Miktar"},
        {"BIRIMI", "Birim", true},
        {"ISK3", "İsk 3 %"},
        {"FIYATI", "Fiyat"},
        {"TUTAR", "Tutar"},
    };
    // A card without a numeric barcode keeps 0 there.
    for (GridColumn& column : p.gridColumns) column.zeroShownEmpty = column.field == QLatin1String("BARKODU");
}

void declareCommands(DocumentProfile& p) {
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    // command, caption, key, button, popup
    p.actions = {
        {EditorCommand::Save, "Kaydet F2", key(Qt::Key_F2), true, false},
        {EditorCommand::Delete, "Fiş Sil F3", key(Qt::Key_F3), true, false},
        {EditorCommand::LineDelete, "Satır Sil  F4", key(Qt::Key_F4), true, false},
        {EditorCommand::Print, "Yazdır F8", key(Qt::Key_F8), true, false},
        {EditorCommand::Revert, "Vazgeç F10", key(Qt::Key_F10), true, false},
        {EditorCommand::SalesList, "Satış Listesi F9", key(Qt::Key_F9), true, false},
        {EditorCommand::CancelDocument, "Fatura İptali", {}, true, false},
        {EditorCommand::SlipNew, "Yeni", {}, true, false},
        {EditorCommand::Close, "Çıkış ESC", key(Qt::Key_Escape), true, false},
        {EditorCommand::Save, "Kaydet", key(Qt::Key_F2)},
        {EditorCommand::Delete, "Fiş Sil", key(Qt::Key_F3)},
        {EditorCommand::LineDelete, "Satır Sil", key(Qt::Key_F4)},
        {EditorCommand::Print, "Yazdır", key(Qt::Key_F8)},
        {EditorCommand::Revert, "Vazgeç", key(Qt::Key_F10)},
        {EditorCommand::SalesList, "Satış Listesi", key(Qt::Key_F9)},
        {EditorCommand::TemplateDesign, "Fiş Dizaynı", key(Qt::Key_F12)},
    };
    p.memberCommands = {EditorCommand::SalesList, EditorCommand::SlipNew};
}

}  // namespace

DocumentProfile retailSlipProfile() {
    DocumentProfile p;
    p.type = kRetailSlipType;
    p.className = QString::fromLatin1(kRetailSlipClass);
    p.opening = session::Opening::Maximised;
    p.caption = QStringLiteral("PERAKENDE SATIŞ  FİŞİ");
    p.auditScreenName = QStringLiteral("PERAKENDE SATIŞ FİŞİ");
    p.documentWord = QStringLiteral("Fiş");
    p.printedNumber = PrintedNumberProposal::HighestHeldWithHeader;
    p.reservation = HeaderReservation::OnOpening;
    p.priceSet = PriceSet::Sales;
    // The till sells at the card's prices with their taxes in them.
    p.levelPrices.local = {QStringLiteral("SFIYAT1TEMP"), QStringLiteral("SFIYAT1TEMP"),
                           QStringLiteral("SFIYAT2TEMP"), QStringLiteral("SFIYAT3TEMP")};
    p.priceFallbackBelow = 1;
    p.campaigns = true;
    // The department's rate is the line's special tax (RetailSlipEditor::applyCampaign).
    p.cardColumns = {QStringLiteral("Departmankodu")};
    // Lines keep the colour and size rows stored with them: loaded with the slip, dropped with a line whose
    // item or quantity changes, put back by the revert, written by the save, gone with the slip.
    p.variantRows = true;
    p.defaultVatMode = QStringLiteral("Dahil");
    // The payment type of this slip is its TIP ("PESIN", "VERESIYE"): ODMTURU stays empty.
    p.defaultPaymentType.clear();
    p.lineCalcRules.containedSpecialTax = true;
    p.wholeGeneralPercent = true;
    p.profitBySetting = true;
    p.footerProfitColumn = QStringLiteral("TOPLAMSATIRTUTARI");
    p.stock = StockPolicy::Exit;
    p.movementText = QStringLiteral("100");
    p.ledgerDebit = true;
    p.ledger = LedgerPolicy::TillRow;
    // A code no other document writes; the deleted-records list names it.
    p.cancelMovementText = QStringLiteral("48");
    p.riskCheck = false;
    p.deleteNeedsRole = false;
    p.audit = AuditRows::None;
    p.dropsUnnamedLines = true;
    p.cancelled = {QStringLiteral("İptal edilmiş Fatura üzerinde değişiklik yapamazsınız!"),
                   QStringLiteral("İptal edilmiş Fiş üzerinde silme işlemi yapamazsınız!"),
                   {}};
    p.auditLineText = QStringLiteral("PERAKENDE SATIŞ");
    p.auditDocumentText = QStringLiteral("PERAKENDE SATIŞ");
    p.deletedTraceText = QStringLiteral("PERAKENDE SATIŞ FİŞİ  __Fisno No:=");
    p.emptyDocumentMessage = QStringLiteral("Fiş Tutarı Boş Kayıt Yapamazsınız....");
    p.noGoodsMessage = QStringLiteral("Fişte Ürün Hareketi Yapılmamış Faturayı Kayıt Edemezsiniz");
    p.deleteQuestion = QStringLiteral("Faturayı Silmek İstiyormusunuz ?");
    p.changedCloseQuestion = QStringLiteral("YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTERMİSİNİZ ");
    // The receipt: a page on the laser printer, a slip on the dot-matrix one.
    p.printTemplate = QStringLiteral("perakendesatisfisi.prt");
    p.textPrintTemplate = QStringLiteral("perankende.prt");
    p.invoicePrinter.clear();
    p.printCountNotice = true;
    p.electronicInvoice = false;
    p.afterSave = AfterCommand::NewDocument;
    p.afterDelete = AfterCommand::NewDocument;
    p.deleteRefusalKeepsWindow = true;
    p.afterCancel = AfterCommand::NewDocument;
    p.entryColumn = QStringLiteral("MALKODU");
    p.quantityColumn = QStringLiteral("MIKTAR");
    p.lineEndColumn = QStringLiteral("TUTAR");
    p.foundCodeEndsLine = true;
    p.unknownCodePutBack = true;
    // The till shows the grand total, the expenses and the header percent; the rest stays behind.
    p.hiddenFooter = {
        "Moneyedit1",    "Moneyedit2",    "Moneyedit3",    "Moneyedit4",    "otvtop",        "t2",
        "CurrencyEdit1", "CurrencyEdit2", "CurrencyEdit3", "CurrencyEdit4", "CurrencyEdit5", "CurrencyEdit6",
        "isk",           "DBEdit5",       "RiskLimiti",    "CariBakiyesi",  "SenetBakiye",   "CekBakiyesi",
        "RiskBakiyesi"};
    p.footerLabels = {{QStringLiteral("Moneyedit5"), QStringLiteral("TOPLAM")},
                      {QStringLiteral("DBEdit11"), QStringLiteral("İndirim%")}};
    declareHeader(p);
    declareGrid(p);
    declareCommands(p);
    return p;
}

void registerRetailSlipForms(session::FormRegistry& registry) {
    registerDocumentEditor(
        registry, QString::fromLatin1(kRetailSlipClass), kRetailSlipType,
        [](db::Database& db, EditorLogin who) {
            return std::make_unique<RetailSlipEditor>(db, std::move(who));
        },
        [](session::FormContext& c, std::unique_ptr<DocumentEditor> editor, const session::UGFatura_& open) {
            return new RetailSlipForm(c, std::move(editor), open);
        });
}

}  // namespace zitra::documents
