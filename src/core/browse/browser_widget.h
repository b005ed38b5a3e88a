#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "browse/browse_declaration.h"
#include "db/database.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace zitra::browse {

class RowsModel;

// The browser of a declared list: group grids on top, the row grid, and the search bar (search kind, search
// text, all-rows button, supplier box). Each search or filter replaces the listed rows; refresh() runs the
// current one again (windows call it when they become active). Object names: "kr", "Edit1", "allRows",
// "supplier", "durumu", "DBGrid1", "groupGrid0".. .
class BrowserWidget : public QWidget {
    Q_OBJECT
  public:
    BrowserWidget(BrowseDeclaration declaration, db::Database& db, QString company,
                  QWidget* parent = nullptr);
    ~BrowserWidget() override;

    void showOpeningRows();
    void refresh();
    // Keeps only listed rows whose field equals the value, for every later query too; nullopt removes it.
    void setLocalFilter(const std::optional<std::pair<QString, QVariant>>& filter);

    const std::vector<QVariantMap>& rows() const;
    // The current row, or nothing in an empty list.
    std::optional<QVariantMap> currentRow() const;
    int currentIndex() const;
    void setCurrentIndex(int row);
    QTableView* grid() const { return grid_; }
    QLineEdit* searchEdit() const { return searchEdit_; }
    // The main-group rows (code, name) the list offers.
    std::vector<std::pair<QVariant, QString>> groupRows(int level) const;

  signals:
    // Enter in the search edit or the grid, or a double-click on a row.
    void pickRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void run(const Statement& statement);
    void fillGroupLevel(int level, const QVariantList& parentCodes);
    void chooseGroup(int level, int row);
    QVariant groupCode(int level, int row) const;
    void search();
    void filterBySupplier();

    BrowseDeclaration list_;
    db::Database& db_;
    QString company_;
    Statement current_;
    std::optional<std::pair<QString, QVariant>> localFilter_;
    std::vector<QTableView*> groupViews_;
    std::vector<QStandardItemModel*> groupModels_;
    QTableView* grid_ = nullptr;
    RowsModel* model_ = nullptr;
    QComboBox* kindBox_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    QPushButton* allButton_ = nullptr;
    QComboBox* supplierBox_ = nullptr;
    QComboBox* statusBox_ = nullptr;
};

}  // namespace zitra::browse
