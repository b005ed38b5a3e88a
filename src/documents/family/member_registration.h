#pragma once

#include <functional>
#include <memory>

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

}  // namespace zitra::documents
