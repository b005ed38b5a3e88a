#include "documents/bulk-entry/bulk_entry.h"

#include <cmath>

#include <QHash>

#include "documents/bulk-entry/bulk_entry_form.h"
#include "documents/bulk-entry/bulk_entry_list.h"
#include "documents/family/account_entry.h"
#include "documents/family/line_calc.h"
#include "documents/family/line_cards.h"
#include "documents/family/member_registration.h"
#include "documents/family/purchase_side.h"
#include "documents/family/sales_side.h"
#include "documents/family/slip_actions.h"

namespace zitra::documents {

namespace {

void declareHeader(DocumentProfile& p, BulkDirection direction) {
    using K = FieldKind;
    p.headerFields = {
        {"FISNO", "İşlem No", K::Number, true},
        {"FATNO", "Bordro No", K::Number},
        {"SERI", "Seri", K::Text},
        {"FISTAR", "Tarihi", K::Date},
        {"DEPOKODU", "Depo/Araç/Tank", K::Lookup, false, {}, "ambar"},
        {"SATICIKODU",
         direction == BulkDirection::Purchase ? "Müşt.Temsilcisi" : "Müş.Temsilcisi",
         K::Lookup,
         false,
         {},
         "satici"},
        {"TGKODU", "Ticari İs.Grubu", K::Lookup, false, {}, "ticarigrup"},
        // The marker shows, and stays: a slip moved away from it would leave this window and its lists.
        {"POSZISYON", "Özel Kodu", K::Number, true},
        {"DOVIZTURU", "Döviz Türü", K::Text, true},
        {"DOVIZKUR", "Döviz Kuru", K::Number},
        {"ACIKLAMA", "Açıklama", K::Memo},
    };
    const QString grid = QString::fromLatin1(kToGrid);
    const QString stay = QString::fromLatin1(kStay);
    const QHash<QString, HeaderKeys> keys{
        {"FISNO", {"FATNO", {}, "FATNO"}},
        {"FATNO", {"SERI", {}, {}, true}},
        {"SERI", {"FISTAR", stay, "FISTAR"}},
        {"FISTAR", {"DEPOKODU", "SERI", "DEPOKODU"}},
        {"DEPOKODU", {"SATICIKODU"}},
        {"SATICIKODU", {"TGKODU"}},
        {"TGKODU", {"POSZISYON"}},
        {"POSZISYON", {"DOVIZTURU", "SATICIKODU", "DOVIZTURU"}},
        {"DOVIZTURU", {"DOVIZKUR"}},
        {"DOVIZKUR", {grid, "DOVIZTURU", grid}},
    };
    const QHash<QString, int> steps{{"SERI", 4},       {"FATNO", 5},      {"DEPOKODU", 8}, {"SATICIKODU", 9},
                                    {"POSZISYON", 11}, {"DOVIZTURU", 12}, {"DOVIZKUR", 13}};
    const QStringList navy{"FISNO", "FATNO", "SERI", "POSZISYON", "DOVIZTURU", "DOVIZKUR"};
    for (HeaderField& field : p.headerFields) {
        field.keys = keys.value(field.column);
        field.checkStep = steps.value(field.column);
        field.navyFocus = navy.contains(field.column);
        // The group is chosen by its code, as the lists show it ("Vardiya").
        field.lookupShowsCode = field.column == QLatin1String("TGKODU");
    }
}

void declareGrid(DocumentProfile& p) {
    p.gridColumns = {
        {"FATNO", "Belge No"},
        {"FIRKOD", "Cari Kodu"},
        {"FIRMAADI", "Cari Ünvanı"},
        {"MUSTADI", "Plaka"},
        {"MALKODU", "Stok Kodu", false, {}, true},
        {"MALADI", "Stok Adı"},
        {"BIRIMI", "Birim", true},
        {"MIKTAR", "Miktar"},
        {"FIYATI", "Fiyatı"},
        {"TUTAR", "Tutar"},
        {"ISK3", "İsk.%"},
        {"KDV", {}},
        {"SATICIADI", "Şoför Adı"},
        {"ACIKLAMA", "Açıklama"},
    };
    p.gridColumns[1].wholeNumberMessage = p.unknownAccountMessage;
    // A line starts with its document number and account; its stock code still says whether it is blank.
    p.firstLineColumn = QStringLiteral("FATNO");
}

void declareCommands(DocumentProfile& p) {
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    p.actions = slipBarButtons();
    appendActions(p.actions, {
                                 {EditorCommand::SlipNew, "Temizle ve Yeni", {}, true, false, false},
                                 {EditorCommand::Save, "Kaydet ", key(Qt::Key_F2)},
                                 {EditorCommand::Delete, "Kayıt Sil", key(Qt::Key_F3)},
                                 {EditorCommand::LineDelete, "Satır Sil", key(Qt::Key_F4)},
                                 {EditorCommand::Print, "Yazdır", key(Qt::Key_F8)},
                                 {EditorCommand::Revert, "Vazgeç", key(Qt::Key_F10)},
                                 {EditorCommand::Close, "Çıkış"},
                                 {EditorCommand::TemplateDesign, "Fiş Dizaynı", key(Qt::Key_F12)},
                                 {EditorCommand::NewStockCard, "Stok Kartı Ekle"},
                                 {EditorCommand::Payment, "Ödeme  Çıkışı"},
                                 {EditorCommand::Collection, "Tahsilat  Girişi"},
                                 {EditorCommand::CardCollection, "Kredi Kartlı Tahsilat"},
                                 {EditorCommand::CardPayment, "Kredi Kartlı Ödeme"},
                                 {EditorCommand::CustomerCheque, "Müşteri Çek Girişi"},
                                 {EditorCommand::OwnCheque, "Firma Çek Çıkışı"},
                                 {EditorCommand::EndorsedCheque, "Cirolu Müşteri  Çeki "},
                             });
}

}  // namespace

DocumentProfile bulkEntryProfile(BulkDirection direction) {
    const bool purchase = direction == BulkDirection::Purchase;
    const PurchaseSideTexts texts{QStringLiteral("Bordro No"),
                                  QStringLiteral("Sil F3"),
                                  {},
                                  QStringLiteral("Fiş Dizaynı"),
                                  purchase ? &session::TSirketBilgileri::LabelFromPurchaseSlip
                                           : &session::TSirketBilgileri::LabelFromSalesSlip};
    DocumentProfile p = purchase ? purchaseSideProfile(texts) : salesSideProfile(texts);
    p.type = purchase ? 224 : 225;
    p.className = QString::fromLatin1(purchase ? kBulkPurchaseClass : kBulkSalesClass);
    // Both directions are one window: the operator keys many lines, and the grid takes the screen.
    p.opening = session::Opening::Maximised;
    p.caption =
        purchase ? QStringLiteral("TOPLU  MAL ALIŞ GİRİŞİ") : QStringLiteral("TOPLU MAL  SATIŞ GİRİŞİ");
    p.auditScreenName = p.caption;
    p.documentWord = QStringLiteral("Fiş");
    p.tables.headerMarker = QStringLiteral("POSZISYON");
    p.tables.lineMarker = QStringLiteral("POZISYON");
    p.printedNumber = PrintedNumberProposal::LatestByDate;
    p.reservation = HeaderReservation::OnLeavingNumber;
    p.audit = AuditRows::None;
    // Each line names its account and is posted to it: by its own key, with what the account is owed for
    // it, its total as the footer adds it up (after its discounts, with its VAT) to the kuruş, so the rows
    // add up to the slip's total and each balance moves by what the print shows; with its own document
    // number, plate and driver, marked as a bulk slip's.
    p.headerAccount = false;
    p.ledger = LedgerPolicy::OneRowPerLine;
    p.lineLedger.keyColumn = QStringLiteral("OZELKODU");
    p.lineLedger.footerTotal = true;
    p.lineLedger.documentNumberColumn = QStringLiteral("FATNO");
    p.lineLedger.mark = QStringLiteral("1");
    p.lineLedger.plateColumn = QStringLiteral("MUSTADI");
    p.lineLedger.driverColumn = QStringLiteral("SATICIADI");
    p.lineOwnColumns = {QStringLiteral("FATNO"), QStringLiteral("SATICIADI")};
    p.movementText = purchase ? QStringLiteral("224") : QStringLiteral("225");
    p.ledgerDebit = !purchase;
    p.cancelMovementText.clear();
    p.riskCheck = !purchase;
    p.firstSavePurchasePrices = purchase;
    p.noWarehouseMessage.clear();
    p.paymentSlips.clear();
    p.sourcesMarkedOnSave.clear();
    p.sourcesReopenedOnDelete.clear();
    p.bringInSource = 0;
    // Prices hold their VAT; fruit sells below 1 a kilo, so only a line without a price takes the cost.
    p.defaultVatMode = QStringLiteral("Dahil");
    p.vatModeOnlyIncluded = true;
    // Yet every line takes its card's VAT rate: the mode says the price is as charged, not that it is free
    // of VAT.
    p.includedModeKeepsLineVat = false;
    p.priceFallbackBelow = 0;
    p.defaultPaymentType.clear();
    p.electronicInvoice = false;
    p.quantityColumn = QStringLiteral("MIKTAR");
    p.wholeGeneralPercent = true;
    // The card's discount has no column in this grid: the line keeps it, and it takes nothing off.
    p.lineCalcRules.secondDiscountKept = true;
    // A rate typed after the lines takes every line to it.
    p.reRatesLines = true;
    p.printTemplate.clear();
    p.fixedPrintTemplate = QStringLiteral("wındowsrapor\\alisfisi.prt");
    p.printCountNotice = true;
    p.auditLineText = purchase ? QStringLiteral(" TOPLU GİRİŞ FATURASI") : QStringLiteral("TOPLU SATIŞ FİŞİ");
    p.auditDocumentText = p.auditLineText;
    p.lineRecycleText = p.auditLineText;
    p.listClass = QString::fromLatin1(purchase ? "TTOPLUGIRIS" : "TALISISLEMFISLERI");
    p.listRefreshFlag = purchase ? &session::TSirketBilgileri::BulkEntryListRefresh
                                 : &session::TSirketBilgileri::SalesInvoiceListRefresh;
    p.afterSave = AfterCommand::Close;
    p.afterDelete = AfterCommand::Close;
    p.changedCloseQuestion = QStringLiteral("YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTEMİSİNİZ ");
    p.unsavedCloseQuestion = QStringLiteral("EKRANDAKİ BİLGİYİ   KAYDETMEK İSTEMİSİNİZ ");
    p.hiddenFooter = {"RiskLimiti", "CariBakiyesi", "SenetBakiye", "CekBakiyesi", "RiskBakiyesi"};
    declareHeader(p, direction);
    declareGrid(p);
    declareCommands(p);
    return p;
}

BulkEntryEditor::BulkEntryEditor(db::Database& db, EditorLogin login, BulkDirection direction)
    : DocumentEditor(db, bulkEntryProfile(direction), std::move(login)) {
    headerDefaults(header());
}

void BulkEntryEditor::headerDefaults(DocRow& header) const {
    DocumentEditor::headerDefaults(header);
    header.set("POSZISYON", 1.0);
    header.set("DOVIZTURU", login_.localCurrency);
    header.set("DOVIZKUR", 1.0);
    header.set("KASAKODU", 1.0);
    header.set("Bankaadi", QStringLiteral("Dahil"));
    // The header names no account, reserved or saved.
    header.set("FIRKOD", 0.0);
}

void BulkEntryEditor::slipNew(bool reserve) {
    DocumentEditor::slipNew(reserve);
    lineKeys_ = 0;
}

bool BulkEntryEditor::openExisting(double documentNumber, double) {
    // The header names no account: a request naming a line's account (the account statement's) still finds
    // the slip.
    const bool loaded = DocumentEditor::openExisting(documentNumber, 0);
    // Every line ever given a key in the slip counts, those deleted since too: a key is never given twice.
    lineKeys_ = loaded
                    ? db_.scalar(QStringLiteral("SELECT COALESCE(MAX(OZELKODU), 0) FROM %1 WHERE SIRKOD = ? "
                                                "AND FISTUR = ? AND FISNO = ?")
                                     .arg(db::quoteIdentifier(profile_.tables.lines)),
                                 {login_.company, profile_.type, documentNumber})
                          .toDouble()
                    : 0.0;
    for (const DocRow& line : lines()) lineKeys_ = std::max(lineKeys_, line.num("OZELKODU"));
    return loaded;
}

void BulkEntryEditor::lineDefaults(DocRow& line) const {
    DocumentEditor::lineDefaults(line);
    // A new line names no account, no document number and no driver until the user types them.
    for (const char* column : {"FIRKOD", "FIRMAADI", "FATNO"}) line.set(column, QVariant());
    line.set("POZISYON", 1.0);
    lineKeys_ += 1;
    line.set("OZELKODU", lineKeys_);
}

// After the line's lookup: its name follows the account card, whatever was typed over it (the line is
// finished, so the mirror takes it as it stands).
void BulkEntryEditor::takeAccountName(int row) {
    DocRow& line = lines()[std::size_t(row)];
    if (line.num("FIRKOD") <= 0)
        return;
    const std::vector<QVariantMap> found =
        db_.rows(QStringLiteral("SELECT FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                 {login_.company, line.num("FIRKOD")});
    if (found.empty() || line.value("FIRMAADI") == found.front().value(QStringLiteral("FIRMAADI")))
        return;
    line.set("FIRMAADI", found.front().value(QStringLiteral("FIRMAADI")));
    markChanged();
    mirrorLineSync(row);
}

DocumentEditor::LineResult BulkEntryEditor::lineLookupCell(int row, const QString& column) {
    if (column.compare(QLatin1String("MALKODU"), Qt::CaseInsensitive) == 0)
        return lineLookupCode(row);
    const LineResult result = DocumentEditor::lineLookupCell(row, column);
    takeAccountName(row);
    return result;
}

DocumentEditor::LineResult BulkEntryEditor::lineLookupCode(int row) {
    const QVariant key = lines()[std::size_t(row)].value("OZELKODU");
    const LineResult result = DocumentEditor::lineLookupCode(row);
    DocRow& line = lines()[std::size_t(row)];
    if (line.value("OZELKODU") != key) {
        line.set("OZELKODU", key);
        mirrorLineSync(row);
    }
    takeAccountName(row);
    return result;
}

std::optional<Card> BulkEntryEditor::findCard(const DocRow& line) const {
    // The line's own account prices it.
    const QString typed = scaleItemCode(line.text("MALKODU"));
    if (line.text("TIP") == QLatin1String(kServiceLine))
        return findServiceCard(db_, login_.company, typed, line.num("FIRKOD"));
    return findStockCard(db_, login_.company, typed, line.num("FIRKOD"));
}

std::optional<DocumentEditor::Refusal> BulkEntryEditor::lineEntryRefusal() const {
    if (header().isEmpty("FATNO"))
        return Refusal{
            QStringLiteral("Fiş No Boş. İşlem Yapamazsınız Lütfen Üst Paneldeki Alanları Doldurarak  "
                           "Enter Tuşu İle Devam Ediniz"),
            QStringLiteral("FATNO")};
    return DocumentEditor::lineEntryRefusal();
}

std::optional<DocumentEditor::Refusal> BulkEntryEditor::saveRefusal(const std::vector<DocRow>&) const {
    if (header().num("TGKODU") == 0)
        return Refusal{QStringLiteral("Vardiya Seçmelisiniz"), QStringLiteral("TGKODU")};
    return std::nullopt;
}

void BulkEntryEditor::printBalances(DocRow& header, double grandTotal) const {
    // What is left of the slip once the amount received is taken off.
    header.set("Kalan", double((long double)(grandTotal) + header.num("Alinan") - header.num("GENISKTUT")));
}

std::vector<std::pair<QString, QVariantMap>> BulkEntryEditor::printTables() const {
    // The balance printed is that of the last line's account (the one the line entry showed last): before
    // the slip as it stands in the ledger, and with the slip's total added.
    double account = 0;
    for (const DocRow& line : lines())
        if (!line.isEmpty("FIRKOD"))
            account = line.num("FIRKOD");
    const double balance =
        account == 0 ? 0.0 : ledgerBalanceOf(db_, profile_.ledgerTable, login_.company, account);
    return {{QStringLiteral("firmabakiyetoplami"),
             {{QStringLiteral("oncekibakiye"), std::abs(balance)},
              {QStringLiteral("Bakiyetoplami"), header().num("GENTUT") + balance}}}};
}

void BulkEntryEditor::saveHeader(DocRow& header, const DocRow&, int lineCount) const {
    header.set("FIRKOD", 0.0);
    header.set("Bankakodu", double(lineCount));
}

void registerBulkEntryForms(session::FormRegistry& registry) {
    registerBulkEntryLists(registry);
    for (const BulkDirection direction : {BulkDirection::Purchase, BulkDirection::Sales})
        registerDocumentEditor(
            registry, bulkEntryProfile(direction).className, direction == BulkDirection::Purchase ? 224 : 225,
            [direction](db::Database& db, EditorLogin who) {
                return std::make_unique<BulkEntryEditor>(db, std::move(who), direction);
            },
            [](session::FormContext& c, std::unique_ptr<DocumentEditor> editor,
               const session::UGFatura_& open) { return new BulkEntryForm(c, std::move(editor), open); });
}

}  // namespace zitra::documents
