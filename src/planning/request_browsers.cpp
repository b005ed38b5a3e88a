/*
 * Shows the slips of the logged-in company and period in a read-only grid and opens them in their
 * editor. One window class serves both browsers: a SlipBrowserKind supplies the names, columns and
 * query, and its `request` flag switches on the number search, the exit commands and the reread on
 * activation. reread() fills the row vector behind the grid's model, and the search and the editor
 * calls then address slips by their index in that vector. Registration ties each browser to its
 * editor class.
 */
#include "planning/request_browsers.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <functional>

#include "browse/keyed_actions.h"
#include "browse/memory_rows_model.h"
#include "browse/rows_model.h"
#include "card_form/number_keys.h"
#include "code_forms/code_form_parts.h"
#include "db/db_error.h"
#include "format/masks.h"
#include "planning/request_slip.h"
#include "session/form_context.h"
#include "session/open_requests.h"
#include "session/prompter.h"
#include "text/source_text.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::planning {

using text::s;

// The user's name comes through a left join, so a slip whose user no longer exists is still
// listed, without a name. Sorting by date and then number puts the latest slip last, which is
// where the browser places the cursor at first.
std::vector<QVariantMap> requestSlipRows(db::Database& db, const QString& company, int period,
                                         int periodCode) {
    return db.rows(s("SELECT t.SIRKOD, t.FISTUR, t.FISNO, t.FATNO, t.FISTAR, t.DEPARTMAN, t.DURUMU, "
                     "t.ACIKLAMA, t.GENTUT, "
                     "t.USER, t.VADETAR, u.ADI AS KULLANICI FROM talepfis t LEFT JOIN `user` u ON u.SIRKOD = "
                     "t.SIRKOD AND "
                     "u.KODU = t.USER WHERE t.SIRKOD = ? AND t.DONEM = ? AND t.DONEMKODU = ? ORDER BY "
                     "t.FISTAR, t.FISNO"),
                   {company, period, periodCode});
}

// Has the same signature as requestSlipRows so that either can be a kind's `read`. It must keep
// FISNO among its columns, since the browser opens slips by it.
std::vector<QVariantMap> planSlipRows(db::Database& db, const QString& company, int period, int periodCode) {
    return db.rows(
        s("SELECT SIRKOD, FISTUR, FISNO, FISTAR, ACIKLAMA, VADETAR, GENTUT FROM uretimplanlamafis WHERE "
          "SIRKOD = ? AND DONEM = ? AND DONEMKODU = ? ORDER BY FISTAR, FISNO"),
        {company, period, periodCode});
}

namespace {

// What sets one browser apart from the other. The two functions below fill it by position, so a
// field added here has to be added at the same place there.
struct SlipBrowserKind {
    QString className;
    QString caption;
    QString editorClass;
    QList<browse::MemoryColumn> columns;
    std::vector<QVariantMap> (*read)(db::Database&, const QString&, int, int);
    bool request = true;
};

// `field` has to be a column name or alias returned by the kind's query; `caption` is the heading
// the user sees.
browse::MemoryColumn shownColumn(const char* field, const char* caption, QString mask = {}) {
    return {{s(field), browse::CellKind::Text, 0, true, {}}, s(caption), std::move(mask)};
}

// KULLANICI is the alias the query gives to the joined user name, not a column of the slip table.
SlipBrowserKind requestBrowserKind() {
    return {QString::fromLatin1(kRequestBrowserClass),
            s("Talep Fişleri"),
            QString::fromLatin1(kRequestEditorClass),
            {shownColumn("FISTAR", "Tarih"), shownColumn("FISNO", "İşlem No"),
             shownColumn("DEPARTMAN", "Departman"), shownColumn("DURUMU", "Durum"),
             shownColumn("ACIKLAMA", "Açıklama"), shownColumn("KULLANICI", "Talepte Bulunan  Kullanıcı")},
            requestSlipRows,
            true};
}

// The amount is the one column with a display mask.
SlipBrowserKind planBrowserKind() {
    return {QString::fromLatin1(kPlanBrowserClass),
            s("Üretim Planlama Fişleri"),
            QString::fromLatin1(kPlanEditorClass),
            {shownColumn("FISTAR", "Tarih"), shownColumn("FISNO", "İşlem No"),
             shownColumn("ACIKLAMA", "Açıklama"), shownColumn("VADETAR", "Üretim Tarihi"),
             shownColumn("GENTUT", "Tutar", format::kAmountMask)},
            planSlipRows,
            false};
}

// A browser of one editor's slips: "Yeni " opens a new slip, "Düzenle" and Enter the current one, "Güncelle"
// reads the slips again. The request browser reads again each time it is activated and finds a slip by its
// number as it is typed; the plan browser opens a slip on a double-click.
class SlipBrowser : public browse::KeyedWindow {
  public:
    // The model and grid are built before the first reread(), which uses both, and the cursor is
    // placed only after the rows are in.
    SlipBrowser(session::FormContext& ctx, SlipBrowserKind kind)
        : ctx_(ctx), db_(code_forms::requireDatabase(ctx)), kind_(std::move(kind)) {
        setObjectName(kind_.className);
        setWindowTitle(kind_.caption);
        // Closing deletes the window, so each opening builds a new one and reads the slips again.
        setAttribute(Qt::WA_DeleteOnClose);
        setContextMenuPolicy(Qt::ActionsContextMenu);
        model_ = new browse::MemoryRowsModel(rows_, kind_.columns, this);
        model_->setReadOnly(true);
        grid_ = new QTableView(this);
        grid_->setObjectName(s("cxGrid1"));
        grid_->setModel(model_);
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
        // The grid's keys are watched here so that Enter can open a slip instead of being handled
        // by the table.
        grid_->installEventFilter(this);
        if (!kind_.request)
            ui::connect(grid_, &QTableView::doubleClicked, this, [this] { openCurrent(false); });
        // Asked once at construction; the two actions that lead to the editor both receive the
        // answer.
        const bool editor = ctx_.forms().isRegistered(kind_.editorClass);
        browse::addKeyedAction(
            this, s("Yeni "), s("Yeni"), Qt::Key_Insert, [this] { openNew(); }, editor);
        browse::addKeyedAction(
            this, s("Düzenle"), s("Duzenle"), Qt::CTRL | Qt::Key_D, [this] { openCurrent(true); }, editor);
        browse::addKeyedAction(this, s("Güncelle"), s("Guncelle"), {}, [this] { reread(); });
        if (kind_.request) {
            browse::addKeyedAction(this, s("Çıkış"), s("CikisMenu"), {}, [this] { close(); });
            search_ = new QLineEdit(this);
            search_->setObjectName(s("TalepNo"));
            card_form::installNumberKeys(search_, ctx_.prompter());
            ui::connect(search_, &QLineEdit::textChanged, this,
                        [this](const QString& typed) { findNumber(typed); });
            auto* quit = new QPushButton(s("Çıkış  Esc"), this);
            quit->setObjectName(s("Cikis"));
            ui::connect(quit, &QPushButton::clicked, this, [this] { close(); });
            // The button's key, wherever the focus is in the window (the pop-up's "Çıkış" has none).
            browse::addKeyOnly(this, Qt::Key_Escape, [this] { close(); });
            ui::Column{ui::Row{s("Talep  No"), search_, ui::st, quit}, grid_}.attachTo(this);
            ui::onActivate(this, [this] { reread(); });
        } else {
            ui::Column{grid_}.attachTo(this);
        }
        reread();
        // reread() leaves the cursor on the first row when there was none before, so it is moved
        // to the latest slip here: with 40 slips, to row 39. Later rereads keep the user's place.
        if (!rows_.empty())
            grid_->setCurrentIndex(model_->index(int(rows_.size()) - 1, 0));
        grid_->setFocus();
    }

    // Runs while the members still exist. The base class destructors, which delete the child
    // widgets, come only after rows_ and kind_ are gone, and an event raised that late could reach
    // handlers that use them.
    ~SlipBrowser() override { browse::hideWhileMembersLive(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (watched == grid_ && event->type() == QEvent::KeyPress &&
            ui::isEnterKey(static_cast<QKeyEvent*>(event))) {
            // Passing false means that Enter on an empty list starts a new slip rather than
            // showing a message.
            openCurrent(false);
            return true;
        }
        return browse::KeyedWindow::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    void reread() {
        // Taken before the model is reset, because a reset makes the current index invalid. It is
        // the row position that is kept, not the slip: a slip added further up shifts the cursor
        // to its neighbour.
        const int current = grid_->currentIndex().row();
        try {
            rows_ = kind_.read(db_, ctx_.sirketBilgileri().SIRKOD, int(ctx_.sirketBilgileri().DONEM),
                               int(ctx_.sirketBilgileri().DONEMKODU));
        } catch (const db::DbError& error) {
            // A failed read throws before the assignment, so the earlier rows stay in place and
            // the grid goes on showing them.
            ctx_.prompter().error(error.message());
            return;
        }
        // Must follow every change of rows_, or the grid would go on working with the previous row
        // count.
        model_->reset();
        if (!rows_.empty())
            grid_->setCurrentIndex(model_->index(std::clamp(current, 0, int(rows_.size()) - 1), 0));
    }

    // Runs on every change of the text and needs the whole number, not its beginning: typing 125
    // tries 1, then 12, then 125, and the cursor moves only where such a slip exists.
    void findNumber(const QString& typed) {
        if (typed.isEmpty())
            return;
        const double number = typed.toDouble();
        // The comparison is numeric, so "012" finds slip 12. If a number occurs twice, the first
        // in list order is taken.
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].value(s("FISNO")).toDouble() == number) {
                grid_->setCurrentIndex(model_->index(int(i), 0));
                return;
            }
    }

    // Hands over no slip number; the remaining fields of the request keep their defaults.
    void openNew() {
        session::UGFatura_ request;
        request.FISTUR = kRequestType;
        // std::any gives its content back only under the exact type stored, so the receiver has to
        // ask for UGFatura_.
        ctx_.forms().open(kind_.editorClass, std::any(request));
    }

    // With nothing to open, the flag decides: the menu command says so, while Enter starts a new
    // slip, provided the editor is registered.
    void openCurrent(bool tellWhenEmpty) {
        const QModelIndex current = grid_->currentIndex();
        if (!current.isValid() || rows_.empty()) {
            if (tellWhenEmpty)
                ctx_.prompter().information(s("Ekranda Düzenlenecek Bilgi Yok"));
            else if (ctx_.forms().isRegistered(kind_.editorClass))
                openNew();
            return;
        }
        session::UGFatura_ request;
        request.OpenExisting = true;
        request.FISTUR = kRequestType;
        // The grid shows rows_ without a sorting layer between, so the view's row number is the
        // index into the vector.
        request.FISNO = rows_[std::size_t(current.row())].value(s("FISNO")).toDouble();
        ctx_.forms().open(kind_.editorClass, std::any(request));
    }

    session::FormContext& ctx_;
    // Fetched once when the window is built; every later reread uses the same connection.
    db::Database& db_;
    SlipBrowserKind kind_;
    // The slips on display. The model was given this vector at construction, so reread() assigns
    // to it instead of creating another.
    std::vector<QVariantMap> rows_;
    browse::MemoryRowsModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    // Stays null in the plan browser, so only code behind the `request` flag may use it.
    QLineEdit* search_ = nullptr;
};

}  // namespace

void registerRequestBrowsers(session::FormRegistry& registry) {
    // `make` is a plain function pointer and the lambda copies it, so it remains valid after the
    // loop. Calling it again for each window gives every browser a kind of its own to move from.
    for (const auto& make : {requestBrowserKind, planBrowserKind}) {
        const SlipBrowserKind kind = make();
        registry.declareListEditor(kind.className, kind.editorClass);
        registry.registerForm(
            kind.className,
            [make](session::FormContext& ctx) -> QWidget* { return new SlipBrowser(ctx, make()); },
            session::Opening::Maximised);
    }
}

}  // namespace zitra::planning
