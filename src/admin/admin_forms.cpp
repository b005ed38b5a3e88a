#include "admin/admin_forms.h"

#include "admin/company_form.h"
#include "admin/password_form.h"
#include "admin/rights_form.h"
#include "admin/user_form.h"

namespace zitra::admin {

void registerAdminForms(session::FormContext& context) {
    auto form = [](QWidget* (*create)(session::FormContext&)) {
        return [create](session::FormContext& ctx, const std::any&) { return create(ctx); };
    };
    context.forms().registerForm(kCompanyFormClass, form(createCompanyForm));
    context.forms().registerForm(kUserFormClass, form(createUserForm));
    context.forms().registerForm(kPasswordFormClass, form(createPasswordForm));
    context.forms().registerForm(kRightsFormClass, form(createRightsForm));
}

}  // namespace zitra::admin
