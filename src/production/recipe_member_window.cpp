#include "production/recipe_member_window.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <memory>

#include "browse/rows_model.h"
#include "code_forms/code_form_parts.h"
#include "db/db_error.h"
#include "db/row_values.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "format/number_text.h"
#include "production/production_browsers.h"
#include "production/recipe_grid_keys.h"
#include "production/recipe_member.h"
#include "production/recipe_print.h"
#include "production/recipe_rows.h"
#include "production/recipe_store.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "session/open_requests.h"
#include "text/source_text.h"
#include "ui/field_keys.h"

namespace zitra::production {

namespace {

using text::s;

// The recipe's window: the family's header, grids and commands under the recipe window's own widget names,
// the grids' keys of the recipe (rows added and taken away by Enter, Down and Up, F11 picks, F4, F5), the
// main material's stock pick list and look-up, and the recipe's totals over the grids.
class Turetimreceteleri : public documents::DocumentEditorForm {
  public:
    Turetimreceteleri(session::FormContext& ctx, std::unique_ptr<RecipeEditor> editor,
                      const session::UGFatura_& request)
        : DocumentEditorForm(ctx, std::move(editor), request) {
        static const std::pair<const char*, const char*> names[] = {{"save", "Kaydet"},
                                                                    {"delete", "Sil"},
                                                                    {"lineDelete", "SatirSil"},
                                                                    {"print", "Yazdir"},
                                                                    {"close", "Cikis"}};
        for (const auto& [from, to] : names)
            if (auto* button = findChild<QPushButton*>(s(from)))
                button->setObjectName(s(to));
        // The family's footer figures are none of a recipe's: its totals stand over the grids.
        for (const char* name : {"footerProfit", "footerHeaderFields"})
            if (auto* box = findChild<QWidget*>(s(name)))
                box->parentWidget()->hide();
        grid()->setObjectName(s("girdiler"));
        tabs_ = findChild<QTabWidget*>(s("lineTabs"));
        tabs_->setObjectName(s("sayfalar"));
        totals_ = new QLabel(this);
        totals_->setObjectName(s("toplamlar"));
        if (auto* column = qobject_cast<QBoxLayout*>(layout()))
            column->insertWidget(1, totals_);
        attachGridKeys();
        attachMainMaterialPicker();
        showRecipe();
    }

    ~Turetimreceteleri() override { browse::hideWhileMembersLive(this); }

  protected:
    void closeEvent(QCloseEvent* event) override {
        // What is typed in the field holding the cursor counts among the changes the close asks about.
        if (!finishFocusedField()) {
            event->ignore();
            return;
        }
        DocumentEditorForm::closeEvent(event);
        if (event->isAccepted())
            refreshProductionLists(kRecipeListClass);
    }

    bool headerCheck(int) override { return true; }
    void documentNumberLeft() override {}
    void currencyCheckStep() override {}

    // Every finished cell may have changed the other rows and the header's figures.
    void showFooter() override {
        if (!totals_)
            return;
        for (int row = 0; row < linesModel()->rowCount(); ++row) linesModel()->rowChanged(row);
        showExtraLines();
        showFigures();
    }

    bool slipSave() override {
        // What is typed in the field holding the cursor is part of what is saved (the close's question too).
        if (!finishFocusedField())
            return false;
        const bool saved = DocumentEditorForm::slipSave();
        if (saved)
            refreshProductionLists(kRecipeListClass);
        showRecipe();
        return saved;
    }

    void slipDeleteStep() override {
        if (!editor_->isLoaded()) {
            ctx_.prompter().information(s("Ekranda Silinecek Bilgi Yok"));
            return;
        }
        DocumentEditorForm::slipDeleteStep();
        refreshProductionLists(kRecipeListClass);
    }

    void lineCommandStep(const QString& command) override {
        if (command == QLatin1String("lineDelete")) {
            keys_->removeCurrentRow();
            return;
        }
        DocumentEditorForm::lineCommandStep(command);
    }

    // "Yazdır": the recipe as it stands in the window, on its template, in a modal preview.
    void slipPrintStep() override {
        if (!finishFocusedField())
            return;
        report::Report report;
        if (const report::Outcome loaded = report.load(recipeTemplateFile(false)); !loaded) {
            ctx_.prompter().error(loaded.message);
            return;
        }
        const report::DataSources data = recipeDatasets(recipe().recipe());
        for (const QString& name : data.names()) report.setDataset(name, *data.find(name));
        report.prepare();
        report.showPreview(ctx_, this, report::Report::PreviewMode::Modal);
    }

    void templateDesignStep() override {
        report_designer::openReportDesigner(ctx_, recipeTemplateFile(false),
                                            recipeDatasets(recipe().recipe()), this,
                                            report_designer::DesignerMode::Modeless);
    }

  private:
    RecipeEditor& recipe() { return static_cast<RecipeEditor&>(*editor_); }

    QTableView* namedGrid(const char* name) const { return findChild<QTableView*>(s(name)); }

    void attachGridKeys() {
        keys_ = std::make_unique<RecipeGridKeys>(
            ctx_, held_, false, [this] { held_ = recipe().recipe(); },
            [this] {
                recipe().takeWindowRecipe(held_);
                showRecipe();
            });
        keys_->setTabs(tabs_, namedGrid("mamul"));
        keys_->attach(namedGrid("yanmamul"), RecipeGrid::ByProducts);
        keys_->attach(grid(), RecipeGrid::Inputs);
        keys_->attach(namedGrid("masraflar"), RecipeGrid::CostItems);
    }

    QLineEdit* fieldOf(const char* column) const { return findChild<QLineEdit*>(s(column)); }

    // "........." beside "Malzeme Kodu" and F11 there open the stock pick list; Enter looks a typed code up.
    void attachMainMaterialPicker() {
        QLineEdit* field = fieldOf("MALZEME_KODU");
        if (!field)
            return;
        auto* pick = new QPushButton(s("........."), field->parentWidget());
        pick->setObjectName(s("MalzemeSec"));
        pick->setFocusPolicy(Qt::NoFocus);
        pick->setAutoDefault(false);
        if (auto* row = qobject_cast<QBoxLayout*>(field->parentWidget()->layout()))
            row->addWidget(pick);
        connect(pick, &QPushButton::clicked, this, [this] { pickMainMaterial(); });
        ui::onKey(field, Qt::Key_F11, [this] { pickMainMaterial(); });
        ui::onEnter(field, [this] { typedMainMaterial(); });
    }

    void takeMain(const QVariantMap& card, bool typed) {
        RecipeDocument doc = recipe().recipe();
        takeMainMaterial(doc, card, typed);
        recalculate(doc, CostBasis::Recipe);
        recipe().takeWindowRecipe(doc);
        showRecipe();
    }

    void pickMainMaterial() {
        if (const auto picked = ctx_.pickers().pick(s("Tstoklist"), std::any()))
            takeMain(*picked, false);
        focusHeader(s("MALZEME_ADI"));
    }

    // A code without a stock card puts the product's code back.
    void typedMainMaterial() {
        QLineEdit* field = fieldOf("MALZEME_KODU");
        const QString code = field->text().trimmed();
        const QString before = editor_->header().text("MALZEME_KODU");
        std::optional<QVariantMap> card;
        try {
            card = findStockCard(editor_->database(), editor_->login().company, code);
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return;
        }
        if (!card) {
            ctx_.prompter().information(s("Malzeme Kaydı Bulunmadı!"));
            field->setText(before);
            field->setFocus();
            return;
        }
        if (code != before)
            takeMain(*card, true);
        tabs_->setCurrentWidget(grid());
        grid()->setFocus();
    }

    void showFigures() {
        for (const char* column : {"MALZEME_KODU", "MALZEME_ADI", "SURE"}) showHeaderField(s(column));
        const documents::DocRow& h = editor_->header();
        totals_->setText(s("Toplam Hammadde: %1   Toplam: %2   Birim Maliyet: %3")
                             .arg(format::formatGeneral(h.num("TOPLAM_HAMMADE")),
                                  format::formatGeneral(h.num("TOPLAM")),
                                  format::formatGeneral(h.num("BIRIM_MALIYET"))));
    }

    // The rows and the figures as the editor holds them, each grid keeping its current cell as far as its
    // rows still reach it.
    void showRecipe() {
        std::vector<std::pair<QTableView*, QModelIndex>> cells;
        for (QTableView* view : findChildren<QTableView*>()) cells.emplace_back(view, view->currentIndex());
        linesModel()->reload();
        showExtraLines();
        for (const auto& [view, cell] : cells) {
            const int row = std::min(cell.row(), view->model()->rowCount() - 1);
            if (row >= 0 && cell.column() >= 0)
                view->setCurrentIndex(view->model()->index(row, cell.column()));
        }
        showFigures();
    }

    RecipeDocument held_;  // the document the grid keys work on, taken from the editor before each key
    std::unique_ptr<RecipeGridKeys> keys_;
    QTabWidget* tabs_ = nullptr;
    QLabel* totals_ = nullptr;
};

}  // namespace

QWidget* openRecipeMemberWindow(session::FormContext& ctx, const std::any& request) {
    const auto* open = std::any_cast<session::UGIsEmri_>(&request);
    db::Database& db = code_forms::requireDatabase(ctx);
    auto editor = std::make_unique<RecipeEditor>(db, productionLogin(ctx.sirketBilgileri().SIRKOD));
    editor->tellRefusalsTo(&ctx.prompter());
    session::UGFatura_ opened;
    if (open && open->OpenExisting) {
        if (!editor->openRecipe(open->RECETE_KODU, open->RECETE_ADI)) {
            ctx.prompter().information(s("Reçete Bulunamadı"));
            return nullptr;
        }
        editor->close();
        editor->openOnRequest(open->RECETE_KODU, open->RECETE_ADI);
        opened.OpenExisting = true;
    }
    return new Turetimreceteleri(ctx, std::move(editor), opened);
}

}  // namespace zitra::production
