#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::accounting {

// Every window of general accounting: the chart with its card and pick lists, the vouchers and the reports.
void registerAccountingForms(session::FormRegistry& registry);

}  // namespace zitra::accounting
