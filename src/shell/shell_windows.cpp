/*
 * Ties the class names of the smaller windows to factories, so that other code can open them by
 * name without including their headers. Registering builds no window; each factory creates a new
 * one from the form context it is handed when it is called.
 */
#include "shell/shell_windows.h"

#include "shell/approval_windows.h"
#include "shell/company_copy_window.h"
#include "shell/company_parameters_form.h"
#include "shell/deleted_records_window.h"
#include "shell/exchange_rate_form.h"
#include "shell/movement_editor.h"

namespace zitra::shell {

void registerShellWindows(session::FormRegistry& forms) {
    forms.registerForm(kCompanyParametersClass,
                       [](session::FormContext& ctx) -> QWidget* { return new CompanyParametersForm(ctx); });
    forms.registerForm(kDeletedRecordsClass,
                       [](session::FormContext& ctx) -> QWidget* { return new DeletedRecordsWindow(ctx); });
    forms.registerForm(kMovementApprovalClass,
                       [](session::FormContext& ctx) -> QWidget* { return new MovementApprovalWindow(ctx); });
    forms.registerForm(kChangeApprovalClass,
                       [](session::FormContext& ctx) -> QWidget* { return new ChangeApprovalWindow(ctx); });
    // The only registration here that names an opening mode: this editor comes up maximised, while
    // the others take registerForm's default.
    forms.registerForm(
        kAccountMovementEditorClass,
        [](session::FormContext& ctx) -> QWidget* { return new MovementEditorWindow(ctx); },
        session::Opening::Maximised);
    forms.registerForm(kCompanyCopyClass,
                       [](session::FormContext& ctx) -> QWidget* { return new CompanyCopyWindow(ctx); });
}

}  // namespace zitra::shell
