/*
 * Shows a company's stock cards in two grids: stored cards edited in place above, new cards typed
 * below. The upper grid reads its cards page by page and hands an edited line to
 * writeQuickStockRow, then reads that card again. The lower grid works on rows held in memory,
 * which saveQuickStockCards inserts together when the user saves. Enter drives both grids: it
 * opens a pick list where the column has one, then moves to the next cell. The database, company,
 * user and message boxes come from the form context, which has to outlive the window.
 */
#include "stock/quick_stock_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

#include "browse/keyed_actions.h"
#include "browse/memory_rows_model.h"
#include "browse/row_editor.h"
#include "browse/rows_model.h"
#include "db/column_widths.h"
#include "db/db_error.h"
#include "session/form_context.h"
#include "stock/quick_stock.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::stock {

namespace {

// Asked on closing when the upper grid's pending line could not be written.
const QString kUnwrittenLinesQuestion = QStringLiteral("Kaydedilmemiş satır var. Kaydetmeden çıkılsın mı ?");

// The pick list a column's Enter opens, and the field of the picked row it takes.
struct ColumnPicker {
    // Matched against the grid's field name, so it has to be spelled exactly as in
    // quickStockColumns().
    const char* column;
    const char* pickList;
    const char* field;
};
constexpr ColumnPicker kPickers[] = {
    {"GRUPKODU", "Tgrupl", "KODU"},       {"GRUPKODU1", "Taltgrupl", "KODU"},
    {"GRUPKODU2", "Tdetaygrupl", "KODU"}, {"BIRIM", "Tbirim_listesi", "ADI"},
    {"2BIRIM", "Tbirim_listesi", "ADI"},  {"3BIRIM", "Tbirim_listesi", "ADI"}};

// Gives a pointer into the static table, valid for the program's life, or null for a column
// without a pick list. GRUPKODU1, for example, finds Taltgrupl and its KODU field, while ADI finds
// nothing.
const ColumnPicker* pickerOf(const QString& column) {
    for (const ColumnPicker& picker : kPickers)
        if (column == QLatin1String(picker.column))
            return &picker;
    return nullptr;
}

QList<browse::MemoryColumn> gridColumns(db::Database& db, bool newCards) {
    // Captions are paired with quickStockColumns() by position: the fourth caption, KDV, belongs
    // to the fourth field. Adding, removing or moving a column there needs the same change here,
    // since at(i) must stay within the list.
    const QStringList captions = {"Malzeme Kodu",   "Barkodu",        "Malzeme Adı",    "KDV",
                                  "Birim",          "2.Birim",        "2.Birim Miktar", "3.Birim",
                                  "3.Birim Miktar", "Grup Kodu",      "Grup Kodu 1",    "Grup Kodu 2",
                                  "Alış Fiyatı",    "Satış Fiyatı 1", "Satış Fiyatı 2", "Satış Fiyatı 3"};
    // Fields in this list take decimals and the group codes take whole numbers. The rest are text,
    // limited to the width of their column in the stok table, so no lengths are repeated here.
    const QStringList numbers = {"KDV",     "2BIRIMMIKTAR", "3BIRIMMIKTAR", "ALISFIYAT",
                                 "SFIYAT1", "SFIYAT2",      "SFIYAT3"};
    const QStringList codes = {"GRUPKODU", "GRUPKODU1", "GRUPKODU2"};
    QList<browse::MemoryColumn> columns;
    for (int i = 0; i < quickStockColumns().size(); ++i) {
        const QString field = quickStockColumns().at(i);
        browse::MemoryColumn column{{field}, captions.at(i), {}};
        if (numbers.contains(field))
            column.edit.kind = browse::CellKind::Decimal;
        else if (codes.contains(field))
            column.edit.kind = browse::CellKind::Whole;
        else
            column.edit.width = db::columnWidth(db, QStringLiteral("stok"), field);
        // A stored card's code is how documents find it.
        column.edit.readOnly = !newCards && field == QLatin1String("KODU");
        if (newCards && field == QLatin1String("ADI"))
            column.caption = QStringLiteral("Malzeme  Adı");
        // In the lower grid the three group columns share one caption. They are still told apart
        // by field name, which is what the pick lists and the save go by.
        if (newCards && codes.contains(field))
            column.caption = QStringLiteral("Grup Kodu");
        columns << column;
    }
    return columns;
}

// "Hızlı Stok Tanımı": the company's cards edited in place above, new cards typed below and saved at once.
class QuickStockWindow : public QWidget {
  public:
    explicit QuickStockWindow(session::FormContext& ctx);
    // The grids go first: their models read rows and columns this window holds.
    ~QuickStockWindow() override {
        // Members are destroyed before QWidget deletes its children. Left to the base class, the
        // grids would still exist after the rows and column declaration below them had gone.
        delete storedGrid_;
        delete newGrid_;
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTableView* makeGrid(const QString& name);
    std::optional<QVariant> pick(const QString& column);
    void pickIntoNewRow(const QModelIndex& index);
    void moveOn(QTableView* grid);
    void save();
    void clearNew();
    void deleteNewRow();
    void startNewRows();

    session::FormContext& ctx_;
    std::vector<QVariantMap> stored_;
    // The rows behind the lower grid, shared with newModel_: the model's row n is typed_[n]. Code
    // that changes the vector directly has to reset the model afterwards, as startNewRows does.
    std::vector<QVariantMap> typed_;
    // The page source reads this declaration on each call, so it lives as long as the window.
    browse::BrowseDeclaration storedColumns_;
    browse::RowsModel* storedModel_ = nullptr;
    browse::MemoryRowsModel* newModel_ = nullptr;
    browse::InPlaceRowEditor* storedEditor_ = nullptr;
    QTableView* storedGrid_ = nullptr;
    QTableView* newGrid_ = nullptr;
};

QuickStockWindow::QuickStockWindow(session::FormContext& ctx) : ctx_(ctx) {
    setWindowTitle(QStringLiteral("Hızlı Stok Tanımı"));
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // The database pointer is dereferenced at once, so the form can be opened only with a database
    // at hand.
    db::Database& db = *ctx.database();
    const QString company = ctx.sirketBilgileri().SIRKOD;

    const QList<browse::MemoryColumn> upper = gridColumns(db, false);
    storedColumns_.table = QStringLiteral("stok");
    // SIRA is fetched but gets no visible column. The write and the reread after it use it to find
    // the card, so dropping it from the fields would break editing.
    storedColumns_.fields << QStringLiteral("SIRA");
    for (const browse::MemoryColumn& column : upper) {
        storedColumns_.columns << browse::BrowseColumn{column.edit.field, column.caption, {}};
        storedColumns_.fields << column.edit.field;
    }
    // By barcode, cards of one barcode by code: the order of the barcode's index, so a page is read from it
    // without sorting the company's cards. The grid reads the cards it shows, the next ones as it scrolls.
    storedColumns_.keyColumns = {QStringLiteral("KODU")};
    storedModel_ = new browse::RowsModel(storedColumns_, this);
    // Called with an offset and a count whenever the model wants more cards. It captures the
    // company by value because the local variable ends with the constructor.
    storedModel_->setSource([this, company](int offset, int count) {
        const browse::ListQuery byBarcode{{}, {}, QStringLiteral("BARKODU"), 0};
        const browse::Statement page =
            browse::pageStatement(storedColumns_, company, byBarcode, std::nullopt, offset, count);
        return ctx_.database()->rows(page.sql, page.params);
    });
    storedGrid_ = makeGrid(QStringLiteral("DBGrid1"));
    storedGrid_->setModel(storedModel_);
    browse::RowEditDeclaration editing;
    for (const browse::MemoryColumn& column : upper) editing.columns << column.edit;
    // The row number indexes the cards read so far, which is where a visible grid row comes from.
    editing.storedRow = [this](int row) { return storedModel_->rows().at(static_cast<std::size_t>(row)); };
    // An empty result means the line was written; a text is the refusal to show. The user and
    // today's date are passed along because a changed price stamps them on the card.
    editing.write = [this](const QVariantMap& row, const QVariantMap& typed) {
        return writeQuickStockRow(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD,
                                  row.value(QStringLiteral("SIRA")).toDouble(), typed,
                                  ctx_.sirketBilgileri().UserName, ctx_.clock().today());
    };
    // Writing one price also sets its with-VAT or without-VAT partner, and may stamp date and
    // user. The card is therefore read back instead of showing just the typed values. If it is no
    // longer found, the written values stand in for it.
    editing.written = [this](int row, const QVariantMap& written) {
        const auto again =
            ctx_.database()->rows(QStringLiteral("SELECT * FROM stok WHERE SIRKOD = ? AND SIRA = ?"),
                                  {ctx_.sirketBilgileri().SIRKOD, written.value(QStringLiteral("SIRA"))});
        storedModel_->replaceRow(row, again.empty() ? written : again.front());
    };
    editing.pick = [this](const QString& field, const QVariantMap&) { return pick(field); };
    editing.pickKeys = {Qt::Key_Return, Qt::Key_Enter};
    for (const ColumnPicker& picker : kPickers) editing.pickColumns << QString::fromLatin1(picker.column);
    editing.tell = [this](const QString& message) { ctx_.prompter().error(message); };
    // eventFilter relies on this editor seeing Enter before the window does. Qt calls the filter
    // installed last first, so keep this after makeGrid, which installs the window's filter.
    storedEditor_ = new browse::InPlaceRowEditor(storedGrid_, std::move(editing));

    newModel_ = new browse::MemoryRowsModel(typed_, gridColumns(db, true), this);
    newGrid_ = makeGrid(QStringLiteral("DBGrid2"));
    newGrid_->setModel(newModel_);
    QAbstractItemDelegate* cells =
        browse::makeCellDelegate(newModel_->editColumns(), this, newGrid_, {},
                                 [this](const QString& message) { ctx_.prompter().warning(message); });
    newGrid_->setItemDelegate(cells);
    // Qt's delegates end an edit with SubmitModelCache when Enter is pressed; Tab and Escape give
    // other hints and do not come through here. The value is committed before closeEditor is
    // emitted, so moveOn already finds it in typed_.
    ui::connect(cells, &QAbstractItemDelegate::closeEditor, this,
                [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                    if (hint == QAbstractItemDelegate::SubmitModelCache)
                        moveOn(newGrid_);
                });
    // Needs both the model and the grid joined to it, because it selects the first cell.
    startNewRows();

    const auto button = [this](const QString& caption, const QString& name, auto run) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        ui::connect(b, &QPushButton::clicked, this, run);
        return b;
    };
    auto* saveButton = button(QStringLiteral("Kaydet F2"), QStringLiteral("Kaydet"), [this] { save(); });
    auto* clearButton = button(QStringLiteral("Sil F3"), QStringLiteral("Sil"), [this] { clearNew(); });
    auto* rowButton =
        button(QStringLiteral("Satır Sil F4"), QStringLiteral("SatirSil"), [this] { deleteNewRow(); });
    auto* closeButton = button(QStringLiteral("Çıkış"), QStringLiteral("Cikis"), [this] { close(); });
    // The keys run the same functions as the buttons, so a change to one of those functions covers
    // both ways in.
    browse::addKeyedAction(this, QStringLiteral("Kaydet"), QStringLiteral("KaydetMenu"), Qt::Key_F2,
                           [this] { save(); });
    browse::addKeyedAction(this, QStringLiteral("Sil"), QStringLiteral("SilMenu"), Qt::Key_F3,
                           [this] { clearNew(); });
    browse::addKeyedAction(this, QStringLiteral("Satır Sil"), QStringLiteral("SatirSilMenu"), Qt::Key_F4,
                           [this] { deleteNewRow(); });
    browse::addKeyedAction(this, QStringLiteral("Çıkış Esc"), QStringLiteral("CikisMenu"), Qt::Key_Escape,
                           [this] { close(); });

    auto* upperBox = new QGroupBox(QStringLiteral("STOKLARI  GÜNCELLE"), this);
    ui::Column{storedGrid_}.attachTo(upperBox);
    auto* lowerBox = new QGroupBox(QStringLiteral("YENI  HIZLI  STOK  GİRİŞİ"), this);
    ui::Column{newGrid_}.attachTo(lowerBox);
    ui::Column{upperBox, lowerBox, ui::Row{saveButton, clearButton, rowButton, ui::st, closeButton}}.attachTo(
        this);
    newGrid_->setFocus();
}

// Builds what both grids have in common. The caller sets the model, and the window's event filter
// is already in place by then.
QTableView* QuickStockWindow::makeGrid(const QString& name) {
    auto* grid = new QTableView(this);
    grid->setObjectName(name);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    grid->verticalHeader()->hide();
    grid->installEventFilter(this);
    return grid;
}

// An empty result means either that the column has no pick list or that the user chose nothing.
// Callers treat both alike and leave the cell as it was.
std::optional<QVariant> QuickStockWindow::pick(const QString& column) {
    const ColumnPicker* picker = pickerOf(column);
    if (!picker)
        return std::nullopt;
    const auto row = ctx_.pickers().pick(QString::fromLatin1(picker->pickList), {});
    if (!row)
        return std::nullopt;
    return row->value(QString::fromLatin1(picker->field));
}

void QuickStockWindow::pickIntoNewRow(const QModelIndex& index) {
    const QString column = newModel_->columns().at(index.column()).edit.field;
    // The value goes in through the model, which updates typed_ and the view together. The index
    // has to be valid, which eventFilter checks first.
    if (const auto picked = pick(column))
        newModel_->setData(index, picked->toString(), Qt::EditRole);
}

// Steps one cell right, or from the last column to the start of the next row. With 16 columns,
// Enter in column 15 of row 0 goes to row 1, column 0. On the last row the cursor stays put unless
// a row is added first.
void QuickStockWindow::moveOn(QTableView* grid) {
    QAbstractItemModel* model = grid->model();
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    const bool last = current.column() == model->columnCount() - 1;
    if (!last) {
        grid->setCurrentIndex(model->index(row, current.column() + 1));
        return;
    }
    if (grid == newGrid_) {
        const QVariantMap& typed = typed_.at(static_cast<std::size_t>(row));
        // A further row is added only after one with both a code and a name, so repeated Enter on
        // an unfinished last row does not pile up blank ones. Blanks count as empty here.
        const bool complete = !typed.value(QStringLiteral("KODU")).toString().trimmed().isEmpty() &&
                              !typed.value(QStringLiteral("ADI")).toString().trimmed().isEmpty();
        if (row + 1 >= model->rowCount() && complete)
            newModel_->appendRow({});
    }
    // The row count is asked again because a row may just have been appended.
    if (row + 1 < model->rowCount())
        grid->setCurrentIndex(model->index(row + 1, 0));
}

void QuickStockWindow::startNewRows() {
    // The vector is emptied first and the model told afterwards, so the view does not keep rows
    // that are gone. One blank row follows, giving the user a cell to type in.
    typed_.clear();
    newModel_->reset();
    newModel_->appendRow({});
    newGrid_->setCurrentIndex(newModel_->index(0, 0));
}

void QuickStockWindow::save() {
    // Both grids may still hold unfinished input. The upper one's pending line is posted, and the
    // lower one's open cell is committed so that its text is in typed_ before the rows are read.
    storedEditor_->postPending();
    browse::commitOpenCellEditor(newGrid_);
    try {
        const QuickSaveResult result =
            saveQuickStockCards(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, typed_);
        // A code already on file stops the save with nothing written. The typed rows stay on
        // screen so that the user can correct them and save again.
        if (!result.refusal.isEmpty()) {
            ctx_.prompter().information(result.refusal);
            return;
        }
        ctx_.prompter().information(QStringLiteral("Eklenen Stok Kartı Sayısı : %1").arg(result.inserted));
    } catch (const db::DbError& error) {
        // The insert runs in one transaction, so after a database error the typed rows are still
        // the complete work to retry.
        ctx_.prompter().error(error.message());
        return;
    }
    // Reached only after a successful save; clearing earlier would lose rows that were not stored.
    startNewRows();
    newGrid_->setFocus();
}

// Empties the lower grid after a confirmation. Cards already stored are not touched.
void QuickStockWindow::clearNew() {
    if (ctx_.prompter().confirm(QStringLiteral("Ekrandaki Bilgileri Silmek İstiyormusunuz  ? "),
                                QStringLiteral("Dikkat")))
        startNewRows();
}

void QuickStockWindow::deleteNewRow() {
    // Without a current cell the index is invalid and its row is -1, so nothing is asked or
    // removed.
    const int row = newGrid_->currentIndex().row();
    if (row < 0 ||
        !ctx_.prompter().confirm(QStringLiteral("Satır Silmek İstiyormusunuz  ? "), QStringLiteral("Dikkat")))
        return;
    newModel_->removeRow(row);
    // A blank row takes the place of the removed one, so the grid does not run empty: deleting the
    // single row 0 leaves a new row 0, which becomes current.
    newModel_->appendRow({});
    newGrid_->setCurrentIndex(newModel_->index(newModel_->rowCount() - 1, 0));
}

// Qt does not support exceptions passing through its event loop, so they are caught at the
// handler's edge and told to the user.
void QuickStockWindow::keyPressEvent(QKeyEvent* event) try {
    if (browse::triggerKeyedAction(this, event))
        return;
    QWidget::keyPressEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

void QuickStockWindow::closeEvent(QCloseEvent* event) try {
    // The question comes up only when the pending line could not be posted. Answering no ignores
    // the event, which keeps the window open with the line still there to correct.
    if (!storedEditor_->postPending() && !ctx_.prompter().confirm(kUnwrittenLinesQuestion)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

bool QuickStockWindow::eventFilter(QObject* watched, QEvent* event) try {
    if (event->type() == QEvent::KeyPress && (watched == newGrid_ || watched == storedGrid_)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* grid = static_cast<QTableView*>(watched);
        // Enter typed into a cell comes up to the grid as well; the cell's own ending moves on then.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && grid->currentIndex().isValid() &&
            !browse::isTyping(grid)) {
            // The stored grid's pick lists are opened by its in-place editor, which sees the key first.
            if (grid == newGrid_ &&
                pickerOf(newModel_->columns().at(grid->currentIndex().column()).edit.field))
                pickIntoNewRow(grid->currentIndex());
            // Moves on whether or not something was picked, so a cancelled list does not hold the
            // user in the column.
            moveOn(grid);
            // Returning true consumes the key; otherwise the grid would handle the same Enter
            // again.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

}  // namespace

// The form is created anew each time the registry runs the function, and the caller receives the
// raw pointer. The window keeps a reference to the context it is given.
void registerQuickStockForm(session::FormRegistry& registry) {
    registry.registerForm(
        QString::fromLatin1(kQuickStockClass),
        [](session::FormContext& ctx) { return new QuickStockWindow(ctx); }, session::Opening::Maximised);
}

}  // namespace zitra::stock
