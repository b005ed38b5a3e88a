#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <vector>

#include "browse/browse_declaration.h"

class QComboBox;
class QLabel;
class QTableWidget;

namespace zitra::browse {

// One figure of a list's footer: the sum of a number column, shown with its mask; the count of the rows
// whose field holds a value; or the average over those rows, with the mask (empty while no row holds one).
struct SummaryCell {
    enum class Kind { Sum, Count, Average };
    QString field;
    Kind kind = Kind::Sum;
    QString mask;  // of a sum or an average
    // Set: a row whose field of this name holds 1 (a cancelled document) is listed but counts in no figure.
    QString leftOutBy = {};
};

// The footer's texts over the rows, one per cell.
QStringList summaryTexts(const std::vector<QVariantMap>& rows, const QList<SummaryCell>& cells);

// One statement working out the footer's figures over every row of the query, as its rows would be listed
// (same company, conditions, limit and local filter), without reading them: one row, a column per cell
// ("c0", "c1", ...). For a list too long to read whole to sum it.
Statement summaryStatement(const BrowseDeclaration& list, const QString& company, const ListQuery& query,
                           const std::optional<LocalFilter>& filter, const QList<SummaryCell>& cells);
// The footer's texts from that statement's row, as summaryTexts() gives them over the rows themselves.
QStringList summaryTextsOfFigures(const QVariantMap& figures, const QList<SummaryCell>& cells);

// The rows that share one value of the grouping column, with their footer texts.
struct GroupSummary {
    QVariant value;
    int rows = 0;
    QStringList texts;
};

// One summary per value of `field`, in the order of the values (numbers as numbers, dates as dates, text as
// text); rows without a value make one group of their own, listed first.
std::vector<GroupSummary> groupSummaries(const std::vector<QVariantMap>& rows, const QString& field,
                                         const QList<SummaryCell>& cells);

// The footer of a list grid: its sums and count over the listed rows and, once the user groups the rows by
// one of the columns, each group's sums in a table below. Object names: "footer_<field>" for the footer's
// figures, "groupBy" for the choice of column, "groupFooters" for the groups' table.
class GridSummary : public QWidget {
  public:
    // Whether the user may group the rows (the lists whose grids group by a column).
    enum class Grouping { Off, ByColumn };

    GridSummary(QList<SummaryCell> cells, QList<BrowseColumn> columns, Grouping grouping = Grouping::Off,
                QWidget* parent = nullptr);

    void setRows(const std::vector<QVariantMap>& rows);
    // The groups over these rows, the footer's figures as given (one text per cell): a list shows only a
    // part of its rows and works out the footer over all of them apart.
    void setRows(const std::vector<QVariantMap>& rows, const QStringList& footerTexts);
    // The column the rows are grouped by, empty for none.
    void groupBy(const QString& field);
    QString groupedBy() const;

  private:
    QString captionOf(const QString& field) const;
    void showGroups();

    QList<SummaryCell> cells_;
    QList<BrowseColumn> columns_;
    std::vector<QVariantMap> rows_;
    QList<QLabel*> figures_;
    QComboBox* groupBox_ = nullptr;
    QTableWidget* groups_ = nullptr;
};

}  // namespace zitra::browse
