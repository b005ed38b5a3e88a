/*
 * Shows messages and questions as modal boxes and turns the clicked button back into an Answer.
 * Both calls create a BoxOverWindow, set its icon, let prepareAnswerBox fill in the text and
 * buttons, and then run it. The kButtons table serves both directions, from answer to button and
 * back, so an answer without a row there gets no button and is never matched to a click.
 */
#include "session/message_box_prompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <array>

#include "session/box_over_window.h"

namespace zitra::session {

namespace {

struct ButtonText {
    Answer answer;
    QMessageBox::StandardButton button;
    const char* text;
};

// Standard buttons keep Qt's escape rule (Cancel, else the single No) while showing our captions.
const std::array<ButtonText, 4> kButtons{{
    {Answer::Yes, QMessageBox::Yes, "Evet"},
    {Answer::No, QMessageBox::No, "Hayır"},
    {Answer::Cancel, QMessageBox::Cancel, "İptal"},
    {Answer::Ok, QMessageBox::Ok, "Tamam"},
}};

// The return after the switch is reached only by a value outside the enumerators, which shows no
// icon.
QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information:
            return QMessageBox::Information;
        case MessageKind::Warning:
            return QMessageBox::Warning;
        case MessageKind::Error:
            return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void prepareAnswerBox(QMessageBox& box, const QString& text, const QString& title, Answers answers,
                      Answer defaultAnswer) {
    box.setTextFormat(Qt::PlainText);  // a message may hold "<" and must show as written
    box.setText(text);
    if (!title.isEmpty())
        box.setWindowTitle(title);
    // Buttons are added in table order, whatever order the caller combined the flags in: No | Yes
    // still adds Yes first.
    for (const ButtonText& b : kButtons) {
        if (!answers.testFlag(b.answer))
            continue;
        QPushButton* button = box.addButton(b.button);
        button->setText(QString::fromUtf8(b.text));
        // A default that is not among the answers is skipped along with its button: with Yes | No
        // and a default of Ok, no default is set here.
        if (b.answer == defaultAnswer)
            box.setDefaultButton(b.button);
    }
}

QMessageBox::StandardButton standardButtonOf(Answer answer) {
    for (const ButtonText& b : kButtons) {
        if (b.answer == answer)
            return b.button;
    }
    return QMessageBox::NoButton;
}

void MessageBoxPrompter::showMessage(MessageKind kind, const QString& text, const QString& title) {
    BoxOverWindow standing;
    standing.box().setIcon(iconOf(kind));
    prepareAnswerBox(standing.box(), text, title, Answer::Ok, Answer::Ok);
    standing.exec();
}

Answer MessageBoxPrompter::ask(const QString& text, Answers buttons, Answer defaultAnswer,
                               const QString& title) {
    // An empty set would match no row of the table, so it becomes a plain Ok box.
    if (!buttons)
        buttons = Answer::Ok;
    BoxOverWindow standing;
    QMessageBox& box = standing.box();
    box.setIcon(QMessageBox::Question);
    prepareAnswerBox(box, text, title, buttons, defaultAnswer);
    standing.exec();
    const auto clicked = standing.clickedStandardButton();
    // NoButton matches no row, so the loop then falls through to the answer below.
    for (const ButtonText& b : kButtons) {
        if (b.button == clicked)
            return b.answer;
    }
    // Closed without any button (no escape button among them, or its window closed it): the safe answer.
    return buttons.testFlag(Answer::Cancel) ? Answer::Cancel : Answer::No;
}

}  // namespace zitra::session
