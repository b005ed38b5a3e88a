#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "testing/stored_texts_check.h"

class QTableView;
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
// given the same texts, typed into their editors, and a cell that takes a figure without a word must show the
// one the rules read, never -0; a grid without a line is given one first, as a clerk gives it, by the code of
// one of the seed's cards. What each field and cell showed is kept for the stored-text check
// (testing/stored_texts_check.h).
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

    // The codes of the seed's cards (an account, a stock card, a bank account, a cash box, a chart account):
    // each is typed in turn into the code cell of a grid without a line, and Enter pressed, until the line
    // names a card; a header field the window asks for before it lets the grid be entered takes them first.
    // Without codes such a grid is left as it is.
    void setSeedCodes(QStringList codes) { seedCodes_ = std::move(codes); }
    // The grids whose first line was walked, and those of them the walk gave that line.
    int gridsWalked() const { return gridsWalked_; }
    int linesGiven() const { return linesGiven_; }

  private:
    // The editable cells of the first line of every grid the user types into, given both kinds of texts.
    int walkGrids(const QString& name, QWidget* window);
    // Gives a grid that has no line, or only a blank one, its first line by a seed's code.
    void giveFirstLine(const std::string& where, QTableView* grid);
    // Gives the grid the focus as a clerk does: a header field the window asks for first is given the seed's
    // codes in turn. True once the grid has the focus.
    bool enterGrid(const std::string& where, QTableView* grid);
    // True when a message was shown since the last call.
    bool expectNoServersText(const std::string& where);
    std::function<QStringList()> messages_;
    ShownTexts shown_;
    QStringList seedCodes_;
    int gridsWalked_ = 0;
    int linesGiven_ = 0;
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
