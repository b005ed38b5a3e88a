/*
 * Joins a code box, a name box and the movement grid into the movement history window. Both boxes
 * start with the texts handed over in the login state, but nothing is listed until the button is
 * pressed. The read goes by the code alone; the name is not part of the query.
 */
#include "stock/item_movements_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "session/form_context.h"
#include "stock/item_movements_grid.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::stock {

namespace {

class ItemMovementsWindow : public QWidget {
  public:
    explicit ItemMovementsWindow(session::FormContext& ctx) : ctx_(ctx) {
        setWindowTitle(QStringLiteral("Stok  Hareketleri"));
        // Any code: the free code type allows letters, so no numeric key filter here.
        code_ = new QLineEdit(ctx.sirketBilgileri().StockCodeHandoff, this);
        code_->setObjectName(QStringLiteral("code"));
        // Also shortens a handed-over code of more than 20 characters, as the text is already in
        // the box.
        code_->setMaxLength(20);
        name_ = new QLineEdit(ctx.sirketBilgileri().StockNameHandoff, this);
        name_->setObjectName(QStringLiteral("name"));
        auto* listButton = new QPushButton(QStringLiteral("Listele"), this);
        listButton->setObjectName(QStringLiteral("Listele"));
        auto* closeButton = new QPushButton(QStringLiteral("Kapat"), this);
        closeButton->setObjectName(QStringLiteral("Kapat"));
        // Escape presses this button, so it ends in `closeEvent` just as a click does.
        closeButton->setShortcut(Qt::Key_Escape);
        grid_ = new ItemMovementsGrid(this);
        // Company and code are read at each click, so a code typed over the handed-over one is the
        // one listed.
        ui::connect(listButton, &QPushButton::clicked, this, [this] {
            grid_->list(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, code_->text(),
                        MovementList::MovementHistory);
        });
        ui::connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
        ui::Column{ui::Row{"Stok Kodu", code_, "Stok Adı", name_, listButton, closeButton}, grid_,
                   new QLabel(QStringLiteral("Döviz Tutarı KDV Dahil  Tutardır."), this)}
            .attachTo(this);
    }

  protected:
    // Runs however the window is closed. Left in place, the hand-offs would fill the boxes of the
    // next window opened without new ones.
    void closeEvent(QCloseEvent* event) override {
        ctx_.sirketBilgileri().StockCodeHandoff.clear();
        ctx_.sirketBilgileri().StockNameHandoff.clear();
        QWidget::closeEvent(event);
    }

  private:
    session::FormContext& ctx_;
    QLineEdit* code_;
    QLineEdit* name_;
    ItemMovementsGrid* grid_;
};

}  // namespace

// The window is created without a parent, so Qt will not delete it along with another widget.
QWidget* createItemMovementsWindow(session::FormContext& ctx) {
    return new ItemMovementsWindow(ctx);
}

}  // namespace zitra::stock
