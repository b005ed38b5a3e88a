/*
 * Finds the slips whose second step is still open and offers them in two ways: a waiting list
 * inside a window and a modal picker. pendingSlips runs the query for both. The picker is filled
 * when it is constructed, while the owner of a waiting list queries and calls showWaitingSlips
 * itself. A chosen row serves as an index into the slips behind the grid, so grid and vector must
 * keep the same order.
 */
#include "weighbridge-app/pending_slips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include "browse/name_search.h"
#include "format/date_text.h"
#include "format/number_text.h"
#include "session/form_context.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "weighbridge-app/gate_widgets.h"

namespace zitra::weighbridge {

namespace {

// Serves both as the header texts and as the keys of the cells, so a change here moves both
// together.
const QStringList kPickerColumns{"GIRISKODU",  "BOLGEADI",       "GIRISTARIHI", "GIRISSAATI", "CIKISTARIHI",
                                 "CIKISSAATI", "IRSALIYETARIHI", "IRSALIYENO",  "PLAKA",      "BURUT",
                                 "MALKODU",    "MALADI",         "BIRIM",       "DARA",       "NET",
                                 "FIRKOD",     "FIRMAADI",       "ACIKLAMA"};

// Ties a slip column to its caption. Headers and cells are both built by walking the same array,
// which keeps them aligned when an entry is added or moved.
struct WaitingColumn {
    const char* column;
    const char* caption;
};
const WaitingColumn kWaitingColumns[] = {{"PLAKA", "Plaka"},
                                         {"FIRMAADI", "Gönderen"},
                                         {"GIRISKODU", "G.Kodu"},
                                         {"GIRISTARIHI", "Giriş Tarihi"},
                                         {"GIRISSAATI", "Giriş Saati"},
                                         {"IRSALIYETARIHI", "İrsaliye Tarihi"},
                                         {"IRSALIYENO", "İrs.No"},
                                         {"MALADI", "Malzeme Adı"},
                                         {"BURUT", "Bürüt"},
                                         {"DARA", "Dara"},
                                         {"NET", "Net"},
                                         {"FIREORANI", "Fire Oranı"},
                                         {"FIREKG", "Fire"},
                                         {"FIRESIZ", "Firesiz"},
                                         {"KASAADI", "Kasa Adı"},
                                         {"KASAMIKTARI", "Kasa Miktarı"},
                                         {"SATICIADI", "Satıcı Tipi"},
                                         {"BOLGEADI", "Bölge Adı"}};

// The vehicles at the gate are several at a time: the list keeps room for them under the ticket.
constexpr int kWaitingRowsSeen = 4;

}  // namespace

// The ticket picker ("TStoklist"); a class of its own so that tests can script it as a modal window.
class TicketPicker : public QDialog {
    Q_OBJECT
  public:
    TicketPicker(std::vector<Slip> slips, QWidget* parent) : QDialog(parent), slips_(std::move(slips)) {
        setObjectName(QStringLiteral("TStoklist"));
        setWindowTitle(QStringLiteral("Kantar Fişleri"));
        auto* model = new QStandardItemModel(this);
        model->setHorizontalHeaderLabels(kPickerColumns);
        // Reads the member, because the parameter of the same content has already been moved from.
        showGateRows(model, slips_, kPickerColumns);
        grid_ = new QTableView;
        grid_->setObjectName(QStringLiteral("liste"));
        grid_->setModel(model);
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid_->installEventFilter(this);
        // The double click has already made its row current, so choose can read the current index
        // for mouse and keyboard alike.
        ui::connect(grid_, &QTableView::doubleClicked, this, [this] { choose(); });
        ui::Column{grid_}.attachTo(this);
        // Starts on the last row, which in the order of pendingSlips is the latest entry. An empty
        // list has no current row, and Enter then rejects the dialog.
        if (model->rowCount() > 0)
            grid_->setCurrentIndex(model->index(model->rowCount() - 1, 0));
        grid_->setFocus();
    }

    std::optional<Slip> chosen() const { return chosen_; }

  protected:
    // Takes Enter from the grid before the view or the dialog can act on it; other keys pass on
    // and still move the selection.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == grid_ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                choose();
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }

  private:
    // A row without a GIRISKODU counts as no choice. chosen_ is set before accept, so the caller
    // finds a slip after acceptance.
    void choose() {
        const int row = grid_->currentIndex().row();
        if (row < 0 || row >= int(slips_.size()) || slips_[row].value(QStringLiteral("GIRISKODU")).isNull()) {
            reject();
            return;
        }
        chosen_ = slips_[row];
        accept();
    }

    std::vector<Slip> slips_;
    QTableView* grid_;
    std::optional<Slip> chosen_;
};

// Returns the unfinished slips of one type, oldest entry first. The limit is 1, not 0: a value of
// 0.5 still counts as waiting, 1 does not, and SQL leaves out a NULL. Material is tested on its
// tare because its net may be negative even after the second weighing.
std::vector<Slip> pendingSlips(db::Database& db, const QString& plateSearch, SlipType type) {
    // A fruit slip waits for its net; a material slip for its tare.
    QString sql = QStringLiteral("SELECT %1 FROM kantargiris WHERE SIRKOD = ? AND FISTUR = ? AND %2 < 1")
                      .arg(loadedSlipColumns(),
                           type == SlipType::Fruit ? QStringLiteral("NET") : QStringLiteral("DARA"));
    // The order follows the question marks in the SQL: company, type, then the values of the
    // search term.
    QVariantList params{QString::fromLatin1(kCompany), int(type)};
    // A search of nothing but spaces adds no condition and lists every waiting slip of the type.
    if (!plateSearch.trimmed().isEmpty()) {
        const browse::SearchTerm term =
            browse::searchTerm(QStringLiteral("kantargiris"), {}, {QStringLiteral("PLAKA")}, plateSearch);
        sql += QStringLiteral(" AND ") + term.condition;
        params << term.params;
    }
    // Appended last, since the optional plate condition belongs to the WHERE part before it.
    sql += QStringLiteral(" ORDER BY GIRISTARIHI, GIRISKODU");
    return db.rows(sql, params);
}

// Builds the empty list with its headers; the rows come later through showWaitingSlips. A double
// click passes only the row number to take, so the caller must hold the slips in grid order.
QTableView* makeWaitingList(const QString& objectName, QObject* owner, std::function<void(int row)> take) {
    // A view does not own its model, so the owner is made its parent and deletes it.
    auto* model = new QStandardItemModel(owner);
    QStringList captions;
    for (const WaitingColumn& column : kWaitingColumns) captions << QString::fromUtf8(column.caption);
    model->setHorizontalHeaderLabels(captions);
    auto* list = new QTableView;
    list->setObjectName(objectName);
    list->setModel(model);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Its eighteen columns are wider than the window: the scroll bar under them takes room too.
    list->ensurePolished();
    // Adds up header, rows, scroll bar and the frame at top and bottom: with 25, 4 rows of 30, 15
    // and a frame of 1 the minimum is 25 + 120 + 15 + 2 = 162 pixels.
    list->setMinimumHeight(list->horizontalHeader()->sizeHint().height() +
                           kWaitingRowsSeen * list->verticalHeader()->defaultSectionSize() +
                           list->horizontalScrollBar()->sizeHint().height() + 2 * list->frameWidth());
    // With owner as the connection's context, Qt drops the connection when the owner is destroyed
    // and take is not called on a dead window.
    ui::connect(list, &QTableView::doubleClicked, owner,
                [take = std::move(take)](const QModelIndex& index) { take(index.row()); });
    return list;
}

// The cast is unchecked, so the list must be one whose model is a QStandardItemModel, as
// makeWaitingList sets up.
void showWaitingSlips(QTableView* list, const std::vector<Slip>& slips) {
    QStringList columns;
    for (const WaitingColumn& column : kWaitingColumns) columns << QString::fromLatin1(column.column);
    showGateRows(static_cast<QStandardItemModel*>(list->model()), slips, columns);
}

// Returns nullopt both without a database and when the dialog is cancelled, so callers cannot tell
// the two apart. An error from the query is not caught here.
std::optional<Slip> pickPendingSlip(session::FormContext& context, QWidget* parent) {
    if (!context.database())
        return std::nullopt;
    TicketPicker picker(pendingSlips(*context.database()), parent);
    // Goes through the context's dialog runner and not exec, which is what lets a test script the
    // picker.
    if (context.dialogs().run(picker) != QDialog::Accepted)
        return std::nullopt;
    return picker.chosen();
}

}  // namespace zitra::weighbridge

#include "pending_slips.moc"
