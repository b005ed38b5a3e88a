/*
 * Shows stations, tools and routes in browsable list windows and defines two pick lists. One
 * window class serves the three lists: each entry of a static table gives the captions, the browse
 * declaration and the card class, and registration ties it to a class name. The lists edit nothing
 * themselves; they ask the form registry to open the card, with a map as the request.
 * refreshDefinitionLists later finds the open windows by object name and has them read their rows
 * again.
 */
#include "planning/station_lists.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>

#include "browse/browser_widget.h"
#include "browse/keyed_actions.h"
#include "code_forms/code_form_parts.h"
#include "code_forms/code_windows.h"
#include "format/masks.h"
#include "planning/bom_ranges.h"
#include "planning/station_cards.h"
#include "session/clock.h"
#include "session/form_context.h"
#include "text/source_text.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::planning {

namespace {

using text::s;

// The one code column serves as the key and as the opening order.
browse::BrowseDeclaration companyList(const QString& table, const QString& code,
                                      QList<browse::BrowseColumn> columns) {
    browse::BrowseDeclaration list;
    list.table = table;
    list.keyColumns = {code};
    list.columns = std::move(columns);
    // Reads the columns from `list`, because the parameter has been moved from by now; the key
    // columns have to be set before this call too.
    list.fields = columnFields(list.columns, list.keyColumns);
    list.openingOrder = code;
    return list;
}

// What makes one list window of the family.
struct ListWindowDeclaration {
    const char* className;
    QString caption;
    QString description;
    // A function rather than a ready declaration, so it is built when a window opens.
    browse::BrowseDeclaration (*list)();
    const char* cardClass;
    QString codeColumn;
    bool keys = true;  // "Yeni " on Insert and "Düzenle" on Ctrl+D
    session::Opening opening = session::Opening::AsDesigned;
};

// A list of production master data: a header band, the rows read-only, "Yeni " opening an empty editor
// and "Düzenle" the editor on the current row; Enter or a double-click opens an empty editor.
class DefinitionList : public browse::KeyedWindow {
  public:
    // The declaration is needed only while the window is being built; what the actions use later
    // is copied out of it.
    DefinitionList(session::FormContext& ctx, const ListWindowDeclaration& d) : ctx_(ctx) {
        setObjectName(QString::fromLatin1(d.className));
        setWindowTitle(d.caption);
        browser_ = new browse::BrowserWidget(d.list(), code_forms::requireDatabase(ctx),
                                             ctx.sirketBilgileri().SIRKOD, this);
        browser_->grid()->setObjectName(s("cxGrid1"));
        browser_->setTypingPause(ctx.clock().typingPause());
        auto* title = new QLabel(d.caption, this);
        title->setObjectName(s("baslik"));
        auto* description = new QLabel(d.description, this);
        description->setObjectName(s("aciklama"));
        description->setWordWrap(true);
        ui::Column{title, description, browser_}.attachTo(this);
        // Qt builds the right-click menu from the widget's own actions, so the ones added to this
        // window below appear there.
        setContextMenuPolicy(Qt::ActionsContextMenu);
        // Copies, captured by value, because the actions run long after the constructor has
        // returned.
        const QString card = QString::fromLatin1(d.cardClass);
        const QString code = d.codeColumn;
        // A map without the code column is what makes the card open empty. std::any keeps the
        // exact type, so the request has to be wrapped as a QVariantMap.
        const auto openEmpty = [this, card] { ctx_.forms().open(card, std::any(QVariantMap{})); };
        // An empty QKeySequence leaves the action without a shortcut, as in the route list, where
        // `keys` is false.
        browse::addKeyedAction(this, s("Yeni "), s("Yeni"),
                               d.keys ? QKeySequence(Qt::Key_Insert) : QKeySequence(), openEmpty);
        browse::addKeyedAction(this, s("Düzenle"), s("Duzenle"),
                               d.keys ? QKeySequence(Qt::CTRL | Qt::Key_D) : QKeySequence(),
                               [this, card, code] {
                                   // Asked when the action runs, so it is the row current at that
                                   // moment; an empty list has none and ends in the message.
                                   const std::optional<QVariantMap> row = browser_->currentRow();
                                   if (!row) {
                                       ctx_.prompter().information(s("Ekranda Düzenlenecek Bilgi Yok"));
                                       return;
                                   }
                                   // Passes the code alone, not the list's copy of the row, which
                                   // may be older than what is stored.
                                   ctx_.forms().open(card, std::any(QVariantMap{{code, row->value(code)}}));
                               });
        ui::connect(browser_, &browse::BrowserWidget::pickRequested, this, openEmpty);
        browser_->showOpeningRows();
        browser_->grid()->setFocus();
    }

    browse::BrowserWidget* browser() const { return browser_; }

  private:
    // Used by the actions for as long as the window is open, so the context must outlive it.
    session::FormContext& ctx_;
    browse::BrowserWidget* browser_ = nullptr;
};

// Has static storage because the form factories keep references to its entries. Stations alone
// open maximised and routes alone go without shortcuts; the other entries rely on the defaults of
// the struct.
const ListWindowDeclaration kLists[] = {
    {kStationListClass, s("İş İstasyonları"),
     s("İş İstasyonları, üretim sürecindeki her bir operasyonun gerçekleştirildiği yerleşim birimleridir."),
     stationListDeclaration, kStationCardClass, s("YERKODU"), true, session::Opening::Maximised},
    {kToolListClass, s("Üretim Araçları Tanımı "),
     s("Üretim Aracının kullanımında  doğabilecek giderleri hesaplamak için kullanılır."),
     toolListDeclaration, kToolCardClass, s("ARAC_KODU")},
    {kRouteListClass, s("Üretim Rotaları "),
     s("Üretim Rotaları bir üretimin gerçekleşmesi için gerekli safhalardır"), routeListDeclaration,
     kRouteCardClass, s("ROTA"), false},
};

}  // namespace

// Shows DEPOKODU next to DEPOADI although the card writes only the name: saveDefinition derives
// the code from it.
browse::BrowseDeclaration stationListDeclaration() {
    return companyList(s("uretimyerleri"), s("YERKODU"),
                       {{s("YERKODU"), s("İş İstasyonu Kodu")},
                        {s("YERADI"), s("İş İstasyonu Adı")},
                        {s("UNVANI"), s("Ünvanı")},
                        {s("VERGIDAIRESI"), s("Vergi Dairesi")},
                        {s("VERGINO"), s("Vergi No")},
                        {s("DEPOKODU"), s("Depo Kodu")},
                        {s("DEPOADI"), s("Depo Adı")},
                        {s("SEVKADRESI"), s("Sevk Adresi")},
                        {s("TELEFON"), s("Telefon")},
                        {s("FAX"), s("Fax")}});
}

// A narrower view than the card's: BIRIM_FIYAT is stored with the tool but not listed.
browse::BrowseDeclaration toolListDeclaration() {
    return companyList(s("uretim_aractanimi"), s("ARAC_KODU"),
                       {{s("ARAC_KODU"), s("Araç Kodu")},
                        {s("ARAC_ADI"), s("Araç Adı")},
                        {s("CALISMA_USULU"), s("Çalışma Şekli")}});
}

browse::BrowseDeclaration routeListDeclaration() {
    return companyList(
        s("rotatanimi"), s("ROTA"),
        {{s("ROTA"), s("Rota Kodu")}, {s("ROTA_ACIKLAMA"), s("Rota Adı")}, {s("STANDARTSURE"), s("Süre")}});
}

// Reads the same table as toolListDeclaration, cut down to code and name and ordered by code.
code_forms::PickListDefinition toolPickList() {
    code_forms::PickListDefinition d;
    d.className = QString::fromLatin1(kToolPickerClass);
    d.caption = s("Araç Listesi");
    d.table = s("uretim_aractanimi");
    d.columns = {{s("ARAC_KODU"), s("Kodu")}, {s("ARAC_ADI"), s("Araç Adı")}};
    d.returned = {};
    d.codeColumn = s("ARAC_KODU");
    d.order = s("ARAC_KODU");
    return d;
}

// Reads a table that none of the three list windows shows, so refreshDefinitionLists has no
// counterpart for it.
code_forms::PickListDefinition expensePickList() {
    code_forms::PickListDefinition d;
    d.className = QString::fromLatin1(kExpensePickerClass);
    d.caption = s("Masraf Listesi");
    d.table = s("uretim_masraftanimi");
    d.columns = {{s("MASRAF_KODU"), s("Kodu")}, {s("MASRAF_ADI"), s("Masraf Adı")}};
    d.returned = {};
    d.codeColumn = s("MASRAF_KODU");
    d.order = s("MASRAF_KODU");
    return d;
}

// Takes the class name of a list, not of a card: kToolListClass reloads the open tool lists and
// leaves stations and routes alone. With no such list open it does nothing.
void refreshDefinitionLists(const char* className) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* list = dynamic_cast<DefinitionList*>(window);
            list && list->objectName() == QLatin1String(className))
            list->browser()->refresh();
}

void registerStationLists(session::FormRegistry& registry) {
    for (const ListWindowDeclaration& d : kLists) {
        // Pairs the list with the card that edits its rows.
        registry.declareListEditor(QString::fromLatin1(d.className), QString::fromLatin1(d.cardClass));
        registry.registerForm(
            QString::fromLatin1(d.className),
            [&d](session::FormContext& ctx) -> QWidget* { return new DefinitionList(ctx, d); }, d.opening);
    }
    // The first two groups are left empty; only pick lists are registered here.
    code_forms::registerCodeWindows(registry, {{}, {}, {toolPickList(), expensePickList()}});
}

}  // namespace zitra::planning
