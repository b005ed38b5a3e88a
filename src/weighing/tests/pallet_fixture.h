/*
 * Gives the pallet tests a gtest base that empties the tables they share before a test and offers
 * helpers to seed stock and recipe input rows and to count rows. The helpers all go through db(),
 * the one test database, so a test sees its own rows plus whatever its SetUp added.
 */
#pragma once

#include <gtest/gtest.h>

#include "testing/test_database.h"
#include "weighing/pallet_record.h"
#include "weighing_test_support.h"

namespace zitra::weighing::test {

class PalletFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        zitra::testing::clearTables({"kantargirispalet", "kantargiris", "stkfis", "stkdet",
                                     "uretimrecetesi_girdi_detay", "stok", "firma"});
    }

    db::Database& db() { return zitra::testing::testDatabase(); }

    // The group codes are consecutive, so group 5 stores 5, 6 and 7 and the columns can be told
    // apart.
    void putStock(const QString& code, const QString& name, double group = 0) {
        db().exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, GRUPKODU, GRUPKODU1, GRUPKODU2) VALUES (?, ?, ?, ?, ?, ?)",
            {kCompany, code, name, group, group + 1, group + 2});
    }
    // The unit price is fixed at 2, so a quantity of 3 is stored with TUTAR 6.
    void putRecipeInput(const QString& recipe, const QString& kind, double line, const QString& material,
                        double quantity) {
        db().exec(
            "INSERT INTO uretimrecetesi_girdi_detay (SIRKOD, RECETE_KODU, RECETE_ADI, SIRA, MALKODU, "
            "MALZEME_KODU, MALZEME_ADI, MIKTAR, BIRIM, BIRIM_FIYAT, TUTAR) VALUES (?, ?, 'R', ?, ?, ?, ?, ?, "
            "'AD', 2, ?)",
            {kCompany, recipe, line, kind, material, "Malzeme " + material, quantity, quantity * 2});
    }
    int count(const QString& sql, const QVariantList& params = {}) {
        return db().scalar(sql, params).toInt();
    }
};

}  // namespace zitra::weighing::test
