/*
 * Edits a cost centre and its overhead lines on top of the general document editor, which is
 * steered by the profile built here and by the overridden hooks. The window's state comes in
 * through codeLeft and take, which change the header and lines held by the base class. On saving,
 * saveRefusal checks them, saveLine completes each line from its overhead card and the header, and
 * saveSideWrites makes a last check and puts back spread lines. ISARET = 1 marks a line that a
 * costing run spread, and the line methods here leave such lines to the run.
 */
#include "planning/cost_centre_member.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "db/row_values.h"
#include "planning/overhead_cards.h"
#include "text/source_text.h"

namespace zitra::planning {

using documents::DocRow;
using documents::EditorCommand;
using text::s;

namespace {

// The line's columns the window types; the rest are the card's, the calendar's or the costing run's.
const char* const kTypedLineColumns[] = {"GENELGIDERKODU", "TUTAR", "DOVIZTUTAR", "DOVIZTURU", "DOVIZKURU"};

// The line columns that copy an overhead card's accounts, in the order of overheadAccountColumns().
const char* const kLineAccountColumns[] = {
    "GENELGIDERYANSITMAKODU", "GENELGIDERBUTCEKODU", "GENELGIDERKAPASITEKODU", "GENELGIDERVERIMLILIKKODU",
    "YANSITMAMERKEZHSB",      "BUTCEMERKEZHSB",      "KAPASITEMERKEZHSB",      "VERIMLILIKMERKEZHSB"};

// The one test for a line owned by a costing run. Lines typed in the window are saved with ISARET
// 0 by saveLine, so they never pass it.
bool spreadLine(const DocRow& line) {
    return line.num("ISARET") == 1;
}

}  // namespace

// Describes the cost centre to the document editor as data. Several settings below address
// headerFields and gridColumns by position, so inserting or moving an entry in those lists means
// adjusting the indices too.
documents::DocumentProfile costCentreProfile() {
    using namespace documents;
    DocumentProfile p;
    p.tables.header = s("maliyetyerleri");
    p.tables.lines = s("maliyettakivimidetay");
    // There is neither a type nor a number column: a cost centre is identified by period, period
    // code and its own code.
    p.tables.typeColumn.clear();
    p.tables.numberColumn.clear();
    p.tables.keyedBy = {s("DONEM"), s("DONEMKODU"), s("KODU")};
    p.tables.lineNumberColumn = s("SIRA");
    p.className = s("Tmaliyetyeri");
    p.caption = s("Maliyet Yerleri");
    // The header has no date of its own: the calendar's first day stands in its place.
    p.dateColumn = s("BASLANGICTARIHI");
    // No printed number either: the code stands in its place.
    p.printedNumberColumn = s("KODU");
    p.printedNumber = PrintedNumberProposal::SameAsNumber;
    p.reservation = HeaderReservation::OnLeavingKey;
    // The user typed a code alone: the refusal names no period beside it, as for the other cards.
    p.keyTakenMessage = s("Bu Kod Daha Önce Kullanılmıştır");
    p.savedMarker.clear();
    p.writesPresentColumnsOnly = true;
    p.keepsHeaderAccountTexts = true;
    p.headerAccount = false;
    movesNothing(p);
    p.lineCards = LineCardSource::None;
    p.savesWithoutLines = true;
    p.deleteNeedsRole = false;
    p.lineDeleteNeedsRole = false;
    p.figuresAtTwoDecimals = false;
    // Costs and quantities of the firm's own, not money charged: the lines keep their fractions.
    p.lineCalcRules.toTheKurus = false;
    p.deleteQuestion = s("Fişi Silmek İstiyormusunuz ?");
    p.entryColumn = s("GENELGIDERKODU");
    p.blankLineColumns = {s("GENELGIDERKODU")};
    p.unnamedLineColumn = s("GENELGIDERKODU");
    // The overhead code is a number, so a 0 in it counts as no code, just as an empty cell does.
    p.zeroLeavesLineUnnamed = true;
    p.dropsUnnamedLines = true;
    p.afterSave = AfterCommand::NewDocument;
    p.afterDelete = AfterCommand::NewDocument;
    using K = FieldKind;
    p.headerFields = {{"KODU", "Kodu", K::Number},
                      {"ADI", "Adı"},
                      {"ORAN", "Dağıtım Oranı", K::Number},
                      {"MALIYETTAKVIMIKODU", "Maliyet Takvimi", K::Number},
                      {"MALIYETTAKVIMIADI", "Takvim Adı", K::Text, true},
                      {"BASLANGICTARIHI", "Başlagıç Tarihi", K::Date, true},
                      {"BITISTARIHI", "Bitiş Tarihi", K::Date, true}};
    // Depends on readOnly, so it has to run after the field list is filled; the calendar's name
    // and dates are read-only and are left out.
    for (HeaderField& field : p.headerFields) field.navyFocus = !field.readOnly;
    p.headerFields[0].digitsOnly = true;
    p.headerFields[0].keys = {s("ADI"), {}, s("ADI"), false, s("Kodu Alanı Boş")};
    p.headerFields[1].keys = {s("ORAN"), s("KODU"), s("ORAN")};
    p.headerFields[2].keys = {s("MALIYETTAKVIMIKODU"), s("ADI"), s("MALIYETTAKVIMIKODU")};
    p.headerFields[3].digitsOnly = true;
    p.headerFields[3].hint = s("[F11 ] Maliyet Takvimi Listesi");
    const auto figure = [](const char* field, const char* title, const char* mask) {
        GridColumn column{field, title};
        column.mask = s(mask);
        return column;
    };
    GridColumn cardName{"GENELGIDERADI", "Genel Gider Adı", true};
    cardName.textCells = true;
    p.gridColumns = {figure("GENELGIDERKODU", "Genel Gider Kodu", ""),
                     cardName,
                     figure("TUTAR", "Tutar", "###,##0.#0"),
                     figure("DOVIZTUTAR", "Döviz Tutar", "###,##0.#0"),
                     GridColumn{"DOVIZTURU", "Döviz Türü"},
                     figure("DOVIZKURU", "Döviz Kuru", "###,##0.#0")};
    // Position 4 is DOVIZTURU, a currency name rather than a figure.
    p.gridColumns[4].textCells = true;
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    p.actions = {{EditorCommand::Save, "Kaydet", key(Qt::Key_F2), true, false},
                 {EditorCommand::Delete, "Sil", key(Qt::Key_F3), true, false},
                 {EditorCommand::LineDelete, "Satır Sil", key(Qt::Key_F4), true, false},
                 {EditorCommand::Close, "Çıkış", {}, true, false},
                 {EditorCommand::Save, "Kaydet ", key(Qt::Key_F2)},
                 {EditorCommand::Delete, "Kayıt Sil", key(Qt::Key_F3)},
                 {EditorCommand::LineDelete, "Satır Sil", key(Qt::Key_F4)},
                 {EditorCommand::Close, "Çıkış"}};
    p.memberCommands = {EditorCommand::LineInsert};
    p.gridCommandKeys = {{QKeySequence(Qt::Key_Insert), EditorCommand::LineInsert}};
    ExtraLineGrid production;
    production.objectName = s("UretimSatirlari");
    production.caption = s("Maliyetlendirilecek Üretim Girdi Fişleri");
    production.viewOnly = true;
    const auto view = [](const char* field, const char* title, const char* mask = "") {
        GridColumn column{field, title, true};
        column.mask = s(mask);
        // A column without a mask is shown as text: FISNO gets text cells, while MIKTAR with its
        // mask "###,##0.##" does not.
        column.textCells = mask[0] == 0;
        return column;
    };
    production.columns = {view("FISTAR", "Üretim Tarihi"),
                          view("FISNO", "İşlem No"),
                          view("POZISYON", "Parti No"),
                          view("MALKODU", "Malzeme Kodu"),
                          view("MALADI", "Malzeme Adı"),
                          view("BIRIMI", "Birimi"),
                          view("KDV", "KDV"),
                          view("MIKTAR", "Miktar", "###,##0.##"),
                          view("FIYATI", "Fiyatı", "###,##0.####"),
                          view("KDVSIZISKDUSTUTAR", "Tutar", "###,##0.#0"),
                          view("DOVIZTURU", "Döviz Türü"),
                          view("DOVIZKURU", "Döviz Kuru", "###,##0.####"),
                          view("DOVIZTUTAR", "Döviz Tutar", "###,##0.#0")};
    p.extraGrids.push_back(production);
    return p;
}

// Reports the first gap only, in the order code, name, calendar. A header with KODU 5 and no ADI
// sends the user to ADI even if the calendar is missing as well.
CostCentreHeaderGap costCentreHeaderGap(const QVariantMap& header) {
    if (db::blank(header, "KODU"))
        return {s("Maliyet Yeri Kodu Boş İşlem Yapamazsınız"), s("KODU")};
    if (db::blank(header, "ADI"))
        return {s("Maliyet Yeri Adı Boş İşlem Yapamazsınız"), s("ADI")};
    if (db::number(header, "MALIYETTAKVIMIKODU") == 0)
        return {s("Maliyet Takvimi Belirtilmemiş"), s("MALIYETTAKVIMIKODU")};
    // A calendar code alone is not enough: its name and both dates must have been filled in. For a
    // code without them the user goes back to the calendar code, since the name and dates are
    // read-only.
    if (db::blank(header, "MALIYETTAKVIMIADI") || !header.value(s("BASLANGICTARIHI")).toDate().isValid() ||
        !header.value(s("BITISTARIHI")).toDate().isValid())
        return {s("Eksik Maliyet Takvimi"), s("MALIYETTAKVIMIKODU")};
    return {};
}

QString costCentreHeaderRefusal(const QVariantMap& header) {
    return costCentreHeaderGap(header).message;
}

// Returns nullopt when the period has no such code; a cost centre without lines is still found,
// with an empty line list.
std::optional<CostCentre> findCostCentre(db::Database& db, const CostingScope& scope, double code) {
    const auto header = findPeriodRow(db, s("maliyetyerleri"), scope, code);
    if (!header)
        return std::nullopt;
    CostCentre centre{*header, {}};
    centre.lines =
        db.rows(s("SELECT * FROM maliyettakivimidetay WHERE SIRKOD = ? AND KODU = ? AND DONEM = ? AND "
                  "DONEMKODU = ? ORDER BY SIRA"),
                {scope.company, code, scope.period, scope.periodCode});
    return centre;
}

CostCentreEditor::CostCentreEditor(db::Database& db, documents::EditorLogin login)
    : DocumentEditor(db, costCentreProfile(), std::move(login)) {}

CostingScope CostCentreEditor::scope() const {
    return {login_.company, double(login_.period), double(login_.periodCode)};
}

// The base defaults come first so that the values here win. DONEM and DONEMKODU belong to the key,
// so a new header needs them before its code can be reserved or looked up.
void CostCentreEditor::headerDefaults(DocRow& header) const {
    DocumentEditor::headerDefaults(header);
    header.set(s("DONEM"), login_.period);
    header.set(s("DONEMKODU"), login_.periodCode);
    header.set(s("ORAN"), 100);
}

// The profile names BASLANGICTARIHI as the document's date, so the field is cleared after the base
// class has set up the new document. A date left there would look like the start of a calendar
// nobody chose.
void CostCentreEditor::slipNew(bool reserve) {
    DocumentEditor::slipNew(reserve);
    // A new cost centre has no calendar until one is chosen.
    header().set(profile_.dateColumn, QVariant());
}

// A code of 0 is stored as null, so that the key reservation meets an empty code and not a cost
// centre numbered 0.
CostCentreEditor::KeyReservation CostCentreEditor::codeLeft(double code) {
    header().set(s("KODU"), code == 0 ? QVariant() : QVariant(code));
    return reserveByKey();
}

std::vector<double> CostCentreEditor::take(const QVariantMap& shown,
                                           const std::vector<QVariantMap>& shownLines) {
    for (const char* column :
         {"KODU", "ADI", "ORAN", "MALIYETTAKVIMIKODU", "MALIYETTAKVIMIADI", "BASLANGICTARIHI", "BITISTARIHI"})
        if (shown.contains(s(column)))
            header().set(s(column), shown.value(s(column)));
    QSet<double> kept;
    // A line whose code was emptied is no line of the cost centre: it is neither numbered nor kept.
    const auto named = [](const QVariantMap& line) {
        // A spread line counts even without an overhead code, because emptying the code must not
        // drop the run's line.
        return db::number(line, "GENELGIDERKODU") != 0 || db::number(line, "ISARET") == 1;
    };
    for (const QVariantMap& line : shownLines)
        if (named(line) && db::number(line, "SIRA") != 0)
            kept.insert(db::number(line, "SIRA"));
    // A line the window took away is queued for deletion; a spread one belongs to the costing run.
    for (int row = int(lines().size()) - 1; row >= 0; --row) {
        const DocRow& line = lines()[std::size_t(row)];
        if (kept.contains(line.num("SIRA")))
            continue;
        // takeAwayLine ignores spread lines, so such a line is removed directly and not queued for
        // deletion; saveSideWrites puts the stored row back.
        if (spreadLine(line))
            removeLine(row);
        else
            takeAwayLine(row);
    }
    std::vector<double> numbers;
    for (const QVariantMap& shownLine : shownLines) {
        if (!named(shownLine)) {
            // The 0 keeps the result parallel to the given lines, so the caller can match numbers
            // to rows by position.
            numbers.push_back(0);
            continue;
        }
        int row = -1;
        // A line without a SIRA skips the search altogether. It is appended, as is a line whose
        // SIRA no present line carries.
        for (std::size_t i = 0; i < lines().size() && db::number(shownLine, "SIRA") != 0; ++i)
            if (lines()[i].num("SIRA") == db::number(shownLine, "SIRA"))
                row = int(i);
        if (row < 0)
            row = appendLine();
        DocRow& line = lines()[std::size_t(row)];
        // For a spread line the typed values are ignored, but its number is still returned.
        if (!spreadLine(line))
            for (const char* column : kTypedLineColumns) line.set(s(column), shownLine.value(s(column)));
        numbers.push_back(line.num(s("SIRA")));
        mirrorLineSync(row);
    }
    markChanged();
    return numbers;
}

// The grid index is not looked at because the profile has a single extra grid. The query must
// select every column that grid shows. Without both calendar dates there is no range and the grid
// stays empty; otherwise both end dates are included.
std::vector<QVariantMap> CostCentreEditor::viewGridRows(std::size_t) const {
    const QDate first = header().value(s("BASLANGICTARIHI")).toDate();
    const QDate last = header().value(s("BITISTARIHI")).toDate();
    if (!first.isValid() || !last.isValid())
        return {};
    return db_.rows(
        s("SELECT FISTAR, FISNO, POZISYON, MALKODU, MALADI, BIRIMI, KDV, MIKTAR, FIYATI, KDVSIZISKDUSTUTAR, "
          "DOVIZTURU, DOVIZKURU, DOVIZTUTAR FROM stkdet WHERE SIRKOD = ? AND DONEM = ? AND DONEMKODU = ? AND "
          "FISTUR = 232 AND FISTAR BETWEEN ? AND ? ORDER BY SIRKOD, FISTAR"),
        {login_.company, login_.period, login_.periodCode, first, last});
}

// Uses the same check as the save, so lines can't be started under a header that the save would
// refuse for a missing field.
std::optional<CostCentreEditor::Refusal> CostCentreEditor::lineEntryRefusal() const {
    const CostCentreHeaderGap gap = costCentreHeaderGap(header().toMap());
    if (gap.message.isEmpty())
        return std::nullopt;
    return Refusal{gap.message, gap.column};
}

// A row outside the list, such as -1 or the entry row after the last line, answers false and so
// may be typed in.
bool CostCentreEditor::lineTakesNoChange(int row) const {
    return row >= 0 && std::size_t(row) < lines().size() && spreadLine(lines()[std::size_t(row)]);
}

// The row must be an existing one, as it is not checked. Code 0 clears the name and still reports
// Updated; a code such as 99 that has no card also clears the name but reports NoCard. Every other
// column only marks the change and mirrors the line.
CostCentreEditor::LineResult CostCentreEditor::lineLookupCell(int row, const QString& column) {
    DocRow& line = lines()[std::size_t(row)];
    markChanged();
    LineResult result = LineResult::Updated;
    // The card's name follows its code; a code on no card leaves the line without a name.
    if (column == QLatin1String("GENELGIDERKODU")) {
        const double code = line.num("GENELGIDERKODU");
        const auto card = code == 0 ? std::nullopt : findOverheadCard(db_, scope(), code);
        // Cut to 24 characters just as saveLine does, so the window shows the name that will be
        // stored.
        line.set(s("GENELGIDERADI"), card ? QVariant(card->value(s("ADI")).toString().left(24)) : QVariant());
        if (code != 0 && !card)
            result = LineResult::NoCard;
    }
    mirrorLineSync(row);
    return result;
}

void CostCentreEditor::takeAwayLine(int row) {
    const DocRow& line = lines()[std::size_t(row)];
    if (spreadLine(line))
        return;
    // Only a line that was loaded from the database needs a deletion there; one added since then
    // simply disappears from the window.
    const bool stored = loadedLines().end() != std::find_if(loadedLines().begin(), loadedLines().end(),
                                                            [&line](const DocRow& loaded) {
                                                                return loaded.num("SIRA") == line.num("SIRA");
                                                            });
    // The line is a reference into lines(), so it must be copied to the queue before removeLine
    // ends its life.
    if (stored)
        queuedDeletions().push_back(line);
    removeLine(row);
    markChanged();
}

void CostCentreEditor::dropLinesWithoutCode() {
    // Runs from the end so that a removal does not shift rows still to be visited: with codes 10,
    // 0, 0 it removes row 2, then row 1. Spread lines are left alone by takeAwayLine.
    for (int row = int(lines().size()) - 1; row >= 0; --row)
        if (lines()[std::size_t(row)].num("GENELGIDERKODU") == 0)
            takeAwayLine(row);
}

// Checks the header first, then the ratio, then the lines, and stops at the first refusal. The
// index in a line's refusal is its position in the given list, not its SIRA.
std::optional<CostCentreEditor::Refusal> CostCentreEditor::saveRefusal(
    const std::vector<DocRow>& lines) const {
    const QString refusal = costCentreHeaderRefusal(header().toMap());
    if (!refusal.isEmpty())
        return Refusal{refusal, {}};
    // The ratio is stored as a whole number: a fraction typed is refused rather than rounded away.
    const double ratio = header().num("ORAN");
    // 33.5 differs from its truncated value 33 and is refused; 33 passes.
    if (ratio != std::trunc(ratio))
        return Refusal{s("Dağıtım Oranı Tam Sayı Olmalıdır"), s("ORAN")};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The run's lines are written back as they are stored, so a missing card must not block
        // the save on their account.
        if (spreadLine(lines[i]))
            continue;
        const auto card = findOverheadCard(db_, scope(), lines[i].num("GENELGIDERKODU"));
        if (!card || db::blank(*card, "ADI"))
            return Refusal{s("Genel Gider Adı Boş"), s("GENELGIDERKODU"), int(i)};
    }
    return std::nullopt;
}

// An open line takes the card's name and accounts and the header's calendar and ratio; a line a costing run
// spread, also since the window loaded it, is written back as the run left it.
void CostCentreEditor::saveLine(DocRow& line, const DocRow& header) const {
    // Asks the database and not the line's own ISARET, because a run may have spread the line
    // since it was loaded. FOR UPDATE locks the row found, so that it can't change until the
    // transaction ends.
    const auto stored =
        db_.rows(s("SELECT * FROM maliyettakivimidetay WHERE SIRKOD = ? AND DONEM = ? AND "
                   "DONEMKODU = ? AND KODU = ? AND SIRA = ? AND ISARET = 1 FOR UPDATE"),
                 {header.value(s("SIRKOD")), header.value(s("DONEM")), header.value(s("DONEMKODU")),
                  header.value(s("KODU")), line.value(s("SIRA"))});
    if (!stored.empty()) {
        // Takes over every stored column, so values held by the window can't overwrite the run's
        // figures.
        line.copyFrom(stored.front());
        return;
    }
    const auto card = findOverheadCard(db_, scope(), line.num("GENELGIDERKODU"));
    // If the card has vanished the row is empty, and so is the name set from it; saveSideWrites
    // recognises the case by that empty name.
    const QVariantMap cardRow = card.value_or(QVariantMap());
    line.set(s("GENELGIDERADI"), cardRow.value(s("ADI")).toString().left(24));
    const QStringList& accounts = overheadAccountColumns();
    // The two lists are paired by index: account i of the card goes to line column i. They must
    // keep the same order, and overheadAccountColumns() may not grow beyond kLineAccountColumns.
    for (qsizetype i = 0; i < accounts.size(); ++i)
        line.set(s(kLineAccountColumns[i]), cardRow.value(accounts[i]).toString());
    // Each open line carries its own copy of the calendar and ratio, so a change in the header
    // reaches all open lines at the next save.
    for (const char* column :
         {"MALIYETTAKVIMIKODU", "MALIYETTAKVIMIADI", "BASLANGICTARIHI", "BITISTARIHI", "ORAN"})
        line.set(s(column), header.value(s(column)));
    // Setting a column to its own numeric reading stores a number even where the window left text
    // or nothing.
    for (const char* column : {"TUTAR", "DOVIZTUTAR", "DOVIZKURU"}) line.set(s(column), line.num(s(column)));
    line.set(s("DOVIZTURU"), line.text(s("DOVIZTURU")));
    line.set(s("ISARET"), 0);
}

std::optional<CostCentreEditor::Refusal> CostCentreEditor::saveSideWrites(
    const DocRow&, const std::vector<DocRow>& lines, const std::vector<DocRow>& storedLines) {
    // A card taken away since the checks leaves its line without a name: nothing is written.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].isEmpty("GENELGIDERADI"))
            return Refusal{s("Genel Gider Adı Boş"), s("GENELGIDERKODU"), int(i)};
    // A line a costing run spread after the window loaded it stays, even where the window took it away.
    QSet<double> written;
    for (const DocRow& line : lines) written.insert(line.num("SIRA"));
    for (const DocRow& stored : storedLines) {
        // A spread line that is among the written ones was already restored by saveLine; inserting
        // it here would store it twice.
        if (!spreadLine(stored) || written.contains(stored.num("SIRA")))
            continue;
        const QVariantMap row = stored.toMap();
        QStringList columns, marks;
        QVariantList values;
        // The statement is built from the row's own columns, so the whole stored row returns,
        // whatever columns the table has. Names, marks and values grow in the same pass and stay
        // aligned: KODU and SIRA alone would give (`KODU`, `SIRA`) and (?, ?).
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            columns << QLatin1Char('`') + it.key() + QLatin1Char('`');
            marks << s("?");
            values << it.value();
        }
        db_.exec(s("INSERT INTO maliyettakivimidetay (%1) VALUES (%2)")
                     .arg(columns.join(u", "), marks.join(u", ")),
                 values);
    }
    return std::nullopt;
}

}  // namespace zitra::planning
