#pragma once

#include <QWidget>

#include "session/form_context.h"

namespace zitra::admin {

// "Kullanıcı Yetkilendirme": one user's menu rights in one company as a tree of three-state boxes
// (`Tyetkilendirme_y`).
QWidget* createRightsForm(session::FormContext& context);

}  // namespace zitra::admin
