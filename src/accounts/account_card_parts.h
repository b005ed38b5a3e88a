#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

#include "accounts/account_addresses.h"
#include "session/form_context.h"

class QTableWidget;

namespace zitra::accounts {

// "Sevkiyat Adresleri": the account's delivery addresses, kept in memory until the card saves them; "Sil"
// deletes a stored address at once.
class AddressesPage : public QWidget {
  public:
    struct Account {
        double code = 0;
        QString name;
    };
    AddressesPage(session::FormContext& ctx, std::function<Account()> account, QWidget* parent);

    std::vector<AddressRow>& rows() { return rows_; }
    void setRows(std::vector<AddressRow> rows);
    QTableWidget* grid() const { return grid_; }

  private:
    void show();
    void append();
    void post();
    void removeCurrent();

    session::FormContext& ctx_;
    std::function<Account()> account_;
    std::vector<AddressRow> rows_;
    QTableWidget* grid_ = nullptr;
};

}  // namespace zitra::accounts
