// The grids of a member's further line tables: the lines' grid on its tab (the first unless the member
// places it), each further table's grid on a tab of its own, under another grid on that grid's tab, or under
// the lines' grid in sight with them; their cells typed and checked as the lines' are and finished through
// the editor.
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "card_form/invalid_number.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/document_editor_form_parts.h"
#include "documents/family/lines_model.h"
#include "session/form_context.h"
#include "ui/cell_commit.h"
#include "ui/guarded.h"

namespace zitra::documents {

namespace {

// Enter finishes a cell and moves on to the next cell that takes a value, on to the next row after the last.
class ExtraLinesView : public QTableView {
  public:
    using QTableView::QTableView;

  protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        QTableView::closeEditor(editor, hint);
        if (hint == QAbstractItemDelegate::SubmitModelCache)
            ui::moveAfterCommit(this, [this] { moveOn(); });
    }
    void keyPressEvent(QKeyEvent* event) override try {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
            moveOn();
            return;
        }
        QTableView::keyPressEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

  private:
    void moveOn() {
        const QModelIndex at = currentIndex();
        if (!at.isValid())
            return;
        const int columns = model()->columnCount();
        const int rows = model()->rowCount();
        for (int cell = at.row() * columns + at.column() + 1; cell < rows * columns; ++cell) {
            const QModelIndex next = model()->index(cell / columns, cell % columns);
            if (!isColumnHidden(next.column()) && next.flags().testFlag(Qt::ItemIsEditable)) {
                setCurrentIndex(next);
                return;
            }
        }
    }
};

}  // namespace

QWidget* DocumentEditorForm::buildLineTabs() {
    const DocumentProfile& profile = editor_->profile();
    if (profile.extraGrids.empty())
        return grid_;
    // The tab pages in their order (each a grid, or a grid with the grids declared under it), the lines'
    // first until it is moved to its place.
    struct Page {
        QTableView* grid;
        QString caption;
        std::vector<std::pair<QTableView*, QString>> under;
    };
    std::vector<Page> pages;
    std::vector<std::pair<QTableView*, const ExtraLineGrid*>> stacked;
    std::vector<QTableView*> beside;
    for (const ExtraLineGrid& declared : profile.extraGrids) {
        auto* model = new LinesModel(*editor_, declared, this);
        auto* view = new ExtraLinesView(this);
        view->setObjectName(declared.objectName);
        view->setModel(model);
        for (std::size_t column = 0; column < declared.columns.size(); ++column)
            if (declared.columns[column].startsHidden)
                view->setColumnHidden(int(column), true);
        view->setItemDelegate(form_parts::linesDelegate(*model, view));
        view->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                              QAbstractItemView::EditKeyPressed);
        view->setSelectionBehavior(QAbstractItemView::SelectItems);
        model->afterCommit = [view](std::function<bool()> work) { ui::afterCommit(view, std::move(work)); };
        model->onInvalidNumber = [this, view](const QString& caption, const QString& text) {
            ctx_.prompter().warning(card_form::invalidNumberMessage(caption, text));
            view->setFocus();
        };
        model->onRefusedValue = [this, view](const QString& message) {
            ctx_.prompter().information(message);
            view->setFocus();
        };
        // A finished row may have changed the header's figures.
        model->onLineFinished = [this] { showFooter(); };
        if (declared.besideLines)
            beside.push_back(view);
        else if (!declared.under.isEmpty())
            stacked.emplace_back(view, &declared);
        else
            pages.push_back({view, declared.caption, {}});
        extraGrids_.push_back(view);
        extraModels_.push_back(model);
    }
    QTabWidget* tabs = nullptr;
    if (!pages.empty() || !stacked.empty()) {
        pages.insert(pages.begin(), Page{grid_, profile.linesCaption, {}});
        for (const auto& [view, declared] : stacked) {
            const auto host = std::find_if(pages.begin(), pages.end(), [declared](const Page& page) {
                return page.grid->objectName() == declared->under;
            });
            // A grid declared under one that is not there stands on a tab of its own.
            if (host == pages.end())
                pages.push_back({view, declared->caption, {}});
            else
                host->under.emplace_back(view, declared->caption);
        }
        const int place = std::clamp(profile.linesTabPosition, 0, int(pages.size()) - 1);
        std::rotate(pages.begin(), pages.begin() + 1, pages.begin() + 1 + place);
        tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("lineTabs"));
        for (const Page& page : pages) {
            if (page.under.empty()) {
                tabs->addTab(page.grid, page.caption);
                continue;
            }
            auto* shared = new QWidget(tabs);
            shared->setObjectName(page.grid->objectName() + QStringLiteral("Sayfa"));
            auto* column = new QVBoxLayout(shared);
            column->setContentsMargins(0, 0, 0, 0);
            column->addWidget(page.grid, 1);
            for (const auto& [view, caption] : page.under) {
                auto* heading = new QLabel(caption, shared);
                heading->setObjectName(view->objectName() + QStringLiteral("Baslik"));
                column->addWidget(heading);
                column->addWidget(view, 1);
            }
            tabs->addTab(shared, page.caption);
        }
    }
    if (beside.empty())
        return tabs;
    // The grids shown beside the lines go under them (or under the tabs), the user sharing out the height.
    auto* area = new QSplitter(Qt::Vertical, this);
    area->setObjectName(QStringLiteral("lineArea"));
    area->setChildrenCollapsible(false);
    area->addWidget(tabs ? static_cast<QWidget*>(tabs) : grid_);
    for (QTableView* view : beside) area->addWidget(view);
    return area;
}

void DocumentEditorForm::showExtraLines() {
    for (LinesModel* model : extraModels_) model->reload();
}

}  // namespace zitra::documents
