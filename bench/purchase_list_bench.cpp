// The purchase and sales document lists and the audit-log viewer over a large year: 1,000,000 purchase-side
// and 1,000,000 sales-side headers over ten years (about 8,000 of each a month), one month of each list, a
// row's lines read, the first page of 1,000,000 audit rows, and one month of the purchase dispatch-note
// list over 1,000,000 dispatch-note, order and offer headers.
#include <QLocale>
#include <memory>
#include <stdexcept>

#include "browse/browse_declaration.h"
#include "dispatch/dispatch_note_lists.h"
#include "documents/purchase-slip/log_viewer.h"
#include "documents/purchase-slip/purchase_document_list.h"
#include "documents/sales-slip/sales_document_list.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

int headerCount() {
    return smokeMode() ? 2400 : 1000000;
}

int logCount() {
    return smokeMode() ? 2000 : 1000000;
}

std::string label(int rows, const char* what) {
    return QStringLiteral("%1 %2")
        .arg(QLocale(QLocale::English).toString(rows), QString::fromLatin1(what))
        .toStdString();
}

void seed() {
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        // The seven listed types in turn, numbered within their type, dated over 120 months from 2017 on.
        insertInChunks(
            db, benchCompany(), headerCount(),
            QStringLiteral(
                "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, FIRMAADI, GENTUT, "
                "DOVIZTURU, DOVIZKUR, Bankaadi) SELECT ?, ELT(1 + seq MOD 7, 10, 11, 110, 125, 200, "
                "224, 300), seq, seq, '2017-01-01' + INTERVAL ((seq - 1) * 3652 DIV %1) DAY, "
                "1 + seq MOD 500, 'SATICI', 100 + seq MOD 900, 'TL', 1, 'Dahil' FROM "
                "seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
                .arg(headerCount()));
        // The sales list's four types (and the purchase list's none) over the same ten years.
        insertInChunks(
            db, benchCompany(), headerCount(),
            QStringLiteral(
                "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, FIRMAADI, GENTUT, "
                "DOVIZTURU, DOVIZKUR, Bankaadi, IRSNO) SELECT ?, ELT(1 + seq MOD 4, 20, 21, 120, 225), seq, "
                "seq, "
                "'2017-01-01' + INTERVAL ((seq - 1) * 3652 DIV %1) DAY, 1 + seq MOD 500, 'MUSTERI', "
                "100 + seq MOD 900, 'TL', 1, 'Dahil', seq MOD 3 FROM seq_1_to_{total} WHERE seq BETWEEN ? "
                "AND ?")
                .arg(headerCount()));
        // Three lines for each of 20,000 documents from the middle of the ten years on (the rule of the
        // headers above gives each its type and account).
        insertInChunks(
            db, benchCompany(), 3 * 20000,
            QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, MALKODU, MALADI, "
                           "MIKTAR, FIYATI, TUTAR, TIP) SELECT ?, ELT(1 + n MOD 7, 10, 11, 110, 125, "
                           "200, 224, 300), n, 1 + (seq - 1) MOD 3, 1 + n MOD 500, 'S1', 'PORTAKAL', 1, "
                           "10, 10, 'Malzeme' FROM (SELECT seq, %1 + (seq - 1) DIV 3 AS n FROM "
                           "seq_1_to_{total}) s WHERE seq BETWEEN ? AND ?")
                .arg(headerCount() / 2));
        insertInChunks(
            db, benchCompany(), logCount(),
            QStringLiteral("INSERT INTO log (SIRKOD, TARIH, SAAT, DURUM, EKRAN, KULLANICI, ACIKLAMA) "
                           "SELECT ?, '2017-01-01' + INTERVAL (seq MOD 3650) DAY, SEC_TO_TIME(seq MOD "
                           "86400), 'EKLENDİ', 'ALIŞ FİŞİ', 'BENCH', CONCAT('FATNO:', seq) FROM "
                           "seq_1_to_{total} WHERE seq BETWEEN ? AND ?"));
        // Dispatch notes, orders and offers over the same ten years: the purchase notes' two types among six.
        insertInChunks(
            db, benchCompany(), headerCount(),
            QStringLiteral(
                "INSERT INTO irsstkfis (SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, FIRKOD, FIRMAADI, GENTUT, "
                "DOVIZTURU, DOVIZKUR, USER, FATNO) SELECT ?, ELT(1 + seq MOD 6, 220, 221, 222, 223, 230, "
                "232), "
                "seq, seq, '2017-01-01' + INTERVAL ((seq - 1) * 3652 DIV %1) DAY, 1 + seq MOD 500, 'SATICI', "
                "100 + seq MOD 900, 'TL', 1, '1', IF(seq MOD 3 = 0, seq, 0) FROM seq_1_to_{total} WHERE seq "
                "BETWEEN ? AND ?")
                .arg(headerCount()));
        expectCount(db, QStringLiteral("headers"),
                    QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE SIRKOD = ?"), {benchCompany()},
                    2 * headerCount());
        for (const char* table : {"stkfis", "stkdet", "log", "irsstkfis"})
            db.exec(QStringLiteral("ANALYZE TABLE %1").arg(QString::fromLatin1(table)));
    });
}

// The month in the middle of the ten years.
QDate monthStart() {
    return QDate(2022, 1, 1);
}

void addMonthList() {
    addWork(
        {"purchase document list, one month", label(2 * headerCount(), "headers"), 20},
        [](benchmark::State&) { seed(); },
        [] {
            const auto rows =
                benchDatabase().rows(documents::purchaseDocumentList().rowsStatement,
                                     {benchCompany(), monthStart(), monthStart().addMonths(1).addDays(-1)});
            if (rows.empty())
                throw std::runtime_error("the month listed no document");
        });
}

void addSalesMonthList() {
    addWork(
        {"sales document list, one month", label(2 * headerCount(), "headers"), 20},
        [](benchmark::State&) { seed(); },
        [] {
            const auto rows =
                benchDatabase().rows(documents::salesDocumentList().rowsStatement,
                                     {benchCompany(), monthStart(), monthStart().addMonths(1).addDays(-1)});
            if (rows.empty())
                throw std::runtime_error("the month listed no sales document");
        });
}

void addPurchaseDispatchMonth() {
    addWork(
        {"purchase dispatch-note list, one month", label(headerCount(), "dispatch-note headers"), 20},
        [](benchmark::State&) { seed(); },
        [] {
            const auto rows =
                benchDatabase().rows(dispatch::purchaseDispatchList().rowsStatement,
                                     {benchCompany(), monthStart(), monthStart().addMonths(1).addDays(-1)});
            if (rows.empty())
                throw std::runtime_error("the month listed no dispatch note");
        });
}

void addLines() {
    // The row the user clicks, read before the timing starts.
    auto params = std::make_shared<QVariantList>();
    addWork(
        {"purchase document list, a row's lines", label(2 * headerCount(), "headers"), 40},
        [params](benchmark::State&) {
            seed();
            const auto header = benchDatabase().rows(
                QStringLiteral("SELECT FISNO, FIRKOD, FISTUR FROM stkfis WHERE SIRKOD = ? AND FISNO = ?"),
                {benchCompany(), double(headerCount() / 2 + 7)});
            if (header.empty())
                throw std::runtime_error("no header to read the lines of");
            *params = {benchCompany()};
            for (const QString& key : documents::purchaseDocumentList().lineKeys)
                *params << header.front().value(key);
        },
        [params] {
            if (benchDatabase().rows(documents::purchaseDocumentList().linesStatement, *params).size() != 3)
                throw std::runtime_error("the row's lines are not its three");
        });
}

void addLogPage() {
    addWork(
        {"audit-log viewer, first page", label(logCount(), "audit rows"), 20},
        [](benchmark::State&) { seed(); },
        [] {
            const browse::BrowseDeclaration list = documents::logViewerList();
            const browse::Statement page =
                browse::pageStatement(list, benchCompany(), browse::openingQuery(list), std::nullopt, 0, 100);
            if (benchDatabase().rows(page.sql, page.params).size() != 100)
                throw std::runtime_error("the first page is not 100 rows");
        });
}

}  // namespace

void registerBenchmarks() {
    addMonthList();
    addSalesMonthList();
    addPurchaseDispatchMonth();
    addLines();
    addLogPage();
}

}  // namespace zitra::bench
