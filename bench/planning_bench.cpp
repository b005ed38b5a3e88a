// The master production schedule of 5,000 demanded products of 10 inputs each, from open sales-order lines
// shown in boxes, and the product structure of 2,000 recipes of 20 input lines: each reads its tables with a
// few grouped statements, so it grows with the rows, not with products times rows.
#include <stdexcept>

#include "planning/bom_report.h"
#include "planning/mps_schedule.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

// The input insert in seed() writes this figure out as DIV 10, and the next one as DIV 20, so each
// changes together with its SQL.
constexpr int kInputsPerProduct = 10;
constexpr int kLinesPerRecipe = 20;
// Has to equal the date written into the seeded order lines, as the schedule is asked for this one
// day.
const QDate kDay(2026, 3, 10);

int demandedProducts() {
    return smokeMode() ? 50 : 5000;
}
int structureRecipes() {
    return smokeMode() ? 20 : 2000;
}

// Products P00001... counted in pieces with a box of 12, each with two open order lines (a box and 3
// pieces) and a recipe of 10 inputs among 100 materials M001...; the structure's recipes B00001... of 20
// input lines each.
void seed() {
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        const int products = demandedProducts();
        const int recipes = structureRecipes();
        // MEVCUT runs from 0 to 6, below the 15 pieces ordered of each product (a box of 12 and 3
        // loose), so it never covers the demand.
        insertInChunks(
            db, benchCompany(), products,
            QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, MEVCUT, "
                           "DONEM, DONEMKODU) SELECT ?, CONCAT('P', LPAD(seq, 5, '0')), CONCAT('MAMUL ', "
                           "seq), 'ADET', 'KOLI', 12, seq MOD 7, 1, 1 FROM seq_1_to_{total} WHERE seq "
                           "BETWEEN ? AND ?"));
        // The 100 is repeated as seq MOD 100 in both inserts of input lines; with fewer cards some
        // lines would name a material that has none.
        insertInChunks(
            db, benchCompany(), 100,
            QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, MEVCUT, ALISFIYAT, DONEM, DONEMKODU) "
                           "SELECT ?, CONCAT('M', LPAD(seq, 3, '0')), CONCAT('GIRDI ', seq), 'KG', seq, "
                           "1.5, 1, 1 FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?"));
        // Odd seq is the box line and even seq the line in pieces: 1 and 2 go to P00001, 3 and 4
        // to P00002. FATNO 0 leaves them open.
        insertInChunks(
            db, benchCompany(), products * 2,
            QStringLiteral("INSERT INTO irsstkdet (SIRKOD, FISTUR, FISNO, SIRA, IRSTAR, MALKODU, BIRIMI, "
                           "MIKTAR, FATNO, DONEM, DONEMKODU) SELECT ?, 230, seq, 1, '2026-03-10', "
                           "CONCAT('P', LPAD(1 + (seq - 1) DIV 2, 5, '0')), IF(seq MOD 2 = 1, 'KOLI', "
                           "'ADET'), IF(seq MOD 2 = 1, 1, 3), 0, 1, 1 FROM seq_1_to_{total} WHERE seq "
                           "BETWEEN ? AND ?"));
        insertInChunks(
            db, benchCompany(), products,
            QStringLiteral(
                "INSERT INTO uretimrecetesiana (SIRKOD, RECETE_KODU, RECETE_ADI, DONEM, DONEMKODU, "
                "MALZEME_KODU, RECETETURU, SURE) SELECT ?, seq, CONCAT('RECETE ', seq), 1, 1, "
                "CONCAT('P', LPAD(seq, 5, '0')), 'NORMAL', 2 FROM seq_1_to_{total} WHERE seq "
                "BETWEEN ? AND ?"));
        // Ten consecutive seq values make one recipe: 1 to 10 belong to recipe 1 of P00001 and
        // name M002 to M011, 11 to 20 belong to recipe 2. Being consecutive, the ten materials of
        // a recipe differ from each other.
        insertInChunks(
            db, benchCompany(), products * kInputsPerProduct,
            QStringLiteral("INSERT INTO uretimrecetesi_girdi_detay (SIRKOD, RECETE_KODU, RECETE_ADI, DONEM, "
                           "DONEMKODU, SIRA, MALKODU, MALZEME_KODU, MALZEME_ADI, BIRIM, MIKTAR) SELECT ?, "
                           "1 + (seq - 1) DIV 10, CONCAT('RECETE ', 1 + (seq - 1) DIV 10), 1, 1, seq, "
                           "CONCAT('P', LPAD(1 + (seq - 1) DIV 10, 5, '0')), CONCAT('M', LPAD(1 + seq MOD "
                           "100, 3, '0')), 'GIRDI', 'KG', 0.1 FROM seq_1_to_{total} WHERE seq BETWEEN ? "
                           "AND ?"));
        // These recipes reuse the codes 1, 2, 3 and so on of the product recipes; the name and the
        // B material code tell the two sets apart. Names repeat after 50, so recipes 1 and 51 are
        // both YAPI 1 and differ by code and material.
        insertInChunks(
            db, benchCompany(), recipes,
            QStringLiteral(
                "INSERT INTO uretimrecetesiana (SIRKOD, RECETE_KODU, RECETE_ADI, DONEM, DONEMKODU, "
                "MALZEME_KODU, MALZEME_ADI, RECETETURU, TOPLAM) SELECT ?, seq, CONCAT('YAPI ', "
                "seq MOD 50), 1, 1, CONCAT('B', LPAD(seq, 5, '0')), 'URUN', 'NORMAL', 10 FROM "
                "seq_1_to_{total} WHERE seq BETWEEN ? AND ?"));
        // The recipe name is worked out again from the line number and has to match the header's:
        // seq 21 gives recipe 2, hence YAPI 2 and B00002. TUTAR 3 is 2 times 1.5.
        insertInChunks(
            db, benchCompany(), recipes * kLinesPerRecipe,
            QStringLiteral("INSERT INTO uretimrecetesi_girdi_detay (SIRKOD, RECETE_KODU, RECETE_ADI, DONEM, "
                           "DONEMKODU, SIRA, MALKODU, MALZEME_KODU, MALZEME_ADI, BIRIM, MIKTAR, BIRIM_FIYAT, "
                           "TUTAR) SELECT ?, 1 + (seq - 1) DIV 20, CONCAT('YAPI ', (1 + (seq - 1) DIV 20) "
                           "MOD 50), 1, 1, seq, CONCAT('B', LPAD(1 + (seq - 1) DIV 20, 5, '0')), "
                           "CONCAT('M', LPAD(1 + seq MOD 100, 3, '0')), 'GIRDI', 'KG', 2, 1.5, 3 FROM "
                           "seq_1_to_{total} WHERE seq BETWEEN ? AND ?"));
        // The product recipes keep their input lines in the same table under P codes, so the
        // pattern counts just the structure's lines: 40,000 in a full run.
        expectCount(db, QStringLiteral("structure lines"),
                    QStringLiteral(
                        "SELECT COUNT(*) FROM uretimrecetesi_girdi_detay WHERE SIRKOD = ? AND MALKODU LIKE "
                        "'B%'"),
                    {benchCompany()}, recipes * kLinesPerRecipe);
    });
}

}  // namespace

void registerBenchmarks() {
    addWork(
        {"master production schedule",
         std::to_string(demandedProducts()) + " products x " + std::to_string(kInputsPerProduct) + " inputs",
         10, true},
        [](benchmark::State&) { seed(); },
        [] {
            planning::MpsRequest request;
            request.from = kDay;
            request.to = kDay;
            // The code range has to take in all the P codes, because the check below expects each
            // demanded product back.
            request.codeFrom = QStringLiteral("0");
            request.codeTo = QStringLiteral("şşşşşşşşşşşşş");
            request.unit = 1;
            const planning::MpsResult result =
                planning::masterSchedule(benchDatabase(), benchCompany(), 1, 1, request);
            // Each product yields its own row and one for each of its 10 inputs, so 5,000 products
            // make 55,000 rows. Materials shared between products are expected once under each
            // product, not merged.
            if (int(result.products.size()) != demandedProducts() ||
                result.schedule.size() != result.products.size() * (kInputsPerProduct + 1))
                throw std::runtime_error("the schedule listed " + std::to_string(result.schedule.size()) +
                                         " rows");
        });

    addWork(
        {"product structure (BOM)",
         std::to_string(structureRecipes()) + " recipes x " + std::to_string(kLinesPerRecipe) + " lines", 10,
         true},
        [](benchmark::State&) { seed(); },
        [] {
            planning::BomBounds bounds;
            // Both bounds begin with B to keep out the product recipes, which sit in the same
            // tables and would raise the row count.
            bounds.codeFrom = QStringLiteral("B");
            bounds.codeTo = QStringLiteral("Bşşşşşşşşş");
            const auto rows = planning::productStructure(benchDatabase(), benchCompany(), 1, 1, bounds);
            // Each recipe takes two rows beside its 20 input lines, which makes 22, or 44,000 rows
            // for 2,000 recipes.
            if (int(rows.size()) != structureRecipes() * (kLinesPerRecipe + 2))
                throw std::runtime_error("the structure listed " + std::to_string(rows.size()) + " rows");
        });
}

}  // namespace zitra::bench
