/*
 * These tests set a length limit on each kind of text field and type past it, then read back what
 * the field kept. They cover a second, wider limit, a width of 0, and an insertion into the middle
 * of a text that is nearly full.
 */
#include "ui/text_limit.h"

#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextEdit>

#include "testing/widget_helpers.h"
#include "ui/tests/text_field_kinds.h"

namespace {

using zitra::ui::test::FieldWindow;

class TextLimit : public FieldWindow {};

TEST_P(TextLimit, typingStopsAtTheLimit) {
    zitra::ui::limitTextLength(field, 5);
    // Seven letters typed, five kept: the limit counts characters, as these five take ten bytes in
    // UTF-8.
    zitra::testing::typeText(keys(), QStringLiteral("şığüöçİ"));
    EXPECT_EQ(text(), QStringLiteral("şığüö"));
}

TEST_P(TextLimit, aNarrowerLimitTheFieldHasStays) {
    zitra::ui::limitTextLength(field, 3);
    // The smaller of 3 and 8 holds, whichever was set last.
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

INSTANTIATE_TEST_SUITE_P(Fields, TextLimit, ::testing::ValuesIn(zitra::ui::test::fieldKinds()),
                         zitra::ui::test::fieldKindName);

// A paste into the middle of a multi-line text keeps the text before and after it and drops the end of the
// paste that does not fit.
TEST(TextLimitMemo, aPasteKeepsWhatWasThereAndDropsTheEndOfThePaste) {
    QTextEdit memo;
    zitra::ui::limitTextLength(&memo, 10);
    memo.setPlainText(QStringLiteral("abcdef"));
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(3);
    memo.setTextCursor(cursor);
    // Six characters of ten are taken, so four of the nine fit: "1234" goes in at 3 and the cursor
    // ends at 3 + 4 = 7.
    memo.insertPlainText(QStringLiteral("123456789"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("abc1234def"));
    EXPECT_EQ(memo.textCursor().position(), 7);
}

}  // namespace
