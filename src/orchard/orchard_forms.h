#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::orchard {

// Registers the orchard contract, region, producer and transport windows and their pick lists by class name.
void registerOrchardForms(session::FormRegistry& registry);

}  // namespace zitra::orchard
