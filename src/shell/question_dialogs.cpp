/*
 * Builds modal question windows from a list of choices. Button clicks, shortcut actions and the
 * key handler all end in choose(), which stores the answer and closes the dialog, while Escape
 * ends in reject(), which puts the escape answer back. The concrete dialogs supply only texts,
 * keys and answer numbers, except that Tkapat also writes to the session when shown. An answer is
 * to be read before the dialog is shown again, because showing resets it.
 */
#include "shell/question_dialogs.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::shell {

QuestionDialog::QuestionDialog(const QString& title, const QString& header, std::vector<Choice> choices,
                               int escapeAnswer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      choices_(std::move(choices)),
      escapeAnswer_(escapeAnswer),
      answer_(escapeAnswer) {
    setWindowTitle(title);
    setModal(true);
    auto* text = new QLabel(header);
    text->setObjectName(QStringLiteral("header"));
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (const Choice& c : choices_) {
        auto* button = new QPushButton(c.caption);
        button->setObjectName(c.objectName);
        const int answer = c.answer;
        ui::connect(button, &QPushButton::clicked, this, [this, answer] { choose(answer); });
        buttons_.push_back(button);
        row->addWidget(button);
        // A choice without a key gets no action, since an action here exists to carry the
        // shortcut.
        if (!c.key.isEmpty()) {
            auto* action = new QAction(c.caption, this);
            action->setShortcut(c.key);
            action->setShortcutContext(Qt::WindowShortcut);
            ui::connect(action, &QAction::triggered, this, [this, answer] { choose(answer); });
            addAction(action);
        }
    }
    // The actions added above also form the window's context menu, so the choices with a key can
    // be picked by a right-click.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    using namespace ui;
    Column{text, Space{12}, row}.attachTo(this);
}

void QuestionDialog::showEvent(QShowEvent* event) {
    // The same dialog can be shown several times; this drops the answer of the time before.
    answer_ = escapeAnswer_;
    QDialog::showEvent(event);
    // front() on an empty list is undefined, so a dialog without choices skips this step.
    if (!buttons_.empty()) {
        buttons_.front()->setDefault(true);
        buttons_.front()->setFocus(Qt::OtherFocusReason);
    }
}

// The function keys also work when the window's shortcuts are not live (no active window).
void QuestionDialog::keyPressEvent(QKeyEvent* event) {
    // Modifiers are part of the comparison: F2 matches a choice with F2, but Shift+F2 does not and
    // goes on to QDialog, which also deals with Enter and Escape.
    const QKeySequence pressed(event->keyCombination());
    for (const Choice& c : choices_) {
        if (!c.key.isEmpty() && c.key == pressed) {
            choose(c.answer);
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void QuestionDialog::reject() {
    answer_ = escapeAnswer_;
    QDialog::reject();
}

// The dialog result follows the answer: the escape answer rejects, every other one accepts. In
// Tkapat, kYes (1) accepts and kNo (0) rejects. The base reject() is called directly because the
// override would only store the same answer again.
void QuestionDialog::choose(int answer) {
    answer_ = answer;
    if (answer == escapeAnswer_)
        QDialog::reject();
    else
        accept();
}

// Vazgeç has no function key, but as the escape answer it is also what Escape gives.
Tfrmdialog::Tfrmdialog(QWidget* parent)
    : QuestionDialog(QStringLiteral("DİKKAT"),
                     QStringLiteral("Ekrandaki  Bilgiyi  Ne Yapmak istiyorsunuz  ?"),
                     {
                         {QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2),
                          static_cast<int>(session::DialogChoice::Kaydet)},
                         {QStringLiteral("Sil"), QStringLiteral("Sil"), QKeySequence(Qt::Key_F3),
                          static_cast<int>(session::DialogChoice::Sil)},
                         {QStringLiteral("Vazgeç"), QStringLiteral("Vazgec"), QKeySequence(),
                          static_cast<int>(session::DialogChoice::Vazgec)},
                     },
                     static_cast<int>(session::DialogChoice::Vazgec), parent) {
    setObjectName(QStringLiteral("frmdialog"));
}

namespace {
constexpr int kNo = 0;
constexpr int kYes = 1;
}  // namespace

// kNo is the escape answer, so leaving with Escape counts as "Hayır". The session is held by
// reference and must outlive the dialog.
Tkapat::Tkapat(session::Session& session, QWidget* parent)
    : QuestionDialog(QStringLiteral("ONAY"), QStringLiteral("         Program Kapatılacak Emin misiniz ?"),
                     {
                         {QStringLiteral("Evet"), QStringLiteral("Evet"), QKeySequence(Qt::Key_F2), kYes},
                         {QStringLiteral("Hayır"), QStringLiteral("Hayir"), QKeySequence(Qt::Key_F3), kNo},
                     },
                     kNo, parent),
      session_(session) {
    setObjectName(QStringLiteral("kapat"));
}

void Tkapat::showEvent(QShowEvent* event) {
    // Set before the window appears. The yes or no itself does not go into the session; it is read
    // from the dialog.
    session_.DialogResult = session::DialogChoice::Vazgec;
    QuestionDialog::showEvent(event);
}

}  // namespace zitra::shell
