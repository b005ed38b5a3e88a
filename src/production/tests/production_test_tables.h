#pragma once

#include <QString>

#include "testing/test_database.h"

namespace zitra::production::test {

// Every recipe and order table, emptied before a test builds its own recipes and orders.
inline const char* const kRecipeAndOrderTables[] = {"uretimrecetesiana",
                                                    "uretim_recetesi_ciktidetay",
                                                    "uretim_recetesi_ciktidetaykirilim",
                                                    "uretimrecetesi_girdi_detay",
                                                    "uretimrecetesi_masraf_detay",
                                                    "uretim_recetesi_arackullanim_detayi",
                                                    "isemri_uretimrecetesiana",
                                                    "isemri_uretim_recetesi_ciktidetay",
                                                    "isemri_uretim_recetesi_ciktidetaykirilim",
                                                    "isemri_uretimrecetesi_girdi_detay",
                                                    "isemri_uretimrecetesi_masraf_detay"};

inline void clearRecipesAndOrders() {
    for (const char* table : kRecipeAndOrderTables)
        testing::testDatabase().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
}

}  // namespace zitra::production::test
