/*
 * Fills a slip with one line per row of the count table, priced from the item's card. The rows are
 * read in full before the slip is touched, so a database error leaves it as it was. Each new line
 * gets its raw values first, then the line calculation, and is mirrored last so that the
 * calculated figures are included.
 */
#include "stock-slips/count_lines.h"

#include "documents/family/line_calc.h"

namespace zitra::stock_slips {

using documents::CommandResult;
using documents::DocRow;

CommandResult linesFromCount(documents::DocumentEditor& document, int currentRow) {
    auto& lines = document.lines();
    // One line is accepted because it may be the empty entry line; the refusal carries no text.
    if (lines.size() > 1)
        return CommandResult::refused({});
    std::vector<QVariantMap> counted;
    try {
        counted = document.database().rows(
            QStringLiteral("SELECT h.MALKODU, h.MALADI, h.BIRIM, h.MIKTAR, s.ALISFIYAT FROM hakdepo h "
                           "LEFT JOIN stok s ON s.SIRKOD = ? AND s.KODU = h.MALKODU ORDER BY h.KAYITNO"),
            {document.login().company});
    } catch (const db::DbError& error) {
        return CommandResult::failed(error.message());
    }
    // The empty entry line makes room; a line with an item stays.
    if (currentRow >= 0 && currentRow < int(lines.size()) &&
        lines[std::size_t(currentRow)].isEmpty("MALKODU"))
        document.removeLine(currentRow);
    const DocRow& header = document.header();
    for (const QVariantMap& row : counted) {
        const int at = document.appendLine();
        // The line is fetched by index after the append, because growing the list can invalidate
        // references to earlier lines.
        DocRow& line = lines[std::size_t(at)];
        const QString code = row.value(QStringLiteral("MALKODU")).toString();
        bool numeric = false;
        // A code that reads as a number also becomes the barcode: "0123" gives 123, while "AB12"
        // leaves it empty.
        const double barcode = code.trimmed().toDouble(&numeric);
        // A code without a card comes back from the left join with a null price, which reads as 0.
        const double cost = row.value(QStringLiteral("ALISFIYAT")).toDouble();
        const double quantity = row.value(QStringLiteral("MIKTAR")).toDouble();
        line.set("MALKODU", code);
        line.set("BARKODU", numeric ? QVariant(barcode) : QVariant());
        line.set("MALADI", row.value(QStringLiteral("MALADI")));
        line.set("BIRIMI", row.value(QStringLiteral("BIRIM")));
        line.set("Uretici", 0.0);
        line.set("KDV", 0.0);
        line.set("MIKTAR", quantity);
        line.set("FIRKOD", 0.0);
        line.set("FIRMAADI", QVariant());
        line.set("FIYATI", cost);
        line.set("ALISFIYATI", cost);
        line.set("TUTAR", cost * quantity);
        documents::lineCalc(line, documents::generalPercentOf(header.value("ISKORN")), header.num("DOVIZKUR"),
                            document.profile().lineCalcRules);
        document.mirrorLineSync(at);
    }
    // An empty count table adds no line, and the slip is not marked as changed here.
    if (!counted.empty())
        document.markChanged();
    return {};
}

}  // namespace zitra::stock_slips
