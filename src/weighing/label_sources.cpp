/*
 * Builds label items from rows handed over by other windows, from stock cards and from the
 * handheld terminal's table. For handed rows, the flags in the login record choose how they are
 * read, and a second pass then replaces barcodes that cannot print as EAN-13 with one from the
 * stock card. A scanned or typed text goes through findLabelCard, whose card cardItem turns into
 * an item. Terminal rows are read, turned into items and deleted in separate calls, and the delete
 * relies on the columns the read selected. Prices become formatted text here, while currency and
 * unit are left to labelRows.
 */
#include "weighing/label_sources.h"

#include <QHash>
#include <cmath>
#include <functional>

#include "db/transaction.h"
#include "format/display_mask.h"
#include "format/masks.h"
#include "format/number_text.h"
#include "report/barcode.h"
#include "weighing/pallet_record.h"

namespace zitra::weighing {

namespace {

// A value that is no number, such as a missing column, reads as 0 and is shown as a formatted
// zero, not as a blank.
QString shownPrice(const QVariant& value, const QString& mask = format::kAmountMask) {
    return format::formatMask(value.toDouble(), mask);
}

// The columns a listed row gives an item: code (also the barcode), name, the two prices and their mask.
struct ListedColumns {
    // Column names, not values: listedItems looks each one up in the row map.
    const char* code;
    const char* name;
    const char* price;
    const char* price2;
    QString mask;
};
const ListedColumns kListedCards{"KODU", "ADI", "SFIYAT1TEMP", "SFIYAT2TEMP", format::kAmountMask};
const ListedColumns kListedPriceLines{"MALKODU", "MALADI", "YSFIYAT1TEMP", "YSFIYAT2TEMP",
                                      format::kPriceMask};

// Rows whose code is also their barcode, without a second price.
std::vector<LabelItem> codedItems(const std::vector<QVariantMap>& rows, const QString& codeColumn,
                                  const QString& nameColumn, const QString& priceColumn,
                                  const std::function<QString(const QVariantMap&)>& count,
                                  const QString& companyName) {
    // The price column need not hold a price: scaleItems passes the quantity. The count comes from
    // a function because some sources fix it and others take it from the line.
    std::vector<LabelItem> items;
    for (const QVariantMap& row : rows) {
        const QString code = textOf(row, codeColumn);
        items.push_back({code,
                         textOf(row, nameColumn),
                         code,
                         shownPrice(numberOf(row, priceColumn)),
                         count(row),
                         companyName,
                         {}});
    }
    return items;
}

// The one test for a usable barcode in this file, made with the same encoder labelRows' output is
// checked with, so both agree on what prints.
bool printsAsEan13(const QString& text) {
    return report::encodeBarcode(report::BarcodeType::Ean13, text).ok();
}

// The number barcode as its digits: a whole number of up to 13 of them, the leading zeros of a 13-digit code
// that a number column drops put back; nothing for 0 or anything else.
QString numberBarcodeText(const QVariant& value) {
    bool number = false;
    const double barcode = value.toDouble(&number);
    // Written as a negated comparison so that NaN fails too. Below 1e13 the number has at most 13
    // digits and a double holds it exactly.
    if (!number || !(barcode >= 1) || barcode >= 1e13 || barcode != std::floor(barcode))
        return {};
    // For example, 12345678905 becomes "0012345678905". The check digit is not tested here;
    // cardBarcode does that through printsAsEan13.
    return QString::number(qint64(barcode)).rightJustified(13, QLatin1Char('0'));
}

QString lineQuantity(const QVariantMap& line) {
    return plainNumber(numberOf(line, QStringLiteral("MIKTAR")));
}

// `group`: one label each and the code as company information; otherwise the count by kind and the
// company's name.
std::vector<LabelItem> listedItems(const std::vector<QVariantMap>& rows, const ListedColumns& columns,
                                   bool group, LabelKind kind, const QString& companyName) {
    std::vector<LabelItem> items;
    for (const QVariantMap& row : rows) {
        const QString code = row.value(QString::fromLatin1(columns.code)).toString();
        // The barcode starts as the code; handedItems later swaps it for a card barcode if the
        // code does not print. The values follow the member order of LabelItem.
        items.push_back({code, row.value(QString::fromLatin1(columns.name)).toString(), code,
                         shownPrice(row.value(QString::fromLatin1(columns.price)), columns.mask),
                         group ? QStringLiteral("1") : defaultLabelCount(kind), group ? code : companyName,
                         shownPrice(row.value(QString::fromLatin1(columns.price2)), columns.mask)});
    }
    return items;
}

}  // namespace

QString defaultLabelCount(LabelKind kind) {
    // Scale labels would also get 4 here, but scaleItems sets its own count of 1.
    return kind == LabelKind::Shelf ? QStringLiteral("1") : QStringLiteral("4");
}

// Tries the code, then the number barcode, then the ten text barcodes, and returns the first hit,
// at most 12 queries. The order decides when a text fits several cards: a card whose code is "123"
// wins over one whose barcode is 123.
std::optional<QVariantMap> findLabelCard(db::Database& db, const QString& company, const QString& typed) {
    auto first = [&](const QString& column, const QVariant& value) -> std::optional<QVariantMap> {
        // A column name cannot be bound as a parameter, so it is put into the text; the names come
        // from this function, while the typed text is bound.
        const auto rows =
            db.rows(QStringLiteral("SELECT * FROM stok WHERE SIRKOD = ? AND %1 = ? LIMIT 1").arg(column),
                    {company, value});
        if (rows.empty())
            return std::nullopt;
        return rows.front();
    };
    // The code is looked up exactly as typed, before trimming, so even an empty text gets this one
    // query.
    if (auto card = first(QStringLiteral("KODU"), typed))
        return card;
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // The number barcode only for a text that is a number: any other text would read as 0 there.
    bool number = false;
    // The numeric lookup ignores leading zeros: "0012345678905" is searched as 12345678905, the
    // form a number column keeps.
    const double barcode = text.toDouble(&number);
    if (number && barcode != 0)
        if (auto card = first(QStringLiteral("BARKODU"), barcode))
            return card;
    for (int i = 1; i <= 10; ++i)
        if (auto card = first(QStringLiteral("BARKODU%1").arg(i), text))
            return card;
    return std::nullopt;
}

// Prefers the code, then the number barcode, then BARKODU1 to BARKODU10, and takes the first that
// prints as EAN-13. If none does, the code comes back although it cannot print, so the label check
// can still report the item.
QString cardBarcode(const QVariantMap& card) {
    const QString code = card.value(QStringLiteral("KODU")).toString();
    if (printsAsEan13(code))
        return code;
    if (const QString number = numberBarcodeText(card.value(QStringLiteral("BARKODU")));
        !number.isEmpty() && printsAsEan13(number))
        return number;
    for (int i = 1; i <= 10; ++i)
        if (const QString text = card.value(QStringLiteral("BARKODU%1").arg(i)).toString().trimmed();
            !text.isEmpty() && printsAsEan13(text))
            return text;
    return code;
}

void takeCardBarcodes(db::Database& db, const QString& company, std::vector<LabelItem>& items) {
    // Keeps the result per code, so a code that appears on many items is queried once.
    QHash<QString, QString> barcodes;
    for (LabelItem& item : items) {
        // Items without a code, such as document lines whose card was not found, have nothing to
        // look up. A barcode that already prints is kept even if the card holds another.
        if (item.code.isEmpty() || printsAsEan13(item.barcode))
            continue;
        if (!barcodes.contains(item.code)) {
            // These are the columns cardBarcode reads; a column it reads in addition must be
            // selected here too, or it would look empty.
            QStringList columns{QStringLiteral("KODU"), QStringLiteral("BARKODU")};
            for (int i = 1; i <= 10; ++i) columns << QStringLiteral("BARKODU%1").arg(i);
            const auto rows =
                db.rows(QStringLiteral("SELECT %1 FROM stok WHERE SIRKOD = ? AND KODU = ? LIMIT 1")
                            .arg(columns.join(QStringLiteral(", "))),
                        {company, item.code});
            // Without a card the item keeps its own barcode, which is left for the later label
            // check.
            barcodes.insert(item.code, rows.empty() ? item.barcode : cardBarcode(rows.front()));
        }
        item.barcode = barcodes.value(item.code);
    }
}

// Prices come from the TEMP columns, whereas the stock card source in itemsOfSource uses SFIYAT1.
// The caller supplies the count because it depends on where the card was picked.
LabelItem cardItem(const QVariantMap& card, const QString& count, const QString& companyName) {
    const QString code = card.value(QStringLiteral("KODU")).toString();
    return {code,
            card.value(QStringLiteral("ADI")).toString(),
            cardBarcode(card),
            shownPrice(card.value(QStringLiteral("SFIYAT1TEMP"))),
            count,
            companyName,
            shownPrice(card.value(QStringLiteral("SFIYAT2TEMP")))};
}

// Each line contributes its quantity as the label count; name, barcode and price come from the
// current stock card, not from the line. A line for 3 pieces gives count "3".
std::vector<LabelItem> documentItems(db::Database& db, const QString& company,
                                     const std::vector<QVariantMap>& lines, const QString& companyName) {
    std::vector<LabelItem> items;
    for (const QVariantMap& line : lines) {
        const QString count = lineQuantity(line);
        const auto rows = db.rows(QStringLiteral("SELECT * FROM stok WHERE SIRKOD = ? AND KODU = ? LIMIT 1"),
                                  {company, textOf(line, QStringLiteral("MALKODU"))});
        if (rows.empty()) {
            // The line keeps its place with blank texts and its count, so the items still match
            // the document line by line.
            items.push_back({{}, {}, {}, {}, count, companyName, {}});
            continue;
        }
        LabelItem item = cardItem(rows.front(), count, companyName);
        // cardItem filled in the card's second price; items from documents carry the first one
        // only.
        item.price2.clear();
        items.push_back(item);
    }
    return items;
}

// The quantity goes into the price field as the weight, and labelRows adds "KG" to it for scale
// labels. One label per line, whatever the weight.
std::vector<LabelItem> scaleItems(const std::vector<QVariantMap>& lines, const QString& companyName) {
    return codedItems(
        lines, QStringLiteral("MALKODU"), QStringLiteral("MALADI"), QStringLiteral("MIKTAR"),
        [](const QVariantMap&) { return QStringLiteral("1"); }, companyName);
}

namespace {

std::vector<LabelItem> itemsOfSource(db::Database& db, const session::TSirketBilgileri& login,
                                     const std::vector<QVariantMap>& rows) {
    using L = session::TSirketBilgileri;
    const QString& companyName = login.CompanyName;
    // Affects the count in the two sources listed without grouping: 1 label for shelf, 4
    // otherwise. The other sources fix the count or take it from the line.
    const LabelKind kind = session::isOn(login.LabelKindShelf) ? LabelKind::Shelf : LabelKind::Barcode;
    enum class Source {
        GroupCards,
        GroupPriceLines,
        BranchTransfer,
        Lines,
        ScaleLine,
        StockCard,
        Cards,
        PriceLines
    };
    // The order is the priority, since the first flag that is on wins. With LabelGroupBarcode and
    // LabelFromStockList both on, the rows are read as group cards, with one label each instead of
    // the default count.
    static const std::pair<double L::*, Source> sources[] = {
        {&L::LabelGroupBarcode, Source::GroupCards},
        {&L::LabelFromPriceListGroupBarcode, Source::GroupPriceLines},
        {&L::LabelFromPriceListGroupShelf, Source::GroupPriceLines},
        {&L::LabelFromPriceChangeGroupBarcode, Source::GroupCards},
        {&L::LabelFromPriceChangeGroupShelf, Source::GroupCards},
        {&L::LabelGroupShelf, Source::GroupCards},
        {&L::LabelFromBranchTransfer, Source::BranchTransfer},
        {&L::LabelFromPurchaseSlip, Source::Lines},
        {&L::LabelFromPurchaseInvoice, Source::Lines},
        {&L::LabelFromSalesInvoice, Source::Lines},
        {&L::LabelFromSalesSlip, Source::Lines},
        {&L::LabelScaleFromSalesReturn, Source::ScaleLine},
        {&L::LabelScaleFromInvoices, Source::ScaleLine},
        {&L::LabelFromStockCard, Source::StockCard},
        {&L::LabelFromStockList, Source::Cards},
        {&L::LabelFromPriceList, Source::PriceLines}};
    // With no flag on, the rows are read as document lines.
    Source source = Source::Lines;
    for (const auto& [flag, itsSource] : sources)
        if (session::isOn(login.*flag)) {
            source = itsSource;
            break;
        }
    switch (source) {
        case Source::GroupCards:
            return listedItems(rows, kListedCards, true, kind, companyName);
        case Source::GroupPriceLines:
            return listedItems(rows, kListedPriceLines, true, kind, companyName);
        case Source::Cards:
            return listedItems(rows, kListedCards, false, kind, companyName);
        case Source::PriceLines:
            return listedItems(rows, kListedPriceLines, false, kind, companyName);
        case Source::StockCard:
            return codedItems(
                rows, QStringLiteral("KODU"), QStringLiteral("ADI"), QStringLiteral("SFIYAT1"),
                [](const QVariantMap&) { return QStringLiteral("4"); }, companyName);
        case Source::BranchTransfer:
            // Its lines have no code of their own: the barcode stands for both.
            return codedItems(rows, QStringLiteral("BARKODU"), QStringLiteral("MALADI"),
                              QStringLiteral("FIYATI"), lineQuantity, companyName);
        case Source::ScaleLine:
            return scaleItems(rows, companyName);
        case Source::Lines:
            // Leaves the switch for the shared return below, the one source that needs a query per
            // row.
            break;
    }
    return documentItems(db, login.SIRKOD, rows, companyName);
}

}  // namespace

std::vector<LabelItem> handedItems(db::Database& db, const session::TSirketBilgileri& login,
                                   const std::vector<QVariantMap>& rows) {
    // Reads the flags of the login record, so it has to run before the screen resets them on
    // closing. Barcodes come second because the lookup needs the codes the first step filled in.
    std::vector<LabelItem> items = itemsOfSource(db, login, rows);
    takeCardBarcodes(db, login.SIRKOD, items);
    return items;
}

// Selects exactly the seven columns deleteTerminalRows compares. A column dropped here would
// arrive there as null and match no stored row that has a value in it.
std::vector<QVariantMap> terminalRows(db::Database& db, const QString& company, const QDate& day) {
    return db.rows(
        QStringLiteral("SELECT TARIH, SIRKOD, MALKODU, MALADI, BIRIM, FIYAT1, FIYAT2 FROM barkodetiket "
                       "WHERE SIRKOD = ? AND TARIH = ?"),
        {company, day});
}

// The code doubles as the barcode without a check against EAN-13; takeCardBarcodes does that for a
// list of items.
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

// Expects the rows as terminalRows returned them. Rows that reached the table after the read and
// differ from these stay for the next time.
void deleteTerminalRows(db::Database& db, const std::vector<QVariantMap>& rows) {
    db::Transaction transaction(db);
    // The table has no key: each row read goes by all its values, one stored row at a time.
    for (const QVariantMap& row : rows)
        db.exec(QStringLiteral(
                    "DELETE FROM barkodetiket WHERE TARIH <=> ? AND SIRKOD <=> ? AND MALKODU <=> ? AND "
                    "MALADI <=> ? AND BIRIM <=> ? AND FIYAT1 <=> ? AND FIYAT2 <=> ? LIMIT 1"),
                {row.value("TARIH"), row.value("SIRKOD"), row.value("MALKODU"), row.value("MALADI"),
                 row.value("BIRIM"), row.value("FIYAT1"), row.value("FIYAT2")});
    // Committed after the last delete, so the rows leave the table together.
    transaction.commit();
}

}  // namespace zitra::weighing
