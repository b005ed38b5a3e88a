#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace zitra::production {

// One recipe or one production order as its window holds it: the header row and the rows of each detail
// table, column -> value, with every column the tables hold (a save writes back what it loaded).
struct RecipeDocument {
    QVariantMap header;
    QVariantMap mainProduct;  // the output row ("Ana Mamul"); empty until a main material is chosen
    std::vector<QVariantMap> byProducts;
    std::vector<QVariantMap> inputs;
    std::vector<QVariantMap> costItems;
    std::vector<QVariantMap> tools;  // recipes only: orders carry no tool rows
    QVariantMap loaded;              // the header as it was read (its key and change counter); empty: new
};

// Where a kind of recipe document is stored: its header table, its detail tables and the columns a header
// and its rows share as their key.
struct RecipeTables {
    QString header;
    QString mainProduct;
    QString byProducts;
    QString inputs;
    QString costItems;
    QString tools;  // empty: the kind has no tool rows
    QStringList key;
};

// The recipe tables (key: company, recipe code and name, period keys) and the order tables (key: company,
// period keys, batch number).
const RecipeTables& recipeTables();
const RecipeTables& orderTables();

// The texts of the stock types and states the production windows compare and write.
inline constexpr const char* kMainProductKind = "Ana Mamul";
inline constexpr const char* kCostItemKind = "MSR";
inline constexpr const char* kNotStarted = "Başlamadı";
inline constexpr const char* kStarted = "Başladı";
inline constexpr const char* kFinished = "Bitti";

}  // namespace zitra::production
