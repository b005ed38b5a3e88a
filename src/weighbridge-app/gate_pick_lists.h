#pragma once

#include <QString>

#include "code_forms/code_pick_list.h"

namespace zitra::weighbridge {

// The pick lists of the gate, over company "1"'s cards.
code_forms::PickListDefinition accountPickList();
// The item list of one stock type ("MEYVE" or "MAMUL"); an empty type lists nothing.
code_forms::PickListDefinition itemPickList(const QString& stockType);
code_forms::PickListDefinition stockPickList();

void registerGatePickLists(session::FormContext& context);

}  // namespace zitra::weighbridge
