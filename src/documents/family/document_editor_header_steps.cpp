// The header's steps: the required fields, the stored header, the document number, the currency and its
// rate, and the account entered or picked with its figures.
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include "card_form/invalid_number.h"

#include "db/db_error.h"
#include "documents/family/account_entry.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/document_editor_form_parts.h"
#include "documents/family/lines_model.h"
#include "documents/family/source_marks.h"
#include "format/number_text.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "session/picker_launcher.h"
#include "shell/exchange_rates.h"
#include "shell/shared_dialogs.h"

namespace zitra::documents {

using form_parts::kAmountMask;
using form_parts::kAttention;

// The look-up object lives for this one call, so the local rate option set on it does not carry
// over to the next. An empty result means no rate was found, and both callers answer it with
// refuseForeignCurrency.
std::optional<double> DocumentEditorForm::rateFor(const QDate& date, const QString& currency) {
    shell::ExchangeRates rates(ctx_);
    if (editor_->profile().localRateStored)
        rates.lookUpLocalToo();
    return rates.rate(date, currency);
}

// The step number is a threshold, so a later step repeats the earlier checks: 5 asks for the date
// and the printed number, 12 asks for the account too. The first missing field ends the check, so
// the user gets one message and the focus lands on that field.
bool DocumentEditorForm::headerCheck(int step) {
    DocRow& header = editor_->header();
    const QString word = editor_->profile().documentWord;
    const QString& date = editor_->profile().dateColumn;
    const QString& printed = editor_->profile().printedNumberColumn;
    if (step >= 2 && header.isEmpty(date)) {
        ctx_.prompter().information(QStringLiteral("%1 Tarihi Boş Geçilemez !").arg(word));
        // Today's date is filled in, yet the check still fails. The user sees the proposed date
        // first, and the same command passes this point when it is given again.
        header.set(date, ctx_.clock().today());
        showHeaderField(date);
        focusHeader(date);
        return false;
    }
    if (step >= 5 && header.isEmpty(printed)) {
        ctx_.prompter().information(QStringLiteral("%1 Numarası Boş Geçilemez !").arg(word));
        focusHeader(printed);
        return false;
    }
    // The account is asked for only where the profile keeps one in the header; for the others an
    // empty FIRKOD passes at any step.
    if (step >= 6 && editor_->profile().headerAccount && header.isEmpty("FIRKOD")) {
        ctx_.prompter().information(QStringLiteral("Cari Kodu Boş Geçilemez !"));
        focusHeader(QStringLiteral("FIRKOD"));
        return false;
    }
    return true;
}

void DocumentEditorForm::headerUpsertStep() {
    if (!headerCheck(5))
        return;
    try {
        editor_->headerUpsert();
        // Shown after the upsert, and only when it did not throw, so a number set while storing
        // reaches the screen.
        showHeaderField(editor_->numberColumn());
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

void DocumentEditorForm::documentNumberLeft() {
    if (showing_ || closing_)
        return;
    // The cast gives null when the profile's printed number has no line edit on this form, and
    // then nothing is locked. Otherwise the field is read-only while an account is present and
    // opens again once the account is emptied.
    if (auto* printed =
            qobject_cast<QLineEdit*>(headerWidgets_.value(editor_->profile().printedNumberColumn)))
        printed->setReadOnly(!headerText(QStringLiteral("FIRKOD")).trimmed().isEmpty());
}

// Takes the typed number through four stages: digits only, settling the work on screen, opening by
// that number, then showing the result. Each early return leaves before the focus moves on to the
// profile's next field.
void DocumentEditorForm::printedNumberEntered() {
    if (showing_ || closing_)
        return;
    const QString text = headerText(QStringLiteral("FATNO")).trimmed();
    // An empty field is put back to the number held when it is left.
    if (text.isEmpty())
        return;
    // Signs, separators and letters are turned away here ("12a", "-5" and "1,5" all fail), so the
    // conversions to a number below get plain digits. Being static, the pattern is built once.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(text).hasMatch()) {
        QString label;
        for (const HeaderField& field : editor_->profile().headerFields)
            if (field.column == QLatin1String("FATNO"))
                label = field.label;
        ctx_.prompter().warning(card_form::invalidNumberMessage(label, text));
        focusHeader(QStringLiteral("FATNO"));
        return;
    }
    bool loaded = false;
    try {
        // Another document replaces the one on screen: what was typed there is saved first or given up
        // when the user says so, never dropped unasked.
        if (holdsWork() && editor_->storedByPrintedNumber(text.toDouble()) && !settleBeforeSwitching())
            return;
        loaded = editor_->openByPrintedNumber(text.toDouble());
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    if (loaded) {
        // The request is pointed at the document just opened before it is shown, so both of its
        // numbers come from the loaded header and not from the typed text.
        request_.OpenExisting = true;
        request_.FISNO = editor_->header().num(editor_->numberColumn());
        request_.FATNO = editor_->header().num("FATNO");
        showHeldDocument(true);
    } else {
        showHeaderField(QStringLiteral("FATNO"));
        showHeaderField(editor_->numberColumn());
    }
    focusHeader(editor_->profile().afterPrintedNumber);
}

// A change alone is not yet work: on a new document it counts only once there are items, while on
// a loaded document any change counts.
bool DocumentEditorForm::holdsWork() const {
    if (!editor_->hasChanges())
        return false;
    return editor_->isLoaded() || holdsItems();
}

// True means the caller may replace the document. No gives it up without saving, Yes depends on
// the outcome of slipSave, and Cancel returns to the printed number with everything kept.
bool DocumentEditorForm::settleBeforeSwitching() {
    const DocumentProfile& profile = editor_->profile();
    const session::Answer answer =
        ctx_.prompter().question(keepChangesQuestion(profile.unsavedSwitchQuestion),
                                 session::Answer::Yes | session::Answer::No | session::Answer::Cancel,
                                 session::Answer::Yes, form_parts::kAttention);
    if (answer == session::Answer::Cancel) {
        focusHeader(profile.printedNumberColumn);
        return false;
    }
    // A refused save keeps the document and what was typed on screen.
    return answer == session::Answer::No || slipSave();
}

// True means the document on screen no longer stands in the way. Any answer other than save or
// delete gives true with nothing written.
bool DocumentEditorForm::settleByScreenAnswer() {
    switch (shell::askScreenData(ctx_)) {
        case session::DialogChoice::Kaydet:
            return slipSave();
        case session::DialogChoice::Sil:
            // A document still on screen after the delete command was declined or refused stays.
            slipDeleteStep();
            return !editor_->isLoaded();
        default:
            return true;
    }
}

// Step 12 lies above every threshold in headerCheck, so the date, the printed number and, where
// the profile has one, the account are present before the currency is judged.
void DocumentEditorForm::currencyCheckStep() {
    if (showing_ || closing_ || !headerCheck(12))
        return;
    switch (editor_->currencyCheck()) {
        case DocumentEditor::CurrencyState::NoCurrency:
            ctx_.prompter().information(QStringLiteral("Ekrandaki Cari için  Döviz Türü Belirtilmemiş"));
            return;
        case DocumentEditor::CurrencyState::NoAccount:
            ctx_.prompter().information(QStringLiteral("Cari Hesap Seçilmemiş"));
            focusHeader(QStringLiteral("FIRKOD"));
            return;
        case DocumentEditor::CurrencyState::RateNeeded: {
            const QString currency = editor_->header().text("DOVIZTURU");
            const QDate date = editor_->header().value(editor_->profile().dateColumn).toDate();
            // The rate is that of the document's own date, not of today. Without one the step
            // returns before setRate, so the held rate, the footer and the lines stay as they
            // were.
            const std::optional<double> rate = rateFor(date, currency);
            if (!rate) {
                shell::refuseForeignCurrency(ctx_.prompter(), currency, date);
                return;
            }
            editor_->setRate(rate);
            editor_->markChanged();
            break;
        }
        case DocumentEditor::CurrencyState::Ready:
            break;
    }
    showHeaderField(QStringLiteral("DOVIZKUR"));
    showFooter();
    // A document without lines gets a first one to type in. The line is added to the editor and
    // not through the model, so the model has to be reloaded to show it.
    if (editor_->lines().empty()) {
        editor_->appendLine();
        lines_->reload();
    }
    focusHeader(QStringLiteral("DOVIZKUR"));
}

void DocumentEditorForm::accountEnterStep() {
    // This is a reference to the editor's own row, so the values set through editor_->header()
    // below are seen through it as well.
    const DocRow& header = editor_->header();
    if (header.isEmpty("FIRKOD"))
        return;
    DocumentEditor::AccountEntry entry;
    try {
        // When the document's sources fix its account, another code is refused before any account
        // is looked up. With 120 held and 135 typed, FIRKOD goes back to 120 and accountEnter is
        // not called.
        if (const std::optional<double> held = editor_->accountHeldBySources();
            held && *held != header.num("FIRKOD")) {
            ctx_.prompter().error(sourcesKeepAccountMessage());
            editor_->header().set("FIRKOD", *held);
            showHeaderField(QStringLiteral("FIRKOD"));
            focusHeader(QStringLiteral("FIRKOD"));
            return;
        }
        entry = editor_->accountEnter(header.num("FIRKOD"));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    if (!entry.found) {
        // An unknown code has two ways out. On yes the card form opens with the code passed in its
        // key column and FIRKOD stays as typed; on no both the code and the name are emptied, so
        // no name is left without its account.
        const double code = header.num("FIRKOD");
        if (ctx_.prompter().confirm(QStringLiteral("Cari Kaydı Tanımlı Değil, Eklemek İstermisiniz ?"),
                                    kAttention)) {
            focusHeader(QStringLiteral("FIRKOD"));
            const AccountSource& source = editor_->profile().accountSource;
            ctx_.forms().open(source.cardClass, QVariantMap{{source.keyColumn, format::formatGeneral(code)},
                                                            {"mode", "typed"}});
        } else {
            editor_->header().set("FIRKOD", QVariant());
            editor_->header().set("FIRMAADI", QVariant());
            showHeaderField(QStringLiteral("FIRKOD"));
            showHeaderField(QStringLiteral("FIRMAADI"));
            focusHeader(QStringLiteral("FIRKOD"));
        }
        return;
    }
    // The mark needs both the account and the profile to take part. The empty text in the other
    // case matters too, as it wipes the mark of the account entered before; the risk warning below
    // works the same way.
    electronicInvoiceMark_->setText(entry.electronicInvoice && editor_->profile().electronicInvoice
                                        ? QStringLiteral("E-FATURA TABİ MÜŞTERİ")
                                        : QString());
    const AccountStatus& s = entry.status;
    setFooterValue("RiskLimiti", s.riskLimit, kAmountMask);
    setFooterValue("CariBakiyesi", s.balance, kAmountMask);
    setFooterValue("SenetBakiye", s.notes, kAmountMask);
    setFooterValue("CekBakiyesi", s.cheques, kAmountMask);
    setFooterValue("RiskBakiyesi", s.risk, kAmountMask);
    sideMark_->setText(s.side);
    riskWarning_->setText(s.overLimit ? QString::fromUtf8(kRiskWarning) : QString());
    // An account in the local currency skips the rate. For the others a missing rate is reported
    // but does not end the step: setRate gets the empty result, and the fields, lines and footer
    // are still refreshed.
    if (!entry.localCurrency) {
        const QString currency = editor_->header().text("DOVIZTURU");
        const QDate date = editor_->header().value(editor_->profile().dateColumn).toDate();
        const std::optional<double> rate = rateFor(date, currency);
        if (!rate)
            shell::refuseForeignCurrency(ctx_.prompter(), currency, date);
        editor_->setRate(rate);
    }
    // The remaining header fields are shown again because entering the account can change them;
    // FIRKOD is left out, being the field the step started from.
    for (const HeaderField& field : editor_->profile().headerFields)
        if (field.column != QLatin1String("FIRKOD"))
            showHeaderField(field.column);
    if (editor_->lines().empty())
        editor_->appendLine();
    lines_->reload();
    showFooter();
}

void DocumentEditorForm::accountPickStep() {
    const auto row = ctx_.pickers().pick(editor_->profile().accountPickClass, {});
    if (!row)
        return;
    // The pick list's code sits under the key column named by the profile, not under FIRKOD. It
    // must be in the header before accountEnterStep, which reads it there, so a picked account
    // passes the same checks as a typed one.
    editor_->header().set("FIRKOD", row->value(editor_->profile().accountSource.keyColumn));
    showHeaderField(QStringLiteral("FIRKOD"));
    focusHeader(QStringLiteral("FIRKOD"));
    editor_->markChanged();
    accountEnterStep();
}

}  // namespace zitra::documents
