#pragma once

#include <QDialog>
#include <QKeySequence>
#include <QString>
#include <vector>

#include "session/session.h"

class QPushButton;

namespace zitra::shell {

// A small question window without a close box: a header text and a row of buttons, each giving an answer
// number, each also reachable by a function key. Showing it presets the escape answer, so a close by any
// other way than a button reads as that answer; the first button has the focus, so Enter gives it.
class QuestionDialog : public QDialog {
  public:
    struct Choice {
        QString caption;
        QString objectName;
        QKeySequence key;  // empty: no function key
        int answer;
    };
    QuestionDialog(const QString& title, const QString& header, std::vector<Choice> choices, int escapeAnswer,
                   QWidget* parent);

    int answer() const { return answer_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

  private:
    void choose(int answer);

    std::vector<Choice> choices_;
    std::vector<QPushButton*> buttons_;
    int escapeAnswer_;
    int answer_;
};

// `frmdialog`: what to do with the data on the screen, answered Kaydet (1), Sil (2) or Vazgeç (3).
class Tfrmdialog : public QuestionDialog {
  public:
    explicit Tfrmdialog(QWidget* parent = nullptr);
    session::DialogChoice choice() const { return static_cast<session::DialogChoice>(answer()); }
};

// `kapat`: the exit confirmation; accepted on "Evet" (the program then ends), rejected on "Hayır". Showing it
// leaves Vazgeç in the session's DialogResult, as the editors expect after it.
class Tkapat : public QuestionDialog {
  public:
    explicit Tkapat(session::Session& session, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    session::Session& session_;
};

}  // namespace zitra::shell
