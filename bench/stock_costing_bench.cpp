// The stock costings and the item statement over a year of a million stock-document lines (5,000 items, 19
// kinds) and 50,000 open dispatch-note lines, each beside the bare read it is held to: the average costing
// against the grouped SELECT it runs, the first-in-first-out costing against the ordered reads of its lines
// (the stock documents' and the open dispatch notes'). The bare reads scan the primary key as the costings do
// over a whole year: the server's own plan looks every line up and would make any costing look quick beside
// it, and so does a walk of the item and date index in the costing's order (5.5 s against 2.2 s for the
// scan and 3.3 s for the scan sorted, on a loaded machine).
#include <QLocale>
#include <stdexcept>

#include "db/database.h"
#include "stock-reports/costing.h"
#include "stock-reports/movement_analysis.h"
#include "stock-reports/statement.h"
#include "stock-reports/stock_in_out.h"
#include "stock-reports/stock_movements.h"
#include "stock-reports/warehouse_stock.h"
#include "support/bench_context.h"
#include "support/bulk_seed.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

const QDate kYear(2024, 1, 1);
constexpr int kItems = 5000;

int lines() {
    return smokeMode() ? 2000 : 1000000;
}
int dispatchLines() {
    return smokeMode() ? 100 : 50000;
}
// Card 1 takes every fiftieth line: the item statement's 20,000 lines.
constexpr int kStatementShare = 50;

std::string costingSizeLabel() {
    const QLocale english(QLocale::English);
    return QStringLiteral("%1 lines, %2 items")
        .arg(english.toString(lines()), english.toString(kItems))
        .toStdString();
}

// Cards of their own ("C000001"...), apart from the count report's.
const QString kCode = QStringLiteral("CONCAT('C', LPAD(IF(seq MOD %1 = 0, 1, 2 + seq MOD %2), 6, '0'))")
                          .arg(kStatementShare)
                          .arg(kItems - 1);

void seed() {
    db::Database& db = benchDatabase();
    const QString company = benchCompany();
    insertInChunks(
        db, company, kItems,
        QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, ALISFIYAT, "
                       "SFIYAT1, ORTALISFIYATI, ORTSATISFIYATI, DOVIZTURU) "
                       "SELECT ?, CONCAT('C', LPAD(seq, 6, '0')), 'KALEM', 'KG', 'KASA', 20, 4, 9, 5, 8, "
                       "'USD' FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?"));
    insertInChunks(
        db, company, lines(),
        QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, BIRIMI, "
                       "MIKTAR, FIYATI, DOVIZFIYATI, TIP, DEPOKODU, GIRISDEPOKODU, FATNO) "
                       "SELECT ?, ELT(1 + seq MOD 19, 10, 11, 15, 20, 21, 100, 200, 219, 220, 221, 222, "
                       "223, 224, 225, 226, 227, 228, 229, 232), 10000000 + seq, 1, "
                       "DATE_ADD('2024-01-01', INTERVAL seq MOD 366 DAY), %1, 'KALEM', 'KG', "
                       "1 + seq MOD 7, 2 + seq MOD 5, 1, 'Malzeme', 1 + seq MOD 3, 0, seq "
                       "FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
            .arg(kCode));
    insertInChunks(
        db, company, dispatchLines(),
        QStringLiteral("INSERT INTO irsstkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, IRSTAR, MALKODU, "
                       "MALADI, BIRIMI, MIKTAR, FIYATI, DOVIZFIYATI, DEPOKODU, FATNO) "
                       "SELECT ?, ELT(1 + seq MOD 4, 220, 221, 222, 223), seq, 1, "
                       "DATE_ADD('2024-01-01', INTERVAL seq MOD 366 DAY), "
                       "DATE_ADD('2024-01-01', INTERVAL seq MOD 366 DAY), %1, 'KALEM', 'KG', 2, 3, 1, 1, 0 "
                       "FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
            .arg(kCode));
    expectCount(db, QStringLiteral("stock lines"),
                QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE SIRKOD = ? AND MALKODU LIKE 'C%'"),
                {company}, lines());
    db.execStatic(QStringLiteral("ANALYZE TABLE stkdet, irsstkdet, stok"));
    // The million lines' pages are still being written out when the seed ends: the first costings were timed
    // beside that.
    waitForQuietServer();
}

void setUpCosting(benchmark::State&) {
    static SeedOnce once;
    once.run(seed);
}

// One service card's invoice lines (issued, received and bank service invoices) among the stock lines: as
// many as the item statement's card has.
const QString kServiceCode = QStringLiteral("H000001");

void setUpServiceLines(benchmark::State& state) {
    setUpCosting(state);
    static SeedOnce once;
    once.run([] {
        insertInChunks(
            benchDatabase(), benchCompany(), lines() / kStatementShare,
            QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FISTAR, MALKODU, MALADI, "
                           "BIRIMI, MIKTAR, FIYATI, TUTAR, TOPLAMSATIRTUTARI, TIP, FATNO) SELECT ?, "
                           "ELT(1 + seq MOD 3, 110, 120, 125), 30000000 + seq, 1, DATE_ADD('2024-01-01', "
                           "INTERVAL seq MOD 366 DAY), '%1', 'NAKLIYE', 'SEFER', 1, 50, 50, 59, "
                           "'Hizmet', seq FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
                .arg(kServiceCode));
        benchDatabase().execStatic(QStringLiteral("ANALYZE TABLE stkdet"));
        waitForQuietServer();
    });
}

stock_reports::CostingRequest request() {
    stock_reports::CostingRequest r;
    r.company = benchCompany();
    r.from = kYear;
    r.to = QDate(2024, 12, 31);
    r.kinds = {{10, 15, 21, 200, 219, 224, 229, 232},
               {11, 20, 100, 225, 226, 227, 228},
               {233},
               {220, 223},
               {221, 222}};
    return r;
}

// The rows of a statement read to their end, each value of every column taken, as the fastest reader would.
qlonglong readValues(const QString& sql, const QVariantList& params) {
    db::Query rows = benchDatabase().exec(sql, params);
    const int columns = int(rows.columnNames().size());
    qlonglong values = 0;
    while (rows.next())
        for (int i = 0; i < columns; ++i) values += rows.value(i).isValid() ? 1 : 0;
    return values;
}

void readAll(const QString& sql, const QVariantList& params) {
    if (readValues(sql, params) == 0)
        throw std::runtime_error("the bare read found no line");
}

QVariantList lineParams(const std::vector<int>& kinds, bool dispatch) {
    QVariantList params{benchCompany()};
    for (int kind : kinds) params << kind;
    params << kYear << QDate(2024, 12, 31);
    Q_UNUSED(dispatch);
    return params;
}

QString kindsSql(const std::vector<int>& kinds) {
    QStringList marks;
    for (size_t i = 0; i < kinds.size(); ++i) marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

}  // namespace

void registerCostingBenchmarks() {
    addWork({"average costing", costingSizeLabel(), 5}, setUpCosting, [] {
        if (stock_reports::averageCosting(benchDatabase(), request()).data.empty())
            throw std::runtime_error("the costing listed no item");
    });
    addWork({"average costing: bare grouped read", costingSizeLabel(), 5}, setUpCosting, [] {
        const stock_reports::MovementKinds kinds = request().kinds;
        std::vector<int> stock = kinds.entries;
        stock.insert(stock.end(), kinds.exits.begin(), kinds.exits.end());
        stock.insert(stock.end(), kinds.neither.begin(), kinds.neither.end());
        readAll(QStringLiteral(
                    "SELECT SQL_BIG_RESULT MALKODU, MAX(MALADI), FISTUR, BIRIMI, SUM(MIKTAR) FROM stkdet "
                    "FORCE INDEX (PRIMARY) WHERE SIRKOD = ? "
                    "AND FISTUR IN (%1) AND FISTAR BETWEEN ? AND ? GROUP BY MALKODU, FISTUR, BIRIMI")
                    .arg(kindsSql(stock)),
                lineParams(stock, false));
        const std::vector<int> dispatch{220, 223, 221, 222};
        readAll(
            QStringLiteral(
                "SELECT MALKODU, MAX(MALADI), FISTUR, BIRIMI, SUM(MIKTAR) FROM irsstkdet WHERE SIRKOD = ? "
                "AND FISTUR IN (%1) AND IRSTAR BETWEEN ? AND ? AND FATNO = 0 "
                "GROUP BY MALKODU, FISTUR, BIRIMI")
                .arg(kindsSql(dispatch)),
            lineParams(dispatch, true));
    });
    addWork({"FIFO costing", costingSizeLabel(), 5}, setUpCosting, [] {
        stock_reports::CostingRequest r = request();
        r.price = stock_reports::PriceBasis::List;
        r.kinds = {{200, 15, 10, 21, 219, 220, 223, 224, 229, 232},
                   {11, 20, 100, 222, 221, 225, 226, 227, 228},
                   {},
                   {220, 223},
                   {222, 221}};
        if (!stock_reports::fifoCosting(benchDatabase(), r).linesFound)
            throw std::runtime_error("the costing read no line");
    });
    // The lines the costing reads, every column it takes as it takes it (the price of its currency alone),
    // in the order it consumes them: by item, date, kind, number and line; the open dispatch notes' entries
    // dated by their lines, their exits by the dispatch.
    addWork({"FIFO costing: bare ordered read", costingSizeLabel(), 5}, setUpCosting, [] {
        const auto columns = [](const char* date) {
            return QStringLiteral(
                       "SELECT CAST(MALKODU AS CHAR), %1, CAST(FISTUR AS SIGNED), CAST(FISNO AS SIGNED), "
                       "CAST(SIRA AS SIGNED), BIRIMI, CAST(MIKTAR AS CHAR), MALADI, CAST(FIYATI AS CHAR) ")
                .arg(QLatin1String(date));
        };
        const std::vector<int> all{200, 15, 10,  21,  219, 220, 223, 224, 229, 232,
                                   11,  20, 100, 222, 221, 225, 226, 227, 228};
        readAll(columns("FISTAR") +
                    QStringLiteral("FROM stkdet FORCE INDEX (PRIMARY) WHERE SIRKOD = ? AND FISTUR IN (%1) "
                                   "AND FISTAR BETWEEN ? AND ? ORDER BY MALKODU, FISTAR, FISTUR, FISNO, SIRA")
                        .arg(kindsSql(all)),
                lineParams(all, false));
        for (const char* date : {"FISTAR", "IRSTAR"}) {
            const std::vector<int> dispatch =
                qstrcmp(date, "FISTAR") == 0 ? std::vector<int>{220, 223} : std::vector<int>{222, 221};
            readValues(
                columns(date) + QStringLiteral("FROM irsstkdet WHERE SIRKOD = ? AND FISTUR IN (%1) AND "
                                               "IRSTAR BETWEEN ? AND ? AND FATNO = 0 "
                                               "ORDER BY MALKODU, %2, FISTUR, FISNO, SIRA")
                                    .arg(kindsSql(dispatch), QLatin1String(date)),
                lineParams(dispatch, true));
        }
    });
    // The stock reports over the same year: the in/out report over everything and the stock of one
    // warehouse beside the bare grouped read of their document lines, a month of movements line by line,
    // one kind's analysis over the year.
    addWork({"stock in/out over everything", costingSizeLabel(), 5}, setUpCosting, [] {
        if (stock_reports::stockInOutRows(benchDatabase(), benchCompany(), QStringLiteral("0"),
                                          QString(13, QChar(0x015F)))
                .empty())
            throw std::runtime_error("the in/out report listed no item");
    });
    addWork({"stock in/out: bare grouped read", costingSizeLabel(), 5}, setUpCosting, [] {
        readAll(
            QStringLiteral("SELECT SQL_BIG_RESULT FISTUR, MALKODU, MIN(MALADI), BIRIMI, SUM(MIKTAR), "
                           "SUM(ROUND(TUTAR, 4)), "
                           "SUM(ROUND(TOPLAMISKONTOTUTARI, 4)), DEPOKODU, GIRISDEPOKODU FROM stkdet WHERE "
                           "SIRKOD = ? GROUP BY FISTUR, MALKODU, BIRIMI, DEPOKODU, GIRISDEPOKODU"),
            {benchCompany()});
    });
    addWork({"stock of one warehouse", costingSizeLabel(), 5}, setUpCosting, [] {
        stock_reports::WarehouseStockRequest request;
        request.company = benchCompany();
        request.warehouse = 2;
        request.stock = {QStringLiteral("0"), QString(13, QChar(0x015F))};  // the window's defaults
        request.group1 = request.group2 = request.group3 = {QStringLiteral("0"), QStringLiteral("999999999")};
        if (!stock_reports::warehouseStock(benchDatabase(), request).linesFound)
            throw std::runtime_error("the warehouse report read no line");
    });
    addWork({"stock movements of one month", costingSizeLabel(), 5}, setUpCosting, [] {
        stock_reports::StockMovementsRequest request;
        request.company = benchCompany();
        request.from = QDate(2024, 3, 1);
        request.to = QDate(2024, 3, 31);
        request.kinds = {20, 10, 21, 11, 224, 225, 200};
        request.stock = {QString(), QString(13, QChar(0x015F))};
        request.stockGroup = request.account =
            request.accountGroup = {QString(), QStringLiteral("999999999")};
        if (stock_reports::stockMovementRows(benchDatabase(), request).empty())
            throw std::runtime_error("the movements report listed no line");
    });
    addWork({"movement analysis of one kind for a year", costingSizeLabel(), 5}, setUpCosting, [] {
        stock_reports::MovementAnalysisRequest request;
        request.company = benchCompany();
        request.from = kYear;
        request.to = QDate(2024, 12, 31);
        request.kind = 2;  // sales invoices
        if (stock_reports::movementAnalysisRows(benchDatabase(), request).empty())
            throw std::runtime_error("the analysis listed no item");
    });
    addWork({"service card statement of 20,000 lines", costingSizeLabel(), 10}, setUpServiceLines, [] {
        const stock_reports::StatementResult statement = stock_reports::stockStatement(
            benchDatabase(), benchCompany(), {stock_reports::StatementSubject::Kind::Service, kServiceCode},
            kYear, QDate(2024, 12, 31));
        if (statement.rows.size() < 2)
            throw std::runtime_error("the service statement listed no line");
    });
    addWork({"item statement of 20,000 lines", costingSizeLabel(), 10}, setUpCosting, [] {
        const stock_reports::StatementResult statement = stock_reports::stockStatement(
            benchDatabase(), benchCompany(),
            {stock_reports::StatementSubject::Kind::Item, QStringLiteral("C000001")}, kYear,
            QDate(2024, 12, 31));
        if (statement.rows.size() < 2)
            throw std::runtime_error("the statement listed no line");
    });
}

}  // namespace zitra::bench
