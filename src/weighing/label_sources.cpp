#include "weighing/label_sources.h"

#include "db/transaction.h"
#include "format/display_mask.h"
#include "format/masks.h"
#include "format/number_text.h"
#include "weighing/pallet_record.h"

namespace zitra::weighing {

namespace {

QString shownPrice(const QVariant& value) {
    return format::formatMask(value.toDouble(), format::kAmountMask);
}

}  // namespace

QString defaultLabelCount(LabelKind kind) {
    return kind == LabelKind::Shelf ? QStringLiteral("1") : QStringLiteral("4");
}

std::optional<QVariantMap> findLabelCard(db::Database& db, const QString& company, const QString& typed) {
    auto first = [&](const QString& column, const QVariant& value) -> std::optional<QVariantMap> {
        const auto rows =
            db.rows(QStringLiteral("SELECT * FROM stok WHERE SIRKOD = ? AND %1 = ? LIMIT 1").arg(column),
                    {company, value});
        if (rows.empty())
            return std::nullopt;
        return rows.front();
    };
    if (auto card = first(QStringLiteral("KODU"), typed))
        return card;
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // The number barcode only for a text that is a number: any other text would read as 0 there.
    bool number = false;
    const double barcode = text.toDouble(&number);
    if (number && barcode != 0)
        if (auto card = first(QStringLiteral("BARKODU"), barcode))
            return card;
    for (int i = 1; i <= 10; ++i)
        if (auto card = first(QStringLiteral("BARKODU%1").arg(i), text))
            return card;
    return std::nullopt;
}

LabelItem cardItem(const QVariantMap& card, const QString& count, const QString& companyName) {
    const QString code = card.value(QStringLiteral("KODU")).toString();
    return {code,
            card.value(QStringLiteral("ADI")).toString(),
            code,
            shownPrice(card.value(QStringLiteral("SFIYAT1TEMP"))),
            count,
            companyName,
            shownPrice(card.value(QStringLiteral("SFIYAT2TEMP")))};
}

std::vector<LabelItem> documentItems(db::Database& db, const QString& company,
                                     const std::vector<QVariantMap>& lines, const QString& companyName) {
    std::vector<LabelItem> items;
    for (const QVariantMap& line : lines) {
        const QString count = plainNumber(numberOf(line, QStringLiteral("MIKTAR")));
        const auto rows = db.rows(QStringLiteral("SELECT * FROM stok WHERE SIRKOD = ? AND KODU = ? LIMIT 1"),
                                  {company, textOf(line, QStringLiteral("MALKODU"))});
        if (rows.empty()) {
            items.push_back({{}, {}, {}, {}, count, companyName, {}});
            continue;
        }
        LabelItem item = cardItem(rows.front(), count, companyName);
        item.price2.clear();
        items.push_back(item);
    }
    return items;
}

std::vector<LabelItem> scaleItems(const std::vector<QVariantMap>& lines, const QString& companyName) {
    std::vector<LabelItem> items;
    for (const QVariantMap& line : lines) {
        const QString code = textOf(line, QStringLiteral("MALKODU"));
        items.push_back({code,
                         textOf(line, QStringLiteral("MALADI")),
                         code,
                         shownPrice(numberOf(line, QStringLiteral("MIKTAR"))),
                         QStringLiteral("1"),
                         companyName,
                         {}});
    }
    return items;
}

std::vector<QVariantMap> terminalRows(db::Database& db, const QString& company, const QDate& day) {
    return db.rows(
        QStringLiteral("SELECT TARIH, SIRKOD, MALKODU, MALADI, BIRIM, FIYAT1, FIYAT2 FROM barkodetiket "
                       "WHERE SIRKOD = ? AND TARIH = ?"),
        {company, day});
}

LabelItem terminalItem(const QVariantMap& row, const QString& companyName) {
    const QString code = row.value(QStringLiteral("MALKODU")).toString();
    return {code,
            row.value(QStringLiteral("MALADI")).toString(),
            code,
            shownPrice(row.value(QStringLiteral("FIYAT1"))),
            QStringLiteral("1"),
            companyName,
            shownPrice(row.value(QStringLiteral("FIYAT2")))};
}

void deleteTerminalRows(db::Database& db, const std::vector<QVariantMap>& rows) {
    db::Transaction transaction(db);
    // The table has no key: each row read goes by all its values, one stored row at a time.
    for (const QVariantMap& row : rows)
        db.exec(QStringLiteral(
                    "DELETE FROM barkodetiket WHERE TARIH <=> ? AND SIRKOD <=> ? AND MALKODU <=> ? AND "
                    "MALADI <=> ? AND BIRIM <=> ? AND FIYAT1 <=> ? AND FIYAT2 <=> ? LIMIT 1"),
                {row.value("TARIH"), row.value("SIRKOD"), row.value("MALKODU"), row.value("MALADI"),
                 row.value("BIRIM"), row.value("FIYAT1"), row.value("FIYAT2")});
    transaction.commit();
}

}  // namespace zitra::weighing
