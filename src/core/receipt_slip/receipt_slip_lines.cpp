// The receipt window's line grid: the lines shown, a typed cell taken into its line, the account a line names
// and the pick lists of its code and stock item.
#include "receipt_slip/receipt_slip_form.h"

#include <QComboBox>
#include <QSet>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <cmath>

#include "card_form/invalid_number.h"
#include "db/column_widths.h"
#include "export/cell_value.h"
#include "export/grid_export.h"
#include "format/date_text.h"
#include "format/display_mask.h"
#include "format/figure_text.h"
#include "format/number_text.h"
#include "receipt_slip/receipt_lines.h"
#include "receipt_slip/receipt_store.h"
#include "receipt_slip/slip_text.h"
#include "ui/cell_commit.h"
#include "ui/date_box.h"
#include "ui/text_limit.h"

namespace zitra::receipt_slip {

namespace {

// The amounts of lines holding their side in the column of the amount.
bool isSideAmountColumn(const QString& field) {
    return field == QLatin1String("BORC") || field == QLatin1String("ALACAK") ||
           field == QLatin1String("BORCDVZ") || field == QLatin1String("ALACAKDOVIZ");
}

bool isNumberColumn(const QString& field) {
    return field == QLatin1String("FIRKOD") || field == QLatin1String("TUTAR") ||
           field == QLatin1String("DOVIZTUTAR") || field == QLatin1String("BANKAKODU") ||
           isSideAmountColumn(field);
}

// A line's currency and rate are the slip's, set in its header.
bool isReadOnlyColumn(const QString& field) {
    return field == QLatin1String("DOVIZTURU") || field == QLatin1String("DOVIZKURU") ||
           field == QLatin1String("TIPI") || field == QLatin1String("KULADI") ||
           field == QLatin1String("ONCEKIBAKIYE") || field == QLatin1String("YENIBAKIYE");
}

QString cellText(const QString& field, const QVariant& value) {
    if (field == QLatin1String("FIRKOD") || field == QLatin1String("BANKAKODU"))
        return value.toDouble() == 0 ? QString() : QString::number(static_cast<qlonglong>(value.toDouble()));
    // An amount cell shows its figure grouped as the totals under it do; typed over, it reads back either way.
    if (field == QLatin1String("TUTAR") || field == QLatin1String("DOVIZTUTAR") || isSideAmountColumn(field))
        return value.toDouble() == 0 ? QString() : format::formatMask(value.toDouble(), kAmountMask);
    if (field == QLatin1String("ONCEKIBAKIYE") || field == QLatin1String("YENIBAKIYE"))
        return format::formatMask(value.toDouble(), kAmountMask);
    if (field == QLatin1String("DOVIZKURU"))
        return value.isNull() ? QString() : format::formatFigure(value.toDouble());
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    return value.toString();
}

}  // namespace

void ReceiptSlipForm::showLines() {
    filling_ = true;
    grid_->setRowCount(static_cast<int>(receipt_.lines.size()));
    filling_ = false;
    for (int row = 0; row < grid_->rowCount(); ++row) showLine(row);
    // The export shows the amounts through the amount mask, as the window's totals do.
    for (int column = 0; column < columns().size(); ++column) {
        const QString& field = columns().at(column);
        const bool amount =
            isNumberColumn(field) && field != QLatin1String("FIRKOD") && field != QLatin1String("BANKAKODU");
        if (QTableWidgetItem* header = grid_->horizontalHeaderItem(column))
            header->setData(exporting::kDisplayMaskRole,
                            amount || field.endsWith(QLatin1String("BAKIYE")) ? kAmountMask : QString());
    }
}

void ReceiptSlipForm::showLine(int row) {
    filling_ = true;
    const QVariantMap& line = receipt_.lines[row];
    for (int column = 0; column < columns().size(); ++column) {
        const QString& field = columns().at(column);
        const QString text = field == QLatin1String("KULADI") ? userName(line.value(s("USER")).toString())
                                                              : cellText(field, line.value(field));
        auto* item = new QTableWidgetItem(text);
        // The export writes the value behind the text: a figure as a number, a date as a date.
        if (!text.isEmpty() && field != QLatin1String("KULADI"))
            item->setData(exporting::kCellValueRole, line.value(field));
        if (isReadOnlyColumn(field))
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (isNumberColumn(field) || field.endsWith(QLatin1String("BAKIYE")))
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->setItem(row, column, item);
    }
    filling_ = false;
}

// The cell's editor is still committing here: what the text means (a refusal, a question, the line shown
// again) comes once the commit has returned.
void ReceiptSlipForm::cellEdited(int row, int column) {
    if (filling_ || row < 0 || row >= static_cast<int>(receipt_.lines.size()))
        return;
    const QString text = grid_->item(row, column)->text().trimmed();
    ui::afterCommit(grid_, [this, row, column, text] { return takeCell(row, column, text); });
}

bool ReceiptSlipForm::takeCell(int row, int column, const QString& text) {
    if (row >= static_cast<int>(receipt_.lines.size()))
        return false;
    const QString& field = columns().at(column);
    QVariantMap& line = receipt_.lines[row];
    const double codeBefore = line.value(s("FIRKOD")).toDouble();
    // The refused cell shows what its line holds again, once the box is answered, and keeps the focus.
    const auto refuse = [&](const QString& message) {
        ctx_.prompter().warning(message);
        showLine(row);
        focusCell(row, field);
        return false;
    };
    if (window_.dateColumns.contains(field)) {
        const QDate date = text.isEmpty() ? QDate() : format::parseTypedDate(text).value_or(QDate());
        if (!text.isEmpty() && !date.isValid())
            return refuse(card_form::invalidDateMessage(captions().at(column), text));
        line.insert(field, date.isValid() ? QVariant(date) : QVariant());
    } else if (isNumberColumn(field)) {
        const bool code = field == QLatin1String("FIRKOD") || field == QLatin1String("BANKAKODU");
        // An amount is kept and shown at two decimals: one typed with more is refused, not rounded.
        std::optional<double> number = text.isEmpty()
                                           ? std::optional<double>(0)
                                           : format::parseNumber(text, code ? QString() : kAmountMask);
        // A code is a whole number: 1.000,50 names no card, and taking it would show and look up 1000.
        if (!number || (code && *number != std::trunc(*number)))
            return refuse(card_form::invalidNumberMessage(captions().at(column), text));
        line.insert(field, code ? *number : lineAmount(*number));
    } else {
        line.insert(field, text);
    }
    bool taken = true;
    if (window_.textAccounts.enabled && field == QLatin1String("HESAPKODU")) {
        taken = chartAccountEntered(row);
    } else if (window_.sideAmounts.enabled && isSideAmountColumn(field)) {
        taken = sideAmountTyped(row, field);
    } else if (field == QLatin1String("FIRKOD")) {
        if (line.value(s("FIRKOD")).toDouble() != codeBefore)
            dropBalances(line);
        if (window_.lineSource == LineSource::CashBox)
            taken = cashBoxOfLine(row);
        else if (window_.lineSource == LineSource::BankAccount)
            taken = bankOfLine(row);
        else
            taken = accountEntered(row);
    } else if (field == QLatin1String("TUTAR")) {
        line.insert(s("DOVIZTUTAR"), toCurrency(line.value(s("TUTAR")).toDouble(), rate_));
    } else if (field == QLatin1String("DOVIZTUTAR")) {
        line.insert(s("TUTAR"), toLocal(line.value(s("DOVIZTUTAR")).toDouble(), rate_));
    } else if (field == QLatin1String("MALKODU") && !text.isEmpty()) {
        const auto rows = db().rows(s("SELECT KODU, ADI FROM stok WHERE SIRKOD = ? AND KODU = ? LIMIT 1"),
                                    {ctx_.sirketBilgileri().SIRKOD, text});
        if (!rows.empty())
            line.insert(s("MALADI"), rows.front().value(s("ADI")).toString());
    }
    if (field == QLatin1String("TUTAR") && line.value(s("FIRKOD")).toDouble() != 0)
        applyBalance(line, balance_->property("balance").toDouble());
    showLine(row);
    recomputeTotals();
    return taken;
}

void ReceiptSlipForm::showBalance(std::optional<double> balance) {
    balance_->setProperty("balance", balance.value_or(0));
    balance_->setText(balance ? format::formatMask(*balance, kAmountMask) : QString());
}

bool ReceiptSlipForm::accountEntered(int row) {
    QVariantMap& line = receipt_.lines[row];
    const double code = line.value(s("FIRKOD")).toDouble();
    // The balance shown is the line's account's, or none: never one of the account the line named before.
    showBalance(std::nullopt);
    if (code == 0)
        return true;
    const QString company = ctx_.sirketBilgileri().SIRKOD;
    const auto card = accountCard(db(), company, code);
    lastCard_ = card;
    if (!card) {
        if (ctx_.prompter().ask(s("Cari Kaydı Tanımlı Değil, Eklemek İstermisiniz ?"),
                                session::Answer::Yes | session::Answer::No, session::Answer::Yes,
                                s("Dikkat")) == session::Answer::Yes)
            ctx_.forms().open(window_.accounts.cardClass,
                              QVariantMap{{s("FIRKOD"), code}, {s("mode"), s("typed")}});
        // The typed code stays for the card to be made; the name beside it is no longer that of the line.
        dropAccount(line);
        showLine(row);
        focusCell(row, s("FIRKOD"));
        return false;
    }
    const QString currency = headerFromScreen().value(s("DOVIZTURU")).toString();
    // A card that names no currency keeps its account in the company's own money.
    QString cardCurrency = card->value(s("DOVIZCINSI")).toString();
    if (cardCurrency.isEmpty())
        cardCurrency = ctx_.sirketBilgileri().PARA;
    if (cardCurrency != currency) {
        ctx_.prompter().warning(s("Seçilen Döviz Cinsiyle Carinin Döviz Cinsi Aynı Değil!"));
        line.insert(s("FIRKOD"), 0);
        dropAccount(line);
        showLine(row);
        focusCell(row, s("FIRKOD"));
        return false;
    }
    const QString handedTitle = line.value(s("FIRADI")).toString();
    takeAccount(line, *card);
    if (card->value(s("FIRMAADI")).toString().isEmpty())
        line.insert(s("FIRADI"), handedTitle);
    line.insert(s("DOVIZTURU"), currency);
    const double balance = window_.accounts.balance ? window_.accounts.balance(db(), company, code) : 0;
    showBalance(balance);
    applyBalance(line, balance);
    showLine(row);
    return true;
}

void ReceiptSlipForm::pickAccount(int row) {
    if (fromStatement_)
        return;
    const auto chosen = ctx_.pickers().pick(window_.accounts.pickList, {});
    if (!chosen)
        return;
    if (number_->text().trimmed().isEmpty()) {
        ctx_.prompter().warning(s("Makbuzno/Bordro Kodu Boş Olamaz.!"));
        return;
    }
    if (receipt_.lines[row].value(s("FIRKOD")).toDouble() != chosen->value(s("FIRKOD")).toDouble())
        dropBalances(receipt_.lines[row]);
    receipt_.lines[row].insert(s("FIRKOD"), chosen->value(s("FIRKOD")).toDouble());
    receipt_.lines[row].insert(s("FIRADI"), chosen->value(s("FIRMAADI")).toString());
    showLine(row);
    accountEntered(row);
    recomputeTotals();
    focusCell(row, s("FIRKOD"));
}

void ReceiptSlipForm::pickStock(int row) {
    if (fromStatement_)
        return;
    const auto chosen = ctx_.pickers().pick(s("Tstoklist"), {});
    if (!chosen)
        return;
    receipt_.lines[row].insert(s("MALKODU"), chosen->value(s("KODU")).toString());
    receipt_.lines[row].insert(s("MALADI"), chosen->value(s("ADI")).toString());
    showLine(row);
    focusCell(row, s("MALKODU"));
}

void ReceiptSlipForm::focusCell(int row, const QString& field) {
    grid_->setCurrentCell(row, static_cast<int>(columns().indexOf(field)));
    grid_->setFocus();
}

namespace {

// The grid's cell editors, each text cell limited to its width (0: a number or date cell, no limit), a date
// cell typed as a date box is.
class LimitedTextCells : public QStyledItemDelegate {
  public:
    LimitedTextCells(std::vector<int> widths, QSet<int> dateColumns, QObject* parent)
        : QStyledItemDelegate(parent), widths_(std::move(widths)), dateColumns_(std::move(dateColumns)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (dateColumns_.contains(index.column()))
            return new ui::DateBox(parent, ui::DateBox::Use::Cell);
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (index.column() >= 0 && index.column() < int(widths_.size()))
            ui::limitTextLength(editor, widths_[std::size_t(index.column())]);
        return editor;
    }

  private:
    std::vector<int> widths_;
    QSet<int> dateColumns_;
};

}  // namespace

void ReceiptSlipForm::limitCellTexts() {
    std::vector<int> widths;
    QSet<int> dates;
    for (const QString& field : columns()) {
        if (window_.dateColumns.contains(field))
            dates.insert(int(widths.size()));
        const bool text = !isNumberColumn(field) && !window_.dateColumns.contains(field) &&
                          !field.endsWith(QLatin1String("BAKIYE"));
        widths.push_back(text && ctx_.database() && !profile().lineTable.isEmpty()
                             ? db::columnWidth(db(), profile().lineTable, field)
                             : 0);
    }
    grid_->setItemDelegate(new LimitedTextCells(std::move(widths), std::move(dates), grid_));
}

}  // namespace zitra::receipt_slip
