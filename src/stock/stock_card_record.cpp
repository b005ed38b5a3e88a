/*
 * Defines which `stok` columns make up a card, and builds, looks up and classifies card data by
 * those lists. stockCardColumns() is the base: a fresh card gets one key for each of its names,
 * and both lookups select the same names through firstRow(). The lists are built on first use and
 * then shared by reference.
 */
#include "stock/stock_card_record.h"

#include <QSet>
#include <cmath>

#include "money/rounding.h"

namespace zitra::stock {

namespace {

// Adjacent string literals join with nothing between them, so each literal of a list except the
// last must end in a space; without it SFIYAT2 and SFIYAT3 would merge into one name.
QStringList splitNames(const char* names) {
    return QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The condition goes into the SQL as it stands, so it must be fixed text with a ? for each value
// in params, in the same order. No matching row gives nullopt.
std::optional<StockCard> firstRow(db::Database& db, const QString& where, const QVariantList& params) {
    const auto rows = db.rows(QStringLiteral("SELECT %1 FROM stok WHERE %2 LIMIT 1")
                                  .arg(quotedColumnList(stockCardColumns()), where),
                              params);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

}  // namespace

const QStringList& stockCardColumns() {
    // A name added here is selected by both lookups and, unless writtenColumns() in the save
    // excludes it, also written, so the table must have that column.
    static const QStringList columns = splitNames(
        "SIRA SIRKOD KODU ADI BIRIM GRUPKODU GRUPKODU1 GRUPKODU2 KDV ISKONTO DOVKOD ALISFIYAT SFIYAT1 "
        "SFIYAT2 "
        "SFIYAT3 SFIYAT1TEMP SFIYAT2TEMP SFIYAT3TEMP KRITIKSTOK GIRMIK CIKMIK MEVCUT SIPARIS KDVD URUNADI "
        "PLUTUS "
        "SATIS STOKONAY FTARIH USDALIS USDSATIS USDSATIS2 USDSATIS3 USER ALISISKONTO MUHKODU 2BIRIM "
        "2BIRIMMIKTAR "
        "3BIRIM 3BIRIMMIKTAR URETICIKODU BARKODU BARKODU1 BARKODU2 BARKODU3 BARKODU4 BARKODU5 BARKODU6 "
        "BARKODU7 "
        "BARKODU8 BARKODU9 BARKODU10 OZELKODU RESIM DEVREDEN DOVIZTURU DEVREDENTUTAR GIRISLERINTUTARI "
        "CIKISLARINTUTARI STOKBAKIYESITUTARI DEVREDENTUTARDVZ GIRISLERINTUTARIDVZ CIKISLARINTUTARIDVZ "
        "STOKBAKIYESITUTARIDVZ ORTSATISFIYATI ORTALISFIYATI ORTSATISFIYATIDVZ ORTALISFIYATIDVZ SONALISFIYATI "
        "SONNETALISFIYATI SONSATISFIYATI SONNETSATISFIYATI DONEM DONEMKODU Pluno Rafomru Dara Departmankodu "
        "ADI2 "
        "ICERIK alternatifstok1 alternatifstok2 alternatifstok3 alternatifstok4 REZERV STOKOZELIK RAFKODU "
        "OTV EN "
        "EN_OLCU BOY BOY_OLCU YUKSEKLIK YUKSEKLIK_OLCU ALAN ALAN_OLCU NETHACIM NETHACIM_OLCU BURUTHACIM "
        "BURUTHACIM_OLCU NETAGIRLIK NETAGIRLIK_OLCU BURUTAGIRLIK BURUTAGIRLIK_OLCU STOKGIRISMUHKODU "
        "STOKCIKISMUHKODU STOKIADEGIRISMUHKODU STOKIADECIKISMUHKODU ALISKALEMISKONTOSUMUHKODY "
        "ALISALTISKONTOSUMUHKODU SATISKALEMISKONTOSUMUHKODU SATISALTISKONTOSUMUHKODU "
        "SATILANMALMALIYETIMUHKODU "
        "MASRAFMUHKODU STOKTIPKODU STOKTIP_ADI BEDEN_DETAYLI BEDEN_KODU RENK_DETAYLI KALITEPUANI FDTARIH "
        "EKODU "
        "RENK_KODU SURUM");
    return columns;
}

// The save's writtenColumns() skips these names. A total left out of this list would be
// overwritten with the value the editor loaded, losing what documents added meanwhile.
const QStringList& stockCardTotalColumns() {
    // SONNET... prices are kept by documents and costing; the card only carries them.
    static const QStringList columns = splitNames(
        "GIRMIK CIKMIK MEVCUT SIPARIS DEVREDEN DEVREDENTUTAR DEVREDENTUTARDVZ GIRISLERINTUTARI "
        "CIKISLARINTUTARI "
        "STOKBAKIYESITUTARI GIRISLERINTUTARIDVZ CIKISLARINTUTARIDVZ STOKBAKIYESITUTARIDVZ ORTSATISFIYATI "
        "ORTALISFIYATI ORTSATISFIYATIDVZ ORTALISFIYATIDVZ SONNETALISFIYATI SONNETSATISFIYATI");
    return columns;
}

// The match is case-sensitive. The save's storedValue() turns a listed column into a double, and
// null into 0, so a text column listed here would lose its form: "007" would be stored as 7.
bool isNumberColumn(const QString& column) {
    static const QSet<QString> numbers = [] {
        const QStringList list = splitNames(
            "SIRA GRUPKODU GRUPKODU1 GRUPKODU2 KDV ISKONTO ALISFIYAT SFIYAT1 SFIYAT2 SFIYAT3 SFIYAT1TEMP "
            "SFIYAT2TEMP SFIYAT3TEMP KRITIKSTOK GIRMIK CIKMIK MEVCUT SIPARIS USDALIS USDSATIS USDSATIS2 "
            "USDSATIS3 "
            "ALISISKONTO 2BIRIMMIKTAR 3BIRIMMIKTAR URETICIKODU BARKODU OZELKODU DEVREDEN DEVREDENTUTAR "
            "GIRISLERINTUTARI CIKISLARINTUTARI STOKBAKIYESITUTARI DEVREDENTUTARDVZ GIRISLERINTUTARIDVZ "
            "CIKISLARINTUTARIDVZ STOKBAKIYESITUTARIDVZ ORTSATISFIYATI ORTALISFIYATI ORTSATISFIYATIDVZ "
            "ORTALISFIYATIDVZ SONALISFIYATI SONNETALISFIYATI SONSATISFIYATI SONNETSATISFIYATI DONEM "
            "DONEMKODU "
            "REZERV RAFKODU OTV EN BOY YUKSEKLIK ALAN NETHACIM BURUTHACIM NETAGIRLIK BURUTAGIRLIK "
            "KALITEPUANI");
        return QSet<QString>(list.begin(), list.end());
    }();
    return numbers.contains(column);
}

StockCard freshStockCard() {
    StockCard card;
    // This runs before the defaults below, which it would otherwise reset to null.
    for (const QString& column : stockCardColumns()) card.insert(column, QVariant());
    card.insert(QStringLiteral("STOKTIP_ADI"), QStringLiteral("TİCARİ MAL"));
    card.insert(QStringLiteral("RENK_KODU"), QStringLiteral("Aktif"));
    // The save takes a row number below 1 as a card that has no stored row yet.
    card.insert(QStringLiteral("SIRA"), 0.0);
    return card;
}

StockCard newStockCard(const QString& localCurrency) {
    StockCard card = freshStockCard();
    card.insert(QStringLiteral("DOVIZTURU"), localCurrency);
    // checkStockCard() refuses a card whose main unit is empty, so a new one starts with a unit.
    card.insert(QStringLiteral("BIRIM"), QStringLiteral("ADET"));
    return card;
}

std::optional<StockCard> findStockCardByCode(db::Database& db, const QString& company, const QString& code) {
    return firstRow(db, QStringLiteral("SIRKOD = ? AND KODU = ?"), {company, code});
}

std::optional<StockCard> findStockCardBySira(db::Database& db, const QString& company, double sira) {
    return firstRow(db, QStringLiteral("SIRKOD = ? AND SIRA = ?"), {company, sira});
}

double balanceQuantity(double quantityIn, double quantityOut) {
    // Scaling by 10000 turns four decimals into whole numbers, so the subtraction adds no error of
    // its own. Rounding each side first matters: 1.00004 in and 0.00006 out become 10000 and 1,
    // giving 0.9999, while rounding the difference 0.99998 would give 1.
    const long double in =
        money::roundScaled(static_cast<long double>(quantityIn) * 10000.0L, money::RoundingMode::HalfEven);
    const long double out =
        money::roundScaled(static_cast<long double>(quantityOut) * 10000.0L, money::RoundingMode::HalfEven);
    return static_cast<double>((in - out) / 10000.0L);
}

QString quotedColumnList(const QStringList& columns) {
    QStringList quoted;
    quoted.reserve(columns.size());
    // The input order is kept; the save's INSERT relies on it, because its values are bound by
    // position.
    for (const QString& column : columns) quoted.append(db::quoteIdentifier(column));
    return quoted.join(QStringLiteral(", "));
}

}  // namespace zitra::stock
