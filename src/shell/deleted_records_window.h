#pragma once

#include <QString>
#include <QWidget>

#include "browse/browse_declaration.h"
#include "export/grid_export.h"
#include "report_form/report_declaration.h"
#include "session/form_context.h"
#include "shell/deleted_records.h"

class QLabel;
class QPushButton;
class QTableView;

namespace zitra::browse {
class RowsModel;
}
namespace zitra::report_form {
class FilterPanel;
}

namespace zitra::shell {

inline const QString kDeletedRecordsClass = QStringLiteral("Tsilinendosyalar");

// The archive of what deletions removed: account movements by the day of deletion and account, item lines
// by the date of their document, with debit and credit totals per currency. It only reads.
class DeletedRecordsWindow : public QWidget {
  public:
    explicit DeletedRecordsWindow(session::FormContext& ctx, QWidget* parent = nullptr);
    ~DeletedRecordsWindow() override;

    void list();
    void exportMovements();
    // How a written spreadsheet is shown to the user (the desktop's program unless a test says otherwise).
    void setFileOpener(exporting::FileOpener opener) { openFile_ = std::move(opener); }

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    session::FormContext& ctx_;
    report_form::ReportDeclaration filters_;
    browse::BrowseDeclaration movementColumns_;
    browse::BrowseDeclaration lineColumns_;
    browse::BrowseDeclaration totalColumns_;
    report_form::FilterPanel* panel_;
    browse::RowsModel* movements_;
    browse::RowsModel* lines_;
    browse::RowsModel* totals_;
    QTableView* movementGrid_;
    QLabel* quantitySum_;
    QLabel* amountSum_;
    exporting::FileOpener openFile_ = exporting::openWithDesktop;
    bool shownOnce_ = false;
};

}  // namespace zitra::shell
