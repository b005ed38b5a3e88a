// The receipt window's keyboard: where Enter leads through the header, the printed number checked as it is
// left, and what F11, Enter, Up, Down and Tab do in the line grid.
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

#include "format/number_text.h"
#include "receipt_slip/receipt_slip_form.h"
#include "receipt_slip/receipt_store.h"
#include "receipt_slip/slip_text.h"
#include "ui/cell_commit.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"

namespace zitra::receipt_slip {

void ReceiptSlipForm::chainHeader() {
    if (window_.voucher) {
        ui::onEnter(fisno_, [this] { voucherNumberEntered(); });
        ui::onEnter(number_, [this] { voucherReceiptNumberEntered(); });
        ui::onLeave(number_, [this] { voucherReceiptNumberLeft(); });
    } else if (workplaces()) {
        // The rest of the header's order is the member's (enterRuns).
        ui::onEnter(documentNo_, [this] {
            if (currency_->isEnabled())
                currency_->setFocus(Qt::TabFocusReason);
            else
                rate_edit_->setFocus(Qt::TabFocusReason);
        });
    } else if (window_.hiddenFields.contains(representative_->objectName())) {
        // Without a representative the date leads to the group, the next field of the header's order.
        ui::chainFields({number_, date_, tradeGroup_}, ui::ChainKeys::EnterOnly);
    } else {
        ui::chainFields({number_, date_, representative_}, ui::ChainKeys::EnterOnly);
    }
    ui::onEnter(representative_, [this] { representativeEntered(); });
    ui::onEnter(cashBox_, [this] { cashBoxEntered(); });
    ui::onEnter(currency_, [this] { currencyEntered(); });
    for (const QStringList& run : window_.enterRuns) {
        for (qsizetype i = 0; i + 1 < run.size(); ++i) {
            auto* from = findChild<QWidget*>(run[i]);
            const QString to = run[i + 1];
            if (from)
                ui::onEnter(from, [this, to] { goTo(to); });
        }
    }
    if (!window_.voucher)
        ui::onLeave(number_, [this] { checkNumber(); });
    if (window_.notFoundStartsNew)
        ui::onLeave(date_, [this] {
            if (opened_ || fromStatement_)
                return;
            session::DocumentOpenRequest fresh = request_;
            fresh.OpenExisting = false;
            openNew(fresh);
        });
    if (window_.rateFixesCurrency)
        ui::onLeave(rate_edit_, [this] {
            if (!rate_edit_->text().trimmed().isEmpty())
                currency_->setEnabled(false);
        });
}

void ReceiptSlipForm::goTo(const QString& field) {
    if (field == grid_->objectName()) {
        if (grid_->rowCount() > 0)
            focusCell(std::max(grid_->currentRow(), 0), codeColumn());
        else
            grid_->setFocus();
        return;
    }
    if (auto* next = findChild<QWidget*>(field))
        next->setFocus(Qt::TabFocusReason);
}

// Enter in a list field: on to `next` once something is chosen, else the message and the focus stays.
void ReceiptSlipForm::chosenLeadsOn(QComboBox* field, const QString& missing, QWidget* next) {
    if (field->currentIndex() < 0)
        ctx_.prompter().warning(missing);
    else
        next->setFocus(Qt::TabFocusReason);
}

void ReceiptSlipForm::representativeEntered() {
    if (workplaces()) {  // the department
        chosenLeadsOn(representative_, window_.workplaceFields.departmentMissing, description_);
        return;
    }
    if (representative_->currentIndex() < 0) {
        ctx_.prompter().warning(s("Müşteri Temsilci Adını Boş  Geçemezsiniz ).!"));
        return;
    }
    if (!window_.representativeLeadsTo.isEmpty())
        goTo(window_.representativeLeadsTo);
    else if (window_.hiddenFields.contains(cashBox_->objectName()))
        currency_->setFocus(Qt::TabFocusReason);
    else
        cashBox_->setFocus(Qt::TabFocusReason);
}

void ReceiptSlipForm::cashBoxEntered() {
    if (workplaces()) {  // the workplace
        chosenLeadsOn(cashBox_, window_.workplaceFields.workplaceMissing, representative_);
        return;
    }
    if (cashBox_->currentIndex() < 0) {
        ctx_.prompter().warning(s("Kasa Kodunu Boş Geçemezsiniz"));
        return;
    }
    if (currency_->isEnabled())
        currency_->setFocus(Qt::TabFocusReason);
    else
        goTo(window_.cashBoxSkipsTo);
}

void ReceiptSlipForm::currencyEntered() {
    if (fisno_->text().trimmed().isEmpty()) {
        fisno_->setFocus(Qt::TabFocusReason);
        return;
    }
    // No currency chosen: the receipt is in the company's own money at rate 1.
    if (currency_->currentIndex() < 0)
        currencyChosen();
    if (currency_->currentIndex() < 0) {
        ctx_.prompter().warning(s("Lütfen Bir Döviz Türü Seçiniz."));
        return;
    }
    rate_edit_->setFocus(Qt::TabFocusReason);
}

// A printed number another receipt of this kind carries is reported as soon as the field is left; the save
// checks it again, since another user may take it meanwhile.
void ReceiptSlipForm::checkNumber() {
    if (!opened_ || closing_ || number_->isReadOnly())
        return;
    const auto number = format::parseNumber(number_->text().trimmed());
    if (!number || *number == 0)
        return;
    bool taken = false;
    try {
        taken = numberTaken(db(), profile(), ctx_.sirketBilgileri().SIRKOD, *number,
                            receipt_.header.value(s("FISNO")).toDouble());
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    if (taken) {
        ctx_.prompter().warning(numberTakenMessage(*number));
        number_->setFocus(Qt::OtherFocusReason);
    }
}

// The grid is entered only once the receipt has its numbers; true when the focus was sent back.
bool ReceiptSlipForm::gridEntered() {
    if (window_.gridEntry.enabled())
        return headerIncomplete();
    if (fisno_->text().trimmed().isEmpty()) {
        ctx_.prompter().warning(s("İşlem No Boş İşlem Yapamazsınız"));
        fisno_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (number_->text().trimmed().isEmpty()) {
        ctx_.prompter().warning(s("Makbuz No Boş İşlem Yapamazsınız"));
        number_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

// The member's own checks of the header as the grid is entered (SlipWindow::gridEntry).
bool ReceiptSlipForm::headerIncomplete() {
    const GridEntryChecks& checks = window_.gridEntry;
    const auto refuse = [this](const QString& message, QWidget* field) {
        ctx_.prompter().warning(message);
        field->setFocus(Qt::OtherFocusReason);
        return true;
    };
    if (fisno_->text().trimmed().isEmpty())
        return refuse(checks.numberMissing, fisno_);
    if (!date_->date().isValid())
        return refuse(checks.dateMissing, date_);
    if (currency_->currentIndex() < 0) {
        currency_->setEnabled(true);
        return refuse(checks.currencyMissing, currency_);
    }
    if (rate_edit_->text().trimmed().isEmpty()) {
        currency_->setEnabled(true);
        return refuse(checks.rateMissing, currency_);
    }
    return false;
}

// Up from a line that names no account drops it (a saved one through the line deletion, at once); otherwise
// the cursor leaves a line only once it has both amounts. True when the key goes no further.
bool ReceiptSlipForm::upOrDown(int row, bool up) {
    const QVariantMap& line = receipt_.lines[row];
    if (up && row > 0 && !namesAccount(line) && line.value(nameColumn()).toString().trimmed().isEmpty()) {
        const int column = grid_->currentColumn();
        const SlipOutcome outcome = deleteLine(db(), profile(), actor(), receipt_, row);
        if (!outcome.done()) {
            if (outcome.kind == SlipOutcome::Kind::Failed)
                ctx_.prompter().error(outcome.message);
            else
                ctx_.prompter().warning(outcome.message);
            return true;
        }
        showLines();
        recomputeTotals();
        grid_->setCurrentCell(row - 1, column);
        return true;
    }
    const bool inCode = grid_->currentColumn() == columns().indexOf(codeColumn());
    if (window_.textAccounts.arrowsNeedConfirmed && inCode && namesAccount(line) && !confirmedAccount(line))
        return true;
    if (window_.sideAmounts.enabled)
        return !hasAmount(line);
    return line.value(s("DOVIZTUTAR")).toDouble() == 0 || line.value(s("TUTAR")).toDouble() == 0;
}

// Up or Down typed into a cell's editor, taken once the editor has closed: where the grid would have gone.
void ReceiptSlipForm::arrowAfterEdit(bool up) {
    const int row = grid_->currentRow();
    if (row < 0 || upOrDown(row, up))
        return;
    const int next = up ? row - 1 : row + 1;
    if (next >= 0 && next < grid_->rowCount())
        grid_->setCurrentCell(next, grid_->currentColumn());
}

// Tab leaves the last column for the next line only when the receipt and the line have amounts.
bool ReceiptSlipForm::tabInGrid(int row, int column) {
    if (column != columns().size() - 1)
        return false;
    double currencyTotal = 0;
    for (const QVariantMap& line : receipt_.lines) currencyTotal += line.value(s("DOVIZTUTAR")).toDouble();
    if (currencyTotal != 0 && receipt_.lines[row].value(s("TUTAR")).toDouble() != 0)
        nextLine();
    return true;
}

bool ReceiptSlipForm::eventFilter(QObject* watched, QEvent* event) try {
    if (watched == grid_ && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && gridEntered())
            return true;
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int row = grid_->currentRow();
        const QString field = grid_->currentColumn() >= 0 ? columns().at(grid_->currentColumn()) : QString();
        const bool bankField = field == QLatin1String("BANKAKODU") ||
                               (field == QLatin1String("BANKAADI") && window_.bankColumns.pickerOnName);
        for (const ColumnPicker& picker : window_.columnPickers) {
            if (key->key() == Qt::Key_F11 && row >= 0 && field == picker.field) {
                pickIntoColumn(row, picker);
                return true;
            }
        }
        if (key->key() == Qt::Key_F11 && row >= 0 && window_.bankColumns.enabled && bankField) {
            pickLineBank(row, field);
            return true;
        }
        if (key->key() == Qt::Key_F11 && row >= 0 && window_.lineSource == LineSource::CashBox) {
            pickLineAccount(row, s("Tkasa_listesi"), &ReceiptSlipForm::cashBoxOfLine);
            return true;
        }
        // A line naming a bank account picks it in any column, unless its other columns have lists of their
        // own (the stock item): then in its code.
        const bool ownLists = window_.bankColumns.enabled || !window_.columnPickers.isEmpty();
        if (key->key() == Qt::Key_F11 && row >= 0 && window_.lineSource == LineSource::BankAccount &&
            (!ownLists || field == QLatin1String("FIRKOD"))) {
            pickLineAccount(row, s("TBankalistesi"), &ReceiptSlipForm::bankOfLine);
            return true;
        }
        if (key->key() == Qt::Key_F11 && window_.textAccounts.enabled &&
            field == QLatin1String("HESAPKODU") && row >= 0) {
            pickChartAccount(row);
            return true;
        }
        if (key->key() == Qt::Key_F11 && field == QLatin1String("FIRKOD") && row >= 0) {
            pickAccount(row);
            return true;
        }
        if (key->key() == Qt::Key_F11 && field == QLatin1String("MALKODU") && row >= 0) {
            pickStock(row);
            return true;
        }
        const bool typesIntoCell = (!key->text().isEmpty() && key->text().at(0).isPrint()) ||
                                   key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
                                   key->key() == Qt::Key_F2;
        if (typesIntoCell && row >= 0 && lineLocked(row))
            return true;
        // A key that moves the current cell waits for the open cell editor to hand its text over.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && row >= 0) {
            ui::moveAfterCommit(grid_, [this] {
                if (grid_->currentRow() >= 0)
                    enterInGrid();
            });
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers() & Qt::ControlModifier)
            return true;
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const bool upOrDownKey = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        if (plain && row >= 0 && upOrDownKey && ui::cellEditorOpen(grid_)) {
            const bool up = key->key() == Qt::Key_Up;
            ui::moveAfterCommit(grid_, [this, up] { arrowAfterEdit(up); });
            return true;
        }
        if (plain && row >= 0 && upOrDownKey)
            return upOrDown(row, key->key() == Qt::Key_Up);
        if (plain && row >= 0 && key->key() == Qt::Key_Tab)
            return tabInGrid(row, grid_->currentColumn());
    }
    return QWidget::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

// A line whose paper moved on since it was loaded says why it cannot change, and takes no typing.
bool ReceiptSlipForm::lineLocked(int row) {
    if (!window_.lockedLinesRefuseTyping || !profile().linked.changeRefusal ||
        row >= static_cast<int>(receipt_.lines.size()))
        return false;
    const QVariantMap& line = receipt_.lines[row];
    if (line.value(s("FIRKOD")).toDouble() == 0 || line.value(s("FIRADI")).toString().isEmpty())
        return false;
    const QString refusal = profile().linked.changeRefusal(line);
    if (refusal.isEmpty())
        return false;
    ctx_.prompter().warning(refusal);
    return true;
}

void ReceiptSlipForm::enterInGrid() {
    const int row = grid_->currentRow();
    const int column = grid_->currentColumn();
    const QString& field = columns().at(column);
    const QVariantMap& line = receipt_.lines[row];
    if (field == QLatin1String("TIPI")) {
        // The transfer offers the side only until the line has both amounts.
        const bool bothAmounts =
            line.value(s("TUTAR")).toDouble() != 0 && line.value(s("DOVIZTUTAR")).toDouble() != 0;
        if (!(window_.voucherPickList.size() > 0 && bothAmounts)) {
            pickSide(row);
            return;
        }
    }
    if (field == QLatin1String("BANKAKODU") && window_.bankColumns.enabled && !lineBankEntered(row))
        return;
    if (field == QLatin1String("FIRKOD") && line.value(s("FIRKOD")).toDouble() == 0 &&
        window_.emptyAccountEntry != EmptyAccountEntry::Nothing)
        emptyAccountEntered(row);
    if (field == window_.lineEndField && window_.lineEndRefusal) {
        QString missing;
        const QString refusal = window_.lineEndRefusal(line, missing);
        if (refusal.isEmpty()) {
            nextLine();
        } else {
            ctx_.prompter().warning(refusal);
            focusCell(row, missing);
        }
        return;
    }
    if (field == window_.lineEndField || column == columns().size() - 1) {
        if (line.value(s("TUTAR")).toDouble() != 0) {
            nextLine();
        } else if (field == window_.lineEndField) {
            ctx_.prompter().warning(s("Tutar Girmediniz!!!!"));
            focusCell(row, s("TUTAR"));
        }
        return;
    }
    if (!namesAccount(line))
        focusCell(row, codeColumn());
    else
        grid_->setCurrentCell(row, column + 1);
}

void ReceiptSlipForm::nextLine() {
    const int row = grid_->currentRow();
    if (row + 1 >= static_cast<int>(receipt_.lines.size())) {
        QVariantMap& line = appendLine(db(), profile(), receipt_);
        line.insert(s("DOVIZTURU"), headerFromScreen().value(s("DOVIZTURU")));
        filling_ = true;
        grid_->setRowCount(static_cast<int>(receipt_.lines.size()));
        filling_ = false;
        showLine(grid_->rowCount() - 1);
    }
    focusCell(row + 1, codeColumn());
}

}  // namespace zitra::receipt_slip
