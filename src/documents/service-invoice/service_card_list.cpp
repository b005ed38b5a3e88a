/*
 * Shows the company's service cards in a browsing window, from which cards are added, changed or
 * inspected, the rows are exported and the service reports are opened. serviceCardList() merely
 * declares the table, columns, searches and groups; the window hands that declaration to a
 * BrowserWidget, which does the browsing. No card is edited here: the code of the current row and
 * a mode travel as a request to the card window. Nothing is reported back from there; the list
 * rereads its rows when it becomes the active window again.
 */
#include "documents/service-invoice/service_card_list.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include "browse/browser_widget.h"
#include "browse/keyed_actions.h"
#include "code_forms/code_form_parts.h"
#include "documents/service-invoice/service_balances.h"
#include "documents/service-invoice/service_card_form.h"
#include "format/masks.h"
#include "session/form_context.h"
#include "stock-reports/statement_forms.h"
#include "stock/stock_list_commands.h"
#include "text/source_text.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "ui/window_actions.h"

namespace zitra::documents {

namespace {

using text::s;

class ServiceCardList : public browse::KeyedWindow {
  public:
    explicit ServiceCardList(session::FormContext& ctx) : ctx_(ctx) {
        setObjectName(QString::fromLatin1(kServiceCardListClass));
        setWindowTitle(s("Hizmet Kartlari"));
        // Closing, by Escape too, destroys the window together with its browser, so a pointer
        // obtained from browser() must not be used after that.
        setAttribute(Qt::WA_DeleteOnClose);
        // Under this policy Qt builds the context menu from the window's own actions, in the order
        // in which they were added.
        setContextMenuPolicy(Qt::ActionsContextMenu);
        browser_ =
            new browse::BrowserWidget(serviceCardList(), *ctx.database(), ctx.sirketBilgileri().SIRKOD, this);
        browser_->setTypingPause(ctx.clock().typingPause());
        // Set only after browser_ is assigned, because eventFilter() goes through that pointer.
        browser_->searchEdit()->installEventFilter(this);
        ui::Column{browser_}.attachTo(this);

        // Adding, changing and inspecting all need the card window, so one test of its
        // registration is passed to the three actions. The reports below are tested one by one.
        const bool card = ctx_.forms().isRegistered(QString::fromLatin1(kServiceCardClass));
        browse::addKeyedAction(
            this, s("Ekle"), s("Ekle"), Qt::Key_Insert, [this] { openCard({}); }, card);
        browse::addKeyedAction(
            this, s("Değiştir"), s("Degistir"), Qt::CTRL | Qt::Key_D, [this] { openCurrent(false); }, card);
        browse::addKeyedAction(this, s("Excel Aktar"), s("ExcelAktar"), {}, [this] {
            code_forms::exportToSpreadsheet(ctx_, *browser_->grid(), s("HİZMET KARTLARI"));
        });
        const std::pair<const char*, const char*> reports[] = {
            {"Hizmet Kartı Ekstresi", stock_reports::kServiceStatementClass},
            {"Detaylı Hizmet Bakiye Listesi", kServiceBalanceClass},
            {"Grup Hizmet Kartı Ekstresi", kGroupServiceStatementClass},
            {"Grup Hizmet Bakiye Listesi", kGroupServiceBalanceClass}};
        for (const auto& [caption, className] : reports) {
            const QString target = QString::fromLatin1(className);
            // target is captured by value, because the action runs long after the loop variable is
            // gone.
            browse::addKeyedAction(
                this, QString::fromUtf8(caption), target, {},
                [this, target] { ctx_.forms().open(target, {}); }, ctx_.forms().isRegistered(target));
        }
        browse::addKeyedAction(
            this, s("İncele"), s("Incele"), Qt::CTRL | Qt::Key_I, [this] { openCurrent(true); }, card);
        browse::addKeyedAction(this, s("Yenile"), s("Yenile"), Qt::Key_F5, [this] { browser_->refresh(); });
        // "Stok Gruplarına Göre Listele": the cards of one service group, or all of them again.
        stock::addStockGroupMenu(this, browser_);
        ui::addShortcutAction(this, QString(), Qt::Key_Escape, [this] { close(); });
        browser_->showOpeningRows();
        browser_->searchEdit()->setFocus();
    }

    browse::BrowserWidget* browser() const { return browser_; }

  protected:
    // Up or Down in the search field moves the focus to the grid and is swallowed, so the first
    // press does not also move the current row. The try block spans the whole function because an
    // exception must not pass through Qt's event delivery.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (event->type() == QEvent::KeyPress && watched == browser_->searchEdit()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                browser_->grid()->setFocus();
                return true;
            }
        }
        return browse::KeyedWindow::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

    // A card saved in its own window is listed as it now stands.
    void changeEvent(QEvent* event) override try {
        // ActivationChange arrives on losing activity as well, hence isActiveWindow(). The pointer
        // test covers an event that comes before the constructor has made the browser.
        if (event->type() == QEvent::ActivationChange && isActiveWindow() && browser_)
            browser_->refresh();
        browse::KeyedWindow::changeEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

  private:
    // The card window is registered for a QVariantMap, and std::any gives its content back only as
    // the exact type put in, so the request must stay that type.
    void openCard(const QVariantMap& request) {
        ctx_.forms().open(QString::fromLatin1(kServiceCardClass), std::any(request));
    }

    // Inspecting needs no role, changing needs "S" or "A"; saveServiceCard() tests the same roles
    // again before it overwrites a row. Without a current row, as in an empty list, nothing opens.
    void openCurrent(bool view) {
        const QString& role = ctx_.sirketBilgileri().YETKI;
        if (!view && role != QLatin1String("S") && role != QLatin1String("A")) {
            ctx_.prompter().warning(s("Değiştirme Yetkiniz Yok"));
            return;
        }
        const auto row = browser_->currentRow();
        if (!row)
            return;
        openCard({{s("KODU"), row->value(s("KODU"))}, {s("mode"), view ? s("view") : s("change")}});
    }

    session::FormContext& ctx_;
    browse::BrowserWidget* browser_ = nullptr;
};

}  // namespace

browse::BrowseDeclaration serviceCardList() {
    browse::BrowseDeclaration list;
    list.table = s("hizmetkarti");
    // Names more columns than get a heading below: BARKODU, for one, is searched but not shown.
    // KODU has to stay, since openCurrent() takes the code from the current row.
    list.fields = {"KODU",        "ADI",     "BIRIM",    "MEVCUT",  "KDVD",        "USDALIS",
                   "ALISFIYAT",   "SFIYAT1", "SFIYAT2",  "SFIYAT3", "SFIYAT1TEMP", "SFIYAT2TEMP",
                   "SFIYAT3TEMP", "KDV",     "GRUPKODU", "BARKODU", "DOVIZTURU",   "RENK_KODU"};
    list.keyColumns = {"KODU"};
    const QString& price = format::kPriceMask;
    list.columns = {{"KODU", s("Hizmet Kodu")},
                    {"ADI", s("Hizmet Adı")},
                    {"BIRIM", s("Birim")},
                    {"KDV", s("KDV")},
                    {"SFIYAT1TEMP", s("Hizmet Satış Fiyatı"), price},
                    {"ALISFIYAT", s("Hizmet Alış Fiyatı"), price},
                    {"GRUPKODU", s("Grup Kodu")}};
    list.openingOrder = s("GRUPKODU");
    list.openingOnLastRow = true;
    list.searchKinds = {
        {s("Adı"), s("ADI"), {}}, {s("Kodu"), s("KODU"), {}}, {QString(), s("BARKODU"), {}, true}};
    list.searchKeys = {s("ADI")};
    // One level of groups: gruphizmet supplies the code KODU and the name ADI, and the cards of a
    // group carry its code in GRUPKODU.
    list.groups = {{s("Hizmet Grupları"), s("Adı"), s("gruphizmet"), s("KODU"), s("ADI"), {}, s("GRUPKODU")}};
    list.groupOrder = s("ADI");
    list.lastLevelFiltersOnClick = true;
    return list;
}

void registerServiceCardList(session::FormRegistry& registry) {
    // Pairs the list with the window that edits its rows. The pairing works by class name, so both
    // texts must be the ones the two forms are registered under.
    registry.declareListEditor(QString::fromLatin1(kServiceCardListClass),
                               QString::fromLatin1(kServiceCardClass));
    registry.registerForm(
        QString::fromLatin1(kServiceCardListClass),
        [](session::FormContext& ctx) { return new ServiceCardList(ctx); }, session::Opening::Maximised);
}

}  // namespace zitra::documents
