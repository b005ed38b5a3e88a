// The receipt window's bank account beside a line's current account: the bank account list on F11, the typed
// code's card on Enter, and what Enter in an empty account code does; the member's own pick lists of a
// column.
#include <QTableWidget>

#include "receipt_slip/receipt_lines.h"
#include "receipt_slip/receipt_slip_form.h"
#include "receipt_slip/slip_text.h"

namespace zitra::receipt_slip {

void ReceiptSlipForm::pickLineBank(int row, const QString& field) {
    // A list this program does not register offers nothing.
    if (fromStatement_ || !ctx_.forms().isRegistered(s("TBankalistesi")))
        return;
    const auto chosen = ctx_.pickers().pick(s("TBankalistesi"), {});
    if (!chosen)
        return;
    QVariantMap& line = receipt_.lines[row];
    line.insert(s("BANKAKODU"), chosen->value(s("KODU")).toDouble());
    line.insert(s("BANKAADI"), chosen->value(s("ADI")).toString());
    // The card as it stands now, should the list have shown an older name.
    try {
        const auto rows = db().rows(s("SELECT KODU, ADI FROM banka WHERE SIRKOD = ? AND KODU = ?"),
                                    {ctx_.sirketBilgileri().SIRKOD, line.value(s("BANKAKODU"))});
        if (!rows.empty())
            line.insert(s("BANKAADI"), rows.front().value(s("ADI")).toString());
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    showLine(row);
    focusCell(row, field);
}

bool ReceiptSlipForm::lineBankEntered(int row) {
    QVariantMap& line = receipt_.lines[row];
    const double code = line.value(s("BANKAKODU")).toDouble();
    if (code < 1)
        return true;
    std::vector<QVariantMap> rows;
    try {
        rows = db().rows(s("SELECT KODU, ADI FROM banka WHERE SIRKOD = ? AND KODU = ?"),
                         {ctx_.sirketBilgileri().SIRKOD, code});
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return false;
    }
    if (rows.empty()) {
        if (!window_.bankColumns.unknownClears)
            return true;
        ctx_.prompter().warning(s("Banka Kaydı Bulunamadı"));
        line.insert(s("BANKAKODU"), 0);
        line.insert(s("BANKAADI"), QString());
        showLine(row);
        focusCell(row, s("BANKAKODU"));
        return false;
    }
    line.insert(s("BANKAKODU"), rows.front().value(s("KODU")).toDouble());
    line.insert(s("BANKAADI"), rows.front().value(s("ADI")).toString());
    showLine(row);
    return true;
}

void ReceiptSlipForm::emptyAccountEntered(int row) {
    QVariantMap& line = receipt_.lines[row];
    if (window_.emptyAccountEntry == EmptyAccountEntry::TakesLastCard && lastCard_) {
        takeAccount(line, *lastCard_);
        line.insert(s("DOVIZTURU"), headerFromScreen().value(s("DOVIZTURU")));
    } else {
        line.insert(s("FIRKOD"), 0);
        dropAccount(line);
    }
    showLine(row);
}

void ReceiptSlipForm::pickIntoColumn(int row, const ColumnPicker& picker) {
    if (fromStatement_ || !ctx_.forms().isRegistered(picker.pickList))
        return;
    const auto chosen = ctx_.pickers().pick(picker.pickList, {});
    if (!chosen)
        return;
    picker.take(receipt_.lines[row], *chosen, profile().documentType);
    showLine(row);
    recomputeTotals();
    focusCell(row, picker.field);
}

}  // namespace zitra::receipt_slip
