/*
 * Shows the stored plan lines in a browser grid and lets the user mark a line as paid in place or
 * open the plan editor on it. Three layers number the rows: the browser holds the listed rows, the
 * filter narrows them, and the in-place editor works on what is left, so a grid row goes through
 * listedIndex before it is used against the browser. A choice in the BELGENO column passes from
 * the row editor to markPlanLinePaid and the changed row is then put back into the browser. The
 * editor window is reached through the form registry with a request built from the current row,
 * and refreshPlanList brings the list up to date afterwards.
 */
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include "accounts/account_classes.h"
#include "accounts/payment_plan_windows.h"
#include "accounts/payment_plans.h"
#include "browse/browser_widget.h"
#include "browse/grid_filter.h"
#include "browse/keyed_actions.h"
#include "browse/row_editor.h"
#include "code_forms/code_form_parts.h"
#include "session/form_context.h"
#include "session/open_requests.h"
#include "text/source_text.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "ui/window_actions.h"

namespace zitra::accounts {

void registerPaymentPlanEditor(session::FormRegistry& registry);

namespace {

using text::s;

// Fields are read that no column shows, because other code depends on them: FISTUR, FISNO and SIRA
// form the key markPlanLinePaid updates by, and open() takes the receipt number from MAKBUZNO.
// Dropping one of them here leaves those callers with an empty value.
browse::BrowseDeclaration planLines() {
    const QString mask = s("###,##0.#0");
    browse::BrowseDeclaration list;
    list.table = s("odemeplanidetay");
    list.fields = {"FISTUR", "FISNO", "SIRA",   "MAKBUZNO",   "FISTAR",   "FIRKOD",
                   "FIRADI", "BORC",  "ALACAK", "VADETARIHI", "ACIKLAMA", "BELGENO"};
    list.keyColumns = {"FISTUR", "FISNO", "SIRA"};
    list.columns = {{"FISTAR", s("Tarih"), {}},           {"FISNO", s("İşlem No"), {}},
                    {"FIRKOD", s("Cari Kodu"), {}},       {"FIRADI", s("Cari Ünvanı"), {}},
                    {"BORC", s("Tahsilat"), mask},        {"ALACAK", s("Ödeme"), mask},
                    {"VADETARIHI", s("Vade Tarihi"), {}}, {"ACIKLAMA", s("Açıklama"), {}},
                    {"BELGENO", s("Ödendimi "), {}}};
    list.openingOrder = s("FISNO");
    list.openingOnLastRow = true;
    list.searchKinds = {{s("Makbuz No"), s("MAKBUZNO"), {}, true},
                        {s("İşlem No"), s("FISNO"), {}, true},
                        {s("Cari Kodu"), s("FIRKOD"), {}, true},
                        {s("Cari Ünvanı"), s("FIRADI"), {}}};
    return list;
}

// The window is driven by callbacks that capture this and by actions parented to it. All of its
// work is set up in the constructor, where the order matters: browser, filter, row editor, then
// the first listing.
class PlanList : public browse::KeyedWindow {
  public:
    explicit PlanList(session::FormContext& ctx) : ctx_(ctx) {
        setObjectName(QString::fromLatin1(kPlanListClass));
        setWindowTitle(s("Ödeme ve Tahsilat Planı  Listesi"));
        // Qt deletes the window when it closes, which is what pairs with the plain new in
        // registerPaymentPlanWindows.
        setAttribute(Qt::WA_DeleteOnClose);
        setContextMenuPolicy(Qt::ActionsContextMenu);
        browser_ = new browse::BrowserWidget(planLines(), *ctx.database(), company(), this);
        browser_->setTypingPause(ctx.clock().typingPause());
        browser_->searchEdit()->installEventFilter(this);
        // The last entry of the search kind box is preselected. On an empty box count() - 1 is -1,
        // which Qt takes as no selection.
        if (auto* kinds = browser_->findChild<QComboBox*>(s("kr")))
            kinds->setCurrentIndex(kinds->count() - 1);

        // The user's filter sits under the editing layer, so the rows the editor numbers are the rows shown;
        // they map to the listed rows through the filter.
        filterEdit_ = new QLineEdit;
        filter_ = browse::installGridFilter(browser_->grid(), filterEdit_);

        // Only "Ödendimi " is typed into, and a choice is written on the line at once.
        browse::RowEditDeclaration editing;
        // The edit columns are built from the same declaration as the grid, so both have the same
        // columns in the same order. Each one starts read-only and BELGENO alone is opened, with
        // its values limited to paidChoices().
        for (const browse::BrowseColumn& column : planLines().columns) {
            browse::EditColumn edit{column.field, browse::CellKind::Text, 0, true};
            if (column.field == QLatin1String("BELGENO")) {
                edit.readOnly = false;
                edit.choices = paidChoices();
            }
            editing.columns << edit;
        }
        editing.storedRow = [this](int row) { return browser_->listedRow(listedIndex(row)); };
        // The stored row supplies the key of the line and the typed values supply the new mark. A
        // database error is not caught here and leaves as an exception.
        editing.write = [this](const QVariantMap& stored,
                               const QVariantMap& typed) -> std::optional<QString> {
            markPlanLinePaid(*ctx_.database(), company(), stored, typed.value(s("BELGENO")).toString());
            return std::nullopt;
        };
        // Only the one listed row is replaced after a write, so the list is not read again for
        // each mark.
        editing.written = [this](int row, const QVariantMap& written) {
            browser_->replaceRow(listedIndex(row), written);
        };
        editing.tell = [this](const QString& message) { ctx_.prompter().error(message); };
        editor_ = new browse::InPlaceRowEditor(browser_->grid(), std::move(editing));
        // A choice still being edited is posted before the rows are listed anew, while its row
        // number still refers to the line it was made on.
        browser_->setBeforeListing([this] { return editor_->postPending(); });

        ui::Column{ui::Row{s("Süz"), filterEdit_}, browser_}.attachTo(this);
        // Insert, edit and view all end in the plan editor, so these actions are told whether its
        // class is registered. The export works on the grid alone and does not depend on it.
        const bool editor = ctx_.forms().isRegistered(QString::fromLatin1(kPlanEditorClass));
        browse::addKeyedAction(
            this, s("Ekle"), s("Ekle"), Qt::Key_Insert, [this] { open(false, false); }, editor);
        browse::addKeyedAction(
            this, s("Değiştir"), s("Degistir"), Qt::CTRL | Qt::Key_D, [this] { open(true, false); }, editor);
        browse::addKeyedAction(
            this, s("İncele"), s("Incele"), Qt::CTRL | Qt::Key_I, [this] { open(true, true); }, editor);
        browse::addKeyedAction(this, s("Excel'e Aktar"), s("ExcelAktar"), {}, [this] {
            code_forms::exportToSpreadsheet(ctx_, *browser_->grid(), s("Ödeme ve Tahsilat Planı"));
        });
        ui::addShortcutAction(this, QString(), Qt::Key_Escape, [this] { close(); });

        // The first listing comes last, once the filter, the row editor and the hook before
        // listing are all in place.
        browser_->showOpeningRows();
        browser_->searchEdit()->setFocus();
    }

    void refresh() { browser_->refresh(); }
    browse::BrowserWidget* browser() const { return browser_; }

  protected:
    // The whole body is a function try block because Qt does not support exceptions travelling
    // through its event dispatch.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (event->type() == QEvent::KeyPress && watched == browser_->searchEdit()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Up or Down in the search box moves the focus to the grid and the key is consumed, so
            // the first press only changes focus and the current row stays where it is.
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                browser_->grid()->setFocus();
                return true;
            }
        }
        return browse::KeyedWindow::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    QString company() const { return ctx_.sirketBilgileri().SIRKOD; }

    // The listed row a row of the grid shows.
    int listedIndex(int shownRow) const { return filter_->mapToSource(filter_->index(shownRow, 0)).row(); }

    // Called as (false, false) for a new plan, (true, false) to edit and (true, true) to view. A
    // new plan's request carries just the plan type, while an existing one also carries the key
    // and account of the current line.
    void open(bool existing, bool viewOnly) {
        session::UGAlacak_ request;
        request.SourceFISTUR = kPlanType;
        if (existing) {
            const QModelIndex current = browser_->grid()->currentIndex();
            // With no current row there is nothing to edit or view, and the action ends silently.
            if (!current.isValid())
                return;
            const int listed = listedIndex(current.row());
            if (listed < 0)
                return;
            const auto row = std::optional<QVariantMap>(browser_->listedRow(listed));
            request.OpenExisting = true;
            request.FISNO = row->value(s("FISNO")).toDouble();
            request.FATNO = row->value(s("MAKBUZNO")).toDouble();
            request.FISTAR = row->value(s("FISTAR")).toDate();
            request.FIRKOD = row->value(s("FIRKOD")).toDouble();
            request.FIRMAADI = row->value(s("FIRADI")).toString();
            request.FromStatement = viewOnly ? 1 : 0;
            request.ViewOnly = viewOnly;
        }
        ctx_.forms().open(QString::fromLatin1(kPlanEditorClass), std::any(request));
    }

    session::FormContext& ctx_;
    browse::BrowserWidget* browser_ = nullptr;
    browse::InPlaceRowEditor* editor_ = nullptr;
    QLineEdit* filterEdit_ = nullptr;
    browse::GridFilter* filter_ = nullptr;
};

}  // namespace

void refreshPlanList(session::FormContext& ctx) {
    // The cast gives null when no list window is open, and the refresh is then skipped, so the
    // editor can call this without checking first.
    if (auto* list = dynamic_cast<PlanList*>(ctx.forms().latest(QString::fromLatin1(kPlanListClass))))
        list->refresh();
}

void registerPaymentPlanWindows(session::FormRegistry& registry) {
    // Ties the list class to its editor class by name, the same two names the list uses to test
    // for the editor and to open it.
    registry.declareListEditor(QString::fromLatin1(kPlanListClass), QString::fromLatin1(kPlanEditorClass));
    registry.registerForm(QString::fromLatin1(kPlanListClass),
                          [](session::FormContext& ctx) { return new PlanList(ctx); });
    registerPaymentPlanEditor(registry);
}

}  // namespace zitra::accounts
