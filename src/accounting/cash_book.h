#pragma once

#include <QDate>
#include <QVariantMap>
#include <vector>

#include "report_form/report_declaration.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::accounting {

inline constexpr const char* kCashBookClass = "Tkasadefteri";

// "Kasa Defteri": the cash account's movements day by day. Each listed day but the account's very first one
// opens with a line carrying the totals of every earlier movement; the balance then runs through the day.
report_form::ReportDeclaration cashBookDeclaration();

void registerCashBook(session::FormRegistry& registry);

}  // namespace zitra::accounting
