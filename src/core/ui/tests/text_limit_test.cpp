#include "ui/text_limit.h"

#include <gtest/gtest.h>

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

// A kind of text field: how it is made, where the keys go and what it holds.
struct FieldKind {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    std::function<QWidget*(QWidget*)> typingTarget;
    std::function<QString(QWidget*)> text;
};

std::vector<FieldKind> kinds() {
    const auto self = [](QWidget* field) { return field; };
    return {
        {"line edit", [](QWidget* parent) { return new QLineEdit(parent); }, self,
         [](QWidget* field) { return static_cast<QLineEdit*>(field)->text(); }},
        {"editable box",
         [](QWidget* parent) {
             auto* box = new QComboBox(parent);
             box->setEditable(true);
             return box;
         },
         [](QWidget* field) { return static_cast<QComboBox*>(field)->lineEdit(); },
         [](QWidget* field) { return static_cast<QComboBox*>(field)->currentText(); }},
        {"text", [](QWidget* parent) { return new QTextEdit(parent); }, self,
         [](QWidget* field) { return static_cast<QTextEdit*>(field)->toPlainText(); }},
        {"plain text", [](QWidget* parent) { return new QPlainTextEdit(parent); }, self,
         [](QWidget* field) { return static_cast<QPlainTextEdit*>(field)->toPlainText(); }},
    };
}

class TextLimit : public ::testing::TestWithParam<FieldKind> {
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

TEST_P(TextLimit, typingStopsAtTheLimit) {
    zitra::ui::limitTextLength(field, 5);
    zitra::testing::typeText(keys(), QStringLiteral("şığüöçİ"));
    EXPECT_EQ(text(), QStringLiteral("şığüö"));
}

TEST_P(TextLimit, aNarrowerLimitTheFieldHasStays) {
    zitra::ui::limitTextLength(field, 3);
    zitra::ui::limitTextLength(field, 8);
    zitra::testing::typeText(keys(), QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(text(), QStringLiteral("ABC"));
}

TEST_P(TextLimit, noWidthLeavesTheFieldAsItWas) {
    zitra::ui::limitTextLength(field, 0);
    const QString typed(40, QLatin1Char('x'));
    zitra::testing::typeText(keys(), typed);
    EXPECT_EQ(text(), typed);
}

INSTANTIATE_TEST_SUITE_P(Fields, TextLimit, ::testing::ValuesIn(kinds()), [](const auto& info) {
    QString name = QString::fromLatin1(info.param.name);
    return name.replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
});

// A paste into the middle of a multi-line text keeps the text before and after it and drops the end of the
// paste that does not fit.
TEST(TextLimitMemo, aPasteKeepsWhatWasThereAndDropsTheEndOfThePaste) {
    QTextEdit memo;
    zitra::ui::limitTextLength(&memo, 10);
    memo.setPlainText(QStringLiteral("abcdef"));
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(3);
    memo.setTextCursor(cursor);
    memo.insertPlainText(QStringLiteral("123456789"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("abc1234def"));
    EXPECT_EQ(memo.textCursor().position(), 7);
}

}  // namespace
