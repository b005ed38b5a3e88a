/*
 * Reads the rows behind the overhead-costing reports and shapes them for a grid. Every statement
 * is limited to one company and period by the same three leading parameters. The card list is a
 * single query passed on as it comes, while the two analyses read whole sets first and join them
 * in memory, matching codes as numbers. Their results mix heading, detail and total rows in one
 * vector, so order carries the grouping, and a row simply lacks the keys that do not apply to it.
 */
#include "planning/cost_reports.h"

#include "text/source_text.h"

namespace zitra::planning {

namespace {

using text::s;

// Placeholders are positional, so every statement using this has to begin its conditions with
// SIRKOD, DONEM, DONEMKODU in that order and put its own after them. With two code bounds the list
// holds five values for five question marks.
QVariantList scoped(const CostReportScope& scope, QVariantList more) {
    QVariantList params{scope.company, scope.period, scope.periodCode};
    params.append(more);
    return params;
}

}  // namespace

std::vector<QVariantMap> overheadCardList(db::Database& db, const CostReportScope& scope,
                                          const CodeRangeBounds& codes) {
    return db.rows(QStringLiteral("SELECT KODU, ADI, YASITMAMUHASEBEKODU, BUTCEFARKIMUHASEBEKODU, "
                                  "KAPASITEFARKIMUHASEBEKODU, VERIMLILIKMUHASEBEKODU FROM genelgiderkarti "
                                  "WHERE SIRKOD = ? AND DONEM = ? AND DONEMKODU = ? AND KODU BETWEEN ? AND ? "
                                  "ORDER BY KODU"),
                   scoped(scope, {codes.from, codes.to}));
}

std::vector<QVariantMap> costCentreAnalysis(db::Database& db, const CostReportScope& scope,
                                            const CodeRangeBounds& codes) {
    // Both queries below bind this one list, so their placeholders have to stay the same in number
    // and order.
    const QVariantList params = scoped(scope, {codes.from, codes.to});
    const auto centres =
        db.rows(QStringLiteral("SELECT KODU, ADI, MALIYETTAKVIMIKODU, MALIYETTAKVIMIADI, "
                               "BASLANGICTARIHI, BITISTARIHI FROM maliyetyerleri WHERE SIRKOD = ? "
                               "AND DONEM = ? AND DONEMKODU = ? AND KODU BETWEEN ? AND ? ORDER BY "
                               "KODU"),
                params);
    if (centres.empty())
        return {};
    const auto lines =
        db.rows(QStringLiteral("SELECT KODU, GENELGIDERKODU, GENELGIDERADI, TUTAR, DOVIZTUTAR, "
                               "DOVIZTURU, DOVIZKURU, ISARET FROM maliyettakivimidetay WHERE SIRKOD "
                               "= ? AND DONEM = ? AND DONEMKODU = ? AND KODU BETWEEN ? AND ? ORDER "
                               "BY KODU, SIRA"),
                params);
    // Centres without a single overhead line in the whole range give no report at all. If at least
    // one line exists, a centre that has none still gets its heading row and a subtotal of 0.
    if (lines.empty())
        return {};
    std::vector<QVariantMap> rows;
    for (const QVariantMap& centre : centres) {
        const auto c = [&centre](const char* column) { return centre.value(s(column)); };
        rows.push_back({{"KODU", c("KODU")},
                        {"ADI", c("ADI")},
                        {"DONEMKODU", c("MALIYETTAKVIMIKODU")},
                        {"DONEMADI", c("MALIYETTAKVIMIADI")},
                        {"DONENMBASLANGICTARIHI", c("BASLANGICTARIHI")},
                        {"DONEMBITISTARIHI", c("BITISTARIHI")}});
        double total = 0, totalForeign = 0;
        for (const QVariantMap& line : lines) {
            // Compared as numbers, so a code stored as text "12" in one table matches 12 in the
            // other. The lines arrive ordered by KODU and SIRA, and this filter keeps the SIRA
            // order within a centre.
            if (line.value("KODU").toDouble() != c("KODU").toDouble())
                continue;
            const auto l = [&line](const char* column) { return line.value(s(column)); };
            rows.push_back({{"GIDERKODU", l("GENELGIDERKODU")},
                            {"GIDERADI", l("GENELGIDERADI")},
                            {"TUTARI", l("TUTAR").toDouble()},
                            {"DOVIZTUTAR", l("DOVIZTUTAR").toDouble()},
                            {"DOVIZTURU", l("DOVIZTURU")},
                            {"DOVIZKURU", l("DOVIZKURU")},
                            {"DURUMU", l("ISARET").toDouble() == 1 ? s("İşlem Gördü") : QString()}});
            total += l("TUTAR").toDouble();
            totalForeign += l("DOVIZTUTAR").toDouble();
        }
        // Closes the centre. The label goes into the calendar-name column and the sums into
        // columns of their own, which keeps them out of the footer sums over TUTARI and
        // DOVIZTUTAR. Both totals start again at 0 for the next centre.
        rows.push_back({{"DONEMADI", s("ARA TOPLAM")}, {"Toplam", total}, {"toplamdvz", totalForeign}});
    }
    return rows;
}

std::vector<QVariantMap> costAnalysis(db::Database& db, const CostReportScope& scope, const QDate& from,
                                      const QDate& to, const CodeRangeBounds& codes, bool* processed) {
    // Shared by the three overhead queries, which therefore see the same lines and bind the same
    // seven values. A calendar has to lie wholly inside the dates: one running from 1 to 31
    // January is left out when the range starts on 10 January. ISARET = 1 is the mark the
    // cost-centre report shows as "İşlem Gördü".
    const QString overheads = QStringLiteral(
        "FROM maliyettakivimidetay WHERE SIRKOD = ? AND DONEM = ? AND DONEMKODU = ? AND BASLANGICTARIHI >= ? "
        "AND BITISTARIHI <= ? AND MALIYETTAKVIMIKODU BETWEEN ? AND ? AND ISARET = 1");
    const QVariantList params = scoped(scope, {from, to, codes.from, codes.to});
    const bool found =
        !db.scalar(QStringLiteral("SELECT 1 ") + overheads + QStringLiteral(" LIMIT 1"), params).isNull();
    // The caller may pass null. The flag is set before the early return, so it is valid for an
    // empty result too.
    if (processed)
        *processed = found;
    if (!found)
        return {};
    // One total per calendar and overhead card. Cost centres are not part of the grouping, so 100
    // from one centre and 50 from another become a single row of 150.
    const auto totals =
        db.rows(QStringLiteral("SELECT MALIYETTAKVIMIKODU, GENELGIDERKODU, GENELGIDERADI, "
                               "SUM(TUTAR) AS TUTAR ") +
                    overheads +
                    QStringLiteral(" GROUP BY MALIYETTAKVIMIKODU, GENELGIDERKODU, GENELGIDERADI, "
                                   "BASLANGICTARIHI, BITISTARIHI ORDER BY MALIYETTAKVIMIKODU, "
                                   "GENELGIDERKODU"),
                params);
    const auto calendars =
        db.rows(QStringLiteral("SELECT MALIYETTAKVIMIKODU, MALIYETTAKVIMIADI, BASLANGICTARIHI, "
                               "BITISTARIHI ") +
                    overheads +
                    QStringLiteral(" GROUP BY MALIYETTAKVIMIKODU, MALIYETTAKVIMIADI, "
                                   "BASLANGICTARIHI, BITISTARIHI ORDER BY MALIYETTAKVIMIKODU"),
                params);
    // Limited by document date, both ends included, but not by calendar code, as the calendar is
    // held in OZELKODU and is matched in the loop below. Reading the lines once up front avoids a
    // query per calendar.
    const auto produced = db.rows(
        QStringLiteral(
            "SELECT FISTAR, MALKODU, MALADI, POZISYON, BMIKTAR, MIKTAR, FARK, BIRIMI, ALISFIYATI, FIYATI, "
            "TUTAR, OZELKODU FROM stkdet WHERE SIRKOD = ? AND DONEM = ? AND DONEMKODU = ? AND FISTUR = "
            "232 AND KAYIT = 1 AND FISTAR BETWEEN ? AND ? ORDER BY SIRKOD, DONEM, DONEMKODU, FISTAR, "
            "FISNO, POZISYON, OZELKODU DESC"),
        scoped(scope, {from, to}));
    std::vector<QVariantMap> rows;
    for (const QVariantMap& calendar : calendars) {
        const double code = calendar.value("MALIYETTAKVIMIKODU").toDouble();
        rows.push_back({{"MALIYETTAKVIMIKODU", code},
                        {"MALIYETTAKVIMIADI", calendar.value("MALIYETTAKVIMIADI")},
                        {"BASLANGICTARIHI", calendar.value("BASLANGICTARIHI")},
                        {"BITISTARIHI", calendar.value("BITISTARIHI")}});
        for (const QVariantMap& total : totals)
            if (total.value("MALIYETTAKVIMIKODU").toDouble() == code)
                rows.push_back({{"GIDERKODU", total.value("GENELGIDERKODU")},
                                {"GENELGIDERADI", total.value("GENELGIDERADI")},
                                {"GIDERTUTARI", total.value("TUTAR").toDouble()}});
        for (const QVariantMap& line : produced) {
            bool isNumber = false;
            const double spreadBy = line.value("OZELKODU").toString().trimmed().toDouble(&isNumber);
            // OZELKODU is text, so the success flag matters: a blank converts to 0 and would
            // otherwise match a calendar with code 0, which the default range includes. "12 " is
            // trimmed and matches 12, while "A12" is skipped.
            if (!isNumber || spreadBy != code)
                continue;
            const auto l = [&line](const char* column) { return line.value(s(column)); };
            // TOPLAM is worked out here as net quantity times purchase price, so 10 at 2.5 gives
            // 25. TOPLAMMALIYET is not derived from it but is the amount stored on the line, just
            // as BIRIMMALIYET is the stored FIYATI.
            rows.push_back({{"TARIH", l("FISTAR")},
                            {"KODU", l("MALKODU")},
                            {"ADI", l("MALADI")},
                            {"PARTINO", l("POZISYON")},
                            {"URETILENMIKTAR", l("BMIKTAR").toDouble()},
                            {"NETMIKTAR", l("MIKTAR").toDouble()},
                            {"FARK", l("FARK").toDouble()},
                            {"BIRIM", l("BIRIMI")},
                            {"BIRIMFIYAT", l("ALISFIYATI").toDouble()},
                            {"TOPLAM", l("MIKTAR").toDouble() * l("ALISFIYATI").toDouble()},
                            {"BIRIMMALIYET", l("FIYATI").toDouble()},
                            {"TOPLAMMALIYET", l("TUTAR").toDouble()}});
        }
    }
    return rows;
}

}  // namespace zitra::planning
