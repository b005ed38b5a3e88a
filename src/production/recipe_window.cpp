/*
 * Ties the recipe and order editor class names to the functions that open them, both taking a
 * UGIsEmri_ request; it has to run before either is opened by name.
 */
#include "production/recipe_window.h"

#include "production/production_browsers.h"
#include "production/recipe_member_window.h"
#include "session/form_registry.h"

namespace zitra::production {

void registerRecipeWindows(session::FormRegistry& registry) {
    registry.registerForm<session::UGIsEmri_>(QString::fromLatin1(kRecipeEditorClass),
                                              openRecipeMemberWindow);
    registry.registerForm<session::UGIsEmri_>(QString::fromLatin1(kOrderEditorClass), openOrderMemberWindow);
}

}  // namespace zitra::production
