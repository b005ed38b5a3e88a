#include "stock/audit_log.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/test_database.h"

namespace {

using zitra::stock::AuditEntry;

// The entries of one document's save, of every kind of text the log meets: Turkish letters, quotes and
// backslashes, control characters, a null and an empty text, texts longer than their columns.
std::vector<AuditEntry> entriesOf(int count, const QString& screen) {
    const QDateTime when(QDate(2026, 3, 10), QTime(14, 5, 9));
    const QString texts[] = {QStringLiteral("MAL KODU:S%1 ŞĞÜİıöç"),
                             QStringLiteral("tırnak \" ve \\ ters %1"),
                             QStringLiteral("satır\nsekme\t%1"),
                             QString(),
                             QString(""),
                             QString(300, QLatin1Char('x')) + QStringLiteral("%1")};
    std::vector<AuditEntry> entries;
    for (int i = 0; i < count; ++i) {
        const QString& text = texts[i % 6];
        entries.push_back({QStringLiteral("0011"), when.addSecs(i / 250), QStringLiteral("ÜRÜN EKLENDİ"),
                           screen, i % 2 ? QString(120, QChar(0x015F)) : QStringLiteral("Yönetici"),
                           text.contains(QLatin1String("%1")) ? text.arg(i) : text});
    }
    return entries;
}

QStringList rowsOf(const QString& screen) {
    QStringList rows;
    auto query = zitra::testing::testDatabase().exec(
        QStringLiteral("SELECT SIRKOD, TARIH, SAAT, DURUM, KULLANICI, ACIKLAMA, ACIKLAMA IS NULL FROM log "
                       "WHERE EKRAN = ? ORDER BY ACIKLAMA, SAAT, KULLANICI"),
        {screen});
    while (query.next()) {
        QStringList row;
        for (int c = 0; c < 7; ++c) row << query.value(c).toString();
        rows << row.join(u'|');
    }
    return rows;
}

// A long document's entries, written a few statements at a time, stand in the log exactly as the same
// entries written a few at a time do.
TEST(AuditLog, manyEntriesAreStoredAsFewAre) {
    auto& db = zitra::testing::testDatabase();
    zitra::testing::clearTables({"log"});
    const int many = 1234;
    // The first long write reads the table's columns once for all.
    zitra::stock::appendAuditRows(db, entriesOf(600, QStringLiteral("ÖNCE")));
    db.failStatementAt(0);
    zitra::stock::appendAuditRows(db, entriesOf(many, QStringLiteral("UZUN")));
    // One statement, where rows bound a few hundred at a time take three.
    EXPECT_EQ(db.statementCount(), 1);
    const std::vector<AuditEntry> few = entriesOf(many, QStringLiteral("KISA"));
    for (std::size_t first = 0; first < few.size(); first += 7)
        zitra::stock::appendAuditRows(
            db, std::vector<AuditEntry>(few.begin() + first, few.begin() + std::min(few.size(), first + 7)));
    const QStringList stored = rowsOf(QStringLiteral("UZUN"));
    ASSERT_EQ(stored.size(), many);
    EXPECT_EQ(stored, rowsOf(QStringLiteral("KISA")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM log WHERE EKRAN = 'UZUN' AND SIRKOD = '001' AND "
                                       "TARIH = '2026-03-10' AND SAAT = '14:05:13'"))
                  .toInt(),
              many - 4 * 250);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MAX(CHAR_LENGTH(ACIKLAMA)) FROM log")).toInt(), 255);
}

}  // namespace
