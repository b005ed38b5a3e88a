#pragma once

// Brings the rights rows of users seeded from an older rights template up to the template: every item the
// menu gained gets a row, and the rows take the template's place, count, caption and visibility.

#include <vector>

#include "db/database.h"
#include "shell/rights_template.h"

namespace zitra::shell {

// For every user with rows in a company: a row for each template item he has none of (granted for role "A";
// for the others granted only where the item was a node of the tree that he reached, see the .cpp; else not
// granted), and his existing rows' SIRA, SAYISI, CAPTION and VIS set from the template. A row whose item
// was hidden and is shown now keeps its DURUM, except for role "A", who is granted it. Running it again
// changes nothing. Runs inside the caller's transaction when there is one.
void catchUpUserRights(db::Database& db, const std::vector<TemplateRow>& templateRows);

}  // namespace zitra::shell
