/*
 * Builds the main window of the administration program: two menus that open forms by class name,
 * an exit button and a status bar with a running clock. Menu actions go through the form registry
 * of the context, so the forms must be registered before a command is used. The exit button,
 * Escape and the window frame all end in closeEvent, which takes the other open windows down too.
 */
#include "admin/admin_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "admin/admin_forms.h"
#include "admin/form_parts.h"
#include "calculator/calculator.h"
#include "format/date_text.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::admin {

AdminWindow::AdminWindow(session::FormContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context) {
    setObjectName(QStringLiteral("Tkontrol"));
    setWindowTitle(QStringLiteral("Yönetim"));

    auto* definitions = menuBar()->addMenu(QStringLiteral("&Tanımlar"));
    auto* rights = menuBar()->addMenu(QStringLiteral("&Kullanıcı Yetkilendirme"));
    const struct {
        QMenu* menu;
        const char* name;
        const char* caption;
        QString formClass;
    } commands[] = {
        {definitions, "actSirket", "&Şirket Bilgi Girişi", kCompanyFormClass},
        {definitions, "actKullanici", "&Kullanıcı Tanımı", kUserFormClass},
        {definitions, "actSifre", "Şi&fre Değiştirme", kPasswordFormClass},
        {rights, "actYetki", "&Yetki Girişi", kRightsFormClass},
    };
    // Captions carry Turkish letters and are decoded as UTF-8, while the object names are plain
    // ASCII. The form class is copied into the lambda because the command table is gone once the
    // constructor returns.
    for (const auto& command : commands) {
        QAction* action = command.menu->addAction(QString::fromUtf8(command.caption));
        action->setObjectName(QString::fromLatin1(command.name));
        const QString formClass = command.formClass;
        ui::connect(action, &QAction::triggered, this,
                    [this, formClass] { context_.forms().open(formClass); });
    }

    auto* panel = new QWidget;
    auto* title = new QLabel(QStringLiteral("Yönetim"));
    title->setObjectName(QStringLiteral("lblBaslik"));
    QFont font = title->font();
    font.setPointSize(font.pointSize() * 2);
    font.setBold(true);
    title->setFont(font);
    QPushButton* exit = makeButton(QStringLiteral("btnCikis"), QStringLiteral("Çıkış"));
    ui::connect(exit, &QPushButton::clicked, this, [this] { askToExit(); });
    ui::Column{ui::Row{title, ui::st, exit, ui::Space{5}}, ui::st}.attachTo(panel);
    setCentralWidget(panel);

    // The third of the four status labels, pnlDurum3 with a width of 250, becomes the clock.
    // showClock writes through clock_ without a check, so this loop has to run before the first
    // call to it.
    const int widths[] = {350, 220, 250, 80};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel;
        label->setObjectName(QStringLiteral("pnlDurum%1").arg(i + 1));
        label->setFixedWidth(widths[i]);
        statusBar()->addWidget(label);
        if (i == 2)
            clock_ = label;
    }
    auto* timer = new QTimer(this);
    ui::connect(timer, &QTimer::timeout, this, [this] { showClock(); });
    timer->start(1000);
    // Shown once by hand, otherwise the label would stay empty until the first timeout a second
    // later.
    showClock();
    resize(800, 500);
}

void AdminWindow::showClock() {
    const QDateTime now = context_.clock().now();
    clock_->setText(QStringLiteral("Tarih ve Saat : ") + format::formatDate(now.date()) + QLatin1Char(' ') +
                    format::formatTime(now.time()));
}

// Only the exit button asks this question; Escape calls close() directly.
void AdminWindow::askToExit() {
    if (context_.prompter().confirm(QStringLiteral("Program Kapatılacaktır. Eminmisiniz ? ! "),
                                    QStringLiteral("UYARI")))
        close();
}

void AdminWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_F12) {
        // Each F12 opens a further calculator, which deletes itself when closed.
        QWidget* window = calculator::createCalculator(this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// The forms are windows of their own; they go with the program, and what is unsaved in them is lost.
void AdminWindow::closeEvent(QCloseEvent* event) {
    // Skipping this window keeps close() from calling this handler again. Closing the others gives
    // each form its own closeEvent, where the company form still settles an unanswered save.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
    event->accept();
}

}  // namespace zitra::admin
