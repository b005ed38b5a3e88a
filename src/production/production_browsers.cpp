/*
 * Builds the three list windows of production: cost items, recipes and orders. Each is a
 * ProductionBrowser put together from a browse declaration, a set of menu commands and a pick
 * action, and the form registry creates it through the functions registered at the end. Commands
 * receive the row that is current when they run and open an editor form or create an order through
 * createOrder. After a new order the open tracking lists are found again by their object name and
 * refreshed.
 */
#include "production/production_browsers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <functional>
#include <vector>

#include "browse/browser_widget.h"
#include "browse/keyed_actions.h"
#include "code_forms/code_form_parts.h"
#include "db/db_error.h"
#include "format/masks.h"
#include "production/cost_item_card.h"
#include "production/detail_rows.h"
#include "production/order_store.h"
#include "session/clock.h"
#include "session/form_context.h"
#include "session/open_requests.h"
#include "text/source_text.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::production {

namespace {

using text::s;

// The names in `more` come first and a shown column is added only if it is not there yet. For the
// tracking list this gives DONEM, DONEMKODU, PARTINO and then RECETETURU onwards, with PARTINO
// read once though it is both key and column.
QStringList fieldsOf(const QList<browse::BrowseColumn>& columns, const QStringList& more) {
    QStringList fields = more;
    for (const browse::BrowseColumn& column : columns)
        if (!fields.contains(column.field))
            fields.append(column.field);
    return fields;
}

// Declared ahead because the commands take the list by reference while the list itself stores
// commands.
class ProductionBrowser;

// One context-menu command of a production list: it acts on the current row (none in an empty list).
struct ListCommand {
    QString caption;
    QString objectName;
    QKeySequence key;
    // Receives an empty optional when the list has no current row, so each command that needs a
    // row has to test for it.
    std::function<void(ProductionBrowser& list, const std::optional<QVariantMap>& row)> run;
    bool available = true;
};

// A production list: the declared browser, its commands on the context menu and their keys, "Güncelle",
// "Excele Aktar" and "Çıkış". Enter or a double-click runs the pick command.
class ProductionBrowser : public browse::KeyedWindow {
  public:
    ProductionBrowser(session::FormContext& ctx, const QString& className, const QString& caption,
                      const browse::BrowseDeclaration& declaration, const QString& exportName,
                      std::vector<ListCommand> commands,
                      std::function<void(ProductionBrowser&, const std::optional<QVariantMap>&)> pick)
        : ctx_(ctx), commands_(std::move(commands)) {
        // The class name doubles as the object name, by which refreshProductionLists recognises
        // the kind of list.
        setObjectName(className);
        setWindowTitle(caption);
        browser_ = new browse::BrowserWidget(declaration, code_forms::requireDatabase(ctx),
                                             ctx.sirketBilgileri().SIRKOD, this);
        browser_->grid()->setObjectName(s("cxGrid1"));
        browser_->setTypingPause(ctx.clock().typingPause());
        ui::Column{browser_}.attachTo(this);
        setContextMenuPolicy(Qt::ActionsContextMenu);
        for (const ListCommand& command : commands_) {
            // The function is copied into the action, so the action does not refer to the loop
            // variable or to the commands vector. The current row is asked for at the moment of
            // the call, not when the menu is built.
            const auto run = command.run;
            browse::addKeyedAction(
                this, command.caption, command.objectName, command.key,
                [this, run] { run(*this, browser_->currentRow()); }, command.available);
        }
        // The shared commands are added after the list's own ones, so they follow them in the
        // menu.
        browse::addKeyedAction(this, s("Güncelle"), s("Guncelle"), {}, [this] { browser_->refresh(); });
        browse::addKeyedAction(this, s("Excele Aktar"), s("Excel"), {}, [this, exportName] {
            code_forms::exportToSpreadsheet(ctx_, *browser_->grid(), exportName);
        });
        browse::addKeyedAction(this, s("Çıkış"), s("Cikis"), Qt::Key_Escape, [this] { close(); });
        // A pick runs its function directly and not through a menu action, so the `available` flag
        // of a command has no say in it.
        ui::connect(browser_, &browse::BrowserWidget::pickRequested, this,
                    [this, pick] { pick(*this, browser_->currentRow()); });
        // The rows are loaded last, once the commands and the pick are connected.
        browser_->showOpeningRows();
        browser_->grid()->setFocus();
    }

    browse::BrowserWidget* browser() const { return browser_; }

  private:
    // Held by reference and used by the actions for as long as the window lives, so the context
    // has to outlive the list.
    session::FormContext& ctx_;
    std::vector<ListCommand> commands_;
    browse::BrowserWidget* browser_ = nullptr;
};

// No row and a blank value both give an empty string. The callers rely on this: a code that is not
// empty proves that there is a row, which they then read without another test.
QString code(const std::optional<QVariantMap>& row, const char* column) {
    return row ? row->value(QString::fromLatin1(column)).toString().trimmed() : QString();
}

// A new order of the row's recipe under the next batch number, opened in the order window when there is
// one; the list shows it at once.
void newOrderOf(session::FormContext& ctx, const std::optional<QVariantMap>& row,
                const QString& emptyMessage) {
    // An empty message means silence: the recipe list passes none and does nothing without a row,
    // while the tracking list passes a text to show.
    if (!row) {
        if (!emptyMessage.isEmpty())
            ctx.prompter().information(emptyMessage);
        return;
    }
    const QString recipeCode = code(row, "RECETE_KODU");
    // The name is passed on as stored, without trimming, because createOrder looks the recipe up
    // by it together with the code.
    const QString recipeName = row->value(s("RECETE_ADI")).toString();
    if (recipeCode.isEmpty())
        return;
    // Declared outside the try block because the number is needed afterwards to open the order.
    double batch = 0;
    // Both failures end the function before the refresh. A refusal, such as a recipe that is no
    // longer stored, is shown as information, and a database failure as an error.
    try {
        batch = createOrder(code_forms::requireDatabase(ctx), ctx.sirketBilgileri().SIRKOD, recipeCode,
                            recipeName, ctx.clock().now());
    } catch (const ProductionRefusal& refused) {
        ctx.prompter().information(refused.message());
        return;
    } catch (const db::DbError& error) {
        ctx.prompter().error(error.message());
        return;
    }
    // The tracking list is the one refreshed whichever list gave the command, since that is where
    // orders are shown.
    refreshProductionLists(kTrackingListClass);
    // The order is stored by now, so a missing order window only means that it is not opened. The
    // number is written with 'f' and no decimals because the default format keeps six digits and
    // would turn 1234567 into 1.23457e+06.
    if (ctx.forms().isRegistered(QString::fromLatin1(kOrderEditorClass)))
        ctx.forms().open(
            QString::fromLatin1(kOrderEditorClass),
            std::any(session::UGIsEmri_{true, QString::number(batch, 'f', 0), recipeCode, recipeName}));
}

QWidget* costItemList(session::FormContext& ctx) {
    // An empty request opens a blank card; one holding MASRAF_KODU names the cost item to edit.
    const auto openCard = [&ctx](const QVariantMap& request) {
        ctx.forms().open(QString::fromLatin1(kCostItemCardClass), std::any(request));
    };
    std::vector<ListCommand> commands{
        {s("Yeni "), s("Yeni"), Qt::Key_Insert,
         [openCard](ProductionBrowser&, const auto&) { openCard({}); }},
        {s("Düzenle"), s("Duzenle"), Qt::CTRL | Qt::Key_D,
         [&ctx, openCard](ProductionBrowser&, const std::optional<QVariantMap>& row) {
             // Editing needs a row, so an empty list gets a message here, whereas the new card
             // above ignores the row.
             if (!row) {
                 ctx.prompter().information(s("Ekranda Düzenlenecek Bilgi Yok"));
                 return;
             }
             openCard({{s("MASRAF_KODU"), row->value(s("MASRAF_KODU"))}});
         }}};
    // Enter or a double-click opens an empty card.
    return new ProductionBrowser(ctx, QString::fromLatin1(kCostItemListClass), s("Masraf  Tanımı"),
                                 costItemListDeclaration(), s("MASRAF TANIMI"), std::move(commands),
                                 [openCard](ProductionBrowser&, const auto&) { openCard({}); });
}

QWidget* recipeList(session::FormContext& ctx) {
    // Checked once, as the list is built; without a registered recipe editor the commands for a
    // new and a changed recipe are added as unavailable.
    const bool editor = ctx.forms().isRegistered(QString::fromLatin1(kRecipeEditorClass));
    const auto openRecipe = [&ctx](ProductionBrowser&, const std::optional<QVariantMap>& row) {
        // This also covers the empty list, so the row may be read below. The batch field of the
        // request stays empty because a recipe has none.
        if (code(row, "RECETE_KODU").isEmpty())
            return;
        ctx.forms().open(QString::fromLatin1(kRecipeEditorClass),
                         std::any(session::UGIsEmri_{
                             true, {}, code(row, "RECETE_KODU"), row->value(s("RECETE_ADI")).toString()}));
    };
    const auto pick = openRecipe;
    std::vector<ListCommand> commands{
        {s("Yeni Reçete"), s("YeniRecete"), Qt::Key_Insert,
         [&ctx](ProductionBrowser&, const auto&) {
             ctx.forms().open(QString::fromLatin1(kRecipeEditorClass), std::any(session::UGIsEmri_{}));
         },
         editor},
        {s("Değiştir"), s("Degistir"), {}, openRecipe, editor},
        {s("İş Emrini Oluştur"), s("IsEmri"), Qt::CTRL | Qt::Key_E,
         [&ctx](ProductionBrowser&, const std::optional<QVariantMap>& row) { newOrderOf(ctx, row, {}); }}};
    // Kept in a variable, unlike in the other two lists, because the activation handler below
    // needs the window.
    auto* list =
        new ProductionBrowser(ctx, QString::fromLatin1(kRecipeListClass), s("Üretim Reçeteleri"),
                              recipeListDeclaration(), s("ÜRETİM  REÇETELERİ"), std::move(commands), pick);
    // The list is searched by recipe name first.
    ui::onActivate(list, [list] {
        // The constructor puts the focus on the grid; this moves it to the search field on
        // activation, and leaves it where it is if no field of that name exists.
        if (auto* name = list->findChild<QLineEdit*>(s("search1")))
            name->setFocus();
    });
    return list;
}

QWidget* trackingList(session::FormContext& ctx) {
    const bool editor = ctx.forms().isRegistered(QString::fromLatin1(kOrderEditorClass));
    const auto openOrder = [&ctx](ProductionBrowser&, const std::optional<QVariantMap>& row) {
        // Enter and double-click reach this function without passing the menu entry, so the
        // registration of the order window is tested here as well as for the entry.
        if (code(row, "RECETE_KODU").isEmpty() ||
            !ctx.forms().isRegistered(QString::fromLatin1(kOrderEditorClass)))
            return;
        // The batch number is what identifies the order; PARTINO is read as a double and written
        // out in full digits, as in newOrderOf.
        ctx.forms().open(
            QString::fromLatin1(kOrderEditorClass),
            std::any(session::UGIsEmri_{true, QString::number(row->value(s("PARTINO")).toDouble(), 'f', 0),
                                        code(row, "RECETE_KODU"), row->value(s("RECETE_ADI")).toString()}));
    };
    // A new order from this list is made from the recipe named in the current order's row, read
    // afresh from the recipe tables. Changes made to that order itself are not carried over.
    std::vector<ListCommand> commands{{s("Yeni İş Emri"), s("YeniIsEmri"), Qt::CTRL | Qt::Key_E,
                                       [&ctx](ProductionBrowser&, const std::optional<QVariantMap>& row) {
                                           newOrderOf(ctx, row, s("Ekranda İzlenecek İş Emri Yok "));
                                       }},
                                      {s("Değiştir"), s("Degistir"), {}, openOrder, editor}};
    return new ProductionBrowser(ctx, QString::fromLatin1(kTrackingListClass), s("Üretim İzleme"),
                                 trackingListDeclaration(), s("İŞ EMİRLERİ"), std::move(commands), openOrder);
}

}  // namespace

void refreshProductionLists(const char* className) {
    // Goes through the top-level windows only and refreshes each list of the class, so several
    // open copies are all brought up to date and none open means nothing happens. The cast comes
    // first, as another kind of window could bear the same object name.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* list = dynamic_cast<ProductionBrowser*>(window);
            list && list->objectName() == QLatin1String(className))
            list->browser()->refresh();
}

browse::BrowseDeclaration costItemListDeclaration() {
    browse::BrowseDeclaration list;
    list.table = s("uretim_masraftanimi");
    list.keyColumns = {s("MASRAF_KODU")};
    list.columns = {{s("MASRAF_KODU"), s("Masraf Kodu")},
                    {s("MASRAF_ADI"), s("Masraf Adı")},
                    {s("FIYAT"), s("Fiyat"), format::kAmountMask},
                    {s("SABIT_DEGER"), s("Sabit Tutar"), format::kAmountMask},
                    {s("BIRIM"), s("Birim")}};
    // The key is merged into the fields so that it is read even where it is not a shown column.
    // Here it is shown already and therefore appears once.
    list.fields = fieldsOf(list.columns, list.keyColumns);
    list.openingOrder = s("MASRAF_KODU");
    return list;
}

browse::BrowseDeclaration recipeListDeclaration() {
    browse::BrowseDeclaration list;
    list.table = s("uretimrecetesiana");
    // MALZEME_KODU is part of the key, so one recipe can take up several rows. A new order passes
    // only code and name, and createOrder then takes the first row by MALZEME_KODU, whichever of
    // them was current.
    list.keyColumns = {s("RECETE_KODU"), s("RECETE_ADI"), s("DONEM"), s("DONEMKODU"), s("MALZEME_KODU")};
    list.columns = {{s("BARKODU"), s("Barkodu")},
                    {s("RECETE_KODU"), s("Reçete Kodu")},
                    {s("RECETE_ADI"), s("Reçete Adı")},
                    {s("GIRISMUHASEBE_KODU"), s("Reçete Türü")},
                    {s("MALZEME_KODU"), s("Malzeme  Kodu")},
                    {s("MALZEME_ADI"), s("Malzeme Adı")},
                    {s("SURE"), s("Süre")},
                    {s("TOPLAM_MASRAF"), s("Toplam Masraf"), format::kAmountMask},
                    {s("TOPLAM_HAMMADE"), s("Toplam Hammadde"), format::kAmountMask},
                    {s("TOPLAM_FIRE"), s("Toplam Fire"), format::kAmountMask},
                    {s("BIRIM_MALIYET"), s("Birim Maliyet"), format::kPriceMask},
                    {s("ACIKLAMA"), s("Açıklama")}};
    // Added apart from the others so that last() can mark it as a picture. It has to come before
    // fieldsOf, or URUNRESIMI would not be among the fields.
    list.columns.append({s("URUNRESIMI"), s("Resim")});
    list.columns.last().picture = true;
    list.fields = fieldsOf(list.columns, list.keyColumns);
    list.openingCondition = s("`DONEM` = 1 AND `DONEMKODU` = 1");
    list.openingOrder = s("RECETE_ADI");
    // The same period as in the opening condition goes with each search kind; a change to one has
    // to be made in the other. It is also the period insertOrder works in.
    const QString period = s("`DONEM` = 1 AND `DONEMKODU` = 1");
    list.searchKinds = {{s("Recete Koduna Göre Ara"), s("RECETE_KODU"), period, true},
                        {s("Recete Adına Göre Ara"), s("RECETE_ADI"), period, false},
                        {s("Malzeme Adına Göre Ara"), s("MALZEME_ADI"), period, false}};
    list.fieldPerSearchKind = true;
    return list;
}

browse::BrowseDeclaration trackingListDeclaration() {
    browse::BrowseDeclaration list;
    list.table = s("isemri_uretimrecetesiana");
    // DONEM and DONEMKODU are not shown as columns and reach the fields only through this key.
    list.keyColumns = {s("DONEM"), s("DONEMKODU"), s("PARTINO")};
    list.columns = {{s("PARTINO"), s("Parti No")},
                    {s("RECETETURU"), s("Üretim Şekli")},
                    {s("RECETE_KODU"), s("Reçete Kodu")},
                    {s("RECETE_ADI"), s("Reçete Adı")},
                    {s("MALZEME_KODU"), s("Malzeme  Kodu")},
                    {s("MALZEME_ADI"), s("Malzeme Adı")},
                    {s("DURUM"), s("Aşama")},
                    {s("BASLANGIC_TARIHI"), s("Başlangıç Tarihi")},
                    {s("BASLANGIC_SAATI"), s("Başlangıç Saati")},
                    {s("BITIS_TARIHI"), s("Bitiş Tarihi")},
                    {s("BITIS_SAATI"), s("Bitiş Saati")},
                    {s("TESLIM_TARIHI"), s("Teslim Tarihi")},
                    {s("ACIKLAMA"), s("Açıklama")}};
    list.fields = fieldsOf(list.columns, list.keyColumns);
    // Recipe codes are numbers: an order whose code reads 0 belongs to no recipe.
    list.openingCondition = s("CAST(`RECETE_KODU` AS DECIMAL(30, 6)) <> 0");
    return list;
}

void registerProductionBrowsers(session::FormRegistry& registry) {
    // Links a list to a form it opens. The names are passed on without asking whether the editor
    // is registered; the lists test that themselves when they are built.
    const auto declare = [&registry](const char* list, const char* editor) {
        registry.declareListEditor(QString::fromLatin1(list), QString::fromLatin1(editor));
    };
    declare(kCostItemListClass, kCostItemCardClass);
    declare(kRecipeListClass, kRecipeEditorClass);
    // The recipe list is declared with two editors because its commands open a recipe as well as
    // the order made from it.
    declare(kRecipeListClass, kOrderEditorClass);
    declare(kTrackingListClass, kOrderEditorClass);
    // Only the builder is stored here; the window and its query come into being when the form is
    // opened, with the context given then.
    registry.registerForm(QString::fromLatin1(kCostItemListClass),
                          [](session::FormContext& ctx) { return costItemList(ctx); });
    registry.registerForm(QString::fromLatin1(kRecipeListClass),
                          [](session::FormContext& ctx) { return recipeList(ctx); });
    registry.registerForm(QString::fromLatin1(kTrackingListClass),
                          [](session::FormContext& ctx) { return trackingList(ctx); });
}

}  // namespace zitra::production
