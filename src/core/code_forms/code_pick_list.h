#pragma once

#include <QDialog>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

#include "code_forms/code_definition.h"
#include "db/database.h"
#include "session/form_context.h"

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QTableView;

namespace zitra::browse {
class SideWindows;
class TypingPause;
}  // namespace zitra::browse

namespace zitra::code_forms {

class RowsModel;

enum class SearchMode {
    Narrow,  // once typing pauses, the rows whose name holds the search text are read (browse/name_search.h)
    Locate,  // the list stays whole; the first row whose name begins with the text (same case, but I, İ, ı
             // and i alike) is made current
    Number,  // the list stays whole and opens on its last row; the search field takes a number, and the first
             // row whose search column equals it is made current (none: the cursor stays)
};

enum class PickResult { Ok, No, Cancel };

// Everything particular to one small modal pick list.
struct PickListDefinition {
    QString className{};
    QString caption{};
    QString table{};
    QList<GridColumn> columns{};
    QStringList returned = {QStringLiteral("KODU"), QStringLiteral("ADI")};  // besides the shown columns
    QString searchLabel{};  // empty: no search field; the grid's own type-ahead serves
    QString searchColumn = QStringLiteral("ADI");
    // The searched columns whose search key the table keeps (browse/name_search.h).
    QStringList searchKeys{};
    QString codeColumn = QStringLiteral("KODU");  // a row with a value here can be chosen
    SearchMode search = SearchMode::Narrow;
    QString order = QStringLiteral("ADI");  // empty: as the database returns them
    bool alternatingRows = false;
    QString addFormClass{};  // "Ekle" (Insert) opens this window beside the list; empty: none
    QString addCaption = QStringLiteral("Ekle");  // the menu's name for that entry
    // A context-menu entry opening this window over the list, modal until it is closed; empty: none.
    QString menuFormClass{};
    QString menuFormCaption{};
    // Context-menu entries opening a window beside the list for the current row, handed its `handed` columns
    // as a QVariantMap (a customer's statement or movements); their keys work in the search field too.
    struct RowWindow {
        QString caption;
        QKeySequence key;
        QString className;
        QStringList handed;
    };
    QList<RowWindow> rowWindows{};
    QVariantMap filters{};      // column = value conditions of every read, the search's included
    QVariantMap openFilters{};  // further conditions of the list as it opens only; a search looks past them
    int openLimit = 0;          // the most rows the list opens with (a search reads them all); 0: no limit
    // When set, a drop-down beside the search field chooses the column searched (first one at the start);
    // the choice takes effect with the next change of the text.
    QList<GridColumn> searchKinds{};
    // Conditions a search while typing adds, by the column searched (the till lists active cards only while
    // a name is typed); empty: none.
    QHash<QString, QVariantMap> typingFilters{};
    // A button ("dxButton1") beside the search field searching the text as it stands without those
    // conditions; empty: none.
    QString searchButtonCaption{};
    // Search fields of their own in place of the one search field, each a caption and a field, the first
    // focused as the list opens: each makes current the first row whose column begins with its text (as
    // SearchMode::Locate). Up or Down in one goes to the grid; Enter picks.
    struct LocateField {
        QString objectName;
        QString caption;
        QString column;
    };
    QList<LocateField> locateFields{};
    // Each time the window becomes active again its rows are read anew as they stand (the last search's
    // rows, once a search ran), keeping the current row: a card stored meanwhile in another window is
    // offered.
    bool rereadOnActivate = false;
    // Backspace in the grid empties the search field, which brings back every row of the company.
    bool backspaceClearsSearch = false;
    // The answer Esc gives (closing the window by its frame stays Cancel).
    PickResult escapeResult = PickResult::Cancel;
    // The search field is white on navy while it has the focus.
    bool searchInNavy = false;
    // Letters typed into the search field turn to capitals.
    bool searchInCapitals = false;
    // A shown column holding a name: the `ADI` of the row of `table` whose `KODU` is the listed row's
    // `codeColumn` (among the company's rows when `perCompany`), read once as the list opens.
    struct NameColumn {
        QString column;
        QString codeColumn;
        QString table;
        bool perCompany = true;
    };
    QList<NameColumn> nameColumns{};
    // A context-menu entry listing the company's groups (KODU shown by ADI of `table`); choosing one lists
    // only the rows whose `column` holds its code, searches included, and `liftCaption` lifts it.
    struct GroupMenu {
        QString caption;
        QString table;
        QString column;
        QString liftCaption;
    };
    std::optional<GroupMenu> groupMenu{};
    // A drop-down ("sec") beside the search choosing the value of one column every read keeps to (a paper's
    // state): captions and their values, the first chosen at the start.
    struct StateChoice {
        QString column;
        QStringList captions;
        QStringList values;
    };
    std::optional<StateChoice> stateChoice{};
    // A second field ("Senet No Ara") whose button ("Ara") makes current the first row whose `codeColumn`
    // equals its text exactly, and a button ("Tüm Senetler") bringing back the list as it opened, the first
    // state chosen and every search dropped.
    struct ExactFind {
        QString label;
        QString findCaption;
        QString allCaption;
    };
    std::optional<ExactFind> exactFind{};
    // A drop-down of one of the data module's lists (KODU shown by ADI) narrowing the rows shown to those
    // whose `column` holds the chosen code and that `keeps` keeps; the empty choice changes nothing.
    struct LookupNarrow {
        QString caption;
        QString dataset;
        QString column;
        bool (*keeps)(const QVariantMap& row) = nullptr;
    };
    std::optional<LookupNarrow> lookupNarrow{};
    // An entry adding the current row to a basket: a pick then also answers the basket's rows, in the order
    // they were added, under "Rx"; however the list ends, a basket of two or more rows is an Ok.
    struct Basket {
        QString caption;
        QKeySequence key;
    };
    std::optional<Basket> basket{};
    // A drop-down beside the list whose text a pick answers under `column` besides the row: nothing is chosen
    // as the list opens, and a pick without a choice answers an empty text.
    struct AnswerChoice {
        QString caption;
        QStringList items;
        QString column;
    };
    std::optional<AnswerChoice> answerChoice{};
    // The caller's last touch to the built window (the till's on-screen keyboard below the list, its sizes);
    // empty: none.
    std::function<void(QDialog& list)> finishWindow{};
};

// The rows a narrowing list shows for text typed in its search field: those whose `column` holds it by the
// lists' search rule (browse/name_search.h), through the column's search key where the definition names one,
// with the list's filters and, when the text was typed rather than sought with the search button, the
// column's typing filters. Name columns are left empty.
std::vector<QVariantMap> searchRows(db::Database& db, const QString& company,
                                    const PickListDefinition& definition, const QString& column,
                                    const QString& typed, bool typing);

// The list itself; callers normally use runPickList.
class CodePickList : public QDialog {
  public:
    CodePickList(session::FormContext& context, PickListDefinition definition, QWidget* parent = nullptr);
    ~CodePickList() override;

    PickResult pickResult() const { return result_; }
    // The chosen row by column name (the shown and returned columns), after Ok only.
    std::optional<QVariantMap> chosenRow() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

  private:
    void reload();
    void search();
    // Makes current the first row whose column begins with the text; none: the current row stays.
    void locate(const QString& column, const QString& text);
    void findExact(const QString& text);
    void narrowByLookup(const QVariant& code);
    void reread();
    // A pick acts on the result of what was typed last, however fast the Enter followed it.
    void finish(PickResult result);
    void openAddForm();
    void openRowWindow(const PickListDefinition::RowWindow& window);
    void addGroupMenu();
    void filterByGroup(const std::optional<QVariant>& code);
    bool hasCurrentCode() const;
    // The rows with their name columns filled.
    std::vector<QVariantMap> named(std::vector<QVariantMap> rows) const;

    session::FormContext& context_;
    PickListDefinition definition_;
    QLineEdit* search_ = nullptr;
    QComboBox* searchKind_ = nullptr;
    QComboBox* state_ = nullptr;
    QLineEdit* exact_ = nullptr;
    QList<QLineEdit*> locates_;  // the locate fields, in their order
    QComboBox* answer_ = nullptr;
    QTableView* grid_ = nullptr;
    RowsModel* model_ = nullptr;
    PickResult result_ = PickResult::Cancel;
    bool searched_ = false;    // the rows are a search's, not the opening list's
    bool typedSearch_ = true;  // the last search came from typing, not from the search button
    std::optional<QVariantMap> chosen_;
    QVariantList basket_;
    QList<QHash<QString, QVariant>> names_;  // per name column: the name of each code
    browse::TypingPause* typing_ = nullptr;
    browse::SideWindows* sideWindows_ = nullptr;
};

// Shows the list modally; the chosen row on Ok, nothing on No or Cancel.
std::optional<QVariantMap> runPickList(session::FormContext& context, const PickListDefinition& definition);

}  // namespace zitra::code_forms
