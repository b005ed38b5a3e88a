#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace zitra::browse {

// A list that browses one table of the company: what it shows, how it searches and filters. Every name here
// is written by the code that declares the list; only values typed or chosen by the user become parameters.
struct BrowseColumn {
    QString field;
    QString caption;
    QString mask;  // display mask of a number column ("###,##0.#0"), empty for text
    bool hidden = false;
};

struct SearchKind {
    QString caption;      // "Adı"
    QString field;        // compared with LIKE against the typed pattern
    QString condition;    // further fixed condition (e.g. active cards only), empty for none
    bool asText = false;  // a number field compared as its text (a code typed in part)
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
    QColor colour;  // invalid: the grid's own
};

struct BrowseDeclaration {
    QString table;
    QString companyColumn = QStringLiteral("SIRKOD");
    QStringList fields;  // what is read of each row (callers get these back)
    QList<BrowseColumn> columns;
    QString allRowsLabel;  // caption of the button that lists every row

    QString openingCondition;  // fixed condition of the opening list, empty for none
    QString openingOrder;
    int openingLimit = 0;  // 0: no limit
    bool openingOnLastRow = false;

    QList<SearchKind> searchKinds;
    QList<GroupLevel> groups;
    QString groupOrder;
    int groupLimit = 0;
    // Whether a click (not only a double-click or an arrow key) on the last group level filters.
    bool lastLevelFiltersOnClick = false;

    std::optional<SupplierFilter> supplier;
    std::optional<StatusChoice> status;
    int supplierLimit = 0;
    QString allOrder;

    std::function<RowStyle(const QVariantMap&)> rowStyle;
};

// A statement of the list with its parameters.
struct Statement {
    QString sql;
    QVariantList params;
};

// The typed text as a LIKE pattern: every blank becomes "%", and "%" goes at both ends.
QString likePattern(const QString& typed);

Statement openingStatement(const BrowseDeclaration& list, const QString& company);
Statement searchStatement(const BrowseDeclaration& list, const QString& company, int kind,
                          const QString& typed);
Statement groupStatement(const BrowseDeclaration& list, const QString& company, int level,
                         const QVariant& code);
Statement supplierStatement(const BrowseDeclaration& list, const QString& company, const QVariant& key);
Statement statusStatement(const BrowseDeclaration& list, const QString& company, int choice);
Statement allRowsStatement(const BrowseDeclaration& list, const QString& company);
// Rows of a group level for the codes chosen above it.
Statement groupLevelStatement(const BrowseDeclaration& list, const QString& company, int level,
                              const QVariantList& parentCodes);
Statement supplierListStatement(const BrowseDeclaration& list, const QString& company);

}  // namespace zitra::browse
