#pragma once

#include <QWidget>
#include <chrono>
#include <functional>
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
class TypingPause;

// The browser of a declared list: group grids on top, the row grid, and the search bar (search kind, search
// text, all-rows button, supplier box). Each search or filter replaces the listed rows; refresh() runs the
// current one again (windows call it when they become active). The search runs when typing pauses and reads
// first the rows the grid shows (name_search.h, typing_pause.h, rows_model.h); whatever reads the result
// through this class gets it up to date and whole. Object names: "kr", "Edit1", "searchBar", "allRows",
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
    // Asked before other rows are listed (a search, a filter, a refresh); false keeps the rows listed now, as
    // a grid edited in place does while its typed row cannot be written.
    void setBeforeListing(std::function<bool()> check);
    // The row as now stored, after the window wrote it.
    void replaceRow(int row, const QVariantMap& values);
    // How long typing must pause before the search runs (the context's clock says; 0 searches at once).
    void setTypingPause(std::chrono::milliseconds pause);
    // Runs a search still waiting for typing to pause (picks call it before they read the current row).
    void runPendingSearch();

    // Every row of the result (the rest is read first), after any waiting search.
    const std::vector<QVariantMap>& rows() const;
    // A row read so far, as listed (no search runs, nothing more is read).
    const QVariantMap& listedRow(int row) const;
    // The current row after any waiting search, or nothing in an empty list.
    std::optional<QVariantMap> currentRow() const;
    int currentIndex() const;
    void setCurrentIndex(int row);
    QTableView* grid() const { return grid_; }
    QLineEdit* searchEdit() const { return searchEdit_; }
    // The search's criterion box and text with their captions ("searchBar"), under the grid until a window
    // lays it out elsewhere.
    QWidget* searchBar() const { return searchBar_; }
    // The main-group rows (code, name) the list offers.
    std::vector<std::pair<QVariant, QString>> groupRows(int level) const;

  signals:
    // Enter in the search edit or the grid, or a double-click on a row.
    void pickRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void run(const ListQuery& query);
    // Lists the query's rows from its end (an unlimited list that opens on its last row): the earlier rows
    // are read as the grid scrolls up to them.
    void runFromEnd(const ListQuery& query);
    void fetchEarlierAtTop();
    void fillGridFromEnd(bool showCurrent);
    void fillGroupLevel(int level, const QVariantList& parentCodes);
    void chooseGroup(int level, int row);
    QVariant groupCode(int level, int row) const;
    void search();
    void filterBySupplier();

    BrowseDeclaration list_;
    db::Database& db_;
    QString company_;
    ListQuery current_;
    std::optional<LocalFilter> localFilter_;
    TypingPause* typing_ = nullptr;
    std::vector<QTableView*> groupViews_;
    std::vector<QStandardItemModel*> groupModels_;
    QTableView* grid_ = nullptr;
    RowsModel* model_ = nullptr;
    QComboBox* kindBox_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    QWidget* searchBar_ = nullptr;
    std::vector<QLineEdit*> kindFields_;  // a field per search kind (fieldPerSearchKind)
    QPushButton* allButton_ = nullptr;
    QComboBox* supplierBox_ = nullptr;
    QComboBox* statusBox_ = nullptr;
    std::function<bool()> beforeListing_;
    bool fromEnd_ = false;
    bool listing_ = false;
};

}  // namespace zitra::browse
