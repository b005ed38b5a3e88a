/*
 * Provides case tables for a save whose commit is cut and the two steps that play a case through.
 * A test connects its window through the relay, calls saveInDoubt for the first save, then
 * saveAgain with the same CutCommit for the second save or the close. Both steps judge the outcome
 * by the window's visibility and the texts the prompter collected, and report mismatches as
 * non-fatal GoogleTest failures.
 */
#include "testing/cut_commit.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra::testing {

namespace {

QString shown(const ScriptedPrompter& prompter) {
    return prompter.messageTexts().join(QStringLiteral(" | "));
}

}  // namespace

const std::vector<CutCommit>& cutCommits() {
    static const std::vector<CutCommit> cases{
        {"answer lost, saved again", DroppingRelay::Cut::AfterAnswer, false, false},
        {"answer lost, closed", DroppingRelay::Cut::AfterAnswer, true, false},
        {"commit never sent, saved again", DroppingRelay::Cut::BeforeForwarding, false, false}};
    return cases;
}

const std::vector<CutCommit>& cutCommitsWithChanges() {
    static const std::vector<CutCommit> cases = [] {
        // Works on a copy, so the shared three cases stay as they are and this list holds six.
        std::vector<CutCommit> all = cutCommits();
        all.push_back(
            {"answer lost, a line changed, saved again", DroppingRelay::Cut::AfterAnswer, false, true});
        all.push_back({"answer lost, a line changed, closed", DroppingRelay::Cut::AfterAnswer, true, true});
        all.push_back({"commit never sent, a line changed, saved again", DroppingRelay::Cut::BeforeForwarding,
                       false, true});
        return all;
    }();
    return cases;
}

const std::vector<CutCommit>& silentCommits() {
    // The first case counts as landed and the second does not, so saveAgain expects "Kayıt
    // yapılmış." only in the first.
    static const std::vector<CutCommit> cases{
        {"answer never came, saved again", DroppingRelay::Cut::AnswerWithheld, false, false},
        {"commit never reached the server, a line changed, saved again", DroppingRelay::Cut::Swallowed, false,
         true}};
    return cases;
}

std::unique_ptr<db::Database> connectThrough(const DroppingRelay& relay) {
    return connectThrough(relay, privateServer().readTimeoutSeconds);
}

std::unique_ptr<db::Database> connectThrough(const DroppingRelay& relay, int waitSeconds) {
    db::ConnectionSettings settings = relay.through(privateServer());
    settings.database = testDatabaseName();
    settings.readTimeoutSeconds = waitSeconds;
    return std::make_unique<db::Database>(settings, QStringLiteral("relayed"));
}

bool saveInDoubt(DroppingRelay& relay, const ScriptedPrompter& prompter, QWidget* window, QWidget* keys,
                 const CutCommit& c) {
    return saveInDoubt(
        relay, prompter, window, [keys] { pressKey(keys, Qt::Key_F2); }, c);
}

bool saveInDoubt(DroppingRelay& relay, const ScriptedPrompter& prompter, QWidget* window,
                 const std::function<void()>& save, const CutCommit& c) {
    // Every save commits with the release of the transaction's savepoint.
    relay.cutAt("RELEASE SAVEPOINT", c.cut);
    // The cut is armed before this call; armed later, the release could pass through uncut.
    save();
    QApplication::processEvents();
    EXPECT_TRUE(relay.cutMade()) << shown(prompter).toStdString();
    // The empty check comes first because last() needs an element. Only the newest message counts.
    const bool told = !prompter.messageTexts().isEmpty() &&
                      prompter.messageTexts().last().contains(QString::fromUtf8("kayıt onaylanırken koptu"));
    EXPECT_TRUE(told) << shown(prompter).toStdString();
    EXPECT_TRUE(window->isVisible());
    // EXPECT lets the test run on after a failure, so the result tells the caller whether the
    // second try still makes sense.
    return relay.cutMade() && told && window->isVisible();
}

void saveAgain(const ScriptedPrompter& prompter, const QPointer<QWidget>& window, QWidget* keys,
               const CutCommit& c, AfterSave after) {
    // Counted before the second try, so that questions from the first save do not enter the
    // comparison below.
    const qsizetype questions = prompter.questions().size();
    if (c.thenClose)
        window->close();
    else
        pressKey(keys, Qt::Key_F2);
    QApplication::processEvents();
    // A window deleted on closing leaves the QPointer null, which counts as ended. With goesOn set
    // and no close, it must still be visible.
    EXPECT_EQ(window.isNull() || !window->isVisible(), c.thenClose || !after.goesOn);
    const QStringList messages = prompter.messageTexts();
    // On a list, contains compares whole messages, so this text must stand alone as one message;
    // the check below joins the list to find a fragment inside any of them.
    EXPECT_EQ(messages.contains(QString::fromUtf8("Kayıt yapılmış.")), c.landed())
        << shown(prompter).toStdString();
    EXPECT_FALSE(messages.join(u'|').contains(QString::fromUtf8("başka bir pencereden")))
        << shown(prompter).toStdString();
    // With the default closeQuestions of 1, closing a changed window must add one question; a
    // second F2 must add none, changed or not.
    EXPECT_EQ(prompter.questions().size(), questions + (c.thenClose && c.changed ? after.closeQuestions : 0))
        << shown(prompter).toStdString();
}

}  // namespace zitra::testing
