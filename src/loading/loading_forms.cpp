#include "loading/loading_forms.h"

#include "loading/slip_form.h"
#include "loading/slip_list.h"

namespace zitra::loading {

void registerLoadingForms(session::FormRegistry& registry) {
    registerLoadingSlips(registry);
    registerSlipList(registry);
}

}  // namespace zitra::loading
