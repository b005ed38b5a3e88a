#include "weighing/slip_lists_refresh.h"

#include "shell/approval_windows.h"
#include "weighing/slip_list_classes.h"

namespace zitra::weighing {

void refreshFlaggedSlipLists(session::FormContext& ctx) {
    session::TSirketBilgileri& login = ctx.sirketBilgileri();
    const std::pair<double session::TSirketBilgileri::*, const char*> lists[] = {
        {&session::TSirketBilgileri::WeighbridgeApprovalRefresh, kApprovalListClass},
        {&session::TSirketBilgileri::PriceApprovalRefresh, kPricingListClass},
        {&session::TSirketBilgileri::IntakeTableRefresh, kIntakeTableClass},
    };
    for (const auto& [flag, className] : lists) {
        if (login.*flag != 1)
            continue;
        login.*flag = 0;
        if (auto* list = dynamic_cast<RefreshedSlipList*>(ctx.forms().latest(QString::fromLatin1(className))))
            list->reloadToLastRow();
    }
    if (login.MovementApprovalRefresh == 1) {
        login.MovementApprovalRefresh = 0;
        if (auto* approvals = dynamic_cast<shell::MovementApprovalWindow*>(
                ctx.forms().latest(shell::kMovementApprovalClass)))
            approvals->refreshWeighbridgeSlips();
    }
}

}  // namespace zitra::weighing
