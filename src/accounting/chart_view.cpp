/*
 * Shows a company's chart of accounts as a read-only grid with two search fields, and opens the
 * account card or the voucher list over it. The rows come from `reload()`, which runs on
 * construction, when the window becomes active, when a card is destroyed and after a standard
 * chart copy. Buttons, function keys, Enter and double click lead to `openCard()` with a mode word
 * and the current row's code. Whether the chart is empty is kept in the enabled state of
 * `standard_`, which `reload()` sets and the menu action reads.
 */
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "accounting/account_card_form.h"
#include "accounting/account_card_store.h"
#include "accounting/chart_view.h"
#include "accounting/voucher_list.h"
#include "code_forms/code_form_parts.h"
#include "code_forms/rows_model.h"
#include "db/db_error.h"
#include "export/export_question.h"
#include "session/form_registry.h"
#include "text/source_text.h"
#include "ui/grid_setup.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "ui/typed_capitals.h"
#include "ui/window_actions.h"

namespace zitra::accounting {

using text::s;

namespace {

// Accounts with sub-accounts stand out in bold.
class ChartRows : public code_forms::RowsModel {
  public:
    using RowsModel::RowsModel;
    // Only the font role is answered here, and only for a row whose `Koyu` is 1; other roles and
    // rows fall through to the base model. The index is checked before `row()` is read, since an
    // invalid one has no row behind it.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::FontRole && index.isValid() && row(index.row()).value(s("Koyu")).toInt() == 1) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return RowsModel::data(index, role);
    }
};

class ChartView : public QWidget {
  public:
    explicit ChartView(session::FormContext& ctx) : ctx_(ctx) {
        setObjectName(QString::fromLatin1(kChartViewClass));
        setWindowTitle(s("Hesap Planı"));
        grid_ = new QTableView(this);
        grid_->setObjectName(s("DBGrid1"));
        model_ = new ChartRows({{"HesapKoduB", "Hesap Kodu"},
                                {"Aciklama1", "Hesap Adı"},
                                {"OzelKod", "Özel Kodu"},
                                {"YerelBakiye", "Bakiye"}},
                               this);
        grid_->setModel(model_);
        ui::makeReadOnlyRowGrid(grid_);
        grid_->installEventFilter(this);
        // Double click and Enter both go through `openCurrent()`, which passes over unnamed rows;
        // the buttons call `openCard()` directly and have no such check.
        ui::connect(grid_, &QTableView::doubleClicked, this, [this] { openCurrent(); });
        codeSearch_ = searchField("Edit2", "HesapKoduB");
        nameSearch_ = searchField("Edit1", "Aciklama1");
        auto* fresh = button("Yeni  (F2)", "DXYeni", [this] { openCard(s("F2")); });
        auto* sub = button("Alt Hesap Aç (F3)", "DxAltHesap", [this] { openCard(s("ALTHESAP")); });
        auto* look = button("İncele  (F5)", "dxincele", [this] { openCard(s("LOOK")); });
        standard_ =
            button("Standart Hesap Planı Oluştur", "StandartHesapPlanOlutur1", [this] { copyStandard(); });
        auto* movements = button("Muhasebe Hareket Listesi", "dxButton1", [this] { openVoucherList(); });
        auto* exit = button("Çıkış (Esc)", "DXCikis", [this] { close(); });
        ui::addShortcutAction(this, s("Yeni"), Qt::Key_F2, [this] { openCard(s("F2")); });
        ui::addShortcutAction(this, s("Alt Hesap Aç"), Qt::Key_F3, [this] { openCard(s("ALTHESAP")); });
        ui::addShortcutAction(this, s("İncele"), Qt::Key_F5, [this] { openCard(s("LOOK")); });
        ui::addShortcutAction(this, s("Excel Aktar"), {},
                              [this] { exporting::exportGridAsked(ctx_, *grid_, {s("Hesap Planı")}); });
        // Disabling the button does not disable this action, so it asks the button's state itself;
        // otherwise the menu could start a copy on a chart that already has rows.
        ui::addShortcutAction(this, s("Standart Hesap Planı Oluştur"), {}, [this] {
            if (standard_->isEnabled())
                copyStandard();
        });
        ui::addShortcutAction(this, s("Çıkış"), Qt::Key_Escape, [this] { close(); });
        ui::Column{grid_,
                   ui::Row{new QLabel(s("Hesap Kodu"), this), codeSearch_, new QLabel(s("Hesap Adı"), this),
                           nameSearch_},
                   ui::Row{fresh, sub, look, movements, standard_, ui::Stretch{}, exit}}
            .attachTo(this);
        // Loading comes first so that the grid already has a current row when it takes the focus,
        // and Enter works at once.
        reload();
        grid_->setFocus();
    }

  protected:
    // Coming back to the window reads the chart again, so balances and accounts changed in another
    // window show up. Losing activation raises the same event, hence the `isActiveWindow()` test.
    // Exceptions are stopped here because Qt does not support throwing out of an event handler.
    void changeEvent(QEvent* event) override try {
        if (event->type() == QEvent::ActivationChange && isActiveWindow())
            reload();
        QWidget::changeEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

    // Serves three widgets: Enter on the grid opens the current account, and Up or Down in either
    // search field hands the focus to the grid. Returning true consumes the key, so that first
    // arrow press only moves the focus and leaves the located row current; the next one moves
    // through the rows.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (watched == grid_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                openCurrent();
                return true;
            }
            if ((watched == codeSearch_ || watched == nameSearch_) &&
                (key == Qt::Key_Up || key == Qt::Key_Down)) {
                grid_->setFocus();
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    db::Database& db() const { return code_forms::requireDatabase(ctx_); }

    // Both search fields are built here so that each types in capitals, reports its arrow keys to
    // `eventFilter()` and runs `locate()` on its own column at every change of text. The lambda
    // keeps its own `QString` of the column name.
    QLineEdit* searchField(const char* name, const char* column) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        ui::typeInCapitals(edit);
        edit->installEventFilter(this);
        ui::connect(
            edit, &QLineEdit::textChanged, this,
            [this, column = QString::fromLatin1(column)](const QString& text) { locate(column, text); });
        return edit;
    }

    QPushButton* button(const char* caption, const char* name, std::function<void()> run) {
        auto* b = new QPushButton(s(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        ui::connect(b, &QPushButton::clicked, this, [run = std::move(run)] { run(); });
        return b;
    }

    // The first row whose column begins with the typed text; none: the current row stays.
    void locate(const QString& column, const QString& text) {
        // The comparison is case-sensitive and starts at the first character, so a code in
        // `HesapKoduB` is matched with its leading blanks. Rows are tried from the top on each
        // change: with ALICILAR before ALINAN, "ALI" finds the first and "ALIN" moves on to the
        // second.
        for (int row = 0; row < model_->rowCount(); ++row)
            if (model_->row(row).value(column).toString().startsWith(text)) {
                grid_->setCurrentIndex(model_->index(row, 0));
                return;
            }
    }

    // An empty result means that no row is current; `openCard()` relies on it to refuse the modes
    // that need an account.
    QString currentCode() const {
        const QModelIndex current = grid_->currentIndex();
        return current.isValid() ? model_->row(current.row()).value(s("HesapKodu")).toString() : QString();
    }

    void reload() {
        // The code is remembered before the rows are replaced, because the row number may belong
        // to another account afterwards. If the query fails, the old rows and the button's state
        // stay as they were.
        const QString keep = currentCode();
        try {
            model_->setRows(
                db().rows(s("SELECT * FROM hesapplani WHERE SirKod = ? AND DONEM = 1 AND DONEMKODU = 1 "
                            "ORDER BY HesapKodu"),
                          {ctx_.sirketBilgileri().SIRKOD}));
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return;
        }
        // A standard chart is offered only while the company has no account in this chart.
        standard_->setEnabled(model_->rowCount() == 0);
        for (int row = 0; row < model_->rowCount(); ++row)
            if (model_->row(row).value(s("HesapKodu")).toString() == keep)
                grid_->setCurrentIndex(model_->index(row, 0));
        // The first row takes over when no row is current after the search for the old code, such
        // as on the first load.
        if (!grid_->currentIndex().isValid() && model_->rowCount() > 0)
            grid_->setCurrentIndex(model_->index(0, 0));
    }

    void openCurrent() {
        const QModelIndex current = grid_->currentIndex();
        if (current.isValid() && !model_->row(current.row()).value(s("Aciklama1")).toString().isEmpty())
            openCard(s("OPEN"));
    }

    void openCard(const QString& mode) {
        // These three modes work on an existing account, so without one nothing opens. F2 is let
        // through, as a new account must be possible in an empty chart; it still passes the
        // current code, which may be empty.
        if ((mode == s("OPEN") || mode == s("LOOK") || mode == s("ALTHESAP")) && currentCode().isEmpty())
            return;
        QWidget* card = ctx_.forms().open(QString::fromLatin1(kAccountCardClass),
                                          AccountCardRequest{mode, currentCode()});
        if (!card)
            return;
        // The registry shows it at once; shown again, it stands over the chart until closed.
        card->hide();
        // Qt applies a changed modality only when the window is shown anew, so this must stand
        // between `hide()` and `show()`.
        card->setWindowModality(Qt::ApplicationModal);
        // The refresh waits for the card's destruction, by which time its work is finished. `this`
        // is the receiver, which ties the connection to the chart's lifetime as well as to the
        // card's.
        ui::connect(card, &QObject::destroyed, this, [this] {
            reload();
            grid_->setFocus();
        });
        card->show();
    }

    // The voucher list over the chart, every voucher of the period, until it is closed.
    void openVoucherList() {
        QWidget* list = ctx_.forms().open(QString::fromLatin1(kVoucherListClass), {});
        if (!list)
            return;
        list->hide();
        list->setWindowModality(Qt::ApplicationModal);
        list->show();
    }

    // Says it made the chart only when it copied rows: an empty standard chart, or a chart another user
    // filled meanwhile, gets a refusal instead.
    void copyStandard() {
        int copied = 0;
        try {
            if (standardChartSize(db()) == 0) {
                ctx_.prompter().warning(
                    s("Standart hesap planında hesap bulunamadı; hesap planı oluşturulmadı."));
                return;
            }
            copied = copyStandardChart(db(), {ctx_.sirketBilgileri().SIRKOD});
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            reload();
            return;
        }
        // The rows are read again before either message, so the user sees the present chart behind
        // it and the button is already disabled if accounts now exist.
        reload();
        if (copied == 0)
            ctx_.prompter().warning(s("Hesap planı boş değil; standart hesap planı kopyalanmadı."));
        else
            ctx_.prompter().information(s("Hesap Planı Oluşturuldu"));
    }

    // Held by reference, so the context must outlive the window.
    session::FormContext& ctx_;
    QTableView* grid_ = nullptr;
    ChartRows* model_ = nullptr;
    QLineEdit* codeSearch_ = nullptr;
    QLineEdit* nameSearch_ = nullptr;
    // Besides being a button it serves as the "chart is empty" flag for the menu action; change
    // its enabled state only together with the row count.
    QPushButton* standard_ = nullptr;
};

}  // namespace

void registerChartView(session::FormRegistry& registry) {
    registry.declareListEditor(QString::fromLatin1(kChartViewClass), QString::fromLatin1(kAccountCardClass));
    registry.registerForm(
        QString::fromLatin1(kChartViewClass),
        [](session::FormContext& ctx) -> QWidget* { return new ChartView(ctx); },
        session::Opening::Maximised);
}

}  // namespace zitra::accounting
