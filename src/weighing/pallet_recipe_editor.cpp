/*
 * Fits the pallet recipe into the document editor family: a profile declares its tables, fields,
 * grid and commands, and the editor class overrides the steps where a recipe differs. Line
 * look-ups compare a line with its mirror to tell whether anything changed, then sync the two so
 * that the next visit to the cell starts from the new state. openExisting must run before a stored
 * recipe is saved, because saveHeader reads the flag it sets to decide whose name and day go into
 * the change columns.
 */
#include "weighing/pallet_recipe_editor.h"

#include "text/source_text.h"

namespace zitra::weighing {

using documents::DocRow;
using documents::EditorCommand;
using text::s;

documents::DocumentProfile palletRecipeProfile() {
    using namespace documents;
    DocumentProfile p;
    p.tables.header = s("paletreceteana");
    p.tables.lines = s("paletrecetedetay");
    // The recipe tables have neither a type nor a line number column, so both names are emptied.
    p.tables.typeColumn.clear();
    p.tables.numberColumn = s("RECETEKODU");
    p.tables.lineNumberColumn.clear();
    p.className = s(kRecipeEntryClass);
    p.opening = session::Opening::Maximised;
    p.caption = s("Ürün Palet Reçetesi");
    p.documentWord = s("Reçete");
    p.dateColumn = s("TARIH");
    p.savesOnDateColumn = true;
    p.savedMarker = s("KAYITLI");
    p.writesPresentColumnsOnly = true;
    p.keepsHeaderAccountTexts = true;
    // The recipe has no printed number of its own: the number stands in its place.
    p.printedNumberColumn = s("RECETEKODU");
    p.printedNumber = PrintedNumberProposal::SameAsNumber;
    p.reservation = HeaderReservation::OnOpening;
    movesNothing(p);
    p.headerAccount = false;
    p.deleteNeedsRole = true;
    p.lineDeleteNeedsRole = false;
    p.lineCards = LineCardSource::None;
    p.savesWithoutLines = true;
    p.figuresAtTwoDecimals = false;
    // Costs and quantities of the firm's own, not money charged: the lines keep their fractions.
    p.lineCalcRules.toTheKurus = false;
    p.afterSave = AfterCommand::Close;
    p.afterDelete = AfterCommand::Stay;
    p.closeAsks = documents::CloseQuestion::None;
    p.deleteQuestion = s("Fişi Silmek İstiyormusunuz ?");
    p.entryColumn = s("MALKODU");
    p.quantityColumn = s("MIKTAR");
    p.lineEndColumn = s("ACIKLAMA");
    using K = FieldKind;
    // The order counts: the hint below is set on index 2, so MALKODU has to stay the third entry.
    p.headerFields = {{"RECETEKODU", "Reçete No", K::Number, true},
                      {"TARIH", "Tarihi", K::Date},
                      {"MALKODU", "Stok Kodu"},
                      {"MALADI", "Stok Adı"},
                      {"PARTINO", "Parti No"},
                      {"ACIKLAMA", "Açıklama", K::Memo}};
    // Enter leads along the header; on "Parti No" it goes into the lines.
    const QStringList chain{"RECETEKODU", "TARIH", "MALKODU", "MALADI", "PARTINO"};
    for (HeaderField& field : p.headerFields) {
        // ACIKLAMA is not in the chain, gives -1 and keeps its keys as they are.
        const qsizetype at = chain.indexOf(field.column);
        if (at < 0)
            continue;
        // MALKODU at 2 leads to MALADI at 3; PARTINO at 4 has no successor (5 < 5 is false) and
        // leads to the grid.
        const QString next = at + 1 < chain.size() ? chain[at + 1] : QString::fromLatin1(kToGrid);
        field.keys = {next, {}, {}};
    }
    // The product's code stands in a cell of its own, where the window puts its pick list's button.
    p.headerFields[2].hint = s("....");
    const auto text = [](const char* field, const char* title) {
        GridColumn column{field, title};
        column.textCells = true;
        return column;
    };
    // The columns built by text() are marked as text cells; the four figures MIKTAR, DARA, FIYAT
    // and TUTAR are not.
    p.gridColumns = {text("MALKODU", "Malzeme Kodu"),
                     text("MALADI", "Malzeme Adı"),
                     text("BIRIM", "Birim"),
                     {"MIKTAR", "Miktar"},
                     {"DARA", "Dara"},
                     {"FIYAT", "Fiyat"},
                     {"TUTAR", "Tutar"},
                     text("MIKTARDURUMU", "Miktar Durumu"),
                     text("PARTINO", "Parti No"),
                     text("ACIKLAMA", "Açıklama")};
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    p.actions = {
        {EditorCommand::Save, "Kaydet", key(Qt::Key_F2), true, false},
        {EditorCommand::Delete, "Sil", {}, true, false},
        {EditorCommand::LineDelete, "Satır Sil", {}, true, false},
        {EditorCommand::Print, "Yazdır", {}, true, false},
        {EditorCommand::Close, "Çıkış  Esc", key(Qt::Key_Escape), true, false},
        {EditorCommand::Save, "Kaydet"},
        {EditorCommand::Delete, "Sil"},
        {EditorCommand::LineDelete, "Satır Sil"},
        {EditorCommand::Print, "Yazdır"},
        {EditorCommand::Close, "Çıkış"},
    };
    return p;
}

// The code is matched as given, so callers trim it first. With duplicate cards one row is taken,
// and without an ORDER BY which one is not fixed.
std::optional<QVariantMap> recipeStockCard(db::Database& db, const QString& company, const QString& code) {
    const auto rows = db.rows(s("SELECT KODU, ADI, BIRIM FROM stok WHERE SIRKOD = ? AND KODU = ? LIMIT 1"),
                              {company, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

PalletRecipeEditor::PalletRecipeEditor(db::Database& db, documents::EditorLogin login, QDate today)
    : DocumentEditor(db, palletRecipeProfile(), std::move(login)), today_(today) {}

bool PalletRecipeEditor::openExisting(double documentNumber, double account) {
    // The result is kept, not just passed on: a new recipe, or one that was not found, leaves the
    // flag false and its saves name no changing user.
    openedStored_ = DocumentEditor::openExisting(documentNumber, account);
    return openedStored_;
}

// Expects the keys recipeStockCard selects; the window's pick list result is mapped to the same
// three. BIRIM has no header field in the profile, so the unit reaches the header row here without
// being shown.
void PalletRecipeEditor::takeProduct(const QVariantMap& card) {
    header().set("MALKODU", card.value(s("KODU")));
    header().set("MALADI", card.value(s("ADI")));
    header().set("BIRIM", card.value(s("BIRIM")));
    markChanged();
}

PalletRecipeEditor::LineResult PalletRecipeEditor::lineLookupCode(int row) {
    DocRow& line = lines()[std::size_t(row)];
    const QString code = line.text("MALKODU").trimmed();
    // An unchanged code is not looked up again, so a name or unit typed over the card's survives
    // another pass through the code cell.
    if (code.isEmpty() || line.text("MALKODU") == mirror()[std::size_t(row)].text("MALKODU"))
        return LineResult::Unchanged;
    if (const auto card = recipeStockCard(db_, login_.company, code)) {
        line.set("MALADI", card->value(s("ADI")));
        line.set("BIRIM", card->value(s("BIRIM")));
    }
    // A code without a card also gets here: the line counts as updated and keeps the name and unit
    // it had.
    markChanged();
    mirrorLineSync(row);
    return LineResult::Updated;
}

PalletRecipeEditor::LineResult PalletRecipeEditor::lineLookupCell(int row, const QString& column) {
    if (column == QLatin1String("MALKODU"))
        return lineLookupCode(row);
    // The whole line is compared, not just the named column, and this has to come before the sync,
    // after which both sides would be equal.
    const bool changed = !(lines()[std::size_t(row)] == mirror()[std::size_t(row)]);
    if (changed)
        markChanged();
    mirrorLineSync(row);
    return changed ? LineResult::Updated : LineResult::Unchanged;
}

std::optional<PalletRecipeEditor::Refusal> PalletRecipeEditor::lineEntryRefusal() const {
    // The refusal names the number column as the field still to be filled.
    if (header().isEmpty(numberColumn()))
        return Refusal{{}, numberColumn()};
    return std::nullopt;
}

void PalletRecipeEditor::headerDefaults(DocRow& header) const {
    // The family's defaults go first, so the user set next is not overwritten by them.
    DocumentEditor::headerDefaults(header);
    header.set("KKULLANICI", login_.userName);
}

void PalletRecipeEditor::saveHeader(DocRow& header, const DocRow& before, int) const {
    // The creating user stays whoever saves; a change of a stored recipe names its user and day.
    header.set("KKULLANICI", before.value("KKULLANICI"));
    // A recipe numbered and filled in the same window keeps its earlier DKULLANICI and DTARIH; one
    // opened from storage gets the current login and today_. That day is fixed at construction, so
    // a window left open past midnight still dates its save by the day it was opened.
    header.set("DKULLANICI", openedStored_ ? QVariant(login_.userName) : before.value("DKULLANICI"));
    header.set("DTARIH", openedStored_ ? QVariant(today_) : before.value("DTARIH"));
}

void PalletRecipeEditor::saveLine(DocRow& line, const DocRow& header) const {
    // The header's product is repeated on the line, so a changed product reaches the stored lines
    // when they are rewritten.
    line.set("ANAMALKODU", header.value("MALKODU"));
}

}  // namespace zitra::weighing
