#pragma once

#include "session/prompter.h"

namespace zitra::session {

// The programs' prompter: modal message boxes over the active window, with Turkish button captions.
class MessageBoxPrompter : public Prompter {
  public:
    void showMessage(MessageKind kind, const QString& text, const QString& title) override;
    Answer ask(const QString& text, Answers buttons, Answer defaultAnswer, const QString& title) override;
};

}  // namespace zitra::session
