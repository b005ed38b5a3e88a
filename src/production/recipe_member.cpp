#include "production/recipe_member.h"

#include <QSet>
#include <algorithm>

#include "production/detail_rows.h"
#include "production/recipe_store.h"
#include "text/source_text.h"

namespace zitra::production {

using documents::DocRow;
using text::s;

namespace {

documents::EditorLogin recipePeriod(documents::EditorLogin login) {
    login.period = 1;
    login.periodCode = 1;
    return login;
}

// Every row takes the columns the recipe's rows share with its header: the key, the department, the
// workplace and the main material.
void stampRow(DocRow& row, const DocRow& header) {
    for (const char* column : {"SIRKOD", "RECETE_KODU", "RECETE_ADI", "DONEM", "DONEMKODU"})
        setIfPresent(row, column, header.value(QString::fromLatin1(column)));
    for (const char* column : {"BOLUM", "ISYERI"}) setIfPresent(row, column, header.num(column));
    setIfPresent(row, "MALKODU", header.value("MALZEME_KODU"));
}

// The largest line number of a table among the company's recipes of the code, whatever their names: a new
// row is numbered after it.
double highestOfCode(db::Database& db, const QString& table, const DocRow& header) {
    return db
        .scalar(s("SELECT COALESCE(MAX(`SIRA`), 0) FROM %1 WHERE `SIRKOD` = ? AND `DONEM` = 1 AND "
                  "`DONEMKODU` = 1 "
                  "AND `RECETE_KODU` = ?")
                    .arg(db::quoteIdentifier(table)),
                {header.value("SIRKOD"), header.value("RECETE_KODU")})
        .toDouble();
}

// Rows of the window as rows of the table; a row without a line number takes the next one after `highest`
// (none: the rows keep the numbers they hold).
std::vector<DocRow> rowsOf(db::Database& db, const QString& table, const std::vector<QVariantMap>& rows,
                           const DocRow& header, std::optional<double> numbered) {
    double highest = numbered.value_or(0);
    for (const QVariantMap& row : rows) highest = std::max(highest, row.value(s("SIRA")).toDouble());
    std::vector<DocRow> written;
    written.reserve(rows.size());
    const QVariantMap defaults = tableDefaults(db, table);
    for (const QVariantMap& row : rows) {
        DocRow line = documents::newRow(db, table);
        // A column the window's row does not name takes the server's default, as an insert leaving it out
        // would.
        line.copyFrom(defaults);
        line.copyFrom(row);
        stampRow(line, header);
        if (numbered && line.num("SIRA") == 0)
            line.set("SIRA", ++highest);
        else if (line.isEmpty("SIRA"))
            line.set("SIRA", 0.0);
        written.push_back(std::move(line));
    }
    return written;
}

std::vector<QVariantMap> mapsOf(const std::vector<DocRow>& rows) {
    std::vector<QVariantMap> maps;
    maps.reserve(rows.size());
    for (const DocRow& row : rows) maps.push_back(row.toMap());
    return maps;
}

}  // namespace

documents::DocumentProfile recipeProfile() {
    using namespace documents;
    const RecipeTables& t = recipeTables();
    DocumentProfile p;
    p.tables.header = t.header;
    p.tables.lines = t.inputs;
    p.tables.typeColumn.clear();
    p.tables.numberColumn.clear();
    p.tables.keyedBy = text::words("RECETE_KODU RECETE_ADI DONEM DONEMKODU");
    p.tables.lineNumberColumn = s("SIRA");
    p.tables.extraLines = {{t.mainProduct, s("SIRA")},
                           {t.byProducts, s("SIRA")},
                           {t.costItems, s("SIRA")},
                           {t.tools, s("SIRA")}};
    p.className = s(kRecipeEditorClass);
    p.caption = s("Üretim Reçetesi");
    p.documentWord = s("Reçete");
    p.dateColumn.clear();
    p.printedNumberColumn.clear();
    p.savedMarker.clear();
    p.writesPresentColumnsOnly = true;
    p.reservation = HeaderReservation::Never;
    movesNothing(p);
    p.headerAccount = false;
    p.lineCards = LineCardSource::None;
    p.savesWithoutLines = true;
    p.lineAmountsAtTwoDecimals = false;
    p.figuresAtTwoDecimals = false;
    p.deleteNeedsRole = false;
    p.lineDeleteNeedsRole = false;
    p.deleteQuestion = s("Kaydı Silmek İstiyormusunuz  ? ");
    p.keyTakenMessage = recipeTakenMessage();
    p.keyChangeMovesDocument = true;
    p.entryColumn = s("MALZEME_KODU");
    p.quantityColumn = s("MIKTAR");
    p.lineEndColumn = s("BIRIM_MIKTAR");
    return p;
}

RecipeEditor::RecipeEditor(db::Database& db, documents::EditorLogin login)
    : DocumentEditor(db, recipeProfile(), recipePeriod(std::move(login))) {}

bool RecipeEditor::openRecipe(const QString& code, const QString& name) {
    return openByKey({code, name, 1.0, 1.0});
}

RecipeDocument RecipeEditor::recipe() const {
    RecipeDocument doc;
    doc.header = header().toMap();
    const std::vector<DocRow>& main = extraLines(MainProduct);
    if (!main.empty())
        doc.mainProduct = main.front().toMap();
    doc.byProducts = mapsOf(extraLines(ByProducts));
    doc.inputs = mapsOf(lines());
    doc.costItems = mapsOf(extraLines(CostItems));
    doc.tools = mapsOf(extraLines(Tools));
    if (isLoaded())
        doc.loaded = doc.header;
    return doc;
}

void RecipeEditor::takeRecipe(const RecipeDocument& doc) {
    if (!isLoaded())
        for (const auto& [column, value] : tableDefaults(db_, profile().tables.header).asKeyValueRange())
            if (header().has(column) && header().isEmpty(column) && !doc.header.contains(column))
                header().set(column, value);
    header().copyFrom(doc.header);
    const DocRow& stamp = header();
    const auto& tables = profile().tables;
    double highest = std::max(lineCounter(), highestOfCode(db_, tables.lines, stamp));
    for (const DocRow& line : loadedLines()) highest = std::max(highest, line.num("SIRA"));
    lines() = rowsOf(db_, tables.lines, doc.inputs, stamp, highest);
    // The stored inputs the window no longer holds go with the save.
    QSet<double> kept;
    for (const DocRow& line : lines()) kept.insert(line.num("SIRA"));
    queuedDeletions().clear();
    for (const DocRow& line : loadedLines())
        if (!kept.contains(line.num("SIRA")))
            queuedDeletions().push_back(line);
    std::vector<QVariantMap> main;
    if (!doc.mainProduct.isEmpty())
        main.push_back(doc.mainProduct);
    const std::pair<std::size_t, const std::vector<QVariantMap>*> extra[] = {{MainProduct, &main},
                                                                             {ByProducts, &doc.byProducts},
                                                                             {CostItems, &doc.costItems},
                                                                             {Tools, &doc.tools}};
    // The main product's single row keeps the number it has.
    for (const auto& [table, rows] : extra) {
        const QString& name = tables.extraLines[table].table;
        extraLines(table) = rowsOf(
            db_, name, *rows, stamp,
            table == MainProduct ? std::nullopt : std::optional<double>(highestOfCode(db_, name, stamp)));
    }
    markChanged();
}

std::optional<RecipeEditor::Refusal> RecipeEditor::saveRefusal(const std::vector<DocRow>&) const {
    const QString refusal = recipeSaveRefusal(recipe());
    if (refusal.isEmpty())
        return std::nullopt;
    const QString column = header().isEmpty("RECETE_KODU")  ? s("RECETE_KODU")
                           : header().isEmpty("RECETE_ADI") ? s("RECETE_ADI")
                                                            : s("MALZEME_KODU");
    return Refusal{refusal, column};
}

void RecipeEditor::headerDefaults(DocRow& header) const {
    DocumentEditor::headerDefaults(header);
    header.set("DONEM", 1.0);
    header.set("DONEMKODU", 1.0);
    header.set("RECETETURU", s("NORMAL"));
}

void RecipeEditor::saveHeader(DocRow& header, const DocRow& before, int lineCount) const {
    DocumentEditor::saveHeader(header, before, lineCount);
    header.set("DONEM", 1.0);
    header.set("DONEMKODU", 1.0);
    if (header.text("RECETETURU").trimmed().isEmpty())
        header.set("RECETETURU", s("NORMAL"));
}

void RecipeEditor::saveLine(DocRow& line, const DocRow& header) const {
    stampRow(line, header);
}

void RecipeEditor::saveExtraLine(std::size_t, DocRow& row, const DocRow& header) const {
    stampRow(row, header);
}

}  // namespace zitra::production
