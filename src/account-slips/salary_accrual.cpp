/*
 * Puts a salary description into a new slip's header and prepares a callback that inserts the
 * month row; the callback writes nothing until it is called with a database.
 */
#include "account-slips/salary_accrual.h"

namespace zitra::account_slips {

void markSalaryMonth(db::Database& db, const QString& month, const QString& year) {
    db.exec(QStringLiteral("INSERT IGNORE INTO maas (AY, YIL) VALUES (?, ?)"), {month, year});
}

void startSalaryAccrual(const session::DocumentOpenRequest& request, QVariantMap& header,
                        std::function<void(db::Database&)>& alsoSaved) {
    if (request.OpenExisting || request.ACIKLAMA.isEmpty())
        return;
    header.insert(QStringLiteral("ACIKLAMA"),
                  request.ACIKLAMA + QStringLiteral("  AYI ") + QString::fromUtf8("MAAŞI"));
    if (request.FIRKOD == 0)
        return;
    const QString month = request.ACIKLAMA;
    const QString year = QString::number(static_cast<qlonglong>(request.FIRKOD));
    // Month and year are copied into the callback, so it stays usable after the request is gone.
    alsoSaved = [month, year](db::Database& db) { markSalaryMonth(db, month, year); };
}

}  // namespace zitra::account_slips
