#include "stock/audit_log.h"

namespace zitra::stock {

void appendAuditRow(db::Database& db, const AuditEntry& entry) {
    db.exec(QStringLiteral("INSERT INTO log (SIRKOD, TARIH, SAAT, DURUM, EKRAN, KULLANICI, ACIKLAMA) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {entry.company.left(3), entry.when.date(), entry.when.time().toString(QStringLiteral("HH:mm:ss")),
             entry.durum.left(50), entry.ekran.left(100), entry.user.left(100), entry.aciklama.left(255)});
}

}  // namespace zitra::stock
