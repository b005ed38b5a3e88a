#include "testing/scripted_prompter.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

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
    EXPECT_EQ(prompter.messages()[1].text,
              QStringLiteral("Barkod Ekranı Açık İşlem Yapmak İçin Açık Ekranı Kapatmalınız "));
    EXPECT_EQ(prompter.messages()[2].kind, MessageKind::Error);
    EXPECT_TRUE(prompter.questions().isEmpty());
}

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
    EXPECT_EQ(prompter.questions()[1].defaultAnswer, Answer::No);
    EXPECT_TRUE(prompter.questions()[1].buttons.testFlag(Answer::Cancel));
    prompter.expectAllAnswered();
}

TEST(ScriptedPrompter, anUnexpectedQuestionFailsTheTestAndIsAnsweredCancel) {
    ScriptedPrompter prompter;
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
    EXPECT_TRUE(prompter.confirm(QStringLiteral("Silmek İstiyormusunuz ?")));
}

TEST(ScriptedPrompter, aScriptedAnswerTheQuestionDoesNotOfferFails) {
    ScriptedPrompter prompter;
    prompter.expectQuestion(QStringLiteral("Silmek"), Answer::Ok);
    Answer answer = Answer::Yes;
    EXPECT_NONFATAL_FAILURE(answer = prompter.question(QStringLiteral("Silmek İstiyormusunuz ?")),
                            "offers Yes/No, not the scripted Ok");
    EXPECT_EQ(answer, Answer::Cancel);
}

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

// Each box stands as a modal box over the active window with an event loop of its own, and goes by the key
// of its answer from within that loop; the window has the focus again afterwards.
TEST(ScriptedPrompter, theModalModeRunsAnEventLoopForEachBoxAndAnswersItByItsKey) {
    QWidget window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ScriptedPrompter prompter;
    prompter.showBoxesModally();
    QString standing;
    QTimer::singleShot(0, [&standing] {
        if (QWidget* box = QApplication::activeModalWidget())
            standing = box->findChild<QWidget*>(QStringLiteral("qt_msgbox_label"))
                           ? QStringLiteral("message box")
                           : QStringLiteral("another window");
    });
    prompter.warning(QStringLiteral("Kayıt Yapılmadı"));
    EXPECT_EQ(standing, QStringLiteral("message box"));
    prompter.expectQuestion(QStringLiteral("Silmek"), Answer::No);
    EXPECT_EQ(
        prompter.question(QStringLiteral("Silmek İstiyormusunuz ?"), Answer::Yes | Answer::No, Answer::Yes),
        Answer::No);
    EXPECT_TRUE(window.isActiveWindow());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace zitra::testing
