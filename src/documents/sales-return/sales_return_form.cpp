/*
 * Adds a price panel to the shared document window, showing the stock card of the current line and
 * that line's unit costs. Moving in the grid reloads the card into card_ and refreshes the costs;
 * Enter in the panel or the button then takes the typed price through typedCard to one of the two
 * store functions. After a store the card is read again, so the panel returns to what the database
 * holds.
 */
#include "documents/sales-return/sales_return_form.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>

#include "card_form/invalid_number.h"
#include "db/db_error.h"
#include "documents/family/line_entry.h"
#include "documents/family/lines_model.h"
#include "format/display_mask.h"
#include "format/masks.h"
#include "format/number_text.h"
#include "session/form_context.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::documents {

namespace {

// The panel's columns: the current line's card as it stands, its VAT-included first sale price the one typed
// over. KDVD and KDV are headed by their names.
struct PanelColumn {
    // The captions are UTF-8, so they are decoded with fromUtf8 wherever they are used; the
    // Turkish letters would break under a Latin-1 reading.
    const char* caption;
    QString (*shown)(const PanelCard& card);
};
const PanelColumn kPanelColumns[] = {
    {"Stok Adı", [](const PanelCard& c) { return c.name; }},
    {"KDVD", [](const PanelCard& c) { return c.vatMode; }},
    {"KDV", [](const PanelCard& c) { return format::formatGeneral(c.vatRate); }},
    {"Kar Oranı %", [](const PanelCard& c) { return format::formatMask(c.margin, format::kAmountMask); }},
    {"Alış Fiyatı KDV' Siz",
     [](const PanelCard& c) { return format::formatGeneral(c.purchasePriceWithoutVat); }},
    {"Alış Fiyatı KDV'li", [](const PanelCard& c) { return format::formatGeneral(c.purchasePrice); }},
    {"Satış Fiyatı KDV'li", [](const PanelCard& c) { return format::formatGeneral(c.typed[0]); }},
    {"Mevcut", [](const PanelCard& c) { return format::formatGeneral(c.onHand); }},
};
constexpr int kPanelColumnCount = int(std::size(kPanelColumns));
// Position of "Satış Fiyatı KDV'li" in the table above, counted from 0. A column added or moved
// before it must move this index too, or another cell becomes the editable one.
constexpr int kTypedPrice = 6;

}  // namespace

// Four pieces with a total of 236 and a net of 200 give 59 with VAT and 50 without. If the line's
// KDV is 0, only the cost without VAT is given; a quantity of zero or less gives neither, which
// also keeps the division sound.
LineUnitCosts lineUnitCosts(const DocRow& line) {
    LineUnitCosts costs;
    const double quantity = line.num("MIKTAR");
    if (quantity <= 0)
        return costs;
    if (line.num("TOPLAMSATIRTUTARI") > 0 && line.num("KDV") > 0)
        costs.withVat = line.num("TOPLAMSATIRTUTARI") / quantity;
    if (line.num("KDVSIZISKDUSTUTAR") > 0)
        costs.withoutVat = line.num("KDVSIZISKDUSTUTAR") / quantity;
    return costs;
}

SalesReturnForm::SalesReturnForm(session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
                                 const session::UGFatura_& request)
    : DocumentEditorForm(ctx, std::move(editor), request) {
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("pricePanel"));
    panel_ = new QTableWidget(1, kPanelColumnCount, box);
    panel_->setObjectName(QStringLiteral("cxGrid1"));
    QStringList captions;
    for (const PanelColumn& column : kPanelColumns) captions << QString::fromUtf8(column.caption);
    panel_->setHorizontalHeaderLabels(captions);
    panel_->verticalHeader()->hide();
    // Leaves height for the header and the single row, plus a few pixels.
    panel_->setMaximumHeight(panel_->horizontalHeader()->height() + panel_->rowHeight(0) + 4);
    auto* keep = new QPushButton(QStringLiteral("Fiyat Sakla"), box);
    keep->setObjectName(QStringLiteral("dxButton11"));
    const auto costBox = [box](const char* name) {
        auto* edit = new QLineEdit(box);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        // With read-only alone the box could still take the focus; this keeps it out of the
        // keyboard's way.
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setAlignment(Qt::AlignRight);
        return edit;
    };
    costWithVat_ = costBox("alisfiyati");
    costWithoutVat_ = costBox("alisfiyatisiz");
    auto* costs = new QWidget(box);
    ui::Form{"KDV'li Net Alış Maliyeti", costWithVat_, ui::br, "KDV'siz Net Alış Maliyeti", costWithoutVat_}
        .attachTo(costs);
    ui::Row{panel_, keep, costs}.attachTo(box);
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // Under the footer, above the button bar.
    if (auto* column = qobject_cast<QBoxLayout*>(layout()))
        column->insertWidget(std::max(0, column->count() - 1), box);
    ui::onEnter(panel_, [this] { keepSalePrices(); });
    ui::connect(keep, &QPushButton::clicked, this, [this] { keepMargin(); });
    // The signal also comes when only the column changes, so showCard then reads the card again
    // and a typed price not yet kept gives way to the stored one.
    ui::connect(grid()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        showCard();
        showUnitCosts();
    });
    // A line looked up or recomputed shows its costs at once.
    ui::connect(linesModel(), &QAbstractItemModel::dataChanged, this, [this] { showUnitCosts(); });
    // Comes last because it fills panel_, which has to exist with its columns by then.
    showCard();
}

void SalesReturnForm::showUnitCosts() {
    const QModelIndex current = grid()->currentIndex();
    const auto& lines = editor().lines();
    // The editor's lines are checked separately from the grid's index, so a current row without a
    // line behind it reads nothing out of range.
    if (!current.isValid() || current.row() >= int(lines.size()))
        return;
    const LineUnitCosts costs = lineUnitCosts(lines[std::size_t(current.row())]);
    if (costs.withVat)
        costWithVat_->setText(format::formatMask(*costs.withVat, format::kPriceMask));
    if (costs.withoutVat)
        costWithoutVat_->setText(format::formatMask(*costs.withoutVat, format::kPriceMask));
}

// Rebuilds the panel from the database. Without a current cell it falls back to the first line,
// unlike showUnitCosts, which then does nothing.
void SalesReturnForm::showCard() {
    // Cleared first, so a line that is not goods, has no code or finds no card leaves the panel
    // blank and typedCard with nothing to store.
    card_.reset();
    const QModelIndex current = grid()->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const auto& lines = editor().lines();
    if (row < int(lines.size()) && lines[std::size_t(row)].text("TIP") == QLatin1String(kGoodsLine) &&
        !lines[std::size_t(row)].isEmpty("MALKODU"))
        card_ =
            panelCard(editor().database(), editor().login().company, lines[std::size_t(row)].text("MALKODU"));
    for (int column = 0; column < kPanelColumnCount; ++column) {
        auto* item = new QTableWidgetItem(card_ ? kPanelColumns[column].shown(*card_) : QString());
        // Only the sale price can be edited, and only while a card is loaded.
        if (column != kTypedPrice || !card_)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        // The table owns the new item and deletes the one it replaces, so no item pointer may be
        // kept across a reload.
        panel_->setItem(0, column, item);
    }
}

std::optional<PanelCard> SalesReturnForm::typedCard() const {
    if (!card_)
        return std::nullopt;
    // Works on a copy, so card_ keeps the stored figures if the text is refused or the write
    // fails.
    PanelCard card = *card_;
    // Enter reaches the panel before the cell's editor hands its text over: what the editor shows is the
    // price typed.
    const QTableWidgetItem* item = panel_->item(0, kTypedPrice);
    QString text = item ? item->text() : QString();
    if (const auto* open =
            qobject_cast<const QLineEdit*>(panel_->indexWidget(panel_->model()->index(0, kTypedPrice))))
        text = open->text();
    const auto typed = format::parseNumber(text);
    if (!typed) {
        ctx_.prompter().warning(
            card_form::invalidNumberMessage(QString::fromUtf8(kPanelColumns[kTypedPrice].caption), text));
        return std::nullopt;
    }
    // Only the first price comes from the panel; the second and third stay as read from the card.
    card.typed[0] = *typed;
    return card;
}

void SalesReturnForm::keepSalePrices() {
    const auto card = typedCard();
    if (!card)
        return;
    try {
        // The result is not looked at: when the VAT mode gives no prices, nothing is written and
        // the reload puts the stored price back over the typed one.
        storeSalePrices(editor().database(), editor().login().company, *card);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        // Leaves without a reload, so the typed price stays in the panel for another try.
        return;
    }
    // The panel shows the card as it is stored now.
    showCard();
}

void SalesReturnForm::keepMargin() {
    const auto card = typedCard();
    if (!card)
        return;
    try {
        // The margin uses the purchase price loaded with the card: 80 against a typed 100 stores
        // 25. SFIYAT1 to SFIYAT3 are not touched here; only Enter renews them.
        storeMargin(editor().database(), editor().login().company, *card);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    // The panel shows the card as it is stored now.
    showCard();
}

}  // namespace zitra::documents
