/*
 * Turns a document type number into the profile that drives the shared note editor. A fixed table
 * gives each of the four types its texts, print template and two flags; the profile builder
 * derives prices, stock direction, list class and refresh flag from those flags and adds the
 * header fields, grid columns and commands the types share. The editor class passes the finished
 * profile to its base and adds one table for printing. The registration hands the registry a
 * factory that builds an editor for the requested type.
 */
#include "dispatch/dispatch_note.h"

#include <QHash>

#include "documents/family/document_editor_form.h"
#include "documents/family/member_columns.h"
#include "documents/family/member_registration.h"
#include "documents/family/note_declarations.h"
#include "documents/family/print_balances.h"
#include "documents/family/purchase_side.h"
#include "session/form_registry.h"
#include "text/source_text.h"

namespace zitra::dispatch {

using documents::DocRow;
using documents::DocumentProfile;
using documents::EditorCommand;
using text::s;

namespace {

// The two flags are independent, because a return keeps its side but turns the goods round: 221 is
// a purchase note with goods going out, 223 a sales note with goods coming in.
struct NoteKind {
    double type;
    const char* caption;
    const char* text;  // the deleted-lines and recycle rows' name of the note
    const char* printTemplate;
    bool sales;
    bool exit;
};

// Finds the row by exact comparison, which holds for doubles here because small whole numbers are
// represented exactly. The reference points into static storage, so it stays valid after the call.
const NoteKind& kindOf(double type) {
    static const NoteKind kinds[] = {
        {220, "Alış İrsaliyesi Girişi", "ALIŞ İRSALİYESİ", "AlisIrsaliyesi.prt", false, false},
        {221, "Alış İade İrsaliyesi Girişi", "ALIŞ İADE İRSALİYESİ", "AlisIadeIrsaliyesi.prt", false, true},
        {222, "Satış İrsaliyesi Girişi", "SATIŞ İRSALİYESİ", "SatisIrsaliyesi.prt", true, true},
        {223, "Satış İade İrsaliyesi Girişi", "SATIŞ İADE İRSALİYESİ", "SatisIadeIrsaliyesi.prt", true,
         false},
    };
    for (const NoteKind& kind : kinds)
        if (kind.type == type)
            return kind;
    // Index 2 is the 222 row. The fallback goes by position, so a row inserted above it or a new
    // order would change which note an unknown type opens.
    return kinds[2];
}

// Lists the fields in display order first, then attaches keys and steps by column name. A renamed
// column therefore has to change in the field list and in both tables.
std::vector<documents::HeaderField> noteHeaderFields() {
    using K = documents::FieldKind;
    std::vector<documents::HeaderField> fields = {
        {"FISNO", s("İşlem No"), K::Number, true},
        {"IRSNO", s("İrsaliye No"), K::Number},
        {"SERI", s("Seri"), K::Text},
        {"IRSTAR", s("Tarihi"), K::Date},
        {"VADETAR", s("Vade Tarihi"), K::Date},
        {"FIRKOD", s("Cari Kodu"), K::Number},
        {"FIRMAADI", s("Cari Ünvanı"), K::Text},
        {"DEPOKODU", s("Depo/Araç"), K::Lookup, false, {}, "ambar"},
        {"SATICIKODU", s("Müş.Temsil."), K::Lookup, false, {}, "satici"},
        {"ACIKLAMA", s("Açıklama"), K::Text},
        {"OZELKOD", s("Özel Kodu"), K::Number},
        {"DOVIZTURU", s("Döviz Türü"), K::Text, true},
        {"DOVIZKUR", s("Döviz Kuru"), K::Number, true},
    };
    // FISNO, IRSTAR, FIRKOD and OZELKOD have no step here. The numbers do not follow the focus
    // order either: SERI has 4 and IRSNO 5, although the keys below lead from IRSNO to SERI.
    const QHash<QString, int> steps{{"VADETAR", 3},   {"SERI", 4},       {"IRSNO", 5},
                                    {"FIRMAADI", 7},  {"DEPOKODU", 8},   {"SATICIKODU", 9},
                                    {"ACIKLAMA", 10}, {"DOVIZTURU", 12}, {"DOVIZKUR", 13}};
    const QString grid = QString::fromLatin1(documents::kToGrid);
    // The first name of each entry forms a chain from FISNO through IRSNO, SERI, the two dates and
    // FIRKOD down to DOVIZKUR, which leads into the grid. FIRMAADI is off that chain, since FIRKOD
    // goes straight to DEPOKODU; its own entry leads back into it.
    const QHash<QString, documents::HeaderKeys> keys{
        {"FISNO", {"IRSNO", {}, "IRSNO"}},
        {"IRSNO", {"SERI", "FISNO", {}, true}},
        {"SERI", {"IRSTAR", "IRSNO", "IRSTAR"}},
        {"IRSTAR", {"VADETAR", "SERI", "VADETAR"}},
        {"VADETAR", {"FIRKOD", "IRSTAR", "FIRKOD"}},
        {"FIRKOD", {"DEPOKODU", "VADETAR", "DEPOKODU"}},
        {"FIRMAADI", {"DEPOKODU", "FIRKOD", "DEPOKODU"}},
        {"DEPOKODU", {"SATICIKODU"}},
        {"SATICIKODU", {"ACIKLAMA"}},
        {"ACIKLAMA", {"OZELKOD", "SATICIKODU", "OZELKOD"}},
        {"OZELKOD", {"DOVIZTURU", "ACIKLAMA", "DOVIZTURU"}},
        {"DOVIZTURU", {"DOVIZKUR"}},
        {"DOVIZKUR", {grid, "DOVIZTURU", grid}},
    };
    documents::decorateHeaderFields(fields, keys, steps);
    return fields;
}

// The nested calls put the groups in this order: item columns, unit and price columns, discounts,
// profit.
std::vector<documents::GridColumn> noteGridColumns() {
    return documents::followedBy(
        documents::followedBy(documents::noteItemColumns(true),
                              {
                                  {"BIRIMI", s("Birim"), true},
                                  {"FIYATI", s("Fiyatı")},
                                  {"TUTAR", s("Tutar")},
                                  {"DOVIZFIYATI", s("Döv. Fiyatı")},
                                  {"DOVIZKURU", s("Döviz Kuru")},
                                  {"DOVIZTURU", s("Döviz"), true},
                              }),
        documents::followedBy(documents::noteDiscountColumns({}), documents::noteProfitColumns()));
}

}  // namespace

DocumentProfile dispatchNoteProfile(double type) {
    using L = session::TSirketBilgileri;
    const NoteKind& kind = kindOf(type);
    DocumentProfile p;
    // Takes the type from the row found, not from the argument, so an unknown type such as 999
    // becomes 222 here as well as in the texts and flags.
    p.type = kind.type;
    // Comes before the assignments below so that this note's own settings stand over the shared
    // ones.
    documents::declareNoteBasics(p);
    p.className = QString::fromLatin1(kDispatchNoteClass);
    p.opening = session::Opening::Maximised;
    p.caption = s(kind.caption);
    p.auditScreenName = s(kind.text);
    p.auditLineText = s(kind.text);
    p.documentWord = s("İrsaliye");
    p.headerFields = noteHeaderFields();
    p.gridColumns = noteGridColumns();
    p.actions = documents::noteActions(s("İrsaliye Dizayn"), true);
    // Goes with the true passed to noteActions above: that adds the barcode entry, this names what
    // its command hands over to.
    p.handOffs = {{EditorCommand::BarcodeLabels,
                   documents::HandOffKind::Labels,
                   QStringLiteral("Tbarkod"),
                   0,
                   {&L::LabelFromPurchaseInvoice, &L::LabelKindBarcode}}};
    p.reservation = documents::HeaderReservation::OnOpening;
    // Prices follow the side and stock follows the direction, so 223 uses sales prices with a
    // stock entry and 221 purchase prices with a stock exit.
    p.priceSet = kind.sales ? documents::PriceSet::Sales : documents::PriceSet::Purchase;
    p.stock = kind.exit ? documents::StockPolicy::Exit : documents::StockPolicy::Entry;
    p.invoiced = {true, s("Faturalaştırılmış İrsaliye Üzerinde Değişiklik Yapamazsınız !"),
                  s("Faturalaştırılmış İrsaliyeyi Düzenleyemezsiniz !"),
                  s("Faturalaşmış irsaliyeler Silinemez önce  faturayı  silmeniz gerekir"),
                  s("Faturalaştırılmış İrsaliye Üzerinde Değişiklik Yapamazsınız !")};
    // The literals repeat kSalesDispatchListClass and kPurchaseDispatchListClass from the lists'
    // header; a renamed class has to change in both places.
    p.listClass =
        kind.sales ? QStringLiteral("Tirsaliyeislemlistesi") : QStringLiteral("Talimirsaliyeislemlistesi");
    // The same flag that the matching list declares for its editors and new documents, so both
    // sides refer to one member.
    p.listRefreshFlag = kind.sales ? &L::SalesDispatchListRefresh : &L::PurchaseDispatchListRefresh;
    p.afterSave = documents::AfterCommand::Close;
    p.afterDelete = documents::AfterCommand::Close;
    p.deleteRefusalKeepsWindow = true;
    p.printTemplate = QString::fromLatin1(kind.printTemplate);
    // Tests the type instead of kind.sales, so the sales return 223 gets no profit column in its
    // footer.
    if (kind.type == 222)
        p.footerProfitColumn = QStringLiteral("KAR");
    p.emptyDocumentMessage = s("İrsaliye Tutarı Boş. Kayıt Yapamazsınız....");
    p.noGoodsMessage = s("İrsaliyede Ürün Hareketi Yapılmamış Faturayı Kayıt Edemezsiniz");
    p.deleteQuestion = s("İrsaliyeyi Silmek İstiyormusunuz ?");
    return p;
}

DispatchNoteEditor::DispatchNoteEditor(db::Database& db, double type, documents::EditorLogin login)
    : NoteEditor(db, dispatchNoteProfile(type), std::move(login)) {}

std::vector<std::pair<QString, QVariantMap>> DispatchNoteEditor::printTables() const {
    return {documents::accountTotalsTable(*this)};
}

void registerDispatchNote(session::FormRegistry& registry) {
    // The types must agree with the rows of kindOf: one added here alone would be built with the
    // 222 profile.
    documents::registerTypedDocumentEditor(
        registry, QString::fromLatin1(kDispatchNoteClass), {222, 220, 221, 223},
        [](db::Database& db, double type, documents::EditorLogin who) {
            return std::make_unique<DispatchNoteEditor>(db, type, std::move(who));
        });
}

}  // namespace zitra::dispatch
