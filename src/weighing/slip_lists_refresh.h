#pragma once

#include "session/form_context.h"

namespace zitra::weighing {

// A slip list a ticket re-reads after an approval or a withdrawal, standing on its last row.
class RefreshedSlipList {
  public:
    virtual ~RefreshedSlipList() = default;
    virtual void reloadToLastRow() = 0;
};

// The end of an approval or a withdrawal: every list whose refresh flag is up is read again (when its window
// is open) and its flag lowered, in the order approvals list, pricing list, general intake table, movement
// approval.
void refreshFlaggedSlipLists(session::FormContext& ctx);

}  // namespace zitra::weighing
