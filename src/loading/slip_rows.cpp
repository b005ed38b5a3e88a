/*
 * Holds the arithmetic and column rules of a loading slip on plain column maps, without touching
 * the database or the window. A row carries several pallets side by side, and slotColumn gives the
 * name under which each slot's value is kept, so the functions that work on slots go through it.
 * Summary rows are priced first, then summed into the header, and the account totals are read from
 * that header.
 */
#include "loading/slip_rows.h"

#include <QStringList>
#include <cmath>

namespace zitra::loading {

QString slotColumn(const QString& column, int slot) {
    if (slot == 0)
        return column;
    // MALKODU in slot 2 becomes MALKODU_2, while NETMIKTARTEMP in slot 1 becomes NETMIKTAR_1TEMP:
    // the four letters of TEMP are cut off and put back after the suffix.
    const QString suffix = QStringLiteral("_%1").arg(slot);
    if (column.endsWith(QStringLiteral("TEMP")))
        return column.chopped(4) + suffix + QStringLiteral("TEMP");
    return column + suffix;
}

// A missing, null or non-numeric value counts as 0, so sums need no check of their own.
double num(const SlipRow& row, const QString& column) {
    return row.value(column).toDouble();
}

QString text(const SlipRow& row, const QString& column) {
    return row.value(column).toString();
}

// Overwrites the slot's columns even where the pallet has no value, which leaves null there.
// PALETNO is not set here; numberRows does that once all pallets are placed.
void fillSlot(SlipRow& row, int slot, const QVariantMap& pallet) {
    const auto put = [&](const char* column, const QVariant& value) {
        row.insert(slotColumn(QString::fromLatin1(column), slot), value);
    };
    const auto from = [&](const char* column) { return pallet.value(QString::fromLatin1(column)); };
    put("MALKODU", from("MALKODU"));
    put("MALADI", from("MALADI"));
    put("ALTFIRMA", from("SERTIFIKA"));
    put("BARKOD", from("BARKODU"));
    // The code alone decides, and a blank one counts as none. Code and name then come from the
    // same source, so they never mix.
    const bool ownPackaging = !from("FMALKODU").toString().trimmed().isEmpty();
    put("AMBKODU", ownPackaging ? from("FMALKODU") : from("KMALKODU"));
    put("AMBADI", ownPackaging ? from("FMALADI") : from("KMALADI"));
    put("BOY", from("BOY"));
    put("PARCASAYISI", from("ADET"));
    put("BURUTMIKTAR", from("BURUT"));
    put("DARAMIKTARI", from("DARA"));
    put("NETMIKTAR", from("NET"));
}

QStringList rowBarcodes(const std::vector<SlipRow>& rows, int perRow) {
    QStringList barcodes;
    for (const SlipRow& row : rows) {
        for (int s = 0; s < perRow; ++s) {
            const QString barcode = text(row, slotColumn(QStringLiteral("BARKOD"), s)).trimmed();
            if (!barcode.isEmpty() && !barcodes.contains(barcode))
                barcodes << barcode;
        }
    }
    return barcodes;
}

void numberRows(std::vector<SlipRow>& rows, int perRow) {
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // At three a row, the second slot of the third row gets 2 * 3 + 1 + 1 = 8. Empty slots are
        // numbered too; layOutPallets clears those afterwards.
        for (int s = 0; s < perRow; ++s)
            rows[k].insert(slotColumn(QStringLiteral("PALETNO"), s), double(k * perRow + s + 1));
    }
}

void priceSummaryRow(SlipRow& row) {
    // Zeroed first so that a row whose price was removed does not keep its old amounts. Net 1000
    // at price 2.5 with ORAN 10 gives gross 2500, INDIRIM 250 and SATISTUTARI 2250.
    row.insert(QStringLiteral("SATISTUTARI"), 0.0);
    row.insert(QStringLiteral("INDIRIM"), 0.0);
    const double price = num(row, QStringLiteral("SATISFIYATI"));
    if (price > 0) {
        const double gross = num(row, QStringLiteral("NETMIKTAR")) * price;
        const double discount = num(row, QStringLiteral("ORAN")) * gross / 100;
        row.insert(QStringLiteral("INDIRIM"), discount);
        row.insert(QStringLiteral("SATISTUTARI"), gross - discount);
    }
}

void totalHeader(SlipRow& header, const std::vector<SlipRow>& summary) {
    // Each pair is the header column, then the summary column it sums. An empty summary writes
    // zeros over the old totals.
    static const std::pair<const char*, const char*> sums[] = {
        {"PALET", "PALETSAYISI"},     {"BURUTKG", "BURUTKG"},         {"KASA", "PARACASAYISI"},
        {"TOPLAMDARA", "TOPLAMDARA"}, {"SATISTUTARI", "SATISTUTARI"}, {"NETKG", "NETMIKTAR"}};
    for (const auto& [target, source] : sums) {
        double total = 0;
        for (const SlipRow& row : summary) total += num(row, QString::fromLatin1(source));
        header.insert(QString::fromLatin1(target), total);
    }
}

bool applyLoadCap(std::vector<SlipRow>& rows) {
    if (rows.empty())
        return false;
    SlipRow& last = rows.back();
    const double number = num(last, QStringLiteral("PALETNO"));
    if (number != 33 && number != 26 && number != 21)
        return false;
    // Slot 1 is the second pallet. The values are set to null rather than removed, so the columns
    // stay in the map.
    for (const char* column : {"PALETNO", "AMBKODU", "AMBADI", "AMBBIRIMDARA", "PALETDARA", "MALKODUTEMP",
                               "MALKODU", "MALADI", "STOKGRUP", "STOKGRUP1", "STOKGRUP2", "BOY",
                               "PARCASAYISI", "BURUTMIKTAR", "DARAMIKTARI", "NETMIKTARTEMP", "NETMIKTAR"})
        last.insert(slotColumn(QString::fromLatin1(column), 1), QVariant());
    return true;
}

AccountTotal loadTotal(const SlipRow& header) {
    return {header.value(QStringLiteral("TARIH")).toDate(), QStringLiteral("YÜKLEME TOPLAMI"),
            num(header, QStringLiteral("SATISTUTARI")), text(header, QStringLiteral("DOVIZTURU")),
            QStringLiteral("B")};
}

std::vector<AccountTotal> openingTotals(const SlipRow& header, double collections) {
    // PALETDARA enters here as an amount, added to the sale. With 500 + 1000 - 2000 the remainder
    // is -500, shown as 500 with side "A"; the sign survives only in the side.
    const double remaining =
        num(header, QStringLiteral("PALETDARA")) + num(header, QStringLiteral("SATISTUTARI")) - collections;
    const QString side = remaining > 0   ? QStringLiteral("B")
                         : remaining < 0 ? QStringLiteral("A")
                                         : QStringLiteral("-");
    return {loadTotal(header),
            {QDate(), QStringLiteral("KALAN TOPLAMI"), std::fabs(remaining),
             text(header, QStringLiteral("DOVIZTURU")), side}};
}

}  // namespace zitra::loading
