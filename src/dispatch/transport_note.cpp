#include "dispatch/transport_note.h"

#include <QHash>

#include "db/db_error.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/member_registration.h"
#include "session/form_registry.h"
#include "text/source_text.h"

namespace zitra::dispatch {

using documents::DocRow;
using documents::DocumentProfile;
using text::s;

namespace {

std::vector<documents::HeaderField> transportHeaderFields() {
    using K = documents::FieldKind;
    std::vector<documents::HeaderField> fields = {
        {"FISNO", s("İşlem No"), K::Number, true},
        {"IRSNO", s("İrs No"), K::Number},
        {"SERI", s("Seri"), K::Text},
        {"IRSTAR", s("Tarihi"), K::Date},
        {"VADETAR", s("Teslim Tar."), K::Date},
        {"FIRKOD", s("Cari Kodu"), K::Number},
        {"FIRMAADI", s("Cari Ünvanı"), K::Text},
        {"SATICIKODU", s("Müş.Temsil."), K::Lookup, false, {}, "satici"},
        {"ACIKLAMA", s("Açıklama"), K::Text},
        {"POSZISYON", s("Pozisyon"), K::Number},
        {"DOVIZTURU", s("Döviz Türü"), K::Text, true},
        {"DOVIZKUR", s("Döviz Kuru"), K::Number, true},
    };
    const QString grid = QString::fromLatin1(documents::kToGrid);
    const QHash<QString, documents::HeaderKeys> keys{
        {"FISNO", {"IRSNO", {}, "IRSNO"}},
        {"IRSNO", {"SERI", "FISNO", {}, true}},
        {"SERI", {"IRSTAR", "IRSNO", "IRSTAR"}},
        {"IRSTAR", {"VADETAR", "SERI", "VADETAR"}},
        {"VADETAR", {"FIRKOD", "IRSTAR", "FIRKOD"}},
        {"FIRKOD", {"SATICIKODU", "VADETAR", "SATICIKODU"}},
        {"FIRMAADI", {"SATICIKODU", "FIRKOD", "SATICIKODU"}},
        {"SATICIKODU", {"ACIKLAMA"}},
        {"ACIKLAMA", {"POSZISYON", "SATICIKODU", "POSZISYON"}},
        {"POSZISYON", {"DOVIZTURU", "ACIKLAMA", "DOVIZTURU"}},
        {"DOVIZTURU", {"DOVIZKUR", "POSZISYON", "DOVIZKUR"}},
        {"DOVIZKUR", {grid, "DOVIZTURU", grid}},
    };
    for (documents::HeaderField& field : fields) {
        // The number left is the number entry; no other field is checked as it is left.
        field.checkStep = field.column == QLatin1String("IRSNO") ? 5 : 0;
        field.keys = keys.value(field.column);
        field.navyFocus = field.kind != K::Lookup;
        if (field.column == QLatin1String("FIRKOD"))
            field.hint = s("[F11 ] Cari Listesi");
    }
    return fields;
}

std::vector<documents::GridColumn> transportGridColumns() {
    return {
        {"MALKODU", s("Stok Kodu"), false, {}, true},
        {"MALADI", s("Stok Adı")},
        {"KDV", {}},
        {"MIKTAR", s("Miktar")},
        {"BIRIMI", s("Birim"), true},
        {"FIYATI", s("Fiyatı")},
        {"TUTAR", s("Tutar")},
        {"DOVIZTURU", s("Döviz"), true},
        {"DOVIZFIYATI", s("Döv. Fiyatı")},
        {"DOVIZKURU", s("Döviz Kuru")},
        {"ISK1", s("İsk1 %"), true},
        {"ISK1TUTARI", s("İsk 1  Tutarı"), true},
        {"ISK2", s("İsk 2 %"), true},
        {"ISK2TUTARI", s("İsk 2   Tutarı"), true},
        {"ISK3", s("İsk 3 %")},
        {"ISK3TUTARI", s("İsk 3   Tutarı"), true},
        {"ISK4", s("İsk 4 %")},
        {"ISK4TUTARI", s("İsk 4   Tutarı"), true},
        {"ISK5", s("İsk 5 %")},
        {"ISK5TUTARI", s("İsk 5  Tutarı"), true},
        {"SATIRISKONTOSU", s("Satır İskontosu")},
        {"TOPLAMISKONTOTUTARI", s("İskonto Toplamı"), true},
        {"KDVSIZISKDUSTUTAR", s("Net KDV 'siz Tutar"), true},
        {"KDVTUT", s("KDV Tutarı"), true},
        {"TOPLAMSATIRTUTARI", s("Net Satır Tutarı"), true},
        {"DOVIZTUTAR", s("Döviz Tutarı"), true},
    };
}

std::vector<documents::EditorAction> transportActions() {
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    // command, caption, key, button, popup
    return {
        {"save", s("Kaydet F2"), key(Qt::Key_F2), true, false},
        {"delete", s("Sil F3"), key(Qt::Key_F3), true, false},
        {"lineDelete", s("Satır Sil F4"), key(Qt::Key_F4), true, false},
        {"print", s("Yazdır  F8"), key(Qt::Key_F8), true, false},
        {"revert", s("Vazgeç F10"), key(Qt::Key_F10), true, false},
        {"close", s("Çıkış Esc"), key(Qt::Key_Escape), true, false},
        {"save", s("Kaydet"), key(Qt::Key_F2)},
        {"delete", s("Kayıt Sil"), key(Qt::Key_F3)},
        {"lineDelete", s("Satır Sil"), key(Qt::Key_F4)},
        {"print", s("Yazdır"), key(Qt::Key_F8)},
        {"revert", s("Vazgeç"), key(Qt::Key_F10)},
        {"templateDesign", s("Form Dizayn"), key(Qt::Key_F12)},
        {"close", s("Çıkış")},
    };
}

}  // namespace

DocumentProfile transportNoteProfile() {
    DocumentProfile p;
    p.type = TransportNumbers::kType;
    p.tables = {QStringLiteral("irsstkfis"), QStringLiteral("irsstkdet")};
    p.className = QString::fromLatin1(kTransportNoteClass);
    p.caption = s("Taşıma İrsaliyesi");
    p.auditScreenName = p.caption;
    p.documentWord = s("Sipariş");
    p.headerFields = transportHeaderFields();
    p.gridColumns = transportGridColumns();
    p.actions = transportActions();
    p.printedNumber = documents::PrintedNumberProposal::Highest;
    p.printedNumberColumn = QStringLiteral("IRSNO");
    p.dateColumn = QStringLiteral("IRSTAR");
    p.lineColumnsFromHeader = {QStringLiteral("IRSNO"), QStringLiteral("IRSTAR")};
    // The number is held by its tracking row; the header row is written by the first save.
    p.reservation = documents::HeaderReservation::Never;
    // Lines are priced from the purchase side of the card.
    p.priceSet = documents::PriceSet::Purchase;
    p.defaultVatMode.clear();
    p.defaultPaymentType.clear();
    p.lineCalcRules.roundedDiscountAmounts = true;
    p.wholeGeneralPercent = true;
    p.profitBySetting = true;
    // Goods carried: no card moves, nothing is posted, archived or traced.
    p.stockSide = documents::StockSide::None;
    p.movementText.clear();
    p.cancelMovementText.clear();
    p.riskCheck = false;
    p.audited = false;
    p.saveTimeColumn.clear();
    p.archivesDeletions = false;
    p.electronicInvoice = false;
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
    p.quantityColumn = QStringLiteral("MIKTAR");
    p.hiddenFooter = {"DBEdit5", "RiskLimiti", "SenetBakiye", "CekBakiyesi", "RiskBakiyesi"};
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
    const DocRow& h = header();
    if (h.isEmpty("FISNO"))
        return Refusal{s("İşlem No Boş İşlem. Yapamazsınız. Lütfen  Üst Paneldeki Alanları Doldurarak  Enter "
                         "Tuşu İle Devam Ediniz"),
                       QStringLiteral("FISNO")};
    if (h.isEmpty("IRSNO"))
        return Refusal{
            s("Sipariş No Boş İşlem. Yapamazsınız. Lütfen Üst Paneldeki Alanları Doldurarak  Enter "
              "Tuşu İle Devam Ediniz"),
            QStringLiteral("IRSNO")};
    if (h.isEmpty("FIRKOD"))
        return Refusal{s("Cari Hesap Kodu Boş. İşlem Yapamazsınız. Lütfen Üst Paneldeki Alanları Doldurarak  "
                         "Enter Tuşu İle Devam Ediniz"),
                       QStringLiteral("FIRKOD")};
    if (h.isEmpty("DOVIZTURU"))
        return Refusal{s("Döviz Türü Seçilmeden İşlem Yapamazsınız"), QStringLiteral("DOVIZTURU")};
    if (h.isEmpty("DOVIZKUR"))
        return Refusal{s("Döviz Kuru Girilmemiş "), QStringLiteral("DOVIZKUR")};
    return std::nullopt;
}

std::optional<TransportNoteEditor::Refusal> TransportNoteEditor::saveRefusal(
    const std::vector<DocRow>& lines) const {
    QStringList marks;
    QVariantList params{login_.company};
    for (const DocRow& line : lines) {
        marks << QStringLiteral("?");
        params << line.text("MALKODU");
    }
    QSet<QString> known;
    for (const QVariantMap& row : db_.rows(
             QStringLiteral("SELECT KODU FROM stok WHERE SIRKOD = ? AND KODU IN (%1)").arg(marks.join(u", ")),
             params))
        known.insert(row.value(QStringLiteral("KODU")).toString());
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!known.contains(lines[i].text("MALKODU")))
            return Refusal{s("Girilen Ürün Stok Kaydında Bulunmamakta! Lütfen Stoğunuzu Kontrol Ediniz."),
                           QStringLiteral("MALKODU"), int(i)};
    return std::nullopt;
}

void TransportNoteEditor::saveHook(const DocRow& header) {
    TransportNumbers::markSaved(db_, login_.company, header.num("IRSNO"), header.num("FISNO"),
                                header.value("IRSTAR").toDate());
}

void TransportNoteEditor::deleteHook(const DocRow& stored) {
    // The number goes back with the note; the note's size and colour rows with it.
    TransportNumbers::remove(db_, login_.company, stored.num("IRSNO"));
    db_.exec(QStringLiteral("DELETE FROM kirilimirsaliye WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
             {login_.company, TransportNumbers::kType, stored.num("FISNO")});
}

}  // namespace zitra::dispatch
