#pragma once

#include <QWidget>

#include "session/form_context.h"

namespace zitra::admin {

// "Kullanıcı Şifre Değiştirme": a user's new password once the old one was confirmed (`Tsifref`).
QWidget* createPasswordForm(session::FormContext& context);

}  // namespace zitra::admin
