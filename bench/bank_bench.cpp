// An incoming bank transfer of 50 lines saved as its window saves it (50 account rows and 50 bank rows),
// among 10,000 accounts, 20 bank accounts and 200,000 rows in each ledger.
#include <QLocale>
#include <memory>
#include <stdexcept>

#include "bank/bank_receipts.h"
#include "receipt_slip/receipt_store.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

using receipt_slip::Receipt;
using receipt_slip::ReceiptProfile;

// Fills the account and bank tables and both ledgers once, then measures the saving of a transfer
// built beforehand. Each transfer is put together through startReceipt and appendLine and handed
// to saveReceipt through a shared receipt. Building and saving must use the same profile and
// actor, which is why both come from one function here. The codes on the lines are computed from
// the same counts as the seed, so they meet existing accounts and banks in smoke mode too.
constexpr int kLines = 50;
constexpr int kBankAccounts = 20;

int accountCount() {
    return smokeMode() ? 200 : 10000;
}

int ledgerRowCount() {
    return smokeMode() ? 2000 : 200000;
}

std::string sizeLabel() {
    // The English locale groups the digits the same way on every machine, as in "10,000 accounts,
    // 200,000 rows".
    const QLocale english(QLocale::English);
    return QStringLiteral("%1 lines; %2 accounts, %3 rows a ledger")
        .arg(kLines)
        .arg(english.toString(accountCount()), english.toString(ledgerRowCount()))
        .toStdString();
}

const ReceiptProfile& profile() {
    return bank::incomingTransfer();
}

receipt_slip::SlipActor actor() {
    // The clock is fixed, so a slip does not depend on the day of the run; it also lies after the
    // seeded rows, which are all of 2025.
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
        insertInChunks(
            benchDatabase(), benchCompany(), kBankAccounts,
            QStringLiteral("INSERT INTO banka (SIRKOD, KODU, ADI, DOVIZCINSI) SELECT ?, seq, "
                           "CONCAT('BANKA ', seq), 'TL' FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?"));
        // Earlier transfers, fifty lines a slip; their document numbers ("E1"...) are none the bench's take.
        for (const char* ledger : {"carihareket", "bankahareket"}) {
            insertInChunks(
                benchDatabase(), benchCompany(), ledgerRowCount(),
                QStringLiteral(
                    "INSERT INTO %1 (SIRKOD, FIRKOD, BELGENO, SIRA, ISLEMTURU, KAYNAKFISTUR, FISNO, "
                    "TARIH, BORC, ALACAK, TUTAR, ACIKLAMA) SELECT ?, 1 + seq MOD %2, "
                    "CONCAT('E', 1 + (seq - 1) DIV 50), 1 + (seq - 1) MOD 50, '52', 52, "
                    "1 + (seq - 1) DIV 50, '2025-01-01' + INTERVAL (seq MOD 365) DAY, 75, 75, 75, "
                    "'havale' FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
                    .arg(QString::fromLatin1(ledger))
                    .arg(QString::fromLatin1(ledger) == QLatin1String("carihareket") ? accountCount()
                                                                                     : kBankAccounts));
            benchDatabase().exec(QStringLiteral("ANALYZE TABLE %1").arg(QString::fromLatin1(ledger)));
        }
        expectCount(benchDatabase(), QStringLiteral("bank ledger rows"),
                    QStringLiteral("SELECT COUNT(*) FROM bankahareket WHERE SIRKOD = ?"), {benchCompany()},
                    ledgerRowCount());
    });
}

// A new transfer of 50 lines, one per account, each to one of the bank accounts.
Receipt transferOf50() {
    QVariantMap header = profile().headerDefaults;
    header.insert(QStringLiteral("DOVIZTURU"), QStringLiteral("TL"));
    // The loop writes to lines.back() at once, so the new receipt has to come with a line already
    // in it.
    Receipt receipt = receipt_slip::startReceipt(benchDatabase(), profile(), actor(), header);
    for (int i = 1; i <= kLines; ++i) {
        // The reference is taken anew in each turn, because a list that grows may move its
        // elements and leave an older reference dangling.
        QVariantMap& line = receipt.lines.back();
        line.insert(QStringLiteral("FIRKOD"), double(i * 97 % accountCount() + 1));
        line.insert(QStringLiteral("FIRADI"), QStringLiteral("CARİ %1").arg(i));
        // The amounts run from 101.25 to 150.25, 6,287.50 in all; quarters are exact in a double.
        // The slip is in TL, so the currency amount is the same.
        line.insert(QStringLiteral("TUTAR"), 100.25 + i);
        line.insert(QStringLiteral("DOVIZTUTAR"), 100.25 + i);
        line.insert(QStringLiteral("BANKAKODU"), double(i % kBankAccounts + 1));
        line.insert(QStringLiteral("BANKAADI"), QStringLiteral("BANKA %1").arg(i % kBankAccounts + 1));
        line.insert(QStringLiteral("ACIKLAMA"), QStringLiteral("EFT"));
        receipt_slip::appendLine(benchDatabase(), profile(), receipt);
    }
    return receipt;
}

}  // namespace

void registerBenchmarks() {
    // Shared by the two lambdas below and kept alive by them. The preparing one replaces the whole
    // receipt, so nothing of a saved slip is carried into the next.
    auto receipt = std::make_shared<Receipt>();
    addWork(
        {"bank incoming transfer save", sizeLabel(), 40, true}, [](benchmark::State&) { seed(); },
        [receipt] {
            const receipt_slip::SlipOutcome outcome =
                receipt_slip::saveReceipt(benchDatabase(), profile(), actor(), *receipt);
            // Without this check a refused slip would be measured as a fast save.
            if (!outcome.done())
                throw std::runtime_error("the transfer was not saved: " + outcome.message.toStdString());
        },
        [receipt] { *receipt = transferOf50(); });
}

}  // namespace zitra::bench
