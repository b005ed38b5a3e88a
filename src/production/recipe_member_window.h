#pragma once

#include <QWidget>

#include "session/form_context.h"
#include "session/open_requests.h"

namespace zitra::production {

// "Turetimreceteleri": the recipe in the document family's window, opened with a session::UGIsEmri_ (a
// stored recipe by its code and name, or a new one).
QWidget* openRecipeMemberWindow(session::FormContext& ctx, const session::UGIsEmri_* request);
// "TUretimEmri": the production order in the family's window, opened with a session::UGIsEmri_ (a stored
// order by its batch number, or a new order of the request's recipe, created at once).
QWidget* openOrderMemberWindow(session::FormContext& ctx, const session::UGIsEmri_* request);

}  // namespace zitra::production
