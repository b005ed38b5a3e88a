/*
 * Runs the table maintenance behind one button and reports its outcome. A click reaches start(),
 * which reads the settings on the window's thread and hands copies to a worker thread; the worker
 * calls runMaintenance() and posts the outcome back, so done() runs on the window's thread again.
 * worker_ ties the two together: start() sets it, done() clears it, and while it is set another
 * start() returns at once.
 */
#include "tools/repair/repair_window.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QThread>

#include "app/program_run.h"
#include "db/statement_waits.h"
#include "settings/server_settings.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::repair {

namespace {

const QString kTitle = QStringLiteral("Dorvantek  Database Bakım Onarım-Yedekleme ");

}  // namespace

// main() calls this before it builds ProgramRun and the window, so whatever asks for the
// application's name from there on gets this one.
void nameRepairProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("DorvaBakim"));
    QGuiApplication::setApplicationDisplayName(kTitle);
}

RepairWindow::RepairWindow(session::FormContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      startButton_(new QPushButton(QStringLiteral("Bakım Onarım İşlemini Başlat"), this)),
      results_(new QTextEdit(this)) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(kTitle);
    startButton_->setObjectName(QStringLiteral("dxButton1"));
    results_->setObjectName(QStringLiteral("RichEdit1"));
    results_->setReadOnly(true);
    results_->setLineWrapMode(QTextEdit::NoWrap);

    auto* group =
        new QGroupBox(QStringLiteral("Bakım  Onarım  [Programın  hata  verdiği durumlarda  Çalıştırınız "
                                     ".Yada Programda Yavaşlama Durumunda]"));
    group->setObjectName(QStringLiteral("cxGroupBox1"));
    // The caption is drawn in the group's own font (a style sheet's font on the title is not used), in red;
    // the button inside keeps the window's plain font.
    QFont captionFont = group->font();
    captionFont.setBold(true);
    captionFont.setUnderline(true);
    group->setFont(captionFont);
    group->setStyleSheet(QStringLiteral("QGroupBox::title { color: red; }"));
    // Both attributes are set to false explicitly, because a Qt child widget inherits from its
    // parent's font whatever its own font leaves unset; the button would otherwise turn bold and
    // underlined with the caption.
    QFont plain = captionFont;
    plain.setBold(false);
    plain.setUnderline(false);
    startButton_->setFont(plain);
    ui::Column{startButton_}.attachTo(group);

    auto* page = new QWidget;
    ui::Column{group, results_}.attachTo(page);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("cxPageControl1"));
    tabs->addTab(page, QStringLiteral("Bakım Onarım"));
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    ui::Column{tabs, status}.attachTo(this);
    resize(720, 520);

    ui::connect(startButton_, &QPushButton::clicked, this, [this] { start(); });
}

// The worker's function holds `this` and a running QThread must not be deleted, so closing the
// window during a run blocks until the statements end. A done() call still queued by then is
// dropped by Qt along with its receiver.
RepairWindow::~RepairWindow() {
    if (worker_) {
        worker_->wait();
        delete worker_;
    }
}

void RepairWindow::start() {
    if (worker_)
        return;
    // Only tells whether the program connected at its start; the run itself never uses this
    // connection.
    if (!context_.database()) {
        context_.prompter().error(app::noConnectionSinceStartMessage());
        return;
    }
    db::ConnectionSettings connection;
    try {
        connection = settings::connectionSettings(context_.serverSettings());
    } catch (const settings::SettingsError& error) {
        context_.prompter().error(error.message());
        return;
    }
    const QString database = context_.serverSettings().databasename;
    startButton_->setEnabled(false);
    results_->clear();
    // The statements take the server a while on a large database: they run on a connection of their own on
    // this thread, so the window is repainted meanwhile.
    worker_ = QThread::create([this, connection, database] {
        // The settings and the database name were captured by value, since start() may return
        // before this runs.
        MaintenanceResult result;
        QString error;
        try {
            // Connected to the server alone, so a database it does not hold is told by name.
            db::ConnectionSettings server = db::forLongWork(connection, db::LongWork::TableMaintenance);
            server.database.clear();
            // Built inside the thread because a Qt SQL connection may be used only by the thread
            // that created it; it is gone again when the try block ends, before the outcome is
            // posted.
            db::Database db(server, QStringLiteral("repair-worker"));
            result = runMaintenance(db, database);
        } catch (const db::DbError& failure) {
            error = failure.message();
        }
        QMetaObject::invokeMethod(this, ui::guarded([this, result, error] { done(result, error); }),
                                  Qt::QueuedConnection);
    });
    worker_->start();
}

void RepairWindow::done(const MaintenanceResult& result, const QString& error) {
    // The call was posted from within the thread's function, which may still be returning;
    // deleting the thread before it has ended would abort the program.
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
    startButton_->setEnabled(true);
    results_->setPlainText(result.lines.join(QLatin1Char('\n')));
    // Tested first: after a DbError `result` is still the default one, with no lines and no
    // failing table, and its ok() would be true.
    if (!error.isEmpty()) {
        context_.prompter().error(error);
    } else if (result.noTables) {
        context_.prompter().warning(
            QStringLiteral("Veritabanında tablo bulunamadı; bakım yapılacak bir tablo yok."));
    } else if (result.ok()) {
        context_.prompter().information(QStringLiteral("Bakım işlemi başarıyla tamamlandı."));
        results_->clear();
    } else {
        context_.prompter().warning(
            QStringLiteral("Bakım işlemi şu tablolarda sorun buldu: %1\nSonuçlar pencerede listelenmiştir.")
                .arg(result.failing.join(QStringLiteral(", "))));
    }
    emit finished();
}

}  // namespace zitra::repair
