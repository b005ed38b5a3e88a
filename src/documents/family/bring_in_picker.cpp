/*
 * Shows the modal window in which a user searches source documents, ticks some and sends their
 * lines to the invoice form that opened it. A search replaces the held documents and clears the
 * ticks, each tick rebuilds the lower list, and the transfer hands the held documents and ticks to
 * transferSources and keeps its outcome. Grid rows and ticks are both indexes into the headers of
 * the last search, so these must change together. The registered factories run the window and wrap
 * the outcome in a map, which bringInOutcome unwraps.
 */
#include "documents/family/bring_in_picker.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>

#include "db/db_error.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/order_reservations.h"
#include "format/date_text.h"
#include "format/display_mask.h"
#include "format/masks.h"
#include "format/number_text.h"
#include "session/date_refusal.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "ui/date_box.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::documents {

namespace {

// The factory stores the outcome under this key and bringInOutcome reads it back, so both must use
// the same one.
const QString kResultKey = QStringLiteral("bringIn");
using format::kAmountMask;

// How a cell's value is written. Number and Amount are also aligned to the right by fill.
enum class Shown { Number, Date, Amount, Text };

// One grid column. The field is looked up in the row map by its exact spelling.
struct ListColumn {
    QString field;
    QString caption;
    Shown shown;
};

QString cellText(const QVariant& value, Shown shown) {
    // A null or missing value shows as an empty cell, not as 0 or a default date.
    if (value.isNull())
        return {};
    switch (shown) {
        case Shown::Number:
            return format::formatGeneral(value.toDouble());
        case Shown::Date:
            return format::formatDate(value.toDate());
        case Shown::Amount:
            return format::formatMask(value.toDouble(), kAmountMask);
        case Shown::Text:
            break;
    }
    return value.toString();
}

// Grid row n is rows[n], and tick() relies on this to use a clicked row as an index into the
// headers. The column list must not be empty when the rows are tickable, as the tick goes into the
// first cell.
void fill(QStandardItemModel* model, const QList<ListColumn>& columns, const std::vector<QVariantMap>& rows,
          bool tickable) {
    // Clearing the model removes its captions too, so they are set again on each fill.
    model->clear();
    QStringList captions;
    for (const ListColumn& column : columns) captions << column.caption;
    model->setHorizontalHeaderLabels(captions);
    for (const QVariantMap& row : rows) {
        QList<QStandardItem*> cells;
        for (const ListColumn& column : columns) {
            auto* cell = new QStandardItem(cellText(row.value(column.field), column.shown));
            cell->setEditable(false);
            if (column.shown == Shown::Amount || column.shown == Shown::Number)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cells << cell;
        }
        // Setting the role draws the box but does not let the view toggle it; the state changes
        // through tick().
        if (tickable)
            cells.front()->setData(Qt::Unchecked, Qt::CheckStateRole);
        model->appendRow(cells);
    }
}

// Editing and selection are off, so clicks reach the list just as the clicked signal. The view
// does not take over the model, which the picker owns as its parent.
QTableView* listView(QWidget* parent, const QString& name, QStandardItemModel* model) {
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

}  // namespace

// The dispatch-note and offer picker, and the order picker: the same window in two modes.
class BringInPicker : public QDialog {
    Q_OBJECT
  public:
    // The purchase settings are read during construction and the pointer is not kept, so what
    // later steps need is copied into members. Without them the window is the plain picker of its
    // mode.
    BringInPicker(session::FormContext& ctx, BringInMode mode, const BringInRequest& given,
                  const PurchaseOrderPicker* purchase = nullptr)
        : QDialog(given.target), ctx_(ctx), mode_(mode), request_(given.request), target_(given.target) {
        sourceType_ = bringInSourceType(mode_, request_.SourceFISTUR);
        // The orders-only picker lists type 231 whatever type the request carries.
        if (purchase && purchase->ordersOnly)
            sourceType_ = 231;
        // Of the purchase pickers only the orders-only one marks the invoice's ODM.
        marksOdm_ = !purchase || purchase->ordersOnly;
        // A received offer (233) comes through Orders mode, so it does not count here; the
        // purchase branch below gives it its own title.
        const bool offers = mode_ == BringInMode::DispatchNotes && sourceType_ == kGivenOffer;
        const bool orders = mode_ == BringInMode::Orders;
        setObjectName(QString::fromLatin1(orders ? kOrderPickerClass : kDispatchNotePickerClass));
        // The invoice under it waits (its keys included) until the picker closes.
        setModal(true);
        setWindowTitle(orders   ? QStringLiteral("Sipariş  Seç")
                       : offers ? QStringLiteral("Teklifleri Aktar")
                                : QStringLiteral("İrsaliye Listesi"));

        // The range opens on the last week: on the 15th it runs from the 8th to the 15th.
        const QDate today = ctx_.clock().today();
        from_ = dateBox(QStringLiteral("fromDate"), today.addDays(-7));
        to_ = dateBox(QStringLiteral("toDate"), today);
        search_ = button(QStringLiteral("searchButton"), orders   ? QStringLiteral("Sipariş Ara")
                                                         : offers ? QStringLiteral("Teklif Ara")
                                                                  : QStringLiteral("İrsaliye Ara"));
        auto* transfer = button(QStringLiteral("transferButton"), QStringLiteral("Faturaya Aktar"));
        auto* close = button(QStringLiteral("closeButton"), QStringLiteral("Çıkış Esc"));
        ui::connect(search_, &QPushButton::clicked, this, [this] { search(); });
        ui::connect(transfer, &QPushButton::clicked, this, [this] { this->transfer(); });
        ui::connect(close, &QPushButton::clicked, this, &QDialog::reject);
        // Enter leads from the first date to the second and on to the search button.
        ui::onEnter(from_, [this] { to_->setFocus(); });
        ui::onEnter(to_, [this] { search_->setFocus(); });

        // The purchase branch below changes captions by position (1 and 3 here, 1 in the line
        // columns), so a column inserted before those must move the indexes too.
        headerColumns_ = {
            {"FISNO", QStringLiteral("İşlem No"), Shown::Number},
            {"IRSNO",
             orders   ? QStringLiteral("Sipariş No")
             : offers ? QStringLiteral("Teklif No")
                      : QStringLiteral("İrsaliye No"),
             Shown::Number},
            {"IRSTAR", QStringLiteral("Tarih"), Shown::Date},
            {"FIRMAADI", orders ? QStringLiteral("Cari Ünvanı") : QStringLiteral("Cari Hesap"), Shown::Text},
            {"FISTUT", QStringLiteral("Tutar"), Shown::Amount},
            {"KDVTUT", QStringLiteral("KDV Tutarı"), Shown::Amount},
            {"ISKTUT", QStringLiteral("iskonto Tutarı"), Shown::Amount},
            {"NETFISTUT", QStringLiteral("Net Fiş Tutarı"), Shown::Amount},
            {"GENTUT", QStringLiteral("Genel Tutar"), Shown::Amount},
            {"VADETAR", QStringLiteral("Teslim Tarih"), Shown::Date},
        };
        lineColumns_ = {
            {"FISNO", QStringLiteral("İşlem No"), Shown::Number},
            {"MALKODU", orders ? QStringLiteral("Stok  Kodu") : QStringLiteral("Stok Kodu"), Shown::Text},
            {"MALADI", QStringLiteral("Stok Adı"), Shown::Text},
            {"KDV", QStringLiteral("KDV"), Shown::Number},
            {"MIKTAR", QStringLiteral("Miktar"), Shown::Number},
            {"BIRIMI", QStringLiteral("Birim"), Shown::Text},
            {"FIYATI", QStringLiteral("Fiyat"), Shown::Number},
            {"TUTAR", QStringLiteral("Tutar"), Shown::Amount},
        };
        headerModel_ = new QStandardItemModel(this);
        lineModel_ = new QStandardItemModel(this);
        headerView_ = listView(this, QStringLiteral("headerGrid"), headerModel_);
        auto* lineView = listView(this, QStringLiteral("lineGrid"), lineModel_);
        // Filling with no rows shows the captions before the first search.
        fill(headerModel_, headerColumns_, {}, true);
        fill(lineModel_, lineColumns_, {}, false);
        // A click on any cell of a row ticks or unticks it, not just one on the box.
        ui::connect(headerView_, &QTableView::clicked, this,
                    [this](const QModelIndex& index) { tick(index.row()); });

        auto* dateLabel = new QLabel(QStringLiteral("Tarih Aralığı"), this);
        ui::Column{ui::Row{ui::Group{"Filtre", {ui::Column{dateLabel}}},
                           ui::Group{"Koşul", {ui::Row{from_, to_}}}, search_, transfer, ui::st, close},
                   headerView_, lineView}
            .attachTo(this);
        resize(900, 600);
        // Runs after the general setup because it overwrites the object name, title, button text
        // and captions set there.
        if (purchase) {
            // The purchase-order invoicing's pickers: orders only, or orders or received offers by the
            // invoice's mode.
            setObjectName(purchase->className);
            setWindowTitle(purchase->ordersOnly ? QStringLiteral("Satınalma Siparişi  Seç ")
                           : sourceType_ == 233 ? QStringLiteral("Satınalma Tekliflerini Aktar")
                                                : QStringLiteral("Satınalma Siparişlerini Aktar"));
            search_->setText(purchase->ordersOnly ? QStringLiteral("Sipariş Ara")
                                                  : QStringLiteral("İrsaliye Ara"));
            // The orders-only picker names what it brings as dispatch notes, the other by the type it lists.
            documentWord_ = purchase->ordersOnly ? QStringLiteral("Nolu İrsaliye ")
                            : sourceType_ == 233 ? QStringLiteral("Nolu Teklif ")
                                                 : QStringLiteral("Nolu Sipariş ");
            if (!purchase->ordersOnly) {
                headerColumns_[1].caption = QStringLiteral("İrsaliye No");
                headerColumns_[3].caption = QStringLiteral("Cari Hesap");
            }
            lineColumns_[1].caption = QStringLiteral("Stok Kodu");
            // The models took their captions in the first fill, so the changed ones need a second.
            fill(headerModel_, headerColumns_, {}, true);
            fill(lineModel_, lineColumns_, {}, false);
        }

        // This needs the final sourceType_, and comes before any search so that the reopened
        // orders can be listed. A database error is reported, but the picker still opens.
        if (orders) {
            // Orders whose invoice window is gone (its program ended without closing it) are open again.
            try {
                OrderReservations::reopenAbandoned(db(), company(), sourceType_);
            } catch (const db::DbError& error) {
                ctx_.prompter().error(error.message());
            }
        }
        from_->setFocus();
    }

    // Holds something once transfer() has run; the factory reads it after the window was accepted.
    const BringInResult& outcome() const { return outcome_; }

  private:
    // The pointer is not tested here. The factory refuses to build the picker without a database.
    db::Database& db() const { return *ctx_.database(); }
    QString company() const { return ctx_.sirketBilgileri().SIRKOD; }

    ui::DateBox* dateBox(const QString& name, const QDate& date) {
        return session::dateBox(ctx_.prompter(), name, date, this);
    }

    QPushButton* button(const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Push buttons in a dialog are auto-default, so Enter in a date box could press one
        // instead of moving the focus.
        b->setAutoDefault(false);
        return b;
    }

    void search() {
        try {
            // If the query throws, the assignment does not happen and the earlier list, its ticks
            // and its lines stay as they were.
            sources_ = searchSources(db(), mode_,
                                     {company(), sourceType_, request_.FIRKOD, from_->date(), to_->date()});
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return;
        }
        // The ticks are row numbers of the previous list and would point at other documents in the
        // new one.
        ticked_.clear();
        fill(headerModel_, headerColumns_, sources_.headers, true);
        showTickedLines();
        if (sources_.headers.empty()) {
            ctx_.prompter().information(QStringLiteral("İstenilen Kriterlere Uygun Bilgi Bulunamadı"));
            from_->setFocus();
        }
    }

    // Toggles the row: a first click adds its index, a second removes it. A row outside the last
    // search's headers is ignored.
    void tick(int row) {
        if (row < 0 || row >= int(sources_.headers.size()))
            return;
        const auto at = std::find(ticked_.begin(), ticked_.end(), row);
        const bool ticking = at == ticked_.end();
        if (ticking)
            ticked_.push_back(row);
        else
            ticked_.erase(at);
        // The ticked rows count in the order of the list.
        std::sort(ticked_.begin(), ticked_.end());
        headerModel_->item(row, 0)->setData(ticking ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        showTickedLines();
    }

    void showTickedLines() {
        // Worked out from all ticks each time, so unticking needs no code of its own. transfer()
        // also uses this list to decide whether there is anything to bring.
        shownLines_ = tickedLines(sources_, ticked_);
        fill(lineModel_, lineColumns_, shownLines_, false);
    }

    void transfer() {
        // Looks at the lines, not the ticks: a ticked document that has no lines counts as nothing
        // to bring.
        if (shownLines_.empty()) {
            ctx_.prompter().information(
                QStringLiteral("Aktarılacak Bir Bilgi Yok! Lütfen Bir veya Birkaç İrsaliye Seçiniz."));
            // The order picker stays for another choice; the other one closes as after a transfer.
            if (mode_ == BringInMode::DispatchNotes) {
                // The outcome then carries the ticked numbers but no records, and the invoice is
                // not touched.
                outcome_.numbers = tickedNumbers(sources_, ticked_);
                accept();
            }
            return;
        }
        // The guarded pointer turns null if the form has been destroyed; the picker then closes as
        // if cancelled.
        if (!target_) {
            reject();
            return;
        }
        // No current cell is passed as -1, which transferSources takes as the last line.
        const QModelIndex current = target_->grid()->currentIndex();
        try {
            outcome_ = transferSources(target_->editor(), current.isValid() ? current.row() : -1, mode_,
                                       sourceType_, sources_, ticked_, documentWord_, marksOdm_);
        } catch (const db::DbError& error) {
            // After a database error the window stays open with its list and ticks.
            ctx_.prompter().error(error.message());
            return;
        }
        // Orders that were refused are named, but the picker is accepted all the same, even if
        // every ticked order was refused and no line came over.
        if (!outcome_.ordersTaken.isEmpty())
            ctx_.prompter().information(outcome_.ordersTaken.join(QStringLiteral(", ")) +
                                        QStringLiteral(" Nolu Sipariş Başka Bir Faturaya Aktarılmış."));
        accept();
    }

    session::FormContext& ctx_;
    BringInMode mode_;
    session::UGFatura_ request_;
    QPointer<DocumentEditorForm> target_;
    // Settled in the constructor; the search, the reservations and the description all use this
    // one value.
    double sourceType_ = 0;
    bool marksOdm_ = true;
    QString documentWord_;  // empty: the word of the mode and type
    ui::DateBox* from_ = nullptr;
    ui::DateBox* to_ = nullptr;
    QPushButton* search_ = nullptr;
    QTableView* headerView_ = nullptr;
    QStandardItemModel* headerModel_ = nullptr;
    QStandardItemModel* lineModel_ = nullptr;
    QList<ListColumn> headerColumns_;
    QList<ListColumn> lineColumns_;
    BringInSources sources_;
    // Sorted indexes into sources_.headers, valid until the next search.
    std::vector<int> ticked_;
    std::vector<QVariantMap> shownLines_;
    BringInResult outcome_;
};

namespace {

// The settings are captured by value because the returned function outlives this call. The picker
// gets a pointer to that captured copy.
session::FormRegistry::TypedPickerFactory<BringInRequest> pickerOf(
    BringInMode mode, std::optional<PurchaseOrderPicker> purchase = std::nullopt) {
    return [mode, purchase](session::FormContext& ctx,
                            const BringInRequest* given) -> std::optional<QVariantMap> {
        // With no request, no living target or no database there is no window, and the caller gets
        // the same empty answer as for a cancel.
        if (!given || !given->target || !ctx.database())
            return std::nullopt;
        BringInPicker picker(ctx, mode, *given, purchase ? &*purchase : nullptr);
        if (ctx.dialogs().run(picker) != QDialog::Accepted)
            return std::nullopt;
        return QVariantMap{{kResultKey, QVariant::fromValue(picker.outcome())}};
    };
}

}  // namespace

void registerBringInPickers(session::FormRegistry& registry) {
    registry.registerPicker<BringInRequest>(QString::fromLatin1(kDispatchNotePickerClass),
                                            pickerOf(BringInMode::DispatchNotes));
    registry.registerPicker<BringInRequest>(QString::fromLatin1(kOrderPickerClass),
                                            pickerOf(BringInMode::Orders));
}

void registerPurchaseOrderPickers(session::FormRegistry& registry) {
    // Both run in Orders mode, so they read open documents and reserve them. With ordersOnly the
    // type is fixed at 231; without it, a request of 233 lists received offers and one of 220
    // lists orders of type 231.
    for (const bool ordersOnly : {true, false}) {
        const QString name =
            QString::fromLatin1(ordersOnly ? kPurchaseOrderPickerClass : kPurchaseOfferPickerClass);
        registry.registerPicker<BringInRequest>(
            name, pickerOf(BringInMode::Orders, PurchaseOrderPicker{name, ordersOnly}));
    }
}

BringInResult bringInOutcome(const QVariantMap& answer) {
    // An answer without the key gives a default result: no records, no numbers and linesAdded 0.
    return answer.value(kResultKey).value<BringInResult>();
}

}  // namespace zitra::documents

#include "bring_in_picker.moc"
