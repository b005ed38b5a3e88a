#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::stock {

// Registers the definition windows and pick lists of the stock code tables: groups, warehouses,
// departments, units, brands and packaging types.
void registerCodeTableForms(session::FormRegistry& registry);

}  // namespace zitra::stock
