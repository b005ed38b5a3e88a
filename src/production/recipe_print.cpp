/*
 * Names the report template of a recipe or an order and turns the document in memory into the two
 * datasets the template reads. recipeHanding joins both through the same functions the window's
 * print and designer call, so a column added in recipeDatasets reaches all of them. The data comes
 * from the document passed in, so edits not stored yet are printed too.
 */
#include "production/recipe_print.h"

#include <memory>

#include "report/handed_sources.h"
#include "text/source_text.h"

namespace zitra::production {

namespace {

using text::s;

// The dataset of rows under the union of their columns and `always` (read by the templates even when no
// row holds them).
std::shared_ptr<report::MemoryDataset> rowsDataset(const std::vector<QVariantMap>& rows, QStringList always) {
    // The columns of `always` keep their order in front; the others follow as they are first met,
    // each once.
    QStringList fields = std::move(always);
    for (const QVariantMap& row : rows)
        for (auto it = row.constBegin(); it != row.constEnd(); ++it)
            if (!fields.contains(it.key()))
                fields.append(it.key());
    auto dataset = std::make_shared<report::MemoryDataset>(fields);
    for (const QVariantMap& row : rows) {
        std::vector<QVariant> values;
        values.reserve(std::size_t(fields.size()));
        // The values go in by position, so a column the row lacks still gets an invalid QVariant
        // to keep the later ones in place.
        for (const QString& field : fields) values.push_back(row.value(field));
        dataset->addRow(std::move(values));
    }
    return dataset;
}

}  // namespace

QString recipeTemplateFile(bool order) {
    return order ? s("WRAPOR\\uretimemri.prt") : s("WRAPOR\\uretimrecetesi.prt");
}

report::DataSources recipeDatasets(const RecipeDocument& doc) {
    report::DataSources data;
    data.add(s("recete"),
             rowsDataset({doc.header},
                         {s("PARTINO"), s("RECETETURU"), s("RECETE_KODU"), s("RECETE_ADI"), s("MALZEME_KODU"),
                          s("MALZEME_ADI"), s("BIRIM"), s("MIKTAR"), s("BIRIM_MALIYET"), s("TOPLAM"),
                          s("TOPLAM_HAMMADE"), s("TOPLAM_MASRAF"), s("TOPLAM_FIRE")}));
    data.add(s("recetegirdiler"),
             rowsDataset(doc.inputs,
                         {s("MALZEME_TURU"), s("MALZEME_KODU"), s("MALZEME_ADI"), s("KDV"), s("BURUTMIKTARI"),
                          s("FIREMIKTARI"), s("MIKTAR"), s("FIREORANI"), s("BIRIM"), s("BIRIM_FIYAT"),
                          s("TUTAR"), s("FIRETUTARI"), s("DEPO_KODU"), s("DEPO_ADI")}));
    return data;
}

report::TemplateHanding recipeHanding(const RecipeDocument& doc, bool order) {
    return report::handingOf(recipeTemplateFile(order), recipeDatasets(doc));
}

}  // namespace zitra::production
