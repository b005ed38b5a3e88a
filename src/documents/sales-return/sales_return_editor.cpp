#include "documents/sales-return/sales_return_editor.h"

#include "documents/family/account_entry.h"
#include "documents/family/document_figures.h"
#include "documents/family/line_cards.h"
#include "documents/family/line_entry.h"
#include "documents/sales-return/sales_return.h"

namespace zitra::documents {

SalesReturnEditor::SalesReturnEditor(db::Database& db, EditorLogin login)
    : DocumentEditor(db, salesReturnProfile(), std::move(login)) {}

DocumentEditor::AccountEntry SalesReturnEditor::accountEnter(double code) {
    const QString state =
        db_.scalar(QStringLiteral("SELECT DURUMU FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                   {login_.company, code})
            .toString();
    if (state != QLatin1String("Aktif"))
        return {};
    return DocumentEditor::accountEnter(code);
}

std::optional<DocumentEditor::Refusal> SalesReturnEditor::saveRefusal(
    const std::vector<DocRow>& lines) const {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].num("MIKTAR") < 0 || lines[i].num("FIYATI") < 0)
            return Refusal{QStringLiteral("Miktar ve Fiyat Eksi Olamaz"), QStringLiteral("MIKTAR"), int(i)};
    return std::nullopt;
}

void SalesReturnEditor::saveHeader(DocRow& header, const DocRow& before, int lineCount) const {
    // The time of the first save stays.
    if (!before.isEmpty("MUHKODU"))
        header.set("MUHKODU", before.value("MUHKODU"));
    header.set("Bankakodu", double(lineCount));
    creditBalances(header, header.num("GENTUT"));
}

void SalesReturnEditor::creditBalances(DocRow& header, double grandTotal) const {
    // A printed return keeps the balances of its first print, unless they went with a change of account.
    if (header.num("ODM") > 0 && !header.isEmpty("ESKIBAKIYE"))
        return;
    const double account = header.num("FIRKOD");
    const std::optional<double> read = balanceBeforeRead(header);
    const double before = read ? *read
                               : ledgerBalanceOf(db_, profile_.ledgerTable, login_.company, account) -
                                     ownMovementOf(db_, profile_.ledgerTable, login_.company, account,
                                                   header.num("FISNO"), profile_.movementText);
    // Kept as the totals are, so the balance after less the one before is the total the ledger credits.
    const bool atTwoDecimals = profile_.figuresAtTwoDecimals;
    header.set("ESKIBAKIYE", storedFigure(before, atTwoDecimals));
    header.set("YENIBAKIYE",
               storedFigure(double((long double)(header.num("ESKIBAKIYE")) - grandTotal), atTwoDecimals));
}

void SalesReturnEditor::printBalances(DocRow& header, double grandTotal) const {
    creditBalances(header, grandTotal);
    header.set("Kalan", grandTotal + header.num("Alinan"));
}

std::optional<PurchasePrices> SalesReturnEditor::cardPrices(const std::vector<DocRow>& lines,
                                                            const std::vector<bool>&, const DocRow&) const {
    // Lines of one card act one after another: the last one's prices stand. The price without VAT is the
    // line's net per unit, and the card's margin stays.
    PurchasePrices prices;
    for (const DocRow& line : lines) {
        const double quantity = line.num("MIKTAR");
        const double total = line.num("TOPLAMSATIRTUTARI");
        if (line.text("TIP") != QLatin1String(kGoodsLine) || quantity == 0 || total == 0)
            continue;
        PurchasePrices::Card& card = prices.cards[line.text("MALKODU")];
        card.price = total / quantity;
        card.total = total;
        card.quantity = quantity;
        card.net = line.num("KDVSIZISKDUSTUTAR") / quantity;
    }
    return prices;
}

std::optional<Card> SalesReturnEditor::findCard(const DocRow& line) const {
    DocRow scanned = line;
    scanned.set("MALKODU", scaleItemCode(line.text("MALKODU")));
    return DocumentEditor::findCard(scanned);
}

}  // namespace zitra::documents
