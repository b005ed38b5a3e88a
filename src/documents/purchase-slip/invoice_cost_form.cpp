/*
 * Shows the cost rows of the request in one grid, and the prices of the current row's stock card
 * in nine boxes and a second, one-row grid. Everything meets in card_: a row change loads it
 * afresh, readBox parses a box into it, and showCard paints the boxes and the small grid back from
 * it. Leaving certain boxes, or typing a margin, runs a price rule of cost_card.h between those
 * two steps. Saving first reads all boxes, then passes the card to saveCostCard; a refusal or a
 * database error ends it there, with the typed text still in the boxes.
 */
#include "documents/purchase-slip/invoice_cost_form.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <map>

#include "browse/keyed_actions.h"
#include "browse/rows_model.h"
#include "card_form/invalid_number.h"
#include "documents/family/invoice_cost.h"
#include "documents/purchase-slip/cost_card.h"
#include "format/masks.h"
#include "format/number_text.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "text/source_text.h"
#include "ui/grid_setup.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::documents {

namespace {

using text::s;

// A price box of the group: its object name, caption (for the refusal) and the card's value it shows.
struct PriceBox {
    // Also the key in boxes_, the name the layout asks for and the one eventFilter compares, so
    // renaming a box means changing it there too.
    const char* name;
    const char* caption;
    // One of the two pointers is set for a box. A plain price is reached by member pointer; C++
    // has no member pointer to a single element of an array member, so the sale prices go through
    // a function.
    double CostCard::*single = nullptr;
    double* (*element)(CostCard&) = nullptr;
};

double* sale(CostCard& c, std::size_t i) {
    return &c.sale[i];
}
double* saleWithVat(CostCard& c, std::size_t i) {
    return &c.saleWithVat[i];
}

// The order counts in saveCard: the boxes are read in it, so of two unreadable boxes the earlier
// one here is reported.
const std::vector<PriceBox>& priceBoxes() {
    static const std::vector<PriceBox> boxes{
        {"DBEdit55", "Alış Fiyatı KDV'siz", &CostCard::purchaseWithoutVat},
        {"DBEdit6", "Alış Fiyatı KDV Dahil", &CostCard::purchaseWithVat},
        {"DBEdit33", "Satış Fiyatı 1 KDV'siz", nullptr, [](CostCard& c) { return sale(c, 0); }},
        {"DBEdit34", "Satış Fiyatı 2 KDV'siz", nullptr, [](CostCard& c) { return sale(c, 1); }},
        {"DBEdit35", "Satış Fiyatı 3 KDV'siz", nullptr, [](CostCard& c) { return sale(c, 2); }},
        {"DBEdit7", "Satış Fiyatı 1 KDV Dahil", nullptr, [](CostCard& c) { return saleWithVat(c, 0); }},
        {"DBEdit8", "Satış Fiyatı 2 KDV Dahil", nullptr, [](CostCard& c) { return saleWithVat(c, 1); }},
        {"DBEdit9", "Satış Fiyatı 3 KDV Dahil", nullptr, [](CostCard& c) { return saleWithVat(c, 2); }},
        {"DBEdit32", "Kar Oranı %", &CostCard::margin},
    };
    return boxes;
}

// Returns a reference so that readBox can write and showCard can read through the same lookup. A
// box with neither pointer set would end in a call through null.
double& valueOf(CostCard& card, const PriceBox& box) {
    return box.single ? card.*box.single : *box.element(card);
}

browse::BrowseDeclaration costColumns() {
    browse::BrowseDeclaration list;
    const QString& price = format::kPriceMask;
    const QString& amount = format::kAmountMask;
    list.columns = {{"SIRA", s("Sıra No")},
                    {"TARIH", s("Tarih")},
                    {"MALKODU", s("Stok Kodu")},
                    {"MALADI", s("Stok Adı")},
                    {"BIRIM", s("Birim")},
                    {"NETALISFIYAT", s("Net Alış Fiyatı"), price},
                    {"SATISFIYAT", s("Net Satış Fiyatı"), price},
                    {"KARORAN", s("Kar Oranı"), amount},
                    {"KAR", s("Kar"), price},
                    {"MIKTAR", s("Miktar")},
                    {"TOPLAMKAR", s("Toplam Kar"), amount}};
    // Derived from the columns, so a column added above cannot be missing from the fields.
    for (const browse::BrowseColumn& column : list.columns) list.fields << column.field;
    return list;
}

// The field names must match the keys showCard puts into its single row.
browse::BrowseDeclaration cardColumns() {
    browse::BrowseDeclaration list;
    list.columns = {{"ADI", s("Stok Adı")},
                    {"ALISFIYAT", s("Alış Fiyat"), s("###,##0.##0")},
                    {"SFIYAT1TEMP", s("Satış Ffiyatı"), s("###,##0.##0")},
                    {"REZERV", s("Kar Oran"), format::kAmountMask}};
    for (const browse::BrowseColumn& column : list.columns) list.fields << column.field;
    return list;
}

// The cost rows of a purchase document and the prices of the current row's card.
class InvoiceCostForm : public browse::KeyedWindow {
  public:
    InvoiceCostForm(session::FormContext& ctx, const InvoiceCostRequest& request)
        : ctx_(ctx), rowsList_(costColumns()), cardList_(cardColumns()) {
        setObjectName(QString::fromLatin1(kInvoiceCostFormClass));
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(request.caption.isEmpty() ? s("Fatura Maliyet") : request.caption);
        name_ = new QLabel;
        name_->setObjectName(s("Label1"));
        auto* close = new QPushButton(s("Kapat"));
        close->setObjectName(s("dxButton1"));
        ui::connect(close, &QPushButton::clicked, this, &QWidget::close);
        rows_ = new browse::RowsModel(rowsList_, this);
        rows_->setRows(request.rows);
        grid_ = new QTableView;
        grid_->setObjectName(s("DBGrid1"));
        grid_->setModel(rows_);
        ui::makeReadOnlyRowGrid(grid_);
        cardRow_ = new browse::RowsModel(cardList_, this);
        cardGrid_ = new QTableView;
        cardGrid_->setObjectName(s("DBGrid2"));
        cardGrid_->setModel(cardRow_);
        ui::makeReadOnlyRowGrid(cardGrid_);
        for (const PriceBox& box : priceBoxes()) {
            auto* edit = new QLineEdit;
            edit->setObjectName(QString::fromLatin1(box.name));
            // Lets eventFilter see the box's Enter key and its loss of focus before the box does.
            edit->installEventFilter(this);
            boxes_[box.name] = edit;
        }
        auto* save = new QPushButton(s("Kaydet F2"));
        save->setObjectName(s("dxButton2"));
        // Enter is used to move between the boxes, so it must not press this button as a dialog's
        // default.
        save->setAutoDefault(false);
        ui::connect(save, &QPushButton::clicked, this, [this] { saveCard(); });

        using namespace ui;
        Column{
            Row{name_, close}, grid_,
            Row{Group{s("Fiyat Bilgisi"),
                      {Form{s("Alış Fiyatı"), Row{box("DBEdit55"), box("DBEdit6")}, br, s("Satış Fiyatı 1"),
                            Row{box("DBEdit33"), box("DBEdit7")}, br, s("Satış Fiyatı 2"),
                            Row{box("DBEdit34"), box("DBEdit8")}, br, s("Satış Fiyatı 3"),
                            Row{box("DBEdit35"), box("DBEdit9")}, br, s("Kar Oranı %"), box("DBEdit32")},
                       save}},
                cardGrid_}}
            .attachTo(this);

        // Connected after setModel, which gives the view a new selection model, and before
        // selectRow below, whose change of row loads the first card.
        ui::connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                    [this] { loadCurrentCard(); });
        // textEdited reports typing but not setText, so the repaint below does not come back here.
        // A half-typed number is no mistake yet, hence no message. With a purchase price of 50,
        // typing 25 puts 62,5 into DBEdit7 at once.
        ui::connect(box("DBEdit32"), &QLineEdit::textEdited, this, [this] {
            if (readBox("DBEdit32", false)) {
                marginTyped(*card_);
                // The margin box is left alone: repainting it would replace the text under the
                // cursor in the middle of typing.
                showCard({"DBEdit32"});
            }
        });
        setContextMenuPolicy(Qt::ActionsContextMenu);
        browse::addKeyedAction(this, s("Kaydet"), s("Kaydet"), Qt::Key_F2, [this] { saveCard(); });
        browse::addKeyedAction(this, s("Fiyat Değiştir"), s("FiyatDegistir"), Qt::CTRL | Qt::Key_F,
                               [this] { box("DBEdit7")->setFocus(); });
        // Without rows no card is loaded, and this call leaves the boxes empty and disabled.
        showCard();
        if (rows_->rowCount() > 0)
            grid_->selectRow(0);
        grid_->setFocus();
    }

    // Child widgets left to the base destructor go after this class's members are destroyed. The
    // grids are deleted first, while the card, the boxes and the models their handlers use still
    // exist.
    ~InvoiceCostForm() override {
        delete grid_;
        delete cardGrid_;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override try {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit)
            return KeyedWindow::eventFilter(watched, event);
        const QString name = edit->objectName();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Enter walks DBEdit55, 6, 7, 8, 9 and stops there; from the margin it goes to
            // DBEdit7. In the remaining boxes Enter is not intercepted.
            static const std::map<QString, QString> next{{"DBEdit55", "DBEdit6"},
                                                         {"DBEdit6", "DBEdit7"},
                                                         {"DBEdit7", "DBEdit8"},
                                                         {"DBEdit8", "DBEdit9"},
                                                         {"DBEdit32", "DBEdit7"}};
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && next.count(name)) {
                // Moving the focus sends the box being left its FocusOut, so its price rule runs
                // through the branch below.
                box(next.at(name).toLatin1().constData())->setFocus();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && card_) {
            // Text that is no number is reported and stays in the box, while the card keeps its
            // last readable value and no rule runs.
            if (readBox(name.toLatin1().constData(), true)) {
                if (name == QLatin1String("DBEdit6"))
                    purchasePriceLeft(*card_);
                else if (name == QLatin1String("DBEdit7"))
                    salePriceLeft(*card_);
                else if (name == QLatin1String("DBEdit32"))
                    marginLeft(*card_);
                // All boxes are repainted because a rule may change another box than the one left:
                // with a purchase price of 100, leaving DBEdit7 at 150 sets the margin to 50.
                showCard();
            }
        }
        // A FocusOut is passed on after its rule has run, since the line edit has work of its own
        // to do on it.
        return KeyedWindow::eventFilter(watched, event);
    } catch (...) {
        // An exception must not escape from an event handler into Qt's event loop, so the function
        // try block ends here.
        return ui::toldHandlerError(true);
    }

  private:
    // Throws std::out_of_range for a name that priceBoxes lacks. The key is a std::string, so the
    // text is compared and not the pointer.
    QLineEdit* box(const char* name) const { return boxes_.at(name); }

    // The box's number into the card; text that is no number is refused (told once, when `tell`).
    bool readBox(const char* name, bool tell) {
        if (!card_)
            return false;
        for (const PriceBox& b : priceBoxes()) {
            if (qstrcmp(b.name, name) != 0)
                continue;
            const QString text = box(name)->text().trimmed();
            // A cleared box counts as a price of 0, not as an error.
            const std::optional<double> value = text.isEmpty() ? 0.0 : format::parseNumber(text);
            if (!value) {
                if (tell)
                    ctx_.prompter().warning(card_form::invalidNumberMessage(s(b.caption), text));
                return false;
            }
            valueOf(*card_, b) = *value;
            return true;
        }
        return false;
    }

    // Names in keep retain both their text and their enabled state. Without a card the boxes are
    // emptied and disabled, so nothing can be typed that has no card to go to.
    void showCard(const QStringList& keep = {}) {
        for (const PriceBox& b : priceBoxes()) {
            if (keep.contains(QString::fromLatin1(b.name)))
                continue;
            box(b.name)->setText(card_ ? format::formatGeneral(valueOf(*card_, b)) : QString());
            box(b.name)->setEnabled(card_.has_value());
        }
        name_->setText(card_ ? card_->name : QString());
        // Filled from card_ and not from the database, so corrections not yet saved show here as
        // well.
        std::vector<QVariantMap> shown;
        if (card_)
            shown.push_back({{"ADI", card_->name},
                             {"ALISFIYAT", card_->purchaseWithVat},
                             {"SFIYAT1TEMP", card_->saleWithVat[0]},
                             {"REZERV", card_->margin}});
        cardRow_->setRows(std::move(shown));
    }

    // A card read afresh for the current row; what was typed for another row and not saved is dropped.
    void loadCurrentCard() {
        // Dropped before the load: if that fails or finds nothing, the previous row's card must
        // not stay behind, where a save would write it.
        card_.reset();
        const int row = grid_->currentIndex().row();
        // The row is -1 when the grid has no current index.
        if (row >= 0 && row < int(rows_->rows().size())) {
            const QString code = rows_->rows()[std::size_t(row)].value(s("MALKODU")).toString().trimmed();
            try {
                card_ = loadCostCard(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, code);
            } catch (const db::DbError& error) {
                ctx_.prompter().error(error.message());
            }
        }
        showCard();
    }

    void saveCard() {
        if (!card_)
            return;
        // F2 does not take the focus from the box being typed in, so its text may not have reached
        // the card yet. One unreadable box stops the save before the database is touched.
        for (const PriceBox& b : priceBoxes())
            if (!readBox(b.name, true))
                return;
        try {
            const QString refused = saveCostCard(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, *card_,
                                                 ctx_.clock().today(), ctx_.sirketBilgileri().UserName);
            if (!refused.isEmpty()) {
                ctx_.prompter().warning(refused);
                return;
            }
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return;
        }
        // The save fills in values of the card itself, such as the margin. The repaint comes
        // before the focus moves, because a box losing the focus is read once more and must then
        // hold the saved figures.
        showCard();
        grid_->setFocus();
    }

    // Held by reference: the context must outlive the window.
    session::FormContext& ctx_;
    browse::BrowseDeclaration rowsList_;
    browse::BrowseDeclaration cardList_;
    browse::RowsModel* rows_ = nullptr;
    browse::RowsModel* cardRow_ = nullptr;
    QTableView* grid_ = nullptr;
    QTableView* cardGrid_ = nullptr;
    QLabel* name_ = nullptr;
    std::map<std::string, QLineEdit*> boxes_;
    // Empty while no row is current, when the row's code has no card and after a failed load; the
    // handlers test it before use.
    std::optional<CostCard> card_;
};

}  // namespace

void registerInvoiceCostForm(session::FormRegistry& registry) {
    registry.registerForm<InvoiceCostRequest>(
        QString::fromLatin1(kInvoiceCostFormClass),
        [](session::FormContext& ctx, const InvoiceCostRequest* request) -> QWidget* {
            // The request comes as a pointer and the constructor wants a reference, which
            // session::orEmpty supplies. The window deletes itself on closing.
            return new InvoiceCostForm(ctx, session::orEmpty(request));
        },
        session::Opening::Maximised);
}

}  // namespace zitra::documents
