/*
 * Shows the stock cards whose change date lies in a chosen range and passes them on to other
 * screens or to the registers. Listing runs one query and puts its rows in the grid's model; from
 * then on the model's rows are the shared state that the row actions, the label actions and the
 * push read, without querying again. So what is acted on is the last listing, even when the date
 * boxes have been changed since. The window is reached through the form registry, under the class
 * name given in the header.
 */
#include "stock/changed_prices_window.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "browse/keyed_actions.h"
#include "browse/rows_model.h"
#include "code_forms/code_form_parts.h"
#include "db/db_error.h"
#include "session/date_refusal.h"
#include "session/form_context.h"
#include "stock/list_card_commands.h"
#include "stock/register_push.h"
#include "stock/stock_pick_list.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::stock {

namespace {

const QString kPriceDocumentList = QStringLiteral("Tfiyatana");

// The grid's model reads the declaration until the window's children are gone, so it lives as long as the
// program.
const browse::BrowseDeclaration& changedPricesColumns() {
    static const browse::BrowseDeclaration columns = [] {
        browse::BrowseDeclaration list;
        const QString shelf = QStringLiteral("###,##0.#0");
        // Each key is also a column selected by changedPriceCards, whose rows fill the grid; a key
        // added here needs its column in that SELECT too.
        list.columns = {{"KODU", "Stok Kodu", {}},
                        {"ADI", "Stok Adı", {}},
                        {"BIRIM", "Birim", {}},
                        {"KDV", "KDV", {}},
                        {"ALISFIYAT", "Alış Fiyatı", QStringLiteral("###,##0.##0")},
                        {"REZERV", "Kar Oranı", {}},
                        {"SFIYAT1TEMP", "Satış Fiyatı 1", shelf},
                        {"SFIYAT2TEMP", "Satış Fiyatı 2", shelf},
                        {"SFIYAT3TEMP", "Satış Fiyatı 3", shelf},
                        {"FDTARIH", "Değişim Tarihi", {}},
                        {"USER", "Değişim Yapan Kullanıcı", {}}};
        return list;
    }();
    return columns;
}

// "Stok Kartları" of the menu's "Fiyatı Değişen Stoklar": the cards whose prices changed in a date range, and
// the push of their prices to the register's back office.
class ChangedPricesWindow : public QWidget {
  public:
    explicit ChangedPricesWindow(session::FormContext& ctx);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void list();
    void push();
    std::optional<QVariantMap> currentRow() const;

    // Held by reference and used by the button and action handlers long after construction, so the
    // context must outlive the window.
    session::FormContext& ctx_;
    browse::RowsModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    ui::DateBox* from_ = nullptr;
    ui::DateBox* to_ = nullptr;
    // Position i stands for the column SFIYAT(i+1)TEMP, which push() relies on.
    QRadioButton* prices_[3] = {};
    QLabel* count_ = nullptr;
};

// Builds the controls, the layout and the actions, but lists nothing: the grid stays empty until
// the user lists or refreshes.
ChangedPricesWindow::ChangedPricesWindow(session::FormContext& ctx) : ctx_(ctx) {
    setWindowTitle(QStringLiteral("Stok Kartları"));
    // With this policy Qt builds the context menu from the widget's own actions, so no menu is put
    // together by hand.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // Read once, so both boxes start on the same day and the first range is that single day.
    const QDate today = ctx.clock().today();
    from_ = new ui::DateBox(today, this);
    from_->setObjectName(QStringLiteral("tarih1"));
    to_ = new ui::DateBox(today, this);
    to_->setObjectName(QStringLiteral("tarih2"));
    session::tellRefusedDates(ctx_.prompter(), {from_, to_});
    auto* listButton = new QPushButton(QStringLiteral("Listele"), this);
    listButton->setObjectName(QStringLiteral("Listele"));
    ui::connect(listButton, &QPushButton::clicked, this, [this] { list(); });
    // Radio buttons with the same parent exclude one another in Qt, so these three act as one
    // choice without a button group.
    for (int i = 0; i < 3; ++i) {
        prices_[i] = new QRadioButton(QStringLiteral("Fiyat %1").arg(i + 1), this);
        prices_[i]->setObjectName(QStringLiteral("fiyat%1").arg(i + 1));
    }
    prices_[0]->setChecked(true);
    auto* pushButton = new QPushButton(QStringLiteral("Kasalara Gönder"), this);
    pushButton->setObjectName(QStringLiteral("KasalaraGonder"));
    ui::connect(pushButton, &QPushButton::clicked, this, [this] { push(); });
    auto* closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    closeButton->setObjectName(QStringLiteral("Kapat"));
    ui::connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    model_ = new browse::RowsModel(changedPricesColumns(), this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("kayitSayisi"));

    ui::Column{ui::Row{QStringLiteral("Tarih"), from_, to_, listButton, prices_[0], prices_[1], prices_[2],
                       pushButton, ui::st, closeButton},
               grid_, ui::Row{ui::st, count_}}
        .attachTo(this);

    // Evaluated while the window is being built: a form registered later does not change the
    // actions of a window already open. The local reference it captures is not needed after the
    // constructor.
    const auto available = [&ctx](const QString& className) { return ctx.forms().isRegistered(className); };
    browse::addKeyedAction(
        this, QStringLiteral("Değiştir"), QStringLiteral("Degistir"), Qt::CTRL | Qt::Key_D, [this] {
            // Without a current row the action does nothing; the other single-card actions follow
            // the same rule.
            if (const auto row = currentRow())
                changeStockCardFromList(ctx_, row->value(QStringLiteral("KODU")).toString());
        });
    browse::addKeyedAction(
        this, QStringLiteral("İncele"), QStringLiteral("Incele"), Qt::CTRL | Qt::Key_I, [this] {
            if (const auto row = currentRow())
                openStockCard(ctx_, row->value(QStringLiteral("KODU")).toString(), QStringLiteral("view"));
        });
    browse::addKeyedAction(this, QStringLiteral("Yenile /Güncelle"), QStringLiteral("Yenile"), {},
                           [this] { list(); });
    browse::addKeyedAction(this, QStringLiteral("Execel Aktar"), QStringLiteral("ExcelAktar"), {}, [this] {
        code_forms::exportToSpreadsheet(ctx_, *grid_, QStringLiteral("Stok Listesi"));
    });
    browse::addKeyedAction(this, QStringLiteral("Stok Hareketleri"), QStringLiteral("Hareketler"),
                           Qt::CTRL | Qt::Key_H, [this] {
                               if (const auto row = currentRow())
                                   openItemMovements(ctx_, *row);
                           });
    browse::addKeyedAction(
        this, QStringLiteral("Stok Ekstresi"), QStringLiteral("Ekstre"), Qt::CTRL | Qt::Key_S,
        [this] {
            // The whole row travels as a QVariantMap inside std::any, so the receiving form must
            // take out exactly that type.
            if (const auto row = currentRow())
                ctx_.forms().open(QString::fromLatin1(kItemStatementClass), std::any(*row));
        },
        available(QString::fromLatin1(kItemStatementClass)));
    // The label screen takes every listed card.
    using L = session::TSirketBilgileri;
    browse::addKeyedAction(
        this, QStringLiteral("Grup Barkod  Yazdır"), QStringLiteral("GrupBarkod"), Qt::CTRL | Qt::Key_G,
        [this] {
            // The rows are fetched when the action runs, not when it is added, so the labels
            // follow the latest listing.
            openStockLabels(ctx_, this, &L::LabelKindBarcode, &L::LabelFromPriceChangeGroupBarcode,
                            model_->rows());
        },
        available(kLabelScreen));
    browse::addKeyedAction(
        this, QStringLiteral("Grup Etiket Yazdır"), QStringLiteral("GrupEtiket"), Qt::CTRL | Qt::Key_E,
        [this] {
            openStockLabels(ctx_, this, &L::LabelKindShelf, &L::LabelFromPriceChangeGroupShelf,
                            model_->rows());
        },
        available(kLabelScreen));
    browse::addKeyedAction(
        this, QStringLiteral("Toplu Fiyat Değiştirme"), QStringLiteral("TopluFiyat"), {},
        [this] { ctx_.forms().open(kPriceDocumentList); }, available(kPriceDocumentList));
    from_->setFocus();
}

// Replaces the rows first, since both the count and the selection are taken from the new model
// content.
void ChangedPricesWindow::list() {
    model_->setRows(
        changedPriceCards(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, from_->date(), to_->date()));
    count_->setText(QString::number(model_->rowCount()));
    // The first card becomes current so that the single-card actions work at once; an empty
    // listing has no index to select.
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));
}

void ChangedPricesWindow::push() {
    // The first price is the fallback should no button be checked. With the second button checked,
    // i is 1 and the column becomes SFIYAT2TEMP.
    QString column = QStringLiteral("SFIYAT1TEMP");
    for (int i = 0; i < 3; ++i)
        if (prices_[i]->isChecked())
            column = QStringLiteral("SFIYAT%1TEMP").arg(i + 1);
    // Hands over every listed card, not just the current one.
    pushChangedPrices(ctx_, model_->rows(), column);
}

// Returns a copy of the row, so the caller's map stays valid if the list is refreshed while a form
// opened from it is in use.
std::optional<QVariantMap> ChangedPricesWindow::currentRow() const {
    const QModelIndex index = grid_->currentIndex();
    if (!index.isValid())
        return std::nullopt;
    // The grid's row number is used directly as an index into the model's rows. This holds because
    // the grid shows model_ itself; a sorting or filtering proxy in between would need its index
    // mapped back first.
    return model_->rows().at(static_cast<std::size_t>(index.row()));
}

// The try block spans the whole function because Qt does not support exceptions leaving an event
// handler; they are reported to the user here instead. A key taken by handleListWindowKey does not
// reach the base class.
void ChangedPricesWindow::keyPressEvent(QKeyEvent* event) try {
    if (handleListWindowKey(this, event))
        return;
    QWidget::keyPressEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

}  // namespace

std::vector<QVariantMap> changedPriceCards(db::Database& db, const QString& company, const QDate& from,
                                           const QDate& to) {
    // Reads more columns than the grid shows, because whole rows are handed to the movements, the
    // statement, the labels and the push. A card with a null FDTARIH is left out, and a start date
    // after the end date gives no rows.
    return db.rows(
        QStringLiteral("SELECT USER, FDTARIH, REZERV, SIRA, URUNADI, SIRKOD, KODU, ADI, BIRIM, GIRMIK, "
                       "CIKMIK, MEVCUT, KDVD, USDALIS, ALISFIYAT, SFIYAT1, SFIYAT2, SFIYAT3, "
                       "SFIYAT1TEMP, SFIYAT2TEMP, SFIYAT3TEMP, KDV, GRUPKODU, BARKODU, BARKODU1, "
                       "BARKODU2, BARKODU3, BARKODU4, BARKODU5, BARKODU6, BARKODU7, BARKODU8, "
                       "BARKODU9, BARKODU10, DOVIZTURU, RENK_KODU, alternatifstok4, GRUPKODU1 "
                       "FROM stok WHERE SIRKOD = ? AND FDTARIH BETWEEN ? AND ? ORDER BY SIRA"),
        {company, from, to});
}

// The window class is local to this source, so other code opens it by its registered name; each
// call of the factory makes a new window.
void registerChangedPricesForm(session::FormRegistry& registry) {
    registry.registerForm(QString::fromLatin1(kChangedPricesClass),
                          [](session::FormContext& ctx) { return new ChangedPricesWindow(ctx); });
}

}  // namespace zitra::stock
