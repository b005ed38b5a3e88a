#pragma once

#include <QWidget>
#include <vector>

#include "report/report_model.h"

class QTableWidget;

namespace zitra::report_designer {

// The template's named values (sum, count, min, max over an expression), one row each in "valuesTable":
// name, aggregate, expression, data band, reset (report, page, group) and group, as the file writes them.
class ValuesPanel : public QWidget {
    Q_OBJECT
  public:
    explicit ValuesPanel(QWidget* parent = nullptr);
    void load(const std::vector<report::ReportValue>& values);
    QTableWidget* table() const { return table_; }

  signals:
    void edited(const std::vector<report::ReportValue>& values);

  private:
    void emitEdit();

    bool loading_ = true;  // no edits go out while the fields are made
    QTableWidget* table_;
    // What each row's file entry said besides what the table shows, kept for its save.
    std::vector<report::SourceAttributes> sources_;
};

}  // namespace zitra::report_designer
