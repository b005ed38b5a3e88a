#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "db/database.h"

namespace zitra::stock {

// One row of the audit log `log`. Texts longer than their columns are cut, as the screens compose them.
struct AuditEntry {
    QString company;
    QDateTime when;  // the workstation clock
    QString durum;   // what happened: "EKLENDİ", "DÜZELTİLDİ", "STOK SİLİNDİ"...
    QString ekran;   // the screen: "STOK KARTI"...
    QString user;    // the logged-in user's name
    QString aciklama;
};

// Appends the row (inside the caller's transaction when there is one).
void appendAuditRow(db::Database& db, const AuditEntry& entry);
// Appends many rows with a few multi-row statements (a document's lines).
void appendAuditRows(db::Database& db, const std::vector<AuditEntry>& entries);

}  // namespace zitra::stock
