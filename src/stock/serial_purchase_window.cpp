/*
 * Registers the serials of a purchase line, either one at a time in the last row of a grid or as a
 * run counted up from a first serial. Both ways go through registerSerial, respect the line's
 * quantity MIKTAR and finish with reload, which reads the stored serials again and adds a fresh
 * empty row. The grid also lets a stored serial be typed over or deleted. Serials that a run finds
 * already in use are collected in a second grid.
 */
#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <utility>

#include "browse/keyed_actions.h"
#include "browse/memory_rows_model.h"
#include "browse/row_editor.h"
#include "db/column_widths.h"
#include "format/number_text.h"
#include "session/form_context.h"
#include "stock/serial_increment.h"
#include "stock/serial_store.h"
#include "stock/serial_windows_parts.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "ui/text_limit.h"

namespace zitra::stock {

namespace {

const QString kLimit = QStringLiteral("Bu Ürün için Seri Okutma Limiti Doldu....");

// "Ürün Seri Numarası Girişi" of a purchase line: serials typed one by one in the grid's last row, or a run
// counted up from a first serial.
class SerialPurchaseWindow : public browse::KeyedWindow {
  public:
    SerialPurchaseWindow(session::FormContext& ctx, const session::UGFaturaSeriNo_& line);
    ~SerialPurchaseWindow() override {
        // The grids go first, while rows_ and found_, which their models show, still exist. Left
        // to the base destructor they would outlive both vectors.
        delete grid_;
        delete foundGrid_;
    }

  private:
    // Reads the line's serials from the database on each call, so serials stored elsewhere in the
    // meantime count too.
    int storedCount() { return static_cast<int>(purchaseLineSerials(db(), company(), line_).size()); }
    db::Database& db() { return *ctx_.database(); }
    QString company() const { return ctx_.sirketBilgileri().SIRKOD; }
    void reload();
    void enterInGrid();
    void bulkEntry();
    void deleteCurrent();
    void changeStored(int row);
    void say(const QString& text) { ctx_.prompter().error(text); }

    session::FormContext& ctx_;
    // A copy, so the window does not depend on the caller's line staying alive.
    const session::UGFaturaSeriNo_ line_;
    // The stored serials followed by one empty row for the next entry. After reload the last index
    // is therefore the entry row, and the tests against size() - 1 keep it apart from stored rows.
    std::vector<QVariantMap> rows_;
    // The serials the latest bulk run could not store, with the invoice number each was found on.
    std::vector<QVariantMap> found_;
    browse::MemoryRowsModel* model_ = nullptr;
    browse::MemoryRowsModel* foundModel_ = nullptr;
    QTableView* grid_ = nullptr;
    QTableView* foundGrid_ = nullptr;
    QLineEdit* count_ = nullptr;
    QLineEdit* first_ = nullptr;
    QRadioButton* byClass_ = nullptr;
    int typedOver_ = -1;  // a stored row whose serial was typed over, until the typing ends
};

SerialPurchaseWindow::SerialPurchaseWindow(session::FormContext& ctx, const session::UGFaturaSeriNo_& line)
    : ctx_(ctx), line_(line) {
    setWindowTitle(QStringLiteral("Ürün Seri Numarası Girişi"));
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* name = new QLabel(line_.MALADI, this);
    name->setObjectName(QStringLiteral("UrunAdi"));
    count_ = new QLineEdit(this);
    count_->setObjectName(QStringLiteral("SeriSayisi"));
    // The validator admits 0, which bulkEntry then refuses with a message just as it does an empty
    // field.
    count_->setValidator(new QIntValidator(0, 999999, count_));
    first_ = new QLineEdit(this);
    first_->setObjectName(QStringLiteral("IlkSeriNo"));
    const int serialWidth = db::columnWidth(db(), QStringLiteral("urunseri"), QStringLiteral("SERINO"));
    ui::limitTextLength(first_, serialWidth);
    byClass_ = new QRadioButton(QStringLiteral("Rakamları rakamsal, harfleride harf olarak arttır."), this);
    byClass_->setObjectName(QStringLiteral("HarfRakam"));
    byClass_->setChecked(true);
    auto* oneSeries =
        new QRadioButton(QStringLiteral("Tümünü  0 .. 9 , a .. z , A .. Z  sıralamasına göre arttır."), this);
    oneSeries->setObjectName(QStringLiteral("TekSira"));

    // The model works on rows_ itself: reload changes the vector and then calls reset() to make
    // the grid follow.
    model_ =
        new browse::MemoryRowsModel(rows_,
                                    {{{QStringLiteral("ALISFATNO"), browse::CellKind::Whole, 0, true},
                                      QStringLiteral("Fatura Numarası"),
                                      {}},
                                     {{QStringLiteral("ALISFISTAR"), browse::CellKind::Text, 0, true},
                                      QStringLiteral("Fatura Tarihi"),
                                      {}},
                                     {{QStringLiteral("SERINO"), browse::CellKind::Text, serialWidth, false},
                                      QStringLiteral("Ürün Seri No"),
                                      {}}},
                                    this);
    grid_ = serialGrid(this, QStringLiteral("DBGrid1"), model_);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    QAbstractItemDelegate* cells =
        browse::makeCellDelegate(model_->editColumns(), nullptr, grid_, {},
                                 [this](const QString& message) { ctx_.prompter().warning(message); });
    grid_->setItemDelegate(cells);
    // Runs when a cell's editor closes. A typed-over stored row takes precedence; otherwise only
    // the hint that Qt's delegates send for Enter registers the new serial, so leaving the cell in
    // another way stores nothing.
    ui::connect(cells, &QAbstractItemDelegate::closeEditor, this,
                [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                    // The mark is cleared before changeStored runs, so a message or reload inside
                    // it cannot lead to the same row being handled again.
                    if (typedOver_ >= 0)
                        changeStored(std::exchange(typedOver_, -1));
                    else if (hint == QAbstractItemDelegate::SubmitModelCache)
                        enterInGrid();
                });
    ui::onEnter(grid_, [this] { enterInGrid(); });
    // A serial typed over a stored one is written back once the cell's typing is over.
    ui::connect(model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& changed) {
        // The last row is left out because it holds a new serial, which enterInGrid registers. A
        // stored row is only noted here, since reloading in the middle of the cell's commit would
        // replace the rows under the open editor.
        if (changed.row() >= 0 && changed.row() < static_cast<int>(rows_.size()) - 1)
            typedOver_ = changed.row();
    });

    foundModel_ = new browse::MemoryRowsModel(
        found_,
        {{{QStringLiteral("FISNO"), browse::CellKind::Whole, 0, true}, QStringLiteral("FatNo"), {}},
         {{QStringLiteral("SERINO"), browse::CellKind::Text, serialWidth, true},
          QStringLiteral("Seri No"),
          {}}},
        this);
    foundGrid_ = serialGrid(this, QStringLiteral("DBGrid2"), foundModel_);

    auto* deleteButton = new QPushButton(QStringLiteral("SeriNo girişini Sil  (F4)"), this);
    deleteButton->setObjectName(QStringLiteral("Sil"));
    ui::connect(deleteButton, &QPushButton::clicked, this, [this] { deleteCurrent(); });
    auto* closeButton = new QPushButton(QStringLiteral("Çıkış  (Esc)"), this);
    closeButton->setObjectName(QStringLiteral("Cikis"));
    ui::connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
    browse::addKeyedAction(this, QStringLiteral("Satır Sil"), QStringLiteral("SatirSil"), Qt::Key_F4,
                           [this] { deleteCurrent(); });
    browse::addKeyedAction(this, QStringLiteral("Çıkış"), QStringLiteral("CikisMenu"), QKeySequence(),
                           [this] { close(); });
    ui::onEnter(first_, [this] { bulkEntry(); });

    ui::Column{name,
               ui::Row{ui::Group{QStringLiteral("Toplu SeriNo Girişi"),
                                 {ui::Form{QStringLiteral("Seri Sayısı :"), count_, ui::br,
                                           QStringLiteral("İlk SeriNo  :"), first_}}},
                       ui::Group{QStringLiteral("Arttırma Kriteri"), {ui::Column{byClass_, oneSeries}}}},
               ui::Row{deleteButton, ui::st, closeButton},
               ui::Row{grid_, ui::Group{QStringLiteral("Çoklu SeriNo Girişinde Varolan Seri Numaraları"),
                                        {foundGrid_}}}}
        .attachTo(this);

    reload();
    // Suggests the number of serials still to be entered: quantity 10 with 4 stored gives 6. A
    // line with more serials than its quantity gives 0, not a negative number.
    count_->setText(QString::number(std::max(0, static_cast<int>(line_.MIKTAR) - storedCount())));
    grid_->setFocus();
}

// The line's serials and an empty row to type the next one in, with the cursor there.
void SerialPurchaseWindow::reload() {
    // The assignment replaces the vector's contents, so references into rows_ end here and the
    // model has to be reset before an index is taken from it.
    rows_ = purchaseLineSerials(db(), company(), line_);
    // The entry row shows the line's own invoice number and date but has no SIRA, as it is not
    // stored yet.
    rows_.push_back({{QStringLiteral("ALISFATNO"), line_.ALISFATNO},
                     {QStringLiteral("ALISFISTAR"), line_.ALISFISTAR},
                     {QStringLiteral("SERINO"), QString()}});
    model_->reset();
    grid_->setCurrentIndex(model_->index(static_cast<int>(rows_.size()) - 1, model_->column("SERINO")));
}

void SerialPurchaseWindow::enterInGrid() {
    // The serial is taken from the entry row, wherever the cursor stands. With that row empty,
    // Enter on a stored row does nothing.
    const QString serial = rows_.back().value(QStringLiteral("SERINO")).toString();
    if (serial.isEmpty())
        return;
    // With quantity 3 and three serials stored, a fourth is refused; reload then drops the typed
    // text and offers an empty row again.
    if (storedCount() >= line_.MIKTAR) {
        say(kLimit);
        reload();
        grid_->setFocus();
        return;
    }
    const SerialRegistration done = registerSerial(db(), company(), line_, serial);
    if (done.outcome == SerialRegistration::Outcome::OnOtherDocument)
        say(usedOnOtherDocumentMessage(serial, done.found));
    else if (done.outcome == SerialRegistration::Outcome::OnThisDocument)
        say(usedOnThisDocumentMessage(serial, done.found));
    // Done for each outcome: a stored serial appears in the list, and a refused one disappears
    // from the entry row.
    reload();
    grid_->setFocus();
}

void SerialPurchaseWindow::bulkEntry() {
    QString value = first_->text();
    if (value.isEmpty())
        return;
    // A count that cannot be read as a number is treated as 0 and refused below.
    const int wanted = int(format::parseNumber(count_->text()).value_or(0));
    if (wanted == 0) {
        say(QStringLiteral("Seri sayısı girilmemiş! Lütfen seri sayısını giriniz."));
        return;
    }
    // The previous run's finds are cleared before the limit test, so they are not taken for
    // results of this attempt.
    found_.clear();
    foundModel_->reset();
    // Read once and then counted up for each serial stored, which spares a query per step of the
    // run.
    int stored = storedCount();
    if (stored >= line_.MIKTAR) {
        say(kLimit);
        grid_->setFocus();
        return;
    }
    const SerialCounting counting =
        byClass_->isChecked() ? SerialCounting::ByClass : SerialCounting::OneSeries;
    // With quantity 5, 3 stored, 4 wanted and first serial "A8" by class, A8 and A9 are stored; B0
    // is counted but the limit stops the run before it is registered.
    for (int i = 0; i < wanted; ++i) {
        // The first serial is used exactly as typed, and the limit for it was tested before the
        // loop.
        if (i > 0) {
            const auto next = SerialIncrement(value, counting);
            if (!next) {
                say(QStringLiteral("Seri sınır sonuna gelindi! Lütfen yeni seri no ile kalanını ekleyin. "
                                   "Eklenen seri no sayısı = ") +
                    QString::number(i));
                // Offers the remaining number, so the user only has to type a new first serial to
                // go on.
                count_->setText(QString::number(std::max(0, static_cast<int>(line_.MIKTAR) - stored)));
                break;
            }
            value = *next;
            if (stored >= line_.MIKTAR) {
                say(kLimit);
                break;
            }
        }
        const SerialRegistration done = registerSerial(db(), company(), line_, value);
        if (done.outcome == SerialRegistration::Outcome::Stored) {
            ++stored;
            continue;
        }
        // A serial in use takes up one of the wanted steps but no place on the line. Three wanted
        // from "A1" with A2 in use stores A1 and A3, lists A2 and does not go on to A4.
        if (done.outcome == SerialRegistration::Outcome::OnOtherDocument)
            say(usedOnOtherDocumentMessage(value, done.found));
        else
            say(value + QStringLiteral(" Seri Nolu Ürün Bu Faturada Kullanılmıştır."));
        found_.push_back({{QStringLiteral("FISNO"), done.found.value(QStringLiteral("ALISFATNO"))},
                          {QStringLiteral("SERINO"), value}});
    }
    // The finds were pushed straight into found_, so the model has to be told before the grid can
    // show them.
    foundModel_->reset();
    reload();
    // With the line full there is nothing left to count up, so the cursor moves to the grid;
    // otherwise the bulk fields keep it for a further run.
    if (stored >= line_.MIKTAR)
        grid_->setFocus();
}

void SerialPurchaseWindow::changeStored(int row) {
    // A reference into rows_, valid only until reload below, so its values are used before that.
    // SIRA tells the store which serial to change.
    const QVariantMap& typed = rows_.at(static_cast<std::size_t>(row));
    if (const auto refusal =
            changePurchaseSerial(db(), company(), typed.value(QStringLiteral("SIRA")).toLongLong(),
                                 line_.ALISFATNO, typed.value(QStringLiteral("SERINO")).toString()))
        say(*refusal);
    // After a refusal this brings the stored serial back in place of the typed one.
    reload();
    // reload has put the cursor on the entry row; it returns to the changed row as long as that is
    // still a stored one.
    if (row < static_cast<int>(rows_.size()) - 1)
        grid_->setCurrentIndex(model_->index(row, model_->column(QStringLiteral("SERINO"))));
}

void SerialPurchaseWindow::deleteCurrent() {
    const int row = grid_->currentIndex().row();
    // Leaves out the entry row, which has nothing stored to delete, and the case of no current
    // cell, where the row is -1.
    if (row < 0 || row >= static_cast<int>(rows_.size()) - 1)
        return;
    if (const auto refusal = deletePurchaseSerial(
            db(), company(), rows_.at(static_cast<std::size_t>(row)).value("SIRA").toLongLong()))
        say(*refusal);
    reload();
}

}  // namespace

QWidget* makeSerialPurchaseWindow(session::FormContext& ctx, const session::UGFaturaSeriNo_& line) {
    // The window is created without a parent being passed, so it is the caller's to show and
    // dispose of.
    return new SerialPurchaseWindow(ctx, line);
}

}  // namespace zitra::stock
