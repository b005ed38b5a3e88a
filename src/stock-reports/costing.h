#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"
#include "stock/card_units.h"

// Stock costing over the movements of a period: by the card's stored prices (average or list) and by
// first-in-first-out layers. Everything here reads; nothing is written.
namespace zitra::stock_reports {

enum class PriceBasis { Average, List };   // "OBF", "Alış Fıyatına Göre"
enum class CurrencyBasis { Local, Card };  // "TL / YTL", "Döviz Türüne göre"

// The movement kinds a report reads and the side each counts on; every report states its own.
struct MovementKinds {
    std::vector<int> entries;          // stock-document lines (stkdet)
    std::vector<int> exits;            // stock-document lines
    std::vector<int> neither;          // stock-document lines read but counted on no side (transfers)
    std::vector<int> dispatchEntries;  // dispatch-note lines not yet invoiced (irsstkdet)
    std::vector<int> dispatchExits;
};

struct CostingRequest {
    QString company;
    QDate from;
    QDate to;
    // A range filters only when both its bounds hold text; a report that always filters writes its
    // defaults into the boxes first.
    report_form::Range stock;
    report_form::Range mainGroup;
    report_form::Range subGroup;
    report_form::Range detailGroup;
    report_form::Range supplier;
    report_form::Range warehouse;
    int unit = 0;  // 0 main unit, 1 second, 2 third
    PriceBasis price = PriceBasis::Average;
    CurrencyBasis currency = CurrencyBasis::Local;
    MovementKinds kinds;
    // The values of an item whose exits exceed its entries are set too (negative) instead of left empty.
    bool valuesShortStock = false;
};

// What a costing hands its window: the `data` rows, the `RxDovizToplam` rows, and whether any line was
// read at all (the two empty results are worded differently).
struct CostingResult {
    bool linesFound = false;
    std::vector<QVariantMap> data;
    std::vector<QVariantMap> totals;
};

// The stock card's values a costing reads.
struct CardValues {
    stock::CardUnits units;
    QString currency;  // DOVIZTURU
    double averageBuy = 0, averageSell = 0, averageBuyForeign = 0, averageSellForeign = 0;
    double listBuy = 0, listSell = 0, foreignBuy = 0, foreignSell = 0;
};
using Cards = QHash<QString, CardValues>;

// One item's movements of one kind and unit, summed.
struct MovementSum {
    QString code;
    QString name;
    int type = 0;
    QString unit;
    double quantity = 0;
};

// One line of a first-in-first-out costing: an entry (a layer) or an exit.
struct FifoLine {
    QString code;
    QString name;
    QDate date;
    int type = 0;
    double number = 0;  // FISNO
    double line = 0;    // SIRA
    QString unit;
    double quantity = 0;
    double price = 0;         // FIYATI
    double foreignPrice = 0;  // DOVIZFIYATI
};

// The `data` rows of the stored-price costing, one per item in code order, from sums in code order: entries
// and exits in main units (a line in none of the card's units adds nothing), shown in the chosen unit and
// priced with the card's price of one chosen unit. Items that end with nothing remaining are left out.
std::vector<QVariantMap> averageRows(const std::vector<MovementSum>& sums, const Cards& cards,
                                     const CostingRequest& request);

// What is left of an item's layers (entries, oldest first) after its exits (oldest first) consume them:
// both measured in the card's main units, a layer's rest kept in its own unit at its own prices. An exit
// in none of the card's units consumes nothing, a layer in none of them is not consumed; exits left when
// the layers run out are ignored.
std::vector<FifoLine> remainingLayers(const std::vector<FifoLine>& layers, const std::vector<FifoLine>& exits,
                                      const stock::CardUnits& units);

// The same rule over lines of any form with a `quantity`: `factorOf(line)` gives a line's factor to main
// units (none for a unit the card lacks or one worth nothing, see `consumingFactor`), and `keep(layer, rest)`
// takes each layer with something left, the rest in its own unit, oldest first.
template <class Line, class FactorOf, class Keep>
void takeRemainingLayers(const std::vector<Line>& layers, const std::vector<Line>& exits,
                         const FactorOf& factorOf, const Keep& keep);
std::optional<double> consumingFactor(const stock::CardUnits& units, const QString& unit);

// The steps of that rule. A layer as exits consume it: what is left of it in main units, none consumed
// without a factor.
struct OpenLayer {
    std::optional<double> factor;
    double main = 0;
};
// The exits, each as the main units it takes (oldest first), consume the open layers oldest first.
void consumeOldestFirst(std::vector<OpenLayer>& open, const std::vector<double>& wanted);
// What is left of a layer of `quantity` in its own unit, none when nothing is.
std::optional<double> restOf(const OpenLayer& layer, double quantity);

template <class Line, class FactorOf, class Keep>
void takeRemainingLayers(const std::vector<Line>& layers, const std::vector<Line>& exits,
                         const FactorOf& factorOf, const Keep& keep) {
    std::vector<OpenLayer> open;
    open.reserve(layers.size());
    for (const Line& layer : layers) {
        const std::optional<double> factor = factorOf(layer);
        open.push_back({factor, factor ? layer.quantity * *factor : 0.0});
    }
    std::vector<double> wanted;
    wanted.reserve(exits.size());
    for (const Line& exit : exits)
        if (const std::optional<double> factor = factorOf(exit))
            wanted.push_back(exit.quantity * *factor);
    consumeOldestFirst(open, wanted);
    for (size_t i = 0; i < layers.size(); ++i)
        if (const std::optional<double> rest = restOf(open[i], layers[i].quantity))
            keep(layers[i], *rest);
}

// The `data` rows of the first-in-first-out costing from every item's remaining layers in code order.
std::vector<QVariantMap> fifoRows(const std::vector<FifoLine>& remaining, const Cards& cards,
                                  const CostingRequest& request);

// `RxDovizToplam`: the `data` rows summed per currency type.
std::vector<QVariantMap> costingTotals(const std::vector<QVariantMap>& data);

// The cards of these item codes, read in one pass.
Cards readCards(db::Database& db, const QString& company, const QStringList& codes);
// The item codes (MALKODU) of rows ordered by them, each once, in their order.
QStringList itemCodesOf(const std::vector<QVariantMap>& rows);

// The two costings over the company's lines of the request's period, kinds and ranges.
CostingResult averageCosting(db::Database& db, const CostingRequest& request);
CostingResult fifoCosting(db::Database& db, const CostingRequest& request);

// The fields of `data` and `RxDovizToplam`, as the templates read them.
const QStringList& costingFields();
const QStringList& costingTotalFields();

}  // namespace zitra::stock_reports
