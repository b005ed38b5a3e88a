/*
 * Shows the stored producer receipts in a searchable list with a footer that counts them and sums
 * their gross amounts. The context menu opens the receipt window for a new receipt, for editing or
 * for viewing, and exports the grid; Enter recomputes the current row in the database. The receipt
 * window calls back through refreshProducerReceiptList after it saves, deletes or closes, so the
 * list follows its changes.
 */
#include "orchard/producer_receipt_list.h"

#include <QAction>
#include <QComboBox>
#include <QTableView>
#include <QVBoxLayout>

#include <stdexcept>

#include "browse/browser_widget.h"
#include "browse/grid_summary.h"
#include "code_forms/code_form_parts.h"
#include "db/db_error.h"
#include "orchard/producer_receipt_form.h"
#include "orchard/producer_receipts.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"

namespace zitra::orchard {

namespace {

// Used twice: for the browser itself and for the footer, which needs the same columns.
browse::BrowseDeclaration receiptList() {
    const QString amount = QStringLiteral("###,##0.00");
    browse::BrowseDeclaration list;
    list.table = QStringLiteral("mustahsilmakbuzu");
    // Every stored receipt column is read, including those without a grid column below.
    list.fields = producerReceiptColumns();
    // MAKNO identifies a row, and the editor and the recompute both find the receipt by it.
    list.keyColumns = {QStringLiteral("MAKNO")};
    list.columns = {{"TARIH", QStringLiteral("Tarih"), {}},
                    {"MAKNO", QStringLiteral("Mak No"), {}},
                    {"ADISOYADI", QStringLiteral("Adı Soyadı"), {}},
                    {"BOLGESI", QStringLiteral("Bölgesi"), {}},
                    {"MALADI", QStringLiteral("Meyve"), {}},
                    {"MIKTAR", QStringLiteral("Miktar Kg"), QStringLiteral("###,##0")},
                    {"FIYATI", QStringLiteral("Fiyat"), QStringLiteral("###,##0.###")},
                    {"TUTARI", QStringLiteral("Tutar"), amount},
                    {"STOPAJORANI", QStringLiteral("Stp Oranı%"), {}},
                    {"STOPAJTUTARI", QStringLiteral("Stopaj Tutarı"), amount},
                    {"BAGKURORANI", QStringLiteral("Bağ%"), {}},
                    {"BAGKURTUTARI", QStringLiteral("Bağkur Tutarı"), amount},
                    {"ODENEN", QStringLiteral("Ödenen"), amount},
                    {"TICBORORANI", QStringLiteral("Tic%"), {}},
                    {"TICBORTUTARI", QStringLiteral("Tic.Bor.Tutarı"), amount},
                    {"KKULLANICI", QStringLiteral("Kayıt Kullanıcı"), {}},
                    {"DKULLANICI", QStringLiteral("Değiştiren Kullanıcı"), {}}};
    list.openingOrder = QStringLiteral("TARIH");
    list.searchKinds = {{QStringLiteral("Makbuz No"), QStringLiteral("MAKNO"), {}, true},
                        {QStringLiteral("Adı Soyadı"), QStringLiteral("ADISOYADI"), {}, false},
                        {QStringLiteral("Meyve Adı"), QStringLiteral("MALADI"), {}, false}};
    return list;
}

class ProducerReceiptList : public QWidget {
  public:
    explicit ProducerReceiptList(session::FormContext& ctx);
    void refresh() { browser_->refresh(); }

  private:
    void openEditor(bool existing, bool viewOnly, const QString& emptyMessage);
    void recomputeCurrent();
    void exportGrid();

    // Held by reference, so the context must outlive the window.
    session::FormContext& ctx_;
    browse::BrowserWidget* browser_;
    browse::GridSummary* footer_;
};

ProducerReceiptList::ProducerReceiptList(session::FormContext& ctx)
    : ctx_(ctx),
      browser_(new browse::BrowserWidget(receiptList(), *ctx.database(), ctx.sirketBilgileri().SIRKOD, this)),
      footer_(nullptr) {
    setObjectName(QString::fromLatin1(kProducerReceiptListClass));
    setWindowTitle(QStringLiteral("Müstahsil Makbuzları"));
    // Closing destroys this window, unlike the receipt window, which is kept, so a refresh may
    // find no list.
    setAttribute(Qt::WA_DeleteOnClose);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    browser_->setTypingPause(ctx.clock().typingPause());
    // Index 1 is the second entry, which in searchKinds order is "Adı Soyadı". Reordering the
    // search kinds changes what the window starts with.
    if (auto* kinds = browser_->findChild<QComboBox*>(QStringLiteral("kr")))
        kinds->setCurrentIndex(1);
    // The footer and every group the user makes count the receipts and sum their amounts, over the whole
    // result, not only the rows read so far. It follows each new listing and each recomputed row once the
    // model has finished changing.
    footer_ = new browse::GridSummary(
        {{QStringLiteral("MAKNO"), browse::SummaryCell::Kind::Count, {}},
         {QStringLiteral("TUTARI"), browse::SummaryCell::Kind::Sum, QStringLiteral("###,##0.00")}},
        receiptList().columns, browse::GridSummary::Grouping::ByColumn, this);
    footer_->setObjectName(QStringLiteral("footer"));
    QAbstractItemModel* rows = browser_->grid()->model();
    const auto follow = [this] { footer_->setRows(browser_->rows()); };
    // Queued, so the footer is filled from the event loop after the model's signal has returned.
    // Calling rows() directly could make the model read further rows in the middle of its own
    // reset.
    ui::connect(rows, &QAbstractItemModel::modelReset, this, follow, Qt::QueuedConnection);
    ui::connect(rows, &QAbstractItemModel::dataChanged, this, follow, Qt::QueuedConnection);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    layout->addWidget(footer_);
    // Actions added to the widget form its context menu because of the policy set above, in the
    // order they are added.
    const auto action = [this](const QString& caption, const QString& name, std::function<void()> run) {
        auto* entry = new QAction(caption, this);
        entry->setObjectName(name);
        // The wrapper drops the checked flag that triggered carries.
        ui::connect(entry, &QAction::triggered, this, [run] { run(); });
        addAction(entry);
    };
    action(QStringLiteral("Ekle"), QStringLiteral("Ekle"), [this] { openEditor(false, false, {}); });
    action(QStringLiteral("Değiştir"), QStringLiteral("Degistir"),
           [this] { openEditor(true, false, QStringLiteral("Ekranda Değiştirilecek Bilgi Yok")); });
    action(QStringLiteral("İncele"), QStringLiteral("Incele"),
           [this] { openEditor(true, true, QStringLiteral("Ekranda İncelenecek Bilgi Yok Bilgi Yok")); });
    action(QStringLiteral("Excel'e Aktar"), QStringLiteral("ExceleAktar"), [this] { exportGrid(); });
    // Enter in the grid recomputes the row; the list's own Enter (a pick) is not used here.
    ui::onEnter(browser_->grid(), [this] { recomputeCurrent(); });
    resize(1100, 650);
    // Comes last, after the signals are connected, so the footer also picks up the first listing.
    browser_->showOpeningRows();
}

// For a new receipt the request keeps its defaults and viewOnly and emptyMessage are not used. For
// an existing one a current row is required; without it the user gets emptyMessage and no window
// opens.
void ProducerReceiptList::openEditor(bool existing, bool viewOnly, const QString& emptyMessage) {
    session::UGMustahsil_ request;
    if (existing) {
        const auto current = browser_->currentRow();
        if (!current) {
            ctx_.prompter().information(emptyMessage);
            return;
        }
        request.OpenExisting = true;
        request.FISNO = current->value(QStringLiteral("MAKNO")).toDouble();
        request.ViewOnly = viewOnly;
    }
    // If the receipt window is already visible it is only brought to the front, and this request
    // has no effect.
    openProducerReceipt(ctx_, request);
}

void ProducerReceiptList::recomputeCurrent() {
    // The row number is taken before the database call, so the result replaces the row whose MAKNO
    // was sent.
    const int row = browser_->currentIndex();
    const auto current = browser_->currentRow();
    if (!current)
        return;
    try {
        // Only a returned record replaces the row; without one the grid stays as it is. Replacing
        // a single row avoids listing everything again, and the footer follows through
        // dataChanged. Figures that cannot be computed and database errors are both reported as
        // messages, and the row keeps its old values.
        if (const auto written = recomputeStoredReceipt(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD,
                                                        current->value(QStringLiteral("MAKNO")).toDouble(),
                                                        ctx_.sirketBilgileri().UserName))
            browser_->replaceRow(row, *written);
    } catch (const std::invalid_argument& error) {
        ctx_.prompter().error(QString::fromUtf8(error.what()));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(QString::fromStdString(error.what()));
    }
}

void ProducerReceiptList::exportGrid() {
    // Called for its effect alone: it loads the remaining rows into the grid, which is what the
    // export reads.
    browser_->rows();  // every row, not only those read so far
    code_forms::exportToSpreadsheet(ctx_, *browser_->grid(), QStringLiteral("Müstahsil Makbuzları"));
}

}  // namespace

void registerProducerReceiptList(session::FormRegistry& registry) {
    registry.registerForm(QString::fromLatin1(kProducerReceiptListClass),
                          [](session::FormContext& ctx) { return new ProducerReceiptList(ctx); });
}

// Does nothing when no receipt list is open, so callers need not check first.
void refreshProducerReceiptList(session::FormContext& ctx) {
    if (auto* list = dynamic_cast<ProducerReceiptList*>(
            ctx.forms().latest(QString::fromLatin1(kProducerReceiptListClass))))
        list->refresh();
}

}  // namespace zitra::orchard
