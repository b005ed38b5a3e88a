/*
 * Fits the loading cost sheet into the document family: a profile sets its tables, fields, keys,
 * grid and commands, and an editor class adds the sheet's own rules. Recall and spread do not work
 * on the editor's rows directly: the header and lines are copied into a CostSheet, the sheet
 * functions change that copy, and the result is written back only when it is to be kept. Line
 * entry works likewise on a map of the row, then brings the mirror into step, so that the next
 * entry is compared with the latest state. At save the header's date, buyers and batch are stamped
 * on the lines.
 */
#include "planning/loading_cost_member.h"

#include "db/row_values.h"
#include "documents/family/slip_actions.h"
#include "loading/slip_store.h"
#include "text/source_text.h"

namespace zitra::planning {

using documents::DocRow;
using documents::EditorCommand;
using text::s;

// Builds the profile afresh on each call. The fields, grid columns and commands are tied by column
// name to what the recall, the spread and the line lookups read and write, so a column renamed
// here has to be renamed there as well.
documents::DocumentProfile loadingCostProfile() {
    using namespace documents;
    DocumentProfile p;
    p.type = kLoadingCostType;
    p.tables.header = s("maliyetana");
    p.tables.lines = s("maliyetdetay");
    p.tables.typeColumn.clear();
    p.tables.lineNumberColumn = s("SIRA");
    p.className = s("TMALIYETDETAY");
    p.opening = session::Opening::Maximised;
    p.caption = s("Yükleme Maliyet Hesaplama İşlemi");
    p.documentWord = s("Fiş");
    p.dateColumn = s("TARIH");
    p.savesOnDateColumn = true;
    // A sheet is written by its save alone, with its lines: a header without lines is no saved sheet.
    p.savedMarker.clear();
    p.writesPresentColumnsOnly = true;
    p.keepsHeaderAccountTexts = true;
    // The sheet has no printed number of its own: the number stands in its place.
    p.printedNumberColumn = s("FISNO");
    p.printedNumber = PrintedNumberProposal::SameAsNumber;
    p.reservation = HeaderReservation::Never;
    movesNothing(p);
    p.deleteNeedsRole = false;
    p.lineDeleteNeedsRole = false;
    p.lineCards = LineCardSource::None;
    p.figuresAtTwoDecimals = false;
    // Costs and quantities of the firm's own, not money charged: the lines keep their fractions.
    p.lineCalcRules.toTheKurus = false;
    p.closeAsks = documents::CloseQuestion::None;
    p.afterSave = AfterCommand::Close;
    p.afterDelete = AfterCommand::Close;
    p.noAccountMessage = s("Önce Alıcı Belirtmelisiniz");
    p.emptyDocumentMessage = s("Fiş Tutarı Boş Kayıt Yapamazsınız....");
    p.noGoodsMessage = s("Fiş te Ürün Hareketi Yapılmamış Kayıt Edemezsiniz");
    p.deleteQuestion = s("Bodroyu Silmek İstiyormusunuz ?");
    p.entryColumn = s("MALKODU");
    p.quantityColumn = s("NETMIKTAR");
    p.lineEndColumn = s("SATISTUTARI");
    using K = FieldKind;
    p.headerFields = {{"FISNO", "İşlem No", K::Number, true},
                      {"TARIH", "Tarihi", K::Date},
                      {"PARTINO", "Parti No"},
                      {"FIRKOD", "Cari Kodu"},
                      {"FIRMAADI", "Cari Ünvanı"}};
    // Repeats the columns of headerFields in the order the focus walks them, so a new field
    // belongs in both. One left out here would get -1 from indexOf, lead on to FISNO and have no
    // way back.
    const QStringList chain{"FISNO", "TARIH", "PARTINO", "FIRKOD", "FIRMAADI"};
    for (HeaderField& field : p.headerFields) {
        const qsizetype at = chain.indexOf(field.column);
        field.navyFocus = field.kind != K::Date;
        if (field.column == QLatin1String("FIRKOD"))
            field.hint = s("[F11 ] Cari Listesi");
        // The first and third keys lead on, the second leads back. PARTINO at 2 gets FIRKOD,
        // TARIH, FIRKOD; FISNO at 0 has nothing before it, and FIRMAADI at 4 goes on to kToGrid.
        const QString next = at + 1 < chain.size() ? chain[at + 1] : QString::fromLatin1(kToGrid);
        field.keys = {next, at > 0 ? chain[at - 1] : QString(), next};
    }
    const auto text = [](const char* field, const char* title) {
        GridColumn column{field, title};
        column.textCells = true;
        return column;
    };
    const auto figure = [](const char* field, const char* title, const char* mask, bool readOnly) {
        GridColumn column{field, title, readOnly};
        column.mask = s(mask);
        return column;
    };
    // AMBADI holds the producer's name and PARACASAYISI the crate count on the recalled fruit
    // lines. Pallets, crates, gross and tare come from the weighings and are read-only; net, price
    // and amount stay open to typing.
    p.gridColumns = {text("MALKODU", "Stok Kodu"),
                     text("MALADI", "Stok Adı"),
                     text("AMBADI", "Müstahsil"),
                     figure("PALETSAYISI", "Palet Sayısı", "###,##0.#0", true),
                     figure("PARACASAYISI", "Parça Sayısı", "###,##0.#0", true),
                     figure("BURUTKG", "Bürüt KG", "###,##0.#0", true),
                     figure("TOPLAMDARA", "Toplam Dara", "###,##0.#0", true),
                     figure("NETMIKTAR", "Net KG", "###,##0.#0", false),
                     figure("SATISFIYATI", "Fiyat", "###,##0.##0", false),
                     figure("SATISTUTARI", "Toplam Tutar", "###,##0.#0", false)};
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    p.actions = {
        {EditorCommand::Recall, "Yükleme Çağır", {}, true, false},
        {EditorCommand::Spread, "Hesapla", {}, true, false},
    };
    documents::appendActions(p.actions, documents::slipBarButtons());
    documents::appendActions(p.actions, documents::slipPopupEntries(QStringLiteral("Kaydet ")));
    documents::appendActions(p.actions, {
                                            {EditorCommand::TemplateDesign, "Fiş Dizaynı", key(Qt::Key_F12)},
                                            {EditorCommand::StockCard, "Stok Kartı Ekle"},
                                            {EditorCommand::Close, "Çıkış"},
                                        });
    p.memberCommands = {EditorCommand::Recall, EditorCommand::Spread, EditorCommand::StockCard};
    return p;
}

// COALESCE turns an empty buyer into 0, and the + 0 has the database return a number even where
// the code is held as text.
double storedSheetBuyer(db::Database& db, const QString& company, double number) {
    return db
        .scalar(s("SELECT COALESCE(FIRKOD, 0) + 0 FROM maliyetana WHERE SIRKOD = ? AND FISNO = ?"),
                {company, number})
        .toDouble();
}

// Takes copies, so work on the result leaves the editor alone until takeSheet or a header copy
// brings it back.
CostSheet sheetOf(const documents::DocumentEditor& editor) {
    CostSheet sheet;
    sheet.header = editor.header().toMap();
    for (const DocRow& line : editor.lines()) sheet.lines.push_back(line.toMap());
    return sheet;
}

// Fits the editor's rows to the sheet's by position: surplus rows go from the end, existing ones
// are overwritten, further ones are appended. With 1 row in the editor and 4 in the sheet, row 0
// is reused and three are added.
void takeSheet(documents::DocumentEditor& editor, const CostSheet& sheet) {
    editor.header().copyFrom(sheet.header);
    while (editor.lines().size() > sheet.lines.size()) editor.removeLine(int(editor.lines().size()) - 1);
    for (std::size_t i = 0; i < sheet.lines.size(); ++i) {
        const int row = i < editor.lines().size() ? int(i) : editor.appendLine();
        DocRow& line = editor.lines()[std::size_t(row)];
        // The family numbers the sheet's lines; the sheet's own numbering is the window's copy of it.
        const QVariant number = line.value(s("SIRA"));
        // The copy brings the sheet's SIRA along, which can have gaps after a recall has dropped
        // idle lines, so the number read just before is put back straight after it.
        line.copyFrom(sheet.lines[i]);
        line.set(s("SIRA"), number);
        editor.mirrorLineSync(row);
    }
    editor.markChanged();
}

LoadingCostEditor::LoadingCostEditor(db::Database& db, documents::EditorLogin login)
    : DocumentEditor(db, loadingCostProfile(), std::move(login)) {}

// Works on a copy that is taken over only on success; a refusal or a database error leaves the
// window as it was, its empty line included. A line with a code typed in is not counted as empty,
// even without a name or quantity.
SheetOutcome LoadingCostEditor::recall() {
    CostSheet sheet = sheetOf(*this);
    // The window's one empty line takes the first line recalled, keeping its number.
    if (sheet.lines.size() == 1 && idleLine(sheet.lines.front()) && db::blank(sheet.lines.front(), "MALKODU"))
        sheet.lines.clear();
    const SheetOutcome outcome = loadingRecall(db_, login_.company, sheet);
    if (outcome.done())
        takeSheet(*this, sheet);
    return outcome;
}

// Only the header goes back, because costSpread reads the lines without changing them.
void LoadingCostEditor::spread() {
    CostSheet sheet = sheetOf(*this);
    costSpread(sheet);
    header().copyFrom(sheet.header);
    markChanged();
}

// An active account of the company gives its code, name and currency; anything else empties all three.
LoadingCostEditor::AccountEntry LoadingCostEditor::accountEnter(double code) {
    AccountEntry entry;
    // Code 0 stands for no account and is not looked up.
    const auto account = code != 0 ? loading::activeAccount(db_, login_.company, code) : std::nullopt;
    accountFound_ = account.has_value();
    entry.found = accountFound_;
    DocRow& h = header();
    h.set(s("FIRKOD"), account ? account->value(s("FIRKOD")) : QVariant());
    // The name is cut to its first 100 characters before it enters the header.
    h.set(s("FIRMAADI"), account ? QVariant(account->value(s("FIRMAADI")).toString().left(100)) : QVariant());
    h.set(s("DOVIZTURU"), account ? account->value(s("DOVIZCINSI")) : QVariant());
    markChanged();
    return entry;
}

// An empty code leaves the row alone. A code without a card leaves it alone too, the typed code
// included, since the lookup fills a separate map that is copied back only when a card is found.
LoadingCostEditor::LineResult LoadingCostEditor::lineLookupCode(int row) {
    DocRow& line = lines()[std::size_t(row)];
    if (line.text(s("MALKODU")).trimmed().isEmpty())
        return LineResult::Untouched;
    QVariantMap values = line.toMap();
    if (!stockCodeEntered(db_, login_.company, values))
        return LineResult::NoCard;
    line.copyFrom(values);
    markChanged();
    mirrorLineSync(row);
    return LineResult::Updated;
}

// Handles an entry in one cell: a code goes through the card lookup, a quantity or price
// recomputes the amount, and any other column is only checked for change. An amount typed by hand
// therefore stands until a non-zero quantity or price is entered after it.
LoadingCostEditor::LineResult LoadingCostEditor::lineLookupCell(int row, const QString& column) {
    if (column == QLatin1String("MALKODU"))
        return lineLookupCode(row);
    DocRow& line = lines()[std::size_t(row)];
    if (column == QLatin1String("NETMIKTAR") || column == QLatin1String("SATISFIYATI")) {
        QVariantMap values = line.toMap();
        lineFigureEntered(values, column);
        line.copyFrom(values);
    }
    // Has to be compared before the sync below, which brings the mirror level with the row;
    // afterwards no change could be seen.
    const bool changed = !(line == mirror()[std::size_t(row)]);
    if (changed)
        markChanged();
    mirrorLineSync(row);
    return changed ? LineResult::Updated : LineResult::Unchanged;
}

// The batch is required because a recall finds the loading and its pallets by it; spaces alone
// count as empty.
std::optional<LoadingCostEditor::Refusal> LoadingCostEditor::saveRefusal(const std::vector<DocRow>&) const {
    if (header().text(s("PARTINO")).trimmed().isEmpty())
        return Refusal{s("Parti No Belirtmediniz"), s("PARTINO")};
    return std::nullopt;
}

// The family's own header work runs first, then the two TEMP columns are set, replacing whatever a
// recall brought into them from the loading.
void LoadingCostEditor::saveHeader(DocRow& header, const DocRow& before, int lineCount) const {
    DocumentEditor::saveHeader(header, before, lineCount);
    // The buyer the sheet was last saved for.
    header.set(s("FIRKODTEMP"), header.value(s("FIRKOD")));
    header.set(s("FIRMAADITEMP"), header.value(s("FIRMAADI")));
}

// Lines get these values when they are recalled, but the header can be edited afterwards. Stamping
// them again at save keeps each line in agreement with the header it is stored under.
void LoadingCostEditor::saveLine(DocRow& line, const DocRow& header) const {
    line.set(s("TARIH"), header.value(s("TARIH")));
    line.set(s("ALICIFIRKOD"), header.value(s("FIRKOD")));
    line.set(s("ALT_ALICIFIRKOD"), header.value(s("AFIRKOD")));
    line.set(s("PARTINO"), header.value(s("PARTINO")));
}

}  // namespace zitra::planning
