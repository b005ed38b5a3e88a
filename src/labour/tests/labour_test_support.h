#pragma once

#include <QDateTime>
#include <memory>

#include "documents/family/document_commands.h"
#include "documents/family/tests/documents_test_support.h"
#include "testing/scripted_prompter.h"
#include "testing/test_database.h"

namespace zitra::labour::support {

using documents::test::company;

inline double scalar(const QString& sql, const QVariantList& params = {}) {
    return zitra::testing::testDatabase().scalar(sql, params).toDouble();
}

inline QVariantMap row(const QString& sql, const QVariantList& params = {}) {
    const auto rows = zitra::testing::testDatabase().rows(sql, params);
    return rows.empty() ? QVariantMap() : rows.front();
}

inline void exec(const QString& sql, const QVariantList& params = {}) {
    zitra::testing::testDatabase().exec(sql, params);
}

// A wage card (kind of work) with its daily and hourly wages.
inline void insertWageCard(const QString& code, const QString& name, double daily, double hourly,
                           double barcode = 0, double vat = 0) {
    exec(QStringLiteral("INSERT INTO yevmiye (SIRKOD, KODU, ADI, SFIYAT1, SFIYAT1TEMP, BARKODU, KDV, BIRIM) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, 'ADET')"),
         {company(), code, name, daily, hourly, barcode, vat});
}

inline void clearLabour() {
    documents::test::clearDocuments();
    zitra::testing::clearTables(
        {"log", "silinenurunler", "cop", "yevmiye", "cavusservis", "kantargiris", "bolgetanimi"});
}

struct CommandRun {
    zitra::testing::ScriptedPrompter prompter;

    documents::CommandServices services() {
        return {
            prompter, QDateTime(QDate(2026, 3, 17), QTime(9, 15)), [](const QString&) { return false; }, {}};
    }
};

}  // namespace zitra::labour::support
