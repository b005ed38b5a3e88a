#pragma once

#include "session/form_context.h"
#include "weighbridge-app/slip_store.h"

namespace zitra::weighbridge {

// "Sil" on a fruit ticket: asks first, then deletes the slip with its crate lines in one go. False when the
// user declined, the store refused (the reason is shown) or the database failed (its message is shown). The
// slip was loaded with `loadedCounter`.
bool deleteFruitSlipAsked(session::FormContext& context, double number, SlipOrigin origin,
                          const QVariant& loadedCounter);

}  // namespace zitra::weighbridge
