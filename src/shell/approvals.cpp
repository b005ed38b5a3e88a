/*
 * Reads the two lists of documents that wait for approval and grants a change request. A row of
 * pendingChangeRequests supplies the FISTUR and FISNO that allowChange takes as type and number.
 * Granting moves KASAKODU from 1 to 2, so the next reading of the list leaves the document out.
 */
#include "shell/approvals.h"

#include "db/transaction.h"

namespace zitra::shell {

std::vector<QVariantMap> pendingChangeRequests(db::Database& db, const QString& company) {
    return db.rows(
        QStringLiteral(
            "SELECT s.FISNO, s.FISTUR, s.FISTAR, s.FIRMAADI, s.GENTUT, s.DOVIZTUTAR, s.Kasiyeradi, "
            "t.ADI AS TURADI, u.ADI AS KULLANICIADI FROM stkfis s "
            "LEFT JOIN fistur t ON t.FISKODU = s.FISTUR "
            "LEFT JOIN user u ON u.SIRKOD = s.SIRKOD AND u.KODU = s.USER "
            "WHERE s.SIRKOD = ? AND s.KASAKODU = 1 AND s.FISTUR IN (10, 11, 300, 86, 200, 20, 21, 150) "
            "ORDER BY s.FISTAR, s.FISTUR, s.FISNO"),
        {company});
}

bool allowChange(db::Database& db, const QString& company, double type, double number) {
    db::Transaction transaction(db);
    // The test for KASAKODU = 1 sits in the UPDATE itself: when two users grant the same request,
    // the second finds 2, changes no row and gets false.
    const int changed =
        db.execAffected(QStringLiteral("UPDATE stkfis SET KASAKODU = 2, Bankaadi = ? "
                                       "WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND KASAKODU = 1"),
                        {QStringLiteral("ONAY AÇILDI"), company, type, number});
    transaction.commit();
    return changed == 1;
}

std::vector<QVariantMap> pendingWeighbridgeSlips(db::Database& db, const QString& company) {
    return db.rows(QStringLiteral("SELECT * FROM kantargiris WHERE SIRKOD = ? AND FISTUR = 10 AND KONAY < 1 "
                                  "ORDER BY GIRISKODU"),
                   {company});
}

}  // namespace zitra::shell
