/*
 * Runs the modal stock list from which another window takes one card or a basket of rows, and
 * opens stock cards and movement histories for listed rows. The picker calls exec(); a pick or a
 * dismissal ends in done(), which settles result_, and pickedFrom() then reads chosen() or returns
 * nothing. Windows opened from the list are adopted by sideWindows_ and released when the list
 * ends. Part of what those windows need travels through the company record of the session context,
 * so it is written before the window opens.
 */
#include "stock/stock_pick_list.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "browse/browser_widget.h"
#include "browse/keyed_actions.h"
#include "browse/side_windows.h"
#include "stock/item_movements_window.h"
#include "stock/stock_list_declarations.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::stock {

QVariantMap stockCardRequest(const QString& code, const QString& mode) {
    return {{QStringLiteral("KODU"), code}, {QStringLiteral("mode"), mode}};
}

QWidget* openStockCard(session::FormContext& ctx, const QString& code, const QString& mode) {
    // The flag sits in a record shared by the whole session, so a value set by an earlier caller
    // would still stand when this card opens.
    ctx.sirketBilgileri().ScaleItemCard = 0;
    return ctx.forms().open(QString::fromLatin1(kStockCardClass), std::any(stockCardRequest(code, mode)));
}

QWidget* openItemMovements(session::FormContext& ctx, const QVariantMap& row) {
    // Code and name go over through the shared record instead of a request, so both are set before
    // open(). A row without one of the fields hands over empty text, which also replaces what the
    // previous row left.
    ctx.sirketBilgileri().StockCodeHandoff = row.value(QStringLiteral("KODU")).toString();
    ctx.sirketBilgileri().StockNameHandoff = row.value(QStringLiteral("ADI")).toString();
    return ctx.forms().open(QString::fromLatin1(kItemMovementsClass));
}

StockPickList::StockPickList(session::FormContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("Stok Listesi"));
    // With this policy Qt builds the context menu from the dialog's own actions, so each action
    // added below is a menu entry unless it is removed again.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    browser_ = new browse::BrowserWidget(stockPickListDeclaration(), *ctx.database(),
                                         ctx.sirketBilgileri().SIRKOD, this);
    browser_->setTypingPause(ctx.clock().typingPause());
    ui::connect(browser_, &browse::BrowserWidget::pickRequested, this, [this] { pick(); });
    ui::Column{browser_}.attachTo(this);
    // The list is modal: what it opens must take input while it stays open.
    sideWindows_ = new browse::SideWindows(this);
    const auto beside = [this](QWidget* window) { sideWindows_->adopt(window); };

    const auto current = [this] { return browser_->currentRow(); };
    // Looked up once, while the list is built; a list kept between uses keeps this answer.
    const bool statementBuilt = ctx.forms().isRegistered(QString::fromLatin1(kItemStatementClass));
    browse::addKeyedAction(this, QStringLiteral("Ekle"), QStringLiteral("Ekle"), Qt::Key_Insert,
                           [this, beside] { beside(openStockCard(ctx_, {}, QStringLiteral("new"))); });
    browse::addKeyedAction(
        this, QStringLiteral("Değiştir"), QStringLiteral("Degistir"), Qt::CTRL | Qt::Key_D,
        [this, current, beside] {
            if (const auto row = current())
                beside(openStockCard(ctx_, row->value("KODU").toString(), QStringLiteral("change")));
        });
    browse::addKeyedAction(
        this, QStringLiteral("İncele"), QStringLiteral("Incele"), Qt::CTRL | Qt::Key_I,
        [this, current, beside] {
            if (const auto row = current())
                beside(openStockCard(ctx_, row->value("KODU").toString(), QStringLiteral("view")));
        });
    browse::addKeyedAction(this, QStringLiteral("Stok Hareketleri"), QStringLiteral("Hareketler"), Qt::Key_F6,
                           [this, current, beside] {
                               if (const auto row = current())
                                   beside(openItemMovements(ctx_, *row));
                           });
    browse::addKeyedAction(
        this, QStringLiteral("Stok Ekstresi"), QStringLiteral("Ekstre"), Qt::Key_F7,
        [this, current, beside] {
            if (const auto row = current())
                beside(ctx_.forms().open(QString::fromLatin1(kItemStatementClass), std::any(*row)));
        },
        statementBuilt);
    // Rows are appended without a check for duplicates: F1 twice on the same card puts it in the
    // basket twice.
    browse::addKeyedAction(this, QStringLiteral("Aktarım Listesine Ekle"), QStringLiteral("Sepet"),
                           Qt::Key_F1, [this, current] {
                               if (const auto row = current())
                                   addToBasket(*row);
                           });
    // Adds the listed rows in their order, then moves to the last one: with 3 rows that is index
    // 2. The check for an empty list keeps index -1 from being set.
    browse::addKeyedAction(this, QStringLiteral("Grup Aktarım Listesine Ekle"), QStringLiteral("GrupSepet"),
                           {}, [this] {
                               for (const QVariantMap& row : browser_->rows()) addToBasket(row);
                               if (!browser_->rows().empty())
                                   browser_->setCurrentIndex(static_cast<int>(browser_->rows().size()) - 1);
                           });
    // Re-reads the list without being shown in the menu.
    auto* refresh = browse::addKeyedAction(this, QStringLiteral("Yenile"), QStringLiteral("Yenile"),
                                           Qt::Key_F5, [this] { browser_->refresh(); });
    // Off the dialog the action leaves the menu, and on the browser keyPressEvent() still finds
    // it, so F5 keeps working.
    removeAction(refresh);
    refresh->setParent(browser_);
    browser_->addAction(refresh);

    browser_->showOpeningRows();
    browser_->searchEdit()->setFocus();
}

StockPickList::~StockPickList() {
    // Covers a list destroyed without passing through done(). sideWindows_ is a child of the
    // dialog and still exists here, since Qt deletes children after this body.
    sideWindows_->release();
}

QVariantMap StockPickList::chosen() const {
    // Without a current row the map starts empty, so a basket picked from such a list comes back
    // with "Rx" alone. One basket row is enough for "Rx" to be present.
    QVariantMap row = browser_->currentRow().value_or(QVariantMap{});
    if (!basket_.isEmpty())
        row.insert(QStringLiteral("Rx"), basket_);
    return row;
}

void StockPickList::addToBasket(const QVariantMap& row) {
    basket_.append(row);
}

void StockPickList::pick() {
    // result_ is set before done(), which decides by it and not by its argument. A missing row or
    // an empty code gives No, yet a basket of two still turns that into Ok.
    const auto row = browser_->currentRow();
    const bool hasCode = row && !row->value(QStringLiteral("KODU")).toString().isEmpty();
    result_ = hasCode ? Result::Ok : Result::No;
    done(hasCode ? QDialog::Accepted : QDialog::Rejected);
}

void StockPickList::done(int code) {
    // However the list ends, a basket of two or more rows goes to the caller.
    Q_UNUSED(code);
    // Escape with two rows in the basket therefore ends as Ok and Accepted, while Escape with one
    // row stays Cancel and Rejected.
    if (basket_.size() >= 2)
        result_ = Result::Ok;
    // Windows opened from the list stay open, with what was typed in them, when the list ends.
    sideWindows_->release();
    QDialog::done(result_ == Result::Ok ? QDialog::Accepted : QDialog::Rejected);
}

void StockPickList::keyPressEvent(QKeyEvent* event) try {
    // The dialog's keys are tried before the browser's; what neither takes, such as Escape, goes
    // on to QDialog. Exceptions are caught here because they must not travel through Qt's event
    // loop.
    if (browse::triggerKeyedAction(this, event) || browse::triggerKeyedAction(browser_, event))
        return;
    QDialog::keyPressEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

bool StockPickList::event(QEvent* event) try {
    // The first activation reads nothing, as the constructor has already loaded the opening rows.
    // shownOnce_ is not reset, so a kept list is read again when it is next shown.
    if (event->type() == QEvent::WindowActivate) {
        // Back from a card or a movement view opened from here: show what they changed.
        if (shownOnce_)
            browser_->refresh();
        shownOnce_ = true;
    }
    return QDialog::event(event);
} catch (...) {
    return ui::toldHandlerError(true);
}

int StockPickList::exec() {
    // A dismissal leaves result_ alone, so without this reset a kept list closed by Escape would
    // repeat the Ok of its previous use.
    result_ = Result::Cancel;
    return QDialog::exec();
}

namespace {

std::optional<QVariantMap> pickedFrom(StockPickList& list) {
    // No and Cancel both come back as no value. The row is copied out while the list still exists,
    // which matters for the list on the caller's stack.
    list.exec();
    if (list.pickResult() != StockPickList::Result::Ok)
        return std::nullopt;
    return list.chosen();
}

}  // namespace

void registerStockPickList(session::FormRegistry& registry) {
    registry.registerPicker<session::KeptPicker>(
        QString::fromLatin1(kStockPickListClass),
        [](session::FormContext& ctx, const session::KeptPicker* kept) -> std::optional<QVariantMap> {
            // Without an owner the list lives for this one pick and its basket goes with it.
            if (!kept || !kept->owner) {
                StockPickList list(ctx);
                return pickedFrom(list);
            }
            // A kept list is found again among the owner's direct children. On first use none is
            // there, so one is created with the owner as parent, which also deletes it.
            for (QObject* child : kept->owner->children())
                if (auto* list = dynamic_cast<StockPickList*>(child))
                    return pickedFrom(*list);
            return pickedFrom(*new StockPickList(ctx, kept->owner));
        });
}

}  // namespace zitra::stock
