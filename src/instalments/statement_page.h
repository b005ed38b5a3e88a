#pragma once

#include <QWidget>

namespace zitra::session {
class FormContext;
}

namespace zitra::accounts {
class ListingModel;
}

class QTableView;

namespace zitra::instalments {

// "Hesap Detayları" of the sale window: the customer's detailed statement and its totals per currency,
// rebuilt from the database each time the sale window's "Detaylı Hesap Ekstresi" asks for it.
class StatementPage : public QWidget {
  public:
    explicit StatementPage(session::FormContext& ctx, QWidget* parent = nullptr);

    // The statement of the customer typed in the sale header; an empty field shows a message and leaves the
    // grids as they were.
    void showStatement(const QString& customerText);

  private:
    session::FormContext& ctx_;
    accounts::ListingModel* rows_ = nullptr;
    accounts::ListingModel* totals_ = nullptr;
    QTableView* rowGrid_ = nullptr;
    QTableView* totalGrid_ = nullptr;
};

}  // namespace zitra::instalments
