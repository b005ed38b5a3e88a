/*
 * Marks serials as sold on a sale line: a serial entered in the edit goes to sellSerial, and the
 * grid shows the line's serials from saleLineSerials. Releasing works on the grid's current row,
 * which the arrow keys move while the cursor stays in the edit. Each successful change is followed
 * by reload, so the grid shows what is stored and not a local guess.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "browse/keyed_actions.h"
#include "browse/rows_model.h"
#include "db/column_widths.h"
#include "session/form_context.h"
#include "stock/serial_store.h"
#include "stock/serial_windows_parts.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "ui/text_limit.h"

namespace zitra::stock {

namespace {

browse::BrowseDeclaration soldColumns() {
    browse::BrowseDeclaration list;
    list.columns = {{QStringLiteral("ALISFATNO"), QStringLiteral("Alış Faturası No"), {}},
                    {QStringLiteral("ALISFISTAR"), QStringLiteral("Alış Faturası Tarihi"), {}},
                    {QStringLiteral("SERINO"), QStringLiteral("Ürün Seri No"), {}},
                    {QStringLiteral("SATFATNO"), QStringLiteral("Satış Fatura Nosu"), {}}};
    list.rowStyle = [](const QVariantMap& row) {
        browse::RowStyle style;
        // Rows with a sale invoice number are shown in light grey. An empty or null number
        // converts to 0 and keeps the normal colour.
        if (row.value(QStringLiteral("SATFATNO")).toDouble() != 0)
            style.colour = QColor(221, 221, 221);
        return style;
    };
    return list;
}

// "Ürün Seri Numarası Girişi" of a sale line: a serial read into the edit is marked sold on the line.
class SerialSaleWindow : public browse::KeyedWindow {
  public:
    SerialSaleWindow(session::FormContext& ctx, const session::UGFaturaSeriNo_& line);
    // Takes the grid down while columns_ and the other members still exist; the base destructor
    // would delete it only after them.
    ~SerialSaleWindow() override { delete grid_; }

  private:
    db::Database& db() { return *ctx_.database(); }
    QString company() const { return ctx_.sirketBilgileri().SIRKOD; }
    void reload();
    void sell();
    void release();
    void moveBy(int step);

    session::FormContext& ctx_;
    // A copy, so the caller's line may go while the window is open.
    const session::UGFaturaSeriNo_ line_;
    browse::BrowseDeclaration columns_ = soldColumns();
    browse::RowsModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QLineEdit* serial_ = nullptr;
};

SerialSaleWindow::SerialSaleWindow(session::FormContext& ctx, const session::UGFaturaSeriNo_& line)
    : ctx_(ctx), line_(line) {
    setWindowTitle(QStringLiteral("Ürün Seri Numarası Girişi"));
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* name = new QLabel(line_.MALADI, this);
    name->setObjectName(QStringLiteral("UrunAdi"));
    serial_ = new QLineEdit(this);
    serial_->setObjectName(QStringLiteral("SeriNo"));
    // The edit accepts no more characters than the SERINO column of urunseri can hold.
    ui::limitTextLength(serial_, db::columnWidth(db(), QStringLiteral("urunseri"), QStringLiteral("SERINO")));
    model_ = new browse::RowsModel(columns_, this);
    grid_ = serialGrid(this, QStringLiteral("DBGrid1"), model_);
    auto* deleteButton = new QPushButton(QStringLiteral("SeriNo girişini Sil  (F4)"), this);
    deleteButton->setObjectName(QStringLiteral("Sil"));
    ui::connect(deleteButton, &QPushButton::clicked, this, [this] { release(); });
    auto* closeButton = new QPushButton(QStringLiteral("Çıkış  (Esc)"), this);
    closeButton->setObjectName(QStringLiteral("Cikis"));
    ui::connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
    browse::addKeyedAction(this, QStringLiteral("Satır Sil"), QStringLiteral("SatirSil"), Qt::Key_F4,
                           [this] { release(); });
    browse::addKeyedAction(this, QStringLiteral("Çıkış"), QStringLiteral("CikisMenu"), Qt::Key_Escape,
                           [this] { close(); });
    ui::onEnter(serial_, [this] { sell(); });
    // Up and Down move the grid's cursor from within the edit, so a row can be chosen for F4
    // without leaving the serial field.
    ui::onKey(serial_, Qt::Key_Up, [this] { moveBy(-1); });
    ui::onKey(serial_, Qt::Key_Down, [this] { moveBy(1); });

    ui::Column{ui::Row{name, serial_, deleteButton, closeButton}, grid_}.attachTo(this);
    reload();
    serial_->setFocus();
}

void SerialSaleWindow::reload() {
    model_->setRows(saleLineSerials(db(), company(), line_));
    // The new rows need a current cell again, so the first one is taken. With no rows there is
    // none, and release then does nothing.
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));
}

void SerialSaleWindow::sell() {
    const QString serial = serial_->text();
    if (serial.isEmpty())
        return;
    // A refusal changed nothing on the line, so only a sale needs the list read again.
    if (const auto refusal = sellSerial(db(), company(), line_, serial))
        ctx_.prompter().error(*refusal);
    else
        reload();
    // Cleared after a refusal as well, so the next serial does not get appended to the old one.
    serial_->clear();
    serial_->setFocus();
}

void SerialSaleWindow::release() {
    const int row = grid_->currentIndex().row();
    // The row is -1 when the grid has no current cell.
    if (row < 0 || row >= model_->rowCount())
        return;
    // The row is released by its SIRA, which has to be read before reload replaces the model's
    // rows.
    releaseSerial(db(), company(),
                  model_->rows().at(static_cast<std::size_t>(row)).value("SIRA").toLongLong());
    reload();
}

void SerialSaleWindow::moveBy(int step) {
    const int row = grid_->currentIndex().row() + step;
    // A step past either end leaves the cursor where it is. Without a current row the start is -1,
    // so Down goes to row 0 and Up, at -2, does nothing.
    if (row >= 0 && row < model_->rowCount())
        grid_->setCurrentIndex(model_->index(row, 0));
}

}  // namespace

QWidget* makeSerialSaleWindow(session::FormContext& ctx, const session::UGFaturaSeriNo_& line) {
    // No parent is passed to the new window, so the caller takes it over.
    return new SerialSaleWindow(ctx, line);
}

}  // namespace zitra::stock
