#include "ui/text_limit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

#include "ui/guarded.h"

namespace zitra::ui {

namespace {

// Removes what the last change put past the limit: the characters just before the cursor (the end of what
// was typed or pasted), and the text's end when the cursor is too near the start for that.
template <typename Memo>
void keepWithin(Memo* memo, int maxLength) {
    ui::connect(memo, &Memo::textChanged, memo, [memo, maxLength] {
        const int excess = static_cast<int>(memo->toPlainText().size()) - maxLength;
        if (excess <= 0)
            return;
        QTextCursor cursor = memo->textCursor();
        const int end = cursor.position();
        const int start = std::max(0, end - excess);
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        if (const int left = excess - (end - start); left > 0) {
            cursor.movePosition(QTextCursor::End);
            cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, left);
            cursor.removeSelectedText();
            cursor.setPosition(start);
        }
        memo->setTextCursor(cursor);
    });
}

}  // namespace

void limitTextLength(QWidget* field, int maxLength) {
    if (maxLength <= 0 || field == nullptr)
        return;
    if (auto* box = qobject_cast<QComboBox*>(field))
        field = box->lineEdit();
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->setMaxLength(std::min(edit->maxLength(), maxLength));
    else if (auto* memo = qobject_cast<QTextEdit*>(field))
        keepWithin(memo, maxLength);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        keepWithin(plain, maxLength);
}

}  // namespace zitra::ui
