// A 50-line stock entry slip saved while the stock-card totals rebuild runs on another connection, beside the
// same save made just after such a rebuild has ended (the same slip, cards and page cache). The save starts
// as the rebuild's first batch commits, the slip's first card in the second batch, and once both are done
// every one of its cards holds what its lines say (the save counted once, never lost).
#include <QLocale>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

#include "costing_bench.h"
#include "db/database.h"
#include "stock-slips/stock_slip.h"
#include "stock/card_totals_rebuild.h"
#include "support/bench_context.h"
#include "support/document_save_step.h"
#include "support/timing.h"
#include "testing/test_database.h"

namespace zitra::bench {

namespace {

constexpr int kWaitingSaveLines = 50;
constexpr int kWaitingBatch = 250;  // the rebuild's cards a batch, as the programs run it

// The slip's cards: from the rebuild's second batch on, one every (cards - batch) / 50 codes, so that a save
// started as the first batch commits meets the second one holding its first card.
QStringList waitingSaveCards() {
    QStringList codes;
    const int first = rebuildCards() > kWaitingBatch ? kWaitingBatch + 1 : 1;
    const int step = std::max(1, (rebuildCards() - first + 1) / kWaitingSaveLines);
    for (int i = 0; i < kWaitingSaveLines; ++i)
        codes << QStringLiteral("R%1").arg(first + i * step, 6, 10, QLatin1Char('0'));
    return codes;
}

// A stock entry slip (224) into warehouse 1 with 2 KG at 10 on each card, as its user leaves it before
// "Kaydet".
std::unique_ptr<documents::DocumentEditor> waitingEntrySlip() {
    auto editor = std::make_unique<stock_slips::StockSlipEditor>(benchDatabase(), 224, benchEditorLogin());
    editor->slipNew();
    editor->header().set("DEPOKODU", 1.0);
    for (const QString& code : waitingSaveCards()) {
        const int row = editor->appendLine();
        documents::DocRow& line = editor->lines()[std::size_t(row)];
        line.set("MALKODU", code);
        line.set("MALADI", QStringLiteral("KALEM"));
        line.set("BIRIMI", QStringLiteral("KG"));
        line.set("MIKTAR", 2.0);
        line.set("FIYATI", 10.0);
        line.set("TUTAR", 20.0);
        line.set("KDVSIZISKDUSTUTAR", 20.0);
        line.set("TOPLAMSATIRTUTARI", 20.0);
        editor->mirrorLineSync(row);
    }
    return editor;
}

QString waitingTypes(stock::LineTable table, stock::CardSide side) {
    QStringList types;
    for (const stock::TypeSide& entry : stock::cardSides())
        if (entry.table == table && entry.side == side)
            types << QString::number(entry.type);
    return types.join(QStringLiteral(", "));
}

// Every card of the slip holds the entries and exits its counted lines add up to.
void expectSlipCardsAgree() {
    const QStringList codes = waitingSaveCards();
    const QString list = QStringLiteral("'") + codes.join(QStringLiteral("', '")) + QStringLiteral("'");
    const auto counted = [&](stock::LineTable table) {
        const bool notes = table == stock::LineTable::Notes;
        return QStringLiteral(
                   "SELECT MALKODU, IF(FISTUR IN (%2), 1, -1) AS SIDE, "
                   "MIKTAR * IF(COALESCE(BIRIMMIKTARTEMP, 0) = 0, 1, BIRIMMIKTARTEMP) AS Q FROM %1 "
                   "WHERE SIRKOD = ? AND DONEM = 1 AND DONEMKODU = 1 AND MALKODU IN (%4) AND FISTUR IN (%2, "
                   "%3) "
                   "AND COALESCE(TIP, '') <> 'Hizmet'%5")
            .arg(notes ? QStringLiteral("irsstkdet") : QStringLiteral("stkdet"),
                 waitingTypes(table, stock::CardSide::Entry), waitingTypes(table, stock::CardSide::Exit),
                 list, notes ? QStringLiteral(" AND COALESCE(FATNO, 0) = 0") : QString());
    };
    const QVariant wrong = benchDatabase().scalar(
        QStringLiteral(
            "SELECT COUNT(*) FROM stok s LEFT JOIN (SELECT MALKODU, SUM(IF(SIDE = 1, Q, 0)) AS GQ, "
            "SUM(IF(SIDE = -1, Q, 0)) AS CQ FROM (%1 UNION ALL %2) l GROUP BY MALKODU) t "
            "ON t.MALKODU = s.KODU WHERE s.SIRKOD = ? AND s.KODU IN (%3) AND "
            "(ABS(s.GIRMIK - COALESCE(t.GQ, 0)) > 0.0001 OR ABS(s.CIKMIK - COALESCE(t.CQ, 0)) > 0.0001)")
            .arg(counted(stock::LineTable::Documents), counted(stock::LineTable::Notes), list),
        {benchCompany(), benchCompany(), benchCompany()});
    if (wrong.toInt() != 0)
        throw std::runtime_error(std::to_string(wrong.toInt()) +
                                 " of the slip's cards disagree with their lines after the rebuild");
}

std::string waitingSaveSize() {
    return std::to_string(kWaitingSaveLines) + " lines; " + rebuildSize();
}

// The rebuild run on a connection of its own; a failed run ends the save's wait for its first batch too.
void runRebuild(std::atomic<int>& batches, std::exception_ptr& failure) {
    try {
        auto own = testing::openConnection(QStringLiteral("bench_waiting_rebuild"));
        stock::rebuildCardTotals(
            *own, {benchCompany(), 1, 1}, [&](int, int) { ++batches; }, kWaitingBatch);
    } catch (...) {
        failure = std::current_exception();
    }
    ++batches;
}

// One run of the rebuild with the slip saved as its first batch commits (`meanwhile`) or once it has ended:
// the same slip on the same cards, the server's page cache as the rebuild's reads leave it in both.
void saveBesideRebuild(PartTimer& timer, bool meanwhile) {
    // Both saves start from a server that is not writing out pages in haste: the rows before (the rebuild's
    // first run rewrites every card after the seed) leave most of the redo log to write out, and the save
    // beside the rebuild, timed first, met that and its floor, timed later, did not.
    waitForQuietServer();
    auto slip = waitingEntrySlip();
    std::atomic<int> batches{0};
    std::exception_ptr failure;
    std::thread rebuild([&] { runRebuild(batches, failure); });
    if (!meanwhile)
        rebuild.join();
    // The save starts as the first batch commits (a run of one batch does not wait).
    while (meanwhile && rebuildCards() > kWaitingBatch && batches.load() == 0) QThread::usleep(200);
    try {
        FailingPrompter prompter;
        timer.time([&] { saveOrThrow(*slip, prompter, "the waiting slip"); });
    } catch (...) {
        if (rebuild.joinable())
            rebuild.join();
        throw;
    }
    if (rebuild.joinable())
        rebuild.join();
    if (failure)
        std::rethrow_exception(failure);
    expectSlipCardsAgree();
}

}  // namespace

void registerWaitingSave() {
    addPartlyTimedWork({.name = "50-line save meanwhile the card totals rebuild runs",
                        .size = waitingSaveSize(),
                        .iterations = 9,
                        .countsStatements = true},
                       setUpRebuild, [](PartTimer& timer) { saveBesideRebuild(timer, true); });
    addPartlyTimedWork({.name = "50-line save with no rebuild running (floor)",
                        .size = waitingSaveSize(),
                        .iterations = 9,
                        .countsStatements = true},
                       setUpRebuild, [](PartTimer& timer) { saveBesideRebuild(timer, false); });
}

}  // namespace zitra::bench
