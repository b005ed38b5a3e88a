#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "documents/family/document_editor_form.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::documents {

using EditorFactory = std::function<std::unique_ptr<DocumentEditor>(db::Database&, EditorLogin)>;

// Registers a member's window under its class: the request (a UGFatura_, or none for a new document) is
// given the member's type whatever the caller put there, and the editor works for the run's login on its
// work date (openMemberWindow). A member with a window of its own names its form.
void registerDocumentEditor(session::FormRegistry& registry, const QString& className, double type,
                            EditorFactory makeEditor, MemberForm form = {});

// A member whose one window serves several types, one profile per type chosen at opening: the request's
// FISTUR when it is one of `types`, else the first of them. A member with a window of its own names its form.
using TypedEditorFactory =
    std::function<std::unique_ptr<DocumentEditor>(db::Database&, double type, EditorLogin)>;
void registerTypedDocumentEditor(session::FormRegistry& registry, const QString& className,
                                 std::vector<double> types, TypedEditorFactory makeEditor,
                                 MemberForm form = {});

// The types the one window of the class serves, as registerTypedDocumentEditor was given them (the one it
// opens without a type first); empty for a class registered so by no one. Each type may print on a template
// of its own, so whatever reads what a window prints opens every one of them.
std::vector<double> typesServedBy(const QString& className);

}  // namespace zitra::documents
