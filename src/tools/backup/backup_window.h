#pragma once

#include <QList>
#include <QWidget>
#include <atomic>
#include <functional>

#include "db/database_copy.h"
#include "session/form_context.h"
#include "tools/backup/backup_job.h"
#include "tools/backup/backup_jobs.h"
#include "tools/backup/backup_schedule.h"
#include "tools/backup/last_backup_line.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QSystemTrayIcon;
class QTableView;
class QThread;
class QTimer;

namespace zitra::backup {

// The backup program's window: the jobs of `ayarlar.ini`, their boxes, the last backup's line and the
// progress of the archive being written. The archives are written on a thread of their own; the window
// starts one run at a time.
class BackupWindow : public QWidget {
    Q_OBJECT
  public:
    BackupWindow(session::FormContext& context, QString jobsPath, QWidget* parent = nullptr);
    ~BackupWindow() override;

    // Looks at the clock and runs the jobs whose time came since it last looked (the timer's tick).
    void checkSchedule();
    bool running() const { return schedule_.running(); }
    // The tray's menu, also the grid's context menu.
    QMenu* trayMenu() const { return menu_; }

    // The database jobs' server and client tools (tests put their own in place).
    void setConnection(std::function<db::ConnectionSettings()> connection) {
        connection_ = std::move(connection);
    }
    void setCopyTools(const db::CopyTools& tools) { tools_ = tools; }

  signals:
    // A run ended and its outcome is shown.
    void runFinished();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void loadJobs();
    void showJobs();
    bool storeJobs(const QList<BackupJob>& jobs);
    void addJob();
    void deleteJob();
    void clearBoxes();
    void fillFromGrid();
    void chooseFolder(QLineEdit* box, const QString& caption);
    void runNow();
    void startRun(const QList<int>& indexes, bool manual);
    void jobDone(const BackupJob& job, const JobOutcome& outcome);
    void finishRun();
    void restoreFromTray();
    void quit(bool removeIcon);
    void setupTray();

    session::FormContext& context_;
    QString jobsPath_;
    QList<BackupJob> jobs_;
    BackupSchedule schedule_;
    std::function<db::ConnectionSettings()> connection_;
    db::CopyTools tools_;
    QThread* worker_ = nullptr;
    std::atomic<bool> cancel_{false};
    bool manualRun_ = false;
    bool quitting_ = false;
    QList<std::pair<BackupJob, JobOutcome>> failures_;
    LastBackupLine lastLine_;

    QLineEdit* source_;
    QLineEdit* target_;
    QList<QLineEdit*> times_;
    QPushButton* runNowButton_;
    QStandardItemModel* model_;
    QTableView* grid_;
    QLabel* lastBackup_;
    QProgressBar* progress_;
    QMenu* menu_;
    QAction* runNowAction_;
    QSystemTrayIcon* tray_ = nullptr;
    QTimer* timer_;
};

}  // namespace zitra::backup
