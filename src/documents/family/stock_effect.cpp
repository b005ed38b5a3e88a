#include "documents/family/stock_effect.h"

#include <algorithm>

#include "documents/family/line_entry.h"

namespace zitra::documents {

namespace {

constexpr qsizetype kCodesPerStatement = 500;

double num(const QVariantMap& row, const char* column) {
    return row.value(QString::fromLatin1(column)).toDouble();
}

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

std::optional<double> unitMultiplier(const Card& card, const QString& unit) {
    std::optional<double> multiplier;
    if (unit == card.value(QStringLiteral("BIRIM")).toString())
        multiplier = 1.0;
    if (unit == card.value(QStringLiteral("2BIRIM")).toString())
        multiplier = card.value(QStringLiteral("2BIRIMMIKTAR")).toDouble();
    if (unit == card.value(QStringLiteral("3BIRIM")).toString())
        multiplier = card.value(QStringLiteral("3BIRIMMIKTAR")).toDouble();
    return multiplier;
}

LineCardEffect lineCardEffect(const DocRow& line, bool goods, double multiplier, const DocRow* stored) {
    // Where the card stands for this line now: the stored row's figures (on the record's card), or for a new
    // line what its source already booked.
    QString baseCard;
    double baseQuantity = 0;
    double baseValue = 0;
    CardMove record;
    if (stored) {
        const bool storedGoods = stored->text("TIP") != QLatin1String(kServiceLine);
        if (storedGoods) {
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
    if (!goods) {
        if (!baseCard.isEmpty() && !record.isZero())
            effect.moves[baseCard] += -record;
        return effect;
    }
    const QString card = line.text("MALKODU");
    const double quantity = line.num("MIKTAR") * multiplier;
    const double value = line.num("KDVSIZISKDUSTUTAR");
    const double currencyPrice = line.num("DOVIZFIYATI");
    if (!baseCard.isEmpty() && baseCard == card) {
        CardMove move;
        move.quantity = quantity == baseQuantity ? 0.0 : quantity - baseQuantity;
        move.value = value == baseValue ? 0.0 : value - baseValue;
        move.currencyValue = currencyPrice * move.quantity;
        effect.moves[card] += move;
        record += move;
        effect.record = record;
        return effect;
    }
    if (!baseCard.isEmpty() && !record.isZero())
        effect.moves[baseCard] += -record;
    const CardMove full{quantity, value, currencyPrice * quantity};
    effect.moves[card] += full;
    effect.record = full;
    return effect;
}

std::map<QString, CardMove> recordRemoval(const DocRow& stored) {
    std::map<QString, CardMove> moves;
    const CardMove record = recordOf(stored);
    if (!record.isZero() && !stored.isEmpty("MALKODU"))
        moves[stored.text("MALKODU")] += -record;
    return moves;
}

void addMoves(std::map<QString, CardMove>& total, const std::map<QString, CardMove>& moves) {
    for (const auto& [code, move] : moves) total[code] += move;
}

void lockCards(db::Database& db, const QString& table, const QString& company, QStringList codes) {
    codes.removeAll(QString());
    codes.removeDuplicates();
    std::sort(codes.begin(), codes.end());
    for (qsizetype first = 0; first < codes.size(); first += kCodesPerStatement) {
        const QStringList part = codes.mid(first, kCodesPerStatement);
        QVariantList params{company};
        for (const QString& code : part) params << code;
        db.exec(
            QStringLiteral("SELECT KODU FROM %1 WHERE SIRKOD = ? AND KODU IN (%2) ORDER BY KODU FOR UPDATE")
                .arg(db::quoteIdentifier(table), placeholders(part.size())),
            params);
    }
}

void applyCardMoves(db::Database& db, const QString& table, const QString& company, StockSide side,
                    const std::map<QString, CardMove>& moves) {
    if (side == StockSide::None)
        return;
    const bool exit = side == StockSide::Exit;
    const QString t = db::quoteIdentifier(table);
    const QString quantityColumn = exit ? QStringLiteral("CIKMIK") : QStringLiteral("GIRMIK");
    const QString valueColumn =
        exit ? QStringLiteral("CIKISLARINTUTARI") : QStringLiteral("GIRISLERINTUTARI");
    const QString currencyColumn =
        exit ? QStringLiteral("CIKISLARINTUTARIDVZ") : QStringLiteral("GIRISLERINTUTARIDVZ");
    const QString move = QStringLiteral(
                             "UPDATE %1 SET %2 = COALESCE(%2, 0) + ?, %3 = COALESCE(%3, 0) + ?, "
                             "%4 = COALESCE(%4, 0) + ? WHERE SIRKOD = ? AND KODU = ?")
                             .arg(t, quantityColumn, valueColumn, currencyColumn);
    const QString read = QStringLiteral(
                             "SELECT DEVREDEN, GIRMIK, CIKMIK, GIRISLERINTUTARI, GIRISLERINTUTARIDVZ, "
                             "CIKISLARINTUTARI, CIKISLARINTUTARIDVZ, ORTALISFIYATI, ORTALISFIYATIDVZ, "
                             "ORTSATISFIYATI, ORTSATISFIYATIDVZ, STOKBAKIYESITUTARI, STOKBAKIYESITUTARIDVZ "
                             "FROM %1 WHERE SIRKOD = ? AND KODU = ?")
                             .arg(t);
    const QString settle =
        QStringLiteral(
            "UPDATE %1 SET MEVCUT = ?, ORTALISFIYATI = ?, ORTALISFIYATIDVZ = ?, ORTSATISFIYATI = ?, "
            "ORTSATISFIYATIDVZ = ?, STOKBAKIYESITUTARI = ?, STOKBAKIYESITUTARIDVZ = ? "
            "WHERE SIRKOD = ? AND KODU = ?")
            .arg(t);
    for (const auto& [code, delta] : moves) {
        db.exec(move, {delta.quantity, delta.value, delta.currencyValue, company, code});
        const auto rows = db.rows(read, {company, code});
        if (rows.empty())
            continue;
        const QVariantMap& row = rows.front();
        const double in = num(row, "GIRMIK");
        const double out = num(row, "CIKMIK");
        const double balance = num(row, "DEVREDEN") + in - out;
        double buyAverage = num(row, "ORTALISFIYATI");
        double buyAverageCurrency = num(row, "ORTALISFIYATIDVZ");
        double sellAverage = out == 0 ? 0.0 : num(row, "CIKISLARINTUTARI") / out;
        double sellAverageCurrency = out == 0 ? 0.0 : num(row, "CIKISLARINTUTARIDVZ") / out;
        if (!exit) {
            buyAverage = in == 0 ? 0.0 : num(row, "GIRISLERINTUTARI") / in;
            buyAverageCurrency = in == 0 ? 0.0 : num(row, "GIRISLERINTUTARIDVZ") / in;
            sellAverage = num(row, "ORTSATISFIYATI");
            sellAverageCurrency = num(row, "ORTSATISFIYATIDVZ");
        }
        double stockValue = num(row, "STOKBAKIYESITUTARI");
        double stockValueCurrency = num(row, "STOKBAKIYESITUTARIDVZ");
        if (balance != 0) {
            stockValue = buyAverage * balance;
            stockValueCurrency = buyAverageCurrency * balance;
        }
        db.exec(settle, {balance, buyAverage, buyAverageCurrency, sellAverage, sellAverageCurrency,
                         stockValue, stockValueCurrency, company, code});
    }
}

}  // namespace zitra::documents
