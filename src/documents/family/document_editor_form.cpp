#include "documents/family/document_editor_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include "card_form/invalid_number.h"
#include "db/column_widths.h"
#include "db/db_error.h"
#include "documents/family/document_discounts.h"
#include "documents/family/document_list.h"
#include "documents/family/editor_panels.h"
#include "documents/family/invoice_print.h"
#include "documents/family/line_commands.h"
#include "documents/family/lines_model.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/vat_mode.h"
#include "format/date_text.h"
#include "format/display_mask.h"
#include "format/number_text.h"
#include "format/turkish_case.h"
#include "report_designer/report_designer.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "session/picker_launcher.h"
#include "session/picker_records.h"
#include "shell/exchange_rates.h"
#include "ui/field_keys.h"
#include "ui/layout_builder.h"
#include "ui/numeric_key_filters.h"
#include "ui/text_limit.h"
#include "ui/window_actions.h"

namespace zitra::documents {

namespace {

const QString kAttention = QStringLiteral("Dikkat");
const QString kAmountMask = QStringLiteral("###,##0.#0");
const QString kDiscountMask = QStringLiteral("###,##0.##0");

const HandOff* handOffOf(const DocumentProfile& profile, const QString& command) {
    for (const HandOff& handOff : profile.handOffs)
        if (handOff.command == command)
            return &handOff;
    return nullptr;
}

// The commands this part of the family runs; the others show disabled until their steps arrive.
bool isAvailable(const QString& command) {
    static const QStringList available{"revert",    "close",          "save",
                                       "delete",    "cancelDocument", "lineDelete",
                                       "copyLines", "pasteLines",     "pasteFromPurchase",
                                       "print",     "templateDesign"};
    return available.contains(command);
}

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
    bool eventFilter(QObject* watched, QEvent* event) override {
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
    }
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        const QModelIndex at = currentIndex();
        // Tab in the last column does not wrap to the next line.
        if (hint == QAbstractItemDelegate::EditNextItem && at.isValid() &&
            at.column() == model()->columnCount() - 1)
            hint = QAbstractItemDelegate::NoHint;
        QTableView::closeEditor(editor, hint);
        if (hint == QAbstractItemDelegate::SubmitModelCache && onEnter && at.isValid())
            onEnter(at.row(), at.column());
    }

    void keyPressEvent(QKeyEvent* event) override {
        const bool ctrlDelete = event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier);
        if (ctrlDelete || event->key() == Qt::Key_Insert)
            return;
        if (state() != EditingState && onKey && onKey(event))
            return;
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
            if (onEnter && currentIndex().isValid())
                onEnter(currentIndex().row(), currentIndex().column());
            return;
        }
        QTableView::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override {
        if (onEnterGrid && !onEnterGrid())
            return;
        QTableView::focusInEvent(event);
    }
};

// The cells of a column with a pick list offer its items; the others are typed. A value that is none of the
// items (a line brought in from elsewhere) stays until the user picks one.
class LinesDelegate : public QStyledItemDelegate {
  public:
    LinesDelegate(const LinesModel& model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const QStringList& items = model_.column(index.column()).pickList;
        if (items.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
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

}  // namespace

QString DocumentEditorForm::closeQuestion() {
    return QStringLiteral("YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTERMİSİNİZ ");
}

DocumentEditorForm::DocumentEditorForm(session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
                                       const session::UGFatura_& request, QWidget* parent)
    : QWidget(parent), ctx_(ctx), editor_(std::move(editor)), request_(request) {
    const DocumentProfile& profile = editor_->profile();
    setObjectName(profile.className);
    setWindowTitle(profile.caption);
    setAttribute(Qt::WA_DeleteOnClose);

    panels_ = std::make_unique<EditorPanels>(this);
    auto* headerArea = new QWidget(this);
    headerArea->setObjectName(QStringLiteral("headerArea"));
    buildHeader(headerArea);

    auto* view = new LinesView(this);
    view->setObjectName(QStringLiteral("DBGrid1"));
    grid_ = view;
    lines_ = new LinesModel(*editor_, this);
    grid_->setModel(lines_);
    grid_->setItemDelegate(new LinesDelegate(*lines_, grid_));
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->onEnter = [this](int row, int column) { afterEnterInGrid(row, column); };
    view->onEnterGrid = [this] { return lineEntryGuard(); };
    view->onKey = [this](QKeyEvent* event) { return gridKey(*event); };
    view->onKeypadStar = [this](int row) { focusNameColumn(row); };
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const auto inGrid = [this](QWidget* w) { return w && (w == grid_ || grid_->isAncestorOf(w)); };
        // Only a move to another field of this window leaves the grid: a message box or a menu does not.
        if (now && inGrid(old) && !inGrid(now) && isAncestorOf(now))
            gridLeft();
    });
    lines_->onInvalidNumber = [this](const QString& caption, const QString& text) {
        ctx_.prompter().warning(card_form::invalidNumberMessage(caption, text));
    };
    lines_->onNoCard = [this](int row) { noCardStep(row); };
    lines_->onRefusedValue = [this](const QString& message) { ctx_.prompter().information(message); };
    lines_->onRefused = [this](int row) {
        grid_->setCurrentIndex(lines_->index(row, lines_->columnOf(QStringLiteral("MALKODU"))));
    };
    lines_->onLineFinished = [this] { showFooter(); };

    ui::Column{headerArea, grid_, buildFooter(), buildButtons()}.attachTo(this);
    showDocument();
}

DocumentEditorForm::~DocumentEditorForm() {
    // The widgets going away move the focus; the grid is no longer there to be left.
    disconnect(qApp, nullptr, this, nullptr);
    for (QWidget* field : headerWidgets_) field->removeEventFilter(this);
    // A window deleted while shown (the program ending) hides here, while it is still this window: the fields
    // the focus leaves on the way do nothing then, instead of reaching a window half taken down.
    const bool closed = closing_;
    closing_ = true;
    hide();
    if (!closed) {
        try {
            editor_->close();
        } catch (const db::DbError&) {
            // The row stays; the next opening of the type removes it once the lock is gone.
        }
    }
}

QWidget* DocumentEditorForm::headerFieldWidget(const HeaderField& field, QWidget* parent) {
    QWidget* widget = nullptr;
    if (field.kind == FieldKind::Choice || field.kind == FieldKind::Lookup) {
        auto* box = new QComboBox(parent);
        if (field.kind == FieldKind::Choice)
            box->addItems(field.items);
        connect(box, &QComboBox::activated, this, [this, column = field.column] {
            // The VAT mode is the one last applied to the lines: it changes only when the box is left.
            for (const HeaderField& f : editor_->profile().headerFields)
                if (f.column == column && !showing_ && !closing_ && !f.readOnly &&
                    column != QLatin1String(kVatModeColumn))
                    storeHeaderField(f);
        });
        ui::onLeave(box, [this, column = field.column] { headerFieldLeft(column); });
        widget = box;
    } else if (field.kind == FieldKind::Memo) {
        auto* memo = new QPlainTextEdit(parent);
        memo->setReadOnly(field.readOnly);
        memo->setTabChangesFocus(true);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setFixedHeight(3 * memo->fontMetrics().lineSpacing() + 12);
        ui::onLeave(memo, [this, column = field.column] { headerFieldLeft(column); });
        widget = memo;
    } else {
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly(field.readOnly);
        if (field.kind == FieldKind::Number)
            ui::installNumericKeyFilters(edit);
        ui::onFinish(edit, [this, column = field.column] { headerFieldLeft(column); });
        widget = edit;
    }
    if (field.kind == FieldKind::Text || field.kind == FieldKind::Memo)
        ui::limitTextLength(widget,
                            db::columnWidth(editor_->database(), editor_->profile().tables.header, field.column));
    widget->setObjectName(field.column);
    widget->installEventFilter(this);
    headerWidgets_.insert(field.column, widget);
    if (field.column != QLatin1String("FIRKOD") && field.hint.isEmpty())
        return widget;
    // The account code has its list's button beside it, and a field its hint.
    auto* cell = new QWidget(parent);
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(widget);
    if (field.column == QLatin1String("FIRKOD")) {
        auto* pick = new QPushButton(QStringLiteral("...."), cell);
        pick->setObjectName(QStringLiteral("accountListButton"));
        connect(pick, &QPushButton::clicked, this, [this] { accountPickStep(); });
        row->addWidget(pick);
    }
    if (!field.hint.isEmpty()) {
        auto* hint = new QLabel(field.hint, cell);
        hint->setObjectName(field.column + QStringLiteral("Hint"));
        row->addWidget(hint);
    }
    return cell;
}

void DocumentEditorForm::buildHeader(QWidget* area) {
    auto* form = new QGridLayout(area);
    int index = 0;
    for (const HeaderField& field : editor_->profile().headerFields) {
        if (field.inFooter)
            continue;
        QWidget* widget = headerFieldWidget(field, area);
        auto* label = new QLabel(field.label, area);
        label->setBuddy(headerWidgets_.value(field.column));
        form->addWidget(label, index / 4, (index % 4) * 2);
        form->addWidget(widget, index / 4, (index % 4) * 2 + 1);
        ++index;
    }
    for (const HeaderField& field : editor_->profile().headerFields)
        if (field.kind == FieldKind::Lookup)
            refillLookup(field.column);
    electronicInvoiceMark_ = new QLabel(area);
    electronicInvoiceMark_->setObjectName(QStringLiteral("eInvoiceMark"));
    form->addWidget(electronicInvoiceMark_, index / 4 + 1, 0, 1, 4);
    // The date and time of the workstation, refreshed every second.
    clock_ = new QLabel(area);
    clock_->setObjectName(QStringLiteral("clock"));
    form->addWidget(clock_, index / 4 + 1, 4, 1, 4);
    form->addWidget(panels_->unitHint(), index / 4 + 1, 8);
    const auto showTime = [this] {
        const QDateTime now = ctx_.clock().now();
        clock_->setText(format::formatDate(now.date()) + QLatin1Char(' ') + format::formatTime(now.time()));
    };
    showTime();
    auto* tick = new QTimer(this);
    tick->setInterval(1000);
    connect(tick, &QTimer::timeout, this, showTime);
    tick->start();
    wireHeaderKeys();
}

void DocumentEditorForm::wireHeaderKeys() {
    for (const HeaderField& field : editor_->profile().headerFields) {
        QWidget* widget = headerWidgets_.value(field.column);
        const HeaderKeys& keys = field.keys;
        if (!keys.enter.isEmpty()) {
            ui::onEnter(widget,
                        [this, column = field.column, target = keys.enter, needsText = keys.enterNeedsText] {
                            if (!needsText || !headerText(column).trimmed().isEmpty())
                                moveFocusTo(target);
                        });
        }
        if (!keys.up.isEmpty())
            ui::onKey(widget, Qt::Key_Up, [this, target = keys.up] { moveFocusTo(target); });
        if (!keys.down.isEmpty())
            ui::onKey(widget, Qt::Key_Down, [this, target = keys.down] { moveFocusTo(target); });
        if (field.navyFocus)
            ui::showFocusInNavy(widget);
        if (field.kind == FieldKind::Lookup && !field.readOnly) {
            // Delete empties the choice, which is stored as 0.
            ui::onKey(widget, Qt::Key_Delete, [this, column = field.column] {
                if (auto* box = qobject_cast<QComboBox*>(headerWidgets_.value(column)))
                    box->setCurrentIndex(0);
                if (editor_->header().value(column) != QVariant(0.0)) {
                    editor_->header().set(column, 0.0);
                    editor_->markChanged();
                }
            });
        }
    }
    if (QWidget* number = headerWidgets_.value(QStringLiteral("FISNO")))
        ui::onLeave(number, [this] { documentNumberLeft(); });
    if (QWidget* currency = headerWidgets_.value(QStringLiteral("DOVIZTURU")))
        ui::onLeave(currency, [this] { currencyCheckStep(); });
}

void DocumentEditorForm::moveFocusTo(const QString& target) {
    if (target == QLatin1String(kStay))
        return;
    if (target != QLatin1String(kToGrid)) {
        focusHeader(target);
        return;
    }
    // Entering the grid runs its guard, which may send the focus back to the header.
    grid_->setFocus(Qt::TabFocusReason);
    if (!grid_->hasFocus() || editor_->lines().empty())
        return;
    const int row = std::max(0, grid_->currentIndex().row());
    grid_->setCurrentIndex(lines_->index(row, lines_->columnOf(QStringLiteral("MALKODU"))));
}

std::vector<std::pair<QVariant, QString>> DocumentEditorForm::lookupItems(const HeaderField& field) {
    std::vector<std::pair<QVariant, QString>> items;
    if (!db::isPlainIdentifier(field.lookupTable))
        return items;
    const auto rows =
        editor_->database().rows(QStringLiteral("SELECT KODU, ADI FROM %1 WHERE SIRKOD = ? ORDER BY KODU")
                                     .arg(db::quoteIdentifier(field.lookupTable)),
                                 {editor_->login().company});
    for (const QVariantMap& row : rows) items.emplace_back(row.value("KODU"), row.value("ADI").toString());
    return items;
}

void DocumentEditorForm::refillLookup(const QString& column) {
    auto* box = qobject_cast<QComboBox*>(headerWidgets_.value(column));
    if (!box)
        return;
    for (const HeaderField& field : editor_->profile().headerFields) {
        if (field.column != column)
            continue;
        QSignalBlocker block(box);
        box->clear();
        box->addItem(QString(), 0.0);
        for (const auto& [value, text] : lookupItems(field)) box->addItem(text, value);
    }
    showHeaderField(column);
}

QWidget* DocumentEditorForm::buildFooter() {
    auto* footer = new QWidget(this);
    const auto field = [this, footer](const QString& name, bool editable = false) {
        auto* edit = new QLineEdit(footer);
        edit->setObjectName(name);
        edit->setReadOnly(!editable);
        edit->setAlignment(Qt::AlignRight);
        footer_.insert(name, edit);
        return edit;
    };
    auto* expense1 = field(QStringLiteral("m1"), true);
    auto* expense2 = field(QStringLiteral("m2"), true);
    auto* expense3 = field(QStringLiteral("m3"), true);
    for (QLineEdit* expense : {expense1, expense2, expense3}) {
        ui::installNumericKeyFilters(expense);
        connect(expense, &QLineEdit::editingFinished, this, [this, expense1, expense2, expense3] {
            const auto read = [](QLineEdit* e) { return format::parseNumber(e->text()).value_or(0.0); };
            editor_->expenses() = {read(expense1), read(expense2), read(expense3)};
            editor_->markChanged();
            showFooter();
        });
    }
    auto* percent = field(QStringLiteral("DBEdit11"), true);
    auto* invoiceDiscount = field(QStringLiteral("DBEdit5"), true);
    for (QLineEdit* discount : {percent, invoiceDiscount}) ui::installNumericKeyFilters(discount);
    ui::onEnter(percent, [this] { generalPercentStep(true); });
    ui::onLeave(percent, [this] { generalPercentStep(false); });
    ui::onEnter(invoiceDiscount, [this] { invoiceDiscountStep(true); });
    ui::onLeave(invoiceDiscount, [this] { invoiceDiscountStep(false); });
    for (Qt::Key arrow : {Qt::Key_Up, Qt::Key_Down})
        ui::onKey(invoiceDiscount, arrow, [this] { moveFocusTo(QString::fromLatin1(kToGrid)); });
    sideMark_ = new QLabel(footer);
    sideMark_->setObjectName(QStringLiteral("sideMark"));
    riskWarning_ = new QLabel(footer);
    riskWarning_->setObjectName(QStringLiteral("riskWarning"));
    // The header's fields that stand in the footer (the e-invoice number and state), in a box of their own.
    auto* headerBox = new QGroupBox(footer);
    headerBox->setObjectName(QStringLiteral("footerHeaderFields"));
    auto* headerForm = new QFormLayout(headerBox);
    for (const HeaderField& f : editor_->profile().headerFields)
        if (f.inFooter)
            headerForm->addRow(f.label, headerFieldWidget(f, headerBox));
    headerBox->setVisible(headerForm->rowCount() > 0);
    ui::Row{
        ui::Group{"",
                  {ui::Form{"İskonto Oranı",
                            percent,
                            ui::br,
                            "Toplam Tutar",
                            field("Moneyedit1"),
                            ui::br,
                            "Toplam İskonto",
                            field("Moneyedit2"),
                            ui::br,
                            "KDV'siz Tutar",
                            field("Moneyedit3"),
                            ui::br,
                            "ÖTV Tutarı",
                            field("otvtop"),
                            ui::br,
                            "KDV Tutarı",
                            field("Moneyedit4"),
                            ui::br,
                            "Net Tutarı",
                            field("Moneyedit5"),
                            ui::br,
                            "Döviz Tutarı",
                            field("t2")}}},
        ui::Group{"",
                  {ui::Form{"Cari iskonto Tutarı    (isk1)",
                            field("CurrencyEdit1"),
                            ui::br,
                            "Ürün İskonto Tutarı       (isk2)",
                            field("CurrencyEdit2"),
                            ui::br,
                            "Kullanıcı iskonto Tutarı (isk3)",
                            field("CurrencyEdit3"),
                            ui::br,
                            "Kullanıcı iskonto Tutarı (isk4)",
                            field("CurrencyEdit5"),
                            ui::br,
                            "Kullanıcı iskonto Tutarı (isk5)",
                            field("CurrencyEdit6"),
                            ui::br,
                            "Satır iskonto  (Genel isk)",
                            field("CurrencyEdit4"),
                            ui::br,
                            "İskonto Toplamı",
                            field("isk"),
                            ui::br,
                            "Fatura Altı İskonto",
                            invoiceDiscount}}},
        ui::Group{
            "", {ui::Form{"Masraf 1", expense1, ui::br, "Masraf 2", expense2, ui::br, "Masraf 3", expense3}}},
        ui::Group{"Cari Hesap Durumu",
                  {ui::Form{"Risk Limiti", field("RiskLimiti"), ui::br, "Cari Bakiyesi",
                            ui::Row{field("CariBakiyesi"), sideMark_}, ui::br, "Senet Bakiye",
                            field("SenetBakiye"), ui::br, "Çek Bakiyesi", field("CekBakiyesi"), ui::br,
                            "Rirsk Bakiyesi", field("RiskBakiyesi"), ui::br, riskWarning_}}},
        headerBox}
        .attachTo(footer);
    for (const QString& name : editor_->profile().hiddenFooter) {
        QLineEdit* edit = footer_.value(name);
        if (!edit)
            continue;
        for (QFormLayout* form : footer->findChildren<QFormLayout*>())
            if (QWidget* label = form->labelForField(edit))
                label->hide();
        edit->hide();
    }
    return footer;
}

QWidget* DocumentEditorForm::buildButtons() {
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    QList<QKeySequence> taken;
    const auto run = [this](const QString& command) {
        if (command == QLatin1String("revert"))
            slipRevert();
        else if (command == QLatin1String("close"))
            close();
        else if (command == QLatin1String("save")) {
            if (finishFocusedDiscount() && slipSave() && editor_->profile().afterSave == AfterCommand::Close)
                close();
        } else if (command == QLatin1String("delete"))
            slipDeleteStep();
        else if (command == QLatin1String("cancelDocument"))
            slipCancelStep();
        else if (command == QLatin1String("print")) {
            if (finishFocusedDiscount())
                slipPrintStep();
        } else if (command == QLatin1String("templateDesign"))
            templateDesignStep();
        else if (command == QLatin1String("lineDelete") || command == QLatin1String("copyLines") ||
                 command == QLatin1String("pasteLines") || command == QLatin1String("pasteFromPurchase"))
            lineCommandStep(command);
        else if (const HandOff* handOff = handOffOf(editor_->profile(), command))
            handOffStep(*handOff);
    };
    // A hand-off is there when the window it opens is.
    const auto available = [this](const QString& command) {
        if (isAvailable(command))
            return true;
        const HandOff* handOff = handOffOf(editor_->profile(), command);
        return handOff && ctx_.forms().isRegistered(handOff->className);
    };
    for (const EditorAction& action : editor_->profile().actions) {
        if (action.button) {
            auto* button = new QPushButton(action.caption, bar);
            button->setObjectName(action.command);
            button->setVisible(action.visible);
            button->setEnabled(available(action.command));
            button->setFocusPolicy(Qt::NoFocus);
            connect(button, &QPushButton::clicked, this, [run, command = action.command] { run(command); });
            if (action.command == QLatin1String("close"))
                layout->addStretch();
            layout->addWidget(button);
        }
        if (action.popup) {
            // Two entries with one key: the first in the menu takes it, the later one is reached by mouse.
            const bool keyFree = !action.key.isEmpty() && !taken.contains(action.key);
            QAction* entry =
                ui::addShortcutAction(this, action.caption, keyFree ? action.key : QKeySequence(),
                                      [run, command = action.command] { run(command); });
            if (keyFree)
                taken << action.key;
            entry->setObjectName(QStringLiteral("popup_") + action.command);
            entry->setVisible(action.visible);
            entry->setEnabled(available(action.command));
        }
    }
    // A button's key that no popup entry carries (Esc for the close) works anywhere in the window too.
    for (const EditorAction& action : editor_->profile().actions) {
        if (!action.button || action.key.isEmpty() || taken.contains(action.key) ||
            !available(action.command))
            continue;
        auto* key = new QShortcut(action.key, this);
        key->setContext(Qt::WidgetWithChildrenShortcut);
        connect(key, &QShortcut::activated, this, [run, command = action.command] { run(command); });
        taken << action.key;
    }
    setContextMenuPolicy(Qt::ActionsContextMenu);
    return bar;
}

QString DocumentEditorForm::headerText(const QString& column) const {
    QWidget* widget = headerWidgets_.value(column);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* box = qobject_cast<QComboBox*>(widget))
        return box->currentText();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        return memo->toPlainText();
    return {};
}

void DocumentEditorForm::showHeaderField(const QString& column) {
    QWidget* widget = headerWidgets_.value(column);
    if (!widget)
        return;
    const QVariant value = editor_->header().value(column);
    const HeaderField* field = nullptr;
    for (const HeaderField& f : editor_->profile().headerFields)
        if (f.column == column)
            field = &f;
    QSignalBlocker block(widget);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (value.isNull())
            edit->clear();
        else if (field && field->kind == FieldKind::Date)
            edit->setText(format::formatDate(value.toDate()));
        else if (field && field->kind == FieldKind::Number)
            edit->setText(format::formatGeneral(value.toDouble()));
        else
            edit->setText(value.toString());
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
        memo->setPlainText(value.toString());
    } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
        if (field && field->kind == FieldKind::Lookup)
            box->setCurrentIndex(std::max(0, box->findData(value.isNull() ? QVariant(0.0) : value)));
        else
            box->setCurrentIndex(box->findText(value.toString()));
    }
}

bool DocumentEditorForm::storeHeaderField(const HeaderField& field) {
    const QString& column = field.column;
    DocRow& header = editor_->header();
    const QString text = headerText(column).trimmed();
    QVariant value;
    switch (field.kind) {
        case FieldKind::Number:
            if (!text.isEmpty()) {
                const auto number = format::parseNumber(text);
                if (!number) {
                    ctx_.prompter().warning(card_form::invalidNumberMessage(field.label, text));
                    focusHeader(column);
                    return false;
                }
                value = *number;
            }
            break;
        case FieldKind::Date:
            if (!text.isEmpty()) {
                const auto date = format::parseDate(text);
                if (!date) {
                    ctx_.prompter().warning(QStringLiteral("Geçersiz tarih: %1").arg(text));
                    focusHeader(column);
                    return false;
                }
                value = *date;
            }
            break;
        case FieldKind::Lookup: {
            // No choice is stored as 0.
            auto* box = qobject_cast<QComboBox*>(headerWidgets_.value(column));
            value = box->currentData().isValid() ? box->currentData() : QVariant(0.0);
            break;
        }
        default:
            value = column == QLatin1String("SERI") ? format::toUpperTurkish(text) : text;
            if (text.isEmpty())
                value = QVariant();
    }
    if (header.value(column) != value) {
        header.set(column, value);
        editor_->markChanged();
    }
    if (column == QLatin1String("SERI"))
        showHeaderField(column);
    return true;
}

void DocumentEditorForm::headerFieldLeft(const QString& column) {
    if (showing_ || closing_)
        return;
    const HeaderField* field = nullptr;
    for (const HeaderField& f : editor_->profile().headerFields)
        if (f.column == column)
            field = &f;
    if (!field || field->readOnly)
        return;
    if (column == QLatin1String(kVatModeColumn)) {
        vatModeStep();
        return;
    }
    if (!storeHeaderField(*field))
        return;
    if (field->checkStep > 0 && !headerCheck(field->checkStep))
        return;
    if (column == QLatin1String("FATNO"))
        headerUpsertStep();
    else if (column == QLatin1String("FIRKOD"))
        accountEnterStep();
}

void DocumentEditorForm::focusHeader(const QString& column) {
    if (QWidget* widget = headerWidgets_.value(column))
        widget->setFocus();
}

void DocumentEditorForm::showDocument() {
    showing_ = true;
    bool loaded = false;
    try {
        if (request_.OpenExisting) {
            loaded = editor_->openExisting(request_.FISNO, request_.FIRKOD);
            if (!loaded)
                editor_->header().set("FISNO", QVariant());
        } else {
            editor_->slipNew(!afterCommand_);
        }
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    for (const HeaderField& field : editor_->profile().headerFields) showHeaderField(field.column);
    if (request_.OpenExisting) {
        if (auto* number = qobject_cast<QLineEdit*>(headerWidgets_.value(QStringLiteral("FISNO"))))
            number->setText(format::formatGeneral(request_.FISNO));
    }
    electronicInvoiceMark_->setText(
        editor_->header().isEmpty("E_FATURANO") ? QString() : QStringLiteral("E-FATURA TABİ MÜŞTERİ"));
    lines_->reload();
    showFooter();
    showDocumentDiscounts();
    showing_ = false;
    focusHeader(request_.OpenExisting && !loaded ? QStringLiteral("FIRKOD") : QStringLiteral("FATNO"));
    // The cancel button tells which way it goes.
    if (auto* cancel = findChild<QPushButton*>(QStringLiteral("cancelDocument")))
        cancel->setText(editor_->header().num("IPTAL") == 1 ? QStringLiteral("İptali Geri Al")
                                                            : QStringLiteral("Fatura İptali"));
}

void DocumentEditorForm::setFooterValue(const QString& name, double value, const QString& mask) {
    if (QLineEdit* edit = footer_.value(name))
        edit->setText(format::formatMask(value, mask));
}

void DocumentEditorForm::showDocumentDiscounts() {
    const DocRow& header = editor_->header();
    if (QLineEdit* percent = footer_.value(QStringLiteral("DBEdit11")))
        percent->setText(header.isEmpty("ISKORN") ? QString() : format::formatGeneral(header.num("ISKORN")));
    if (QLineEdit* amount = footer_.value(QStringLiteral("DBEdit5")))
        amount->setText(header.isEmpty("GENISKTUT") ? QString()
                                                    : format::formatGeneral(header.num("GENISKTUT")));
}

void DocumentEditorForm::linesRecomputed(bool toGrid) {
    lines_->reload();
    showFooter();
    if (toGrid)
        moveFocusTo(QString::fromLatin1(kToGrid));
}

bool DocumentEditorForm::generalPercentStep(bool entered) {
    if (showing_ || closing_)
        return true;
    QLineEdit* field = footer_.value(QStringLiteral("DBEdit11"));
    const PercentEntry entry = percentEntry(field->text());
    if (!entry.valid) {
        ctx_.prompter().warning(
            card_form::invalidNumberMessage(QStringLiteral("İskonto Oranı"), field->text()));
        field->setFocus();
        return false;
    }
    // Enter runs it, and so does the focus leaving for the grid right after: the second run changes nothing.
    if (applyGeneralPercent(*editor_, entry.percent) || entered)
        linesRecomputed(entered);
    return true;
}

bool DocumentEditorForm::invoiceDiscountStep(bool entered) {
    if (showing_ || closing_)
        return true;
    QLineEdit* field = footer_.value(QStringLiteral("DBEdit5"));
    const QString text = field->text().trimmed();
    const std::optional<double> amount = text.isEmpty() ? 0.0 : format::parseNumber(text);
    if (!amount) {
        ctx_.prompter().warning(card_form::invalidNumberMessage(QStringLiteral("Fatura Altı İskonto"), text));
        field->setFocus();
        return false;
    }
    if (spreadInvoiceDiscount(*editor_, *amount) || entered)
        linesRecomputed(entered);
    return true;
}

// A discount typed and saved or printed at once, its box neither entered nor left, still counts; one that is
// no number stops the command. So does a header field of the footer.
bool DocumentEditorForm::finishFocusedDiscount() {
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused == footer_.value(QStringLiteral("DBEdit11")))
        return generalPercentStep(false);
    if (focused && focused == footer_.value(QStringLiteral("DBEdit5")))
        return invoiceDiscountStep(false);
    for (const HeaderField& field : editor_->profile().headerFields)
        if (field.inFooter && focused && focused == headerWidgets_.value(field.column))
            return storeHeaderField(field);
    return true;
}

void DocumentEditorForm::vatModeStep() {
    if (showing_ || closing_)
        return;
    bool switched = false;
    try {
        switched = switchVatMode(*editor_, headerText(QString::fromLatin1(kVatModeColumn)));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    if (switched)
        linesRecomputed(true);
}

void DocumentEditorForm::slipPrintStep() {
    CommandResult result;
    try {
        result = documents::slipPrint(*editor_, ctx_.prompter());
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    if (!result.done()) {
        if (!result.message.isEmpty())
            ctx_.prompter().information(result.message);
        if (!result.field.isEmpty())
            focusHeader(result.field);
        return;
    }
    const InvoiceOutput output = documentOutput(*editor_);
    if (output == InvoiceOutput::None)
        return;
    report::Report report;
    if (const report::Outcome prepared = prepareInvoice(report, output, *editor_); !prepared) {
        ctx_.prompter().error(prepared.message);
        return;
    }
    if (output == InvoiceOutput::Graphic || report.prepared().hasContent())
        report.showPreview(ctx_, this, report::Report::PreviewMode::Modal);
}

void DocumentEditorForm::templateDesignStep() {
    const InvoiceOutput output = documentOutput(*editor_);
    if (output == InvoiceOutput::None) {
        ctx_.prompter().information(QString::fromUtf8(kNoInvoiceOutputMessage));
        return;
    }
    report_designer::openReportDesigner(
        ctx_, documentTemplateFile(*editor_, output), invoiceSources(*editor_), this,
        report_designer::DesignerMode::Modeless, report_designer::MissingTemplate::ReportError);
}

void DocumentEditorForm::showFooter() {
    const FooterTotals t = editor_->totalsCalc();
    setFooterValue("CurrencyEdit1", t.discountSums[0], kDiscountMask);
    setFooterValue("CurrencyEdit2", t.discountSums[1], kDiscountMask);
    setFooterValue("CurrencyEdit3", t.discountSums[2], kDiscountMask);
    setFooterValue("CurrencyEdit5", t.discountSums[3], kDiscountMask);
    setFooterValue("CurrencyEdit6", t.discountSums[4], kDiscountMask);
    setFooterValue("CurrencyEdit4", t.generalShareSum, kDiscountMask);
    setFooterValue("isk", t.totalDiscount, kDiscountMask);
    setFooterValue("Moneyedit1", t.gross, kAmountMask);
    setFooterValue("Moneyedit2", t.totalDiscount, kAmountMask);
    setFooterValue("Moneyedit3", t.net, kAmountMask);
    setFooterValue("otvtop", t.specialTax, kAmountMask);
    setFooterValue("Moneyedit4", t.vat, kAmountMask);
    setFooterValue("Moneyedit5", t.grandTotal, kAmountMask);
    const QString currency = editor_->header().text("DOVIZTURU");
    setFooterValue("t2", t.currencyTotal,
                   currency.isEmpty() ? kAmountMask : QStringLiteral(",0.00 ") + currency);
}

std::optional<double> DocumentEditorForm::rateFor(const QDate& date, const QString& currency) {
    return shell::ExchangeRates(ctx_).rate(date, currency);
}

bool DocumentEditorForm::headerCheck(int step) {
    DocRow& header = editor_->header();
    const QString word = editor_->profile().documentWord;
    if (step >= 2 && header.isEmpty("FISTAR")) {
        ctx_.prompter().information(QStringLiteral("%1 Tarihi Boş Geçilemez !").arg(word));
        header.set("FISTAR", ctx_.clock().today());
        showHeaderField(QStringLiteral("FISTAR"));
        focusHeader(QStringLiteral("FISTAR"));
        return false;
    }
    if (step >= 5 && header.isEmpty("FATNO")) {
        ctx_.prompter().information(QStringLiteral("%1 Numarası Boş Geçilemez !").arg(word));
        focusHeader(QStringLiteral("FATNO"));
        return false;
    }
    if (step >= 6 && header.isEmpty("FIRKOD")) {
        ctx_.prompter().information(QStringLiteral("Cari Kodu Boş Geçilemez !"));
        focusHeader(QStringLiteral("FIRKOD"));
        return false;
    }
    return true;
}

void DocumentEditorForm::headerUpsertStep() {
    if (!headerCheck(5))
        return;
    try {
        editor_->headerUpsert();
        showHeaderField(QStringLiteral("FISNO"));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

void DocumentEditorForm::documentNumberLeft() {
    if (showing_ || closing_)
        return;
    if (auto* printed = qobject_cast<QLineEdit*>(headerWidgets_.value(QStringLiteral("FATNO"))))
        printed->setReadOnly(!headerText(QStringLiteral("FIRKOD")).trimmed().isEmpty());
}

void DocumentEditorForm::currencyCheckStep() {
    if (showing_ || closing_ || !headerCheck(12))
        return;
    switch (editor_->currencyCheck()) {
        case DocumentEditor::CurrencyState::NoCurrency:
            ctx_.prompter().information(QStringLiteral("Ekrandaki Cari için  Döviz Türü Belirtilmemiş"));
            return;
        case DocumentEditor::CurrencyState::NoAccount:
            ctx_.prompter().information(QStringLiteral("Cari Hesap Seçilmemiş"));
            focusHeader(QStringLiteral("FIRKOD"));
            return;
        case DocumentEditor::CurrencyState::RateNeeded: {
            const QString currency = editor_->header().text("DOVIZTURU");
            const QDate date = editor_->header().value("FISTAR").toDate();
            const std::optional<double> rate = rateFor(date, currency);
            if (!rate) {
                shell::refuseForeignCurrency(ctx_.prompter(), currency, date);
                return;
            }
            editor_->setRate(rate);
            editor_->markChanged();
            break;
        }
        case DocumentEditor::CurrencyState::Ready:
            break;
    }
    showHeaderField(QStringLiteral("DOVIZKUR"));
    showFooter();
    if (editor_->lines().empty()) {
        editor_->appendLine();
        lines_->reload();
    }
    focusHeader(QStringLiteral("DOVIZKUR"));
}

void DocumentEditorForm::accountEnterStep() {
    const DocRow& header = editor_->header();
    if (header.isEmpty("FIRKOD"))
        return;
    DocumentEditor::AccountEntry entry;
    try {
        entry = editor_->accountEnter(header.num("FIRKOD"));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    if (!entry.found) {
        const double code = header.num("FIRKOD");
        if (ctx_.prompter().confirm(QStringLiteral("Cari Kaydı Tanımlı Değil, Eklemek İstermisiniz ?"),
                                    kAttention)) {
            focusHeader(QStringLiteral("FIRKOD"));
            ctx_.forms().open(QStringLiteral("Tfirmaf"),
                              QVariantMap{{"FIRKOD", format::formatGeneral(code)}, {"mode", "typed"}});
        } else {
            editor_->header().set("FIRKOD", QVariant());
            editor_->header().set("FIRMAADI", QVariant());
            showHeaderField(QStringLiteral("FIRKOD"));
            showHeaderField(QStringLiteral("FIRMAADI"));
            focusHeader(QStringLiteral("FIRKOD"));
        }
        return;
    }
    electronicInvoiceMark_->setText(entry.electronicInvoice ? QStringLiteral("E-FATURA TABİ MÜŞTERİ")
                                                            : QString());
    const AccountStatus& s = entry.status;
    setFooterValue("RiskLimiti", s.riskLimit, kAmountMask);
    setFooterValue("CariBakiyesi", s.balance, kAmountMask);
    setFooterValue("SenetBakiye", s.notes, kAmountMask);
    setFooterValue("CekBakiyesi", s.cheques, kAmountMask);
    setFooterValue("RiskBakiyesi", s.risk, kAmountMask);
    sideMark_->setText(s.side);
    riskWarning_->setText(s.overLimit ? QString::fromUtf8(kRiskWarning) : QString());
    if (!entry.localCurrency) {
        const QString currency = editor_->header().text("DOVIZTURU");
        const QDate date = editor_->header().value("FISTAR").toDate();
        const std::optional<double> rate = rateFor(date, currency);
        if (!rate)
            shell::refuseForeignCurrency(ctx_.prompter(), currency, date);
        editor_->setRate(rate);
    }
    for (const HeaderField& field : editor_->profile().headerFields)
        if (field.column != QLatin1String("FIRKOD"))
            showHeaderField(field.column);
    if (editor_->lines().empty())
        editor_->appendLine();
    lines_->reload();
    showFooter();
}

void DocumentEditorForm::accountPickStep() {
    const auto row = ctx_.pickers().pick(QStringLiteral("Tfirmag"), {});
    if (!row)
        return;
    editor_->header().set("FIRKOD", row->value(QStringLiteral("FIRKOD")));
    showHeaderField(QStringLiteral("FIRKOD"));
    focusHeader(QStringLiteral("FIRKOD"));
    editor_->markChanged();
    accountEnterStep();
}

bool DocumentEditorForm::lineEntryGuard() {
    const auto refusal = editor_->lineEntryRefusal();
    if (!refusal) {
        if (!headerCheck(13))
            return false;
        if (editor_->lines().empty()) {
            editor_->appendLine();
            lines_->reload();
        }
        return true;
    }
    ctx_.prompter().information(refusal->message);
    focusHeader(refusal->column);
    return false;
}

void DocumentEditorForm::noCardStep(int row) {
    const QString code = editor_->lines()[std::size_t(row)].text("MALKODU");
    ctx_.prompter().information(QStringLiteral("Stok Kaydı Bulunamadı"));
    if (ctx_.prompter().confirm(QStringLiteral("Stok Kaydı Tanımlı Değil, Eklemek İstermisiniz ?"),
                                kAttention)) {
        ctx_.sirketBilgileri().StockCodeHandoff = code;
        ctx_.sirketBilgileri().ScaleItemCard = 0;
        ctx_.forms().open(QStringLiteral("Tstokf"));
    }
}

void DocumentEditorForm::appendLineAndGo() {
    const int row = editor_->appendLine();
    lines_->reload();
    grid_->setCurrentIndex(lines_->index(row, lines_->columnOf(QStringLiteral("MALKODU"))));
}

void DocumentEditorForm::afterEnterInGrid(int row, int column) {
    if (row < 0 || row >= int(editor_->lines().size()))
        return;
    const DocRow& line = editor_->lines()[std::size_t(row)];
    const int codeColumn = lines_->columnOf(QStringLiteral("MALKODU"));
    const int quantityColumn = lines_->columnOf(QStringLiteral("MIKTAR"));
    const bool hasCode = !line.isEmpty("MALKODU");
    const bool complete = hasCode && !line.isEmpty("MALADI");
    const bool last = column == lines_->columnCount() - 1;
    if (!hasCode && !last) {
        grid_->setCurrentIndex(lines_->index(row, codeColumn));
        return;
    }
    if (last) {
        leaveLastColumn(row, true);
        return;
    }
    if (column == lines_->columnOf(editor_->profile().lineEndColumn)) {
        showFooter();
        if (complete && line.num("MIKTAR") == 0) {
            grid_->setCurrentIndex(lines_->index(row, quantityColumn));
            return;
        }
        if (row == int(editor_->lines().size()) - 1)
            appendLineAndGo();
        else
            grid_->setCurrentIndex(lines_->index(row + 1, codeColumn));
        return;
    }
    grid_->setCurrentIndex(lines_->index(row, column + 1));
}

void DocumentEditorForm::leaveLastColumn(int row, bool enter) {
    const DocRow& line = editor_->lines()[std::size_t(row)];
    const bool hasCode = !line.isEmpty("MALKODU");
    const bool hasName = !line.isEmpty("MALADI");
    const bool noQuantity = line.num("MIKTAR") == 0;
    if (!hasCode && !hasName && noQuantity) {
        grid_->setCurrentIndex(lines_->index(row, lines_->columnOf(QStringLiteral("MALKODU"))));
        return;
    }
    if (hasCode && hasName && noQuantity) {
        // Enter lands on the quantity; Right stops just before it.
        const int quantity = lines_->columnOf(QStringLiteral("MIKTAR"));
        grid_->setCurrentIndex(lines_->index(row, enter ? quantity : quantity - 1));
        return;
    }
    showFooter();
    if (row == int(editor_->lines().size()) - 1)
        appendLineAndGo();
    else
        grid_->setCurrentIndex(lines_->index(row + 1, lines_->columnOf(QStringLiteral("MALKODU"))));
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
            const bool empty = line.isEmpty("MALKODU") && line.isEmpty("MALADI");
            const bool complete = !line.isEmpty("MALKODU") && !line.isEmpty("MALADI");
            const bool last = row == int(editor_->lines().size()) - 1;
            if (key == Qt::Key_Up && row == 0)
                return true;
            if (key == Qt::Key_Down && empty)
                return true;
            if (complete && line.num("MIKTAR") == 0) {
                grid_->setCurrentIndex(lines_->index(row, lines_->columnOf(QStringLiteral("MIKTAR"))));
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
    if (line.text("TIP") != QLatin1String(kGoodsLine))
        return;  // the service list comes with the service items
    const auto picked = ctx_.pickers().pick(QStringLiteral("Tstoklist"), {});
    if (!picked)
        return;
    const QVariantList basket = picked->value(QStringLiteral("Rx")).toList();
    int current = row;
    try {
        if (basket.isEmpty()) {
            editor_->fillFromPick(current, *picked, withPrice, 0);
        } else {
            // Each basket row fills the current line and opens the next one.
            for (const QVariant& entry : basket) {
                editor_->fillFromPick(current, entry.toMap(), withPrice, 1);
                current = editor_->appendLine();
            }
        }
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    lines_->reload();
    showFooter();
    const int column = basket.isEmpty() ? lines_->columnOf(QStringLiteral("MALKODU")) + 1
                                        : lines_->columnOf(QStringLiteral("MALKODU"));
    grid_->setCurrentIndex(lines_->index(current, column));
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

void DocumentEditorForm::slipRevert() {
    if (editor_->header().isEmpty("FISNO")) {
        focusHeader(QStringLiteral("FISNO"));
        return;
    }
    if (!ctx_.prompter().confirm(QStringLiteral("Yaptığınız değişlikliklerden Vazgeçmek İstiyormusunuz  ?"),
                                 kAttention))
        return;
    editor_->linesRevert();
    lines_->reload();
    showFooter();
    if (auto* printed = qobject_cast<QLineEdit*>(headerWidgets_.value(QStringLiteral("FATNO"))))
        printed->setReadOnly(false);
}

bool DocumentEditorForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString column = watched->objectName();
        if (key->key() == Qt::Key_F11 &&
            (column == QLatin1String("FIRKOD") || column == QLatin1String("FIRMAADI"))) {
            accountPickStep();
            return true;
        }
        // Enter moves to the next field, leaving a field runs its check; in a memo Enter starts a new line.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !qobject_cast<QPlainTextEdit*>(watched)) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

CommandServices DocumentEditorForm::commandServices(const QString& waitNotice) {
    CommandServices services{ctx_.prompter(), ctx_.clock().now(), [this](const QString& className) {
                                 return ctx_.forms().isRegistered(className);
                             }};
    if (!waitNotice.isEmpty())
        services.workStarts = [this, waitNotice] { panels_->showWait(waitNotice); };
    return services;
}

bool DocumentEditorForm::commandCompleted(const CommandResult& result) {
    if (result.done())
        return true;
    if (!result.message.isEmpty()) {
        if (result.outcome == CommandResult::Outcome::Failed)
            ctx_.prompter().error(result.message);
        else
            ctx_.prompter().warning(result.message);
    }
    if (result.line >= 0 && result.line < lines_->rowCount()) {
        const int column = std::max(0, lines_->columnOf(result.field));
        grid_->setFocus();
        grid_->setCurrentIndex(lines_->index(result.line, column));
    } else if (!result.field.isEmpty() && headerWidgets_.contains(result.field)) {
        focusHeader(result.field);
    }
    return false;
}

void DocumentEditorForm::refreshListIfAsked() {
    const auto flag = editor_->profile().listRefreshFlag;
    if (!flag || ctx_.sirketBilgileri().*flag != 1)
        return;
    ctx_.sirketBilgileri().*flag = 0;
    if (auto* list = dynamic_cast<DocumentList*>(ctx_.forms().latest(editor_->profile().listClass)))
        list->refreshRows();
}

bool DocumentEditorForm::slipSave() {
    const CommandResult result =
        documents::slipSave(*editor_, commandServices(QString::fromUtf8(kSavingNotice)));
    panels_->hideWait();
    if (!commandCompleted(result))
        return false;
    refreshListIfAsked();
    if (result.payment)
        ctx_.forms().open(result.payment->className, result.payment->request);
    if (editor_->profile().afterSave == AfterCommand::NewDocument && !closing_)
        newDocumentAfterCommand();
    return true;
}

void DocumentEditorForm::newDocumentAfterCommand() {
    request_ = session::UGFatura_{};
    afterCommand_ = true;
    showDocument();
    afterCommand_ = false;
    for (const char* name : {"CariBakiyesi", "RiskLimiti", "SenetBakiye", "CekBakiyesi", "RiskBakiyesi"})
        if (QLineEdit* edit = footer_.value(QString::fromLatin1(name)))
            edit->clear();
    sideMark_->clear();
    riskWarning_->clear();
    if (auto* printed = qobject_cast<QLineEdit*>(headerWidgets_.value(QStringLiteral("FATNO"))))
        printed->setReadOnly(false);
}

void DocumentEditorForm::slipDeleteStep() {
    if (editor_->header().isEmpty("FISNO") && editor_->header().isEmpty("FIRKOD")) {
        focusHeader(QStringLiteral("FISNO"));
        return;
    }
    const CommandResult result =
        documents::slipDelete(*editor_, commandServices(QString::fromUtf8(kDeletingNotice)));
    panels_->hideWait();
    commandCompleted(result);
    if (result.outcome != CommandResult::Outcome::Failed)
        refreshListIfAsked();
    if (result.done() && editor_->profile().afterDelete == AfterCommand::NewDocument) {
        newDocumentAfterCommand();
        return;
    }
    // A database failure keeps the window with what it holds; otherwise it goes, as after every delete.
    if (result.outcome != CommandResult::Outcome::Failed &&
        editor_->profile().afterDelete == AfterCommand::Close) {
        closing_ = true;
        close();
    }
}

void DocumentEditorForm::slipCancelStep() {
    if (!commandCompleted(documents::slipCancel(*editor_, commandServices())))
        return;
    if (editor_->profile().afterCancel == AfterCommand::Close) {
        closing_ = true;
        close();
        return;
    }
    request_ = session::UGFatura_{};
    showDocument();
}

void DocumentEditorForm::lineCommandStep(const QString& command) {
    auto& buffer = ctx_.session().LineBuffer;
    const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : -1;
    if (command == QLatin1String("copyLines")) {
        ctx_.prompter().information(linesCopy(*editor_, buffer));
        return;
    }
    const CommandResult result =
        command == QLatin1String("lineDelete")          ? lineDelete(*editor_, row, commandServices())
        : command == QLatin1String("pasteFromPurchase") ? linesPasteFromPurchase(*editor_, row, buffer)
                                                        : linesPaste(*editor_, row, buffer);
    if (!commandCompleted(result))
        return;
    lines_->reload();
    showFooter();
    if (command == QLatin1String("pasteLines")) {
        ctx_.prompter().information(
            QStringLiteral("Ürün detayları yapıştırıldı. Satırlardan her hangi  birine tıklaryınız"));
        grid_->setFocus();
        return;
    }
    if (command == QLatin1String("pasteFromPurchase")) {
        ctx_.prompter().information(QStringLiteral("Ürün Detayları Yapıştırıldı."));
        if (lines_->rowCount() > 0)
            grid_->setCurrentIndex(lines_->index(0, lines_->columnOf(QStringLiteral("FIYATI"))));
        return;
    }
    const int count = lines_->rowCount();
    if (count > 0) {
        grid_->setFocus();
        grid_->setCurrentIndex(
            lines_->index(std::min(row, count - 1), lines_->columnOf(QStringLiteral("MALKODU"))));
    }
}

void DocumentEditorForm::closeEvent(QCloseEvent* event) {
    bool declined = false;
    if (editor_->hasChanges() && !closing_) {
        const bool save = ctx_.prompter().confirm(closeQuestion(), kAttention);
        // The window goes after this save: no new document is prepared in it.
        closing_ = save;
        const bool stored = !save || slipSave();
        closing_ = false;
        if (!stored) {
            event->ignore();
            return;
        }
        declined = !save;
    }
    closing_ = true;
    const bool saved = editor_->header().num("FIRKODTEMP") >= 1;
    try {
        editor_->close();
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    if (saved && !declined)
        refreshListIfAsked();
    ctx_.sirketBilgileri().StockCodeHandoff.clear();
    event->accept();
}

}  // namespace zitra::documents
