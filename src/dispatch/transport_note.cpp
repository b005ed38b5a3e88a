#include "dispatch/transport_note.h"

#include <QHash>

#include "db/db_error.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/member_columns.h"
#include "documents/family/member_registration.h"
#include "documents/family/note_declarations.h"
#include "session/form_registry.h"
#include "text/source_text.h"

namespace zitra::dispatch {

using documents::DocRow;
using documents::DocumentProfile;
using documents::EditorCommand;
using text::s;

namespace {

std::vector<documents::HeaderField> transportHeaderFields() {
    // The number left is the number entry; no other field is checked as it is left.
    return documents::deliveryHeaderFields(s("İrs No"), {{"IRSNO", 5}});
}

std::vector<documents::GridColumn> transportGridColumns() {
    return documents::followedBy(
        documents::followedBy(documents::noteItemColumns(false),
                              {
                                  {"BIRIMI", s("Birim"), true},
                                  {"FIYATI", s("Fiyatı")},
                                  {"TUTAR", s("Tutar")},
                                  {"DOVIZTURU", s("Döviz"), true},
                                  {"DOVIZFIYATI", s("Döv. Fiyatı")},
                                  {"DOVIZKURU", s("Döviz Kuru")},
                              }),
        documents::followedBy(documents::noteDiscountColumns(s("Net KDV 'siz Tutar")),
                              documents::noteProfitColumns()));
}

}  // namespace

DocumentProfile transportNoteProfile() {
    DocumentProfile p;
    p.type = TransportNumbers::kType;
    documents::declareNoteBasics(p);
    p.className = QString::fromLatin1(kTransportNoteClass);
    p.caption = s("Taşıma İrsaliyesi");
    p.auditScreenName = p.caption;
    p.documentWord = s("Sipariş");
    p.headerFields = transportHeaderFields();
    p.gridColumns = transportGridColumns();
    p.actions = documents::noteActions(s("Form Dizayn"), false);
    // "Variant Ekle" stands before the menu's "Çıkış".
    p.actions.insert(p.actions.end() - 1,
                     {EditorCommand::VariantSplit, s("Variant Ekle"), QKeySequence(Qt::CTRL | Qt::Key_K)});
    p.memberCommands = {EditorCommand::VariantSplit};
    // The lines' colours and sizes in the notes' own table; another quantity of such an item asks for them.
    p.variantRows = true;
    p.variantTable = QStringLiteral("kirilimirsaliye");
    p.splitsChangedQuantity = true;
    // The number is held by its tracking row; the header row is written by the first save.
    p.reservation = documents::HeaderReservation::Never;
    // Lines are priced from the purchase side of the card, ALISFIYAT for a line under one unit; a price of
    // one or more stays.
    p.priceSet = documents::PriceSet::PurchaseUnderOneUnit;
    // A code on no card brings the line's former code back; no stock card is offered.
    p.unknownCodePutBack = true;
    p.profitBySetting = true;
    // Every currency, the local one too, takes the note date's stored rate.
    p.localRateStored = true;
    // Goods carried: no card moves, nothing is archived.
    p.stock = documents::StockPolicy::None;
    p.archivesDeletions = false;
    p.quantityRequired = false;
    p.deleteNeedsRole = false;
    p.invoiced = {true, s("Faturalaştırılmış Sipariş Üzerinde Değişiklik Yapamazsınız !"),
                  s("Faturalaştırılmış Siparişi Düzenleyemezsiniz !"),
                  s("Bu faturayı burdan silemezsiniz ! İrsaliye/Sipariş bölümünde Faturalaşmış irsaliyeler "
                    "bölünden silebilirsiniz"),
                  s("Faturalaştırılmış Sipariş Üzerinde Değişiklik Yapamazsınız !")};
    p.afterSave = documents::AfterCommand::NewDocument;
    p.afterDelete = documents::AfterCommand::NewDocument;
    p.deleteRefusalKeepsWindow = true;
    p.printTemplate = QStringLiteral("irsaliye.prt");
    p.printCountNotice = true;
    p.emptyDocumentMessage = s("Sipariş Tutarı Boş. Kayıt Yapamazsınız....");
    p.noGoodsMessage = s("Ürün Hareketi Yapılmamış Siparişi Kayıt Edemezsiniz");
    p.deleteQuestion = s("Siparişi Silmek İstiyormusunuz ?");
    return p;
}

TransportNoteEditor::TransportNoteEditor(db::Database& db, documents::EditorLogin login)
    : DocumentEditor(db, transportNoteProfile(), std::move(login)) {}

TransportNoteEditor::~TransportNoteEditor() {
    try {
        releaseCurrent();
    } catch (const db::DbError&) {
        // The row stays at DURUM 1 with a free lock: the next user who types the number takes it over.
    }
}

TransportNumbers TransportNoteEditor::numbers() {
    return TransportNumbers(db_, {login_.company, login_.userCode, login_.userName, owner_});
}

void TransportNoteEditor::releaseCurrent() {
    if (current_ > 0)
        numbers().release(current_);
    current_ = 0;
}

void TransportNoteEditor::slipNew(bool) {
    releaseCurrent();
    DocumentEditor::slipNew(false);
    header().set("FATNO", 0.0);
    header().set("Kalan", 0.0);
    const TransportNumbers::Numbers taken =
        numbers().takeNext(header().value("IRSTAR").toDate(), profile_.caption);
    header().set("FISNO", taken.internal);
    header().set("IRSNO", taken.printed);
    current_ = taken.printed;
}

bool TransportNoteEditor::openExisting(double documentNumber, double account) {
    releaseCurrent();
    const bool loaded = DocumentEditor::openExisting(documentNumber, account);
    if (loaded)
        current_ = header().num("IRSNO");
    return loaded;
}

bool TransportNoteEditor::close() {
    releaseCurrent();
    return DocumentEditor::close();
}

void TransportNoteEditor::setRate(std::optional<double> rate) {
    DocumentEditor::setRate(rate);
    documents::linesFollowRate(*this);
}

TransportNumbers::Entry TransportNoteEditor::enterNumber() {
    const double typed = header().num("IRSNO");
    const double previous = current_;
    TransportNumbers::Entry entry =
        numbers().take(typed, header().num("FISNO"), header().value("IRSTAR").toDate(), profile_.caption);
    using O = TransportNumbers::Outcome;
    if (entry.outcome == O::OtherWindow || entry.outcome == O::OtherUser) {
        // The number goes back: the note on screen keeps the one it holds.
        header().set("IRSNO", previous);
        return entry;
    }
    // The number left behind goes back when the note under it was never saved.
    current_ = previous;
    if (previous != typed)
        releaseCurrent();
    current_ = typed;
    if (entry.outcome == O::Unfinished)
        header().set("FISNO", entry.internal);
    if (entry.outcome == O::Taken)
        for (DocRow& line : lines()) line.set("IRSNO", typed);
    return entry;
}

std::optional<TransportNoteEditor::Refusal> TransportNoteEditor::lineEntryRefusal() const {
    return documents::noteLineEntryRefusal(header());
}

std::optional<TransportNoteEditor::Refusal> TransportNoteEditor::saveRefusal(
    const std::vector<DocRow>& lines) const {
    return documents::unknownItemRefusal(
        db_, login_.company, lines,
        s("Girilen Ürün Stok Kaydında Bulunmamakta! Lütfen Stoğunuzu Kontrol Ediniz."));
}

void TransportNoteEditor::saveHook(const DocRow& header) {
    TransportNumbers::markSaved(db_, login_.company, header.num("IRSNO"), header.num("FISNO"),
                                header.value("IRSTAR").toDate());
}

void TransportNoteEditor::deleteHook(const DocRow& stored) {
    // The number goes back with the note.
    TransportNumbers::remove(db_, login_.company, stored.num("IRSNO"));
}

}  // namespace zitra::dispatch
