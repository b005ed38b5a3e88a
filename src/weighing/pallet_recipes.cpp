/*
 * Keeps pallet recipes in the database as one header row and its material lines, tied together by
 * company and recipe number. A number is taken by inserting an almost empty header, which is later
 * filled by a save, or removed again if it was never used. The two column lists drive the SELECT
 * and INSERT texts as well as the bound values, so names and values stay in step. Saving and
 * deleting touch both tables and each run in one transaction.
 */
#include "weighing/pallet_recipes.h"

#include "db/numbering.h"
#include "db/transaction.h"

namespace zitra::weighing {

namespace {

// Placeholders for an INSERT: 3 gives "?, ?, ?", and 0 gives an empty text.
QString marks(int count) {
    QStringList list;
    for (int i = 0; i < count; ++i) list << QStringLiteral("?");
    return list.join(QStringLiteral(", "));
}

// A value as the column takes it: an empty text of a date or number column is no value.
QVariant recipeValue(const QVariantMap& row, const QString& column) {
    // A blank MIKTAR is bound as null, while a blank PARTINO stays an empty text. A column missing
    // from the row gives null as well.
    static const QStringList typed{"TARIH", "DTARIH", "RECETEKODU", "MIKTAR", "DARA", "FIYAT", "TUTAR"};
    const QVariant value = row.value(column);
    if (typed.contains(column) && value.typeId() == QMetaType::QString &&
        value.toString().trimmed().isEmpty())
        return QVariant();
    return value;
}

// Columns the map lacks are written as null, and dropRecipeReservation relies on that to recognise
// an unused header.
void insertHeader(db::Database& db, const QVariantMap& header) {
    QVariantList values;
    for (const QString& column : recipeHeaderColumns()) values << recipeValue(header, column);
    db.exec(
        QStringLiteral("INSERT INTO paletreceteana (%1) VALUES (%2)")
            .arg(recipeHeaderColumns().join(QStringLiteral(", ")), marks(int(recipeHeaderColumns().size()))),
        values);
}

}  // namespace

// A column added here is read, inserted and updated without further changes, but must exist in
// paletreceteana.
const QStringList& recipeHeaderColumns() {
    static const QStringList columns{"SIRKOD",  "TARIH",      "RECETEKODU", "MALKODU", "MALADI",  "BIRIM",
                                     "PARTINO", "KKULLANICI", "DKULLANICI", "DTARIH",  "ACIKLAMA"};
    return columns;
}

const QStringList& recipeLineColumns() {
    static const QStringList columns{"SIRKOD", "TARIH",        "RECETEKODU", "ANAMALKODU", "MALKODU",
                                     "MALADI", "BIRIM",        "MIKTAR",     "DARA",       "FIYAT",
                                     "TUTAR",  "MIKTARDURUMU", "PARTINO",    "ACIKLAMA"};
    return columns;
}

// Inserts the header at once, so the number is taken before anything is typed. Product, name,
// batch, remark and changing user stay null.
double reserveRecipe(db::Database& db, const QString& company, const QDate& date, const QString& user) {
    QVariantMap header{{"SIRKOD", company}, {"TARIH", date}, {"KKULLANICI", user}};
    const db::NumberSeries series{QStringLiteral("paletreceteana"),
                                  QStringLiteral("RECETEKODU"),
                                  {{QStringLiteral("SIRKOD"), company}}};
    return db::insertWithNextNumber(db, series, [&](double number) {
        // insert replaces an earlier value, so running this again with another number leaves a
        // single RECETEKODU in the map.
        header.insert(QStringLiteral("RECETEKODU"), number);
        insertHeader(db, header);
    });
}

std::optional<PalletRecipe> loadRecipe(db::Database& db, const QString& company, double number) {
    const auto headers =
        db.rows(QStringLiteral("SELECT %1 FROM paletreceteana WHERE SIRKOD = ? AND RECETEKODU = ?")
                    .arg(recipeHeaderColumns().join(QStringLiteral(", "))),
                {company, number});
    // Without a header there is no recipe, whatever lines exist under the number; a header without
    // lines gives a recipe with an empty list.
    if (headers.empty())
        return std::nullopt;
    // The lines in the order they were written.
    return PalletRecipe{
        headers.front(),
        db.rows(QStringLiteral("SELECT %1 FROM paletrecetedetay WHERE SIRKOD = ? AND RECETEKODU = ? "
                               "ORDER BY IDNO")
                    .arg(recipeLineColumns().join(QStringLiteral(", "))),
                {company, number})};
}

// The recipe is taken by value, so the company and change stamps set here do not reach the
// caller's copy. Its header must carry RECETEKODU, the key of every statement below. With
// `changed` false, DKULLANICI and DTARIH are stored as they came.
void saveRecipe(db::Database& db, const QString& company, PalletRecipe recipe, bool changed,
                const QString& user, const QDate& today) {
    QVariantMap& header = recipe.header;
    header.insert(QStringLiteral("SIRKOD"), company);
    if (changed) {
        header.insert(QStringLiteral("DKULLANICI"), user);
        header.insert(QStringLiteral("DTARIH"), today);
    }
    const QVariant number = header.value(QStringLiteral("RECETEKODU"));
    db::Transaction transaction(db);
    // Old lines are removed rather than matched, so dropped or reordered lines need no handling of
    // their own. The transaction keeps this delete and the new inserts together.
    db.exec(QStringLiteral("DELETE FROM paletrecetedetay WHERE SIRKOD = ? AND RECETEKODU = ?"),
            {company, number});
    // Works on a copy of the line and overwrites its company, date, number and main product from
    // the header, so lines cannot disagree with it.
    for (QVariantMap line : recipe.lines) {
        line.insert(QStringLiteral("SIRKOD"), company);
        line.insert(QStringLiteral("TARIH"), header.value(QStringLiteral("TARIH")));
        line.insert(QStringLiteral("RECETEKODU"), number);
        line.insert(QStringLiteral("ANAMALKODU"), header.value(QStringLiteral("MALKODU")));
        QVariantList values;
        for (const QString& column : recipeLineColumns()) values << recipeValue(line, column);
        db.exec(
            QStringLiteral("INSERT INTO paletrecetedetay (%1) VALUES (%2)")
                .arg(recipeLineColumns().join(QStringLiteral(", ")), marks(int(recipeLineColumns().size()))),
            values);
    }
    QStringList sets;
    QVariantList values;
    for (const QString& column : recipeHeaderColumns()) {
        // The key columns identify the row and are not set. Of 11 header columns 9 go into SET,
        // and the two keys are appended after the loop to match the WHERE placeholders.
        if (column == QLatin1String("SIRKOD") || column == QLatin1String("RECETEKODU"))
            continue;
        sets << column + QStringLiteral(" = ?");
        values << recipeValue(header, column);
    }
    values << company << number;
    const int updated =
        db.execAffected(QStringLiteral("UPDATE paletreceteana SET %1 WHERE SIRKOD = ? AND RECETEKODU = ?")
                            .arg(sets.join(", ")),
                        values);
    // Some databases, MySQL by default, report 0 rows when the new values equal the stored ones.
    // The SELECT tells that case from a missing header, and only the latter is inserted.
    if (updated == 0 &&
        db.scalar(QStringLiteral("SELECT 1 FROM paletreceteana WHERE SIRKOD = ? AND RECETEKODU = ?"),
                  {company, number})
            .isNull())
        insertHeader(db, header);
    transaction.commit();
}

// Removes lines and header together; a number that does not exist deletes nothing.
void deleteRecipe(db::Database& db, const QString& company, double number) {
    db::Transaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM paletrecetedetay WHERE SIRKOD = ? AND RECETEKODU = ?"),
            {company, number});
    db.exec(QStringLiteral("DELETE FROM paletreceteana WHERE SIRKOD = ? AND RECETEKODU = ?"),
            {company, number});
    transaction.commit();
}

// Test and delete are one statement, so a header filled in meanwhile is not removed on an outdated
// check. One filled column is enough to keep it: a header with just a PARTINO stays, and so does
// one that has a line.
void dropRecipeReservation(db::Database& db, const QString& company, double number) {
    db.exec(
        QStringLiteral(
            "DELETE FROM paletreceteana WHERE SIRKOD = ? AND RECETEKODU = ? AND MALKODU IS NULL AND MALADI "
            "IS NULL "
            "AND PARTINO IS NULL AND ACIKLAMA IS NULL AND DKULLANICI IS NULL AND NOT EXISTS (SELECT 1 FROM "
            "paletrecetedetay d WHERE d.SIRKOD = paletreceteana.SIRKOD AND d.RECETEKODU = "
            "paletreceteana.RECETEKODU)"),
        {company, number});
}

}  // namespace zitra::weighing
