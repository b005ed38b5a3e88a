// The editor's line grid: the view and its cell editors, where Enter, Right, Tab, Up, Down and the keypad's *
// lead, the guard on entering it, and the stock, price and unit pick lists of a line.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>

#include "card_form/invalid_number.h"
#include "db/db_error.h"
#include "documents/family/account_entry.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/document_editor_form_parts.h"
#include "documents/family/line_entry.h"
#include "documents/family/lines_model.h"
#include "documents/family/rate_breakdown.h"
#include "documents/family/variant_entry_dialog.h"
#include "format/number_text.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "session/picker_launcher.h"
#include "session/picker_records.h"
#include "ui/cell_commit.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/text_limit.h"

namespace zitra::documents {

using form_parts::kAttention;

namespace {

bool isKeypadStar(const QKeyEvent& event) {
    return event.key() == Qt::Key_Asterisk && event.modifiers().testFlag(Qt::KeypadModifier);
}

// The grid: Enter finishes a cell and moves on; keys that would add or remove rows behind the editor's back
// are swallowed.
class LinesView : public QTableView {
  public:
    using QTableView::edit;
    using QTableView::QTableView;
    std::function<void(int row, int column)> onEnter;
    std::function<bool()> onEnterGrid;
    // Whether the guard would refuse an entry now, asking nothing.
    std::function<bool()> entryRefused;
    // Keys the editor handles itself (pickers, moving between lines); true when the key was taken.
    std::function<bool(QKeyEvent*)> onKey;
    // The keypad's * typed into a cell: the cell is finished and the name column of its line takes over.
    std::function<void(int row)> onKeypadStar;

  protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        if (!QTableView::edit(index, trigger, event))
            return false;
        if (QWidget* cellEditor = indexWidget(index))
            cellEditor->installEventFilter(this);
        return true;
    }
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (event->type() == QEvent::KeyPress && watched != this && watched != viewport() && onKeypadStar &&
            isKeypadStar(*static_cast<QKeyEvent*>(event))) {
            auto* cellEditor = static_cast<QWidget*>(watched);
            const int row = currentIndex().row();
            emit itemDelegate()->commitData(cellEditor);
            emit itemDelegate()->closeEditor(cellEditor, QAbstractItemDelegate::NoHint);
            onKeypadStar(row);
            return true;
        }
        return QTableView::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        const QModelIndex at = currentIndex();
        // Tab in the last column does not wrap to the next line.
        if (hint == QAbstractItemDelegate::EditNextItem && at.isValid() &&
            at.column() == model()->columnCount() - 1)
            hint = QAbstractItemDelegate::NoHint;
        QTableView::closeEditor(editor, hint);
        // The cell's lookup and what it asks run first; a refused cell stays the current one.
        if (hint == QAbstractItemDelegate::SubmitModelCache && onEnter && at.isValid())
            ui::moveAfterCommit(this, [this, at] { onEnter(at.row(), at.column()); });
    }

    void keyPressEvent(QKeyEvent* event) override try {
        if (!entryAllowed())
            return;
        const bool ctrlDelete = event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier);
        if (ctrlDelete || event->key() == Qt::Key_Insert)
            return;
        // Up or Down typed into a cell's editor: the editor hands its text over first, then the key works.
        const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
        if (arrow && state() == EditingState) {
            const int key = event->key();
            const Qt::KeyboardModifiers modifiers = event->modifiers();
            ui::moveAfterCommit(this, [this, key, modifiers] {
                QKeyEvent again(QEvent::KeyPress, key, modifiers);
                if (!onKey || !onKey(&again))
                    QTableView::keyPressEvent(&again);
            });
            return;
        }
        if (state() != EditingState && onKey && onKey(event))
            return;
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
            if (onEnter && currentIndex().isValid())
                onEnter(currentIndex().row(), currentIndex().column());
            return;
        }
        QTableView::keyPressEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }
    void focusInEvent(QFocusEvent* event) override try {
        if (onEnterGrid) {
            // The guard's own box gives the focus back to the grid when it closes, before the guard has sent
            // it to the header field that must be filled first: that is no new entry, or the box would come
            // again and again.
            if (guarding_)
                return;
            // The window becoming the active one (as it opens, or as the clerk comes back to it) or a pop-up
            // closing gives the grid the focus it held: no line is being entered by that. Where the guard
            // would refuse, it waits for the first key or click in the grid; otherwise the grid is entered
            // as always (its first line made, its number reserved), so the till's keys find it ready.
            const Qt::FocusReason reason = event->reason();
            const bool given = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
            deferred_ = given && entryRefused && entryRefused();
            if (!deferred_ && !guard())
                return;
        }
        QTableView::focusInEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }
    void focusOutEvent(QFocusEvent* event) override try {
        // Another field of the window took the focus: the guard runs as the grid is entered again.
        const Qt::FocusReason reason = event->reason();
        const QWidget* now = QApplication::focusWidget();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            !(now && (now == this || isAncestorOf(now))))
            deferred_ = false;
        QTableView::focusOutEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }
    void mousePressEvent(QMouseEvent* event) override try {
        // A click in a grid that has the focus already gives it no new focus, but enters a line all the same.
        if (hasFocus() && !entryAllowed())
            return;
        QTableView::mousePressEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

  private:
    // Runs the guard on entering the grid; false when it refused (and sent the focus to the header).
    bool guard() {
        const QPointer<LinesView> self(this);
        guarding_ = true;
        deferred_ = false;
        const bool entered = onEnterGrid();
        if (!self)
            return false;
        guarding_ = false;
        return entered;
    }
    // A key or a click in a grid whose guard waits: it runs first.
    bool entryAllowed() { return !deferred_ || guarding_ || guard(); }

    bool guarding_ = false;
    // The grid was given the focus without being entered, while its guard would refuse.
    bool deferred_ = false;
};

// The cells of a column with a pick list offer its items; the others are typed. A value that is none of the
// items (a line brought in from elsewhere) stays until the user picks one.
class LinesDelegate : public QStyledItemDelegate {
  public:
    LinesDelegate(const LinesModel& model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (model_.column(index.column()).date)
            return new ui::DateBox(parent, ui::DateBox::Use::Cell);
        const QStringList& items = model_.column(index.column()).pickList;
        if (items.isEmpty()) {
            // What a text cell shows is what is stored: it takes no more than its column holds.
            QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
            ui::limitTextLength(editor, model_.textWidth(index.column()));
            return editor;
        }
        auto* box = new QComboBox(parent);
        box->addItems(items);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            if (box->currentIndex() >= 0)
                model->setData(index, box->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

  private:
    const LinesModel& model_;
};

// The columns whose typed value changes the line's amounts: leaving the grid from one of them brings the
// grid back to the first line with the footer recomputed.
bool isAmountColumn(const QString& field) {
    static const QStringList amounts{"MIKTAR", "FIYATI", "TUTAR", "KDV", "ISK3", "ISK4", "ISK5"};
    return amounts.contains(field);
}

// The column the grid reads a line's quantity from and sends a line without one to: the member's own, or
// MIKTAR for the members that keep the family's (their save sends such a line to PALET, their grid to
// MIKTAR).
const QString& gridQuantityColumn(const DocumentProfile& profile) {
    static const QString familyDefault = DocumentProfile().quantityColumn;
    static const QString quantity = QStringLiteral("MIKTAR");
    return profile.quantityColumn == familyDefault ? quantity : profile.quantityColumn;
}

}  // namespace

QAbstractItemDelegate* form_parts::linesDelegate(const LinesModel& model, QObject* parent) {
    return new LinesDelegate(model, parent);
}

void DocumentEditorForm::buildGrid() {
    auto* view = new LinesView(this);
    view->setObjectName(QStringLiteral("DBGrid1"));
    grid_ = view;
    if (!editor_->profile().gridHint.isEmpty())
        view->setToolTip(editor_->profile().gridHint);
    lines_ = new LinesModel(*editor_, this);
    grid_->setModel(lines_);
    const std::vector<GridColumn>& columns = editor_->profile().gridColumns;
    for (std::size_t column = 0; column < columns.size(); ++column)
        if (columns[column].startsHidden)
            grid_->setColumnHidden(int(column), true);
    grid_->setItemDelegate(form_parts::linesDelegate(*lines_, grid_));
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->onEnter = [this](int row, int column) { afterEnterInGrid(row, column); };
    view->onEnterGrid = [this] { return lineEntryGuard(); };
    view->entryRefused = [this] { return editor_->lineEntryRefusal().has_value(); };
    view->onKey = [this](QKeyEvent* event) { return gridKey(*event); };
    view->onKeypadStar = [this](int row) { focusNameColumn(row); };
    ui::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const auto inGrid = [this](QWidget* w) { return w && (w == grid_ || grid_->isAncestorOf(w)); };
        // Only a move to another field of this window leaves the grid: a message box or a menu does not.
        if (now && inGrid(old) && !inGrid(now) && isAncestorOf(now))
            gridLeft();
    });
    lines_->afterCommit = [this](std::function<bool()> work) { ui::afterCommit(grid_, std::move(work)); };
    lines_->onInvalidNumber = [this](const QString& caption, const QString& text) {
        ctx_.prompter().warning(card_form::invalidNumberMessage(caption, text));
        grid_->setFocus();
    };
    lines_->onNoCard = [this](int row) { noCardStep(row); };
    lines_->onNoAccount = [this](int row) { noLineAccountStep(row); };
    lines_->onRefusedValue = [this](const QString& message) {
        ctx_.prompter().information(message);
        grid_->setFocus();
    };
    lines_->onRefused = [this](int row) {
        grid_->setCurrentIndex(lines_->index(row, lines_->columnOf(editor_->profile().entryColumn)));
    };
    lines_->onLineFinished = [this] {
        showFooter();
        const int split = editor_->takePendingSplit();
        if (split >= 0)
            variantSplitUntilEntered(this, ctx_.prompter(), *editor_, split);
    };
}

bool DocumentEditorForm::lineEntryGuard() {
    const auto refusal = editor_->lineEntryRefusal();
    if (!refusal) {
        if (!headerCheck(13))
            return false;
        try {
            editor_->gridEntered();
            // A number another window took meanwhile moved on: the header shows the one written.
            if (editor_->profile().reservation == HeaderReservation::OnEnteringGrid) {
                showHeaderField(editor_->numberColumn());
                showHeaderField(editor_->profile().printedNumberColumn);
            }
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return false;
        }
        if (editor_->lines().empty())
            lines_->appendLine();
        return true;
    }
    ctx_.prompter().information(refusal->message);
    focusHeader(refusal->column);
    return false;
}

void DocumentEditorForm::noLineAccountStep(int row) {
    DocRow& line = editor_->lines()[std::size_t(row)];
    const double code = line.num("FIRKOD");
    if (ctx_.prompter().confirm(QStringLiteral("Cari Kaydı Tanımlı Değil, Eklemek İstermisiniz ?"),
                                kAttention)) {
        const AccountSource& source = editor_->profile().accountSource;
        ctx_.forms().open(source.cardClass,
                          QVariantMap{{source.keyColumn, format::formatGeneral(code)}, {"mode", "typed"}});
        return;
    }
    line.set("FIRKOD", QVariant());
    setIfPresent(line, "FIRMAADI", QVariant());
    editor_->mirrorLineSync(row);
    lines_->rowChanged(row);
}

void DocumentEditorForm::noCardStep(int row) {
    const QString code = editor_->lines()[std::size_t(row)].text("MALKODU");
    ctx_.prompter().information(QStringLiteral("Stok Kaydı Bulunamadı"));
    // The line holds its former code again (the editor put it back): nothing is to be added.
    if (editor_->profile().unknownCodePutBack)
        return;
    if (ctx_.prompter().confirm(QStringLiteral("Stok Kaydı Tanımlı Değil, Eklemek İstermisiniz ?"),
                                kAttention)) {
        ctx_.sirketBilgileri().StockCodeHandoff = code;
        ctx_.sirketBilgileri().ScaleItemCard = 0;
        ctx_.forms().open(QStringLiteral("Tstokf"));
    }
}

namespace {

// The line holds a value in the member's own line column: it is no blank line.
bool holdsLineValue(const DocRow& line, const DocumentProfile& profile) {
    return !line.isEmpty(profile.entryColumn);
}

// The name a line's card gave it, where its table names lines: without one the card was not found yet.
bool holdsName(const DocRow& line) {
    return !line.has(QStringLiteral("MALADI")) || !line.isEmpty("MALADI");
}

}  // namespace

void DocumentEditorForm::appendLineAndGo() {
    const int row = lines_->appendLine();
    grid_->setCurrentIndex(lines_->index(row, lines_->columnOf(editor_->profile().lineStartColumn())));
}

void DocumentEditorForm::afterEnterInGrid(int row, int column) {
    if (row < 0 || row >= int(editor_->lines().size()))
        return;
    const DocRow& line = editor_->lines()[std::size_t(row)];
    const DocumentProfile& profile = editor_->profile();
    const int codeColumn = lines_->columnOf(profile.entryColumn);
    const int startColumn = lines_->columnOf(profile.lineStartColumn());
    const QString& quantityField = gridQuantityColumn(profile);
    const int quantityColumn = lines_->columnOf(quantityField);
    const bool hasCode = holdsLineValue(line, profile);
    const bool complete = hasCode && holdsName(line);
    const bool last = column == lines_->columnCount() - 1;
    // A blank line's cursor goes back to its own column; from the columns a line starts with before it,
    // Enter goes on.
    const bool leadingColumn = column >= startColumn && column < codeColumn;
    if (!hasCode && !last && !leadingColumn) {
        grid_->setCurrentIndex(lines_->index(row, codeColumn));
        return;
    }
    if (last) {
        leaveLastColumn(row, true);
        return;
    }
    const bool foundCode = editor_->profile().foundCodeEndsLine && column == codeColumn && complete;
    if (foundCode || column == lines_->columnOf(editor_->profile().lineEndColumn)) {
        showFooter();
        if (complete && quantityColumn >= 0 && line.num(quantityField) == 0) {
            grid_->setCurrentIndex(lines_->index(row, quantityColumn));
            return;
        }
        if (row == int(editor_->lines().size()) - 1)
            appendLineAndGo();
        else
            grid_->setCurrentIndex(lines_->index(row + 1, startColumn));
        return;
    }
    grid_->setCurrentIndex(lines_->index(row, column + 1));
}

void DocumentEditorForm::leaveLastColumn(int row, bool enter) {
    const DocRow& line = editor_->lines()[std::size_t(row)];
    const DocumentProfile& profile = editor_->profile();
    const bool hasCode = holdsLineValue(line, profile);
    const bool hasName = line.has(QStringLiteral("MALADI")) ? !line.isEmpty("MALADI") : hasCode;
    const QString& quantityField = gridQuantityColumn(profile);
    const bool noQuantity = line.num(quantityField) == 0;
    if (!hasCode && !hasName && noQuantity) {
        grid_->setCurrentIndex(lines_->index(row, lines_->columnOf(profile.entryColumn)));
        return;
    }
    // A grid without a quantity column asks a line for none.
    if (hasCode && hasName && noQuantity && lines_->columnOf(quantityField) >= 0) {
        // Enter lands on the quantity; Right stops just before it.
        const int quantity = lines_->columnOf(quantityField);
        grid_->setCurrentIndex(lines_->index(row, enter ? quantity : quantity - 1));
        return;
    }
    showFooter();
    if (row == int(editor_->lines().size()) - 1)
        appendLineAndGo();
    else
        grid_->setCurrentIndex(lines_->index(row + 1, lines_->columnOf(profile.lineStartColumn())));
}

void DocumentEditorForm::gridLeft() {
    if (closing_ || showing_)
        return;
    const QModelIndex at = grid_->currentIndex();
    if (!at.isValid() || !isAmountColumn(lines_->column(at.column()).field))
        return;
    grid_->setCurrentIndex(lines_->index(0, at.column()));
    showFooter();
}

void DocumentEditorForm::focusNameColumn(int row) {
    if (row >= 0 && row < lines_->rowCount())
        grid_->setCurrentIndex(lines_->index(row, lines_->columnOf(QStringLiteral("MALADI"))));
}

bool DocumentEditorForm::gridKey(const QKeyEvent& event) {
    const QModelIndex at = grid_->currentIndex();
    if (!at.isValid())
        return false;
    const int row = at.row();
    const QString field = lines_->column(at.column()).field;
    const int key = event.key();
    const bool lastColumn = at.column() == lines_->columnCount() - 1;
    if (isKeypadStar(event)) {
        focusNameColumn(row);
        return true;
    }
    switch (key) {
        case Qt::Key_Tab:
            return lastColumn;
        case Qt::Key_Right:
            if (!lastColumn)
                return false;
            leaveLastColumn(row, false);
            return true;
        case Qt::Key_F11:
            if (field == QLatin1String("FIRKOD") && editor_->profile().ledgerPerLine) {
                lineAccountPickStep(row);
                return true;
            }
            if (field != QLatin1String("MALKODU"))
                return false;
            codePickStep(row, true);
            return true;
        case Qt::Key_F5:
            if (field == QLatin1String("FIYATI") || field == QLatin1String("DOVIZFIYATI"))
                pricePickStep(row, field);
            else if (field == QLatin1String("BIRIMI"))
                unitPickStep(row);
            else
                return false;
            return true;
        case Qt::Key_Down:
        case Qt::Key_Up: {
            const DocRow& line = editor_->lines()[std::size_t(row)];
            const bool hasValue = holdsLineValue(line, editor_->profile());
            const bool empty = !hasValue && (!line.has(QStringLiteral("MALADI")) || line.isEmpty("MALADI"));
            const bool complete = hasValue && holdsName(line);
            const bool last = row == int(editor_->lines().size()) - 1;
            if (key == Qt::Key_Up && row == 0)
                return true;
            if (key == Qt::Key_Down && empty)
                return true;
            const QString& quantityField = gridQuantityColumn(editor_->profile());
            if (complete && lines_->columnOf(quantityField) >= 0 && line.num(quantityField) == 0) {
                grid_->setCurrentIndex(lines_->index(row, lines_->columnOf(quantityField)));
                return true;
            }
            if (key == Qt::Key_Up && empty) {
                editor_->removeLine(row);
                lines_->reload();
                showFooter();
                grid_->setCurrentIndex(lines_->index(int(editor_->lines().size()) - 1, at.column()));
                return true;
            }
            if (key == Qt::Key_Down && complete && last) {
                appendLineAndGo();
                return true;
            }
            return false;
        }
        default:
            return false;
    }
}

void DocumentEditorForm::codePickStep(int row, bool withPrice) {
    const DocRow& line = editor_->lines()[std::size_t(row)];
    const QString kind = line.text("TIP");
    if (kind != QLatin1String(kGoodsLine) && kind != QLatin1String(kServiceLine))
        return;
    const auto picked =
        ctx_.pickers().pick(kind == QLatin1String(kGoodsLine) ? editor_->profile().stockPickClass
                                                              : QStringLiteral("Thizmlerlist"),
                            {});
    if (!picked)
        return;
    const QVariantList basket = picked->value(QStringLiteral("Rx")).toList();
    int current = row;
    std::optional<QString> refusal;
    // A card whose rate the header's buckets cannot carry beside the others leaves its line as it was.
    const auto fill = [&](const QVariantMap& entry, double quantity) {
        const DocRow kept = editor_->lines()[std::size_t(current)];
        editor_->fillFromPick(current, entry, withPrice, quantity);
        refusal = rateLimitRefusal(editor_->lines(), std::size_t(current));
        if (refusal) {
            editor_->lines()[std::size_t(current)] = kept;
            editor_->mirrorLineSync(current);
        }
        return !refusal;
    };
    try {
        if (basket.isEmpty()) {
            fill(*picked, 0);
        } else {
            // Each basket row fills the current line and opens the next one.
            for (const QVariant& entry : basket) {
                if (!fill(entry.toMap(), 1))
                    break;
                current = editor_->appendLine();
            }
        }
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    if (refusal)
        ctx_.prompter().information(*refusal);
    lines_->reload();
    showFooter();
    const int column = basket.isEmpty() ? lines_->columnOf(QStringLiteral("MALKODU")) + 1
                                        : lines_->columnOf(QStringLiteral("MALKODU"));
    grid_->setCurrentIndex(lines_->index(current, column));
}

void DocumentEditorForm::lineAccountPickStep(int row) {
    const auto picked = ctx_.pickers().pick(editor_->profile().accountPickClass, {});
    if (!picked)
        return;
    DocumentEditor::LineResult result = DocumentEditor::LineResult::Unchanged;
    try {
        DocRow& line = editor_->lines()[std::size_t(row)];
        line.set("FIRKOD", picked->value(QStringLiteral("FIRKOD")));
        setIfPresent(line, "FIRMAADI", picked->value(QStringLiteral("FIRMAADI")));
        result = editor_->lineLookupCell(row, QStringLiteral("FIRKOD"));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    lines_->reload();
    showFooter();
    if (result == DocumentEditor::LineResult::NoAccount)
        noLineAccountStep(row);
    const int column = lines_->columnOf(QStringLiteral("FIRKOD"));
    grid_->setCurrentIndex(lines_->index(row, std::min(column + 1, lines_->columnCount() - 1)));
}

void DocumentEditorForm::pricePickStep(int row, const QString& column) {
    const DocRow& line = editor_->lines()[std::size_t(row)];
    session::UGStokFiyat_ request;
    request.FISTUR = editor_->profile().type;
    request.MALKODU = line.text("MALKODU");
    request.DOVIZTURU =
        (column == QLatin1String("FIYATI") ? editor_->login().localCurrency : line.text("DOVIZTURU"))
            .left(10);
    const auto picked = ctx_.pickers().pick(QStringLiteral("TFiyatListesi"), request);
    if (!picked)
        return;
    editor_->setPickedPrice(row, column, picked->value(QStringLiteral("FIYAT")).toDouble());
    lines_->rowChanged(row);
    showFooter();
}

void DocumentEditorForm::unitPickStep(int row) {
    session::UGStokBirim_ request;
    request.MALKODU = editor_->lines()[std::size_t(row)].text("MALKODU");
    request.BIRIMMIKTAR = 1;
    const auto picked = ctx_.pickers().pick(QStringLiteral("Tbirimlistesi"), request);
    if (!picked)
        return;
    const auto p = [&picked](const char* column) {
        return picked->value(QString::fromLatin1(column)).toDouble();
    };
    UnitChoice choice;
    choice.unit = picked->value(QStringLiteral("BIRIMI")).toString();
    choice.multiplier = p("BIRIMMIKTAR");
    choice.localPrices = {p("SFIYAT1"), p("SFIYAT2"), p("SFIYAT3")};
    choice.foreignPrices = {p("USDSATIS1"), p("USDSATIS2"), p("USDSATIS3")};
    try {
        editor_->changeLineUnit(row, choice);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    lines_->rowChanged(row);
    showFooter();
}

}  // namespace zitra::documents
