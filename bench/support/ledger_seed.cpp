/*
 * Creates accounts and their ledger rows with server-side inserts, then derives item lines from
 * the invoices just written. The order matters, because the item lines are selected from the
 * stored ledger rows by document number. Row counts of accounts and ledger are checked before the
 * statistics are refreshed.
 */
#include "support/ledger_seed.h"

#include <algorithm>

#include "db/transaction.h"
#include "support/bulk_seed.h"

namespace zitra::bench {

namespace {}  // namespace

void seedAccountsAndLedger(db::Database& db, const QString& company, int accounts, int ledgerRows,
                           int firstDocument, int years) {
    insertInChunks(
        db, company, accounts,
        QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DURUMU) SELECT ?, seq, "
                       "CONCAT('CARİ ', seq), 'Aktif' FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?"));
    // Moves on one kind after each round of accounts: with 50 accounts, account 1 owns rows 1, 51,
    // 101 and 151, which get kinds 0, 1, 2 and 3.
    const QString kind = QStringLiteral("((seq DIV %1) MOD 4)").arg(accounts);
    const QString amount = QStringLiteral("(1 + seq MOD 997 + 0.125)");
    // Kinds 0 and 2 put the amount in BORC, kinds 1 and 3 in ALACAK. With years = 2 the dates
    // start at 2023-01-01 and run 0 to 729 days on, to 2024-12-30.
    insertInChunks(
        db, company, ledgerRows,
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, TARIH, ISLEMTURU, BELGENO, FISNO, TUTAR, "
                       "BORC, ALACAK, DOVIZTURU, USER, ONAY) "
                       "SELECT ?, 1 + (seq - 1) MOD %1, '%5-01-01' + INTERVAL (seq MOD %6) DAY, "
                       "ELT(1 + %2, '20', '22', '25', '24'), seq, %4 + seq, %3, IF(%2 IN (0, 2), %3, 0), "
                       "IF(%2 IN (1, 3), %3, 0), 'TL', '1', IF(seq MOD 2000 = 0, 0, 1) "
                       "FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
            .arg(accounts)
            .arg(kind, amount)
            .arg(firstDocument)
            .arg(2025 - years)
            .arg(365 * years));
    // Two lines for each invoice of the ledger, chunk by chunk of document numbers.
    for (int first = 1; first <= ledgerRows; first += kChunk) {
        db::Transaction transaction(db);
        // Row n has document number firstDocument + n, so these bounds select the rows of one
        // chunk; min() stops the last chunk at ledgerRows.
        db.exec(
            QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, MALADI, MIKTAR, FIYATI, "
                           "TUTAR, DOVIZTURU, USER) "
                           "SELECT h.SIRKOD, 20, h.FISNO, s.seq, h.FIRKOD, 'PORTAKAL VALENCIA', 2, 10.5, 21, "
                           "'TL', '1' FROM carihareket h JOIN seq_1_to_2 s "
                           "WHERE h.SIRKOD = ? AND h.ISLEMTURU = '20' AND h.FISNO BETWEEN ? AND ?"),
            {company, firstDocument + first, firstDocument + std::min(ledgerRows, first + kChunk - 1)});
        transaction.commit();
    }
    expectCount(db, QStringLiteral("accounts"), QStringLiteral("SELECT COUNT(*) FROM firma WHERE SIRKOD = ?"),
                {company}, accounts);
    expectCount(db, QStringLiteral("ledger rows"),
                QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE SIRKOD = ?"), {company}, ledgerRows);
    db.exec(QStringLiteral("ANALYZE TABLE firma, carihareket, stkdet"));
}

}  // namespace zitra::bench
