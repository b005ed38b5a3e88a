/*
 * Describes the request slip and the plan slip as two kinds of one document editor and adds the
 * behaviour that differs from the shared DocumentEditor. requestSlipProfile turns the kind into
 * tables, fields, grid and commands for the base class, and kind_ then steers the overrides.
 * During entry lineLookupCell keeps the remaining quantity in step with the line. For a save,
 * saveRefusal can turn down a plan, saveHeader and saveLine fill the columns the user doesn't
 * enter, and saveSideWrites brings a request's supplied quantities and status into line with the
 * database. Entry and saving use the same remainingQuantity helper, so both give the same figure.
 */
#include "planning/request_slip.h"

#include <QTime>
#include <cmath>

#include "documents/family/document_store.h"
#include "documents/family/line_calc.h"
#include "documents/family/member_columns.h"
#include "format/date_text.h"
#include "planning/request_status.h"
#include "text/source_text.h"

namespace zitra::planning {

using documents::DocRow;
using documents::DocumentProfile;
using documents::EditorCommand;
using text::s;

namespace {

// Follows the product's name directly, hence the leading space.
const char* const kAmountMismatch = " Adlı Üründe Tutar Uyuşmazlığı Var! Lütfen Kontrol Ediniz.";

// Builds the fields in screen order first and sets keys and messages in a second pass, since a
// field's Enter target is the one after it. Inserting a field therefore changes the Enter path
// without further edits.
void declareHeader(DocumentProfile& p, SlipKind kind) {
    using K = documents::FieldKind;
    const bool request = kind == SlipKind::Request;
    p.headerFields = {{"FISNO", s("İşlem No"), K::Number, true}, {"FISTAR", s("Tarih"), K::Date}};
    if (request)
        p.headerFields.push_back({"ZAMAN", s("Saat"), K::Text, true});
    else
        p.headerFields.push_back({"VADETAR", s("Üretim Tarihi"), K::Date});
    p.headerFields.push_back({"ISYERI", s("İş Yeri"), K::Lookup, false, {}, "isyeritanimi"});
    p.headerFields.push_back({"BOLUM", s("Bölüm"), K::Lookup, false, {}, "bolumtanimi"});
    p.headerFields.push_back({"DEPARTMAN", s("Departman"), K::Lookup, false, {}, "deprtman"});
    p.headerFields.push_back({"ACIKLAMA", s("Açıklama"), K::Memo});
    // A request lets the user choose its status; a plan has no such field, and saveHeader works
    // its status out.
    if (request)
        p.headerFields.push_back({"DURUMU",
                                  s("Durumu"),
                                  K::Choice,
                                  false,
                                  {s("Öneri"), s("Karşılanıyor"), s("Karşılandı"), notApprovedStatus()}});
    const QString grid = QString::fromLatin1(documents::kToGrid);
    for (std::size_t i = 0; i < p.headerFields.size(); ++i) {
        documents::HeaderField& field = p.headerFields[i];
        // The department leads to the grid, and the field after it gets no Enter target. On a
        // request Enter runs FISNO, FISTAR, ZAMAN, ISYERI, BOLUM, DEPARTMAN and then the lines;
        // ACIKLAMA and DURUMU lie outside that path. Assigning `keys` replaces the whole
        // structure, so the messages for empty fields must be set after it.
        const bool last = field.column == QLatin1String("DEPARTMAN");
        const bool after = i > 0 && p.headerFields[i - 1].column == QLatin1String("DEPARTMAN");
        if (field.column == QLatin1String("FISNO")) {
            field.navyFocus = true;
            field.digitsOnly = true;
        }
        // The header keeps the department's name rather than its code. The lines copy it into
        // DEPATMAN, and the request lists filter on that name.
        if (field.column == QLatin1String("DEPARTMAN"))
            field.lookupStoresName = true;
        if (field.kind == K::Lookup)
            field.latinCapitals = true;
        // Enter goes down the header to the department, and from there into the lines.
        if (last)
            field.keys = {grid, {}, grid, false};
        else if (!after && i + 1 < p.headerFields.size())
            field.keys = {p.headerFields[i + 1].column, {}, {}, false};
        // Enter in a workplace, section or department not chosen says which is missing and stays.
        if (field.column == QLatin1String("ISYERI"))
            field.keys.enterEmptyMessage = s("İş Yeri Seçmelisiniz ");
        else if (field.column == QLatin1String("BOLUM"))
            field.keys.enterEmptyMessage = s("Bölüm Seçmelisiniz");
        else if (field.column == QLatin1String("DEPARTMAN"))
            field.keys.enterEmptyMessage = s("Departman Belirtmelisiniz!!!");
    }
}

// A request shows supplied and remaining quantities. A plan leaves both out and ends with a
// production date for each line.
void declareGrid(DocumentProfile& p, SlipKind kind) {
    if (kind == SlipKind::Request) {
        p.gridColumns = {{"MALKODU", s("Malzeme Kodu"), false, {}, true},
                         {"MALADI", s("Malzeme Adı")},
                         {"BIRIMI", s("Birimi"), true},
                         {"KDV", {}},
                         {"MIKTAR", s("Talep Miktarı")},
                         {"TEMINEDILEN_MIKTAR", s("Temin Edilen Miktar")},
                         {"KALANMIKTAR", s("Kalan  Miktar"), true},
                         {"FIYATI", s("Fiyatı")},
                         {"TUTAR", s("Tutar"), true}};
        p.gridHint = s("Malzeme Kaydı Çağırmak İçin F11 Tuşunu Kullanın");
        return;
    }
    p.gridColumns = {{"MALKODU", s("Malzeme Kodu"), false, {}, true},
                     {"MALADI", s("Malzeme Adı")},
                     {"BIRIMI", s("Birimi"), true},
                     {"KDV", {}},
                     {"MIKTAR", s("Miktar")},
                     {"FIYATI", s("Fiyatı")},
                     {"TUTAR", s("Tutar"), true},
                     {"URETIMTARIHI", s("Üretim Tarihi")}};
    // This marks whichever column is last, so the production date must remain at the end of the
    // list. It is also the plan's lineEndColumn.
    p.gridColumns.back().date = true;
}

// Most commands stand here twice: the first six entries are set as buttons and not for the popup,
// and the later ones leave both flags at their defaults. A changed caption or key has to be
// considered in both groups.
void declareCommands(DocumentProfile& p) {
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    // command, caption, key, button, popup
    p.actions = {
        {EditorCommand::Save, s("Kaydet"), key(Qt::Key_F2), true, false},
        {EditorCommand::Delete, s("Sil"), key(Qt::Key_F3), true, false},
        {EditorCommand::LineDelete, s("Satır Sil"), key(Qt::Key_F4), true, false},
        {EditorCommand::Print, s("Yazdır"), key(Qt::Key_F8), true, false},
        {EditorCommand::Revert, s("Vazgeç"), key(Qt::Key_F10), true, false},
        {EditorCommand::Close, s("Çıkış"), {}, true, false},
        {EditorCommand::Save, s("Kaydet"), key(Qt::Key_F2)},
        {EditorCommand::Delete, s("Kayıt Sil"), key(Qt::Key_F3)},
        {EditorCommand::LineDelete, s("Satır Sil"), key(Qt::Key_F4)},
        {EditorCommand::Print, s("Yazdır"), key(Qt::Key_F8)},
        {EditorCommand::Revert, s("Vazgeç"), key(Qt::Key_F10)},
        {EditorCommand::TemplateDesign, s("Form Dizayn"), key(Qt::Key_F12)},
        {EditorCommand::Close, s("Çıkış")},
    };
}

// Whether the window changed the line's supplied quantity since it loaded the slip (a line it added did).
bool suppliedChangedHere(const std::vector<DocRow>& loaded, const DocRow& line) {
    // Lines are matched by SIRA, not by position, so deleting a line above doesn't pair the wrong
    // rows.
    for (const DocRow& before : loaded)
        if (before.num("SIRA") == line.num("SIRA"))
            return before.num("TEMINEDILEN_MIKTAR") != line.num("TEMINEDILEN_MIKTAR");
    return true;
}

// The pointer refers into `stored` and lasts no longer than that vector stays unchanged. Null
// means that no stored line has this SIRA.
const DocRow* storedLineOf(const std::vector<DocRow>& stored, const DocRow& line) {
    for (const DocRow& row : stored)
        if (row.num("SIRA") == line.num("SIRA"))
            return &row;
    return nullptr;
}

}  // namespace

// Gives the complete settings for one kind. Both kinds have the same document type and are kept
// apart by their tables, so code that reads slips must take the table names from the profile.
DocumentProfile requestSlipProfile(SlipKind kind) {
    const bool request = kind == SlipKind::Request;
    DocumentProfile p;
    p.type = kRequestType;
    p.tables.header = request ? s("talepfis") : s("uretimplanlamafis");
    p.tables.lines = request ? s("talepdetay") : s("uretimplanlamadetay");
    p.className = QString::fromLatin1(request ? kRequestEditorClass : kPlanEditorClass);
    p.opening = request ? session::Opening::Maximised : session::Opening::AsDesigned;
    p.caption = request ? s("Talep Girişi") : s("Üretim Planı");
    p.auditScreenName = p.caption;
    p.documentWord = s("Fiş");
    p.printedNumber = documents::PrintedNumberProposal::Highest;
    // Together with the next setting this ties numbering to leaving FISNO, the field on which the
    // slip window calls headerUpsert.
    p.reservation = documents::HeaderReservation::OnLeavingNumber;
    p.numberProposedOnLeaving = s("FISNO");
    p.writesPresentColumnsOnly = true;
    // saveHeader writes the slip's total into this column, and the window takes a value other than
    // 0 to mean that the slip was saved before.
    p.savedMarker = s("TLTEMP");
    // Priced from the purchase side of the card; a price below one unit counts as none.
    p.priceSet = documents::PriceSet::PurchaseUnderOneUnit;
    p.levelPrices.vatIncluded = {};
    p.defaultPaymentType.clear();
    p.defaultVatMode.clear();
    p.electronicInvoice = false;
    p.headerAccount = false;
    p.accountListButton = false;
    p.stock = documents::StockPolicy::None;
    p.movementText.clear();
    p.cancelMovementText.clear();
    p.audit = documents::AuditRows::None;
    p.archivesDeletions = false;
    p.deleteNeedsRole = false;
    p.saveTimeColumn.clear();
    p.codeEntryGivesOneUnit = false;
    p.quantityRequired = request;
    p.figuresAtTwoDecimals = false;
    // Costs and quantities of the firm's own, not money charged: the lines keep their fractions.
    p.lineCalcRules.toTheKurus = false;
    p.quantityColumn = s("MIKTAR");
    // Names the last grid column of each kind and must follow declareGrid when the columns change.
    p.lineEndColumn = request ? s("TUTAR") : s("URETIMTARIHI");
    p.lineColumnsFromHeader = {s("ISYERI"), s("BOLUM")};
    p.unknownLineCardMessage = s("Girilen Ürün Stok Kaydında Bulunmamakta! Lütfen Stoğunuzu Kontrol Ediniz.");
    p.emptyDocumentMessage = request ? s("Talep Fişinde Ürün Hareketi Yapılmamış Fişi Kayıt Edemezsiniz")
                                     : s("Ürün Hareketi Yapılmamış Fişi Kayıt Edemezsiniz");
    p.noGoodsMessage = p.emptyDocumentMessage;
    p.deleteQuestion =
        request ? s("Talep Fişini Silmek İstiyormusunuz ?") : s("Üretim Plan Fişini Silmek İstiyormusunuz ?");
    p.changedCloseQuestion = s("Ekrandaki  Bilgiyi  Ne Yapmak istiyorsunuz  ?");
    p.closeAsks = documents::CloseQuestion::ScreenChoiceWithLines;
    p.afterSave = documents::AfterCommand::NewDocument;
    p.afterDelete = documents::AfterCommand::NewDocument;
    p.deleteRefusalKeepsWindow = true;
    p.fixedPrintTemplate = s("RAPOR\\acilis.prt");
    p.hiddenFooter = documents::footerWithTotalsOnly(false);
    declareHeader(p, kind);
    declareGrid(p, kind);
    declareCommands(p);
    return p;
}

RequestSlipEditor::RequestSlipEditor(db::Database& db, SlipKind kind, documents::EditorLogin login)
    : DocumentEditor(db, requestSlipProfile(kind), std::move(login)), kind_(kind) {
    // Done in the constructor's body because a virtual call made while the base class is being
    // built can't reach this override, and kind_ is not set until the base is complete.
    headerDefaults(header());
}

// The base defaults come first so that the values here win. OZELKOD starts at 0 on a request;
// saveHeader raises it to 1 to hold the "not approved" status.
void RequestSlipEditor::headerDefaults(DocRow& header) const {
    DocumentEditor::headerDefaults(header);
    header.set("DONEM", login_.period);
    header.set("DONEMKODU", login_.periodCode);
    header.set("FIRKOD", 0.0);
    header.set("ISKORN", 0.0);
    header.set("USER", login_.userCode);
    if (kind_ == SlipKind::Request)
        header.set("OZELKOD", 0.0);
}

// Looks for one matching row without loading it, so the slip on screen is untouched while the user
// may still refuse to leave it. The scope's parameters come before the number because its
// condition stands first in the query.
bool RequestSlipEditor::storedSlip(double number) const {
    const documents::TypeScope scope = documents::typeScope(profile_.tables, login_.company, profile_.type);
    return !db_.rows(s("SELECT 1 FROM %1 WHERE %2 AND FISNO = ? LIMIT 1")
                         .arg(db::quoteIdentifier(profile_.tables.header), scope.condition),
                     QVariantList(scope.params) << number)
                .empty();
}

bool RequestSlipEditor::openExisting(double documentNumber, double account) {
    const bool loaded = DocumentEditor::openExisting(documentNumber, account);
    if (loaded)
        header().set("ISKORN", 0.0);
    // The time is shown as it is written, to the second.
    if (loaded && kind_ == SlipKind::Request && !header().isEmpty("ZAMAN"))
        header().set("ZAMAN", format::formatTime(header().value("ZAMAN").toTime()));
    // The expenses are emptied even when the slip was not found, so none stay behind from the slip
    // shown before.
    expenses() = {};
    return loaded;
}

// A new request gets its time here unless one is already set. It comes from the clock handed to
// the editor, or from the system when there is none.
void RequestSlipEditor::slipNew(bool reserve) {
    DocumentEditor::slipNew(reserve);
    expenses() = {};
    if (kind_ == SlipKind::Request && header().isEmpty("ZAMAN"))
        header().set("ZAMAN", format::formatTime(clock_ ? clock_->now().time() : QTime::currentTime()));
}

// Runs after a cell has been edited. The base class handles the column, and then the remaining
// quantity is brought up to date whichever column it was, since both requested and supplied
// quantity affect it.
documents::DocumentEditor::LineResult RequestSlipEditor::lineLookupCell(int row, const QString& column) {
    if (column == QLatin1String("URETIMTARIHI")) {
        // The grid stored the typed date; the line is finished as it stands.
        markChanged();
        mirrorLineSync(row);
        return LineResult::Updated;
    }
    const LineResult result = DocumentEditor::lineLookupCell(row, column);
    // Taken after the base call, so that a change to the vector of lines during that call can't
    // leave the reference dangling.
    DocRow& line = lines()[std::size_t(row)];
    if (line.isEmpty("MALKODU"))
        return result;
    // On a plan the remainder is the quantity itself, 25 for 25, because nothing is supplied
    // against it. A request goes through remainingQuantity.
    const double requested = line.num("MIKTAR");
    const double remaining =
        kind_ == SlipKind::Request ? remainingQuantity(requested, line.num("TEMINEDILEN_MIKTAR")) : requested;
    // The test for an empty cell makes sure the figure is written even where the numbers already
    // compare equal. An untouched remainder leaves the slip unmarked, so merely passing through a
    // cell here doesn't count as a change.
    if (line.num("KALANMIKTAR") != remaining || line.isEmpty("KALANMIKTAR")) {
        line.set("KALANMIKTAR", remaining);
        markChanged();
        mirrorLineSync(row);
        return result == LineResult::Unchanged ? LineResult::Updated : result;
    }
    return result;
}

// Names the first thing that keeps the user out of the lines, and the field it concerns. The
// number is checked before the department, and the shared conditions come last.
std::optional<documents::DocumentEditor::Refusal> RequestSlipEditor::lineEntryRefusal() const {
    if (header().isEmpty("FISNO"))
        return Refusal{s("İşlem No Boş İşlem Yapamazsınız Lütfen  üst paneldeki alanları  doludurarak  Enter "
                         "tuşu ile devam ediniz"),
                       s("FISNO")};
    if (header().isEmpty("DEPARTMAN"))
        return Refusal{s("Departman Seçmelisiniz"), s("DEPARTMAN")};
    return DocumentEditor::lineEntryRefusal();
}

void RequestSlipEditor::lineDefaults(DocRow& line) const {
    DocumentEditor::lineDefaults(line);
    line.set("DONEM", login_.period);
    line.set("DONEMKODU", login_.periodCode);
    line.set("FIRKOD", 0.0);
    // The lines spell this column DEPATMAN and the header spells it DEPARTMAN; both spellings are
    // column names and must stay.
    line.set("DEPATMAN", header().value("DEPARTMAN"));
    line.set("SONUC", s("Öneri"));
    line.set("KARSILAMASEKLI", s("Satınalma"));
    line.set("DOVIZTUTAR", 0.0);
    if (kind_ == SlipKind::Request) {
        line.set("ZAMAN", header().value("ZAMAN"));
        line.set("TEMINEDILEN_MIKTAR", 0.0);
    } else {
        line.set("URETIMTARIHI", header().value("FISTAR"));
    }
}

// Checks plans alone and reports the first failing line with its index. A difference of up to 1 is
// let through: at price 2.5 and quantity 10 the product is 25, so 25.8 passes and 26.5 is refused.
// An amount of 0 is refused even when the price is 0 too.
std::optional<documents::DocumentEditor::Refusal> RequestSlipEditor::saveRefusal(
    const std::vector<DocRow>& lines) const {
    if (kind_ != SlipKind::Plan)
        return std::nullopt;
    // A plan line's amount must be there and follow its price and quantity.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DocRow& line = lines[i];
        const double amount = line.num("TUTAR");
        const double computed = double((long double)line.num("FIYATI") * line.num("MIKTAR"));
        if (amount == 0 || std::fabs(amount - computed) > 1)
            return Refusal{line.text("MALADI") + QString::fromUtf8(kAmountMismatch), s("FIYATI"), int(i)};
    }
    return std::nullopt;
}

void RequestSlipEditor::saveHeader(DocRow& header, const DocRow& before, int) const {
    header.set("DONEM", login_.period);
    header.set("DONEMKODU", login_.periodCode);
    header.set("FIRKOD", 0.0);
    header.set("FIRKODTEMP", 0.0);
    header.set("ISKORN", 0.0);
    for (const char* column : {"MASRAF1", "MASRAF2", "MASRAF3"}) header.set(column, 0.0);
    // The total doubles as the mark of a saved slip: a GENTUT of 150 leaves 150 in TLTEMP, while a
    // total of 0 leaves the slip looking unsaved to the window.
    header.set("TLTEMP", header.value("GENTUT"));
    header.set("DOVTEMP", header.value("DOVIZTUTAR"));
    // The status compared is the one in `before`, and a save made by answering a question doesn't
    // count, as the window switches marksNotApproved_ off for it. Nothing in this method puts
    // OZELKOD back to 0, and saveSideWrites reads it to choose the status.
    if (kind_ == SlipKind::Request) {
        // Saved once by the command while it reads "not approved", a request keeps that status for good.
        if (marksNotApproved_ && before.text("DURUMU") == notApprovedStatus())
            header.set("OZELKOD", 1.0);
        return;
    }
    // The plan's status follows its first line.
    const DocRow* first = nullptr;
    // Rows without a product code are skipped, so a blank row at the top doesn't decide the
    // status.
    for (const DocRow& line : lines())
        if (!line.isEmpty("MALKODU")) {
            first = &line;
            break;
        }
    // With a first line still at "Öneri", a quantity of 5 gives "Öneri" and a quantity of 0 gives
    // "Onayda". Any other line result leaves the header's status as it is, and the next step fills
    // it if it is empty.
    if (first && first->text("SONUC") == QLatin1String("Öneri"))
        header.set("DURUMU", first->num("MIKTAR") != 0 ? s("Öneri") : s("Onayda"));
    if (header.text("DURUMU").isEmpty())
        header.set("DURUMU", s("Öneri"));
}

// Copies the header's department again, since it may have changed after the line was added. Result
// and supply method are filled just where they are empty.
void RequestSlipEditor::saveLine(DocRow& line, const DocRow& header) const {
    line.set("DONEM", login_.period);
    line.set("DONEMKODU", login_.periodCode);
    line.set("DEPATMAN", header.value("DEPARTMAN"));
    if (line.isEmpty("SONUC"))
        line.set("SONUC", s("Öneri"));
    if (line.isEmpty("KARSILAMASEKLI"))
        line.set("KARSILAMASEKLI", s("Satınalma"));
    // A plan returns here and so keeps the result text it has. For a request the text is worked
    // out again below, replacing whatever the line held.
    if (kind_ == SlipKind::Plan) {
        line.set("KALANMIKTAR", line.num("MIKTAR"));
        return;
    }
    const double supplied = line.num("TEMINEDILEN_MIKTAR");
    // Writing the number back stores a figure even where the cell was empty.
    line.set("TEMINEDILEN_MIKTAR", supplied);
    line.set("KALANMIKTAR", remainingQuantity(line.num("MIKTAR"), supplied));
    line.set("SONUC", lineResultText(line.num("MIKTAR"), supplied));
}

// Keeps a supplied quantity that was changed in the database while this window had the slip open.
// If 3 was loaded, is still 3 here and is now stored as 5, then 5 is taken; if the user made it 4,
// the 4 stands. The updates find lines by slip and SIRA, so the line rows have to exist by then.
std::optional<documents::DocumentEditor::Refusal> RequestSlipEditor::saveSideWrites(
    const DocRow& header, const std::vector<DocRow>& lines, const std::vector<DocRow>& storedLines) {
    if (kind_ != SlipKind::Request)
        return std::nullopt;
    std::vector<RequestedLine> figures;
    for (const DocRow& line : lines) {
        double supplied = line.num("TEMINEDILEN_MIKTAR");
        const DocRow* stored = storedLineOf(storedLines, line);
        if (stored && !suppliedChangedHere(loadedLines(), line) &&
            stored->num("TEMINEDILEN_MIKTAR") != supplied) {
            // Remainder and result are worked out from the stored supply and this window's
            // requested quantity, so that the three columns agree.
            supplied = stored->num("TEMINEDILEN_MIKTAR");
            const double requested = line.num("MIKTAR");
            db_.exec(
                s("UPDATE talepdetay SET TEMINEDILEN_MIKTAR = ?, KALANMIKTAR = ?, SONUC = ? WHERE SIRKOD = ? "
                  "AND FISTUR = ? AND FISNO = ? AND SIRA = ?"),
                {supplied, remainingQuantity(requested, supplied), lineResultText(requested, supplied),
                 header.value("SIRKOD"), header.value("FISTUR"), header.value("FISNO"), line.value("SIRA")});
        }
        // Uses the figure settled above, not the one on screen, so the slip's status rests on what
        // the table holds.
        figures.push_back({line.num("MIKTAR"), supplied});
    }
    // An OZELKOD of 1 overrides the quantities, so a request marked "not approved" keeps that
    // status however much is supplied.
    const QString status = header.num("OZELKOD") == 1 ? notApprovedStatus() : requestStatusRule(figures);
    db_.exec(s("UPDATE talepfis SET DURUMU = ? WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
             {status, header.value("SIRKOD"), header.value("FISTUR"), header.value("FISNO")});
    return std::nullopt;
}

// Starts from the card's purchase price and not the line's, so switching units back and forth
// doesn't multiply it twice; a price typed by hand is replaced. With a card price of 10, a
// multiplier of 12 and a quantity of 3, the line gets price 120 and amount 360. A product without
// a card gives a price of 0.
void RequestSlipEditor::changeLineUnit(int row, const documents::UnitChoice& choice) {
    DocRow& line = lines()[std::size_t(row)];
    const double price = db_.scalar(s("SELECT ALISFIYAT FROM stok WHERE SIRKOD = ? AND KODU = ?"),
                                    {login_.company, line.text("MALKODU")})
                             .toDouble();
    line.set("FIYATI", double((long double)price * choice.multiplier));
    line.set("BIRIMI", choice.unit);
    line.set("TUTAR", double((long double)line.num("FIYATI") * line.num("MIKTAR")));
    // Must follow the new price and amount, which it takes from the line for the rest of the
    // calculation.
    documents::lineCalc(line, std::nullopt, 1, profile_.lineCalcRules);
    markChanged();
    mirrorLineSync(row);
}

void RequestSlipEditor::printBalances(DocRow&, double) const {
    // No account: no balances to show.
}

}  // namespace zitra::planning
