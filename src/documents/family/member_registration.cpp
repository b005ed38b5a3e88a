/*
 * Puts openers of document windows into the form registry: each is a lambda that keeps its type or
 * types, editor factory and form, and hands them to openMemberWindow when the form is asked for.
 * The typed variant also records its types by class name in a table shared by the whole process,
 * which typesServedBy reads.
 */
#include "documents/family/member_registration.h"

#include <QHash>
#include <algorithm>

#include "documents/family/document_editor_form.h"
#include "session/form_registry.h"

namespace zitra::documents {

namespace {

// Every program registers the same classes with the same types, so one book serves them all.
QHash<QString, std::vector<double>>& servedTypes() {
    static QHash<QString, std::vector<double>> types;
    return types;
}

}  // namespace

void registerDocumentEditor(session::FormRegistry& registry, const QString& className, double type,
                            EditorFactory makeEditor, MemberForm form) {
    registry.registerForm<session::UGFatura_>(
        className,
        [type, makeEditor = std::move(makeEditor), form = std::move(form)](
            session::FormContext& ctx, const session::UGFatura_* request) -> QWidget* {
            return openMemberWindow(ctx, request, type, makeEditor, form);
        });
}

void registerTypedDocumentEditor(session::FormRegistry& registry, const QString& className,
                                 std::vector<double> types, TypedEditorFactory makeEditor, MemberForm form) {
    // Copied here, before the lambda's capture moves `types` away. Registering a class again
    // replaces its entry.
    servedTypes().insert(className, types);
    registry.registerForm<session::UGFatura_>(
        className,
        [types = std::move(types), makeEditor = std::move(makeEditor), form = std::move(form)](
            session::FormContext& ctx, const session::UGFatura_* request) -> QWidget* {
            // `types` must hold at least one value, as front() of an empty vector is undefined.
            // With {3, 7}, a request for 7 opens 7; a request for 5, or none, opens 3.
            double type = types.front();
            if (request && std::find(types.begin(), types.end(), request->FISTUR) != types.end())
                type = request->FISTUR;
            return openMemberWindow(
                ctx, request, type,
                [type, &makeEditor](db::Database& db, EditorLogin who) {
                    // Binds the chosen type, which leaves the two-argument factory that
                    // openMemberWindow is also given by registerDocumentEditor.
                    return makeEditor(db, type, std::move(who));
                },
                form);
        });
}

std::vector<double> typesServedBy(const QString& className) {
    // value() adds no entry for an unknown class. Classes registered through
    // registerDocumentEditor are not in the table either and give an empty list.
    return servedTypes().value(className);
}

}  // namespace zitra::documents
