/*
 * The tests run a TextFieldRule against each kind of field from fieldKinds(), pasting and typing
 * through key events and setting text directly as the program does. The rule tells its refusals to
 * a callback that adds them to a list, so a test can check both the text left in the field and
 * what was said. A last test checks the character ranges without a field.
 */
#include "ui/text_field_rule.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <memory>

#include "testing/widget_helpers.h"
#include "ui/tests/text_field_kinds.h"

namespace {

class TextFieldRuleTest : public zitra::ui::test::FieldWindow {
  protected:
    void SetUp() override {
        // The rule comes before the window is shown: it puts its check on a field at the field's
        // Polish event, which a rule made later would miss.
        rule = std::make_unique<zitra::ui::TextFieldRule>([this](const QString& text) { told << text; });
        FieldWindow::SetUp();
    }
    // Pastes as a clerk does, with Ctrl+V, and lets the events after it run.
    void paste(const QString& clipboard) {
        QGuiApplication::clipboard()->setText(clipboard);
        zitra::testing::pressKey(keys(), Qt::Key_V, Qt::ControlModifier);
        // The message, and the undo in a multi-line text, are queued with a delay of 0, so neither
        // has happened until the events run.
        QApplication::processEvents();
    }

    QStringList told;
    std::unique_ptr<zitra::ui::TextFieldRule> rule;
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
        // Exactly one message per paste, however often the text was checked, because refuseLater()
        // does nothing while one is pending.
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
    // No key, drop or mouse release comes before this, so the rule is not in user input and 0x1a
    // stays.
    GetParam().setByProgram(field, stored);
    QApplication::processEvents();
    EXPECT_EQ(text(), stored);
    EXPECT_TRUE(told.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Fields, TextFieldRuleTest, ::testing::ValuesIn(zitra::ui::test::fieldKinds()),
                         zitra::ui::test::fieldKindName);

TEST(TextFieldRuleCharacters, onlyTheControlCharactersSaveTabAndLineBreaksAreRefused) {
    // The borders lie side by side: 0x1f is refused and the space at 0x20 taken, 0x9f refused and
    // 0xa0 taken.
    for (char16_t code : {u'\t', u'\n', u'\r', u' ', u'a', u'Ş', char16_t(0xa0), char16_t(0x2028)})
        EXPECT_FALSE(zitra::ui::isRefusedControl(QChar(code))) << int(code);
    for (char16_t code : {char16_t(0), char16_t(1), char16_t(0x1b), char16_t(0x1f), char16_t(0x7f),
                          char16_t(0x80), char16_t(0x9f)})
        EXPECT_TRUE(zitra::ui::isRefusedControl(QChar(code))) << int(code);
}

}  // namespace
