// Which window has the keyboard as windows come and go, on an X server of the test program's own: run once
// with no window manager (nothing but the program gives a window the keyboard there) and once under openbox.
// The keys and clicks go through the server as a clerk's do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "testing/shown_window_walk.h"
#include "testing/x_input.h"
#include "testing/x_server.h"

namespace {

using zitra::testing::waitUntil;

// A window as the programs make one: a field or two, the focus where the window puts it, Esc running its
// close. It counts the clicks that land in it.
class Window : public QWidget {
  public:
    explicit Window(const QString& title, bool focusOnSecond = false) {
        setWindowTitle(title);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(first);
        layout->addWidget(second);
        if (focusOnSecond)
            second->setFocus();
        QObject::connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
        setGeometry(200, 150, 400, 300);
        first->installEventFilter(this);
        second->installEventFilter(this);
    }
    QLineEdit* first = new QLineEdit;
    QLineEdit* second = new QLineEdit;
    int clicks = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress)
            ++clicks;
        return false;
    }
    void mousePressEvent(QMouseEvent*) override { ++clicks; }
};

// The main window: Esc there asks whether the program is to end, as the main window's quit question does.
class MainWindow : public QWidget {
  public:
    MainWindow() {
        setWindowTitle(QStringLiteral("Zitra"));
        setGeometry(0, 0, 1024, 700);
    }
    int quitQuestions = 0;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape)
            ++quitQuestions;
    }
};

class WindowFocusScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const QString missing = zitra::testing::ownDisplayFailure(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(input.isOpen());
        main.show();
        ASSERT_TRUE(active(&main)) << "the main window did not take the keyboard as it showed";
    }
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != &main)
                window->hide();
        main.hide();
        QApplication::processEvents();
    }

    // The window has the keyboard: the server sends it the keys, and the program knows.
    bool active(QWidget* window) {
        return waitUntil([&] { return window->isActiveWindow() && input.hasFocus(window->winId()); }, 3000);
    }
    // A click in the middle of the window lands in it only where it stands above the others.
    bool onTop(Window* window) {
        const int before = window->clicks;
        input.click(window->mapToGlobal(window->rect().center()));
        return waitUntil([&] { return window->clicks > before; }, 3000);
    }

    MainWindow main;
    zitra::testing::XInput input;
};

// A window that opens has the keyboard, on the field it put the focus on or else on its first one; typed keys
// land there and Esc closes it, never reaching the main window, which has the keyboard again afterwards. Only
// then does Esc ask the main window's question.
TEST_F(WindowFocusScreen, aWindowThatOpensHasTheKeyboardAndEscClosesItBeforeTheMainWindowIsAsked) {
    for (const bool focusOnSecond : {false, true}) {
        SCOPED_TRACE(focusOnSecond ? "the focus put on the second field" : "no focus put");
        auto window = std::make_unique<Window>(QStringLiteral("Stok Ekstresi"), focusOnSecond);
        window->show();
        ASSERT_TRUE(active(window.get())) << "it did not take the keyboard";
        QLineEdit* focused = focusOnSecond ? window->second : window->first;
        EXPECT_TRUE(waitUntil([focused] { return focused->hasFocus(); }, 3000));
        input.press(Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&window] { return !window->isVisible(); }, 3000)) << "Esc did not close it";
        EXPECT_TRUE(active(&main)) << "the keyboard did not come back to the main window";
        EXPECT_EQ(main.quitQuestions, 0);
    }
    input.press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([this] { return main.quitQuestions == 1; }, 3000));
}

// "Satış Siparişleri" opened a second time stands above the main window and the first one, and has the
// keyboard; so does a window shown again after it was hidden (the windows the program keeps).
TEST_F(WindowFocusScreen, aWindowOpenedAgainOrShownAgainIsRaisedAndHasTheKeyboard) {
    Window first(QStringLiteral("Satış Siparişleri"));
    first.show();
    ASSERT_TRUE(active(&first));
    input.click(main.mapToGlobal(QPoint(20, 650)));
    ASSERT_TRUE(active(&main));
    Window second(QStringLiteral("Satış Siparişleri"));
    second.show();
    EXPECT_TRUE(active(&second));
    EXPECT_TRUE(onTop(&second));

    second.hide();
    ASSERT_TRUE(active(&main));
    second.show();
    EXPECT_TRUE(active(&second));
    EXPECT_TRUE(onTop(&second));
}

// A window that closes hands the keyboard to the one under it, the last to have it before: the second
// window opened from the first gives it back to the first, and the first to the main window. A question
// answered over the main window gives it back too.
TEST_F(WindowFocusScreen, aWindowOrABoxThatGoesHandsTheKeyboardToTheWindowUnderIt) {
    Window first(QStringLiteral("Cari Hesap Kartları"));
    first.show();
    ASSERT_TRUE(active(&first));
    Window second(QStringLiteral("Cari Hesap Ekstresi"));
    second.show();
    ASSERT_TRUE(active(&second));
    input.press(Qt::Key_Escape);
    EXPECT_TRUE(active(&first));
    input.press(Qt::Key_Escape);
    EXPECT_TRUE(active(&main));

    // The box's own loop runs while it stands: Esc answers it from there once it has the keyboard (a box
    // that never gets it is closed after a while, and the test fails).
    bool answered = false;
    QTimer::singleShot(0, &main, [this, &answered] {
        const auto boxActive = [this] {
            QWidget* box = QApplication::activeModalWidget();
            return box && box->isActiveWindow() && input.hasFocus(box->winId());
        };
        if (waitUntil(boxActive, 3000)) {
            input.press(Qt::Key_Escape);
            answered = waitUntil([] { return QApplication::activeModalWidget() == nullptr; }, 3000);
        }
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    QMessageBox::question(&main, QStringLiteral("DİKKAT PROGRAM KAPANACAK"),
                          QStringLiteral("UYGULAMANIZ KAPATILACAK EMİNMİSİNİZ  ?"));
    ASSERT_TRUE(answered) << "the box never had the keyboard";
    EXPECT_TRUE(active(&main)) << "no window has the keyboard after the box";
    EXPECT_EQ(main.quitQuestions, 0);
}

}  // namespace
