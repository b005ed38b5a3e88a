/*
 * Shows the editor for overhead cards and registers it together with its pick list. A card reaches
 * the fields through showCard, either from a typed code by way of loadCode or from a grid row, and
 * showCard also records whether the card is already stored. That flag decides whether saving means
 * a new card or a change, and whether deleting touches the database at all. After a successful
 * save or delete, startEmpty clears the form and reads the grid again. Reading and writing are
 * done by the functions of overhead_cards.
 */
#include "planning/overhead_card_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "card_form/number_keys.h"
#include "code_forms/code_form_parts.h"
#include "code_forms/code_windows.h"
#include "code_forms/rows_model.h"
#include "db/change_counter.h"
#include "format/number_text.h"
#include "planning/costing_card_form.h"
#include "planning/overhead_cards.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::planning {

namespace {

// "Genel  Gider Kartı Tanımları": a code typed is looked up, a card found is edited, a code not found
// starts a new card; the grid lists every card and a row clicked is loaded.
class OverheadCardWindow : public CostingCardForm {
  public:
    // The order matters: buildFields creates commands_ and rows_, which layCommandButtons and
    // startEmpty then use. The requested code is opened last, since startEmpty resets the card.
    OverheadCardWindow(session::FormContext& ctx, const QVariantMap* request)
        : CostingCardForm(ctx, QStringLiteral("Genel  Gider Kartı Tanımları"), kOverheadCardClass,
                          QStringLiteral("genelgiderkarti")) {
        buildFields();
        addCardCommands(QStringLiteral("Sil "));
        layCommandButtons(commands_);
        startEmpty();
        codeField()->setFocus();
        openRequestedCode(request);
    }

    // Child widgets are deleted by the QWidget destructor, after this class's part is gone. Taking
    // the filter off first keeps their last events from reaching a half-destroyed form.
    ~OverheadCardWindow() override {
        for (QObject* child : findChildren<QWidget*>()) child->removeEventFilter(this);
    }

  protected:
    // Reading the cards here is what makes a saved or deleted card show up correctly in the grid,
    // as both paths end in this call.
    void startEmpty() override {
        setStored(false);
        resetCard({});
        proposalLabel()->hide();
        rows_->setRows(overheadCards(db(), scope()));
    }

    // Text that is not a number is looked up as code 0.
    void loadCode(const QString& code) override {
        const auto found = findOverheadCard(db(), scope(), format::parseNumber(code.trimmed()).value_or(0));
        showCard(found);
    }

    // Checks for blanks first, then turns the code into a number, then writes. The form is cleared
    // only after the write went through; every earlier return leaves the typed values in place.
    void saveCard() override {
        QVariantMap card = record();
        // The code goes in as text first, so that an empty box is seen as blank by the check; the
        // parsed number replaces it below.
        card.insert(QStringLiteral("KODU"), codeField()->text().trimmed());
        const QString refusal = overheadCardRefusal(card);
        if (!refusal.isEmpty()) {
            ctx().prompter().information(refusal);
            // A refusal means either a blank code or a blank name, so a filled code leaves the
            // name as the field to focus.
            if (card.value(QStringLiteral("KODU")).toString().isEmpty())
                codeField()->setFocus();
            else
                focusColumn(QStringLiteral("ADI"));
            return;
        }
        const std::optional<double> code = typedCode();
        if (!code)
            return;
        card.insert(QStringLiteral("KODU"), *code);
        // The counter read with the card travels along, so that saveOverheadCard can tell whether
        // the row was changed in the meantime.
        card.insert(QString::fromLatin1(db::kChangeCounterColumn), loadedChangeCounter());
        // A taken code is an answer, not an error: the write helper can succeed while this holds a
        // message, so it is checked separately.
        std::optional<QString> taken;
        // Refused as stale or failed: the record stays as stored, and what was typed stays too.
        if (!saved([&] { taken = saveOverheadCard(db(), scope(), card, !stored(), saveMark()); }))
            return;
        if (taken) {
            ctx().prompter().information(*taken);
            codeField()->setFocus();
            return;
        }
        startEmpty();
        codeField()->setFocus();
    }

    void deleteCard() override {
        if (!ctx().prompter().confirm(QStringLiteral("Kaydı Silmek İstiyormusunuz  ? "),
                                      QStringLiteral("Dikkat")))
            return;
        // A new card never saved is only discarded.
        const std::optional<double> code = stored() ? typedCode() : std::optional<double>(0);
        if (!code)
            return;
        // Refused as stale: the record stays as the other window saved it, and what was typed stays too.
        if (stored() && !wrote([&] { deleteOverheadCard(db(), scope(), *code, loadedChangeCounter()); }))
            return;
        startEmpty();
        codeField()->setFocus();
    }

    // The try covers the whole body because an exception must not travel out into Qt's event
    // dispatch.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11) {
            // F11 opens the account picker in the first four account fields only, the same four
            // that buildFields gives a filter. Returning true stops the key there.
            for (int i = 0; i < 4; ++i)
                if (watched == accounts_[i]) {
                    pickAccount(accounts_[i]);
                    return true;
                }
        }
        return CardEditorForm::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    // Without a value the form turns into a new card. The stored flag set here is what saveCard
    // and deleteCard go by later.
    void showCard(const std::optional<QVariantMap>& found) {
        setStored(found.has_value());
        if (found) {
            showRecord(*found);
            codeField()->setText(code_forms::codeText(found->value(QStringLiteral("KODU"))));
        } else {
            // A new card starts empty under the code typed.
            const QString typed = codeField()->text();
            showRecord({});
            codeField()->setText(typed);
        }
        focusColumn(QStringLiteral("ADI"));
    }

    // Leaving the picker without a choice keeps the field's text; the focus returns to the field
    // in both cases.
    void pickAccount(QLineEdit* field) {
        const auto row = ctx().pickers().pick(QStringLiteral("Thesappalanilistesi"), {});
        if (row)
            field->setText(row->value(QStringLiteral("HesapKodu")).toString());
        field->setFocus();
    }

    void buildFields() {
        codeField()->setObjectName(QStringLiteral("KODU"));
        card_form::installNumberKeys(codeField(), ctx().prompter());
        auto* name = new QLineEdit(this);
        bind(QStringLiteral("ADI"), name);
        const QStringList& columns = overheadAccountColumns();
        // Field i is bound to column i of overheadAccountColumns, while the labels in the layout
        // below are attached by index. Reordering that list would put accounts under the wrong
        // labels.
        for (int i = 0; i < 8; ++i) {
            accounts_[i] = new QLineEdit(this);
            bind(columns[i], accounts_[i]);
            if (i < 4)
                accounts_[i]->installEventFilter(this);
        }
        addFocusStep(name, Qt::Key_Return, accounts_[0]);
        // Return leads from the name through the eight accounts in order; seven links join eight
        // fields, and the last one has no successor.
        for (int i = 0; i < 7; ++i) addFocusStep(accounts_[i], Qt::Key_Return, accounts_[i + 1]);

        grid_ = new QTableView(this);
        grid_->setObjectName(QStringLiteral("Kartlar"));
        rows_ = new code_forms::RowsModel({{QStringLiteral("KODU"), QStringLiteral("Kodu")},
                                           {QStringLiteral("ADI"), QStringLiteral("Adı")}},
                                          grid_);
        grid_->setModel(rows_);
        grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid_->horizontalHeader()->setStretchLastSection(true);
        // Has to come after setModel, which gives the view a new selection model; a connection
        // made earlier would not hear from it. An invalid index, when no row is current, is
        // ignored. The row shown is the one startEmpty last read, without another query.
        ui::connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                    [this](const QModelIndex& current) {
                        if (current.isValid())
                            showCard(rows_->row(current.row()));
                    });

        commands_ = new QWidget(this);
        ui::Column{ui::Form{QStringLiteral("Kodu"), codeField(), ui::br, QStringLiteral("Adı"), name},
                   ui::Row{ui::Form{QStringLiteral("Yansıtma  Hesabı"), accounts_[0], ui::br,
                                    QStringLiteral("Bütçe Farkı Hesabı"), accounts_[1], ui::br,
                                    QStringLiteral("Kapasite Farkı Hesabı"), accounts_[2], ui::br,
                                    QStringLiteral("Verimlilik Farkı Hesabı "), accounts_[3]},
                           ui::Form{QStringLiteral("Masraf Hesabı"), accounts_[4], ui::br,
                                    QStringLiteral("Masraf Hesabı"), accounts_[5], ui::br,
                                    QStringLiteral("Masraf Hesabı"), accounts_[6], ui::br,
                                    QStringLiteral("Masraf Hesabı"), accounts_[7]}},
                   grid_, commands_}
            .attachTo(this);
    }

    // In the order of overheadAccountColumns: the first four have the F11 picker, the last four
    // are the expense accounts.
    QLineEdit* accounts_[8] = {};
    QTableView* grid_ = nullptr;
    code_forms::RowsModel* rows_ = nullptr;
    QWidget* commands_ = nullptr;
};

}  // namespace

// Uses the same account column list as the editor, so both stay in line when an account is added.
code_forms::PickListDefinition overheadPickList() {
    return costingPickList(
        kOverheadPickerClass, QStringLiteral("Genel Gider Listesi"), QStringLiteral("genelgiderkarti"),
        {{QStringLiteral("KODU"), QStringLiteral("Kodu")}, {QStringLiteral("ADI"), QStringLiteral("Adı")}},
        overheadAccountColumns());
}

void registerOverheadCardWindows(session::FormRegistry& registry) {
    registry.registerForm<QVariantMap>(QString::fromLatin1(kOverheadCardClass),
                                       [](session::FormContext& ctx, const QVariantMap* request) -> QWidget* {
                                           return new OverheadCardWindow(ctx, request);
                                       });
    code_forms::registerCodeWindows(registry, {{}, {}, {overheadPickList()}});
}

}  // namespace zitra::planning
