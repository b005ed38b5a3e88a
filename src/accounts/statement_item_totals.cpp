/*
 * Fills a statement's purchase and sale item totals for one account and period from three tables.
 * The database does the summing; each query comes back as groups that become rows or are merged
 * into rows already there. Invoice groups go in first as rows of their own, then the weighbridge
 * and orchard groups join the purchases and the loading groups join the sales, matched by item
 * code. The order of these steps decides which source gives a row its name and unit. The price is
 * worked out again after each merge.
 */
#include <QVariantMap>
#include <algorithm>

#include "accounts/account_statement.h"
#include "money/money.h"

namespace zitra::accounts {

namespace {

// Summed figures of one item on their way from a query to a row. The amount is held as Money so
// that later additions don't go through plain doubles, while the quantities stay doubles.
struct ItemGroup {
    QVariant code, name, unit;
    double pallets = 0, crates = 0, gross = 0, tare = 0, waste = 0, net = 0;
    money::Money amount;
};

// Derives the average price from the row's own totals: an amount of 150 over a net of 60 gives
// 2.5. With a zero net, or an amount not above zero, FIYAT is left as it stands: absent on a new
// row, the former price on a merged one.
void setPrice(QVariantMap& row) {
    const double amount = row.value(QStringLiteral("TUTAR")).toDouble();
    const double net = row.value(QStringLiteral("NET")).toDouble();
    if (amount > 0 && net != 0)
        row.insert(QStringLiteral("FIYAT"), amount / net);
}

QVariantMap itemRow(const ItemGroup& group, bool withWaste) {
    QVariantMap row{{QStringLiteral("MALKODU"), group.code},
                    {QStringLiteral("MALADI"), group.name},
                    {QStringLiteral("BIRIM"), group.unit},
                    {QStringLiteral("PALET"), group.pallets},
                    {QStringLiteral("KASA"), group.crates},
                    {QStringLiteral("BURUT"), group.gross},
                    {QStringLiteral("DARA"), group.tare},
                    {QStringLiteral("NET"), group.net},
                    {QStringLiteral("TUTAR"), group.amount.toDouble()}};
    // Sales rows get no FIRE key at all, rather than a zero.
    if (withWaste)
        row.insert(QStringLiteral("FIRE"), group.waste);
    setPrice(row);
    return row;
}

// Adds a group to the first row with the same item code, or appends it as a new row. Name and unit
// are not compared, so the row keeps those it already has and the group's own are dropped.
void merge(std::vector<QVariantMap>& rows, const ItemGroup& group, bool withWaste) {
    // A null code reads as empty text, so groups without a code all meet in one row.
    const QString code = group.code.toString();
    const auto found = std::find_if(rows.begin(), rows.end(), [&code](const QVariantMap& row) {
        return row.value(QStringLiteral("MALKODU")).toString() == code;
    });
    if (found == rows.end()) {
        rows.push_back(itemRow(group, withWaste));
        return;
    }
    QVariantMap& row = *found;
    // A field the row doesn't hold yet counts as 0, since a missing value converts to 0.0.
    const auto add = [&row](const char* field, double value) {
        row.insert(QString::fromLatin1(field), row.value(QString::fromLatin1(field)).toDouble() + value);
    };
    add("PALET", group.pallets);
    add("KASA", group.crates);
    add("BURUT", group.gross);
    add("DARA", group.tare);
    if (withWaste)
        add("FIRE", group.waste);
    add("NET", group.net);
    // The row stores a double, so the old total is turned back into Money, added there and stored
    // as a double again.
    row.insert(
        QStringLiteral("TUTAR"),
        (money::Money::fromDouble(row.value(QStringLiteral("TUTAR")).toDouble()) + group.amount).toDouble());
    // Must come after NET and TUTAR are both updated: 100 over 50 merged with 200 over 50 gives
    // 300 over 100, a price of 3, not a mean or sum of the two prices.
    setPrice(row);
}

// Groups of one query whose columns are, in order: code, name, unit, pallets, crates, gross, tare, waste,
// net, amount.
std::vector<ItemGroup> groupsOf(db::Database& db, const QString& sql, const QVariantList& params) {
    std::vector<ItemGroup> groups;
    // Values are read by alias, so a query must name its sums P, K, B, D, F, N and T. A column it
    // leaves out, such as BIRIM in the loading query, gives an invalid value here.
    for (const QVariantMap& row : db.rows(sql, params)) {
        ItemGroup group;
        group.code = row.value(QStringLiteral("MALKODU"));
        group.name = row.value(QStringLiteral("MALADI"));
        group.unit = row.value(QStringLiteral("BIRIM"));
        group.pallets = row.value(QStringLiteral("P")).toDouble();
        group.crates = row.value(QStringLiteral("K")).toDouble();
        group.gross = row.value(QStringLiteral("B")).toDouble();
        group.tare = row.value(QStringLiteral("D")).toDouble();
        group.waste = row.value(QStringLiteral("F")).toDouble();
        group.net = row.value(QStringLiteral("N")).toDouble();
        group.amount = money::Money::fromDouble(row.value(QStringLiteral("T")).toDouble());
        groups.push_back(group);
    }
    return groups;
}

// The groups of the account's stock-document lines of the period: the purchases (10, 224), the orchard
// intakes (200) and the sales (20, 225), each by code, name and unit in that order. One read over the
// account's lines serves the three: each line of the period is fetched once, not once per kind.
struct LineGroups {
    std::vector<ItemGroup> purchases, orchard, sales;
};

// Splits one result set into three lists. Columns are read by position, so the SELECT list and the
// indexes below must change together.
LineGroups lineGroups(db::Database& db, const QVariantList& params) {
    // The values match the G column of the query: 0, 1 and 2. The SQL's fallback to 2 means a sale
    // only because the WHERE clause admits no other codes than those five.
    enum Kind { kPurchase, kOrchard, kSale };
    db::Query query = db.exec(
        QStringLiteral(
            "SELECT IF(FISTUR IN (10, 224), 0, IF(FISTUR = 200, 1, 2)) AS G, MALKODU, MALADI, BIRIMI, "
            "SUM(PALET), SUM(KASA), SUM(PARCASAYIS), SUM(BURUT), SUM(DARA), SUM(FARK), SUM(MIKTAR), "
            "SUM(TOPLAMSATIRTUTARI) FROM stkdet WHERE SIRKOD = ? AND FIRKOD = ? AND FISTAR BETWEEN ? AND ? "
            "AND FISTUR IN (10, 224, 200, 20, 225) GROUP BY G, MALKODU, MALADI, BIRIMI "
            "ORDER BY G, MALKODU, MALADI, BIRIMI"),
        params);
    LineGroups groups;
    while (query.next()) {
        const int kind = query.value(0).toInt();
        ItemGroup group;
        group.code = query.value(1);
        group.name = query.value(2);
        // An orchard intake names no unit of its own.
        if (kind != kOrchard)
            group.unit = query.value(3);
        group.pallets = query.value(4).toDouble();
        // The orchard intake keeps its crates in PARCASAYIS and its waste in FARK; an invoice has no waste.
        group.crates = query.value(kind == kOrchard ? 6 : 5).toDouble();
        group.gross = query.value(7).toDouble();
        group.tare = query.value(8).toDouble();
        group.waste = kind == kOrchard ? query.value(9).toDouble() : 0;
        group.net = query.value(10).toDouble();
        group.amount = money::Money::fromDouble(query.value(11).toDouble());
        (kind == kPurchase  ? groups.purchases
         : kind == kOrchard ? groups.orchard
                            : groups.sales)
            .push_back(group);
    }
    return groups;
}

}  // namespace

void addItemTotals(db::Database& db, const QString& company, double account, const QDate& from,
                   const QDate& to, AccountStatement& statement) {
    // Bound to all three queries, so each must keep its four placeholders in this order: company,
    // account, first day, last day.
    const QVariantList params{company, account, from, to};
    // Emptied first, so that a second call on the same statement doesn't add to the earlier
    // totals.
    statement.purchases.clear();
    statement.sales.clear();
    const LineGroups lines = lineGroups(db, params);
    // Pushed without merging, so an item invoiced in two units keeps two rows. Later merges for
    // that code then land on the first of them.
    for (const ItemGroup& group : lines.purchases) statement.purchases.push_back(itemRow(group, true));
    for (const ItemGroup& group : groupsOf(
             db,
             QStringLiteral(
                 "SELECT MALKODU, MALADI, BIRIM, SUM(ADET) AS P, SUM(KASAMIKTARI) AS K, SUM(BURUT) AS B, "
                 "SUM(DARA) + SUM(KASADARA) AS D, "
                 "SUM(FIREKG) AS F, SUM(FIRESIZ) AS N, SUM(TUTAR) AS T FROM kantargiris WHERE SIRKOD = ? AND "
                 "FIRKOD = ? AND GIRISTARIHI BETWEEN ? AND ? AND FISTUR = 10 AND KONAY > 0 "
                 "GROUP BY MALKODU, MALADI, BIRIM ORDER BY MALKODU, MALADI, BIRIM"),
             params))
        merge(statement.purchases, group, true);
    // Comes last, so an item already bought by invoice or weighbridge keeps its unit; one known
    // only from the orchard has none.
    for (const ItemGroup& group : lines.orchard) merge(statement.purchases, group, true);
    for (const ItemGroup& group : lines.sales) statement.sales.push_back(itemRow(group, false));
    // Taken by copy because the unit is set on it: the loading query selects none, and a new row
    // made by the merge would otherwise lack it.
    for (ItemGroup group : groupsOf(
             db,
             QStringLiteral(
                 "SELECT MALKODU, MALADI, SUM(PALETSAYISI) AS P, SUM(PARACASAYISI) AS K, SUM(BURUTKG) AS B, "
                 "SUM(TOPLAMDARA) AS D, 0 AS F, SUM(NETMIKTAR) AS N, SUM(SATISTUTARI) AS T FROM "
                 "yuklemetoplam "
                 "WHERE SIRKOD = ? AND ALICIFIRKOD = ? AND TARIH BETWEEN ? AND ? GROUP BY MALKODU, MALADI "
                 "ORDER BY MALKODU, MALADI"),
             params)) {
        group.unit = QStringLiteral("KG");
        merge(statement.sales, group, false);
    }
}

// Field names in a fixed order. The list is built on the first call and shared afterwards, so the
// returned reference stays valid. It includes FIRE, which sales rows don't carry.
const QStringList& itemTotalFields() {
    static const QStringList fields{"MALKODU", "MALADI", "PALET", "KASA",  "BURUT", "DARA",
                                    "FIRE",    "NET",    "BIRIM", "FIYAT", "TUTAR"};
    return fields;
}

}  // namespace zitra::accounts
