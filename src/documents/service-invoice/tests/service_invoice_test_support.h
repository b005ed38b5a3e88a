#pragma once

// What the service invoices' tests share: reading the stored figures, service cards made for a test, a
// service typed into a line as the grid finishes its cells, and a window's popup command.
#include <gtest/gtest.h>

#include <QAction>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include "documents/family/document_editor.h"
#include "documents/family/tests/documents_test_support.h"
#include "testing/test_database.h"

namespace zitra::documents::test {

inline double storedNumber(const QString& sql, const QVariantList& params = {}) {
    return zitra::testing::testDatabase().scalar(sql, params).toDouble();
}

inline double scalar(const char* sql) {
    return zitra::testing::testDatabase().scalar(QString::fromUtf8(sql)).toDouble();
}

inline QString storedText(const QString& sql, const QVariantList& params = {}) {
    return zitra::testing::testDatabase().scalar(sql, params).toString();
}

// A column of the service card (0 where empty), and of the account card.
inline double serviceValue(const char* column, const QString& code = QStringLiteral("H1")) {
    return storedNumber(
        QStringLiteral("SELECT COALESCE(%1, 0) FROM hizmetkarti WHERE SIRKOD = ? AND KODU = ?")
            .arg(QString::fromLatin1(column)),
        {company(), code});
}

inline double accountValue(const char* column, double account = 100) {
    return storedNumber(
        QStringLiteral("SELECT COALESCE(%1, 0) FROM firma WHERE SIRKOD = ? AND FIRKOD = ?").arg(column),
        {company(), account});
}

inline void insertService(const QString& code, const QString& name, const QVariantMap& values = {}) {
    QStringList columns{"SIRKOD", "KODU", "ADI"};
    QVariantList params{company(), code, name};
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        params << it.value();
    }
    zitra::testing::testDatabase().exec(
        QStringLiteral("INSERT INTO hizmetkarti (%1) VALUES (%2)")
            .arg(columns.join(", "), QStringList(columns.size(), "?").join(", ")),
        params);
}

// A cell of the line typed and finished.
inline void setCell(DocumentEditor& editor, int row, const char* column, double value) {
    editor.lines()[std::size_t(row)].set(column, value);
    editor.lineLookupCell(row, QString::fromLatin1(column));
}

// A service code typed into a new line and its quantity typed after it.
inline int enterService(DocumentEditor& editor, const QString& code, double quantity) {
    const int row = editor.appendLine();
    editor.lines()[std::size_t(row)].set("MALKODU", code);
    EXPECT_EQ(editor.lineLookupCode(row), DocumentEditor::LineResult::Updated) << code.toStdString();
    setCell(editor, row, "MIKTAR", quantity);
    return row;
}

// The window's popup entry of a command, or none.
inline QAction* popupEntry(QWidget* window, const char* command) {
    for (QAction* action : window->actions())
        if (action->objectName() == QStringLiteral("popup_") + QString::fromLatin1(command))
            return action;
    return nullptr;
}

}  // namespace zitra::documents::test
