#include "testing/scripted_prompter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "session/box_over_window.h"
#include "session/message_box_prompter.h"
#include "ui/guarded.h"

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

// Answers a box the moment it takes the focus, not at the next tick of the timer that watches it: a walk
// answers thousands of boxes, and a few milliseconds each add up to a good part of its time.
class AnswerOnActivation : public QObject {
  public:
    AnswerOnActivation(QWidget* box, std::function<void()> answer) : answer_(std::move(answer)) {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        // Answered after the activation's own delivery, as a key the user presses comes in an event of its
        // own.
        if (event->type() == QEvent::WindowActivate)
            ui::singleShot(0, this, answer_);
        return false;
    }

  private:
    std::function<void()> answer_;
};

}  // namespace

// A message box over the active window for each message and question, as the programs' prompter shows one:
// its event loop runs until it is answered, and the answer comes as the user's key inside that loop, once the
// box has taken the focus: Enter on the button that gives it (a message's only button), let go at once over
// the field that has the focus in the window the box stood over. The focus goes back to the window when it
// closes, if it is still open: a box stacked on another that its answer closed has no window of its own to go
// back to.
void ScriptedPrompter::standBox(const QString& text, Answers buttons, Answer defaultAnswer, Answer answer) {
    if (++standing_ > 1)
        stacked_ << text;
    session::BoxOverWindow standing;
    const QPointer<QWidget> owner = standing.window();
    QMessageBox& box = standing.box();
    session::prepareAnswerBox(box, text, QString(), buttons, defaultAnswer);
    QAbstractButton* press =
        buttons.testFlag(answer) ? box.button(session::standardButtonOf(answer)) : nullptr;
    QElapsedTimer waited;
    waited.start();
    QTimer answering;
    answering.setInterval(5);
    bool answered = false;
    auto answerOnceActive = [&] {
        if (answered)
            return;
        // As a window manager gives a new modal box the focus: the offscreen platform does not always do so
        // for a box opened inside a key press.
        if (!box.isActiveWindow() && waited.elapsed() > 100)
            box.activateWindow();
        if (!box.isActiveWindow() && waited.elapsed() < 5000)
            return;
        answered = true;
        answering.stop();
        if (!box.isActiveWindow())
            ADD_FAILURE() << "the box \"" << text.toStdString() << "\" did not take the focus";
        if (!press) {  // an answer the box does not offer: closed without a button
            box.done(QDialog::Rejected);
            return;
        }
        press->setFocus(Qt::TabFocusReason);
        // The box goes at the press. The key is let go at once, as a quick keystroke is: over the window the
        // box stood over, to the field that has the focus there, before the code that asked has gone on.
        QTest::keyPress(press, Qt::Key_Return);
        if (!box.isVisible() && owner && owner->window()->windowHandle())
            QTest::keyRelease(owner->window()->windowHandle(), Qt::Key_Return);
        if (box.isVisible()) {
            ADD_FAILURE() << "Enter did not answer the box \"" << text.toStdString() << '"';
            box.done(QDialog::Rejected);
        }
    };
    ui::connect(&answering, &QTimer::timeout, &box, answerOnceActive);
    const AnswerOnActivation onActivation(&box, answerOnceActive);
    answering.start();
    standing.exec();
    // Waiting for the owner below runs events: neither the timer nor a late activation answers a closed box.
    answered = true;
    answering.stop();
    if (press && standing.clickedButton() != press && !standing.closedByWindow())
        ADD_FAILURE() << "the box \"" << text.toStdString() << "\" was not answered by its "
                      << session::answerName(answer) << " button";
    if (owner && owner->isVisible()) {
        owner->activateWindow();
        (void)QTest::qWaitForWindowActive(owner);
    }
    --standing_;
}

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
    if (modal_)
        standBox(text, Answer::Ok, Answer::Ok, Answer::Ok);
}

Answer ScriptedPrompter::ask(const QString& text, Answers buttons, Answer defaultAnswer,
                             const QString& title) {
    Answer answer = Answer::Cancel;
    if (byDefault_ && (script_.isEmpty() || !text.contains(script_.first().textPart))) {
        answer = defaultAnswer;
    } else if (script_.isEmpty()) {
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
    if (modal_)
        standBox(text, buttons, defaultAnswer, answer);
    return answer;
}

}  // namespace zitra::testing
