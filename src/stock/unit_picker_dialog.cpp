/*
 * Shows two modal pick lists, one for an item's units and one for its prices, and registers both
 * as pickers that return a map of the chosen values. Each constructor reads its rows and fills the
 * grid in the same order as a vector, so the current grid row is also the index of the choice.
 * choose() stores that element and ends the dialog, after which the registered function reads it
 * through chosen(). An empty choice becomes std::nullopt for the caller.
 */
#include "stock/unit_picker_dialog.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

#include "format/display_mask.h"
#include "stock/price_picker_rows.h"
#include "stock/unit_picker_rows.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"

namespace zitra::stock {

namespace {

// Both dialogs use this grid: it starts with no rows, selects whole rows and cannot be edited. The
// parent widget owns it.
QTableWidget* makeGrid(QWidget* parent, const QStringList& headers) {
    auto* grid = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels(headers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

}  // namespace

UnitPickerDialog::UnitPickerDialog(session::FormContext& ctx, const session::UGStokBirim_& request,
                                   QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("Birimler"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    units_ = unitPickerRows(*ctx.database(), ctx.sirketBilgileri().SIRKOD, request.MALKODU);
    // Cleared before the window can be used, so that a 1 left by an earlier pick is not taken for
    // a choice made here.
    ctx_.session().UnitPicked = 0;
    grid_ = makeGrid(this, {QStringLiteral("Birim Adı")});
    for (const auto& unit : units_) {
        const int row = grid_->rowCount();
        grid_->insertRow(row);
        grid_->setItem(row, 0, new QTableWidgetItem(unit.BIRIMI));
    }
    // Row 0 exists even for an unknown item, because unitPickerRows returns at least the main
    // unit.
    grid_->setCurrentCell(0, 0);
    ui::connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { choose(); });
    ui::Column{grid_}.attachTo(this);
}

// The choice and the session flag are both set before done(), since the caller goes on as soon as
// exec() returns.
void UnitPickerDialog::choose() {
    const int row = grid_->currentRow();
    // currentRow() is -1 when no cell is current. The test comes before the cast, which would turn
    // -1 into a huge index.
    if (row < 0 || row >= static_cast<int>(units_.size()))
        return;
    chosen_ = units_[static_cast<std::size_t>(row)];
    ctx_.session().UnitPicked = 1;
    done(QDialog::Accepted);
}

// QDialog acts on the press of these keys: Esc rejects and Enter clicks the default button.
// Accepting the event here keeps the base class from closing the window before keyReleaseEvent has
// set the flag and the choice. Exceptions are reported here so that they do not travel through
// Qt's event loop.
void UnitPickerDialog::keyPressEvent(QKeyEvent* event) try {
    // Enter and Esc act when the key is let go.
    if (ui::isEnterKey(event) || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

void UnitPickerDialog::keyReleaseEvent(QKeyEvent* event) try {
    if (!ui::isOwnKeyRelease(this, event)) {
        QDialog::keyReleaseEvent(event);
    } else if (ui::isEnterKey(event)) {
        choose();
    } else if (event->key() == Qt::Key_Escape) {
        ctx_.session().UnitPicked = 0;
        done(QDialog::Rejected);
    } else {
        QDialog::keyReleaseEvent(event);
    }
} catch (...) {
    ui::tellCurrentException();
}

PricePickerDialog::PricePickerDialog(session::FormContext& ctx, const session::UGStokFiyat_& request,
                                     QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Fiyat Listesi"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    const auto& login = ctx.sirketBilgileri();
    const auto rows = pricePickerRows(*ctx.database(), login.SIRKOD, login.DONEM, login.DONEMKODU,
                                      request.MALKODU, isLocalCurrency(request.DOVIZTURU, login.PARA));
    grid_ = makeGrid(this, {QStringLiteral("Fiyat Türü"), QStringLiteral("Fiyatı")});
    auto* exit = new QPushButton(QStringLiteral("Çıkış Esc"), this);
    exit->setObjectName(QStringLiteral("exit"));
    exit->setToolTip(QStringLiteral("Pencereyi kapatır !"));
    ui::connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    ui::Column{grid_, ui::Row{ui::st, exit}}.attachTo(this);
    // Without a card the constructor stops early: hasPrices_ stays false, the grid stays empty and
    // no double-click is connected. The caller has to test hasPrices() before running the dialog.
    if (!rows) {
        ctx.prompter().information(QStringLiteral("Stok kaydı bulunamadı"));
        return;
    }
    hasPrices_ = true;
    // The requested currency is appended to the number mask for display only; prices_ keeps the
    // plain numbers, so a choice is never parsed back from the cell text.
    const QString mask = QStringLiteral("###,##0.##0") + request.DOVIZTURU;
    for (const PriceRow& price : *rows) {
        const int row = grid_->rowCount();
        grid_->insertRow(row);
        grid_->setItem(row, 0, new QTableWidgetItem(price.label));
        grid_->setItem(row, 1, new QTableWidgetItem(format::formatMask(price.price, mask)));
        prices_.push_back(price.price);
    }
    grid_->setCurrentCell(0, 0);
    grid_->setFocus();
    ui::connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { choose(); });
}

void PricePickerDialog::choose() {
    const int row = grid_->currentRow();
    // An empty price list leaves no current row, so Enter then does nothing.
    if (row < 0 || row >= static_cast<int>(prices_.size()))
        return;
    chosen_ = prices_[static_cast<std::size_t>(row)];
    done(QDialog::Accepted);
}

void PricePickerDialog::keyReleaseEvent(QKeyEvent* event) try {
    // Only Enter is handled on release. Esc is left to QDialog, which rejects on the key press.
    if (ui::isEnterKey(event) && ui::isOwnKeyRelease(this, event))
        choose();
    else
        QDialog::keyReleaseEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

void registerUnitAndPricePickers(session::FormRegistry& registry) {
    registry.registerPicker<session::UGStokBirim_>(
        QString::fromLatin1(kUnitPickerClass),
        [](session::FormContext& ctx, const session::UGStokBirim_* in) -> std::optional<QVariantMap> {
            UnitPickerDialog dialog(ctx, session::orEmpty(in));
            dialog.exec();
            const auto unit = dialog.chosen();
            // Leaving with Esc keeps chosen() empty, which the caller sees as no result instead of
            // a map of blanks.
            if (!unit)
                return std::nullopt;
            return QVariantMap{{"BIRIMI", unit->BIRIMI},       {"BIRIMMIKTAR", unit->BIRIMMIKTAR},
                               {"SFIYAT1", unit->SFIYAT1},     {"SFIYAT2", unit->SFIYAT2},
                               {"SFIYAT3", unit->SFIYAT3},     {"USDSATIS1", unit->USDSATIS1},
                               {"USDSATIS2", unit->USDSATIS2}, {"USDSATIS3", unit->USDSATIS3}};
        });
    registry.registerPicker<session::UGStokFiyat_>(
        QString::fromLatin1(kPricePickerClass),
        [](session::FormContext& ctx, const session::UGStokFiyat_* in) -> std::optional<QVariantMap> {
            PricePickerDialog dialog(ctx, session::orEmpty(in));
            // The constructor has already told the user that the card is missing, so an empty
            // window is not shown after the message.
            if (!dialog.hasPrices())
                return std::nullopt;
            dialog.exec();
            if (!dialog.chosen())
                return std::nullopt;
            return QVariantMap{{"FIYAT", *dialog.chosen()}};
        });
}

}  // namespace zitra::stock
