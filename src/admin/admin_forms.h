#pragma once

#include "session/form_context.h"

namespace zitra::admin {

// The window classes of the administration program, opened by the main window's menu through the registry.
inline const QString kCompanyFormClass = QStringLiteral("Tsirketf");
inline const QString kUserFormClass = QStringLiteral("Tkullanicif");
inline const QString kPasswordFormClass = QStringLiteral("Tsifref");
inline const QString kRightsFormClass = QStringLiteral("Tyetkilendirme_y");

void registerAdminForms(session::FormContext& context);

}  // namespace zitra::admin
