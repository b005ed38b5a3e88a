#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <any>
#include <optional>

#include "session/clock.h"
#include "session/file_dialogs.h"
#include "session/picker_launcher.h"

namespace zitra::testing {

// A clock that stands still where the test puts it (by default 15.01.2024 10:00). Lists search as each key
// is typed unless the test sets a typing pause.
class FakeClock : public session::Clock {
  public:
    QDate today() const override { return now_.date(); }
    QDateTime now() const override { return now_; }
    std::chrono::milliseconds typingPause() const override { return typingPause_; }
    void setTypingPause(std::chrono::milliseconds pause) { typingPause_ = pause; }

    void setNow(const QDateTime& now) { now_ = now; }
    // Keeps the time of day.
    void setToday(const QDate& date) { now_.setDate(date); }

  private:
    QDateTime now_{QDate(2024, 1, 15), QTime(10, 0)};
    std::chrono::milliseconds typingPause_{0};
};

// File dialogs answered from a queue per kind. A dialog with nothing queued fails the test and is cancelled;
// queue an empty name to script a user who cancels.
class FakeFileDialogs : public session::FileDialogs {
  public:
    enum class Kind { Save, Open, Folder };
    struct Request {
        Kind kind;
        QString caption;
        QString filter;
        QString suggested;
    };

    ~FakeFileDialogs() override;

    void queueSaveName(const QString& fileName) { saveNames_.append(fileName); }
    void queueOpenName(const QString& fileName) { openNames_.append(fileName); }
    void queueFolderName(const QString& folder) { folderNames_.append(folder); }
    const QList<Request>& requests() const { return requests_; }
    // From now on a dialog with nothing queued is cancelled without failing the test: for walks through
    // windows whose dialogs nobody lists.
    void cancelUnscripted() { cancelUnscripted_ = true; }

    QString saveFileName(const QString& caption, const QString& filter,
                         const QString& suggested = {}) override;
    QString openFileName(const QString& caption, const QString& filter,
                         const QString& suggested = {}) override;
    QString folderName(const QString& caption, const QString& suggested = {}) override;

  private:
    QString answer(QList<QString>& queue, const Request& request);

    QList<QString> saveNames_;
    QList<QString> openNames_;
    QList<QString> folderNames_;
    QList<Request> requests_;
    bool cancelUnscripted_ = false;
};

// Pick lists answered from a script of (class name, chosen row); std::nullopt scripts a user who closes the
// list without choosing. A pick that was not scripted, or of another list, fails the test and chooses
// nothing. Scripted picks left unused fail the test when the launcher is destroyed.
class FakePickerLauncher : public session::PickerLauncher {
  public:
    struct Request {
        QString className;
        std::any request;
    };

    ~FakePickerLauncher() override;

    void expectPick(const QString& className, std::optional<QVariantMap> row);
    const QList<Request>& requests() const { return requests_; }
    // From now on a pick that was not scripted chooses nothing without failing the test: for walks through
    // windows whose pick lists nobody lists.
    void chooseNothingUnscripted() { chooseNothingUnscripted_ = true; }

    std::optional<QVariantMap> pick(const QString& className, const std::any& request) override;

  private:
    struct Scripted {
        QString className;
        std::optional<QVariantMap> row;
    };
    QList<Scripted> script_;
    bool chooseNothingUnscripted_ = false;
    QList<Request> requests_;
};

}  // namespace zitra::testing
