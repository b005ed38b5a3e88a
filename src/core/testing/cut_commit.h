#pragma once

// What the tests of every save frame share for a first save whose commit the relay cuts: the cases, the
// window's connection through the relay, the first F2 and the second try.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "db/database.h"
#include "testing/dropping_relay.h"
#include "testing/scripted_prompter.h"

namespace zitra::testing {

// How the first save's commit is cut, and what the user does next.
struct CutCommit {
    const char* what;
    DroppingRelay::Cut cut;
    bool thenClose;  // the window is closed in place of the second F2
    // The user changes a line after the first F2, before the second F2 or the close: the test makes the
    // change, and the record must be stored with it, once.
    bool changed;
    // The commit reached the server and stands.
    bool landed() const {
        return cut == DroppingRelay::Cut::AfterAnswer || cut == DroppingRelay::Cut::AnswerWithheld;
    }
};
// The first save cut, then saved again or closed as it stands.
const std::vector<CutCommit>& cutCommits();
// Those, and the same with a line changed after the first F2.
const std::vector<CutCommit>& cutCommitsWithChanges();

// The first save's commit sent into a link gone silent, the answer never coming back or the commit never
// reaching the server, then saved again (with a line changed in between or not). The window waits for it as
// long as its connection waits (kSilentLinkWaitSeconds through connectThrough's second form).
const std::vector<CutCommit>& silentCommits();

// A connection to the test database through the relay, for the window under test; the test reads the tables
// beside it. It must outlive the window.
std::unique_ptr<db::Database> connectThrough(const DroppingRelay& relay);
// The same waiting `waitSeconds` for each answer, where the programs wait 30: a test of a link gone silent
// waits that long.
std::unique_ptr<db::Database> connectThrough(const DroppingRelay& relay, int waitSeconds);
inline constexpr int kSilentLinkWaitSeconds = 3;

// F2 on `keys` (a field of `window`) with the commit cut as `c` says. True when the cut was made, the user
// was told it is not known whether the record was stored, and the window stays.
bool saveInDoubt(DroppingRelay& relay, const ScriptedPrompter& prompter, QWidget* window, QWidget* keys,
                 const CutCommit& c);
// The same for a window whose save is a button or another key: `save` does what the user does.
bool saveInDoubt(DroppingRelay& relay, const ScriptedPrompter& prompter, QWidget* window,
                 const std::function<void()>& save, const CutCommit& c);

// What a window does after its save, for saveAgain.
struct AfterSave {
    // The questions its close asks about a record changed since it was stored (the test scripts the answers
    // that save the changes).
    int closeQuestions = 1;
    // The window goes on with a new record after a save, rather than closing.
    bool goesOn = false;
};

// The second F2 on `keys`, or the close: the window ends as after a save (closed, or gone on to a new record
// as `after` says; a close always closes it); it says "Kayıt yapılmış." exactly when the first commit landed,
// and never that another window changed the record. It asks nothing, but for the close of a window changed
// after the first F2: that asks its questions about the changes.
void saveAgain(const ScriptedPrompter& prompter, const QPointer<QWidget>& window, QWidget* keys,
               const CutCommit& c, AfterSave after = {});

}  // namespace zitra::testing
