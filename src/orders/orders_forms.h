#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::orders {

// The order and offer editor and its three lists.
void registerOrdersForms(session::FormRegistry& registry);

}  // namespace zitra::orders
