#include "documents/family/member_registration.h"

#include "documents/family/document_editor_form.h"
#include "format/date_text.h"
#include "session/form_context.h"
#include "session/form_registry.h"

namespace zitra::documents {

void registerDocumentEditor(session::FormRegistry& registry, const QString& className, double type,
                            EditorFactory makeEditor) {
    registry.registerForm(
        className,
        [type, makeEditor = std::move(makeEditor)](session::FormContext& ctx,
                                                   const std::any& request) -> QWidget* {
            session::UGFatura_ open;
            if (const auto* given = std::any_cast<session::UGFatura_>(&request))
                open = *given;
            open.FISTUR = type;
            const auto& login = ctx.sirketBilgileri();
            const QDate workDate = format::parseDate(login.WorkDate).value_or(ctx.clock().today());
            EditorLogin who{login.SIRKOD, login.UserCode,    login.PARA,  workDate,       login.UserName,
                            login.YETKI,  login.CompanyName, login.DONEM, login.DONEMKODU};
            return new DocumentEditorForm(ctx, makeEditor(*ctx.database(), std::move(who)), open);
        });
}

}  // namespace zitra::documents
