#include "orchard/orchard_forms.h"

#include "session/form_registry.h"

namespace zitra::orchard {

void registerOrchardForms(session::FormRegistry& registry) {
    (void)registry;
}

}  // namespace zitra::orchard
