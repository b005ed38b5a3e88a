#pragma once

#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <any>
#include <functional>
#include <memory>
#include <optional>

#include "report/dataset.h"
#include "report/preview_window.h"
#include "report/report.h"
#include "report_form/report_declaration.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;

namespace zitra::browse {
class GridSummary;
class InPlaceRowEditor;
class RowsModel;
}  // namespace zitra::browse

namespace zitra::report_form {

class FilterPanel;

// The report window: the filter panel, the result grid with its footer, and the commands "Listele" (F3),
// "Yazdır" (F4), "Excele Aktar" (F5), "Form Dizayn" and "Çıkış" as buttons and pop-up entries. Listing,
// printing and exporting only read. Object names: "Listele", "Yazdir", "Excel", "Cikis", "resultGrid",
// "footer_<field>", and the filter fields' own.
class ReportForm : public QWidget {
    Q_OBJECT
  public:
    ReportForm(session::FormContext& ctx, ReportDeclaration declaration, QWidget* parent = nullptr);
    ~ReportForm() override;

    const ReportDeclaration& declaration() const { return declaration_; }
    FilterPanel* filters() const { return filters_; }
    QTableView* grid() const { return grid_; }
    // The totals grid, when the report declares one; its footer, when declared, is "totalsFooter" (the
    // second's "secondTotalsFooter").
    QTableView* totalsGrid() const { return totalsGrid_; }
    QTableView* secondTotalsGrid() const { return secondTotalsGrid_; }
    // The tabs of the result pages and the grid of the page named `name`, when the report declares pages.
    QTabWidget* resultPages() const { return pageTabs_; }
    QTableView* pageGrid(const QString& name) const;
    const std::vector<QVariantMap>& rows() const;
    const QVariantMap& summary() const { return summary_; }
    // The result and summary datasets by the names the template reads, as they stand now.
    report::DataSources datasets() const;

    // How "Yazdır" hands a report to the printer when it prints without a preview; tests record it here.
    using Printer = std::function<report::Outcome(report::Report&)>;
    void setPrinter(Printer printer) { printer_ = std::move(printer); }

    // The row the window was opened with fills the single code box with a name box; none changes nothing.
    // Nothing is listed.
    void takeRequest(const QVariantMap* row);

    void list();
    void print();
    // The same print through another template.
    void printWith(const QString& templateFile);
    // A print through `templateFile` with `further` datasets beside the window's own, whether or not rows
    // are listed (a receipt of one day's collections, which may hold none).
    void printAlso(const QString& templateFile, const std::vector<ReportDeclaration::PrintDataset>& further);
    // The template the filters now choose.
    QString templateFile() const;
    // A template printed straight to the printer, listed rows or not.
    void printDirect(const QString& templateFile);
    void design();
    void designWith(const QString& templateFile);
    void exportToSpreadsheet();

    // The preview and designer this window opened last, while they are open.
    report::ReportPreview* preview() const { return preview_; }
    QWidget* designer() const { return designer_; }

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // The result grid's captions as the last listing gave them (ListResult::captions).
    void retitleColumns(const QHash<QString, QString>& captions);
    // Loads the template over the listed rows, the summary and the totals; false (and said) when it cannot.
    bool prepareReport(report::Report& report, const QString& templateFile,
                       const std::vector<ReportDeclaration::PrintDataset>& further = {});
    // The result, summary and totals datasets handed to a report, with the declared print datasets and
    // `further` ones.
    void setDatasets(report::Report& report,
                     const std::vector<ReportDeclaration::PrintDataset>& further = {}) const;
    // The declared print datasets and `further` ones, read now.
    // The grids' rows under the names and fields the declaration hands them (handed_datasets.h).
    std::vector<std::pair<QString, std::shared_ptr<const report::ReportDataset>>> gridData() const;
    std::vector<std::pair<QString, std::shared_ptr<const report::ReportDataset>>> printDatasets(
        const std::vector<ReportDeclaration::PrintDataset>& further = {}) const;
    // A built-in layout over the listed rows, shown in the preview.
    void previewBuiltIn();
    void focusFirstField();
    void makeRowsEditable();
    // Writes the row being typed, if any; false when it was refused or failed (it stays typed).
    bool postTypedRow();
    QString iniName() const;
    // Every totals grid's rows set at once (emptied when none are given).
    void setTotals(std::vector<QVariantMap> totals = {}, std::vector<QVariantMap> second = {});
    // Every result page's rows set at once (emptied when none are given).
    void setPages(const QHash<QString, std::vector<QVariantMap>>& rows = {});
    // The result grid and its footer move onto the first of the result pages' tabs.
    void makeResultPages();
    // The grid's place in the window: the result pages when there are any.
    QWidget* resultArea() const;
    void showFiltersPage();
    void exportGrid(QTableView& grid, const QString& name, bool empty);
    // Shows the gauge at 0 and returns what moves it (nothing without a gauge).
    std::function<void(int)> gaugeShown();

    session::FormContext& ctx_;
    ReportDeclaration declaration_;
    browse::BrowseDeclaration columns_;
    FilterPanel* filters_;
    QTableView* grid_;
    browse::RowsModel* model_;
    browse::InPlaceRowEditor* editor_ = nullptr;
    QPushButton* listButton_;
    QLabel* progress_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    QLabel* rowCount_ = nullptr;  // ReportDeclaration::rowCountCaption
    browse::GridSummary* footer_ = nullptr;
    browse::BrowseDeclaration totalsColumns_;
    QTableView* totalsGrid_ = nullptr;
    browse::RowsModel* totalsModel_ = nullptr;
    browse::GridSummary* totalsFooter_ = nullptr;
    browse::BrowseDeclaration secondTotalsColumns_;
    QTableView* secondTotalsGrid_ = nullptr;
    browse::RowsModel* secondTotalsModel_ = nullptr;
    browse::GridSummary* secondTotalsFooter_ = nullptr;
    struct Page {
        browse::BrowseDeclaration columns;
        browse::RowsModel* model = nullptr;
        QTableView* grid = nullptr;
        browse::GridSummary* footer = nullptr;
    };
    // The pages' export buttons, the first page's among them.
    QList<QPushButton*> pageExports_;
    QTabWidget* pageTabs_ = nullptr;
    QWidget* filtersPage_ = nullptr;  // the filters' own tab (ReportDeclaration::filtersPageCaption)
    std::vector<std::unique_ptr<Page>> pages_;
    QVariantMap summary_;
    std::optional<QVariantMap> footerFigures_;
    Printer printer_ = [](report::Report& report) { return report.print(); };
    bool filled_ = false;
    bool nothingToPrint_ = false;
    QPointer<report::ReportPreview> preview_;
    QPointer<QWidget> designer_;
};

}  // namespace zitra::report_form
