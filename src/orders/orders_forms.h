#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::orders {

// The order and offer editor, its three lists and the order reports.
void registerOrdersForms(session::FormRegistry& registry);

}  // namespace zitra::orders
