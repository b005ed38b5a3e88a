#include "zitra-app/testing/main_program_run.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>

#include "session/guarded_application.h"
#include "settings/server_settings.h"
#include "shell/data_module.h"
#include "testing/fake_services.h"
#include "testing/scripted_prompter.h"
#include "testing/test_database.h"
#include "ui/guarded.h"
#include "zitra-app/main_program_windows.h"

namespace zitra::testing {

namespace {

// Records every text before anything is answered, so both modes give the same list in the same
// order. Without `modal` no box appears and a question returns its default answer.
class DefaultAnswers : public session::Prompter {
  public:
    void showMessage(session::MessageKind kind, const QString& text, const QString& title) override {
        shown << text;
        if (modal)
            boxes.showMessage(kind, text, title);
    }
    session::Answer ask(const QString& text, session::Answers buttons, session::Answer defaultAnswer,
                        const QString& title) override {
        shown << text;
        return modal ? boxes.ask(text, buttons, defaultAnswer, title) : defaultAnswer;
    }
    QStringList shown;
    bool modal = false;
    ScriptedPrompter boxes;
};

class NothingChosen : public session::PickerLauncher {
  public:
    std::optional<QVariantMap> pick(const QString&, const std::any&) override { return std::nullopt; }
};

class FileQuestionsCancelled : public session::FileDialogs {
  public:
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }
};

class ModalsClosed : public session::DialogRunner {
  public:
    // The dialog is never shown or executed: the caller gets Rejected at once, and the caption is
    // kept because show() has no other way to learn a pick list's title.
    int run(QDialog& dialog) override {
        lastTitle = dialog.windowTitle();
        return QDialog::Rejected;
    }
    QString lastTitle;
};

void logInAdministrator(session::FormContext& context, db::Database& database) {
    context.setDatabase(&database);
    auto& login = context.sirketBilgileri();
    login.SIRKOD = QString::fromUtf8(kCompany);
    login.UserName = QString::fromUtf8(kAdminName);
    login.UserCode = QString::fromUtf8(kAdminCode);
    login.YETKI = QStringLiteral("A");
    login.PARA = QStringLiteral("TL");
    login.SSKNO = QStringLiteral("HAYIR");
    login.DONEM = 1;
    login.DONEMKODU = 1;
}

}  // namespace

// The order of the members matters: `context` is built from the services above it and `kaynak`
// from `context`, and destruction runs in reverse, so each outlives what was built from it.
struct MainProgramRun::Services {
    session::Session session;
    DefaultAnswers prompter;
    NothingChosen pickers;
    FileQuestionsCancelled fileDialogs;
    FakeClock clock;
    settings::ServerSettings serverSettings;
    ModalsClosed dialogs;
    session::FormContext context{session, prompter, pickers, fileDialogs, clock, serverSettings};
    shell::TKaynak kaynak{context};
    // A window that runs a modal loop of its own, past the dialog runner, is closed from inside that loop.
    QTimer modalCloser;
    session::Prompter* reporterBefore = nullptr;
};

MainProgramRun::MainProgramRun(Boxes boxes, db::Database* database)
    : services_(std::make_unique<Services>()) {
    // Installed before the rest of the setup. The reporter it replaces is kept, because the
    // destructor has to put it back before the prompter goes; overlapping runs must therefore end
    // in reverse order.
    services_->reporterBefore = session::GuardedApplication::reportThrough(&services_->prompter);
    if (boxes == Boxes::Modal) {
        services_->prompter.modal = true;
        services_->prompter.boxes.showBoxesModally();
        services_->prompter.boxes.answerUnscriptedByDefault();
    }
    session::FormContext& ctx = services_->context;
    ctx.setDialogRunner(&services_->dialogs);
    logInAdministrator(ctx, database ? *database : testDatabase());
    ctx.setLookups(&services_->kaynak);
    services_->kaynak.reopenForCompany();
    app::registerMainProgramWindows(ctx);
    // Off screen a modal window need not be the active one, so every shown modal window is looked for.
    ui::connect(&services_->modalCloser, &QTimer::timeout, [this] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // A message box is the prompter's, which answers it by a key of its own.
            if (!widget->isVisible() || widget->windowModality() == Qt::NonModal ||
                qobject_cast<QMessageBox*>(widget))
                continue;
            // Only the first caption since show() cleared it is kept, so a second modal window
            // opened on the way does not rename the pick list.
            if (services_->dialogs.lastTitle.isEmpty())
                services_->dialogs.lastTitle = widget->windowTitle();
            if (auto* dialog = qobject_cast<QDialog*>(widget)) {
                // A dialog that must be answered ignores Escape; it is ended all the same.
                dialog->reject();
                if (dialog->isVisible())
                    dialog->done(QDialog::Rejected);
            } else {
                widget->close();
            }
        }
    });
    // The timer fires only while events are processed, which includes a modal window's own loop.
    // Such a window can stand for up to about 50 ms before it is closed, and that wait counts in
    // the seconds open() returns.
    services_->modalCloser.start(50);
}

MainProgramRun::~MainProgramRun() {
    session::GuardedApplication::reportThrough(services_->reporterBefore);
}

session::FormContext& MainProgramRun::context() {
    return services_->context;
}

FakeClock& MainProgramRun::clock() {
    return services_->clock;
}

QStringList MainProgramRun::classes() {
    return services_->context.forms().registeredClasses();
}

void MainProgramRun::show(const QString& className) {
    // Taken before anything opens, so a show() that throws halfway still lets closeShown() find
    // what it left. The entries are QPointers: one whose widget is deleted turns null and cannot
    // match a new widget at the same address.
    before_.clear();
    for (QWidget* widget : QApplication::topLevelWidgets()) before_ << widget;
    session::FormRegistry& forms = services_->context.forms();
    services_->dialogs.lastTitle.clear();
    // A null window means the class is run as a pick list instead; its title then comes from
    // whichever modal closer met it, and stays empty if none did.
    if (QWidget* window = forms.open(className)) {
        shownTitle_ = window->windowTitle();
    } else {
        forms.pick(className, {});
        shownTitle_ = services_->dialogs.lastTitle;
    }
    QApplication::processEvents();
}

QList<QWidget*> MainProgramRun::shownWindows() const {
    QList<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (!before_.contains(widget) && !widget->parentWidget() && widget->isVisible())
            shown << widget;
    return shown;
}

void MainProgramRun::closeShown() {
    // Closing one window may close and delete others it opened, so each is held until its turn comes.
    QList<QPointer<QWidget>> shown;
    // Hidden windows are taken too, unlike in shownWindows(), so a window that was created but
    // never shown does not pile up over a long walk.
    for (QWidget* widget : QApplication::topLevelWidgets())
        // A popup or a dialog with a parent goes with its window.
        if (!before_.contains(widget) && !widget->parentWidget())
            shown << widget;
    for (const QPointer<QWidget>& widget : std::as_const(shown)) {
        if (!widget)
            continue;
        // With delete-on-close off, close() does not schedule a deletion itself. The window is
        // then deleted below even when its close handler refuses to close.
        widget->setAttribute(Qt::WA_DeleteOnClose, false);
        widget->close();
        if (widget)
            widget->deleteLater();
    }
    // processEvents() alone may leave deferred deletions waiting when no event loop is running, so
    // they are delivered explicitly before the next window opens.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

double MainProgramRun::open(const QString& className) {
    const auto start = std::chrono::steady_clock::now();
    try {
        show(className);
    } catch (...) {
        // The windows are closed before the exception goes on, so one failing class leaves nothing
        // standing for the next.
        closeShown();
        throw;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    closeShown();
    return seconds;
}

const QStringList& MainProgramRun::messages() const {
    return services_->prompter.shown;
}

void MainProgramRun::clearMessages() {
    services_->prompter.shown.clear();
}

void writeSeedCards() {
    static const char* const kCards[] = {
        "INSERT INTO doviztur (SIRKOD, KODU, ADI) VALUES (?, 1, 'TL')",
        "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, HESAPTURU) VALUES (?, 120, 'LİMON A.Ş.', "
        "'TL', 1)",
        "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM) VALUES (?, '1', 'PORTAKAL', 'KG')",
        "INSERT INTO banka (SIRKOD, KODU, ADI, DOVIZCINSI) VALUES (?, 5, 'ZİRAAT', 'TL')",
        "INSERT INTO kasatnm (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ KASA')",
        "INSERT INTO hesapplani (SirKod, HesapKodu, DONEM, DONEMKODU, HesapKoduB, Aciklama1) "
        "VALUES (?, '191', 1, 1, '191', 'İNDİRİLECEK KDV')",
    };
    // Each statement's single placeholder takes the company code. These are plain inserts into the
    // test database, even for a run given another one, and nothing is cleared first, so a second
    // call inserts the same cards again.
    for (const char* card : kCards)
        testDatabase().exec(QString::fromUtf8(card), {QString::fromUtf8(kCompany)});
}

// Must be kept in step with the inserts above; "1" is the code of both the stock card and the cash
// box, so four codes serve five cards.
QStringList seedCardCodes() {
    return {QStringLiteral("120"), QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("191")};
}

}  // namespace zitra::testing
