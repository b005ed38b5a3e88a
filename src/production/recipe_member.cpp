#include "production/recipe_member.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>
#include <functional>

#include "db/change_counter.h"
#include "db/db_error.h"
#include "db/row_values.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "production/detail_rows.h"
#include "production/hand_over.h"
#include "production/order_store.h"
#include "production/recipe_member_columns.h"
#include "production/recipe_rows.h"
#include "production/recipe_store.h"
#include "session/prompter.h"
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
void recipeStamp(DocRow& row, const DocRow& header) {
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
                           const std::function<void(DocRow&)>& stamp, std::optional<double> numbered) {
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
        stamp(line);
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
    p.figuresAtTwoDecimals = false;
    // Costs and quantities of the firm's own, not money charged: the lines keep their fractions.
    p.lineCalcRules.toTheKurus = false;
    p.deleteNeedsRole = false;
    p.lineDeleteNeedsRole = false;
    p.deleteQuestion = s("Üretim Reçetesini silmek istediğinizden eminmisiniz ?");
    p.keyTakenMessage = recipeTakenMessage();
    p.typedOverKey = TypedOverKey::MovesDocument;
    p.entryColumn = s("MALZEME_KODU");
    p.quantityColumn = s("MIKTAR");
    p.lineEndColumn = s("BIRIM_MIKTAR");
    // The inputs hold no MALADI, and their MALKODU is the main material's, which the save stamps: an input
    // is the grid's blank row only while it has no item of its own.
    p.blankLineColumns = {s("MALZEME_KODU")};
    declareRecipeWindow(p, false);
    return p;
}

RecipeEditor::RecipeEditor(db::Database& db, documents::EditorLogin login)
    : RecipeEditor(db, recipeProfile(), std::move(login)) {}

RecipeEditor::RecipeEditor(db::Database& db, documents::DocumentProfile profile, documents::EditorLogin login)
    : DocumentEditor(db, std::move(profile), recipePeriod(std::move(login))) {}

bool RecipeEditor::openRecipe(const QString& code, const QString& name) {
    return openByKey({code, name, 1.0, 1.0});
}

bool RecipeEditor::openAsHeld(const RecipeDocument& doc) {
    if (doc.loaded.isEmpty()) {
        slipNew(false);
        return true;
    }
    return openRecipe(doc.loaded.value(s("RECETE_KODU")).toString(),
                      doc.loaded.value(s("RECETE_ADI")).toString());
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
    if (profile().tables.extraLines.size() > Tools)
        doc.tools = mapsOf(extraLines(Tools));
    if (isLoaded())
        doc.loaded = doc.header;
    return doc;
}

void RecipeEditor::takeRecipe(const RecipeDocument& doc) {
    header().copyFrom(doc.header);
    nullsToDefaults(header());
    const DocRow& stamp = header();
    const auto& tables = profile().tables;
    const auto stamped = [this, &stamp](DocRow& row) { stampRow(row, stamp); };
    double highest = std::max(lineCounter(), highestStored(tables.lines));
    for (const DocRow& line : loadedLines()) highest = std::max(highest, line.num("SIRA"));
    lines() = rowsOf(db_, tables.lines, doc.inputs, stamped, highest);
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
        if (table >= tables.extraLines.size())
            continue;
        const QString& name = tables.extraLines[table].table;
        extraLines(table) =
            rowsOf(db_, name, *rows, stamped,
                   table == MainProduct ? std::nullopt : std::optional<double>(highestStored(name)));
    }
    markChanged();
}

void RecipeEditor::takeWindowRecipe(const RecipeDocument& doc) {
    while (lines().size() < doc.inputs.size()) appendLine();
    while (lines().size() > doc.inputs.size()) removeLine(int(lines().size()) - 1);
    takeRecipe(doc);
    for (std::size_t row = 0; row < lines().size(); ++row) mirrorLineSync(int(row));
}

void RecipeEditor::stampRow(DocRow& row, const DocRow& header) const {
    recipeStamp(row, header);
}

double RecipeEditor::highestStored(const QString& table) const {
    return highestOfCode(db_, table, header());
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

void RecipeEditor::openOnRequest(const QString& code, const QString& name) {
    requested_ = std::pair{code, name};
}

bool RecipeEditor::openExisting(double documentNumber, double account) {
    if (!requested_)
        return DocumentEditor::openExisting(documentNumber, account);
    const auto [code, name] = *requested_;
    requested_.reset();
    return openRecipe(code, name);
}

CostBasis RecipeEditor::basis() const {
    return CostBasis::Recipe;
}

RecipeEditor::LineResult RecipeEditor::lineLookupCell(int row, const QString& column) {
    static const QHash<QString, InputEntry> entries{
        {s("BURUTMIKTARI"), InputEntry::GrossQuantity}, {s("MIKTAR"), InputEntry::NetQuantity},
        {s("FIREMIKTARI"), InputEntry::WasteQuantity},  {s("FIREORANI"), InputEntry::WasteRate},
        {s("BIRIM_FIYAT"), InputEntry::UnitPrice},      {s("BIRIM_MIKTAR"), InputEntry::UnitQuantity}};
    if (column == QLatin1String("MALZEME_KODU"))
        return lineLookupCode(row);
    RecipeDocument doc = recipe();
    if (entries.contains(column))
        enterInputValue(doc, std::size_t(row), entries.value(column), basis());
    else
        recalculate(doc, basis());
    takeFigures(doc);
    return LineResult::Updated;
}

RecipeEditor::LineResult RecipeEditor::lineLookupCode(int row) {
    const std::size_t at = std::size_t(row);
    const QString previous = at < mirror().size() ? mirror()[at].text("MALZEME_KODU") : QString();
    RecipeDocument doc = recipe();
    const QString refusal = enterInputCode(db_, login().company, doc, at, previous, basis());
    takeFigures(doc);
    if (refusal.isEmpty())
        return LineResult::Updated;
    if (prompter_)
        prompter_->information(refusal);
    return LineResult::Refused;
}

RecipeEditor::LineResult RecipeEditor::extraLineCell(std::size_t table, int row, const QString& column) {
    RecipeDocument doc = recipe();
    if (table == MainProduct && column == QLatin1String("FIRE_ORANI"))
        enterMainWasteRate(doc, basis());
    else if (table == ByProducts && column == QLatin1String("FIRE_ORANI"))
        enterByProductShare(doc, std::size_t(row), basis());
    else if (table == CostItems && column == QLatin1String("MIKTAR"))
        enterCostQuantity(doc, std::size_t(row), basis());
    else
        recalculate(doc, basis());
    takeFigures(doc);
    return LineResult::Updated;
}

void RecipeEditor::takeFigures(const RecipeDocument& doc) {
    header().copyFrom(doc.header);
    const auto take = [](std::vector<DocRow>& rows, const std::vector<QVariantMap>& figured) {
        for (std::size_t i = 0; i < rows.size() && i < figured.size(); ++i) rows[i].copyFrom(figured[i]);
    };
    take(lines(), doc.inputs);
    for (std::size_t row = 0; row < lines().size() && row < mirror().size(); ++row) mirrorLineSync(int(row));
    // A recipe not yet given its main product's row gets it from the worked-out document.
    std::vector<DocRow>& main = extraLines(MainProduct);
    if (main.empty() && !doc.mainProduct.isEmpty())
        main.push_back(newExtraLine(MainProduct));
    take(main, {doc.mainProduct});
    take(extraLines(ByProducts), doc.byProducts);
    take(extraLines(CostItems), doc.costItems);
    if (profile().tables.extraLines.size() > Tools)
        take(extraLines(Tools), doc.tools);
    markChanged();
}

void RecipeEditor::headerDefaults(DocRow& header) const {
    DocumentEditor::headerDefaults(header);
    header.set("DONEM", 1.0);
    header.set("DONEMKODU", 1.0);
    header.set("RECETETURU", s("NORMAL"));
    nullsToDefaults(header);
}

// A column that holds nothing takes the value the server gives it when an insert leaves it out: the lists
// select recipes and orders by department and workplace ranges, which no NULL is within.
void RecipeEditor::nullsToDefaults(DocRow& header) const {
    for (const auto& [column, value] : tableDefaults(db_, profile().tables.header).asKeyValueRange())
        if (header.has(column) && header.value(column).isNull())
            header.set(column, value);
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

documents::EditorLogin productionLogin(const QString& company) {
    documents::EditorLogin who;
    who.company = company;
    who.workDate = QDate::currentDate();
    return who;
}

// Orders.

documents::DocumentProfile orderProfile() {
    using namespace documents;
    const RecipeTables& t = orderTables();
    DocumentProfile p = recipeProfile();
    p.tables.header = t.header;
    p.tables.lines = t.inputs;
    p.tables.keyedBy.clear();
    p.tables.numberColumn = s("PARTINO");
    p.tables.scopeKey = {{s("DONEM"), 1.0}, {s("DONEMKODU"), 1.0}};
    // The order's inputs have no key of their own in the table: every save writes them anew, in the window's
    // order.
    p.tables.lineNumberColumn.clear();
    p.tables.extraLines = {{t.mainProduct, s("SIRA")}, {t.byProducts, s("SIRA")}, {t.costItems, s("SIRA")}};
    p.className = s(kOrderEditorClass);
    p.opening = session::Opening::Maximised;
    p.caption = s("Üretim Emri");
    p.documentWord = s("Üretim Emri");
    // Created whole by its own command (createOrder) and kept whatever the window does.
    p.reservation = HeaderReservation::NeverKept;
    p.keyTakenMessage.clear();
    p.typedOverKey = TypedOverKey::SavedAsLoaded;
    // The state and the moments of the creation and the start are theirs alone.
    p.storedOnlyColumns =
        text::words("DURUM BITIS_TARIHI BITIS_SAATI BASLANGIC_TARIHI BASLANGIC_SAATI MIKTAR_TEMP");
    declareRecipeWindow(p, true);
    return p;
}

OrderEditor::OrderEditor(db::Database& db, documents::EditorLogin login)
    : RecipeEditor(db, orderProfile(), std::move(login)) {}

CostBasis OrderEditor::basis() const {
    return CostBasis::Order;
}

std::optional<OrderEditor::Refusal> OrderEditor::saveRefusal(const std::vector<DocRow>&) const {
    return std::nullopt;
}

std::optional<OrderEditor::Refusal> OrderEditor::saveRefusalOnStored(const DocRow& stored) const {
    if (stored.text("DURUM") == s(kFinished))
        return Refusal{finishedOrderMessage(), {}};
    if (stored.text("DURUM") == s(kStarted) && changesSlips())
        return Refusal{startedOrderChangeMessage(), {}};
    return std::nullopt;
}

// The slips of a started order are made from what it held at its start, the ones still to come as well: the
// window's copy would hand them over otherwise than the order as stored.
bool OrderEditor::changesSlips() const {
    const std::optional<RecipeDocument> stored = loadOrder(db_, login().company, header().num("PARTINO"));
    if (!stored)
        return false;
    RecipeDocument window = recipe();
    // The blank rows the save leaves off the end are none of the order's.
    const QStringList& blankColumns = profile().blankLineColumns;
    while (!window.inputs.empty() &&
           std::all_of(blankColumns.cbegin(), blankColumns.cend(), [&window](const QString& column) {
               return db::blank(window.inputs.back(), column.toLatin1().constData());
           }))
        window.inputs.pop_back();
    const HandOverContext context{login().company, login().workDate, {}};
    return !sameSlips(prepareSlips(db_, context, window), prepareSlips(db_, context, *stored));
}

std::optional<QString> OrderEditor::editRefusal() const {
    const QVariant state = db_.scalar(
        s("SELECT `DURUM` FROM %1 WHERE `SIRKOD` = ? AND `DONEM` = 1 AND `DONEMKODU` = 1 AND `PARTINO` = ?")
            .arg(db::quoteIdentifier(profile().tables.header)),
        {login().company, header().num("PARTINO")});
    if (state.toString() != s(kStarted) || !changesSlips())
        return std::nullopt;
    return startedOrderChangeMessage();
}

bool OrderEditor::openAsHeld(const RecipeDocument& doc) {
    // An order is created whole at opening: the window's was always stored.
    return !doc.loaded.isEmpty() && openExisting(doc.loaded.value(s("PARTINO")).toDouble(), 0);
}

std::optional<OrderEditor::Refusal> OrderEditor::deleteRefusal(const DocRow& stored) const {
    if (stored.text("DURUM") == s(kFinished))
        return Refusal{finishedOrderDeleteMessage(), {}};
    // The slips an interrupted start saved stay; the ones it has still to open need the order.
    if (stored.text("DURUM") == s(kStarted))
        return Refusal{startedOrderDeleteMessage(), {}};
    return std::nullopt;
}

void OrderEditor::stampRow(DocRow& row, const DocRow& header) const {
    documents::takeHeaderKey(profile().tables, header, row);
}

double OrderEditor::highestStored(const QString&) const {
    return 0;
}

void OrderEditor::headerDefaults(DocRow& header) const {
    documents::DocumentEditor::headerDefaults(header);
}

void OrderEditor::saveHeader(DocRow&, const DocRow&, int) const {}

}  // namespace zitra::production
