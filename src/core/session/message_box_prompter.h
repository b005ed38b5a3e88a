#pragma once

#include <QMessageBox>

#include "session/prompter.h"

namespace zitra::session {

// The programs' prompter: modal message boxes over the active window, with Turkish button captions.
class MessageBoxPrompter : public Prompter {
  public:
    void showMessage(MessageKind kind, const QString& text, const QString& title) override;
    Answer ask(const QString& text, Answers buttons, Answer defaultAnswer, const QString& title) override;
};

// Fills a box as the programs' prompter shows it: the text as written, the title where one is given, the
// answers' buttons with their Turkish captions and the default one marked. Test doubles that stand a real
// box use it too, so what they show is what the programs show.
void prepareAnswerBox(QMessageBox& box, const QString& text, const QString& title, Answers answers,
                      Answer defaultAnswer);

// The box's standard button of an answer.
QMessageBox::StandardButton standardButtonOf(Answer answer);

}  // namespace zitra::session
