#include "ui/guarded.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <stdexcept>

#include "db/db_error.h"
#include "session/guarded_application.h"
#include "testing/scripted_prompter.h"
#include "testing/widget_helpers.h"
#include "ui/field_keys.h"
#include "ui/layout_builder.h"
#include "ui/window_actions.h"

namespace {

using zitra::testing::ScriptedPrompter;
namespace ui = zitra::ui;

// The run's prompter for the length of a test, as a program's run sets its own.
class ToldThrough {
  public:
    explicit ToldThrough(ScriptedPrompter& prompter)
        : before_(zitra::session::GuardedApplication::reportThrough(&prompter)) {}
    ~ToldThrough() { zitra::session::GuardedApplication::reportThrough(before_); }
    ToldThrough(const ToldThrough&) = delete;
    ToldThrough& operator=(const ToldThrough&) = delete;

  private:
    zitra::session::Prompter* before_;
};

// A window on the suite's own widgets whose every handler runs `fail`: a button, Enter in a field, a key of
// the window's menu, a tab change, a radio button's toggle, and a button that counts the clicks after them.
class ThrowingWindow : public QWidget {
  public:
    std::function<void()> fail;
    int radioClicks = 0;
    int nextClicks = 0;

    QPushButton* button = new QPushButton(QStringLiteral("Kaydet"));
    QLineEdit* field = new QLineEdit;
    QTabWidget* tabs = new QTabWidget;
    QRadioButton* firstChoice = new QRadioButton(QStringLiteral("Tümü"));
    QRadioButton* secondChoice = new QRadioButton(QStringLiteral("Açık"));
    QPushButton* next = new QPushButton(QStringLiteral("Sonraki"));

    ThrowingWindow() {
        tabs->addTab(new QWidget, QStringLiteral("Liste"));
        tabs->addTab(new QWidget, QStringLiteral("Ayrıntı"));
        firstChoice->setChecked(true);
        ui::Column{button, field, tabs, ui::Row{firstChoice, secondChoice}, next}.attachTo(this);
        ui::connect(button, &QPushButton::clicked, this, [this] { fail(); });
        ui::onEnter(field, [this] { fail(); });
        ui::addShortcutAction(this, QStringLiteral("Yenile"), Qt::Key_F5, [this] { fail(); });
        ui::connect(tabs, &QTabWidget::currentChanged, this, [this](int) { fail(); });
        ui::connect(secondChoice, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                fail();
        });
        ui::connect(secondChoice, &QRadioButton::clicked, this, [this] { ++radioClicks; });
        ui::connect(next, &QPushButton::clicked, this, &ThrowingWindow::countNext);
    }

  private:
    void countNext() { ++nextClicks; }
};

void clickTab(QTabWidget* tabs, int index) {
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

struct Trigger {
    const char* name;
    std::function<void(ThrowingWindow&)> act;
};

const Trigger kTriggers[] = {
    {"button", [](ThrowingWindow& w) { zitra::testing::click(w.button); }},
    {"Enter in a field", [](ThrowingWindow& w) { zitra::testing::pressKey(w.field, Qt::Key_Return); }},
    {"a menu key", [](ThrowingWindow& w) { zitra::testing::pressKey(w.field, Qt::Key_F5); }},
    {"tab change", [](ThrowingWindow& w) { clickTab(w.tabs, 1); }},
    {"radio toggle", [](ThrowingWindow& w) { zitra::testing::click(w.secondChoice); }},
    {"timer",
     [](ThrowingWindow& w) {
         ui::singleShot(0, &w, [&w] { w.fail(); });
         QTest::qWait(20);
     }},
};

struct Thrown {
    const char* name;
    std::function<void()> raise;
    QString told;
};

const zitra::db::DbError kLost = zitra::db::DbError::fromServer(
    QStringLiteral("Lost connection to server during query"), QStringLiteral("2013"));

const Thrown kThrown[] = {
    {"a database error", [] { throw kLost; }, kLost.message()},
    {"a spreadsheet writer's error", [] { throw std::runtime_error("Dosya yazılamadı: /yok/liste.xlsx"); },
     QStringLiteral("İşlem yapılamadı\n\nAyrıntı: Dosya yazılamadı: /yok/liste.xlsx")},
    {"an amount out of range", [] { throw std::overflow_error("tutar aralık dışında"); },
     QStringLiteral("İşlem yapılamadı\n\nAyrıntı: tutar aralık dışında")},
};

// Each kind of handler of a window throws each kind of error: the user reads the error's message, the Qt
// step that ran the handler finishes (the radio button's click arrives after its toggle threw: with the
// exception passing through Qt to the event loop it never did), and the window takes the next click.
TEST(GuardedHandlers, anErrorAHandlerLetsThroughIsToldAndTheWindowTakesTheNextClick) {
    for (const Thrown& thrown : kThrown) {
        for (const Trigger& trigger : kTriggers) {
            SCOPED_TRACE(std::string(thrown.name) + " from a " + trigger.name);
            ScriptedPrompter prompter;
            const ToldThrough told(prompter);
            ThrowingWindow window;
            window.fail = thrown.raise;
            window.show();
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

            trigger.act(window);
            EXPECT_EQ(prompter.messageTexts(), QStringList{thrown.told});
            ASSERT_EQ(prompter.messages().size(), 1);
            EXPECT_EQ(prompter.messages().front().kind, zitra::session::MessageKind::Error);
            EXPECT_FALSE(window.button->isDown());
            if (std::string(trigger.name) == "radio toggle") {
                EXPECT_TRUE(window.secondChoice->isChecked());
                EXPECT_FALSE(window.secondChoice->isDown());
                EXPECT_EQ(window.radioClicks, 1);
            }
            if (std::string(trigger.name) == "tab change") {
                EXPECT_EQ(window.tabs->currentIndex(), 1);
            }

            window.fail = [] {};
            zitra::testing::click(window.next);
            EXPECT_EQ(window.nextClicks, 1);
            zitra::testing::click(window.firstChoice);
            zitra::testing::click(window.secondChoice);
            EXPECT_TRUE(window.secondChoice->isChecked());
            EXPECT_EQ(prompter.messages().size(), 1);
        }
    }
}

// A timer's step fails while the first error's box stands: its message waits for the box and comes after it,
// neither stacked on it nor lost; the same message waiting twice is told once.
TEST(GuardedHandlers, anErrorWhileABoxStandsIsToldAfterIt) {
    ScriptedPrompter prompter;
    prompter.showBoxesModally();
    const ToldThrough told(prompter);
    ThrowingWindow window;
    window.fail = [&window] {
        for (int i = 0; i < 2; ++i)
            ui::singleShot(0, &window, [] { throw std::runtime_error("zamanlayıcı"); });
        throw kLost;
    };
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    zitra::testing::click(window.button);
    QTest::qWait(20);
    EXPECT_EQ(prompter.messageTexts(),
              (QStringList{kLost.message(), QStringLiteral("İşlem yapılamadı\n\nAyrıntı: zamanlayıcı")}));
    EXPECT_TRUE(prompter.stackedBoxes().isEmpty()) << prompter.stackedBoxes().join(" | ").toStdString();
}

// A slot takes as many of its signal's leading arguments as it declares, as with Qt's own connection.
TEST(GuardedHandlers, aHandlerTakesTheLeadingArgumentsOfItsSignal) {
    QTableWidget grid(3, 3);
    int row = -1;
    int calls = 0;
    ui::connect(&grid, &QTableWidget::currentCellChanged, &grid, [&](int currentRow) { row = currentRow; });
    ui::connect(&grid, &QTableWidget::currentCellChanged, [&] { ++calls; });
    grid.setCurrentCell(2, 1);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(calls, 1);
}

// An object whose own event handling throws: what no guard around a connection can catch.
class ThrowingObject : public QObject {
  protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw std::runtime_error("olay işlenemedi");
        return QObject::event(e);
    }
};

// The last resort: an exception that reaches the event loop is told as a handler's is, and the loop goes on.
TEST(GuardedHandlers, anExceptionThatReachesTheEventLoopIsToldAndTheLoopGoesOn) {
    ScriptedPrompter prompter;
    const ToldThrough told(prompter);
    ThrowingObject object;
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    QApplication::processEvents();
    EXPECT_EQ(prompter.messageTexts(),
              QStringList{QStringLiteral("İşlem yapılamadı\n\nAyrıntı: olay işlenemedi")});
    bool ran = false;
    ui::singleShot(0, &object, [&] { ran = true; });
    QTest::qWait(10);
    EXPECT_TRUE(ran);
}

}  // namespace
