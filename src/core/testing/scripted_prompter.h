#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "session/prompter.h"

namespace zitra::testing {

// A prompter for tests: records every message and answers questions from a script. A question that was not
// scripted, or does not match the next scripted one, fails the running test and is answered Cancel. Answers
// left unused fail the test when the prompter is destroyed (or at expectAllAnswered()).
class ScriptedPrompter : public session::Prompter {
  public:
    struct Message {
        session::MessageKind kind;
        QString text;
        QString title;
    };
    struct Question {
        QString text;
        session::Answers buttons;
        session::Answer defaultAnswer;
        QString title;
        session::Answer answer;  // what the script (or the fallback Cancel) answered
    };

    ScriptedPrompter() = default;
    ScriptedPrompter(const ScriptedPrompter&) = delete;
    ScriptedPrompter& operator=(const ScriptedPrompter&) = delete;
    ~ScriptedPrompter() override;

    // The next question must contain `textPart` and offer `answer` among its buttons.
    void expectQuestion(const QString& textPart, session::Answer answer);
    // Fails the test for every scripted answer not used yet, then forgets them.
    void expectAllAnswered();

    // From now on each message and question is shown as the programs show it: a modal message box over the
    // active window that takes the focus and runs an event loop of its own until it is answered, by Enter
    // pressed inside that loop on the button of the answer (the scripted one for a question) and let go at
    // once, as a quick keystroke is, over the field that has the focus in the window the box stood over. What
    // a window does when it loses the focus to a box, and what the event loop runs meanwhile, then happens in
    // the test too. A box asked for while another one stands is recorded.
    void showBoxesModally() { modal_ = true; }
    // From now on a question the script does not hold is answered by its default button instead of failing
    // the test: for walks that go through windows whose questions nobody lists.
    void answerUnscriptedByDefault() { byDefault_ = true; }
    // The texts of the boxes that came while another one stood (over it, on the screen).
    const QStringList& stackedBoxes() const { return stacked_; }

    const QList<Message>& messages() const { return messages_; }
    QStringList messageTexts() const;
    const QList<Question>& questions() const { return questions_; }
    void clearRecorded();

    void showMessage(session::MessageKind kind, const QString& text, const QString& title) override;
    session::Answer ask(const QString& text, session::Answers buttons, session::Answer defaultAnswer,
                        const QString& title) override;

  private:
    struct Expected {
        QString textPart;
        session::Answer answer;
    };
    void standBox(const QString& text, session::Answers buttons, session::Answer defaultAnswer,
                  session::Answer answer);
    QList<Expected> script_;
    bool modal_ = false;
    bool byDefault_ = false;
    int standing_ = 0;
    QStringList stacked_;
    QList<Message> messages_;
    QList<Question> questions_;
};

}  // namespace zitra::testing
