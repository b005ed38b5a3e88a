#pragma once

#include "documents/family/document_profile.h"

// What the family's window shows of a recipe or an order: the header fields, the inputs on the line grid
// and the by-products and cost items on grids of their own, under the captions the production staff know.
namespace zitra::production {

void declareRecipeWindow(documents::DocumentProfile& profile, bool order);

}  // namespace zitra::production
