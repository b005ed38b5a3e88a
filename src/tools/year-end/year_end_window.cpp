/*
 * Runs the year-end steps from one window and tells the user how each one ended. The first show
 * fills the company chooser and fixes the day for the slips; after that each button checks its
 * conditions, disables the controls, runs its step on the calling thread and reports the result.
 * The three carry-overs share one path and differ only in the function passed to it, while
 * creating the database has its own. The steps call back into the gauge and the phase text, which
 * process events so that the window repaints during the work.
 */
#include "tools/year-end/year_end_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "app/program_run.h"
#include "db/statement_waits.h"
#include "report_form/listing_guard.h"
#include "tools/year-end/account_carry_over.h"
#include "tools/year-end/new_year_database.h"
#include "tools/year-end/paper_carry_over.h"
#include "tools/year-end/stock_carry_over.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::year_end {

namespace {

const QString kNoCompany = QStringLiteral("Bir Şirket Seçiniz!");

// The object name is how the tests find a button, so it has to stay the same when the caption
// changes.
QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace

void nameYearEndProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("DorvaDevir"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Dorvantek  Devir"));
}

YearEndWindow::YearEndWindow(session::FormContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      chooser_(new QComboBox(this)),
      createButton_(button(QStringLiteral("Yeni DataBase Oluştur"), QStringLiteral("dxButton2"), this)),
      stockButton_(button(QStringLiteral("Depo Devrine Başla"), QStringLiteral("dxButton3"), this)),
      accountButton_(button(QStringLiteral("Cari Devrine Başla"), QStringLiteral("dxButton1"), this)),
      paperButton_(button(QStringLiteral("Çek Senet Devrine Başla"), QStringLiteral("dxButton4"), this)),
      gauge_(new QProgressBar(this)),
      phase_(new QLabel(this)) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Dorvantek Devir"));
    chooser_->setObjectName(QStringLiteral("ComboBox1"));
    // Room for a company name of its full width (40 letters).
    chooser_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    chooser_->setMinimumContentsLength(40);
    gauge_->setObjectName(QStringLiteral("g1"));
    // The steps report whole percentages, so the value goes to the gauge unscaled.
    gauge_->setRange(0, 100);
    gauge_->hide();
    phase_->setObjectName(QStringLiteral("Label2"));
    ui::Column{
        ui::Form{"Şirket", chooser_},
        createButton_,
        stockButton_,
        accountButton_,
        paperButton_,
        gauge_,
        phase_,
        ui::st,
    }
        .attachTo(this);

    ui::connect(createButton_, &QPushButton::clicked, this, [this] { createDatabase(); });
    ui::connect(stockButton_, &QPushButton::clicked, this, [this] { runCarryOver(carryOverStock); });
    ui::connect(accountButton_, &QPushButton::clicked, this, [this] { runCarryOver(carryOverAccounts); });
    ui::connect(paperButton_, &QPushButton::clicked, this, [this] { runCarryOver(carryOverPapers); });
}

// Qt calls this from its event handling, where an exception must not escape, so the whole body is
// guarded. Only the first show does any work; a later one keeps the chosen company and the
// remembered day.
void YearEndWindow::showEvent(QShowEvent* event) try {
    QWidget::showEvent(event);
    if (shown_)
        return;
    // Set before the chooser is filled, so a failed filling is not repeated at the next show.
    shown_ = true;
    // The dates of the slips are those of the moment the window opened, even past midnight.
    today_ = context_.clock().today();
    fillChooser();
} catch (...) {
    ui::tellCurrentException();
}

// Puts the prompt at index 0 and the companies after it, each with its code as item data. Without
// a connection, or after a failed query, the chooser ends up empty with index -1, which
// runCarryOver treats like the prompt.
void YearEndWindow::fillChooser() {
    chooser_->clear();
    db::Database* database = context_.database();
    if (!database)
        return;
    try {
        const std::vector<QVariantMap> companies =
            database->rows(QStringLiteral("SELECT SIRKOD, ADI FROM sirket ORDER BY SIRKOD"));
        // Added only after the query has succeeded, so a failing one leaves no prompt behind.
        chooser_->addItem(kNoCompany);
        for (const QVariantMap& company : companies)
            chooser_->addItem(company.value(QStringLiteral("ADI")).toString(),
                              company.value(QStringLiteral("SIRKOD")));
        chooser_->setCurrentIndex(0);
    } catch (const db::DbError& error) {
        chooser_->clear();
        context_.prompter().error(error.message());
    }
}

// Builds the callbacks a step reports through. They hold this window and touch its widgets, so a
// step must call them on the GUI thread and while the window exists.
StepProgress YearEndWindow::progress() {
    StepProgress p;
    p.phase = [this](const QString& text) {
        phase_->setText(text);
        // Lets the label repaint and timers fire in the middle of a step, but holds back clicks
        // and keys so that the user cannot interfere with it.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    p.percent = [this](int percent) {
        gauge_->setValue(percent);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    return p;
}

// Has to be called in pairs around a step, on the failure paths too. Both calls set the gauge back
// to 0, so no step starts from the value the last one reached; the phase text is cleared only at
// the end.
void YearEndWindow::setBusy(bool busy) {
    for (QWidget* w : {static_cast<QWidget*>(chooser_), static_cast<QWidget*>(createButton_),
                       static_cast<QWidget*>(stockButton_), static_cast<QWidget*>(accountButton_),
                       static_cast<QWidget*>(paperButton_)})
        w->setEnabled(!busy);
    gauge_->setValue(0);
    gauge_->setVisible(busy);
    if (!busy)
        phase_->clear();
}

// Warnings come first, joined into one message with a blank line between them. The closing message
// follows as a warning if the step refused and as information otherwise; an empty one is not
// shown.
void YearEndWindow::report(const StepResult& result) {
    if (!result.warnings.isEmpty())
        context_.prompter().warning(result.warnings.join(QStringLiteral("\n\n")));
    if (result.message.isEmpty())
        return;
    if (result.refused)
        context_.prompter().warning(result.message);
    else
        context_.prompter().information(result.message);
}

void YearEndWindow::createDatabase() {
    db::Database* database = context_.database();
    if (!database) {
        context_.prompter().error(app::noConnectionSinceStartMessage());
        return;
    }
    // The year of the press, not of the day the window opened, as in runCarryOver.
    const int year = context_.clock().today().year();
    db::ConnectionSettings connection;
    // Read before the window turns busy, so a settings error has nothing to undo.
    try {
        connection = settings::connectionSettings(context_.serverSettings());
    } catch (const settings::SettingsError& error) {
        context_.prompter().error(error.message());
        return;
    }
    setBusy(true);
    StepResult result;
    try {
        // Lives only as long as the try block, so it has ended before any message waits for the
        // user.
        const db::LongStatements copying(*database, db::LongWork::YearEnd);
        result = createNewYearDatabase(*database, connection, context_.serverSettings().databasename, year,
                                       progress(), tools_);
    } catch (const db::DbError& error) {
        setBusy(false);
        context_.prompter().error(error.message());
        return;
    }
    // Released before the report, so the controls are usable again when the message appears.
    setBusy(false);
    report(result);
}

// The checks run in a fixed order and the first that fails is the only one told: connection, new
// database, company, then the other refusals of the year check. With neither a new database nor a
// company, the user hears only about the database.
void YearEndWindow::runCarryOver(const Step& step) {
    db::Database* database = context_.database();
    if (!database) {
        context_.prompter().error(app::noConnectionSinceStartMessage());
        return;
    }
    CarryOverRequest request;
    // The year follows the clock at the press and the dates follow the opening day. Opened on 31
    // December 2930 and pressed after midnight, the request has year 2931, today 31 December 2930
    // and year start 1 January 2930.
    request.year = context_.clock().today().year();
    request.today = today_;
    request.yearStart = QDate(today_.year(), 1, 1);
    try {
        const NewYearCheck check =
            checkNewYear(*database, context_.serverSettings().databasename, request.year);
        if (check.outcome == NewYearCheck::Outcome::NoNewDatabase) {
            context_.prompter().warning(check.refusal);
            return;
        }
        // Covers both the prompt at index 0 and the -1 of an empty chooser.
        if (chooser_->currentIndex() <= 0) {
            context_.prompter().warning(QStringLiteral("Şirket seçimi yapmadınız!"));
            chooser_->setFocus();
            return;
        }
        // The new database exists but the check gave no pair of databases to work on, for example
        // because the settings already name the new year. The pair is dereferenced below, so this
        // has to come first.
        if (!check.databases) {
            context_.prompter().warning(check.refusal);
            return;
        }
        request.company = chooser_->currentData().toString();
        setBusy(true);
        // The inner function ends the statement guard as soon as the step returns, before the
        // controls are released and the result is shown.
        const StepResult result = [&] {
            const db::LongStatements carrying(*database, db::LongWork::YearEnd);
            return step(*database, *check.databases, request, progress());
        }();
        setBusy(false);
        report(result);
    } catch (const std::exception& failure) {
        // A stored balance the sums cannot hold stops the carry-over as a failing database does: nothing
        // of the step is written, and the window stays.
        setBusy(false);
        report_form::tellListingFailure(context_.prompter(), failure);
    }
}

}  // namespace zitra::year_end
