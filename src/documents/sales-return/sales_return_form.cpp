#include "documents/sales-return/sales_return_form.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>

#include "card_form/invalid_number.h"
#include "db/db_error.h"
#include "documents/family/line_entry.h"
#include "documents/family/lines_model.h"
#include "format/number_text.h"
#include "session/form_context.h"
#include "ui/field_keys.h"
#include "ui/layout_builder.h"

namespace zitra::documents {

namespace {

// The panel's columns: the card's code and name, then its three VAT-included sale prices, typed over.
const QStringList kPanelColumns{"KODU", "ADI", "SFIYAT1TEMP", "SFIYAT2TEMP", "SFIYAT3TEMP"};
constexpr int kFirstPrice = 2;

}  // namespace

SalesReturnForm::SalesReturnForm(session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
                                 const session::UGFatura_& request)
    : DocumentEditorForm(ctx, std::move(editor), request) {
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("pricePanel"));
    panel_ = new QTableWidget(1, int(kPanelColumns.size()), box);
    panel_->setObjectName(QStringLiteral("cxGrid1"));
    panel_->setHorizontalHeaderLabels(kPanelColumns);
    panel_->verticalHeader()->hide();
    panel_->setMaximumHeight(panel_->horizontalHeader()->height() + panel_->rowHeight(0) + 4);
    auto* keep = new QPushButton(QStringLiteral("Fiyat Sakla"), box);
    keep->setObjectName(QStringLiteral("dxButton11"));
    ui::Row{panel_, keep}.attachTo(box);
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // Under the footer, above the button bar.
    if (auto* column = qobject_cast<QBoxLayout*>(layout()))
        column->insertWidget(std::max(0, column->count() - 1), box);
    ui::onEnter(panel_, [this] { keepSalePrices(); });
    connect(keep, &QPushButton::clicked, this, [this] { keepMargin(); });
    connect(grid()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showCard(); });
    showCard();
}

void SalesReturnForm::showCard() {
    card_.reset();
    const QModelIndex current = grid()->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const auto& lines = editor().lines();
    if (row < int(lines.size()) && lines[std::size_t(row)].text("TIP") == QLatin1String(kGoodsLine) &&
        !lines[std::size_t(row)].isEmpty("MALKODU"))
        card_ =
            panelCard(editor().database(), editor().login().company, lines[std::size_t(row)].text("MALKODU"));
    for (int column = 0; column < int(kPanelColumns.size()); ++column) {
        QString text;
        if (card_)
            text = column == 0   ? card_->code
                   : column == 1 ? card_->name
                                 : format::formatGeneral(card_->typed[std::size_t(column - kFirstPrice)]);
        auto* item = new QTableWidgetItem(text);
        if (column < kFirstPrice || !card_)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        panel_->setItem(0, column, item);
    }
}

std::optional<PanelCard> SalesReturnForm::typedCard() const {
    if (!card_)
        return std::nullopt;
    PanelCard card = *card_;
    for (std::size_t i = 0; i < card.typed.size(); ++i) {
        const QTableWidgetItem* item = panel_->item(0, kFirstPrice + int(i));
        const auto typed = format::parseNumber(item ? item->text() : QString());
        if (!typed) {
            ctx_.prompter().warning(card_form::invalidNumberMessage(kPanelColumns[kFirstPrice + int(i)],
                                                                    item ? item->text() : QString()));
            return std::nullopt;
        }
        card.typed[i] = *typed;
    }
    return card;
}

void SalesReturnForm::keepSalePrices() {
    const auto card = typedCard();
    if (!card)
        return;
    try {
        storeSalePrices(editor().database(), editor().login().company, *card);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

void SalesReturnForm::keepMargin() {
    const auto card = typedCard();
    if (!card)
        return;
    try {
        storeMargin(editor().database(), editor().login().company, *card);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

}  // namespace zitra::documents
