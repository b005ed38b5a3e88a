/*
 * Shows the lines of one table in a grid window whose table, columns, search kinds and editor come
 * from a declaration. The constructor builds the widgets and menu and runs the first listing.
 * Later reads go through either the date range or the text search; both hand their rows to one
 * step that feeds the footer and the model, and a flag remembers which read ran last so that a
 * refresh repeats it. The menu entries turn the selected row, or a new slip's type, into an open
 * request for the registered editor. The grid layout is restored at opening and saved at closing
 * under the same name.
 */
#include "receipt_slip/receipt_list.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include "ui/date_box.h"

#include "browse/date_range.h"
#include "browse/grid_summary.h"
#include "browse/keyed_actions.h"
#include "browse/name_search.h"
#include "browse/rows_model.h"
#include "code_forms/code_form_parts.h"
#include "receipt_slip/slip_text.h"
#include "report_form/grid_layout_store.h"
#include "session/form_registry.h"
#include "session/open_requests.h"
#include "ui/grid_setup.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::receipt_slip {

namespace {

// "Arama  Türü": the caption and the searched column, in order.
const QList<std::pair<QString, QString>>& searchKinds() {
    static const QList<std::pair<QString, QString>> kinds{{s("Makbuz No"), s("MAKBUZNO")},
                                                          {s("İşlem No"), s("FISNO")},
                                                          {s("Cari Kodu"), s("FIRKOD")},
                                                          {s("Cari Ünvanı"), s("FIRADI")}};
    return kinds;
}

}  // namespace

ListKeys ListKeys::all() {
    return {Qt::Key_Insert, Qt::CTRL | Qt::Key_D, Qt::CTRL | Qt::Key_I};
}

// The order matters here: browse_ is filled before the model is built from it, the grid has its
// model before its layout is restored, and the first listing runs once the grid, footer and dates
// exist.
ReceiptList::ReceiptList(session::FormContext& ctx, ReceiptListDeclaration declaration, QWidget* parent)
    : QWidget(parent), ctx_(ctx), declaration_(std::move(declaration)) {
    setObjectName(declaration_.className);
    setWindowTitle(declaration_.caption);
    // The window deletes itself once closed, so whatever must be read from its widgets is read in
    // closeEvent.
    setAttribute(Qt::WA_DeleteOnClose);
    browse_.table = declaration_.lineTable;
    browse_.columns = declaration_.columns;
    browse_.rowStyle = declaration_.rowStyle;
    for (const browse::BrowseColumn& column : declaration_.columns) browse_.fields << column.field;

    kind_ = new QComboBox;
    kind_->setObjectName(s("kr"));
    const auto& kinds = declaration_.searchKinds.isEmpty() ? searchKinds() : declaration_.searchKinds;
    // The column name travels as the item's data; search() reads it from there, never from the
    // caption.
    for (const auto& [caption, column] : kinds) kind_->addItem(caption, column);
    // Without a start index the last item is chosen: with the four default kinds that is index 3,
    // "Cari Ünvanı".
    kind_->setCurrentIndex(declaration_.searchKindAtStart >= 0 ? declaration_.searchKindAtStart
                                                               : kind_->count() - 1);
    search_ = new QLineEdit;
    search_->setObjectName(s("Edit2"));
    // Key presses in the search box pass through eventFilter first, which lets the arrows and the
    // list's keys work while typing.
    search_->installEventFilter(this);
    std::tie(from_, to_) =
        browse::dateRangeEdits(ctx_.clock().today(), declaration_.firstDate, ctx_.prompter());
    auto* listButton = new QPushButton(s("Listele"));
    listButton->setObjectName(s("dxButton8"));
    listButton->setAutoDefault(false);
    auto* closeButton = new QPushButton(s("Çıkış  Esc"));
    closeButton->setObjectName(s("dxButton2"));
    closeButton->setAutoDefault(false);
    model_ = new browse::RowsModel(browse_, this);
    grid_ = new QTableView;
    grid_->setObjectName(s("cxGrid1"));
    grid_->setModel(model_);
    ui::makeReadOnlyRowGrid(grid_);
    // The footer and every group the user makes sum the amounts and count the receipts.
    const QString mask = s("###,##0.#0");
    footer_ = new browse::GridSummary({{s("TUTAR"), browse::SummaryCell::Kind::Sum, mask},
                                       {s("DOVIZTUTAR"), browse::SummaryCell::Kind::Sum, mask},
                                       {s("FISNO"), browse::SummaryCell::Kind::Count, {}}},
                                      declaration_.columns, browse::GridSummary::Grouping::ByColumn);
    footer_->setObjectName(s("footer"));

    using namespace ui;
    Column{Row{Group{s("Arama  Türü"), {kind_}}, Group{s("Aranacak Bilgi"), {search_}},
               Group{s("Tarih Aralığı"), {Row{from_, to_}}}, listButton, closeButton},
           grid_, footer_}
        .attachTo(this);

    // A query runs at each change of the text. Choosing another search kind alone reads nothing;
    // it counts from the next change of the text.
    ui::connect(search_, &QLineEdit::textChanged, this, [this] { search(); });
    ui::connect(listButton, &QPushButton::clicked, this, [this] { listRange(); });
    ui::connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    // Qt shows the widget's own actions as its right-click menu, in the order they were added.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // Asked once, at construction: an editor class registered after this window opened does not
    // enable its entries.
    const bool editor = ctx_.forms().isRegistered(declaration_.editorClass);
    const ListKeys& keys = declaration_.keys;
    if (declaration_.newKinds.isEmpty()) {
        browse::addKeyedAction(
            this, s("Ekle"), s("Ekle"), keys.add, [this] { openEditor(false, false); }, editor);
    } else {
        auto* add = new QMenu(s("Ekle"), this);
        add->setObjectName(s("Ekle"));
        for (const auto& [caption, type] : declaration_.newKinds) {
            QAction* entry = add->addAction(caption);
            entry->setEnabled(editor);
            ui::connect(entry, &QAction::triggered, this, [this, type] { openEditor(false, false, type); });
        }
        addAction(add->menuAction());
        if (!keys.add.isEmpty())
            browse::addKeyOnly(this, keys.add, [this, add] {
                add->popup(grid_->mapToGlobal(grid_->rect().center()));
            })->setObjectName(s("insertKey"));
    }
    browse::addKeyedAction(
        this, s("Değiştir"), s("Degistir"), keys.change,
        [this] {
            // The role is read when the entry is used, not when the menu is built. "İncele" has no
            // such check, since it opens the slip for viewing.
            const QString& role = ctx_.sirketBilgileri().YETKI;
            const bool allowed = declaration_.mayChange
                                     ? declaration_.mayChange(role)
                                     : role == QLatin1String("S") || role == QLatin1String("A");
            if (!allowed) {
                ctx_.prompter().warning(s("Değiştirme Yetkiniz Yok"));
                return;
            }
            openEditor(true, false);
        },
        editor);
    browse::addKeyedAction(
        this, s("İncele"), s("Incele"), keys.view, [this] { openEditor(true, true); }, editor);
    browse::addKeyedAction(this, s("Excele Aktar"), s("ExcelAktar"), {}, [this] {
        code_forms::exportToSpreadsheet(ctx_, *grid_, declaration_.exportName);
    });
    browse::addKeyOnly(this, Qt::Key_Escape, [this] { close(); });

    if (declaration_.undated) {
        for (QWidget* dated : std::initializer_list<QWidget*>{from_, to_, listButton}) dated->hide();
        // The captioned group around the dates goes too, or its empty frame would stay. The
        // comparison with this keeps the window itself from being hidden when the dates sit
        // directly on it.
        if (auto* range = from_->parentWidget(); range && range != this)
            range->hide();
    }
    report_form::restoreGridLayout(*grid_, iniName());
    listRange();
    // The range is read in ascending date order, so the last row is the latest one. An empty list
    // has no row to select.
    if (model_->rowCount() > 0)
        grid_->selectRow(model_->rowCount() - 1);
    search_->setFocus();
}

ReceiptList::~ReceiptList() {
    browse::hideWhileMembersLive(this);
}

// The class name keys the layout, so two declarations keep separate layouts as long as their class
// names differ.
QString ReceiptList::iniName() const {
    return declaration_.className + s(".INI");
}

const std::vector<QVariantMap>& ReceiptList::rows() const {
    return model_->rows();
}

// Repeats the last kind of read, so a list narrowed by a search stays narrowed after a slip is
// closed.
void ReceiptList::refresh() {
    if (searching_)
        search();
    else
        listRange();
}

// The flag is cleared before the query, so a refresh after a failed listing tries the range again.
// On a database error the message is shown and the rows already in the grid stay.
void ReceiptList::listRange() {
    searching_ = false;
    try {
        if (declaration_.undated) {
            showRows(
                ctx_.database()->rows(QStringLiteral("SELECT * FROM %1 WHERE SIRKOD = ? ORDER BY FISNO, SIRA")
                                          .arg(db::quoteIdentifier(declaration_.lineTable)),
                                      {ctx_.sirketBilgileri().SIRKOD}));
            return;
        }
        // Both end dates are included. The listed condition follows an AND as plain SQL, so a
        // dated declaration must give a complete condition even when it means to list all lines;
        // an undated one does not use it.
        showRows(ctx_.database()->rows(
            QStringLiteral(
                "SELECT * FROM %1 WHERE SIRKOD = ? AND FISTAR BETWEEN ? AND ? AND %2 ORDER BY FISTAR")
                .arg(db::quoteIdentifier(declaration_.lineTable), declaration_.listedCondition),
            {ctx_.sirketBilgileri().SIRKOD, from_->date(), to_->date()}));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

void ReceiptList::search() {
    if (kind_->currentData().toString().isEmpty())
        return;
    // Set after the check above, so an item without a column changes neither the rows nor what
    // refresh() repeats. Clearing the text is a search as well; the range returns through
    // listRange().
    searching_ = true;
    const browse::SearchTerm term =
        browse::searchTerm(declaration_.lineTable, {}, {kind_->currentData().toString()}, search_->text());
    // Every line of the company, of any date and type: the pattern alone decides.
    try {
        // The company is bound first because its placeholder stands before those of the search
        // condition.
        showRows(
            ctx_.database()->rows(QStringLiteral("SELECT * FROM %1 WHERE SIRKOD = ? AND %2 ORDER BY FISTAR")
                                      .arg(db::quoteIdentifier(declaration_.lineTable), term.condition),
                                  QVariantList{ctx_.sirketBilgileri().SIRKOD} + term.params));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

void ReceiptList::showRows(std::vector<QVariantMap> rows) {
    // The footer takes the rows before they are moved into the model; the other way round it would
    // sum an emptied list.
    footer_->setRows(rows);
    model_->setRows(std::move(rows));
}

void ReceiptList::openEditor(bool existing, bool viewOnly, double newType) {
    session::DocumentOpenRequest request;
    // A type of 0 means none was given, and the declaration's own type is used.
    request.FISTUR = newType != 0 ? newType : declaration_.documentType;
    if (existing) {
        const QModelIndex current = grid_->currentIndex();
        // Without a selected row nothing happens: no editor opens and the refresh flag is not
        // touched.
        if (!current.isValid() || current.row() >= static_cast<int>(model_->rows().size()))
            return;
        const QVariantMap& row = model_->rows()[current.row()];
        request.OpenExisting = true;
        request.FISNO = row.value(s("FISNO")).toDouble();
        // The line's own type: a line of another kind opens no receipt of this one.
        request.FISTUR = row.value(s("FISTUR")).toDouble();
        // FATNO carries the printed receipt number, while FISNO carries the slip's number.
        request.FATNO = row.value(s("MAKBUZNO")).toDouble();
        request.FISTAR = row.value(s("FISTAR")).toDate();
        request.FIRKOD = row.value(s("FIRKOD")).toDouble();
        request.FIRMAADI = row.value(s("FIRADI")).toString();
        request.FromStatement = viewOnly ? 1 : 0;
        request.ViewOnly = viewOnly;
    }
    // The flag is a pointer to a member of the session's company record, so each declaration can
    // raise a different one.
    if (declaration_.refreshFlag)
        ctx_.sirketBilgileri().*declaration_.refreshFlag = 1;
    // The request is wrapped as a DocumentOpenRequest, so the receiver must cast the std::any to
    // exactly that type.
    ctx_.forms().open(declaration_.editorClass, std::any(request));
}

// The whole body is a try block because an exception must not travel through Qt's event dispatch.
bool ReceiptList::eventFilter(QObject* watched, QEvent* event) try {
    if (watched == search_ && event->type() == QEvent::KeyPress) {
        auto* press = static_cast<QKeyEvent*>(event);
        if (press->key() == Qt::Key_Up || press->key() == Qt::Key_Down) {
            // The arrow moves the focus and is consumed, so the first press leaves the selected
            // row as it is.
            grid_->setFocus();
            return true;
        }
        // The search text would take Ctrl+D for itself; the list's keys come first.
        if (browse::triggerKeyedAction(this, press))
            return true;
    }
    return QWidget::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

// Keys that the focused child ignores arrive here, so the list's keys work from the grid as well.
void ReceiptList::keyPressEvent(QKeyEvent* event) try {
    if (!browse::triggerKeyedAction(this, event))
        QWidget::keyPressEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

void ReceiptList::closeEvent(QCloseEvent* event) try {
    // Saved before the base class handles the event, while the grid still exists.
    report_form::saveGridLayout(*grid_, iniName());
    QWidget::closeEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

void registerReceiptList(session::FormRegistry& registry, const ReceiptListDeclaration& declaration) {
    if (!declaration.editorClass.isEmpty())
        registry.declareListEditor(declaration.className, declaration.editorClass);
    // The declaration is captured by value, so the caller's object may go away; each window opened
    // gets its own copy.
    registry.registerForm(
        declaration.className,
        [declaration](session::FormContext& ctx) -> QWidget* { return new ReceiptList(ctx, declaration); },
        declaration.opening);
}

}  // namespace zitra::receipt_slip
