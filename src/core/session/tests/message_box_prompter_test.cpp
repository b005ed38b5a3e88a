/*
 * Drives real message boxes and checks what they show and what the prompter returns. The
 * prompter's calls block until the box is closed, so each test first arms whenBoxShows and then
 * asks; the box's own event loop fires the timer, whose action inspects the box and closes it. The
 * actions write to locals of the test by reference, which works because those locals are still in
 * scope while the call blocks. The last test closes the window under a standing box and follows
 * the order in which box, asking code and window end.
 */
#include "session/message_box_prompter.h"

#include "session/delete_question.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace zitra::session {
namespace {

// Runs `act` on the next message box once its modal loop is running. `act` must close the box.
void whenBoxShows(std::function<void(QMessageBox*)> act) {
    // Owned by the application, as this function returns before the box is up; the timer deletes
    // itself after its one action.
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act, attempts = 0]() mutable {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Looks every 10 ms and gives up on the 500th try, after about five seconds, with a test
        // failure.
        if (!box && ++attempts < 500)
            return;
        // Stopped before acting, because a click or key press can run further events and a second
        // tick would act on the box twice. Deletion is deferred, as the timer's own handler is
        // still running.
        timer->stop();
        timer->deleteLater();
        if (box)
            act(box);
        else
            ADD_FAILURE() << "no message box was shown";
    });
    timer->start();
}

QStringList buttonTexts(QMessageBox* box) {
    QStringList texts;
    for (QAbstractButton* b : box->buttons()) texts << b->text();
    // Button order differs between platforms and styles, so the captions are sorted and the
    // expected lists must be written in sorted order.
    texts.sort();
    return texts;
}

// Clicks the button captioned `text`; closes the box anyway when there is none, so the test cannot hang.
void clickButton(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons()) {
        if (b->text() == text) {
            b->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    // Ends the box's loop, so the blocked call returns and the failure above is reported.
    box->done(0);
}

TEST(MessageBoxPrompter, asksWithTurkishButtonsAndReturnsTheClickedOne) {
    QStringList texts;
    QString defaultText;
    QString shownText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenBoxShows([&](QMessageBox* box) {
        texts = buttonTexts(box);
        // Read before the click, while the box still exists; an empty text means it had no default
        // button.
        defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        shownText = box->text();
        icon = box->icon();
        clickButton(box, QStringLiteral("Hayır"));
    });
    MessageBoxPrompter prompter;
    // The angle brackets check that the text reaches the box unchanged, neither escaped nor cut as
    // markup.
    const Answer answer =
        prompter.question(QStringLiteral("Kaydı <Silmek> İstiyormusunuz ?"),
                          Answer::Yes | Answer::No | Answer::Cancel, Answer::No, QStringLiteral("Dikkat"));
    EXPECT_EQ(answer, Answer::No);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Evet"), QStringLiteral("Hayır"), QStringLiteral("İptal")}));
    EXPECT_EQ(defaultText, QStringLiteral("Hayır"));
    EXPECT_EQ(shownText, QStringLiteral("Kaydı <Silmek> İstiyormusunuz ?"));
    EXPECT_EQ(icon, QMessageBox::Question);
}

TEST(MessageBoxPrompter, escapeOnAYesNoQuestionAnswersNo) {
    // No button is pressed here, so the answer comes from the box's handling of Esc and must not
    // pass for consent.
    whenBoxShows([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    MessageBoxPrompter prompter;
    EXPECT_EQ(prompter.question(QStringLiteral("Devam edilsin mi?")), Answer::No);
}

TEST(MessageBoxPrompter, theDeleteQuestionOffersTheWindowsDefaultAndIsTrueOnlyForYes) {
    struct Case {
        Answer offered;
        const char* pressed;  // a button's caption; empty: Esc
        bool confirmed;
    };
    // The offered answer only picks the default button. The first case matters most: Esc gives
    // false even though Evet is the default.
    const Case cases[] = {{Answer::Yes, "", false},
                          {Answer::Yes, "Evet", true},
                          {Answer::No, "Hayır", false},
                          {Answer::No, "Evet", true}};
    for (const Case& c : cases) {
        QString defaultText;
        QString shownText;
        QString title;
        whenBoxShows([&](QMessageBox* box) {
            defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
            shownText = box->text();
            title = box->windowTitle();
            if (*c.pressed == 0)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                clickButton(box, QString::fromUtf8(c.pressed));
        });
        MessageBoxPrompter prompter;
        EXPECT_EQ(confirmDelete(prompter, c.offered), c.confirmed) << c.pressed;
        EXPECT_EQ(defaultText, c.offered == Answer::Yes ? QStringLiteral("Evet") : QStringLiteral("Hayır"));
        // Compared exactly, including the two spaces before the question mark and the one after
        // it.
        EXPECT_EQ(shownText, QStringLiteral("Kaydı Silmek İstiyormusunuz  ? "));
        EXPECT_EQ(title, QStringLiteral("Dikkat"));
    }
}

TEST(MessageBoxPrompter, showsMessagesWithTheirKindTitleAndAnOkButton) {
    struct Case {
        MessageKind kind;
        QMessageBox::Icon icon;
    };
    for (const Case& c : {Case{MessageKind::Information, QMessageBox::Information},
                          Case{MessageKind::Warning, QMessageBox::Warning},
                          Case{MessageKind::Error, QMessageBox::Critical}}) {
        QStringList texts;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenBoxShows([&](QMessageBox* box) {
            texts = buttonTexts(box);
            title = box->windowTitle();
            icon = box->icon();
            clickButton(box, QStringLiteral("Tamam"));
        });
        MessageBoxPrompter().showMessage(c.kind, QStringLiteral("Kayıt Bulunamadı"),
                                         QStringLiteral("Dikkat"));
        // A single entry also proves that no other button was offered.
        EXPECT_EQ(texts, QStringList{QStringLiteral("Tamam")}) << messageKindName(c.kind);
        EXPECT_EQ(title, QStringLiteral("Dikkat"));
        EXPECT_EQ(icon, c.icon);
    }
}

// A window whose own code asks while it opens, as the till's grid asks for the account, and that closes while
// the box stands (Esc reaching it, here a timer): the box closes first and goes with the code that asked; the
// window is still there when that code goes on, and goes once it has returned. The window closed is the
// box's own, or the one that window belongs to.
TEST(MessageBoxPrompter, aWindowClosedWhileItsBoxStandsClosesTheBoxAndGoesAfterTheCodeThatAsked) {
    struct Case {
        bool question;
        bool closesParent;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message() << "question " << c.question << ", parent " << c.closesParent);
        // Made with plain new because the window deletes itself on closing; a smart pointer would
        // delete it a second time.
        auto* parent = new QWidget;
        parent->setAttribute(Qt::WA_DeleteOnClose);
        QWidget* window = parent;
        if (c.closesParent) {
            // In this case the box stands over a child window, and closing its parent has to take
            // box and child along.
            window = new QWidget(parent, Qt::Window);
            window->setAttribute(Qt::WA_DeleteOnClose);
            parent->show();
        }
        window->show();
        window->activateWindow();
        // The prompter is not told which window asks, so the right one has to be active before the
        // question comes.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // These pointers turn null when their window is deleted, which is how the test sees the
        // moment of deletion.
        const QPointer<QWidget> windowAlive(window);
        const QPointer<QWidget> parentAlive(parent);
        QPointer<QMessageBox> shown;
        whenBoxShows([&](QMessageBox* box) {
            shown = box;
            parent->close();
        });
        MessageBoxPrompter prompter;
        // Ok is not among the answers offered, so the Cancel expected later can only have come
        // from the question.
        Answer answer = Answer::Ok;
        if (c.question)
            answer = prompter.question(QStringLiteral("Değişiklikler kaydedilsin mi?"),
                                       Answer::Yes | Answer::No | Answer::Cancel, Answer::Yes);
        else
            prompter.warning(QStringLiteral("Cari Hesap Kodu Boş"));
        // Back in the code that asked.
        ASSERT_TRUE(windowAlive);
        // Closed already, yet not deleted: hiding happens at once, deletion waits for the asking
        // code.
        EXPECT_FALSE(parent->isVisible());
        EXPECT_TRUE(shown.isNull()) << "the box outlived the call that stood it";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        if (c.question) {
            EXPECT_EQ(answer, Answer::Cancel);
        }
        window->setWindowTitle(QStringLiteral("hâlâ açık"));  // the asking code uses its window
        // The deletion needs the event loop, so the test lets events run until both windows are
        // gone.
        EXPECT_TRUE(QTest::qWaitFor([&] { return windowAlive.isNull() && parentAlive.isNull(); }));
    }
}

}  // namespace
}  // namespace zitra::session
