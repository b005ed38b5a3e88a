/*
 * Sets the unit cost of each priced document line against the sale price on its stock card and
 * returns the rows and caption for the cost view. It reads the document and the card table and
 * changes neither.
 */
#include "documents/family/invoice_cost.h"

#include "documents/family/line_cards.h"
#include "documents/family/vat_mode.h"

namespace zitra::documents {

InvoiceCostRequest invoiceCost(const DocumentEditor& document) {
    InvoiceCostRequest request;
    request.caption =
        QStringLiteral("KDV") + document.header().text(kVatModeColumn) + QStringLiteral(" Fatura Maliyet");
    for (const DocRow& line : document.lines()) {
        // A skipped line takes no number, as SIRA counts the rows already added.
        if (line.num("FIYATI") <= 0)
            continue;
        const double quantity = line.num("MIKTAR");
        const double total = line.num("TOPLAMSATIRTUTARI");
        // A total of 120 for 10 pieces costs 12 each; with a sale price of 15, KAR is 3, KARORAN
        // 25 and TOPLAMKAR 30.
        const double cost = total > 0 && quantity != 0 ? total / quantity : 0.0;
        const auto card =
            findStockCard(document.database(), document.login().company, line.text("MALKODU").trimmed());
        // An item without a card sells at 0, so its margin is the cost, negative.
        const double sale = card ? card->value(QStringLiteral("SFIYAT1TEMP")).toDouble() : 0.0;
        const double margin = sale - cost;
        request.rows.push_back({{"TARIH", line.value("FISTAR")},
                                {"SIRA", double(request.rows.size() + 1)},
                                {"MALKODU", line.text("MALKODU")},
                                {"MALADI", line.text("MALADI")},
                                {"BIRIM", line.text("BIRIMI")},
                                {"MIKTAR", quantity},
                                {"NETALISFIYAT", cost},
                                {"SATISFIYAT", sale},
                                {"KAR", margin},
                                {"KARORAN", cost == 0 ? 0.0 : sale / cost * 100 - 100},
                                {"TOPLAMKAR", quantity * margin}});
    }
    return request;
}

}  // namespace zitra::documents
