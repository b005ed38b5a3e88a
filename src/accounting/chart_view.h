#pragma once

namespace zitra::session {
class FormRegistry;
}

namespace zitra::accounting {

inline constexpr const char* kChartViewClass = "THesapPlani";

// The chart of accounts as an indented list that opens the account card.
void registerChartView(session::FormRegistry& registry);

}  // namespace zitra::accounting
