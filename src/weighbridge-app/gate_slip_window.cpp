/*
 * Holds what the gate's ticket windows have in common: actions and buttons, the Enter chain,
 * reading typed fields, and loading, saving, deleting and printing a slip. A save runs through
 * storeReady, which first settles an earlier save without an answer, then has the caller build the
 * slip, stores it and returns it with its final number. saves_ remembers the unanswered save
 * between calls and is cleared when the window opens or closes. Most helpers show a database error
 * themselves and return an empty or false result, so the caller need only stop.
 */
#include "weighbridge-app/gate_slip_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include "browse/keyed_actions.h"
#include "card_form/invalid_number.h"
#include "db/change_counter.h"
#include "db/column_widths.h"
#include "format/date_text.h"
#include "format/number_text.h"
#include "report/report.h"
#include "session/delete_question.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/text_limit.h"
#include "weighbridge-app/gate_database.h"
#include "weighbridge-app/gate_lookups.h"
#include "weighbridge-app/gate_pickers.h"
#include "weighbridge-app/gate_widgets.h"

namespace zitra::weighbridge {

GateSlipWindow::GateSlipWindow(session::FormContext& context, const char* className, const QString& title)
    : context_(context) {
    setObjectName(QString::fromLatin1(className));
    setWindowTitle(title);
    // Offers the actions added below as the window's right-click menu as well.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    browse::addKeyedAction(this, QStringLiteral("Kaydet"), QStringLiteral("saveAction"), Qt::Key_F2,
                           [this] { save(); });
    browse::addKeyedAction(this, QStringLiteral("Sil"), QStringLiteral("deleteAction"), Qt::Key_F3,
                           [this] { remove(); });
    browse::addKeyedAction(this, QStringLiteral("Yazdır"), QStringLiteral("printAction"), Qt::Key_F8,
                           [this] { print(); });
    browse::addKeyedAction(this, QStringLiteral("Form Dizayn"), QStringLiteral("designAction"), {},
                           [this] { design(); });
    browse::addKeyedAction(this, QStringLiteral("Çıkış (Esc)"), QStringLiteral("closeAction"), Qt::Key_Escape,
                           [this] { close(); });
}

// A showing of the system's own (the window restored from the task bar) keeps what is on the slip.
void GateSlipWindow::showEvent(QShowEvent* event) try {
    QWidget::showEvent(event);
    // Only a show made by the program starts a new slip. Forgetting comes first, so that a save of
    // the previous showing is not looked for during the new one.
    if (!event->spontaneous()) {
        saves_.forget();
        startFresh();
    }
} catch (...) {
    ui::tellCurrentException();
}

// A save whose commit went unanswered is looked for before the window lets the slip go: the user learns
// whether it stands.
void GateSlipWindow::closeEvent(QCloseEvent* event) try {
    if (saves_.unanswered()) {
        try {
            unansweredSaveStored();
        } catch (const db::DbError& error) {
            tell(error);
        }
        // Also reached when the lookup failed: the error has been shown, and the window closes all
        // the same.
        saves_.forget();
    }
    stopOnClose();
    QWidget::closeEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

// The window's key actions get the key first, and only an unused key goes on to QWidget. The catch
// around the whole handler keeps exceptions out of Qt's event loop, which does not support them
// passing through.
void GateSlipWindow::keyPressEvent(QKeyEvent* event) try {
    if (!browse::triggerKeyedAction(this, event))
        QWidget::keyPressEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

db::Database& GateSlipWindow::database() {
    return gateDatabase(context_);
}

void GateSlipWindow::tell(const db::DbError& error) {
    context_.prompter().error(error.message());
}

// The edit's object name must be the name of its kantargiris column, as the width is looked up by
// it.
void GateSlipWindow::limitToSlipColumn(QLineEdit* edit) {
    // Asks the context directly because database() throws without a connection; the field then
    // just stays without a limit.
    if (db::Database* db = context_.database())
        ui::limitTextLength(edit, db::columnWidth(*db, QStringLiteral("kantargiris"), edit->objectName()));
}

QLabel* GateSlipWindow::makeHeading() const {
    auto* heading = new QLabel(windowTitle());
    QFont font = heading->font();
    font.setPointSize(16);
    font.setBold(true);
    heading->setFont(font);
    return heading;
}

// Only save and close are connected here. Delete starts disabled and print hidden, and both are
// returned unconnected, so the window that places them has to connect and enable them.
GateSlipWindow::CommandButtons GateSlipWindow::makeCommandButtons(const QString& deleteCaption) {
    CommandButtons buttons{new QPushButton(QStringLiteral("Kaydet [F2]")), new QPushButton(deleteCaption),
                           new QPushButton(QStringLiteral("Yazdır [F8]")),
                           new QPushButton(QStringLiteral("Çıkış [Esc]"))};
    buttons.save->setObjectName(QStringLiteral("saveButton"));
    ui::connect(buttons.save, &QPushButton::clicked, this, [this] { save(); });
    buttons.remove->setObjectName(QStringLiteral("deleteButton"));
    buttons.remove->setEnabled(false);
    buttons.print->setObjectName(QStringLiteral("printButton"));
    buttons.print->setVisible(false);
    buttons.close->setObjectName(QStringLiteral("closeButton"));
    ui::connect(buttons.close, &QPushButton::clicked, this, &QWidget::close);
    return buttons;
}

// The timer is returned stopped; nothing ticks until the caller starts it.
QTimer* GateSlipWindow::makeSecondTimer(std::function<void()> tick) {
    auto* timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setInterval(1000);
    ui::connect(timer, &QTimer::timeout, this, [tick = std::move(tick)] { tick(); });
    return timer;
}

// The list order is the order of the fields. Each field gets this window as its event filter, so
// its key presses can be seen before the field handles them.
void GateSlipWindow::setEnterChain(const QList<QWidget*>& chain) {
    enterChain_ = chain;
    for (QWidget* field : chain) field->installEventFilter(this);
}

bool GateSlipWindow::moveAlong(QWidget* field) {
    // indexOf gives -1 for a field outside the chain. That case and the last field return false,
    // which leaves the key to the caller: in a chain of three, index 1 moves to 2, while index 2
    // does not move.
    const qsizetype at = enterChain_.indexOf(field);
    if (at < 0 || at + 1 >= enterChain_.size())
        return false;
    enterChain_.at(at + 1)->setFocus();
    return true;
}

bool GateSlipWindow::isPlainEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           key->modifiers() == Qt::NoModifier;
}

// An unreadable text gives an empty result. With tellFault the user also sees the caption and the
// text, and the focus returns to the field; without it the check is silent.
std::optional<double> GateSlipWindow::typedNumber(QLineEdit* edit, const char* caption, bool tellFault) {
    const std::optional<double> value = typedGateNumber(edit);
    if (!value && tellFault) {
        context_.prompter().error(card_form::invalidNumberMessage(QString::fromUtf8(caption), edit->text()));
        edit->setFocus();
    }
    return value;
}

// Stops at the first unreadable field, so at most one fault is told. The fields before it are
// already in the slip by then; after false the slip is only partly filled and should not be used.
bool GateSlipWindow::takeTypedNumbers(Slip& slip, const std::vector<TypedNumberField>& fields,
                                      bool tellFault) {
    for (const TypedNumberField& field : fields) {
        const std::optional<double> value = typedNumber(field.edit, field.caption, tellFault);
        if (!value)
            return false;
        slip.insert(QString::fromLatin1(field.column), *value);
    }
    return true;
}

std::optional<GateSlipWindow::StoredSlip> GateSlipWindow::typedSlip(const QLineEdit* edit, SlipType type) {
    const std::optional<double> number = typedGateNumber(edit);
    // Slip numbers start at 1, so smaller or unreadable input is not looked up.
    if (!number || *number < 1)
        return std::nullopt;
    try {
        if (std::optional<Slip> stored = loadSlip(database(), type, *number)) {
            // Called only once a slip has been found: an unknown number or a database error leaves
            // the current state alone.
            startedAnotherSlip();
            return StoredSlip{std::move(*stored), *number};
        }
    } catch (const db::DbError& error) {
        tell(error);
    }
    return std::nullopt;
}

double GateSlipWindow::proposedNumber(SlipType type) {
    try {
        return proposeSlipNumber(database(), type);
    } catch (const db::DbError& error) {
        tell(error);
        // Keeps the number field usable when the database cannot be asked.
        return 1;
    }
}

// Separates two empty outcomes: a result marked true without a card means the code was looked up
// and no card has it, while the unmarked result means nothing was looked up or the database
// failed.
GateSlipWindow::TypedSender GateSlipWindow::typedSender(const QLineEdit* edit) {
    const std::optional<double> code = typedGateNumber(edit);
    // The text is checked as well as the number, so that a blank field does not count as a typed
    // code.
    if (!code || edit->text().trimmed().isEmpty())
        return {};
    try {
        return {true, accountCardByCode(database(), *code)};
    } catch (const db::DbError& error) {
        tell(error);
        return {};
    }
}

// Cancelling the list changes nothing. Otherwise the code goes into the field and the account
// columns are returned for the caller to merge into its slip.
std::optional<Slip> GateSlipWindow::pickSender(QLineEdit* code) {
    const auto row = context_.pickers().pick(QString::fromLatin1(pickers::kAccounts), {});
    if (!row)
        return std::nullopt;
    code->setText(format::formatGeneral(row->value(QStringLiteral("FIRKOD")).toDouble()));
    return accountOfPickedRow(*row);
}

// A slip counts as loaded only while its number is still the one shown. With 120 loaded, showing
// 120 gives Loaded and showing 121 gives New; with nothing loaded the answer is New.
SlipOrigin GateSlipWindow::originOf(const std::optional<double>& loaded, double shown) {
    return loaded && *loaded == shown ? SlipOrigin::Loaded : SlipOrigin::New;
}

std::optional<double> GateSlipWindow::storeShown(SlipType type, const Slip& slip, SlipOrigin origin,
                                                 const AlsoWrite& alsoWrite) {
    // Kept from before the store, which may give the slip another number; the notice compares the
    // two.
    const double shown = slip.value(QStringLiteral("GIRISKODU")).toDouble();
    const StoreOutcome outcome = saves_.store(database(), type, slip, origin, alsoWrite);
    if (!outcome.stored) {
        context_.prompter().information(outcome.refusal, outcome.title);
        return std::nullopt;
    }
    if (const QString notice = renumberedSlipNotice(shown, outcome); !notice.isEmpty())
        context_.prompter().information(notice);
    return outcome.number;
}

// Returns the slip of an earlier save whose answer was lost, if it did reach the database, and
// tells the user so. Database errors are left to the caller.
std::optional<Slip> GateSlipWindow::unansweredSaveStored() {
    std::optional<Slip> stored = saves_.storedUnanswered(database());
    if (stored)
        context_.prompter().information(db::savedAlreadyMessage());
    return stored;
}

std::optional<Slip> GateSlipWindow::storeReady(SlipType type, const ReadySlip& ready,
                                               const std::optional<double>& loaded,
                                               const AlsoWrite& alsoWrite) {
    try {
        // Looked for before the checks: the vehicle may have left the bridge since.
        if (std::optional<Slip> stored = unansweredSaveStored())
            return stored;
        // The caller's function may give no slip, and then nothing is stored.
        std::optional<Slip> slip = ready();
        if (!slip)
            return std::nullopt;
        const std::optional<double> stored = storeShown(
            type, *slip, originOf(loaded, slip->value(QStringLiteral("GIRISKODU")).toDouble()), alsoWrite);
        if (!stored)
            return std::nullopt;
        // The slip was built with the number shown; the returned one must carry the number it was
        // stored under, as the caller goes on working with it.
        slip->insert(QStringLiteral("GIRISKODU"), *stored);
        return slip;
    } catch (const db::DbError& error) {
        tell(error);
        return std::nullopt;
    }
}

void GateSlipWindow::previewReady(const ReadySlip& ready, const SlipPreparer& prepare) {
    try {
        const std::optional<Slip> slip = ready();
        if (!slip)
            return;
        // The preview stays inside the try because preparing the report may query the database,
        // and previewSlip catches no database error itself.
        previewSlip([&](report::Report& report) { return prepare(report, *slip); });
    } catch (const db::DbError& error) {
        tell(error);
    }
}

bool GateSlipWindow::deleteAsked(SlipType type, std::optional<double> number, SlipOrigin origin,
                                 const QVariant& loadedCounter) {
    if (!session::confirmDelete(context_.prompter()))
        return false;
    try {
        // Without a number there is nothing to delete in the database, yet the call still counts
        // as done: it goes on to startedAnotherSlip and returns true.
        if (number) {
            const DeleteOutcome outcome = deleteSlip(database(), type, *number, origin, loadedCounter);
            if (!outcome.refusal.isEmpty()) {
                context_.prompter().information(outcome.refusal, outcome.title);
                return false;
            }
        }
    } catch (const db::DbError& error) {
        tell(error);
        return false;
    }
    // Reached only after consent and without a refusal or error, so a failed deletion leaves the
    // window's slip as it was.
    startedAnotherSlip();
    return true;
}

bool GateSlipWindow::deleteTyped(SlipType type, const QLineEdit* edit, const std::optional<double>& loaded,
                                 const QVariant& loadedCounter) {
    // Works on the number now in the field, not the loaded one. If the user changed it after
    // loading, originOf passes it on as New.
    const std::optional<double> shown = typedGateNumber(edit);
    return deleteAsked(type, shown, shown ? originOf(loaded, *shown) : SlipOrigin::New, loadedCounter);
}

void GateSlipWindow::previewSlip(const TicketPrinter& prepare) {
    report::Report report;
    if (const report::Outcome prepared = prepare(report); !prepared) {
        context_.prompter().error(prepared.message);
        return;
    }
    // The report lives only in this call, so the preview is modal and ends before the report is
    // destroyed.
    report.showPreview(context_, this, report::Report::PreviewMode::Modal);
}

void GateSlipWindow::printSlip(const TicketPrinter& prepare, const TicketPrinter& printer) {
    try {
        report::Report report;
        report::Outcome outcome = prepare(report);
        // The printer runs only on a report that was prepared. Both steps share one outcome, so
        // whichever fails gives the single message shown.
        if (outcome)
            outcome = printer(report);
        if (!outcome)
            context_.prompter().error(outcome.message);
    } catch (const db::DbError& error) {
        tell(error);
    }
}

// Counterpart of takeArrival: both cover the same six columns, so a column added to one belongs in
// the other, or it is lost between loading and saving.
void GateSlipWindow::showArrival(const ArrivalFields& fields, const Slip& slip) {
    fields.entryDate->setDate(slip.value(QStringLiteral("GIRISTARIHI")).toDate());
    fields.entryTime->setText(format::formatTime(slip.value(QStringLiteral("GIRISSAATI")).toTime()));
    fields.noteDate->setDate(slip.value(QStringLiteral("IRSALIYETARIHI")).toDate());
    fields.noteNo->setText(slip.value(QStringLiteral("IRSALIYENO")).toString());
    fields.plate->setText(slip.value(QStringLiteral("PLAKA")).toString());
    fields.item->setText(slip.value(QStringLiteral("MALADI")).toString());
}

void GateSlipWindow::takeArrival(const ArrivalFields& fields, Slip& slip) {
    slip.insert(QStringLiteral("GIRISTARIHI"), fields.entryDate->date());
    // A time that cannot be parsed is stored as a null QTime, without a message.
    slip.insert(QStringLiteral("GIRISSAATI"), format::parseTime(fields.entryTime->text()).value_or(QTime()));
    slip.insert(QStringLiteral("IRSALIYETARIHI"), fields.noteDate->date());
    slip.insert(QStringLiteral("IRSALIYENO"), fields.noteNo->text());
    // Only the plate loses its outer blanks; the note number and the item name are kept as typed.
    slip.insert(QStringLiteral("PLAKA"), fields.plate->text().trimmed());
    slip.insert(QStringLiteral("MALADI"), fields.item->text());
}

}  // namespace zitra::weighbridge
