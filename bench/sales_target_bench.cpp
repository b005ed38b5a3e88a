// A sales target of 50 lines saved as its window saves it (the header already written when the grid was
// entered), beside its floor: the header's figures, the lines and the tracking row written by bare prepared
// statements in one transaction, nothing read and nothing checked.
#include "sales_target_bench.h"

#include <QLocale>
#include <memory>
#include <stdexcept>

#include "db/database.h"
#include "reports/sales_target.h"
#include "support/bare_sql.h"
#include "support/bench_context.h"
#include "support/document_save_step.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

constexpr int kTargetLines = 50;
constexpr int kTargetIterations = 40;

int targetLineCount() {
    return smokeMode() ? 3 : kTargetLines;
}

documents::EditorLogin targetLogin() {
    return {benchCompany(), "1", "TL", QDate(2026, 3, 10), "BENCH", "A", "BENCH A.Ş.", 1, 1};
}

// The items of the targets (cards "H00001" on, of their own), the workplace, the department and the
// representative the header names.
void seedTargetReferences() {
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        const QString company = benchCompany();
        for (int i = 1; i <= kTargetLines; ++i)
            db.exec(
                QStringLiteral("INSERT IGNORE INTO stok (SIRKOD, KODU, ADI, BIRIM, KDV, ALISFIYAT, DONEM, "
                               "DONEMKODU) VALUES (?, ?, 'HEDEF KALEMİ', 'KG', 18, 5, 1, 1)"),
                {company, QStringLiteral("H%1").arg(i, 5, 10, QChar(u'0'))});
        db.exec(QStringLiteral("INSERT IGNORE INTO isyeritanimi (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ')"),
                {company});
        db.exec(QStringLiteral("INSERT IGNORE INTO bolumtanimi (SIRKOD, KODU, ADI) VALUES (?, 1, 'SATIŞ')"),
                {company});
        db.exec(QStringLiteral("INSERT IGNORE INTO satici (SIRKOD, KODU, ADI) VALUES (?, 3, 'TEMSİLCİ')"),
                {company});
        db.exec(QStringLiteral("ANALYZE TABLE stok, stkfishedef, stkdethedef"));
    });
}

// A new target as its user leaves it before "Kaydet": the header passed and written at the grid, one
// line typed on each item (quantity and price through the line's own lookup).
std::unique_ptr<reports::SalesTargetEditor> typedTarget() {
    auto editor = std::make_unique<reports::SalesTargetEditor>(benchDatabase(), targetLogin());
    editor->slipNew();
    editor->header().set("SATICIKODU", 3.0);
    if (const auto refusal = editor->lineEntryRefusal())
        throw std::runtime_error("the grid was refused: " + refusal->message.toStdString());
    editor->gridEntered();
    for (int i = 1; i <= targetLineCount(); ++i) {
        const int row = editor->appendLine();
        documents::DocRow& line = editor->lines()[std::size_t(row)];
        line.set("MALKODU", QStringLiteral("H%1").arg(i, 5, 10, QChar(u'0')));
        editor->lineLookupCell(row, QStringLiteral("MALKODU"));
        line.set("MIKTAR", 10.0);
        editor->lineLookupCell(row, QStringLiteral("MIKTAR"));
        line.set("FIYATI", 12.5);
        editor->lineLookupCell(row, QStringLiteral("FIYATI"));
    }
    return editor;
}

std::string targetSize() {
    return QStringLiteral("%1 lines")
        .arg(QLocale(QLocale::English).toString(targetLineCount()))
        .toStdString();
}

void addTargetSave() {
    struct Run {
        FailingPrompter prompter;
        std::unique_ptr<reports::SalesTargetEditor> document;
    };
    auto run = std::make_shared<Run>();
    addWork(
        {"sales target save", targetSize(), kTargetIterations, true},
        [](benchmark::State&) { seedTargetReferences(); },
        [run] { saveOrThrow(*run->document, run->prompter, "the target"); },
        [run] {
            if (run->document)
                run->document->close();
            run->document = typedTarget();
        });
}

// The floor writes the same rows the save writes for a target whose header the grid wrote: the header's
// figures by its key, the lines in multi-row statements and the tracking row's state.
void addTargetSaveFloor() {
    struct Run {
        std::unique_ptr<reports::SalesTargetEditor> document;
        std::unique_ptr<RowsInsert> lines;
        std::unique_ptr<PreparedStatement> header, tracking;
    };
    auto run = std::make_shared<Run>();
    addWork(
        {"sales target save floor", targetSize(), kTargetIterations, true},
        [run](benchmark::State&) {
            seedTargetReferences();
            run->header = std::make_unique<PreparedStatement>(QStringLiteral(
                "UPDATE stkfishedef SET FISTUT = ?, KDVTUT = ?, GENTUT = ?, KDV1 = ?, KDV1TOP = ?, "
                "KDV1KDVSIZMATRAH = ?, Kalan = 3 WHERE SIRKOD = ? AND DONEM = 1 AND DONEMKODU = 1 AND "
                "FISTUR = 240 AND FISNO = ?"));
            run->tracking = std::make_unique<PreparedStatement>(QStringLiteral(
                "UPDATE stokfistakipfat SET DURUM = 2, TARIH = ? WHERE SIRKOD = ? AND DONEM = 1 AND "
                "DONEMKODU = 1 AND FISNO = ? AND FISTUR = 240"));
        },
        [run] {
            QSqlDatabase handle = benchDatabase().handle();
            if (!handle.transaction())
                throw std::runtime_error("the transaction did not start");
            const reports::SalesTargetEditor& document = *run->document;
            const double number = document.header().num("FISNO");
            double net = 0, tax = 0;
            std::vector<QVariantList> lines;
            for (const documents::DocRow& line : document.lines()) {
                QVariantList values;
                for (int c = 0; c < line.layout().size(); ++c) values << line.at(c);
                lines.push_back(values);
                net += line.num("KDVSIZISKDUSTUTAR");
                tax += line.num("KDVTUT");
            }
            run->header->run({net, tax, net + tax, 18.0, tax, net, benchCompany(), number});
            run->lines->run(lines);
            run->tracking->run({QDate(2026, 3, 10), benchCompany(), number});
            if (!handle.commit())
                throw std::runtime_error("the commit failed");
        },
        [run] {
            if (run->document)
                run->document->close();
            run->document = typedTarget();
            if (!run->lines)
                run->lines = std::make_unique<RowsInsert>(QStringLiteral("stkdethedef"),
                                                          run->document->lines().front().layout().columns());
        });
}

}  // namespace

void registerSalesTargetSave() {
    addTargetSave();
    addTargetSaveFloor();
}

}  // namespace zitra::bench
