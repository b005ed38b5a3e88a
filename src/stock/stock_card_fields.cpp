// The rules of the stock card's fields: prices with and without VAT and the margin, units locked once the
// item moved, the group lists, the opening quantities, the barcode and a scale item's defaults.
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include "db/db_error.h"
#include "format/number_text.h"
#include "stock/stock_card_codes.h"
#include "stock/stock_card_form.h"
#include "stock/stock_card_form_parts.h"
#include "stock/stock_card_groups.h"
#include "stock/stock_card_prices.h"
#include "stock/stock_card_record.h"
#include "stock/stock_card_units.h"
#include "ui/guarded.h"

namespace zitra::stock {

namespace {

using card_parts::kGroupColumns;
using card_parts::number;

// Indexed by the same level as kGroupColumns, so both arrays must keep the order main, sub,
// detail.
const char* const kGroupPickLists[3] = {"Tgrupl", "Taltgrupl", "Tdetaygrupl"};

}  // namespace

// Keeps the purchase prices with and without VAT in step, and likewise the margin and the sale
// price. The handlers listen to editingFinished and textEdited, which setting a field's text from
// code does not emit, so one handler filling another's field starts no loop. The helper lambdas
// are captured by copy because the handlers outlive this call.
void StockCardForm::wirePrices() {
    const auto line = [this](const char* column) {
        return static_cast<QLineEdit*>(fieldOf(QString::fromLatin1(column)));
    };
    const auto status = [this] { return vatStatus(value(QStringLiteral("KDVD")).toString()); };
    const auto rate = [this] { return number(value(QStringLiteral("KDV"))); };
    const auto purchase = [this] { return number(value(QStringLiteral("ALISFIYAT"))); };
    ui::connect(line("ALISFIYAT"), &QLineEdit::editingFinished, this, [=, this] {
        // A price without VAT that is already there is kept: ALISFIYAT fills USDALIS only while
        // that is 0, whereas an edit of USDALIS overwrites ALISFIYAT.
        if (number(value(QStringLiteral("USDALIS"))) != 0)
            return;
        if (status() == VatStatus::Invalid)
            return focusColumn(QStringLiteral("KDVD"));
        setValue(QStringLiteral("USDALIS"), priceWithoutVat(purchase(), rate(), status()));
    });
    ui::connect(line("USDALIS"), &QLineEdit::editingFinished, this, [=, this] {
        if (status() == VatStatus::Invalid)
            return focusColumn(QStringLiteral("KDVD"));
        setValue(QStringLiteral("ALISFIYAT"),
                 priceWithVat(number(value(QStringLiteral("USDALIS"))), rate(), status()));
    });
    ui::connect(line("SFIYAT1TEMP"), &QLineEdit::editingFinished, this, [=, this] {
        const double sale = number(value(QStringLiteral("SFIYAT1TEMP")));
        // Without a positive purchase price there is no base for a percentage, so the margin stays
        // as it is.
        if (sale > 0 && purchase() > 0)
            setValue(QStringLiteral("REZERV"), marginPercent(sale, purchase()));
    });
    ui::connect(line("REZERV"), &QLineEdit::textEdited, this, [=, this] {
        if (purchase() > 0)
            setValue(QStringLiteral("SFIYAT1TEMP"),
                     saleFromMargin(number(value(QStringLiteral("REZERV"))), purchase()));
    });
    ui::connect(line("REZERV"), &QLineEdit::editingFinished, this, [=, this] {
        const double margin = number(value(QStringLiteral("REZERV")));
        // A sale price below the purchase price is rebuilt from the margin: a purchase price of 80
        // and a margin of 25 give 80 + 25 * 80 / 100 = 100.
        if (purchase() > number(value(QStringLiteral("SFIYAT1TEMP"))))
            setValue(QStringLiteral("SFIYAT1TEMP"), purchase() + margin * purchase() / 100);
        if (purchase() > 0) {
            // The margin is taken back from the sale price now in the field, and the sale price
            // from that margin, so that the two fields agree.
            const double newMargin = marginPercent(number(value(QStringLiteral("SFIYAT1TEMP"))), purchase());
            setValue(QStringLiteral("REZERV"), newMargin);
            setValue(QStringLiteral("SFIYAT1TEMP"), saleFromMargin(newMargin, purchase()));
        }
    });
}

void StockCardForm::lockUnits(bool locked) {
    // The columns to lock are worked out from the record on screen, so a card must be shown before
    // this is called. With false the list is empty and every unit and factor opens again.
    const QStringList fixed = locked ? lockedUnitColumns(record()) : QStringList{};
    for (const char* unit : {"BIRIM", "2BIRIM", "3BIRIM"})
        fieldOf(QString::fromLatin1(unit))->setEnabled(!fixed.contains(QString::fromLatin1(unit)));
    for (const char* factor : {"2BIRIMMIKTAR", "3BIRIMMIKTAR"}) {
        static_cast<QLineEdit*>(fieldOf(QString::fromLatin1(factor)))
            ->setReadOnly(fixed.contains(QString::fromLatin1(factor)));
    }
}

void StockCardForm::refreshGroupLists() {
    db::Database& db = *ctx().database();
    const QString company = ctx().sirketBilgileri().SIRKOD;
    const double main = number(value(QStringLiteral("GRUPKODU")));
    const double sub = number(value(QStringLiteral("GRUPKODU1")));
    // Each list is narrowed by the levels above it, so the codes are read first. All three lists
    // are filled before showGroup selects in them.
    fillMainGroups(groupLists_[0], db, company);
    fillSubGroups(groupLists_[1], db, company, main);
    fillDetailGroups(groupLists_[2], db, company, main, sub);
    for (int level = 0; level < 3; ++level)
        showGroup(groupLists_[level], number(value(QString::fromLatin1(kGroupColumns[level]))));
}

void StockCardForm::clearGroup(int level) {
    setValue(QString::fromLatin1(kGroupColumns[level]), 0.0);
}

void StockCardForm::showOpeningLines() {
    // Filling the grid would otherwise emit its change signals as if the user had typed the
    // quantities. The grid has one row more than lines_, left blank for the next entry.
    const QSignalBlocker block(openingGrid_);
    openingGrid_->setRowCount(static_cast<int>(lines_.size()) + 1);
    for (int row = 0; row < lines_.size(); ++row)
        openingGrid_->setItem(
            row, 0, new QTableWidgetItem(format::formatGeneral(number(lines_[row].value("MIKTAR")))));
    openingGrid_->setItem(static_cast<int>(lines_.size()), 0, new QTableWidgetItem(QString()));
}

// The VAT rate keeps the card's own wording for a rate that is not a number ("18%").
void StockCardForm::removeOpeningLine() {
    const int row = openingGrid_->currentRow();
    // The blank last row has no entry in lines_, and currentRow() is -1 when nothing is selected.
    if (row < 0 || row >= lines_.size())
        return;
    const double sira = number(lines_[row].value(QStringLiteral("SIRA")));
    const QString code = codeField()->text();
    // A line with MALKODUTEMP is removed from the database first, and a failure there leaves both
    // list and grid untouched. A line without it exists only in lines_.
    if (!lines_[row].value(QStringLiteral("MALKODUTEMP")).toString().isEmpty()) {
        try {
            stock::removeOpeningLine(*ctx().database(), ctx().sirketBilgileri().SIRKOD, code, sira);
        } catch (const db::DbError& error) {
            ctx().prompter().error(error.message());
            return;
        }
        // The card's totals on screen follow the store, which the removal corrected.
        if (const auto stored =
                findStockCardByCode(*ctx().database(), ctx().sirketBilgileri().SIRKOD, code)) {
            // Only the total columns are copied, so other edits not yet saved stay on screen.
            for (const QString& total : stockCardTotalColumns()) setValue(total, stored->value(total));
        }
    }
    lines_.removeAt(row);
    showOpeningLines();
}

void StockCardForm::generateBarcode() {
    QVariantMap card = record();
    db::Database& db = *ctx().database();
    // The namespace is spelled out because this method hides the free function of the same name.
    // It works on a copy of the record, which reaches the screen only when a barcode was given.
    if (stock::generateBarcode(ctx(), card, codeField()->text(),
                               stockCodeMode(db, ctx().sirketBilgileri().SIRKOD)))
        setValue(QStringLiteral("BARKODU"), card.value(QStringLiteral("BARKODU")));
}

void StockCardForm::pickGroup(int level) {
    const QString column = QString::fromLatin1(kGroupColumns[level]);
    // A cancelled pick keeps the group's present code.
    if (const auto row = ctx().pickers().pick(QString::fromLatin1(kGroupPickLists[level]), {}))
        setValue(column, row->value(QStringLiteral("KODU")).toDouble());
    refreshGroupLists();
    groupEdits_[level]->setFocus();
}

// A scale item whose code was typed rather than taken from the proposal gets the PLU number of that code. A
// card on file keeps its own scale data.
void StockCardForm::deriveScaleDefaults() {
    const QString code = codeField()->text();
    if (code.isEmpty() || number(value(QStringLiteral("SIRA"))) > 0)
        return;
    const CodeProposal scale = scaleDefaults(code);
    setValue(QStringLiteral("Pluno"), scale.pluNo);
    setValue(QStringLiteral("Departmankodu"), scale.department);
    setValue(QStringLiteral("BIRIM"), scale.unit);
}

}  // namespace zitra::stock
