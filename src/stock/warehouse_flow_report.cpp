/*
 * Turns stock movements from several tables into one row per item with its entries, exits,
 * remainder and values. collectStockMovements runs one reader per source, and each appends to a
 * common vector; a shared Conditions object puts the same filters on each query under that table's
 * column names. summariseStockMovements sorts the vector by item code, loads the cards and feeds
 * each run of equal codes to an Item, which converts quantities to the main unit and picks the
 * side. Query values are bound by position, so each piece of SQL must add its parameters in the
 * order of its question marks.
 */
#include "stock/warehouse_flow_report.h"

#include <algorithm>
#include <array>
#include <map>

#include "money/money.h"
#include "stock/card_units.h"
#include "stock/line_access.h"

namespace zitra::stock {

namespace {

// This type is in neither list below. Item::add chooses its side from the two warehouses, and
// leaves it out when every warehouse is reported, where a transfer changes nothing in total.
constexpr int kTransfer = 233;

// Item::add tests this list before isExit, so a type must stand in only one of them. Apart from
// kTransfer, a type in neither list is dropped from the totals without a message. Type 10 is also
// given by crates() to what came in.
bool isEntry(int type) {
    static constexpr std::array kTypes{10, 15, 21, 150, 200, 219, 220, 223, 224, 229, 232};
    return std::find(kTypes.begin(), kTypes.end(), type) != kTypes.end();
}

// Type 20 must stay here: crates(), loadings() and loadingTotals() mark what left with it.
bool isExit(int type) {
    static constexpr std::array kTypes{11, 20, 100, 221, 222, 225, 226, 227, 228};
    return std::find(kTypes.begin(), kTypes.end(), type) != kTypes.end();
}

// The conditions every source shares, with its own column names; the values go as parameters. A listing
// that reads every date leaves out the dates and accounts, one that reads every group the groups.
class Conditions {
  public:
    Conditions(const StockReportFilter& filter, QVariant codeFrom, QVariant codeTo,
               const MovementSources& sources)
        : filter_(filter),
          codeFrom_(std::move(codeFrom)),
          codeTo_(std::move(codeTo)),
          dated_(sources.byDatesAndAccounts),
          grouped_(sources.byGroups) {}

    void dates(QString& sql, QVariantList& params, const char* column) const {
        if (!dated_)
            return;
        sql += QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(QLatin1String(column));
        params << filter_.from << filter_.to;
    }
    void accounts(QString& sql, QVariantList& params, const QString& column) const {
        if (dated_)
            between(sql, params, column, filter_.account);
    }
    // The document lines' index hint for these conditions.
    QString lineAccess(db::Database& db) const {
        // The request mirrors the WHERE clause: company and code range are set each time, dates
        // only when the query really filters by them. A hint chosen for a date range that the
        // query lacks could pick an unsuitable index.
        LineAccessRequest access;
        access.company = filter_.company;
        access.codes = std::pair{codeFrom_.toString(), codeTo_.toString()};
        if (dated_)
            access.dates = std::pair{filter_.from, filter_.to};
        return stockLineAccess(db, access);
    }
    // Item codes are bound exactly as the caller passed them, while the account and group bounds
    // go through numberBound in between().
    void codes(QString& sql, QVariantList& params, const QString& column) const {
        sql += QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(column);
        params << codeFrom_ << codeTo_;
    }
    void groups(QString& sql, QVariantList& params, const QString& main, const QString& sub,
                const QString& detail) const {
        if (!grouped_)
            return;
        between(sql, params, main, filter_.mainGroup);
        between(sql, params, sub, filter_.subGroup);
        between(sql, params, detail, filter_.detailGroup);
    }

  private:
    static void between(QString& sql, QVariantList& params, const QString& column, const CodeRange& range) {
        sql += QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(column);
        params << numberBound(range.from) << numberBound(range.to);
    }

    // Held by reference, so the filter must outlive this object; the code bounds are own copies.
    const StockReportFilter& filter_;
    QVariant codeFrom_;
    QVariant codeTo_;
    bool dated_;
    bool grouped_;
};

// " IN (?, ?...)" over the kinds, bound.
QString kindsIn(const std::vector<int>& kinds, QVariantList& params) {
    QStringList marks;
    for (int kind : kinds) {
        marks << QStringLiteral("?");
        params << kind;
    }
    return QStringLiteral(" IN (%1)").arg(marks.join(QStringLiteral(", ")));
}

// Reads the code and name under the aliases MALKODU and MALADI, which is why queries on tables
// with other column names rename them. Amounts, warehouses and the main-unit flag are left for the
// caller to set.
StockMovement movementOf(const QVariantMap& row, int type, const QString& unit, double quantity) {
    StockMovement movement;
    movement.type = type;
    movement.code = row.value(QStringLiteral("MALKODU")).toString();
    movement.name = row.value(QStringLiteral("MALADI")).toString();
    movement.unit = unit;
    movement.quantity = quantity;
    return movement;
}

void documentLines(db::Database& db, const StockReportFilter& filter, const MovementSources& sources,
                   const Conditions& where, std::vector<StockMovement>& out) {
    const std::vector<int>& kinds = sources.documentTypes;
    // -1 stands for every warehouse throughout these readers.
    const bool chosen = filter.warehouse != -1;
    QVariantList params{filter.company};
    // Summed in the database per kind, item, unit and warehouse pair, all a movement's side and count need:
    // a year of lines comes back as a few rows an item.
    // Only a transfer within a chosen warehouse needs its two warehouses, and only a listing of amounts the
    // sums of amounts: the rest would multiply the rows (and the figures to read) for nothing.
    const QString amounts = sources.documentAmounts
                                ? QStringLiteral(
                                      "SUM(ROUND(TUTAR, 4)) AS TUTAR, SUM(ROUND(TOPLAMISKONTOTUTARI, "
                                      "4)) AS TOPLAMISKONTOTUTARI")
                                : QStringLiteral("0 AS TUTAR, 0 AS TOPLAMISKONTOTUTARI");
    // The constant columns keep the result's names the same in both forms, so the loop below needs
    // no second version. With a chosen warehouse, the pair is also grouped on, which keeps a
    // transfer from 1 to 2 apart from one from 1 to 3.
    const QString warehouses = chosen ? QStringLiteral("DEPOKODU, GIRISDEPOKODU")
                                      : QStringLiteral("0 AS DEPOKODU, 0 AS GIRISDEPOKODU");
    // MIN(MALADI) takes one name per group, so lines of the same item saved under different names
    // do not split it. The company is already in params when kindsIn adds the kinds, which matches
    // the order of the placeholders.
    QString sql =
        QStringLiteral(
            "SELECT SQL_BIG_RESULT FISTUR, MALKODU, MIN(MALADI) AS MALADI, BIRIMI, SUM(MIKTAR) AS MIKTAR, "
            "%1, %2 FROM stkdet%3 WHERE SIRKOD = ? AND FISTUR")
            .arg(amounts, warehouses, where.lineAccess(db)) +
        kindsIn(kinds, params);
    where.groups(sql, params, QStringLiteral("STOKGRUPKODU"), QStringLiteral("STOKGRUPKODU1"),
                 QStringLiteral("STOKGRUPKODU2"));
    where.dates(sql, params, "FISTAR");
    where.accounts(sql, params, QStringLiteral("FIRKOD"));
    where.codes(sql, params, QStringLiteral("MALKODU"));
    // Either column is enough, since a transfer into the chosen warehouse has to be read as well
    // as one out of it. Item::add decides later which side it belongs to.
    if (chosen) {
        sql += QStringLiteral(" AND (DEPOKODU = ? OR GIRISDEPOKODU = ?)");
        params << filter.warehouse << filter.warehouse;
    }
    sql += chosen ? QStringLiteral(" GROUP BY FISTUR, MALKODU, BIRIMI, DEPOKODU, GIRISDEPOKODU")
                  : QStringLiteral(" GROUP BY FISTUR, MALKODU, BIRIMI");
    for (const QVariantMap& row : db.rows(sql, params)) {
        StockMovement movement = movementOf(row, row.value(QStringLiteral("FISTUR")).toInt(),
                                            row.value(QStringLiteral("BIRIMI")).toString(),
                                            row.value(QStringLiteral("MIKTAR")).toDouble());
        // Without amounts the query returned constant zeros, so there is nothing to copy.
        if (sources.documentAmounts) {
            movement.amount = row.value(QStringLiteral("TUTAR")).toDouble();
            movement.discount = row.value(QStringLiteral("TOPLAMISKONTOTUTARI")).toDouble();
        }
        movement.warehouse = row.value(QStringLiteral("DEPOKODU")).toDouble();
        movement.entryWarehouse = row.value(QStringLiteral("GIRISDEPOKODU")).toDouble();
        out.push_back(movement);
    }
}

// The kinds are fixed here and do not follow sources.documentTypes. By the lists above, 220 and
// 223 are entries while 221 and 222 are exits. Only lines with FATNO 0 are read. No transfer is
// among these kinds, so one warehouse column is enough and entryWarehouse is not set.
void dispatchLines(db::Database& db, const StockReportFilter& filter, const MovementSources& sources,
                   const Conditions& where, std::vector<StockMovement>& out) {
    QString sql = QStringLiteral(
        "SELECT FISTUR, MALKODU, MIN(MALADI) AS MALADI, BIRIMI, SUM(MIKTAR) AS MIKTAR, SUM(ROUND(TUTAR, 4)) "
        "AS TUTAR, "
        "SUM(ROUND(TOPLAMISKONTOTUTARI, 4)) AS TOPLAMISKONTOTUTARI, DEPOKODU FROM irsstkdet "
        "WHERE SIRKOD = ? AND FISTUR IN (220, 221, 222, 223) AND FATNO = 0");
    QVariantList params{filter.company};
    where.groups(sql, params, QStringLiteral("STOKGRUPKODU"), QStringLiteral("STOKGRUPKODU1"),
                 QStringLiteral("STOKGRUPKODU2"));
    where.dates(sql, params, "IRSTAR");
    where.accounts(sql, params, QStringLiteral("FIRKOD"));
    where.codes(sql, params, QStringLiteral("MALKODU"));
    if (filter.warehouse != -1) {
        sql += QStringLiteral(" AND DEPOKODU = ?");
        params << filter.warehouse;
    }
    sql += QStringLiteral(" GROUP BY FISTUR, MALKODU, BIRIMI, DEPOKODU");
    for (const QVariantMap& row : db.rows(sql, params)) {
        StockMovement movement = movementOf(row, row.value(QStringLiteral("FISTUR")).toInt(),
                                            row.value(QStringLiteral("BIRIMI")).toString(),
                                            row.value(QStringLiteral("MIKTAR")).toDouble());
        // Amounts are copied under the same switch as in documentLines, so the two sources fill
        // the amount totals together or not at all.
        if (sources.documentAmounts) {
            movement.amount = row.value(QStringLiteral("TUTAR")).toDouble();
            movement.discount = row.value(QStringLiteral("TOPLAMISKONTOTUTARI")).toDouble();
        }
        movement.warehouse = row.value(QStringLiteral("DEPOKODU")).toDouble();
        out.push_back(movement);
    }
}

// Fruit weighed at the gate, net of waste, per item: intake (only for every warehouse, the slips carry no
// warehouse) and the dispatches that move stock.
void weighbridgeSlips(db::Database& db, const StockReportFilter& filter, MovementSources::Weighbridge how,
                      const Conditions& where, std::vector<StockMovement>& out) {
    // There are three readings: every kind in KG, optionally for one warehouse; only type 10,
    // taken as already in the main unit; and otherwise type 20 marked "EVET", joined by type 10
    // when every warehouse is listed.
    const bool intakeOnly = how == MovementSources::Weighbridge::IntakeInMainUnit;
    QString sql = QStringLiteral(
        "SELECT FISTUR, MALKODU, MALADI, SUM(FIRESIZ) AS MIKTAR, SUM(TUTAR) AS TUTAR FROM kantargiris "
        "WHERE SIRKOD = ?");
    QVariantList params{filter.company};
    if (how == MovementSources::Weighbridge::EveryKindInKg) {
        if (filter.warehouse != -1) {
            sql += QStringLiteral(" AND DEPOKODU = ?");
            params << filter.warehouse;
        }
    } else if (intakeOnly) {
        sql += QStringLiteral(" AND FISTUR = 10");
    } else {
        // The outer bracket opened here is closed by the next piece. For every warehouse the
        // result is "((FISTUR = 20 AND STOK = ?) OR FISTUR = 10)". Without that bracket the OR
        // would escape the company condition and the filters added afterwards.
        sql += QStringLiteral(" AND ((FISTUR = 20 AND STOK = ?)");
        params << QStringLiteral("EVET");
        sql += filter.warehouse == -1 ? QStringLiteral(" OR FISTUR = 10)") : QStringLiteral(")");
    }
    where.dates(sql, params, "GIRISTARIHI");
    where.accounts(sql, params, QStringLiteral("FIRKOD"));
    where.codes(sql, params, QStringLiteral("MALKODU"));
    where.groups(sql, params, QStringLiteral("STOKGRUPKODU"), QStringLiteral("STOKGRUPKODU1"),
                 QStringLiteral("STOKGRUPKODU2"));
    // Grouping by name as well can return several rows for one code. They are added together in
    // Item, because summariseStockMovements compares codes only.
    sql += QStringLiteral(" GROUP BY MALKODU, MALADI, FISTUR");
    for (const QVariantMap& row : db.rows(sql, params)) {
        StockMovement movement = movementOf(row, row.value(QStringLiteral("FISTUR")).toInt(),
                                            intakeOnly ? QString() : QStringLiteral("KG"),
                                            row.value(QStringLiteral("MIKTAR")).toDouble());
        movement.amount = row.value(QStringLiteral("TUTAR")).toDouble();
        // The flag goes with the empty unit above: Item::add then takes the quantity as it is and
        // does not look up a unit.
        movement.inMainUnit = intakeOnly;
        out.push_back(movement);
    }
}

void crates(db::Database& db, const StockReportFilter& filter, MovementSources::Crates how,
            const Conditions& where, std::vector<StockMovement>& out) {
    QString sql = QStringLiteral(
        "SELECT MALKODU, MALADI, SUM(GELEN) AS GELEN, SUM(GIDEN) AS GIDEN FROM kasagiriscikis WHERE SIRKOD = "
        "?");
    QVariantList params{filter.company};
    where.dates(sql, params, "TARIH");
    where.accounts(sql, params, QStringLiteral("FIRKOD"));
    where.codes(sql, params, QStringLiteral("MALKODU"));
    where.groups(sql, params, QStringLiteral("STOKGRUPKODU"), QStringLiteral("STOKGRUPKODU1"),
                 QStringLiteral("STOKGRUPKODU2"));
    if (filter.warehouse != -1) {
        sql += QStringLiteral(" AND DEPOKODU = ?");
        params << filter.warehouse;
    }
    sql += QStringLiteral(" GROUP BY MALKODU, MALADI");
    for (const QVariantMap& row : db.rows(sql, params)) {
        const double in = row.value(QStringLiteral("GELEN")).toDouble();
        const double gone = row.value(QStringLiteral("GIDEN")).toDouble();
        // With 100 in and 30 out, Balance gives one entry of 70, while the other mode gives an
        // entry of 100 and an exit of 30. The remainder is 70 both ways; only the entry and exit
        // columns differ. A balance below zero stays an entry and lowers that total.
        if (how == MovementSources::Crates::Balance) {
            out.push_back(movementOf(row, 10, QStringLiteral("ADET"), in - gone));
            continue;
        }
        out.push_back(movementOf(row, 10, QStringLiteral("ADET"), in));
        out.push_back(movementOf(row, 20, QStringLiteral("ADET"), gone));
    }
}

// What left on vehicles: each loading line has three product slots and three packaging slots, columns
// suffixed "", "_1" and "_2". Loadings are exits in every warehouse's report; the lines carry no warehouse.
void loadings(db::Database& db, const StockReportFilter& filter, const Conditions& where,
              std::vector<StockMovement>& out) {
    const int slotCount = filter.warehouse == -1 ? 3 : 2;
    for (int slot = 0; slot < slotCount; ++slot) {
        // Slot 0 uses the bare column names; slot 1 reads MALKODU_1, AMBKODU_1 and so on.
        const QString suffix = slot == 0 ? QString() : QStringLiteral("_%1").arg(slot);
        const auto column = [&suffix](const char* name) { return QLatin1String(name) + suffix; };
        // The product slot is measured by weight and the packaging slot by piece. The group
        // conditions apply only to the product.
        const struct {
            QString code, name, quantity, unit;
            bool grouped;
        } kinds[] = {
            {column("MALKODU"), column("MALADI"), column("BURUTMIKTAR"), QStringLiteral("KG"), true},
            {column("AMBKODU"), column("AMBADI"), column("PARCASAYISI"), QStringLiteral("ADET"), false},
        };
        for (const auto& kind : kinds) {
            // An unused slot is no movement (an empty code would read as the number 0, inside every range).
            QString sql = QStringLiteral(
                              "SELECT %1 AS MALKODU, %2 AS MALADI, %3 AS MIKTAR FROM yuklemedetay "
                              "WHERE SIRKOD = ? AND %1 <> ''")
                              .arg(kind.code, kind.name, kind.quantity);
            QVariantList params{filter.company};
            where.dates(sql, params, "TARIH");
            where.accounts(sql, params, QStringLiteral("ALICIFIRKOD"));
            where.codes(sql, params, kind.code);
            if (kind.grouped)
                where.groups(sql, params, column("STOKGRUP"), column("STOKGRUP1"), column("STOKGRUP2"));
            // Rows are not summed by the database here: each used slot of each loading line
            // becomes its own movement, and Item adds them up.
            for (const QVariantMap& row : db.rows(sql, params))
                out.push_back(movementOf(row, 20, kind.unit, row.value(QStringLiteral("MIKTAR")).toDouble()));
        }
    }
}

// The loading totals: the product's net weight and the packaging's pallets leave, each in its card's main
// unit. The totals carry no warehouse.
void loadingTotals(db::Database& db, const StockReportFilter& filter, const Conditions& where,
                   std::vector<StockMovement>& out) {
    const struct {
        const char *code, *name, *quantity;
    } kinds[] = {{"MALKODU", "MALADI", "NETMIKTAR"}, {"AMBKODU", "AMBADI", "PALETSAYISI"}};
    for (const auto& kind : kinds) {
        // The same column is selected, tested for being empty, limited to the code range and
        // grouped by, so each kind gives one row per code.
        const QString code = QLatin1String(kind.code);
        QString sql = QStringLiteral(
                          "SELECT %1 AS MALKODU, MIN(%2) AS MALADI, SUM(%3) AS MIKTAR FROM yuklemetoplam "
                          "WHERE SIRKOD = ? AND %1 <> ''")
                          .arg(code, QLatin1String(kind.name), QLatin1String(kind.quantity));
        QVariantList params{filter.company};
        where.dates(sql, params, "TARIH");
        where.accounts(sql, params, QStringLiteral("ALICIFIRKOD"));
        where.codes(sql, params, code);
        sql += QStringLiteral(" GROUP BY %1").arg(code);
        for (const QVariantMap& row : db.rows(sql, params)) {
            StockMovement movement =
                movementOf(row, 20, QString(), row.value(QStringLiteral("MIKTAR")).toDouble());
            // No unit name is passed, so this flag is needed for the quantity to count; otherwise
            // Item::add would try to convert from an empty unit.
            movement.inMainUnit = true;
            out.push_back(movement);
        }
    }
}

// What an item needs from its `stok` row. A default Card, with both prices 0, stands for a code
// that has no row there.
struct Card {
    CardUnits units;
    double salesPrice = 0;
    double purchasePrice = 0;
};

// Shared by readCard and readCards, so a card looks the same whichever of them read it. A column
// that cardOf starts to use has to be added here, or it reads as empty.
const QString kFlowCardColumns =
    QStringLiteral("BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, `3BIRIM`, `3BIRIMMIKTAR`, ALISFIYAT, SFIYAT1TEMP");

Card cardOf(const QVariantMap& row) {
    Card card;
    card.units = cardUnitsOf(row);
    card.salesPrice = row.value(QStringLiteral("SFIYAT1TEMP")).toDouble();
    card.purchasePrice = row.value(QStringLiteral("ALISFIYAT")).toDouble();
    return card;
}

// An unknown code gives a default Card and no error, so its movements still lead to a row in the
// report.
Card readCard(db::Database& db, const QString& company, const QString& code) {
    const auto rows =
        db.rows(QStringLiteral("SELECT %1 FROM stok WHERE SIRKOD = ? AND KODU = ?").arg(kFlowCardColumns),
                {company, code});
    return rows.empty() ? Card{} : cardOf(rows.front());
}

// The cards of the listed items, read a few thousand at a time: a listing of every item read them one
// statement each. A code found only by the server's case-blind comparison is read alone, as before.
std::map<QString, Card> readCards(db::Database& db, const QString& company,
                                  const std::vector<QString>& codes) {
    // For example, 4500 codes take three statements of 2000, 2000 and 500 codes.
    constexpr std::size_t kPerStatement = 2000;
    std::map<QString, Card> cards;
    for (std::size_t first = 0; first < codes.size(); first += kPerStatement) {
        const std::size_t last = std::min(codes.size(), first + kPerStatement);
        QStringList marks;
        QVariantList params{company};
        for (std::size_t i = first; i < last; ++i) {
            marks << QStringLiteral("?");
            params << codes[i];
        }
        for (const QVariantMap& row :
             db.rows(QStringLiteral("SELECT KODU, %1 FROM stok WHERE SIRKOD = ? AND KODU IN (%2)")
                         .arg(kFlowCardColumns, marks.join(QStringLiteral(", "))),
                     params))
            cards.emplace(row.value(QStringLiteral("KODU")).toString(), cardOf(row));
    }
    // The map is keyed by the card's own spelling. If a movement says "abc" and the card "ABC",
    // the query finds the card but the map lacks "abc", so it is read again and stored under that
    // spelling. Codes with no card get a default one here. Afterwards each requested code has an
    // entry, which the at() call in summariseStockMovements depends on.
    for (const QString& code : codes)
        if (!cards.contains(code))
            cards.emplace(code, readCard(db, company, code));
    return cards;
}

// Running totals of one direction. Amounts are converted to Money movement by movement and summed
// there, not as doubles.
struct Side {
    double quantity = 0;
    money::Money amount;
    money::Money discount;

    // The converted quantity comes separately, because movement.quantity may still be in another
    // unit.
    void add(const StockMovement& movement, double mainQuantity) {
        quantity += mainQuantity;
        amount += money::Money::fromDouble(movement.amount);
        discount += money::Money::fromDouble(movement.discount);
    }
};

// Collects the movements of one code between two calls of emplace in summariseStockMovements. The
// name shown is that of the first movement.
class Item {
  public:
    Item(const StockMovement& first, Card card)
        : code_(first.code), name_(first.name), card_(std::move(card)) {}

    const QString& code() const { return code_; }

    void add(const StockMovement& movement, double warehouse) {
        // Movements flagged as being in the main unit skip the conversion; the others are
        // converted by the units on the item's card.
        const std::optional<double> inMain = movement.inMainUnit
                                                 ? std::optional<double>(movement.quantity)
                                                 : inMainUnits(card_.units, movement.unit, movement.quantity);
        // When no conversion is possible the whole movement is left out, its amount and discount
        // included, so quantities and amounts keep describing the same movements.
        if (!inMain)
            return;
        if (isEntry(movement.type)) {
            entries_.add(movement, *inMain);
        } else if (isExit(movement.type)) {
            exits_.add(movement, *inMain);
        } else if (movement.type == kTransfer && warehouse != -1) {
            // A transfer within the chosen warehouse counts on both sides.
            if (movement.entryWarehouse == warehouse)
                entries_.add(movement, *inMain);
            // This is a separate test, not an else. With warehouse 2 chosen, a transfer from 1 to
            // 2 is an entry, one from 2 to 5 an exit, and one from 2 to 2 both, which leaves the
            // remainder unchanged.
            if (movement.warehouse == warehouse)
                exits_.add(movement, *inMain);
        }
    }

    QVariantMap row(const QString& company) const {
        QVariantMap row{{QStringLiteral("SIRKOD"), company},
                        {QStringLiteral("KODU"), code_},
                        {QStringLiteral("ADI"), name_},
                        {QStringLiteral("SFIYAT"), card_.salesPrice},
                        {QStringLiteral("AFIYAT"), card_.purchasePrice}};
        const QString mainUnit = card_.units[0].name;
        // Without a main unit name the quantities mean nothing, so quantities, amounts and values
        // are all shown as 0 and the unit as "Tanımsız". Code, name and the two card prices still
        // appear.
        const bool known = !mainUnit.isEmpty();
        // Entries of 100 and exits of 30 leave 70; at a sales price of 4 and a purchase price of
        // 2.5 the values are 280 and 175. Exits above entries give a negative remainder and
        // negative values.
        const double remaining = known ? entries_.quantity - exits_.quantity : 0;
        const auto value = [known, remaining](double price) {
            return known ? money::Money::fromDouble(price).times(remaining).toDouble() : 0.0;
        };
        const auto amount = [known](money::Money sum) { return known ? sum.toDouble() : 0.0; };
        row.insert(QStringLiteral("GIRISLER"), known ? entries_.quantity : 0.0);
        row.insert(QStringLiteral("CIKISLAR"), known ? exits_.quantity : 0.0);
        row.insert(QStringLiteral("KALAN"), remaining);
        row.insert(QStringLiteral("SATISBEDELI"), value(card_.salesPrice));
        row.insert(QStringLiteral("ALISBEDELI"), value(card_.purchasePrice));
        row.insert(QStringLiteral("BIRIM"), known ? mainUnit : QStringLiteral("Tanımsız"));
        row.insert(QStringLiteral("GIRISLERINTUTARI"), amount(entries_.amount));
        row.insert(QStringLiteral("GIRISLERINISKONTOSU"), amount(entries_.discount));
        row.insert(QStringLiteral("CIKISLARINTUTARI"), amount(exits_.amount));
        row.insert(QStringLiteral("CIKISLARINISKONTOSU"), amount(exits_.discount));
        return row;
    }

  private:
    QString code_;
    QString name_;
    Card card_;
    Side entries_;
    Side exits_;
};

}  // namespace

// " 12 " gives 12. Empty text, "12.5" and numbers too large for an int give nullopt, so a caller
// can tell bad input from a typed 0.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// Documents, dispatches and weighbridge slips are read every time; crates and loadings only when
// the sources ask for them. The order of the readers does not affect the totals, but it decides
// which name an item shows, since the later sort keeps this order within a code.
std::vector<StockMovement> collectStockMovements(db::Database& db, const StockReportFilter& filter,
                                                 const QVariant& codeFrom, const QVariant& codeTo,
                                                 const MovementSources& sources) {
    const Conditions where(filter, codeFrom, codeTo, sources);
    std::vector<StockMovement> movements;
    documentLines(db, filter, sources, where, movements);
    dispatchLines(db, filter, sources, where, movements);
    weighbridgeSlips(db, filter, sources.weighbridge, where, movements);
    if (sources.crates != MovementSources::Crates::None)
        crates(db, filter, sources.crates, where, movements);
    if (sources.loadings == MovementSources::Loadings::Totals)
        loadingTotals(db, filter, where, movements);
    else if (sources.loadings == MovementSources::Loadings::Details)
        loadings(db, filter, where, movements);
    return movements;
}

// The warehouse should be the one the movements were collected for. Collected for -1, documents
// carry 0 in both warehouse fields, so a transfer could no longer be matched to a warehouse chosen
// only here.
std::vector<QVariantMap> summariseStockMovements(db::Database& db, const QString& company,
                                                 std::vector<StockMovement> movements, double warehouse) {
    // Sorting puts equal codes side by side, which both loops below rely on. The comparison
    // respects case, so "abc" and "ABC" become separate items. Being stable, it lets the first
    // collected movement supply the name.
    std::stable_sort(movements.begin(), movements.end(),
                     [](const StockMovement& a, const StockMovement& b) { return a.code < b.code; });
    std::vector<QString> codes;
    // Looking at the last code only is enough in sorted data: A, A, B gives A, B.
    for (const StockMovement& movement : movements)
        if (codes.empty() || codes.back() != movement.code)
            codes.push_back(movement.code);
    const std::map<QString, Card> cards = readCards(db, company, codes);
    std::vector<QVariantMap> data;
    std::optional<Item> item;
    for (const StockMovement& movement : movements) {
        // A new code closes the previous item's row, and emplace then starts again with empty
        // totals and the new card.
        if (!item || movement.code != item->code()) {
            if (item)
                data.push_back(item->row(company));
            item.emplace(movement, cards.at(movement.code));
        }
        item->add(movement, warehouse);
    }
    // No further code follows the last item, so its row is added here. With no movements there is
    // no item and the result is empty.
    if (item)
        data.push_back(item->row(company));
    return data;
}

// The names must match the keys that Item::row inserts. The list is built on the first call and
// stays valid for the rest of the program.
const QStringList& warehouseFlowFields() {
    static const QStringList fields{QStringLiteral("SIRKOD"),
                                    QStringLiteral("KODU"),
                                    QStringLiteral("ADI"),
                                    QStringLiteral("GIRISLER"),
                                    QStringLiteral("CIKISLAR"),
                                    QStringLiteral("KALAN"),
                                    QStringLiteral("BIRIM"),
                                    QStringLiteral("GIRISLERINTUTARI"),
                                    QStringLiteral("GIRISLERINISKONTOSU"),
                                    QStringLiteral("CIKISLARINTUTARI"),
                                    QStringLiteral("CIKISLARINISKONTOSU"),
                                    QStringLiteral("SFIYAT"),
                                    QStringLiteral("SATISBEDELI"),
                                    QStringLiteral("AFIYAT"),
                                    QStringLiteral("ALISBEDELI")};
    return fields;
}

// Shows a part of warehouseFlowFields: the company and the two discount totals are in the data but
// have no column. Quantities and amounts use different masks.
QList<browse::BrowseColumn> warehouseFlowColumns() {
    const QString quantity = QStringLiteral("###,##0.##");
    const QString amount = QStringLiteral("###,##0.#0");
    return {{QStringLiteral("KODU"), QStringLiteral("Stok Kodu")},
            {QStringLiteral("ADI"), QStringLiteral("Stok Adı")},
            {QStringLiteral("GIRISLER"), QStringLiteral("Girişler"), quantity},
            {QStringLiteral("CIKISLAR"), QStringLiteral("Çıkışlar"), quantity},
            {QStringLiteral("KALAN"), QStringLiteral("Kalan"), quantity},
            {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
            {QStringLiteral("GIRISLERINTUTARI"), QStringLiteral("Girişlerin Tutarı"), amount},
            {QStringLiteral("CIKISLARINTUTARI"), QStringLiteral("Çıkışların Tutarı"), amount},
            {QStringLiteral("SFIYAT"), QStringLiteral("Satış Fiyatı"), amount},
            {QStringLiteral("SATISBEDELI"), QStringLiteral("Stok Satış Değeri"), amount},
            {QStringLiteral("AFIYAT"), QStringLiteral("Aliş Fiyatı"), amount},
            {QStringLiteral("ALISBEDELI"), QStringLiteral("Stok Alış  Değeri"), amount}};
}

}  // namespace zitra::stock
