#pragma once

#include <QWidget>

#include "session/form_context.h"

namespace zitra::admin {

// "Kullanıcı Tanımı": users of every company with password, role and toolbar flags (`Tkullanicif`).
QWidget* createUserForm(session::FormContext& context);

}  // namespace zitra::admin
