/*
 * Compares quantities per material, planned against produced or produced against actual for the
 * waste analysis, and declares the two report windows that show the result. A listing turns the
 * window's filters into a ComparisonFilter, the server sums the lines per code and unit, the stock
 * cards supply the unit factors, and the lines of one code are folded into one row. Both the card
 * lookup and the folding depend on the lines being sorted by code, because they treat equal codes
 * as one consecutive run. Quantities are added in the card's main unit and amounts as whole
 * ten-thousandths; conversion to the chosen unit and to decimals comes last.
 */
#include "production/production_comparison.h"
#include "production/report_bounds.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <map>

#include "db/row_values.h"
#include "db/values_table.h"
#include "session/form_context.h"
#include "text/source_text.h"

namespace zitra::production {

using db::number;
using text::s;

namespace {

// The lines of one type, material and unit, summed by the server: quantities, and amounts in
// ten-thousandths (each line rounded before it is added).
struct SourceLine {
    // 219 for a plan line, 232 for a receipt; when plan and receipts are compared it decides which
    // side the amount is added to.
    double type = 0;
    QString code;
    QString name;
    QString unit;
    double first = 0;   // planned (plan lines) or produced (the waste analysis) quantity
    double second = 0;  // produced (receipts) or actual quantity
    qint64 amount = 0;
};

// A unit of a stock card and the number of main units it stands for. A blank slot has no name and
// factor 0, so a line without a unit that matches it adds no quantity.
struct UnitSlot {
    QString name;
    double factor = 0;
};

// Reads the plan lines first and the receipts after them, then sorts by code. The sort is stable,
// so within one code the plan lines stay ahead of the receipts, and comparisonRows takes the
// material's name from the first of them.
std::vector<SourceLine> readLines(db::Database& db, const ComparisonFilter& f, ComparisonKind kind) {
    // The stock lines carry no workplace or department: only the plan lines are bounded by them.
    const QString bounds = QStringLiteral(
        " WHERE SIRKOD = ? AND FISTUR = ? AND FISTAR BETWEEN ? AND ? AND STOKGRUPKODU BETWEEN ? AND ? AND "
        "MALKODU BETWEEN ? AND ? AND DONEM = 1 AND DONEMKODU = 1");
    // Codes (a binary column) and units count letter for letter: two codes that differ only in a letter's
    // case are two materials, and a unit matches the card's only as written. The materials are sorted below.
    const QString groups =
        QStringLiteral(" GROUP BY MALKODU, COALESCE(BIRIMI, '') COLLATE utf8mb4_bin ORDER BY NULL");
    // The values follow the placeholders of the bounds one for one; a condition added there needs
    // its value at the same position here.
    const auto params = [&](double type) {
        return QVariantList{f.company, type, f.from, f.to, f.groupFrom, f.groupTo, f.codeFrom, f.codeTo};
    };
    // Builds the select list for either table; a side the table does not supply is passed as the
    // literal 0 and sums to 0. MIN picks a single name when the lines of a code spell it
    // differently. Each amount goes through DECIMAL before rounding, so 1.00005 becomes 10000.5
    // and is added as 10001.
    const auto summed = [](const char* table, const char* first, const char* second, const char* amount) {
        return QStringLiteral(
                   "SELECT MIN(MALKODU) AS MALKODU, MIN(MALADI) AS MALADI, MIN(COALESCE(BIRIMI, '')) AS "
                   "BIRIMI, "
                   "SUM(%2) AS FIRST, SUM(%3) AS SECOND, SUM(ROUND(CAST(%4 AS DECIMAL(40, 10)) * 10000)) AS "
                   "AMOUNT FROM %1")
            .arg(QString::fromLatin1(table), QString::fromLatin1(first), QString::fromLatin1(second),
                 QString::fromLatin1(amount));
    };
    std::vector<SourceLine> lines;
    const auto take = [&](const std::vector<QVariantMap>& rows, double type) {
        for (const QVariantMap& row : rows) {
            SourceLine line;
            line.type = type;
            line.code = row.value(QStringLiteral("MALKODU")).toString();
            line.name = row.value(QStringLiteral("MALADI")).toString();
            line.unit = row.value(QStringLiteral("BIRIMI")).toString();
            line.first = number(row, "FIRST");
            line.second = number(row, "SECOND");
            // The server has rounded each term to a whole number, so the sum is read as an integer
            // without losing a fraction.
            line.amount = row.value(QStringLiteral("AMOUNT")).toLongLong();
            lines.push_back(line);
        }
    };
    // The waste analysis takes both of its quantities from the receipts, BMIKTAR as the first and
    // MIKTAR as the second, so it skips the plan table.
    const bool waste = kind == ComparisonKind::Waste;
    if (!waste)
        take(db.rows(summed("uretimplanlamadetay", "MIKTAR", "0", "TUTAR") + bounds + groups, params(219)),
             219);
    // The receipts are a type's lines: the key's (company, type) prefix reads them alone, where the period
    // index would read every line of the period.
    QString receipts =
        summed("stkdet FORCE INDEX (PRIMARY)", waste ? "BMIKTAR" : "0", "MIKTAR", "KDVSIZISKDUSTUTAR") +
        bounds;
    // The two batch values go to the end because their condition is appended after the common
    // bounds. The grouping is joined on last, since SQL accepts no further WHERE condition after
    // GROUP BY.
    QVariantList receiptParams = params(232);
    if (waste) {
        receipts += QStringLiteral(" AND POZISYON BETWEEN ? AND ?");
        receiptParams << f.batchFrom << f.batchTo;
    }
    take(db.rows(receipts + groups, receiptParams), 232);
    // Case counts: two codes that differ only in a letter's case are two materials.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const SourceLine& a, const SourceLine& b) { return a.code < b.code; });
    return lines;
}

// The units of each material's card (its main unit, then the second and third with their factors), read in
// one statement a slice; a material without a card counts in its lines' unit as written, which is none.
std::map<QString, std::vector<UnitSlot>> unitSlots(db::Database& db, const QString& company,
                                                   const std::vector<SourceLine>& lines) {
    // Comparing with the last code kept is enough to drop duplicates because the lines arrive
    // sorted; unsorted lines would send the same code more than once.
    std::vector<QVariantList> codes;
    for (const SourceLine& line : lines)
        if (codes.empty() || codes.back().front().toString() != line.code)
            codes.push_back({line.code});
    std::map<QString, std::vector<UnitSlot>> units;
    db::forEachSlice(codes, 1, [&](const std::vector<QVariantList>& slice) {
        const db::ValuesTable values = db::valuesTable({QStringLiteral("KODU")}, slice);
        // The derived table stands before the WHERE in the statement, so its values are bound
        // before the company.
        const auto cards =
            db.rows(QStringLiteral(
                        "SELECT s.KODU, s.BIRIM, s.`2BIRIM`, s.`2BIRIMMIKTAR`, s.`3BIRIM`, s.`3BIRIMMIKTAR` "
                        "FROM stok s JOIN (%1) d ON s.KODU = d.KODU WHERE s.SIRKOD = ?")
                        .arg(values.sql),
                    values.params + QVariantList{company});
        for (const QVariantMap& card : cards) {
            // The main unit is the measure of the others and has factor 1. The list ends with
            // exactly three slots, in the order that ComparisonFilter::unit counts them.
            std::vector<UnitSlot> held{{card.value(QStringLiteral("BIRIM")).toString(), 1}};
            for (const char* prefix : {"2", "3"}) {
                const QString name =
                    card.value(QString::fromLatin1(prefix) + QStringLiteral("BIRIM")).toString();
                // A missing second or third unit still takes its place as a blank slot; leaving it
                // out would move the third unit into the second's position.
                held.push_back(name.trimmed().isEmpty()
                                   ? UnitSlot{}
                                   : UnitSlot{name, card.value(QString::fromLatin1(prefix) +
                                                               QStringLiteral("BIRIMMIKTAR"))
                                                        .toDouble()});
            }
            units.emplace(card.value(QStringLiteral("KODU")).toString(), std::move(held));
        }
    });
    return units;
}

// A share in percent. A whole of 0 gives 0 instead of a division by zero, so a material produced
// without a plan shows 0% done.
double ratio(double part, double whole) {
    return whole == 0 ? 0 : part / whole * 100;
}

}  // namespace

std::vector<QVariantMap> comparisonRows(db::Database& db, const ComparisonFilter& filter,
                                        ComparisonKind kind) {
    const std::vector<SourceLine> lines = readLines(db, filter, kind);
    const std::map<QString, std::vector<UnitSlot>> cardUnits = unitSlots(db, filter.company, lines);
    std::vector<QVariantMap> rows;
    // Each pass handles the run of lines from start up to, but not including, end, which all carry
    // one code.
    for (std::size_t start = 0; start < lines.size();) {
        std::size_t end = start;
        while (end < lines.size() && lines[end].code == lines[start].code) ++end;
        const auto card = cardUnits.find(lines[start].code);
        // Without a card the only usable slot is the nameless one, so lines with a unit match
        // nothing. The shown unit is then blank whichever is chosen, and the row comes out as
        // "Tanımsız" with zeros.
        const std::vector<UnitSlot> units =
            card != cardUnits.end() ? card->second : std::vector<UnitSlot>{{QString(), 1}, {}, {}};
        // Both totals are kept in the main unit. With a second unit of factor 12, a line of 3 in
        // that unit and a line of 5 in the main unit give 3 * 12 + 5 = 41.
        double first = 0;
        double second = 0;
        qint64 firstAmount = 0;
        qint64 secondAmount = 0;
        for (std::size_t i = start; i < end; ++i) {
            const SourceLine& line = lines[i];
            // The comparison is exact, including case and spaces. If a card names the same unit
            // twice, the earlier slot and its factor win.
            const auto matched = std::find_if(units.begin(), units.end(),
                                              [&](const UnitSlot& u) { return u.name == line.unit; });
            // A line in a unit the card does not list is left out whole, its amount included,
            // because there is no factor to convert its quantity with.
            if (matched == units.end())
                continue;
            first += line.first * matched->factor;
            second += line.second * matched->factor;
            const qint64 amount = line.amount;
            // A receipt line holds one amount for both of its quantities, so the waste analysis
            // adds it to both sides and the amount difference is 0.
            if (kind == ComparisonKind::Waste) {
                firstAmount += amount;
                secondAmount += amount;
            } else if (line.type == 219) {
                firstAmount += amount;
            } else {
                secondAmount += amount;
            }
        }
        QVariantMap row{{QStringLiteral("KODU"), lines[start].code},
                        {QStringLiteral("ADI"), lines[start].name}};
        // A choice outside 0 to 2 is pulled to the nearest slot, and with three slots in every
        // list at() finds its index.
        const UnitSlot& shown = units.at(std::size_t(std::clamp(filter.unit, 0, 2)));
        const auto put = [&row](const char* column, double value) { db::put(row, column, value); };
        // The material keeps its row even when its card lacks the chosen unit, so it stays visible
        // in the list.
        if (shown.name.trimmed().isEmpty()) {
            row.insert(QStringLiteral("BIRIM"), s("Tanımsız"));
            for (const char* column : {"HEDEF", "SATIS", "KALAN", "GERCEKTUZDE", "KALANYUZDE", "HEDEFTUTAR",
                                       "SATISTUTAR", "KALANTUTAR"})
                put(column, 0);
        } else {
            row.insert(QStringLiteral("BIRIM"), shown.name);
            // Converts from the main unit to the shown one: 41 main units at factor 12 show as
            // about 3.42. A named unit whose factor is 0 shows 0 instead of dividing by it.
            const double target = shown.factor == 0 ? 0 : first / shown.factor;
            const double done = shown.factor == 0 ? 0 : second / shown.factor;
            put("HEDEF", target);
            put("SATIS", done);
            put("KALAN", target - done);
            put("GERCEKTUZDE", ratio(done, target));
            put("KALANYUZDE", ratio(target - done, target));
            // Amounts are money and do not depend on the shown unit, so they are only scaled back:
            // 123456 becomes 12.3456. The difference below is taken between the integers before
            // scaling, which keeps it exact.
            put("HEDEFTUTAR", double(firstAmount) / 10000);
            put("SATISTUTAR", double(secondAmount) / 10000);
            put("KALANTUTAR", double(firstAmount - secondAmount) / 10000);
        }
        rows.push_back(row);
        start = end;
    }
    return rows;
}

}  // namespace zitra::production

namespace zitra::production {

namespace {

// Thirteen "ş": above every code in binary code order.
const char* const kHighestCode = "şşşşşşşşşşşşş";

// The header the template prints: the company, the dates, the unit, and the names of single bounds.
QVariantMap comparisonSummary(db::Database& db, const QString& company, const QString& companyName,
                              const report_form::FilterValues& f, int unit) {
    QVariantMap summary{
        {QStringLiteral("SIRKET"), companyName},
        {QStringLiteral("BASLANGISTARIHI"), f.from},
        {QStringLiteral("BITISTARIHI"), f.to},
        {QStringLiteral("Birim"), QStringList{s("Ana Birim"), s("2.Birim"), s("3.Birim")}.value(unit)}};
    // The table name is spliced into the statement and must stay one of the literals used below;
    // the company and the code are bound as values. A null result means that no name was found.
    const auto nameOf = [&](const char* table, const QVariant& code) {
        return db.scalar(QStringLiteral("SELECT ADI FROM %1 WHERE SIRKOD = ? AND KODU = ?")
                             .arg(QString::fromLatin1(table)),
                         {company, code});
    };
    for (const auto& [key, table, field] :
         {std::tuple{"isyeri", "isyeritanimi", "ISYERI"}, std::tuple{"bolum", "bolumtanimi", "BOLUM"}}) {
        // A range that is not a single number leaves its field out of the summary, while a single
        // number without a name on file prints "TÜMÜ".
        const auto single = f.range(QString::fromLatin1(key)).singleNumber();
        if (!single)
            continue;
        const QVariant name = nameOf(table, *single);
        summary.insert(QString::fromLatin1(field), name.isNull() ? s("TÜMÜ") : name.toString());
    }
    const report_form::Range codes = f.range(QStringLiteral("stock"));
    // Unlike the workplace and department above, a material or group whose name is not found adds
    // no field at all.
    if (codes.isSingle()) {
        const QVariant name = nameOf("stok", codes.from.trimmed());
        if (!name.isNull()) {
            summary.insert(QStringLiteral("STOKKODU"), codes.from.trimmed());
            summary.insert(QStringLiteral("STOKADI"), name);
        }
    }
    if (const auto group = f.range(QStringLiteral("mainGroup")).singleNumber()) {
        const QVariant name = nameOf("grup", *group);
        if (!name.isNull())
            summary.insert(QStringLiteral("STOKGRUP1"), name);
    }
    return summary;
}

}  // namespace

// Declares either report from one body, with the waste flag choosing captions, filters and column
// settings. Both share the field names and the print template, so a renamed field has to change in
// comparisonRows, the columns, the footer and the template together.
report_form::ReportDeclaration comparisonReportDeclaration(ComparisonKind kind) {
    const bool waste = kind == ComparisonKind::Waste;
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(waste ? kWasteReportClass : kComparisonReportClass);
    d.opening = session::Opening::Maximised;
    d.caption = s(waste ? "Üretim Fire Analiz Raporu" : "Üretim Karşılaştırma Raporu");
    report_form::DateRangeFilter dates{s("Tarih Aralığı")};
    const auto workplace = productionBound("isyeri", "İş Yeri", "Tisyerilistesi", true, kHighestNumber);
    const auto department =
        productionBound("bolum", waste ? "Bölüm" : "Bölüm ", "Tbolumlistesi", true, kHighestNumber);
    const auto codes = productionBound("stock", "Malzeme Kod Aralığı", "Tstoklist", false, kHighestCode);
    const auto groups = productionBound("mainGroup", "Malzeme Grup Aralığı", "Tgrupl", true, kHighestNumber);
    report_form::OptionFilter unit{
        QStringLiteral("unit"), QStringLiteral("Birim"), {s("Ana Birim"), s("2. Birim"), s("3. Birim")}};
    // Only the waste analysis offers a batch range, and the two reports list their filters in
    // different orders, hence the separate locals above.
    if (waste) {
        auto batch = productionBound("batch", "Parti No", "", true, kHighestNumber);
        d.filters = {dates, codes, groups, batch, workplace, department, unit};
    } else {
        d.filters = {dates, workplace, department, codes, groups, unit};
    }
    d.whileListing = report_form::WhileListing::WaitingText;
    d.datasetName = QStringLiteral("data");
    d.fields = text::words(
        "KODU ADI BIRIM HEDEF SATIS KALAN GERCEKTUZDE KALANYUZDE HEDEFTUTAR SATISTUTAR KALANTUTAR");
    const QString amount = QStringLiteral("###,##0.#0");
    const QString percent = QStringLiteral("###,##0.#0%");
    d.columns = {{QStringLiteral("KODU"), s("Malzeme Kodu")},
                 {QStringLiteral("ADI"), s("Malzeme Adı")},
                 {QStringLiteral("BIRIM"), s("Birim")},
                 {QStringLiteral("HEDEF"), s(waste ? "Üretilen Miktar" : "Planlanan"), amount},
                 {QStringLiteral("SATIS"), s(waste ? "Gerçek Miktar" : "Üretilen"), amount},
                 {QStringLiteral("KALAN"), s(waste ? "Fire" : "Kalan"), amount},
                 {QStringLiteral("GERCEKTUZDE"), s("Gerçek%"), percent, waste},
                 {QStringLiteral("KALANYUZDE"), s(waste ? "Fire %" : "Kalan%"), percent},
                 {QStringLiteral("SATISTUTAR"), s("Üretim Maliyeti"), amount, waste},
                 {QStringLiteral("HEDEFTUTAR"), s("Hedeflenen Maliyet"), amount, waste},
                 {QStringLiteral("KALANTUTAR"), s("Kalan Tutar"), amount, waste}};
    using Cell = report_form::FooterCell;
    for (const char* field : {"HEDEF", "SATIS", "KALAN", "SATISTUTAR", "HEDEFTUTAR", "KALANTUTAR"})
        d.footer.push_back({QString::fromLatin1(field), Cell::Kind::Sum, amount});
    for (const char* field : {"GERCEKTUZDE", "KALANYUZDE"})
        d.footer.push_back({QString::fromLatin1(field), Cell::Kind::Average, percent});
    // The last two names, gercek and kalanyuzde, are averages over the rows; the list function
    // adds them once the rows are known, and the other fields come from comparisonSummary.
    d.summaryFields = text::words(
        "SIRKET BASLANGISTARIHI BITISTARIHI STOKKODU STOKADI STOKGRUP1 Birim ISYERI BOLUM gercek kalanyuzde");
    d.templateFile = QStringLiteral("WRAPOR\\uretimkarsilastirma.prt");
    d.emptyListMessage = s("İstenilen Kriterlere Uygun Bilgi Bulunamadı");
    d.emptyExportMessage = s("Ekranda Aktarılacak Bilgi Yok");
    // The kind is captured by value because the function is stored in the declaration and runs
    // after this call has returned.
    d.list = [kind](const report_form::ListRequest& request) {
        const auto& login = request.ctx.sirketBilgileri();
        const report_form::FilterValues& f = request.filters;
        ComparisonFilter filter;
        filter.company = login.SIRKOD;
        filter.from = f.from;
        filter.to = f.to;
        // Assigns only the base part of the filter, the place and code bounds; the company and the
        // dates set above stay as they are.
        static_cast<PlaceAndCodeBounds&>(filter) = placeAndCodeBounds(f);
        filter.groupFrom = wholeBound(f, "mainGroup", false);
        filter.groupTo = wholeBound(f, "mainGroup", true);
        // The plan comparison has no batch filter to read, so the filter's default batch bounds
        // stay in place.
        if (kind == ComparisonKind::Waste) {
            filter.batchFrom = wholeBound(f, "batch", false);
            filter.batchTo = wholeBound(f, "batch", true);
        }
        filter.unit = f.option(QStringLiteral("unit"));
        report_form::ListResult result;
        result.summary = comparisonSummary(request.db, login.SIRKOD, login.CompanyName, f, filter.unit);
        result.rows = comparisonRows(request.db, filter, kind);
        // The template's averages of the two shares.
        for (const auto& [field, name] :
             {std::pair{"GERCEKTUZDE", "gercek"}, std::pair{"KALANYUZDE", "kalanyuzde"}}) {
            // A plain mean over the materials, not weighted by quantity: 5 of 10 done (50%) and 90
            // of 90 done (100%) average 75, although 95 of 100 are done in total. An empty list
            // gives 0 rather than 0 divided by 0.
            double sum = 0;
            for (const QVariantMap& row : result.rows) sum += number(row, field);
            result.summary.insert(QString::fromLatin1(name),
                                  result.rows.empty() ? 0.0 : sum / double(result.rows.size()));
        }
        return result;
    };
    return d;
}

}  // namespace zitra::production
