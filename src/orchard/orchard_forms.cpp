#include "orchard/orchard_forms.h"

#include "code_forms/code_windows.h"
#include "orchard/contract_form.h"
#include "orchard/contract_list.h"
#include "orchard/contract_movements_report.h"
#include "orchard/regions.h"

#include "session/form_registry.h"

namespace zitra::orchard {

void registerOrchardForms(session::FormRegistry& registry) {
    (void)registry;
    registerContractEditor(registry);
    registerContractList(registry);
    registerContractMovementsReport(registry);
    code_forms::registerCodeWindows(registry, regionWindows());
}

}  // namespace zitra::orchard
