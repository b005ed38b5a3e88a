/*
 * Runs the stock card window: it builds the pages, loads a card by code, and passes saving and
 * deleting to functions that work on the database. The fields on screen are the working copy of
 * the card, read back through record(), while the opening quantities live beside them in lines_
 * and must be loaded and cleared together with the fields. The base class calls the overridden
 * methods as the user works. After a successful save or delete the form returns to an empty card;
 * after a refusal or a database error the entries stay. The registration at the end makes this
 * form and the other stock windows available by class name.
 */
#include "stock/stock_card_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

#include "db/db_error.h"
#include "stock/campaign_form.h"
#include "stock/item_movements_window.h"
#include "stock/sale_keys_window.h"
#include "stock/serial_windows.h"
#include "stock/stock_card_codes.h"
#include "stock/stock_card_record.h"
#include "stock/stock_card_save.h"
#include "stock/stock_card_tools.h"
#include "stock/stock_card_units.h"
#include "stock/stock_import_window.h"
#include "stock/stock_list_window.h"
#include "stock/stock_maintenance_window.h"
#include "stock/stock_order_evaluation.h"
#include "stock/stock_pick_list.h"
#include "stock/stock_price_forms.h"
#include "stock/unit_picker_dialog.h"
#include "ui/layout_builder.h"
#include "ui/window_room.h"

namespace zitra::stock {

namespace {

// The first page may be taller than a laptop screen leaves for it: it scrolls instead of pushing the buttons
// off. It asks for the whole page, and where the screen has no room for it the window is made to fit the
// screen and the page scrolls within.
class PageScroll : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;
    // QScrollArea limits its own hint to a modest size, so the page's hint is passed on instead.
    // The scroll bar's width is added so that a vertical bar does not cover part of the page and
    // force a horizontal one. A page must have been set before this is asked.
    QSize sizeHint() const override {
        const QSize page = widget()->sizeHint();
        const int frame = 2 * frameWidth();
        return {page.width() + verticalScrollBar()->sizeHint().width() + frame, page.height() + frame};
    }
};

QScrollArea* scrolled(QWidget* page) {
    auto* area = new PageScroll(page->parentWidget());
    // The page needs its object name before it comes here, since the area's name is derived from
    // it: "definitionPage" gives "definitionPageScroll". setWidget then makes the area the page's
    // owner.
    area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(page);
    return area;
}

}  // namespace

StockCardForm::StockCardForm(session::FormContext& ctx, const QVariantMap& request, QWidget* parent)
    : CardEditorForm(ctx, QStringLiteral("Stok Kartı"), parent) {
    setRecordTable(QStringLiteral("stok"));
    setSavedRow({QStringLiteral("stok"), QStringLiteral("SIRKOD"), {QStringLiteral("SIRA")}});
    mode_ = request.value(QStringLiteral("mode")).toString();
    // Either source is enough: the session's flag or the request's "scale". It must be settled
    // before startEmpty(), because proposedCode() depends on it.
    scaleItem_ =
        session::isOn(ctx.sirketBilgileri().ScaleItemCard) || request.value(QStringLiteral("scale")).toBool();
    limitCodeToColumn(QStringLiteral("KODU"));
    codeField()->setToolTip(QStringLiteral("Kayıtlı Malzemeleri Çağırmak İçin F11 Basınız"));
    namePanel_ = new QLabel(this);
    namePanel_->setObjectName(QStringLiteral("namePanel"));

    QWidget* barcodes = buildBarcodePage();
    QWidget* features = buildFeaturesPage();
    QWidget* statementPage = buildStatementPage();
    recipeGrid_ = buildRecipeGrid();
    QWidget* scale = buildScalePage();

    QWidget* definition = buildDefinitionPage();
    definition->setObjectName(QStringLiteral("definitionPage"));
    QWidget* summary = buildSummaryPage();
    // These are the pages that "view" mode makes read-only; the statement and recipe pages are not
    // among them.
    areas_ = {definition, barcodes, features, summary, scale};
    buildCommands();

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->addTab(scrolled(definition), QStringLiteral("Stok Tanımı"));
    tabs->addTab(barcodes, QStringLiteral("Alternatif Barkodlar"));
    tabs->addTab(features, QStringLiteral("Özelikleri / Konusu"));
    tabs->addTab(summary, QStringLiteral("Stok Özeti"));
    tabs->addTab(statementPage, QStringLiteral("Malzeme Ekstresi"));
    tabs->addTab(recipeGrid_, QStringLiteral("Reçete Bilgileri"));
    tabs->addTab(scale, QStringLiteral("Terazili Stoklar"));

    const QList<QPushButton*> commandButtons = buttons();
    // The buttons are laid out in a different order from the one they were created in: the fifth
    // stands third. buildCommands() must have made at least five.
    ui::Column{namePanel_, tabs,
               ui::Row{commandButtons[0], commandButtons[1], commandButtons[4], commandButtons[2],
                       commandButtons[3], ui::st}}
        .attachTo(this);

    // The wiring looks fields up by column name, so all pages must exist by now. startEmpty()
    // comes before any requested code is loaded, as it would wipe the loaded card.
    wirePrices();
    wireKeys();
    startEmpty();
    const QString code = request.value(QStringLiteral("KODU")).toString();
    const QString handoff = ctx.sirketBilgileri().StockCodeHandoff;
    if (!code.isEmpty()) {
        // The field is set before loadCode() because the check for movements reads the code from
        // the field, not from the argument.
        codeField()->setText(code);
        loadCode(code);
        codeField()->setReadOnly(true);
        if (mode_ == QLatin1String("change"))
            setWindowTitle(QStringLiteral("STOK KARTI DEĞİŞTİRİLİYOR"));
        if (mode_ == QLatin1String("view")) {
            setWindowTitle(QStringLiteral("STOK KARTI İNCELENİYOR"));
            setViewOnly(areas_);
        }
    } else if (!handoff.isEmpty()) {
        // A code handed over by the session is only filled in, not loaded, and only when the
        // request names no code.
        codeField()->setText(handoff);
    }
    ui::openAsLaidOut(*this);
}

StockCardForm::~StockCardForm() {
    // The flag belongs to the session and outlives this window; left on, it would make the next
    // stock card open as a scale item too.
    if (session::isOn(ctx().sirketBilgileri().ScaleItemCard))
        ctx().sirketBilgileri().ScaleItemCard = 0;
}

QString StockCardForm::proposedCode() {
    db::Database& db = *ctx().database();
    const QString company = ctx().sirketBilgileri().SIRKOD;
    // Only the code is used here; loadCode() derives the PLU number, department and unit again
    // from the proposal label.
    return proposeStockCode(db, company, stockCodeMode(db, company), scaleItem_).code;
}

void StockCardForm::startEmpty() {
    lines_.clear();
    // The fields are reset before the group lists are refreshed, because those take their group
    // codes from the fields. lines_ is emptied before the grid is drawn for the same reason.
    resetCard(freshStockCard());
    showOpeningLines();
    namePanel_->clear();
    lockUnits(false);
    refreshGroupLists();
}

void StockCardForm::loadCode(const QString& code) {
    db::Database& db = *ctx().database();
    const QString company = ctx().sirketBilgileri().SIRKOD;
    StockCard card = newStockCard(ctx().sirketBilgileri().PARA);
    // These defaults serve a code that is not on file yet. A stored card found below replaces the
    // whole map, so its own scale data wins.
    if (scaleItem_) {
        const CodeProposal scale = scaleDefaults(proposalLabel()->text());
        card.insert(QStringLiteral("Pluno"), scale.pluNo);
        card.insert(QStringLiteral("Departmankodu"), scale.department);
        card.insert(QStringLiteral("BIRIM"), scale.unit);
    }
    if (const auto stored = findStockCardByCode(db, company, code))
        card = *stored;
    // The record must be on screen before the steps below: the group lists, the check for
    // movements and the unit locks all read the fields.
    showRecord(card);
    lines_ = readOpeningLines(db, company, code);
    showOpeningLines();
    namePanel_->setText(card.value(QStringLiteral("ADI")).toString());
    refreshGroupLists();
    codeField()->setReadOnly(true);
    const bool moved = hasMovements();
    lockUnits(moved);
    // A read-only code field can still take the focus; once the item has moved, the field is
    // disabled altogether.
    if (moved)
        codeField()->setEnabled(false);
    const auto recipes = recipeUses(db, company, code);
    recipeGrid_->setRowCount(0);
    // The names are the keys of the recipe rows, and their order is the order of the grid's
    // columns.
    static const QStringList recipeColumns{"RECETE_KODU", "RECETE_ADI", "MALZEME_KODU", "MALZEME_ADI",
                                           "KDV",         "MIKTAR",     "BIRIM",        "BIRIM_FIYAT",
                                           "TUTAR",       "DEPO_KODU",  "DEPO_ADI"};
    for (const auto& recipe : recipes) {
        const int row = recipeGrid_->rowCount();
        recipeGrid_->insertRow(row);
        for (int c = 0; c < recipeColumns.size(); ++c)
            recipeGrid_->setItem(row, c, new QTableWidgetItem(recipe.value(recipeColumns[c]).toString()));
    }
    focusColumn(QStringLiteral("ADI"));
}

// The code turns into the card's numbers at the save; one the company's code type cannot take is refused
// while it can still be corrected, before the field locks it.
bool StockCardForm::acceptsCode(const QString& code) {
    db::Database& db = *ctx().database();
    const auto refusal =
        stockCodeRefusal(code, stockCodeMode(db, ctx().sirketBilgileri().SIRKOD), scaleItem_);
    if (refusal)
        ctx().prompter().error(*refusal);
    return !refusal;
}

bool StockCardForm::hasMovements() const {
    // Judges the card as it stands on screen, so the code field and the record must belong to the
    // same card.
    return cardHasMovements(*ctx().database(), ctx().sirketBilgileri().SIRKOD, codeField()->text(), record());
}

// Stored quantities are counted in the card's units: once it has movements, the units that hold a value
// (and their factors) stay as they are.
QString StockCardForm::invalidNumberText(const QString& column, const QString& caption,
                                         const QString& text) const {
    if (column == QLatin1String("KDV"))
        return QStringLiteral("Geçersiz KDV Biçimi");
    return CardEditorForm::invalidNumberText(column, caption, text);
}

void StockCardForm::saveCard() {
    try {
        const SaveResult result =
            saveStockCard(ctx(), record(), lines_, codeField()->text(), scaleItem_, saveMark());
        // A refusal is not an exception: the named columns are emptied, the focus goes to the
        // column to correct, and the rest of the entries stay for another try.
        if (result.refused) {
            for (const QString& cleared : result.refused->clearedColumns) setValue(cleared, QVariant());
            focusColumn(result.refused->focusColumn);
            return;
        }
    } catch (const db::DbError& error) {
        tellSaveFailure(error);
        return;
    }
    // Reached only when the save went through, since both failure paths return earlier.
    startEmpty();
}

// The opening lines the unanswered save inserted are the card's own now: saved again, they are written over.
void StockCardForm::takeStoredRow(const QVariantMap& key) {
    CardEditorForm::takeStoredRow(key);
    adoptOpeningLinesSavedWith(*ctx().database(), ctx().sirketBilgileri().SIRKOD, codeField()->text(),
                               lines_);
}

void StockCardForm::deleteCard() {
    try {
        // A false result means nothing was deleted, and the card stays on screen.
        if (deleteStockCard(ctx(), record(), codeField()->text()))
            startEmpty();
    } catch (const db::DbError& error) {
        ctx().prompter().error(error.message());
    }
}

void registerStockCardForms(session::FormRegistry& registry) {
    registry.registerForm<QVariantMap>(QString::fromLatin1(kStockCardClass),
                                       [](session::FormContext& ctx, const QVariantMap* map) {
                                           // The request comes as a pointer while the constructor
                                           // takes a reference. An empty map has no KODU and no
                                           // mode, so it leads to a new card.
                                           return new StockCardForm(ctx, session::orEmpty(map));
                                       });
    registry.registerForm(
        QString::fromLatin1(kStockCardListClass),
        [](session::FormContext& ctx) { return new StockListWindow(ctx); }, session::Opening::Maximised);
    registry.registerForm(
        QString::fromLatin1(kItemMovementsClass),
        [](session::FormContext& ctx) { return createItemMovementsWindow(ctx); },
        session::Opening::Maximised);
    registerStockPickList(registry);
    registerUnitAndPricePickers(registry);
    registerStockPriceForms(registry);
    registerSerialForms(registry);
    registerStockMaintenanceForm(registry);
    registerCampaignForm(registry);
    registerSaleKeysForm(registry);
    registerStockImportForm(registry);
    registerStockOrderEvaluation(registry);
}

}  // namespace zitra::stock
