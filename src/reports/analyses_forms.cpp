/*
 * Puts the ledger and quantity analyses on screen in two windows that share a base with the date
 * range and the run button. A subclass builds its tabs in its constructor, one grid for each kind
 * and in the order of the kinds, and then passes them to the base to be laid out. Opening a window
 * only sets the dates; a click on the button runs the queries and refills the grids by index. The
 * general window also draws the selected row's months as bars. Both windows are made through the
 * form registry.
 */
#include "reports/analyses_forms.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "browse/grid_summary.h"
#include "browse/rows_model.h"
#include "format/masks.h"
#include "reports/analyses.h"
#include "session/date_refusal.h"
#include "session/form_context.h"
#include "ui/bar_chart.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::reports {

namespace {

// What an analysis's footer sums: nothing, the months, or the months and `TOPLAM`.
enum class AnalysisFooter { None, Months, MonthsAndTotal };

// One analysis's grid and its footer of sums. Object names: "grid_<name>", "footer_<field>" inside.
class AnalysisGrid : public QWidget {
  public:
    // `key` holds the leading columns that name a row and may be empty, as in the general window;
    // the months and the total follow it. The columns have to be complete before the model and the
    // footer are made from them.
    AnalysisGrid(const QString& name, QList<browse::BrowseColumn> key, AnalysisFooter footer,
                 QWidget* parent = nullptr)
        : QWidget(parent) {
        declaration_.columns = std::move(key);
        QList<browse::SummaryCell> sums;
        // Runs from 0, as the field and caption lists do; each month gets a column and a footer
        // cell over the same field.
        for (int month = 0; month < 12; ++month) {
            declaration_.columns.append({monthFields()[month], monthCaptions()[month], format::kAmountMask});
            sums.append({monthFields()[month], browse::SummaryCell::Kind::Sum, format::kAmountMask});
        }
        declaration_.columns.append(
            {QStringLiteral("TOPLAM"), QStringLiteral("Toplam"), format::kAmountMask});
        if (footer == AnalysisFooter::MonthsAndTotal)
            sums.append({QStringLiteral("TOPLAM"), browse::SummaryCell::Kind::Sum, format::kAmountMask});
        model_ = new browse::RowsModel(declaration_, this);
        grid_ = new QTableView;
        grid_->setObjectName(QStringLiteral("grid_") + name);
        grid_->setModel(model_);
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Without a footer the pointer is null, and both the layout below and setRows() test it.
        footer_ =
            footer == AnalysisFooter::None
                ? nullptr
                : new browse::GridSummary(sums, declaration_.columns, browse::GridSummary::Grouping::Off);
        if (footer_)
            ui::Column{grid_, footer_}.attachTo(this);
        else
            ui::Column{grid_}.attachTo(this);
    }
    // The footer must get its rows first, because the next step moves them into the model and
    // leaves nothing here to sum.
    void setRows(std::vector<QVariantMap> rows) {
        if (footer_)
            footer_->setRows(rows);
        model_->setRows(std::move(rows));
        // Puts the selection on the first row, so that whatever follows the current row has one to
        // show. An empty result has no such index and selects nothing.
        if (model_->rowCount() > 0)
            grid_->setCurrentIndex(model_->index(0, 0));
    }
    QTableView* grid() const { return grid_; }
    // Refers to the model's own rows, so what is read through it changes with the next setRows().
    const std::vector<QVariantMap>& rows() const { return model_->rows(); }

  private:
    browse::BrowseDeclaration declaration_;
    browse::RowsModel* model_;
    QTableView* grid_;
    browse::GridSummary* footer_;
};

// The start and end dates with "Çalıştır" over the analyses' tabs: 1 January of this year to today when
// shown, the focus on the start date; Enter moves from the start to the end date.
class AnalysesWindow : public QWidget {
  public:
    // Creates the controls but doesn't place them: the tabs belong to the subclass and don't exist
    // yet, so its constructor has to call layOut() once they are built.
    AnalysesWindow(session::FormContext& ctx, const char* className, const QString& caption)
        : QWidget(nullptr, Qt::Window), ctx_(ctx), from_(new ui::DateBox), to_(new ui::DateBox) {
        setObjectName(QString::fromLatin1(className));
        setWindowTitle(caption);
        from_->setObjectName(QStringLiteral("fromDate"));
        to_->setObjectName(QStringLiteral("toDate"));
        session::tellRefusedDates(ctx_.prompter(), {from_, to_});
        // Lets eventFilter() see the keys typed in the start date before the box itself does.
        from_->installEventFilter(this);
        run_ = new QPushButton(QStringLiteral("Çalıştır"));
        run_->setObjectName(QStringLiteral("Calistir"));
        // Calls the subclass's version, which is in place by then because a click can come only
        // after construction has finished.
        ui::connect(run_, &QPushButton::clicked, this, [this] { runAnalyses(); });
    }

  protected:
    virtual void runAnalyses() = 0;
    void layOut(QWidget* tabs) {
        ui::Column{ui::Row{"Tarih Aralığı", from_, to_, run_, ui::st}, tabs}.attachTo(this);
    }
    // Runs at each show, so a range typed earlier is replaced when the window is hidden and shown
    // again. Exceptions are caught here because they must not pass through Qt's event handling.
    void showEvent(QShowEvent* event) override try {
        QWidget::showEvent(event);
        const QDate today = ctx_.clock().today();
        from_->setDate(QDate(today.year(), 1, 1));
        to_->setDate(today);
        from_->setFocus();
    } catch (...) {
        ui::tellCurrentException();
    }
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (watched == from_ && event->type() == QEvent::KeyPress) {
            // Qt reports the main Enter key and the one on the keypad as two different keys, so
            // both are tested.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                to_->setFocus();
                // True ends the key press here, so the date box never gets the Enter; other keys
                // go on as usual.
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }
    // Company, database and dates are read anew at each call, so a run uses what holds at that
    // moment and not what held when the window was built.
    QString company() const { return ctx_.sirketBilgileri().SIRKOD; }
    // Dereferences the context's pointer without a test, so a database must be there before the
    // button is used.
    db::Database& db() const { return *ctx_.database(); }
    QDate from() const { return from_->date(); }
    QDate to() const { return to_->date(); }

  private:
    // Held by reference, so the context has to outlive the window.
    session::FormContext& ctx_;
    ui::DateBox* from_;
    ui::DateBox* to_;
    QPushButton* run_;
};

// Shows ten ledger grids by account and four quantity grids by item, on two groups of tabs. The
// grids are kept in the order of their kinds, because runAnalyses() finds the kind of a grid by
// its index alone.
class MonthlyAnalysesWindow : public AnalysesWindow {
  public:
    explicit MonthlyAnalysesWindow(session::FormContext& ctx)
        : AnalysesWindow(ctx, kMonthlyAnalysesClass, QStringLiteral("Aylık Analizler")) {
        auto* groups = new QTabWidget;
        groups->setObjectName(QStringLiteral("groups"));
        auto* amounts = new QTabWidget;
        auto* quantities = new QTabWidget;
        const QList<browse::BrowseColumn> accountKey{
            {QStringLiteral("FIRKOD"), QStringLiteral("Cari Kodu")},
            {QStringLiteral("FIRMAADI"), QStringLiteral("Cari Ünvanı")}};
        const QList<browse::BrowseColumn> itemKey{{QStringLiteral("MALKODU"), QStringLiteral("Stok Kodu")},
                                                  {QStringLiteral("MALADI"), QStringLiteral("Stok Adı")}};
        // One index sets the object name, the caption and later the query: i = 0 gives
        // "grid_amount0" under the first kind's caption. The tab widget takes ownership of the
        // grid; the vector only keeps a pointer for refilling.
        for (std::size_t i = 0; i < amountAnalyses().size(); ++i) {
            amountGrids_.push_back(new AnalysisGrid(QStringLiteral("amount%1").arg(i), accountKey,
                                                    AnalysisFooter::MonthsAndTotal));
            amounts->addTab(amountGrids_.back(), QString::fromUtf8(amountAnalyses()[i].caption));
        }
        // The quantity footers add up the months but not `TOPLAM`, although the grid does have
        // that column.
        for (std::size_t i = 0; i < quantityAnalyses().size(); ++i) {
            quantityGrids_.push_back(
                new AnalysisGrid(QStringLiteral("quantity%1").arg(i), itemKey, AnalysisFooter::Months));
            quantities->addTab(quantityGrids_.back(), QString::fromUtf8(quantityAnalyses()[i].caption));
        }
        groups->addTab(amounts, QStringLiteral("TOPLAMLAR"));
        groups->addTab(quantities, QStringLiteral("MIKTARSAL  TOPLAMLAR"));
        layOut(groups);
    }

  private:
    void runAnalyses() override {
        // Passes false in place of the kind's own flag, so rows without an account code above 0
        // are counted here, while the general window leaves them out for sales and purchases. The
        // two windows can therefore differ on the same range.
        for (std::size_t i = 0; i < amountGrids_.size(); ++i)
            amountGrids_[i]->setRows(
                monthlyAmounts(db(), company(), from(), to(), amountAnalyses()[i], false));
        // One query for each grid, filled in turn: an exception midway leaves the earlier grids
        // with new figures and the later ones with those of the previous run.
        for (std::size_t i = 0; i < quantityGrids_.size(); ++i)
            quantityGrids_[i]->setRows(
                monthlyQuantities(db(), company(), from(), to(), quantityAnalyses()[i]));
    }

    std::vector<AnalysisGrid*> amountGrids_;
    std::vector<AnalysisGrid*> quantityGrids_;
};

// Shows each ledger analysis as a single row of company totals, with a bar chart of its months
// below. The chart is redrawn from two places: when the grid's current row changes, and directly
// after each run.
class GeneralAnalysesWindow : public AnalysesWindow {
  public:
    explicit GeneralAnalysesWindow(session::FormContext& ctx)
        : AnalysesWindow(ctx, kGeneralAnalysesClass, QStringLiteral("Genel Analiz Raporları")) {
        auto* groups = new QTabWidget;
        groups->setObjectName(QStringLiteral("groups"));
        auto* totals = new QTabWidget;
        for (std::size_t i = 0; i < amountAnalyses().size(); ++i) {
            auto* page = new QWidget;
            // No key columns, as the row stands for the whole company, and no footer, as the sum
            // of one row would only repeat it.
            auto* grid = new AnalysisGrid(QStringLiteral("general%1").arg(i), {}, AnalysisFooter::None);
            auto* chart = new ui::BarChart;
            chart->setObjectName(QStringLiteral("chart_general%1").arg(i));
            ui::Column{grid, chart}.attachTo(page);
            totals->addTab(page, QString::fromUtf8(amountAnalyses()[i].caption));
            // The selection model belongs to the view and is replaced when a model is set, so this
            // can be connected only because the AnalysisGrid constructor has already set it.
            ui::connect(grid->grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, chart,
                        [grid, chart](const QModelIndex& current) {
                            drawMonths(*chart, grid->rows(), current.row());
                        });
            grids_.push_back({grid, chart});
        }
        groups->addTab(totals, QStringLiteral("TOPLAMLAR"));
        layOut(groups);
    }

  private:
    // Gives twelve bars whatever the input. A row outside the list, such as the -1 of an invalid
    // index or row 0 of an empty grid, gives twelve bars of 0, which clears the former drawing.
    static void drawMonths(ui::BarChart& chart, const std::vector<QVariantMap>& rows, int row) {
        QList<ui::BarChart::Bar> bars;
        for (int month = 0; month < 12; ++month)
            bars.append(
                {monthCaptions()[month], row >= 0 && row < int(rows.size())
                                             ? rows[std::size_t(row)].value(monthFields()[month]).toDouble()
                                             : 0.0});
        chart.setBars(bars);
    }
    void runAnalyses() override {
        for (std::size_t i = 0; i < grids_.size(); ++i) {
            // The braces make a list of one row from the totals, so the grid has a row 0 after
            // every run, filled with zeros if nothing matched.
            grids_[i].first->setRows({generalTotals(db(), company(), from(), to(), amountAnalyses()[i])});
            // Draws row 0 outright, so the chart shows the new figures even if the selection did
            // not report a change.
            drawMonths(*grids_[i].second, grids_[i].first->rows(), 0);
        }
    }

    // Each grid with its chart, in the order of amountAnalyses(), on which runAnalyses() relies.
    std::vector<std::pair<AnalysisGrid*, ui::BarChart*>> grids_;
};

}  // namespace

// Only stores how to make each window under its class name; the window is built when the registry
// calls the function, with the context it passes in.
void registerAnalysesForms(session::FormRegistry& registry) {
    registry.registerForm(
        QString::fromLatin1(kMonthlyAnalysesClass),
        [](session::FormContext& ctx) -> QWidget* { return new MonthlyAnalysesWindow(ctx); },
        session::Opening::Maximised);
    registry.registerForm(
        QString::fromLatin1(kGeneralAnalysesClass),
        [](session::FormContext& ctx) -> QWidget* { return new GeneralAnalysesWindow(ctx); },
        session::Opening::Maximised);
}

}  // namespace zitra::reports
