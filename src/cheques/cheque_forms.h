#pragma once

#include "code_forms/code_pick_list.h"
#include "session/form_registry.h"

namespace zitra::cheques {

// The cheque and note slips (one window each, the kind from its request), their lists "Çek İşlemleri" and
// "Senet İşlemleri" and the portfolio papers' pick lists.
void registerChequeForms(session::FormRegistry& registry);

// "Müşteri Çek Listesi": the customer cheques still in the portfolio, which the endorsement and bank slips
// take their lines from.
code_forms::PickListDefinition portfolioChequeList();
// "Müşteri Senet Listesi": the customer notes still in the portfolio, for the note slips the same way.
code_forms::PickListDefinition portfolioNoteList();
// "Firma  Senet Listesi" (28) and "Müşteri Senet Listesi" (29): the notes of one kind in a chosen state.
code_forms::PickListDefinition notesByState(const char* className, const char* caption, double kind,
                                            const char* doneCaption);
// "Müşteri Senet Listesi" of the customer note collection: besides the state, "Senet No Ara" with "Ara", "Tüm
// Senetler" and the representative's open notes.
code_forms::PickListDefinition customerNotesByState();

}  // namespace zitra::cheques
