#include "documents/family/vat_mode.h"

#include "documents/family/document_discounts.h"
#include "documents/family/line_cards.h"
#include "documents/family/line_entry.h"

namespace zitra::documents {

namespace {

using Wide = long double;

// The VAT rate of the line's own card: the stock card of a goods line, the service card of a service line.
double cardRate(DocumentEditor& document, const DocRow& line) {
    const QString code = line.text("MALKODU");
    if (code.isEmpty())
        return 0;
    const QString& company = document.login().company;
    const std::optional<Card> card = line.text("TIP") == QLatin1String(kServiceLine)
                                         ? findServiceCard(document.database(), company, code)
                                         : findStockCard(document.database(), company, code);
    return card ? card->value(QStringLiteral("KDV")).toDouble() : 0.0;
}

}  // namespace

bool switchVatMode(DocumentEditor& document, const QString& mode) {
    const QString included = QString::fromUtf8(kVatIncluded);
    const QString excluded = QString::fromUtf8(kVatExcluded);
    const bool onlyIncluded = document.profile().vatModeOnlyIncluded;
    if ((!onlyIncluded && mode != included && mode != excluded) ||
        document.header().text(kVatModeColumn) == mode)
        return false;
    document.header().set(kVatModeColumn, mode);
    const double headerRate = document.header().num("DOVIZKUR");
    for (DocRow& line : document.lines()) {
        if (line.isEmpty("MALKODU") && line.isEmpty("MALADI"))
            continue;
        if (mode == included) {
            line.set("KDV", 0.0);
            continue;
        }
        // A member may keep a rate the user gave the line: its price is taken as without VAT already.
        if (document.profile().vatSplitOnlyWithoutRate && line.num("KDV") != 0)
            continue;
        const double rate = cardRate(document, line);
        const double price = priceWithoutVat(line.num("FIYATI"), rate);
        line.set("FIYATI", price);
        line.set("KDV", rate);
        line.set("TUTAR", double(Wide(line.num("MIKTAR")) * Wide(price)));
        line.set("DOVIZFIYATI", headerRate == 0 ? 0.0 : double(Wide(price) / Wide(headerRate)));
    }
    recalcAllLines(document);
    document.markChanged();
    return true;
}

}  // namespace zitra::documents
