/*
 * Runs the window in which a payment and collection plan is entered, changed, printed and
 * exported, and registers that window as a form. One PaymentPlan member holds the truth: a header
 * map and a vector of line maps, where the index of a line is also its grid row. Typed cells go
 * through takeCell into that line, and the row is then drawn again from it. The header fields are
 * copied back by headerFromScreen when the grid is entered, when a line is appended from the
 * keyboard, when an account is entered and when the plan is saved. Save, close and both deletes
 * first settle an earlier save whose commit went unanswered.
 */
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>

#include "accounts/account_classes.h"
#include "accounts/account_ledger.h"
#include "accounts/payment_plan_windows.h"
#include "accounts/payment_plans.h"
#include "browse/row_editor.h"
#include "card_form/invalid_number.h"
#include "card_form/number_keys.h"
#include "db/change_counter.h"
#include "db/column_widths.h"
#include "export/cell_value.h"
#include "export/export_question.h"
#include "format/date_text.h"
#include "format/display_mask.h"
#include "format/masks.h"
#include "format/number_text.h"
#include "report/handed_templates.h"
#include "report/preview_window.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "report_form/rows_dataset.h"
#include "session/date_refusal.h"
#include "session/form_context.h"
#include "session/lookup_items.h"
#include "session/open_requests.h"
#include "shell/pick_list_classes.h"
#include "text/source_text.h"
#include "ui/cell_commit.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "ui/text_limit.h"
#include "ui/window_actions.h"

namespace zitra::accounts {

namespace {

using format::kAmountMask;
using text::s;
// Print, design and handedTemplates() all name this one template, so the datasets declared for it
// and those filled by printData() have to stay the same.
const QString kTemplate = QStringLiteral("WRAPOR\\alacakmakbuzu.prt");
// printData() compares dataset names with this one to decide between the single header row and the
// plan lines.
const QString kHeaderDataset = QStringLiteral("stkfist");

// What the print and the design hand the template: the plan's header and its lines, under the receipts'
// names.
const std::vector<std::pair<QString, QStringList>>& printedDatasets() {
    // Each entry pairs a dataset name with its field list. The list is built once on first use,
    // and the references handed out stay valid for the rest of the run.
    static const std::vector<std::pair<QString, QStringList>> datasets{{kHeaderDataset, planHeaderColumns()},
                                                                       {s("stkdett"), planLineColumns()}};
    return datasets;
}

// The position in this list is the grid's column number. "FIRKOD" has to stay first because the
// pick button is installed on column 0, and "ACIKLAMA" last because Enter there ends the line
// while Enter elsewhere goes one column to the right.
const QStringList& gridFields() {
    static const QStringList fields{"FIRKOD", "FIRADI", "BORC", "ALACAK", "VADETARIHI", "ACIKLAMA"};
    return fields;
}

// Runs parallel to gridFields(): entry n is the caption of field n, both in the grid header and in
// the messages that refuse a cell, so the two lists change together.
const QStringList& gridCaptions() {
    static const QStringList captions{s("Cari Kodu"), s("Cari Hesap Ünvanı"), s("Tahsilat"),
                                      s("Ödeme"),     s("Vade Tarihi"),       s("Açıklama")};
    return captions;
}

// Fields named here are read as numbers, shown with two decimals, right-aligned and exported
// through the amount mask.
bool isAmount(const QString& field) {
    return field == QLatin1String("BORC") || field == QLatin1String("ALACAK");
}

// Zero and a missing date become empty text, and takeCell reads empty text back as 0 or as no
// date, so a cell survives the round trip. An amount of 1234.5 shows as 1234,50 and one of 0 shows
// nothing.
QString cellText(const QString& field, const QVariant& value) {
    if (field == QLatin1String("FIRKOD"))
        return value.toDouble() == 0 ? QString() : format::formatGeneral(value.toDouble());
    // An amount cell is typed where it is shown: a decimal comma without grouping, which it reads back.
    if (isAmount(field))
        return value.toDouble() == 0 ? QString() : format::formatNumber(value.toDouble(), 2, false);
    if (field == QLatin1String("VADETARIHI"))
        return value.toDate().isValid() ? format::formatDate(value.toDate()) : QString();
    return value.toString();
}

// The window deletes itself on close, so no pointer to it may be kept beyond that. Its commands
// share the flags at the end of the class, which say whether a plan is open, whether it may be
// changed and which signals to ignore.
class PlanEditor : public QWidget, public report::HandsTemplates {
  public:
    // The order matters: build() creates the widgets that opening fills, and the view-only lock
    // comes last, over the finished window. A null request is turned into an empty one, which
    // opens a new plan unless that empty request says otherwise.
    PlanEditor(session::FormContext& ctx, const session::UGAlacak_* request) : ctx_(ctx) {
        setObjectName(QString::fromLatin1(kPlanEditorClass));
        setWindowTitle(s("Ödeme ve Tahsilat Planı  Girişi"));
        setAttribute(Qt::WA_DeleteOnClose);
        build();
        const session::UGAlacak_ open = session::orEmpty(request);
        // A request coming from a statement is view-only even when it does not ask for that
        // itself.
        viewOnly_ = open.FromStatement == 1 || open.ViewOnly;
        if (open.OpenExisting)
            openExisting(open.FISNO);
        else
            openNew();
        if (viewOnly_)
            applyViewOnly();
    }

    const PaymentPlan& plan() const { return plan_; }

    // Gives the template together with the datasets that print and design supply, from the same
    // declaration they use.
    std::vector<report::TemplateHanding> handedTemplates() const override {
        return {{kTemplate, printedDatasets()}};
    }

  protected:
    // Watches the header fields and the grid. Returning true swallows the event, so the widget
    // never sees it. An exception must not travel through Qt's event loop, therefore it is told to
    // the user here and the event counts as handled.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (watched == grid_)
                return gridKey(key);
            if (enter && headerEnter(watched))
                return true;
        }
        if (event->type() == QEvent::FocusIn && watched == grid_) {
            // Focus that returns because the window was activated or a popup closed is not an
            // entry into the grid, and neither is a move made by focusCell. Without these
            // exceptions the header checks and their warnings would come up again at each such
            // return.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (!movingInGrid_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                !gridEntered())
                return true;
        }
        // Reaching the currency with an empty date fills in today, so the usual Enter path through
        // the header leaves a date behind. In view-only mode the field stays as stored.
        if (event->type() == QEvent::FocusIn && watched == currency_ && !viewOnly_ && dateEmpty())
            date_->setDate(ctx_.clock().today());
        // The number is checked when the cursor leaves it. Once the window is closing, the loss of
        // focus must not bring up a warning or pull the focus back.
        if (event->type() == QEvent::FocusOut && watched == number_ && !closing_)
            checkNumber();
        return QWidget::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

    // Settles an unanswered save, offers to save changes, releases the plan, refreshes the plan
    // list and then lets the window go. Save and delete set closing_ beforehand, which skips the
    // first two steps.
    void closeEvent(QCloseEvent* event) override try {
        // A save whose commit went unanswered is looked for before anything is asked: found stored, the
        // editor ends as after that save, unless it was changed since: then the close asks about the changes.
        if (!closing_ && plan_.unanswered)
            closing_ = settleUnanswered() == db::Unanswered::Stored;
        // Nothing is asked when no plan was opened or when it is only viewed, since there is
        // nothing to save in either case.
        if (!closing_ && opened_ && !viewOnly_ && anyChanged()) {
            const auto answer = ctx_.prompter().ask(s("YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTEMİSİNİZ "),
                                                    session::Answer::Yes | session::Answer::No,
                                                    session::Answer::Yes, s("Dikkat"));
            // A refused save keeps the window and what was typed.
            if (answer == session::Answer::Yes && !saveNow()) {
                event->ignore();
                return;
            }
        }
        // Set before the remaining steps so that a focus change during the close does not start
        // the number check.
        closing_ = true;
        if (opened_) {
            try {
                // Done for each opened plan, whether it was saved, deleted or only viewed. A
                // database error is told but does not keep the window open.
                releasePlan(db(), company(), plan_.header.value(s("FISNO")).toDouble());
            } catch (const db::DbError& error) {
                ctx_.prompter().error(error.message());
            }
        }
        refreshPlanList(ctx_);
        QWidget::closeEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

  private:
    db::Database& db() const { return *ctx_.database(); }
    QString company() const { return ctx_.sirketBilgileri().SIRKOD; }
    // Who acts and for which day. The work date of the session is text; when it cannot be parsed,
    // the clock's current day stands in for it.
    PlanActor actor() const {
        const auto& login = ctx_.sirketBilgileri();
        const QDate work = format::parseDate(login.WorkDate).value_or(ctx_.clock().today());
        return {login.SIRKOD, login.CompanyName, login.UserCode, work};
    }

    void build() {
        fisno_ = new QLineEdit;
        fisno_->setObjectName(s("IslemNo"));
        fisno_->setReadOnly(true);
        card_form::installNumberKeys(fisno_, ctx_.prompter());
        number_ = new QLineEdit;
        number_->setObjectName(s("MakbuzNo"));
        card_form::installNumberKeys(number_, ctx_.prompter());
        date_ = new ui::DateBox;
        date_->setObjectName(s("Tarihi"));
        session::tellRefusedDates(ctx_.prompter(), {date_});
        // A plan stored without a date shows an empty field, not a day of 1900.
        date_->setEmptyAllowed(true);
        currency_ = new QComboBox;
        currency_->setObjectName(s("DovizTuru"));
        // The item shows the text and carries the value as its data; the rest of the editor works
        // with the shown text.
        for (const auto& [value, text] : session::lookupItems(ctx_, s("DOVIZTURT"), s("ADI"), s("ADI")))
            currency_->addItem(text, value);
        rate_ = new QLineEdit;
        rate_->setObjectName(s("DovizKuru"));
        description_ = new QLineEdit;
        description_->setObjectName(s("Aciklama"));
        // Typing is limited to the width of the database column, so the description cannot outgrow
        // what the column takes.
        ui::limitTextLength(description_, db::columnWidth(db(), s("odemeplaniana"), s("ACIKLAMA")));
        // The plan number field is left out: it is read-only and takes no part in the Enter path.
        // A header field missing from this list would lose its Enter step and its focus checks.
        for (QWidget* field : std::initializer_list<QWidget*>{number_, date_, currency_, rate_, description_})
            field->installEventFilter(this);
        // The activated signal comes from a user's choice and not from setCurrentIndex, so filling
        // the header does not overwrite the currency of the lines.
        ui::connect(currency_, &QComboBox::activated, this, [this] { currencyChosen(); });

        grid_ = new QTableWidget(0, static_cast<int>(gridFields().size()));
        grid_->setObjectName(s("DBGrid1"));
        grid_->setHorizontalHeaderLabels(gridCaptions());
        // The export shows the amounts through the amount mask.
        for (int column = 0; column < gridFields().size(); ++column)
            if (isAmount(gridFields().at(column)))
                grid_->horizontalHeaderItem(column)->setData(exporting::kDisplayMaskRole, kAmountMask);
        grid_->installEventFilter(this);
        // The "..." of "Cari Kodu" opens the account pick list as F11 does.
        grid_->setItemDelegateForColumn(
            0, browse::makeCellDelegate(
                   {browse::EditColumn{s("FIRKOD"), browse::CellKind::Text, 0, false, {}}}, nullptr, grid_,
                   browse::CellPickButton{{s("FIRKOD")}, [this] { pickFromButton(); }}));
        // This signal also fires when the program itself sets an item, which is why showLine
        // raises filling_ around its work.
        ui::connect(grid_, &QTableWidget::cellChanged, this,
                    [this](int row, int column) { cellEdited(row, column); });
        balance_ = new QLineEdit;
        balance_->setObjectName(s("SeciliCariBakiyesi"));
        balance_->setReadOnly(true);
        balance_->setAlignment(Qt::AlignRight);

        // Makes a button and a shortcut action that run the same method, and returns both so that
        // they can be disabled together. The action's object name is the button's with "Menu"
        // added, for example "KaydetMenu". An empty key sequence gives a command without a
        // shortcut.
        const auto command = [this](const char* name, const char* caption, const char* menuCaption,
                                    QKeySequence key, void (PlanEditor::*run)()) {
            auto* button = new QPushButton(s(caption));
            button->setObjectName(s(name));
            button->setAutoDefault(false);
            ui::connect(button, &QPushButton::clicked, this, run);
            QAction* action =
                ui::addShortcutAction(this, s(menuCaption), key, [this, run] { (this->*run)(); });
            action->setObjectName(s(name) + s("Menu"));
            return std::make_pair(button, action);
        };
        const auto save = command("Kaydet", "Kaydet", "Kaydet", Qt::Key_F2, &PlanEditor::save);
        const auto remove = command("Sil", "Sil", "Kayıt Sil", Qt::Key_F3, &PlanEditor::deletePlanNow);
        const auto line =
            command("SatirSil", "Satır Sil", "Satır Sil", Qt::Key_F4, &PlanEditor::deleteLineNow);
        const auto print = command("Yazdir", "Yazdır", "Yazdır", Qt::Key_F8, &PlanEditor::print);
        const auto excel = command("Excel", "Excel", "Excele Aktar", Qt::Key_F12, &PlanEditor::exportLines);
        const auto design = command("FormDizayn", "Form Dizayn", "Form Dizayn", {}, &PlanEditor::design);
        const auto quit = command("Cikis", "Çıkış", "Çıkış", {}, &PlanEditor::quit);
        // These are the commands view-only mode disables, each as button and action. Form design
        // and closing are left out and stay usable there.
        for (const auto& pair : {save, remove, line, print, excel}) guarded_ << pair.first << pair.second;
        setContextMenuPolicy(Qt::ActionsContextMenu);

        using namespace ui;
        Column{Row{Group{s("Plan Bilgileri"),
                         {Form{s("İşlem No"), fisno_, br, s("Makbuz No"), number_, br, s("Tarihi"), date_}}},
                   Group{s(""),
                         {Form{s("Döviz Türü"), currency_, br, s("Döviz Kuru"), rate_, br, s("Açıklama"),
                               description_}}}},
               grid_,
               Row{Group{s("Toplamlar"), {Form{s("Seçili Cari Bakiyesi"), balance_}}}, st,
                   Column{save.first, remove.first, line.first, design.first},
                   Column{print.first, excel.first, quit.first}}}
            .attachTo(this);
    }

    // A new plan gets its header first and then one empty line to type in. If either step fails,
    // opened_ stays false, and save, print, export and the deletes then refuse to work on the
    // half-made plan.
    void openNew() {
        try {
            plan_ = startPlan(db(), actor());
            appendPlanLine(db(), plan_);
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return;
        }
        opened_ = true;
        showHeader();
        showLines();
        number_->setFocus();
    }

    // The requested number is shown before the read. It is cleared again if no such plan exists,
    // but stays visible if the read itself failed; in both cases opened_ remains false.
    void openExisting(double fisno) {
        fisno_->setText(format::formatGeneral(fisno));
        std::optional<PaymentPlan> loaded;
        try {
            loaded = loadPlan(db(), company(), fisno);
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return;
        }
        if (!loaded) {
            ctx_.prompter().information(s("Fiş Kaydı Bulunamadı !"));
            fisno_->clear();
            return;
        }
        plan_ = std::move(*loaded);
        opened_ = true;
        // A plan stored without lines still needs a row, since the grid has no other way to start
        // one from the keyboard.
        if (plan_.lines.empty())
            appendPlanLine(db(), plan_);
        showHeader();
        showLines();
        number_->setFocus();
    }

    // Locks the widgets, but keys and the pick button reach the methods directly, so pickAccount,
    // enterInGrid and gridKey test viewOnly_ for themselves.
    void applyViewOnly() {
        for (QObject* command : guarded_) {
            if (auto* button = qobject_cast<QPushButton*>(command))
                button->setEnabled(false);
            else if (auto* action = qobject_cast<QAction*>(command))
                action->setEnabled(false);
        }
        // Without edit triggers no cell editor opens, so cells can be selected but not typed into.
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (QLineEdit* field : {number_, rate_, description_}) field->setReadOnly(true);
        date_->setReadOnly(true);
        currency_->setEnabled(false);
    }

    void showHeader() {
        const QVariantMap& h = plan_.header;
        fisno_->setText(format::formatGeneral(h.value(s("FISNO")).toDouble()));
        number_->setText(format::formatGeneral(h.value(s("MAKBUZNO")).toDouble()));
        const QDate date = h.value(s("FISTAR")).toDate();
        date_->setDate(date);
        const int found = currency_->findText(h.value(s("DOVIZTURU")).toString());
        // A stored currency that the lookup no longer offers is added to the list. Otherwise the
        // box would show nothing, and headerFromScreen would replace the stored currency by USD.
        if (found < 0 && !h.value(s("DOVIZTURU")).toString().isEmpty())
            currency_->addItem(h.value(s("DOVIZTURU")).toString(), h.value(s("DOVIZTURU")));
        currency_->setCurrentIndex(currency_->findText(h.value(s("DOVIZTURU")).toString()));
        rate_->setText(format::formatGeneral(h.value(s("DOVIZKUR")).toDouble()));
        description_->setText(h.value(s("ACIKLAMA")).toString());
    }

    // Brings the row count in step with the plan before drawing. To be called after a line is
    // added or erased, because rows and lines are matched by index alone.
    void showLines() {
        filling_ = true;
        grid_->setRowCount(static_cast<int>(plan_.lines.size()));
        // Each showLine call raises and lowers the flag itself, so it is not held over the loop.
        filling_ = false;
        for (int row = 0; row < grid_->rowCount(); ++row) showLine(row);
    }

    // Draws one line from the plan, replacing the items of the row; the table takes ownership of
    // the new items and deletes the old ones. Pointers to items of this row are therefore no
    // longer valid afterwards.
    void showLine(int row) {
        filling_ = true;
        const QVariantMap& line = plan_.lines[static_cast<std::size_t>(row)];
        for (int column = 0; column < gridFields().size(); ++column) {
            const QString& field = gridFields().at(column);
            const QString text = cellText(field, line.value(field));
            // The text is set in the constructor and the other properties before setItem, so the
            // item is complete when it enters the table.
            auto* item = new QTableWidgetItem(text);
            // The export writes the value behind the text: a figure as a number, a date as a date.
            if (!text.isEmpty())
                item->setData(exporting::kCellValueRole, line.value(field));
            if (field == QLatin1String("FIRKOD") || isAmount(field))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(row, column, item);
        }
        filling_ = false;
    }

    // The header's number and rate hold figures (or nothing); text that is no figure is refused with the
    // field's message and the cursor put there, never read as 0 or as the rate 1.
    bool headerFiguresTyped() {
        for (const auto& [field, caption] :
             {std::pair{number_, s("Makbuz No")}, std::pair{rate_, s("Döviz Kuru")}}) {
            const QString typed = field->text().trimmed();
            // Empty fields pass, since headerFromScreen has a default for them. The first
            // unreadable field ends the check, so the user gets one message at a time, with the
            // receipt number before the rate.
            if (typed.isEmpty() || format::parseNumber(typed))
                continue;
            ctx_.prompter().warning(card_form::invalidNumberMessage(caption, typed));
            field->setFocus();
            return false;
        }
        return true;
    }

    // The header as the fields show it; the plan number and the reserved values stay.
    QVariantMap headerFromScreen() const {
        // Starts from the held header so that values without a field survive. Empty fields become
        // defaults: number 0, rate 1, no date, currency USD. Unreadable figures would fall to the
        // same defaults, which is why saving and entering the grid call headerFiguresTyped()
        // first.
        QVariantMap h = plan_.header;
        h.insert(s("MAKBUZNO"), format::parseNumber(number_->text().trimmed()).value_or(0));
        h.insert(s("FISTAR"), dateEmpty() ? QVariant() : QVariant(date_->date()));
        h.insert(s("DOVIZTURU"), currencyText());
        h.insert(s("DOVIZKUR"), format::parseNumber(rate_->text().trimmed()).value_or(1));
        h.insert(s("ACIKLAMA"), description_->text());
        return h;
    }

    // An empty choice counts as USD, here as in the Enter path, so neither header nor lines carry
    // an empty currency from the screen.
    QString currencyText() const {
        const QString text = currency_->currentText().trimmed();
        return text.isEmpty() ? s("USD") : text;
    }

    // Enter through the header: "Makbuz No", "Tarihi", "Döviz Türü", "Döviz Kuru", "Açıklama", the lines.
    bool headerEnter(QObject* watched) {
        // Each branch moves the focus to the next field and reports the key as used. The false at
        // the end leaves Enter to widgets outside this path.
        if (watched == number_) {
            date_->setFocus();
        } else if (watched == date_) {
            currency_->setFocus();
        } else if (watched == currency_) {
            if (fisno_->text().trimmed().isEmpty()) {
                fisno_->setFocus();
                return true;
            }
            if (currency_->currentText().trimmed().isEmpty()) {
                // An empty currency is completed with USD at the rate 1. If the list has no USD,
                // findText gives -1, which leaves the box empty; the user is then asked to choose
                // and the cursor stays.
                const int usd = currency_->findText(s("USD"));
                currency_->setCurrentIndex(usd);
                rate_->setText(s("1"));
                if (usd < 0) {
                    ctx_.prompter().warning(s("Lütfen Bir Döviz Türü Seçiniz."));
                    return true;
                }
            }
            // Setting the index in code does not emit the signal for a user's choice, so the lines
            // have to be given the currency here.
            currencyChosen();
            rate_->setFocus();
        } else if (watched == rate_) {
            description_->setFocus();
        } else if (watched == description_) {
            if (!plan_.lines.empty())
                focusCell(0, s("FIRKOD"));
        } else {
            return false;
        }
        return true;
    }

    // The currency is stored in the header and again in each line, so a change has to reach all
    // lines already there, not just later ones.
    void currencyChosen() {
        plan_.header.insert(s("DOVIZTURU"), currencyText());
        for (QVariantMap& line : plan_.lines) line.insert(s("DOVIZTURU"), currencyText());
    }

    // Warns when another plan already uses the receipt number. The plan's own number is passed
    // along so that it does not clash with itself. An empty, unreadable or zero number is not
    // looked up.
    void checkNumber() {
        const double number = format::parseNumber(number_->text().trimmed()).value_or(0);
        if (!opened_ || number == 0)
            return;
        try {
            if (planNumberTaken(db(), company(), number, plan_.header.value(s("FISNO")).toDouble())) {
                ctx_.prompter().warning(planNumberTakenMessage(number));
                number_->setFocus();
            }
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
        }
    }

    // Gatekeeper for the lines: plan number and receipt number must be present and the header's
    // figures readable. On success the header is taken into the plan, so work on the lines starts
    // from what the screen shows. View-only passes without checks and without touching the plan.
    bool gridEntered() {
        if (viewOnly_)
            return true;
        if (fisno_->text().trimmed().isEmpty()) {
            ctx_.prompter().warning(s("İşlem No Boş İşlem Yapamazsınız"));
            return false;
        }
        if (number_->text().trimmed().isEmpty()) {
            ctx_.prompter().warning(s("Makbuz No Boş İşlem Yapamazsınız"));
            return false;
        }
        if (!headerFiguresTyped())
            return false;
        plan_.header = headerFromScreen();
        return true;
    }

    // The cell's editor is still committing here: what the text means comes once the commit has returned.
    void cellEdited(int row, int column) {
        if (filling_ || row < 0 || row >= static_cast<int>(plan_.lines.size()))
            return;
        // The text is copied now because the item may be replaced before the deferred call runs.
        // Row and column go by value for the same reason.
        const QString text = grid_->item(row, column)->text().trimmed();
        ui::afterCommit(grid_, [this, row, column, text] { return takeCell(row, column, text); });
    }

    // False when the cell was refused: it shows its line's value again and keeps the focus.
    bool takeCell(int row, int column, const QString& text) {
        // The range is tested a second time because this runs later than the edit, and a line may
        // have been removed in between.
        if (row >= static_cast<int>(plan_.lines.size()))
            return false;
        const QString& field = gridFields().at(column);
        QVariantMap& line = plan_.lines[static_cast<std::size_t>(row)];
        if (field == QLatin1String("FIRKOD") || isAmount(field)) {
            // Clearing the cell is a valid entry and means 0, while text that is no number is
            // refused and the line keeps its former value.
            const auto number = text.isEmpty() ? std::optional<double>(0) : format::parseNumber(text);
            if (!number) {
                ctx_.prompter().warning(card_form::invalidNumberMessage(gridCaptions().at(column), text));
                showLine(row);
                focusCell(row, field);
                return false;
            }
            line.insert(field, *number);
        } else if (field == QLatin1String("VADETARIHI")) {
            // A due date that does not exist is refused as a figure is, never stored as no date.
            const auto date = text.isEmpty() ? std::optional<QDate>(QDate()) : format::parseTypedDate(text);
            if (!date) {
                ctx_.prompter().warning(card_form::invalidDateMessage(gridCaptions().at(column), text));
                showLine(row);
                focusCell(row, field);
                return false;
            }
            line.insert(field, date->isValid() ? QVariant(*date) : QVariant());
        } else {
            line.insert(field, text);
        }
        // The code must already be in the line, since accountEntered reads it from there. Drawing
        // the row afterwards also normalizes the typing: 5 in an amount column becomes 5,00.
        const bool taken = field != QLatin1String("FIRKOD") || accountEntered(row);
        showLine(row);
        return taken;
    }

    // Looks up the typed code and lets takePlanAccount put the account into the line. False means
    // the account was not taken and the cursor is back on the code cell.
    bool accountEntered(int row) {
        const double code = plan_.lines[static_cast<std::size_t>(row)].value(s("FIRKOD")).toDouble();
        // Code 0 is an empty cell, so there is no account to look up and no reason to hold the
        // cursor.
        if (code == 0)
            return true;
        plan_.header = headerFromScreen();
        const LedgerBalance ledger = ledgerBalance(db(), company(), code);
        // The balance is shown without its sign, so -1500 and 1500 look alike here. It is filled
        // before the card is looked up, so it also changes for a code that has no card.
        balance_->setText(format::formatMask(std::abs(ledger.balance()), kAmountMask));
        const auto card = planAccount(db(), company(), code);
        if (!card) {
            // Yes opens the account card with the code filled in. Whatever the answer, the line is
            // not accepted yet: the cursor returns to the code, which has to be entered again once
            // the card exists.
            if (ctx_.prompter().ask(s("Cari Kaydı Tanımlı Değil, Eklemek İstermisiniz ?"),
                                    session::Answer::Yes | session::Answer::No, session::Answer::Yes,
                                    s("Dikkat")) == session::Answer::Yes)
                ctx_.forms().open(QString::fromLatin1(kAccountCardClass),
                                  QVariantMap{{s("FIRKOD"), code}, {s("mode"), s("typed")}});
            focusCell(row, s("FIRKOD"));
            return false;
        }
        const PlanOutcome taken = takePlanAccount(plan_, row, *card);
        // Drawn before the outcome is examined, so the row shows what the plan holds after a
        // refusal too.
        showLine(row);
        if (!taken.done()) {
            ctx_.prompter().warning(taken.message);
            focusCell(row, s("FIRKOD"));
            return false;
        }
        return true;
    }

    bool dateEmpty() const { return !date_->date().isValid(); }

    // The typing of the cell ends first (its text kept), as with F11; then the pick list opens.
    void pickFromButton() {
        // Committing first keeps the typed text from being lost, or from arriving after the picked
        // account and overwriting it.
        browse::commitOpenCellEditor(grid_);
        const int row = grid_->currentRow();
        if (row >= 0 && row < static_cast<int>(plan_.lines.size()))
            pickAccount(row);
    }

    // Shared by F11 and the cell button. The chosen code takes the same way as a typed one,
    // through accountEntered.
    void pickAccount(int row) {
        if (viewOnly_)
            return;
        const auto chosen = ctx_.pickers().pick(QString::fromLatin1(shell::kAccountPickListClass), {});
        if (!chosen)
            return;
        if (number_->text().trimmed().isEmpty()) {
            ctx_.prompter().warning(s("Makbuzno/Bordro Kodu Boş Olamaz.!"));
            return;
        }
        plan_.lines[static_cast<std::size_t>(row)].insert(s("FIRKOD"), chosen->value(s("FIRKOD")).toDouble());
        accountEntered(row);
        // accountEntered returns without drawing when the code is 0 or has no card, so the row is
        // drawn here in any case.
        showLine(row);
    }

    // Decides what a key does in the lines. True swallows the key, false leaves it to the grid's
    // own handling. Without a current line no rule applies.
    bool gridKey(QKeyEvent* key) {
        const int row = grid_->currentRow();
        if (row < 0 || row >= static_cast<int>(plan_.lines.size()))
            return false;
        const QString field =
            grid_->currentColumn() >= 0 ? gridFields().at(grid_->currentColumn()) : QString();
        if (key->key() == Qt::Key_F11 && field == QLatin1String("FIRKOD")) {
            pickAccount(row);
            return true;
        }
        // A key that moves the current cell waits for the open cell editor to hand its text over.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ui::moveAfterCommit(grid_, [this] {
                // The current cell is read again inside the callback, because committing the text
                // may have moved it or changed the lines since the key was pressed.
                const int at = grid_->currentRow();
                if (at >= 0 && at < static_cast<int>(plan_.lines.size()) && grid_->currentColumn() >= 0)
                    enterInGrid(at, gridFields().at(grid_->currentColumn()));
            });
            return true;
        }
        const bool arrow = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        if (arrow && ui::cellEditorOpen(grid_)) {
            const bool up = key->key() == Qt::Key_Up;
            ui::moveAfterCommit(grid_, [this, up] {
                // The arrow is replayed once the editor has closed, so this second call passes the
                // branch above and meets the rules for empty and unfinished lines with the new
                // text in place. When no rule takes the key, the callback moves the cursor itself,
                // as the grid never receives this made-up event.
                QKeyEvent again(QEvent::KeyPress, up ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
                const int at = grid_->currentRow();
                const int next = up ? at - 1 : at + 1;
                if (!gridKey(&again) && next >= 0 && next < grid_->rowCount())
                    grid_->setCurrentCell(next, grid_->currentColumn());
            });
            return true;
        }
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier))
            return true;
        // On the last column Tab would otherwise go on to the next row, past the line check that
        // Enter performs there.
        if (key->key() == Qt::Key_Tab && grid_->currentColumn() == grid_->columnCount() - 1)
            return true;
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !viewOnly_) {
            const QVariantMap& line = plan_.lines[static_cast<std::size_t>(row)];
            // A line is empty when it has neither code nor name; an amount or a date alone does
            // not make it count as filled.
            const bool empty =
                line.value(s("FIRKOD")).toDouble() == 0 && line.value(s("FIRADI")).toString().isEmpty();
            if (key->key() == Qt::Key_Up && empty && row > 0) {
                // Going up from an empty line discards it: from row 2 the line is erased and the
                // cursor lands on row 1. Row 0 is never discarded, so one line remains. The
                // reference taken above is not used after the erase, since it would then point to
                // another line or past the end.
                plan_.lines.erase(plan_.lines.begin() + row);
                showLines();
                focusCell(row - 1, field);
                return true;
            }
            // The cursor stays on a line of an account until it has its amount.
            if (!empty && line.value(s("BORC")).toDouble() == 0 && line.value(s("ALACAK")).toDouble() == 0)
                return true;
            // Down on the last line starts a new one, but only when that line has an account and,
            // by the test before, an amount. This keeps empty lines from piling up.
            if (key->key() == Qt::Key_Down && row + 1 >= static_cast<int>(plan_.lines.size()) && !empty) {
                nextLine(row);
                return true;
            }
        }
        return false;
    }

    // Enter walks the line from left to right. On the last column the whole line is checked, and a
    // refusal puts the cursor on the field that checkPlanLine names.
    void enterInGrid(int row, const QString& field) {
        if (viewOnly_)
            return;
        const QVariantMap& line = plan_.lines[static_cast<std::size_t>(row)];
        if (field == QLatin1String("ACIKLAMA")) {
            const PlanOutcome checked = checkPlanLine(line);
            if (!checked.done()) {
                ctx_.prompter().warning(checked.message);
                focusCell(row, checked.field);
                return;
            }
            nextLine(row);
            return;
        }
        // Without an account the cursor goes back to the code, whichever column it was in.
        // Otherwise it moves one to the right: from "BORC" at index 2 to "ALACAK" at index 3.
        if (line.value(s("FIRKOD")).toDouble() == 0)
            focusCell(row, s("FIRKOD"));
        else
            grid_->setCurrentCell(row, static_cast<int>(gridFields().indexOf(field)) + 1);
    }

    // Goes to the line below and appends one only when there is none: with three lines, Enter on
    // row 2 adds a fourth and lands on row 3. The header is taken from the screen first, so the
    // new line is made under the current one.
    void nextLine(int row) {
        if (row + 1 >= static_cast<int>(plan_.lines.size())) {
            plan_.header = headerFromScreen();
            appendPlanLine(db(), plan_);
            showLines();
        }
        focusCell(row + 1, s("FIRKOD"));
    }

    void focusCell(int row, const QString& field) {
        grid_->setCurrentCell(row, static_cast<int>(gridFields().indexOf(field)));
        // Moving within the lines is no entering of the grid: its checks were passed on the way in.
        const bool was = movingInGrid_;
        movingInGrid_ = true;
        grid_->setFocus();
        movingInGrid_ = was;
    }

    bool anyChanged() const {
        return std::any_of(plan_.lines.begin(), plan_.lines.end(),
                           [](const QVariantMap& line) { return planLineChanged(line); });
    }

    void save() {
        if (saveNow()) {
            // Set before close() so that closeEvent neither asks about changes that were just
            // stored nor settles again.
            closing_ = true;
            close();
        }
    }

    // Returns true when the plan is stored, by this call or by an earlier unanswered one. On false
    // the window stays with all that was typed, and where the outcome names a place the cursor
    // goes there. Both the save command and the close depend on this result.
    bool saveNow() {
        if (!opened_ || fisno_->text().trimmed().isEmpty()) {
            fisno_->setFocus();
            return false;
        }
        if (!headerFiguresTyped())
            return false;
        // An earlier commit may have landed without an answer, so saving again before looking
        // could store on top of it. If the look itself fails, nothing is written.
        if (plan_.unanswered) {
            const std::optional<db::Unanswered> settled = settleUnanswered();
            if (!settled)
                return false;
            // Stored as the editor holds it: it ends as after that save.
            if (*settled == db::Unanswered::Stored)
                return true;
        }
        // The save works on a copy. A refused or failed attempt therefore leaves the held plan as
        // it was, apart from the unanswered mark, and the user can correct and repeat.
        PaymentPlan attempt = plan_;
        attempt.header = headerFromScreen();
        const PlanOutcome outcome = savePlan(db(), actor(), attempt);
        // Whether a save went unanswered is the editor's to remember, whatever became of this one.
        plan_.unanswered = attempt.unanswered;
        if (!outcome.done()) {
            // An outcome may come without a message; then the cursor still moves but no empty box
            // appears.
            if (!outcome.message.isEmpty()) {
                if (outcome.kind == PlanOutcome::Kind::Failed)
                    ctx_.prompter().error(outcome.message);
                else
                    ctx_.prompter().warning(outcome.message);
            }
            if (outcome.line >= 0)
                focusCell(outcome.line, outcome.field);
            else if (outcome.field == QLatin1String("MAKBUZNO"))
                number_->setFocus();
            return false;
        }
        // The copy replaces the held plan after success, so the editor goes on with whatever
        // savePlan changed in it.
        plan_ = std::move(attempt);
        return true;
    }

    // Reads back the editor's save whose commit went unanswered, before its next save or its close does
    // anything: if it landed, the user is told and the editor holds the plan as stored. Nothing when the read
    // failed (the user was told).
    std::optional<db::Unanswered> settleUnanswered() {
        // What the editor holds is weighed as its save would take it: the header as the screen shows it.
        PaymentPlan held = plan_;
        held.header = headerFromScreen();
        db::Unanswered settled = db::Unanswered::NotStored;
        try {
            // Works on the copy, so a failed read leaves the plan and its unanswered mark
            // untouched and the question can be put again later.
            settled = settleUnansweredPlan(db(), held);
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return std::nullopt;
        }
        plan_ = std::move(held);
        // The user hears about it for each result except NotStored; in that case the save simply
        // did not land and the caller goes on.
        if (settled != db::Unanswered::NotStored)
            ctx_.prompter().information(db::savedAlreadyMessage());
        return settled;
    }

    void deletePlanNow() {
        if (!opened_)
            return;
        if (!ctx_.prompter().confirm(s("Fişi Silmek İstiyormusunuz ?"), s("Dikkat")))
            return;
        // A plan whose save went unanswered is deleted as that save left it.
        if (plan_.unanswered && !settleUnanswered())
            return;
        const PlanOutcome outcome = deletePlan(db(), company(), plan_);
        if (!outcome.done()) {
            ctx_.prompter().error(outcome.message);
            return;
        }
        // The deleted plan has nothing left to save, so the close must not offer it. closeEvent
        // still releases the plan and refreshes the list.
        closing_ = true;
        close();
    }

    void deleteLineNow() {
        if (!opened_ || fisno_->text().trimmed().isEmpty()) {
            fisno_->setFocus();
            return;
        }
        const int row = grid_->currentRow();
        if (row < 0 || row >= static_cast<int>(plan_.lines.size()))
            return;
        if (!ctx_.prompter().confirm(s("Satırı Silmek İstiyormusunuz ?"), s("Dikkat")))
            return;
        // Settled before the delete, so that the line is removed from the plan as it stands in the
        // database; if that cannot be read, the line stays.
        if (plan_.unanswered && !settleUnanswered())
            return;
        const PlanOutcome outcome = deletePlanLine(db(), company(), plan_, row);
        if (!outcome.done()) {
            ctx_.prompter().error(outcome.message);
            return;
        }
        // Deleting the last remaining line leaves a fresh empty one, so there is still a row to
        // type in.
        if (plan_.lines.empty())
            appendPlanLine(db(), plan_);
        showLines();
        // The cursor stays at the same position or moves to the new last row: after deleting row 2
        // of three lines, two remain and min(2, 1) gives row 1.
        focusCell(std::min(row, grid_->rowCount() - 1), s("FIRKOD"));
    }

    // The header as `stkfist` and the lines with an account as `stkdett`, of the fields printedDatasets()
    // declares.
    std::vector<std::pair<QString, std::shared_ptr<const report::ReportDataset>>> printData() const {
        // Print and design show what is on the screen, including changes not yet saved. The
        // company name and the totals are added to this copy only and do not enter the plan.
        QVariantMap header = headerFromScreen();
        header.insert(s("SIRKETADI"), ctx_.sirketBilgileri().CompanyName);
        double total = 0;
        double currencyTotal = 0;
        std::vector<QVariantMap> lines;
        for (const QVariantMap& line : plan_.lines) {
            // Lines without an account are neither printed nor summed. With lines of 100 and 50
            // plus the empty typing line, two lines are handed over and "TUTAR" in the header is
            // 150.
            if (line.value(s("FIRKOD")).toDouble() == 0)
                continue;
            total += line.value(s("TUTAR")).toDouble();
            currencyTotal += line.value(s("DOVIZTUTAR")).toDouble();
            lines.push_back(line);
        }
        header.insert(s("TUTAR"), total);
        header.insert(s("DOVIZTUTAR"), currencyTotal);
        std::vector<std::pair<QString, std::shared_ptr<const report::ReportDataset>>> data;
        // Going through the declared datasets keeps names and fields equal to what
        // handedTemplates() announces. The header becomes a dataset of a single row; the other one
        // gets the lines.
        for (const auto& [name, fields] : printedDatasets())
            data.emplace_back(name,
                              std::make_shared<report_form::RowsDataset>(
                                  fields, name == kHeaderDataset ? std::vector<QVariantMap>{header} : lines));
        return data;
    }

    void print() {
        if (!opened_ || fisno_->text().trimmed().isEmpty()) {
            fisno_->setFocus();
            return;
        }
        report::Report report;
        if (const report::Outcome loaded = report.load(kTemplate); !loaded) {
            ctx_.prompter().error(loaded.message);
            return;
        }
        // The datasets have to be in place before prepare(), which lays out the report from them.
        for (const auto& [name, dataset] : printData()) report.setDataset(name, dataset);
        report.prepare();
        preview_ = report.showPreview(ctx_, this, report::Report::PreviewMode::Modeless);
    }

    void design() {
        report::DataSources data;
        for (const auto& [name, dataset] : printData()) data.add(name, dataset);
        // Needs no opened plan, unlike print, and a missing template opens an empty design instead
        // of ending in an error.
        report_designer::openReportDesigner(ctx_, kTemplate, data, this,
                                            report_designer::DesignerMode::Modeless,
                                            report_designer::MissingTemplate::OpenEmpty);
    }

    void exportLines() {
        if (!opened_ || fisno_->text().trimmed().isEmpty()) {
            fisno_->setFocus();
            return;
        }
        // Exports the grid as it is drawn, using the raw values and masks that showLine and
        // build() stored in the items and column headers.
        exporting::exportGridAsked(ctx_, *grid_, {.open = exporting::documentOpener(ctx_)});
    }

    void quit() { close(); }

    session::FormContext& ctx_;
    // The plan as the editor holds it. The grid is a view of its lines, while the header fields
    // can be ahead of it until headerFromScreen is taken over.
    PaymentPlan plan_;
    // True once a plan was started or loaded completely; until then there is no plan to save,
    // delete, print or release.
    bool opened_ = false;
    bool viewOnly_ = false;
    // The end of the window is decided: closeEvent asks nothing more and the number check stays
    // quiet.
    bool closing_ = false;
    // The program is writing to the grid, so cellEdited ignores the change signals that result.
    bool filling_ = false;
    // The program itself is giving the grid the focus, so the entry checks are skipped.
    bool movingInGrid_ = false;
    QLineEdit* fisno_ = nullptr;
    QLineEdit* number_ = nullptr;
    ui::DateBox* date_ = nullptr;
    QComboBox* currency_ = nullptr;
    QLineEdit* rate_ = nullptr;
    QLineEdit* description_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLineEdit* balance_ = nullptr;
    // Holds buttons and actions alike, hence the QObject type and the casts in applyViewOnly().
    QList<QObject*> guarded_;
    // The preview is a separate modeless window; the guarded pointer turns null by itself when
    // that window is deleted.
    QPointer<QWidget> preview_;
};

}  // namespace

// Has to be called before the form can be opened by its class name. The factory passes the request
// on even if it is null, which the constructor accepts, and the new window frees itself when
// closed.
void registerPaymentPlanEditor(session::FormRegistry& registry) {
    registry.registerForm<session::UGAlacak_>(
        QString::fromLatin1(kPlanEditorClass),
        [](session::FormContext& ctx, const session::UGAlacak_* request) {
            return new PlanEditor(ctx, request);
        });
}

}  // namespace zitra::accounts
