/*
 * Reads which stock item each quick key of a company sells and what it is called. quickKeyCode()
 * makes the codes by which table rows are matched to positions on the screen.
 */
#include "documents/touch-retail/quick_keys.h"

namespace zitra::documents {

// Index 0 gives "E1" and index 71 gives "E72".
QString quickKeyCode(int index) {
    return QStringLiteral("E%1").arg(index + 1);
}

QStringList quickKeyCaptions(db::Database& db, const QString& company) {
    QStringList captions;
    for (int i = 0; i < kQuickKeyCount; ++i) captions << quickKeyCode(i);
    const auto rows =
        db.rows(QStringLiteral("SELECT ETIKETKODU, ADI FROM etiketlituslar WHERE SIRKOD = ? ORDER BY SIRA"),
                {company});
    for (const QVariantMap& row : rows) {
        // Trimmed so that padded codes still match. A row whose code belongs to no key changes
        // nothing.
        const QString code = row.value(QStringLiteral("ETIKETKODU")).toString().trimmed();
        for (int i = 0; i < kQuickKeyCount; ++i)
            if (code == quickKeyCode(i))
                captions[i] = row.value(QStringLiteral("ADI")).toString();
    }
    return captions;
}

QString quickKeyItem(db::Database& db, const QString& company, const QString& keyCode) {
    const auto rows =
        db.rows(QStringLiteral("SELECT KODU FROM etiketlituslar WHERE SIRKOD = ? AND ETIKETKODU = ? "
                               "ORDER BY SIRA LIMIT 1"),
                {company, keyCode});
    // An unbound key is no error.
    if (rows.empty())
        return {};
    return rows.front().value(QStringLiteral("KODU")).toString().trimmed();
}

}  // namespace zitra::documents
