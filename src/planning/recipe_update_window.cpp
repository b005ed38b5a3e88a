/*
 * Lets the user enter a product range, a group range and a price kind, and runs the recipe update
 * over them. The start button and the Insert command both end in run(), which reads the bounds,
 * shows the progress bars, calls the command it was given and reports the outcome. The work runs
 * inside the click handler on the window's own thread, so the event loop stands still meanwhile
 * and the bars have to repaint themselves. The four boxes share one array whose order the layout,
 * the key handling and the bounds all rely on.
 */
#include "planning/recipe_update_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "code_forms/code_form_parts.h"
#include "db/db_error.h"
#include "format/number_text.h"
#include "planning/bom_ranges.h"
#include "planning/recipe_update.h"
#include "session/form_context.h"
#include "text/source_text.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::planning {

namespace {

using text::s;

// Re-prices the recipes of a product and group range from the stock cards at the price kind chosen.
class RecipeUpdateWindow : public QWidget {
  public:
    explicit RecipeUpdateWindow(session::FormContext& ctx) : ctx_(ctx) {
        setObjectName(QString::fromLatin1(kRecipeUpdateClass));
        setWindowTitle(s("Reçete Günceleştirme İşlemi"));
        auto* filter = new QGroupBox(s("Filtre"), this);
        auto* grid = new QGridLayout(filter);
        grid->addWidget(new QLabel(s("Koşul"), filter), 0, 0);
        grid->addWidget(new QLabel(s("Malzeme Kodu"), filter), 1, 0);
        grid->addWidget(new QLabel(s("Malzeme Grup  Kodu"), filter), 2, 0);
        // Boxes 0 and 1 are the product range, 2 and 3 the group range. The position follows from
        // the index: box 3 lands in row 1 + 3 / 2 = 2, column 1 + 3 % 2 = 2.
        const char* names[] = {"codeFrom", "codeTo", "groupFrom", "groupTo"};
        for (int i = 0; i < 4; ++i) {
            fields_[i] = new QLineEdit(filter);
            fields_[i]->setObjectName(QString::fromLatin1(names[i]));
            fields_[i]->installEventFilter(this);
            grid->addWidget(fields_[i], 1 + i / 2, 1 + i % 2);
        }
        auto* prices = new QGroupBox(s("Malzeme Fiyat Seçenekleri"), this);
        auto* priceGrid = new QGridLayout(prices);
        priceKinds_ = new QButtonGroup(this);
        const QStringList captions = recipePriceCaptions();
        for (int i = 0; i < captions.size(); ++i) {
            auto* choice = new QRadioButton(captions[i], prices);
            choice->setObjectName(s("price%1").arg(i));
            // The button's id is the caption's index, which update() passes on as the price kind.
            priceKinds_->addButton(choice, i);
            // Five choices to a column: index 7 goes to row 2 of the second column.
            priceGrid->addWidget(choice, i % 5, i / 5);
        }
        // One choice is checked from the start, so checkedId() has a kind to give even if the user
        // never touches the group.
        priceKinds_->button(0)->setChecked(true);
        headerProgress_ = new QProgressBar(this);
        headerProgress_->setObjectName(s("baslikIlerleme"));
        headerProgress_->hide();
        inputsProgress_ = new QProgressBar(this);
        inputsProgress_->setObjectName(s("hammaddeIlerleme"));
        inputsProgress_->setFormat(s("Hammadde Fiyatları Güncelleniyor %p%"));
        inputsProgress_->hide();
        auto* start = new QPushButton(s("İşlemi Başlat"), this);
        start->setObjectName(s("Baslat"));
        ui::connect(start, &QPushButton::clicked, this, [this] { update(); });
        // The hidden maintenance command: no button, a context-menu entry on Insert.
        auto* realignAction = new QAction(s("."), this);
        realignAction->setObjectName(s("Duzelt"));
        realignAction->setShortcut(Qt::Key_Insert);
        // Insert works while the focus is in any child of the window, the text boxes included.
        realignAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        ui::connect(realignAction, &QAction::triggered, this, [this] { realign(); });
        addAction(realignAction);
        // With this policy a right-click on the window lists its actions, which is why the action
        // is added to the window as well as created.
        setContextMenuPolicy(Qt::ActionsContextMenu);
        ui::Column{filter, prices, headerProgress_, inputsProgress_, start}.attachTo(this);
        fields_[0]->setFocus();
    }

  protected:
    // Handles Enter and F11 in the four boxes; other keys go on to the box. Qt does not support
    // exceptions passing through its event dispatch, so the whole body is a try block and any
    // error is turned into a return value.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (event->type() != QEvent::KeyPress)
            return QWidget::eventFilter(watched, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (int i = 0; i < 4; ++i) {
            if (watched != fields_[i])
                continue;
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter moves on to the next box and from the last one back to the first: (3 + 1)
                // % 4 = 0.
                fields_[(i + 1) % 4]->setFocus();
                return true;
            }
            if (key == Qt::Key_F11) {
                // The product boxes pick from one list and the group boxes from another; both rows
                // deliver their code in KODU. Leaving the picker without a row keeps the text
                // typed so far.
                const auto row = ctx_.pickers().pick(i < 2 ? s("Tstoklist") : s("Tgrupl"), {});
                if (row)
                    fields_[i]->setText(row->value(s("KODU")).toString());
                // The focus returns to the box after the picker, whether or not a row was chosen.
                fields_[i]->setFocus();
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    // Not a plain read: empty boxes are filled with the widest range first, so the user sees the
    // bounds the run really used.
    RecipeBounds bounds() {
        const QString defaults[] = {s("0"), highestCode(13), s("0"), s("999999999")};
        for (int i = 0; i < 4; ++i)
            if (fields_[i]->text().trimmed().isEmpty())
                fields_[i]->setText(defaults[i]);
        // A group bound that is no whole number counts as 0.
        const auto group = [](const QLineEdit* field) {
            // A fractional upper bound therefore becomes 0, and a range of 5 to 0 finds no
            // recipes.
            const std::optional<double> bound = format::parseNumber(field->text().trimmed());
            return bound && std::trunc(*bound) == *bound ? qlonglong(*bound) : 0;
        };
        return {fields_[0]->text().trimmed(), fields_[1]->text().trimmed(), group(fields_[2]),
                group(fields_[3])};
    }

    using Advance = std::function<void(qsizetype, qsizetype)>;

    // Shows the bar at the whole part of done / count × 100 (a count of none is all done) while the work
    // runs.
    static Advance gauge(QProgressBar* bar) {
        // Resets the bar before showing it, so a second run does not start with the percentage the
        // last one ended on.
        bar->setValue(0);
        bar->show();
        bar->repaint();
        return [bar](qsizetype done, qsizetype count) {
            // Whole-number division: 1 of 3 shows 33, 2 of 3 shows 66, 3 of 3 shows 100. A recipe
            // without inputs reports 0 of 0 and shows 100 straight away.
            const int percent = count == 0 ? 100 : int(done * 100 / count);
            // Repaints only when the percentage changes, so 1000 recipes cost about 100 repaints
            // instead of 1000.
            if (percent == bar->value())
                return;
            bar->setValue(percent);
            bar->repaint();
        };
    }

    // `withInputs`: the update's second bar follows each recipe's input rows; the hidden command shows a bare
    // bar.
    void run(
        const std::function<int(db::Database&, const RecipeBounds&, const Advance&, const Advance&)>& command,
        const QString& doneMessage, bool withInputs) {
        const RecipeBounds b = bounds();
        headerProgress_->setFormat(withInputs ? s("Reçete Başlıkları Güncelleniyor %p%") : s("%p%"));
        const Advance recipes = gauge(headerProgress_);
        // Without the second bar this is an empty function, which the update code tests for before
        // calling.
        const Advance inputs = withInputs ? gauge(inputsProgress_) : Advance();
        // Shared by the failing and the normal way out, and run before any message, so no bar is
        // left standing behind the message box.
        const auto hideBars = [this] {
            headerProgress_->hide();
            inputsProgress_->hide();
        };
        int found = 0;
        try {
            found = command(code_forms::requireDatabase(ctx_), b, recipes, inputs);
        } catch (const db::DbError& error) {
            // The recipe that failed stays as it was; the ones before it are done.
            hideBars();
            ctx_.prompter().error(error.message());
            return;
        }
        hideBars();
        // `found` counts the recipes listed, so 0 means the range matched none. A command with an
        // empty done message ends silently when it did find some.
        if (found == 0)
            ctx_.prompter().information(s("İstenilen Kayıtlar Bulunamadı !"));
        else if (!doneMessage.isEmpty())
            ctx_.prompter().information(doneMessage);
    }

    // The lambda captures local variables by reference, which holds because run() calls it before
    // returning.
    void update() {
        const auto& login = ctx_.sirketBilgileri();
        const int kind = priceKinds_->checkedId();
        run(
            [&](db::Database& db, const RecipeBounds& b, const Advance& advance, const Advance& inputs) {
                return updateRecipes(db, login.SIRKOD, login.DONEM, login.DONEMKODU, b, kind, advance,
                                     inputs);
            },
            s("İşlem Tamamlandı"), true);
    }

    // Uses the same bounds as the update but ignores the chosen price kind. The empty message and
    // the false flag make it finish without a word and with one bar.
    void realign() {
        const auto& login = ctx_.sirketBilgileri();
        run(
            [&](db::Database& db, const RecipeBounds& b, const Advance& advance, const Advance&) {
                return realignRecipes(db, login.SIRKOD, login.DONEM, login.DONEMKODU, b, advance);
            },
            {}, false);
    }

    // Held by reference, so the context must outlive the window.
    session::FormContext& ctx_;
    QLineEdit* fields_[4] = {};
    QButtonGroup* priceKinds_ = nullptr;
    QProgressBar* headerProgress_ = nullptr;
    QProgressBar* inputsProgress_ = nullptr;
};

}  // namespace

// The class name is both the key the window is opened by and the object name the window gives
// itself.
void registerRecipeUpdateWindow(session::FormRegistry& registry) {
    registry.registerForm(QString::fromLatin1(kRecipeUpdateClass),
                          [](session::FormContext& ctx) -> QWidget* { return new RecipeUpdateWindow(ctx); });
}

}  // namespace zitra::planning
