// A cheque endorsement slip of 50 portfolio cheques saved as its window saves it (50 cheques moved, 50
// account rows), among 10,000 accounts, 100,000 portfolio cheques and 200,000 ledger rows.
#include <QLocale>
#include <memory>
#include <stdexcept>

#include "cheques/paper_slips.h"
#include "receipt_slip/receipt_store.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

using receipt_slip::Receipt;
using receipt_slip::ReceiptProfile;

constexpr int kLines = 50;

int accountCount() {
    return smokeMode() ? 200 : 10000;
}

int chequeCount() {
    return smokeMode() ? 2000 : 100000;
}

int ledgerRowCount() {
    return smokeMode() ? 2000 : 200000;
}

std::string sizeLabel() {
    const QLocale english(QLocale::English);
    return QStringLiteral("%1 cheques; %2 accounts, %3 cheques, %4 ledger rows")
        .arg(kLines)
        .arg(english.toString(accountCount()), english.toString(chequeCount()),
             english.toString(ledgerRowCount()))
        .toStdString();
}

const ReceiptProfile& profile() {
    return cheques::paperSlip(80);
}

receipt_slip::SlipActor actor() {
    return {benchCompany(),      QStringLiteral("BENCH A.Ş."),
            QStringLiteral("1"), QStringLiteral("BENCH"),
            QStringLiteral("A"), QDateTime(QDate(2026, 3, 10), QTime(12, 0))};
}

void seed() {
    static SeedOnce once;
    once.run([] {
        insertInChunks(
            benchDatabase(), benchCompany(), accountCount(),
            QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, DURUMU) "
                           "SELECT ?, seq, CONCAT('CARİ ', seq), 'TL', 'Aktif' FROM seq_1_to_{total} "
                           "WHERE seq BETWEEN ? AND ?"));
        // Received customer cheques, fifty a slip, all in the portfolio.
        insertInChunks(
            benchDatabase(), benchCompany(), chequeCount(),
            QStringLiteral("INSERT INTO cekdetay (SIRKOD, FISTUR, FISNO, SIRA, CEKNO, FISTAR, FIRKOD, "
                           "FIRADI, TUTAR, DOVIZTUTAR, DOVIZTURU, VADETARIHI, BANKAKODU, BANKAADI, TIP, "
                           "DURUM, TURADI) SELECT ?, 27, 1 + (seq - 1) DIV 50, 1 + (seq - 1) MOD 50, "
                           "CONCAT('C', seq), '2025-01-01', 1 + seq MOD %1, 'CARİ', 250, 250, 'TL', "
                           "'2026-06-01', 1, 'BANKA', 'B', 'PORTFÖYDE', 'MÜŞTERİ ÇEKİ' FROM "
                           "seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
                .arg(accountCount()));
        insertInChunks(
            benchDatabase(), benchCompany(), ledgerRowCount(),
            QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, BELGENO, SIRA, ISLEMTURU, "
                           "KAYNAKFISTUR, FISNO, TARIH, BORC, ALACAK, TUTAR, ACIKLAMA) SELECT ?, "
                           "1 + seq MOD %1, CONCAT('C', seq), 1 + (seq - 1) MOD 50, '27', 27, "
                           "1 + (seq - 1) DIV 50, '2025-01-01', 0, 250, 250, '' FROM seq_1_to_{total} "
                           "WHERE seq BETWEEN ? AND ?")
                .arg(accountCount()));
        benchDatabase().exec(QStringLiteral("ANALYZE TABLE cekdetay"));
        benchDatabase().exec(QStringLiteral("ANALYZE TABLE carihareket"));
        expectCount(benchDatabase(), QStringLiteral("cheques"),
                    QStringLiteral("SELECT COUNT(*) FROM cekdetay WHERE SIRKOD = ?"), {benchCompany()},
                    chequeCount());
    });
}

// A new endorsement of the next 50 portfolio cheques to one account, as the picker hands them over.
Receipt endorsementOf50() {
    static int next = 0;
    QVariantMap header = profile().headerDefaults;
    header.insert(QStringLiteral("DOVIZTURU"), QStringLiteral("TL"));
    Receipt receipt = receipt_slip::startReceipt(benchDatabase(), profile(), actor(), header);
    const auto cheques = benchDatabase().rows(
        QStringLiteral("SELECT * FROM cekdetay WHERE SIRKOD = ? AND FISTUR = 27 AND TIP = 'B' AND FISNO = ?"),
        {benchCompany(), double(++next % (chequeCount() / kLines) + 1)});
    for (const QVariantMap& cheque : cheques) {
        QVariantMap& line = receipt.lines.back();
        line.insert(QStringLiteral("FIRKOD"), 7.0);
        line.insert(QStringLiteral("FIRADI"), QStringLiteral("CARİ 7"));
        cheques::takePortfolioPaper(line, cheque, 80);
        receipt_slip::appendLine(benchDatabase(), profile(), receipt);
    }
    return receipt;
}

}  // namespace

void registerBenchmarks() {
    auto receipt = std::make_shared<Receipt>();
    addWork(
        {"cheque endorsement slip save", sizeLabel(), 40, true}, [](benchmark::State&) { seed(); },
        [receipt] {
            const receipt_slip::SlipOutcome outcome =
                receipt_slip::saveReceipt(benchDatabase(), profile(), actor(), *receipt);
            if (!outcome.done())
                throw std::runtime_error("the endorsement was not saved: " + outcome.message.toStdString());
        },
        [receipt] { *receipt = endorsementOf50(); });
}

}  // namespace zitra::bench
