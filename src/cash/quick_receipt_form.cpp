/*
 * Runs the one-line cash receipt window for both quick collection and quick payment; the
 * QuickWindow passed in supplies the profile that tells them apart. receipt_ is the working copy:
 * startNext() or a load fills it, showReceipt() puts it on screen, and lineFromFields() writes the
 * screen back before a save, a print or a comparison. The window holds a reserved FISNO under
 * owner_ until the receipt is saved, deleted or given up, and reservedFisno_ is 0 when there is
 * none to release. A save whose commit went unanswered leaves a mark in receipt_, which is settled
 * before the next save or delete.
 */
#include "cash/quick_receipt_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "accounts/account_classes.h"
#include "accounts/receipt_accounts.h"
#include "card_form/invalid_number.h"
#include "card_form/number_keys.h"
#include "cash/cash_receipts.h"
#include "db/change_counter.h"
#include "db/column_widths.h"
#include "db/held_rows.h"
#include "format/date_text.h"
#include "format/display_mask.h"
#include "format/masks.h"
#include "format/number_text.h"
#include "receipt_slip/receipt_lines.h"
#include "receipt_slip/receipt_print.h"
#include "receipt_slip/receipt_store.h"
#include "session/date_refusal.h"
#include "session/lookup_items.h"
#include "session/open_requests.h"
#include "shell/pick_list_classes.h"
#include "text/source_text.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "ui/text_limit.h"
#include "ui/window_actions.h"

namespace zitra::cash {

using namespace receipt_slip;

namespace {

using text::s;

QString numberOrBlank(double value) {
    // Zero stands for no number on this window, so a FISNO, account code or amount of 0 shows as
    // an empty field, which save() then treats as missing.
    return value == 0 ? QString() : format::formatGeneral(value);
}

// A typed field's number; text that is none counts as empty (the save refuses an amount that is no number).
double typedNumber(const QString& text) {
    return format::parseNumber(text.trimmed()).value_or(0);
}

}  // namespace

QuickWindow quickCollectionWindow() {
    return {&quickCollection(), s("TTahsilatGirisiHizli"), s("Hızlı Tahsilat  Girişi")};
}

QuickWindow quickPaymentWindow() {
    return {&quickPayment(), s("TtediyeHizli"), s("Hızlı Tediye  Girişi")};
}

// startNext() runs before the request is looked at, so a request meets a window that already holds
// a new receipt. Opening a stored one then gives that reservation back through take().
QuickReceiptForm::QuickReceiptForm(session::FormContext& ctx, QuickWindow window,
                                   const session::SlipRequest& request, QWidget* parent)
    : QWidget(parent), ctx_(ctx), window_(std::move(window)) {
    setObjectName(window_.className);
    setWindowTitle(window_.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    // The owner must exist before startNext(), since actor() carries it into the reservation and
    // releaseOwn() later releases by it.
    owner_ = db::HeldRows::of(db()).newOwner();

    const auto edit = [this](const char* name, bool numeric) {
        auto* field = new QLineEdit;
        field->setObjectName(s(name));
        if (numeric)
            card_form::installNumberKeys(field, ctx_.prompter());
        // Qt calls the filter installed last first, so the form sees Enter, F11 and the arrow keys
        // before any filter set on the field earlier.
        field->installEventFilter(this);
        return field;
    };
    fisno_ = edit("Edit1", true);
    number_ = edit("DBEdit8", true);
    date_ = new ui::DateBox;
    date_->setObjectName(s("DBDateEdit1"));
    session::tellRefusedDates(ctx_.prompter(), {date_});
    cashBox_ = new QComboBox;
    cashBox_->setObjectName(s("DBLookupComboBox1"));
    // The box shows ADI and keeps KODU as its data; showReceipt() finds the entry by that code and
    // lineFromFields() reads it back as KASAKODU.
    for (const auto& [value, text] : session::lookupItems(ctx_, s("KASATANIMT"), s("KODU"), s("ADI")))
        cashBox_->addItem(text, value);
    account_ = edit("DBEdit3", true);
    title_ = edit("DBEdit2", false);
    title_->setReadOnly(true);
    description_ = edit("DBEdit1", false);
    ui::limitTextLength(description_, db::columnWidth(db(), profile().lineTable, s("ACIKLAMA")));
    amount_ = edit("DBEdit4", true);
    balance_ = new QLineEdit;
    balance_->setObjectName(s("bakiye"));
    balance_->setReadOnly(true);

    const auto button = [this](const char* name, const char* caption, auto slot) {
        auto* b = new QPushButton(s(caption));
        b->setObjectName(s(name));
        b->setAutoDefault(false);
        ui::connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    QPushButton* saveButton = button("dxButton1", "Kaydet", [this] { save(); });
    QPushButton* deleteButton = button("dxButton2", "Sil", [this] { deleteReceipt(); });
    QPushButton* printButton = button("dxButton5", "Yazdır", [this] { print(); });
    QPushButton* closeButton = button("dxButton7", "Çıkış", [this] { close(); });
    ui::addShortcutAction(this, s("Kaydet "), Qt::Key_F2, [this] { save(); });
    ui::addShortcutAction(this, s("Kayıt Sil"), Qt::Key_F3, [this] { deleteReceipt(); });
    ui::addShortcutAction(this, s("Yazdır"), Qt::Key_F8, [this] { print(); });
    // The designer gets receipt_ as it stands at the click; unlike print(), this does not first
    // take over what has been typed.
    ui::addShortcutAction(this, s("Form Dizayn"), QKeySequence(),
                          [this] { designReceipt(ctx_, this, profile(), receipt_.header, receipt_.lines); });
    ui::addShortcutAction(this, s("Çıkış"), Qt::Key_Escape, [this] { close(); });
    setContextMenuPolicy(Qt::ActionsContextMenu);

    using namespace ui;
    Column{Form{s("İşlem No"),
                fisno_,
                br,
                s("Makbuz /Bordro"),
                number_,
                br,
                s("Tarihi"),
                date_,
                br,
                s("Kasa  Adı"),
                cashBox_,
                br,
                s("Cari Kodu"),
                Row{account_, s("[F11 ] Cari Listesi")},
                br,
                s("Cari Ünvanı"),
                title_,
                br,
                s("Açıklama"),
                description_,
                br,
                s("Tutar"),
                amount_},
           Row{Group{s("Toplamlar"), {Form{s("Seçili Cari Bakiyesi"), balance_}}}, st,
               Column{saveButton, deleteButton}, Column{printButton, closeButton}}}
        .attachTo(this);

    startNext();
    // A statement line opens the stored receipt behind it.
    if (const auto* open = request.get<session::DocumentOpenRequest>(); open && open->OpenExisting) {
        fisno_->setText(numberOrBlank(open->FISNO));
        loadByFisno();
    }
    // A document hands its account (and an amount, when it gives one) to the new receipt.
    if (const auto* handed = request.get<session::PaymentHandOff>(); handed && handed->FIRKOD != 0) {
        // Setting the text sends no focus event, so accountLeft() is called by hand. When it finds
        // no active card the title stays empty and the focus is not moved to the amount.
        account_->setText(numberOrBlank(handed->FIRKOD));
        accountLeft();
        amount_->setText(numberOrBlank(handed->TUTAR));
        if (!title_->text().isEmpty())
            amount_->setFocus();
    }
}

QuickReceiptForm::~QuickReceiptForm() = default;

// The context must hold a database for as long as this window is in use.
db::Database& QuickReceiptForm::db() const {
    return *ctx_.database();
}

SlipActor QuickReceiptForm::actor() const {
    const auto& login = ctx_.sirketBilgileri();
    return {login.SIRKOD, login.CompanyName,  login.UserCode, login.UserName,
            login.YETKI,  ctx_.clock().now(), owner_};
}

// Gives the receipt's first line, adding one when there is none, so a call can change receipt_.
// The reference holds until receipt_ is assigned anew or its lines grow.
QVariantMap& QuickReceiptForm::line() {
    if (receipt_.lines.empty())
        appendLine(db(), profile(), receipt_);
    return receipt_.lines.front();
}

void QuickReceiptForm::startNext() {
    QVariantMap header = profile().headerDefaults;
    const auto workDate = format::parseDate(ctx_.sirketBilgileri().WorkDate);
    // A work date that cannot be parsed falls back to the clock's today.
    header.insert(s("FISTAR"), workDate ? *workDate : ctx_.clock().today());
    try {
        receipt_ = startReceipt(db(), profile(), actor(), header);
        reservedFisno_ = receipt_.header.value(s("FISNO")).toDouble();
    } catch (const db::DbError& error) {
        // The window stays open on an empty receipt: its FISNO shows blank, and both save() and
        // print() stop on a blank FISNO.
        ctx_.prompter().error(error.message());
        receipt_ = {};
        reservedFisno_ = 0;
    }
    balance_->clear();
    showReceipt();
    account_->setFocus();
}

void QuickReceiptForm::showReceipt() {
    const QVariantMap& h = receipt_.header;
    fisno_->setText(numberOrBlank(h.value(s("FISNO")).toDouble()));
    number_->setText(numberOrBlank(h.value(s("MAKBUZNO")).toDouble()));
    date_->setDate(h.value(s("FISTAR")).toDate());
    const int box = cashBox_->findData(h.value(s("KASAKODU")));
    // A cash box code that is not in the list gives index -1, which leaves nothing selected;
    // lineFromFields() turns that into KASAKODU 0.
    cashBox_->setCurrentIndex(box);
    const QVariantMap shown = receipt_.lines.empty() ? QVariantMap{} : receipt_.lines.back();
    account_->setText(numberOrBlank(shown.value(s("FIRKOD")).toDouble()));
    title_->setText(shown.value(s("FIRADI")).toString());
    description_->setText(shown.value(s("ACIKLAMA")).toString());
    amount_->setText(numberOrBlank(shown.value(s("TUTAR")).toDouble()));
}

// Does nothing when no number is held, so repeated calls do no harm. The release goes by owner_,
// not by number. reservedFisno_ is cleared even after a database error, so the error is told once
// and a close can go on.
void QuickReceiptForm::releaseOwn() {
    if (reservedFisno_ == 0)
        return;
    try {
        releaseReservation(db(), profile(), owner_);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    reservedFisno_ = 0;
}

// With 120 reserved, loading 95 releases the reservation and leaves reservedFisno_ at 0; loading
// 120 itself keeps it.
void QuickReceiptForm::take(Receipt loaded) {
    // The new receipt this window had begun is given up for the stored one.
    if (loaded.header.value(s("FISNO")).toDouble() != reservedFisno_)
        releaseOwn();
    receipt_ = std::move(loaded);
    showReceipt();
}

void QuickReceiptForm::loadByFisno() {
    const QString text = fisno_->text().trimmed();
    if (text.isEmpty()) {
        number_->setFocus();
        return;
    }
    const auto loaded = loadReceipt(db(), profile(), ctx_.sirketBilgileri().SIRKOD, typedNumber(text));
    // A miss leaves receipt_ and its reservation as they were, but the field is now blank, which
    // stops save() until a number is back in it.
    if (!loaded) {
        ctx_.prompter().information(s("Fiş Kaydı Bulunamadı !"));
        fisno_->clear();
        fisno_->setFocus();
        return;
    }
    take(*loaded);
    number_->setFocus();
}

// Unlike in loadByFisno(), a miss is silent: the typed number stays as the number of the receipt
// being written, and the focus moves on to the date.
void QuickReceiptForm::loadByNumber() {
    const QString text = number_->text().trimmed();
    if (!text.isEmpty()) {
        const auto loaded =
            loadReceiptByNumber(db(), profile(), ctx_.sirketBilgileri().SIRKOD, typedNumber(text));
        if (loaded)
            take(*loaded);
    }
    date_->setFocus();
}

// Runs when the account field loses focus and after a pick, so it may run several times for one
// code. The balance is filled in before the card is tested and therefore shows even when no active
// card is found.
void QuickReceiptForm::accountLeft() {
    const QString text = account_->text().trimmed();
    if (text.isEmpty())
        return;
    const double code = typedNumber(text);
    const QString company = ctx_.sirketBilgileri().SIRKOD;
    const auto card = activeAccountCard(db(), company, code);
    balance_->setText(format::formatMask(accounts::shownBalance(db(), company, code), s("###,##0.#0")));
    if (!card) {
        if (ctx_.prompter().ask(s("Cari Kaydı Tanımlı Değil, Eklemek İstermisiniz ?"),
                                session::Answer::Yes | session::Answer::No, session::Answer::Yes,
                                s("Dikkat")) == session::Answer::Yes) {
            ctx_.forms().open(QString::fromLatin1(accounts::kAccountCardClass),
                              QVariantMap{{s("FIRKOD"), code}, {s("mode"), s("typed")}});
        } else {
            // A blank code makes the next accountLeft() return at once, so the question is not
            // repeated when the focus moves again.
            account_->clear();
            description_->clear();
            account_->setFocus();
        }
        return;
    }
    takeAccount(line(), *card);
    title_->setText(line().value(s("FIRADI")).toString());
}

void QuickReceiptForm::pickAccount() {
    const auto chosen = ctx_.pickers().pick(QString::fromLatin1(shell::kAccountPickListClass), {});
    if (!chosen)
        return;
    account_->setText(numberOrBlank(chosen->value(s("FIRKOD")).toDouble()));
    accountLeft();
    account_->setFocus();
}

// FocusOut is acted on but still passed on, because the field needs it too; keys handled here
// return true and go no further. The function-level try keeps exceptions from travelling into Qt's
// event loop.
bool QuickReceiptForm::eventFilter(QObject* watched, QEvent* event) try {
    if (event->type() == QEvent::FocusOut && watched == account_ && !closing_)
        accountLeft();
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == fisno_ && enter) {
        loadByFisno();
        return true;
    }
    if (watched == number_ && enter) {
        loadByNumber();
        return true;
    }
    if (watched == account_ && key == Qt::Key_F11) {
        pickAccount();
        return true;
    }
    // Enter and Down walk account, description and amount in a ring once an account is there.
    const QList<QLineEdit*> ring{account_, description_, amount_};
    // A widget outside the ring gives -1 and falls through to the base class. From the amount,
    // index 2, the next is (2 + 1) % 3 = 0, the account again. With a blank account the key is
    // swallowed and the focus stays.
    const auto at = ring.indexOf(qobject_cast<QLineEdit*>(watched));
    if (at >= 0 && (enter || key == Qt::Key_Down)) {
        if (!account_->text().trimmed().isEmpty())
            ring[(at + 1) % ring.size()]->setFocus();
        return true;
    }
    if (at >= 0 && key == Qt::Key_Up) {
        if (at == 0)
            cashBox_->setFocus();
        else
            ring[at - 1]->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

// FISNO is not read from the screen: receipt_ keeps the one it was started or loaded with, so
// typing another number does not redirect a save until Enter loads that receipt. DOVIZTUTAR simply
// repeats TUTAR.
void QuickReceiptForm::lineFromFields() {
    QVariantMap& l = line();
    l.insert(s("FIRKOD"), typedNumber(account_->text()));
    l.insert(s("FIRADI"), title_->text());
    l.insert(s("ACIKLAMA"), description_->text());
    l.insert(s("TUTAR"), lineAmount(typedNumber(amount_->text())));
    l.insert(s("DOVIZTUTAR"), l.value(s("TUTAR")));
    QVariantMap& h = receipt_.header;
    h.insert(s("FISTAR"), date_->date());
    h.insert(s("KASAKODU"), cashBox_->currentIndex() < 0 ? 0 : cashBox_->currentData().toDouble());
    h.insert(s("KASAADI"), cashBox_->currentText());
    h.insert(s("MAKBUZNO"), typedNumber(number_->text()));
}

// The field checks come before receipt_ is touched. The amount check matters to lineFromFields(),
// where text that is no number would turn into 0.
void QuickReceiptForm::save() {
    if (fisno_->text().trimmed().isEmpty()) {
        fisno_->setFocus();
        return;
    }
    if (account_->text().trimmed().isEmpty()) {
        ctx_.prompter().warning(s("Cari Hesap Belirtmediniz"));
        account_->setFocus();
        return;
    }
    if (amount_->text().trimmed().isEmpty()) {
        ctx_.prompter().warning(s("Fişteki Tutar Alanı Boş ..!"));
        amount_->setFocus();
        return;
    }
    // An amount is kept at the two decimals every receipt shows: one typed with more is refused, not rounded.
    if (!format::parseNumber(amount_->text().trimmed(), format::kAmountMask)) {
        ctx_.prompter().warning(card_form::invalidNumberMessage(s("Tutar"), amount_->text()));
        amount_->setFocus();
        return;
    }
    // Both true and false go on. An empty result means the database could not tell whether the
    // earlier save was stored, and saving again now could store the receipt twice.
    if (!settleUnansweredSave().has_value())
        return;
    lineFromFields();
    // The store works on a copy, so what a failed save changed in it stays out of receipt_, apart
    // from the mark carried back below.
    Receipt attempt = receipt_;
    const SlipOutcome outcome = saveReceipt(db(), profile(), actor(), attempt);
    // Whether a save went unanswered is the window's to remember, whatever became of this one.
    receipt_.unansweredMark = attempt.unansweredMark;
    if (!outcome.done()) {
        if (outcome.kind == SlipOutcome::Kind::Failed)
            ctx_.prompter().error(outcome.message);
        else if (!outcome.message.isEmpty())
            ctx_.prompter().warning(outcome.message);
        if (outcome.field == QLatin1String("TUTAR"))
            amount_->setFocus();
        else if (outcome.field == QLatin1String("MAKBUZNO"))
            number_->setFocus();
        else
            account_->setFocus();
        return;
    }
    if (!outcome.message.isEmpty())
        ctx_.prompter().information(outcome.message);
    if (attempt.header.value(s("FISNO")).toDouble() == reservedFisno_)
        reservedFisno_ = 0;  // a saved receipt now
    startNext();
}

// Gives false when nothing was pending or no stored receipt was found, true when the stored one
// was taken over, and no value when the database failed. In the last case the mark is kept,
// because the reset comes after the try, so the next save or delete looks again.
std::optional<bool> QuickReceiptForm::settleUnansweredSave() {
    if (!receipt_.unansweredMark)
        return false;
    // The lookup fills in a copy, and its FISNO is what the stored receipt is loaded by.
    Receipt settled = receipt_;
    std::optional<Receipt> stored;
    try {
        if (receipt_slip::settleUnansweredSave(db(), profile(), actor(), settled) !=
            db::Unanswered::NotStored)
            stored = loadReceipt(db(), profile(), ctx_.sirketBilgileri().SIRKOD,
                                 settled.header.value(s("FISNO")).toDouble());
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return std::nullopt;
    }
    receipt_.unansweredMark.reset();
    if (!stored)
        return false;
    // That save landed: the window holds the receipt as it stored it (its number, counter and line), while
    // the fields keep what they show, which the next save writes over it.
    receipt_ = std::move(*stored);
    if (receipt_.header.value(s("FISNO")).toDouble() == reservedFisno_)
        reservedFisno_ = 0;  // a saved receipt now
    ctx_.prompter().information(db::savedAlreadyMessage());
    return true;
}

// Comparing writes the fields into receipt_, so the old header and line are copied first. If
// either side holds a number both are compared as doubles, so 250 equals 250.00; the rest compare
// as text. FIRADI, KASAADI and DOVIZTUTAR are left out of the comparison.
bool QuickReceiptForm::fieldsDifferFromReceipt() {
    const QVariantMap header = receipt_.header;
    const QVariantMap held = line();
    lineFromFields();
    const QVariantMap& shown = line();
    const auto differs = [](const QVariant& a, const QVariant& b) {
        if (format::holdsNumber(a) || format::holdsNumber(b))
            return a.toDouble() != b.toDouble();
        return a.toString() != b.toString();
    };
    for (const char* field : {"FIRKOD", "ACIKLAMA", "TUTAR"})
        if (differs(held.value(s(field)), shown.value(s(field))))
            return true;
    for (const char* field : {"FISTAR", "KASAKODU", "MAKBUZNO"})
        if (differs(header.value(s(field)), receipt_.header.value(s(field))))
            return true;
    return false;
}

// With FISNO and account both blank there is nothing to delete and the user is told. A receipt
// without stored lines is dropped without a question and its number given back. One with stored
// lines is deleted after a confirmation.
void QuickReceiptForm::deleteReceipt() {
    // A receipt whose save went unanswered is deleted as stored, when it stands.
    if (!settleUnansweredSave().has_value())
        return;
    const double fisno = receipt_.header.value(s("FISNO")).toDouble();
    const bool stored = fisno != 0 && hasStoredLines(db(), profile(), ctx_.sirketBilgileri().SIRKOD, fisno);
    if (!stored) {
        if (fisno_->text().trimmed().isEmpty() && account_->text().trimmed().isEmpty()) {
            ctx_.prompter().warning(s("Ekranda Silinecek Bilgi Yok"));
            fisno_->setFocus();
            return;
        }
        releaseOwn();
        startNext();
        return;
    }
    if (!ctx_.prompter().confirm(s("Fişi Silmek İstiyormusunuz ?"), s("Dikkat"))) {
        // Declining leaves the receipt on screen, so a close that led here is refused while the
        // amount is still filled.
        ctx_.session().DialogResult = session::DialogChoice::Vazgec;
        return;
    }
    const SlipOutcome outcome = receipt_slip::deleteReceipt(db(), profile(), actor(), receipt_);
    if (!outcome.done()) {
        ctx_.prompter().error(outcome.message);
        return;
    }
    if (fisno == reservedFisno_)
        reservedFisno_ = 0;
    startNext();
}

void QuickReceiptForm::print() {
    if (fisno_->text().trimmed().isEmpty()) {
        fisno_->setFocus();
        return;
    }
    lineFromFields();
    // The values added for printing go into a copy and so do not reach a later save. The typed
    // fields have been taken into receipt_ by now, but printing does not store them.
    QVariantMap header = receipt_.header;
    const double amount = line().value(s("TUTAR")).toDouble();
    header.insert(s("TUTAR"), amount);
    header.insert(s("DOVIZTUTAR"), amount);
    // An amount of -250 is worded as 250, while TUTAR keeps its sign.
    header.insert(s("Yaziile"), receiptWords(std::abs(amount)));
    header.insert(s("SIRKETADI"), ctx_.sirketBilgileri().CompanyName);
    printReceipt(ctx_, this, profile(), header, receipt_.lines);
}

std::vector<report::TemplateHanding> QuickReceiptForm::handedTemplates() const {
    return {receipt_slip::receiptHanding(profile(), profile().templateFile)};
}

// The amount field decides whether the close asks: when it is blank the window closes without a
// question, even if other fields are filled.
void QuickReceiptForm::closeEvent(QCloseEvent* event) try {
    // A save whose commit went unanswered is looked for before anything is asked: found stored as the window
    // still shows it, the window ends as after that save; changed since, the close asks as for any change.
    if (!closing_ && receipt_.unansweredMark && settleUnansweredSave().value_or(false) &&
        !fieldsDifferFromReceipt())
        closing_ = true;
    if (!closing_ && !amount_->text().trimmed().isEmpty()) {
        const auto answer = ctx_.pickers().pick(s("Tfrmdialog"), {});
        // A dialog that returns nothing counts as 3, so neither save nor delete runs, the amount
        // is still there and the close is ignored.
        const int choice = answer ? answer->value(s("DialogResult")).toInt() : 3;
        if (choice == 1)
            save();
        else if (choice == 2)
            deleteReceipt();
        // The window stays while a receipt is still on screen (a refused save, a cancelled choice).
        if (!amount_->text().trimmed().isEmpty()) {
            event->ignore();
            return;
        }
    }
    // Set first, so that the account field losing focus during the close no longer starts a lookup
    // and its question. After a save chosen above, startNext() has reserved a fresh number, which
    // releaseOwn() now gives back.
    closing_ = true;
    releaseOwn();
    QWidget::closeEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

}  // namespace zitra::cash
