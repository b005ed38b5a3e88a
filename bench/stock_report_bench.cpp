// The stock count report ("Sayım Raporu") over the count lines of 20,000 cards: listed by the report's own
// declaration, laid out by the report engine from its template and written to PDF; and the layout alone.
// The stock costings and statements are in stock_costing_bench.cpp.
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

#include "report/report.h"
#include "report_form/report_declaration.h"
#include "report_form/rows_dataset.h"
#include "stock/stock_count_report_form.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

// The year before the costings' (stock_costing_bench.cpp), which run after the count report in this program:
// its count lines dated in their year made them cost 25,000 items instead of their 5,000.
const QDate kFirst(2023, 1, 1);

int cards() {
    return smokeMode() ? 50 : 20000;
}

std::string sizeLabel() {
    return QStringLiteral("%1 cards").arg(QLocale(QLocale::English).toString(cards())).toStdString();
}

// The templates are found beside the programs; bench/run names that folder, a bare run finds the tree's.
void findTemplates() {
    if (qEnvironmentVariableIsEmpty("ZITRA_HOME"))
        qputenv(
            "ZITRA_HOME",
            QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin")).absolutePath().toUtf8());
}

struct CountReport {
    BenchContext bench;
    report_form::ReportDeclaration declaration = stock::stockCountReportDeclaration();
    report_form::FilterValues filters;
    report_form::ListResult listed;

    CountReport() {
        bench.context.sirketBilgileri().CompanyName = QStringLiteral("Bench Narenciye");
        filters.from = kFirst;
        filters.to = kFirst.addDays(30);
        filters.choices.insert(QStringLiteral("warehouse"), {QStringLiteral("TÜM DEPOLAR"), -1.0});
    }

    void list() {
        listed = declaration.list({bench.context, benchDatabase(), filters});
        if (static_cast<int>(listed.rows.size()) != cards())
            throw std::runtime_error("the report did not list one row for each seeded card");
    }

    report::Report prepared() const {
        report::Report report;
        if (const report::Outcome loaded = report.load(declaration.templateFile); !loaded)
            throw std::runtime_error(loaded.message.toStdString());
        report.setDataset(declaration.datasetName,
                          std::make_shared<report_form::RowsDataset>(declaration.fields, listed.rows));
        report.setDataset(declaration.summaryName,
                          std::make_shared<report_form::RowsDataset>(
                              declaration.summaryFields, std::vector<QVariantMap>{listed.summary}));
        if (!report.prepare())
            throw std::runtime_error("the report prepared no page");
        return report;
    }
};

std::shared_ptr<std::unique_ptr<CountReport>> seeded() {
    static auto report = std::make_shared<std::unique_ptr<CountReport>>();
    return report;
}

void setUp(benchmark::State&) {
    static SeedOnce once;
    once.run([] {
        findTemplates();
        db::Database& db = benchDatabase();
        seedStockCards(db, benchCompany(), cards(), 5);
        seedCountLines(db, benchCompany(), cards(), 2, kFirst);
        auto report = std::make_unique<CountReport>();
        report->list();
        *seeded() = std::move(report);
    });
}

}  // namespace

void registerCostingBenchmarks();

void registerBenchmarks() {
    auto report = seeded();
    auto pdf = std::make_shared<QTemporaryDir>();
    addWork({"stock count report to PDF", sizeLabel(), 5}, setUp, [report, pdf] {
        CountReport& r = **report;
        r.list();
        report::Report prepared = r.prepared();
        if (const report::Outcome written = prepared.exportPdf(pdf->filePath(QStringLiteral("sayim.pdf")));
            !written)
            throw std::runtime_error(written.message.toStdString());
    });
    addWork({"stock count report preparation", sizeLabel(), 10}, setUp,
            [report] { (void)(*report)->prepared(); });
    // After the count report: its seeding checks the cards it finds are its own.
    registerCostingBenchmarks();
}

}  // namespace zitra::bench
