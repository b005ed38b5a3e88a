#include "browse/row_editor.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "card_form/invalid_number.h"
#include "db/db_error.h"
#include "format/figure_text.h"
#include "format/number_text.h"
#include "ui/guarded.h"
#include "ui/numeric_key_down_filter.h"
#include "ui/numeric_key_filters.h"
#include "ui/numeric_key_press_filter.h"

namespace zitra::browse {

namespace {

const QString kCellEditorName = QStringLiteral("hucre");
const char* const kNumberCaption = "numberCaption";

QString numberText(double value) {
    return format::formatFigure(value);
}

QIcon ellipsisIcon() {
    QPixmap dots(16, 16);
    dots.fill(Qt::transparent);
    QPainter painter(&dots);
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    for (int x : {3, 7, 11}) painter.drawEllipse(x, 10, 2, 2);
    return QIcon(dots);
}

// Cell editors that take only what the column holds; the editor watches their keys for the pick lists.
class CellDelegate : public QStyledItemDelegate {
  public:
    CellDelegate(QList<EditColumn> columns, QObject* keyWatcher, QObject* parent, CellPickButton pickButton,
                 std::function<void(const QString&)> tell, std::function<void()> escape)
        : QStyledItemDelegate(parent),
          columns_(std::move(columns)),
          keyWatcher_(keyWatcher),
          pickButton_(std::move(pickButton)),
          tell_(std::move(tell)),
          escape_(std::move(escape)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        const EditColumn& column = columns_.at(index.column());
        if (!column.choices.isEmpty()) {
            auto* choice = new QComboBox(parent);
            choice->setObjectName(QStringLiteral("secim"));
            choice->addItems(column.choices);
            auto* self = const_cast<CellDelegate*>(this);
            // A choice is the whole edit: it goes into the row at once.
            ui::connect(choice, &QComboBox::activated, choice, [self, choice](int) {
                emit self->commitData(choice);
                emit self->closeEditor(choice, QAbstractItemDelegate::NoHint);
            });
            if (keyWatcher_)
                choice->installEventFilter(keyWatcher_);
            return choice;
        }
        auto* editor = new QLineEdit(parent);
        editor->setObjectName(kCellEditorName);
        if (column.kind == CellKind::Text) {
            if (column.width > 0)
                editor->setMaxLength(column.width);
        } else {
            ui::installNumericKeyFilters(editor);
            // The column's heading names the cell in the message of a paste it refuses (eventFilter).
            editor->setProperty(kNumberCaption,
                                index.model()->headerData(index.column(), Qt::Horizontal).toString());
            // Digits and both marks go in as typed: the figure is read, or refused with the column's message,
            // when the cell is left. Keys the pattern dropped made "1.000,50" into 1,0005 and "5.5" into 55.
            editor->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]{0,30}")), editor));
        }
        if (keyWatcher_)
            editor->installEventFilter(keyWatcher_);
        if (pickButton_.run && pickButton_.fields.contains(column.field)) {
            QAction* pick = editor->addAction(ellipsisIcon(), QLineEdit::TrailingPosition);
            pick->setObjectName(QStringLiteral("ellipsis"));
            pick->setText(QStringLiteral("..."));
            const std::function<void()> run = pickButton_.run;
            ui::connect(pick, &QAction::triggered, editor, [run] { run(); });
        }
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QVariant value = index.data(Qt::EditRole);
        if (auto* choice = qobject_cast<QComboBox*>(editor)) {
            choice->setCurrentIndex(std::max(0, choice->findText(value.toString())));
            return;
        }
        auto* line = static_cast<QLineEdit*>(editor);
        // A number read from the database shows as typed numbers do (12,5); text is the cell's own.
        const bool number = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float ||
                            value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
                            value.typeId() == QMetaType::UInt || value.typeId() == QMetaType::ULongLong;
        if (columns_.at(index.column()).kind != CellKind::Text && number)
            line->setText(numberText(value.toDouble()));
        else
            line->setText(value.toString());
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(watched);
        if (!editor || event->type() != QEvent::KeyPress)
            return QStyledItemDelegate::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Esc in an open editor of a grid that gives it a command of its own: the typing is taken as Enter
        // takes it, and the command runs once the key press is over (it may close the window the editor is
        // in).
        if (escape_ && key->key() == Qt::Key_Escape) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            QMetaObject::invokeMethod(this, ui::guarded(escape_), Qt::QueuedConnection);
            return true;
        }
        // A paste into a number cell of more than a figure's digits and marks ("abc", "12 kg", "-5") is
        // refused whole with the column's message, once the key press is over (never from inside the
        // editor's key handler, which the box's own loop may close): the number keys would take its digits
        // alone, or nothing, without a word.
        const QVariant caption = editor->property(kNumberCaption);
        if (tell_ && caption.isValid() && ui::NumericKeyDownFilter::isPasteKey(*key)) {
            const QString pasted = QGuiApplication::clipboard()->text().trimmed();
            const bool figure = std::all_of(pasted.cbegin(), pasted.cend(), [](QChar c) {
                return (c >= u'0' && c <= u'9') || ui::NumericKeyPressFilter::isDecimalMark(c);
            });
            if (!figure) {
                QMetaObject::invokeMethod(this,
                                          ui::guarded([tell = tell_, heading = caption.toString(), pasted] {
                                              tell(card_form::invalidNumberMessage(heading, pasted));
                                          }),
                                          Qt::QueuedConnection);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

  private:
    QList<EditColumn> columns_;
    QObject* keyWatcher_;
    CellPickButton pickButton_;
    std::function<void(const QString&)> tell_;
    std::function<void()> escape_;
};

}  // namespace

// The typed values of the one row being edited, over the rows of the grid's model.
class EditingRowsProxy : public QIdentityProxyModel {
  public:
    EditingRowsProxy(const RowEditDeclaration& declaration, QObject* parent)
        : QIdentityProxyModel(parent), declaration_(declaration) {}

    int pendingRow() const { return pendingRow_; }
    const QVariantMap& typed() const { return typed_; }
    void clearPending() {
        const int row = pendingRow_;
        pendingRow_ = -1;
        typed_.clear();
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    void forgetPending() {
        pendingRow_ = -1;
        typed_.clear();
    }
    // Rows read in above the one being typed (a list read from its end) move it down.
    void rowsCameAt(int first, int count) {
        if (pendingRow_ >= first)
            pendingRow_ += count;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = QIdentityProxyModel::flags(index);
        if (index.isValid() && !column(index).readOnly &&
            (!declaration_.rowEditable || declaration_.rowEditable(index.row())))
            flags |= Qt::ItemIsEditable;
        else
            flags &= ~Qt::ItemIsEditable;
        return flags;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (index.isValid() && index.row() == pendingRow_ &&
            (role == Qt::DisplayRole || role == Qt::EditRole)) {
            const EditColumn& edited = column(index);
            const auto typed = typed_.constFind(edited.field);
            if (typed != typed_.constEnd()) {
                if (role == Qt::DisplayRole && edited.kind != CellKind::Text)
                    return numberText(typed->toDouble());
                return *typed;
            }
        }
        return QIdentityProxyModel::data(index, role);
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
            return false;
        const EditColumn& edited = column(index);
        QVariant stored = value;
        if (edited.kind == CellKind::Whole && value.toString().trimmed().isEmpty()) {
            stored = QVariant();
        } else if (edited.kind != CellKind::Text) {
            const auto number = typedNumber(value.toString());
            if (!number || (edited.kind == CellKind::Whole && *number != std::trunc(*number))) {
                refuse(index, value.toString().trimmed());
                return false;
            }
            stored = *number;
        }
        const QVariant before = declaration_.storedRow(index.row()).value(edited.field);
        const bool same = edited.kind == CellKind::Text        ? before.toString() == stored.toString()
                          : stored.isNull() || before.isNull() ? stored.isNull() == before.isNull()
                                                               : before.toDouble() == stored.toDouble();
        if (pendingRow_ != index.row()) {
            if (same)
                return true;
            typed_.clear();
            pendingRow_ = index.row();
        }
        if (same)
            typed_.remove(edited.field);
        else
            typed_.insert(edited.field, stored);
        emit dataChanged(index, index);
        if (declaration_.cellChanged)
            declaration_.cellChanged(index.row(), edited.field, stored);
        if (!edited.choices.isEmpty() && chosen)
            chosen();
        return true;
    }

    // Runs after a choice cell took a value.
    std::function<void()> chosen;

  private:
    const EditColumn& column(const QModelIndex& index) const {
        return declaration_.columns.at(index.column());
    }

    // The column's message for a figure it cannot take, once the commit that brought it has returned: a box
    // shown from inside the commit may outlive the editor it came from.
    void refuse(const QModelIndex& index, const QString& text) {
        if (!declaration_.tell)
            return;
        const QString message =
            card_form::invalidNumberMessage(headerData(index.column(), Qt::Horizontal).toString(), text);
        QMetaObject::invokeMethod(this, ui::guarded([tell = declaration_.tell, message] { tell(message); }),
                                  Qt::QueuedConnection);
    }

    const RowEditDeclaration& declaration_;
    int pendingRow_ = -1;
    QVariantMap typed_;
};

InPlaceRowEditor::InPlaceRowEditor(QTableView* grid, RowEditDeclaration declaration)
    : QObject(grid), grid_(grid), declaration_(std::move(declaration)) {
    proxy_ = new EditingRowsProxy(declaration_, this);
    proxy_->setSourceModel(grid_->model());
    // Another result replaces the rows: what was typed belonged to the rows that went.
    ui::connect(proxy_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { proxy_->forgetPending(); });
    ui::connect(
        proxy_, &QAbstractItemModel::rowsInserted, this,
        [this](const QModelIndex&, int first, int last) { proxy_->rowsCameAt(first, last - first + 1); });
    grid_->setModel(proxy_);
    proxy_->chosen = [this] { postPending(); };
    CellPickButton pickButton;
    if (declaration_.pickButtons && declaration_.pick) {
        for (const EditColumn& column : declaration_.columns)
            if (!column.readOnly &&
                (declaration_.pickColumns.isEmpty() || declaration_.pickColumns.contains(column.field)))
                pickButton.fields << column.field;
        // The typing ends first (its text kept), as with the keys; the cell's editor goes with it.
        pickButton.run = [this] {
            commitOpenEditor();
            pickInto(grid_->currentIndex());
        };
    }
    grid_->setItemDelegate(makeCellDelegate(declaration_.columns, this, grid_, std::move(pickButton),
                                            declaration_.tell, declaration_.escape));
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    grid_->installEventFilter(this);
    ui::connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current, const QModelIndex& previous) {
                    if (!posting_ && previous.isValid() && current.row() != previous.row())
                        rowLeft(previous.row());
                });
}

// The editor goes with its grid, whose views are gone by then: nothing of the grid is touched here.
InPlaceRowEditor::~InPlaceRowEditor() = default;

void InPlaceRowEditor::commitOpenEditor() {
    commitOpenCellEditor(grid_);
}

bool InPlaceRowEditor::hasPendingRow() const {
    return proxy_->pendingRow() >= 0 && !proxy_->typed().isEmpty();
}

bool InPlaceRowEditor::postPending() {
    commitOpenEditor();
    if (!hasPendingRow()) {
        proxy_->clearPending();
        return true;
    }
    const int row = proxy_->pendingRow();
    const QVariantMap stored = declaration_.storedRow(row);
    const QVariantMap typed = proxy_->typed();
    try {
        if (const auto refused = declaration_.write(stored, typed)) {
            declaration_.tell(*refused);
            return false;
        }
    } catch (const db::DbError& error) {
        (declaration_.failed ? declaration_.failed : declaration_.tell)(error.message());
        return false;
    }
    QVariantMap written = stored;
    for (auto it = typed.cbegin(); it != typed.cend(); ++it) written.insert(it.key(), it.value());
    proxy_->forgetPending();
    if (declaration_.written)
        declaration_.written(row, written);
    proxy_->clearPending();
    return true;
}

void InPlaceRowEditor::discardPending() {
    proxy_->clearPending();
}

QVariantMap InPlaceRowEditor::rowAt(int row) const {
    QVariantMap values = declaration_.storedRow(row);
    if (row == proxy_->pendingRow())
        for (auto it = proxy_->typed().cbegin(); it != proxy_->typed().cend(); ++it)
            values.insert(it.key(), it.value());
    return values;
}

void InPlaceRowEditor::rowLeft(int previous) {
    if (previous != proxy_->pendingRow())
        return;
    if (!postPending()) {
        // The refused row stays the current one, still typed.
        ui::singleShot(0, this, [this, previous] {
            const QScopedValueRollback guard(posting_, true);
            grid_->setCurrentIndex(proxy_->index(previous, std::max(0, grid_->currentIndex().column())));
        });
    }
}

bool InPlaceRowEditor::pickInto(const QModelIndex& index) {
    if (!declaration_.pick || !index.isValid() || (proxy_->flags(index) & Qt::ItemIsEditable) == 0)
        return false;
    const QString field = declaration_.columns.at(index.column()).field;
    if (!declaration_.pickColumns.isEmpty() && !declaration_.pickColumns.contains(field))
        return false;
    const auto picked = declaration_.pick(field, rowAt(index.row()));
    if (picked)
        proxy_->setData(index, picked->toString(), Qt::EditRole);
    return true;
}

bool InPlaceRowEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && declaration_.pick) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool inEditor = watched->objectName() == kCellEditorName;
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Enter in a cell being typed ends the typing (the delegate's own handling, which also passes the key
        // up to the grid); only Enter on the grid itself opens a pick list.
        const bool typing = enter && (inEditor || isTyping(grid_));
        if (declaration_.pickKeys.contains(key) && !typing && (inEditor || watched == grid_)) {
            if (inEditor)
                commitOpenEditor();
            if (pickInto(grid_->currentIndex()))
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QAbstractItemDelegate* makeCellDelegate(QList<EditColumn> columns, QObject* keyWatcher, QObject* parent,
                                        CellPickButton pickButton, std::function<void(const QString&)> tell,
                                        std::function<void()> escape) {
    return new CellDelegate(std::move(columns), keyWatcher, parent, std::move(pickButton), std::move(tell),
                            std::move(escape));
}

void commitOpenCellEditor(QTableView* grid) {
    for (QLineEdit* editor : grid->findChildren<QLineEdit*>(kCellEditorName)) {
        if (!editor->isVisible())
            continue;  // closed editors are hidden until deleted
        emit grid->itemDelegate()->commitData(editor);
        emit grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool isTyping(const QTableView* grid) {
    for (const QLineEdit* editor : grid->findChildren<QLineEdit*>(kCellEditorName))
        if (editor->isVisible())
            return true;
    return false;
}

QString cellNumberText(double value) {
    return numberText(value);
}

std::optional<double> typedNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    return format::parseNumber(trimmed);
}

}  // namespace zitra::browse
