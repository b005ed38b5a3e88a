#include "documents/family/stock_effect.h"

#include <algorithm>

#include "db/column_widths.h"
#include "db/joined_rows.h"
#include "documents/family/line_entry.h"
#include "stock/card_totals_move.h"

namespace zitra::documents {

namespace {

QString placeholders(qsizetype count) {
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i) marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

}  // namespace

CardMove& CardMove::operator+=(const CardMove& other) {
    quantity += other.quantity;
    value += other.value;
    currencyValue += other.currencyValue;
    return *this;
}

CardMove recordOf(const DocRow& line) {
    return {line.num(kRecordQuantity), line.num(kRecordValue), line.num(kRecordCurrencyValue)};
}

void setRecord(DocRow& line, const CardMove& record) {
    line.set(kRecordQuantity, record.quantity);
    line.set(kRecordValue, record.value);
    line.set(kRecordCurrencyValue, record.currencyValue);
}

std::optional<double> unitMultiplier(const Card& card, const QString& unit, bool firstMatchWins) {
    std::optional<double> multiplier;
    const std::pair<const char*, const char*> units[] = {
        {"BIRIM", nullptr}, {"2BIRIM", "2BIRIMMIKTAR"}, {"3BIRIM", "3BIRIMMIKTAR"}};
    for (const auto& [unitColumn, amountColumn] : units) {
        if (unit != card.value(QString::fromLatin1(unitColumn)).toString())
            continue;
        multiplier = amountColumn ? card.value(QString::fromLatin1(amountColumn)).toDouble() : 1.0;
        if (firstMatchWins)
            break;
    }
    return multiplier;
}

LineCardEffect lineCardEffect(const DocRow& line, bool goods, double multiplier, const DocRow* stored,
                              bool servicesMove) {
    // Where the card stands for this line now: the stored row's figures (on the record's card), or for a new
    // line what its source already booked.
    QString baseCard;
    bool baseService = !goods;
    double baseQuantity = 0;
    double baseValue = 0;
    CardMove record;
    if (stored) {
        baseService = stored->text("TIP") == QLatin1String(kServiceLine);
        if (!baseService || servicesMove) {
            baseCard = stored->text("MALKODU");
            baseQuantity = stored->num("MIKTAR") * stored->num("BIRIMMIKTARTEMP");
            baseValue = stored->num("KDVSIZISKDUSTUTAR");
            record = recordOf(*stored);
        }
    } else {
        baseCard = line.text("MALKODUTEMP");
        baseQuantity = line.num("MIKTARTEMP") * line.num("BIRIMMIKTARTEMP");
        baseValue = line.num("TLTEMP");
    }

    LineCardEffect effect;
    const auto movesOf = [&effect](bool service) -> std::map<QString, CardMove>& {
        return service ? effect.moves.service : effect.moves.stock;
    };
    if (!goods && !servicesMove) {
        if (!baseCard.isEmpty() && !record.isZero())
            movesOf(baseService)[baseCard] += -record;
        return effect;
    }
    const QString card = line.text("MALKODU");
    const double quantity = line.num("MIKTAR") * multiplier;
    const double value = line.num("KDVSIZISKDUSTUTAR");
    const double currencyPrice = line.num("DOVIZFIYATI");
    if (!baseCard.isEmpty() && baseCard == card && baseService == !goods) {
        CardMove move;
        move.quantity = quantity == baseQuantity ? 0.0 : quantity - baseQuantity;
        move.value = value == baseValue ? 0.0 : value - baseValue;
        move.currencyValue = currencyPrice * move.quantity;
        movesOf(!goods)[card] += move;
        record += move;
        effect.record = record;
        return effect;
    }
    if (!baseCard.isEmpty() && !record.isZero())
        movesOf(baseService)[baseCard] += -record;
    const CardMove full{quantity, value, currencyPrice * quantity};
    movesOf(!goods)[card] += full;
    effect.record = full;
    return effect;
}

void addRecordRemoval(CardMoves& total, const DocRow& stored) {
    const CardMove record = recordOf(stored);
    if (record.isZero() || stored.isEmpty("MALKODU"))
        return;
    auto& moves = stored.text("TIP") == QLatin1String(kServiceLine) ? total.service : total.stock;
    moves[stored.text("MALKODU")] += -record;
}

void addMoves(CardMoves& total, const CardMoves& moves) {
    for (const auto& [code, move] : moves.stock) total.stock[code] += move;
    for (const auto& [code, move] : moves.service) total.service[code] += move;
}

namespace {

QStringList codesOf(const std::map<QString, CardMove>& moves) {
    QStringList codes;
    for (const auto& [code, move] : moves) codes << code;
    return codes;
}

}  // namespace

void lockCards(db::Database& db, const DocumentProfile& profile, const QString& company,
               const CardMoves& moves) {
    lockCards(db, profile.stockCardTable, company, codesOf(moves.stock));
    lockCards(db, profile.serviceCardTable, company, codesOf(moves.service));
}

void applyCardMoves(db::Database& db, const DocumentProfile& profile, const QString& company,
                    const CardMoves& moves, const PurchasePrices* prices) {
    // A card the document leaves where it was (a line saved unchanged, a dispatch note's line invoiced as
    // the note booked it) is not moved; a price the document gives it still reaches it, after the moves.
    const auto moved = [](std::map<QString, CardMove> all) {
        std::erase_if(all, [](const auto& entry) { return entry.second.isZero(); });
        return all;
    };
    const StockSide side = stockSideOf(profile.stock);
    applyCardMoves(db, profile.stockCardTable, company, side, moved(moves.stock), prices);
    applyCardMoves(db, profile.serviceCardTable, company, side, moved(moves.service));
}

void lockCards(db::Database& db, const QString& table, const QString& company, QStringList codes) {
    codes.removeAll(QString());
    codes.removeDuplicates();
    std::sort(codes.begin(), codes.end());
    for (qsizetype first = 0; first < codes.size(); first += kCodesPerStatement) {
        const QStringList part = codes.mid(first, kCodesPerStatement);
        QVariantList params{company};
        for (const QString& code : part) params << code;
        db.exec(QStringLiteral("SELECT KODU FROM %1 FORCE INDEX (PRIMARY) WHERE SIRKOD = ? AND KODU IN (%2) "
                               "ORDER BY KODU FOR UPDATE")
                    .arg(db::quoteIdentifier(table), placeholders(part.size())),
                params);
    }
}

namespace {

// The update's text after its table of deltas, made once for each card table, side and pricing: some fifteen
// expressions were written out and joined at every save.
const QString& cardMoveTail(const QString& table, StockSide side, const PurchasePrices& priced,
                            bool partlyPriced) {
    // Each thread keeps its own: workers of one program save at once.
    thread_local QHash<QString, QString> kept;
    const QString key =
        table + u'|' + QString::number(int(side)) + u'|' +
        (priced.cards.empty() ? QStringLiteral("-")
                              : QString(priced.vatIncluded ? u'v' : u'n') + (partlyPriced ? u'p' : u'a'));
    if (const auto found = kept.constFind(key); found != kept.cend())
        return *found;
    QStringList settings;
    if (!priced.cards.empty())
        settings << purchasePriceAssignments(priced.vatIncluded, partlyPriced);
    settings +=
        stock::cardMoveAssignments(side == StockSide::Exit ? stock::CardSide::Exit : stock::CardSide::Entry);
    // The card's key is named: left to choose, the server weighs every index that starts with the company,
    // which cost more than the update itself.
    return *kept.insert(key, QStringLiteral(" STRAIGHT_JOIN ") + db::quoteIdentifier(table) +
                                 QStringLiteral(" s FORCE INDEX (PRIMARY) ON s.KODU = d.KODU SET ") +
                                 settings.join(QStringLiteral(", ")) + QStringLiteral(" WHERE s.SIRKOD = ?"));
}

}  // namespace

void applyCardMoves(db::Database& db, const QString& table, const QString& company, StockSide side,
                    const std::map<QString, CardMove>& moves, const PurchasePrices* prices) {
    if (side == StockSide::None || moves.empty()) {
        if (prices)
            setPurchasePrices(db, table, company, *prices);
        return;
    }
    // The deltas are read first and in the order of their codes, each card found by its key and locked as
    // it is moved: two documents moving the same cards take them in the same order and never wait on each
    // other in a circle, with no locking read before the update.
    if (side == StockSide::Ordered) {
        // Only the quantity on open orders follows the document, by its delta.
        std::vector<QVariantList> deltas;
        for (const auto& [code, delta] : moves) deltas.push_back({code, delta.quantity});
        for (const db::JoinedRows::Part& part :
             db::JoinedRows({"KODU", "DQ"}, {db::columnType(db, table, QStringLiteral("KODU")), "double"},
                            deltas)
                 .tables(QStringLiteral("d")))
            db.exec(
                QStringLiteral("UPDATE %2 STRAIGHT_JOIN %1 s FORCE INDEX (PRIMARY) ON s.KODU = d.KODU "
                               "SET s.SIPARIS = ROUND(COALESCE(s.SIPARIS, 0) + d.DQ, 4) WHERE s.SIRKOD = ?")
                    .arg(db::quoteIdentifier(table), part.sql),
                part.params + QVariantList{company});
        if (prices)
            setPurchasePrices(db, table, company, *prices);
        return;
    }
    // A card the document moves takes its first purchase prices in the same update; a card it prices and
    // does not move is priced before the moved ones when its code comes before theirs, else after them, so
    // that the cards are locked in the order of their codes, as another document moving them all takes them
    // (a stored document saved with one line changed moves that line's card only, and prices the others).
    PurchasePrices priced, pricedBefore, pricedAfter;
    if (prices) {
        priced.vatIncluded = pricedBefore.vatIncluded = pricedAfter.vatIncluded = prices->vatIncluded;
        for (const auto& [code, card] : prices->cards)
            (moves.count(code)             ? priced
             : code < moves.begin()->first ? pricedBefore
                                           : pricedAfter)
                .cards.emplace(code, card);
    }
    setPurchasePrices(db, table, company, pricedBefore);
    // One priced between two moved ones: the rest are locked first, in that order.
    if (!pricedAfter.cards.empty() && pricedAfter.cards.begin()->first < moves.rbegin()->first) {
        QStringList codes = codesOf(moves);
        for (const auto& [code, card] : pricedAfter.cards) codes << code;
        lockCards(db, table, company, codes);
    }
    QStringList columns{"KODU", "DQ", "DV", "DC"};
    QStringList types{db::columnType(db, table, QStringLiteral("KODU")), "double", "double", "double"};
    if (!priced.cards.empty()) {
        columns += purchasePriceColumns();
        types += purchasePriceTypes();
    }
    std::vector<QVariantList> deltas;
    deltas.reserve(moves.size());
    for (const auto& [code, delta] : moves) {
        QVariantList row{code, delta.quantity, delta.value, delta.currencyValue};
        if (!priced.cards.empty()) {
            const auto card = priced.cards.find(code);
            row += card == priced.cards.end() ? noPriceValues() : purchasePriceValues(card->second);
        }
        deltas.push_back(std::move(row));
    }
    const QString& tail = cardMoveTail(table, side, priced, priced.cards.size() < moves.size());
    for (const db::JoinedRows::Part& part :
         db::JoinedRows(columns, types, deltas).tables(QStringLiteral("d")))
        db.exec(QStringLiteral("UPDATE ") + part.sql + tail, part.params + QVariantList{company});
    setPurchasePrices(db, table, company, pricedAfter);
}

}  // namespace zitra::documents
