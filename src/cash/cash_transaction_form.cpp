/*
 * Runs the window that enters, changes and deletes one cash transaction, and the dialog that picks
 * a stored one. record_ keeps the transaction as loaded, with its number and change counter; KODU
 * 0 means it is new. A save lays the screen's values over a copy of record_, so number and counter
 * travel with them. Saving, deleting, opening the list and closing first settle an earlier save
 * whose commit went unanswered, which can turn a new record into a stored one. A finished save or
 * delete returns the window to a new transaction.
 */
#include "cash/cash_transaction_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "browse/browser_widget.h"
#include "card_form/invalid_number.h"
#include "cash/cash_transaction.h"
#include "db/change_counter.h"
#include "db/column_widths.h"
#include "db/commit_in_doubt.h"
#include "format/display_mask.h"
#include "format/masks.h"
#include "format/number_text.h"
#include "session/date_refusal.h"
#include "session/delete_question.h"
#include "session/lookup_items.h"
#include "session/save_read_back.h"
#include "text/source_text.h"
#include "ui/date_box.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"
#include "ui/text_limit.h"
#include "ui/window_actions.h"

namespace zitra::cash {

namespace {

using format::kAmountMask;
using text::s;

// Compares as text and takes the first match. A value the list does not hold leaves the combo
// without a selection, which fromScreen reads as empty; for type and currency the save then
// refuses until the user chooses again.
void select(QComboBox* combo, const QVariant& value) {
    int found = -1;
    for (int i = 0; i < combo->count() && found < 0; ++i) {
        if (combo->itemData(i).toString() == value.toString())
            found = i;
    }
    combo->setCurrentIndex(found);
}

}  // namespace

// Needs an open database: the lists and the text widths are read from it here, once. An entry
// added to a list afterwards shows only in a newly opened window.
CashTransactionForm::CashTransactionForm(session::FormContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx) {
    setObjectName(s("Tkasaislem"));
    setWindowTitle(s("Kasa Devir  -  Giriş Çıkış İşlemi"));
    setAttribute(Qt::WA_DeleteOnClose);

    type_ = new QComboBox;
    type_->setObjectName(s("DBLookupComboBox2"));
    for (const QVariantMap& row : ctx_.database()->rows(s("SELECT ADI FROM kasahrk ORDER BY ADI")))
        type_->addItem(row.value(s("ADI")).toString(), row.value(s("ADI")));
    date_ = new ui::DateBox;
    date_->setObjectName(s("DBDateEdit1"));
    session::tellRefusedDates(ctx_.prompter(), {date_});
    document_ = new QLineEdit;
    document_->setObjectName(s("DBEdit8"));
    // The limit is taken from the database column, so the typed text fits what is stored and a
    // widened column needs no change here.
    ui::limitTextLength(document_, db::columnWidth(*ctx_.database(), s("kasaislem"), s("MAKBUZNO")));
    cashBox_ = new QComboBox;
    cashBox_->setObjectName(s("DBLookupComboBox1"));
    for (const auto& [code, name] : session::lookupItems(ctx_, s("KASATANIMT"), s("KODU"), s("ADI")))
        cashBox_->addItem(name, code);
    description_ = new QLineEdit;
    description_->setObjectName(s("DBEdit2"));
    ui::limitTextLength(description_, db::columnWidth(*ctx_.database(), s("kasaislem"), s("ACIKLAMA")));
    currency_ = new QComboBox;
    currency_->setObjectName(s("DBLookupComboBox4"));
    for (const auto& [code, name] : session::lookupItems(ctx_, s("DOVIZTURT"), s("ADI"), s("ADI")))
        currency_->addItem(name, code);
    const QString local = ctx_.sirketBilgileri().PARA;
    // startNew preselects the company's currency by its item data. Were it absent from the
    // looked-up list, select would find nothing and each new transaction would open without a
    // currency.
    if (!local.isEmpty() && currency_->findData(local) < 0)
        currency_->insertItem(0, local, local);
    amount_ = new QLineEdit;
    amount_->setObjectName(s("DBEdit5"));
    amount_->setAlignment(Qt::AlignRight);

    const auto button = [this](const char* name, const char* caption, auto slot) {
        auto* b = new QPushButton(s(caption));
        b->setObjectName(s(name));
        ui::connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    QPushButton* saveButton = button("dxButton2", "Kaydet (F2)", [this] { save(); });
    QPushButton* deleteButton = button("dxButton1", "Sil (F3)", [this] { remove(); });
    QPushButton* listButton = button("dxButton4", "  İşlem Listesi          (F9)", [this] { bringBack(); });
    QPushButton* closeButton = button("dxButton3", "Çıkış  (Esc)", [this] { close(); });
    // The keys named in the button captions are only text; these actions are what binds them.
    ui::addShortcutAction(this, s("Kaydet"), Qt::Key_F2, [this] { save(); });
    ui::addShortcutAction(this, s("Sil"), Qt::Key_F3, [this] { remove(); });
    ui::addShortcutAction(this, s("İşlem Listesi"), Qt::Key_F9, [this] { bringBack(); });
    ui::addShortcutAction(this, s("Çıkış"), Qt::Key_Escape, [this] { close(); });
    setContextMenuPolicy(Qt::ActionsContextMenu);

    using namespace ui;
    Column{Form{s("İşlem Türü"),       type_,        br, s("Tarihi"),      date_,     br,
                s("Belge No"),         document_,    br, s("Kasa  Adı"),   cashBox_,  br,
                s("Açıklama"),         description_, br, s("Kasa Dövizi"), currency_, br,
                s("Kasa İşlem Tutar"), amount_},
           Row{saveButton, deleteButton, listButton, closeButton}}
        .attachTo(this);

    // Arriving with the tab reason makes a line edit select its whole text, so typing replaces
    // what was there.
    ui::onEnter(type_, [this] { date_->setFocus(Qt::TabFocusReason); });
    ui::onEnter(date_, [this] { document_->setFocus(Qt::TabFocusReason); });
    ui::onEnter(cashBox_, [this] { description_->setFocus(Qt::TabFocusReason); });
    ui::onEnter(currency_, [this] { amount_->setFocus(Qt::TabFocusReason); });
    // The amount shows plain while typed and formatted once left; a figure the field cannot keep (more
    // decimals than it shows) stays as typed, for the save to refuse.
    ui::onLeave(amount_, [this] {
        if (const auto typed = format::parseNumber(amount_->text().trimmed(), kAmountMask))
            amount_->setText(format::formatMask(*typed, kAmountMask));
    });
    amount_->installEventFilter(this);
    // Comes last because it writes to the fields and sets the focus, so the widgets must all
    // exist.
    startNew();
}

// Replaces record_ as a whole, so no number or counter of the previous transaction survives into
// the next save. TUTAR is left out on purpose of the display: a missing amount shows as an empty
// field, not as a formatted zero.
void CashTransactionForm::startNew() {
    record_ = {
        {s("KODU"), 0}, {s("TARIH"), ctx_.clock().today()}, {s("DOVIZTURU"), ctx_.sirketBilgileri().PARA}};
    showRecord(record_);
    type_->setFocus();
}

void CashTransactionForm::showRecord(const QVariantMap& record) {
    select(type_, record.value(s("TIPI")));
    date_->setDate(record.value(s("TARIH")).toDate());
    document_->setText(record.value(s("MAKBUZNO")).toString());
    // Cleared first, so a code that matches nothing leaves no box selected. Codes are compared as
    // numbers, so the types of the column value and the item data need not agree; a code of 0 or
    // null selects nothing.
    cashBox_->setCurrentIndex(-1);
    for (int i = 0; i < cashBox_->count(); ++i) {
        if (record.value(s("KASAKODU")).toDouble() != 0 &&
            cashBox_->itemData(i).toDouble() == record.value(s("KASAKODU")).toDouble())
            cashBox_->setCurrentIndex(i);
    }
    description_->setText(record.value(s("ACIKLAMA")).toString());
    select(currency_, record.value(s("DOVIZTURU")));
    amount_->setText(record.value(s("TUTAR")).isNull()
                         ? QString()
                         : format::formatMask(record.value(s("TUTAR")).toDouble(), kAmountMask));
}

// Starts from record_, so KODU and the change counter come along although no field shows them. The
// amount is not read here: TUTAR keeps its loaded value until save() puts the parsed one in. A
// combo without a selection gives an empty text or 0, which saveCashTransaction refuses.
QVariantMap CashTransactionForm::fromScreen() const {
    QVariantMap record = record_;
    record.insert(s("TIPI"), type_->currentIndex() < 0 ? QString() : type_->currentData().toString());
    record.insert(s("TARIH"), date_->date());
    record.insert(s("MAKBUZNO"), document_->text());
    record.insert(s("KASAKODU"), cashBox_->currentIndex() < 0 ? 0 : cashBox_->currentData().toDouble());
    record.insert(s("KASAADI"), cashBox_->currentIndex() < 0 ? QString() : cashBox_->currentText());
    record.insert(s("ACIKLAMA"), description_->text());
    record.insert(s("DOVIZTURU"),
                  currency_->currentIndex() < 0 ? QString() : currency_->currentData().toString());
    return record;
}

// Turns the column named in a refusal into the object name of its field. The five entries are the
// columns saveCashTransaction can refuse; a new check there needs an entry here, and an object
// name changed in the constructor has to change here too.
void CashTransactionForm::focusField(const QString& column) {
    static const QHash<QString, QString> fields{{s("TIPI"), s("DBLookupComboBox2")},
                                                {s("TARIH"), s("DBDateEdit1")},
                                                {s("KASAKODU"), s("DBLookupComboBox1")},
                                                {s("DOVIZTURU"), s("DBLookupComboBox4")},
                                                {s("TUTAR"), s("DBEdit5")}};
    if (auto* field = findChild<QWidget*>(fields.value(column)))
        field->setFocus();
}

void CashTransactionForm::save() {
    if (!ctx_.prompter().confirm(s("Ekrandaki Bilgiyi Kaydetmek İstiyormusunuz  ? "), s("Dikkat")))
        return;
    const QString typed = amount_->text().trimmed();
    // The grouped mask the field shows once left reads back through the same parser, within its range and
    // with no more decimals than the mask shows.
    const std::optional<double> amount =
        typed.isEmpty() ? std::optional<double>(0) : format::parseNumber(typed, kAmountMask);
    if (!amount) {
        ctx_.prompter().warning(card_form::invalidNumberMessage(s("Kasa İşlem Tutar"), typed));
        amount_->setFocus();
        return;
    }
    const QString company = ctx_.sirketBilgileri().SIRKOD;
    TransactionRefusal refusal;
    try {
        // Must come before fromScreen, which copies record_. Suppose a new transaction was stored
        // as 41 but no answer came: settling puts 41 and its counter into record_, and this save
        // rewrites 41. In the other order the copy would still hold KODU 0 and the transaction
        // would be inserted a second time.
        settleUnansweredSave();
        QVariantMap record = fromScreen();
        record.insert(s("TUTAR"), *amount);
        // The commit may have landed though no answer came: the next save or the close reads this save's mark
        // back first.
        refusal = saves_.run(cashTransactionPlace(company), {}, [&](qlonglong mark) {
            return saveCashTransaction(*ctx_.database(), company, record, mark);
        });
    } catch (const db::StaleWindow&) {
        ctx_.prompter().warning(db::staleWindowMessage(), db::staleWindowTitle());
        return;
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    if (!refusal.done()) {
        ctx_.prompter().warning(refusal.message);
        focusField(refusal.field);
        return;
    }
    // Only a stored save gets here; the refusals and errors above return first and leave the typed
    // values on screen.
    startNew();
}

// Returns true when the earlier save turned out to be stored. The callers here ignore the result
// and go by record_, which stays untouched otherwise. A db::DbError is not caught here; each
// caller tells it.
bool CashTransactionForm::settleUnansweredSave() {
    const auto stood = session::readBackSave(ctx_.prompter(), *ctx_.database(), saves_);
    if (!stood)
        return false;
    // The save landed: the window holds the stored transaction, and writes what it shows over it only while
    // the row is as that save left it.
    record_.insert(s("KODU"), stood->key.value(s("KODU")).toDouble());
    // Only the number and the counter are taken over. The fields keep what they show, so edits
    // made since the unanswered save go out with the next one.
    record_.insert(QString::fromLatin1(db::kChangeCounterColumn), stood->counter);
    return true;
}

// The inner handler lets the window close even when the database cannot be asked; the outer one
// keeps other exceptions from passing into Qt's event dispatch.
void CashTransactionForm::closeEvent(QCloseEvent* event) try {
    // Closed after a save whose commit went unanswered: the user is told whether it stands.
    try {
        settleUnansweredSave();
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    QWidget::closeEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

// The role is checked before the question, so a user who may not delete is never asked to confirm.
void CashTransactionForm::remove() {
    const QString role = ctx_.sirketBilgileri().YETKI;
    if (!session::mayDeleteRecords(role)) {
        ctx_.prompter().warning(s("Kayıt Silme Yetkiniz Yok"));
        return;
    }
    if (!ctx_.prompter().confirm(s("Kaydı Silmek İstiyormusunuz  ? "), s("Dikkat")))
        return;
    try {
        // Settled first, so that a new transaction whose save did land has its number by now. With
        // KODU still 0 the delete would do nothing and the stored row would remain.
        settleUnansweredSave();
        deleteCashTransaction(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD,
                              record_.value(s("KODU")).toDouble(),
                              record_.value(QString::fromLatin1(db::kChangeCounterColumn)));
    } catch (const db::StaleWindow&) {
        ctx_.prompter().warning(db::staleWindowMessage(), db::staleWindowTitle());
        return;
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    // Also reached for a transaction that was never stored: the delete does nothing for KODU 0,
    // and the command simply clears the window.
    startNew();
}

void CashTransactionForm::bringBack() {
    // A new transaction whose save went unanswered but landed is shown as any stored one.
    try {
        settleUnansweredSave();
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    // Judged by the number alone: a stored transaction on screen has to be saved or deleted first,
    // and either one, once finished, brings KODU back to 0 through startNew.
    if (record_.value(s("KODU")).toDouble() != 0) {
        ctx_.prompter().warning(
            s("Ekran Bilgi Var İşlem Listesini Açmak İçin Ekranki İşlemi  Tamamlamalısınız"));
        return;
    }
    const auto chosen = ctx_.pickers().pick(s("Tkislemlistesi"), {});
    if (!chosen)
        return;
    // Filled from the declared columns, so SURUM is the counter as the list read it. A later save
    // or delete compares the stored row with that value.
    record_ = {};
    for (const QString& column : cashTransactionColumns()) record_.insert(column, chosen->value(column));
    showRecord(record_);
}

CashTransactionList::CashTransactionList(session::FormContext& ctx, QWidget* parent) : QDialog(parent) {
    setObjectName(s("Tkislemlistesi"));
    setWindowTitle(s("Kasa İşlem Listesi"));
    db::Database& db = *ctx.database();
    browser_ = new browse::BrowserWidget(cashTransactionList(), db, ctx.sirketBilgileri().SIRKOD, this);
    browser_->setTypingPause(ctx.clock().typingPause());
    ui::connect(browser_, &browse::BrowserWidget::pickRequested, this, [this] { pick(); });
    browser_->grid()->installEventFilter(this);
    ui::Column{browser_}.attachTo(this);
    browser_->showOpeningRows();
    browser_->searchEdit()->setFocus();
}

// Without a current row, or on a row with no cash box code, the dialog closes as cancelled;
// chosen_ stays unset and bringBack leaves its window as it is.
void CashTransactionList::pick() {
    const auto row = browser_->currentRow();
    if (!row || row->value(s("KASAKODU")).toDouble() == 0) {
        reject();
        return;
    }
    // Set before accept(), so the result is in place when the dialog's run returns to the picker.
    chosen_ = row;
    accept();
}

bool CashTransactionList::eventFilter(QObject* watched, QEvent* event) try {
    if (watched == browser_->grid() && ui::isOwnKeyRelease(watched, event) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace) {
        browser_->searchEdit()->clear();
        // QLineEdit sends textEdited only for edits by the user, not for clear(), so the signal is
        // sent by hand for whatever listens to it.
        emit browser_->searchEdit()->textEdited(QString());
        return true;
    }
    return QDialog::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

// The names given here are the ones the forms are asked for by: bringBack picks under the same
// "Tkislemlistesi", so the two must change together.
void registerCashTransactionForms(session::FormRegistry& registry) {
    registry.registerForm(s("Tkasaislem"),
                          [](session::FormContext& ctx) -> QWidget* { return new CashTransactionForm(ctx); });
    registry.registerPicker(s("Tkislemlistesi"), [](session::FormContext& ctx) -> std::optional<QVariantMap> {
        // The dialog lives on the stack, so its choice is returned before it goes. The form above
        // is created with new instead and deletes itself on close through WA_DeleteOnClose.
        CashTransactionList list(ctx);
        ctx.dialogs().run(list);
        return list.chosen();
    });
}

}  // namespace zitra::cash
