// The keys of every window, pressed where a clerk stands when he presses them: in the window's first field
// and in its list. A key a button's caption names ("Kaydet F2", "Çıkış Esc", "Sil (F3)") does what a click on
// the button does; a key of a window's command table that no caption names runs something there. A key a
// focused field or list takes for itself (a list's F2 starting to edit its cell) shows as a key that did
// nothing, or something else, where the click did its work.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "production/production_browsers.h"
#include "production/tests/member_test_support.h"
#include "production/tests/production_test_tables.h"
#include "session/open_requests.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "zitra-app/testing/main_program_run.h"

namespace zitra::app::test {
namespace {

using testing::MainProgramRun;

// The key a caption names: a function key or Esc standing as a word of its own ("Kaydet (F2)", "Çıkış  Esc",
// "F3-Listele"), with the modifiers written before it ("Ctrl+F5"); none when it names none.
std::optional<QKeyCombination> keyNamedBy(const QString& caption) {
    static const QRegularExpression named(
        QStringLiteral(R"((?<![\p{L}\d+])((?:(?:Ctrl|Alt|Shift)\+)*)(F(?:1[0-2]|[1-9])|Esc)(?![\p{L}\d]))"));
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
        {"F3-Listele", QKeyCombination(Qt::Key_F3)},
        {"Çıkış  Esc", QKeyCombination(Qt::Key_Escape)},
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

// The places a user's cursor stands in when the key is pressed: the window's first field and its first list,
// as far as it has them.
std::vector<QWidget*> cursorPlaces(QWidget* window) {
    std::vector<QWidget*> places;
    for (const Place place : {Place::Field, Place::List})
        if (QWidget* at = placeIn(window, place))
            places.push_back(at);
    return places;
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

// Windows whose buttons' captions name no key, or not all of theirs: the keys of their command tables.
struct CommandKeys {
    const char* className;
    std::vector<Qt::Key> keys;
};
const CommandKeys kCommandKeys[] = {
    {"Turetimreceteleri", {Qt::Key_F2, Qt::Key_F3, Qt::Key_Escape}},
    {"TUretimEmri", {Qt::Key_F2, Qt::Key_F3, Qt::Key_Escape}},
    {"Ttalepkarsilama", {Qt::Key_F3, Qt::Key_F2, Qt::Key_Escape}},
    {"THesapKartiTanimi", {Qt::Key_F2, Qt::Key_F3, Qt::Key_Escape}},
    // The slips a start of production opens: their menu's keys act wherever the cursor is.
    {"TUretimUretimdenGiris", {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F10}},
    {"TUretimStokSarf", {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F10}},
    {"TUretimStokFire", {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F10}},
};

// What a key press set going in a window: a button's or an entry's command, a message or question, a window
// shown (a pick list, another window, a box closed at once), the window gone, a grid's rows read again.
class Happenings : public QObject {
  public:
    Happenings(QWidget* window, const MainProgramRun& run)
        : window_(window), run_(run), told_(run.messages().size()) {
        // A button's own shortcut presses it at once and clicks it a moment later.
        for (auto* button : window->findChildren<QAbstractButton*>()) {
            spies_.push_back(std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked));
            spies_.push_back(std::make_unique<QSignalSpy>(button, &QAbstractButton::pressed));
        }
        for (auto* shortcut : window->findChildren<QShortcut*>())
            spies_.push_back(std::make_unique<QSignalSpy>(shortcut, &QShortcut::activated));
        for (auto* action : window->findChildren<QAction*>())
            spies_.push_back(std::make_unique<QSignalSpy>(action, &QAction::triggered));
        for (auto* view : window->findChildren<QAbstractItemView*>())
            if (QAbstractItemModel* model = view->model()) {
                spies_.push_back(std::make_unique<QSignalSpy>(model, &QAbstractItemModel::modelReset));
                spies_.push_back(std::make_unique<QSignalSpy>(model, &QAbstractItemModel::rowsInserted));
                spies_.push_back(std::make_unique<QSignalSpy>(model, &QAbstractItemModel::rowsRemoved));
                spies_.push_back(std::make_unique<QSignalSpy>(model, &QAbstractItemModel::layoutChanged));
            }
        qApp->installEventFilter(this);
    }
    ~Happenings() override { qApp->removeEventFilter(this); }

    bool any() const {
        if (!window_ || !window_->isVisible() || shownElsewhere_ || run_.messages().size() != told_)
            return true;
        for (const auto& spy : spies_)
            if (spy->isValid() && spy->count() > 0)
                return true;
        return false;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* shown = qobject_cast<QWidget*>(watched); shown && shown->isWindow() && shown != window_)
                shownElsewhere_ = true;
        return false;
    }

  private:
    QPointer<QWidget> window_;
    const MainProgramRun& run_;
    qsizetype told_;
    bool shownElsewhere_ = false;
    std::vector<std::unique_ptr<QSignalSpy>> spies_;
};

// The window of the class that the last show() opened, standing in front.
QWidget* shownWindowOf(MainProgramRun& run, const QString& className) {
    QWidget* window = run.context().forms().latest(className);
    if (!window || !window->isVisible() || !run.shownWindows().contains(window))
        return nullptr;
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    return window;
}

// Presses the keys of the command tables, each in its window opened anew, and keeps the keys that ran
// nothing.
class KeyWalk {
  public:
    explicit KeyWalk(MainProgramRun& run) : run_(run) {}

    // `open` shows a window of the class in front (null: none opened), `close` closes what it opened.
    void walk(const QString& className, const std::function<QWidget*()>& open,
              const std::function<void()>& close) {
        SCOPED_TRACE(className.toStdString());
        QWidget* window = open();
        if (!window) {
            close();
            return;
        }
        // The keys of its command table, each once.
        std::vector<std::pair<Qt::Key, QString>> keys;
        for (const CommandKeys& table : kCommandKeys)
            if (className == QLatin1String(table.className)) {
                tabled << className;
                for (const Qt::Key key : table.keys)
                    if (std::none_of(keys.begin(), keys.end(),
                                     [key](const auto& k) { return k.first == key; }))
                        keys.emplace_back(key, QKeySequence(key).toString());
            }
        if (keys.empty()) {
            close();
            return;
        }
        const std::size_t places = cursorPlaces(window).size();
        close();
        for (const auto& [key, caption] : keys)
            for (std::size_t place = 0; place < places; ++place) {
                QWidget* fresh = open();
                const std::vector<QWidget*> at = fresh ? cursorPlaces(fresh) : std::vector<QWidget*>{};
                if (place >= at.size()) {
                    close();
                    break;
                }
                QWidget* target = at[place];
                target->setFocus(Qt::OtherFocusReason);
                QApplication::processEvents();
                if (target->hasFocus()) {
                    bool ran = false;
                    {
                        const Happenings happenings(fresh, run_);
                        QTest::keyClick(target, key);
                        QApplication::processEvents();
                        ran = happenings.any();
                    }
                    ++pressed;
                    if (!ran)
                        silent << className + QStringLiteral(" \"") + caption + QStringLiteral("\" in ") +
                                      QString::fromLatin1(target->metaObject()->className()) + u' ' +
                                      target->objectName();
                }
                close();
                run_.clearMessages();
            }
    }

    QStringList silent;
    QStringList tabled;  // the classes of the command tables that opened a window
    int pressed = 0;

  private:
    MainProgramRun& run_;
};

void expectEveryKeyRan(const KeyWalk& walk) {
    EXPECT_GT(walk.pressed, 0);
    EXPECT_TRUE(walk.silent.isEmpty()) << walk.silent.size() << " keys ran nothing:\n"
                                       << walk.silent.join(u'\n').toStdString();
}

// Every window of a command table the main program registers, opened as its menu item opens it.
TEST(CommandKeys, everyKeyOfTheCommandTablesRunsFromAFieldAndFromAGridOfItsWindow) {
    MainProgramRun run;
    KeyWalk walk(run);
    for (const QString& className : run.classes())
        walk.walk(
            className,
            [&] {
                run.show(className);
                return shownWindowOf(run, className);
            },
            [&] { run.closeShown(); });
    expectEveryKeyRan(walk);
    for (const CommandKeys& table : kCommandKeys) {
        if (QLatin1String(table.className) == QLatin1String(production::kOrderEditorClass))
            continue;
        EXPECT_TRUE(walk.tabled.contains(QLatin1String(table.className)))
            << table.className << " opened no window";
    }
}

// The production order, which only a recipe's list or the order list opens: a new order of a stored recipe
// each time.
TEST(CommandKeys, theOrdersKeysRunFromAFieldAndFromAGridOfItsWindow) {
    MainProgramRun run;
    production::test::clearRecipesAndOrders();
    production::test::storeOrangeRecipe();
    KeyWalk walk(run);
    const QString className = QString::fromLatin1(production::kOrderEditorClass);
    QPointer<QWidget> window;
    walk.walk(
        className,
        [&] {
            window = run.context().forms().open(
                className, std::any(session::UGIsEmri_{
                               false, {}, QStringLiteral("100"), QStringLiteral("PORTAKAL KOLI")}));
            if (!window)
                return static_cast<QWidget*>(nullptr);
            window->show();
            window->activateWindow();
            (void)QTest::qWaitForWindowActive(window);
            return window.data();
        },
        [&] {
            if (window)
                window->close();
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            delete window.data();
        });
    expectEveryKeyRan(walk);
    EXPECT_TRUE(walk.tabled.contains(className));
    production::test::clearRecipesAndOrders();
}

}  // namespace
}  // namespace zitra::app::test
