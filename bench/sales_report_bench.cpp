// The detailed sales figures over a year of a million sales lines (20,000 items in three units), beside the
// bare grouped read of the same lines; the sales-target analysis of 50,000 target lines against them, beside
// the bare grouped read of both sides; the invoice list with its VAT and special tax summaries over 200,000
// invoice headers; and the 50-line target save (sales_target_bench.cpp).
#include <QLocale>
#include <stdexcept>

#include "db/database.h"
#include "reports/detailed_figures.h"
#include "reports/invoice_list.h"
#include "reports/sales_target_analysis.h"
#include "reports/tax_summary.h"
#include "sales_target_bench.h"
#include "support/bench_context.h"
#include "support/bulk_seed.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

// 2024 is a leap year, so seq MOD 366 in the seeding spreads rows from 1 January (remainder 0) to
// 31 December (365). All seeded rows lie within these bounds, and the exact row counts below rely
// on it. Another year needs its own modulus and start date in the SQL.
const QDate kYearStart(2024, 1, 1);
const QDate kYearEnd(2024, 12, 31);

// Neither lines() nor targets() may fall below this, or some items would have no sales line or no
// target and the checks for one row per item could fail. At full size an item gets 50 sales lines
// and two or three targets.
int items() {
    return smokeMode() ? 50 : 20000;
}
int lines() {
    return smokeMode() ? 2000 : 1000000;
}
int invoices() {
    return smokeMode() ? 500 : 200000;
}
int targets() {
    return smokeMode() ? 200 : 50000;
}

std::string linesLabel() {
    const QLocale english(QLocale::English);
    return QStringLiteral("%1 lines, %2 items")
        .arg(english.toString(lines()), english.toString(items()))
        .toStdString();
}

std::string invoicesLabel() {
    return QStringLiteral("%1 invoices").arg(QLocale(QLocale::English).toString(invoices())).toStdString();
}

void seed() {
    db::Database& db = benchDatabase();
    const QString company = benchCompany();
    insertInChunks(
        db, company, items(),
        QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, `3BIRIM`, "
                       "`3BIRIMMIKTAR`) SELECT ?, CONCAT('R', LPAD(seq, 6, '0')), 'KALEM', 'ADET', "
                       "'KOLI', 12, 'PALET', 480 FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?"));
    // The remainders decide the mix. As 20,000 divides by 4, all lines of an item share one FISTUR
    // at full size (20 for R000001, 100 for R000002), while its lines still cover all three units.
    // Each line is a slip of its own with SIRA 1, so FISNO alone tells them apart.
    insertInChunks(
        db, company, lines(),
        QStringLiteral(
            "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, "
            "MIKTAR, TUTAR, FIRKOD, SATICIKODU, DONEM, DONEMKODU) SELECT ?, ELT(1 + seq MOD 4, 20, "
            "100, 225, 21), "
            "20000000 + seq, 1, DATE_ADD('2024-01-01', INTERVAL seq MOD 366 DAY), "
            "CONCAT('R', LPAD(1 + seq MOD %1, 6, '0')), 'KALEM', "
            "ELT(1 + seq MOD 3, 'ADET', 'KOLI', 'PALET'), 1 + seq MOD 9, "
            "(seq MOD 1000) / 8, 1 + seq MOD 500, seq MOD 20, 1, 1 "
            "FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
            .arg(items()));
    // The targets' numbers stand far above those the target save benchmark gives its new documents.
    insertInChunks(
        db, company, targets(),
        QStringLiteral(
            "INSERT INTO stkdethedef (SIRKOD, FISTUR, FISNO, SIRA, DONEM, DONEMKODU, FISTAR, MALKODU, "
            "MALADI, BIRIMI, MIKTAR, TUTAR, SATICIKODU, ISYERI, BOLUM) SELECT ?, 240, 100000 + seq DIV 50, "
            "1 + seq MOD 50, 1, 1, DATE_ADD('2024-01-01', INTERVAL seq MOD 366 DAY), "
            "CONCAT('R', LPAD(1 + seq MOD %1, 6, '0')), 'KALEM', 'KOLI', 10, 400, seq MOD 20, 1, 1 "
            "FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
            .arg(items()));
    // The two rate columns cycle through three and two values, five different VAT rates together:
    // invoice 1 carries 8 and 20, invoice 6 carries 1 and 10. The summary check in
    // registerBenchmarks() counts on five.
    insertInChunks(
        db, company, invoices(),
        QStringLiteral("INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, FIRMAADI, FISTUT, "
                       "KDVTUT, GENTUT, KDV1, KDV1TOP, KDV1KDVSIZMATRAH, KDV2, KDV2TOP, KDV2KDVSIZMATRAH, "
                       "OTV1, OTV1TOPLAM, OTV1MATRAH) SELECT ?, 20, 30000000 + seq, seq, "
                       "DATE_ADD('2024-01-01', INTERVAL seq MOD 366 DAY), 1 + seq MOD 500, 'ALICI', 100, "
                       "18, 118, ELT(1 + seq MOD 3, 1, 8, 18), 9, 100, ELT(1 + seq MOD 2, 10, 20), 4, 40, "
                       "seq MOD 2 * 5, 2, 40 FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?"));
    expectCount(db, QStringLiteral("sales lines"),
                QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE SIRKOD = ? AND MALKODU LIKE 'R%'"),
                {company}, lines());
    // Fresh statistics come first, since the server plans by them; the wait then keeps the writing
    // left over from the load out of the timings.
    db.execStatic(QStringLiteral("ANALYZE TABLE stkdet, stkdethedef, stkfis, stok"));
    waitForQuietServer();
}

void setUp(benchmark::State&) {
    // One static object serves all works registered with setUp(), so they share a single load.
    // Running seed() twice would insert the same slip numbers again.
    static SeedOnce once;
    once.run(seed);
}

reports::DetailedRequest detailed() {
    reports::DetailedRequest r;
    r.company = benchCompany();
    r.from = kYearStart;
    r.to = kYearEnd;
    // The bounds an untouched panel takes.
    const report_form::Range numbers{QStringLiteral("0"), QStringLiteral("999999999")};
    // The first range ends at thirteen times ş, and codes such as R000001 must sort between "0"
    // and that. The number ranges start at 0 because seeded numbers do too: SATICIKODU runs from 0
    // to 19.
    r.ranges = {{QStringLiteral("0"), QString(13, QChar(0x015F))},
                numbers,
                numbers,
                numbers,
                numbers,
                numbers,
                numbers};
    return r;
}

}  // namespace

void registerBenchmarks() {
    addWorkBesideFloor(
        {"detailed sales figures", linesLabel(), 5}, setUp,
        [] {
            // An item sold in three units still counts as one row, so at full size 60,000 groups
            // of item, unit and FISTUR come down to 20,000 rows.
            if (static_cast<int>(reports::detailedRows(benchDatabase(), detailed()).size()) != items())
                throw std::runtime_error("the report did not list one row for each seeded item");
        },
        [] {
            // Read as the report reads a year, by the primary key: the server's own plan walks the date index
            // and looks every line up, several times slower.
            db::Query rows = benchDatabase().exec(
                QStringLiteral("SELECT SQL_BIG_RESULT MALKODU, BIRIMI, FISTUR, SUM(MIKTAR), SUM(TUTAR) FROM "
                               "stkdet FORCE "
                               "INDEX (PRIMARY) WHERE SIRKOD = ? "
                               "AND FISTAR BETWEEN ? AND ? AND FISTUR IN (20, 100, 225, 21) "
                               "GROUP BY MALKODU, BIRIMI, FISTUR"),
                {benchCompany(), kYearStart, kYearEnd});
            // Stepping to the end makes the floor fetch its whole result. Just an empty one is
            // refused, as the number of groups varies with the sizes: 300 in smoke mode, 60,000 at
            // full size.
            int groups = 0;
            while (rows.next()) ++groups;
            if (groups == 0)
                throw std::runtime_error("the bare read found no line");
        });
    addWork({"sales target analysis", linesLabel(), 5}, setUp, [] {
        reports::TargetAnalysisRequest r;
        r.company = benchCompany();
        r.from = kYearStart;
        r.to = kYearEnd;
        const report_form::Range numbers{QStringLiteral("0"), QStringLiteral("999999999")};
        r.ranges.stock = {QStringLiteral("0"), QString(13, QChar(0x015F))};
        r.ranges.mainGroup = r.ranges.representative = numbers;
        r.workplace = r.department = numbers;
        // An item with a target but no sale of FISTUR 20 must be listed too. At full size that
        // kind falls on every fourth item, so 5,000 items have both sides and 15,000 a target
        // without such a sale.
        if (static_cast<int>(reports::targetAnalysisRows(benchDatabase(), r).size()) != items())
            throw std::runtime_error("the analysis did not list one row for each seeded item");
    });
    addWork({"sales target analysis floor", linesLabel(), 5}, setUp, [] {
        // The two sides the analysis sets against each other, grouped by item and unit, nothing else.
        db::Query rows = benchDatabase().exec(
            QStringLiteral(
                "SELECT MALKODU, BIRIMI, SUM(MIKTAR), SUM(TUTAR) FROM stkdethedef WHERE SIRKOD = ? AND "
                "FISTUR = 240 AND FISTAR BETWEEN ? AND ? GROUP BY MALKODU, BIRIMI UNION ALL SELECT MALKODU, "
                "BIRIMI, SUM(MIKTAR), SUM(KDVSIZISKDUSTUTAR) FROM stkdet WHERE SIRKOD = ? AND FISTUR = 20 "
                "AND "
                "FISTAR BETWEEN ? AND ? GROUP BY MALKODU, BIRIMI"),
            {benchCompany(), kYearStart, kYearEnd, benchCompany(), kYearStart, kYearEnd});
        // At full size 20,000 target groups, all in KOLI, and 15,000 sales groups (5,000 items in
        // three units) make 35,000 rows. UNION ALL leaves the two sides unmatched.
        int groups = 0;
        while (rows.next()) ++groups;
        if (groups == 0)
            throw std::runtime_error("the bare read found no line");
    });
    addWork({"invoice list with its tax summaries", invoicesLabel(), 5}, setUp, [] {
        reports::InvoiceListRequest r;
        r.company = benchCompany();
        r.from = kYearStart;
        r.to = kYearEnd;
        const reports::InvoiceList listed = reports::invoiceList(benchDatabase(), r);
        if (static_cast<int>(listed.rows.size()) != invoices())
            throw std::runtime_error("the list did not hold every seeded invoice");
        if (listed.vat.size() != 5)
            throw std::runtime_error("the VAT summary did not hold the five seeded rates");
    });
    addWork({"invoice list with its tax summaries floor", invoicesLabel(), 5}, setUp, [] {
        // The headers' columns the list and its summaries read, stepped through on one connection as the
        // server sends them.
        // The user's name and the cancellation's shown mark are the list's own, not columns of the header.
        QStringList columns = reports::invoiceListDeclaration().fields;
        // The other names come from the list's own declaration, so a field added there is read
        // here too. One that is no column of stkfis has to be taken out like these two, or the
        // statement fails.
        columns.removeAll(QStringLiteral("KULADI"));
        columns.removeAll(QStringLiteral("IPTALDURUMU"));
        for (const std::vector<reports::TaxSlot>* taxes : {&reports::vatSlots(), &reports::specialTaxSlots()})
            for (const reports::TaxSlot& slot : *taxes)
                for (const char* column : {slot.rate, slot.tax, slot.base})
                    columns << QString::fromLatin1(column);
        db::Query rows = benchDatabase().exec(
            QStringLiteral("SELECT `%1` FROM stkfis WHERE SIRKOD = ? AND FISTUR = 20 AND FISTAR "
                           "BETWEEN ? AND ? ORDER BY SIRKOD, FISTAR, FATNO")
                .arg(columns.join(QStringLiteral("`, `"))),
            {benchCompany(), kYearStart, kYearEnd});
        int read = 0;
        while (rows.next()) ++read;
        // Nothing is grouped here, so one row per header is expected and the count can be exact.
        if (read != invoices())
            throw std::runtime_error("the bare read did not find every seeded invoice");
    });
    registerSalesTargetSave();
}

}  // namespace zitra::bench
