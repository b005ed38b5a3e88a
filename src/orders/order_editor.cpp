/*
 * Describes the order and offer documents, types 230 to 233, to the shared note editor, which does
 * most of the work. One table holds what differs between the types, and orderProfile turns a row
 * of it into the profile that the OrderEditor constructor hands to NoteEditor. The class itself
 * adds only a default currency, the remaining quantity of a line and a balance table for printing.
 * Registration puts all four types under a single form class, with the type choosing the table
 * row.
 */
#include "orders/order_editor.h"

#include <QHash>

#include "documents/family/document_editor_form.h"
#include "documents/family/member_columns.h"
#include "documents/family/member_registration.h"
#include "documents/family/note_declarations.h"
#include "documents/family/print_balances.h"
#include "session/form_registry.h"
#include "text/source_text.h"

namespace zitra::orders {

using documents::DocRow;
using documents::DocumentProfile;
using text::s;

namespace {

// One row of the table in kindOf. The rows are filled by position, so a new member has to be added
// at the same place in each of them.
struct OrderKind {
    double type;
    const char* caption;
    const char* text;  // the deleted-lines and recycle rows' name of the document
    const char* printTemplate;
    const char* numberLabel;
    const char* listClass;
    bool sales;
};

// The type is compared exactly, which is sound for whole numbers held in a double. An unknown type
// gets the first row, so type 240 would be treated as 230 throughout, since orderProfile also
// takes its type from the row. The table is static, so the returned reference stays valid.
const OrderKind& kindOf(double type) {
    static const OrderKind kinds[] = {
        {230, "Satış Sipariş Giriş", "SATIŞ SİPARİŞ GİRİŞİ", "AlinanSiparis.prt", "Sipariş No",
         "Talinansiparisislemlistesi", true},
        {231, "Satınalma Sipariş Girişi", "SATINALMA SİPARİŞ GİRİŞİ", "VerilenSiparis.prt", "Sipariş No",
         "Tsiparisislemlistesi", false},
        {232, "Satış Teklifi Girişi", "SATIŞ TEKLİF GİRİŞİ", "VerilenTeklifler.prt", "Teklif No",
         "Tverilenteklifler", true},
        {233, "Satınalma Teklifi Girişi", "SATINALMA TEKLİF GİRİŞİ", "alinanTeklifler.prt", "Sipariş No", "",
         false},
    };
    for (const OrderKind& kind : kinds)
        if (kind.type == type)
            return kind;
    return kinds[0];
}

// The types share the same header fields; only the number's label differs, "Teklif No" for 232 and
// "Sipariş No" for the others.
std::vector<documents::HeaderField> orderHeaderFields(const char* numberLabel) {
    return documents::deliveryHeaderFields(s(numberLabel), {{"VADETAR", 3},
                                                            {"SERI", 4},
                                                            {"IRSNO", 5},
                                                            {"FIRMAADI", 7},
                                                            {"SATICIKODU", 9},
                                                            {"ACIKLAMA", 10},
                                                            {"DOVIZTURU", 12},
                                                            {"DOVIZKUR", 13}});
}

// The nested calls put the order's own columns between the shared item columns and the shared
// discount and profit columns. BMIKTAR and FARK are the pair that saveLine works with.
std::vector<documents::GridColumn> orderGridColumns() {
    return documents::followedBy(
        documents::followedBy(documents::noteItemColumns(true),
                              {
                                  {"BMIKTAR", s("Karşılanan"), true},
                                  {"FARK", s("Kalan")},
                                  {"BIRIMI", s("Birim"), true},
                                  {"FIYATI", s("Fiyatı")},
                                  {"TUTAR", s("Tutar")},
                                  {"DOVIZTURU", s("Döviz"), true},
                                  {"ACIKLAMA", s("Açıklama")},
                                  {"DOVIZFIYATI", s("Döv. Fiyatı")},
                                  {"DOVIZKURU", s("Döviz Kuru")},
                              }),
        documents::followedBy(documents::noteDiscountColumns(s("Net KDV 'siz Tutar")),
                              documents::noteProfitColumns()));
}

}  // namespace

// Builds the whole profile before the editor exists, so it depends on nothing but the type.
DocumentProfile orderProfile(double type) {
    using L = session::TSirketBilgileri;
    const OrderKind& kind = kindOf(type);
    DocumentProfile p;
    p.type = kind.type;
    // The shared basics are declared once the type is set and before all other fields. The
    // assignments that follow win over them; moved further down, this call could replace the
    // order's own values.
    documents::declareNoteBasics(p);
    p.className = QString::fromLatin1(kOrderEditorClass);
    p.opening = session::Opening::Maximised;
    p.caption = s(kind.caption);
    p.auditScreenName = s(kind.text);
    p.auditLineText = s(kind.text);
    p.documentWord = s("Sipariş");
    p.headerFields = orderHeaderFields(kind.numberLabel);
    p.gridColumns = orderGridColumns();
    p.actions = documents::noteActions(s("Sipariş Dizayn"), false);
    p.reservation = documents::HeaderReservation::OnOpening;
    // Types 230 and 232 use sales prices, 231 and 233 purchase prices. printTables later reads
    // this setting back to tell the two sides apart.
    p.priceSet = kind.sales ? documents::PriceSet::Sales : documents::PriceSet::Purchase;
    // Only a sales order books its quantity on the cards, as ordered; the others move nothing.
    p.stock = kind.type == 230 ? documents::StockPolicy::Ordered : documents::StockPolicy::None;
    // These texts are matched to their uses by position, so their order matters even where two of
    // them read the same.
    p.invoiced = {true,
                  s("Faturalaştırılmış Sipariş Üzerinde Değişiklik Yapamazsınız !"),
                  s("Faturalaştırılmış İrsaliyeyi Düzenleyemezsiniz !"),
                  s("Bu faturayı burdan silemezsiniz ! İrsaliye/Sipariş bölümünde Faturalaşmış irsaliyeler "
                    "bölünden silebilirsiniz"),
                  s("Faturalaştırılmış Sipariş Üzerinde Değişiklik Yapamazsınız !"),
                  s("Sipariş Açık Bir Faturaya Aktarılmış, Değişiklik Yapamazsınız")};
    p.listClass = QString::fromLatin1(kind.listClass);
    // Each of the first three types has its own refresh flag. Type 233 has none and gets a null
    // pointer, which code using the flag must allow for.
    p.listRefreshFlag = kind.type == 230   ? &L::ReceivedOrderListRefresh
                        : kind.type == 231 ? &L::OrderListRefresh
                        : kind.type == 232 ? &L::OfferListRefresh
                                           : nullptr;
    p.afterSave = documents::AfterCommand::NewDocument;
    p.afterDelete = documents::AfterCommand::NewDocument;
    p.deleteRefusalKeepsWindow = true;
    p.printTemplate = QString::fromLatin1(kind.printTemplate);
    p.printCountNotice = true;
    p.emptyDocumentMessage = s("Sipariş Tutarı Boş. Kayıt Yapamazsınız....");
    p.noGoodsMessage = s("Ürün Hareketi Yapılmamış Siparişi Kayıt Edemezsiniz");
    // A code no stock card holds refuses the save in the lines' order, found by the cards the save reads once
    // for all its checks.
    p.unknownLineCardMessage =
        s("Girilen Ürün Stok Kaydında Bulunmamakta! Lütfen Stoklarınızı Kontrol Ediniz.");
    p.deleteQuestion = s("Siparişi Silmek İstiyormusunuz ?");
    return p;
}

// The type is used only to build the profile; from then on the editor's behaviour follows from the
// profile. The login is taken by value and moved into the base.
OrderEditor::OrderEditor(db::Database& db, double type, documents::EditorLogin login)
    : NoteEditor(db, orderProfile(type), std::move(login)) {}

// The base call comes first, so a currency it leaves in the header is respected. Only when an
// account was found and the currency is still blank are the local currency and a rate of 1 filled
// in, together, so that they match. A header already at USD and 32.5 keeps both.
OrderEditor::AccountEntry OrderEditor::accountEnter(double code) {
    AccountEntry entry = NoteEditor::accountEnter(code);
    if (entry.found && header().text("DOVIZTURU").trimmed().isEmpty()) {
        header().set("DOVIZTURU", login_.localCurrency);
        header().set("DOVIZKUR", 1.0);
    }
    return entry;
}

// Recomputes the open quantity from the line's own figures, so a FARK typed in the grid does not
// last: 100 ordered and 35 met gives 65. It is not held at zero, so 100 and 120 gives -20. The
// subtraction runs in long double and is rounded to double once, at the end.
void OrderEditor::saveLine(DocRow& line, const DocRow&) const {
    line.set("FARK", double((long double)(line.num("MIKTAR")) - line.num("BMIKTAR")));
}

// The flag is true for 230 and 232, whose profile uses sales prices, and false for 231 and 233.
std::vector<std::pair<QString, QVariantMap>> OrderEditor::printTables() const {
    return {documents::balanceTotalTable(*this, profile().priceSet == documents::PriceSet::Sales)};
}

// The types listed here must each have a row in kindOf; one without a row would open as a 230
// document. The editor is created on demand with the type and login it is opened with.
void registerOrderEditor(session::FormRegistry& registry) {
    documents::registerTypedDocumentEditor(registry, QString::fromLatin1(kOrderEditorClass),
                                           {230, 231, 232, 233},
                                           [](db::Database& db, double type, documents::EditorLogin who) {
                                               return std::make_unique<OrderEditor>(db, type, std::move(who));
                                           });
}

}  // namespace zitra::orders
