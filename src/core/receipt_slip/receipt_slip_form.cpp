/*
 * Builds the receipt window and carries a receipt between the record in memory, the header fields
 * and the grid. The constructor builds the fields, fills the combo boxes, then starts or loads a
 * receipt; showHeader writes the record out, and headerFromScreen lays the typed values over a
 * copy of it. The methods share receipt_ with its header and lines, rate_ as the rate in force,
 * and opened_, which tells whether there is a receipt to act on. A new currency or rate is written
 * into the lines before grid and totals are shown again.
 */
#include "receipt_slip/receipt_slip_form.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "card_form/invalid_number.h"
#include "card_form/number_keys.h"
#include "code_forms/code_form_parts.h"
#include "db/column_widths.h"
#include "db/held_rows.h"
#include "format/display_mask.h"
#include "format/figure_text.h"
#include "format/number_text.h"
#include "receipt_slip/receipt_lines.h"
#include "receipt_slip/receipt_store.h"
#include "receipt_slip/slip_text.h"
#include "session/date_refusal.h"
#include "session/form_registry.h"
#include "session/lookup_items.h"
#include "ui/date_box.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "ui/text_limit.h"
#include "ui/touch_panels.h"
#include "ui/window_actions.h"

namespace zitra::receipt_slip {

namespace {

// Fourteen whole digits: a figure of the largest magnitude a slip can hold.
constexpr double kWidestTotal = 12345678901234.5;

// Clears first, so filling again does not double the entries. The value goes in as item data,
// which select and comboCode read back; the text is just what the user sees.
void fill(QComboBox* combo, const session::ChoiceItems& items) {
    combo->clear();
    for (const auto& [value, text] : items) combo->addItem(text, value);
}

// Selects the first entry whose value matches. With no match nothing is selected, which
// headerFromScreen relies on to tell a stored workplace that is no longer listed from a chosen
// one.
void select(QComboBox* combo, const QVariant& value) {
    for (int i = 0; i < combo->count(); ++i) {
        // Numbers are compared as well because the same code can be written in two ways: "05" and
        // "5" differ as text but are both 5. Zero is left out, as text that is no number also
        // converts to 0 and "USD" would then match "EUR".
        if (combo->itemData(i).toString() == value.toString() ||
            (value.toDouble() != 0 && combo->itemData(i).toDouble() == value.toDouble())) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    combo->setCurrentIndex(-1);
}

// No selection gives 0, and so does an entry whose value is not a number, so it suits code lists
// but not the currency box, whose values are names.
double comboCode(const QComboBox* combo) {
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toDouble();
}

}  // namespace

// The order is that of the grid's columns and must match slipCaptions entry for entry; both hold
// eleven. The literal is joined from two pieces, so the space ending the first one keeps ACIKLAMA
// and BELGENO apart.
const QStringList& slipColumns() {
    static const QStringList columns = QString::fromLatin1(
                                           "FIRKOD FIRADI TUTAR DOVIZTUTAR DOVIZTURU MALKODU MALADI ACIKLAMA "
                                           "BELGENO ONCEKIBAKIYE YENIBAKIYE")
                                           .split(QLatin1Char(' '));
    return columns;
}

// Matched to slipColumns by position alone: a caption added or moved here needs the same change
// there, or headings end up over the wrong data.
const QStringList& slipCaptions() {
    static const QStringList captions{s("Cari Kodu"),     s("Cari Hesap Ünvanı"), s("Tutar"),
                                      s("Döviz Tutar"),   s("Döviz Türü"),        s("Stok Kodu"),
                                      s("Stok Adı"),      s("Açıklama"),          s("Belge No"),
                                      s("Önceki Bakiye"), s("Yeni Bakiye")};
    return captions;
}

// The order matters: the fields must exist before they are filled, and the combo boxes must hold
// their entries before showHeader selects in them. A failed start or load leaves the window
// standing with opened_ false.
ReceiptSlipForm::ReceiptSlipForm(session::FormContext& ctx, SlipWindow window,
                                 const session::SlipRequest& request, QWidget* parent)
    : QWidget(parent), ctx_(ctx), window_(std::move(window)) {
    setObjectName(window_.className);
    setWindowTitle(window_.caption);
    // Closing destroys the window, so pointers to it must not be kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Taken before a receipt is started, because actor() passes it on with the reservation and
    // finishClose releases by the same owner.
    owner_ = db::HeldRows::of(db()).newOwner();
    build();
    fillCombos();
    session::DocumentOpenRequest open;
    // A payment hand-off carries its own opening request. With neither kind of request, the
    // default one applies and, outside a voucher window, a new receipt is started.
    const auto* handed = request.get<session::PaymentHandOff>();
    if (handed)
        open = handed->slip;
    else if (const auto* asked = request.get<session::DocumentOpenRequest>())
        open = *asked;
    fromStatement_ = open.FromStatement == 1;
    request_ = open;
    if (window_.captionFor)
        setWindowTitle(window_.captionFor(open));
    // A voucher window begins with an empty voucher even when the request asks for an existing
    // receipt; that choice is made for the other windows alone.
    if (window_.voucher)
        startVoucher();
    else if (open.OpenExisting)
        openExisting(open);
    else
        openNew(open);
    // Skipped when starting or loading failed, as there would be no receipt to put the payment in.
    if (handed && opened_)
        handOff(*handed);
    // Comes last, because it sets fromStatement_ over the value taken from the request.
    if (open.ViewOnly)
        applyViewOnly();
}

ReceiptSlipForm::~ReceiptSlipForm() = default;

// Dereferences the context's pointer without a check, so the context must hold a database for as
// long as the window uses it.
db::Database& ReceiptSlipForm::db() const {
    return *ctx_.database();
}

// Built anew at each call, so the time it carries is that of the action and not that of opening
// the window. owner_ ties a reservation to this window.
SlipActor ReceiptSlipForm::actor() const {
    const auto& login = ctx_.sirketBilgileri();
    return {login.SIRKOD, login.CompanyName,  login.UserCode, login.UserName,
            login.YETKI,  ctx_.clock().now(), owner_};
}

// Creates the fields, the buttons and their keys, lays them out, then applies the window's own
// settings. Object names are more than labels: hidden fields, captions, focus colours and the
// view-only lock find their widgets by them, so renaming one breaks those settings without an
// error.
void ReceiptSlipForm::build() {
    fisno_ = new QLineEdit;
    fisno_->setObjectName(s("Edit1"));
    // The number can be typed in a voucher window alone; elsewhere it is given by the receipt, and
    // headerFromScreen does not read it back.
    fisno_->setReadOnly(!window_.voucher);
    if (window_.voucher)
        card_form::installNumberKeys(fisno_, ctx_.prompter());
    number_ = new QLineEdit;
    number_->setObjectName(s("DBEdit8"));
    card_form::installNumberKeys(number_, ctx_.prompter());
    number_->setReadOnly(window_.receiptNumberFixed);
    date_ = new ui::DateBox;
    date_->setObjectName(s("DBDateEdit1"));
    session::tellRefusedDates(ctx_.prompter(), {date_});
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
    // The typing limit comes from the width of the database column, so a description that is too
    // long is stopped at the keyboard and not at the save.
    ui::limitTextLength(description_, db::columnWidth(db(), profile().headerTable, s("ACIKLAMA")));
    kind_ = new QComboBox;
    kind_->setObjectName(s("DBComboBox1"));
    kind_->addItems(window_.kindItems);
    tradeGroup_ = new QComboBox;
    tradeGroup_->setObjectName(s("DBLookupComboBox4"));
    // Exists with workplaces alone. Code that can run in either kind of window has to test the
    // pointer or workplaces() before using it.
    if (workplaces()) {
        documentNo_ = new QLineEdit;
        documentNo_->setObjectName(s("DBEdit3"));
        card_form::installNumberKeys(documentNo_, ctx_.prompter());
    }

    grid_ = new QTableWidget(0, columns().size());
    grid_->setObjectName(s("DBGrid1"));
    grid_->setHorizontalHeaderLabels(captions());
    grid_->installEventFilter(this);
    // The signal is sent for cells written by code as well as for typed ones, so filling the grid
    // reaches cellEdited too unless signals are held back.
    ui::connect(grid_, &QTableWidget::cellChanged, this, &ReceiptSlipForm::cellEdited);
    limitCellTexts();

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
    difference_ = new QLineEdit;
    difference_->setObjectName(s("Fark"));
    for (QLineEdit* shown : {total_, currencyTotal_, balance_, debitTotal_, debitCurrencyTotal_, difference_})
        shown->setReadOnly(true);
    // A total shows the largest figure a slip can hold whole, measured in the field's own letters.
    const QString widest = format::formatMask(kWidestTotal, kAmountMask);
    for (QLineEdit* shown : {total_, balance_, debitTotal_, debitCurrencyTotal_, difference_})
        shown->setMinimumWidth(ui::widthShowing(*shown, widest));
    // Leaves room for a space and a three-letter currency, which showCurrencyTotal puts after the
    // figure.
    currencyTotal_->setMinimumWidth(ui::widthShowing(*currencyTotal_, widest + QStringLiteral(" USD")));

    // Buttons made here are collected in actions_, which applyViewOnly disables. The list and
    // close buttons below are made by hand and so stay usable in a window opened for viewing.
    const auto button = [this](const char* name, const char* caption, void (ReceiptSlipForm::*slot)()) {
        auto* b = new QPushButton(s(caption));
        b->setObjectName(s(name));
        ui::connect(b, &QPushButton::clicked, this, slot);
        actions_ << b;
        return b;
    };
    QPushButton* saveButton = button("dxButton1", "Kaydet", &ReceiptSlipForm::save);
    QPushButton* deleteButton = button("dxButton2", "Sil", &ReceiptSlipForm::deleteWholeReceipt);
    QPushButton* lineButton = button("dxButton3", "Satır Sil", &ReceiptSlipForm::deleteCurrentLine);
    QPushButton* printButton = button("dxButton5", "Yazdır", &ReceiptSlipForm::print);
    // One button with two roles: it prints papers where the window has them and exports the grid
    // otherwise. F12 makes the same choice, so the two must be changed together.
    QPushButton* excelButton = window_.paperPrint
                                   ? button("dxButton8", "", &ReceiptSlipForm::printPapers)
                                   : button("dxButton8", "Excel", &ReceiptSlipForm::exportLines);
    if (window_.paperPrint)
        excelButton->setText(window_.paperPrint->buttonCaption);
    auto* listButton = new QPushButton(s("Fiş Listesi"));
    listButton->setObjectName(s("dxButton4"));
    listButton->setVisible(!window_.voucherPickList.isEmpty());
    ui::connect(listButton, &QPushButton::clicked, this, &ReceiptSlipForm::pickVoucher);
    auto* closeButton = new QPushButton(s("Çıkış"));
    closeButton->setObjectName(s("dxButton7"));
    ui::connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    // Collected for the same reason as the buttons: a disabled button would not stop its key.
    // Escape is added outside the list, so a window opened for viewing can still be closed from
    // the keyboard.
    keyedActions_ << ui::addShortcutAction(this, s("Kaydet"), Qt::Key_F2, [this] { save(); })
                  << ui::addShortcutAction(this, s("Kayıt Sil"), Qt::Key_F3, [this] { deleteWholeReceipt(); })
                  << ui::addShortcutAction(this, s("Satır Sil"), Qt::Key_F4, [this] { deleteCurrentLine(); })
                  << ui::addShortcutAction(this, s("Yazdır"), Qt::Key_F8, [this] { print(); })
                  << ui::addShortcutAction(this, s("Excele Aktar"), Qt::Key_F12, [this] {
                         if (window_.paperPrint)
                             printPapers();
                         else
                             exportLines();
                     });
    // Design is offered where printing goes through a template; a built-in layout has none to
    // edit.
    if (!window_.builtInPrint.layout)
        keyedActions_ << ui::addShortcutAction(this, s("Form Dizayn"), QKeySequence(), [this] { design(); });
    if (window_.paperPrint)
        keyedActions_ << ui::addShortcutAction(this, window_.paperPrint->designCaption, QKeySequence(),
                                               [this] { designPapers(); });
    if (window_.salaryRun)
        keyedActions_ << ui::addShortcutAction(this, window_.salaryRunCaption, QKeySequence(),
                                               [this] { runSalaries(); });
    ui::addShortcutAction(this, s("Çıkış"), Qt::Key_Escape, [this] { close(); });
    // Shows the window's actions as its right-click menu, which is how the ones without a key are
    // reached.
    setContextMenuPolicy(Qt::ActionsContextMenu);

    using namespace ui;
    // Two arrangements of the same fields. The one without workplaces leaves out documentNo_,
    // which was not created for it, and labels the shared boxes as representative and cash box.
    // The totals group gains the debit fields and the difference when the window is two-sided.
    Column{
        workplaces()
            ? Row{Group{s("Fiş Bilgileri"),
                        {Form{s("İşlem No"), fisno_, br, s("Tarihi"), date_, br, s("Makbuz No"), number_, br,
                              s("Belge No"), documentNo_}}},
                  Group{s(""),
                        {Form{s("Döviz Türü"),      currency_,    br, s("Döviz Kuru"), rate_edit_,      br,
                              s("İş Yeri"),         cashBox_,     br, s("Bölüm"),      representative_, br,
                              s("Açıklama"),        description_, br, s("Türü"),       kind_,           br,
                              s("Ticari İs.Grubu"), tradeGroup_}}}}
            : Row{Group{s("Fiş Bilgileri"),
                        {Form{s("İşlem No"), fisno_, br, s("Makbuz No"), number_, br, s("Tarihi"), date_, br,
                              s("Müşteri Temsilcisi"), representative_, br, s("Kasa  Adı"), cashBox_}}},
                  Group{s(""),
                        {Form{s("Döviz Türü"), currency_, br, s("Döviz Kuru"), rate_edit_, br, s("Açıklama"),
                              description_, br, s("Türü"), kind_, br, s("Ticari İs.Grubu"), tradeGroup_}}}},
        grid_,
        Row{twoSided() ? Group{s("Toplamlar"),
                               {Form{s("Alacak Toplamı"),
                                     br,
                                     s("Tutar"),
                                     total_,
                                     br,
                                     s("Döviz Tutarı"),
                                     currencyTotal_,
                                     br,
                                     s("Borç Toplamı"),
                                     br,
                                     s("Tutar"),
                                     debitTotal_,
                                     br,
                                     s("Döviz Tutarı"),
                                     debitCurrencyTotal_,
                                     br,
                                     s("Seçili Cari Bakiyesi"),
                                     balance_,
                                     br,
                                     s("Fark(+/-)"),
                                     difference_}}}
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
    // The difference is shown with side amounts alone, so it joins the window's own hidden fields.
    // This has to run after attachTo, because findChild sees the fields once they belong to the
    // window.
    QStringList hiddenFields = window_.hiddenFields;
    if (!window_.sideAmounts.enabled)
        hiddenFields << difference_->objectName();
    // The whole row is hidden, so the label goes with its field. A name that matches no widget is
    // passed over, and each form is asked whether it holds the field before its row is touched.
    for (const QString& name : hiddenFields) {
        auto* hidden = findChild<QWidget*>(name);
        for (QFormLayout* form : findChildren<QFormLayout*>()) {
            if (hidden && form->indexOf(hidden) >= 0)
                form->setRowVisible(hidden, false);
        }
    }
    // The new caption is also the one save messages use, since headerCaptionOf reads the label
    // itself.
    for (const auto& [name, caption] : window_.headerCaptions) {
        auto* field = findChild<QWidget*>(name);
        for (QFormLayout* form : findChildren<QFormLayout*>()) {
            if (auto* label = field ? qobject_cast<QLabel*>(form->labelForField(field)) : nullptr)
                label->setText(caption);
        }
    }

    for (const QString& name : window_.navyFields) {
        if (auto* field = findChild<QWidget*>(name))
            ui::showFocusInNavy(field);
    }
    // activated is sent for a choice made by the user, not for one made by code. select()
    // therefore does not start a rate lookup, and code that changes the currency has to call
    // currencyChosen itself.
    ui::connect(currency_, &QComboBox::activated, this, [this](int) { currencyChosen(); });
    ui::connect(rate_edit_, &QLineEdit::editingFinished, this, &ReceiptSlipForm::rateTyped);
    chainHeader();
}

// The same two boxes serve two purposes: department and workplace with workplaces, sales
// representative and cash box without. A failed read of the lists is told, and the window opens
// with whatever they hold.
void ReceiptSlipForm::fillCombos() {
    if (workplaces()) {
        // Read as the window opens: the login's lists hold neither.
        try {
            for (const char* dataset : {"isyeri", "bolum"}) code_forms::reopenLookup(ctx_, s(dataset));
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
        }
        fill(representative_, session::lookupItems(ctx_, s("bolum"), s("KODU"), s("ADI")));
        fill(cashBox_, session::lookupItems(ctx_, s("isyeri"), s("KODU"), s("ADI")));
    } else {
        fill(representative_, session::lookupItems(ctx_, s("SATICIT"), s("KODU"), s("ADI")));
        fill(cashBox_, session::lookupItems(ctx_, s("KASATANIMT"), s("KODU"), s("ADI")));
    }
    // Currencies are stored by name, so the name is both the value and the text shown.
    fill(currency_, session::lookupItems(ctx_, s("DOVIZTURT"), s("ADI"), s("ADI")));
    fill(tradeGroup_, session::lookupItems(ctx_, s("TGRUP"), s("KODU"), s("ADI")));
    // The company's own money is always offered, listed or not.
    const QString local = ctx_.sirketBilgileri().PARA;
    // currencyChosen and headerFromScreen fall back on this currency, so it must be there to
    // select. The search before the insert avoids a second entry when the list already has it.
    if (!local.isEmpty() && currency_->findData(local) < 0)
        currency_->insertItem(0, local, local);
}

// Starts an unsaved receipt: the profile's defaults, then what startsFrom changes in them, then
// the company's currency where none was given. If startReceipt fails, opened_ stays false, and
// saving or printing by template just puts the focus back in the number field.
void ReceiptSlipForm::openNew(const session::DocumentOpenRequest& request) {
    QVariantMap header = profile().headerDefaults;
    std::function<void(db::Database&)> alsoSaved;
    if (window_.startsFrom)
        window_.startsFrom(request, header, alsoSaved);
    if (!header.contains(s("DOVIZTURU")))
        header.insert(s("DOVIZTURU"), ctx_.sirketBilgileri().PARA);
    QDate date = ctx_.clock().today();
    // A work date that is empty or not in the expected form is ignored, and today's date stands.
    if (window_.datedByWorkDate) {
        const QDate workDate = QDate::fromString(ctx_.sirketBilgileri().WorkDate, s("dd.MM.yyyy"));
        if (workDate.isValid())
            date = workDate;
    }
    // Written after startsFrom, so a date set there does not survive.
    header.insert(s("FISTAR"), date);
    try {
        receipt_ = startReceipt(db(), profile(), actor(), header);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    // Has to follow startReceipt, whose result replaces the whole of receipt_ and would drop work
    // attached earlier.
    receipt_.alsoSaved = std::move(alsoSaved);
    // Tells finishClose that a reservation is there to be released if the window closes.
    reserved_ = true;
    opened_ = true;
    rate_ = header.value(s("DOVIZKUR")).toDouble();
    showHeader();
    showLines();
}

// Loads a stored receipt by number. A database error leaves the number standing in the field, a
// receipt that is not found clears it, and in both cases opened_ is not set.
void ReceiptSlipForm::openExisting(const session::DocumentOpenRequest& request) {
    fisno_->setText(format::formatGeneral(request.FISNO));
    std::optional<Receipt> loaded;
    try {
        // A list line of another type (an instalment, a quick payment) names no receipt of this window.
        if (profile().store.load)
            loaded = profile().store.load(db(), profile(), actor(), request.FISTUR, request.FISNO);
        else if (request.FISTUR == 0 || request.FISTUR == profile().documentType)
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
    receipt_ = std::move(*loaded);
    opened_ = true;
    // Accounts of stored lines count as confirmed from the start, so confirmedAccount accepts them
    // without a look at the chart until their code or name is changed.
    if (window_.textAccounts.enabled) {
        for (const QVariantMap& line : receipt_.lines)
            if (namesAccount(line))
                confirmAccount(line);
    }
    rate_ = receipt_.header.value(s("DOVIZKUR")).toDouble();
    showHeader();
    showLines();
}

// Puts a payment handed over by another window into the first line. The currency is settled first,
// because it decides the rate used for the line's currency amount.
void ReceiptSlipForm::handOff(const session::PaymentHandOff& handed) {
    const QString local = ctx_.sirketBilgileri().PARA;
    // A foreign currency handed over becomes the receipt's: an account kept in it would otherwise be refused.
    if (!handed.DOVIZTURU.isEmpty() && handed.DOVIZTURU != local) {
        // A currency missing from the list is added, or select would leave the box empty.
        if (currency_->findData(handed.DOVIZTURU) < 0)
            currency_->addItem(handed.DOVIZTURU, handed.DOVIZTURU);
        select(currency_, handed.DOVIZTURU);
        // Called by hand because selecting by code sends no signal; without it rate_ would still
        // be that of the previous currency.
        currencyChosen();
    }
    if (receipt_.lines.empty())
        appendLine(db(), profile(), receipt_);
    QVariantMap& line = receipt_.lines.front();
    line.insert(s("FIRKOD"), handed.FIRKOD);
    line.insert(s("FIRADI"), handed.FIRADI);
    line.insert(s("TUTAR"), lineAmount(handed.TUTAR));
    line.insert(s("ACIKLAMA"), handed.ACIKLAMA);
    // Read back from the box and not taken from the hand-off: currencyChosen returns to the local
    // currency when no rate is found, and the line must state what the header does.
    line.insert(s("DOVIZTURU"), currency_->currentData().toString());
    // The document hands its local total in both amounts; the receipt's currency amount follows its rate.
    line.insert(s("DOVIZTUTAR"), currency_->currentData().toString() == local
                                     ? lineAmount(handed.DOVIZTUTAR)
                                     : toCurrency(handed.TUTAR, rate_));
    showLine(0);
    accountEntered(0);
    recomputeTotals();
}

// Locks a receipt opened for viewing. With viewOnlyPrints the print button, its key and the design
// action stay in use; the other collected buttons and keys are disabled.
void ReceiptSlipForm::applyViewOnly() {
    for (QPushButton* action : actions_)
        action->setEnabled(window_.viewOnlyPrints && action->objectName() == QLatin1String("dxButton5"));
    // A slip opened to be viewed answers none of the writing commands' keys either.
    for (QAction* action : keyedActions_)
        action->setEnabled(window_.viewOnlyPrints &&
                           (action->text() == s("Yazdır") || action->text() == s("Form Dizayn")));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (QLineEdit* field : {number_, description_, rate_edit_}) field->setReadOnly(true);
    if (documentNo_)
        documentNo_->setReadOnly(true);
    // These are disabled outright, while the text fields above stay readable and can still be
    // selected and copied from.
    for (QWidget* field : std::initializer_list<QWidget*>{date_, representative_, cashBox_, currency_})
        field->setEnabled(false);
    // Keeps closeEvent from asking about changes and pickChartAccount from opening its list.
    fromStatement_ = true;
}

// Writes the held header into the fields, the counterpart of headerFromScreen. A column added to
// one usually needs its place in the other, or it is shown and not saved, or the reverse.
void ReceiptSlipForm::showHeader() {
    const QVariantMap& h = receipt_.header;
    fisno_->setText(format::formatFigure(h.value(s("FISNO")).toDouble()));
    number_->setText(format::formatFigure(h.value(s("MAKBUZNO")).toDouble()));
    date_->setDate(h.value(s("FISTAR")).toDate());
    select(representative_, h.value(workplaces() ? s("BOLUM") : s("SATICINO")));
    select(cashBox_, h.value(workplaces() ? s("ISYERI") : s("KASAKODU")));
    if (documentNo_) {
        const double documentNo = h.value(s("BELGENO")).toDouble();
        // A number of 0 is shown as blank, and headerFromScreen reads blank back as 0, so an
        // untouched field keeps its value.
        documentNo_->setText(documentNo == 0 ? QString() : format::formatFigure(documentNo));
    }
    select(currency_, h.value(s("DOVIZTURU")));
    rate_edit_->setText(format::formatFigure(h.value(s("DOVIZKUR")).toDouble()));
    description_->setText(h.value(s("ACIKLAMA")).toString());
    // findText gives -1 for a kind that is not in the list, which leaves nothing selected.
    kind_->setCurrentIndex(kind_->findText(h.value(profile().kindColumn).toString()));
    select(tradeGroup_, h.value(s("TGKODU")));
    if (twoSided()) {
        showSideTotals();
        return;
    }
    // One-sided totals come from the header as it was stored or started; from the next
    // recomputeTotals on they are summed from the lines.
    total_->setText(format::formatMask(h.value(s("TUTAR")).toDouble(), kAmountMask));
    showCurrencyTotal(h.value(s("DOVIZTUTAR")).toDouble());
}

// Starts from a copy of the held header, so columns without a field on the screen pass through
// unchanged. It changes nothing in the window, so printing, saving and account checks can call it
// freely.
QVariantMap ReceiptSlipForm::headerFromScreen() const {
    QVariantMap h = receipt_.header;
    // Outside a voucher window the number remains the one the receipt holds, whatever the field
    // shows.
    if (window_.voucher)
        h.insert(s("FISNO"), format::parseNumber(fisno_->text().trimmed()).value_or(0));
    // Text that is no number becomes 0 here without a message. saveNow therefore checks the field
    // before it calls this; other callers get the 0.
    h.insert(s("MAKBUZNO"), format::parseNumber(number_->text().trimmed()).value_or(0));
    h.insert(s("FISTAR"), date_->date());
    if (workplaces()) {
        // A stored workplace or department the company's table no longer lists stays as it was.
        if (cashBox_->currentIndex() >= 0)
            h.insert(s("ISYERI"), comboCode(cashBox_));
        if (representative_->currentIndex() >= 0)
            h.insert(s("BOLUM"), comboCode(representative_));
        h.insert(s("BELGENO"), format::parseNumber(documentNo_->text().trimmed()).value_or(0));
    } else {
        // A member without the representative field keeps the one its header was stored or started with.
        if (!window_.hiddenFields.contains(representative_->objectName())) {
            h.insert(s("SATICINO"), comboCode(representative_));
            h.insert(s("SATICIADI"), representative_->currentText());
        }
        h.insert(s("KASAKODU"), comboCode(cashBox_));
        // A member without the cash box field keeps its name empty.
        if (!window_.hiddenFields.contains(cashBox_->objectName()))
            h.insert(s("KASAADI"), cashBox_->currentIndex() < 0 ? QString() : cashBox_->currentText());
    }
    h.insert(s("DOVIZTURU"), currency_->currentIndex() < 0 ? ctx_.sirketBilgileri().PARA
                                                           : currency_->currentData().toString());
    // The rate comes from rate_, not from the text of its field, so an unfinished or refused entry
    // does not reach the header.
    h.insert(s("DOVIZKUR"), rate_);
    h.insert(s("ACIKLAMA"), description_->text());
    // A member that shows no kind keeps the one its header was stored or started with.
    if (!profile().kindColumn.isEmpty() && !window_.hiddenFields.contains(kind_->objectName()))
        h.insert(profile().kindColumn, kind_->currentText());
    h.insert(s("TGKODU"), comboCode(tradeGroup_));
    return h;
}

// Settles the rate for the chosen currency, then writes the currency into the lines. The local
// currency has rate 1, a voucher starts from 1 until a rate is typed, and other windows ask for
// the stored rate of the receipt's date. Without such a lookup the previous rate stays.
void ReceiptSlipForm::currencyChosen() {
    const QString currency = currency_->currentData().toString();
    const QString local = ctx_.sirketBilgileri().PARA;
    const double previousRate = rate_;
    if (currency.isEmpty() || currency == local) {
        select(currency_, local);
        rate_ = 1;
    } else if (window_.voucher) {
        rate_ = 1;  // a voucher's rate is typed after its currency
    } else if (window_.storedRate) {
        const auto found = window_.storedRate(ctx_, date_->date(), currency);
        // With no rate for that date the choice is undone and the receipt returns to the local
        // currency at rate 1.
        if (!found) {
            select(currency_, local);
            rate_ = 1;
        } else {
            rate_ = *found;
        }
    }
    rate_edit_->setText(format::formatFigure(rate_));
    // Takes the currency from the box, which may have gone back to the local one above.
    for (int row = 0; row < static_cast<int>(receipt_.lines.size()); ++row)
        receipt_.lines[row].insert(s("DOVIZTURU"), currency_->currentData().toString());
    // The rate the currency brings is the voucher's new rate as much as a typed one.
    if (window_.sideAmounts.enabled && rate_ != previousRate) {
        sideAmountsAtRate();
        recomputeTotals();
    }
    showLines();
}

// Takes over a typed rate. An unreadable one is refused and the field goes back to the rate in
// force, so field and rate_ agree again.
void ReceiptSlipForm::rateTyped() {
    // A rate left empty is refused when the grid is entered, not here.
    if (window_.gridEntry.enabled() && rate_edit_->text().trimmed().isEmpty())
        return;
    const auto typed = format::parseNumber(rate_edit_->text().trimmed());
    if (!typed) {
        ctx_.prompter().warning(card_form::invalidNumberMessage(s("Döviz Kuru"), rate_edit_->text()));
        rate_edit_->setText(format::formatFigure(rate_));
        return;
    }
    // editingFinished also comes when the field is left without a change. Going on would recompute
    // the currency amounts and overwrite those typed by hand.
    if (*typed == rate_)
        return;
    rate_ = *typed;
    if (window_.sideAmounts.enabled)
        sideAmountsAtRate();
    else
        for (QVariantMap& line : receipt_.lines)
            line.insert(s("DOVIZTUTAR"), toCurrency(line.value(s("TUTAR")).toDouble(), rate_));
    showLines();
    recomputeTotals();
}

// Sums the lines as they stand, whether or not they name an account. Two-sided windows leave it to
// showSideTotals.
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
    showCurrencyTotal(currencyTotal);
}

// Adds the currency's name from the box, so the figure has to be shown again after the currency
// changes for the name to be right.
void ReceiptSlipForm::showCurrencyTotal(double amount) {
    currencyTotal_->setText(format::formatMask(amount, kAmountMask) + QLatin1Char(' ') +
                            currency_->currentText());
}

// Makes one kind of slip window known to the registry. The two request types named here are the
// ones the constructor looks for; a new one has to be added in both places.
void registerSlipWindow(session::FormRegistry& registry, const SlipWindow& window) {
    // A window without a list class is registered without being named as the editor of a list.
    if (!window.listClass.isEmpty())
        registry.declareListEditor(window.listClass, window.className);
    registry.registerForm<session::PaymentHandOff, session::DocumentOpenRequest>(
        window.className,
        [window](session::FormContext& ctx, const session::SlipRequest& request) -> QWidget* {
            // The description comes from the lambda's own copy, so the caller's SlipWindow may be
            // gone by the time a window is opened. The new window frees itself on closing.
            return new ReceiptSlipForm(ctx, window, request);
        },
        window.opening);
}

}  // namespace zitra::receipt_slip
