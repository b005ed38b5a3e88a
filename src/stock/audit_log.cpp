#include "stock/audit_log.h"

#include <algorithm>

#include "db/json_rows.h"

namespace zitra::stock {

namespace {

// Rows per statement: well below the server's limit of bound values. Rows that take more than one bound
// statement (a long document's lines) go as one JSON table a statement instead: binding their values one by
// one costs the client more than the server's reading of the table.
constexpr std::size_t kRowsPerStatement = 500;

const QStringList& auditColumns() {
    static const QStringList columns{"SIRKOD", "TARIH", "SAAT", "DURUM", "EKRAN", "KULLANICI", "ACIKLAMA"};
    return columns;
}

// The row's values as the table keeps them; a document's entries share one moment, whose time is made once.
class AuditValues {
  public:
    QVariantList of(const AuditEntry& entry) {
        if (!timeMade_ || entry.when != when_) {
            when_ = entry.when;
            time_ = entry.when.time().toString(QStringLiteral("HH:mm:ss"));
            timeMade_ = true;
        }
        return {entry.company.left(3),   entry.when.date(),     time_,
                entry.durum.left(50),    entry.ekran.left(100), entry.user.left(100),
                entry.aciklama.left(255)};
    }

  private:
    bool timeMade_ = false;
    QDateTime when_;
    QString time_;
};

// False, with nothing written, when the rows cannot go as JSON (the schema's types unknown, a value without a
// JSON form): they are bound then.
bool appendAsJson(db::Database& db, const std::vector<AuditEntry>& entries) {
    db::JsonRows rows(db, QStringLiteral("log"), auditColumns());
    if (!rows.typed())
        return false;
    AuditValues values;
    for (const AuditEntry& entry : entries)
        if (!rows.appendSliced(values.of(entry)))
            return false;
    QStringList quoted;
    for (const QString& column : auditColumns()) quoted << db::quoteIdentifier(column);
    const QString sql = QStringLiteral("INSERT INTO log (%1) SELECT %1 FROM %2")
                            .arg(quoted.join(u", "), rows.source(QStringLiteral("zitra_audit")));
    for (const QString& text : rows.takeSlices()) db.exec(sql, {text});
    return true;
}

}  // namespace

void appendAuditRow(db::Database& db, const AuditEntry& entry) {
    appendAuditRows(db, {entry});
}

void appendAuditRows(db::Database& db, const std::vector<AuditEntry>& entries) {
    if (entries.size() > kRowsPerStatement && appendAsJson(db, entries))
        return;
    AuditValues row;
    for (std::size_t first = 0; first < entries.size(); first += kRowsPerStatement) {
        const std::size_t last = std::min(entries.size(), first + kRowsPerStatement);
        QStringList marks;
        QVariantList values;
        for (std::size_t i = first; i < last; ++i) {
            marks << QStringLiteral("(?, ?, ?, ?, ?, ?, ?)");
            values << row.of(entries[i]);
        }
        db.exec(QStringLiteral(
                    "INSERT INTO log (SIRKOD, TARIH, SAAT, DURUM, EKRAN, KULLANICI, ACIKLAMA) VALUES ") +
                    marks.join(QStringLiteral(", ")),
                values);
    }
}

}  // namespace zitra::stock
