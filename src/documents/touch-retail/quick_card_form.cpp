/*
 * Runs a window that shows, saves and deletes one stock card at a time. Enter in the code box
 * leads to lookUp(), which keeps the card read in loaded_ and notes in isNew_ whether one was
 * found; typedCard() later lays the boxes over loaded_ to make the card to store. Saving and
 * deleting first settle a save whose commit went unanswered, because that step can change isNew_
 * and the change counter. Once the card is stored or deleted, startNext() empties the window and
 * proposes a code for the next one.
 */
#include "documents/touch-retail/quick_card_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include "card_form/card_editor_form.h"
#include "card_form/invalid_number.h"
#include "card_form/number_keys.h"
#include "db/change_counter.h"
#include "db/column_widths.h"
#include "db/db_error.h"
#include "format/number_text.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "session/save_read_back.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"
#include "ui/text_limit.h"

namespace zitra::documents {

namespace {

// A number field (given the prompter its refused pastes are told through) or a text field.
QLineEdit* field(QWidget* parent, const char* name, session::Prompter* numbers) {
    // The parent owns the box and deletes it with the window, so the fields of the form are plain
    // pointers.
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (numbers != nullptr) {
        card_form::installNumberKeys(edit, *numbers);
        edit->setAlignment(Qt::AlignRight);
    }
    return edit;
}

// Zero is shown as an empty box, and typedCard() reads an empty box back as 0.0, so a price of 0
// survives being shown and saved unchanged.
QString numberText(double value) {
    return value == 0 ? QString() : format::formatGeneral(value);
}

}  // namespace

QuickCardForm::QuickCardForm(session::FormContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QString::fromLatin1(kQuickCardClass));
    setWindowTitle(QStringLiteral("HIZLI STOK KARTI TANIMI"));
    // Closing destroys the form, so nothing may use a pointer to it after an accepted close.
    setAttribute(Qt::WA_DeleteOnClose);
    // "0" stands for no proposal: propose() puts it back when no code comes out, and eventFilter()
    // never takes it over as a code.
    proposal_ = new QLabel(QStringLiteral("0"), this);
    proposal_->setObjectName(QStringLiteral("Label55"));
    code_ = field(this, "Edit1", nullptr);
    ui::limitTextLength(code_,
                        db::columnWidth(*ctx_.database(), QStringLiteral("stok"), QStringLiteral("KODU")));
    code_->setToolTip(QStringLiteral("Kayıtlı Malzemeleri Çağırmak İçin F11 Basınız"));
    name_ = field(this, "DBEdit1", nullptr);
    ui::limitTextLength(name_,
                        db::columnWidth(*ctx_.database(), QStringLiteral("stok"), QStringLiteral("ADI")));
    purchase_ = field(this, "DBEdit2", &ctx_.prompter());
    sale_ = field(this, "DBEdit7", &ctx_.prompter());
    vat_ = field(this, "DBEdit3", &ctx_.prompter());
    const auto units = [this](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        // The box is not editable, so setCurrentText() can only select a text in its list. This
        // blank entry is what an empty unit selects when showCard() clears the window.
        box->addItem(QString());
        try {
            for (const QVariantMap& row : ctx_.database()->rows(
                     QStringLiteral("SELECT ADI FROM birim WHERE SIRKOD = ? ORDER BY ADI"), {company()}))
                box->addItem(row.value(QStringLiteral("ADI")).toString());
        } catch (const db::DbError&) {
            // No units on file: a new card takes "ADET".
        }
        return box;
    };
    unit_ = units("BIRIM");
    unit2_ = units("2BIRIM");
    unit3_ = units("3BIRIM");
    unit2Factor_ = field(this, "2BIRIMMIKTAR", &ctx_.prompter());
    unit3Factor_ = field(this, "3BIRIMMIKTAR", &ctx_.prompter());
    // Only these two boxes are watched: the code box for Enter, the name box for gaining and
    // losing focus.
    for (QLineEdit* edit : {code_, name_}) edit->installEventFilter(this);
    auto* saveButton = new QPushButton(QStringLiteral("Kaydet"), this);
    saveButton->setObjectName(QStringLiteral("Kaydet"));
    auto* deleteButton = new QPushButton(QStringLiteral("Sil"), this);
    deleteButton->setObjectName(QStringLiteral("Sil"));
    auto* closeButton = new QPushButton(QStringLiteral("Çıkış"), this);
    closeButton->setObjectName(QStringLiteral("Cikis"));
    ui::connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    ui::connect(deleteButton, &QPushButton::clicked, this, [this] { remove(); });
    ui::connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    ui::connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this,
                [this] { save(); });
    ui::connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
                [this] { remove(); });
    ui::Column{ui::Form{"Kodu/ Barkodu", code_, proposal_, ui::br, "Adı", name_, ui::br, "Alış Fiyatı",
                        purchase_, ui::br, "Satış Fiyatı", sale_, ui::br, "KDV", vat_},
               ui::Group{"Birimler",
                         {ui::Form{"Ana Birim", unit_, ui::br, "2  Birim", unit2_, "Birim Miktar",
                                   unit2Factor_, ui::br, "3  Birim", unit3_, "Birim Miktar", unit3Factor_}}},
               ui::Row{ui::st, saveButton, deleteButton, closeButton}}
        .attachTo(this);
    propose();
    // A code handed over by another window is only put in the box. Its card is read when Enter is
    // pressed or lookUp() is called.
    const QString handed = ctx_.sirketBilgileri().StockCodeHandoff;
    if (!handed.isEmpty())
        code_->setText(handed);
    code_->setFocus();
}

QString QuickCardForm::company() const {
    return ctx_.sirketBilgileri().SIRKOD;
}

// When the database fails the error is told and the label keeps its former text, so the window
// stays usable with a typed code.
void QuickCardForm::propose() {
    try {
        const QString next =
            proposedStockCode(*ctx_.database(), company(), stockCodeRule(*ctx_.database(), company()));
        proposal_->setText(next.isEmpty() ? QStringLiteral("0") : next);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

// The whole card is kept, not just what has a box, so that typedCard() can carry the other
// members, such as SURUM, through to the save. The code box is left to the caller.
void QuickCardForm::showCard(const QuickCard& card) {
    loaded_ = card;
    name_->setText(card.name);
    purchase_->setText(numberText(card.purchasePrice));
    sale_->setText(numberText(card.salePrice));
    // A card without a VAT rate differs from one with a rate of 0, so numberText() is not used
    // here: only a null rate leaves the box empty, and typedCard() turns an empty box back into a
    // null.
    vat_->setText(card.vat.isNull() ? QString() : format::formatGeneral(card.vat.toDouble()));
    unit_->setCurrentText(card.unit);
    unit2_->setCurrentText(card.unit2);
    unit2Factor_->setText(numberText(card.unit2Factor));
    unit3_->setCurrentText(card.unit3);
    unit3Factor_->setText(numberText(card.unit3Factor));
}

void QuickCardForm::lookUp() {
    // Another card shown: a save whose commit went unanswered is no longer what the window holds.
    saves_.forget();
    std::optional<FoundQuickCard> found;
    try {
        found = findQuickCard(*ctx_.database(), company(), code_->text());
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        // After a failed read isNew_, loaded_ and the boxes still belong together, as none of them
        // has been touched yet.
        return;
    }
    isNew_ = !found;
    if (found) {
        // The text searched for can be a barcode, so the box takes the card's own code, the one
        // that saving and deleting go by.
        code_->setText(found->card.code);
        showCard(found->card);
    } else {
        // Showing a blank card also replaces loaded_, so neither the values nor the change counter
        // of the card shown before can reach the new one.
        QuickCard blank;
        blank.code = code_->text().trimmed();
        showCard(blank);
    }
    // A card with movements keeps its code; any found or typed code stays for the save.
    code_->setReadOnly(!code_->text().trimmed().isEmpty());
}

// Starts from loaded_ so that members without a box keep their values, then overwrites those the
// user can edit.
QuickCard QuickCardForm::typedCard() const {
    QuickCard card = loaded_;
    const auto number = [](const QLineEdit* edit) {
        // The fallback gives an empty box the value 0.0; save() has already turned away text that
        // is not a number.
        return format::parseNumber(edit->text().trimmed()).value_or(0.0);
    };
    card.code = code_->text().trimmed();
    card.name = card_form::latinCapitals(name_->text());
    card.purchasePrice = number(purchase_);
    card.salePrice = number(sale_);
    card.vat = vat_->text().trimmed().isEmpty() ? QVariant() : QVariant(number(vat_));
    card.unit = unit_->currentText();
    card.unit2 = unit2_->currentText();
    card.unit2Factor = number(unit2Factor_);
    card.unit3 = unit3_->currentText();
    card.unit3Factor = number(unit3Factor_);
    // Worked out from the card as filled above, so it has to stay after the prices, VAT and units.
    card.margin = quickCardMargin(card);
    return card;
}

// Puts the cursor where the refusal can be mended. A refusal naming neither the name nor the VAT
// rate goes to the code box.
void QuickCardForm::refuse(const QuickCardRefusal& refusal) {
    ctx_.prompter().warning(refusal.message);
    if (refusal.field == QLatin1String("ADI"))
        name_->setFocus();
    else if (refusal.field == QLatin1String("KDV"))
        vat_->setFocus();
    else
        code_->setFocus();
}

// The code box is cleared and unlocked here because showCard() does not touch it. The proposal is
// asked for anew, since the card just stored may have used the former one.
void QuickCardForm::startNext() {
    saves_.forget();
    loaded_ = {};
    isNew_ = true;
    code_->clear();
    code_->setReadOnly(false);
    code_->setEnabled(true);
    showCard({});
    propose();
    code_->setFocus();
}

void QuickCardForm::save() {
    const std::pair<QLineEdit*, const char*> numbers[] = {{purchase_, "Alış Fiyatı"},
                                                          {sale_, "Satış Fiyatı"},
                                                          {vat_, "KDV"},
                                                          {unit2Factor_, "Birim Miktar"},
                                                          {unit3Factor_, "Birim Miktar"}};
    // Empty boxes pass. Both unit factors have the same caption in the message, so it is the focus
    // that shows which one is meant.
    for (const auto& [edit, caption] : numbers)
        if (!edit->text().trimmed().isEmpty() && !format::parseNumber(edit->text().trimmed())) {
            ctx_.prompter().warning(
                card_form::invalidNumberMessage(QString::fromUtf8(caption), edit->text()));
            edit->setFocus();
            return;
        }
    // A save whose commit went unanswered is read back first: standing and nothing changed since, the card
    // is stored and the window goes on as after a save; changed since, the change is written over it.
    bool ok = true;
    const std::optional<bool> changed = settleUnansweredSave(ok);
    if (!ok)
        return;
    // True only when the save was found and nothing changed since. An empty optional does not
    // equal false, so with no standing save the code goes on and stores the card.
    if (changed == false) {
        startNext();
        return;
    }
    try {
        // Built after settling, which may have put a newer SURUM in loaded_; isNew_ below is
        // likewise read only now.
        const QuickCard card = typedCard();
        const db::RowPlace place{QStringLiteral("stok"),
                                 {{QStringLiteral("SIRKOD"), company()}, {QStringLiteral("KODU"), card.code}},
                                 {QStringLiteral("KODU")}};
        const auto refusal = saves_.run(place, quickCardValues(card), [&](qlonglong mark) {
            return saveQuickCard(*ctx_.database(), company(), ctx_.sirketBilgileri().PARA,
                                 stockCodeRule(*ctx_.database(), company()), ctx_.sirketBilgileri().SSKNO,
                                 card, isNew_, mark);
        });
        // A refusal, like the errors below, leaves the typed values in the window so the user can
        // correct them and save again.
        if (refusal) {
            refuse(*refusal);
            return;
        }
    } catch (const db::StaleWindow&) {
        ctx_.prompter().warning(db::staleWindowMessage(), db::staleWindowTitle());
        return;
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    startNext();
}

std::optional<bool> QuickCardForm::settleUnansweredSave(bool& ok) {
    ok = true;
    std::optional<db::StoodSave> stood;
    try {
        // Passes the values the boxes hold now, in the same quickCardValues() form that save()
        // gives to saves_.run().
        stood =
            session::readBackSave(ctx_.prompter(), *ctx_.database(), saves_, quickCardValues(typedCard()));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        ok = false;
        return std::nullopt;
    }
    if (!stood)
        return std::nullopt;
    // The card now exists with the counter that save gave it, so a further save must not treat it
    // as new, and a delete must pass this counter instead of the one read earlier.
    isNew_ = false;
    loaded_.SURUM = stood->counter;
    return stood->changedSince;
}

// The result and ok are ignored on purpose: the window closes even when the read back fails. The
// handler around the whole body keeps exceptions from passing into Qt's event loop.
void QuickCardForm::closeEvent(QCloseEvent* event) try {
    // Closed after a save whose commit went unanswered: the user is told whether it stands.
    bool ok = true;
    settleUnansweredSave(ok);
    QWidget::closeEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

void QuickCardForm::remove() {
    const QString code = code_->text().trimmed();
    bool ok = true;
    // Comes before the delete because it may renew loaded_.SURUM, which deleteQuickCard() is given
    // below.
    settleUnansweredSave(ok);
    if (!ok)
        return;
    try {
        // Checked before the question, so the user is not asked to confirm a delete that is
        // already refused. The delete itself can still refuse afterwards.
        if (const auto refusal = quickCardDeleteRefusal(*ctx_.database(), company(), code)) {
            refuse(*refusal);
            return;
        }
        if (!ctx_.prompter().confirm(QStringLiteral("Kaydı Silmek İstiyormusunuz  ? "),
                                     QStringLiteral("Dikkat")))
            return;
        if (const auto refusal = deleteQuickCard(*ctx_.database(), company(), code, loaded_.SURUM)) {
            refuse(*refusal);
            return;
        }
    } catch (const db::StaleWindow&) {
        ctx_.prompter().warning(db::staleWindowMessage(), db::staleWindowTitle());
        return;
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    startNext();
}

bool QuickCardForm::eventFilter(QObject* watched, QEvent* event) try {
    if (watched == code_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in an empty box accepts the proposal: with "125" on the label the box becomes
            // "125" and is looked up, while with "0" it stays empty.
            if (code_->text().trimmed().isEmpty() && proposal_->text() != QLatin1String("0"))
                code_->setText(proposal_->text());
            lookUp();
            // Without a code the focus stays here, as the name box would only warn and send it
            // back.
            if (!code_->text().trimmed().isEmpty())
                name_->setFocus();
            // The key is used up here and does not reach the line edit.
            return true;
        }
    }
    if (watched == name_ && event->type() == QEvent::FocusIn && code_->text().trimmed().isEmpty()) {
        ctx_.prompter().warning(QStringLiteral("Barkod Kodu Boş "));
        code_->setFocus();
        return true;
    }
    // Done on leaving the box so the user sees the capitals. typedCard() converts again because F2
    // can save while the cursor is still in the name. The event then goes on to the box, which
    // needs it.
    if (watched == name_ && event->type() == QEvent::FocusOut)
        name_->setText(card_form::latinCapitals(name_->text()));
    return QWidget::eventFilter(watched, event);
} catch (...) {
    return ui::toldHandlerError(true);
}

// The form is created without a parent and deletes itself on closing.
void registerQuickCardForm(session::FormRegistry& registry) {
    registry.registerForm(QString::fromLatin1(kQuickCardClass),
                          [](session::FormContext& ctx) { return new QuickCardForm(ctx); });
}

}  // namespace zitra::documents
