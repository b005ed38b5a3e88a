#include "planning/request_forms.h"

#include <QCloseEvent>
#include <QLineEdit>

#include "card_form/invalid_number.h"
#include "db/db_error.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/member_registration.h"
#include "format/number_text.h"
#include "planning/fulfilment_window.h"
#include "planning/request_browsers.h"
#include "planning/request_lists.h"
#include "planning/request_slip.h"
#include "session/clock.h"
#include "session/form_context.h"
#include "session/prompter.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"

namespace zitra::planning {

namespace {

// The family's window whose number field, left empty on a new slip, gives the slip its number and stores its
// header at once; a number typed with Enter opens the stored slip of that number.
class RequestSlipForm : public documents::DocumentEditorForm {
  public:
    RequestSlipForm(session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
                    const session::UGFatura_& request)
        : DocumentEditorForm(ctx, std::move(editor), request) {
        // A slip removed since the browser listed it: the window opens empty and says so.
        if (request.OpenExisting && !editor_->isLoaded()) {
            ctx_.prompter().information(QStringLiteral("Taleb Fişi Kaydı Bulunamadı !"));
            focusHeader(QStringLiteral("FISNO"));
        }
        if (auto* number = findChild<QLineEdit*>(QStringLiteral("FISNO"))) {
            ui::onLeave(number, [this] { numberLeft(); });
            // Enter with a number opens that slip; in an empty field it goes on to the date, and so numbers
            // the slip.
            ui::onEnter(number, [this] { numberEntered(); });
            showNumberEditable();
        }
    }

  protected:
    // Every slip that comes on screen, the blank one after a save or a delete too.
    void showDocument() override {
        DocumentEditorForm::showDocument();
        showNumberEditable();
    }

    void closeEvent(QCloseEvent* event) override try {
        const QuestionSave asked(editor_);
        DocumentEditorForm::closeEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (event->type() == QEvent::FocusIn && watched->objectName() == QLatin1String("FISNO"))
            showNumberEditable();
        return DocumentEditorForm::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

    // A plan without lines has nothing to delete or print: it says so before any question.
    void slipDeleteStep() override {
        if (refusedWithoutLines(QStringLiteral("Ekranda Silinecek Bilgi Yok")))
            return;
        DocumentEditorForm::slipDeleteStep();
    }
    void slipPrintStep() override {
        if (refusedWithoutLines(QStringLiteral("Ekranda Bilgi Yok")))
            return;
        DocumentEditorForm::slipPrintStep();
    }

  private:
    // While a question's answer saves, the save is not the command "Kaydet".
    struct QuestionSave {
        explicit QuestionSave(const std::unique_ptr<documents::DocumentEditor>& editor)
            : slip(static_cast<RequestSlipEditor&>(*editor)) {
            slip.setMarksNotApproved(false);
        }
        ~QuestionSave() { slip.setMarksNotApproved(true); }
        QuestionSave(const QuestionSave&) = delete;
        QuestionSave& operator=(const QuestionSave&) = delete;
        RequestSlipEditor& slip;
    };

    QLineEdit* numberField() const { return findChild<QLineEdit*>(QStringLiteral("FISNO")); }
    const RequestSlipEditor& slip() const { return static_cast<const RequestSlipEditor&>(*editor_); }
    // A slip numbered here and never saved keeps its number; a blank or an opened slip takes a typed one. A
    // plan numbered here keeps its date too.
    void showNumberEditable() {
        const bool numberedHere = editor_->holdsRow() && !editor_->isLoaded();
        if (QLineEdit* number = numberField())
            number->setReadOnly(numberedHere);
        if (slip().kind() != SlipKind::Plan)
            return;
        if (auto* date = findChild<QLineEdit*>(QStringLiteral("FISTAR")))
            date->setReadOnly(numberedHere);
    }
    // The typed text: empty (or "0" on a plan) numbers a blank slip.
    bool numberFieldEmpty() const {
        const QString text = numberField()->text().trimmed();
        return text.isEmpty() || (slip().kind() == SlipKind::Plan && text == QLatin1String("0"));
    }

    // A number typed but not confirmed by Enter opens nothing: a slip on screen shows its own number again,
    // and a blank one takes the next number as an empty field gives it.
    void numberLeft() {
        if (editor_->isLoaded() || editor_->holdsRow() || !isVisible()) {
            showHeaderField(QStringLiteral("FISNO"));
            return;
        }
        try {
            editor_->headerUpsert();
            showHeaderField(QStringLiteral("FISNO"));
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
        }
        showNumberEditable();
    }

    void numberEntered() {
        if (numberFieldEmpty()) {
            focusHeader(QStringLiteral("FISTAR"));
            return;
        }
        const QString typed = numberField()->text().trimmed();
        const std::optional<double> number = format::parseNumber(typed);
        if (!number) {
            ctx_.prompter().warning(card_form::invalidNumberMessage(QStringLiteral("İşlem No"), typed));
            numberField()->setFocus();
            return;
        }
        const double wanted = *number;
        const bool onScreen =
            (editor_->isLoaded() || editor_->holdsRow()) && editor_->header().num("FISNO") == wanted;
        if (!onScreen && !openTyped(wanted))
            return;
        focusHeader(QStringLiteral("FISTAR"));
    }

    // The stored slip of the number replaces the one on screen, whose changes are saved or given up as the
    // user answers first; false when it stays (no such slip, a refused save, or the user went back).
    bool openTyped(double wanted) {
        try {
            if (!slip().storedSlip(wanted)) {
                ctx_.prompter().information(slip().kind() == SlipKind::Request
                                                ? QStringLiteral("Talep Fişi Kaydı Bulunamadı !")
                                                : QStringLiteral("Fiş Kaydı Bulunamadı !"));
                numberField()->selectAll();
                return false;
            }
            const QuestionSave asked(editor_);
            if (editor_->hasChanges() && holdsItems() && !settleSwitchedSlip()) {
                showHeaderField(QStringLiteral("FISNO"));
                focusHeader(QStringLiteral("FISNO"));
                return false;
            }
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return false;
        }
        request_.OpenExisting = true;
        request_.FISNO = wanted;
        request_.FIRKOD = 0;
        showDocument();
        return editor_->isLoaded();
    }

    // What becomes of the changes on screen before the typed slip comes: a slip saved before is saved,
    // deleted or left as it is stored, as the shared question is answered; one never saved is offered for
    // saving, and "No" deletes it through the delete command and its own question. False keeps it on screen.
    bool settleSwitchedSlip() {
        if (editor_->header().num("TLTEMP") != 0)
            return settleByScreenAnswer();
        if (ctx_.prompter().confirm(QStringLiteral("Ekrandaki Aciliş Fişini Kaydetmek İstiyormusunuz ?"),
                                    QStringLiteral("Dikkat")))
            return slipSave();
        slipDeleteStep();
        return !editor_->isLoaded();
    }

    bool refusedWithoutLines(const QString& message) {
        const auto* slip = dynamic_cast<const RequestSlipEditor*>(editor_.get());
        if (!slip || slip->kind() != SlipKind::Plan)
            return false;
        for (const documents::DocRow& line : editor_->lines())
            if (!line.isEmpty("MALKODU"))
                return false;
        ctx_.prompter().information(message);
        return true;
    }
};

QWidget* requestSlipForm(session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
                         const session::UGFatura_& request) {
    return new RequestSlipForm(ctx, std::move(editor), request);
}

void registerEditor(session::FormRegistry& registry, SlipKind kind, const char* className) {
    registry.registerForm<session::UGFatura_>(
        QString::fromLatin1(className),
        [kind](session::FormContext& ctx, const session::UGFatura_* request) -> QWidget* {
            return documents::openMemberWindow(
                ctx, request, kRequestType,
                [kind, &ctx](db::Database& db, documents::EditorLogin who) {
                    auto editor = std::make_unique<RequestSlipEditor>(db, kind, std::move(who));
                    editor->setClock(&ctx.clock());
                    return editor;
                },
                requestSlipForm);
        });
}

}  // namespace

void registerRequestForms(session::FormRegistry& registry) {
    registerEditor(registry, SlipKind::Request, kRequestEditorClass);
    registerEditor(registry, SlipKind::Plan, kPlanEditorClass);
    registerFulfilmentWindow(registry);
    registerRequestBrowsers(registry);
    registerRequestLists(registry);
}

}  // namespace zitra::planning
