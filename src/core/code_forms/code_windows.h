#pragma once

#include <QList>

#include "code_forms/code_definition.h"
#include "code_forms/code_grid_form.h"
#include "code_forms/code_pick_list.h"
#include "session/form_registry.h"

namespace zitra::code_forms {

// The code windows of one area, as declarations.
struct CodeWindows {
    QList<CodeDefinition> definitions;
    QList<CodeGridDefinition> grids;
    QList<PickListDefinition> pickLists;
};

// Registers every definition window and grid by its class name, and every pick list as a picker.
void registerCodeWindows(session::FormRegistry& registry, const CodeWindows& windows);

}  // namespace zitra::code_forms
