#include "stock/quick_stock.h"

#include <QSet>

#include "db/change_counter.h"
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

std::optional<QString> writeQuickStockRow(db::Database& db, const QString& company, double sira,
                                          const QVariantMap& typed, const QString& user, const QDate& today) {
    db::Transaction transaction(db);
    const auto stored =
        db.rows(QStringLiteral("SELECT KDVD, KDV, ALISFIYAT, SFIYAT1 FROM stok WHERE SIRKOD = ? "
                               "AND SIRA = ? FOR UPDATE"),
                {company, sira});
    if (stored.empty())
        return std::nullopt;
    const QVariantMap& before = stored.front();
    const VatStatus status = vatStatus(before.value(QStringLiteral("KDVD")).toString());
    if (status == VatStatus::Invalid)
        return QStringLiteral("KDV Durumu bölümünde geçersiz parametre !");
    QVariantMap write;
    for (const QString& column : quickStockColumns())
        if (column != QLatin1String("KODU") && typed.contains(column))
            write.insert(column, typed.value(column));
    const double rate = write.value(QStringLiteral("KDV"), before.value(QStringLiteral("KDV"))).toDouble();
    const auto typedNumber = [&write](const QString& column) { return write.value(column).toDouble(); };
    for (int i = 1; i <= 3; ++i) {
        const QString price = QStringLiteral("SFIYAT%1").arg(i);
        if (write.contains(price))
            write.insert(price + QStringLiteral("TEMP"), priceWithVat(typedNumber(price), rate, status));
    }
    if (write.contains(QStringLiteral("ALISFIYAT")))
        write.insert(QStringLiteral("USDALIS"),
                     priceWithoutVat(typedNumber(QStringLiteral("ALISFIYAT")), rate, status));
    const auto changed = [&](const char* column) {
        const QString name = QString::fromLatin1(column);
        return write.contains(name) && write.value(name).toDouble() != before.value(name).toDouble();
    };
    if (changed("ALISFIYAT") || changed("SFIYAT1")) {
        write.insert(QStringLiteral("FDTARIH"), today);
        write.insert(QStringLiteral("USER"), user);
    }
    if (write.isEmpty())
        return std::nullopt;
    QStringList assignments;
    QVariantList params;
    for (auto it = write.cbegin(); it != write.cend(); ++it) {
        assignments << QStringLiteral("`%1` = ?").arg(it.key());
        params << it.value();
    }
    assignments << db::raisedChangeCounter();
    db.exec(QStringLiteral("UPDATE stok SET %1 WHERE SIRKOD = ? AND SIRA = ?").arg(assignments.join(", ")),
            params + QVariantList{company, sira});
    transaction.commit();
    return std::nullopt;
}

}  // namespace zitra::stock
