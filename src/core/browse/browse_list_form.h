#pragma once

#include <QDate>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "browse/browse_declaration.h"
#include "browse/grid_summary.h"
#include "session/form_context.h"
#include "session/open_requests.h"
#include "session/opening.h"
#include "session/sirket_bilgileri.h"

class QBoxLayout;
class QLineEdit;
class QTableView;

namespace zitra::ui {
class DateBox;
}

namespace zitra::browse {

class GridFilter;
class RowsModel;

using RefreshFlag = double session::TSirketBilgileri::*;

// The editor of one document type: "Değiştir" and "İncele" open a row of the type in it.
struct ListEditor {
    double type = 0;
    QString className;
    RefreshFlag flag = nullptr;  // raised before the editor opens, so it refreshes the list
    // The entry serves only the rows it accepts; none: every row of the type. The first entry of the type
    // that serves the row opens it.
    std::function<bool(const QVariantMap& row)> serves{};
};

// An "Ekle" entry: a new document in `className`. The request carries `type`, the bring-in source when one
// is given (else the request's none), and the current row's FISNO and FIRKOD where the entry passes them (0
// on an empty list).
struct NewDocumentCommand {
    QString caption;
    QString className;
    double type = 0;
    std::optional<double> sourceType;
    bool passesNumber = false;
    bool passesAccount = false;
    RefreshFlag flag = nullptr;
    QString objectName;  // the entry's object name; empty: "Ekle_<n>"
};

// A list's own short pop-up menu in place of the frame's: each new document an entry of its own (the first
// also under Insert), then the change of the current row (Ctrl+D; an empty list tells `nothingToChange`)
// and the reading of the rows again. Escape still closes the window.
struct ShortMenu {
    QString changeCaption;
    QString nothingToChange;
    QString refreshCaption;
};

// One choice of the rows read that the list shows ("Faturalaşmamış İrsaliyeler"): the rows it keeps.
struct RowChoice {
    QString caption;
    std::function<bool(const QVariantMap& row)> keeps;
};

// A dated list of stock documents (or of their lines): the rows of a date range (both ends in), their footer
// sums and the groups' sums, the lines of the current row below, a search by one number column of the rows
// listed, new documents, the current row opened in the editor of its type for change (roles "S" and "A") or
// for viewing, exports to a spreadsheet, text or HTML file, and the grid's layout kept in "<className>.INI".
// Closing hides the window: the editors it opened still refresh it.
struct BrowseListDeclaration {
    QString className;
    QString caption;
    session::Opening opening = session::Opening::AsDesigned;
    // Reads the rows: the company, the first and the last date are its three parameters, in this order,
    // followed by `rowsParameters`. A list without a date range binds the company alone before them.
    QString rowsStatement;
    QVariantList rowsParameters;
    // Off, the list reads every row of the company: the statement takes the company alone, then
    // `rowsParameters`, and no date boxes show.
    bool dateRange = true;
    // Choices that narrow the rows read without reading them again, under their caption; the one at
    // `initialChoice` is chosen as the window opens. None: every row read is shown.
    QString choiceCaption;
    std::vector<RowChoice> choices;
    int initialChoice = 0;
    QList<BrowseColumn> columns;
    QList<SummaryCell> sums;
    // Reads the current row's lines: the company, then the row's values of `lineKeys`, in this order. Empty:
    // the list shows no lines below (a list of lines itself).
    QString linesStatement;
    QStringList lineKeys;
    QString linesCaption;
    QList<BrowseColumn> lineColumns;
    // The search's caption and the column it finds; no column: the list has no search.
    QString searchLabel;
    QString searchField;
    // A second search beside it ("Edit3"), by another number column; no column: none.
    QString secondSearchLabel;
    QString secondSearchField;
    QString typeField = QStringLiteral("FISTUR");
    std::vector<ListEditor> editors;
    std::vector<NewDocumentCommand> newDocuments;
    QString exportName;
    // The grid's layout file beside the program, without ".INI"; empty: the class name.
    QString layoutName;
    // The first date the list opens with, from today's; none: today.
    QDate (*firstDate)(const QDate& today) = nullptr;
    // A list that picks a row for its caller: a double-click or Enter in the grid hands the current row over.
    std::function<void(const QVariantMap& row)> picked;
    // Pages beside the rows' own, as tabs named "pages": the rows' page caption first, then each further
    // page's, which the list fills (page()). None: the list is one page.
    QStringList pages;
    // A double-click in the grid opens the current row for change, as "Değiştir" does (a list that picks
    // hands the row over instead).
    bool doubleClickChanges = false;
    // "Değiştir" and "İncele" both open the current row for change, for every user: a list whose editor
    // keeps no rights of its own on a change. Off: "Değiştir" is for roles "S" and "A", "İncele" views.
    bool everyoneChanges = false;
    // The user sorts the rows by a click on a column's caption and narrows them with the filter box ("Süz":
    // the rows holding every typed word in a cell); the footer and the groups follow the rows shown, and the
    // layout file keeps the sorting, the grouping and the filter with the columns. Off: the rows show in the
    // order read, all of them, and the file keeps the columns alone.
    bool userArrangesRows = false;
    // The user hides and shows columns from a menu on the grid's header; the layout file keeps them.
    bool userHidesColumns = false;
    // None: the frame's menu ("Ekle" with the new documents under Insert, "Değiştir", "İncele", the exports,
    // "Yenile/Güncelle", "Çıkış").
    std::optional<ShortMenu> shortMenu;
};

// Declares the editors the list opens (the editors of its rows and its new documents) to the registry as the
// list's, so that a user given the list is given them with it (FormRegistry::declareListEditor). Called where
// the list registers its window.
void declareListEditors(session::FormRegistry& registry, const BrowseListDeclaration& list);

// Object names: "DateTimePicker1", "DateTimePicker2", "Listele", "Edit2" (search), "cxGrid1" (rows),
// "Choice_<n>" (the choices),
// "footer", "filtre" (the filter box of a list the user arranges), "DBGrid1" (lines), actions "Ekle_<n>",
// "Degistir", "Incele", "Excel", "Txt", "Html", "Yenile".
class BrowseListForm : public QWidget {
  public:
    BrowseListForm(session::FormContext& ctx, BrowseListDeclaration declaration, QWidget* parent = nullptr);
    ~BrowseListForm() override;

    // Reads the rows of the dates shown again; the current row stays where it can.
    void refresh();
    const std::vector<QVariantMap>& rows() const;
    const std::vector<QVariantMap>& lines() const { return lines_; }
    QTableView* grid() const { return grid_; }
    QTableView* linesGrid() const { return linesGrid_; }
    std::optional<QVariantMap> currentRow() const;
    // Where a list adds widgets of its own: the column of the rows' page (top row, grid, footer, lines), its
    // top row (dates, "Listele", search, close) and a further page of `pages` (1 on), empty until filled.
    QBoxLayout* rowsColumn() const { return rowsColumn_; }
    QBoxLayout* topRow() const { return topRow_; }
    QWidget* page(int index) const;

  protected:
    // After every reading of the rows, with the dates shown: a list that shows more of the range reads it.
    // Not called while the frame is built.
    virtual void listed(const QDate& from, const QDate& to);
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The menu's keys (Ctrl+D, Ctrl+I, …) wherever the focus is in the window: the grid leaves them to it.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The pop-up menu and its keys: the frame's, or the list's own short one.
    void addFrameMenu();
    void addShortMenu(const ShortMenu& menu);
    void listRange(bool toLastRow);
    // The rows read that the chosen choice keeps, into the grid and the footer.
    void showChosen(bool toLastRow);
    void search(const QString& typed, const QString& field);
    void showLines();
    void openNew(const NewDocumentCommand& command);
    void openCurrent(bool viewOnly);
    void pickCurrent();
    void exportTo(const QString& filter, const QString& extension,
                  void (*write)(QTableView&, const QString&));
    QString iniName() const;
    // The rows the grid shows, in its order (after the user's filter and sorting).
    std::vector<QVariantMap> shownRows() const;
    void restoreArrangement();
    void saveArrangement();

    session::FormContext& ctx_;
    BrowseListDeclaration declaration_;
    BrowseDeclaration rowsList_;
    BrowseDeclaration linesList_;
    RowsModel* model_ = nullptr;
    RowsModel* linesModel_ = nullptr;
    std::vector<QVariantMap> lines_;
    std::vector<QVariantMap> read_;
    int choice_ = -1;
    ui::DateBox* from_ = nullptr;
    ui::DateBox* to_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLineEdit* secondSearch_ = nullptr;
    QLineEdit* filterEdit_ = nullptr;
    GridFilter* filter_ = nullptr;
    QTableView* grid_ = nullptr;
    QTableView* linesGrid_ = nullptr;
    GridSummary* footer_ = nullptr;
    QBoxLayout* rowsColumn_ = nullptr;
    QBoxLayout* topRow_ = nullptr;
    std::vector<QWidget*> pages_;
    bool built_ = false;
};

// The list of `className` the user opened last re-reads its rows, when one is open: an editor's save, delete
// or close shows in the list it was opened from.
void refreshOpenList(session::FormContext& ctx, const QString& className);

}  // namespace zitra::browse
