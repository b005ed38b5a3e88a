#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "session/form_context.h"
#include "stock/stock_card_opening.h"
#include "stock/stock_card_record.h"

namespace zitra::stock {

// A check the card failed: its message, the field to focus and the fields the check empties.
struct CardCheck {
    QString message;
    QString focusColumn;
    QStringList clearedColumns;
};

// The checks that refuse a save, in their order; the first one that fails. A VAT rate that is not a number
// ("18%") is refused always; `sskno` "EVET" makes the rate compulsory and one of 0, 1, 8, 18.
std::optional<CardCheck> checkStockCard(const StockCard& card, const QString& code, const QString& sskno);

// The VAT rate as the rate field shows it ("18", "5,5", empty when none).
QString vatRateText(const QVariant& rate);

struct SaveResult {
    bool saved = false;
    std::optional<CardCheck> refused;  // the failed check (its message has been shown)
    double sira = 0;
};

// Saves the card from the editor: checks, derives the prices without VAT and the stamps, then writes the
// card's own columns, its opening lines with their effect on the running totals and the audit row in one
// transaction. Totals the editor read are never written back, so documents saved meanwhile survive; units
// that the stored card's movements fix are not changed (the save is refused). A
// register price push follows the commit when the settings ask for it. Messages and the barcode question go
// through the context's prompter. The row's change counter becomes `mark` (db::saveMark; 0 draws one).
SaveResult saveStockCard(session::FormContext& ctx, StockCard card, QList<OpeningLine>& lines,
                         const QString& code, bool scaleItem, qlonglong mark = 0);

// Deletes the card after the rights, movement and confirmation checks; the audit row with it.
bool deleteStockCard(session::FormContext& ctx, const StockCard& card, const QString& code);

}  // namespace zitra::stock
