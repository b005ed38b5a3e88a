#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "testing/stored_texts_check.h"

class QWidget;

namespace zitra::db {
class Database;
}
namespace zitra::session {
class FormContext;
}

namespace zitra::testing {

class ScriptedPrompter;

// What a clerk may type, given to every field of a window as the user gives it: for a number field (one with
// the number keys) letters, both marks, a figure no column holds, an exponent, NaN and a quote, typed and
// pasted; for a text field a text longer than any column, a quote and an SQL fragment (each field ending on
// another of them, so a save stores all three); each typed key by key over what the field holds, then Enter
// and Tab. Then the window's "Kaydet". It fails the running test when the window ends, when a number field
// shows what the rules read as no figure or as -0, or as another figure than the one typed, and when a
// message shown holds the server's or the driver's own text. The editable cells of each grid's first line are
// given the same texts, typed into their editors. What each field and cell showed is kept for the stored-text
// check (testing/stored_texts_check.h).
class HostileInputWalk {
  public:
    // `messages` hands out the texts shown since it was last asked, and forgets them.
    explicit HostileInputWalk(std::function<QStringList()> messages) : messages_(std::move(messages)) {}
    // The texts the test prompter recorded, each handed out once.
    explicit HostileInputWalk(ScriptedPrompter& prompter);

    // Walks one window; `name` says where in the failures. Answers how many fields were given texts.
    int walkWindow(const QString& name, QWidget* window);
    // What every field and cell showed after it was given a text, for expectStoredTextsShown.
    const ShownTexts& shownTexts() const { return shown_; }

  private:
    // The editable cells of the first line of every grid the user types into, given both kinds of texts.
    int walkGrids(const QString& name, QWidget* window);
    void expectNoServersText(const std::string& where);
    std::function<QStringList()> messages_;
    ShownTexts shown_;
};

// What a walk reached.
struct WalkCount {
    int windows = 0;
    int fields = 0;
};

// Opens every class of the context's registry through `open` (a program's own way of opening its windows;
// null when a class shows none, a pick list), walks the window it shows and closes it again.
WalkCount walkEveryRegisteredWindow(session::FormContext& context, HostileInputWalk& walk,
                                    const std::function<QWidget*(const QString& className)>& open);

// Every text column that took one of the walk's quoted texts holds it as typed: no quote doubled or escaped,
// nothing of the SQL fragment lost.
void expectQuotedTextsStoredLiterally(db::Database& db);

// Every double and decimal column of the database holds a figure a column keeps: below 10^14, never -0.
void expectStoredFiguresSound(db::Database& db);

}  // namespace zitra::testing
