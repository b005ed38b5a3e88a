#include "admin/admin_forms.h"

#include "admin/company_form.h"
#include "admin/password_form.h"
#include "admin/rights_form.h"
#include "admin/user_form.h"

namespace zitra::admin {

void registerAdminForms(session::FormContext& context) {
    auto form = [](QWidget* (*create)(session::FormContext&)) {
        return [create](session::FormContext& ctx) { return create(ctx); };
    };
    // Each form stands centred on the screen, as the main window does: left to a window manager, it was put
    // beside the main window and ran past a small screen's bottom.
    using session::Opening;
    context.forms().registerForm(kCompanyFormClass, form(createCompanyForm), Opening::Centred);
    context.forms().registerForm(kUserFormClass, form(createUserForm), Opening::Centred);
    context.forms().registerForm(kPasswordFormClass, form(createPasswordForm), Opening::Centred);
    context.forms().registerForm(kRightsFormClass, form(createRightsForm), Opening::Centred);
}

}  // namespace zitra::admin
