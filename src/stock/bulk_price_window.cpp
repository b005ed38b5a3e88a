/*
 * Shows the stock card list as a grid that is typed into directly. Typed values go from the row
 * editor to writeBulkPriceRow; after a write the card is read again and put back into the
 * browser's row. Listing again, closing and marking cards active first have the editor post its
 * pending row, so typed values are not passed over. The list is a variant of the stock card list,
 * and registerBulkPriceForm offers the window under its class name.
 */
#include "stock/bulk_price_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include "browse/browser_widget.h"
#include "browse/keyed_actions.h"
#include "browse/row_editor.h"
#include "db/column_widths.h"
#include "session/form_context.h"
#include "stock/bulk_price_row.h"
#include "stock/list_card_commands.h"
#include "stock/stock_list_commands.h"
#include "stock/stock_list_declarations.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::stock {

namespace {

const QString kUnwrittenQuestion = QStringLiteral("Kaydedilmemiş satır var. Kaydetmeden çıkılsın mı ?");

// The grid's columns as it edits them: the code (documents find cards by it) and the stock on hand stay as
// they are.
QList<browse::EditColumn> editColumns(db::Database& db, const browse::BrowseDeclaration& list) {
    const QStringList numbers{QStringLiteral("KDV"), QStringLiteral("SFIYAT1TEMP"),
                              QStringLiteral("SFIYAT2TEMP"), QStringLiteral("SFIYAT3TEMP"),
                              QStringLiteral("ALISFIYAT")};
    QList<browse::EditColumn> columns;
    for (const browse::BrowseColumn& shown : list.columns) {
        browse::EditColumn column{shown.field};
        // Follows the list writeBulkPriceRow accepts, so a cell that can be typed into is also one
        // that gets written. With the columns shown this locks KODU and MEVCUT.
        column.readOnly = !bulkPriceEditableColumns().contains(shown.field);
        if (numbers.contains(shown.field))
            column.kind = browse::CellKind::Decimal;
        else
            column.width = db::columnWidth(db, QStringLiteral("stok"), shown.field);
        columns << column;
    }
    return columns;
}

// "Toplu  Fiyat Değiştirme": the stock card list whose prices (and a few other columns) are typed straight
// into the grid; a row is written when the cursor leaves it.
class BulkPriceWindow : public QWidget {
  public:
    explicit BulkPriceWindow(session::FormContext& ctx);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    session::FormContext& ctx_;
    browse::BrowserWidget* browser_ = nullptr;
    browse::InPlaceRowEditor* editor_ = nullptr;
    // Set by the first activation; from then on an activation lists the rows again.
    bool shownOnce_ = false;
    // True while an activation's listing runs, so that a nested activation does not start a second
    // one.
    bool refreshing_ = false;
};

// The order of the steps matters: the editor needs the browser's grid, the commands need the
// browser, and the opening rows come last, when the pending-row hook is in place.
BulkPriceWindow::BulkPriceWindow(session::FormContext& ctx) : ctx_(ctx) {
    setWindowTitle(QStringLiteral("Toplu  Fiyat Değiştirme"));
    setContextMenuPolicy(Qt::ActionsContextMenu);
    const browse::BrowseDeclaration list = bulkPriceListDeclaration();
    db::Database& db = *ctx.database();
    browser_ = new browse::BrowserWidget(list, db, ctx.sirketBilgileri().SIRKOD, this);
    browser_->setTypingPause(ctx.clock().typingPause());
    auto* closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    closeButton->setObjectName(QStringLiteral("Kapat"));
    ui::connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    ui::Column{browser_, ui::Row{ui::st, closeButton}}.attachTo(this);

    browse::RowEditDeclaration editing;
    editing.columns = editColumns(db, list);
    editing.storedRow = [this](int row) { return browser_->listedRow(row); };
    editing.write = [this](const QVariantMap& stored, const QVariantMap& typed) {
        return writeBulkPriceRow(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD,
                                 stored.value(QStringLiteral("SIRA")).toDouble(), typed,
                                 ctx_.sirketBilgileri().UserName, ctx_.clock().today());
    };
    // The row is read again: the prices without VAT and the change stamp were derived by the write.
    editing.written = [this](int row, const QVariantMap& written) {
        const auto stored =
            ctx_.database()->rows(QStringLiteral("SELECT * FROM stok WHERE SIRKOD = ? AND SIRA = ?"),
                                  {ctx_.sirketBilgileri().SIRKOD, written.value(QStringLiteral("SIRA"))});
        // If the card is gone by now, the row shows the values the editor handed over instead.
        browser_->replaceRow(row, stored.empty() ? written : stored.front());
    };
    editing.tell = [this](const QString& message) { ctx_.prompter().error(message); };
    editor_ = new browse::InPlaceRowEditor(browser_->grid(), std::move(editing));
    // Typed values belong to a row of the current listing, so they are posted before the rows are
    // replaced. The result tells the browser whether that succeeded.
    browser_->setBeforeListing([this] { return editor_->postPending(); });

    addStockCardCommands(this, ctx, browser_);
    addStockSideCommands(this, ctx, browser_);
    browse::addKeyedAction(this, QStringLiteral("Yenile"), QStringLiteral("Yenile"), Qt::Key_F5,
                           [this] { browser_->refresh(); });
    addMarkActiveCommand(this, ctx, browser_, [this] { return editor_->postPending(); });
    addStockGroupMenu(this, browser_);

    browser_->showOpeningRows();
    browser_->grid()->setFocus();
}

// An exception must not pass through Qt's event dispatch, so the handlers of this window are
// function try blocks that report it instead.
void BulkPriceWindow::keyPressEvent(QKeyEvent* event) try {
    if (handleListWindowKey(this, event))
        return;
    QWidget::keyPressEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

void BulkPriceWindow::closeEvent(QCloseEvent* event) try {
    // The question comes up just when posting fails; answering no keeps the window open with the
    // unwritten row.
    if (!editor_->postPending() && !ctx_.prompter().confirm(kUnwrittenQuestion)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

bool BulkPriceWindow::event(QEvent* event) try {
    if (event->type() == QEvent::WindowActivate) {
        // The box of a row the listing's write refused gives the window back its focus when it closes: that
        // is no return of the user's, and listing again there would bring the box back without end.
        if (shownOnce_ && !refreshing_) {
            // The listing can open a message box, whose event loop may let the window be deleted.
            // After that no member may be touched, not even refreshing_, hence the early return.
            const QPointer<BulkPriceWindow> self(this);
            refreshing_ = true;
            browser_->refresh();
            if (!self)
                return true;
            refreshing_ = false;
        }
        // The first activation does nothing but set this, since the constructor has already called
        // for the opening rows.
        shownOnce_ = true;
    }
    return QWidget::event(event);
} catch (...) {
    return ui::toldHandlerError(true);
}

}  // namespace

// Starts from the stock card list, appends fields and replaces the columns, key and limits. A
// change to stockCardListDeclaration therefore reaches this window too, except where it is
// overridden here.
browse::BrowseDeclaration bulkPriceListDeclaration() {
    browse::BrowseDeclaration list = stockCardListDeclaration();
    list.fields << QStringLiteral("STOKOZELIK") << QStringLiteral("URETICIKODU")
                << QStringLiteral("GRUPKODU2");
    const QString shelf = QStringLiteral("###,##0.#0");
    list.columns = {{"KODU", "Stok Kodu", {}},
                    {"alternatifstok4", "Stok Kodu 2", {}},
                    {"BARKODU", "Barkodu", {}},
                    {"ADI", "Stok Adı", {}},
                    {"BIRIM", "Birim", {}},
                    {"KDVD", "KDV D.", {}},
                    {"KDV", "KDV", {}},
                    {"MEVCUT", "Mevcut", {}},
                    {"SFIYAT1TEMP", "Satış Fiyatı 1", shelf},
                    {"SFIYAT2TEMP", "Satış Fiyatı 2", shelf},
                    {"SFIYAT3TEMP", "Satış Fiyatı 3", shelf},
                    {"ALISFIYAT", "Alış Fiyatı", QStringLiteral("###,##0.##0")},
                    {"RENK_KODU", "Durumu", {}},
                    {"URUNADI", "Tedarikçi Firma", {}}};
    // The write and the reread after it both find the card by SIRA, so the listed rows have to
    // carry it.
    list.keyColumns = {QStringLiteral("SIRA")};
    list.openingLimit = 0;
    list.allLimit = 300;
    list.groupLimit = 300;
    list.supplierLimit = 300;
    // Relies on the stock card list declaring a supplier; with none there, this would dereference
    // an empty value.
    list.supplier->caption = QStringLiteral("Tedarikçi  Cari");
    return list;
}

void registerBulkPriceForm(session::FormRegistry& registry) {
    registry.registerForm(QString::fromLatin1(kBulkPriceClass),
                          [](session::FormContext& ctx) { return new BulkPriceWindow(ctx); });
}

}  // namespace zitra::stock
