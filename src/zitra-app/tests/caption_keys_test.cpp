// The keys the buttons of every window of the main program name in their captions ("Kaydet (F2)", "Çıkış
// Esc"), pressed as a user presses them with the cursor in a field and in a grid of the window: each key runs
// something there (its command, a question or message, another window, the window closed, the list read
// again). A key that a focused field or grid swallows, or that the window never binds, runs nothing.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "production/production_browsers.h"
#include "production/tests/member_test_support.h"
#include "production/tests/production_test_tables.h"
#include "session/open_requests.h"
#include "testing/test_database.h"
#include "zitra-app/testing/main_program_run.h"

namespace zitra::app::test {
namespace {

using testing::MainProgramRun;

// The key a caption names: a function key or Esc standing as a word of its own ("Kaydet (F2)", "Çıkış  Esc",
// "F3-Listele"); none when it names none.
std::optional<Qt::Key> keyNamed(const QString& caption) {
    static const QRegularExpression named(
        QStringLiteral("(?<![\\p{L}\\d])(F(?:1[0-2]|[1-9])|Esc)(?![\\p{L}\\d])"));
    const QRegularExpressionMatch match = named.match(caption);
    if (!match.hasMatch())
        return std::nullopt;
    const QString key = match.captured(1);
    if (key == QLatin1String("Esc"))
        return Qt::Key_Escape;
    return Qt::Key(Qt::Key_F1 + key.mid(1).toInt() - 1);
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

// Keys a caption names that its window leaves unbound on purpose: the purchase serials' window closes by its
// button only.
const std::pair<const char*, Qt::Key> kUnbound[] = {{"TSerinoAlisCoklu", Qt::Key_Escape}};

bool unbound(const QString& className, Qt::Key key) {
    return std::any_of(std::begin(kUnbound), std::end(kUnbound), [&](const auto& entry) {
        return className == QLatin1String(entry.first) && key == entry.second;
    });
}

// The places a user's cursor stands in when the key is pressed: the window's first field that takes typing
// and its first grid, as far as it has them.
std::vector<QWidget*> cursorPlaces(QWidget* window) {
    std::vector<QWidget*> places;
    const auto reachable = [window](QWidget* w) {
        return w->isVisibleTo(window) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
    };
    for (auto* field : window->findChildren<QLineEdit*>())
        if (reachable(field) && !field->isReadOnly() && !qobject_cast<QComboBox*>(field->parentWidget())) {
            places.push_back(field);
            break;
        }
    for (auto* grid : window->findChildren<QAbstractItemView*>())
        if (reachable(grid) && !qobject_cast<QComboBox*>(grid->parentWidget())) {
            places.push_back(grid);
            break;
        }
    return places;
}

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

// Presses the keys of windows one at a time, each in a window opened anew, and keeps the keys that ran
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
        // The keys the window's buttons name, each once, with the caption that names it, and the keys of its
        // command table.
        std::vector<std::pair<Qt::Key, QString>> keys;
        const auto add = [&keys, &className](Qt::Key key, const QString& from) {
            if (!unbound(className, key) &&
                std::none_of(keys.begin(), keys.end(), [key](const auto& k) { return k.first == key; }))
                keys.emplace_back(key, from);
        };
        for (auto* button : window->findChildren<QAbstractButton*>())
            if (button->isVisibleTo(window) && button->isEnabled())
                if (const auto key = keyNamed(button->text()))
                    add(*key, button->text());
        for (const CommandKeys& table : kCommandKeys)
            if (className == QLatin1String(table.className)) {
                tabled << className;
                for (const Qt::Key key : table.keys) add(key, QKeySequence(key).toString());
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

// Every window the main program registers, opened as its menu item opens it.
TEST(CaptionKeys, everyKeyAButtonsCaptionNamesRunsFromAFieldAndFromAGridOfItsWindow) {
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
TEST(CaptionKeys, theOrdersKeysRunFromAFieldAndFromAGridOfItsWindow) {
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
