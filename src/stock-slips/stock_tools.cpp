/*
 * Fills an open document with one line per stock card that has stock, where the tool decides which
 * cards count and what quantity the line gets. The cards are read completely before any line
 * changes, so a failed query leaves the document as it was. Each new line then passes through the
 * document's own card entry, so it is completed by the same rules as a typed one.
 */
#include "stock-slips/stock_tools.h"

namespace zitra::stock_slips {

using documents::CommandResult;
using documents::DocRow;

CommandResult fillFromStocks(documents::DocumentEditor& document, StockTool tool, int currentRow) {
    auto& lines = document.lines();
    // Empty lines count too: a count runs on 4 lines and is refused on 5.
    const std::size_t allowed = tool == StockTool::TakeStocks ? 4 : 1;
    if (lines.size() > allowed)
        return CommandResult::refused({});
    std::vector<QVariantMap> cards;
    try {
        // A card whose MEVCUT is NULL matches neither condition and is left out.
        cards = document.database().rows(
            QStringLiteral("SELECT * FROM stok WHERE SIRKOD = ? AND %1 ORDER BY KODU")
                .arg(tool == StockTool::CarryOver ? QStringLiteral("MEVCUT > 0")
                                                  : QStringLiteral("MEVCUT <> 0")),
            {document.login().company});
    } catch (const db::DbError& error) {
        return CommandResult::failed(error.message());
    }
    if (currentRow >= 0 && currentRow < int(lines.size()) &&
        lines[std::size_t(currentRow)].isEmpty("MALKODU"))
        document.removeLine(currentRow);
    for (const QVariantMap& card : cards) {
        const int row = document.appendLine();
        // Taken after appendLine and looked up again after enterCard, since either call may move
        // or change the lines.
        DocRow& line = lines[std::size_t(row)];
        const auto c = [&card](const char* column) { return card.value(QString::fromLatin1(column)); };
        line.set("MALKODU", c("KODU"));
        line.set("BARKODU", c("BARKODU"));
        line.set("MALADI", c("ADI"));
        line.set("BIRIMI", c("BIRIM"));
        line.set("Uretici", c("URETICIKODU"));
        line.set("KDV", c("KDV"));
        line.set("FIRKOD", 0.0);
        // With 30 on hand the three tools give 0, -30 and 30. With -5 on hand the zeroing gives 5.
        const double onHand = c("MEVCUT").toDouble();
        // The count starts from nothing counted; the zeroing takes the stock off; the carry-over brings it.
        const double quantity = tool == StockTool::TakeStocks   ? 0.0
                                : tool == StockTool::ZeroStocks ? -onHand
                                                                : onHand;
        line.set("MIKTAR", quantity);
        if (tool != StockTool::CarryOver)
            line.set("FARK", onHand);
        document.enterCard(row, card);
        // The code's entry keeps a positive quantity and takes 1 for any other: the line is computed again.
        if (quantity <= 0) {
            lines[std::size_t(row)].set("MIKTAR", quantity);
            document.lineLookupCell(row, QStringLiteral("MIKTAR"));
        }
    }
    // An empty result means done, also when no card matched.
    return {};
}

}  // namespace zitra::stock_slips
