#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <algorithm>
#include <vector>

// A loading slip in memory as the window holds it: the header, the rows of two or three pallet perRow and the
// summary per product and packaging, each row a column -> value map named as its stored table.
namespace zitra::loading {

using SlipRow = QVariantMap;

inline constexpr int kMaxSlots = 3;

// The column of a pallet slot: slot 0 has no suffix, slot 1 "_1", slot 2 "_2"; the temporary columns carry
// the suffix inside their name (MALKODU_1TEMP).
QString slotColumn(const QString& column, int slot);

double num(const SlipRow& row, const QString& column);
QString text(const SlipRow& row, const QString& column);

// The slot columns a pallet record (a weighing or a mobile-loaded pallet) fills: product, certificate,
// barcode, packaging (the pallet's own packaging when it has one, else its crate), size, crates and weights.
void fillSlot(SlipRow& row, int slot, const QVariantMap& pallet);

// The pallet barcodes on the rows, each once, in row order.
QStringList rowBarcodes(const std::vector<SlipRow>& rows, int perRow);

// Lays pallets out `perRow` to a row from the first row on (an existing single row is reused as the first),
// numbers them 1.. in row order and clears the number of every slot left without a product.
// `newRow` makes a row with the window's row defaults.
template <class NewRow>
void layOutPallets(std::vector<SlipRow>& rows, const std::vector<QVariantMap>& pallets, int perRow,
                   const NewRow& newRow);
// Row k gets pallets perRow*(k-1)+1 to perRow*k.
void numberRows(std::vector<SlipRow>& rows, int perRow);

// A summary row's discount and amount: net x price less ORAN percent of it; nothing without a price.
void priceSummaryRow(SlipRow& row);

// The header's totals from the summary: pallets, gross, crates, tare, sale and net.
void totalHeader(SlipRow& header, const std::vector<SlipRow>& summary);

// The summary built from the rows (the batch number "0"): one row per packaging and product, summing every
// slot (an empty slot too, into a row that is dropped for having no product name). With `netFromTare` (the
// three-pallet rebuild) a row's net is its gross less its tare; otherwise the perRow' nets are summed.
// `newRow` makes a summary row with the window's summary defaults.
template <class NewRow>
std::vector<SlipRow> summaryFromRows(const std::vector<SlipRow>& rows, int perRow, bool netFromTare,
                                     const NewRow& newRow);

// The three-pallet rebuild's load cap: a last row numbered 33, 26 or 21 loses its second pallet (the
// barcode and certificate stay). True when it applied.
bool applyLoadCap(std::vector<SlipRow>& rows);

// One row of the account totals grid ("Hesap Toplamları").
struct AccountTotal {
    QDate date;
    QString description;
    double amount = 0;
    QString currency;
    QString side;
};
// What a stored slip shows when it opens: the load and the balance that remains after the previous balance,
// the load and the collections from the slip date on.
std::vector<AccountTotal> openingTotals(const SlipRow& header, double collections);
// What "Yüklemeyi Tamamla" leaves: the load alone.
AccountTotal loadTotal(const SlipRow& header);

// --- templates ---

template <class NewRow>
void layOutPallets(std::vector<SlipRow>& rows, const std::vector<QVariantMap>& pallets, int perRow,
                   const NewRow& newRow) {
    if (rows.empty())
        rows.push_back(newRow());
    std::size_t current = rows.size() - 1;
    int slot = 0;
    for (const QVariantMap& pallet : pallets) {
        if (slot == perRow) {
            rows.push_back(newRow());
            current = rows.size() - 1;
            slot = 0;
        }
        fillSlot(rows[current], slot++, pallet);
    }
    numberRows(rows, perRow);
    for (SlipRow& row : rows) {
        for (int s = 0; s < perRow; ++s) {
            if (text(row, slotColumn(QStringLiteral("MALKODU"), s)).trimmed().isEmpty())
                row.insert(slotColumn(QStringLiteral("PALETNO"), s), QVariant());
        }
    }
}

template <class NewRow>
std::vector<SlipRow> summaryFromRows(const std::vector<SlipRow>& rows, int perRow, bool netFromTare,
                                     const NewRow& newRow) {
    std::vector<SlipRow> summary;
    const auto add = [](SlipRow& target, const char* column, double value) {
        target.insert(QString::fromLatin1(column), num(target, QString::fromLatin1(column)) + value);
    };
    for (const SlipRow& row : rows) {
        for (int s = 0; s < perRow; ++s) {
            const auto slotValue = [&](const char* column) { return row.value(slotColumn(column, s)); };
            const QString packaging = slotValue("AMBKODU").toString();
            const QString product = slotValue("MALKODU").toString();
            auto found = std::find_if(summary.begin(), summary.end(), [&](const SlipRow& entry) {
                return text(entry, "AMBKODU") == packaging && text(entry, "MALKODU") == product;
            });
            if (found == summary.end()) {
                SlipRow entry = newRow();
                entry.insert("MALKODU", product);
                entry.insert("MALADI", slotValue("MALADI"));
                entry.insert("AMBKODU", packaging);
                entry.insert("AMBADI", slotValue("AMBADI"));
                entry.insert("PALETSAYISI", 1.0);
                entry.insert("BURUTKG", slotValue("BURUTMIKTAR").toDouble());
                entry.insert("PARACASAYISI", slotValue("PARCASAYISI").toDouble());
                entry.insert("KASADARASI", slotValue("AMBBIRIMDARA").toDouble());
                entry.insert("TOPLAMDARA", slotValue("DARAMIKTARI").toDouble());
                entry.insert("NETMIKTAR", slotValue("NETMIKTAR").toDouble());
                summary.push_back(entry);
                found = summary.end() - 1;
            } else {
                add(*found, "PALETSAYISI", 1);
                add(*found, "BURUTKG", slotValue("BURUTMIKTAR").toDouble());
                add(*found, "PARACASAYISI", slotValue("PARCASAYISI").toDouble());
                add(*found, "TOPLAMDARA", slotValue("DARAMIKTARI").toDouble());
                add(*found, "NETMIKTAR", slotValue("NETMIKTAR").toDouble());
            }
            if (netFromTare)
                found->insert("NETMIKTAR", num(*found, "BURUTKG") - num(*found, "TOPLAMDARA"));
        }
    }
    std::erase_if(summary, [](const SlipRow& entry) { return text(entry, "MALADI").isEmpty(); });
    return summary;
}

}  // namespace zitra::loading
