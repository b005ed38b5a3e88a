// Loaded into a program that a test starts (LD_PRELOAD), it is the user of that program's start: every
// message box the program shows is written to the file ZITRA_START_WALK_LOG, one line each, and answered with
// Enter as the user answers it; every other modal dialog is written there and closed with Esc; every window
// the program shows is written there the first time it is seen. Once nothing new has come for a while the
// program is ended as its user ends it: its windows closed as a window manager's close button does, or, where
// ZITRA_START_WALK_EXIT names an action (a program that lives on in the notification area when its window
// closes), that action triggered. The test reads the file and the program's exit.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "ui/guarded.h"

namespace {

namespace ui = zitra::ui;

constexpr int kTickMilliseconds = 100;
// Ticks without a box or a new window before the program is ended.
constexpr int kQuietTicks = 10;

class StartWalk : public QObject {
  public:
    StartWalk() : QObject(qApp), log_(qEnvironmentVariable("ZITRA_START_WALK_LOG")) {
        log_.open(QIODevice::Append | QIODevice::Text);
        timer_.setInterval(kTickMilliseconds);
        ui::connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        timer_.start();
    }

  private:
    void write(const char* kind, const QString& text) {
        QString line = text;
        line.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        log_.write(QByteArray(kind) + ' ' + line.toUtf8() + '\n');
        log_.flush();
    }

    static QString described(const QWidget* window) {
        return QStringLiteral("%1|%2|%3|%4")
            .arg(QString::fromLatin1(window->metaObject()->className()), window->objectName(),
                 window->windowTitle(), window->isMaximized() ? QStringLiteral("maximised") : QString());
    }

    void tick() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || window->inherits("QMenu") || qobject_cast<QMessageBox*>(window) ||
                seen_.contains(window))
                continue;
            seen_.push_back(window);
            write("window", described(window));
            quiet_ = 0;
        }
        if (QWidget* modal = QApplication::activeModalWidget()) {
            quiet_ = 0;
            if (answered_ == modal)
                return;
            answered_ = modal;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                write("box", box->text());
                QTest::keyClick(box, Qt::Key_Return);
            } else {
                write("dialog", described(modal));
                QTest::keyClick(modal, Qt::Key_Escape);
            }
            return;
        }
        if (++quiet_ < kQuietTicks || ended_)
            return;
        ended_ = true;
        const QString exit = qEnvironmentVariable("ZITRA_START_WALK_EXIT");
        if (!exit.isEmpty()) {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* action = window->findChild<QAction*>(exit)) {
                    write("ends", exit);
                    action->trigger();
                    return;
                }
            write("ends", QStringLiteral("no action ") + exit);
        }
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) {
                write("closes", described(window));
                window->close();
            }
    }

    QFile log_;
    QTimer timer_;
    // Pointers that empty when their widget goes, so that a widget made later at the same address is new.
    QPointer<QWidget> answered_;
    QList<QPointer<QWidget>> seen_;
    int quiet_ = 0;
    bool ended_ = false;
};

// Called as the program's application is made: the walk starts once its event loop first runs, when the
// widgets are set up.
void startWalk() {
    ui::singleShot(0, QCoreApplication::instance(), [] {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            new StartWalk;
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startWalk)
