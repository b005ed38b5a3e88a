#include "testing/scripted_prompter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace zitra::testing {

using session::Answer;
using session::Answers;
using session::MessageKind;

namespace {

QString buttonNames(Answers buttons) {
    QStringList names;
    for (Answer a : {Answer::Yes, Answer::No, Answer::Cancel, Answer::Ok}) {
        if (buttons.testFlag(a))
            names << QString::fromLatin1(session::answerName(a));
    }
    return names.join(QLatin1Char('/'));
}

}  // namespace

// A stand-in box for as long as a message or question stands: it takes the focus from the active window and
// gives it back.
class ScriptedPrompter::ModalBox {
  public:
    ModalBox(ScriptedPrompter& prompter, const QString& text) : prompter_(prompter) {
        if (!prompter_.modal_)
            return;
        if (++prompter_.standing_ > 1)
            prompter_.stacked_ << text;
        owner_ = QApplication::activeWindow();
        box_ = new QWidget(nullptr, Qt::Dialog);
        box_->setWindowTitle(text);
        box_->show();
        box_->activateWindow();
        if (!QTest::qWaitForWindowActive(box_))
            ADD_FAILURE() << "the box \"" << text.toStdString() << "\" did not take the focus";
    }
    ~ModalBox() {
        if (!prompter_.modal_)
            return;
        delete box_.data();
        if (owner_) {
            owner_->activateWindow();
            QTest::qWaitForWindowActive(owner_);
        }
        --prompter_.standing_;
    }
    ModalBox(const ModalBox&) = delete;
    ModalBox& operator=(const ModalBox&) = delete;

  private:
    ScriptedPrompter& prompter_;
    QPointer<QWidget> owner_;
    QPointer<QWidget> box_;
};

ScriptedPrompter::~ScriptedPrompter() {
    expectAllAnswered();
}

void ScriptedPrompter::expectQuestion(const QString& textPart, Answer answer) {
    script_.append({textPart, answer});
}

void ScriptedPrompter::expectAllAnswered() {
    for (const Expected& e : script_) {
        ADD_FAILURE() << "scripted answer " << session::answerName(e.answer) << " to a question containing \""
                      << e.textPart.toStdString() << "\" was never used";
    }
    script_.clear();
}

QStringList ScriptedPrompter::messageTexts() const {
    QStringList texts;
    for (const Message& m : messages_) texts << m.text;
    return texts;
}

void ScriptedPrompter::clearRecorded() {
    messages_.clear();
    questions_.clear();
}

void ScriptedPrompter::showMessage(MessageKind kind, const QString& text, const QString& title) {
    messages_.append({kind, text, title});
    const ModalBox box(*this, text);
}

Answer ScriptedPrompter::ask(const QString& text, Answers buttons, Answer defaultAnswer,
                             const QString& title) {
    const ModalBox box(*this, text);
    Answer answer = Answer::Cancel;
    if (script_.isEmpty()) {
        ADD_FAILURE() << "unexpected question \"" << text.toStdString() << "\" ("
                      << buttonNames(buttons).toStdString() << "); answered Cancel";
    } else if (!text.contains(script_.first().textPart)) {
        ADD_FAILURE() << "question \"" << text.toStdString() << "\" does not match the scripted \""
                      << script_.first().textPart.toStdString() << "\"; answered Cancel";
    } else if (!buttons.testFlag(script_.first().answer)) {
        ADD_FAILURE() << "question \"" << text.toStdString() << "\" offers "
                      << buttonNames(buttons).toStdString() << ", not the scripted "
                      << session::answerName(script_.first().answer) << "; answered Cancel";
        script_.removeFirst();
    } else {
        answer = script_.takeFirst().answer;
    }
    questions_.append({text, buttons, defaultAnswer, title, answer});
    return answer;
}

}  // namespace zitra::testing
