/*
 * Holds two fixed sets of database names, one for recipes and one for orders, each built on the
 * first call and handed out by const reference, so a caller may keep the reference for as long as
 * the program runs.
 */
#include "production/recipe_document.h"

#include "text/source_text.h"

namespace zitra::production {

const RecipeTables& recipeTables() {
    // The values are positional and follow the member order of RecipeTables.
    static const RecipeTables tables{QStringLiteral("uretimrecetesiana"),
                                     QStringLiteral("uretim_recetesi_ciktidetay"),
                                     QStringLiteral("uretim_recetesi_ciktidetaykirilim"),
                                     QStringLiteral("uretimrecetesi_girdi_detay"),
                                     QStringLiteral("uretimrecetesi_masraf_detay"),
                                     QStringLiteral("uretim_recetesi_arackullanim_detayi"),
                                     text::words("SIRKOD RECETE_KODU RECETE_ADI DONEM DONEMKODU")};
    return tables;
}

const RecipeTables& orderTables() {
    // The empty QString keeps the place of `tools`, so that the word list after it still lands in
    // `key`; leaving it out would shift the list onto the wrong member.
    static const RecipeTables tables{QStringLiteral("isemri_uretimrecetesiana"),
                                     QStringLiteral("isemri_uretim_recetesi_ciktidetay"),
                                     QStringLiteral("isemri_uretim_recetesi_ciktidetaykirilim"),
                                     QStringLiteral("isemri_uretimrecetesi_girdi_detay"),
                                     QStringLiteral("isemri_uretimrecetesi_masraf_detay"),
                                     QString(),
                                     text::words("SIRKOD DONEM DONEMKODU PARTINO")};
    return tables;
}

}  // namespace zitra::production
