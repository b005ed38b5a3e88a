#include "ui/text_field_rule.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QValidator>

#include "ui/guarded.h"

namespace zitra::ui {

namespace {

const char* const kChecked = "zitraTextFieldRule";

// A line edit's edit that brings a refused character is undone by the line edit itself (an invalid input
// goes back to what the field held); a text set by the program is not validated.
class ControlCharacterValidator : public QValidator {
  public:
    ControlCharacterValidator(QObject* parent, TextFieldRule* rule) : QValidator(parent), rule_(rule) {}

    State validate(QString& input, int&) const override {
        // A text the program puts in is validated too; only what the user's own input brings is refused.
        if (!rule_ || !rule_->inUserInput() || !holdsRefusedControl(input))
            return Acceptable;
        rule_->refuseLater();
        return Invalid;
    }

  private:
    QPointer<TextFieldRule> rule_;
};

// A multi-line text has no validator: the edit that brought a refused character is taken back by its own
// undo once the edit is over. A text the program sets clears the undo history, so it is left as it is.
template <typename Memo>
void watchMemo(Memo* memo, TextFieldRule* rule) {
    QPointer<TextFieldRule> guarded(rule);
    QTextDocument* document = memo->document();
    ui::connect(document, &QTextDocument::contentsChange, memo,
                [memo, document, guarded](int position, int, int added) {
                    if (added <= 0 || !guarded || !guarded->inUserInput() || !document->isUndoAvailable())
                        return;
                    bool refused = false;
                    for (int at = position; at < position + added && !refused; ++at)
                        refused = isRefusedControl(document->characterAt(at));
                    if (!refused)
                        return;
                    ui::singleShot(0, memo, [memo] { memo->undo(); });
                    guarded->refuseLater();
                });
}

}  // namespace

bool isRefusedControl(QChar c) {
    const char16_t code = c.unicode();
    if (code == u'\t' || code == u'\n' || code == u'\r')
        return false;
    // The document's own separators of paragraphs and lines are line breaks too.
    if (code == QChar::ParagraphSeparator || code == QChar::LineSeparator)
        return false;
    return code < 0x20 || (code >= 0x7f && code <= 0x9f);
}

bool holdsRefusedControl(const QString& text) {
    for (QChar c : text) {
        if (isRefusedControl(c))
            return true;
    }
    return false;
}

TextFieldRule::TextFieldRule(std::function<void(const QString&)> refuse) : refuse_(std::move(refuse)) {
    if (qApp)
        qApp->installEventFilter(this);
}

TextFieldRule::~TextFieldRule() = default;

const QString& TextFieldRule::message() {
    static const QString text = QStringLiteral("Bu alana denetim karakteri girilemez");
    return text;
}

void TextFieldRule::refuseLater() {
    if (pending_)
        return;
    pending_ = true;
    ui::singleShot(0, this, [this] {
        pending_ = false;
        if (refuse_)
            refuse_(message());
    });
}

bool TextFieldRule::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::Drop:
        case QEvent::MouseButtonRelease:
            // What the user types, drops or picks from a field's menu is checked until the events it brings
            // have been handled.
            if (!userInput_) {
                userInput_ = true;
                ui::singleShot(0, this, [this] { userInput_ = false; });
            }
            return false;
        case QEvent::Polish:
            break;
        default:
            return false;
    }
    // Every widget is polished before it is first shown, and a field takes its first character after that.
    if (watched->property(kChecked).toBool())
        return false;
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
        watched->setProperty(kChecked, true);
        if (!edit->validator())
            edit->setValidator(new ControlCharacterValidator(edit, this));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(watched)) {
        watched->setProperty(kChecked, true);
        watchMemo(memo, this);
    } else if (auto* rich = qobject_cast<QTextEdit*>(watched)) {
        watched->setProperty(kChecked, true);
        watchMemo(rich, this);
    }
    return false;
}

}  // namespace zitra::ui
