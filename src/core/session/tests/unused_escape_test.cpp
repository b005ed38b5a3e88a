// Esc in a window the registry opened: it closes the window where nothing in it uses the key, and does what
// it always did where something does. The keys go through the application's delivery as a clerk's do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include "session/form_context.h"
#include "session/form_registry.h"
#include "testing/test_context.h"

namespace {

using namespace zitra::session;

// A window as the programs make them: a field, a list, a grid whose cells are typed into; its close asks
// whether to go when told to.
class Window : public QWidget {
  public:
    Window() {
        auto* layout = new QVBoxLayout(this);
        list->addItems({QStringLiteral("KG"), QStringLiteral("KOLI")});
        grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("ELMA")));
        layout->addWidget(field);
        layout->addWidget(list);
        layout->addWidget(grid);
    }
    QLineEdit* field = new QLineEdit;
    QComboBox* list = new QComboBox;
    QTableWidget* grid = new QTableWidget(1, 1);
    bool refusesToClose = false;
    int closeQuestions = 0;

  protected:
    void closeEvent(QCloseEvent* event) override {
        ++closeQuestions;
        if (refusesToClose)
            event->ignore();
    }
};

class UnusedEscape : public ::testing::Test {
  protected:
    void SetUp() override {
        run.context.forms().registerForm("Tpencere", [](FormContext&) -> QWidget* { return new Window; });
    }
    // The window as the registry opens it, active.
    Window* open() {
        auto* window = static_cast<Window*>(run.context.forms().open("Tpencere"));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        owned.reset(window);
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
    zitra::testing::TestContext run;
    std::unique_ptr<Window> owned;
};

// Wherever the focus is in a window that uses Esc for nothing, Esc runs its close, and the close's own
// question decides.
TEST_F(UnusedEscape, escClosesAWindowThatUsesItForNothingWhereverTheFocusIs) {
    for (const bool refuses : {false, true}) {
        for (const char* focus : {"field", "list", "grid", "window"}) {
            SCOPED_TRACE(std::string(focus) + (refuses ? ", its close refused" : ""));
            Window* window = open();
            window->refusesToClose = refuses;
            QWidget* focused = std::string_view(focus) == "field"  ? static_cast<QWidget*>(window->field)
                               : std::string_view(focus) == "list" ? static_cast<QWidget*>(window->list)
                               : std::string_view(focus) == "grid" ? static_cast<QWidget*>(window->grid)
                                                                   : static_cast<QWidget*>(window);
            focused->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                            Qt::Key_Escape);
            EXPECT_EQ(window->closeQuestions, 1);
            EXPECT_EQ(window->isVisible(), refuses);
        }
    }
}

// Where something uses Esc it keeps it: a cell being typed into drops the typing, an open list closes, the
// window's own command on Esc runs. Only the next Esc, which nothing uses, closes the window.
TEST_F(UnusedEscape, escGoesFirstToWhatUsesIt) {
    {
        SCOPED_TRACE("a cell being typed into");
        Window* window = open();
        window->grid->setFocus(Qt::TabFocusReason);
        window->grid->setCurrentCell(0, 0);
        QTest::keyClick(window->grid, Qt::Key_F2);
        auto* cell = window->grid->findChild<QLineEdit*>();
        ASSERT_NE(cell, nullptr);
        QTest::keyClicks(cell, QStringLiteral("ARMUT"));
        QTest::keyClick(cell, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->grid->item(0, 0)->text(), QStringLiteral("ELMA"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
    {
        SCOPED_TRACE("the window's own command");
        Window* window = open();
        int commands = 0;
        QObject::connect(new QShortcut(Qt::Key_Escape, window), &QShortcut::activated, window,
                         [&commands] { ++commands; });
        window->field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window->field, Qt::Key_Escape);
        EXPECT_EQ(commands, 1);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->closeQuestions, 0);
    }
}

// A window the registry did not open (the main window, whose Esc asks whether the program is to end, and
// every window of its own) keeps Esc to itself.
TEST_F(UnusedEscape, aWindowTheRegistryDidNotOpenStaysOnEsc) {
    Window window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.field, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.closeQuestions, 0);
}

}  // namespace
