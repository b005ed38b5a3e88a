/*
 * Shows the company's product keys in a grid and lets the user bind a stock card to each by typing
 * a code or picking from the stock list. The window supplies the row editor with callbacks: they
 * fetch the stored row, write it, put the written row back into the model and fill the name and
 * unit from the card. The grid stays empty until the list button is pressed, which first writes
 * pending typing, then creates missing key rows and loads them.
 */
#include "stock/sale_keys_window.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTableView>

#include "browse/keyed_actions.h"
#include "browse/row_editor.h"
#include "browse/rows_model.h"
#include "db/column_widths.h"
#include "session/form_context.h"
#include "stock/sale_keys.h"
#include "stock/stock_pick_list.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::stock {

namespace {

browse::BrowseDeclaration keyColumns() {
    browse::BrowseDeclaration list;
    list.columns = {{"SIRA", QStringLiteral("SIRA"), {}},
                    {"ETIKETKODU", QStringLiteral("Etiket Kodu"), {}},
                    {"KODU", QStringLiteral("Barkodu"), {}},
                    {"ADI", QStringLiteral("Stok Adı"), {}},
                    {"BIRIM", QStringLiteral("Birim"), {}}};
    return list;
}

// "ETİKETLİ TUŞ TANIMI": the company's product keys, a stock card typed or picked into each; a key row is
// written when the cursor leaves it.
class SaleKeysWindow : public browse::KeyedWindow {
  public:
    explicit SaleKeysWindow(session::FormContext& ctx);
    // The grid is a child widget and would otherwise go only in the base destructor, after
    // columns_ is gone. Deleting it here takes it down while the members still exist, and Qt
    // removes it from the parent's children, so it is not deleted twice.
    ~SaleKeysWindow() override { delete grid_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    db::Database& db() { return *ctx_.database(); }
    QString company() const { return ctx_.sirketBilgileri().SIRKOD; }
    void list();
    void setCell(int row, const QString& field, const QVariant& value);
    std::optional<QVariant> pickCard(const QString& field);

    session::FormContext& ctx_;
    // Kept as a member because setCell searches it for a field's position; it has to be filled
    // before the constructor body hands it to the model.
    browse::BrowseDeclaration columns_ = keyColumns();
    browse::RowsModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    browse::InPlaceRowEditor* editor_ = nullptr;
};

SaleKeysWindow::SaleKeysWindow(session::FormContext& ctx) : ctx_(ctx) {
    setWindowTitle(QStringLiteral("ETİKETLİ TUŞ TANIMI"));
    setObjectName(QString::fromLatin1(kSaleKeysClass));
    setContextMenuPolicy(Qt::ActionsContextMenu);
    model_ = new browse::RowsModel(columns_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setModel(model_);

    browse::RowEditDeclaration editing;
    const auto width = [this](const char* column) {
        return db::columnWidth(db(), QStringLiteral("etiketlituslar"), QString::fromLatin1(column));
    };
    // The widths of the stock columns come from the table etiketlituslar itself. SIRA and
    // ETIKETKODU get no width and carry the opposite flag, in line with writeSaleKey, which does
    // not write them.
    editing.columns = {{QStringLiteral("SIRA"), browse::CellKind::Whole, 0, true},
                       {QStringLiteral("ETIKETKODU"), browse::CellKind::Text, 0, true},
                       {QStringLiteral("KODU"), browse::CellKind::Text, width("KODU"), false},
                       {QStringLiteral("ADI"), browse::CellKind::Text, width("ADI"), false},
                       {QStringLiteral("BIRIM"), browse::CellKind::Text, width("BIRIM"), false}};
    editing.storedRow = [this](int row) { return model_->rows().at(static_cast<std::size_t>(row)); };
    // The key comes from the stored row, not from the typed values, so the update finds the row it
    // was loaded from. No refusal text is returned from here.
    editing.write = [this](const QVariantMap& stored, const QVariantMap& typed) -> std::optional<QString> {
        writeSaleKey(db(), company(), stored.value(QStringLiteral("ETIKETKODU")).toString(), typed);
        return std::nullopt;
    };
    editing.written = [this](int row, const QVariantMap& written) { model_->replaceRow(row, written); };
    editing.pick = [this](const QString& field, const QVariantMap&) { return pickCard(field); };
    editing.pickColumns = {QStringLiteral("KODU"), QStringLiteral("ADI")};
    editing.pickButtons = true;
    // A code typed into a key names its card: the name and unit come with it. An unknown code stays as typed.
    editing.cellChanged = [this](int row, const QString& field, const QVariant& value) {
        // Only a change of KODU looks up a card. The name and unit set below are changes of other
        // fields, so they would stop at this test and start no further lookup.
        if (field != QLatin1String("KODU"))
            return;
        // saleKeyCard also finds nothing for an empty code, so clearing KODU leaves the name and
        // unit as they are.
        if (const auto card = saleKeyCard(db(), company(), value.toString())) {
            setCell(row, QStringLiteral("ADI"), card->value(QStringLiteral("ADI")));
            setCell(row, QStringLiteral("BIRIM"), card->value(QStringLiteral("BIRIM")));
        }
    };
    editing.tell = [this](const QString& message) { ctx_.prompter().error(message); };
    editor_ = new browse::InPlaceRowEditor(grid_, std::move(editing));

    auto* listButton = new QPushButton(QStringLiteral("Listele"), this);
    listButton->setObjectName(QStringLiteral("Listele"));
    ui::connect(listButton, &QPushButton::clicked, this, [this] { list(); });
    auto* closeButton = new QPushButton(QStringLiteral("Çıkış"), this);
    closeButton->setObjectName(QStringLiteral("Cikis"));
    ui::connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    browse::addKeyedAction(this, QStringLiteral("Çıkış"), QStringLiteral("CikisMenu"), Qt::Key_Escape,
                           [this] { close(); });

    ui::Column{ui::Row{listButton, closeButton, ui::st}, grid_}.attachTo(this);
}

void SaleKeysWindow::list() {
    // On a false result the current rows stay, because setRows below would replace them together
    // with the typing.
    if (!editor_->postPending())
        return;
    // Seeding comes before reading so that a company's first listing already shows its keys; on
    // later listings it finds rows and adds none.
    seedSaleKeys(db(), company());
    model_->setRows(saleKeys(db(), company()));
}

// Writes through the model the grid is showing, as an edit of the cell. The position in columns_
// serves as the model column, so BIRIM lands in column 4; a field that is not declared changes
// nothing.
void SaleKeysWindow::setCell(int row, const QString& field, const QVariant& value) {
    QAbstractItemModel* shown = grid_->model();
    for (int column = 0; column < columns_.columns.size(); ++column)
        if (columns_.columns.at(column).field == field)
            shown->setData(shown->index(row, column), value.toString(), Qt::EditRole);
}

std::optional<QVariant> SaleKeysWindow::pickCard(const QString& field) {
    const auto card = ctx_.pickers().pick(QString::fromLatin1(kStockPickListClass), {});
    if (!card)
        return std::nullopt;
    // The whole card goes into the row under the cursor, whichever of the two pick columns was
    // used. A cancelled pick has already returned, so it leaves the row unchanged.
    const int row = grid_->currentIndex().row();
    for (const char* column : {"KODU", "ADI", "BIRIM"})
        setCell(row, QString::fromLatin1(column), card->value(QString::fromLatin1(column)));
    // The editor gets the value for the cell the pick started from: the code for KODU, the name
    // for ADI.
    return card->value(field);
}

// A key still being typed is written, not lost.
void SaleKeysWindow::closeEvent(QCloseEvent* event) try {
    editor_->postPending();
    QWidget::closeEvent(event);
} catch (...) {
    // Qt calls this handler from its event processing, where an exception must not escape, so a
    // failed write is shown to the user here.
    ui::tellCurrentException();
}

}  // namespace

// The registry holds a factory under the class name, so a window is built only when the form is
// asked for.
void registerSaleKeysForm(session::FormRegistry& registry) {
    registry.registerForm(
        QString::fromLatin1(kSaleKeysClass),
        [](session::FormContext& ctx) { return new SaleKeysWindow(ctx); }, session::Opening::Maximised);
}

}  // namespace zitra::stock
