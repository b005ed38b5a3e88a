/*
 * Reads the cards and names the tickets need from the shared tables and shapes them as slip
 * columns. The card queries rename the table's columns to the slip's, so that takeInto can merge a
 * result without a mapping of its own. A lookup without a match gives an empty result rather than
 * an error, while database errors pass on to the caller.
 */
#include "weighbridge-app/gate_lookups.h"

namespace zitra::weighbridge {

namespace {

// The statement must name its two columns CODE and NAME, since the rows are read by these aliases;
// the list keeps the statement's order.
std::vector<GateChoice> choices(db::Database& db, const QString& sql, const QVariantList& params) {
    std::vector<GateChoice> list;
    for (const QVariantMap& row : db.rows(sql, params))
        list.push_back({row.value(QStringLiteral("CODE")), row.value(QStringLiteral("NAME")).toString()});
    return list;
}

// Ends in an open AND: the caller appends its own condition, and the company stays the first
// parameter.
const QString kAccountColumns = QStringLiteral(
    "SELECT FIRMAADI, HESAPTURU, FGRUP AS FIRMAGRUP, FIRMAALTGRUP, FIRMAALTGRUP1 AS FIRMAALTGRUPKODU1, "
    "FIRMAALTGRUP2 AS FIRMAALTGRUPKODU2 FROM firma WHERE SIRKOD = ? AND ");

std::optional<Slip> firstRow(std::vector<QVariantMap> rows) {
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

}  // namespace

std::vector<GateChoice> accountTypeChoices(db::Database& db) {
    return choices(
        db, QStringLiteral("SELECT KODU AS CODE, ADI AS NAME FROM hesapturu WHERE SIRKOD = ? ORDER BY ADI"),
        {kCompanyText});
}

std::vector<GateChoice> regionChoices(db::Database& db) {
    return choices(
        db, QStringLiteral("SELECT IDNO AS CODE, BOLGEADI AS NAME FROM bolgetanimi ORDER BY BOLGEADI"), {});
}

std::optional<Slip> accountCardByCode(db::Database& db, double code) {
    return firstRow(db.rows(kAccountColumns + QStringLiteral("FIRKOD = ? LIMIT 1"), {kCompanyText, code}));
}

// Names need not be unique; among cards of the same name the lowest FIRKOD is taken, so the answer
// is the same each time.
std::optional<Slip> accountCardByName(db::Database& db, const QString& name) {
    return firstRow(db.rows(kAccountColumns + QStringLiteral("FIRMAADI = ? ORDER BY FIRKOD LIMIT 1"),
                            {kCompanyText, name}));
}

std::optional<Slip> itemCardByName(db::Database& db, const QString& name) {
    return firstRow(db.rows(
        QStringLiteral(
            "SELECT ADI AS MALADI, GRUPKODU AS STOKGRUPKODU, GRUPKODU1 AS STOKGRUPKODU1, "
            "GRUPKODU2 AS STOKGRUPKODU2 FROM stok WHERE SIRKOD = ? AND ADI = ? ORDER BY KODU LIMIT 1"),
        {kCompanyText, name}));
}

QString accountTypeName(db::Database& db, const QVariant& code) {
    return db
        .scalar(QStringLiteral("SELECT ADI FROM hesapturu WHERE SIRKOD = ? AND KODU = ?"),
                {kCompanyText, code.toDouble()})
        .toString();
}

QString regionName(db::Database& db, const QVariant& code) {
    return db.scalar(QStringLiteral("SELECT BOLGEADI FROM bolgetanimi WHERE IDNO = ?"), {code.toLongLong()})
        .toString();
}

QString itemNameByCode(db::Database& db, const QVariant& code) {
    // An empty item code is answered without a query.
    if (code.toString().isEmpty())
        return {};
    return db
        .scalar(QStringLiteral("SELECT ADI FROM stok WHERE SIRKOD = ? AND KODU = ?"),
                {kCompanyText, code.toString()})
        .toString();
}

QString accountNameByCode(db::Database& db, const QVariant& code) {
    if (code.isNull())
        return {};
    return db
        .scalar(QStringLiteral("SELECT FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                {kCompanyText, code.toDouble()})
        .toString();
}

// The pick list returns the table's own column names, so FGRUP, FIRMAALTGRUP1 and FIRMAALTGRUP2
// are renamed here as kAccountColumns does in SQL. FIRKOD comes along too, which the card lookups
// leave out.
Slip accountOfPickedRow(const QVariantMap& row) {
    return {{"FIRKOD", row.value("FIRKOD")},
            {"FIRMAADI", row.value("FIRMAADI")},
            {"HESAPTURU", row.value("HESAPTURU")},
            {"FIRMAGRUP", row.value("FGRUP")},
            {"FIRMAALTGRUP", row.value("FIRMAALTGRUP")},
            {"FIRMAALTGRUPKODU1", row.value("FIRMAALTGRUP1")},
            {"FIRMAALTGRUPKODU2", row.value("FIRMAALTGRUP2")}};
}

// Overwrites columns the slip already has, also with null values from the card; columns the card
// does not name stay.
void takeInto(Slip& slip, const Slip& fromCard) {
    for (auto it = fromCard.cbegin(); it != fromCard.cend(); ++it) slip.insert(it.key(), it.value());
}

// Removes the keys instead of blanking them. FIRKOD and HESAPTURU are left in the slip.
void dropAccount(Slip& slip) {
    for (const char* column :
         {"FIRMAADI", "FIRMAGRUP", "FIRMAALTGRUP", "FIRMAALTGRUPKODU1", "FIRMAALTGRUPKODU2"})
        slip.remove(QString::fromLatin1(column));
}

}  // namespace zitra::weighbridge
