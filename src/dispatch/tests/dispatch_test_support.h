#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QVariantList>

#include "documents/family/document_editor.h"
#include "testing/test_database.h"

// What the dispatch tests read back from the test database.
namespace zitra::dispatch::test {

inline double scalar(const QString& sql, const QVariantList& params = {}) {
    return zitra::testing::testDatabase().scalar(sql, params).toDouble();
}

inline int rows(const char* table) {
    return int(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))));
}

// A line typed as the user does: the code, the quantity and the price, each finished.
inline int enterNoteLine(documents::DocumentEditor& editor, const QString& code, double quantity,
                         double price) {
    const int row = editor.appendLine();
    editor.lines()[std::size_t(row)].set("MALKODU", code);
    EXPECT_EQ(editor.lineLookupCode(row), documents::DocumentEditor::LineResult::Updated);
    editor.lines()[std::size_t(row)].set("MIKTAR", quantity);
    editor.lineLookupCell(row, QStringLiteral("MIKTAR"));
    editor.lines()[std::size_t(row)].set("FIYATI", price);
    editor.lineLookupCell(row, QStringLiteral("FIYATI"));
    return row;
}

}  // namespace zitra::dispatch::test
