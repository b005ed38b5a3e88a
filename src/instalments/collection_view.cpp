/*
 * Shows one customer's instalments as a chain of lists and books or deletes collections on them.
 * setCustomer() fills the detail list and the months; the chosen month fills its instalments, and
 * the chosen instalment fills its collection lines. Row i of a grid is element i of the vector
 * behind it, so the two must be refilled together and a grid must not be sorted on its own.
 * Collecting and deleting act on the current rows, leave the work to the collection service and
 * reload through refresh(), which calls the host's callback last.
 */
#include "instalments/collection_view.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include "accounts/instalment_panel.h"
#include "db/column_widths.h"
#include "db/row_values.h"
#include "db/transaction.h"
#include "format/date_text.h"
#include "format/number_text.h"
#include "instalments/instalment_plan.h"
#include "session/date_refusal.h"
#include "session/form_context.h"
#include "session/lookup_items.h"
#include "text/source_text.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "ui/text_limit.h"
#include "ui/window_actions.h"

namespace zitra::instalments {

namespace {

using text::s;

// One grid column: the key read from the row map, its heading and whether it is money. A key
// missing from a row gives an empty cell, or zero in an amount column.
struct GridColumn {
    const char* field;
    const char* caption;
    // Shown with two decimals, aligned right and summed into the footer.
    bool amount;
};

// A month row carries its late charge as VADEFARKI, while the rows of single instalments carry
// theirs as DOVIZTUTAR; both are headed "Vade Farkı".
const std::vector<GridColumn> kMonthColumns{
    {"VADETAR", "Vade", false},   {"YIL", "Yıl", false},
    {"AY", "Ay", false},          {"SENETTUTARI", "Taksit Tutarı", true},
    {"ODENEN", "Tahsilat", true}, {"VADEFARKI", "Vade Farkı", true},
    {"KALAN", "Kalan", true}};
const std::vector<GridColumn> kInstalmentColumns{
    {"FISTAR", "Tarih", false},     {"VADETAR", "Vade", false},
    {"DURUM", "Durum", false},      {"SENETTUTARI", "Taksit Tutarı", true},
    {"ODENEN", "Tahsilat", true},   {"DOVIZTUTAR", "Vade Farkı", true},
    {"KALAN", "Kalan", true},       {"TAHSILTARIHI", "Tah.Tarihi", false},
    {"ACIKLAMA", "Açıklama", false}};
// The same nine fields as the month's instalments in another order, with SIRA added.
const std::vector<GridColumn> kDetailColumns{{"SIRA", "Sıra", false},
                                             {"FISTAR", "Tarih", false},
                                             {"VADETAR", "Vade", false},
                                             {"DURUM", "Durum", false},
                                             {"TAHSILTARIHI", "Tah.Tarihi", false},
                                             {"SENETTUTARI", "Taksit Tutarı", true},
                                             {"ODENEN", "Tahsilat", true},
                                             {"DOVIZTUTAR", "Vade Farkı", true},
                                             {"KALAN", "Kalan", true},
                                             {"ACIKLAMA", "Açıklama", false}};
// SIRAARTAN, by which deleteSelected() names a line, has no column here; it is read from lines_ by
// row number.
const std::vector<GridColumn> kLineColumns{{"FISTAR", "Tarih", false},
                                           {"TUTAR", "Tutar", true},
                                           {"KASAKODU", "Kasa Kodu", false},
                                           {"ACIKLAMA", "Açıklama", false}};

// The amount flag is tested before the value's type, so a null amount reads as zero and not as an
// empty cell. Outside the amount columns an invalid date gives an empty cell, and a double goes
// through the general format instead of two fixed decimals.
QString cellOf(const QVariant& value, bool amount) {
    if (amount)
        return format::formatNumber(value.toDouble(), 2);
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().isValid() ? format::formatDate(value.toDate()) : QString();
    if (value.typeId() == QMetaType::Double)
        return format::formatGeneral(value.toDouble());
    return value.toString();
}

// Cells are read-only and one whole row is selected at a time; collecting and deleting rely on
// this when they take currentRow() as the user's choice.
QTableWidget* makeGrid(const char* name, const std::vector<GridColumn>& columns) {
    auto* grid = new QTableWidget(0, static_cast<int>(columns.size()));
    grid->setObjectName(s(name));
    QStringList captions;
    for (const GridColumn& column : columns) captions << s(column.caption);
    grid->setHorizontalHeaderLabels(captions);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The label is created hidden and holds the sums as text. fillGrid() finds it by the grid's
    // object name plus "Footer" and uses the result unchecked, so a grid must be made here and
    // keep its name.
    auto* footer = new QLabel(grid);
    footer->setObjectName(s(name) + s("Footer"));
    footer->hide();
    return grid;
}

// Fills the grid and its footer (the sums of the amount columns, "Taksit Tutarı: 1.000,00 ...").
void fillGrid(QTableWidget* grid, const std::vector<GridColumn>& columns,
              const std::vector<QVariantMap>& rows) {
    // Without the blocker, currentCellChanged would run selectMonth() or selectInstalment() in the
    // middle of filling. Because the grid stays silent, callers have to run the next step of the
    // chain themselves.
    const QSignalBlocker quiet(grid);
    // Going through zero rows drops the old items and the old current row, so an empty list ends
    // with current row -1.
    grid->setRowCount(0);
    grid->setRowCount(static_cast<int>(rows.size()));
    std::vector<long long> sums(columns.size(), 0);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            const QVariant value = rows[static_cast<std::size_t>(r)].value(s(columns[c].field));
            auto* item = new QTableWidgetItem(cellOf(value, columns[c].amount));
            if (columns[c].amount) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // Summed in whole cents so that binary fractions do not pile up: 33,33 + 33,33 +
                // 33,34 becomes 3333 + 3333 + 3334 = 10000 and is shown as 100,00.
                sums[static_cast<std::size_t>(c)] += toCents(value.toDouble());
            }
            grid->setItem(r, c, item);
        }
    }
    QStringList footer;
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].amount)
            footer << s(columns[c].caption) + s(": ") + format::formatNumber(fromCents(sums[c]), 2);
    grid->findChild<QLabel*>(grid->objectName() + s("Footer"))->setText(footer.join(s("  ")));
    // Still under the blocker: row 0 becomes current without a signal.
    if (!rows.empty())
        grid->selectRow(0);
}

// An instalment is known by document type, document number and SIRA together, so all three have to
// match.
bool sameInstalment(const QVariantMap& row, const InstalmentKey& key) {
    return db::number(row, "FISTUR") == key.fistur && db::number(row, "FISNO") == key.fisno &&
           db::number(row, "SIRA") == key.sira;
}

// Finds an instalment again after a reload, when its row may have moved; -1 when the list no
// longer holds it.
int rowOf(const std::vector<QVariantMap>& rows, const InstalmentKey& key) {
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (sameInstalment(rows[static_cast<std::size_t>(i)], key))
            return i;
    return -1;
}

}  // namespace

CollectionView::CollectionView(session::FormContext& ctx, CollectionViewKind kind, QWidget* parent)
    : QWidget(parent), ctx_(ctx), kind_(std::move(kind)) {
    // The default until the host calls setCollectedDate(). It reads date_ when called, not now, so
    // it can be set before build() has made the box.
    collectedDate_ = [this] { return date_->date(); };
    build();
}

void CollectionView::build() {
    monthGrid_ = makeGrid("cxGrid1", kMonthColumns);
    instalmentGrid_ = makeGrid("Taksit", kInstalmentColumns);
    detailGrid_ = makeGrid("DetayTaksitListesi", kDetailColumns);
    lineGrid_ = makeGrid("Table1", kLineColumns);
    // The signal can also carry -1 when no cell is current, which the select methods treat as
    // nothing chosen. Their work reaches the grids further down the chain, so the four grids are
    // created before the connections.
    ui::connect(monthGrid_, &QTableWidget::currentCellChanged, this, [this](int row) { selectMonth(row); });
    ui::connect(instalmentGrid_, &QTableWidget::currentCellChanged, this,
                [this](int row) { selectInstalment(row); });

    auto* summary = new QWidget;
    ui::Column{ui::Row{monthGrid_, instalmentGrid_}}.attachTo(summary);
    auto* detailPage = new QWidget;
    ui::Column{detailGrid_}.attachTo(detailPage);
    pages_ = new QTabWidget;
    pages_->setObjectName(s("cxPageControl1"));
    pages_->addTab(summary, s("..:: Özet Ekran ::.."));
    pages_->addTab(detailPage, s("..:: Detay Ekran ::.."));

    auto* remainingOnly = new QRadioButton(s("Kalan Taksitler"));
    remainingOnly->setObjectName(s("KalanTaksitler"));
    remainingOnly->setChecked(true);
    auto* every = new QRadioButton(s("Tüm Taksitler"));
    every->setObjectName(s("TumTaksitler"));
    which_ = new QButtonGroup(this);
    which_->addButton(remainingOnly, 0);
    which_->addButton(every, 1);
    auto* lateOff = new QRadioButton(kind_.lateChargeOff);
    lateOff->setObjectName(s("VadeFarkiYok"));
    auto* lateOn = new QRadioButton(kind_.lateChargeOn);
    lateOn->setObjectName(s("VadeFarkiVar"));
    lateOn->setChecked(true);
    late_ = new QButtonGroup(this);
    late_->addButton(lateOff, 0);
    late_->addButton(lateOn, 1);
    // idClicked reports clicks and not setChecked(), so the defaults set above load nothing.
    // reloadMonths() without an argument goes back to the first month.
    ui::connect(which_, &QButtonGroup::idClicked, this, [this] {
        reloadMonths();
        reloadDetail();
        if (changed)
            changed();
    });
    // Switching resets the entry boxes and recomputes no charge. lateCharge() reads the choice the
    // next time a customer is loaded or deleteAll() runs.
    ui::connect(late_, &QButtonGroup::idClicked, this, [this] { clearEntry(true); });

    date_ = new ui::DateBox;
    date_->setObjectName(s("DateEdit1"));
    session::tellRefusedDates(ctx_.prompter(), {date_});
    // Emptied, the collection is entered without a date of its own.
    date_->setEmptyAllowed(true);
    amount_ = new QLineEdit;
    amount_->setObjectName(s("CurrencyEdit1"));
    amount_->setAlignment(Qt::AlignRight);
    note_ = new QLineEdit;
    note_->setObjectName(s("Memo1"));
    // The limit comes from the width of the ACIKLAMA column, so the database has to be open while
    // the view is being built.
    ui::limitTextLength(note_, db::columnWidth(*ctx_.database(), s("tahsilatdetay"), s("ACIKLAMA")));
    cashBox_ = new QComboBox;
    cashBox_->setObjectName(s("DBLookupComboBox1"));
    // The blank first entry carries 0, which collect() passes on as the cash box when none is
    // chosen.
    cashBox_->addItem(QString(), 0);
    for (const auto& [value, name] : session::lookupItems(ctx_, s("KASATANIMT"), s("KODU"), s("ADI")))
        cashBox_->addItem(name, value);
    clear_ = new QPushButton(s("Temizle"));
    clear_->setObjectName(s("Temizle"));
    confirm_ = new QPushButton(s("Tahsilat Onay"));
    confirm_->setObjectName(s("TahsilatOnay"));
    ui::connect(clear_, &QPushButton::clicked, this, [this] { clearEntry(true); });
    ui::connect(confirm_, &QPushButton::clicked, this, [this] { collect(); });
    // collect() books on the current row of the instalment grid, which stands on page 0, so the
    // button is off while that row is out of sight. The connection comes after the controls exist
    // because the handler uses them.
    ui::connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        for (QWidget* w : std::initializer_list<QWidget*>{date_, amount_, note_, clear_, confirm_})
            w->setEnabled(page == 0);
    });

    auto* deleteOne = new QPushButton(s("Seçil Tahsilatı Sil"));
    deleteOne->setObjectName(s("SeciliTahsilatiSil"));
    auto* deleteEvery = new QPushButton(s("Tüm Tahsilatı Sil"));
    deleteEvery->setObjectName(s("TumTahsilatiSil"));
    ui::connect(deleteOne, &QPushButton::clicked, this, [this] { deleteSelected(); });
    ui::connect(deleteEvery, &QPushButton::clicked, this, [this] { deleteAll(); });
    deleteOne->setVisible(kind_.deleteButtons);
    deleteEvery->setVisible(kind_.deleteButtons);
    // The pop-up entries sit on the grid that lists what they delete.
    QWidget* menuHost = kind_.deleteButtons ? static_cast<QWidget*>(instalmentGrid_) : lineGrid_;
    // With this policy the grid shows its own actions as the pop-up menu. Buttons and menu entries
    // end in the same two methods, so a rule for deleting belongs there and not in a handler.
    menuHost->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* one = new QAction(s("Seçili Tahsilatı Sil"), menuHost);
    one->setObjectName(s("SeciliTahsilatSil1"));
    auto* all = new QAction(s("Tüm Tahsilatları Sil"), menuHost);
    all->setObjectName(s("TumTahsilatlarSil1"));
    ui::connect(one, &QAction::triggered, this, [this] { deleteSelected(); });
    ui::connect(all, &QAction::triggered, this, [this] { deleteAll(); });
    menuHost->addAction(one);
    menuHost->addAction(all);

    using namespace ui;
    Column{Row{remainingOnly, every, st, s("Vade Farkı"), lateOff, lateOn}, pages_,
           Row{deleteOne, deleteEvery, st},
           Group{s("Taksit Tahsilatı  Girişi"),
                 {Row{Form{s("Tahsil Tarihi"), date_, br, s("Tahsilat Tutarı"), amount_, br, s("Kasa Adı"),
                           cashBox_, br, s("Açıklama"), note_, br, clear_, confirm_},
                      lineGrid_}}}}
        .attachTo(this);
    // Needs the date, amount and note boxes made above. It does not call the host's callback,
    // which cannot be set before the constructor returns.
    clearEntry(true);
}

// Put together at the moment of use from the switch (id 1 is "charge on"), the loaded customer's
// rate and today's date, so a change of day is picked up.
LateCharge CollectionView::lateCharge() const {
    return {late_->checkedId() == 1, rate_, ctx_.clock().today()};
}

void CollectionView::clearEntry(bool dateToday) {
    // An invalid QDate empties the box, which setEmptyAllowed() permits.
    date_->setDate(dateToday ? ctx_.clock().today() : QDate());
    amount_->setText(s("0"));
    note_->clear();
}

// Forgets the customer first; with account_ empty the load methods no longer query. The host's
// callback is not called, so a host that shows a balance has to clear it itself.
void CollectionView::closeLists() {
    account_.reset();
    months_.clear();
    instalments_.clear();
    detail_.clear();
    lines_.clear();
    remaining_ = 0;
    fillGrid(monthGrid_, kMonthColumns, months_);
    fillGrid(instalmentGrid_, kInstalmentColumns, instalments_);
    fillGrid(detailGrid_, kDetailColumns, detail_);
    fillGrid(lineGrid_, kLineColumns, lines_);
}

void CollectionView::setCustomer(const std::optional<QVariantMap>& account) {
    closeLists();
    if (!account) {
        if (changed)
            changed();
        return;
    }
    // Both are set before the late-charge refresh and refresh() below, which read them.
    account_ = db::number(*account, "FIRKOD");
    rate_ = db::number(*account, "FAIZORANI");
    // A database error is told and the commit is skipped, but the customer stays loaded and the
    // lists are still read afterwards.
    try {
        db::Database& db = *ctx_.database();
        db::Transaction transaction(db);
        refreshLateCharges(db, ctx_.sirketBilgileri().SIRKOD, *account_, lateCharge());
        transaction.commit();
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    refresh(std::nullopt);
}

// keepMonth is a row position, not a month: with 3 kept and three months left (rows 0 to 2), the
// first month is chosen.
void CollectionView::reloadMonths(int keepMonth) {
    if (!account_)
        return;
    months_ = accounts::monthlySummary(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, *account_,
                                       which_->checkedId() == 0, !kind_.monthsOfEveryBank);
    fillGrid(monthGrid_, kMonthColumns, months_);
    const int row = keepMonth >= 0 && keepMonth < static_cast<int>(months_.size()) ? keepMonth : 0;
    if (!months_.empty())
        monthGrid_->selectRow(row);
    // selectRow(0) sends no signal, since fillGrid() has already made row 0 current; this call is
    // what loads the instalments then. -1 empties the lists below when there are no months.
    selectMonth(months_.empty() ? -1 : row);
}

// Clearing first means that a row out of range, or no customer, leaves an empty list and not the
// previous month's instalments.
void CollectionView::selectMonth(int row) {
    instalments_.clear();
    if (account_ && row >= 0 && row < static_cast<int>(months_.size()))
        instalments_ = accounts::monthInstalments(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, *account_,
                                                  months_[static_cast<std::size_t>(row)]);
    fillGrid(instalmentGrid_, kInstalmentColumns, instalments_);
    // fillGrid() made the first row current silently, so its collection lines are loaded by hand;
    // -1 clears them.
    selectInstalment(instalments_.empty() ? -1 : 0);
}

void CollectionView::selectInstalment(int row) {
    lines_.clear();
    if (account_ && row >= 0 && row < static_cast<int>(instalments_.size()))
        lines_ = collectionLines(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, *account_,
                                 keyOf(instalments_[static_cast<std::size_t>(row)]));
    fillGrid(lineGrid_, kLineColumns, lines_);
}

// Takes neither the chosen month nor the "Kalan Taksitler" switch into account, so the remaining
// balance stays the same when those change. The sum is kept in cents, as in the footers.
void CollectionView::reloadDetail() {
    detail_.clear();
    remaining_ = 0;
    if (account_) {
        detail_ = accounts::allInstalments(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, *account_);
        long long sum = 0;
        for (const QVariantMap& row : detail_) sum += toCents(db::number(row, "KALAN"));
        remaining_ = fromCents(sum);
    }
    fillGrid(detailGrid_, kDetailColumns, detail_);
}

void CollectionView::refresh(const std::optional<InstalmentKey>& keep) {
    // Read before the reload, because refilling the grid moves its current row back to 0.
    int month = monthGrid_->currentRow();
    reloadDetail();
    reloadMonths(keep ? month : 0);
    if (keep) {
        // The kept position may now belong to another month, for example when the earlier one has
        // dropped out of the remaining instalments. The key is then not found and the first
        // instalment stays current.
        const int row = rowOf(instalments_, *keep);
        if (row >= 0) {
            instalmentGrid_->selectRow(row);
            selectInstalment(row);
        }
        const int detailRow = rowOf(detail_, *keep);
        if (detailRow >= 0)
            detailGrid_->selectRow(detailRow);
    }
    // Called last, so the host reads the balance and the rows after the lists have settled.
    if (changed)
        changed();
}

// A returned key implies a loaded customer, which lets the delete methods dereference account_
// without a test of their own.
std::optional<InstalmentKey> CollectionView::currentInstalment() const {
    const int row = instalmentGrid_->currentRow();
    if (!account_ || row < 0 || row >= static_cast<int>(instalments_.size()))
        return std::nullopt;
    return keyOf(instalments_[static_cast<std::size_t>(row)]);
}

void CollectionView::collect() {
    const QString typed = amount_->text().trimmed();
    // An emptied box counts as 0 and goes on to the service; text that is no number stops here,
    // and nothing is stored.
    const std::optional<double> amount = format::parseNumber(typed.isEmpty() ? s("0") : typed);
    if (!amount) {
        ctx_.prompter().information(notANumberMessage(typed));
        amount_->setFocus();
        return;
    }
    const QDate date = date_->date();
    // Two dates travel with the entry: the one in the date box and the collection date supplied by
    // the host. An invalid collection date is sent as empty text.
    const QDate collected = collectedDate_ ? collectedDate_() : date;
    // A missing customer or instalment is not tested here; it is passed on as an empty optional,
    // and the service's outcome decides.
    const CollectionEntry entry{ctx_.sirketBilgileri().SIRKOD,
                                account_,
                                currentInstalment(),
                                date,
                                *amount,
                                cashBox_->currentData().toDouble(),
                                note_->text(),
                                collected.isValid() ? format::formatDate(collected) : QString()};
    const CollectionResult result = collectInstalments(*ctx_.database(), entry);
    // On a refusal the typed values stay for correction and the focus goes to the box matching the
    // column the service names.
    if (!result.outcome.done()) {
        ctx_.prompter().information(result.outcome.message);
        if (result.outcome.field == QLatin1String("TUTAR"))
            amount_->setFocus();
        else if (result.outcome.field == QLatin1String("KASAKODU"))
            cashBox_->setFocus();
        else if (result.outcome.field == QLatin1String("FISTAR"))
            date_->setFocus();
        return;
    }
    // The key kept in the entry is used, since the grid's current row changes during the reload.
    refresh(entry.instalment);
    clearEntry(true);
}

void CollectionView::deleteSelected() {
    const int line = lineGrid_->currentRow();
    const std::optional<InstalmentKey> key = currentInstalment();
    if (!key || line < 0 || line >= static_cast<int>(lines_.size())) {
        ctx_.prompter().information(s("Silinecek Tahsilatı Seçmelisiniz"));
        return;
    }
    // The instalment key and SIRAARTAN together name the collection line to delete.
    const PlanOutcome outcome =
        deleteCollection(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, *account_, key,
                         db::number(lines_[static_cast<std::size_t>(line)], "SIRAARTAN"));
    if (!outcome.done())
        ctx_.prompter().information(outcome.message);
    // Also runs after a refusal, so the lists are read again from the database.
    refresh(key);
}

void CollectionView::deleteAll() {
    const std::optional<InstalmentKey> key = currentInstalment();
    if (!key || lines_.empty()) {
        ctx_.prompter().information(s("Silinecek Tahsilatı Seçmelisiniz"));
        return;
    }
    // Unlike the single delete, this one is given the late-charge terms as they stand at the
    // moment.
    const PlanOutcome outcome =
        deleteAllCollections(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, *account_, key, lateCharge());
    if (!outcome.done())
        ctx_.prompter().information(outcome.message);
    // Without a key to keep, the view goes back to the first month and its first instalment.
    refresh(std::nullopt);
}

}  // namespace zitra::instalments
