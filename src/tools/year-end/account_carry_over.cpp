/*
 * Carries each account's balance from the ending year's movements into the new year's database, as
 * one voucher with a header row and detail rows. Two checks come before any write and return a
 * refusal: the voucher is already there, or the company has no movements. The rest runs in one
 * transaction, so header and lines are committed together, while the gauge is moved along.
 */
#include "tools/year-end/account_carry_over.h"

#include "db/column_widths.h"
#include "db/row_probe.h"
#include "money/money.h"
#include "tools/year-end/row_batch.h"

namespace zitra::year_end {

StepResult carryOverAccounts(db::Database& db, const YearDatabases& dbs, const CarryOverRequest& request,
                             const StepProgress& progress) {
    StepResult result;
    // Type 30 with number 1 is the very key the header insert below writes, so a finished
    // carry-over blocks a second one for the same company.
    if (db::anyRow(db,
                   QStringLiteral("%1 WHERE SIRKOD = ? AND FISTUR = 30 AND FISNO = 1")
                       .arg(dbs.nextTable(QStringLiteral("cariacilisana"))),
                   {request.company})) {
        result.refused = true;
        result.message = QStringLiteral(
            "Bu şirketin cari devri yapılmış: devir fişi yeni yılın veritabanında "
            "mevcut!");
        return result;
    }

    // One line per account, named as its card is named now (a renamed account is still one account).
    const std::vector<QVariantMap> accounts = db.rows(
        QStringLiteral("SELECT h.FIRKOD, SUM(h.BORC) AS BORC, SUM(h.ALACAK) AS ALACAK, "
                       "COALESCE(MAX(f.FIRMAADI), MAX(h.FIRMAADI)) AS FIRMAADI "
                       "FROM %1 h LEFT JOIN %2 f ON f.SIRKOD = h.SIRKOD AND f.FIRKOD = h.FIRKOD "
                       "WHERE h.SIRKOD = ? GROUP BY h.FIRKOD ORDER BY h.FIRKOD")
            .arg(dbs.currentTable(QStringLiteral("carihareket")), dbs.currentTable(QStringLiteral("firma"))),
        {request.company});
    // Empty means no movement at all. Accounts that all balance to zero pass this check and give a
    // header without lines.
    if (accounts.empty()) {
        result.refused = true;
        result.message = QStringLiteral("Aktarılacak cari hareketi bulunamadı!");
        return result;
    }

    inCarryOverTransaction(db, [&] {
        progress.percent(0);
        db.exec(
            QStringLiteral("INSERT INTO %1 (SIRKOD, FISTUR, FISNO, MAKBUZNO, FISTAR, ACIKLAMA, DOVIZTURU, "
                           "DOVIZKUR) VALUES (?, 30, 1, 1, ?, ?, 'TL', 1)")
                .arg(dbs.nextTable(QStringLiteral("cariacilisana"))),
            {request.company, request.today, yearSlipDescription(request.year)});
        // The values in lines.add() below must follow this column order, 16 on each side.
        RowBatch lines(
            db, dbs.nextTable(QStringLiteral("cariacilisdetay")),
            {"SIRKOD", "FISTUR", "FISNO", "MAKBUZNO", "SIRA", "FISTAR", "FIRKOD", "FIRADI", "TUTAR",
             "DOVIZTURU", "DOVIZTUTAR", "TLTEMP", "DOVTEMP", "FIRKODTEMP", "FIRADITEMP", "TIPI"});
        const qsizetype count = qsizetype(accounts.size());
        for (qsizetype i = 0; i < count; ++i) {
            const QVariantMap& account = accounts[size_t(i)];
            // Each sum becomes Money before the subtraction, so the noise of doubles does not
            // leave a tiny balance: 0.1 + 0.2 against 0.3 counts as zero.
            const money::Money balance = money::Money::fromDouble(account.value("BORC").toDouble()) -
                                         money::Money::fromDouble(account.value("ALACAK").toDouble());
            if (balance != money::Money()) {
                // The amount is stored without a sign and TIPI tells the side: BORC 100 and ALACAK
                // 250 give -150, stored as 150 with ALACAK.
                const double amount = (balance < money::Money() ? -balance : balance).toDouble();
                const QString name =
                    db::fitToColumn(db, QStringLiteral("cariacilisdetay"), QStringLiteral("FIRADI"),
                                    account.value("FIRMAADI").toString());
                const QString side =
                    balance > money::Money() ? QStringLiteral("BORC") : QStringLiteral("ALACAK");
                // SIRA is the account's place in the query, so skipped accounts leave gaps: with
                // the second of three at zero the lines are 1 and 3.
                lines.add({request.company, 30, 1, 1, int(i + 1), request.today, account.value("FIRKOD"),
                           name, amount, QStringLiteral("TL"), amount, amount, amount,
                           account.value("FIRKOD"), name, side});
            }
            // Every 200 accounts and at the last one: 450 accounts report 44, 89 and 100.
            if ((i + 1) % 200 == 0 || i + 1 == count)
                progress.percent(gaugePercent(i + 1, count));
        }
        // Sends what the batch still holds while the transaction is open, since the commit follows
        // as soon as this function returns.
        lines.flush();
    });
    progress.percent(0);
    result.message = QStringLiteral("Cari Devir işlemi tamamlandı.");
    return result;
}

}  // namespace zitra::year_end
