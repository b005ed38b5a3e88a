/*
 * Turns the declarations of one area into registry entries, forms for definition windows and grids
 * and pickers for pick lists, each opened only when the registry calls its lambda.
 */
#include "code_forms/code_windows.h"

#include "code_forms/code_definition_form.h"

namespace zitra::code_forms {

void registerCodeWindows(session::FormRegistry& registry, const CodeWindows& windows) {
    for (const CodeDefinition& definition : windows.definitions) {
        // The lambda holds its own copy of the declaration, so it stays usable after `windows` is
        // gone.
        registry.registerForm(definition.className, [definition](session::FormContext& context) {
            return new CodeDefinitionForm(context, definition);
        });
    }
    for (const CodeGridDefinition& definition : windows.grids) {
        registry.registerForm(definition.className, [definition](session::FormContext& context) {
            return new CodeGridForm(context, definition);
        });
    }
    for (const PickListDefinition& definition : windows.pickLists) {
        registry.registerPicker(definition.className, [definition](session::FormContext& context) {
            return runPickList(context, definition);
        });
    }
}

}  // namespace zitra::code_forms
