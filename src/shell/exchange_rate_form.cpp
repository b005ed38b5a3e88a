/*
 * Lets the user enter, change and delete the exchange rates of the login company, with the stored
 * rates listed below the fields. Whether a save adds a row or changes one depends on current_:
 * showRow() sets it together with the row's change counter, and startNewRow() empties it. After a
 * successful save or delete the list is read again and the fields are made ready for a new entry.
 * A save whose commit got no answer is settled before the next save or delete and when the window
 * closes, because it can change which stored row the fields stand for.
 */
#include "shell/exchange_rate_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <utility>

#include "db/change_counter.h"
#include "db/commit_in_doubt.h"
#include "format/date_text.h"
#include "format/display_mask.h"
#include "format/number_text.h"
#include "session/date_refusal.h"
#include "session/delete_question.h"
#include "session/save_read_back.h"
#include "shell/shared_dialogs.h"
#include "ui/date_box.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::shell {

namespace {

const QString kRateMask = QStringLiteral("###,##0.##0");

// Leaving out Qt::ItemIsEditable keeps the text fixed, while the row can still be selected to load
// it into the fields.
QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

// The registry receives a function that makes the form, so nothing is built or read from the
// database until that function is called.
void registerExchangeRateForms(session::FormRegistry& forms) {
    forms.registerForm(kExchangeRateFormClass,
                       [](session::FormContext& ctx) -> QWidget* { return new ExchangeRateForm(ctx); });
}

void showExchangeRateEntryModal(session::FormContext& ctx) {
    // The form deletes itself on closing, and its destroyed signal ends the loop, so the caller
    // goes on only once the form is gone. QPointer turns null if that happens already during
    // show(). The quit would then have come before exec(), and the loop would wait for a signal
    // that never comes again.
    QPointer<ExchangeRateForm> form = new ExchangeRateForm(ctx);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    ui::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->show();
    if (form)
        loop.exec();
}

ExchangeRateForm::ExchangeRateForm(session::FormContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window),
      ctx_(ctx),
      date_(new ui::DateBox),
      currency_(new QComboBox),
      rate_(new QLineEdit),
      list_(new QTableWidget(0, 4)) {
    setObjectName(kExchangeRateFormClass);
    setWindowTitle(QStringLiteral("Döviz Kur  Girişi"));

    date_->setObjectName(QStringLiteral("TARIH"));
    session::tellRefusedDates(ctx_.prompter(), {date_});
    currency_->setObjectName(QStringLiteral("CINSI"));
    // A currency outside the list may be typed, and NoInsert keeps such text from being added to
    // the choices when Enter is pressed.
    currency_->setEditable(true);
    currency_->setInsertPolicy(QComboBox::NoInsert);
    if (ctx_.database())
        currency_->addItems(currencyNames(*ctx_.database()));
    rate_->setObjectName(QStringLiteral("KUR"));
    list_->setObjectName(QStringLiteral("kurListesi"));
    list_->setHorizontalHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("Döviz Türü"),
                                      QStringLiteral("Kur"), QStringLiteral("Kullanıcı")});
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setStretchLastSection(true);
    // The list is as wide as its headings, the last (which takes what room is left) included.
    int headings = 2 * list_->frameWidth() + list_->verticalScrollBar()->sizeHint().width();
    // The larger of the current width and the heading's own hint counts for each column: a column
    // 100 wide whose heading needs 120 adds 120.
    for (int column = 0; column < list_->columnCount(); ++column)
        headings += std::max(list_->horizontalHeader()->sectionSize(column),
                             list_->horizontalHeader()->sectionSizeHint(column));
    list_->setMinimumWidth(headings);

    auto* header = new QLabel(QStringLiteral("Döviz Kur Girişi"));
    auto* saveButton = new QPushButton(QStringLiteral("Kaydet"));
    saveButton->setObjectName(QStringLiteral("Kaydet"));
    auto* deleteButton = new QPushButton(QStringLiteral("Sil"));
    deleteButton->setObjectName(QStringLiteral("Sil"));
    auto* exitButton = new QPushButton(QStringLiteral("Çıkış"));
    exitButton->setObjectName(QStringLiteral("Cikis"));
    for (QPushButton* button : {saveButton, deleteButton, exitButton}) button->setAutoDefault(false);

    using namespace ui;
    Column{
        header,
        Form{"Tarih", date_, br, "Döviz Cinsi", currency_, br, "Kur", rate_},
        list_,
        Row{st, saveButton, deleteButton, exitButton},
    }
        .attachTo(this);

    ui::connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    ui::connect(deleteButton, &QPushButton::clicked, this, [this] { remove(); });
    ui::connect(exitButton, &QPushButton::clicked, this, [this] { exit(); });
    // The signal's first argument is the new row, the only one needed. It is -1 when no cell is
    // current, which showRow() ignores.
    ui::connect(list_, &QTableWidget::currentCellChanged, this, [this](int row) { showRow(row); });
    // The currency box is watched along with its inner line edit, since in an editable combo box
    // it is the line edit that receives the typed keys.
    for (QObject* field : {static_cast<QObject*>(date_), static_cast<QObject*>(currency_),
                           static_cast<QObject*>(currency_->lineEdit()), static_cast<QObject*>(rate_)})
        field->installEventFilter(this);

    reload();
    startNewRow();
}

// Table row i always shows rows_[i]; showRow() relies on this to find the record behind a selected
// row. Without a database both are simply empty.
void ExchangeRateForm::reload() {
    rows_ =
        ctx_.database() ? listRates(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD) : std::vector<RateRow>{};
    // Emptying the table can change its current cell. With signals blocked, showRow() does not run
    // and overwrite the fields in the middle of the rebuild.
    const QSignalBlocker blocker(list_);
    list_->setRowCount(0);
    list_->setRowCount(int(rows_.size()));
    for (int i = 0; i < int(rows_.size()); ++i) {
        const RateRow& row = rows_[size_t(i)];
        list_->setItem(i, 0, cell(format::formatDate(row.TARIH)));
        list_->setItem(i, 1, cell(row.CINSI));
        list_->setItem(i, 2, cell(format::formatMask(row.KUR, kRateMask)));
        list_->setItem(i, 3, cell(row.UserName));
    }
}

void ExchangeRateForm::startNewRow() {
    // With no key held, the next save is for a new row. The counter goes with it, as it belongs to
    // the row shown before.
    current_.reset();
    currentCounter_ = QVariant();
    {
        const QSignalBlocker blocker(list_);
        // Besides the selection, the current cell is cleared too. Otherwise clicking the row that
        // was last shown would not change the current cell, and it would not be loaded again.
        list_->clearSelection();
        list_->setCurrentCell(-1, -1);
    }
    date_->setDate(ctx_.clock().today());
    currency_->setCurrentIndex(-1);
    currency_->setEditText(QString());
    rate_->clear();
    date_->setFocus();
}

void ExchangeRateForm::showRow(int row) {
    if (row < 0 || row >= int(rows_.size()))
        return;
    const RateRow& shown = rows_[size_t(row)];
    // The key is kept as stored, apart from the fields. When the user then changes the date or
    // currency, save() can still tell saveRate() which row is meant.
    current_ = shown.key();
    currentCounter_ = shown.SURUM;
    date_->setDate(shown.TARIH);
    currency_->setEditText(shown.CINSI);
    rate_->setText(format::formatGeneral(shown.KUR));
}

bool ExchangeRateForm::hasCurrency() const {
    return !currency_->currentText().trimmed().isEmpty();
}

// The date is not looked at, because startNewRow() always fills it in. Only the text of the fields
// decides, so a stored row that was selected counts as an entry as well.
bool ExchangeRateForm::hasPendingEntry() const {
    return hasCurrency() && !rate_->text().trimmed().isEmpty();
}

// A refusal can come from checkRateEntry(), before the database is touched, or from saveRate()
// itself; both end in the same message below. True is returned only when the rate was saved, which
// exit() and closeEvent() rely on before they let the window go.
bool ExchangeRateForm::save() {
    const QString currency = currency_->currentText().trimmed();
    const RateCheck check = checkRateEntry(currency, rate_->text());
    std::optional<RateRefusal> refusal = check.refusal;
    if (!refusal) {
        const RateRow row{date_->date(), currency, check.rate, ctx_.sirketBilgileri().UserCode, {}, {}};
        const QString company = ctx_.sirketBilgileri().SIRKOD;
        try {
            // This must come before the new save: if an earlier one stands, it sets current_ and
            // currentCounter_, which the lambda below reads only when it runs.
            settleUnansweredSave();
            // The commit may have landed though no answer came: the next save or the close reads this save's
            // mark back first.
            refusal = saves_.run(ratePlace(company), {}, [&](qlonglong mark) {
                return saveRate(*ctx_.database(), company, row, current_, currentCounter_, mark);
            });
        } catch (const db::StaleWindow&) {
            // Both failures return before reload() and startNewRow(), so what was typed stays in
            // the fields.
            ctx_.prompter().warning(db::staleWindowMessage(), db::staleWindowTitle());
            return false;
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return false;
        }
    }
    if (refusal) {
        ctx_.prompter().information(refusalText(*refusal));
        // The focus goes to the field to correct. A duplicate key leads to the date, a missing or
        // too long currency to the currency box, and any other refusal to the rate.
        const bool aboutCurrency =
            *refusal == RateRefusal::NoCurrency || *refusal == RateRefusal::CurrencyTooLong;
        if (*refusal == RateRefusal::DuplicateKey)
            date_->setFocus();
        else if (aboutCurrency)
            currency_->setFocus();
        else
            rate_->setFocus();
        return false;
    }
    reload();
    startNewRow();
    return true;
}

// With an empty list nothing happens, not even the question. When a new entry is in the fields, a
// confirmed delete removes nothing from the database but still clears the entry.
void ExchangeRateForm::remove() {
    if (rows_.empty())
        return;
    if (!session::confirmDelete(ctx_.prompter()))
        return;
    try {
        settleUnansweredSave();
        if (current_)
            deleteRate(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, *current_, currentCounter_);
    } catch (const db::StaleWindow&) {
        ctx_.prompter().warning(db::staleWindowMessage(), db::staleWindowTitle());
        return;
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    reload();
    startNewRow();
}

void ExchangeRateForm::exit() {
    // A modal entry always ends here; an entry still pending is then asked about as the window closes.
    if (!hasCurrency() || windowModality() != Qt::NonModal) {
        close();
        return;
    }
    // A currency without a rate leaves the window open and asks nothing. With both filled in, the
    // user chooses, and any answer other than save or delete returns to the entry.
    if (!hasPendingEntry())
        return;
    switch (askScreenData(ctx_)) {
        case session::DialogChoice::Kaydet:
            if (!save())
                return;
            break;
        case session::DialogChoice::Sil:
            remove();
            break;
        default:
            return;
    }
    // Set before close() so that closeEvent() does not ask a second time. If the user declines the
    // delete confirmation, for example, the fields are still filled and would count as a pending
    // entry.
    answered_ = true;
    close();
}

// The counter is taken over with the key, so a following write is compared with the row as that
// save left it. Callers run this inside a try block that reports db::DbError.
void ExchangeRateForm::settleUnansweredSave() {
    const auto stood = session::readBackSave(ctx_.prompter(), *ctx_.database(), saves_);
    if (!stood)
        return;
    current_ = rateKeyOf(stood->key);
    currentCounter_ = stood->counter;
}

void ExchangeRateForm::closeEvent(QCloseEvent* event) try {
    // Closed after a save whose commit went unanswered: the user is told whether it stands.
    try {
        // An error here is reported but does not stop the closing.
        settleUnansweredSave();
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    // Unlike in exit(), an answer other than save or delete lets the window close, and the entry
    // is dropped.
    if (!answered_ && hasPendingEntry()) {
        const session::DialogChoice choice = askScreenData(ctx_);
        // A refused save keeps the window open so the typed rate is not lost.
        if (choice == session::DialogChoice::Kaydet && !save()) {
            event->ignore();
            return;
        }
        if (choice == session::DialogChoice::Sil)
            remove();
    }
    event->accept();
} catch (...) {
    ui::tellCurrentException();
}

void ExchangeRateForm::keyPressEvent(QKeyEvent* event) try {
    switch (event->key()) {
        case Qt::Key_F2:
            save();
            return;
        case Qt::Key_F3:
            remove();
            return;
        // Escape goes through exit() rather than close(), so it follows the same path as the exit
        // button.
        case Qt::Key_Escape:
            exit();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
} catch (...) {
    ui::tellCurrentException();
}

bool ExchangeRateForm::eventFilter(QObject* watched, QEvent* event) try {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // F11 opens the account movement editor from the date field only; elsewhere the key keeps its
    // usual meaning.
    if (watched == date_ && key->key() == Qt::Key_F11) {
        ctx_.forms().open(kAccountMovementEditorClass);
        return true;
    }
    if (!ui::isEnterKey(key))
        return QWidget::eventFilter(watched, event);
    // Enter moves in a circle from date to currency to rate and back to the date, without saving.
    // The last branch covers both the currency box and its line edit. Returning true keeps the key
    // from the field itself.
    if (watched == date_)
        currency_->setFocus();
    else if (watched == rate_)
        date_->setFocus();
    else
        rate_->setFocus();
    return true;
} catch (...) {
    return ui::toldHandlerError(true);
}

}  // namespace zitra::shell
