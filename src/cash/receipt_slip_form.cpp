/*
 * Drives a receipt window in which header fields and a grid of lines edit one receipt held in
 * memory, while the receipt_slip functions store, delete and release it. The constructor builds
 * the widgets, fills the combos and opens a voucher, a stored receipt or a new one, and after that
 * applies a handed-over payment and the view-only state. Grid edits go through cellEdited into
 * receipt_.lines, and the rows are redrawn from there; header edits stay in their widgets until
 * headerFromScreen gathers them. opened_ tells the actions whether there is a receipt to work on,
 * filling_ keeps redraws from being taken for typing, and closing_ lets a finished save or
 * deletion close without questions.
 */
#include "cash/receipt_slip_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>

#include "accounts/account_classes.h"
#include "accounts/account_lookups.h"
#include "card_form/invalid_number.h"
#include "cash/receipt_lines.h"
#include "cash/receipt_list.h"
#include "cash/receipt_print.h"
#include "cash/voucher_print.h"
#include "export/export_question.h"
#include "format/display_mask.h"
#include "format/number_text.h"
#include "receipt_slip/receipt_store.h"
#include "receipt_slip/slip_text.h"
#include "shell/exchange_rates.h"
#include "ui/layout_builder.h"
#include "ui/numeric_key_filters.h"
#include "ui/window_actions.h"

namespace zitra::cash {

using namespace receipt_slip;

namespace {

// Shared by the totals and the balances. The amount cells that can be typed in go through
// formatNumber instead.
const QString kAmountMask = QStringLiteral("###,##0.#0");

// A field listed here is parsed as a number by cellEdited and right-aligned by showLine; anything
// else typed is stored as text. The balance columns are absent because they are not typed, so
// showLine aligns them by their name's ending.
bool isNumberColumn(const QString& field) {
    return field == QLatin1String("FIRKOD") || field == QLatin1String("TUTAR") ||
           field == QLatin1String("DOVIZTUTAR");
}

// These cells get their values from the code: the currency from the header, the balances from the
// account, the side from pickSide. showLine removes their editable flag.
bool isReadOnlyColumn(const QString& field) {
    return field == QLatin1String("DOVIZTURU") || field == QLatin1String("TIPI") ||
           field == QLatin1String("KULADI") || field == QLatin1String("ONCEKIBAKIYE") ||
           field == QLatin1String("YENIBAKIYE");
}

// A zero code or amount becomes an empty cell, and cellEdited reads an empty number cell back as
// 0, so the two directions agree. A code of 120.0 shows as "120", without decimals.
QString cellText(const QString& field, const QVariant& value) {
    if (field == QLatin1String("FIRKOD"))
        return value.toDouble() == 0 ? QString() : QString::number(static_cast<qlonglong>(value.toDouble()));
    // An amount cell is typed where it is shown: a decimal comma without grouping, which it reads back.
    if (field == QLatin1String("TUTAR") || field == QLatin1String("DOVIZTUTAR"))
        return value.toDouble() == 0 ? QString() : format::formatNumber(value.toDouble(), 2, false);
    // Unlike an amount, a zero balance is still written out, through the mask.
    if (field == QLatin1String("ONCEKIBAKIYE") || field == QLatin1String("YENIBAKIYE"))
        return format::formatMask(value.toDouble(), kAmountMask);
    return value.toString();
}

// The value goes into the item's data and the text is what the user sees; select() and comboCode()
// work on the data. Qt makes the first item added to an empty combo current, so a filled combo
// shows an entry before anything has been selected in it.
void fill(QComboBox* combo, const accounts::ChoiceItems& items) {
    combo->clear();
    for (const auto& [value, text] : items) combo->addItem(text, value);
}

// Compares as text first, then as numbers, so a stored 1.0 still finds an item whose data is "01".
// The check for non-zero matters because text that is no number converts to 0: without it "USD"
// would match "EUR", both being 0.
void select(QComboBox* combo, const QVariant& value) {
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toString() == value.toString() ||
            (value.toDouble() != 0 && combo->itemData(i).toDouble() == value.toDouble())) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    // With no match the combo is left blank; headerFromScreen then takes code 0, or the company's
    // own money for the currency.
    combo->setCurrentIndex(-1);
}

// The code of the chosen item, with 0 standing for no choice.
double comboCode(const QComboBox* combo) {
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toDouble();
}

}  // namespace

// Paired by position with slipCaptions(): both hold eleven entries, and a column added, removed or
// moved here needs the same change there. The order also sets where Enter goes next in the grid.
// The list is built once, so references to its entries stay valid.
const QStringList& slipColumns() {
    static const QStringList columns = QString::fromLatin1(
                                           "FIRKOD FIRADI TUTAR DOVIZTUTAR DOVIZTURU MALKODU MALADI ACIKLAMA "
                                           "BELGENO ONCEKIBAKIYE YENIBAKIYE")
                                           .split(QLatin1Char(' '));
    return columns;
}

// Headings for slipColumns(), in the same order; cellEdited also uses a heading to name the column
// when it refuses a number.
const QStringList& slipCaptions() {
    static const QStringList captions{s("Cari Kodu"),     s("Cari Hesap Ünvanı"), s("Tutar"),
                                      s("Döviz Tutar"),   s("Döviz Türü"),        s("Stok Kodu"),
                                      s("Stok Adı"),      s("Açıklama"),          s("Belge No"),
                                      s("Önceki Bakiye"), s("Yeni Bakiye")};
    return captions;
}

// The request may hold a PaymentHandOff, which carries its own open request, or a
// DocumentOpenRequest. With anything else, or nothing, the default request is used.
ReceiptSlipForm::ReceiptSlipForm(session::FormContext& ctx, SlipWindow window, const std::any& request,
                                 QWidget* parent)
    : QWidget(parent), ctx_(ctx), window_(std::move(window)) {
    setObjectName(window_.className);
    setWindowTitle(window_.caption);
    // Qt deletes the window once a close has been accepted, so a pointer to it must not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // The order matters: build() creates the combos that fillCombos() fills, and opening a receipt
    // then selects among their items.
    build();
    fillCombos();
    session::DocumentOpenRequest open;
    // The pointer form of any_cast gives null on another type instead of throwing, which lets the
    // two request types be tried in turn.
    const auto* handed = std::any_cast<session::PaymentHandOff>(&request);
    if (handed)
        open = handed->slip;
    else if (const auto* asked = std::any_cast<session::DocumentOpenRequest>(&request))
        open = *asked;
    // While this is set, F11 opens neither the account nor the stock list, and closing does not
    // ask about changed lines.
    fromStatement_ = open.FromStatement == 1;
    if (window_.voucher)
        startVoucher();
    else if (open.OpenExisting)
        openExisting(open);
    else
        openNew(open);
    // The hand-off writes into the receipt's first line, so it is skipped when opening failed and
    // there is no receipt to write into.
    if (handed && opened_)
        handOff(*handed);
    // Comes last, so that the receipt and any handed-over payment are already on the screen when
    // the fields are locked.
    if (open.ViewOnly)
        applyViewOnly();
}

ReceiptSlipForm::~ReceiptSlipForm() = default;

// The context must have a database by the time this is called, as the pointer is dereferenced
// directly.
db::Database& ReceiptSlipForm::db() const {
    return *ctx_.database();
}

// Put together anew on each call, so a save or deletion carries the user, the role and the clock's
// time of that moment.
SlipActor ReceiptSlipForm::actor() const {
    const auto& login = ctx_.sirketBilgileri();
    return {login.SIRKOD, login.CompanyName, login.UserCode, login.UserName, login.YETKI, ctx_.clock().now()};
}

// Creates the widgets, wires them and lays them out. The object names are more than labels:
// hiddenFields refers to them, and saveNow compares an outcome's field with the grid's name.
void ReceiptSlipForm::build() {
    fisno_ = new QLineEdit;
    fisno_->setObjectName(s("Edit1"));
    // The receipt number can be typed in a voucher window alone; elsewhere openNew or openExisting
    // supplies it, and headerFromScreen does not read it back.
    fisno_->setReadOnly(!window_.voucher);
    if (window_.voucher)
        ui::installNumericKeyFilters(fisno_);
    number_ = new QLineEdit;
    number_->setObjectName(s("DBEdit8"));
    ui::installNumericKeyFilters(number_);
    date_ = new QDateEdit;
    date_->setObjectName(s("DBDateEdit1"));
    date_->setDisplayFormat(s("dd.MM.yyyy"));
    date_->setCalendarPopup(true);
    representative_ = new QComboBox;
    representative_->setObjectName(s("DBLookupComboBox2"));
    cashBox_ = new QComboBox;
    cashBox_->setObjectName(s("DBLookupComboBox1"));
    currency_ = new QComboBox;
    currency_->setObjectName(s("DBLookupComboBox3"));
    rate_edit_ = new QLineEdit;
    rate_edit_->setObjectName(s("DBEdit2"));
    description_ = new QLineEdit;
    description_->setObjectName(s("DBEdit1"));
    description_->setMaxLength(200);
    kind_ = new QComboBox;
    kind_->setObjectName(s("DBComboBox1"));
    kind_->addItems(window_.kindItems);
    tradeGroup_ = new QComboBox;
    tradeGroup_->setObjectName(s("DBLookupComboBox4"));

    grid_ = new QTableWidget(0, columns().size());
    grid_->setObjectName(s("DBGrid1"));
    grid_->setHorizontalHeaderLabels(captions());
    grid_->installEventFilter(this);
    // cellChanged is emitted for items the code sets as well as for typing, which is why redraws
    // run with filling_ set.
    connect(grid_, &QTableWidget::cellChanged, this, &ReceiptSlipForm::cellEdited);

    total_ = new QLineEdit;
    total_->setObjectName(s("T1"));
    currencyTotal_ = new QLineEdit;
    currencyTotal_->setObjectName(s("T2"));
    balance_ = new QLineEdit;
    balance_->setObjectName(s("bakiye"));
    debitTotal_ = new QLineEdit;
    debitTotal_->setObjectName(s("T3"));
    debitCurrencyTotal_ = new QLineEdit;
    debitCurrencyTotal_->setObjectName(s("T4"));
    for (QLineEdit* shown : {total_, currencyTotal_, balance_, debitTotal_, debitCurrencyTotal_})
        shown->setReadOnly(true);

    // Buttons made here are also collected in actions_, the list applyViewOnly disables. The list
    // and close buttons are made separately below, so they stay usable in a view-only window.
    const auto button = [this](const char* name, const char* caption, void (ReceiptSlipForm::*slot)()) {
        auto* b = new QPushButton(s(caption));
        b->setObjectName(s(name));
        connect(b, &QPushButton::clicked, this, slot);
        actions_ << b;
        return b;
    };
    QPushButton* saveButton = button("dxButton1", "Kaydet", &ReceiptSlipForm::save);
    QPushButton* deleteButton = button("dxButton2", "Sil", &ReceiptSlipForm::deleteWholeReceipt);
    QPushButton* lineButton = button("dxButton3", "Satır Sil", &ReceiptSlipForm::deleteCurrentLine);
    QPushButton* printButton = button("dxButton5", "Yazdır", &ReceiptSlipForm::print);
    QPushButton* excelButton = button("dxButton8", "Excel", &ReceiptSlipForm::exportLines);
    auto* listButton = new QPushButton(s("Fiş Listesi"));
    listButton->setObjectName(s("dxButton4"));
    listButton->setVisible(!window_.voucherPickList.isEmpty());
    connect(listButton, &QPushButton::clicked, this, &ReceiptSlipForm::pickVoucher);
    auto* closeButton = new QPushButton(s("Çıkış"));
    closeButton->setObjectName(s("dxButton7"));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    ui::addShortcutAction(this, s("Kaydet"), Qt::Key_F2, [this] { save(); });
    ui::addShortcutAction(this, s("Kayıt Sil"), Qt::Key_F3, [this] { deleteWholeReceipt(); });
    ui::addShortcutAction(this, s("Satır Sil"), Qt::Key_F4, [this] { deleteCurrentLine(); });
    ui::addShortcutAction(this, s("Yazdır"), Qt::Key_F8, [this] { print(); });
    ui::addShortcutAction(this, s("Excele Aktar"), Qt::Key_F12, [this] { exportLines(); });
    // A window with built-in printing has no template to design; its print() goes to printTransfer
    // instead.
    if (!window_.builtInPrint)
        ui::addShortcutAction(this, s("Form Dizayn"), QKeySequence(), [this] { design(); });
    if (window_.salaryRun)
        ui::addShortcutAction(this, s("Toplu Maaş Ödemesi"), QKeySequence(), [this] { runSalaries(); });
    ui::addShortcutAction(this, s("Çıkış"), Qt::Key_Escape, [this] { close(); });
    // With this policy Qt builds the right-click menu from the window's own actions.
    setContextMenuPolicy(Qt::ActionsContextMenu);

    using namespace ui;
    // In a two-sided window total_ and currencyTotal_ stand under the credit heading and the T3
    // and T4 fields under the debit one. In a one-sided window the first pair is the whole total.
    Column{
        Row{Group{s("Fiş Bilgileri"),
                  {Form{s("İşlem No"), fisno_, br, s("Makbuz No"), number_, br, s("Tarihi"), date_, br,
                        s("Müşteri Temsilcisi"), representative_, br, s("Kasa  Adı"), cashBox_}}},
            Group{s(""),
                  {Form{s("Döviz Türü"), currency_, br, s("Döviz Kuru"), rate_edit_, br, s("Açıklama"),
                        description_, br, s("Türü"), kind_, br, s("Ticari İs.Grubu"), tradeGroup_}}}},
        grid_,
        Row{twoSided() ? Group{s("Toplamlar"),
                               {Form{s("Alacak Toplamı"), br, s("Tutar"), total_, br, s("Döviz Tutarı"),
                                     currencyTotal_, br, s("Borç Toplamı"), br, s("Tutar"), debitTotal_, br,
                                     s("Döviz Tutarı"), debitCurrencyTotal_, br, s("Seçili Cari Bakiyesi"),
                                     balance_}}}
                       : Group{s("Toplamlar"),
                               {Form{s("Tutar"), total_, br, s("Döviz Tutarı"), currencyTotal_, br,
                                     s("Seçili Cari Bakiyesi"), balance_}}},
            st, Column{saveButton, deleteButton, lineButton},
            Column{printButton, excelButton, listButton, closeButton}},
    }
        .attachTo(this);
    if (!twoSided()) {
        debitTotal_->hide();
        debitCurrencyTotal_->hide();
    }
    // Fields are named by object name, and the whole form row is hidden so that its caption goes
    // too. Both header groups have their own form layout, so each layout is asked whether it holds
    // the field; a name that matches no widget is passed over.
    for (const QString& name : window_.hiddenFields) {
        auto* hidden = findChild<QWidget*>(name);
        for (QFormLayout* form : findChildren<QFormLayout*>()) {
            if (hidden && form->indexOf(hidden) >= 0)
                form->setRowVisible(hidden, false);
        }
    }

    // activated comes from the user's choice and not from setCurrentIndex, so showHeader can
    // select a stored currency without its stored rate being replaced. Code that wants the effects
    // of a choice must call currencyChosen itself, as handOff does.
    connect(currency_, &QComboBox::activated, this, [this](int) { currencyChosen(); });
    connect(rate_edit_, &QLineEdit::editingFinished, this, &ReceiptSlipForm::rateTyped);
    chainHeader();
}

// The currency items use the name as both data and text, because the receipt keeps its currency by
// name; the other three combos carry the code as data.
void ReceiptSlipForm::fillCombos() {
    fill(representative_, accounts::lookupItems(ctx_, s("SATICIT"), s("KODU"), s("ADI")));
    fill(cashBox_, accounts::lookupItems(ctx_, s("KASATANIMT"), s("KODU"), s("ADI")));
    fill(currency_, accounts::lookupItems(ctx_, s("DOVIZTURT"), s("ADI"), s("ADI")));
    fill(tradeGroup_, accounts::lookupItems(ctx_, s("TGRUP"), s("KODU"), s("ADI")));
    // The company's own money is always offered, listed or not.
    const QString local = ctx_.sirketBilgileri().PARA;
    if (!local.isEmpty() && currency_->findData(local) < 0)
        currency_->insertItem(0, local, local);
}

// Starts a receipt from the profile's defaults, dated today or by the work date. If startReceipt
// fails, the error is shown and opened_ is not set, so save, print and the deletions have nothing
// to act on.
void ReceiptSlipForm::openNew(const session::DocumentOpenRequest&) {
    QVariantMap header = profile().headerDefaults;
    // A currency given by the profile's defaults wins; the company's own money fills in when there
    // is none.
    if (!header.contains(s("DOVIZTURU")))
        header.insert(s("DOVIZTURU"), ctx_.sirketBilgileri().PARA);
    QDate date = ctx_.clock().today();
    // Work-date text that does not read as day.month.year gives an invalid date, and today's date
    // stays.
    if (window_.datedByWorkDate) {
        const QDate workDate = QDate::fromString(ctx_.sirketBilgileri().WorkDate, s("dd.MM.yyyy"));
        if (workDate.isValid())
            date = workDate;
    }
    header.insert(s("FISTAR"), date);
    try {
        receipt_ = startReceipt(db(), profile(), actor(), header);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    // Set after startReceipt has succeeded, so that finishClose releases a number this window
    // really took.
    reserved_ = true;
    opened_ = true;
    rate_ = header.value(s("DOVIZKUR")).toDouble();
    showHeader();
    showLines();
}

// A request with type 0 is accepted as it is; one with another document type skips the load and
// ends in the same "not found" message as a missing number. On either failure opened_ is not set.
void ReceiptSlipForm::openExisting(const session::DocumentOpenRequest& request) {
    fisno_->setText(format::formatGeneral(request.FISNO));
    std::optional<Receipt> loaded;
    try {
        // A list line of another type (an instalment, a quick payment) names no receipt of this window.
        if (request.FISTUR == 0 || request.FISTUR == profile().documentType)
            loaded = loadReceipt(db(), profile(), ctx_.sirketBilgileri().SIRKOD, request.FISNO);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    if (!loaded) {
        ctx_.prompter().information(s("Fiş Kaydı Bulunamadı !"));
        fisno_->clear();
        fisno_->setFocus();
        return;
    }
    // reserved_ is not set here: the number belongs to a receipt that was found stored, and
    // closing the window must not release it.
    receipt_ = std::move(*loaded);
    opened_ = true;
    rate_ = receipt_.header.value(s("DOVIZKUR")).toDouble();
    showHeader();
    showLines();
}

// The currency is settled first, because the line's currency amount depends on rate_ and the
// account check compares the account's currency with the receipt's.
void ReceiptSlipForm::handOff(const session::PaymentHandOff& handed) {
    const QString local = ctx_.sirketBilgileri().PARA;
    // A foreign currency handed over becomes the receipt's: an account kept in it would otherwise be refused.
    if (!handed.DOVIZTURU.isEmpty() && handed.DOVIZTURU != local) {
        // select() can choose listed items only, so a currency the table does not hold is added
        // before it is selected.
        if (currency_->findData(handed.DOVIZTURU) < 0)
            currency_->addItem(handed.DOVIZTURU, handed.DOVIZTURU);
        select(currency_, handed.DOVIZTURU);
        // Called by hand because select() does not trigger it. It may fall back to the company's
        // money when no rate is found, so the line below reads the currency from the combo again
        // and not from the hand-off.
        currencyChosen();
    }
    if (receipt_.lines.empty())
        appendLine(db(), profile(), receipt_);
    QVariantMap& line = receipt_.lines.front();
    line.insert(s("FIRKOD"), handed.FIRKOD);
    line.insert(s("FIRADI"), handed.FIRADI);
    line.insert(s("TUTAR"), lineAmount(handed.TUTAR));
    line.insert(s("ACIKLAMA"), handed.ACIKLAMA);
    line.insert(s("DOVIZTURU"), currency_->currentData().toString());
    // The document hands its local total in both amounts; the receipt's currency amount follows its rate.
    line.insert(s("DOVIZTUTAR"), currency_->currentData().toString() == local
                                     ? lineAmount(handed.DOVIZTUTAR)
                                     : toCurrency(handed.TUTAR, rate_));
    // Drawn before the account check, since accountEntered returns without redrawing when the code
    // is 0 or has no card.
    showLine(0);
    accountEntered(0);
    recomputeTotals();
}

// Locks the action buttons, the grid's editing and the header fields named here, for a receipt
// that was opened to be looked at.
void ReceiptSlipForm::applyViewOnly() {
    for (QPushButton* action : actions_) action->setEnabled(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A read-only line edit still lets its text be selected and copied. Combo boxes have no such
    // mode, so they are disabled.
    for (QLineEdit* field : {number_, description_, rate_edit_}) field->setReadOnly(true);
    for (QWidget* field : std::initializer_list<QWidget*>{date_, representative_, cashBox_, currency_})
        field->setEnabled(false);
    // Has the effect of a receipt opened from a statement: no F11 lists for account or stock, and
    // no question on closing.
    fromStatement_ = true;
}

// Shows the header as receipt_ holds it, including the stored totals of a one-sided receipt; after
// an edit recomputeTotals replaces those with sums of the lines. rate_ is not touched, so openNew
// and openExisting set it beforehand.
void ReceiptSlipForm::showHeader() {
    const QVariantMap& h = receipt_.header;
    fisno_->setText(format::formatGeneral(h.value(s("FISNO")).toDouble()));
    number_->setText(format::formatGeneral(h.value(s("MAKBUZNO")).toDouble()));
    date_->setDate(h.value(s("FISTAR")).toDate());
    select(representative_, h.value(s("SATICINO")));
    select(cashBox_, h.value(s("KASAKODU")));
    select(currency_, h.value(s("DOVIZTURU")));
    rate_edit_->setText(format::formatGeneral(h.value(s("DOVIZKUR")).toDouble()));
    description_->setText(h.value(s("ACIKLAMA")).toString());
    // findText gives -1 for a kind that is not among the items, which leaves the combo blank.
    kind_->setCurrentIndex(kind_->findText(h.value(profile().kindColumn).toString()));
    select(tradeGroup_, h.value(s("TGKODU")));
    if (twoSided()) {
        showSideTotals();
        return;
    }
    total_->setText(format::formatMask(h.value(s("TUTAR")).toDouble(), kAmountMask));
    currencyTotal_->setText(format::formatMask(h.value(s("DOVIZTUTAR")).toDouble(), kAmountMask));
}

// filling_ is dropped again before the rows are drawn because showLine sets and clears it itself.
// For the same reason a caller cannot hold it set across a call to showLine.
void ReceiptSlipForm::showLines() {
    filling_ = true;
    grid_->setRowCount(static_cast<int>(receipt_.lines.size()));
    filling_ = false;
    for (int row = 0; row < grid_->rowCount(); ++row) showLine(row);
}

// Rebuilds the row's cells from receipt_.lines, so whatever a cell showed before is discarded.
// That is how cellEdited puts back the old value after text it could not read.
void ReceiptSlipForm::showLine(int row) {
    filling_ = true;
    const QVariantMap& line = receipt_.lines[row];
    for (int column = 0; column < columns().size(); ++column) {
        const QString& field = columns().at(column);
        // The user column has no field of its own in the line; its name is looked up from the
        // line's USER value.
        const QString text = field == QLatin1String("KULADI") ? userName(line.value(s("USER")).toString())
                                                              : cellText(field, line.value(field));
        auto* item = new QTableWidgetItem(text);
        if (isReadOnlyColumn(field))
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (isNumberColumn(field) || field.endsWith(QLatin1String("BAKIYE")))
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The grid takes ownership of the new item and deletes the one it replaces, so an item
        // pointer must not be kept across a redraw.
        grid_->setItem(row, column, item);
    }
    filling_ = false;
}

// Starts from a copy of the held header, so values without a field on the screen are carried
// along. receipt_ itself stays unchanged, which lets printing and a refused save use this freely.
// A number that cannot be read counts as 0.
QVariantMap ReceiptSlipForm::headerFromScreen() const {
    QVariantMap h = receipt_.header;
    if (window_.voucher)
        h.insert(s("FISNO"), format::parseNumber(fisno_->text().trimmed()).value_or(0));
    h.insert(s("MAKBUZNO"), format::parseNumber(number_->text().trimmed()).value_or(0));
    h.insert(s("FISTAR"), date_->date());
    h.insert(s("SATICINO"), comboCode(representative_));
    h.insert(s("SATICIADI"), representative_->currentText());
    h.insert(s("KASAKODU"), comboCode(cashBox_));
    h.insert(s("KASAADI"), cashBox_->currentIndex() < 0 ? QString() : cashBox_->currentText());
    h.insert(s("DOVIZTURU"), currency_->currentIndex() < 0 ? ctx_.sirketBilgileri().PARA
                                                           : currency_->currentData().toString());
    // Taken from rate_ and not from the field's text, because rateTyped is where the text is
    // checked and accepted.
    h.insert(s("DOVIZKUR"), rate_);
    h.insert(s("ACIKLAMA"), description_->text());
    if (!profile().kindColumn.isEmpty())
        h.insert(profile().kindColumn, kind_->currentText());
    h.insert(s("TGKODU"), comboCode(tradeGroup_));
    return h;
}

// Takes typed text into the line, derives what depends on it, then redraws the row and the totals
// from the line. The guard drops signals caused by redraws and rows that have no line behind them.
void ReceiptSlipForm::cellEdited(int row, int column) {
    if (filling_ || row < 0 || row >= static_cast<int>(receipt_.lines.size()))
        return;
    const QString& field = columns().at(column);
    QVariantMap& line = receipt_.lines[row];
    const QString text = grid_->item(row, column)->text().trimmed();
    if (isNumberColumn(field)) {
        // An emptied cell means 0, so clearing an amount is accepted and not reported as an
        // invalid number.
        std::optional<double> number = text.isEmpty() ? std::optional<double>(0) : format::parseNumber(text);
        if (!number) {
            // The line has not been changed yet, so redrawing it brings back the last good value.
            ctx_.prompter().warning(card_form::invalidNumberMessage(captions().at(column), text));
            showLine(row);
            return;
        }
        // Amounts pass through lineAmount; an account code is stored exactly as parsed.
        line.insert(field, field == QLatin1String("FIRKOD") ? *number : lineAmount(*number));
    } else {
        line.insert(field, text);
    }
    // What a code refers to depends on the window: a cash box, a bank account or a customer
    // account, each with its own lookup.
    if (field == QLatin1String("FIRKOD")) {
        if (window_.lineSource == LineSource::CashBox)
            cashBoxOfLine(row);
        else if (window_.lineSource == LineSource::BankAccount)
            bankOfLine(row);
        else
            accountEntered(row);
    } else if (field == QLatin1String("TUTAR")) {
        // The two amounts are kept in step at rate_: typing one derives the other, and the typed
        // one is left as entered.
        line.insert(s("DOVIZTUTAR"), toCurrency(line.value(s("TUTAR")).toDouble(), rate_));
    } else if (field == QLatin1String("DOVIZTUTAR")) {
        line.insert(s("TUTAR"), toLocal(line.value(s("DOVIZTUTAR")).toDouble(), rate_));
    } else if (field == QLatin1String("MALKODU") && !text.isEmpty()) {
        const auto rows = db().rows(s("SELECT KODU, ADI FROM stok WHERE SIRKOD = ? AND KODU = ? LIMIT 1"),
                                    {ctx_.sirketBilgileri().SIRKOD, text});
        if (!rows.empty())
            line.insert(s("MALADI"), rows.front().value(s("ADI")).toString());
    }
    if (field == QLatin1String("TUTAR") && line.value(s("FIRKOD")).toDouble() != 0)
        applyBalance(line, balance_->property("balance").toDouble());
    showLine(row);
    recomputeTotals();
}

// Looks up the line's account, checks its currency against the receipt's and fills in its details
// and balance. Code 0 does nothing. The totals are left to the callers, which recompute them
// afterwards.
void ReceiptSlipForm::accountEntered(int row) {
    QVariantMap& line = receipt_.lines[row];
    const double code = line.value(s("FIRKOD")).toDouble();
    if (code == 0)
        return;
    const QString company = ctx_.sirketBilgileri().SIRKOD;
    const auto card = accountCard(db(), company, code);
    if (!card) {
        // Whatever the answer, the code stays in the line and the cursor returns to it, so it can
        // be entered again once the card exists.
        if (ctx_.prompter().ask(s("Cari Kaydı Tanımlı Değil, Eklemek İstermisiniz ?"),
                                session::Answer::Yes | session::Answer::No, session::Answer::Yes,
                                s("Dikkat")) == session::Answer::Yes)
            ctx_.forms().open(QString::fromLatin1(accounts::kAccountCardClass),
                              QVariantMap{{s("FIRKOD"), code}, {s("mode"), s("typed")}});
        focusCell(row, s("FIRKOD"));
        return;
    }
    // Read from the screen, because a currency chosen in the combo does not reach receipt_.header
    // before a save.
    const QString currency = headerFromScreen().value(s("DOVIZTURU")).toString();
    // A card that names no currency keeps its account in the company's own money.
    QString cardCurrency = card->value(s("DOVIZCINSI")).toString();
    if (cardCurrency.isEmpty())
        cardCurrency = ctx_.sirketBilgileri().PARA;
    // With a receipt in EUR and a company whose money is TL, a card that names no currency counts
    // as TL and is refused. The code is set to 0, which shows as an empty cell.
    if (cardCurrency != currency) {
        ctx_.prompter().warning(s("Seçilen Döviz Cinsiyle Carinin Döviz Cinsi Aynı Değil!"));
        line.insert(s("FIRKOD"), 0);
        showLine(row);
        focusCell(row, s("FIRKOD"));
        return;
    }
    // Kept aside before takeAccount fills the line, so that a card without a name does not cost
    // the line the title it already had, such as one from a hand-off.
    const QString handedTitle = line.value(s("FIRADI")).toString();
    takeAccount(line, *card);
    if (card->value(s("FIRMAADI")).toString().isEmpty())
        line.insert(s("FIRADI"), handedTitle);
    line.insert(s("DOVIZTURU"), currency);
    const double balance = shownBalance(db(), company, code);
    // The plain number is kept beside the masked text, so cellEdited can use the balance without
    // parsing what is displayed.
    balance_->setProperty("balance", balance);
    balance_->setText(format::formatMask(balance, kAmountMask));
    applyBalance(line, balance);
    showLine(row);
}

// The number is checked after the list has closed: if it is empty, the choice is dropped and the
// line stays as it was. The row is drawn before accountEntered, which may return without drawing
// it.
void ReceiptSlipForm::pickAccount(int row) {
    if (fromStatement_)
        return;
    const auto chosen = ctx_.pickers().pick(QString::fromLatin1(accounts::kAccountPickListClass), {});
    if (!chosen)
        return;
    if (number_->text().trimmed().isEmpty()) {
        ctx_.prompter().warning(s("Makbuzno/Bordro Kodu Boş Olamaz.!"));
        return;
    }
    receipt_.lines[row].insert(s("FIRKOD"), chosen->value(s("FIRKOD")).toDouble());
    receipt_.lines[row].insert(s("FIRADI"), chosen->value(s("FIRMAADI")).toString());
    showLine(row);
    accountEntered(row);
    recomputeTotals();
    focusCell(row, s("FIRKOD"));
}

// The redraw is not seen by cellEdited, so its stock query does not run and the name has to be
// written here along with the code.
void ReceiptSlipForm::pickStock(int row) {
    if (fromStatement_)
        return;
    const auto chosen = ctx_.pickers().pick(s("Tstoklist"), {});
    if (!chosen)
        return;
    receipt_.lines[row].insert(s("MALKODU"), chosen->value(s("KODU")).toString());
    receipt_.lines[row].insert(s("MALADI"), chosen->value(s("ADI")).toString());
    showLine(row);
    focusCell(row, s("MALKODU"));
}

// Returning true keeps an event from the grid. The order of the F11 checks matters: cash box and
// bank windows take the key in whatever column the cursor is, before the account and stock columns
// are considered.
bool ReceiptSlipForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::FocusIn) {
        // Coming back from another program or from a popup also gives the grid the focus, but is
        // not the user entering it, so gridEntered is not run then.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && gridEntered())
            return true;
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int row = grid_->currentRow();
        const QString field = grid_->currentColumn() >= 0 ? columns().at(grid_->currentColumn()) : QString();
        if (key->key() == Qt::Key_F11 && row >= 0 && window_.lineSource == LineSource::CashBox) {
            pickLineAccount(row, s("Tkasa_listesi"), &ReceiptSlipForm::cashBoxOfLine);
            return true;
        }
        if (key->key() == Qt::Key_F11 && row >= 0 && window_.lineSource == LineSource::BankAccount) {
            pickLineAccount(row, s("TBankalistesi"), &ReceiptSlipForm::bankOfLine);
            return true;
        }
        if (key->key() == Qt::Key_F11 && field == QLatin1String("FIRKOD") && row >= 0) {
            pickAccount(row);
            return true;
        }
        if (key->key() == Qt::Key_F11 && field == QLatin1String("MALKODU") && row >= 0) {
            pickStock(row);
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && row >= 0) {
            enterInGrid();
            return true;
        }
        // Consumed without any effect. Lines are removed through deleteCurrentLine, which checks
        // the rights and asks first.
        if (key->key() == Qt::Key_Delete && key->modifiers() & Qt::ControlModifier)
            return true;
        // Qt marks keys of the numeric keypad with their own modifier; masking it out lets the
        // keypad arrows count as plain ones.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && row >= 0 && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down))
            return upOrDown(row, key->key() == Qt::Key_Up);
        if (plain && row >= 0 && key->key() == Qt::Key_Tab)
            return tabInGrid(row, grid_->currentColumn());
    }
    return QWidget::eventFilter(watched, event);
}

// Moves the cursor along the line in the order of entry. The caller has already checked that a row
// is current.
void ReceiptSlipForm::enterInGrid() {
    const int row = grid_->currentRow();
    const int column = grid_->currentColumn();
    const QString& field = columns().at(column);
    const QVariantMap& line = receipt_.lines[row];
    if (field == QLatin1String("TIPI")) {
        // The transfer offers the side only until the line has both amounts.
        const bool bothAmounts =
            line.value(s("TUTAR")).toDouble() != 0 && line.value(s("DOVIZTUTAR")).toDouble() != 0;
        if (!(window_.voucherPickList.size() > 0 && bothAmounts)) {
            pickSide(row);
            return;
        }
    }
    // With slipColumns() the document number is column 8, so Enter there goes to the next line and
    // skips the two balance columns, 9 and 10. Without an amount the line cannot be finished: the
    // document column warns and returns to the amount, the last column does nothing.
    if (field == QLatin1String("BELGENO") || column == columns().size() - 1) {
        if (line.value(s("TUTAR")).toDouble() != 0) {
            nextLine();
        } else if (field == QLatin1String("BELGENO")) {
            ctx_.prompter().warning(s("Tutar Girmediniz!!!!"));
            focusCell(row, s("TUTAR"));
        }
        return;
    }
    // A line without an account sends the cursor back to the code. Otherwise column + 1 exists,
    // because the last column was dealt with above.
    if (line.value(s("FIRKOD")).toDouble() == 0)
        focusCell(row, s("FIRKOD"));
    else
        grid_->setCurrentCell(row, column + 1);
}

// Appends a line when the cursor is on the last one; otherwise it just moves down. With three
// lines and the cursor on row 2, 2 + 1 >= 3 holds, so a fourth line is added, drawn and entered as
// row 3.
void ReceiptSlipForm::nextLine() {
    const int row = grid_->currentRow();
    if (row + 1 >= static_cast<int>(receipt_.lines.size())) {
        QVariantMap& line = appendLine(db(), profile(), receipt_);
        line.insert(s("DOVIZTURU"), headerFromScreen().value(s("DOVIZTURU")));
        filling_ = true;
        grid_->setRowCount(static_cast<int>(receipt_.lines.size()));
        filling_ = false;
        showLine(grid_->rowCount() - 1);
    }
    focusCell(row + 1, s("FIRKOD"));
}

// The field must be among columns(): for any other name indexOf gives -1, which is no column of
// the grid.
void ReceiptSlipForm::focusCell(int row, const QString& field) {
    grid_->setCurrentCell(row, static_cast<int>(columns().indexOf(field)));
    grid_->setFocus();
}

// Settles the rate that belongs to the chosen currency. The company's own money, or an empty
// choice, which is turned into it, has rate 1. A window that neither is a voucher nor reads the
// rate table keeps the rate it had.
void ReceiptSlipForm::currencyChosen() {
    const QString currency = currency_->currentData().toString();
    const QString local = ctx_.sirketBilgileri().PARA;
    if (currency.isEmpty() || currency == local) {
        select(currency_, local);
        rate_ = 1;
    } else if (window_.voucher) {
        rate_ = 1;  // a voucher's rate is typed after its currency
    } else if (window_.rateFromTable) {
        shell::ExchangeRates rates(ctx_);
        // The rate is looked up for the receipt's date on the screen, not for today.
        const auto found = rates.rate(date_->date(), currency);
        if (!found) {
            // Without a rate for that day the receipt goes back to the company's money at rate 1.
            shell::refuseForeignCurrency(ctx_.prompter(), currency, date_->date());
            select(currency_, local);
            rate_ = 1;
        } else {
            rate_ = *found;
        }
    }
    rate_edit_->setText(format::formatGeneral(rate_));
    // Each line carries the currency itself, so a change in the header has to be written into them
    // all.
    for (int row = 0; row < static_cast<int>(receipt_.lines.size()); ++row)
        receipt_.lines[row].insert(s("DOVIZTURU"), currency_->currentData().toString());
    showLines();
}

// The local amount leads: TUTAR stays and the currency amount of each line is derived again at the
// new rate. Text that is no number is replaced by the rate still in force.
void ReceiptSlipForm::rateTyped() {
    const auto typed = format::parseNumber(rate_edit_->text().trimmed());
    if (!typed) {
        ctx_.prompter().warning(card_form::invalidNumberMessage(s("Döviz Kuru"), rate_edit_->text()));
        rate_edit_->setText(format::formatGeneral(rate_));
        return;
    }
    // editingFinished also comes when the field is left unchanged. Returning here keeps currency
    // amounts typed by hand from being derived again for nothing.
    if (*typed == rate_)
        return;
    rate_ = *typed;
    for (QVariantMap& line : receipt_.lines)
        line.insert(s("DOVIZTUTAR"), toCurrency(line.value(s("TUTAR")).toDouble(), rate_));
    showLines();
    recomputeTotals();
}

// Adds up the lines and writes the sums to the fields alone; receipt_.header keeps its old totals.
// Lines of 100 and 250.50 give 350.50.
void ReceiptSlipForm::recomputeTotals() {
    if (twoSided()) {
        showSideTotals();
        return;
    }
    double total = 0;
    double currencyTotal = 0;
    for (const QVariantMap& line : receipt_.lines) {
        total += line.value(s("TUTAR")).toDouble();
        currencyTotal += line.value(s("DOVIZTUTAR")).toDouble();
    }
    total_->setText(format::formatMask(total, kAmountMask));
    currencyTotal_->setText(format::formatMask(currencyTotal, kAmountMask) + QLatin1Char(' ') +
                            currency_->currentText());
}

// A voucher window stays open and starts the next voucher after a save, while any other window
// closes. closing_ is set first so that closeEvent asks nothing.
void ReceiptSlipForm::save() {
    if (window_.voucher) {
        if (saveNow())
            startVoucher();
        return;
    }
    if (saveNow()) {
        closing_ = true;
        close();
    }
}

// Gives true when the receipt was stored. The save works on a copy, and receipt_ takes it over
// after success, so a refusal or failure leaves the held receipt as it was.
bool ReceiptSlipForm::saveNow() {
    if (!opened_) {
        fisno_->setFocus();
        return false;
    }
    Receipt attempt = receipt_;
    attempt.header = headerFromScreen();
    const SlipOutcome outcome = saveReceipt(db(), profile(), actor(), attempt);
    if (!outcome.done()) {
        // An outcome without a message is not announced; the cursor still moves to the field it
        // names.
        if (!outcome.message.isEmpty()) {
            if (outcome.kind == SlipOutcome::Kind::Failed)
                ctx_.prompter().error(outcome.message);
            else
                ctx_.prompter().warning(outcome.message);
        }
        // A line number takes precedence and leads to that cell in the grid. Otherwise the field
        // name is matched against the grid and the header fields, and a name that is not listed
        // leaves the focus where it is.
        if (outcome.line >= 0)
            focusCell(outcome.line, outcome.field);
        else if (outcome.field == QLatin1String("DBGrid1"))
            grid_->setFocus(Qt::OtherFocusReason);
        else if (outcome.field == QLatin1String("FISNO"))
            fisno_->setFocus();
        else if (outcome.field == QLatin1String("KASAKODU"))
            cashBox_->setFocus();
        else if (outcome.field == profile().kindColumn)
            kind_->setFocus();
        else if (outcome.field == QLatin1String("MAKBUZNO"))
            number_->setFocus();
        return false;
    }
    receipt_ = std::move(attempt);
    // With no lines left, anyChanged() has nothing to report for a receipt that has just been
    // saved.
    receipt_.lines.clear();
    return true;
}

// Needs an opened receipt and a current row with a line behind it; an empty voucher says that
// there is nothing to delete.
void ReceiptSlipForm::deleteCurrentLine() {
    if (!opened_) {
        fisno_->setFocus();
        return;
    }
    const int row = grid_->currentRow();
    if (row < 0 || row >= static_cast<int>(receipt_.lines.size())) {
        if (window_.voucher && receipt_.lines.empty())
            ctx_.prompter().warning(s("Ekranda Silinecek Bilgi Yok"));
        return;
    }
    const double sira = receipt_.lines[row].value(s("SIRA")).toDouble();
    const auto& role = ctx_.sirketBilgileri().YETKI;
    // A line whose SIRA is in knownLines takes role S or A to delete. Others may still remove a
    // line that is not in it, such as one they have just added.
    if (receipt_.knownLines.contains(sira) && role != QLatin1String("S") && role != QLatin1String("A")) {
        ctx_.prompter().warning(s("Kayıt Silme Yetkiniz Yok"));
        return;
    }
    if (!ctx_.prompter().confirm(s("Satırı Silmek İstiyormusunuz ?"), s("Dikkat")))
        return;
    const SlipOutcome outcome = deleteLine(db(), profile(), actor(), receipt_, row);
    if (!outcome.done()) {
        ctx_.prompter().error(outcome.message);
        return;
    }
    showLines();
    recomputeTotals();
    // Keeps the cursor near the deleted line: after removing row 2 of three, two rows remain and
    // min(2, 1) puts it on row 1.
    if (grid_->rowCount() > 0)
        focusCell(std::min(row, grid_->rowCount() - 1), s("FIRKOD"));
}

// Deletes the receipt after a rights check and a confirmation, whose order depends on the window.
// Afterwards a voucher window starts anew and any other closes.
void ReceiptSlipForm::deleteWholeReceipt() {
    if (!opened_)
        return;
    if (window_.voucher && fisno_->text().trimmed().isEmpty()) {
        bool anyLine = false;
        for (const QVariantMap& line : receipt_.lines)
            anyLine = anyLine || line.value(s("FIRKOD")).toDouble() != 0;
        if (!anyLine) {
            ctx_.prompter().warning(s("Ekranda Silinecek Bilgi Yok"));
            fisno_->setFocus();
            return;
        }
    }
    const auto& role = ctx_.sirketBilgileri().YETKI;
    // Gives true when the deletion is refused, having already told the user. Roles S and A pass at
    // once. For others the database is asked only if the receipt is marked as stored, and one
    // without stored lines may be deleted.
    const auto refusedRights = [&] {
        if (role == QLatin1String("S") || role == QLatin1String("A"))
            return false;
        if (!receipt_.stored || !hasStoredLines(db(), profile(), ctx_.sirketBilgileri().SIRKOD,
                                                receipt_.header.value(s("FISNO")).toDouble()))
            return false;
        ctx_.prompter().warning(s("Kayıt Silme Yetkiniz Yok"));
        return true;
    };
    // askBeforeRights decides whether the check comes before or after the question, so it runs in
    // just one of the two places and warns at most once.
    if (!window_.askBeforeRights && refusedRights())
        return;
    if (!ctx_.prompter().confirm(s("Fişi Silmek İstiyormusunuz ?"), s("Dikkat"))) {
        // Leaves the refusal in the session, where it can be read after this method has returned.
        ctx_.session().DialogResult = session::DialogChoice::Vazgec;
        return;
    }
    if (window_.askBeforeRights && refusedRights())
        return;
    const SlipOutcome outcome = deleteReceipt(db(), profile(), actor(), receipt_);
    if (!outcome.done()) {
        ctx_.prompter().error(outcome.message);
        return;
    }
    // The number went with the deleted receipt, so finishClose must not try to release it again.
    reserved_ = false;
    if (window_.voucher) {
        startVoucher();
        return;
    }
    closing_ = true;
    close();
}

// Prints what is on the screen, saved or not: the header comes from the fields and the totals are
// added up from the lines. They go into a local copy of the header, so receipt_ does not change.
void ReceiptSlipForm::print() {
    if (window_.builtInPrint) {
        printTransfer();
        return;
    }
    if (!opened_ || (window_.voucher && fisno_->text().trimmed().isEmpty())) {
        fisno_->setFocus();
        return;
    }
    QVariantMap header = headerFromScreen();
    header.insert(s("SIRKETADI"), ctx_.sirketBilgileri().CompanyName);
    double total = 0;
    double currencyTotal = 0;
    for (const QVariantMap& line : receipt_.lines) {
        total += line.value(s("TUTAR")).toDouble();
        currencyTotal += line.value(s("DOVIZTUTAR")).toDouble();
    }
    header.insert(s("TUTAR"), lineAmount(total));
    header.insert(s("DOVIZTUTAR"), lineAmount(currencyTotal));
    // The words are made from the size of the total, so -250 is written out as 250.
    header.insert(s("Yaziile"), receiptWords(std::abs(lineAmount(total))));
    if (twoSided()) {
        const SideTotals sides = sideTotals(receipt_.lines);
        header.insert(s("BORC"), sides.debit);
        header.insert(s("BORCDVZ"), sides.debitCurrency);
        header.insert(s("ALACAK"), sides.credit);
        header.insert(s("ALACAKDVZ"), sides.creditCurrency);
        // Must follow the general insert above, since it replaces those words with the ones for
        // the credit side.
        header.insert(s("Yaziile"), voucherWords(sides.credit));
    }
    preview_ = printReceipt(ctx_, this, profile(), header, receipt_.lines);
}

void ReceiptSlipForm::design() {
    designReceipt(ctx_, this, profile(), headerFromScreen(), receipt_.lines);
}

// The voucher check comes first, so that an empty voucher gets a message and not just a move of
// the cursor.
void ReceiptSlipForm::exportLines() {
    if (window_.voucher && grid_->rowCount() == 0) {
        ctx_.prompter().warning(s("Ekranda Aktarılacak Bilgi Yok"));
        return;
    }
    if (!opened_) {
        fisno_->setFocus();
        return;
    }
    exporting::exportGridAsked(ctx_, *grid_, {.open = exporting::documentOpener(ctx_)});
}

// Writes one salary card per line from the current row down, overwriting lines already there and
// appending when they run out. With two lines, the cursor on row 1 and three cards, rows 1 to 3
// are filled and an empty row 4 is added for further entry.
void ReceiptSlipForm::runSalaries() {
    if (!opened_)
        return;
    const auto cards = salaryCards(db(), ctx_.sirketBilgileri().SIRKOD);
    if (cards.empty())
        return;
    // Without a current cell the grid reports row -1, and filling starts at the first line.
    int row = std::max(grid_->currentRow(), 0);
    if (receipt_.lines.empty())
        appendLine(db(), profile(), receipt_);
    const QVariantMap header = headerFromScreen();
    for (const QVariantMap& card : cards) {
        if (row >= static_cast<int>(receipt_.lines.size()))
            appendLine(db(), profile(), receipt_);
        // The reference is taken after any append, because appending may move the lines in memory.
        QVariantMap& line = receipt_.lines[row];
        takeAccount(line, card);
        const double salary = lineAmount(card.value(s("CEKBAKIYE")));
        line.insert(s("TUTAR"), salary);
        line.insert(s("DOVIZTUTAR"), salary);
        line.insert(s("DOVIZTURU"), header.value(s("DOVIZTURU")));
        line.insert(s("ACIKLAMA"), header.value(s("ACIKLAMA")));
        ++row;
    }
    if (row >= static_cast<int>(receipt_.lines.size()))
        appendLine(db(), profile(), receipt_);
    showLines();
    recomputeTotals();
}

// The lines alone decide whether closing asks to save; the header fields are not compared.
bool ReceiptSlipForm::anyChanged() const {
    for (const QVariantMap& line : receipt_.lines) {
        if (lineChanged(line))
            return true;
    }
    return false;
}

// Ignoring the event keeps the window open. Vouchers leave the decision to voucherClose; other
// windows ask when lines have changed, and a No closes without saving. A save or deletion that has
// set closing_ passes both checks.
void ReceiptSlipForm::closeEvent(QCloseEvent* event) {
    if (window_.voucher && !closing_ && !voucherClose()) {
        event->ignore();
        return;
    }
    if (!window_.voucher && !closing_ && opened_ && anyChanged() && !fromStatement_) {
        const auto answer = ctx_.prompter().ask(s("YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTERMİSİNİZ "),
                                                session::Answer::Yes | session::Answer::No,
                                                session::Answer::Yes, s("Dikkat"));
        // A refused or failed save keeps the window and what was typed.
        if (answer == session::Answer::Yes && !saveNow()) {
            event->ignore();
            return;
        }
    }
    finishClose();
    QWidget::closeEvent(event);
}

// A failed release is shown to the user but does not stop the window from closing. reserved_ is
// cleared either way, so the release is not tried twice.
void ReceiptSlipForm::finishClose() {
    closing_ = true;  // the fields losing the focus as the window goes check nothing
    if (reserved_ && opened_) {
        try {
            releaseReservation(db(), profile(), ctx_.sirketBilgileri().SIRKOD,
                               receipt_.header.value(s("FISNO")).toDouble());
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
        }
        reserved_ = false;
    }
    // refreshFlag points to a member of the session's company data and may be null for a window
    // that has none. A value of 1 asks for a refresh, and it is reset before the list reloads so
    // that the request is served once.
    if (window_.refreshFlag && ctx_.sirketBilgileri().*window_.refreshFlag == 1) {
        ctx_.sirketBilgileri().*window_.refreshFlag = 0;
        // The cast gives null when no such list is open or the window found is not a ReceiptList,
        // and then there is nothing to refresh.
        if (auto* list = dynamic_cast<ReceiptList*>(ctx_.forms().latest(window_.listClass)))
            list->refresh();
    }
}

}  // namespace zitra::cash
