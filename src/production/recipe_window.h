#pragma once

#include "session/form_registry.h"

namespace zitra::production {

// The recipe window ("Turetimreceteleri") and the order window ("TUretimEmri"), both opened with a
// session::UGIsEmri_: an existing recipe or order, a new recipe, or (orders) a new order of the request's
// recipe.
void registerRecipeWindows(session::FormRegistry& registry);

}  // namespace zitra::production
