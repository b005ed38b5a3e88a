// One account followed in "Cari Hesap Takip" among a million ledger rows of a thousand accounts: its listing
// (ledger rows, running balance, item lines of its invoices) and its balance from the ledger.
#include <QLocale>
#include <stdexcept>

#include "accounts/account_ledger.h"
#include "accounts/account_tracking.h"
#include "db/transaction.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

constexpr int kChunk = 50000;

int ledgerRows() {
    return smokeMode() ? 4000 : 1000000;
}
int accounts() {
    return smokeMode() ? 10 : 1000;
}

std::string sizeLabel() {
    const QLocale english(QLocale::English);
    return QStringLiteral("%1 ledger rows, %2 accounts")
        .arg(english.toString(ledgerRows()), english.toString(accounts()))
        .toStdString();
}

// Rows made by the server in large multi-row statements, each chunk in one transaction.
void inChunks(db::Database& db, int total, const QString& insertSelect) {
    const QString sql = QString(insertSelect).replace(QStringLiteral("{total}"), QString::number(total));
    for (int first = 1; first <= total; first += kChunk) {
        db::Transaction transaction(db);
        db.exec(sql, {benchCompany(), first, std::min(total, first + kChunk - 1)});
        transaction.commit();
    }
}

// Ledger row n belongs to account 1 + (n - 1) mod accounts; the account's rows take turns as sales invoice,
// collection, debit note and credit note, spread over one year; every invoice has two item lines.
void seed(benchmark::State&) {
    static SeedOnce once;
    once.run([] {
        db::Database& db = benchDatabase();
        inChunks(
            db, accounts(),
            QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU) SELECT ?, seq, "
                           "CONCAT('CARİ ', seq), 'Aktif' FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?"));
        const QString kind = QStringLiteral("((seq DIV %1) MOD 4)").arg(accounts());
        const QString amount = QStringLiteral("(1 + seq MOD 997 + 0.125)");
        inChunks(db, ledgerRows(),
                 QStringLiteral(
                     "INSERT INTO carihareket (SIRKOD, FIRKOD, TARIH, ISLEMTURU, BELGENO, FISNO, TUTAR, "
                     "BORC, ALACAK, DOVIZTURU, USER) "
                     "SELECT ?, 1 + (seq - 1) MOD %1, '2024-01-01' + INTERVAL (seq MOD 365) DAY, "
                     "ELT(1 + %2, '20', '22', '25', '24'), seq, seq, %3, IF(%2 IN (0, 2), %3, 0), "
                     "IF(%2 IN (1, 3), %3, 0), 'TL', '1' "
                     "FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
                     .arg(accounts())
                     .arg(kind, amount));
        // Two lines for each invoice of the ledger, chunk by chunk of document numbers.
        for (int first = 1; first <= ledgerRows(); first += kChunk) {
            db::Transaction transaction(db);
            db.exec(QStringLiteral(
                        "INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, MALADI, MIKTAR, FIYATI, "
                        "TUTAR, DOVIZTURU, USER) "
                        "SELECT h.SIRKOD, 20, h.FISNO, s.seq, h.FIRKOD, 'PORTAKAL VALENCIA', 2, 10.5, 21, "
                        "'TL', '1' FROM carihareket h JOIN seq_1_to_2 s "
                        "WHERE h.SIRKOD = ? AND h.ISLEMTURU = '20' AND h.FISNO BETWEEN ? AND ?"),
                    {benchCompany(), first, std::min(ledgerRows(), first + kChunk - 1)});
            transaction.commit();
        }
        expectCount(db, QStringLiteral("ledger rows"),
                    QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE SIRKOD = ?"), {benchCompany()},
                    ledgerRows());
        expectCount(db, QStringLiteral("item lines"),
                    QStringLiteral("SELECT COUNT(*) FROM stkdet WHERE SIRKOD = ?"), {benchCompany()},
                    ledgerRows() / 2);
        db.exec(QStringLiteral("ANALYZE TABLE carihareket, stkdet"));
    });
}

double followed() {
    return accounts() / 2;
}

}  // namespace

void registerBenchmarks() {
    addWork({"account tracking listing", sizeLabel(), 30}, seed, [] {
        const auto rows = accounts::trackingListing(benchDatabase(), benchCompany(), followed());
        // The opening row, the account's ledger rows and two item lines for each of its invoices.
        const std::size_t expected = 1 + std::size_t(ledgerRows() / accounts()) * 3 / 2;
        if (rows.size() != expected)
            throw std::runtime_error("the listing holds " + std::to_string(rows.size()) + " rows, not " +
                                     std::to_string(expected));
    });
    addWork({"account balance from the ledger", sizeLabel(), 30}, seed, [] {
        if (accounts::ledgerBalance(benchDatabase(), benchCompany(), followed()).debit <= 0)
            throw std::runtime_error("the followed account has no debit");
    });
}

}  // namespace zitra::bench
