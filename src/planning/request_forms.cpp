#include "planning/request_forms.h"

#include "documents/family/member_registration.h"
#include "planning/fulfilment_window.h"
#include "planning/request_browsers.h"
#include "planning/request_lists.h"
#include "planning/request_slip.h"

namespace zitra::planning {

namespace {

void registerEditor(session::FormRegistry& registry, SlipKind kind, const char* className) {
    documents::registerDocumentEditor(registry, QString::fromLatin1(className), kRequestType,
                                      [kind](db::Database& db, documents::EditorLogin who) {
                                          return std::make_unique<RequestSlipEditor>(db, kind,
                                                                                     std::move(who));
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
