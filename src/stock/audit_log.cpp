#include "stock/audit_log.h"

#include <algorithm>

namespace zitra::stock {

namespace {

// Rows per statement: well below the server's limit of bound values.
constexpr std::size_t kRowsPerStatement = 500;

}  // namespace

void appendAuditRow(db::Database& db, const AuditEntry& entry) {
    appendAuditRows(db, {entry});
}

void appendAuditRows(db::Database& db, const std::vector<AuditEntry>& entries) {
    for (std::size_t first = 0; first < entries.size(); first += kRowsPerStatement) {
        const std::size_t last = std::min(entries.size(), first + kRowsPerStatement);
        QStringList marks;
        QVariantList values;
        for (std::size_t i = first; i < last; ++i) {
            const AuditEntry& entry = entries[i];
            marks << QStringLiteral("(?, ?, ?, ?, ?, ?, ?)");
            values << entry.company.left(3) << entry.when.date()
                   << entry.when.time().toString(QStringLiteral("HH:mm:ss")) << entry.durum.left(50)
                   << entry.ekran.left(100) << entry.user.left(100) << entry.aciklama.left(255);
        }
        db.exec(QStringLiteral(
                    "INSERT INTO log (SIRKOD, TARIH, SAAT, DURUM, EKRAN, KULLANICI, ACIKLAMA) VALUES ") +
                    marks.join(QStringLiteral(", ")),
                values);
    }
}

}  // namespace zitra::stock
