#pragma once

#include <QString>

namespace zitra::session {
class FormRegistry;
}

namespace zitra::accounting {

inline constexpr const char* kAccountCardClass = "THesapKartiTanimi";

// How the chart opens the account card: "F2" a new account (beside `code`), "ALTHESAP" a sub-account of
// `code`, "OPEN" to change and "LOOK" to view `code`; "TYPED" a new account of the code a voucher line named.
struct AccountCardRequest {
    QString mode;
    QString code;
};

// The account card and the chart's pick lists.
void registerChartForms(session::FormRegistry& registry);

}  // namespace zitra::accounting
