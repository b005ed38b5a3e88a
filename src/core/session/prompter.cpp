/*
 * Gives answers and message kinds fixed English names, and asks the delete question through
 * whichever Prompter is passed in.
 */
#include "session/prompter.h"

#include "session/delete_question.h"

namespace zitra::session {

// A value that is no single enumerator, such as 0x3 cast from Yes | No, gives "?".
const char* answerName(Answer answer) {
    switch (answer) {
        case Answer::Yes:
            return "Yes";
        case Answer::No:
            return "No";
        case Answer::Cancel:
            return "Cancel";
        case Answer::Ok:
            return "Ok";
    }
    return "?";
}

const char* messageKindName(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information:
            return "information";
        case MessageKind::Warning:
            return "warning";
        case MessageKind::Error:
            return "error";
    }
    return "?";
}

// Only Yes confirms; the default is merely passed on to ask.
bool confirmDelete(Prompter& prompter, Answer defaultAnswer) {
    return prompter.ask(QStringLiteral("Kaydı Silmek İstiyormusunuz  ? "), Answer::Yes | Answer::No,
                        defaultAnswer, QStringLiteral("Dikkat")) == Answer::Yes;
}

}  // namespace zitra::session
