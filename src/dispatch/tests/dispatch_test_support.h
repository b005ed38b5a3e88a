#pragma once

#include <QString>
#include <QVariantList>

#include "testing/test_database.h"

// What the dispatch tests read back from the test database.
namespace zitra::dispatch::test {

inline double scalar(const QString& sql, const QVariantList& params = {}) {
    return zitra::testing::testDatabase().scalar(sql, params).toDouble();
}

inline int rows(const char* table) {
    return int(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))));
}

}  // namespace zitra::dispatch::test
