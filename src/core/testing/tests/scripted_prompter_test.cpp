/*
 * Checks a prompter that records messages and answers questions from a script in place of a user.
 * Answers are queued with expectQuestion and used in that order; a question that does not fit the
 * script fails the running test and is answered Cancel, and an answer left over fails it when the
 * prompter goes. The later tests switch on real modal boxes, which the prompter closes by key from
 * within their event loops, and look at what stands on the screen meanwhile and who has the focus
 * afterwards.
 */
#include "testing/scripted_prompter.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace zitra::testing {
namespace {

using session::Answer;
using session::MessageKind;

TEST(ScriptedPrompter, recordsEveryMessageWithItsKindAndTitle) {
    ScriptedPrompter prompter;
    prompter.information(QStringLiteral("Kayıt Tamamlandı"));
    prompter.warning(QStringLiteral("Barkod Ekranı Açık İşlem Yapmak İçin Açık Ekranı Kapatmalınız "),
                     QStringLiteral("Dikkat"));
    prompter.error(QStringLiteral("Bağlantı kurulamadı"));

    ASSERT_EQ(prompter.messages().size(), 3);
    EXPECT_EQ(prompter.messages()[0].kind, MessageKind::Information);
    EXPECT_EQ(prompter.messages()[1].kind, MessageKind::Warning);
    EXPECT_EQ(prompter.messages()[1].title, QStringLiteral("Dikkat"));
    // The text is compared whole, with its trailing space: the record keeps it untrimmed.
    EXPECT_EQ(prompter.messages()[1].text,
              QStringLiteral("Barkod Ekranı Açık İşlem Yapmak İçin Açık Ekranı Kapatmalınız "));
    EXPECT_EQ(prompter.messages()[2].kind, MessageKind::Error);
    EXPECT_TRUE(prompter.questions().isEmpty());
}

// The scripted words need only occur within the question: "Silmek" fits "Kaydı Silmek
// İstiyormusunuz ?".
TEST(ScriptedPrompter, answersQuestionsInScriptOrderAndRecordsThem) {
    ScriptedPrompter prompter;
    prompter.expectQuestion(QStringLiteral("Silmek"), Answer::Yes);
    prompter.expectQuestion(QStringLiteral("Kaydetmek"), Answer::Cancel);

    EXPECT_TRUE(prompter.confirm(QStringLiteral("Kaydı Silmek İstiyormusunuz ?"), QStringLiteral("Dikkat")));
    EXPECT_EQ(prompter.question(QStringLiteral("Değişiklikleri Kaydetmek İstiyormusunuz ?"),
                                Answer::Yes | Answer::No | Answer::Cancel, Answer::No),
              Answer::Cancel);

    ASSERT_EQ(prompter.questions().size(), 2);
    EXPECT_EQ(prompter.questions()[0].title, QStringLiteral("Dikkat"));
    EXPECT_EQ(prompter.questions()[0].answer, Answer::Yes);
    // The default is recorded apart from the answer given: No was offered as the default, while
    // the script answered Cancel.
    EXPECT_EQ(prompter.questions()[1].defaultAnswer, Answer::No);
    EXPECT_TRUE(prompter.questions()[1].buttons.testFlag(Answer::Cancel));
    prompter.expectAllAnswered();
}

TEST(ScriptedPrompter, anUnexpectedQuestionFailsTheTestAndIsAnsweredCancel) {
    ScriptedPrompter prompter;
    // Starts as Yes so that the Cancel checked below can only have come from the call.
    Answer answer = Answer::Yes;
    EXPECT_NONFATAL_FAILURE(answer = prompter.question(QStringLiteral("Program Kapatılacaktır")),
                            "unexpected question \"Program Kapatılacaktır\"");
    EXPECT_EQ(answer, Answer::Cancel);
    ASSERT_EQ(prompter.questions().size(), 1);
    EXPECT_EQ(prompter.questions()[0].answer, Answer::Cancel);
}

TEST(ScriptedPrompter, aQuestionOtherThanTheScriptedOneFailsAndLeavesTheScriptInPlace) {
    ScriptedPrompter prompter;
    prompter.expectQuestion(QStringLiteral("Silmek"), Answer::Yes);
    Answer answer = Answer::Yes;
    EXPECT_NONFATAL_FAILURE(answer = prompter.question(QStringLiteral("Kaydetmek İstiyormusunuz ?")),
                            "does not match the scripted \"Silmek\"");
    EXPECT_EQ(answer, Answer::Cancel);
    // The refused question did not use up the answer, so the question it was meant for still gets
    // its Yes and nothing is left to report at destruction.
    EXPECT_TRUE(prompter.confirm(QStringLiteral("Silmek İstiyormusunuz ?")));
}

// The question is asked without naming buttons, so Yes and No are offered. Were the refused Ok
// kept in the script, the prompter's end would report it as a second failure, outside the macro.
TEST(ScriptedPrompter, aScriptedAnswerTheQuestionDoesNotOfferFails) {
    ScriptedPrompter prompter;
    prompter.expectQuestion(QStringLiteral("Silmek"), Answer::Ok);
    Answer answer = Answer::Yes;
    EXPECT_NONFATAL_FAILURE(answer = prompter.question(QStringLiteral("Silmek İstiyormusunuz ?")),
                            "offers Yes/No, not the scripted Ok");
    EXPECT_EQ(answer, Answer::Cancel);
}

// The inner block ends the prompter's life within the macro, which is where the failure has to be
// raised to be caught.
TEST(ScriptedPrompter, unusedAnswersFailTheTestWhenThePrompterGoes) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompter prompter;
            prompter.expectQuestion(QStringLiteral("Silmek"), Answer::No);
        },
        "question containing \"Silmek\" was never used");
}

TEST(ScriptedPrompter, expectAllAnsweredReportsEachUnusedAnswerOnce) {
    ScriptedPrompter prompter;
    prompter.expectQuestion(QStringLiteral("Silmek"), Answer::No);
    EXPECT_NONFATAL_FAILURE(prompter.expectAllAnswered(), "Silmek");
    prompter.expectAllAnswered();  // nothing left to report, here or at destruction
}

// A window with the focus, and a prompter that stands each box over it as the programs' prompter does.
class ScriptedPrompterModal : public ::testing::Test {
  protected:
    // The window must be active before a box is shown, or the later checks that it has the focus
    // again would say nothing. A failed assertion here keeps the test's body from running.
    void SetUp() override {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        prompter.showBoxesModally();
    }

    // Declared before the prompter, so it is destroyed after it.
    QWidget window;
    ScriptedPrompter prompter;
};

// Each box stands as a modal box over the active window with an event loop of its own, and goes by the key
// of its answer from within that loop; the window has the focus again afterwards.
TEST_F(ScriptedPrompterModal, runsAnEventLoopForEachBoxAndAnswersItByItsKey) {
    QString standing;
    // The timer can fire only once an event loop runs, and here that is the box's own. If the
    // warning returned without one, the text would stay empty and the check after it would fail.
    QTimer::singleShot(0, [&standing] {
        // This is the object name Qt gives the text label of its message box, which tells such a
        // box from any other modal window.
        if (QWidget* box = QApplication::activeModalWidget())
            standing = box->findChild<QWidget*>(QStringLiteral("qt_msgbox_label"))
                           ? QStringLiteral("message box")
                           : QStringLiteral("another window");
    });
    prompter.warning(QStringLiteral("Kayıt Yapılmadı"));
    EXPECT_EQ(standing, QStringLiteral("message box"));
    // The scripted No differs from the default Yes, so a box closed merely by its default button
    // would not pass.
    prompter.expectQuestion(QStringLiteral("Silmek"), Answer::No);
    EXPECT_EQ(
        prompter.question(QStringLiteral("Silmek İstiyormusunuz ?"), Answer::Yes | Answer::No, Answer::Yes),
        Answer::No);
    EXPECT_TRUE(window.isActiveWindow());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A second box the window shows while the first has the focus, over the first, which its own answer closes
// meanwhile (a field left as the first box takes the focus warns too): when the second is answered, the box
// it stood over is gone, and the prompter goes on at once instead of waiting for a closed box to become
// active.
class SecondBoxOnActivation : public QObject {
  public:
    SecondBoxOnActivation(QMessageBox* first, ScriptedPrompter& prompter)
        : first_(first), prompter_(prompter) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::WindowActivate || shown_)
            return false;
        // Set before the warning, whose event loop may activate the first box again; without it
        // the filter would open box upon box.
        shown_ = true;
        // Queued before the second box is shown, because the warning returns only when that box is
        // answered. The click therefore runs inside the second box's loop and closes the first one
        // beneath it.
        QTimer::singleShot(0, first_->defaultButton(), &QAbstractButton::click);
        prompter_.warning(QStringLiteral("Geçerli Bir Sayı Değil"));
        // The event is passed on, so the first box still handles its own activation.
        return false;
    }

  private:
    QMessageBox* first_;
    ScriptedPrompter& prompter_;
    bool shown_ = false;
};

TEST_F(ScriptedPrompterModal, aBoxOverABoxThatClosedMeanwhileEndsWithoutWaitingForIt) {
    // Held outside the timer's function, as the filter must live on after that function returns,
    // for as long as the first box is delivering events.
    std::unique_ptr<SecondBoxOnActivation> second;
    QTimer::singleShot(0, [this, &second] {
        if (auto* first = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            second = std::make_unique<SecondBoxOnActivation>(first, prompter);
            first->installEventFilter(second.get());
        }
    });
    QElapsedTimer took;
    took.start();
    prompter.warning(QStringLiteral("Kayıt Yapılmadı"));
    // A closed box never becomes active, so a wait for it could end only by running out; the time
    // taken shows that no such wait happened.
    EXPECT_LT(took.elapsed(), 4000);
    // Only the second box counts as stacked, since the first stood over the plain window.
    EXPECT_EQ(prompter.stackedBoxes(), QStringList{QStringLiteral("Geçerli Bir Sayı Değil")});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

}  // namespace
}  // namespace zitra::testing
