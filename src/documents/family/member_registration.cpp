#include "documents/family/member_registration.h"

#include "documents/family/document_editor_form.h"
#include "session/form_registry.h"

namespace zitra::documents {

void registerDocumentEditor(session::FormRegistry& registry, const QString& className, double type,
                            EditorFactory makeEditor, MemberForm form) {
    registry.registerForm(className,
                          [type, makeEditor = std::move(makeEditor), form = std::move(form)](
                              session::FormContext& ctx, const std::any& request) -> QWidget* {
                              return openMemberWindow(ctx, request, type, makeEditor, form);
                          });
}

}  // namespace zitra::documents
