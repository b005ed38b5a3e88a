/*
 * Lists the stored sales targets of the login's company and period and opens them in the target
 * window. One function declares the query, columns, searches and editors; the form adds the
 * login's period and the action for a picked row, then refreshes whenever its window is activated.
 * Registration ties the list's class name to both the editor and the form.
 */
#include "reports/sales_target_list.h"

#include <QAction>

#include "documents/family/document_list.h"
#include "format/masks.h"
#include "reports/sales_target.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "ui/guarded.h"

namespace zitra::reports {

browse::BrowseListDeclaration salesTargetList(int period, int periodCode) {
    browse::BrowseListDeclaration list;
    list.className = QString::fromLatin1(kSalesTargetListClass);
    list.opening = session::Opening::Maximised;
    list.caption = QStringLiteral("Satış Hedefleri");
    list.dateRange = false;
    // The left joins keep a target in the list when its type or user has no row; the joined name
    // is then null. The literal 240 is the value of kSalesTargetType and must change with it. Rows
    // come by date, then by number within a day.
    list.rowsStatement = QStringLiteral(
        "SELECT h.SIRKOD, h.FISTUR, h.FATNO, h.FISNO, h.FISTAR, h.FIRKOD, h.GENTUT, h.USER, h.VADETAR, "
        "h.DOVIZTURU, h.DOVIZTUTAR, h.DOVIZKUR, h.ACIKLAMA, h.POSZISYON, h.DONEM, h.DONEMKODU, h.SATICIADI, "
        "t.ADI AS ISLEMTURU, u.ADI AS KULADI FROM stkfishedef h LEFT JOIN islemtur t ON t.FISKODU = h.FISTUR "
        "LEFT JOIN `user` u ON u.SIRKOD = h.SIRKOD AND u.KODU = h.USER WHERE h.SIRKOD = ? AND h.DONEM = ? "
        "AND "
        "h.DONEMKODU = ? AND h.FISTUR = 240 ORDER BY h.FISTAR, h.FISNO");
    // The statement has three placeholders and these fill the last two, in this order. The first
    // one, the company, is left to the browse form.
    list.rowsParameters = {period, periodCode};
    const QString& amount = format::kAmountMask;
    list.columns = {{"FISNO", QStringLiteral("İşlem No"), {}},
                    {"FATNO", QStringLiteral("Belge No"), {}},
                    {"FISTAR", QStringLiteral("Tarih"), {}},
                    {"ISLEMTURU", QStringLiteral("İşlem Türü"), {}},
                    {"SATICIADI", QStringLiteral("Müşteri Temsilcisi"), {}},
                    {"GENTUT", QStringLiteral("Tutar"), amount},
                    {"DOVIZTUTAR", QStringLiteral("Döv.Tutar"), amount},
                    {"DOVIZTURU", QStringLiteral("Döviz"), {}},
                    {"DOVIZKUR", QStringLiteral("Döv.Kur"), {}},
                    {"ACIKLAMA", QStringLiteral("Açıklama"), {}},
                    {"KULADI", QStringLiteral("Kullanıcı"), {}},
                    {"FISTUR", {}, {}, true}};
    list.sums = {{QStringLiteral("GENTUT"), browse::SummaryCell::Kind::Sum, amount},
                 {QStringLiteral("DOVIZTUTAR"), browse::SummaryCell::Kind::Sum, amount}};
    list.searchLabel = QStringLiteral("İşlem  No'ya Göre Ara");
    list.searchField = QStringLiteral("FISNO");
    list.secondSearchLabel = QStringLiteral("Belge No'ya Göre Ara");
    list.secondSearchField = QStringLiteral("FATNO");
    const QString editor = QString::fromLatin1(kSalesTargetClass);
    list.newDocuments = {{QStringLiteral("Ekle"), editor, kSalesTargetType, std::nullopt, true, false,
                          nullptr, QStringLiteral("Ekle")}};
    // Existing targets open in the same editor class that "Ekle" uses for new ones.
    list.editors = {{kSalesTargetType, editor}};
    list.exportName = QStringLiteral("Satış Hedefleri");
    return list;
}

namespace {

// The list reads its rows again each time it becomes the active window: a target saved meanwhile shows.
class SalesTargetListForm : public browse::BrowseListForm, public documents::DocumentList {
  public:
    // declarationOf runs before the base form is constructed. It is therefore static and only
    // stores the pointer for later use.
    explicit SalesTargetListForm(session::FormContext& ctx) : BrowseListForm(ctx, declarationOf(ctx, this)) {}
    void refreshRows() override { refresh(); }

  protected:
    // A double-click or Enter on a row opens it as "Değiştir" does.
    static browse::BrowseListDeclaration declarationOf(session::FormContext& ctx, QWidget* list) {
        browse::BrowseListDeclaration d =
            salesTargetList(ctx.sirketBilgileri().DONEM, ctx.sirketBilgileri().DONEMKODU);
        // The action is looked up at the moment of the pick, because the form has not yet created
        // it when the declaration is built. If no action has that name, the pick does nothing.
        d.picked = [list](const QVariantMap&) {
            if (auto* change = list->findChild<QAction*>(QStringLiteral("Degistir")))
                change->trigger();
        };
        return d;
    }

    // The try block covers the whole function so that an exception from the refresh, such as a
    // failed query, does not escape into Qt's event loop, which cannot carry it. In that case the
    // base class does not see the event, and the handler's return value becomes the answer.
    bool event(QEvent* e) override try {
        if (e->type() == QEvent::WindowActivate)
            refresh();
        return BrowseListForm::event(e);
    } catch (...) {
        return ui::toldHandlerError(true);
    }
};

}  // namespace

// Both calls use the same list class name, so the editor declared for it belongs to the form
// registered under it.
void registerSalesTargetList(session::FormRegistry& registry) {
    registry.declareListEditor(QString::fromLatin1(kSalesTargetListClass),
                               QString::fromLatin1(kSalesTargetClass));
    registry.registerForm(QString::fromLatin1(kSalesTargetListClass),
                          [](session::FormContext& ctx) -> QWidget* { return new SalesTargetListForm(ctx); });
}

}  // namespace zitra::reports
