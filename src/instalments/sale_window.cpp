/*
 * Shows and edits one instalment sale at a time: its header, its plan and its deliveries, all held
 * in `sale_`, from which the widgets are redrawn. startNext puts a fresh sale on screen, while
 * reload replaces it with a stored one. Header fields are copied into the sale by takeHeader
 * before a plan is made or the sale is saved, and typed grid cells go through takeCell once their
 * editor has committed. Plan making, saving and deleting are done by functions outside the window,
 * which return an outcome whose message is shown here.
 */
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "db/change_counter.h"
#include "db/column_widths.h"
#include "db/row_values.h"
#include "format/date_text.h"
#include "format/number_text.h"
#include "instalments/collection_view.h"
#include "instalments/instalment_sales.h"
#include "instalments/instalment_windows.h"
#include "instalments/statement_page.h"
#include "session/date_refusal.h"
#include "session/form_context.h"
#include "session/lookup_items.h"
#include "session/open_requests.h"
#include "shell/pick_list_classes.h"
#include "text/source_text.h"
#include "ui/cell_commit.h"
#include "ui/date_box.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "ui/numeric_key_filters.h"
#include "ui/text_limit.h"
#include "ui/window_actions.h"

namespace zitra::instalments {

namespace {

using text::s;

// Describes one column of either grid. Its position in the vector is the grid's column index, by
// which planEdited and deliveryEdited find the field of a typed cell, so drawing and reading back
// must use the same vector.
struct PlanColumn {
    const char* field;
    const char* caption;
    bool editable;
};

// Collected figures are the collection's to change: the grid shows them and the save keeps the stored ones.
const std::vector<PlanColumn> kPlanColumns{
    {"VADETAR", "Vade ", true},         {"TAHSILTARIHI", "Tahsil ", false},
    {"DURUM", "Durum", false},          {"SENETTUTARI", "Taksit Tutarı", true},
    {"ODENEN", "Tahsil Edilen", false}, {"KALAN", "Kalan", false},
    {"ACIKLAMA", "Açıklama", true}};
const std::vector<PlanColumn> kDeliveryColumns{{"MALZEMEADI", "Stok Adı", true},
                                               {"MIKTAR", "Miktar", true},
                                               {"TESLIMTARIHI", "Teslim Tarihi", true},
                                               {"ACIKLAMA", "Açıklama", true}};

bool isAmountField(const QString& field) {
    return field == QLatin1String("SENETTUTARI") || field == QLatin1String("ODENEN") ||
           field == QLatin1String("KALAN");
}

// The amount test comes first, so a null amount is shown as a formatted zero, whereas a null
// MIKTAR or an invalid date is shown as an empty cell.
QString shown(const QString& field, const QVariant& value) {
    if (isAmountField(field))
        return format::formatNumber(value.toDouble(), 2);
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().isValid() ? format::formatDate(value.toDate()) : QString();
    if (field == QLatin1String("MIKTAR"))
        return value.isNull() ? QString() : format::formatGeneral(value.toDouble());
    return value.toString();
}

// Zero becomes an empty field, and refusedAmount reads an empty field as 0, so showing an amount
// and taking it back does not change it.
QString numberText(const QVariant& value) {
    return value.isNull() || value.toDouble() == 0 ? QString()
                                                   : format::formatNumber(value.toDouble(), 2, false);
}

// Holds a reference to the form context, which must outlive the window. Qt deletes the window once
// it is closed.
class SaleWindow : public QWidget {
  public:
    // The widgets must exist before startNext fills them, and startNext runs for every kind of
    // request, so an invoice or an account is always put into a freshly started sale.
    SaleWindow(session::FormContext& ctx, const SaleRequest& request) : ctx_(ctx) {
        setObjectName(QString::fromLatin1(kSaleWindowClass));
        setWindowTitle(s("Taksitli Satış"));
        setAttribute(Qt::WA_DeleteOnClose);
        build();
        startNext();
        if (const auto* invoice = request.get<session::InstalmentSaleRequest>()) {
            takeInvoice(sale_, {invoice->FATNO, invoice->FATSNO, invoice->FISTAR, invoice->FIRKOD,
                                invoice->FIRMAADI, invoice->USER, invoice->TUTAR});
            // takeInvoice changes `sale_` alone, so the fields are redrawn. showHeader also
            // records the customer text as entered, and leaving the field does not look the
            // account up again.
            showHeader();
            // The account comes with the invoice. pickAccount tests this same flag, so the pick
            // button and F11 are blocked along with typing.
            customer_->setReadOnly(true);
        } else if (const auto* account = request.get<session::DocumentOpenRequest>()) {
            // Code 0 means no account was named. Otherwise the code is put in the field first,
            // because enterCustomer reads it from there as if it had been typed.
            if (account->FIRKOD != 0) {
                customer_->setText(format::formatGeneral(account->FIRKOD));
                enterCustomer();
            }
        }
    }

  protected:
    // Returning true consumes the event. Tests for single fields stand before the general Enter
    // walk and take precedence over it. The function-level catch keeps exceptions from passing
    // into Qt's event loop, which does not support them.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
            if (watched == customer_ && key == Qt::Key_F11) {
                pickAccount();
                return true;
            }
            // Delete in the cash-box or bank field leaves it empty (code 0).
            if (key == Qt::Key_Delete && (watched == cashBox_ || watched == bank_)) {
                static_cast<QComboBox*>(watched)->setCurrentIndex(0);
                return true;
            }
            // Has to be handled before the walk below: count_ is the last entry of `order`, where
            // at + 1 would run past the end.
            if (enter && watched == count_) {
                makePlan();
                return true;
            }
            if (enter && watched == number_) {
                reload();
                return true;
            }
            // Enter is consumed without moving on, so the cursor stays in the empty field. A
            // filled field falls through to the walk.
            if (enter && watched == customer_ && customer_->text().trimmed().isEmpty()) {
                ctx_.prompter().information(s("Firma Kodu Boş Geçilemez !"));
                return true;
            }
            // Enter walks the header in its order up to the count, whose Enter makes the plan.
            const QList<QWidget*> order{number_, invoice_,     date_,    customer_, name_,
                                        amount_, downPayment_, balance_, start_,    count_};
            // Enter in amount_ (index 5) moves to downPayment_ (index 6). The cast serves just to
            // compare addresses, so it does not matter which watched object sent the event. Fields
            // outside the list keep their own handling of Enter.
            if (const auto at = order.indexOf(static_cast<QWidget*>(watched)); enter && at >= 0) {
                order.at(at + 1)->setFocus(Qt::TabFocusReason);
                return true;
            }
            // The warning speaks of the plan with the cell typed last: an open cell editor hands it over
            // first.
            if (enter && (watched == plan_ || watched == deliveries_)) {
                // Nothing is returned here, so the grid still receives the key itself.
                ui::moveAfterCommit(static_cast<QTableWidget*>(watched), [this] {
                    const QString warning = planTotalWarning(sale_);
                    if (!warning.isEmpty())
                        ctx_.prompter().information(warning);
                });
            }
        }
        // The lookup runs when the text differs from what was last entered or shown, so tabbing
        // through an unchanged field costs no query. `closing_` keeps the lookup and its messages
        // from starting while the window goes down.
        if (event->type() == QEvent::FocusOut && watched == customer_ && !closing_ &&
            customer_->text() != enteredCode_)
            enterCustomer();
        // Both amounts are read, so a changed sale amount also reaches the balance when the down
        // payment is left.
        if (event->type() == QEvent::FocusOut && watched == downPayment_) {
            // Text that is no number stays as typed; the save names it.
            if (takeAmounts()) {
                recomputeBalance(sale_);
                balance_->setText(format::formatNumber(db::number(sale_.header, "BAKIYE"), 2));
            }
        }
        return QWidget::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

    void closeEvent(QCloseEvent* event) override try {
        // Set before anything else, because a message shown below can take the focus from the
        // customer field, and the event filter must not start a lookup then.
        closing_ = true;
        // A save whose commit went unanswered is looked for first: found stored, the sale is no reservation
        // to take back.
        try {
            if (sale_.unanswered && settleUnansweredSale(db(), sale_) != db::Unanswered::NotStored)
                ctx_.prompter().information(db::savedAlreadyMessage());
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
        }
        // Caught separately from the step above, so that a database error in either is told and
        // the window still closes.
        try {
            closeSale(*ctx_.database(), sale_);
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
        }
        QWidget::closeEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

  private:
    session::FormContext& ctx_;
    // The sale on screen, with its header, plan and deliveries. Replacing it calls for showHeader,
    // showPlan and showDeliveries, or the widgets go on showing the old one.
    InstalmentSale sale_;
    // The account's VADESURESI, set by enterCustomer and passed to generatePlan; 0 for a freshly
    // started sale.
    int term_ = 0;
    bool closing_ = false;
    // True while fill writes a grid. QTableWidget emits cellChanged for items set by code as well,
    // and without this flag each redraw would be taken for typing.
    bool filling_ = false;
    // The customer text last looked up or shown, compared on focus loss. It is cleared after an
    // unknown code, so that leaving the field with the same text looks it up again.
    QString enteredCode_;
    QLineEdit* number_ = nullptr;
    QLineEdit* invoice_ = nullptr;
    ui::DateBox* date_ = nullptr;
    QLineEdit* customer_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* amount_ = nullptr;
    QLineEdit* downPayment_ = nullptr;
    QLineEdit* balance_ = nullptr;
    ui::DateBox* start_ = nullptr;
    QLineEdit* count_ = nullptr;
    QComboBox* cashBox_ = nullptr;
    QComboBox* bank_ = nullptr;
    QLineEdit* note_ = nullptr;
    QTableWidget* plan_ = nullptr;
    QTableWidget* deliveries_ = nullptr;
    CollectionView* view_ = nullptr;
    StatementPage* statement_ = nullptr;

    db::Database& db() const { return *ctx_.database(); }
    // Built anew on each call from the current login. A work date that does not parse is replaced
    // by the clock's today.
    SaleActor actor() const {
        const auto& login = ctx_.sirketBilgileri();
        return {login.SIRKOD, login.UserCode, login.UserName,
                format::parseDate(login.WorkDate).value_or(ctx_.clock().today())};
    }

    // Installing the event filter here is what connects a field to eventFilter; a field made
    // without it would get none of the Enter, Delete or focus handling.
    QLineEdit* edit(const char* name, bool readOnly = false) {
        auto* field = new QLineEdit;
        field->setObjectName(s(name));
        field->setReadOnly(readOnly);
        field->installEventFilter(this);
        return field;
    }

    ui::DateBox* dateEdit(const char* name) {
        auto* field = session::dateBox(ctx_.prompter(), s(name));
        field->installEventFilter(this);
        return field;
    }

    QTableWidget* grid(const char* name, const std::vector<PlanColumn>& columns) {
        auto* table = new QTableWidget(0, static_cast<int>(columns.size()));
        table->setObjectName(s(name));
        QStringList captions;
        for (const PlanColumn& column : columns) captions << s(column.caption);
        table->setHorizontalHeaderLabels(captions);
        table->installEventFilter(this);
        return table;
    }

    void build() {
        number_ = edit("Edit1", true);
        invoice_ = edit("DBSER", true);
        date_ = dateEdit("DBDateEdit1");
        customer_ = edit("DBEdit3");
        // An account code is a number: letters and marks never get in.
        ui::installNumericKeyFilters(customer_);
        auto* pick = new QPushButton(s("......"));
        pick->setObjectName(s("Button2"));
        ui::connect(pick, &QPushButton::clicked, this, [this] { pickAccount(); });
        name_ = edit("DBEdit1", true);
        amount_ = edit("DBEdit2");
        downPayment_ = edit("DB4");
        balance_ = edit("DBEdit5", true);
        balance_->setStyleSheet(s("color: red"));
        for (QLineEdit* field : {number_, invoice_, amount_, downPayment_}) ui::showFocusInNavy(field);
        start_ = dateEdit("tarih");
        count_ = edit("DBEdit7");
        cashBox_ = new QComboBox;
        cashBox_->setObjectName(s("DBLookupComboBox2"));
        // The blank entry with code 0 must stay first: the Delete key selects index 0, and
        // showHeader falls back to it. The bank box below follows the same rule.
        cashBox_->addItem(QString(), 0);
        for (const auto& [value, text] : session::lookupItems(ctx_, s("KASATANIMT"), s("KODU"), s("ADI")))
            cashBox_->addItem(text, value);
        cashBox_->installEventFilter(this);
        bank_ = new QComboBox;
        bank_->setObjectName(s("DBLookupComboBox1"));
        bank_->installEventFilter(this);
        bank_->addItem(QString(), 0);
        for (const auto& [value, text] : session::lookupItems(ctx_, s("Bankat"), s("KODU"), s("ADI")))
            bank_->addItem(text, value);
        note_ = edit("DBRichEdit1");
        // Limits the note to the width of its database column, so that a longer text cannot be
        // typed and then fail to fit.
        ui::limitTextLength(note_, db::columnWidth(*ctx_.database(), s("kredistkfis"), s("ACIKLAMA")));

        plan_ = grid("dbgrid1", kPlanColumns);
        deliveries_ = grid("teslimatGrid", kDeliveryColumns);
        ui::connect(plan_, &QTableWidget::cellChanged, this,
                    [this](int row, int column) { planEdited(row, column); });
        ui::connect(deliveries_, &QTableWidget::cellChanged, this,
                    [this](int row, int column) { deliveryEdited(row, column); });
        auto* tabs = new QTabWidget;
        tabs->setObjectName(s("SaleTabs"));
        tabs->addTab(plan_, s("Taksitler"));
        tabs->addTab(deliveries_, s("Teslim Edilecek Ürünler"));

        view_ = new CollectionView(ctx_, {true, s("Uygulanmasın"), s("Uygulansın"), true});

        // Makes a button and a shortcut action that run the same member, so click and key cannot
        // drift apart. The button shows `caption` and the action `menu`. Yazdır passes an empty
        // key sequence and so has no key.
        const auto command = [this](const char* name, const char* caption, const char* menu, QKeySequence key,
                                    void (SaleWindow::*run)()) {
            auto* button = new QPushButton(s(caption));
            button->setObjectName(s(name));
            button->setAutoDefault(false);
            ui::connect(button, &QPushButton::clicked, this, run);
            ui::addShortcutAction(this, s(menu), key, [this, run] { (this->*run)(); });
            return button;
        };
        QPushButton* save =
            command("kaydet", "Kaydet", "Kaydet ", QKeySequence(Qt::Key_F2), &SaleWindow::save);
        QPushButton* remove =
            command("SpeedButton3", "Sil ", "Kayıt Sil", QKeySequence(Qt::Key_F3), &SaleWindow::remove);
        QPushButton* list = command("SpeedButton4", "Liste", "Kayıt Listele", QKeySequence(Qt::Key_F9),
                                    &SaleWindow::chooseSale);
        // Deleting a plan row has no button; F4 is its command, and it acts on the grid's current
        // row.
        ui::addShortcutAction(this, s("Satır Silmek İçin"), QKeySequence(Qt::Key_F4),
                              [this] { removePlanRow(); });
        QPushButton* quit =
            command("BitBtn1", "Çıkış", "Çıkış", QKeySequence(Qt::Key_Escape), &SaleWindow::closeNow);
        QPushButton* printButton =
            command("dxButton1", "Yazdır", "Yazdır", QKeySequence(), &SaleWindow::print);
        auto* statementButton = new QPushButton(s("Detaylı Hesap Ekstresi"));
        statementButton->setObjectName(s("dxButton2"));
        statementButton->setAutoDefault(false);
        // The statement is asked for with the text in the field at the moment of the click,
        // whether or not it has been looked up.
        ui::connect(statementButton, &QPushButton::clicked, this,
                    [this] { statement_->showStatement(customer_->text()); });
        statement_ = new StatementPage(ctx_);
        auto* entry = new QWidget;

        using namespace ui;
        // Arranges the widgets made above; the order of the form's entries is the order on screen.
        // The Enter walk has its own list in eventFilter, so a moved or added field has to be
        // changed in both places.
        Column{Row{Group{s("Yeni Satış Girişi"),
                         {Form{s("İşlem No"),
                               number_,
                               br,
                               s("Fat.No"),
                               invoice_,
                               br,
                               s("Tarihi"),
                               date_,
                               br,
                               s("Müşteri Kodu"),
                               Row{customer_, pick},
                               br,
                               s("Müşteri Adı"),
                               name_,
                               br,
                               s("Satış  Tutarı"),
                               amount_,
                               br,
                               s("Peşinat"),
                               downPayment_,
                               br,
                               s("Bakiye"),
                               balance_,
                               br,
                               s("Baş.Tarihi"),
                               start_,
                               br,
                               s("Taksit "),
                               count_,
                               br,
                               s("Kasa Adı"),
                               cashBox_,
                               br,
                               s("Banka Adı"),
                               bank_,
                               br,
                               s("Açıklama"),
                               note_}}},
                   Column{view_}},
               tabs, Row{st, statementButton, save, printButton, remove, list, quit}}
            .attachTo(entry);
        // The statement is built on "Giriş" and read on its own page, which the user opens.
        auto* pages = new QTabWidget;
        pages->setObjectName(s("WindowPages"));
        pages->addTab(entry, s("Giriş"));
        pages->addTab(statement_, s("Hesap Detayları"));
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(pages);
    }

    // Does not release the previous sale. It is called when the window opens and after a
    // successful save or delete, when no pending sale is left to give back.
    void startNext() {
        sale_ = startSale(db(), actor());
        enteredCode_.clear();
        term_ = 0;
        // showHeader does not touch the start date, so it is reset here; otherwise the date of the
        // previous sale would stay.
        start_->setDate(ctx_.clock().today());
        view_->closeLists();
        showHeader();
        showPlan();
        showDeliveries();
        customer_->setFocus();
    }

    // Redraws the header fields from `sale_`. A zero invoice number, account code or count is
    // shown as an empty field, while a zero balance is shown as a number. Text typed but not yet
    // taken by takeHeader is overwritten.
    void showHeader() {
        const QVariantMap& h = sale_.header;
        number_->setText(format::formatGeneral(db::number(h, "FISNO")));
        invoice_->setText(db::number(h, "FATSNO") == 0 ? QString()
                                                       : format::formatGeneral(db::number(h, "FATSNO")));
        // Today stands in for a missing date in the field alone; it enters the header when
        // takeHeader next reads the field.
        date_->setDate(h.value(s("FISTAR")).toDate().isValid() ? h.value(s("FISTAR")).toDate()
                                                               : ctx_.clock().today());
        customer_->setText(db::number(h, "FIRKOD") == 0 ? QString()
                                                        : format::formatGeneral(db::number(h, "FIRKOD")));
        // Recorded after setText, so that the field counts as already entered and the focus loss
        // does not trigger a lookup.
        enteredCode_ = customer_->text();
        name_->setText(h.value(s("FIRMAADI")).toString());
        amount_->setText(numberText(h.value(s("FATURATUTARI"))));
        downPayment_->setText(numberText(h.value(s("PESINAT"))));
        balance_->setText(format::formatNumber(db::number(h, "BAKIYE"), 2));
        count_->setText(db::number(h, "TAKSITSAYISI") == 0
                            ? QString()
                            : format::formatGeneral(db::number(h, "TAKSITSAYISI")));
        // findData returns -1 for a code that is not in the list, and max turns that into index 0,
        // the blank entry.
        cashBox_->setCurrentIndex(std::max(0, cashBox_->findData(db::number(h, "KASAKODU"))));
        bank_->setCurrentIndex(std::max(0, bank_->findData(db::number(h, "BANKAKODU"))));
        note_->setText(h.value(s("ACIKLAMA")).toString());
    }

    // The typed amounts into the header: a number as a number, anything else as typed, which the save
    // refuses. Answers the refusal of the first amount that is no number, none when both read.
    std::optional<QString> refusedAmount() {
        std::optional<QString> refused;
        for (const auto& [field, column] :
             {std::pair{amount_, "FATURATUTARI"}, std::pair{downPayment_, "PESINAT"}}) {
            const QString typed = field->text().trimmed();
            // An empty field is read as the text "0", so leaving an amount out means zero and is
            // not refused.
            const std::optional<double> value = format::parseNumber(typed.isEmpty() ? s("0") : typed);
            // The loop goes on after a refusal, so both amounts reach the header even when the
            // first does not read. With "abc" and "50" the header holds the text abc and the
            // number 50, and the message names FATURATUTARI.
            sale_.header.insert(s(column), value ? QVariant(*value) : QVariant(typed));
            if (!value && !refused)
                refused = amountNotANumberMessage(s(column), field->text());
        }
        return refused;
    }
    // The header is updated either way; the result tells just whether both amounts read as
    // numbers.
    bool takeAmounts() { return !refusedAmount(); }

    // Copies the editable header fields into the sale. The account is not among them, because it
    // gets there through takeAccount or takeInvoice. The result of takeAmounts is dropped:
    // makePlan asks refusedAmount itself, and storeSale leaves the refusal to saveSale.
    void takeHeader() {
        takeAmounts();
        sale_.header.insert(s("FISTAR"), date_->date());
        sale_.header.insert(s("KASAKODU"), cashBox_->currentData().toDouble());
        sale_.header.insert(s("BANKAKODU"), bank_->currentData().toDouble());
        sale_.header.insert(s("ACIKLAMA"), note_->text());
        // The plan rows carry the bank code too, so a bank chosen after the plan was made has to
        // be copied to them as well.
        for (QVariantMap& row : sale_.plan) row.insert(s("BANKAKODU"), bank_->currentData().toDouble());
    }

    // Rebuilds the whole grid from `rows`. The current cell is lost in this, which is why the edit
    // handlers set it again afterwards.
    void fill(QTableWidget* table, const std::vector<PlanColumn>& columns,
              const std::vector<QVariantMap>& rows, bool spareRow) {
        filling_ = true;
        table->setRowCount(0);
        // With a spare row, two deliveries give three grid rows, and typing in the third, index 2,
        // adds a delivery.
        table->setRowCount(static_cast<int>(rows.size()) + (spareRow ? 1 : 0));
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
                const QString field = s(columns[c].field);
                auto* item =
                    new QTableWidgetItem(r < static_cast<int>(rows.size())
                                             ? shown(field, rows[static_cast<std::size_t>(r)].value(field))
                                             : QString());
                // Clearing the flag stops the user from opening an editor on the cell; code can
                // still set its text.
                if (!columns[c].editable)
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                table->setItem(r, c, item);
            }
        }
        filling_ = false;
    }

    void showPlan() { fill(plan_, kPlanColumns, sale_.plan, false); }
    // Deliveries are typed in by hand and need the spare row to grow. Plan rows come from
    // generatePlan, so that grid has none.
    void showDeliveries() { fill(deliveries_, kDeliveryColumns, sale_.deliveries, true); }

    // A typed cell into its row: dates and numbers as they read, a cell that does not read is put back.
    bool takeCell(QVariantMap& row, const QString& field, const QString& text) {
        if (field == QLatin1String("VADETAR") || field == QLatin1String("TESLIMTARIHI")) {
            const auto date = format::parseTypedDate(text);
            // Empty text is allowed and clears the date. Text that is not a date is refused before
            // the row is touched, so the redraw by the caller brings the old value back.
            if (!date && !text.trimmed().isEmpty()) {
                ctx_.prompter().warning(session::invalidDateText(text.trimmed()));
                return false;
            }
            row.insert(field, date ? QVariant(*date) : QVariant());
        } else if (field == QLatin1String("SENETTUTARI") || field == QLatin1String("MIKTAR")) {
            // An emptied number cell is stored as 0 and not as null.
            const auto value = format::parseNumber(text.trimmed().isEmpty() ? s("0") : text.trimmed());
            if (!value) {
                ctx_.prompter().information(notANumberMessage(text));
                return false;
            }
            row.insert(field, *value);
        } else {
            row.insert(field, text);
        }
        return true;
    }

    // The cell's editor is still committing here: the text is taken, and a refusal told, once it returned.
    void planEdited(int row, int column) {
        if (filling_ || row < 0 || row >= static_cast<int>(sale_.plan.size()))
            return;
        // Copied now, because showPlan later destroys the item this text belongs to.
        const QString text = plan_->item(row, column)->text();
        ui::afterCommit(plan_, [this, row, column, text] {
            // Checked a second time because this runs later, and the plan may have become shorter
            // since the cell was typed.
            if (row >= static_cast<int>(sale_.plan.size()))
                return false;
            QVariantMap& line = sale_.plan[static_cast<std::size_t>(row)];
            const QString field = s(kPlanColumns[static_cast<std::size_t>(column)].field);
            const bool taken = takeCell(line, field, text);
            // KALAN follows from the row's own figures, worked in cents so that binary fractions
            // do not add up: 250.00 + 0 - 100.00 is 25000 - 10000 = 15000, which gives 150.00.
            // After a refused text the amount already in the row is used.
            if (field == QLatin1String("SENETTUTARI"))
                line.insert(s("KALAN"), fromCents(toCents(db::number(line, "SENETTUTARI")) +
                                                  toCents(db::number(line, "DOVIZTUTAR")) -
                                                  toCents(db::number(line, "ODENEN"))));
            // Runs for refused text as well, which is how the typed cell gets its earlier value
            // back.
            showPlan();
            // Shown again, the plan keeps its place at the cell typed.
            plan_->setCurrentCell(row, column);
            return taken;
        });
    }

    void deliveryEdited(int row, int column) {
        // There is no upper limit on the row here, unlike in planEdited, because the spare row
        // lies one past the last delivery.
        if (filling_ || row < 0)
            return;
        const QString text = deliveries_->item(row, column)->text();
        ui::afterCommit(deliveries_, [this, row, column, text] {
            // The spare row's index equals the number of deliveries, so one append makes it valid.
            // The row is indexed after this, since appending can move the vector's elements.
            if (row >= static_cast<int>(sale_.deliveries.size()))
                appendDelivery(db(), sale_);
            const bool taken = takeCell(sale_.deliveries[static_cast<std::size_t>(row)],
                                        s(kDeliveryColumns[static_cast<std::size_t>(column)].field), text);
            showDeliveries();
            deliveries_->setCurrentCell(row, column);
            return taken;
        });
    }

    void pickAccount() {
        if (customer_->isReadOnly())
            return;
        const auto chosen = ctx_.pickers().pick(QString::fromLatin1(shell::kAccountPickListClass), {});
        if (!chosen)
            return;
        // Set before enterCustomer, which reads the code from the field. That call also records
        // the text as entered, so the move to the amount does not repeat the lookup.
        customer_->setText(format::formatGeneral(db::number(*chosen, "FIRKOD")));
        name_->setText(chosen->value(s("FIRMAADI")).toString());
        enterCustomer();
        amount_->setFocus();
    }

    // Turns the typed code into the sale's account: it looks the account up, puts it into `sale_`
    // through takeAccount, and then updates the name, the term and the collection view.
    void enterCustomer() {
        // Recorded before any message can appear, so a focus loss caused by that message finds the
        // text unchanged and does not start a second lookup.
        enteredCode_ = customer_->text();
        // An empty code is not an error here: the collection view is set to no customer and no
        // message is shown.
        if (customer_->text().trimmed().isEmpty()) {
            view_->setCustomer(std::nullopt);
            return;
        }
        const std::optional<double> code = customerCode(customer_->text());
        std::optional<QVariantMap> account;
        try {
            // Text that gives no code skips the query and ends in the same "not found" message as
            // an unknown account.
            account = code ? saleAccount(db(), actor().company, *code) : std::nullopt;
            if (account)
                takeAccount(db(), sale_, *account);
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return;
        }
        if (!account) {
            ctx_.prompter().information(s("Firma Kaydı Bulunamadı !"));
            enteredCode_.clear();
            customer_->setFocus();
            return;
        }
        // Kept for makePlan, which may run much later and does not read the account again.
        term_ = static_cast<int>(db::number(*account, "VADESURESI"));
        name_->setText(account->value(s("FIRMAADI")).toString());
        view_->setCustomer(account);
    }

    // Takes the header first, because generatePlan works from `sale_` and not from the fields. An
    // amount that is not a number stops it before the plan is touched.
    void makePlan() {
        takeHeader();
        if (const std::optional<QString> refused = refusedAmount()) {
            ctx_.prompter().information(*refused);
            return;
        }
        // The count is handed over as typed, so a count that cannot be used is refused by
        // generatePlan with its own message.
        const PlanOutcome outcome =
            generatePlan(sale_, count_->text(), term_, start_->date(), actor().userCode);
        if (!outcome.done()) {
            ctx_.prompter().information(outcome.message);
            // After a refusal the field goes back to the count in the header, with zero shown as
            // empty.
            count_->setText(db::number(sale_.header, "TAKSITSAYISI") == 0
                                ? QString()
                                : format::formatGeneral(db::number(sale_.header, "TAKSITSAYISI")));
            return;
        }
        showHeader();
        showPlan();
        plan_->setFocus();
        plan_->setCurrentCell(0, 0);
    }

    void reload() {
        const std::optional<double> number = format::parseNumber(number_->text());
        // The window's own reservation is on screen already; reading it back would drop the reservation.
        if (!number || (sale_.reservedHere && *number == db::number(sale_.header, "FISNO")))
            return;
        // The new sale is loaded before the current one is released, so a number that is not
        // found, or a database error, leaves `sale_` as it was.
        std::optional<InstalmentSale> loaded = loadSale(db(), actor().company, *number);
        if (!loaded) {
            ctx_.prompter().information(s("Fiş Kaydı Bulunamadı !"));
            number_->clear();
            return;
        }
        // The old sale must be closed while `sale_` still holds it; the assignment below
        // overwrites what closeSale needs.
        closeSale(db(), sale_);
        sale_ = std::move(*loaded);
        showHeader();
        showPlan();
        showDeliveries();
        // The term and the collection view are not part of the loaded sale, so the account is
        // looked up again to fill them.
        if (!customer_->text().isEmpty())
            enterCustomer();
    }

    // The save with its checks; a refusal is shown and points at its field.
    bool storeSale() {
        takeHeader();
        // saveSale receives the sale itself and may change it, which is why print redraws the
        // header and plan afterwards.
        const PlanOutcome outcome = saveSale(db(), actor(), sale_);
        if (!outcome.done()) {
            ctx_.prompter().information(outcome.message);
            if (outcome.field == QLatin1String("FIRKOD"))
                customer_->setFocus();
            else if (outcome.field == QLatin1String("KASAKODU"))
                cashBox_->setFocus();
            return false;
        }
        // A successful save can carry a message too, so it is shown without stopping the caller.
        if (!outcome.message.isEmpty())
            ctx_.prompter().information(outcome.message);
        return true;
    }

    void save() {
        if (!storeSale())
            return;
        // Reached after a successful save alone; a refused sale stays on screen with what was
        // typed.
        startNext();
        // startNext shows the date in the fresh header if it has one; after a save the field is
        // set to today instead.
        date_->setDate(ctx_.clock().today());
    }

    // "Yazdır": the sale is saved as by "Kaydet" and stays on screen; the customer's instalment statement
    // is listed and, when it holds a line, printed.
    void print() {
        if (!storeSale())
            return;
        showHeader();
        showPlan();
        // The account comes from the saved header and not from the customer field, so the
        // statement belongs to the sale that was just stored.
        printCustomerStatement(ctx_, sale_.header.value(s("FIRKOD")),
                               sale_.header.value(s("FIRMAADI")).toString());
    }

    void remove() {
        // No is the preselected answer, and anything other than Yes leaves the sale alone.
        if (ctx_.prompter().ask(s("Fişi Silmek İstiyormusunuz ?"), session::Answer::Yes | session::Answer::No,
                                session::Answer::No, s("Dikkat")) != session::Answer::Yes)
            return;
        // A sale whose save went unanswered is deleted as that save left it.
        try {
            if (sale_.unanswered && settleUnansweredSale(db(), sale_) != db::Unanswered::NotStored)
                ctx_.prompter().information(db::savedAlreadyMessage());
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            // Without an answer about the earlier save it is not known what is stored, so the
            // delete is not attempted.
            return;
        }
        const PlanOutcome outcome = deleteSale(db(), actor(), sale_, ctx_.clock().now());
        if (!outcome.done()) {
            ctx_.prompter().information(outcome.message);
            return;
        }
        // The deleted sale is replaced at once by a fresh one, so no later command can act on it.
        startNext();
    }

    // "Liste": only from an empty window, whose untouched reservation goes; the chosen sale is loaded whole.
    void chooseSale() {
        if (!customer_->text().trimmed().isEmpty()) {
            ctx_.prompter().information(s(" Listeyi Açmak İçin Ekranı Boşaltmalısınız"));
            return;
        }
        closeSale(db(), sale_);
        const auto chosen = ctx_.pickers().pick(QString::fromLatin1(kSaleListClass), {});
        if (!chosen)
            return;
        // reload takes the number from this field, so it has to be filled first; the list hands
        // back a number and not a loaded sale.
        number_->setText(format::formatGeneral(db::number(*chosen, "FISNO")));
        number_->setFocus();
        reload();
    }

    void removePlanRow() {
        const int row = plan_->currentRow();
        // currentRow is -1 when no cell is selected, for instance in an empty plan, and the
        // command then does nothing.
        if (row < 0 || row >= static_cast<int>(sale_.plan.size()))
            return;
        if (ctx_.prompter().ask(s("Satırı Silmek İstiyormusunuz ?"),
                                session::Answer::Yes | session::Answer::No, session::Answer::No,
                                s("Dikkat")) != session::Answer::Yes)
            return;
        // Works on the sale in memory; the grid is redrawn afterwards whether or not the row was
        // removed.
        const PlanOutcome outcome = deletePlanRow(sale_, row);
        if (!outcome.done())
            ctx_.prompter().information(outcome.message);
        showPlan();
    }

    // `command` takes pointers to members returning void, while QWidget::close returns bool, hence
    // this wrapper. Closing this way still passes through closeEvent.
    void closeNow() { close(); }
};

}  // namespace

// The window is returned without a parent and deletes itself when closed, so the caller must not
// delete it again or keep using the pointer after that.
QWidget* makeSaleWindow(session::FormContext& ctx, const SaleRequest& request) {
    return new SaleWindow(ctx, request);
}

}  // namespace zitra::instalments
