/*
 * Lists the recipes within the bounds once, then works through them one at a time, each in its own
 * transaction. The two public functions differ only in the step they hand to eachRecipe: updateOne
 * recalculates costs from stock card prices, realignOne repairs product and group codes. Both
 * steps lock the recipe's header before touching anything else, so two runs meeting on one recipe
 * wait for each other there. A database error leaves the loop at once and reaches the caller.
 */
#include "planning/recipe_update.h"

#include <QVariantMap>
#include <array>
#include <vector>

#include "db/transaction.h"
#include "text/source_text.h"

namespace zitra::planning {

using text::s;

namespace {

// One entry of the price list: the text offered to the user and the `stok` column it stands for.
struct PriceKind {
    const char* caption;
    const char* column;
};

// The position in this list is the price kind itself: the captions are handed out in this order
// and the chosen number indexes back into it. Moving an entry changes which column a kind reads.
const std::array<PriceKind, 10> kPriceKinds{{{"Alış Fiyatına Göre", "ALISFIYAT"},
                                             {"Ort Alış Fiyatına Göre", "ORTALISFIYATI"},
                                             {"Son Alış Fiyatına Göre", "SONALISFIYATI"},
                                             {"Son Net Alış Fiyatına Göre", "SONNETALISFIYATI"},
                                             {"Satış  Fiyatı 1. Göre", "SFIYAT1"},
                                             {"Satış  Fiyatı 2. Göre", "SFIYAT2"},
                                             {"Satış  Fiyatı 3. Göre", "SFIYAT3"},
                                             {"Ort Satış Fiyatına Göre", "ORTSATISFIYATI"},
                                             {"Son Satış  Fiyatına Göre", "SONSATISFIYATI"},
                                             {"Son Net Satış  Fiyatına Göre", "SONNETSATISFIYATI"}}};

// The recipe's own rows: its code, name and product within the company and period.
const char* const kOwnRows =
    "`SIRKOD` = ? AND `DONEM` = ? AND `DONEMKODU` = ? AND `RECETE_KODU` = ? AND `RECETE_ADI` = ? AND "
    "`MALKODU` = ?";

// Both ranges include their ends, and a range whose start lies above its end finds nothing.
// Product codes compare as text, so the bounds "1" to "2" also take in "10" and "150". The fixed
// order makes every run visit the recipes in the same sequence.
std::vector<QVariantMap> recipesWithin(db::Database& db, const QString& company, int period, int periodCode,
                                       const RecipeBounds& b) {
    return db.rows(
        s("SELECT `RECETE_KODU`, `RECETE_ADI`, `MALZEME_KODU` FROM `uretimrecetesiana` WHERE `SIRKOD` = ? "
          "AND `DONEM` = ? AND `DONEMKODU` = ? AND `MALZEME_KODU` BETWEEN ? AND ? AND "
          "`MALZEMEGRUPKODU` BETWEEN ? AND ? ORDER BY `MALZEME_KODU`, `RECETE_KODU`, `RECETE_ADI`"),
        {company, period, periodCode, b.codeFrom, b.codeTo, b.groupFrom, b.groupTo});
}

// The recipe's code, name and product within the company and period: the key of its header and of its own
// rows.
QVariantList recipeKey(const QString& company, int period, int periodCode, const QVariantMap& recipe) {
    // The order of these six values must follow the placeholders of kOwnRows and kHeaderRow, which
    // are bound by position.
    return {company,
            period,
            periodCode,
            recipe.value(s("RECETE_KODU")),
            recipe.value(s("RECETE_ADI")),
            recipe.value(s("MALZEME_KODU"))};
}

// Differs from kOwnRows only in the name of the product column, so a single recipeKey list serves
// the header and the detail tables.
const char* const kHeaderRow =
    "`SIRKOD` = ? AND `DONEM` = ? AND `DONEMKODU` = ? AND `RECETE_KODU` = ? AND `RECETE_ADI` = ? AND "
    "`MALZEME_KODU` = ?";

// Re-prices the inputs in one statement, sums them and carries the total to the header and the
// output rows. The join to `stok` is a left join, so an input without a card stays in the update
// and gets price 0. With price 12.5, quantity 4 and waste quantity 0.2 the row gets TUTAR 50 and
// FIRETUTARI 2.5.
void updateOne(db::Database& db, const QString& company, int period, int periodCode,
               const QVariantMap& recipe, const QString& priceColumn,
               const std::function<void(qsizetype, qsizetype)>& inputsAdvance) {
    db::Transaction transaction(db);
    const QVariantList header = recipeKey(company, period, periodCode, recipe);
    const QVariantList& own = header;
    // Locks the header and reads the recipe's expenses in the same query, so they cannot change
    // between this read and the total written below.
    const auto locked = db.rows(s("SELECT `TOPLAM_MASRAF` FROM `uretimrecetesiana` WHERE %1 FOR UPDATE")
                                    .arg(QLatin1String(kHeaderRow)),
                                header);
    if (locked.empty())
        return;  // deleted since it was listed
    const double expenses = locked.front().value(s("TOPLAM_MASRAF")).toDouble();
    // Locks the input rows and counts them for the progress calls; the values of SIRA are not
    // used.
    const auto inputs =
        qsizetype(db.rows(s("SELECT `SIRA` FROM `uretimrecetesi_girdi_detay` WHERE %1 FOR UPDATE")
                              .arg(QLatin1String(kOwnRows)),
                          own)
                      .size());
    // Run only for its locks on the output rows; the result is dropped.
    db.exec(
        s("SELECT `SIRA` FROM `uretim_recetesi_ciktidetay` WHERE %1 FOR UPDATE").arg(QLatin1String(kOwnRows)),
        own);
    // A step that is run again reports from 0 once more, so the receiver must accept the count
    // going back.
    if (inputsAdvance)
        inputsAdvance(0, inputs);
    // The price column comes from the program's own list, never from input.
    db.exec(s("UPDATE `uretimrecetesi_girdi_detay` g LEFT JOIN `stok` st ON st.`SIRKOD` = g.`SIRKOD` AND "
              "st.`KODU` = g.`MALZEME_KODU` SET g.`BIRIM_FIYAT` = COALESCE(st.`%1`, 0), "
              "g.`BIRIM_FIYAT_TEMP` = COALESCE(st.`%1`, 0), "
              "g.`FIRETUTARI` = COALESCE(st.`%1`, 0) * COALESCE(g.`FIREMIKTARI`, 0), "
              "g.`TUTAR` = COALESCE(st.`%1`, 0) * COALESCE(g.`MIKTAR`, 0) WHERE g.`SIRKOD` = ? AND g.`DONEM` "
              "= ? AND "
              "g.`DONEMKODU` = ? AND g.`RECETE_KODU` = ? AND g.`RECETE_ADI` = ? AND g.`MALKODU` = ?")
                .arg(priceColumn),
            own);
    if (inputsAdvance)
        inputsAdvance(inputs, inputs);
    // Read inside the same transaction, so the sums see the prices just written. An aggregate
    // without grouping returns one row even for a recipe without inputs, and COALESCE turns its
    // NULL sums into 0; that makes front() valid below.
    const auto sums =
        db.rows(s("SELECT COALESCE(SUM(`TUTAR`), 0) AS `MALZEME`, COALESCE(SUM(`FIRETUTARI`), 0) AS "
                  "`FIRE` FROM `uretimrecetesi_girdi_detay` WHERE %1")
                    .arg(QLatin1String(kOwnRows)),
                own);
    const double materials = sums.front().value(s("MALZEME")).toDouble();
    const double waste = sums.front().value(s("FIRE")).toDouble();
    // Waste is stored in its own column and does not enter the total: materials 50, waste 2.5 and
    // expenses 10 give 60.
    const double total = materials + expenses;
    // The five new values come before the six key values because the SET placeholders precede
    // those of the WHERE.
    db.exec(s("UPDATE `uretimrecetesiana` SET `TOPLAM_HAMMADE` = ?, `TOPLAM_FIRE` = ?, `TOPLAM` = ?, "
              "`GENEL_TOPLAM` = ?, `BIRIM_MALIYET` = ? WHERE %1")
                .arg(QLatin1String(kHeaderRow)),
            QVariantList{materials, waste, total, total, total} + header);
    db.exec(s("UPDATE `uretim_recetesi_ciktidetay` SET `BIRIM_MALIYET` = ?, `TOPLAM_MALIYET` = ? WHERE %1")
                .arg(QLatin1String(kOwnRows)),
            QVariantList{total, total} + own);
    // Nothing of this recipe is kept before this point; an exception above leaves the function
    // without committing.
    transaction.commit();
}

// Makes the detail rows findable again by the exact key updateOne uses. A row stored as " ab12"
// under the header "AB12" does not equal it because of the leading space, but matches here once
// both sides are trimmed and upper-cased.
void realignOne(db::Database& db, const QString& company, int period, int periodCode,
                const QVariantMap& recipe) {
    db::Transaction transaction(db);
    const QVariantList header = recipeKey(company, period, periodCode, recipe);
    if (db.rows(s("SELECT 1 FROM `uretimrecetesiana` WHERE %1 FOR UPDATE").arg(QLatin1String(kHeaderRow)),
                header)
            .empty())
        return;
    // The product code compared in the column's collation finds rows spelled otherwise; they take the
    // header's spelling.
    const QString product = recipe.value(s("MALZEME_KODU")).toString();
    // `product` is bound twice: first as the new spelling, last as the value to match.
    for (const char* table : {"uretimrecetesi_girdi_detay", "uretim_recetesi_ciktidetay"})
        db.exec(s("UPDATE `%1` SET `MALKODU` = ? WHERE `SIRKOD` = ? AND `DONEM` = ? AND `DONEMKODU` = ? AND "
                  "`RECETE_KODU` = ? AND `RECETE_ADI` = ? AND UPPER(TRIM(`MALKODU`)) = UPPER(TRIM(?))")
                    .arg(QLatin1String(table)),
                {product, company, period, periodCode, recipe.value(s("RECETE_KODU")),
                 recipe.value(s("RECETE_ADI")), product});
    // An inner join: a header whose product has no stock card keeps its present group codes.
    db.exec(s("UPDATE `uretimrecetesiana` h JOIN `stok` st ON st.`SIRKOD` = h.`SIRKOD` AND st.`KODU` = "
              "h.`MALZEME_KODU` "
              "SET h.`MALZEMEGRUPKODU` = st.`GRUPKODU`, h.`MALZEMEGRUPKODU1` = st.`GRUPKODU1`, "
              "h.`MALZEMEGRUPKODU2` = st.`GRUPKODU2` WHERE h.`SIRKOD` = ? AND h.`DONEM` = ? AND "
              "h.`DONEMKODU` = ? "
              "AND h.`RECETE_KODU` = ? AND h.`RECETE_ADI` = ? AND h.`MALZEME_KODU` = ?"),
            header);
    transaction.commit();
}

// Returns the number of recipes listed, including any deleted before their turn, which the step
// passes over. `advance` is called only after a step has finished, so a recipe that failed is
// never reported as done.
template <typename Step>
int eachRecipe(db::Database& db, const QString& company, int period, int periodCode,
               const RecipeBounds& bounds, const std::function<void(qsizetype, qsizetype)>& advance,
               Step step) {
    const std::vector<QVariantMap> recipes = recipesWithin(db, company, period, periodCode, bounds);
    for (qsizetype i = 0; i < qsizetype(recipes.size()); ++i) {
        // The step may be run more than once for a recipe, so it has to open its own transaction
        // and read its figures afresh inside it.
        db::retryOnConflict(db, [&] { step(recipes[size_t(i)]); });
        if (advance)
            advance(i + 1, qsizetype(recipes.size()));
    }
    return int(recipes.size());
}

}  // namespace

// The index of a caption in the returned list is the kind that recipePriceColumn expects.
QStringList recipePriceCaptions() {
    QStringList captions;
    for (const PriceKind& kind : kPriceKinds) captions << s(kind.caption);
    return captions;
}

// A kind outside the list falls back to entry 0, so -1 and 10 both give ALISFIYAT and at() does
// not throw. The result is put straight into the SQL text, where a column name cannot be bound as
// a value.
QString recipePriceColumn(int kind) {
    return QString::fromLatin1(
        kPriceKinds.at(size_t(kind < 0 || kind >= int(kPriceKinds.size()) ? 0 : kind)).column);
}

int updateRecipes(db::Database& db, const QString& company, int period, int periodCode,
                  const RecipeBounds& bounds, int priceKind,
                  const std::function<void(qsizetype, qsizetype)>& advance,
                  const std::function<void(qsizetype, qsizetype)>& inputsAdvance) {
    // Resolved once before the loop, so all recipes of a run are priced from the same column.
    const QString column = recipePriceColumn(priceKind);
    return eachRecipe(db, company, period, periodCode, bounds, advance, [&](const QVariantMap& recipe) {
        updateOne(db, company, period, periodCode, recipe, column, inputsAdvance);
    });
}

// Takes no price kind and calculates no costs.
int realignRecipes(db::Database& db, const QString& company, int period, int periodCode,
                   const RecipeBounds& bounds, const std::function<void(qsizetype, qsizetype)>& advance) {
    return eachRecipe(db, company, period, periodCode, bounds, advance, [&](const QVariantMap& recipe) {
        realignOne(db, company, period, periodCode, recipe);
    });
}

}  // namespace zitra::planning
