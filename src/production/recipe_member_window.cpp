#include "production/recipe_member_window.h"

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <memory>
#include <string_view>

#include "browse/rows_model.h"
#include "code_forms/code_form_parts.h"
#include "db/db_error.h"
#include "db/row_values.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "format/date_text.h"
#include "format/number_text.h"
#include "production/hand_over.h"
#include "production/order_store.h"
#include "production/production_browsers.h"
#include "production/production_slip.h"
#include "production/recipe_grid_keys.h"
#include "production/recipe_member.h"
#include "production/recipe_print.h"
#include "production/recipe_rows.h"
#include "production/recipe_store.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "session/clock.h"
#include "session/open_requests.h"
#include "text/source_text.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"

namespace zitra::production {

namespace {

using text::s;

// The recipe's window ("Turetimreceteleri") and the order's ("TUretimEmri"): the family's header, grids and
// commands under the old windows' widget names, the grids' keys of the recipe (rows added and taken away by
// Enter, Down and Up, F11 picks, F4, F5), the recipe's main material pick list and look-up, the order's
// "Çarpan" and "Üretimi Başlat ", and the totals over the grids.
class RecipeMemberForm : public documents::DocumentEditorForm, public report::HandsTemplates {
  public:
    RecipeMemberForm(session::FormContext& ctx, std::unique_ptr<RecipeEditor> editor,
                     const session::UGFatura_& request, bool order)
        : DocumentEditorForm(ctx, std::move(editor), request), order_(order) {
        static const std::pair<const char*, const char*> names[] = {
            {"save", "Kaydet"},         {"delete", "Sil"},   {"lineDelete", "SatirSil"},
            {"start", "UretimiBaslat"}, {"print", "Yazdir"}, {"close", "Cikis"}};
        for (const auto& [from, to] : names)
            if (auto* button = findChild<QPushButton*>(s(from)))
                button->setObjectName(s(to));
        if (auto* design = findChild<QAction*>(s("popup_templateDesign")))
            design->setObjectName(s("FormDizayn"));
        grid()->setObjectName(s("girdiler"));
        tabs_ = findChild<QTabWidget*>(s("lineTabs"));
        tabs_->setObjectName(s("sayfalar"));
        // The inputs are what a recipe and an order are worked on most: their tab is the one in front.
        tabs_->setCurrentWidget(grid());
        attachGridKeys();
        if (order_) {
            attachMultiplier();
        } else {
            attachMainMaterialPicker();
            attachHeaderFigures();
        }
        built_ = true;
        showRecipe();
        accepted_ = recipe().recipe();
        focusHeader(s("RECETE_KODU"));
    }

    ~RecipeMemberForm() override { browse::hideWhileMembersLive(this); }

    // The print's and the designer's template and datasets.
    std::vector<report::TemplateHanding> handedTemplates() const override {
        return {recipeHanding(static_cast<const RecipeEditor&>(*editor_).recipe(), order_)};
    }

  protected:
    void closeEvent(QCloseEvent* event) override try {
        // What is typed in the field holding the cursor counts among the changes the close asks about.
        if (!finishFocusedField()) {
            event->ignore();
            return;
        }
        DocumentEditorForm::closeEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

    void afterClosed() override { refreshLists(); }

    bool headerCheck(int) override { return true; }
    void documentNumberLeft() override {}
    void currencyCheckStep() override {}

    // Every finished cell may have changed the other rows and the header's figures; a change the editor
    // refuses as it is made is taken back.
    void showFooter() override {
        if (!built_)
            return;
        for (int row = 0; row < linesModel()->rowCount(); ++row) linesModel()->rowChanged(row);
        showExtraLines();
        showFigures();
        keepChange();
    }

    bool slipSave() override {
        // What is typed in the field holding the cursor is part of what is saved (the close's question too).
        if (!finishFocusedField())
            return false;
        const bool saved = DocumentEditorForm::slipSave();
        if (saved)
            refreshLists();
        showRecipe();
        if (saved)
            accepted_ = recipe().recipe();
        return saved;
    }

    void slipDeleteStep() override {
        if (!editor_->isLoaded()) {
            ctx_.prompter().information(s("Ekranda Silinecek Bilgi Yok"));
            return;
        }
        // An order its start holds is refused before the question, and the window stays on it; the family's
        // delete closes the window whatever the answer.
        if (const auto refusal = editor_->deleteRefusal(editor_->header())) {
            ctx_.prompter().information(refusal->message);
            return;
        }
        DocumentEditorForm::slipDeleteStep();
        refreshLists();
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
        if (const report::Outcome loaded = report.load(recipeTemplateFile(order_)); !loaded) {
            ctx_.prompter().error(loaded.message);
            return;
        }
        const report::DataSources data = recipeDatasets(recipe().recipe());
        for (const QString& name : data.names()) report.setDataset(name, *data.find(name));
        report.prepare();
        report.showPreview(ctx_, this, report::Report::PreviewMode::Modal);
    }

    void templateDesignStep() override {
        report_designer::openReportDesigner(ctx_, recipeTemplateFile(order_),
                                            recipeDatasets(recipe().recipe()), this,
                                            report_designer::DesignerMode::Modeless);
    }

    void memberCommandStep(const QString& command) override {
        if (command == QLatin1String("start"))
            start();
    }

  private:
    RecipeEditor& recipe() { return static_cast<RecipeEditor&>(*editor_); }
    db::Database& db() { return editor_->database(); }

    // The list of the window's kind shows what was stored.
    void refreshLists() const { refreshProductionLists(order_ ? kTrackingListClass : kRecipeListClass); }

    // "Çarpan" confirmed with Enter scales every quantity of the order; a multiplier that is no whole number
    // is refused and changes nothing.
    void attachMultiplier() {
        if (QLineEdit* field = fieldOf("CARPAN"))
            ui::onEnter(field, [this, field] {
                RecipeDocument doc = recipe().recipe();
                if (applyMultiplier(doc, field->text()) == MultiplierResult::NotWhole) {
                    ctx_.prompter().information(s("Çarpan Tam Sayı Olmalıdır"));
                    field->setFocus();
                    return;
                }
                recipe().takeWindowRecipe(doc);
                showRecipe();
                keepChange();
            });
    }

    // A recipe's quantity, previous cost and sale price typed into the header: the main product makes the
    // quantity typed, and the costs and the profit are worked out again. Enter in the sale price goes on to
    // the inputs.
    void attachHeaderFigures() {
        for (const char* column : {"MIKTAR", "ALISFIYATI", "SATISFIYATI"})
            if (QLineEdit* field = fieldOf(column))
                ui::onFinish(field, [this, quantity = column == std::string_view("MIKTAR")] {
                    headerFigureTaken(quantity);
                });
        if (QLineEdit* price = fieldOf("SATISFIYATI"))
            ui::onEnter(price, [this] {
                tabs_->setCurrentWidget(grid());
                grid()->setFocus();
            });
    }

    void headerFigureTaken(bool quantity) {
        RecipeDocument doc = recipe().recipe();
        // Without a main product there is nothing to work out: the header keeps what was typed.
        if (doc.mainProduct.isEmpty())
            return;
        if (quantity)
            db::put(doc.mainProduct, "MIKTAR", db::number(doc.header, "MIKTAR"));
        recalculate(doc, CostBasis::Recipe);
        recipe().takeWindowRecipe(doc);
        showRecipe();
    }

    // What the editor refuses to take as it is made (a change of a started order's slips): the user is told
    // and the window goes back to what it held before the change; otherwise the change is the one to go back
    // to next time.
    bool keepChange() {
        std::optional<QString> refusal;
        try {
            refusal = recipe().editRefusal();
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return false;
        }
        if (!refusal) {
            accepted_ = recipe().recipe();
            return true;
        }
        recipe().takeWindowRecipe(accepted_);
        showRecipe();
        ctx_.prompter().information(*refusal);
        return false;
    }

    // "Üretimi Başlat ": the order is saved, marked started under a lock (a finished order is refused) and
    // its slips open one after another, each when the one before it closed; after the last the order is
    // finished. A start a dead program left unended opens the slips not ended yet. Nothing starts when the
    // save did not store the order.
    void start() {
        if (!slipSave())
            return;
        const auto& login = ctx_.sirketBilgileri();
        const double batch = editor_->header().num("PARTINO");
        std::vector<ProductionSlip> slips;
        try {
            const QDate workDate = format::parseDate(login.WorkDate).value_or(ctx_.clock().today());
            slips =
                startProduction(db(), {login.SIRKOD, workDate, login.PARA}, batch, ctx_.clock().now()).slips;
        } catch (const ProductionRefusal& refused) {
            ctx_.prompter().information(refused.message());
            return;
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return;
        }
        showStoredOrder();
        openSlips(std::move(slips), 0);
    }

    // The window holds the order as stored now (started, or finished).
    void showStoredOrder() {
        const double batch = editor_->header().num("PARTINO");
        try {
            editor_->close();
            editor_->openExisting(batch, 0);
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
        }
        refreshLists();
        for (const documents::HeaderField& field : editor_->profile().headerFields)
            showHeaderField(field.column);
        showRecipe();
        accepted_ = recipe().recipe();
    }

    // Each slip is a window of its own class, shown modally; the next opens once it has closed (a window
    // that went otherwise ended nothing) and been taken down.
    void openSlips(std::vector<ProductionSlip> slips, std::size_t next) {
        if (next >= slips.size()) {
            showStoredOrder();
            return;
        }
        const double batch = editor_->header().num("PARTINO");
        auto ended = std::make_shared<bool>(false);
        QWidget* window = ctx_.forms().open(
            QString::fromLatin1(productionSlipClass(slips[next].type)),
            std::any(ProductionSlipRequest{slips[next], batch, [ended] { *ended = true; }}));
        if (!window)
            return;
        ui::connect(window, &QObject::destroyed, this, [this, slips, next, ended] {
            if (*ended)
                openSlips(slips, next + 1);
        });
    }

    QTableView* namedGrid(const char* name) const { return findChild<QTableView*>(s(name)); }

    void attachGridKeys() {
        keys_ = std::make_unique<RecipeGridKeys>(
            ctx_, held_, order_, [this] { held_ = recipe().recipe(); },
            [this] {
                recipe().takeWindowRecipe(held_);
                showRecipe();
                keepChange();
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
        if (auto* row = qobject_cast<QBoxLayout*>(field->parentWidget()->layout())) {
            if (auto* hint = findChild<QLabel*>(s("MALZEME_KODUHint")))
                hint->hide();
            row->addWidget(pick);
        }
        ui::connect(pick, &QPushButton::clicked, this, [this] { pickMainMaterial(); });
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

    // The header's fields the recalculation and the picks fill (the main product, its quantity and prices,
    // the multiplier, the totals of the footer).
    void showFigures() {
        for (const char* column :
             {"MALZEME_KODU", "MALZEME_ADI", "BIRIM", "MIKTAR", "ALISFIYATI", "SATISFIYATI", "BARKODU",
              "CARPAN", "SURE", "BIRIM_MALIYET", "TOPLAM", "TOPLAM_HAMMADE", "TOPLAM_MASRAF", "TOPLAM_FIRE"})
            showHeaderField(s(column));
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

    bool order_;
    RecipeDocument held_;      // the document the grid keys work on, taken from the editor before each key
    RecipeDocument accepted_;  // the document as it stood after the last change the editor took
    std::unique_ptr<RecipeGridKeys> keys_;
    QTabWidget* tabs_ = nullptr;
    bool built_ = false;  // the family's window shows the footer while it is still being built
};

}  // namespace

QWidget* openRecipeMemberWindow(session::FormContext& ctx, const session::UGIsEmri_* open) {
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
    return new RecipeMemberForm(ctx, std::move(editor), opened, false);
}

QWidget* openOrderMemberWindow(session::FormContext& ctx, const session::UGIsEmri_* open) {
    const QString company = ctx.sirketBilgileri().SIRKOD;
    db::Database& db = code_forms::requireDatabase(ctx);
    double batch = open && open->OpenExisting ? open->PARTINO.toDouble() : 0;
    try {
        // A new order is the request's recipe copied under the next batch number, stored at once.
        if (open && !open->OpenExisting)
            batch = createOrder(db, company, open->RECETE_KODU, open->RECETE_ADI, ctx.clock().now());
    } catch (const ProductionRefusal& refused) {
        ctx.prompter().information(refused.message());
        return nullptr;
    }
    auto editor = std::make_unique<OrderEditor>(db, productionLogin(company));
    editor->tellRefusalsTo(&ctx.prompter());
    if (batch <= 0 || !editor->openExisting(batch, 0)) {
        ctx.prompter().information(recipeMissingMessage());
        return nullptr;
    }
    editor->close();
    session::UGFatura_ opened;
    opened.OpenExisting = true;
    opened.FISNO = batch;
    return new RecipeMemberForm(ctx, std::move(editor), opened, true);
}

}  // namespace zitra::production
