/*
 * Shows and edits the list of backup jobs, and runs them on a worker thread when the timer finds
 * some due or the user asks. The jobs file is read at each show and rewritten at each add or
 * delete; a row of the grid and an index of jobs_ mean the same job. checkSchedule and runNow both
 * lead to startRun. The worker posts each outcome to jobDone and its end to finishRun, which looks
 * at the schedule once more. Widgets are touched on the window's thread only, while cancel_ is
 * shared with the worker.
 */
#include "tools/backup/backup_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <stdexcept>

#include "ui/grid_setup.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::backup {

namespace {

const QString kTitle = QStringLiteral("Dorvantek Yedekleme Aracı");
constexpr int kTickMs = 59000;

QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

QLineEdit* folderBox(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 50);
    return edit;
}

// Takes an empty text or a time of day: "3:05", "03:05" and "23:59" match, "24:00" and "3:5" do
// not. Five characters are the longest form, and the optional outer group is what lets a job leave
// a time unset.
QLineEdit* timeBox(int number, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("Zaman%1").arg(number));
    edit->setMaxLength(5);
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^(([01]?[0-9]|2[0-3]):[0-5][0-9])?$")), edit));
    edit->setMaximumWidth(edit->fontMetrics().averageCharWidth() * 8);
    return edit;
}

}  // namespace

// Builds the widgets and starts the timer but reads no jobs: jobs_ stays empty until the first
// showEvent, so the window has to be shown before anything can fall due.
BackupWindow::BackupWindow(session::FormContext& context, QString jobsPath, QWidget* parent)
    : QWidget(parent),
      context_(context),
      jobsPath_(std::move(jobsPath)),
      schedule_(context.clock().now()),
      connection_(settingsFileConnection),
      source_(folderBox(QStringLiteral("KaynakKlasor"), this)),
      target_(folderBox(QStringLiteral("HedefKlasor"), this)),
      runNowButton_(button(QStringLiteral("  Şimdi    Yedekle"), QStringLiteral("Button8"), this)),
      model_(new QStandardItemModel(0, 6, this)),
      grid_(new QTableView(this)),
      lastBackup_(new QLabel(this)),
      progress_(new QProgressBar(this)),
      menu_(new QMenu(this)),
      timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(kTitle);
    // In the order of a job's times, because addJob and fillFromGrid use one index for both the
    // box and the time.
    for (int i = 1; i <= 4; ++i) times_ << timeBox(i, this);
    auto* sourceBrowse = button(QStringLiteral("..."), QStringLiteral("KaynakSec"), this);
    auto* targetBrowse = button(QStringLiteral("..."), QStringLiteral("HedefSec"), this);
    auto* addButton = button(QStringLiteral("Ekle"), QStringLiteral("dxButton3"), this);
    auto* deleteButton = button(QStringLiteral("Sil/Temizle"), QStringLiteral("dxButton4"), this);
    auto* keepButton = button(QStringLiteral("Ayarları Sakla"), QStringLiteral("dxButton2"), this);
    auto* closeButton = button(QStringLiteral("Kapat"), QStringLiteral("Kapat"), this);
    closeButton->hide();

    model_->setHorizontalHeaderLabels({QStringLiteral("Kaynak Klasör"), QStringLiteral("Hedef Klasör"),
                                       QStringLiteral("1.Zaman"), QStringLiteral("2.Zaman"),
                                       QStringLiteral("3.Zaman"), QStringLiteral("4.Zaman")});
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    grid_->setModel(model_);
    ui::makeReadOnlyRowGrid(grid_);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    lastBackup_->setObjectName(QStringLiteral("SonYedek"));
    lastBackup_->setWordWrap(true);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    auto* contact = new QLabel(QStringLiteral("%1 %2").arg(QCoreApplication::applicationName(),
                                                           QCoreApplication::applicationVersion()),
                               status);
    contact->setObjectName(QStringLiteral("Iletisim"));
    contact->setAlignment(Qt::AlignCenter);
    status->addWidget(contact, 1);

    ui::Column{
        ui::Form{"Kaynak Klasör", source_, sourceBrowse, ui::br, "Hedef Klasör", target_, targetBrowse,
                 ui::br, "1 Zamanı", times_[0], "2 Zamanı", times_[1], "3.Zamanı", times_[2], "4. Zamanı",
                 times_[3], ui::st},
        ui::Row{addButton, deleteButton, keepButton, runNowButton_, closeButton, ui::st},
        grid_,
        lastBackup_,
        progress_,
        status,
    }
        .attachTo(this);

    auto* open = menu_->addAction(QStringLiteral("Ana Ekranı Aç"));
    open->setObjectName(QStringLiteral("AnaEkraniAc"));
    runNowAction_ = menu_->addAction(QStringLiteral("Şimdi Yedekle"));
    runNowAction_->setObjectName(QStringLiteral("SimdiYedekle"));
    auto* iconOnly = menu_->addAction(QStringLiteral("Simge Durumuna  Al"));
    iconOnly->setObjectName(QStringLiteral("SimgeDurumunaAl"));
    menu_->addSeparator();
    auto* exitAction = menu_->addAction(QStringLiteral("Programı Kapat"));
    exitAction->setObjectName(QStringLiteral("ProgramiKapat"));

    ui::connect(sourceBrowse, &QPushButton::clicked, this,
                [this] { chooseFolder(source_, QStringLiteral("Kaynak Klasör")); });
    ui::connect(targetBrowse, &QPushButton::clicked, this,
                [this] { chooseFolder(target_, QStringLiteral("Hedef Klasör")); });
    ui::connect(addButton, &QPushButton::clicked, this, [this] { addJob(); });
    ui::connect(deleteButton, &QPushButton::clicked, this, [this] { deleteJob(); });
    // Empties the boxes and writes nothing; the jobs file changes in addJob and deleteJob.
    ui::connect(keepButton, &QPushButton::clicked, this, [this] { clearBoxes(); });
    ui::connect(runNowButton_, &QPushButton::clicked, this, [this] { runNow(); });
    ui::connect(closeButton, &QPushButton::clicked, this, [this] { quit(false); });
    ui::connect(grid_, &QTableView::doubleClicked, this, [this] { fillFromGrid(); });
    ui::connect(grid_, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& at) { menu_->popup(grid_->viewport()->mapToGlobal(at)); });
    ui::connect(open, &QAction::triggered, this, [this] { restoreFromTray(); });
    ui::connect(runNowAction_, &QAction::triggered, this, [this] { runNow(); });
    ui::connect(iconOnly, &QAction::triggered, this, [this] { quit(true); });
    ui::connect(exitAction, &QAction::triggered, this, [this] { quit(false); });

    setupTray();
    ui::connect(timer_, &QTimer::timeout, this, [this] { checkSchedule(); });
    timer_->start(kTickMs);
}

// The worker's code uses this window and reads cancel_ through a pointer, so it has to end before
// the members go. wait() blocks until the job in hand returns; the flag also keeps the loop from
// starting the next one.
BackupWindow::~BackupWindow() {
    if (worker_) {
        // A run cut short leaves no archive; its temporary files go with it.
        cancel_ = true;
        worker_->wait();
        delete worker_;
    }
    if (tray_)
        tray_->hide();
}

// Looks for a notification area once, at construction. Without one tray_ stays null, which is why
// its other uses test it first.
void BackupWindow::setupTray() {
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    tray_ = new QSystemTrayIcon(icon, this);
    tray_->setToolTip(kTitle);
    tray_->setContextMenu(menu_);
    // Trigger is the plain click; the other reasons, such as the one that opens the context menu,
    // must not bring the window up.
    ui::connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            restoreFromTray();
    });
    tray_->show();
}

// The file is read again whenever the window comes up, so a job written by hand meanwhile shows.
void BackupWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    loadJobs();
}

void BackupWindow::closeEvent(QCloseEvent* event) {
    if (quitting_) {
        event->accept();
        return;
    }
    // The program goes on in the notification area; without one the window could not be reached again, so
    // it is only minimised.
    event->ignore();
    if (tray_ && tray_->isVisible())
        hide();
    else
        showMinimized();
}

// showNormal serves both ways closeEvent puts the window aside, hidden or minimised. Showing a
// hidden window passes through showEvent, so the jobs are read again too.
void BackupWindow::restoreFromTray() {
    QApplication::beep();
    showNormal();
    raise();
    activateWindow();
}

// Ends the program whichever value it gets; removeIcon only takes the tray icon away beforehand.
void BackupWindow::quit(bool removeIcon) {
    if (removeIcon && tray_)
        tray_->hide();
    // Set before close(), or closeEvent would refuse and hide the window instead.
    quitting_ = true;
    close();
    // Closing the window does not end the event loop, since main turns quitOnLastWindowClosed off.
    QCoreApplication::quit();
}

// A file that cannot be read leaves the list empty after the message, so nothing is run from an
// outdated list.
void BackupWindow::loadJobs() {
    try {
        jobs_ = readJobs(jobsPath_);
    } catch (const std::runtime_error& error) {
        context_.prompter().error(QString::fromUtf8(error.what()));
        jobs_.clear();
    }
    showJobs();
}

// Fills the grid in the order of jobs_, which deleteJob and fillFromGrid rely on when they use a
// grid row as an index. The first row becomes current, so a caller wanting another selects it
// afterwards.
void BackupWindow::showJobs() {
    // Before text(), so that a deleted job's failure leaves the label at once.
    lastLine_.keepOnly(jobs_);
    lastBackup_->setText(lastLine_.text());
    model_->removeRows(0, model_->rowCount());
    for (const BackupJob& job : jobs_) {
        QList<QStandardItem*> row{new QStandardItem(job.source), new QStandardItem(job.target)};
        for (const QString& time : job.times) row << new QStandardItem(time);
        model_->appendRow(row);
    }
    if (!jobs_.isEmpty())
        grid_->setCurrentIndex(model_->index(0, 0));
}

// Writes first and takes the new list over only on success, so a failed write leaves jobs_ and the
// grid as they were. Callers pass a changed copy for this reason.
bool BackupWindow::storeJobs(const QList<BackupJob>& jobs) {
    try {
        writeJobs(jobsPath_, jobs);
    } catch (const std::runtime_error& error) {
        context_.prompter().error(QString::fromUtf8(error.what()));
        return false;
    }
    jobs_ = jobs;
    showJobs();
    return true;
}

void BackupWindow::clearBoxes() {
    source_->clear();
    target_->clear();
    for (QLineEdit* box : times_) box->clear();
    source_->setFocus();
}

void BackupWindow::addJob() {
    BackupJob job;
    job.source = source_->text();
    job.target = target_->text();
    for (int i = 0; i < times_.size(); ++i) job.times[i] = normaliseTime(times_[i]->text());
    QList<BackupJob> jobs = jobs_;
    jobs.append(job);
    if (!storeJobs(jobs))
        return;  // the boxes keep what was typed
    // showJobs has just selected row 0; the new job is the last one, at row 3 when there are now
    // four.
    grid_->setCurrentIndex(model_->index(int(jobs_.size()) - 1, 0));
    clearBoxes();
    context_.prompter().information(QStringLiteral("Kayıt Eklendi"));
}

// The boxes tell only whether a deletion is meant: with both folders empty the call just clears
// the times. Otherwise the grid's current row is deleted, whatever the boxes say.
void BackupWindow::deleteJob() {
    if (source_->text().isEmpty() && target_->text().isEmpty()) {
        clearBoxes();
        return;
    }
    const int row = grid_->currentIndex().row();
    // With no current row the index is invalid and row() gives -1.
    if (row < 0 || row >= jobs_.size()) {
        clearBoxes();
        return;
    }
    QList<BackupJob> jobs = jobs_;
    jobs.removeAt(row);
    if (!storeJobs(jobs))
        return;
    clearBoxes();
    context_.prompter().information(QStringLiteral("Kayıt Silindir"));
}

void BackupWindow::fillFromGrid() {
    const int row = grid_->currentIndex().row();
    if (row < 0 || row >= jobs_.size())
        return;
    clearBoxes();
    const BackupJob& job = jobs_[row];
    source_->setText(job.source);
    target_->setText(job.target);
    for (int i = 0; i < times_.size(); ++i) times_[i]->setText(job.times[i]);
    source_->setFocus();
}

// An empty answer means no folder was chosen, and the box keeps its text.
void BackupWindow::chooseFolder(QLineEdit* box, const QString& caption) {
    const QString folder = context_.fileDialogs().folderName(caption, box->text());
    if (!folder.isEmpty())
        box->setText(folder);
}

// Has no running() test of its own, so one run at a time rests on schedule_ giving nothing due
// between setRunning(true) and setRunning(false).
void BackupWindow::checkSchedule() {
    const QList<int> due = schedule_.check(jobs_, context_.clock().now());
    if (!due.isEmpty())
        startRun(due, false);
}

void BackupWindow::runNow() {
    if (running() || jobs_.isEmpty())
        return;
    QList<int> all;
    for (int i = 0; i < jobs_.size(); ++i) all << i;
    startRun(all, true);
}

// Sets up the state of one run and starts its thread. Callers make sure that no run is going on,
// because worker_, failures_ and cancel_ are overwritten here. `manual` decides whether finishRun
// ends with an error box.
void BackupWindow::startRun(const QList<int>& indexes, bool manual) {
    schedule_.setRunning(true);
    manualRun_ = manual;
    failures_.clear();
    cancel_ = false;
    runNowButton_->setEnabled(false);
    runNowAction_->setEnabled(false);
    progress_->setValue(0);

    // Copies of the jobs, not indexes, go to the thread: the user may add or delete jobs, or a
    // show may reload the list, while it works.
    QList<BackupJob> run;
    for (int index : indexes) run << jobs_[index];
    // Taken once, so all jobs of the run share one stamp however long the earlier ones take.
    const QString stamp = archiveStamp(context_.clock().now());
    RunEnvironment environment;
    environment.connection = connection_;
    environment.tools = tools_;
    session::Clock* clock = &context_.clock();
    environment.now = [clock] { return clock->now(); };
    // Called during the job on the worker thread, where widgets may not be touched, so the value
    // is queued to the bar's thread. The fraction is cut to a whole percent: 0.5 shows 50, 0.999
    // shows 99.
    environment.progress = [this](double done) {
        QMetaObject::invokeMethod(progress_,
                                  ui::guarded([this, done] { progress_->setValue(int(done * 100)); }),
                                  Qt::QueuedConnection);
    };
    environment.cancel = &cancel_;
    worker_ = QThread::create([this, run, stamp, environment] {
        for (const BackupJob& job : run) {
            if (cancel_)
                return;
            const JobOutcome outcome = runBackupJob(job, stamp, environment);
            QMetaObject::invokeMethod(this, ui::guarded([this, job, outcome] { jobDone(job, outcome); }),
                                      Qt::QueuedConnection);
        }
    });
    // Queued behind the jobDone calls posted earlier to the same window, so finishRun finds
    // failures_ complete.
    ui::connect(
        worker_, &QThread::finished, this, [this] { finishRun(); }, Qt::QueuedConnection);
    worker_->start();
}

// Runs on the window's thread. lastLine_ carries failures on from run to run, while failures_
// holds those of the present run for the box at its end.
void BackupWindow::jobDone(const BackupJob& job, const JobOutcome& outcome) {
    lastLine_.record(job, outcome);
    lastBackup_->setText(lastLine_.text());
    if (outcome.ok)
        return;
    failures_.append({job, outcome});
    if (tray_ && tray_->isVisible())
        tray_->showMessage(kTitle, outcomeLine(job, outcome), QSystemTrayIcon::Warning);
}

void BackupWindow::finishRun() {
    if (worker_) {
        // finished is emitted shortly before the thread has really ended, and deleting a running
        // QThread is fatal. Clearing the pointer keeps the destructor from deleting it again.
        worker_->wait();
        delete worker_;
        worker_ = nullptr;
    }
    // Has to come before the checkSchedule call at the end, which may start the next run right
    // away and set all this state anew.
    schedule_.setRunning(false);
    runNowButton_->setEnabled(true);
    runNowAction_->setEnabled(true);
    // A scheduled run may end with nobody at the screen, so its failures go to the last-backup
    // line and the tray without a box to dismiss.
    if (manualRun_ && !failures_.isEmpty()) {
        // One line per job that failed, each naming its folder and why.
        QStringList lines;
        for (const auto& [job, outcome] : failures_) lines << outcomeLine(job, outcome);
        context_.prompter().error(lines.join(QLatin1Char('\n')));
    }
    manualRun_ = false;
    emit runFinished();
    // Times that passed while the run was going on are due now.
    checkSchedule();
}

}  // namespace zitra::backup
