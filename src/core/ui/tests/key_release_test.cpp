#include "ui/key_release.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <vector>

namespace {

// Counts the releases each watched widget takes as its own, as a field that acts when a key is let go does.
class ReleaseCounter : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (zitra::ui::isOwnKeyRelease(watched, event))
            owned.push_back(watched);
        return false;
    }
    std::vector<QObject*> owned;
};

struct Window {
    Window() {
        auto* layout = new QVBoxLayout(&top);
        panel = new QWidget;
        auto* inner = new QVBoxLayout(panel);
        // A widget that leaves keys alone, so that they go on to the panel around it.
        field = new QWidget;
        field->setFocusPolicy(Qt::StrongFocus);
        inner->addWidget(field);
        other = new QLineEdit;
        layout->addWidget(panel);
        layout->addWidget(other);
        for (QWidget* w :
             {static_cast<QWidget*>(panel), static_cast<QWidget*>(field), static_cast<QWidget*>(other)})
            w->installEventFilter(&counter);
        top.show();
        top.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&top));
    }
    QWidget top;
    QWidget* panel = nullptr;
    QWidget* field = nullptr;
    QLineEdit* other = nullptr;
    ReleaseCounter counter;
};

// Which widgets take a release of Enter as their own after the keys below: a release is a field's own only
// when the field (or a widget inside the one watching) was offered the press, and only once.
TEST(KeyRelease, aReleaseIsAFieldsOwnOnlyAfterItsOwnPress) {
    struct Case {
        const char* name;
        std::function<void(Window&)> keys;
        std::function<std::vector<QObject*>(Window&)> owners;
    };
    const std::vector<Case> cases{
        {"pressed and let go in the field", [](Window& w) { QTest::keyClick(w.field, Qt::Key_Return); },
         [](Window& w) {
             return std::vector<QObject*>{w.field, w.panel};
         }},
        {"let go with no press", [](Window& w) { QTest::keyRelease(w.field, Qt::Key_Return); },
         [](Window&) { return std::vector<QObject*>{}; }},
        {"pressed in another field, let go in this one",
         [](Window& w) {
             QTest::keyPress(w.other, Qt::Key_Return);
             QTest::keyRelease(w.field, Qt::Key_Return);
         },
         [](Window&) { return std::vector<QObject*>{}; }},
        {"let go twice after one press",
         [](Window& w) {
             QTest::keyPress(w.field, Qt::Key_Return);
             QTest::keyRelease(w.field, Qt::Key_Return);
             QTest::keyRelease(w.field, Qt::Key_Return);
         },
         [](Window& w) {
             return std::vector<QObject*>{w.field, w.panel};
         }},
        {"another key pressed in the field",
         [](Window& w) {
             QTest::keyPress(w.field, Qt::Key_F11);
             QTest::keyRelease(w.field, Qt::Key_Return);
         },
         [](Window&) { return std::vector<QObject*>{}; }},
    };
    for (const Case& c : cases) {
        Window w;
        w.field->setFocus();
        c.keys(w);
        EXPECT_EQ(w.counter.owned, c.owners(w)) << c.name;
    }
}

// A box answered with Enter: the press closes it, and the release comes to the field that has the focus
// again, through the window system, as a keyboard sends it. The field's next Enter is its own.
TEST(KeyRelease, theReleaseOfTheEnterThatClosedABoxIsNotTheFieldsOwn) {
    Window w;
    w.field->setFocus();
    QDialog box;
    auto* ok = new QPushButton(QStringLiteral("Tamam"), &box);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    ok->setFocus();
    QTest::keyPress(box.windowHandle(), Qt::Key_Return);
    ASSERT_FALSE(box.isVisible());
    w.top.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.top));
    w.field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w.field) << QApplication::activeWindow();
    QTest::keyRelease(w.top.windowHandle(), Qt::Key_Return);
    EXPECT_TRUE(w.counter.owned.empty());
    QTest::keyClick(w.top.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(w.counter.owned, (std::vector<QObject*>{w.field, w.panel}));
}

}  // namespace
