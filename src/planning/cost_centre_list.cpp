/*
 * Lists the cost centres in a browser window and opens the editor window for a new one or for the
 * picked row. A declaration describes the table, the columns, the opening rows and the search as
 * plain data, and the window's constructor hands it to the browser widget that reads and shows the
 * rows. The editor is reached through its class name and a request map, so the two windows share
 * no pointer. Registration ties the list's class name to the editor's and to the factory.
 */
#include "planning/cost_centre_list.h"

#include "browse/browser_widget.h"
#include "browse/keyed_actions.h"
#include "code_forms/code_form_parts.h"
#include "planning/cost_centre_form.h"
#include "session/form_context.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::planning {

namespace {

class CostCentreList : public browse::KeyedWindow {
  public:
    explicit CostCentreList(session::FormContext& ctx) : ctx_(ctx) {
        setObjectName(QString::fromLatin1(kCostCentreListClass));
        setWindowTitle(QStringLiteral("Maliyet Yerleri"));
        browser_ = new browse::BrowserWidget(costCentreListDeclaration(), code_forms::requireDatabase(ctx),
                                             ctx.sirketBilgileri().SIRKOD, this);
        browser_->grid()->setObjectName(QStringLiteral("cxGrid1"));
        browser_->setTypingPause(ctx.clock().typingPause());
        ui::Column{browser_}.attachTo(this);
        setContextMenuPolicy(Qt::ActionsContextMenu);
        browse::addKeyedAction(this, QStringLiteral("Yeni "), QStringLiteral("Yeni"), Qt::Key_Insert,
                               [this] { ctx_.forms().open(QString::fromLatin1(kCostCentreClass)); });
        browse::addKeyedAction(this, QStringLiteral("Güncelle"), QStringLiteral("Guncelle"), {},
                               [this] { browser_->refresh(); });
        browse::addKeyedAction(this, QStringLiteral("Çıkış"), QStringLiteral("Cikis"), Qt::Key_Escape,
                               [this] { close(); });
        // A pick without a current row does nothing. On a row with KODU 12 the request carries
        // KODU = 12, while the Insert action opens the same class without a request.
        ui::connect(browser_, &browse::BrowserWidget::pickRequested, this, [this] {
            if (const auto row = browser_->currentRow())
                ctx_.forms().open(QString::fromLatin1(kCostCentreClass),
                                  QVariantMap{{QStringLiteral("KODU"), row->value(QStringLiteral("KODU"))}});
        });
        // Rows are asked for last, once the actions and the pick handler are in place.
        browser_->showOpeningRows();
        browser_->grid()->setFocus();
    }

  private:
    // Held by reference and used by the actions later on, so the context must outlive the window.
    session::FormContext& ctx_;
    browse::BrowserWidget* browser_ = nullptr;
};

}  // namespace

browse::BrowseDeclaration costCentreListDeclaration() {
    browse::BrowseDeclaration list;
    list.table = QStringLiteral("maliyetyerleri");
    list.keyColumns = {QStringLiteral("KODU")};
    list.columns = {{QStringLiteral("KODU"), QStringLiteral("Kodu")},
                    {QStringLiteral("ADI"), QStringLiteral("Adı")}};
    list.fields = {QStringLiteral("KODU"), QStringLiteral("ADI"), QStringLiteral("DONEM"),
                   QStringLiteral("DONEMKODU")};
    list.openingCondition = QStringLiteral("DONEM = 1 AND DONEMKODU = 1");
    list.openingOrder = QStringLiteral("KODU");
    list.openingOnLastRow = true;
    // The opening condition is repeated here so that a search stays within the same rows; change
    // both together.
    list.searchKinds = {{QStringLiteral("Maliyet Yeri"), QStringLiteral("ADI"),
                         QStringLiteral("DONEM = 1 AND DONEMKODU = 1"), false, true}};
    return list;
}

void registerCostCentreList(session::FormRegistry& registry) {
    registry.declareListEditor(QString::fromLatin1(kCostCentreListClass),
                               QString::fromLatin1(kCostCentreClass));
    registry.registerForm(
        QString::fromLatin1(kCostCentreListClass),
        [](session::FormContext& ctx) { return new CostCentreList(ctx); }, session::Opening::Maximised);
}

}  // namespace zitra::planning
