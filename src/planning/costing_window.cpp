/*
 * Lets the user choose a cost calendar, starts the costing run for it and shows how the run gets
 * on. A calendar is typed or picked with F11, Enter moves to the run button, and runCosting calls
 * costAndTell, which hands the code to costingRun with callbacks that fill the boxes and a bar.
 * The run works on the window's own thread, so the callbacks let the event loop repaint.
 * costAndTell tells the result or the refusal; runCosting turns a database error into a message.
 */
#include "planning/costing_window.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <cmath>

#include "browse/keyed_actions.h"
#include "card_form/number_keys.h"
#include "db/commit_in_doubt.h"
#include "format/number_text.h"
#include "planning/costing_run.h"
#include "session/form_context.h"
#include "ui/guarded.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"

namespace zitra::planning {

namespace {

QLineEdit* costingShownBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

// "Giderlerin Malzemelere Yansıtma işlemi(Maliyet Oluşturma)": the calendar is chosen, "Maliyetlendir"
// spreads its overheads; the boxes show the line and receipt at work, the bars the rebuild of the cards.
class CostingWindow : public browse::KeyedWindow {
  public:
    // The widgets have this window as parent, so Qt deletes them with it and the members can be
    // plain pointers. ctx_ is kept as a reference and must outlive the window.
    explicit CostingWindow(session::FormContext& ctx) : ctx_(ctx) {
        setWindowTitle(QStringLiteral("Giderlerin Malzemelere Yansıtma işlemi(Maliyet Oluşturma)"));
        code_ = new QLineEdit(this);
        code_->setObjectName(QStringLiteral("MaliTakvimKodu"));
        card_form::installNumberKeys(code_, ctx_.prompter());
        // Qt asks the event filter installed last first, so the window's own filter sees Enter and
        // F11 ahead of any filter that installNumberKeys has put on the box.
        code_->installEventFilter(this);
        first_ = costingShownBox(this, "BaslangicTarihi");
        last_ = costingShownBox(this, "BitisTarihi");
        order_ = costingShownBox(this, "IsEmriNo");
        number_ = costingShownBox(this, "FisNo");
        date_ = costingShownBox(this, "FisTarihi");
        item_ = costingShownBox(this, "MalzemeKodu");
        itemName_ = costingShownBox(this, "MalzemeAdi");
        state_ = costingShownBox(this, "Durum");
        for (int i = 0; i < 4; ++i) {
            auto* bar = new QProgressBar(this);
            bar->setObjectName(QStringLiteral("Ilerleme%1").arg(i + 1));
            bar->setRange(0, 100);
            // Shown only while a run works, in room kept for them: the window keeps its size and its buttons
            // their place.
            QSizePolicy keptRoom = bar->sizePolicy();
            keptRoom.setRetainSizeWhenHidden(true);
            bar->setSizePolicy(keptRoom);
            bar->hide();
            bars_.push_back(bar);
        }
        run_ = new QPushButton(QStringLiteral("Maliyetlendir"), this);
        run_->setObjectName(QStringLiteral("Maliyetlendir"));
        ui::connect(run_, &QPushButton::clicked, this, [this] { runCosting(); });
        auto* exit = new QPushButton(QStringLiteral("Çıkış"), this);
        exit->setObjectName(QStringLiteral("Cikis"));
        ui::connect(exit, &QPushButton::clicked, this, [this] { close(); });
        browse::addKeyedAction(this, QStringLiteral("Çıkış"), QStringLiteral("CikisMenu"), Qt::Key_Escape,
                               [this] { close(); });

        ui::Column{
            ui::Group{QStringLiteral("Koşul"),
                      {ui::Column{ui::Group{QStringLiteral("Filtre "),
                                            {ui::Form{QStringLiteral("Mali Takvim Kodu"), code_}}},
                                  ui::Group{QStringLiteral("Tarih  Aralığı"), {ui::Row{first_, last_}}}}}},
            ui::Group{QStringLiteral("Aktif İşlem"),
                      {ui::Form{QStringLiteral("İş Emri No"), order_, ui::br, QStringLiteral("Fiş No"),
                                number_, ui::br, QStringLiteral("Fiş Tarihi"), date_, ui::br,
                                QStringLiteral("Malzeme Kodu"), item_, ui::br, QStringLiteral("Malzeme Adı"),
                                itemName_, ui::br, QStringLiteral("Durum"), state_}}},
            ui::Group{QStringLiteral("Durum"), {ui::Column{bars_[0], bars_[1], bars_[2], bars_[3]}}},
            ui::Row{ui::st, run_, exit}}
            .attachTo(this);
        code_->setFocus();
    }

  protected:
    // The function try block stops exceptions here, since they must not pass through Qt's event
    // dispatch; the event then counts as handled. Enter only moves the focus to the button, so
    // starting the run takes a further key or click.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (watched == code_ && ui::isOwnKeyRelease(watched, event)) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                run_->setFocus();
                return true;
            }
            if (key == Qt::Key_F11) {
                pickCalendar();
                return true;
            }
        }
        return browse::KeyedWindow::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    CostingScope scope() const {
        const auto& login = ctx_.sirketBilgileri();
        return {login.SIRKOD, double(login.DONEM), double(login.DONEMKODU)};
    }

    void pickCalendar() {
        const auto chosen = ctx_.pickers().pick(QStringLiteral("Tmaliyettakvimilistesi"), {});
        if (chosen) {
            // Goes through a whole number because QString::number on a double keeps six
            // significant digits: 1234567 would show as 1.23457e+06, which spreadOverheads
            // refuses.
            code_->setText(QString::number(chosen->value(QStringLiteral("KODU")).toLongLong()));
            if (chosen->value(QStringLiteral("ONAY")).toInt() == 1) {
                ctx_.prompter().information(QStringLiteral("Bu Mali Takvim Maliyetlendirilmiştir"));
                code_->clear();
            } else {
                showRange(chosen->value(QStringLiteral("BASLANGICTARIHI")).toDate(),
                          chosen->value(QStringLiteral("BITISTARIHI")).toDate());
            }
        }
        code_->setFocus();
    }

    // An invalid QDate gives an empty text, so a calendar without a date leaves that box blank.
    void showRange(const QDate& first, const QDate& last) {
        first_->setText(first.toString(QStringLiteral("dd.MM.yyyy")));
        last_->setText(last.toString(QStringLiteral("dd.MM.yyyy")));
    }

    // The keys are those runLocked puts in the map for progress.line; a name changed on one side
    // only would leave its box empty.
    void showLine(const QVariantMap& line) {
        order_->setText(line.value(QStringLiteral("POZISYON")).toString());
        number_->setText(line.value(QStringLiteral("FISNO")).toString());
        date_->setText(line.value(QStringLiteral("FISTAR")).toDate().toString(QStringLiteral("dd.MM.yyyy")));
        item_->setText(line.value(QStringLiteral("MALKODU")).toString());
        itemName_->setText(line.value(QStringLiteral("MALADI")).toString());
    }

    // The range boxes are left out: they describe the calendar and not the line at work, so they
    // stay filled after a run.
    void clearActive() {
        for (QLineEdit* box : {order_, number_, date_, item_, itemName_, state_}) box->clear();
    }

    // Each call sets the bars back to 0, so a second run does not begin with the marks of the last
    // one; the rebuild callback then moves bars_[1].
    void showBars(bool shown) {
        for (QProgressBar* bar : bars_) {
            bar->setValue(0);
            bar->setVisible(shown);
        }
        if (shown)
            bars_[0]->setValue(100);
    }

    // The run is one transaction: cut off by the server before its commit, it kept nothing, and the window
    // is as before it. A commit whose answer was lost may have kept it all: its own message says so.
    void runCosting() {
        try {
            costAndTell();
        } catch (const db::DbError& error) {
            ctx_.prompter().error(db::isCommitInDoubt(error)
                                      ? error.message()
                                      : error.message() + QStringLiteral("\n\nMaliyetlendirme yapılmadı; "
                                                                         "hiçbir kayıt değiştirilmedi."));
        }
    }

    void costAndTell() {
        // The range shown is always the one of the calendar the run takes, whatever was picked before.
        const std::optional<double> typed = format::parseNumber(code_->text().trimmed());
        if (typed && std::trunc(*typed) == *typed) {
            if (const auto calendar = findCostCalendar(*ctx_.database(), scope(), *typed))
                showRange(calendar->first, calendar->last);
        }
        CostingProgress progress;
        progress.line = [this](const QVariantMap& line) {
            showLine(line);
            // Without this pass the window would not repaint until the run ends. Leaving out user
            // input holds back clicks and keys, so they cannot start other work while the
            // transaction is open.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        progress.header = [this](const QString& text) { state_->setText(text); };
        progress.rebuild = [this](int done, int count) {
            // 1 of 3 shows as 33 and 2 of 3 as 67; a count of 0 shows as 0 and avoids the
            // division.
            bars_[1]->setValue(count == 0 ? 0 : int(std::lround(done * 100.0 / count)));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        run_->setEnabled(false);
        showBars(true);
        CostingOutcome outcome;
        {
            // The inner block ends the guard before any message appears, so the bars are hidden
            // and the button is enabled again while the user reads the result. The guard also runs
            // when costingRun throws, ahead of the error message in runCosting.
            const auto ended = qScopeGuard([this] {
                showBars(false);
                clearActive();
                run_->setEnabled(true);
            });
            outcome = costingRun(*ctx_.database(), scope(), code_->text(), progress);
        }
        if (outcome.refusal) {
            ctx_.prompter().information(outcome.refusal->message);
            // A code that is not a number, is unknown or belongs to a closed calendar is emptied;
            // when only overheads or receipts are lacking, it stays in the box.
            if (outcome.refusal->clearsCode)
                code_->clear();
            code_->setFocus();
            return;
        }
        ctx_.prompter().information(QStringLiteral("Maliyetlendirme İşlemi Tamamlanmıştır"));
    }

    session::FormContext& ctx_;
    QLineEdit* code_ = nullptr;
    QLineEdit* first_ = nullptr;
    QLineEdit* last_ = nullptr;
    QLineEdit* order_ = nullptr;
    QLineEdit* number_ = nullptr;
    QLineEdit* date_ = nullptr;
    QLineEdit* item_ = nullptr;
    QLineEdit* itemName_ = nullptr;
    QLineEdit* state_ = nullptr;
    std::vector<QProgressBar*> bars_;
    QPushButton* run_ = nullptr;
};

}  // namespace

void registerCostingWindow(session::FormRegistry& registry) {
    // The lambda builds a new window on each call, bound to the context it is given.
    registry.registerForm(QString::fromLatin1(kCostingWindowClass),
                          [](session::FormContext& ctx) { return new CostingWindow(ctx); });
}

}  // namespace zitra::planning
