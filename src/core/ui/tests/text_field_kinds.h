#pragma once

// The kinds of text field a window has, each made in a shown window of its own, for the tests of the rules
// every text field follows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>
#include <vector>

namespace zitra::ui::test {

// A kind of text field: how it is made, where the keys go, what it holds, how the program sets its text and
// whether it holds line breaks.
struct FieldKind {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    std::function<QWidget*(QWidget*)> typingTarget;
    std::function<QString(QWidget*)> text;
    std::function<void(QWidget*, const QString&)> setByProgram;
    bool lineBreaks;
};

inline std::vector<FieldKind> fieldKinds() {
    const auto self = [](QWidget* field) { return field; };
    return {
        {"line edit", [](QWidget* parent) { return new QLineEdit(parent); }, self,
         [](QWidget* field) { return static_cast<QLineEdit*>(field)->text(); },
         [](QWidget* field, const QString& text) { static_cast<QLineEdit*>(field)->setText(text); }, false},
        {"editable box",
         [](QWidget* parent) {
             auto* box = new QComboBox(parent);
             box->setEditable(true);
             return box;
         },
         [](QWidget* field) { return static_cast<QComboBox*>(field)->lineEdit(); },
         [](QWidget* field) { return static_cast<QComboBox*>(field)->currentText(); },
         [](QWidget* field, const QString& text) { static_cast<QComboBox*>(field)->setEditText(text); },
         false},
        {"text", [](QWidget* parent) { return new QTextEdit(parent); }, self,
         [](QWidget* field) { return static_cast<QTextEdit*>(field)->toPlainText(); },
         [](QWidget* field, const QString& text) { static_cast<QTextEdit*>(field)->setPlainText(text); },
         true},
        {"plain text", [](QWidget* parent) { return new QPlainTextEdit(parent); }, self,
         [](QWidget* field) { return static_cast<QPlainTextEdit*>(field)->toPlainText(); },
         [](QWidget* field, const QString& text) { static_cast<QPlainTextEdit*>(field)->setPlainText(text); },
         true},
    };
}

// The field of the test's kind alone in an active window.
class FieldWindow : public ::testing::TestWithParam<FieldKind> {
  protected:
    void SetUp() override {
        field = GetParam().make(&window);
        (new QVBoxLayout(&window))->addWidget(field);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QString text() const { return GetParam().text(field); }
    QWidget* keys() const { return GetParam().typingTarget(field); }

    QWidget window;
    QWidget* field = nullptr;
};

// Names a kind's instantiation by the kind.
inline std::string fieldKindName(const ::testing::TestParamInfo<FieldKind>& info) {
    QString name = QString::fromLatin1(info.param.name);
    return name.replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
}

}  // namespace zitra::ui::test
