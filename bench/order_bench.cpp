// The order reports and lists over many orders: "Stok Sipariş İhtiyaç Listesi" over a year of 1,000,000
// sales-order lines of 5,000 items of which 200,000 are not yet invoiced, and "Satış Siparişleri" holding a
// month of sales orders among 1,000,000 order, offer and dispatch-note headers.
#include <QLocale>
#include <stdexcept>

#include "orders/order_lists.h"
#include "orders/order_requirement.h"
#include "report_form/report_declaration.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

// Each seeded item needs at least one open line, as the requirement is checked for one row an
// item. So orderLines() / 5 has to stay at or above this count: 200,000 open lines give 5,000
// items 40 each, and a smoke run's 400 give 50 items 8 each.
int items() {
    return smokeMode() ? 50 : 5000;
}
int orderLines() {
    return smokeMode() ? 2000 : 1000000;
}
// This need not divide evenly by kSalesOrderShare: 1,000,000 / 120 rounds down to 8,333, which is
// also how many multiples of 120 the sequence holds.
int headers() {
    return smokeMode() ? 2400 : 1000000;
}
// The sales orders of the listed month: one header in this many.
constexpr int kSalesOrderShare = 120;

std::string count(int rows, const char* what) {
    return QStringLiteral("%1 %2")
        .arg(QLocale(QLocale::English).toString(rows), QString::fromLatin1(what))
        .toStdString();
}

void seedLines() {
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        const QString company = benchCompany();
        insertInChunks(db, company, items(),
                       QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, "
                                      "`3BIRIM`, `3BIRIMMIKTAR`, MEVCUT) SELECT ?, CONCAT('R', LPAD(seq, 6, "
                                      "'0')), 'KALEM', 'ADET', 'KOLI', 12, 'PALET', 480, seq MOD 700 FROM "
                                      "seq_1_to_{total} WHERE seq BETWEEN ? AND ?"));
        // Ten lines an order over the year; one line in five is not yet invoiced.
        insertInChunks(
            db, company, orderLines(),
            QStringLiteral(
                "INSERT INTO irsstkdet (SIRKOD, FISTUR, FISNO, SIRA, IRSNO, IRSTAR, FIRKOD, MALKODU, "
                "MALADI, BIRIMI, MIKTAR, TUTAR, FATNO, STOKGRUPKODU) SELECT ?, 230, 1 + (seq - 1) DIV "
                "10, 1 + (seq - 1) MOD 10, 1 + (seq - 1) DIV 10, DATE_ADD('2024-01-01', INTERVAL seq "
                "MOD 366 DAY), 1 + seq MOD 500, CONCAT('R', LPAD(1 + (seq DIV 5) MOD %1, 6, '0')), 'KALEM', "
                "ELT(1 + seq MOD 3, 'ADET', 'KOLI', 'PALET'), 1 + seq MOD 9, 10, IF(seq MOD 5 = 0, 0, "
                "1 + (seq - 1) DIV 10), seq MOD 20 FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
                .arg(items()));
        expectCount(
            db, QStringLiteral("open order lines"),
            QStringLiteral("SELECT COUNT(*) FROM irsstkdet WHERE SIRKOD = ? AND FISTUR = 230 AND FATNO = 0"),
            {company}, orderLines() / 5);
        // Refreshes the optimizer's table statistics after the bulk load, so that the timed query
        // is planned from figures that count the new rows.
        db.execStatic(QStringLiteral("ANALYZE TABLE irsstkdet, stok"));
    });
}

// The ELT list leaves out 230, so the sales orders are just the multiples of 120. Their days come
// from seq MOD 31, all within January 2022, while the other headers spread over 3,652 days from
// 2017 on. Slip numbers start at 5,000,001, away from the 1 to 100,000 that seedLines() gives its
// order lines.
void seedHeaders() {
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        // Dispatch notes, purchase orders and offers over ten years; every 120th header a sales order, all
        // of them dated in one month.
        insertInChunks(
            db, benchCompany(), headers(),
            QStringLiteral(
                "INSERT INTO irsstkfis (SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, FIRKOD, FIRMAADI, GENTUT, "
                "DOVIZTURU, DOVIZKUR, USER, FATNO) SELECT ?, IF(seq MOD %1 = 0, 230, ELT(1 + seq MOD "
                "6, 220, 221, 222, 223, 231, 232)), 5000000 + seq, seq, IF(seq MOD %1 = 0, "
                "'2022-01-01' + INTERVAL seq MOD 31 DAY, '2017-01-01' + INTERVAL ((seq - 1) * 3652 "
                "DIV %2) DAY), 1 + seq MOD 500, 'MUSTERI', 100 + seq MOD 900, 'TL', 1, '1', IF(seq "
                "MOD 3 = 0, seq, 0) FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
                .arg(kSalesOrderShare)
                .arg(headers()));
        db.execStatic(QStringLiteral("ANALYZE TABLE irsstkfis"));
    });
}

// The dates span the whole of 2024 because seedLines() adds 0 to 365 days to 1 January and 2024 is
// a leap year; a shorter range would drop seeded lines.
report_form::FilterValues yearOfOrders() {
    report_form::FilterValues values;
    values.from = QDate(2024, 1, 1);
    values.to = QDate(2024, 12, 31);
    // The bounds an untouched panel takes.
    values.ranges.insert(QStringLiteral("item"), {QString(), QString(13, QChar(0x015F))});
    values.ranges.insert(QStringLiteral("itemGroup"), {QString(), QStringLiteral("999999999")});
    values.options.insert(QStringLiteral("unit"), 0);
    return values;
}

// Built on the first call and kept until the program ends. The setup step calls it once so that
// the cost of building it stays out of the timed body.
BenchContext& orderRun() {
    static BenchContext run;
    return run;
}

}  // namespace

void registerBenchmarks() {
    addWork(
        {"open orders' stock requirement", count(orderLines(), "order lines"), 5},
        [](benchmark::State&) {
            seedLines();
            orderRun();
        },
        [] {
            const report_form::ReportDeclaration d = orders::orderRequirementDeclaration();
            const report_form::FilterValues values = yearOfOrders();
            const report_form::ListResult result = d.list({orderRun().context, benchDatabase(), values});
            if (static_cast<int>(result.rows.size()) != items())
                throw std::runtime_error("the requirement did not list one row for each seeded item");
        });
    addWork(
        {"sales order list, a month of orders", count(headers(), "headers"), 20},
        [](benchmark::State&) { seedHeaders(); },
        [] {
            const browse::BrowseListDeclaration list = orders::salesOrderList();
            // The company fills the statement's first placeholder, so it goes in before the
            // parameters the list brings.
            QVariantList params{benchCompany()};
            params += list.rowsParameters;
            if (benchDatabase().rows(list.rowsStatement, params).size() !=
                static_cast<size_t>(headers() / kSalesOrderShare))
                throw std::runtime_error("the list did not hold every seeded sales order");
        });
}

}  // namespace zitra::bench
