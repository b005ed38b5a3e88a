#include "stock/quick_stock.h"

#include <QSet>

#include "db/transaction.h"
#include "stock/stock_card_prices.h"

namespace zitra::stock {

const QStringList& quickStockColumns() {
    static const QStringList columns =
        QString::fromLatin1(
            "KODU BARKODU ADI KDV BIRIM 2BIRIM 2BIRIMMIKTAR 3BIRIM 3BIRIMMIKTAR GRUPKODU GRUPKODU1 "
            "GRUPKODU2 ALISFIYAT SFIYAT1 SFIYAT2 SFIYAT3")
            .split(QLatin1Char(' '));
    return columns;
}

QuickSaveResult saveQuickStockCards(db::Database& db, const QString& company,
                                    const std::vector<QVariantMap>& rows) {
    std::vector<QVariantMap> cards;
    QSet<QString> codes;
    for (const QVariantMap& row : rows) {
        const QString code = row.value(QStringLiteral("KODU")).toString().trimmed();
        if (code.isEmpty() || code == QLatin1String("0") || codes.contains(code))
            continue;
        codes.insert(code);
        cards.push_back(row);
        cards.back().insert(QStringLiteral("KODU"), code);
    }

    QuickSaveResult result;
    db::Transaction transaction(db);
    for (const QVariantMap& card : cards) {
        const auto stored =
            db.rows(QStringLiteral("SELECT KODU, ADI FROM stok WHERE SIRKOD = ? AND KODU = ? LIMIT 1"),
                    {company, card.value(QStringLiteral("KODU"))});
        if (!stored.empty()) {
            result.refusal = stored.front().value(QStringLiteral("KODU")).toString() + QStringLiteral("ve ") +
                             stored.front().value(QStringLiteral("ADI")).toString() +
                             QStringLiteral(" Stok Kodu Daha Önce Kullanılmıştır ");
            return result;
        }
    }
    const VatStatus status = vatStatus(QString());
    for (QVariantMap card : cards) {
        const double rate = card.value(QStringLiteral("KDV")).toDouble();
        for (int i = 1; i <= 3; ++i)
            card.insert(QStringLiteral("SFIYAT%1TEMP").arg(i),
                        priceWithVat(card.value(QStringLiteral("SFIYAT%1").arg(i)).toDouble(), rate, status));
        card.insert(QStringLiteral("USDALIS"),
                    priceWithoutVat(card.value(QStringLiteral("ALISFIYAT")).toDouble(), rate, status));
        QStringList names{QStringLiteral("`SIRKOD`"),      QStringLiteral("`DOVIZTURU`"),
                          QStringLiteral("`SFIYAT1TEMP`"), QStringLiteral("`SFIYAT2TEMP`"),
                          QStringLiteral("`SFIYAT3TEMP`"), QStringLiteral("`USDALIS`")};
        QVariantList values{company,
                            QStringLiteral("TL"),
                            card.value(QStringLiteral("SFIYAT1TEMP")),
                            card.value(QStringLiteral("SFIYAT2TEMP")),
                            card.value(QStringLiteral("SFIYAT3TEMP")),
                            card.value(QStringLiteral("USDALIS"))};
        for (const QString& column : quickStockColumns()) {
            const QVariant value = card.value(column);
            // An empty cell leaves the column's own default.
            if (!value.isValid() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
                continue;
            names << QStringLiteral("`%1`").arg(column);
            values << value;
        }
        db.exec(QStringLiteral("INSERT INTO stok (%1) VALUES (%2)")
                    .arg(names.join(", "), QStringList(names.size(), QStringLiteral("?")).join(", ")),
                values);
        ++result.inserted;
    }
    transaction.commit();
    return result;
}

}  // namespace zitra::stock
