#include "ui/text_field_rule.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "testing/widget_helpers.h"

namespace {

struct RuleField {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    std::function<QWidget*(QWidget*)> keys;
    std::function<QString(QWidget*)> text;
    std::function<void(QWidget*, const QString&)> setByProgram;
    bool lineBreaks;
};

std::vector<RuleField> ruleFields() {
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

class TextFieldRuleTest : public ::testing::TestWithParam<RuleField> {
  protected:
    void SetUp() override {
        rule = std::make_unique<zitra::ui::TextFieldRule>([this](const QString& text) { told << text; });
        field = GetParam().make(&window);
        (new QVBoxLayout(&window))->addWidget(field);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QString text() const { return GetParam().text(field); }
    QWidget* keys() const { return GetParam().keys(field); }
    // Pastes as a clerk does, with Ctrl+V, and lets the events after it run.
    void paste(const QString& clipboard) {
        QGuiApplication::clipboard()->setText(clipboard);
        zitra::testing::pressKey(keys(), Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
    }

    QStringList told;
    std::unique_ptr<zitra::ui::TextFieldRule> rule;
    QWidget window;
    QWidget* field = nullptr;
};

TEST_P(TextFieldRuleTest, aPasteHoldingAControlCharacterIsRefusedAndTheFieldKeepsItsText) {
    zitra::testing::typeText(keys(), QStringLiteral("VERGİ"));
    for (const QString& pasted :
         {QStringLiteral("ZQX nul") + QChar(0) + QStringLiteral("after"), QStringLiteral("esc\x1b"),
          QStringLiteral("del\x7f"), QStringLiteral("c1") + QChar(0x85)}) {
        SCOPED_TRACE(pasted.toStdString());
        told.clear();
        paste(pasted);
        EXPECT_EQ(text(), QStringLiteral("VERGİ"));
        EXPECT_EQ(told, QStringList{zitra::ui::TextFieldRule::message()});
    }
}

TEST_P(TextFieldRuleTest, anyOtherCharacterIsTakenAndAMultiLineTextTakesTabsAndLineBreaks) {
    paste(QString::fromUtf8("ЯБЛОКО ŐRSÉG ★ 😀"));
    EXPECT_EQ(text(), QString::fromUtf8("ЯБЛОКО ŐRSÉG ★ 😀"));
    if (GetParam().lineBreaks) {
        paste(QStringLiteral("\tA\nB"));
        EXPECT_EQ(text(), QString::fromUtf8("ЯБЛОКО ŐRSÉG ★ 😀\tA\nB"));
    }
    EXPECT_TRUE(told.isEmpty());
}

TEST_P(TextFieldRuleTest, aTextTheProgramPutsInIsNotChecked) {
    const QString stored = QStringLiteral("ESKİ") + QChar(0x1a);
    GetParam().setByProgram(field, stored);
    QApplication::processEvents();
    EXPECT_EQ(text(), stored);
    EXPECT_TRUE(told.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Fields, TextFieldRuleTest, ::testing::ValuesIn(ruleFields()), [](const auto& info) {
    QString name = QString::fromLatin1(info.param.name);
    return name.replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
});

TEST(TextFieldRuleCharacters, onlyTheControlCharactersSaveTabAndLineBreaksAreRefused) {
    for (char16_t code : {u'\t', u'\n', u'\r', u' ', u'a', u'Ş', char16_t(0xa0), char16_t(0x2028)})
        EXPECT_FALSE(zitra::ui::isRefusedControl(QChar(code))) << int(code);
    for (char16_t code : {char16_t(0), char16_t(1), char16_t(0x1b), char16_t(0x1f), char16_t(0x7f),
                          char16_t(0x80), char16_t(0x9f)})
        EXPECT_TRUE(zitra::ui::isRefusedControl(QChar(code))) << int(code);
}

}  // namespace
