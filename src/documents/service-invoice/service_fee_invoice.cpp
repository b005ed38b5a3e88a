/*
 * Builds the invoice editor whose lines are free text with a VAT rate and an amount, in an issued
 * and a received form. A type number picks a FeeKind, serviceFeeProfile turns that into a
 * DocumentProfile, and the DocumentEditor base is constructed with it. ServiceFeeEditor overrides
 * the steps where such a line has its own rules: working out its figures, giving it a code and
 * name, and refusing a save. Registration ties each window class to its type and registers the
 * matching lists too.
 */
#include "documents/service-invoice/service_fee_invoice.h"

#include <QHash>

#include "documents/family/line_calc.h"
#include "documents/family/member_columns.h"
#include "documents/family/member_registration.h"
#include "documents/service-invoice/service_fee_lists.h"
#include "documents/service-invoice/service_lines.h"

namespace zitra::documents {

namespace {

// The frame finds a line by its code and name; a fee line has neither, so it carries this fixed code and
// the first part of its text as its name.
const QString kFeeLineCode = QStringLiteral("HB");
// Counted in QString characters, not bytes, so a Turkish letter counts once. A 55-character text
// is named by its first 40, while ACIKLAMA keeps all 55.
constexpr int kFeeLineNameWidth = 40;

// What differs between the two invoices. The pointers refer to string literals, so copies of the
// struct stay valid. The caption holds Turkish letters and has to be read as UTF-8; the class name
// and movement are plain ASCII.
struct FeeKind {
    double type;
    const char* className;
    const char* caption;
    const char* movement;
    bool debit;
};

// Any type other than 10 yields the issued kind, so the result's type is 10 or 20 whatever was
// passed in. The profile takes its type from this result, not from its own argument.
FeeKind feeKind(double type) {
    if (type == kReceivedFeeInvoiceType)
        return {kReceivedFeeInvoiceType, kReceivedFeeInvoiceClass, "Alınan Hizmet  Faturası Girişi", "71",
                false};
    return {kIssuedFeeInvoiceType, kIssuedFeeInvoiceClass, "Kesilen Hizmet  Faturası Girişi", "70", true};
}

// Declares the fields first, then hands arrangeHeader the steps, keys and colours, which refer to
// those fields by column name. A renamed column has to change in each of these lists.
void declareFeeHeader(DocumentProfile& p) {
    using K = FieldKind;
    p.headerFields = {
        {"FISNO", "İşlem No", K::Number, true}, {"FISTAR", "Tarihi", K::Date},
        {"VADETAR", "Vade Tarihi", K::Date},    {"SERI", "Seri", K::Text},
        {"FATNO", "Fatura No", K::Number},      {"FIRKOD", "Cari Kodu", K::Number},
        {"FIRMAADI", "Cari Ünvanı", K::Text},   {"ACIKLAMA", "Açıklama", K::Memo},
    };
    const QHash<QString, int> steps{{"SERI", 4}, {"FIRMAADI", 7}};
    const QString grid = QString::fromLatin1(kToGrid);
    // Each entry gives the targets of Enter, Up and Down, with {} for none: from FISTAR, Enter and
    // Down lead to VADETAR and Up to FISNO. Enter passes from FIRKOD straight to ACIKLAMA and then
    // the grid; FIRMAADI is reached by Down.
    const QHash<QString, HeaderKeys> keys{
        {"FISNO", {"FISTAR", {}, {}}},
        {"FISTAR", {"VADETAR", "FISNO", "VADETAR"}},
        {"VADETAR", {"SERI", "FISTAR", "SERI"}},
        {"SERI", {"FATNO", "VADETAR", "FATNO"}},
        {"FATNO", {"FIRKOD", "SERI", {}, true}},
        {"FIRKOD", {"ACIKLAMA", "FATNO", "FIRMAADI"}},
        {"FIRMAADI", {"ACIKLAMA", "FIRKOD", "ACIKLAMA"}},
        {"ACIKLAMA", {grid, {}, {}}},
    };
    const QStringList navy{"FISNO", "FISTAR", "VADETAR", "SERI", "FATNO", "FIRKOD", "ACIKLAMA"};
    arrangeHeader(p, {steps, keys, navy, QStringLiteral("F11  Cari Listesi")});
    // The header has room for the account's name: its first thirty letters show whole.
    for (HeaderField& field : p.headerFields)
        if (field.column == QLatin1String("FIRMAADI"))
            field.lettersShown = 30;
}

// Save, Delete, LineDelete, Print and Close are each listed twice, first with two extra flags and
// then without. F2, F3, F4 and F8 are therefore written in both sets, and a changed key has to
// change in both.
void declareFeeCommands(DocumentProfile& p) {
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    p.actions = {
        {EditorCommand::Save, "Kaydet", key(Qt::Key_F2), true, false},
        {EditorCommand::Delete, "Sil", key(Qt::Key_F3), true, false},
        {EditorCommand::LineDelete, "Satır Sil", key(Qt::Key_F4), true, false},
        {EditorCommand::Print, "Yazdır", key(Qt::Key_F8), true, false},
        {EditorCommand::Close, "Çıkış", key(Qt::Key_Escape), true, false},
        {EditorCommand::Save, "Kaydet", key(Qt::Key_F2)},
        {EditorCommand::Delete, "Kayıt Sil", key(Qt::Key_F3)},
        {EditorCommand::LineDelete, "Satır Sil", key(Qt::Key_F4)},
        {EditorCommand::Print, "Yazdır", key(Qt::Key_F8)},
        {EditorCommand::TemplateDesign, "Fatura Form Dizayn", key(Qt::Key_F12)},
        {EditorCommand::Close, "Çıkış"},
    };
}

}  // namespace

DocumentProfile serviceFeeProfile(double type) {
    const FeeKind kind = feeKind(type);
    DocumentProfile p;
    p.type = kind.type;
    // The browse list and the report query this same header table by type, so a change of name has
    // to reach them as well.
    p.tables.header = QStringLiteral("stkfishizmet");
    p.tables.lines = QStringLiteral("stkdethizmet");
    p.className = QString::fromLatin1(kind.className);
    // Set before auditScreenName and auditLineText, which copy it.
    p.caption = QString::fromUtf8(kind.caption);
    p.documentWord = QStringLiteral("Fatura");
    p.auditScreenName = p.caption;
    p.printedNumber = PrintedNumberProposal::Highest;
    // Numbered by the save: a window left without saving leaves no row behind.
    p.reservation = HeaderReservation::Never;
    p.priceSet = PriceSet::None;
    p.defaultPaymentType.clear();
    p.stock = StockPolicy::None;
    p.lineCards = LineCardSource::None;
    p.quantityRequired = false;
    p.saveTimeColumn.clear();
    p.movementText = QString::fromLatin1(kind.movement);
    p.ledgerDebit = kind.debit;
    p.ledger = LedgerPolicy::OneRowNamingDocumentMovingTotals;
    p.closeAsks = CloseQuestion::ScreenChoice;
    p.audit = AuditRows::None;
    p.deleteNeedsRole = true;
    p.recycleNeedsAccount = true;
    p.deletedTraceText = QString();
    p.auditLineText = p.caption;
    p.paymentSlips.clear();
    p.cancelMovementText.clear();
    p.electronicInvoice = false;
    p.figuresAtTwoDecimals = false;
    // "Fatura No" and Enter opens the invoice of that printed number, or keeps the number for the new one.
    p.numberOpensDocument = true;
    p.afterPrintedNumber = QStringLiteral("FIRKOD");
    p.unsavedSwitchQuestion = QStringLiteral("Ekrandaki Faturayı Kaydetmek İstiyormusunuz ?");
    // The issued invoice is numbered when its date is left, the received one when its empty "İşlem No" is.
    p.numberProposedOnLeaving =
        kind.type == kReceivedFeeInvoiceType ? QStringLiteral("FISNO") : QStringLiteral("FISTAR");
    p.afterSave = AfterCommand::NewDocument;
    p.afterDelete = AfterCommand::NewDocument;
    // Both print the one template delivered in RAPOR, whatever the company prints its invoices with; the
    // template itself is a text-mode one.
    p.fixedPrintTemplate = QStringLiteral("RAPOR\\hizmet.prt");
    p.emptyDocumentMessage = QStringLiteral("Fatura Tutarı Boş Kayıt Yapamazsınız....");
    p.noGoodsMessage = QStringLiteral("Faturada  Hareket Yapılmamış Faturayı Kayıt Edemezsiniz");
    p.entryColumn = QStringLiteral("ACIKLAMA");
    // A fee line has no quantity of its own, so the amount column takes that role and also ends
    // the line.
    p.quantityColumn = QStringLiteral("TUTAR");
    p.lineEndColumn = QStringLiteral("TUTAR");
    // The totals are the amount, its VAT and the two together; there is no discount.
    p.hiddenFooter = footerWithTotalsOnly(false);
    // Moneyedit4 comes off the hidden list and Moneyedit2 goes on it. The received invoice gives
    // Moneyedit4 its own label below.
    p.hiddenFooter.removeAll(QStringLiteral("Moneyedit4"));
    p.hiddenFooter << QStringLiteral("Moneyedit2");
    // This assignment replaces all labels, so the received invoice's extra one has to be inserted
    // after it.
    p.footerLabels = {{QStringLiteral("Moneyedit5"), QStringLiteral("Net Tutar")}};
    if (kind.type == kReceivedFeeInvoiceType) {
        p.footerLabels.insert(QStringLiteral("Moneyedit4"), QStringLiteral("KDV  Tutarı"));
        p.gridHint = QStringLiteral("Malzeme Kaydı Çağırmak İçin F11 Tuşunu Kullanın");
    }
    // The user's entries are the text, the rate and the amount; lineLookupCell works out KDVTUT
    // and TOPLAMSATIRTUTARI and overwrites them each time it recalculates the line.
    p.gridColumns = {
        {"ACIKLAMA", "Açıklama"},
        {"KDV", "KDV"},
        {"TUTAR", "Tutar"},
        {"KDVTUT", "KDV Tutarı", true},
        {"TOPLAMSATIRTUTARI", "KDV Dahil Tutar", true},
    };
    declareFeeHeader(p);
    declareFeeCommands(p);
    return p;
}

// A virtual call made while the base is being constructed cannot reach this class's
// headerDefaults, so it is called here to give the first header its USER.
ServiceFeeEditor::ServiceFeeEditor(db::Database& db, double type, EditorLogin login)
    : DocumentEditor(db, serviceFeeProfile(type), std::move(login)) {
    headerDefaults(header());
}

// The browse list joins the user table on this USER value to show who entered the invoice.
void ServiceFeeEditor::headerDefaults(DocRow& header) const {
    DocumentEditor::headerDefaults(header);
    header.set("USER", login_.userCode);
}

// There is no card to look up by code, so this recalculates the line as if its text cell had been
// left.
DocumentEditor::LineResult ServiceFeeEditor::lineLookupCode(int row) {
    return lineLookupCell(row, QStringLiteral("ACIKLAMA"));
}

// The column is ignored: leaving any cell recalculates the whole line. The row has to exist in
// both lines() and mirror(). With TUTAR 150.50 and KDV 20, KDVTUT becomes 30.10 and
// TOPLAMSATIRTUTARI 180.60.
DocumentEditor::LineResult ServiceFeeEditor::lineLookupCell(int row, const QString&) {
    DocRow& line = lines()[std::size_t(row)];
    const DocRow& before = mirror()[std::size_t(row)];
    // Both have to be blank for the line to be left alone, without even the fixed code. Text alone
    // or an amount alone goes on to the calculation.
    if (line.isEmpty("ACIKLAMA") && line.num("TUTAR") == 0)
        return LineResult::Untouched;
    line.set("MALKODU", kFeeLineCode);
    line.set("MALADI", line.text("ACIKLAMA").left(kFeeLineNameWidth));
    // The VAT at the rate as typed, the line kept to the kuruş as the family keeps its lines.
    const LineCalcRules& rules = profile().lineCalcRules;
    // Rounded before the VAT is taken, so the VAT and the total follow from the amount that is
    // stored.
    const double amount = keptAmount(line.num("TUTAR"), rules);
    const double vat = keptAmount((long double)(amount)*line.num("KDV") / 100, rules);
    line.set("TUTAR", amount);
    line.set("KDV", line.num("KDV"));
    line.set("KDVSIZISKDUSTUTAR", amount);
    line.set("KDVTUT", vat);
    line.set("TOPLAMSATIRTUTARI", keptAmount((long double)(amount) + vat, rules));
    // Here before still refers to the mirror's old row, so the comparison has to come ahead of
    // mirrorLineSync. It decides both the change mark and the result returned.
    const bool changed = !(line == before);
    if (changed)
        markChanged();
    mirrorLineSync(row);
    return changed ? LineResult::Updated : LineResult::Unchanged;
}

// Stops at the first line that has text but a zero amount and names its column and index, counted
// from 0. A blank line passes, and nullopt means there is no objection from this check.
std::optional<DocumentEditor::Refusal> ServiceFeeEditor::saveRefusal(const std::vector<DocRow>& lines) const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DocRow& line = lines[i];
        if (!line.isEmpty("ACIKLAMA") && line.num("TUTAR") == 0)
            return Refusal{QLatin1Char('"') + line.text("ACIKLAMA") +
                               QStringLiteral("\" Adlı Açıklama Satırında Tutar Uyuşmazlığı Var! Lütfen "
                                              "Kontrol Ediniz."),
                           QStringLiteral("TUTAR"), int(i)};
    }
    return std::nullopt;
}

// The type is captured by value because the factory runs after the loop variable is gone.
void registerServiceFeeInvoices(session::FormRegistry& registry) {
    for (const double type : {kIssuedFeeInvoiceType, kReceivedFeeInvoiceType})
        registerDocumentEditor(registry, QString::fromLatin1(feeKind(type).className), type,
                               [type](db::Database& db, EditorLogin who) {
                                   return std::make_unique<ServiceFeeEditor>(db, type, std::move(who));
                               });
    registerServiceFeeLists(registry);
}

}  // namespace zitra::documents
