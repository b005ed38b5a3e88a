// The receipt window's commands: save, the deletions, printing, design, export, the salary run and the close
// with its question.
#include <QCloseEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <cmath>
#include <utility>

#include "card_form/invalid_number.h"
#include "export/export_question.h"
#include "format/figure_text.h"
#include "format/number_text.h"
#include "receipt_slip/receipt_lines.h"
#include "receipt_slip/receipt_list.h"
#include "receipt_slip/receipt_print.h"
#include "receipt_slip/receipt_slip_form.h"
#include "receipt_slip/receipt_store.h"
#include "receipt_slip/side_totals.h"
#include "receipt_slip/slip_text.h"
#include "ui/guarded.h"

namespace zitra::receipt_slip {

namespace {

// The caption a header field stands under, as the member names it.
QString headerCaptionOf(const QWidget* window, QWidget* field) {
    // A field sits in one of several form layouts, and labelForField gives null in the others, so
    // all are searched. The label is read as it stands now, including a caption replaced through
    // headerCaptions; a field without a label is named by its object name.
    for (QFormLayout* form : window->findChildren<QFormLayout*>())
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(field)))
            return label->text();
    return field->objectName();
}

}  // namespace

// A voucher window stays open and goes on to the next voucher, while other windows close. closing_
// is set before close(), or closeEvent would treat it as a close that still has questions to ask.
void ReceiptSlipForm::save() {
    if (window_.voucher) {
        if (saveNow())
            startVoucher();
        return;
    }
    if (saveNow()) {
        closing_ = true;
        close();
    }
}

// Returns true once the receipt is stored, with its lines emptied; false leaves the window and its
// contents for the user to correct. Header figures are checked first, then an earlier save without
// an answer is settled, and the new save comes last.
bool ReceiptSlipForm::saveNow() {
    if (!opened_) {
        fisno_->setFocus();
        return false;
    }
    // A number of the header holding text that is no figure stops the save with its message, never stored
    // as 0.
    for (QLineEdit* field :
         {window_.voucher ? fisno_ : nullptr, number_, workplaces() ? documentNo_ : nullptr}) {
        // A null entry in the list is a number this window does not take from the user; it reads
        // as blank and is passed over. Blank itself is allowed, since headerFromScreen turns it
        // into 0.
        const QString typed = field ? field->text().trimmed() : QString();
        if (typed.isEmpty() || format::parseNumber(typed))
            continue;
        ctx_.prompter().warning(card_form::invalidNumberMessage(headerCaptionOf(this, field), typed));
        field->setFocus();
        return false;
    }
    // An earlier save may have reached the database without its answer arriving, and writing again
    // before knowing could store the receipt twice. No result stops this save, Stored ends it as
    // done, and any other result lets the ordinary save below run.
    if (receipt_.unansweredMark) {
        const std::optional<Unanswered> settled = settleUnanswered();
        if (!settled)
            return false;
        // Stored as the window holds it: it ends as after that save.
        if (*settled == Unanswered::Stored) {
            receipt_.lines.clear();
            return true;
        }
    }
    // The save works on a copy, so a refused or failed one leaves receipt_ as the user typed it,
    // apart from the unanswered mark copied back below.
    Receipt attempt = receipt_;
    attempt.header = headerFromScreen();
    const SlipOutcome outcome = saveReceipt(db(), profile(), actor(), attempt);
    // Whether a save went unanswered is the window's to remember, whatever became of this one.
    receipt_.unansweredMark = attempt.unansweredMark;
    if (!outcome.done()) {
        // A failure is shown as an error, any other refusal as a warning. An outcome without a
        // message shows nothing but still moves the focus.
        if (!outcome.message.isEmpty()) {
            if (outcome.kind == SlipOutcome::Kind::Failed)
                ctx_.prompter().error(outcome.message, outcome.title);
            else
                ctx_.prompter().warning(outcome.message, outcome.title);
        }
        // A line index of 0 or more points at a grid cell. Otherwise the field names a header
        // control by its column, or the grid as DBGrid1, and a name not listed here leaves the
        // focus where it is.
        if (outcome.line >= 0)
            focusCell(outcome.line, outcome.field);
        else if (outcome.field == QLatin1String("DBGrid1"))
            grid_->setFocus(Qt::OtherFocusReason);
        else if (outcome.field == QLatin1String("FISNO"))
            fisno_->setFocus();
        else if (outcome.field == QLatin1String("KASAKODU"))
            cashBox_->setFocus();
        else if (outcome.field == profile().kindColumn)
            kind_->setFocus();
        else if (outcome.field == QLatin1String("MAKBUZNO"))
            number_->setFocus();
        return false;
    }
    if (!outcome.message.isEmpty())
        ctx_.prompter().information(outcome.message);
    receipt_ = std::move(attempt);
    // With no lines left, anyChanged finds nothing to ask about when the window closes.
    receipt_.lines.clear();
    return true;
}

// Removes the selected line after the rights check and a question. deleteLine changes receipt_
// itself, so the grid and totals are rebuilt from it afterwards.
void ReceiptSlipForm::deleteCurrentLine() {
    if (!opened_) {
        fisno_->setFocus();
        return;
    }
    const int row = grid_->currentRow();
    // currentRow is -1 when no cell is selected. The upper check is made against the lines held,
    // since the row is used as an index into them.
    if (row < 0 || row >= static_cast<int>(receipt_.lines.size())) {
        if (window_.voucher && receipt_.lines.empty())
            ctx_.prompter().warning(s("Ekranda Silinecek Bilgi Yok"));
        return;
    }
    // knownLines holds the SIRA of the lines the database has. Taking one of those off needs role
    // S or A unless the profile brings its own store; a line not yet stored may be removed by any
    // role.
    const double sira = receipt_.lines[row].value(s("SIRA")).toDouble();
    const auto& role = ctx_.sirketBilgileri().YETKI;
    if (receipt_.knownLines.contains(sira) && !profile().store.enabled() && role != QLatin1String("S") &&
        role != QLatin1String("A")) {
        ctx_.prompter().warning(s("Kayıt Silme Yetkiniz Yok"));
        return;
    }
    if (!ctx_.prompter().confirm(s("Satırı Silmek İstiyormusunuz ?"), s("Dikkat")))
        return;
    // The count is compared after the delete: a smaller one means a stored line went, not just one
    // on the screen. The flag stays set through later deletes, because dropEmptiedReceipt reads it
    // when the window closes.
    const std::size_t storedBefore = receipt_.knownLines.size();
    const SlipOutcome outcome = deleteLine(db(), profile(), actor(), receipt_, row);
    if (!outcome.done()) {
        ctx_.prompter().error(outcome.message, outcome.title);
        return;
    }
    tookOffStoredLines_ = tookOffStoredLines_ || receipt_.knownLines.size() < storedBefore;
    showLines();
    recomputeTotals();
    // The focus goes to the line that moved into the gap, or to the last one. Deleting row 2 of
    // rows 0 to 2 leaves two rows, and min(2, 1) picks row 1.
    if (grid_->rowCount() > 0)
        focusCell(std::min(row, grid_->rowCount() - 1), codeColumn());
}

void ReceiptSlipForm::deleteWholeReceipt() {
    if (!opened_)
        return;
    // A voucher without a number is refused here when no line holds an account number, as there is
    // nothing to delete. With at least one such line it goes on to the question.
    if (window_.voucher && fisno_->text().trimmed().isEmpty()) {
        bool anyLine = false;
        for (const QVariantMap& line : receipt_.lines)
            anyLine = anyLine || line.value(s("FIRKOD")).toDouble() != 0;
        if (!anyLine) {
            ctx_.prompter().warning(s("Ekranda Silinecek Bilgi Yok"));
            fisno_->setFocus();
            return;
        }
    }
    const auto& role = ctx_.sirketBilgileri().YETKI;
    // Returns true after telling the user that the right is missing. Roles S and A and profiles
    // with their own store pass at once, and a receipt with no stored lines needs no right, so the
    // database is asked just for the remaining cases.
    const auto refusedRights = [&] {
        if (role == QLatin1String("S") || role == QLatin1String("A") || profile().store.enabled())
            return false;
        if (!receipt_.stored || !hasStoredLines(db(), profile(), ctx_.sirketBilgileri().SIRKOD,
                                                receipt_.header.value(s("FISNO")).toDouble()))
            return false;
        ctx_.prompter().warning(s("Kayıt Silme Yetkiniz Yok"));
        return true;
    };
    // askBeforeRights decides whether the question or the rights check comes first. The two
    // conditions exclude each other, so the warning cannot appear twice.
    if (!window_.askBeforeRights && refusedRights())
        return;
    if (!ctx_.prompter().confirm(s("Fişi Silmek İstiyormusunuz ?"), s("Dikkat"))) {
        // A declined question is left in the session as Vazgec for code that reads the dialog
        // result.
        ctx_.session().DialogResult = session::DialogChoice::Vazgec;
        return;
    }
    if (window_.askBeforeRights && refusedRights())
        return;
    const SlipOutcome outcome = deleteReceipt(db(), profile(), actor(), receipt_);
    if (!outcome.done()) {
        ctx_.prompter().error(outcome.message, outcome.title);
        return;
    }
    // Cleared before the window moves on, so that finishClose does not try to release a
    // reservation for the deleted receipt.
    reserved_ = false;
    if (window_.voucher) {
        startVoucher();
        return;
    }
    closing_ = true;
    close();
}

// A built-in layout takes over before the other checks, so printBuiltIn is reached even when no
// receipt is open. Otherwise the focus goes to the number until there is something to print.
void ReceiptSlipForm::print() {
    if (window_.builtInPrint.layout) {
        printBuiltIn();
        return;
    }
    if (!opened_ || (window_.voucher && fisno_->text().trimmed().isEmpty())) {
        fisno_->setFocus();
        return;
    }
    const auto [extraName, extra] = extraRecord();
    preview_ = printReceiptOn(ctx_, this, profile(), profile().templateFile, printedHeader(), printedLines(),
                              extraName, extra);
}

// Gives the name and record of the one additional dataset a template receives. Paper printing wins
// over workplace headings when both are set; with neither, the name and record are empty.
std::pair<QString, QVariantMap> ReceiptSlipForm::extraRecord() const {
    if (window_.paperPrint)
        return {window_.paperPrint->wordsDataset, slipInWords()};
    const QString& headings = window_.workplaceFields.headingsDataset;
    if (!headings.isEmpty())
        return {headings, printedHeadings()};
    return {};
}

// Lists the templates this window prints on, each with the names of the additional fields it is
// handed. Values are not needed, so just the keys of the extra record go in. A built-in layout
// uses no template, hence the empty list.
std::vector<report::TemplateHanding> ReceiptSlipForm::handedTemplates() const {
    if (window_.builtInPrint.layout)
        return {};
    const auto [extraName, extra] = extraRecord();
    std::vector<report::TemplateHanding> handed{
        receiptHanding(profile(), profile().templateFile, extraName, extra.keys())};
    if (window_.paperPrint) {
        for (const QString& paper : {window_.paperPrint->templateFile, window_.paperPrint->slipDesign})
            if (!paper.isEmpty())
                handed.push_back(receiptHanding(profile(), paper, extraName, extra.keys()));
    }
    return handed;
}

// Takes the texts the two boxes show, not their codes. With workplaces, cashBox_ holds the
// workplace and representative_ the department, as fillCombos loads them.
QVariantMap ReceiptSlipForm::printedHeadings() const {
    return {{s("SIRKETADI"), ctx_.sirketBilgileri().CompanyName},
            {s("ISYERI"), cashBox_->currentText()},
            {s("BOLUM"), representative_->currentText()},
            {s("RAPORADI"), windowTitle()}};
}

// Builds the header for paper from the screen and from the lines as they stand, so amounts changed
// since the last save are printed too. receipt_ is not touched.
QVariantMap ReceiptSlipForm::printedHeader() const {
    QVariantMap header = headerFromScreen();
    header.insert(s("SIRKETADI"), ctx_.sirketBilgileri().CompanyName);
    double total = 0;
    double currencyTotal = 0;
    for (const QVariantMap& line : receipt_.lines) {
        total += line.value(s("TUTAR")).toDouble();
        currencyTotal += line.value(s("DOVIZTUTAR")).toDouble();
    }
    header.insert(s("TUTAR"), lineAmount(total));
    header.insert(s("DOVIZTUTAR"), lineAmount(currencyTotal));
    // Words are made from the absolute value, so a total of -150 is worded as 150 while TUTAR
    // keeps its sign. They use the same lineAmount result as the figure, so the two agree.
    header.insert(s("Yaziile"), receiptWords(std::abs(lineAmount(total))));
    // On a two-sided window this replaces the wording set above with that of the credit total. The
    // printed field is named ALACAKDVZ, while the lines use ALACAKDOVIZ, so the two names cannot
    // be swapped.
    if (twoSided()) {
        const SideTotals sides =
            window_.sideAmounts.enabled ? amountSideTotals(receipt_.lines) : sideTotals(receipt_.lines);
        header.insert(s("BORC"), sides.debit);
        header.insert(s("BORCDVZ"), sides.debitCurrency);
        header.insert(s("ALACAK"), sides.credit);
        header.insert(s("ALACAKDVZ"), sides.creditCurrency);
        header.insert(s("Yaziile"), voucherWords(sides.credit));
    }
    return header;
}

// Lines printed with their amounts in words, as their save writes them.
std::vector<QVariantMap> ReceiptSlipForm::printedLines() const {
    // A copy, so that the words added for paper do not reach the lines held for saving. Without a
    // lineWords function the lines go out as they are.
    std::vector<QVariantMap> lines = receipt_.lines;
    if (profile().lineWords)
        for (QVariantMap& line : lines)
            line.insert(profile().lineWordsColumn,
                        profile().lineWords(std::abs(line.value(s("TUTAR")).toDouble())));
    return lines;
}

// Starts from the TUTAR of printedHeader so the words match the printed figure, and uses the
// profile's own wording when it has one.
QVariantMap ReceiptSlipForm::slipInWords() const {
    const double total = printedHeader().value(s("TUTAR")).toDouble();
    return {{s("ACIKLAMA"),
             profile().lineWords ? profile().lineWords(std::abs(total)) : receiptWords(std::abs(total))}};
}

// Does not ask for an open receipt. With paper printing it opens the slip's own design, or the
// profile's template when that name is empty, with the records print would hand over; otherwise
// the header and lines go without the printed totals and words.
void ReceiptSlipForm::design() {
    const auto [extraName, extra] = extraRecord();
    if (window_.paperPrint) {
        const QString& slipDesign = window_.paperPrint->slipDesign;
        designReceiptOn(ctx_, this, profile(), slipDesign.isEmpty() ? profile().templateFile : slipDesign,
                        printedHeader(), printedLines(), extraName, extra);
        return;
    }
    designReceiptOn(ctx_, this, profile(), profile().templateFile, headerFromScreen(), receipt_.lines,
                    extraName, extra);
}

// Needs window_.paperPrint to be set, since it is read without a check. build() connects the
// button and F12 to this method in that case alone.
void ReceiptSlipForm::printPapers() {
    if (!opened_) {
        fisno_->setFocus();
        return;
    }
    const auto [extraName, extra] = extraRecord();
    preview_ = printReceiptOn(ctx_, this, profile(), window_.paperPrint->templateFile, printedHeader(),
                              printedLines(), extraName, extra);
}

void ReceiptSlipForm::designPapers() {
    const auto [extraName, extra] = extraRecord();
    designReceiptOn(ctx_, this, profile(), window_.paperPrint->templateFile, printedHeader(), printedLines(),
                    extraName, extra);
}

// The empty-grid warning comes first, so a voucher window with no rows tells the user why nothing
// is exported instead of just moving the focus.
void ReceiptSlipForm::exportLines() {
    if (window_.voucher && grid_->rowCount() == 0) {
        ctx_.prompter().warning(s("Ekranda Aktarılacak Bilgi Yok"));
        return;
    }
    if (!opened_) {
        fisno_->setFocus();
        return;
    }
    exporting::exportGridAsked(ctx_, *grid_, {.open = exporting::documentOpener(ctx_)});
}

// Writes one line per salary card from the current row down, over whatever those lines hold. With
// three lines, the current row 1 and four cards, rows 1 to 4 are filled, two of them appended, and
// a blank sixth line follows.
void ReceiptSlipForm::runSalaries() {
    if (!opened_)
        return;
    const auto cards = salaryCards(db(), ctx_.sirketBilgileri().SIRKOD);
    if (cards.empty())
        return;
    // No selected cell gives -1, which becomes the first row.
    int row = std::max(grid_->currentRow(), 0);
    if (receipt_.lines.empty())
        appendLine(db(), profile(), receipt_);
    const QVariantMap header = headerFromScreen();
    for (const QVariantMap& card : cards) {
        if (row >= static_cast<int>(receipt_.lines.size()))
            appendLine(db(), profile(), receipt_);
        // Taken anew in each round and after the append, because a growing vector can move its
        // lines and leave an older reference dangling.
        QVariantMap& line = receipt_.lines[row];
        takeAccount(line, card);
        const double salary = lineAmount(card.value(s("CEKBAKIYE")));
        line.insert(s("TUTAR"), salary);
        line.insert(s("DOVIZTUTAR"), salary);
        line.insert(s("DOVIZTURU"), header.value(s("DOVIZTURU")));
        line.insert(s("ACIKLAMA"), header.value(s("ACIKLAMA")));
        ++row;
    }
    // Leaves an empty line under the last card for further typing, unless the receipt already has
    // one there.
    if (row >= static_cast<int>(receipt_.lines.size()))
        appendLine(db(), profile(), receipt_);
    showLines();
    recomputeTotals();
}

// Weighs the lines alone: a change in the header by itself does not make the close ask. Side
// amounts have their own test, as they live in other columns than TUTAR.
bool ReceiptSlipForm::anyChanged() const {
    for (const QVariantMap& line : receipt_.lines) {
        if (window_.sideAmounts.enabled ? sideLineChanged(line) : lineChanged(line))
            return true;
    }
    return false;
}

// Finds out what became of a save whose answer did not arrive; saveNow and closeEvent both depend
// on it. Without a result receipt_ stays as it was, otherwise it takes over what the check brought
// back, number included.
std::optional<Unanswered> ReceiptSlipForm::settleUnanswered() {
    // What the window holds is weighed as its save would take it: the header as the screen shows it.
    Receipt held = receipt_;
    held.header = headerFromScreen();
    const std::optional<Unanswered> settled = settleAndTell(db(), profile(), actor(), held, ctx_.prompter());
    if (!settled)
        return std::nullopt;
    receipt_ = std::move(held);
    // The number the save stored the receipt under, which may be another than the one proposed.
    fisno_->setText(format::formatFigure(receipt_.header.value(s("FISNO")).toDouble()));
    return settled;
}

// The try covers the whole handler because Qt does not support exceptions leaving an event
// handler; one is shown to the user instead.
void ReceiptSlipForm::closeEvent(QCloseEvent* event) try {
    // A save whose commit went unanswered is looked for before anything is asked: found stored, the window
    // ends as after that save, unless it was changed since: then the close asks about the changes.
    if (!closing_ && receipt_.unansweredMark) {
        const std::optional<Unanswered> settled = settleUnanswered();
        // An empty result is not equal to Stored, so closing_ stays false and the close goes on to
        // its usual questions.
        closing_ = settled == Unanswered::Stored;
    }
    // A voucher window has its own closing question in voucherClose, and false from it keeps the
    // window open.
    if (window_.voucher && !closing_ && !voucherClose()) {
        event->ignore();
        return;
    }
    // Skipped for a receipt opened from a statement or for viewing, since both set fromStatement_.
    // Answering No closes the window and drops the changes.
    if (!window_.voucher && !closing_ && opened_ && anyChanged() && !fromStatement_) {
        const QString question = window_.closeQuestion.isEmpty()
                                     ? s("YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTERMİSİNİZ ")
                                     : window_.closeQuestion;
        const auto answer = ctx_.prompter().ask(question, session::Answer::Yes | session::Answer::No,
                                                session::Answer::Yes, s("Dikkat"));
        // A refused or failed save keeps the window and what was typed.
        if (answer == session::Answer::Yes && !saveNow()) {
            event->ignore();
            return;
        }
    }
    // Comes after the last point where the close can be called off, because it releases the
    // reservation and may delete the receipt.
    finishClose();
    QWidget::closeEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

void ReceiptSlipForm::finishClose() {
    closing_ = true;  // the fields losing the focus as the window goes check nothing
    // A failed release is told but does not hold the window open, and the flag is cleared either
    // way so the release is not tried again.
    if (reserved_ && opened_) {
        try {
            releaseReservation(db(), profile(), owner_);
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
        }
        reserved_ = false;
    }
    dropEmptiedReceipt();
    // refreshFlag points to a field of the login record. A value of 1 is used up here even when no
    // list is open, in which case the cast gives null. It follows dropEmptiedReceipt, so that the
    // refreshed list no longer shows a header deleted there.
    if (window_.refreshFlag && ctx_.sirketBilgileri().*window_.refreshFlag == 1) {
        ctx_.sirketBilgileri().*window_.refreshFlag = 0;
        if (auto* list = dynamic_cast<ReceiptList*>(ctx_.forms().latest(window_.listClass)))
            list->refresh();
    }
}

// The exchange reads and clears the flag in one step, so a second call does nothing. The database
// is asked again for stored lines before deleting, and a database error is shown without stopping
// the close.
void ReceiptSlipForm::dropEmptiedReceipt() {
    // A stored receipt whose lines were all removed with "Satır Sil" has its header deleted too, or it would
    // show in the lists with no line under it. A receipt that still has a stored line, or whose lines went
    // without such a delete, is left alone.
    if (!std::exchange(tookOffStoredLines_, false) || !receipt_.stored)
        return;
    try {
        if (hasStoredLines(db(), profile(), ctx_.sirketBilgileri().SIRKOD,
                           receipt_.header.value(s("FISNO")).toDouble()))
            return;
        const SlipOutcome outcome = deleteReceipt(db(), profile(), actor(), receipt_);
        if (!outcome.done())
            ctx_.prompter().error(outcome.message, outcome.title);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

}  // namespace zitra::receipt_slip
