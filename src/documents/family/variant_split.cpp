/*
 * Turns an item's colour and size sets into a quantity matrix and the matrix back into variant
 * rows. variantMatrixOf reads the stock card and makes an empty matrix, placeVariantRows fills it
 * from the existing rows, variantTotalRefusal judges the total, and writeVariantSplit updates,
 * adds or deletes one row per cell. Rows and cells find each other by the line's SIRA and the two
 * names, so both directions must use the same names.
 */
#include "documents/family/variant_split.h"

#include <algorithm>

namespace zitra::documents {

namespace {

// Only this exact word counts, apart from spaces around it; a null or other value means no.
bool isYes(const QVariant& flag) {
    return flag.toString().trimmed() == QStringLiteral("Evet");
}

// Reads one set in its SIRA order, which becomes the order of the matrix's rows or columns. The
// two-argument arg() fills %1 and both places of %2 in one go, and the next one fills %3; the
// company and the set are bound as values.
std::vector<VariantName> setNames(db::Database& db, const QString& table, const QString& codeColumn,
                                  const QString& company, const QString& set) {
    std::vector<VariantName> names;
    // Identifiers are the two fixed tables of this file.
    for (const QVariantMap& row :
         db.rows(QStringLiteral("SELECT %2, KIRILIMAADI FROM %1 WHERE SIRKOD = ? AND "
                                "%2 = ? ORDER BY SIRA LIMIT %3")
                     .arg(table, codeColumn)
                     .arg(kVariantCapacity),
                 {company, set}))
        names.push_back(
            {row.value(codeColumn).toString(), row.value(QStringLiteral("KIRILIMAADI")).toString()});
    return names;
}

// The key of a variant row within its line: the size name and the colour name.
bool sameKey(const DocRow& row, double sira, const VariantName& size, const VariantName& colour) {
    // The codes are no help here: the query selects names by their set code, so the entries of a
    // set share it and only the name tells them apart.
    return row.num("SIRA") == sira && row.text("VARIANT1ADI") == size.name &&
           row.text("VARIANT2ADI") == colour.name;
}

}  // namespace

double VariantMatrix::rowTotal(int row) const {
    double sum = 0;
    for (double q : quantities[std::size_t(row)]) sum += q;
    return sum;
}

double VariantMatrix::columnTotal(int column) const {
    double sum = 0;
    for (const auto& row : quantities) sum += row[std::size_t(column)];
    return sum;
}

double VariantMatrix::total() const {
    double sum = 0;
    for (int r = 0; r < rows(); ++r) sum += rowTotal(r);
    return sum;
}

std::optional<VariantMatrix> variantMatrixOf(db::Database& db, const QString& company, const QString& code) {
    const auto cards = db.rows(QStringLiteral("SELECT BEDEN_DETAYLI, BEDEN_KODU, RENK_DETAYLI FROM "
                                              "stok WHERE SIRKOD = ? AND KODU = ?"),
                               {company, code});
    if (cards.empty())
        return std::nullopt;
    const QVariantMap& card = cards.front();
    VariantMatrix matrix;
    matrix.sizes = isYes(card.value(QStringLiteral("BEDEN_DETAYLI")));
    matrix.colours = isYes(card.value(QStringLiteral("RENK_DETAYLI")));
    if (!matrix.sizes && !matrix.colours)
        return std::nullopt;
    if (matrix.sizes)
        matrix.sizeNames = setNames(db, QStringLiteral("beden_detay"), QStringLiteral("BEDENKODU"), company,
                                    card.value(QStringLiteral("BEDEN_KODU")).toString());
    // The card keeps one variant code, its "Renk Kodu" (BEDEN_KODU): it names the size set and the colour
    // set alike. RENK_KODU is the card's status ("Aktif", "Pasif"), no set.
    if (matrix.colours)
        matrix.colourNames = setNames(db, QStringLiteral("renk_detay"), QStringLiteral("RENKKODU"), company,
                                      card.value(QStringLiteral("BEDEN_KODU")).toString());
    // No sizes (or colours): one cell of no name takes the colour's (or size's) quantity.
    if (matrix.sizeNames.empty())
        matrix.sizeNames.push_back({});
    if (matrix.colourNames.empty())
        matrix.colourNames.push_back({});
    // Sized after the nameless entries are in, so there is at least one cell and every row has the
    // same length. Three colours without sizes give 3 rows of 1 quantity.
    matrix.quantities.assign(matrix.colourNames.size(), std::vector<double>(matrix.sizeNames.size(), 0.0));
    return matrix;
}

void placeVariantRows(VariantMatrix& matrix, const std::vector<DocRow>& rows, double sira) {
    for (const DocRow& row : rows) {
        if (row.num("SIRA") != sira)
            continue;
        const auto size =
            std::find_if(matrix.sizeNames.begin(), matrix.sizeNames.end(),
                         [&](const VariantName& n) { return n.name == row.text("VARIANT1ADI"); });
        const auto colour =
            std::find_if(matrix.colourNames.begin(), matrix.colourNames.end(),
                         [&](const VariantName& n) { return n.name == row.text("VARIANT2ADI"); });
        if (size == matrix.sizeNames.end() || colour == matrix.colourNames.end())
            continue;
        // The iterator distances are the cell's indexes: the second colour and the third size give
        // quantities[1][2]. If two rows name the same cell, the later one replaces the earlier
        // quantity.
        matrix.quantities[std::size_t(colour - matrix.colourNames.begin())]
                         [std::size_t(size - matrix.sizeNames.begin())] = row.num("VARIANTMIKTAR");
    }
}

std::optional<QString> variantTotalRefusal(double total, double lineQuantity) {
    // For a line of 10, a total of 12 is refused as too much, 8 as too little, and 10 passes. A
    // line of 0 or -10 skips both checks.
    if (lineQuantity > 0 && total > lineQuantity)
        return QStringLiteral("Girilen Kırılım Miktarı Ürün Miktarından Fazla!");
    if (lineQuantity > 0 && total < lineQuantity)
        return QStringLiteral("Girilen Kırılım Miktarı Ürün Miktarından Az!");
    return std::nullopt;
}

void writeVariantSplit(std::vector<DocRow>& rows, const VariantMatrix& matrix, const DocRow& line,
                       const DocRow& emptyRow) {
    const double sira = line.num("SIRA");
    for (int r = 0; r < matrix.rows(); ++r)
        for (int c = 0; c < matrix.columns(); ++c) {
            const VariantName& size = matrix.sizeNames[std::size_t(c)];
            const VariantName& colour = matrix.colourNames[std::size_t(r)];
            const double quantity = matrix.quantities[std::size_t(r)][std::size_t(c)];
            // Searched anew for each cell, because erasing or appending a row makes earlier
            // iterators into `rows` unusable.
            const auto found = std::find_if(rows.begin(), rows.end(), [&](const DocRow& row) {
                return sameKey(row, sira, size, colour);
            });
            if (quantity <= 0) {
                if (found != rows.end())
                    rows.erase(found);
                continue;
            }
            // Appending may move the whole vector, so `line` must not be an element of `rows`. The
            // pointer is taken after that and used only until the next cell.
            DocRow* row = found != rows.end() ? &*found : &rows.emplace_back(emptyRow);
            // Copied before the variant columns are set, so that nothing from the line can replace
            // them. The copy also gives a new row its SIRA, by which sameKey finds it next time.
            // KSIRA gets its final number only when the rows are prepared for storing.
            row->copyFrom(line);
            row->set("VARIANT1", size.code);
            row->set("VARIANT1ADI", size.name);
            row->set("VARIANT2", colour.code);
            row->set("VARIANT2ADI", colour.name);
            row->set("VARIANTMIKTAR", quantity);
        }
}

}  // namespace zitra::documents
