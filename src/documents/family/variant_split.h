#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "db/database.h"
#include "documents/family/doc_row.h"

namespace zitra::documents {

// At most this many sizes and this many colours of an item are split; further rows of a set are left out.
inline constexpr int kVariantCapacity = 40;

struct VariantName {
    QString code;  // the set's code (BEDENKODU, RENKKODU)
    QString name;  // KIRILIMAADI
};

// The colours (rows) and sizes (columns) of one line's item with the quantity typed for each. An item with
// sizes only has one row of no colour; one with colours only one column of no size.
struct VariantMatrix {
    bool sizes = false;
    bool colours = false;
    std::vector<VariantName> sizeNames;           // one per column; a single empty one without sizes
    std::vector<VariantName> colourNames;         // one per row; a single empty one without colours
    std::vector<std::vector<double>> quantities;  // [row][column]

    int rows() const { return int(colourNames.size()); }
    int columns() const { return int(sizeNames.size()); }
    double total() const;
    double rowTotal(int row) const;
    double columnTotal(int column) const;
};

// The sizes and colours of the stock card of `code`, all quantities 0; none when the item has neither (or no
// card): "Bu ürün için Variant tanımlanmamış!".
std::optional<VariantMatrix> variantMatrixOf(db::Database& db, const QString& company, const QString& code);
inline constexpr char kNoVariantsMessage[] = "Bu ürün için Variant tanımlanmamış!";

// Puts the quantities already split for the line SIRA into their cells (by size and colour name); a row whose
// names match no cell is left out.
void placeVariantRows(VariantMatrix& matrix, const std::vector<DocRow>& rows, double sira);

// The OK of the split: the total must equal the line's quantity when that is above 0. The message that keeps
// the dialog open, or none.
std::optional<QString> variantTotalRefusal(double total, double lineQuantity);

// The split into the window's variant rows: a cell above 0 updates its row (the line's columns copied over
// it by name) or appends one of the table's layout (`layoutOf`), a cell of 0 or less deletes its row.
void writeVariantSplit(std::vector<DocRow>& rows, const VariantMatrix& matrix, const DocRow& line,
                       const DocRow& emptyRow);

}  // namespace zitra::documents
