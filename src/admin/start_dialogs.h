#pragma once

#include <QDialog>

#include "session/form_context.h"

namespace zitra::admin {

// The way into the administration program: a user of role "A" of any company, with the password.
QDialog* createAdministratorLogin(session::FormContext& context, QWidget* parent = nullptr);

// Offered only while no administrator exists anywhere: the first company and its administrator, with every
// menu right of the template.
QDialog* createFirstStart(session::FormContext& context, QWidget* parent = nullptr);

}  // namespace zitra::admin
