#pragma once

#include "session/form_registry.h"

// The quality windows: the definition list and editor, the production and purchase test lists and editors.
namespace zitra::planning {

inline constexpr const char* kDefinitionListClass = "Tkalitekontroltestleri";
inline constexpr const char* kDefinitionEditorClass = "Tkalitekontroltestgirisleri";
inline constexpr const char* kProductionListClass = "Turetimkalitetesti";
inline constexpr const char* kProductionEditorClass = "Tkalitetestigiris";
inline constexpr const char* kPurchaseListClass = "Tkalitetesti";
inline constexpr const char* kPurchaseEditorClass = "Tsatinalmakalitetestigiris";

void registerQualityForms(session::FormRegistry& registry);

}  // namespace zitra::planning
