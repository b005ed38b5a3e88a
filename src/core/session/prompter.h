#pragma once

#include <QFlags>
#include <QString>

namespace zitra::session {

enum class MessageKind { Information, Warning, Error };

enum class Answer {
    Yes = 0x1,
    No = 0x2,
    Cancel = 0x4,
    Ok = 0x8,
};
Q_DECLARE_FLAGS(Answers, Answer)
Q_DECLARE_OPERATORS_FOR_FLAGS(Answers)

// Every message box and question of the programs goes through here, so tests can script the user's answers
// and no modal loop ever blocks them. Texts are the system's own, passed exactly as they stand.
class Prompter {
  public:
    virtual ~Prompter() = default;

    virtual void showMessage(MessageKind kind, const QString& text, const QString& title) = 0;
    // Returns one of `buttons`; closing the box without a button gives the escape answer (No or Cancel).
    virtual Answer ask(const QString& text, Answers buttons, Answer defaultAnswer, const QString& title) = 0;

    void information(const QString& text, const QString& title = {}) {
        showMessage(MessageKind::Information, text, title);
    }
    void warning(const QString& text, const QString& title = {}) {
        showMessage(MessageKind::Warning, text, title);
    }
    void error(const QString& text, const QString& title = {}) {
        showMessage(MessageKind::Error, text, title);
    }
    Answer question(const QString& text, Answers buttons = Answer::Yes | Answer::No,
                    Answer defaultAnswer = Answer::Yes, const QString& title = {}) {
        return ask(text, buttons, defaultAnswer, title);
    }
    // A Yes/No question; true only for Yes.
    bool confirm(const QString& text, const QString& title = {}) {
        return ask(text, Answer::Yes | Answer::No, Answer::Yes, title) == Answer::Yes;
    }
};

// For failure texts in tests and logs.
const char* answerName(Answer answer);
const char* messageKindName(MessageKind kind);

}  // namespace zitra::session
