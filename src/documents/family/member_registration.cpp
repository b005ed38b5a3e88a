#include "documents/family/member_registration.h"

#include <algorithm>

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

void registerTypedDocumentEditor(session::FormRegistry& registry, const QString& className,
                                 std::vector<double> types, TypedEditorFactory makeEditor) {
    registry.registerForm(className,
                          [types = std::move(types), makeEditor = std::move(makeEditor)](
                              session::FormContext& ctx, const std::any& request) -> QWidget* {
                              double type = types.front();
                              if (const auto* given = std::any_cast<session::UGFatura_>(&request))
                                  if (std::find(types.begin(), types.end(), given->FISTUR) != types.end())
                                      type = given->FISTUR;
                              return openMemberWindow(ctx, request, type,
                                                      [type, &makeEditor](db::Database& db, EditorLogin who) {
                                                          return makeEditor(db, type, std::move(who));
                                                      });
                          });
}

}  // namespace zitra::documents
