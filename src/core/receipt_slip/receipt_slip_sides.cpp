// The receipt window's pieces for two-sided members: lines naming a cash box or a bank account with a side,
// four totals, and the vouchers' numbering, opening by number, save-and-continue and closing question.
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include "format/display_mask.h"
#include "format/number_text.h"
#include "ledger/bank_money.h"
#include "receipt_slip/receipt_lines.h"
#include "receipt_slip/receipt_slip_form.h"
#include "receipt_slip/receipt_store.h"
#include "receipt_slip/side_totals.h"
#include "receipt_slip/slip_text.h"
#include "report/preview_window.h"
#include "report/report.h"
#include "report_form/rows_dataset.h"

namespace zitra::receipt_slip {

namespace {

// A line counts only once its FIRKOD is set. One holding just amounts or a name reads as 0 here,
// so a grid of such lines is empty for printing and for closing.
bool hasLines(const std::vector<QVariantMap>& lines) {
    for (const QVariantMap& line : lines) {
        if (line.value(s("FIRKOD")).toDouble() != 0)
            return true;
    }
    return false;
}

}  // namespace

// The window's own list wins over the default one. A grid column is an index into this list, and
// takeCell looks up the caption for its messages at the same index, so columns and captions must
// be replaced together and keep the same length and order.
const QStringList& ReceiptSlipForm::columns() const {
    return window_.columns.isEmpty() ? slipColumns() : window_.columns;
}

const QStringList& ReceiptSlipForm::captions() const {
    return window_.captions.isEmpty() ? slipCaptions() : window_.captions;
}

// Called for every row drawn with a KULADI column, so each code is queried once and then answered
// from userNames_. A code without a user row is cached as an empty name and is not asked for again
// either.
QString ReceiptSlipForm::userName(const QString& code) {
    if (code.isEmpty())
        return {};
    if (!userNames_.contains(code)) {
        const QVariant name = db().scalar(s("SELECT ADI FROM user WHERE SIRKOD = ? AND KODU = ?"),
                                          {ctx_.sirketBilgileri().SIRKOD, code});
        userNames_.insert(code, name.toString());
    }
    return userNames_.value(code);
}

// Where the window has separate debit and credit amount columns the sums come from
// amountSideTotals, otherwise from sideTotals. total_ carries the credit side. The difference has
// no sign: debit 100 and credit 250 show 150, the same as the other way round.
void ReceiptSlipForm::showSideTotals() {
    const SideTotals totals =
        window_.sideAmounts.enabled ? amountSideTotals(receipt_.lines) : sideTotals(receipt_.lines);
    difference_->setText(format::formatMask(std::abs(totals.debit - totals.credit), kAmountMask));
    total_->setText(format::formatMask(totals.credit, kAmountMask));
    showCurrencyTotal(totals.creditCurrency);
    debitTotal_->setText(format::formatMask(totals.debit, kAmountMask));
    debitCurrencyTotal_->setText(format::formatMask(totals.debitCurrency, kAmountMask));
}

// Expects the code to be in the line's FIRKOD already. An unknown code stays in the cell for
// correction, but the name beside it is cleared so that it cannot be taken for that code's. False
// tells the caller that the cell was refused and has the focus again.
bool ReceiptSlipForm::cashBoxOfLine(int row) {
    QVariantMap& line = receipt_.lines[row];
    const double code = line.value(s("FIRKOD")).toDouble();
    if (code == 0)
        return true;
    const auto rows = db().rows(s("SELECT KODU, ADI FROM kasatnm WHERE SIRKOD = ? AND KODU = ?"),
                                {ctx_.sirketBilgileri().SIRKOD, code});
    if (rows.empty()) {
        ctx_.prompter().warning(s("Kasa Kaydı Bulunamadı"));
        line.insert(s("FIRADI"), QString());
        showLine(row);
        focusCell(row, s("FIRKOD"));
        return false;
    }
    line.insert(s("FIRADI"), rows.front().value(s("ADI")).toString());
    line.insert(s("DOVIZTURU"), headerFromScreen().value(s("DOVIZTURU")));
    // showLine derives the KULADI cell from USER, so this has to be set before the line is drawn.
    line.insert(s("USER"), ctx_.sirketBilgileri().UserCode);
    showLine(row);
    return true;
}

// Works from the FIRKOD already stored in the line and fills in the rest from the bank's row. The
// two refusals differ: an unknown code stays in the line and only its name is cleared, while a
// bank in another currency has its code put back to 0 as well. The currency is compared with the
// one on screen in the header.
bool ReceiptSlipForm::bankOfLine(int row) {
    QVariantMap& line = receipt_.lines[row];
    const double code = line.value(s("FIRKOD")).toDouble();
    if (code == 0)
        return true;
    const QString company = ctx_.sirketBilgileri().SIRKOD;
    const auto rows = db().rows(s("SELECT * FROM banka WHERE SIRKOD = ? AND KODU = ?"), {company, code});
    if (rows.empty()) {
        // The bank account card comes with the bank windows; until then an unknown code is only refused.
        if (ctx_.forms().isRegistered(s("TBanka")) &&
            ctx_.prompter().ask(s("Banka Kaydı Tanımlı Değil, Eklemek İstermisiniz ?"),
                                session::Answer::Yes | session::Answer::No, session::Answer::Yes,
                                s("Dikkat")) == session::Answer::Yes)
            ctx_.forms().open(s("TBanka"), QVariantMap{{s("KODU"), code}, {s("mode"), s("typed")}});
        line.insert(s("FIRADI"), QString());
        showLine(row);
        focusCell(row, s("FIRKOD"));
        return false;
    }
    const QVariantMap& bank = rows.front();
    const QString currency = headerFromScreen().value(s("DOVIZTURU")).toString();
    QString bankCurrency = bank.value(s("DOVIZCINSI")).toString();
    // A bank row that names no currency is held in the company's own money, so it passes on a slip
    // in that currency and is refused on any other.
    if (bankCurrency.isEmpty())
        bankCurrency = ctx_.sirketBilgileri().PARA;
    if (bankCurrency != currency) {
        // pickLineAccount raises pickingLine_ while it calls this, so a bank chosen from the list
        // can be refused in other words than a typed one. A window that sets no text gets the
        // general message.
        const QString& message =
            pickingLine_ ? window_.bankPickedCurrencyMessage : window_.bankCurrencyMessage;
        ctx_.prompter().warning(
            message.isEmpty() ? s("Seçilen Döviz Cinsiyle Bankanın Döviz Cinsi Aynı Değil!") : message);
        line.insert(s("FIRKOD"), 0);
        line.insert(s("FIRADI"), QString());
        showLine(row);
        focusCell(row, s("FIRKOD"));
        return false;
    }
    line.insert(s("FIRADI"), bank.value(s("ADI")).toString());
    line.insert(s("FIRMAGRUPKODU"), bank.value(s("FGRUP")).toDouble());
    line.insert(s("HESAPTURU"), bank.value(s("HESAPTURU")).toDouble());
    line.insert(s("FIRMAALTGRUPKODU"), bank.value(s("FIRMAALTGRUP")).toDouble());
    line.insert(s("FIRMAALTGRUPKODU1"), bank.value(s("FIRMAALTGRUP1")).toDouble());
    line.insert(s("FIRMAALTGRUPKODU2"), bank.value(s("FIRMAALTGRUP2")).toDouble());
    line.insert(s("MERKEZHESAP"), bank.value(s("MERKEZHESAP")).toDouble());
    line.insert(s("DOVIZTURU"), currency);
    line.insert(s("USER"), ctx_.sirketBilgileri().UserCode);
    const double balance = ledger::bankMoneyBalance(db(), company, code);
    // Shown without sign; a line that keeps the balances before and after it takes them from the same sum.
    showBalance(std::abs(balance));
    if (profile().lineColumns.contains(s("ONCEKIBAKIYE")))
        applyBalance(line, std::abs(balance));
    showLine(row);
    return true;
}

// TIPI is read-only in the grid, so a side never arrives through takeCell; the redraw and the new
// totals that takeCell would bring are done here.
void ReceiptSlipForm::pickSide(int row) {
    const auto chosen = ctx_.pickers().pick(s("Tborcalacak"), {});
    if (!chosen)
        return;
    receipt_.lines[row].insert(s("TIPI"), chosen->value(s("ADI")).toString());
    showLine(row);
    recomputeTotals();
    focusCell(row, s("TIPI"));
}

// takeLine is the check that fits the pick list, such as bankOfLine. It reads the code from the
// line, so FIRKOD is stored before the call. Its result is not needed: taken or refused, the focus
// ends on the FIRKOD cell.
void ReceiptSlipForm::pickLineAccount(int row, const QString& pickList,
                                      bool (ReceiptSlipForm::*takeLine)(int)) {
    // A list this program does not register (the bank accounts' comes with the bank windows) offers nothing.
    if (fromStatement_ || !ctx_.forms().isRegistered(pickList))
        return;
    const auto chosen = ctx_.pickers().pick(pickList, {});
    if (!chosen)
        return;
    if (number_->text().trimmed().isEmpty()) {
        ctx_.prompter().warning(s("Makbuzno/Bordro Kodu Boş Olamaz.!"));
        return;
    }
    receipt_.lines[row].insert(s("FIRKOD"), chosen->value(s("KODU")).toDouble());
    pickingLine_ = true;
    (this->*takeLine)(row);
    pickingLine_ = false;
    recomputeTotals();
    focusCell(row, s("FIRKOD"));
}

// Puts a new voucher on screen in the company's own currency, hence the rate of 1. If startReceipt
// throws, the assignment never happens and the receipt on screen, its rate and opened_ stay as
// they were.
void ReceiptSlipForm::startVoucher() {
    QVariantMap header = profile().headerDefaults;
    header.insert(s("DOVIZTURU"), ctx_.sirketBilgileri().PARA);
    // A work date that does not read as day.month.year gives an invalid QDate, and the clock's
    // today takes its place.
    QDate date = QDate::fromString(ctx_.sirketBilgileri().WorkDate, s("dd.MM.yyyy"));
    if (!date.isValid())
        date = ctx_.clock().today();
    header.insert(s("FISTAR"), date);
    try {
        receipt_ = startReceipt(db(), profile(), actor(), header);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    opened_ = true;
    rate_ = 1;
    showHeader();
    // The numbers stay empty until asked for or typed.
    fisno_->clear();
    number_->clear();
    currency_->setEnabled(true);
    showLines();
    recomputeTotals();
    fisno_->setFocus();
}

// Both number handlers call this inside their try blocks, so a database error raised while the
// line is appended is reported there.
void ReceiptSlipForm::showVoucher(Receipt loaded) {
    receipt_ = std::move(loaded);
    appendLine(db(), profile(), receipt_);
    opened_ = true;
    // Amounts typed from now on are converted between TUTAR and DOVIZTUTAR at the voucher's own
    // rate, not at that of the slip shown before.
    rate_ = receipt_.header.value(s("DOVIZKUR")).toDouble();
    showHeader();
    showLines();
    recomputeTotals();
}

// An empty number means a new voucher: the next receipt number is proposed and the voucher number
// itself stays empty until voucherReceiptNumberLeft fills it. A typed number opens its voucher.
// Text that is not a number is looked up as 0.
void ReceiptSlipForm::voucherNumberEntered() {
    const QString typed = fisno_->text().trimmed();
    const QString company = ctx_.sirketBilgileri().SIRKOD;
    try {
        if (typed.isEmpty()) {
            number_->setText(format::formatGeneral(nextReceiptNumber(db(), profile(), company)));
            number_->setFocus(Qt::TabFocusReason);
            return;
        }
        auto loaded = loadReceipt(db(), profile(), company, format::parseNumber(typed).value_or(0));
        if (!loaded) {
            ctx_.prompter().information(s("Fiş Kaydı Bulunamadı !"));
            fisno_->clear();
            fisno_->setFocus();
            return;
        }
        showVoucher(std::move(*loaded));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    number_->setFocus(Qt::TabFocusReason);
}

// A receipt number that belongs to a stored voucher opens it. One that finds nothing gives no
// message, and the slip on screen goes on with it. After a database error neither a voucher number
// is given nor the focus moved.
void ReceiptSlipForm::voucherReceiptNumberEntered() {
    const auto typed = format::parseNumber(number_->text().trimmed());
    if (typed && *typed != 0) {
        try {
            if (auto loaded = loadReceiptByNumber(db(), profile(), ctx_.sirketBilgileri().SIRKOD, *typed))
                showVoucher(std::move(*loaded));
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return;
        }
    }
    voucherReceiptNumberLeft();
    date_->setFocus(Qt::TabFocusReason);
}

// Gives a voucher number only where a receipt number is present and no voucher number is, so an
// opened or already numbered voucher keeps its own. While the window is closing no number is
// drawn, since voucherClose would take it as a reason to ask.
void ReceiptSlipForm::voucherReceiptNumberLeft() {
    if (closing_ || !fisno_->text().trimmed().isEmpty() || number_->text().trimmed().isEmpty())
        return;
    try {
        const double fisno = nextFisno(db(), profile(), ctx_.sirketBilgileri().SIRKOD);
        receipt_.header.insert(s("FISNO"), fisno);
        fisno_->setText(format::formatGeneral(fisno));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

// Closing with a voucher number on screen asks whether to save it, delete it or stay; the window stays
// while the voucher on screen still has lines.
bool ReceiptSlipForm::voucherClose() {
    if (fisno_->text().trimmed().isEmpty())
        return true;
    const auto answer = ctx_.pickers().pick(s("Tfrmdialog"), {});
    // A dialog dismissed without an answer counts as 3, which neither saves nor deletes.
    const int choice = answer ? answer->value(s("DialogResult")).toInt() : 3;
    if (choice == 1)
        save();
    else if (choice == 2)
        deleteWholeReceipt();
    // The outcome of saving or deleting is judged by what is left in receipt_, not by a result.
    // Staying on a voucher with no coded line therefore still lets the window close.
    return !hasLines(receipt_.lines);
}

void ReceiptSlipForm::printBuiltIn() {
    if (!hasLines(receipt_.lines)) {
        ctx_.prompter().warning(s("Ekranda Yazdırılacak Bilgi Yok"));
        return;
    }
    if (fisno_->text().trimmed().isEmpty()) {
        fisno_->setFocus();
        return;
    }
    std::vector<QVariantMap> lines;
    // Only coded lines are printed, and the header is built from this same filtered list.
    for (const QVariantMap& line : receipt_.lines) {
        if (line.value(s("FIRKOD")).toDouble() != 0)
            lines.push_back(line);
    }
    const QVariantMap header = window_.builtInPrint.header(headerFromScreen(), lines);
    report::Report report;
    report.setTemplate(window_.builtInPrint.layout());
    report.setDataset(s("stkfist"), std::make_shared<report_form::RowsDataset>(
                                        header.keys(), std::vector<QVariantMap>{header}));
    report.setDataset(s("stkdett"), std::make_shared<report_form::RowsDataset>(profile().lineColumns, lines));
    report.prepare();
    preview_ = report.showPreview(ctx_, this, report::Report::PreviewMode::Modeless);
}

// Only fills in the number; loading is left to voucherNumberEntered. A number already in the field
// is not overwritten by the choice.
void ReceiptSlipForm::pickVoucher() {
    if (window_.voucherPickList.isEmpty())
        return;
    const auto chosen = ctx_.pickers().pick(window_.voucherPickList, {});
    if (!chosen || !fisno_->text().trimmed().isEmpty())
        return;
    fisno_->setText(format::formatGeneral(chosen->value(s("FISNO")).toDouble()));
    fisno_->setFocus();
}

}  // namespace zitra::receipt_slip
