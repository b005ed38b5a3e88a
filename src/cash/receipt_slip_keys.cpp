// The receipt window's keyboard: where Enter leads through the header, the printed number checked as it is
// left, and what Up, Down and Tab do in the line grid.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>

#include "cash/receipt_slip_form.h"
#include "format/number_text.h"
#include "receipt_slip/receipt_store.h"
#include "ui/field_keys.h"

namespace zitra::cash {

using namespace receipt_slip;

namespace {

QString s(const char* text) {
    return QString::fromUtf8(text);
}

}  // namespace

void ReceiptSlipForm::chainHeader() {
    if (window_.voucher) {
        ui::onEnter(fisno_, [this] { voucherNumberEntered(); });
        ui::onEnter(number_, [this] { voucherReceiptNumberEntered(); });
        ui::onLeave(number_, [this] { voucherReceiptNumberLeft(); });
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
}

void ReceiptSlipForm::goTo(const QString& field) {
    if (field == grid_->objectName()) {
        if (grid_->rowCount() > 0)
            focusCell(std::max(grid_->currentRow(), 0), s("FIRKOD"));
        else
            grid_->setFocus();
        return;
    }
    if (auto* next = findChild<QWidget*>(field))
        next->setFocus(Qt::TabFocusReason);
}

void ReceiptSlipForm::representativeEntered() {
    if (representative_->currentIndex() < 0) {
        ctx_.prompter().warning(s("Müşteri Temsilci Adını Boş  Geçemezsiniz ).!"));
        return;
    }
    if (window_.hiddenFields.contains(cashBox_->objectName()))
        currency_->setFocus(Qt::TabFocusReason);
    else
        cashBox_->setFocus(Qt::TabFocusReason);
}

void ReceiptSlipForm::cashBoxEntered() {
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

// Up from a line that names no account drops it (a saved one through the line deletion, at once); otherwise
// the cursor leaves a line only once it has both amounts. True when the key goes no further.
bool ReceiptSlipForm::upOrDown(int row, bool up) {
    const QVariantMap& line = receipt_.lines[row];
    if (up && row > 0 && line.value(s("FIRKOD")).toDouble() == 0 &&
        line.value(s("FIRADI")).toString().trimmed().isEmpty()) {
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
    return line.value(s("DOVIZTUTAR")).toDouble() == 0 || line.value(s("TUTAR")).toDouble() == 0;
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

}  // namespace zitra::cash
