#include "documents/purchase-invoice/purchase_invoice_editor.h"

#include "documents/family/line_cards.h"
#include "documents/family/line_entry.h"
#include "documents/purchase-invoice/purchase_invoice.h"

namespace zitra::documents {

PurchaseInvoiceEditor::PurchaseInvoiceEditor(db::Database& db, EditorLogin login)
    : DocumentEditor(db, purchaseInvoiceProfile(), std::move(login)) {}

void PurchaseInvoiceEditor::saveHeader(DocRow& header, const DocRow& before, int lineCount) const {
    if (!before.isEmpty("MUHKODU"))
        header.set("MUHKODU", before.text("MUHKODU").toUpper());
    header.set("Bankakodu", double(lineCount));
}

std::optional<Card> PurchaseInvoiceEditor::findCard(const DocRow& line) const {
    if (line.text("TIP") == QLatin1String(kServiceLine))
        return DocumentEditor::findCard(line);
    const QString typed = scaleItemCode(line.text("MALKODU"));
    const QString trimmed = typed.trimmed();
    // One round trip, each branch on its own index; the rank keeps the order code, barcode, barcode 1, 2.
    QStringList branches{
        QStringLiteral("(SELECT 0 AS zitra_rank, s.* FROM stok s WHERE SIRKOD = ? AND KODU = ? LIMIT 1)"),
        QStringLiteral("(SELECT 2 AS zitra_rank, s.* FROM stok s WHERE SIRKOD = ? AND BARKODU1 = ? LIMIT 1)"),
        QStringLiteral(
            "(SELECT 3 AS zitra_rank, s.* FROM stok s WHERE SIRKOD = ? AND BARKODU2 = ? LIMIT 1)")};
    QVariantList params{login_.company, typed, login_.company, trimmed, login_.company, trimmed};
    // The first barcode is a number: only digits can name it.
    if (const std::optional<QString> digits = barcodeDigits(typed)) {
        branches << QStringLiteral(
            "(SELECT 1 AS zitra_rank, s.* FROM stok s WHERE SIRKOD = ? AND BARKODU = ? LIMIT 1)");
        params << login_.company << digits->toDouble();
    }
    const auto rows = db_.rows(
        branches.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY zitra_rank LIMIT 1"),
        params);
    if (rows.empty())
        return std::nullopt;
    Card card = rows.front();
    card.remove(QStringLiteral("zitra_rank"));
    return card;
}

}  // namespace zitra::documents
