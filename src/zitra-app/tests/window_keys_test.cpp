// Every key a window's button names ("Kaydet F2", "Çıkış Esc", "Sil (F3)") does what a click on that button
// does, pressed where a clerk stands when he presses it: in the window's first field and in its list. A key a
// focused field or list takes for itself (a list's F2 starting to edit its cell) shows here as a key that did
// nothing, or something else, where the click did its work.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <optional>
#include <sstream>

#include "testing/widget_helpers.h"
#include "zitra-app/testing/main_program_run.h"

namespace zitra::app::test {
namespace {

using testing::MainProgramRun;

// The key a caption names: a function key or Esc standing as a word of its own, with the modifiers written
// before it ("Ctrl+F5").
std::optional<QKeyCombination> keyNamedBy(const QString& caption) {
    static const QRegularExpression named(
        QStringLiteral(R"((?:^|[\s(\[])((?:(?:Ctrl|Alt|Shift)\+)*)(F(?:1[0-2]|[1-9])|Esc)(?=$|[\s)\]]))"));
    const QRegularExpressionMatch m = named.match(caption);
    if (!m.hasMatch())
        return std::nullopt;
    Qt::KeyboardModifiers modifiers;
    const QString written = m.captured(1);
    if (written.contains(QLatin1String("Ctrl")))
        modifiers |= Qt::ControlModifier;
    if (written.contains(QLatin1String("Alt")))
        modifiers |= Qt::AltModifier;
    if (written.contains(QLatin1String("Shift")))
        modifiers |= Qt::ShiftModifier;
    const QString key = m.captured(2);
    if (key == QLatin1String("Esc"))
        return QKeyCombination(modifiers, Qt::Key_Escape);
    return QKeyCombination(modifiers, Qt::Key(Qt::Key_F1 + key.mid(1).toInt() - 1));
}

TEST(WindowKeys, aCaptionNamesItsKeyOnlyAsAWordOfItsOwn) {
    const struct {
        const char* caption;
        std::optional<QKeyCombination> key;
    } cases[] = {
        {"Kaydet F2", QKeyCombination(Qt::Key_F2)},
        {"Çıkış Esc", QKeyCombination(Qt::Key_Escape)},
        {"Çıkış (Esc)", QKeyCombination(Qt::Key_Escape)},
        {"Çıkış [Esc]", QKeyCombination(Qt::Key_Escape)},
        {"Sil F3 ", QKeyCombination(Qt::Key_F3)},
        {"Listele F10", QKeyCombination(Qt::Key_F10)},
        {"Yazdır Ctrl+F5", QKeyCombination(Qt::ControlModifier, Qt::Key_F5)},
        {"F1", QKeyCombination(Qt::Key_F1)},
        {"Kaydet", std::nullopt},
        {"F2F", std::nullopt},
        {"ESCAPE", std::nullopt},
        {"Fiş No", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(keyNamedBy(QString::fromUtf8(c.caption)), c.key) << c.caption;
}

// Where the clerk stands when he presses the key.
enum class Place { Field, List };

const char* placeName(Place place) {
    return place == Place::Field ? "its first field" : "its list";
}

// What a press brought about, as the clerk sees it.
struct Outcome {
    QStringList told;    // messages and questions, in order
    bool stays = false;  // the window still stands
    QStringList opened;  // the captions of the windows it opened
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    return out << "told [" << outcome.told.join(QStringLiteral(" | ")).toStdString() << "], "
               << (outcome.stays ? "stays" : "closed") << ", opened ["
               << outcome.opened.join(QStringLiteral(", ")).toStdString() << "]";
}

bool takesTyping(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return !edit->isReadOnly();
    return qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget);
}

// The widget of `window` standing for `place`: the first field of its focus chain that takes typing, or its
// first list; none where the window has no such.
QWidget* placeIn(QWidget* window, Place place) {
    if (place == Place::List) {
        for (QAbstractItemView* list : window->findChildren<QAbstractItemView*>())
            if (list->isVisibleTo(window) && list->isEnabled() && list->focusPolicy() != Qt::NoFocus &&
                !qobject_cast<QComboBox*>(list->parentWidget()))
                return list;
        return nullptr;
    }
    QWidget* first = window->nextInFocusChain();
    for (QWidget* w = first; w && w != window; w = w->nextInFocusChain()) {
        if (w->isWindow() || !window->isAncestorOf(w))
            continue;
        if (w->isVisibleTo(window) && w->isEnabled() && takesTyping(w))
            return w;
        if (w->nextInFocusChain() == first)
            break;
    }
    return nullptr;
}

// A button a caption names a key of.
struct KeyedButton {
    int window;  // among the windows the opening shows
    int index;   // among that window's buttons
    QString caption;
    QKeyCombination key;
};

QList<QAbstractButton*> buttonsOf(QWidget* window) {
    return window->findChildren<QAbstractButton*>();
}

// The captions of the windows shown while it watches: the run closes a modal one at once, so a window
// standing afterwards is not all a press opened.
class ShownWindows : public QObject {
  public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    QStringList captions;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && !widget->windowTitle().isEmpty() &&
                !captions.contains(widget->windowTitle()))
                captions << widget->windowTitle();
        }
        return false;
    }
};

QList<QWidget*> standingWindows() {
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->isWindow())
            windows << widget;
    return windows;
}

class WindowKeysWalk : public ::testing::Test {
  protected:
    void SetUp() override { testing::writeSeedCards(); }

    // The keyed buttons the opening of `className` shows, enabled.
    std::vector<KeyedButton> keyedButtons(const QString& className) {
        std::vector<KeyedButton> found;
        run.show(className);
        const QList<QWidget*> windows = run.shownWindows();
        for (int w = 0; w < windows.size(); ++w) {
            const QList<QAbstractButton*> buttons = buttonsOf(windows[w]);
            for (int b = 0; b < buttons.size(); ++b) {
                QAbstractButton* button = buttons[b];
                if (!button->isVisibleTo(windows[w]) || !button->isEnabled())
                    continue;
                if (const auto key = keyNamedBy(button->text()))
                    found.push_back({w, b, button->text(), *key});
            }
        }
        run.closeShown();
        settle();
        return found;
    }

    static void settle() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens `className` again and does `act` on the button's window with the focus at `place`; nullopt when
    // the window has no such place or the button is not the one found before.
    std::optional<Outcome> observe(const QString& className, const KeyedButton& keyed, Place place,
                                   const std::function<void(QWidget* at, QAbstractButton* button)>& act) {
        std::optional<Outcome> outcome;
        run.show(className);
        const QList<QWidget*> windows = run.shownWindows();
        QPointer<QWidget> window = windows.value(keyed.window);
        QAbstractButton* button = window ? buttonsOf(window).value(keyed.index) : nullptr;
        QWidget* at = window ? placeIn(window, place) : nullptr;
        if (button && button->text() == keyed.caption && button->isEnabled() && at) {
            window->activateWindow();
            (void)QTest::qWaitForWindowActive(window);
            at->setFocus(Qt::OtherFocusReason);
            settle();
            if (QApplication::focusWidget() == at) {
                const QList<QWidget*> before = standingWindows();
                run.clearMessages();
                outcome.emplace();
                {
                    ShownWindows shown;
                    act(at, button);
                    settle();
                    outcome->opened = shown.captions;
                }
                outcome->told = run.messages();
                outcome->stays = window && window->isVisible();
                for (QWidget* standing : standingWindows())
                    if (!before.contains(standing))
                        standing->close();
                outcome->opened.sort();
            }
        }
        run.closeShown();
        settle();
        run.clearMessages();
        return outcome;
    }

    MainProgramRun run;
};

// Buttons whose caption names a key the window does not bind, as the window was made.
const QSet<QString> kCaptionOnly = {
    QStringLiteral("TSerinoAlisCoklu Çıkış  (Esc)"),
};

TEST_F(WindowKeysWalk, everyKeyAButtonNamesDoesWhatItsClickDoesFromTheFirstFieldAndFromTheList) {
    int pressed = 0;
    QStringList faults;
    for (const QString& className : run.classes()) {
        for (const KeyedButton& keyed : keyedButtons(className)) {
            if (kCaptionOnly.contains(className + QLatin1Char(' ') + keyed.caption))
                continue;
            for (const Place place : {Place::Field, Place::List}) {
                const auto clicked = observe(className, keyed, place, [](QWidget*, QAbstractButton* button) {
                    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                });
                if (!clicked)
                    continue;
                const auto keyed_ =
                    observe(className, keyed, place, [&keyed](QWidget* at, QAbstractButton* button) {
                        testing::pressKey(at, keyed.key.key(), keyed.key.keyboardModifiers());
                        // A button's own shortcut clicks it as the eye can follow: pressed now, let go
                        // shortly.
                        QPointer<QAbstractButton> pressedButton = button;
                        (void)QTest::qWaitFor([&] { return !pressedButton || !pressedButton->isDown(); },
                                              1000);
                    });
                if (!keyed_)
                    continue;
                ++pressed;
                if (!(*keyed_ == *clicked)) {
                    std::ostringstream both;
                    both << "the key: " << *keyed_ << "; the click: " << *clicked;
                    faults << QStringLiteral("%1 \"%2\" from %3: %4")
                                  .arg(className, keyed.caption, QString::fromLatin1(placeName(place)),
                                       QString::fromStdString(both.str()));
                }
            }
        }
    }
    EXPECT_GT(pressed, 100);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " keys that do not do what their button does:\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace zitra::app::test
