/*
 * Builds the stock card window around one BrowserWidget: the constructor creates the browser from
 * stockCardListDeclaration, adds the commands that work on it, and then loads the opening rows.
 * After that the list is reloaded by the refresh commands and by event(), which reacts when the
 * window becomes active again.
 */
#include "stock/stock_list_window.h"

#include <QKeyEvent>
#include <QPushButton>

#include "browse/browser_widget.h"
#include "browse/keyed_actions.h"
#include "stock/list_card_commands.h"
#include "stock/stock_list_commands.h"
#include "stock/stock_list_declarations.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::stock {

namespace {

// The price documents, opened once they exist.
const QString kPriceChanges = QStringLiteral("Tfiyatana");

}  // namespace

StockListWindow::StockListWindow(session::FormContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("Stok Kartları"));
    setContextMenuPolicy(Qt::ActionsContextMenu);
    browser_ = new browse::BrowserWidget(stockCardListDeclaration(), *ctx.database(),
                                         ctx.sirketBilgileri().SIRKOD, this);
    browser_->setTypingPause(ctx.clock().typingPause());
    auto* closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    closeButton->setObjectName(QStringLiteral("Kapat"));
    ui::connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    ui::Column{browser_, ui::Row{ui::st, closeButton}}.attachTo(this);

    addStockCardCommands(this, ctx, browser_);
    browse::addKeyedAction(this, QStringLiteral("Yenile /Güncelle"), QStringLiteral("Yenile"), {},
                           [this] { browser_->refresh(); });
    addStockSideCommands(this, ctx, browser_);
    browse::addKeyedAction(
        this, QStringLiteral("Toplu Fiyat Değiştirme"), QStringLiteral("TopluFiyat"), {},
        [this] { ctx_.forms().open(kPriceChanges); }, ctx.forms().isRegistered(kPriceChanges));
    browse::addKeyedAction(this, QStringLiteral("Güncelle / Yenile "), QStringLiteral("Guncelle"), Qt::Key_F5,
                           [this] { browser_->refresh(); });
    addMarkActiveCommand(this, ctx, browser_);
    addStockGroupMenu(this, browser_);

    browser_->showOpeningRows();
    browser_->searchEdit()->setFocus();
}

// The key goes to handleListWindowKey first; only one it does not take reaches QWidget.
void StockListWindow::keyPressEvent(QKeyEvent* event) {
    if (handleListWindowKey(this, event))
        return;
    QWidget::keyPressEvent(event);
}

bool StockListWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // The constructor has already loaded the rows, so the first activation only sets the flag.
        // A later one, such as coming back from another window, reloads them so that changes made
        // there show up.
        if (shownOnce_)
            browser_->refresh();
        shownOnce_ = true;
    }
    return QWidget::event(event);
}

}  // namespace zitra::stock
