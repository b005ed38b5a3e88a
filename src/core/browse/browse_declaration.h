#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "browse/name_search.h"

namespace zitra::browse {

// A list that browses one table of the company: what it shows, how it searches and filters. Every name here
// is written by the code that declares the list; only values typed or chosen by the user become parameters.
struct BrowseColumn {
    QString field;
    QString caption;
    QString mask;  // display mask of a number column ("###,##0.#0"), empty for text
    bool hidden = false;
    QColor background = {};  // invalid: the grid's own; a row's own style comes before it
    bool picture = false;    // a stored picture (JPEG, PNG) shown small in the cell, with no text
};

struct SearchKind {
    QString caption;      // "Adı"
    QString field;        // where the typed text is looked for (name_search.h)
    QString condition;    // further fixed condition (e.g. active cards only), empty for none
    bool asText = false;  // a number field compared as its text (a code typed in part)
    // The field begins with the typed text, letter for letter and case as typed (plates, serial numbers),
    // instead of the name rule of name_search.h.
    bool exactPrefix = false;
};

// A choice of the status the list shows ("Aktif " / "Pasif "): choosing one reads the rows with that value.
struct StatusChoice {
    QString caption;
    QString field;
    QStringList captions;
    QStringList values;  // stored value per caption
};

// One level of the group grids: its rows come from `table` (code `codeColumn`, name `nameColumn`) of the
// company, limited to the codes chosen above it through `parentColumns` (one per upper level, in order).
struct GroupLevel {
    QString title;
    QString columnCaption;
    QString table;
    QString codeColumn;
    QString nameColumn;
    QStringList parentColumns;
    QString filterField;  // the listed table's field that holds this level's code
};

struct SupplierFilter {
    QString caption;
    QString table;
    QString keyColumn;
    QString nameColumn;
    QString filterField;
};

struct RowStyle {
    bool bold = false;
    QColor colour;      // invalid: the grid's own
    QColor background;  // invalid: the grid's own; set, the text is black unless `colour` says otherwise
};

struct BrowseDeclaration {
    QString table;
    QString companyColumn = QStringLiteral("SIRKOD");
    QStringList fields;  // what is read of each row (callers get these back)
    // Columns that tell the company's rows apart (among `fields`): rows come in their order where a query
    // asks for none, and after the asked order where it does, so a result read page by page is the same
    // result.
    QStringList keyColumns;
    QList<BrowseColumn> columns;
    QString allRowsLabel;  // caption of the button that lists every row

    QString openingCondition;  // fixed condition of the opening list, empty for none
    QString openingOrder;
    int openingLimit = 0;  // 0: no limit
    bool openingOnLastRow = false;

    QList<SearchKind> searchKinds;
    // Each search kind in a field of its own instead of one field and a kind box: typing in a field searches
    // its kind alone (the other fields' texts are not combined with it).
    bool fieldPerSearchKind = false;
    // The searched columns whose search key the table keeps (name_search.h).
    QStringList searchKeys;
    QList<GroupLevel> groups;
    QString groupOrder;
    int groupLimit = 0;
    // Whether a click (not only a double-click or an arrow key) on the last group level filters.
    bool lastLevelFiltersOnClick = false;

    std::optional<SupplierFilter> supplier;
    std::optional<StatusChoice> status;
    int supplierLimit = 0;
    QString allOrder;
    int allLimit = 0;  // 0: no limit

    std::function<RowStyle(const QVariantMap&)> rowStyle;
    // Rows 1, 3, 5... on the button face colour and 2, 4, 6... on white, in black, where neither the row's
    // nor the column's own style names a background.
    bool bandedRows = false;
};

// A statement of the list with its parameters.
struct Statement {
    QString sql;
    QVariantList params;
};

// What one search or filter asks of the listed table; the list adds the company, the order and the paging.
struct ListQuery {
    QString condition;  // written by the code, values as "?"
    QVariantList params;
    QString order;  // a column; empty: the key order
    int limit = 0;  // 0: no limit
    QString index;  // the index the statement must read; empty: the server's choice
};

// A filter the window keeps over every query: only listed rows whose field equals the value stay.
struct LocalFilter {
    QString field;
    QVariant value;
};

ListQuery openingQuery(const BrowseDeclaration& list);
ListQuery searchQuery(const BrowseDeclaration& list, int kind, const QString& typed);
ListQuery groupQuery(const BrowseDeclaration& list, int level, const QVariant& code);
ListQuery supplierQuery(const BrowseDeclaration& list, const QVariant& key);
ListQuery statusQuery(const BrowseDeclaration& list, int choice);
ListQuery allRowsQuery(const BrowseDeclaration& list);

// The statement reading `count` rows of the query's result from `offset` on (count 0: every row from there).
// A local filter acts on the rows the query lists, so a limited query is limited before it is filtered.
// `fromEnd` counts the offset back from the result's last row and reads backwards (an unlimited query only):
// the rows come last first.
Statement pageStatement(const BrowseDeclaration& list, const QString& company, const ListQuery& query,
                        const std::optional<LocalFilter>& filter, int offset, int count,
                        bool fromEnd = false);
// The first `count` rows (0: all) of a search: the statement a list runs when typing pauses.
Statement searchStatement(const BrowseDeclaration& list, const QString& company, int kind,
                          const QString& typed, int count = 0);

// Rows of a group level for the codes chosen above it.
Statement groupLevelStatement(const BrowseDeclaration& list, const QString& company, int level,
                              const QVariantList& parentCodes);
Statement supplierListStatement(const BrowseDeclaration& list, const QString& company);

}  // namespace zitra::browse
