#include "planning/request_forms.h"

#include <QLineEdit>

#include "db/db_error.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/member_registration.h"
#include "planning/fulfilment_window.h"
#include "planning/request_browsers.h"
#include "planning/request_lists.h"
#include "planning/request_slip.h"
#include "session/form_context.h"
#include "session/prompter.h"
#include "ui/field_keys.h"

namespace zitra::planning {

namespace {

// The family's window whose number field, left empty on a new slip, gives the slip its number and stores its
// header at once.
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
        if (auto* number = findChild<QLineEdit*>(QStringLiteral("FISNO")))
            ui::onLeave(number, [this] {
                if (editor_->isLoaded() || editor_->holdsRow() || !isVisible())
                    return;
                try {
                    editor_->headerUpsert();
                    showHeaderField(QStringLiteral("FISNO"));
                } catch (const db::DbError& error) {
                    ctx_.prompter().error(error.message());
                }
            });
    }

  protected:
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
    documents::registerDocumentEditor(
        registry, QString::fromLatin1(className), kRequestType,
        [kind](db::Database& db, documents::EditorLogin who) {
            return std::make_unique<RequestSlipEditor>(db, kind, std::move(who));
        },
        requestSlipForm);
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
