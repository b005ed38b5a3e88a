#include "production/recipe_store.h"

#include <algorithm>

#include "db/change_counter.h"
#include "db/row_values.h"
#include "db/transaction.h"
#include "production/detail_rows.h"
#include "text/source_text.h"

namespace zitra::production {

using text::s;

namespace {

QVariantMap recipeKey(const QString& company, const QString& code, const QString& name) {
    return {{QStringLiteral("SIRKOD"), company},
            {QStringLiteral("RECETE_KODU"), code},
            {QStringLiteral("RECETE_ADI"), name},
            {QStringLiteral("DONEM"), 1.0},
            {QStringLiteral("DONEMKODU"), 1.0}};
}

QVariantMap recipeKeyOf(const QVariantMap& header) {
    QVariantMap key;
    for (const QString& column : recipeTables().key) key.insert(column, header.value(column));
    return key;
}

// The largest line number of a table among the company's recipes of the code, whatever their names.
double highestLine(db::Database& db, const QString& table, const QVariantMap& header) {
    return db
        .scalar(QStringLiteral("SELECT COALESCE(MAX(`SIRA`), 0) FROM %1 WHERE `SIRKOD` = ? AND `DONEM` = 1 "
                               "AND `DONEMKODU` = 1 AND `RECETE_KODU` = ?")
                    .arg(db::quoteIdentifier(table)),
                {header.value(QStringLiteral("SIRKOD")), header.value(QStringLiteral("RECETE_KODU"))})
        .toDouble();
}

// Each row takes the header's key and the columns the save stamps; a new row the next line number.
void stampRecipeRows(db::Database& db, const QString& table, std::vector<QVariantMap>& rows,
                     const QVariantMap& header) {
    double line = highestLine(db, table, header);
    for (const QVariantMap& row : rows) line = std::max(line, db::number(row, "SIRA"));
    for (QVariantMap& row : rows) {
        for (const QString& column : recipeTables().key) row.insert(column, header.value(column));
        for (const char* column : {"BOLUM", "ISYERI"})
            row.insert(QString::fromLatin1(column), db::number(header, column));
        row.insert(QStringLiteral("MALKODU"), header.value(QStringLiteral("MALZEME_KODU")));
        if (db::number(row, "SIRA") == 0)
            db::put(row, "SIRA", ++line);
    }
}

std::vector<QString> detailTables() {
    const RecipeTables& t = recipeTables();
    return {t.mainProduct, t.byProducts, t.inputs, t.costItems, t.tools};
}

void removeRecipeRows(db::Database& db, const QVariantMap& key) {
    for (const QString& table : detailTables()) deleteUnder(db, table, recipeTables().key, key);
    deleteUnder(db, recipeTables().header, recipeTables().key, key);
}

}  // namespace

QString recipeTakenMessage() {
    return s("Bu Reçete Kodu ve Adı ile Kayıtlı Bir Reçete Var!");
}

std::optional<RecipeDocument> loadRecipe(db::Database& db, const QString& company, const QString& code,
                                         const QString& name) {
    const RecipeTables& t = recipeTables();
    const QVariantMap key = recipeKey(company, code, name);
    const auto headers = rowsUnder(db, t.header, t.key, key);
    if (headers.empty())
        return std::nullopt;
    RecipeDocument recipe;
    recipe.header = headers.front();
    recipe.loaded = recipe.header;
    const auto mains = rowsUnder(db, t.mainProduct, t.key, key);
    if (!mains.empty())
        recipe.mainProduct = mains.front();
    recipe.byProducts = rowsUnder(db, t.byProducts, t.key, key);
    recipe.inputs = rowsUnder(db, t.inputs, t.key, key);
    recipe.costItems = rowsUnder(db, t.costItems, t.key, key);
    recipe.tools = rowsUnder(db, t.tools, t.key, key);
    return recipe;
}

RecipeDocument newRecipe(const QString& company) {
    RecipeDocument recipe;
    recipe.header = recipeKey(company, QString(), QString());
    recipe.header.insert(QStringLiteral("RECETETURU"), QStringLiteral("NORMAL"));
    return recipe;
}

QString recipeSaveRefusal(const RecipeDocument& recipe) {
    if (db::blank(recipe.header, "RECETE_KODU"))
        return s("Reçete Kodu Girmelisiniz ");
    if (db::blank(recipe.header, "RECETE_ADI"))
        return s("Reçete Adı Girmelisiniz ");
    if (db::blank(recipe.header, "MALZEME_KODU") && db::blank(recipe.header, "MALZEME_ADI"))
        return s("Üretim Reçetesi için Bir Malzeme Belirtmelisiniz");
    return {};
}

void saveRecipe(db::Database& db, RecipeDocument& recipe) {
    const RecipeTables& t = recipeTables();
    RecipeDocument written = db::retryOnConflict(db, [&] {
        RecipeDocument copy = recipe;
        db::Transaction transaction(db);
        QVariantMap& header = copy.header;
        for (const char* column : {"DONEM", "DONEMKODU"}) db::put(header, column, 1);
        if (db::blank(header, "RECETETURU"))
            header.insert(QStringLiteral("RECETETURU"), QStringLiteral("NORMAL"));
        const QVariantMap target = recipeKeyOf(header);
        const bool stored = !copy.loaded.isEmpty();
        const QVariantMap source = stored ? recipeKeyOf(copy.loaded) : target;
        if (stored) {
            const auto counter = db::lockChangeCounter(db, t.header, source);
            if (!counter)
                throw db::StaleWindow();
            db::requireUnchangedSince(*counter,
                                      copy.loaded.value(QString::fromLatin1(db::kChangeCounterColumn)));
        }
        if (!stored || target != source) {
            const auto taken = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 FOR UPDATE")
                                             .arg(db::quoteIdentifier(t.header), keyCondition(t.key)),
                                         keyValues(t.key, target));
            if (taken.toInt() > 0)
                throw ProductionRefusal(recipeTakenMessage());
        }
        removeRecipeRows(db, source);
        if (target != source)
            // Rows no recipe header owns any more (a recipe deleted before tool rows went with it) are not
            // inherited by a new recipe of that code and name.
            removeRecipeRows(db, target);
        header.insert(
            QString::fromLatin1(db::kChangeCounterColumn),
            db::nextChangeCounter(copy.loaded.value(QString::fromLatin1(db::kChangeCounterColumn))));
        insertRows(db, t.header, {header});
        if (!copy.mainProduct.isEmpty()) {
            for (const QString& column : t.key) copy.mainProduct.insert(column, header.value(column));
            for (const char* column : {"BOLUM", "ISYERI"})
                copy.mainProduct.insert(QString::fromLatin1(column), db::number(header, column));
            insertRows(db, t.mainProduct, {copy.mainProduct});
        }
        stampRecipeRows(db, t.byProducts, copy.byProducts, header);
        stampRecipeRows(db, t.inputs, copy.inputs, header);
        stampRecipeRows(db, t.costItems, copy.costItems, header);
        stampRecipeRows(db, t.tools, copy.tools, header);
        insertRows(db, t.byProducts, copy.byProducts);
        insertRows(db, t.inputs, copy.inputs);
        insertRows(db, t.costItems, copy.costItems);
        insertRows(db, t.tools, copy.tools);
        transaction.commit();
        copy.loaded = header;
        return copy;
    });
    recipe = std::move(written);
}

bool deleteRecipe(db::Database& db, const RecipeDocument& recipe) {
    if (recipe.loaded.isEmpty())
        return false;
    const RecipeTables& t = recipeTables();
    return db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        const QVariantMap key = recipeKeyOf(recipe.loaded);
        const auto counter = db::lockChangeCounter(db, t.header, key);
        if (!counter)
            return false;
        db::requireUnchangedSince(*counter,
                                  recipe.loaded.value(QString::fromLatin1(db::kChangeCounterColumn)));
        removeRecipeRows(db, key);
        transaction.commit();
        return true;
    });
}

}  // namespace zitra::production
