/*
 * Reads, builds, totals and writes the crate lines that hang on a slip number in `kasagiriscikis`.
 * A line travels as a map by column name, and one shared column list decides what is selected and
 * what is stored. A new line starts from the slip, takes its crate item's code and groups by name,
 * is totalled into the slip and gets its SIRA when it is stored. The functions keep no state
 * between calls, and the database work runs on the connection the caller passes.
 */
#include "weighbridge-app/crate_lines.h"

#include "db/row_values.h"
#include "money/rounding.h"

namespace zitra::weighbridge {

namespace {

using db::number;

}  // namespace

// The load selects exactly these columns and the save writes no others, so a value put in a line
// under another name is never stored. The names are joined into the SQL text as they stand and
// must therefore stay plain column names.
const QStringList& crateLineColumns() {
    static const QStringList columns{"SIRA",
                                     "SIRKOD",
                                     "TARIH",
                                     "GIRISKODU",
                                     "PLAKA",
                                     "IRSTAR",
                                     "IRSNO",
                                     "ACIKLAMA",
                                     "GELENBOLGE",
                                     "GIDENBOLGE",
                                     "STOKGRUPKODU",
                                     "STOKGRUPKODU1",
                                     "STOKGRUPKODU2",
                                     "DEPOKODU",
                                     "HESAPTURU",
                                     "FIRMAGRUP",
                                     "FIRMAALTGRUPKODU1",
                                     "FIRMAALTGRUPKODU2",
                                     "SATICIKODU",
                                     "FIRKOD",
                                     "FIRMAADI",
                                     "MEYVEKODU",
                                     "MEYVEADI",
                                     "MALKODU",
                                     "MALADI",
                                     "MIKTAR",
                                     "DARA",
                                     "TOPRAMDARA",
                                     "GELEN",
                                     "GIDEN"};
    return columns;
}

std::vector<CrateLine> loadCrateLines(db::Database& db, double slipNumber) {
    return db.rows(
        QStringLiteral("SELECT %1 FROM kasagiriscikis WHERE SIRKOD = ? AND GIRISKODU = ? ORDER BY SIRA")
            .arg(crateLineColumns().join(QLatin1String(", "))),
        {kCompanyText, slipNumber});
}

// The slip's item becomes the line's fruit: MALKODU and MALADI go to MEYVEKODU and MEYVEADI. The
// line's own MALKODU and MALADI stay unset, because on a line they name the crate. A column the
// slip lacks arrives as a null value, which storeCrateLines leaves out.
CrateLine newCrateLine(const Slip& slip, const QDate& exitDate) {
    CrateLine line;
    line.insert("SIRKOD", kCompanyText);
    line.insert("GIRISKODU", slip.value("GIRISKODU"));
    line.insert("IRSNO", slip.value("IRSALIYENO"));
    line.insert("IRSTAR", slip.value("IRSALIYETARIHI"));
    line.insert("MEYVEKODU", slip.value("MALKODU"));
    line.insert("MEYVEADI", slip.value("MALADI"));
    line.insert("PLAKA", slip.value("PLAKA"));
    line.insert("GELENBOLGE", slip.value("BOLGEADI"));
    for (const char* column : {"FIRKOD", "FIRMAADI", "HESAPTURU", "FIRMAGRUP", "FIRMAALTGRUPKODU1",
                               "FIRMAALTGRUPKODU2", "SATICIKODU"})
        line.insert(QString::fromLatin1(column), slip.value(QString::fromLatin1(column)));
    line.insert("DEPOKODU", 0);
    line.insert("TARIH", exitDate);
    return line;
}

// With no lines both slip totals become 0, so totals of removed lines do not linger.
void totalCrates(std::vector<CrateLine>& lines, Slip& slip) {
    double count = 0;
    double tare = 0;
    for (CrateLine& line : lines) {
        const double total = number(line, "MIKTAR") * number(line, "DARA");
        // The line keeps the unrounded tare and only the sum uses the rounded one. Two lines of 10
        // crates at 1.25 each hold 12.5, yet KASADARA becomes 12 + 12 = 24, not 25.
        line.insert("TOPRAMDARA", total);
        count += money::roundHalfEven(number(line, "MIKTAR"), 0);
        tare += money::roundHalfEven(total, 0);
    }
    slip.insert("KASAMIKTARI", count);
    slip.insert("KASADARA", tare);
}

// Only the first line counts, even when later lines name other crates. Of several items with the
// same name the lowest KODU wins, and a name without an item gives 0.
double crateUnitWeight(db::Database& db, const std::vector<CrateLine>& lines) {
    if (lines.empty())
        return 0;
    return db
        .scalar(
            QStringLiteral("SELECT NETAGIRLIK FROM stok WHERE SIRKOD = ? AND ADI = ? ORDER BY KODU LIMIT 1"),
            {kCompanyText, lines.front().value("MALADI").toString()})
        .toDouble();
}

void completeCrateLines(db::Database& db, std::vector<CrateLine>& lines) {
    for (CrateLine& line : lines) {
        const auto rows =
            db.rows(QStringLiteral(
                        "SELECT KODU, GRUPKODU, GRUPKODU1, GRUPKODU2 FROM stok WHERE SIRKOD = ? AND ADI = ? "
                        "AND STOKTIP_ADI = 'KASA' ORDER BY KODU LIMIT 1"),
                    {kCompanyText, line.value("MALADI").toString()});
        // Without a matching crate item the whole line stays as it was, DEPOKODU included.
        if (rows.empty())
            continue;
        line.insert("MALKODU", rows.front().value("KODU"));
        line.insert("STOKGRUPKODU", rows.front().value("GRUPKODU"));
        line.insert("STOKGRUPKODU1", rows.front().value("GRUPKODU1"));
        line.insert("STOKGRUPKODU2", rows.front().value("GRUPKODU2"));
        line.insert("DEPOKODU", 0);
    }
}

// Each line is written before the next one is numbered, so new lines see the numbers just given:
// with a highest SIRA of 7, two new lines become 8 and 9. Rows in the table that are missing from
// the vector are not touched, so a removed line needs deleteCrateLine.
void storeCrateLines(db::Database& db, double slipNumber, std::vector<CrateLine>& lines) {
    for (CrateLine& line : lines) {
        line.insert("SIRKOD", kCompanyText);
        line.insert("GIRISKODU", slipNumber);
        double sira = number(line, "SIRA");
        // FOR UPDATE locks the found row until the caller's transaction ends, so it cannot change
        // or vanish between this test and the UPDATE.
        const bool stored =
            sira >= 1 &&
            !db.scalar(QStringLiteral("SELECT 1 FROM kasagiriscikis WHERE SIRKOD = ? AND GIRISKODU = ? "
                                      "AND SIRA = ? LIMIT 1 FOR UPDATE"),
                       {kCompanyText, slipNumber, sira})
                 .isNull();
        // A line that brings a SIRA of 1 or more but has no row keeps that number and is inserted
        // under it; only a line below 1 is numbered here.
        if (!stored && sira < 1) {
            sira = db.scalar(QStringLiteral(
                                 "SELECT COALESCE(MAX(SIRA), 0) + 1 FROM kasagiriscikis WHERE SIRKOD = ?"),
                             {kCompanyText})
                       .toDouble();
            // The number goes back into the caller's line, so a second save finds the row instead
            // of inserting it again. It also has to be there before the columns are collected
            // below.
            line.insert("SIRA", sira);
        }
        QStringList columns;
        QVariantList params;
        for (const QString& column : crateLineColumns()) {
            const QVariant value = line.value(column);
            // A null is skipped, not written: an UPDATE keeps the value already stored, and an
            // INSERT leaves the column to the table's default. Clearing a stored column therefore
            // takes an empty or zero value.
            if (value.isNull())
                continue;
            columns << column;
            params << value;
        }
        if (stored) {
            QStringList sets;
            for (const QString& column : columns) sets << column + QStringLiteral(" = ?");
            // The key values follow the SET values because the placeholders are filled in order.
            params << kCompanyText << slipNumber << sira;
            db.exec(
                QStringLiteral("UPDATE kasagiriscikis SET %1 WHERE SIRKOD = ? AND GIRISKODU = ? AND SIRA = ?")
                    .arg(sets.join(QLatin1String(", "))),
                params);
        } else {
            const QStringList marks(columns.size(), QStringLiteral("?"));
            db.exec(QStringLiteral("INSERT INTO kasagiriscikis (%1) VALUES (%2)")
                        .arg(columns.join(QLatin1String(", ")), marks.join(QLatin1String(", "))),
                    params);
        }
    }
}

// Removes the lines of the number whatever slip type wrote them.
void deleteCrateLines(db::Database& db, double slipNumber) {
    db.exec(QStringLiteral("DELETE FROM kasagiriscikis WHERE SIRKOD = ? AND GIRISKODU = ?"),
            {kCompanyText, slipNumber});
}

// The remaining lines keep their SIRA, so gaps can stay.
void deleteCrateLine(db::Database& db, double slipNumber, double sira) {
    db.exec(QStringLiteral("DELETE FROM kasagiriscikis WHERE SIRKOD = ? AND GIRISKODU = ? AND SIRA = ?"),
            {kCompanyText, slipNumber, sira});
}

}  // namespace zitra::weighbridge
