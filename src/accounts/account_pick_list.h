#pragma once

#include <QDialog>
#include <QVariantMap>

#include "browse/browse_declaration.h"
#include "db/database.h"
#include "session/form_context.h"

class QMenu;

namespace zitra::browse {
class BrowserWidget;
}

namespace zitra::accounts {

// Every column of `firma` a list reads (attached files' blobs left out).
QStringList accountListColumns(db::Database& db);

// The list of the account pick list: active accounts by code, searched by name (active only), by code as text
// or by address (any status), with the status choice.
browse::BrowseDeclaration accountPickListDeclaration(db::Database& db);

// "Cari Hesap Listesi": picks one account; Ok gives its whole `firma` row. Besides picking, its menu adds an
// account, opens the statement and movements and starts new documents of every kind.
class AccountPickList : public QDialog {
  public:
    enum class Result { Ok, No, Cancel };

    explicit AccountPickList(session::FormContext& ctx, QWidget* parent = nullptr);

    Result pickResult() const { return result_; }
    QVariantMap chosen() const;
    browse::BrowserWidget* browser() const { return browser_; }
    // Shows only the accounts of the type named so in the type filter menu; an unknown name removes it.
    void filterByType(const QString& typeName);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

  private:
    void pick();
    void buildMenu();
    void openWithAccount(const char* className, const QStringList& fields);

    session::FormContext& ctx_;
    browse::BrowserWidget* browser_ = nullptr;
    std::vector<QVariantMap> types_;
    Result result_ = Result::Cancel;
    bool shownOnce_ = false;
};

void registerAccountPickList(session::FormRegistry& registry);

}  // namespace zitra::accounts
