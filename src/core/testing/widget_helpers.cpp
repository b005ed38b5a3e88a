#include "testing/widget_helpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace zitra::testing {

void failMissingWidget(const QObject* root, const QString& objectName, const char* typeName) {
    QString where = root ? QString::fromLatin1(root->metaObject()->className()) : QStringLiteral("(null)");
    if (root && !root->objectName().isEmpty())
        where += QStringLiteral(" \"%1\"").arg(root->objectName());

    QString message =
        QStringLiteral("no %1 named \"%2\" under %3").arg(QString::fromLatin1(typeName), objectName, where);
    if (root) {
        if (const QObject* other = root->findChild<QObject*>(objectName))
            message += QStringLiteral(" (there is a %1 of that name)")
                           .arg(QString::fromLatin1(other->metaObject()->className()));
    }
    ADD_FAILURE() << message.toStdString();
    throw WidgetNotFound(message.toStdString());
}

void typeText(QWidget* target, const QString& text) {
    target->setFocus(Qt::OtherFocusReason);
    QString asciiRun;
    auto flush = [&] {
        if (!asciiRun.isEmpty())
            QTest::keyClicks(target, asciiRun);
        asciiRun.clear();
    };
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
            asciiRun += ch;
            continue;
        }
        flush();
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    flush();
}

void replaceText(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    if (text.isEmpty())
        pressKey(edit, Qt::Key_Delete);
    else
        typeText(edit, text);
}

void pressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(target, key, modifiers);
}

QLineEdit* openCellEditor(const QWidget* grid) {
    for (QLineEdit* editor : grid->findChildren<QLineEdit*>(QStringLiteral("hucre")))
        if (editor->isVisible())
            return editor;
    return nullptr;
}

void click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

void click(const QObject* root, const QString& buttonName) {
    click(widget<QAbstractButton>(root, buttonName));
}

QWidget* walkEnterOrder(const QObject* root, const QStringList& order) {
    QWidget* current = widget<QWidget>(root, order.value(0));
    if (!current)
        return nullptr;
    current->setFocus();
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyRelease(current, Qt::Key_Return);
        current = QApplication::focusWidget();
        if (!current) {
            ADD_FAILURE() << "no focus after " << order[i - 1].toStdString();
            return nullptr;
        }
        EXPECT_EQ(current->objectName(), order[i]);
    }
    return current;
}

}  // namespace zitra::testing
