/*
 * Builds the rows of a sectioned flow report and picks the colours that tell its rows apart. A
 * fixed table gives each section a title, a grouped SQL statement and the columns of its total
 * row; endOfDayDetails runs the statements in table order with the same three parameters and turns
 * each result into title, groups and total. The rows carry no type marker: endOfDayFlowStyle
 * recognises them again by the texts in ACIKLAMA and STOKADI. Those texts therefore have to agree
 * between the table, the row builder and the style.
 */
#include "reports/end_of_day_details.h"

#include <QStringList>

namespace zitra::reports {

namespace {

// One section: its title, the statement of its group rows (the company and the two dates its parameters;
// the columns named as the result's), the columns its total row sums and those it shows as 0.
struct DetailSection {
    // Doubles as the key of the row's colour: endOfDayFlowStyle compares against the same text, so
    // a title changed here alone loses its background.
    const char* title;
    // Needs exactly three placeholders, in the order company, from, to, because one call binds
    // them for all sections.
    const char* statement;
    // Names must match the aliases of the statement; a name the statement doesn't return reads as
    // an invalid QVariant and adds 0.
    QStringList totals;
    QStringList zeros;
};

// Built once on the first call; the order of the entries is the order of the report. Where a group
// spans several accounts, as the weighbridge rows grouped by product do, the name shown is that of
// the lowest account code. ORTFIYAT differs by section: truck loadings divide the summed amount by
// the summed weight, the others take the lowest price of a line. With lines of 100 kg for 500 and
// 300 kg for 900 the first gives 1400 / 400 = 3.5, the second min(5, 3) = 3. Zero quantities give
// 0 instead of a division.
const std::vector<DetailSection>& sections() {
    static const std::vector<DetailSection> all{
        {"KANTAR GİRİŞLERİ",
         "SELECT x.MALADI AS STOKADI, "
         "(SELECT f.FIRMAADI FROM firma f WHERE f.SIRKOD = x.SIRKOD AND f.FIRKOD = MIN(x.FIRKOD) LIMIT 1) AS "
         "CARIHESAP"
         ", SUM(x.ADET) AS KASA, "
         "SUM(x.BURUT) AS BURUT, SUM(x.DARA) AS DARA, SUM(x.FIREKG) AS FIRE, "
         "SUM(x.FIRESIZ) AS KG FROM kantargiris "
         "x WHERE x.SIRKOD = ? AND x.FISTUR = 10 AND x.GIRISTARIHI BETWEEN ? AND "
         "? GROUP BY x.SIRKOD, x.MALKODU, "
         "x.MALADI ORDER BY x.MALADI",
         {"FIRE", "KASA", "BURUT", "DARA", "KG"},
         {}},
        {"BAHÇE GİRİŞ FİŞLERİ",
         "SELECT x.MALADI AS STOKADI, CAST(MIN(x.DOVIZKURU) AS CHAR) AS DOVIZTURU, MIN(CASE WHEN x.MIKTAR = "
         "0 THEN "
         "0 ELSE x.TOPLAMSATIRTUTARI / x.MIKTAR END) AS ORTFIYAT, "
         "(SELECT f.FIRMAADI FROM firma f WHERE f.SIRKOD = x.SIRKOD AND f.FIRKOD = MIN(x.FIRKOD) LIMIT 1) AS "
         "MUSTAHSIL"
         ", "
         "SUM(x.PARCASAYIS) AS KASA, SUM(x.BMIKTAR) AS BURUT, SUM(x.FARK) AS "
         "DARA, SUM(x.MIKTAR) AS KG FROM stkdet "
         "x WHERE x.SIRKOD = ? AND x.FISTUR = 200 AND x.FISTAR BETWEEN ? AND ? "
         "GROUP BY x.SIRKOD, x.FIRKOD, "
         "x.MALKODU, x.MALADI ORDER BY x.FIRKOD, x.MALKODU",
         {"KASA", "BURUT", "DARA", "KG"},
         {"FIRE"}},
        {"HAZIR PAKETLENMİŞ ÜRÜNLER",
         "SELECT x.MALADI AS STOKADI, COUNT(x.BOY) AS PALET, SUM(x.ADET) AS KASA, SUM(x.BURUT) AS BURUT, "
         "SUM(x.DARA) AS DARA, x.BOY AS BOY, x.KALITE AS KALITE, SUM(x.NET) AS KG, "
         "(SELECT f.FIRMAADI FROM firma f WHERE f.SIRKOD = x.SIRKOD AND f.FIRKOD = MIN(x.FIRKOD) LIMIT 1) AS "
         "CARIHESAP"
         ", "
         "(SELECT f.FIRMAADI FROM firma f WHERE f.SIRKOD = x.SIRKOD AND f.FIRKOD = MIN(x.UFIRKOD) LIMIT 1) "
         "AS MUSTAHSIL"
         " FROM kantargirispalet x WHERE "
         "x.SIRKOD = ? AND x.FISTUR = 20 AND "
         "x.GIRISTARIHI BETWEEN ? AND ? GROUP "
         "BY x.SIRKOD, x.FIRKOD, x.UFIRKOD, "
         "x.MALKODU, x.MALADI, x.BOY, x.KALITE "
         "ORDER BY x.FIRKOD",
         {"PALET", "KASA", "BURUT", "DARA", "KG"},
         {"FIRE"}},
        {"TIR YÜKLEMELERİ",
         "SELECT x.MALADI AS STOKADI, SUM(x.PALETSAYISI) AS PALET, SUM(x.PARACASAYISI) AS KASA, "
         "SUM(x.BURUTKG) AS "
         "BURUT, SUM(x.TOPLAMDARA) AS DARA, "
         "(SELECT f.FIRMAADI FROM firma f WHERE f.SIRKOD = x.SIRKOD AND f.FIRKOD = MIN(x.ALICIFIRKOD) LIMIT "
         "1) AS CARIHESAP"
         ", SUM(x.NETMIKTAR) "
         "AS KG, SUM(x.SATISTUTARI) AS TUTAR, x.DOVIZTURU AS DOVIZTURU, CASE "
         "WHEN SUM(x.NETMIKTAR) = 0 THEN 0 ELSE "
         "SUM(x.SATISTUTARI) / SUM(x.NETMIKTAR) END AS ORTFIYAT FROM "
         "yuklemetoplam x WHERE x.SIRKOD = ? AND "
         "x.TARIH BETWEEN ? AND ? AND x.DOVIZTURU IS NOT NULL GROUP BY "
         "x.SIRKOD, x.DOVIZTURU, x.ALICIFIRKOD, "
         "x.MALADI ORDER BY x.DOVIZTURU",
         {"PALET", "KASA", "BURUT", "DARA", "KG"},
         {}},
        {"İÇ PİYASA SATIŞ",
         "SELECT x.MALADI AS STOKADI, "
         "(SELECT f.FIRMAADI FROM firma f WHERE f.SIRKOD = x.SIRKOD AND f.FIRKOD = MIN(x.FIRKOD) LIMIT 1) AS "
         "CARIHESAP"
         ", SUM(x.DARALI) AS PALET, "
         "SUM(x.PARCASAYIS) AS KASA, SUM(x.MIKTAR) AS BURUT, SUM(x.MIKTAR) AS KG, "
         "MIN(x.DOVIZTURU) AS DOVIZTURU, "
         "MIN(CASE WHEN x.MIKTAR = 0 THEN 0 ELSE x.TOPLAMSATIRTUTARI / x.MIKTAR "
         "END) AS ORTFIYAT FROM stkdet x "
         "WHERE x.SIRKOD = ? AND x.FISTUR = 20 AND x.FISTAR BETWEEN ? AND ? GROUP "
         "BY x.SIRKOD, x.FIRKOD, "
         "x.MALKODU, x.MALADI ORDER BY x.FIRKOD, x.MALKODU",
         {"PALET", "KASA", "BURUT", "KG"},
         {"FIRE", "DARA"}},
        {"NAKLIYE",
         "SELECT x.FIRMAADI AS CARIHESAP, SUM(x.TOPLAMNAKLIYE) AS TUTAR, x.PLAKA AS STOKADI, CONCAT('BOLGE: "
         "', "
         "COALESCE(x.BOLGE, '')) AS MUSTAHSIL, 'TL' AS DOVIZTURU FROM nakliye x WHERE x.SIRKOD = ? AND "
         "x.GIRISTARIHI BETWEEN ? AND ? GROUP BY x.SIRKOD, x.FIRKOD, x.FIRMAADI, x.BOLGE, x.PLAKA ORDER BY "
         "x.FIRMAADI",
         {"TUTAR"},
         {}},
        {"SERVIS",
         "SELECT x.FIRMAADI AS CARIHESAP, SUM(x.TOPLAMNAKLIYE) AS TUTAR, CONCAT('PLAKA: ', COALESCE(x.PLAKA, "
         "'')) "
         "AS MUSTAHSIL, CONCAT('BOLGE: ', COALESCE(x.BOLGE, '')) AS STOKADI, 'TL' AS DOVIZTURU FROM "
         "cavusservis x "
         "WHERE x.SIRKOD = ? AND x.GIRISTARIHI BETWEEN ? AND ? GROUP BY x.SIRKOD, x.FIRKOD, x.FIRMAADI, "
         "x.BOLGE, "
         "x.PLAKA ORDER BY x.FIRMAADI",
         {"TUTAR"},
         {}},
        {"YEVMIYE",
         "SELECT "
         "(SELECT f.FIRMAADI FROM firma f WHERE f.SIRKOD = x.SIRKOD AND f.FIRKOD = MIN(x.FIRKOD) LIMIT 1) AS "
         "CARIHESAP"
         ", x.MALADI AS STOKADI, MIN(CASE WHEN x.MIKTAR = 0 "
         "THEN 0 ELSE x.TUTAR / x.MIKTAR END) AS ORTFIYAT, "
         "SUM(x.TUTAR) AS TUTAR, SUM(x.MIKTAR) AS KG, 'TL' AS "
         "DOVIZTURU FROM stkdet x WHERE x.SIRKOD = ? AND x.FISTUR "
         "= 300 AND x.FISTAR BETWEEN ? AND ? GROUP BY "
         "x.SIRKOD, x.FIRKOD, x.MALADI ORDER BY x.FIRKOD, x.MALADI",
         {"TUTAR", "KG"},
         {}},
    };
    // The truck loadings are grouped by DOVIZTURU and leave TUTAR out of their totals, since one
    // sum would mix currencies. The transport and wage sections do total TUTAR: their statements
    // set the currency to the constant 'TL'.
    return all;
}

}  // namespace

std::vector<QVariantMap> endOfDayDetails(db::Database& db, const QString& company, const QDate& from,
                                         const QDate& to) {
    std::vector<QVariantMap> rows;
    for (const DetailSection& section : sections()) {
        // The whole result is fetched before anything is appended, so the title is written only
        // once it is known that groups follow.
        const std::vector<QVariantMap> groups =
            db.rows(QString::fromUtf8(section.statement), {company, from, to});
        if (groups.empty())
            continue;
        // A title row holds ACIKLAMA and nothing else. No statement returns a column of that name,
        // which is what keeps group rows from being taken for titles.
        rows.push_back({{QStringLiteral("ACIKLAMA"), QString::fromUtf8(section.title)}});
        // The total row reuses the product column for its label; the style finds it by this text.
        QVariantMap total{{QStringLiteral("STOKADI"), QStringLiteral("TOPLAM")}};
        // Starting from 0.0 makes the columns present in the total row even when the values of the
        // groups are NULL.
        for (const QString& column : section.totals) total.insert(column, 0.0);
        for (const QString& column : section.zeros) total.insert(column, 0.0);
        for (const QVariantMap& group : groups) {
            rows.push_back(group);
            // A NULL sum converts to 0 and leaves the total as it was. Groups with KASA 40, NULL
            // and 25 give a total of 65. Only the columns in totals are added up, so those in
            // zeros keep their 0.
            for (const QString& column : section.totals)
                total[column] = total.value(column).toDouble() + group.value(column).toDouble();
        }
        rows.push_back(total);
    }
    return rows;
}

// Works from the content of one row, without its position or its section. A group row has no
// ACIKLAMA, so it passes the title tests with an empty text and leaves with the default style
// unless its STOKADI reads as a total.
browse::RowStyle endOfDayFlowStyle(const QVariantMap& row) {
    // Repeats the titles of sections() apart from the truck loadings, which have a branch of their
    // own. A new section needs its title here too, or its title row stays uncoloured.
    static const QStringList aquaTitles{QStringLiteral("KANTAR GİRİŞLERİ"),
                                        QStringLiteral("HAZIR PAKETLENMİŞ ÜRÜNLER"),
                                        QStringLiteral("NAKLIYE"),
                                        QStringLiteral("SERVIS"),
                                        QStringLiteral("BAHÇE GİRİŞ FİŞLERİ"),
                                        QStringLiteral("İÇ PİYASA SATIŞ"),
                                        QStringLiteral("YEVMIYE")};
    const QString title = row.value(QStringLiteral("ACIKLAMA")).toString();
    browse::RowStyle style;
    if (title == QStringLiteral("TIR YÜKLEMELERİ"))
        style.background = QColor(0, 255, 0);
    else if (row.value(QStringLiteral("STOKADI")).toString() == QStringLiteral("TOPLAM"))
        style.background = QColor(255, 255, 0);
    else if (aquaTitles.contains(title))
        style.background = QColor(0, 255, 255);
    // A default QColor is invalid, so this holds just for the rows coloured above; black text
    // keeps them readable whatever text colour the grid uses.
    if (style.background.isValid())
        style.colour = QColor(Qt::black);
    return style;
}

}  // namespace zitra::reports
